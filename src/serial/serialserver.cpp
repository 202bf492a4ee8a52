#include "serial/serial.h"

#include "serial/logcategories.h"

namespace Kx::Qiv3::UI {

namespace {
QMutex serverAddressMutex;
Serial::ServerAddress configuredServerAddress;
} // namespace

void Serial::setServerAddress(const ServerAddress& address)
{
    QMutexLocker lock(&serverAddressMutex);
    configuredServerAddress = address;
}

Serial::ServerAddress Serial::serverAddress()
{
    QMutexLocker lock(&serverAddressMutex);
    return configuredServerAddress;
}

void Serial::listenOnServerAddress() {}

int Serial::clientCount() const
{
    return 0;
}

void Serial::incomingConnection(qintptr socketDescriptor)
{
    Q_UNUSED(socketDescriptor)
}

void Serial::receiveSocketData(const QByteArray& data)
{
    Q_UNUSED(data)
}

bool Serial::readTextFile(const QString& fileName)
{
    Q_UNUSED(fileName)
    return false;
}

bool Serial::putInput(int line, const char* bytes, int count)
{
    return m_inputQueues.put(line, bytes, count);
}

bool Serial::ungetInput(int line, char byte)
{
    return m_inputQueues.unget(line, byte);
}

bool Serial::restoreInput(int line, const QByteArray& source, int count)
{
    return m_inputQueues.restore(line, source, count);
}

bool Serial::takeInput(int line, char* byte)
{
    return m_inputQueues.take(line, byte);
}

bool Serial::isInputEmpty(int line) const
{
    return m_inputQueues.isEmpty(line);
}

void Serial::clearInput(int line)
{
    m_inputQueues.clear(line);
}

void Serial::writeSocketData(const QByteArray& data)
{
    if (isPhoneAppActive())
        emit sendSocketData(data);
}

} // namespace Kx::Qiv3::UI

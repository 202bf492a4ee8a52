#include "serial/serial.h"

#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/socketclients.h"
#include "serial/logcategories.h"

#include <QFile>
#include <QMetaObject>

#include <exception>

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

SocketClients* Serial::socketClients()
{
    if (m_clients)
        return m_clients;
    m_clients = new SocketClients(this, QStringLiteral("Serial"), SocketClients::Limits{MaxClients, MaxUnsentBytes},
                                  lcSerial);
    // Output is emitted on whatever thread writes a record.
    connect(this, &Serial::sendSocketData, m_clients, &SocketClients::send, Qt::DirectConnection);
    // Nothing may drain line A for a long while: its producers, the
    // clients, wait on the connections' flow control meanwhile. The
    // consumer reports from its own thread; the clients live in this one.
    m_inputQueues.setFlowControl([this](int line, bool) {
        if (line == SerialEnum::SER_PCA)
            QMetaObject::invokeMethod(this, [this] { applyInputFlowControl(); });
    });
    return m_clients;
}

void Serial::applyInputFlowControl()
{
    if (m_inputQueues.isPaused(SerialEnum::SER_PCA)) {
        if (!m_clients->isReadingPaused())
            qCDebug(lcSerial) << "Line A input waits to be read: its clients are not read meanwhile";
        m_clients->pauseReading();
    } else {
        m_clients->resumeReading();
    }
}

// Without the server the program runs on, without serial clients.
void Serial::listenOnServerAddress()
{
    const ServerAddress where = serverAddress();
    socketClients()->listen(where.address, where.port);
}

int Serial::clientCount() const
{
    return m_clients ? m_clients->count() : 0;
}

void Serial::incomingConnection(qintptr socketDescriptor)
{
    SocketThread* client = socketClients()->accept(socketDescriptor);
    if (!client)
        return;
    // Direct, on this thread: a full line A pauses the reading before the
    // next chunk is read.
    connect(client, &SocketThread::dataReceived, this, &Serial::receiveSocketData, Qt::DirectConnection);
    connect(client, &SocketThread::connectedChanged, this, &Serial::onClientConnectedChanged, Qt::QueuedConnection);
    m_clientConnected.store(true);
    emit btAppConnectedChanged(true);
}

// Any client that leaves ends the connected state, though others may stay.
void Serial::onClientConnectedChanged(bool isConnected)
{
    if (isConnected)
        return;
    m_clientConnected.store(false);
    emit btAppConnectedChanged(false);
}

void Serial::receiveSocketData(const QByteArray& data)
{
    try {
        if (!isPhoneAppActive())
            m_inputQueues.append(SerialEnum::SER_PCA, data);
        emit receiveBTProtobufData(data);
    } catch (const std::exception& failure) {
        Exceptions::inlineExceptionHandler(failure.what(), "Kx::Qiv3::UI::Serial::receiveSocketData", __FILE__,
                                           __LINE__);
    }
}

// An empty file still wakes the input worker.
bool Serial::readTextFile(const QString& fileName)
{
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray content = file.readAll();
        file.close();
        m_inputQueues.append(SerialEnum::SER_VIRTUAL, content);
        return true;
    } catch (const std::exception& failure) {
        Exceptions::inlineExceptionHandler(failure.what(), "Kx::Qiv3::UI::Serial::readTextFile", __FILE__, __LINE__);
        return false;
    }
}

bool Serial::putInput(int line, const char* bytes, int count)
{
    return m_inputQueues.put(line, bytes, count);
}

bool Serial::putTextMessageRecord(const QByteArray& record, bool forceDisplay)
{
    {
        // One lock over the bytes and the mark: each record goes ahead of
        // those waiting, and so does its mark.
        QMutexLocker lock(&m_textRecordsMutex);
        if (record.isEmpty() || !m_inputQueues.put(SerialEnum::SER_VIRTUAL, record.constData(), record.size()))
            return false;
        m_textRecords.push_front(ReceivedTextRecord{record.size(), uint(Qiv3Enum::QSMS_CODE), forceDisplay});
    }
    // The input worker reads a line only when told of it: nothing else may
    // come on the virtual line for a long time.
    m_inputQueues.notifyInput(SerialEnum::SER_VIRTUAL);
    return true;
}

boost::optional<Serial::ReceivedTextRecord> Serial::takeTextMessageRecord()
{
    QMutexLocker lock(&m_textRecordsMutex);
    if (m_textRecords.empty())
        return boost::none;
    const ReceivedTextRecord mark = m_textRecords.front();
    m_textRecords.pop_front();
    return mark;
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
    QMutexLocker lock(&m_textRecordsMutex);
    m_inputQueues.clear(line);
    // Line 0 clears every line.
    if (line == 0 || line == SerialEnum::SER_VIRTUAL)
        m_textRecords.clear();
}

void Serial::writeSocketData(const QByteArray& data)
{
    if (isPhoneAppActive())
        emit sendSocketData(data);
}

} // namespace Kx::Qiv3::UI

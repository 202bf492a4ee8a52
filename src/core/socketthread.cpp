#include "core/socketthread.h"

#include "core/logcategories.h"

#include <QPointer>
#include <QTcpSocket>

namespace Kx::Qiv3::UI {

namespace {

// Any program may connect and write without pause: only the start of a
// client's input reaches the log, so that it cannot fill the disk.
constexpr int LoggedChunksPerClient = 8;
constexpr int LoggedBytesPerChunk = 32;
// One read hands on at most this much, so that a receiver that pauses the
// reading stops close to where it asked to.
constexpr qint64 ReadChunkBytes = 256 * 1024;
// What a paused socket still takes from the system before it stops reading.
constexpr qint64 PausedReadBufferBytes = 4096;

QString printableSocketPrefix(const QByteArray& data)
{
    QString text;
    for (const char byte : data.left(LoggedBytesPerChunk)) {
        const auto code = static_cast<uchar>(byte);
        if (code >= 0x20 && code < 0x7F)
            text += QLatin1Char(byte);
        else
            text += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
    }
    if (data.size() > LoggedBytesPerChunk)
        text += QStringLiteral("...");
    return text;
}

} // namespace

SocketThread::SocketThread(qintptr socketDescriptor, QObject* parent)
    : QObject(parent), m_socket(new QTcpSocket), m_socketDescriptor(socketDescriptor)
{
    if (!m_socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite))
        return;
    m_peerAddress = m_socket->peerAddress();
    m_socket->setReadBufferSize(ReadChunkBytes);
    m_serving = true;
    connectSocket();
}

SocketThread::~SocketThread()
{
    if (!m_socket)
        return;
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (m_socket->isOpen())
        m_socket->disconnectFromHost();
    m_socket->deleteLater();
    m_socket = nullptr;
}

void SocketThread::connectSocket()
{
    m_connections.append(
        connect(m_socket, &QTcpSocket::readyRead, this, &SocketThread::readyRead, Qt::DirectConnection));
    m_connections.append(connect(
        m_socket, &QTcpSocket::disconnected, m_socket, [this] { end(); }, Qt::DirectConnection));
    m_connections.append(connect(
        m_socket, &QTcpSocket::connected, m_socket, [this] { emit connectedChanged(true); },
        Qt::DirectConnection));
    // A block queued before this object went may still arrive at its socket,
    // which outlives it until its own deferred deletion.
    QPointer<SocketThread> self(this);
    m_connections.append(connect(
        this, &SocketThread::sendSocketData, m_socket,
        [self](const QByteArray& data) {
            if (self)
                self->writeBlock(data);
        },
        Qt::QueuedConnection));
}

QHostAddress SocketThread::peerAddress() const
{
    return m_peerAddress;
}

qintptr SocketThread::descriptor() const
{
    return m_socketDescriptor;
}

bool SocketThread::isServing() const
{
    return m_serving;
}

void SocketThread::pauseReading()
{
    if (m_readingPaused || !m_socket)
        return;
    m_readingPaused = true;
    m_socket->setReadBufferSize(PausedReadBufferBytes);
}

void SocketThread::resumeReading()
{
    if (!m_readingPaused || !m_socket)
        return;
    m_readingPaused = false;
    m_socket->setReadBufferSize(ReadChunkBytes);
    // The socket announced these bytes while paused and will not again.
    if (m_socket->bytesAvailable() > 0)
        readyRead();
}

void SocketThread::readyRead()
{
    if (m_readingPaused)
        return;
    try {
        const QByteArray data = m_socket->readAll();
        logReceived(data);
        emit dataReceived(data);
    } catch (...) {
        // The client stays served: one chunk is lost, not the connection.
    }
}

void SocketThread::sendData(QByteArray socketData)
{
    try {
        emit sendSocketData(socketData);
    } catch (...) {
        // As in readyRead: a lost block does not end the client.
    }
}

void SocketThread::logReceived(const QByteArray& data)
{
    if (m_loggedChunks > LoggedChunksPerClient)
        return;
    ++m_loggedChunks;
    if (m_loggedChunks > LoggedChunksPerClient) {
        qCDebug(lcCore) << m_socketDescriptor << "Further data of this client is not logged";
        return;
    }
    qCDebug(lcCore).noquote() << m_socketDescriptor << "Data in:" << data.size() << "bytes"
                              << printableSocketPrefix(data);
}

void SocketThread::writeBlock(const QByteArray& data)
{
    if (!m_socket || !m_socket->isOpen())
        return;
    const qint64 unsentBytes = m_socket->bytesToWrite();
    if (unsentBytes + data.size() > m_maxUnsentBytes) {
        dropSlowClient(unsentBytes);
        return;
    }
    m_socket->write(data);
}

void SocketThread::dropSlowClient(qint64 unsentBytes)
{
    qCWarning(lcCore).noquote() << "Client" << m_socketDescriptor << m_peerAddress.toString()
                                << "does not read, dropped with" << unsentBytes << "bytes unsent";
    // Aborting a connected socket reports its disconnection, which ends
    // this object; ending here as well keeps that so should the socket
    // stay silent, and costs nothing otherwise.
    m_socket->abort();
    end();
}

void SocketThread::end()
{
    if (!m_serving)
        return;
    m_serving = false;
    emit connectedChanged(false);
    deleteLater();
}

} // namespace Kx::Qiv3::UI

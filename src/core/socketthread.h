#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMetaObject>
#include <QObject>

class QTcpSocket;

namespace Kx::Qiv3::UI {

// Serves one TCP client that a server accepted. It has no thread of its
// own: it and its socket live in the accepting server's thread, and blocks
// to send reach it from any thread through queued signals. It deletes
// itself once its client has gone.
class SocketThread : public QObject
{
    Q_OBJECT

public:
    // A client that stops reading would make its socket buffer every block
    // sent to it: beyond this many unsent bytes it is dropped. Each server
    // may set its own bound.
    static constexpr qint64 DefaultMaxUnsentBytes = 1024 * 1024;

    SocketThread(qintptr socketDescriptor, QObject* parent);
    ~SocketThread() override;

    // The adopted client's address; null when the descriptor could not be
    // adopted.
    QHostAddress peerAddress() const;
    qintptr descriptor() const;
    // Adopted and its client not gone yet.
    bool isServing() const;

    qint64 maxUnsentBytes() const { return m_maxUnsentBytes; }
    void setMaxUnsentBytes(qint64 bytes) { m_maxUnsentBytes = bytes; }

    // While paused nothing is read: the socket keeps only a small buffer,
    // the system's receive window fills and the client waits on the
    // connection's flow control. Resuming hands on what was buffered.
    void pauseReading();
    void resumeReading();
    bool isReadingPaused() const { return m_readingPaused; }

public slots:
    void readyRead();
    void sendData(QByteArray socketData);

signals:
    void dataReceived(QByteArray data);
    void sendSocketData(QByteArray data);
    void connectedChanged(bool isConnected);
    void error(QAbstractSocket::SocketError socketerror);

private:
    void connectSocket();
    void writeBlock(const QByteArray& data);
    void dropSlowClient(qint64 unsentBytes);
    void logReceived(const QByteArray& data);
    void end();

    QTcpSocket* m_socket = nullptr;
    qintptr m_socketDescriptor;
    QList<QMetaObject::Connection> m_connections;
    QHostAddress m_peerAddress;
    bool m_serving = false;
    bool m_readingPaused = false;
    qint64 m_maxUnsentBytes = DefaultMaxUnsentBytes;
    int m_loggedChunks = 0;
};

} // namespace Kx::Qiv3::UI

#pragma once

#include "core/socketthread.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTcpServer;

namespace Kx::Qiv3::UI {

// The clients of one TCP server, with the bounds that keep any program on
// the network from making the server hold sockets or bytes without limit:
// a number of clients beyond which a new one is refused, and a number of
// unsent bytes beyond which a client that does not read is dropped. The
// clients are children of the server and live in its thread; blocks to send
// may come from any thread.
class SocketClients : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        int maxClients = 32;
        qint64 maxUnsentBytes = SocketThread::DefaultMaxUnsentBytes;
    };
    // Empty when a peer may be served, otherwise why it is refused.
    using Refusal = std::function<QString(const QHostAddress& peer)>;
    using LogCategory = const QLoggingCategory& (*)();

    // The name starts the server's log lines ("<name> client ...").
    SocketClients(QTcpServer* server, const QString& name, const Limits& limits, LogCategory category);

    const Limits& limits() const { return m_limits; }

    // Starts the server, and logs where it listens or why it cannot.
    bool listen(const QHostAddress& address, quint16 port);

    // Serves an accepted connection: null, and the connection closed, when
    // it cannot be adopted, its peer is refused or the clients are at their
    // limit. On the server's thread.
    SocketThread* accept(qintptr socketDescriptor, const Refusal& refusal = Refusal());
    // The clients served now, and their number (on the server's thread).
    QList<SocketThread*> clients() const;
    int count() const;

    // A new client accepted while reading is paused starts paused. On the
    // server's thread.
    void pauseReading();
    void resumeReading();
    bool isReadingPaused() const { return m_readingPaused; }

public slots:
    // Every served client gets the block once; from any thread, blocks sent
    // by one thread keep their order.
    void send(QByteArray bytes);

signals:
    void sendToClients(QByteArray bytes);

private:
    void forgetEndedClients() const;
    bool isAtLimit(const QHostAddress& peer);

    QTcpServer* m_server;
    QString m_name;
    Limits m_limits;
    LogCategory m_category;
    mutable QList<QPointer<SocketThread>> m_clients;
    bool m_readingPaused = false;
};

} // namespace Kx::Qiv3::UI

/*
 * Tracks the connections of one QTcpServer and fans outgoing bytes out to them. accept() turns a
 * descriptor into a SocketThread, drops it if it is not serving, refused or over the limit, and
 * otherwise configures, connects and lists it. The list holds guarded pointers, and ended clients
 * are purged when it is next counted or walked, so their places become free without a separate
 * notice.
 */
#include "core/socketclients.h"

#include <QTcpServer>

#include <unistd.h>

namespace Kx::Qiv3::UI {

namespace {

QString describeAddress(const QHostAddress& address, quint16 port)
{
    return QStringLiteral("%1:%2").arg(address.toString()).arg(port);
}

} // namespace

SocketClients::SocketClients(QTcpServer* server, const QString& name, const Limits& limits, LogCategory category)
    : QObject(server), m_server(server), m_name(name), m_limits(limits), m_category(category)
{
}

bool SocketClients::listen(const QHostAddress& address, quint16 port)
{
    if (m_server->listen(address, port)) {
        // Logs the server's own port, since a request for port 0 lets the system choose one.
        qCDebug(m_category).noquote() << m_name << "server listening on"
                                      << describeAddress(address, m_server->serverPort());
        return true;
    }
    qCWarning(m_category).noquote() << m_name << "server cannot listen on" << describeAddress(address, port) << ":"
                                    << m_server->errorString();
    return false;
}

SocketThread* SocketClients::accept(qintptr socketDescriptor, const Refusal& refusal)
{
    auto* client = new SocketThread(socketDescriptor, m_server);
    if (!client->isServing()) {
        // The socket never took the connection over: nobody else closes it.
        qCWarning(m_category).noquote() << m_name << "client" << socketDescriptor << "could not be served";
        delete client;
        ::close(int(socketDescriptor));
        return nullptr;
    }
    const QHostAddress peer = client->peerAddress();
    // Without a refusal callback every peer passes; an empty answer from the callback also means
    // accepted.
    const QString refused = refusal ? refusal(peer) : QString();
    if (!refused.isEmpty()) {
        qCWarning(m_category).noquote() << m_name << "client" << peer.toString() << "refused:" << refused;
        // No ::close() here, unlike above: a serving client has already taken the descriptor over.
        delete client;
        return nullptr;
    }
    if (isAtLimit(peer)) {
        delete client;
        return nullptr;
    }
    qCDebug(m_category).noquote() << m_name << "client" << peer.toString() << "connected";
    client->setMaxUnsentBytes(m_limits.maxUnsentBytes);
    // A client that arrives during a pause must start paused, as pauseReading() reached only those
    // listed at the time.
    if (m_readingPaused)
        client->pauseReading();
    // Queued, so send() returns before the clients handle the bytes, and Qt keeps a copy of the
    // argument for each delivery.
    connect(this, &SocketClients::sendToClients, client, &SocketThread::sendData, Qt::QueuedConnection);
    m_clients.append(client);
    return client;
}

bool SocketClients::isAtLimit(const QHostAddress& peer)
{
    const int served = count();
    // The new client is not listed yet. With a limit of 4, three served clients let it in as the
    // fourth, and four refuse it; a limit of 0 refuses everyone.
    if (served < m_limits.maxClients)
        return false;
    qCWarning(m_category).noquote() << m_name << "client" << peer.toString() << "refused:" << served
                          << "clients are served already";
    return true;
}

void SocketClients::forgetEndedClients() const
{
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        // The null test comes first because a client deleted elsewhere leaves a null pointer.
        // Erasing only unlists a client; it does not delete it.
        if (it->isNull() || !(*it)->isServing())
            it = m_clients.erase(it);
        else
            ++it;
    }
}

QList<SocketThread*> SocketClients::clients() const
{
    forgetEndedClients();
    QList<SocketThread*> served;
    for (const QPointer<SocketThread>& client : m_clients)
        served.append(client.data());
    return served;
}

int SocketClients::count() const
{
    return clients().size();
}

void SocketClients::pauseReading()
{
    m_readingPaused = true;
    for (SocketThread* client : clients())
        client->pauseReading();
}

// Resuming hands buffered bytes on at once, and whoever receives them may
// end a client meanwhile.
void SocketClients::resumeReading()
{
    // Cleared before the loop so that a receiver calling pauseReading() meanwhile sets it again
    // and stops further resumes.
    m_readingPaused = false;
    forgetEndedClients();
    // A copy of guarded pointers: the loop survives changes to m_clients, and a client deleted on
    // the way reads as null instead of dangling.
    const QList<QPointer<SocketThread>> served = m_clients;
    for (const QPointer<SocketThread>& client : served) {
        if (client && !m_readingPaused)
            client->resumeReading();
    }
}

void SocketClients::send(QByteArray bytes)
{
    emit sendToClients(bytes);
}

} // namespace Kx::Qiv3::UI

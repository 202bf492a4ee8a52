/*
 * Runs one end of the link on an event loop: process opens the server or the client socket, and
 * both ways end in adoptPeer, which makes a socket the one peer. Outgoing messages enter the queue
 * through onNetDataReady; sendHead writes the head, and only acknowledged removes it, so a lost
 * connection costs no queued message. Incoming bytes pass through readyRead and the frame reader
 * to parseFrame, which answers and hands on. The queue lock guards the queue and the state of its
 * head, while the sockets are used from the worker's thread alone. quitHandler takes everything
 * down before finished is emitted.
 */
#include "devices/qivnetthread.h"

#include "core/kxexception.h"
#include "core/linkframes.h"
#include "devices/logcategories.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

const QString AckType = QStringLiteral("ACK");

// The ID a framed message carries; empty when it does not parse.
QString idOfFramed(const QString& framedText)
{
    // The frame's last character is cut off before parsing; an empty text has none, and chopped
    // must not be asked for more than the length.
    QString type, section, id;
    QJsonArray data;
    LinkFrames::parseJsonData(framedText.chopped(framedText.isEmpty() ? 0 : 1), type, section, id, data);
    return id;
}

} // namespace

QivNetThread::QivNetThread(const QString& name, bool isMaster, const QivNetSettings& settings, Receiver receiver,
                           PeerGreeting greeting, QObject* parent)
    : QObject(parent), m_name(name), m_isMaster(isMaster), m_settings(settings), m_receiver(std::move(receiver)),
      m_greeting(std::move(greeting)), m_reader(settings.maxFrameBytes)
{
    // Made here, not in process: a quit may come before the thread runs.
    connect(this, &QivNetThread::quit, this, &QivNetThread::quitHandler);
}

QivNetThread::~QivNetThread() = default;

bool QivNetThread::isAppliedType(const QString& type)
{
    // The match is exact, case included. A Type that QivNetRaceData::apply learns to handle has to
    // be added here too, or the receiver never sees it.
    static const QStringList applied{QStringLiteral("Events"),        QStringLiteral("Athletes"),
                                     QStringLiteral("Displayboards"), QStringLiteral("RunDefinitions"),
                                     QStringLiteral("StartingLists"), QStringLiteral("Groups"),
                                     QStringLiteral("GroupBibs"),     QStringLiteral("Commands")};
    return applied.contains(type);
}

int QivNetThread::queuedMessages() const
{
    // Counts the head as well, even when it has gone out and only its acknowledgement is missing.
    QMutexLocker lock(&m_queueMutex);
    return m_sendQueue.size();
}

void QivNetThread::process()
{
    try {
        m_resendTimer = new QTimer(this);
        m_resendTimer->setInterval(m_resendInterval);
        // The null text is the signal to send the head again; it adds nothing to the queue.
        connect(m_resendTimer, &QTimer::timeout, this, [this] { onNetDataReady(QString()); });
        // A quit handled before the thread got here must not open a socket afterwards.
        if (m_quitting)
            return;
        if (m_isMaster)
            startServer();
        else
            connectToMaster();
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::QivNetThread::process", __FILE__, __LINE__);
    }
}

void QivNetThread::startServer()
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &QivNetThread::newConnection);
    // When listening fails, the reported port stays 0 and listening is not emitted.
    if (!m_server->listen(m_settings.address, m_settings.port)) {
        qCWarning(lcDevices).noquote() << "Link" << m_name << "cannot listen on" << m_settings.address.toString()
                                       << "port" << m_settings.port << ":" << m_server->errorString();
        return;
    }
    // Asked of the server, not taken from the settings: with port 0 the system chooses one.
    m_listeningPort = m_server->serverPort();
    qCDebug(lcDevices).noquote() << "Link" << m_name << "listening on" << m_settings.address.toString() << "port"
                                 << m_server->serverPort();
    emit listening(m_server->serverPort());
}

void QivNetThread::connectToMaster()
{
    // The reconnect timer comes back here too, so socket and timer are made only once; otherwise
    // their signals would be connected again at each try.
    if (!m_clientSocket) {
        m_clientSocket = new QTcpSocket(this);
        connect(m_clientSocket, &QTcpSocket::connected, this, &QivNetThread::onConnected);
        connect(m_clientSocket, &QTcpSocket::readyRead, this, &QivNetThread::readyRead);
        connect(m_clientSocket, &QTcpSocket::disconnected, this, &QivNetThread::disconnected);
        connect(m_clientSocket, &QAbstractSocket::errorOccurred, this, &QivNetThread::onConnectFailed);
        m_reconnectTimer = new QTimer(this);
        m_reconnectTimer->setSingleShot(true);
        connect(m_reconnectTimer, &QTimer::timeout, this, &QivNetThread::connectToMaster);
    }
    if (m_quitting)
        return;
    // connectToHost needs an unconnected socket, so whatever remains of the last try is dropped
    // first.
    m_clientSocket->abort();
    m_clientSocket->connectToHost(m_settings.clientAddress(), m_settings.port);
}

void QivNetThread::onConnected()
{
    qCDebug(lcDevices).noquote() << "Link" << m_name << "connected to" << m_settings.clientAddress().toString()
                                 << "port" << m_settings.port;
    adoptPeer(m_clientSocket);
}

// A refused or failed connection, or one lost: the client tries again.
void QivNetThread::onConnectFailed()
{
    // An error on a live connection is left to disconnected, which forgets the peer and then calls
    // this. The check on the timer keeps one failure reported twice from pushing the next try
    // back.
    if (m_quitting || m_peer || m_reconnectTimer->isActive())
        return;
    m_reconnectTimer->start(m_reconnectInterval);
}

void QivNetThread::newConnection()
{
    // One signal may stand for several waiting connections, so all are taken; the last allowed one
    // stays the peer.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        const QHostAddress address = socket->peerAddress();
        if (!m_settings.isAllowedPeer(address)) {
            qCWarning(lcDevices).noquote() << "Link" << m_name << "refused a connection from" << address.toString()
                                           << ": not an allowed peer";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (m_peer) {
            QTcpSocket* previous = m_peer;
            // Forgotten before the abort, so that the old socket's disconnected signal no longer
            // reaches the worker.
            forgetPeer();
            previous->abort();
            previous->deleteLater();
        }
        connect(socket, &QTcpSocket::readyRead, this, &QivNetThread::readyRead);
        connect(socket, &QTcpSocket::disconnected, this, &QivNetThread::disconnected);
        qCDebug(lcDevices).noquote() << "Link" << m_name << "serves" << address.toString();
        adoptPeer(socket);
        // After adoptPeer, so the peer is already in place when the whole data is asked for.
        if (m_greeting)
            m_greeting();
    }
}

void QivNetThread::adoptPeer(QTcpSocket* socket)
{
    m_peer = socket;
    // The rest of a frame cut off with the former peer must not run into the first frame of this
    // one.
    m_reader.reset();
    setPeerConnected(true);
    // Whatever waited for a peer goes out now, not a resend interval later.
    QMutexLocker lock(&m_queueMutex);
    // A head already sent to a former peer goes out again here, since the new socket has no bytes
    // waiting.
    if (!m_sendQueue.isEmpty())
        sendHead();
}

void QivNetThread::forgetPeer()
{
    // The client's socket stays connected to the worker for the next try.
    if (m_peer && m_peer != m_clientSocket)
        m_peer->disconnect(this);
    m_peer = nullptr;
    m_reader.reset();
    setPeerConnected(false);
}

void QivNetThread::disconnected()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    // A late signal from a socket that is no longer the peer must not end the present connection.
    if (socket && socket != m_peer)
        return;
    qCDebug(lcDevices).noquote() << "Link" << m_name << "lost its peer";
    forgetPeer();
    // deleteLater, because this runs inside the socket's own signal. The client's socket is kept
    // for the next try.
    if (socket && socket != m_clientSocket)
        socket->deleteLater();
    if (!m_isMaster)
        onConnectFailed();
}

void QivNetThread::setPeerConnected(bool isConnected)
{
    // Emits only on a real change, so forgetPeer may be called again without a second signal.
    if (m_peerConnected.exchange(isConnected) != isConnected)
        emit peerConnectedChanged(isConnected);
}

bool QivNetThread::write(const QString& framedText)
{
    // False leaves the message unsent; a head stays queued and the resend timer tries it again.
    if (!m_peer || m_peer->state() != QAbstractSocket::ConnectedState)
        return false;
    m_peer->write(framedText.toUtf8());
    m_peer->flush();
    return true;
}

void QivNetThread::startResendTimer()
{
    // There is no timer before process or after quitHandler. A running one is not restarted, or a
    // steady flow of new messages would keep putting off the resend.
    if (m_resendTimer && !m_resendTimer->isActive())
        m_resendTimer->start();
}

// Under the queue lock, with a head present.
void QivNetThread::sendHead()
{
    const QString& head = m_sendQueue.constFirst();
    // A head is read once, not at every resend: a full race is megabytes.
    const bool isResend = m_isHeadRead;
    if (!m_isHeadRead) {
        m_awaitedId = idOfFramed(head);
        m_isHeadRead = true;
    }
    // A peer that does not read would otherwise pile up a copy of the head
    // at every resend; the copy still on its way is the resend.
    if (!isResend || !m_peer || m_peer->bytesToWrite() == 0)
        write(head);
    // acknowledged starts the timer with 0 to send the next head at once; without the normal
    // interval set again here, it would fire on every pass of the event loop.
    if (m_resendTimer)
        m_resendTimer->setInterval(m_resendInterval);
    startResendTimer();
}

void QivNetThread::onNetDataReady(QString netData)
{
    try {
        QMutexLocker lock(&m_queueMutex);
        if (netData.isNull()) {
            // With nothing left to send the timer rests until the next message starts it.
            if (m_sendQueue.isEmpty()) {
                if (m_resendTimer)
                    m_resendTimer->stop();
                return;
            }
            sendHead();
            return;
        }
        m_sendQueue.append(netData);
        // Only a message that finds the queue empty goes out at once. With A unacknowledged, B
        // just waits, and the timer is kept running for A.
        if (m_sendQueue.size() == 1)
            sendHead();
        else
            startResendTimer();
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::QivNetThread::onNetDataReady", __FILE__,
                                           __LINE__);
    }
}

void QivNetThread::readyRead()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket || socket != m_peer)
        return;
    try {
        const QByteArray bytes = socket->readAll();
        // TCP keeps no message boundaries: one read may bring part of a frame or several frames.
        m_reader.feed(bytes, [this](const QByteArray& frame) { parseFrame(frame); });
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::QivNetThread::parseData", __FILE__, __LINE__);
    }
}

bool QivNetThread::parseMessage(const QByteArray& frame, QString& type, QString& section, QString& id,
                                QJsonArray& data)
{
    return LinkFrames::parseJsonData(frame, type, section, id, data);
}

void QivNetThread::parseFrame(const QByteArray& frame)
{
    QString type, section, id;
    QJsonArray data;
    if (!parseMessage(frame, type, section, id, data)) {
        qCDebug(lcDevices).noquote() << "Link" << m_name << "dropped a frame that is no message," << frame.size()
                                     << "bytes";
        return;
    }
    // Acknowledgements are never acknowledged themselves, or the two ends would answer each other
    // without end.
    if (type == AckType) {
        acknowledged(id);
        return;
    }
    // Sent for every other message, even one that is empty or not applied: without it the peer
    // would repeat that message and hold back all behind it. IDs are not remembered, so a resent
    // copy reaches the receiver again.
    write(LinkFrames::createJsonData(AckType, QString(), id, QJsonArray(), true));
    if (!data.isEmpty() && m_receiver && isAppliedType(type))
        m_receiver(type, section, data);
}

void QivNetThread::acknowledged(const QString& id)
{
    QMutexLocker lock(&m_queueMutex);
    if (id != m_awaitedId)
        return;
    if (!m_sendQueue.isEmpty())
        m_sendQueue.removeFirst();
    // A peer acknowledges every copy of a resent head: a second
    // acknowledgement of the same head must not remove the next one, which
    // has not gone out yet.
    m_awaitedId.clear();
    // Makes sendHead read the ID of the next head before it waits for an acknowledgement.
    m_isHeadRead = false;
    if (m_sendQueue.isEmpty()) {
        if (m_resendTimer)
            m_resendTimer->stop();
        return;
    }
    // The next head goes out on the next pass of the event loop.
    if (m_resendTimer)
        m_resendTimer->start(0);
}

// The sockets and timers go here, in their own thread: the thread ends
// right after and the worker is deleted from another one.
void QivNetThread::quitHandler()
{
    // Set first: from here on neither process nor a failed connection starts anything new.
    m_quitting = true;
    {
        QMutexLocker lock(&m_queueMutex);
        delete m_resendTimer;
        // Null tells the senders that there is no timer any more; a message arriving later is only
        // queued.
        m_resendTimer = nullptr;
    }
    delete m_reconnectTimer;
    m_reconnectTimer = nullptr;
    if (m_peer && m_peer != m_clientSocket) {
        // Kept in a local, since forgetPeer clears m_peer; it also cuts the signals, so the abort
        // does not lead into disconnected.
        QTcpSocket* peer = m_peer;
        forgetPeer();
        peer->abort();
        delete peer;
    }
    // Covers the client's socket, whose deletion follows below, and reports the loss if a peer was
    // still connected.
    forgetPeer();
    if (m_clientSocket) {
        m_clientSocket->disconnect(this);
        m_clientSocket->abort();
        delete m_clientSocket;
        m_clientSocket = nullptr;
    }
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    // Reset before finished, so a listener to that signal already reads port 0.
    m_listeningPort = 0;
    emit finished();
}

} // namespace Kx::Qiv3::UI

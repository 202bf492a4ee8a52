/*
 * Puts a link worker on a thread of its own opposite another worker or a plain socket, so that
 * tests can check both what is applied and what crosses the wire. Framed text is queued to the
 * worker's thread and leaves through its socket; a raw peer splits and parses it again, while
 * lists a worker accepts land in a mutex-guarded recorder. The raw sockets live in the test's
 * thread and progress when its events are processed, so tests wait through waitUntil and don't
 * simply sleep.
 */
#pragma once

// What the link's tests share: a worker run on its own thread as the link
// runs it, a recorder of what a worker applies, and a bare TCP peer that
// shows the bytes a worker writes.

#include "core/linkframes.h"
#include "devices/qivnetthread.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <memory>

namespace QivNetTestPeers {

using Kx::Qiv3::UI::QivNetSettings;
using Kx::Qiv3::UI::QivNetThread;
namespace LinkFrames = Kx::Qiv3::LinkFrames;

// The condition is tested before the time, so one that already holds returns true at once, even
// with a limit of 0. Between tests it processes this thread's events, which is what lets the raw
// sockets receive, and then sleeps 2 ms. False means the limit passed.
inline bool waitUntil(const std::function<bool()>& condition, int ms = Kx::Qiv3::Test::WaitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

// Lets the event loops run for a while (a message that must not come).
inline void settle(int ms)
{
    // The condition never holds, so the full time is spent and the false result means nothing.
    waitUntil([] { return false; }, ms);
}

// The id stays empty in messages from a Recorder, because the receiver isn't given one.
struct Message
{
    QString type;
    QString section;
    QString id;
    QJsonArray data;
};

// The section comes last here, unlike in createJsonData, so that callers can leave it out.
inline QString framed(const QString& type, const QString& id, const QJsonArray& data,
                      const QString& section = QString())
{
    return LinkFrames::createJsonData(type, section, id, data, true);
}

inline QJsonArray oneRecord(const QString& value)
{
    return QJsonArray{QJsonObject{{QStringLiteral("Value"), value}}};
}

// What a worker handed to its receiver, from the worker's thread.
class Recorder
{
public:
    // The returned function keeps a pointer to this recorder, so the recorder must outlive the
    // worker that calls it.
    QivNetThread::Receiver receiver()
    {
        return [this](const QString& type, const QString& section, const QJsonArray& data) {
            QMutexLocker lock(&m_mutex);
            m_messages.append({type, section, QString(), data});
        };
    }
    // Returns a copy taken under the lock, so the worker can go on appending while the test reads.
    QList<Message> messages() const
    {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }
    int count() const { return messages().size(); }

private:
    mutable QMutex m_mutex;
    QList<Message> m_messages;
};

// Port 0 lets the system pick a free port for a master; a client needs the real number.
inline QivNetSettings loopbackSettings(quint16 port = 0)
{
    QivNetSettings settings;
    settings.address = QHostAddress(QHostAddress::LocalHost);
    settings.port = port;
    return settings;
}

// A worker on a thread of its own, started and stopped as the link does.
class RunningWorker
{
public:
    // The intervals are set before the worker moves to its thread, while no other thread can be
    // using it. Its work begins when the thread emits started.
    RunningWorker(bool isMaster, const QivNetSettings& settings, Recorder& recorder,
                  QivNetThread::PeerGreeting greeting = {}, int resendMs = 3000, int reconnectMs = 100)
    {
        m_thread.setObjectName(QStringLiteral("NetThread-test"));
        worker = new QivNetThread(QStringLiteral("127.0.0.1"), isMaster, settings, recorder.receiver(),
                                  std::move(greeting));
        worker->setResendInterval(resendMs);
        worker->setReconnectInterval(reconnectMs);
        worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::started, worker, &QivNetThread::process);
        // The QThread object belongs to the test's thread. A queued quit would need that thread's
        // event loop, which doesn't run while the destructor blocks in wait(); a direct call stops
        // the thread from within.
        QObject::connect(worker, &QivNetThread::finished, &m_thread, &QThread::quit, Qt::DirectConnection);
        m_thread.start();
    }
    // The wait comes before the delete, because the worker's thread may still be running its code
    // when quit has just been emitted.
    ~RunningWorker()
    {
        emit worker->quit();
        m_thread.wait(Kx::Qiv3::Test::WaitMs);
        delete worker;
    }
    RunningWorker(const RunningWorker&) = delete;
    RunningWorker& operator=(const RunningWorker&) = delete;

    // Returns at once; the slot runs later on the worker's thread, and calls posted from one
    // thread keep their order.
    void send(const QString& framedText)
    {
        QMetaObject::invokeMethod(worker, "onNetDataReady", Qt::QueuedConnection, Q_ARG(QString, framedText));
    }
    // Gives 0 if the worker isn't listening within the time limit.
    quint16 waitForPort()
    {
        waitUntil([this] { return worker->listeningPort() != 0; });
        return worker->listeningPort();
    }

    QivNetThread* worker = nullptr;

private:
    QThread m_thread;
};

// A TCP peer in the test's thread that collects the frames it receives.
class RawPeer
{
public:
    // Takes over the socket. The handlers set in watch() hold a pointer to this object, so it has
    // to stay at one address.
    explicit RawPeer(std::unique_ptr<QTcpSocket> socket) : m_socket(std::move(socket)) { watch(); }
    // Connects to a master from the given local address.
    static std::unique_ptr<RawPeer> connectTo(quint16 port, const QHostAddress& from = QHostAddress::LocalHost)
    {
        auto socket = std::make_unique<QTcpSocket>();
        // Binding first fixes the source address, which is what the master sees as the peer's
        // address; port 0 leaves the port open.
        socket->bind(from, 0);
        socket->connectToHost(QHostAddress::LocalHost, port);
        return std::make_unique<RawPeer>(std::move(socket));
    }

    void write(const QByteArray& bytes)
    {
        // connectToHost only starts the connection, so the first write may have to wait for it.
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            m_socket->waitForConnected(Kx::Qiv3::Test::WaitMs);
        m_socket->write(bytes);
        m_socket->flush();
    }
    void acknowledge(const QString& id) { write(framed(QStringLiteral("ACK"), id, {}).toUtf8()); }

    QByteArray received() const { return m_received; }
    // Parses the whole received buffer again on each call. STX ends a frame and a leading TAB is
    // dropped; a piece that doesn't parse, such as a frame still arriving, is left out and tried
    // again next time.
    QList<Message> messages() const
    {
        QList<Message> parsed;
        for (const QByteArray& frame : m_received.split('\x02')) {
            Message message;
            QByteArray text = frame;
            if (text.startsWith('\t'))
                text.remove(0, 1);
            if (LinkFrames::parseJsonData(QString::fromUtf8(text), message.type, message.section, message.id,
                                          message.data))
                parsed.append(message);
        }
        return parsed;
    }
    // Repeats stay in, in order of arrival, so copies of a resent message can be counted.
    QStringList idsOf(const QString& type) const
    {
        QStringList ids;
        for (const Message& message : messages()) {
            if (message.type == type)
                ids.append(message.id);
        }
        return ids;
    }
    bool isConnected() const { return m_socket->state() == QAbstractSocket::ConnectedState; }
    // Differs from a negated isConnected(), which is also true while the connection is still being
    // made.
    bool wasClosed() const { return m_closed; }
    QTcpSocket* socket() const { return m_socket.get(); }

private:
    void watch()
    {
        QObject::connect(m_socket.get(), &QTcpSocket::readyRead, [this] { m_received += m_socket->readAll(); });
        QObject::connect(m_socket.get(), &QTcpSocket::disconnected, [this] { m_closed = true; });
    }

    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_received;
    bool m_closed = false;
};

// A bare master for a client worker: serves the first connection.
class RawMaster
{
public:
    RawMaster() { m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }
    // Null if nobody connects in time. The first connection is kept, so later calls return the
    // same peer.
    RawPeer* waitForPeer()
    {
        waitUntil([this] { return m_server.hasPendingConnections(); });
        if (!m_peer && m_server.hasPendingConnections()) {
            QTcpSocket* socket = m_server.nextPendingConnection();
            // The server is the socket's parent and would also delete it; detaching leaves the
            // unique_ptr as the one owner.
            socket->setParent(nullptr);
            m_peer = std::make_unique<RawPeer>(std::unique_ptr<QTcpSocket>(socket));
        }
        return m_peer.get();
    }

private:
    QTcpServer m_server;
    std::unique_ptr<RawPeer> m_peer;
};

} // namespace QivNetTestPeers

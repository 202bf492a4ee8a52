#include "core/socketthread.h"
#include "rawtcpclient.h"
#include "testsupport.h"

#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>


namespace {

using Kx::Qiv3::Test::LogCapture;
using Kx::Qiv3::Test::WaitMs;
using Kx::Qiv3::UI::SocketThread;

// A hundred megabytes over loopback take seconds under the sanitizers.
constexpr int BulkWaitMs = 300000;

// What a test sees of one accepted client after its object may be gone.
struct AcceptedClient
{
    QPointer<SocketThread> object;
    QList<bool> connectedChanges;
};

// Serves its clients as the program's servers do: one object per accepted
// connection, every block the server emits sent to all of them.
class SocketThreadServer : public QTcpServer
{
    Q_OBJECT

public:
    // Runs for every new client before the event loop can reach it.
    std::function<void(SocketThread*)> onClient;
    std::vector<std::unique_ptr<AcceptedClient>> clients;

signals:
    void sendSocketData(QByteArray data);

protected:
    void incomingConnection(qintptr socketDescriptor) override
    {
        auto* object = new SocketThread(socketDescriptor, this);
        connect(this, &SocketThreadServer::sendSocketData, object, &SocketThread::sendData);
        auto client = std::make_unique<AcceptedClient>();
        client->object = object;
        AcceptedClient* record = client.get();
        connect(object, &SocketThread::connectedChanged, this,
                [record](bool isConnected) { record->connectedChanges.append(isConnected); });
        clients.push_back(std::move(client));
        if (onClient)
            onClient(object);
    }
};

using RawClient = Kx::Qiv3::Test::RawTcpClient;

QByteArray patternBlock(int size, int seed)
{
    QByteArray block(size, '\0');
    for (int i = 0; i < size; ++i)
        block[i] = char((i * 7 + seed) % 251);
    return block;
}

class SocketThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qiv.core.debug=true"));
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    }

    bool waitForClients(size_t count)
    {
        return QTest::qWaitFor([&] { return server.clients.size() >= count; }, WaitMs);
    }

    // The object goes at a deferred deletion, its socket at the next one.
    bool waitUntilGone(const QPointer<SocketThread>& object, int timeoutMs = WaitMs)
    {
        const bool gone = QTest::qWaitFor([&] { return object.isNull(); }, timeoutMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return gone;
    }

    quint16 port() const { return server.serverPort(); }

    static int countWarnings(const LogCapture& log)
    {
        return int(log.types().count(QtWarningMsg));
    }

    SocketThreadServer server;
};

TEST_F(SocketThreadTest, EveryClientReceivesEveryBlockWholeAndInOrder)
{
    QTcpSocket first;
    QTcpSocket second;
    first.connectToHost(QHostAddress::LocalHost, port());
    second.connectToHost(QHostAddress::LocalHost, port());
    ASSERT_TRUE(waitForClients(2));
    for (const auto& client : server.clients) {
        EXPECT_TRUE(client->object->isServing());
        EXPECT_EQ(client->object->peerAddress(), QHostAddress(QHostAddress::LocalHost));
        // Adopted connected: the socket never reports connected again.
        EXPECT_TRUE(client->connectedChanges.isEmpty());
    }

    const QList<QByteArray> blocks{"first", patternBlock(256 * 1024, 1), QByteArray(1, '\0'), "last"};
    QByteArray expected;
    for (const QByteArray& block : blocks) {
        emit server.sendSocketData(block);
        expected += block;
    }
    for (QTcpSocket* client : {&first, &second}) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return client->bytesAvailable() >= expected.size(); }, WaitMs));
        EXPECT_EQ(client->readAll(), expected);
    }
}

TEST_F(SocketThreadTest, ClientThatLeavesAtOnceEndsOnceAndBlocksSentMeanwhileAreDropped)
{
    LogCapture log;
    // The program's own event loop, which delivers posted events and
    // deferred deletions in the order they were posted.
    QEventLoop loop;
    QTimer::singleShot(WaitMs, &loop, &QEventLoop::quit);
    // Blocks reach the object while it is closing: one from the handler of
    // its end, one queued behind its own deletion.
    server.onClient = [&](SocketThread* object) {
        QObject::connect(object, &SocketThread::connectedChanged, &server, [&](bool isConnected) {
            if (isConnected)
                return;
            emit server.sendSocketData("while closing");
            QMetaObject::invokeMethod(
                &server, [&] { emit server.sendSocketData("after deletion"); }, Qt::QueuedConnection);
        });
        // A little longer, so that what was queued at its end is delivered.
        QObject::connect(object, &QObject::destroyed, &loop,
                         [&] { QTimer::singleShot(50, &loop, &QEventLoop::quit); });
    };
    {
        RawClient client(port());
        ASSERT_TRUE(client.isConnected());
    }
    loop.exec();

    ASSERT_EQ(server.clients.size(), 1u);
    const AcceptedClient& accepted = *server.clients.front();
    EXPECT_TRUE(accepted.object.isNull());
    EXPECT_EQ(accepted.connectedChanges, QList<bool>{false});
    EXPECT_EQ(countWarnings(log), 0);
}

TEST_F(SocketThreadTest, ReceivedBytesAreEmittedInArrivalOrder)
{
    QByteArray received;
    int chunks = 0;
    server.onClient = [&](SocketThread* object) {
        QObject::connect(object, &SocketThread::dataReceived, &server, [&](const QByteArray& data) {
            received += data;
            ++chunks;
        });
    };
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port());
    ASSERT_TRUE(client.waitForConnected(WaitMs));
    ASSERT_TRUE(waitForClients(1));

    QByteArray sent;
    for (int i = 0; i < 20; ++i) {
        const QByteArray block = QByteArray::number(i) + ':' + patternBlock(1000 + i * 333, i);
        client.write(block);
        sent += block;
        // Separate chunks on the wire, so that the order is the one of arrival.
        ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == sent.size(); }, WaitMs));
    }
    EXPECT_EQ(received, sent);
    EXPECT_GE(chunks, 20);
}

TEST_F(SocketThreadTest, ClientThatStopsReadingIsDroppedAtTheBoundOfUnsentBytes)
{
    LogCapture log;
    RawClient client(port(), 4096);
    ASSERT_TRUE(client.isConnected());
    ASSERT_TRUE(waitForClients(1));
    const AcceptedClient& accepted = *server.clients.front();

    constexpr int BlockBytes = 1000;
    constexpr qint64 TotalBytes = 10 * 1024 * 1024;
    const QByteArray block = patternBlock(BlockBytes, 3);
    for (qint64 sent = 0; sent < TotalBytes;) {
        for (int i = 0; i < 64; ++i, sent += BlockBytes)
            emit server.sendSocketData(block);
        // Lets the socket hand what it can to the system.
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitUntilGone(accepted.object));

    EXPECT_EQ(accepted.connectedChanges, QList<bool>{false});
    ASSERT_EQ(countWarnings(log), 1) << log.messages().join('\n').toStdString();
    const QString warning = log.messages().at(log.types().indexOf(QtWarningMsg));
    EXPECT_TRUE(warning.contains(QStringLiteral("127.0.0.1"))) << warning.toStdString();
    const QRegularExpressionMatch unsent = QRegularExpression(QStringLiteral("(\\d+) bytes unsent")).match(warning);
    ASSERT_TRUE(unsent.hasMatch()) << warning.toStdString();
    // Dropped by the first block that did not fit, not earlier and not later.
    EXPECT_LE(unsent.captured(1).toLongLong(), SocketThread::DefaultMaxUnsentBytes);
    EXPECT_GT(unsent.captured(1).toLongLong() + BlockBytes, SocketThread::DefaultMaxUnsentBytes);
}

TEST_F(SocketThreadTest, ClientSendingWithoutPauseIsReadWholeAndBarelyLogged)
{
    LogCapture log;
    qint64 receivedBytes = 0;
    server.onClient = [&](SocketThread* object) {
        QObject::connect(object, &SocketThread::dataReceived, &server,
                         [&](const QByteArray& data) { receivedBytes += data.size(); });
    };
    RawClient client(port());
    ASSERT_TRUE(client.isConnected());

    constexpr qint64 TotalBytes = 100 * 1024 * 1024;
    const QByteArray chunk = patternBlock(64 * 1024, 5);
    std::thread writer([&] {
        for (qint64 sent = 0; sent < TotalBytes && client.sendAll(chunk.constData(), size_t(chunk.size()));)
            sent += chunk.size();
    });
    const bool allRead = QTest::qWaitFor([&] { return receivedBytes >= TotalBytes; }, BulkWaitMs);
    if (!allRead)
        client.shutdown();
    writer.join();
    ASSERT_TRUE(allRead) << receivedBytes;
    EXPECT_EQ(receivedBytes, TotalBytes);

    qint64 loggedBytes = 0;
    for (const QString& message : log.messages())
        loggedBytes += message.toUtf8().size();
    EXPECT_LT(loggedBytes, 4096) << log.messages().join('\n').toStdString();
    EXPECT_EQ(log.messages().filter(QStringLiteral("not logged")).size(), 1);
}

TEST_F(SocketThreadTest, DestroyingAnOpenObjectClosesItsClient)
{
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port());
    ASSERT_TRUE(client.waitForConnected(WaitMs));
    ASSERT_TRUE(waitForClients(1));
    QSignalSpy closed(&client, &QTcpSocket::disconnected);

    const AcceptedClient& accepted = *server.clients.front();
    delete accepted.object.data();

    EXPECT_TRUE(closed.wait(WaitMs));
    // Its end was not the client's: nothing reports a disconnection.
    EXPECT_TRUE(accepted.connectedChanges.isEmpty());
}

TEST(SocketThreadIdleTest, DescriptorThatCannotBeAdoptedLeavesAnIdleObject)
{
    SocketThread object(-1, nullptr);
    EXPECT_FALSE(object.isServing());
    EXPECT_TRUE(object.peerAddress().isNull());
    EXPECT_EQ(object.descriptor(), -1);
}

} // namespace

#include "socketthread_test.moc"

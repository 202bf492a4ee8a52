// The serial lines' server on real sockets: what its clients receive, how
// their bytes reach line A, where it listens, and the bounds that keep a
// client from filling the memory or holding the others up.
#include "rawtcpclient.h"
#include "sanitizerscale.h"
#include "testsupport.h"

#include "core/serialenum.h"
#include "serial/serial.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>


namespace SerialServerTests {

using namespace Kx::Qiv3;
using Test::LogCapture;
using UI::Serial;
using UI::SerialInputQueues;
// Upper bound for one wait, not a delay: the waits return as soon as their condition holds. Longer
// steps below use multiples of it, such as 10 and 20 times for the big transfer.
constexpr int WaitMs = int(Test::scaledLimit(Test::WaitMs));
constexpr int LineA = SerialEnum::SER_PCA;
constexpr int VirtualLine = SerialEnum::SER_VIRTUAL;

// Sends without pause, or never reads at all.
class RawClient : public Test::RawTcpClient
{
public:
    using RawTcpClient::RawTcpClient;
    using RawTcpClient::sendAll;
    // An overload declared here hides the base class's sendAll, so the using declaration above is
    // what keeps the pointer and size form reachable for this body.
    bool sendAll(const QByteArray& bytes) { return sendAll(bytes.constData(), size_t(bytes.size())); }
};

// A client read in the test's thread as its event loop turns.
struct Client
{
    // Held by pointer because a QTcpSocket can be neither copied nor moved, while a Client is
    // returned by value and stored in a vector.
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    QByteArray received;

    // Waiting turns the event loop of this thread, which also runs the server, so both ends make
    // progress. Everything read since the connection stays in received, so tests can compare the
    // whole stream. The end must be the last bytes sent: anything arriving with it makes endsWith
    // fail until the time is up.
    bool readUntil(const QByteArray& end)
    {
        return QTest::qWaitFor(
            [&] {
                received += socket->readAll();
                return received.endsWith(end);
            },
            WaitMs);
    }
};

QByteArray patternBytes(int size, int seed)
{
    QByteArray bytes(size, '\0');
    // The factor 7 alone would repeat every 251 bytes; i / 4093 shifts the sequence by one at
    // every 4093rd byte, so a lost or swapped block shows up. With seed 1 the bytes begin 1, 8,
    // 15, and byte 4093 is 39 where the plain sequence would give 38.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 4093 + seed) % 251);
    return bytes;
}

// The peak resident memory of the process in kilobytes, and a fresh start
// of that peak where the system allows it.
long peakKilobytes()
{
    return Test::processStatusKilobytes("VmHWM");
}

// Writing 5 makes Linux set the peak back to the present resident size. The write is buffered and
// reaches the kernel when the QFile closes at the end of the function, so the caller can read the
// new peak straight afterwards. If the file cannot be opened the old peak stands, and the caller
// measures growth beyond that.
void restartPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// Matches a part of the message and respects case. The tests compare the number of hits with 1, so
// a message repeated for the same event fails them too.
QStringList messagesContaining(const LogCapture& log, const QString& text)
{
    return log.messages().filter(text);
}

class SerialServerTest : public ::testing::Test
{
protected:
    // The address belongs to the class, not to the object, so it has to be set before init starts
    // listening. Port 0 lets the system choose a free port, which keeps runs in parallel from
    // colliding; port() then tells which one it was.
    void SetUp() override
    {
        Serial::setServerAddress({QHostAddress(QHostAddress::LocalHost), 0});
        serial = std::make_unique<Serial>();
        serial->init();
        ASSERT_TRUE(serial->isListening());
    }

    // GoogleTest calls this even when the assertion in SetUp failed, so the class-wide address is
    // put back for later tests in either case.
    void TearDown() override
    {
        serial.reset();
        Serial::setServerAddress(previousAddress);
    }

    quint16 port() const { return serial->serverPort(); }

    // waitForConnected can succeed as soon as the system has completed the handshake, before the
    // server has taken the connection. Output written at that moment would miss the client, so the
    // method also waits for the server's own count to grow. It uses EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    Client connectClient()
    {
        Client client;
        const int before = serial->clientCount();
        client.socket->connectToHost(QHostAddress::LocalHost, port());
        EXPECT_TRUE(client.socket->waitForConnected(WaitMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return serial->clientCount() > before; }, WaitMs));
        return client;
    }

    bool waitForClients(int count)
    {
        return QTest::qWaitFor([&] { return serial->clientCount() == count; }, WaitMs);
    }

    // Line A's bytes, taken as the input worker takes them.
    QByteArray takeLineA()
    {
        QByteArray bytes;
        char byte = 0;
        // takeInput returns false on an empty queue, so this takes what is there now and does not
        // wait for more.
        while (serial->takeInput(LineA, &byte))
            bytes.append(byte);
        return bytes;
    }

    // Initialised when the fixture is constructed, before SetUp replaces the class-wide address.
    const Serial::ServerAddress previousAddress = Serial::serverAddress();
    std::unique_ptr<Serial> serial;
};

// The connected state and the number of clients are separate: when the first of two clients
// leaves, the state turns false although the second is still counted and still receives output.
TEST_F(SerialServerTest, EveryClientReceivesEveryBlockOnceAndAnyLeavingClientEndsTheConnectedState)
{
    QSignalSpy connected(serial.get(), &Serial::btAppConnectedChanged);
    Client first = connectClient();
    Client second = connectClient();
    ASSERT_EQ(connected.count(), 2);
    EXPECT_TRUE(connected.at(0).at(0).toBool());
    EXPECT_TRUE(connected.at(1).at(0).toBool());
    EXPECT_TRUE(serial->isClientConnected());

    // The three calls cover both the mask for all lines and the one for line A, and both plain and
    // formatted output; %03d turns 7 into 007. Comparing the whole stream afterwards shows that no
    // block is missing or doubled.
    serial->serialOutText(SerialEnum::SERIAL_CHANNEL_ALL, 0, QStringLiteral("one\r\n"));
    serial->serial_out(SerialEnum::SERIAL_CHANNEL_PCA, 0, "%s-%03d\r\n", "two", 7);
    serial->serialOutText(SerialEnum::SERIAL_CHANNEL_PCA, 0, QStringLiteral("end\r\n"));
    for (Client* client : {&first, &second}) {
        ASSERT_TRUE(client->readUntil("end\r\n")) << client->received.constData();
        EXPECT_EQ(client->received, "one\r\ntwo-007\r\nend\r\n");
    }

    first.socket->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 3; }, WaitMs));
    EXPECT_FALSE(connected.at(2).at(0).toBool());
    EXPECT_FALSE(serial->isClientConnected());
    ASSERT_TRUE(waitForClients(1));
    serial->serialOutText(SerialEnum::SERIAL_CHANNEL_PCA, 0, QStringLiteral("after\r\n"));
    ASSERT_TRUE(second.readUntil("after\r\n"));
    EXPECT_EQ(second.received, "one\r\ntwo-007\r\nend\r\nafter\r\n");
}

// A block is sent when its mask contains line A's bit, whatever other bits are set. Text for other
// lines is dropped without an error.
TEST_F(SerialServerTest, OnlyOutputForLineAReachesTheClients)
{
    struct MaskCase
    {
        const char* text;
        uint mask;
        bool sent;
    };
    const MaskCase cases[] = {
        {"line A\r\n", SerialEnum::SERIAL_CHANNEL_PCA, true},
        {"line B\r\n", SerialEnum::SERIAL_CHANNEL_PCB, false},
        {"modem\r\n", SerialEnum::SERIAL_CHANNEL_MODEM, false},
        {"bluetooth\r\n", SerialEnum::SERIAL_CHANNEL_BLUETOOTH, false},
        {"no line\r\n", SerialEnum::SERIAL_CHANNEL_NONE, false},
        {"all lines\r\n", SerialEnum::SERIAL_CHANNEL_ALL, true},
        {"line A and modem\r\n", SerialEnum::SERIAL_CHANNEL_PCA | SerialEnum::SERIAL_CHANNEL_MODEM, true},
    };
    Client client = connectClient();
    QByteArray expected;
    for (const MaskCase& each : cases) {
        serial->serialOutText(each.mask, 0, QString::fromLatin1(each.text));
        if (each.sent)
            expected += each.text;
    }
    // TCP keeps the order, so once this last block has arrived, any text sent by mistake would
    // already stand before it in received.
    serial->serialOutText(SerialEnum::SERIAL_CHANNEL_PCA, 0, QStringLiteral("end\r\n"));
    expected += "end\r\n";
    ASSERT_TRUE(client.readUntil("end\r\n"));
    EXPECT_EQ(client.received, expected);
}

TEST_F(SerialServerTest, OnceThePhoneAppHasTheSocketLineANeitherReadsNorWritesIt)
{
    QSignalSpy protobuf(serial.get(), &Serial::receiveBTProtobufData);
    // TCP may deliver one write in several pieces, each with its own signal, so the pieces are
    // joined before they are compared.
    const auto protobufBytes = [&] {
        QByteArray bytes;
        for (const QList<QVariant>& arguments : qAsConst(protobuf))
            bytes += arguments.at(0).toByteArray();
        return bytes;
    };
    Client client = connectClient();

    client.socket->write("abc");
    ASSERT_TRUE(QTest::qWaitFor([&] { return protobufBytes() == "abc"; }, WaitMs));
    EXPECT_EQ(takeLineA(), "abc");
    // The notification outlives the bytes: takeLineA has already emptied the queue, yet line A is
    // still reported. Taking it here is what lets the count of pending notifications be checked
    // against 0 further down.
    EXPECT_EQ(serial->inputQueues().waitForInput(0), LineA);
    // The link's frames wait for it to recognise its protocol.
    serial->writeSocketData("hidden");
    serial->serialOutText(SerialEnum::SERIAL_CHANNEL_PCA, 0, QStringLiteral("record\r\n"));
    ASSERT_TRUE(client.readUntil("record\r\n"));
    EXPECT_EQ(client.received, "record\r\n");

    // Before this call the client's bytes went both to the signal and to line A. From here on they
    // go to the signal alone, record output is dropped, and writeSocketData gets through.
    serial->setPhoneAppActive();
    client.socket->write("def");
    ASSERT_TRUE(QTest::qWaitFor([&] { return protobufBytes() == "abcdef"; }, WaitMs));
    EXPECT_TRUE(serial->isInputEmpty(LineA));
    EXPECT_EQ(serial->inputQueues().pendingNotifications(), 0);
    serial->serialOutText(SerialEnum::SERIAL_CHANNEL_ALL, 0, QStringLiteral("dropped\r\n"));
    serial->serial_out(SerialEnum::SERIAL_CHANNEL_PCA, 0, "%s", "dropped too\r\n");
    serial->writeSocketData("frame");
    ASSERT_TRUE(client.readUntil("frame"));
    EXPECT_EQ(client.received, "record\r\nframe");
}

TEST_F(SerialServerTest, AClientsBytesReachLineAWholeAndInOrderThroughPausesOfReading)
{
    // Three times what the line holds before its clients are paused.
    const QByteArray sent = patternBytes(3 * SerialInputQueues::HighWaterBytes, 1);
    RawClient writer(port());
    ASSERT_TRUE(writer.isConnected());
    // A thread of its own, because sendAll blocks once the server stops reading, while this thread
    // must keep turning the event loop in which the server reads.
    std::thread writing([&] { writer.sendAll(sent); });

    std::atomic<bool> startTaking{false};
    std::atomic<bool> done{false};
    // Plain integers suffice: the consumer alone touches them while it runs, and the test reads
    // them only after the join.
    int received = 0;
    int firstMismatch = -1;
    std::thread consumer([&] {
        while (!startTaking.load())
            std::this_thread::yield();
        QElapsedTimer timer;
        timer.start();
        // The time limit lets the consumer end even if bytes are lost. It is half of what the test
        // allows for done further down, so the thread normally finishes by itself first.
        while (received < sent.size() && timer.elapsed() < 10 * WaitMs) {
            char byte = 0;
            if (!serial->takeInput(LineA, &byte)) {
                serial->inputQueues().waitForInput(10);
                continue;
            }
            // Only the first wrong position is kept, since after one lost byte nearly all later
            // ones would differ too.
            if (firstMismatch < 0 && byte != sent.at(received))
                firstMismatch = received;
            ++received;
        }
        done.store(true);
    });

    // The consumer waits until nobody is read any more.
    bool sawPaused = QTest::qWaitFor([&] { return serial->inputQueues().isPaused(LineA); }, WaitMs);
    // The size is taken while the consumer is still held back, so it shows how far the queue grew
    // before reading stopped. The results are stored and checked after the joins, because leaving
    // the test with a running std::thread would terminate the program.
    const int heldWhilePaused = serial->inputQueues().size(LineA);
    startTaking.store(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 20 * WaitMs));
    // Comes before the join, as a writer still blocked in sendAll would keep the join waiting.
    writer.shutdown();
    writing.join();
    consumer.join();

    EXPECT_TRUE(sawPaused);
    EXPECT_LT(heldWhilePaused, SerialInputQueues::HighWaterBytes + 1024 * 1024);
    EXPECT_EQ(received, sent.size());
    EXPECT_EQ(firstMismatch, -1);
}

TEST_F(SerialServerTest, ListensOnlyOnTheAddressAndPortSet)
{
    const Serial::ServerAddress byDefault;
    EXPECT_EQ(byDefault.address, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(byDefault.port, 21968);
    // Serial has a static serverAddress of its own that hides the inherited one. The qualified
    // call asks the socket where it really listens instead of returning the setting.
    EXPECT_EQ(serial->QTcpServer::serverAddress(), QHostAddress(QHostAddress::LocalHost));

    QHostAddress elsewhere;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol) {
            elsewhere = address;
            break;
        }
    }
    if (elsewhere.isNull())
        GTEST_SKIP() << "This machine has no address other than its loopback";
    QTcpSocket outsider;
    outsider.connectToHost(elsewhere, port());
    // Uses the right port on another address of this machine. The error is checked as well,
    // because a mere timeout would also make waitForConnected fail.
    EXPECT_FALSE(outsider.waitForConnected(WaitMs)) << elsewhere.toString().toStdString();
    EXPECT_EQ(outsider.error(), QAbstractSocket::ConnectionRefusedError);
    EXPECT_EQ(serial->clientCount(), 0);
}

// Works without the fixture, which would already have started a server on a free port. The
// occupant keeps its port for the whole test, so init has to fail, and output afterwards must do
// no harm.
TEST(SerialServerListening, APortInUseLeavesTheProgramWithoutClientsAndSaysSo)
{
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
    const Serial::ServerAddress previousAddress = Serial::serverAddress();
    Serial::setServerAddress({QHostAddress(QHostAddress::LocalHost), occupant.serverPort()});
    // Created before init so that the message about the failed start is caught.
    LogCapture log;
    Serial serial;
    serial.init();
    Serial::setServerAddress(previousAddress);

    EXPECT_FALSE(serial.isListening());
    EXPECT_EQ(messagesContaining(log, QStringLiteral("cannot listen")).size(), 1)
        << log.messages().join('\n').toStdString();
    serial.serialOutText(SerialEnum::SERIAL_CHANNEL_ALL, 0, QStringLiteral("nobody\r\n"));
    EXPECT_EQ(serial.clientCount(), 0);
}

TEST_F(SerialServerTest, AClientPastTheLimitIsRefusedAndTheOthersAreServed)
{
    QSignalSpy connected(serial.get(), &Serial::btAppConnectedChanged);
    std::vector<Client> clients;
    for (int i = 0; i < Serial::MaxClients; ++i)
        clients.push_back(connectClient());
    LogCapture log;
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, port());
    // The system may complete the handshake before the server turns the client away, so the
    // refusal shows as a return to the unconnected state and not as a failed connect.
    EXPECT_TRUE(QTest::qWaitFor([&] { return refused.state() == QAbstractSocket::UnconnectedState; }, WaitMs));

    EXPECT_EQ(serial->clientCount(), Serial::MaxClients);
    // The refused client must not announce a connection either, so the signals equal the limit
    // exactly.
    EXPECT_EQ(connected.count(), Serial::MaxClients);
    EXPECT_EQ(messagesContaining(log, QStringLiteral("refused")).size(), 1)
        << log.messages().join('\n').toStdString();
    serial->serialOutText(SerialEnum::SERIAL_CHANNEL_PCA, 0, QStringLiteral("served\r\n"));
    for (Client& client : clients) {
        ASSERT_TRUE(client.readUntil("served\r\n"));
        EXPECT_EQ(client.received, "served\r\n");
    }
}

TEST_F(SerialServerTest, AFloodingAndANonReadingClientNeitherFillTheMemoryNorHoldTheOthersUp)
{
    LogCapture log;
    Client reader = connectClient();
    RawClient stuck(port(), 4096);
    ASSERT_TRUE(stuck.isConnected());
    ASSERT_TRUE(waitForClients(2));
    RawClient flood(port());
    ASSERT_TRUE(flood.isConnected());
    ASSERT_TRUE(waitForClients(3));

    restartPeakMemory();
    const long peakBefore = peakKilobytes();
    // The flood is twice the 50 MiB of growth allowed at the end, so a server that stored all of
    // it would break that bound.
    constexpr qint64 FloodBytes = 100 * 1024 * 1024;
    std::atomic<qint64> flooded{0};
    std::thread flooding([&] {
        const QByteArray chunk = patternBytes(64 * 1024, 2);
        while (flooded.load() < FloodBytes && flood.sendAll(chunk))
            flooded += chunk.size();
    });

    // Output goes on at the pace of the client that reads, until the one
    // that does not is dropped.
    const QString block = QString(16 * 1024 - 2, QLatin1Char('o')) + QStringLiteral("\r\n");
    // A block is 16 KiB with its line end, so each round of 16 blocks writes 256 KiB. The reader
    // has to catch up before the next round, which keeps its own backlog to one round and leaves
    // the silent client as the one that falls behind.
    qint64 written = 0;
    qint64 read = 0;
    QElapsedTimer timer;
    timer.start();
    while (serial->clientCount() == 3 && timer.elapsed() < 6 * WaitMs) {
        for (int i = 0; i < 16; ++i) {
            serial->serialOutText(SerialEnum::SERIAL_CHANNEL_PCA, 0, block);
            written += block.size();
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                read += reader.socket->readAll().size();
                return read >= written;
            },
            WaitMs));
    }
    // The reader and the flooding client remain; only the one that does not read is dropped.
    EXPECT_EQ(serial->clientCount(), 2);
    EXPECT_EQ(messagesContaining(log, QStringLiteral("does not read")).size(), 1)
        << log.messages().join('\n').toStdString();
    EXPECT_EQ(read, written);

    // The flood meets the line's bound and waits there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return serial->inputQueues().isPaused(LineA); }, WaitMs));
    // Gives the sender time to fill the remaining socket buffers, so that the count taken next is
    // the level at which it got stuck.
    QTest::qWait(300);
    const int held = serial->inputQueues().size(LineA);
    const qint64 floodedWhilePaused = flooded.load();
    // At most one read goes beyond the mark.
    EXPECT_LT(held, SerialInputQueues::HighWaterBytes + 1024 * 1024);
    EXPECT_LT(floodedWhilePaused, FloodBytes);

    // Output must still flow while input is paused.
    serial->serialOutText(SerialEnum::SERIAL_CHANNEL_PCA, 0, QStringLiteral("after\r\n"));
    EXPECT_TRUE(reader.readUntil("after\r\n"));
#ifndef QIV_TEST_UNDER_SANITIZER
    // The sanitizers keep memory of their own beside each allocation.
    EXPECT_LT(peakKilobytes() - peakBefore, 50 * 1024);
#else
    Q_UNUSED(peakBefore);
#endif

    // Once the line is drained, reading goes on.
    serial->clearInput(LineA);
    // Both conditions are needed: new bytes in the queue could come from the socket buffers alone,
    // while a higher count shows that the sender itself got going again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return serial->inputQueues().size(LineA) > 0 && flooded.load() > floodedWhilePaused; }, WaitMs));
    flood.shutdown();
    flooding.join();
}

TEST_F(SerialServerTest, ATextFileGoesToTheVirtualLine)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString empty = folder.filePath(QStringLiteral("empty.txt"));
    const QString list = folder.filePath(QStringLiteral("list.txt"));
    Kx::Qiv3::Test::writeFile(empty, QByteArray());
    Kx::Qiv3::Test::writeFile(list, "$STARTL\r\n1;Anna\r\n$STOPL\r\n");
    SerialInputQueues& queues = serial->inputQueues();

    // An empty file still wakes the input worker, with nothing to read.
    EXPECT_TRUE(serial->readTextFile(empty));
    EXPECT_EQ(queues.waitForInput(0), VirtualLine);
    EXPECT_TRUE(serial->isInputEmpty(VirtualLine));

    EXPECT_TRUE(serial->readTextFile(list));
    EXPECT_EQ(queues.waitForInput(0), VirtualLine);
    QByteArray read;
    char byte = 0;
    while (serial->takeInput(VirtualLine, &byte))
        read.append(byte);
    EXPECT_EQ(read, "$STARTL\r\n1;Anna\r\n$STOPL\r\n");

    // A missing file and a folder both count as unreadable; neither may wake the input worker.
    for (const QString& unreadable : {folder.filePath(QStringLiteral("missing.txt")), folder.path()}) {
        EXPECT_FALSE(serial->readTextFile(unreadable)) << unreadable.toStdString();
        EXPECT_EQ(queues.pendingNotifications(), 0);
    }
    EXPECT_TRUE(serial->isInputEmpty(LineA));
}

} // namespace SerialServerTests

/*
 * Checks how link workers deliver messages over loopback, as master and as client. A sender keeps
 * its messages in a queue and has one under way at a time: the head is repeated until an
 * acknowledgement with its id arrives, and only then does the next go out. Some tests pair two
 * workers and compare what the recorders got; others put a raw peer opposite one worker to control
 * or inspect the exact bytes. The workers run on other threads, so an expected result is waited
 * for, and an unwanted one is ruled out by letting some time pass first.
 */
#include "qivnetpeers.h"

#include <gtest/gtest.h>

#include <iterator>

namespace QivNetThreadTest {

using namespace QivNetTestPeers;
using Kx::Qiv3::Test::LogCapture;

// Every list the race exchanges, as its side sends it.
struct TypeCase
{
    const char* type;
    const char* section;
};
// Commands appears twice with different sections, so a link that lost the section would be
// noticed.
const TypeCase ExchangedTypes[] = {
    {"Events", ""},       {"Athletes", ""},       {"Displayboards", ""},
    {"RunDefinitions", ""}, {"StartingLists", ""}, {"Groups", ""},
    {"GroupBibs", ""},    {"Commands", "Settings"}, {"Commands", "RaceSettings"},
};

// Sends every Type from one worker to the other and checks that the other
// applies each once, in order, and that the sender's queue empties (each
// was acknowledged).
void expectEveryTypeCrosses(RunningWorker& from, Recorder& to)
{
    // The type name is also the record's value, so a payload that ended up under the wrong type
    // fails the comparison below.
    for (const TypeCase& entry : ExchangedTypes)
        from.send(framed(QString::fromLatin1(entry.type), QString(), oneRecord(QString::fromLatin1(entry.type)),
                         QString::fromLatin1(entry.section)));
    const int expected = int(std::size(ExchangedTypes));
    // Both conditions are needed: the last message can be applied while its acknowledgement is
    // still on the way. A failure here leaves this function only, and the calling test goes on.
    ASSERT_TRUE(waitUntil([&] { return to.count() == expected && from.worker->queuedMessages() == 0; }))
        << to.count() << " applied, " << from.worker->queuedMessages() << " still queued";
    const QList<Message> applied = to.messages();
    for (int i = 0; i < expected; ++i) {
        SCOPED_TRACE(ExchangedTypes[i].type);
        EXPECT_EQ(applied[i].type, QString::fromLatin1(ExchangedTypes[i].type));
        EXPECT_EQ(applied[i].section, QString::fromLatin1(ExchangedTypes[i].section));
        EXPECT_EQ(applied[i].data, oneRecord(QString::fromLatin1(ExchangedTypes[i].type)));
    }
}

TEST(QivNetThreadTest, EveryTypeCrossesBothWaysInOrderAndIsAcknowledged)
{
    // Declared before the workers, so they are destroyed after them; a worker's thread may call
    // its recorder until it has stopped.
    Recorder onMaster, onClient;
    RunningWorker master(true, loopbackSettings(), onMaster);
    const quint16 port = master.waitForPort();
    ASSERT_NE(port, 0);
    RunningWorker client(false, loopbackSettings(port), onClient);
    // Each side learns of the connection on its own thread, so both are asked.
    ASSERT_TRUE(waitUntil([&] { return client.worker->isPeerConnected() && master.worker->isPeerConnected(); }));

    // The second direction uses the same connection, once the first has emptied its queue.
    expectEveryTypeCrosses(client, onMaster);
    expectEveryTypeCrosses(master, onClient);
}

// The master greets each peer it accepts; what it queued before comes
// first, the greeting's messages after.
TEST(QivNetThreadTest, MasterSendsItsQueueThenGreetsANewPeer)
{
    Recorder onMaster, onClient;
    // The greeting must be passed to the constructor, before there is a master to name. It
    // therefore captures this pointer by reference, and the pointer is filled in right after. No
    // client exists until later, so the greeting can't run while it is still null.
    RunningWorker* masterHandle = nullptr;
    RunningWorker master(true, loopbackSettings(), onMaster, [&masterHandle] {
        masterHandle->send(framed(QStringLiteral("Athletes"), QString(), oneRecord(QStringLiteral("greeting"))));
    });
    masterHandle = &master;
    const quint16 port = master.waitForPort();
    // No client has been started yet, so both messages have to wait in the queue.
    master.send(framed(QStringLiteral("Events"), QString(), oneRecord(QStringLiteral("queued 1"))));
    master.send(framed(QStringLiteral("Events"), QString(), oneRecord(QStringLiteral("queued 2"))));

    RunningWorker client(false, loopbackSettings(port), onClient);
    ASSERT_TRUE(waitUntil([&] { return onClient.count() == 3; })) << onClient.count();
    const QList<Message> applied = onClient.messages();
    EXPECT_EQ(applied[0].data, oneRecord(QStringLiteral("queued 1")));
    EXPECT_EQ(applied[1].data, oneRecord(QStringLiteral("queued 2")));
    EXPECT_EQ(applied[2].data, oneRecord(QStringLiteral("greeting")));
}

// A client with two messages queued towards a bare peer, resent every
// 100 ms: the head (Events) and the one behind it (Athletes).
class QueuedHeadAndNext : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The raw master listens from its construction, so its port is already known. The last
        // argument is the resend interval in milliseconds.
        client = std::make_unique<RunningWorker>(false, loopbackSettings(peerSide.port()), onClient,
                                                 QivNetThread::PeerGreeting{}, 100);
        peer = peerSide.waitForPeer();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the peer
        // without a check of their own.
        ASSERT_NE(peer, nullptr);
        client->send(framed(QStringLiteral("Events"), headId, oneRecord(QStringLiteral("head"))));
        client->send(framed(QStringLiteral("Athletes"), QStringLiteral("next-0002"), oneRecord(QStringLiteral("next"))));
    }

    // The client is declared after the master and the recorder, so it is stopped first, while both
    // still exist.
    RawMaster peerSide;
    Recorder onClient;
    std::unique_ptr<RunningWorker> client;
    RawPeer* peer = nullptr;
    const QString headId = QStringLiteral("head-0001");
};

TEST_F(QueuedHeadAndNext, UnacknowledgedHeadIsResentAndNothingBehindItGoesOut)
{

    // The first copy and two repeats, which takes about 200 ms.
    ASSERT_TRUE(waitUntil([&] { return peer->idsOf(QStringLiteral("Events")).size() >= 3; }));
    const QStringList heads = peer->idsOf(QStringLiteral("Events"));
    // As a set, the copies shrink to one id: a repeat keeps the id of the original, so
    // acknowledging any copy settles the message.
    EXPECT_EQ(QSet<QString>(heads.begin(), heads.end()), QSet<QString>{headId});
    EXPECT_TRUE(peer->idsOf(QStringLiteral("Athletes")).isEmpty());

    // An acknowledgement of another message changes nothing.
    peer->acknowledge(QStringLiteral("next-0002"));
    // Long enough for about three repeats of the head, in which the second message would have
    // appeared if the wrong id had been accepted.
    settle(300);
    EXPECT_TRUE(peer->idsOf(QStringLiteral("Athletes")).isEmpty());

    peer->acknowledge(headId);
    // The right id removes the head, and the next message goes out.
    ASSERT_TRUE(waitUntil([&] { return !peer->idsOf(QStringLiteral("Athletes")).isEmpty(); }));
    EXPECT_EQ(peer->idsOf(QStringLiteral("Athletes")).first(), QStringLiteral("next-0002"));
    peer->acknowledge(QStringLiteral("next-0002"));
    ASSERT_TRUE(waitUntil([&] { return client->worker->queuedMessages() == 0; }));
    // Nothing is re-sent once the queue is empty.
    const int sent = peer->messages().size();
    // More than three resend intervals, so a timer that still repeated something would be seen.
    settle(350);
    EXPECT_EQ(peer->messages().size(), sent);
}

// A peer acknowledges every copy of a resent head; two acknowledgements of
// it in one read must not take the next message, which has not gone out.
TEST_F(QueuedHeadAndNext, RepeatedAcknowledgementOfTheHeadKeepsTheNextMessage)
{
    // Waits for a repeat, the situation in which a peer has two copies to acknowledge.
    ASSERT_TRUE(waitUntil([&] { return peer->idsOf(QStringLiteral("Events")).size() >= 2; }));

    const QByteArray ack = framed(QStringLiteral("ACK"), headId, {}).toUtf8();
    // One write makes it likely that both arrive in one read. The first takes the head off the
    // queue; the second then meets "next-0002" at the head, doesn't match it and must be ignored.
    peer->write(ack + ack);
    ASSERT_TRUE(waitUntil([&] { return !peer->idsOf(QStringLiteral("Athletes")).isEmpty(); }));
    // The next message has gone out but stays queued until its own acknowledgement comes.
    EXPECT_EQ(client->worker->queuedMessages(), 1);
    peer->acknowledge(QStringLiteral("next-0002"));
    ASSERT_TRUE(waitUntil([&] { return client->worker->queuedMessages() == 0; }));
}

// The malformed frames a peer may send: acknowledged or not, applied or
// not.
TEST(QivNetThreadTest, MalformedMessagesAreAcknowledgedOrNotAsTheirKindSays)
{
    // A frame is acknowledged if it is readable JSON with a Header, a Type and a Data. It is
    // applied only if, beyond that, Data has elements and the type is known. So "empty Data" and
    // "unknown Type" are answered, which lets the sender go on, but leave no trace at the
    // receiver.
    const struct
    {
        const char* what;
        QByteArray frame;
        bool acknowledged;
        bool applied;
    } cases[] = {
        {"well formed", R"({"Data":[{"A":1}],"Header":{"ID":"m1","Section":"","Type":"Groups"}})", true, true},
        {"no Header", R"({"Data":[{"A":1}]})", false, false},
        {"no Data", R"({"Header":{"ID":"m2","Section":"","Type":"Groups"}})", false, false},
        {"no Type", R"({"Data":[{"A":1}],"Header":{"ID":"m3","Section":""}})", false, false},
        {"empty Data", R"({"Data":[],"Header":{"ID":"m4","Section":"","Type":"Groups"}})", true, false},
        {"unknown Type", R"({"Data":[{"A":1}],"Header":{"ID":"m5","Section":"","Type":"DualTimerItems"}})", true,
         false},
        {"truncated JSON", R"({"Data":[{"A":1}],"Header":{"ID":"m6","Sec)", false, false},
        {"nothing before STX", "", false, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        // Each case gets a new master and recorder, so the counts start at zero.
        Recorder onMaster;
        RunningWorker master(true, loopbackSettings(), onMaster);
        auto peer = RawPeer::connectTo(master.waitForPort());
        ASSERT_TRUE(waitUntil([&] { return master.worker->isPeerConnected(); }));
        // A well-formed message behind it shows when the frame was handled.
        const QByteArray probe = framed(QStringLiteral("Athletes"), QStringLiteral("probe"), oneRecord("p")).toUtf8();
        // The probe brings its own TAB, so the frame under test is closed by its STX before the
        // probe begins.
        peer->write('\t' + entry.frame + '\x02' + probe);
        ASSERT_TRUE(waitUntil([&] { return peer->idsOf(QStringLiteral("ACK")).contains(QStringLiteral("probe")); }));
        const QStringList acks = peer->idsOf(QStringLiteral("ACK"));
        // The probe accounts for one acknowledgement and one applied list. "no Type" therefore
        // gives 1 and 1, "empty Data" 2 and 1, and "well formed" 2 and 2.
        EXPECT_EQ(acks.size(), entry.acknowledged ? 2 : 1) << acks.join(',').toStdString();
        EXPECT_EQ(onMaster.count(), entry.applied ? 2 : 1);
    }
}

TEST(QivNetThreadTest, SeveralFramesInOneWriteEachArriveOnce)
{
    Recorder onMaster;
    RunningWorker master(true, loopbackSettings(), onMaster);
    auto peer = RawPeer::connectTo(master.waitForPort());
    ASSERT_TRUE(waitUntil([&] { return master.worker->isPeerConnected(); }));
    QByteArray bytes;
    // The first without its TAB: what comes before the first TAB counts too.
    bytes += framed(QStringLiteral("Groups"), QStringLiteral("g1"), oneRecord(QStringLiteral("Zoë"))).toUtf8().mid(1);
    // Four more frames, g2 to g5, follow in the same byte array.
    for (int i = 2; i <= 5; ++i)
        bytes += framed(QStringLiteral("Groups"), QStringLiteral("g%1").arg(i), oneRecord(QString::number(i))).toUtf8();
    // TCP keeps no message boundaries, so the worker has to find the five frames in the stream by
    // itself.
    peer->write(bytes);
    ASSERT_TRUE(waitUntil([&] { return peer->idsOf(QStringLiteral("ACK")).size() >= 5; }));
    // The wait ends at the fifth answer; the extra time lets a surplus one show up.
    settle(100);
    EXPECT_EQ(peer->idsOf(QStringLiteral("ACK")),
              (QStringList{"g1", "g2", "g3", "g4", "g5"}));
    // Fatal, because first() below needs an entry.
    ASSERT_EQ(onMaster.count(), 5);
    EXPECT_EQ(onMaster.messages().first().data, oneRecord(QStringLiteral("Zoë")));
}

// Only the allowed peers are served: another one is closed before a byte
// goes either way, and one log line names it.
TEST(QivNetThreadTest, PeerNotAllowedGetsNoByteAndNothingItSendsIsApplied)
{
    // Created before the master, so it records the master's lines from the start.
    LogCapture log;
    Recorder onMaster;
    RunningWorker master(true, loopbackSettings(), onMaster);
    const quint16 port = master.waitForPort();
    // Already waiting when the stranger connects, so it would be sent to it if the address were
    // checked too late.
    master.send(framed(QStringLiteral("Events"), QStringLiteral("waiting"), oneRecord(QStringLiteral("secret"))));

    // Still a loopback address, but not one that the default list of allowed peers accepts.
    auto stranger = RawPeer::connectTo(port, QHostAddress(QStringLiteral("127.0.0.2")));
    stranger->write(framed(QStringLiteral("Athletes"), QStringLiteral("evil"), oneRecord(QStringLiteral("x"))).toUtf8());
    // write() above has already waited for the connection, so "not connected" here means closed
    // and not still connecting.
    ASSERT_TRUE(waitUntil([&] { return stranger->wasClosed() || !stranger->isConnected(); }));
    // Gives bytes or an applied list that come late the time to appear before their absence is
    // checked.
    settle(200);
    EXPECT_TRUE(stranger->received().isEmpty()) << stranger->received().toStdString();
    EXPECT_EQ(onMaster.count(), 0);
    EXPECT_FALSE(master.worker->isPeerConnected());
    int refusals = 0;
    // Counts a line only if it has both the address and the word "refused", so other lines the
    // worker logs don't matter.
    for (const QString& line : log.messages())
        refusals += line.contains(QStringLiteral("127.0.0.2")) && line.contains(QStringLiteral("refused")) ? 1 : 0;
    EXPECT_EQ(refusals, 1) << log.messages().join('\n').toStdString();

    // An allowed peer is still served, and gets what waited.
    auto friendly = RawPeer::connectTo(port);
    // Turning the stranger away took nothing from the queue: the waiting message goes to the next
    // allowed peer.
    ASSERT_TRUE(waitUntil([&] { return friendly->idsOf(QStringLiteral("Events")).contains(QStringLiteral("waiting")); }));
}

TEST(QivNetThreadTest, AllowedListAcceptsAddressesAndSubnets)
{
    const struct
    {
        const char* list;
        const char* peer;
        bool allowed;
    } cases[] = {
        {"127.0.0.1,::1", "127.0.0.1", true},
        {"127.0.0.1,::1", "::ffff:127.0.0.1", true},
        {"127.0.0.1,::1", "::1", true},
        {"127.0.0.1,::1", "127.0.0.2", false},
        {"127.0.0.1,::1", "192.168.1.20", false},
        {"192.168.1.0/24 10.0.0.7", "192.168.1.20", true},
        {"192.168.1.0/24 10.0.0.7", "10.0.0.8", false},
        {"", "127.0.0.1", false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.list) + " / " + entry.peer);
        QivNetSettings settings;
        // The empty list is valid too, and it lets nobody in.
        ASSERT_TRUE(QivNetSettings::parseAllowedPeers(QString::fromLatin1(entry.list), settings.allowedPeers));
        EXPECT_EQ(settings.isAllowedPeer(QHostAddress(QString::fromLatin1(entry.peer))), entry.allowed);
    }
    QivNetSettings settings;
    // One unreadable entry fails the whole list. The settings then hold the default and not a list
    // with just the readable 127.0.0.1.
    EXPECT_FALSE(QivNetSettings::parseAllowedPeers(QStringLiteral("127.0.0.1, nowhere"), settings.allowedPeers));
    EXPECT_EQ(settings.allowedPeers, QivNetSettings::defaultAllowedPeers());
}

TEST(QivNetThreadTest, NewAllowedPeerReplacesAndClosesThePrevious)
{
    Recorder onMaster;
    RunningWorker master(true, loopbackSettings(), onMaster);
    const quint16 port = master.waitForPort();
    auto first = RawPeer::connectTo(port);
    // The second peer connects only once the first is accepted, so it is certain which of them is
    // the newer.
    ASSERT_TRUE(waitUntil([&] { return master.worker->isPeerConnected(); }));
    auto second = RawPeer::connectTo(port);
    // The message is sent after the first peer is closed, so it can only reach the second.
    ASSERT_TRUE(waitUntil([&] { return first->wasClosed(); }));
    master.send(framed(QStringLiteral("Events"), QStringLiteral("to-second"), oneRecord(QStringLiteral("x"))));
    ASSERT_TRUE(waitUntil([&] { return !second->idsOf(QStringLiteral("Events")).isEmpty(); }));
    EXPECT_TRUE(first->idsOf(QStringLiteral("Events")).isEmpty());
}

// A client started before its master, or that lost it, connects again and
// sends its queue from the head.
TEST(QivNetThreadTest, ClientReconnectsAndKeepsItsQueue)
{
    // The client needs a port number before its master exists. A short-lived server finds a free
    // one and gives it up at the end of the block, so that a master can listen there later.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    Recorder onClient, onMaster;
    RunningWorker client(false, loopbackSettings(port), onClient);
    client.send(framed(QStringLiteral("Events"), QStringLiteral("early"), oneRecord(QStringLiteral("1"))));
    // Nobody listens yet. At a reconnect interval of 100 ms this leaves time for more than one
    // failed attempt, and the message must outlast them.
    settle(250);
    {
        // The block ends this master's life: its destructor stops the worker, and the client loses
        // its connection.
        RunningWorker master(true, loopbackSettings(port), onMaster);
        // The empty queue matters as well: if "early" were still unacknowledged, the client would
        // send it again to the second master.
        ASSERT_TRUE(waitUntil([&] { return onMaster.count() == 1 && client.worker->queuedMessages() == 0; }));
    }
    // The client has to notice the loss first, so that "late" is queued while there is no peer.
    ASSERT_TRUE(waitUntil([&] { return !client.worker->isPeerConnected(); }));
    client.send(framed(QStringLiteral("Athletes"), QStringLiteral("late"), oneRecord(QStringLiteral("2"))));
    Recorder onSecondMaster;
    RunningWorker secondMaster(true, loopbackSettings(port), onSecondMaster);
    // One message, and of type Athletes: the new master gets what was still waiting and not what
    // the first had acknowledged.
    ASSERT_TRUE(waitUntil([&] { return onSecondMaster.count() == 1; }));
    EXPECT_EQ(onSecondMaster.messages().first().type, QStringLiteral("Athletes"));
}

} // namespace QivNetThreadTest

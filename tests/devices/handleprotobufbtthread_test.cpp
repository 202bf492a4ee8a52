// The phone-app link worker on its own thread, reading and writing a real
// client of the serial lines' server, with the races of a real race file.
// What the worker writes is read back through the protocol compiler.
#include "../race/racefilefixture.h"
#include "handleprotobufpeer.h"

#include "core/corecontext.h"
#include "core/eventflags.h"
#include "core/entities/synchronizatione.h"
#include "core/workerthread.h"
#include "devices/handleprotobufbtthread.h"
#include "events/eventslistmodelex.h"
#include "race/openraceturn.h"
#include "serial/serial.h"

#include <QQmlEngine>
#include <QUuid>

#include <algorithm>

#include <gtest/gtest.h>

namespace HandleProtobufBTThreadTest {

using namespace HandleProtobufTestPeer;
using namespace Kx::Qiv3;
using namespace Kx::Qiv3::EventFlags;
using UI::HandleProtobufBTThread;
using UI::RunningRace;
using UI::Serial;

// A history row: the bib and the flag of the event stored.
struct Row
{
    int bib;
    qint64 flag;
};

QVector<Row> startRows(int count)
{
    QVector<Row> rows;
    for (int bib = 1; bib <= count; ++bib)
        rows.append({bib, START_BIT_FLAG});
    return rows;
}

bool isEvents(const Received& envelope)
{
    return envelope.isEvents();
}

bool isInfo(const Received& envelope)
{
    return envelope.isInfo();
}

class HandleProtobufLink : public Test::RaceFileTest
{
protected:
    void SetUp() override
    {
        RaceFileTest::SetUp();
        const Serial::ServerAddress previous = Serial::serverAddress();
        Serial::setServerAddress({QHostAddress(QHostAddress::LocalHost), 0});
        serial = std::make_unique<Serial>();
        serial->init();
        Serial::setServerAddress(previous);
        auto hooks = std::make_shared<HandleProtobufBTThread::ApplicationHooks>();
        hooks->application = [this]() -> QObject* { return &application; };
        hooks->serial = [this]() -> UI::SerialOutput* { return serial.get(); };
        HandleProtobufBTThread::setApplicationHooks(hooks);
    }

    void TearDown() override
    {
        closeRace();
        EXPECT_TRUE(UI::Utils::stopThread(&worker, true, boost::none));
        client.reset();
        HandleProtobufBTThread::setApplicationHooks(nullptr);
        serial.reset();
        RaceFileTest::TearDown();
    }

    // The worker, and the app connected to it.
    void startLink(int resendMs = HandleProtobufBTThread::ResendIntervalMs)
    {
        worker = UI::createWorkerThread<HandleProtobufBTThread>(QStringLiteral("Handle Protobuf BT Thread"));
        worker->setResendInterval(resendMs);
        worker->thread()->start();
        client = std::make_unique<AppClient>(serial->serverPort());
        ASSERT_TRUE(client->isConnected());
    }

    // A race of the file whose history holds the rows, opened as the
    // application opens it; the app then asks for the information (which
    // gives it the socket).
    void openRace(const QVector<Row>& rows)
    {
        stored = storeRace();
        race = QSharedPointer<RunningRace>::create(engine.rootContext(), stored, false);
        race->openRace(QString(), false);
        // Stored once the race is open, so that they are the whole history.
        for (int i = 0; i < rows.size(); ++i) {
            exec(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, "
                                "PhysicalChannel, LogicalChannel, Flag, LastModifiedDate) "
                                "VALUES (?, ?, ?, ?, 1, ?, 1, 0, ?, 0)"),
                 {QUuid::createUuid().toString(QUuid::WithoutBraces), stored->idRace(), i + 1, rows[i].bib,
                  1000 * (i + 1), rows[i].flag});
        }
        UI::CoreContext::setOpenRace(race);
        emit application.raceIsOpen();
        ASSERT_TRUE(waitUntil([&] { return worker->isRaceKnown(); }));
        const int infos = client->count(isInfo);
        client->requestInfo();
        ASSERT_TRUE(client->waitFor(infos + 1, isInfo));
    }

    // Closed as the application closes it.
    void closeRace()
    {
        if (!race)
            return;
        UI::OpenRaceTurn::withdraw(race);
        ASSERT_TRUE(waitUntil([] { return !UI::OpenRaceTurn::hasTurnsUnderWay(); }));
        UI::CoreContext::setOpenRace(nullptr);
        close(race);
        emit application.raceIsClosed();
    }

    int historyRows() const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM HistoricalEvents WHERE idRace = ?"), {stored->idRace()})
            .toInt();
    }

    // The events messages after the first `from` received, each
    // acknowledged as it comes, until `count` have come; a message written
    // again while it waited for its acknowledgement counts once, and the
    // message numbered `acknowledged` is not taken.
    QList<Received> takeEventsMessages(int from, int count, int acknowledged = -1)
    {
        QList<Received> messages;
        const auto isNew = [&](const Received& envelope) {
            return envelope.msgId() != acknowledged
                   && std::none_of(messages.cbegin(), messages.cend(),
                                   [&](const Received& taken) { return taken.msgId() == envelope.msgId(); });
        };
        while (messages.size() < count) {
            const bool arrived = waitUntil([&] {
                const QList<Received> all = client->matching(isEvents).mid(from);
                return std::any_of(all.cbegin(), all.cend(), isNew);
            });
            if (!arrived)
                break;
            const QList<Received> all = client->matching(isEvents).mid(from);
            messages.append(*std::find_if(all.cbegin(), all.cend(), isNew));
            client->acknowledge(messages.last().msgId());
        }
        return messages;
    }

    QQmlEngine engine;
    ApplicationSignals application;
    std::unique_ptr<Serial> serial;
    HandleProtobufBTThread* worker = nullptr;
    std::unique_ptr<AppClient> client;
    Entities::EntityPtr<Entities::Race> stored;
    QSharedPointer<RunningRace> race;
};

TEST_F(HandleProtobufLink, InformationDescribesTheDeviceAndTheOpenRace)
{
    startLink();
    openRace(startRows(3));
    const Received info = client->matching(isInfo).last();
    EXPECT_EQ(info.field(QStringLiteral("device_type")), "\"QIVPRO\"") << info.text.toStdString();
    EXPECT_EQ(info.field(QStringLiteral("version_number")), "\"1.19.0\"");
    EXPECT_EQ(info.field(QStringLiteral("bt_mtu")), "20");
    EXPECT_EQ(info.field(QStringLiteral("events_count")), "3");
    EXPECT_EQ(info.field(QStringLiteral("current_id_race")), '"' + stored->idRace().toString() + '"');
    EXPECT_EQ(info.field(QStringLiteral("current_race_config")), "\"SI_AS\"");
    EXPECT_FALSE(info.field(QStringLiteral("current_date_time")).isEmpty());
}

// 45 rows go out as 20, 20 and 5 events, each message only once the one
// before it is acknowledged; until then, and after an acknowledgement of
// another number, the head alone is written again.
TEST_F(HandleProtobufLink, HistoryGoesOutInChunksEachAfterThePreviousIsAcknowledged)
{
    startLink(200);
    openRace(startRows(45));
    client->requestAllEvents(1, false);
    ASSERT_TRUE(client->waitFor(1, isEvents));
    const Received first = client->matching(isEvents).first();
    EXPECT_EQ(first.eventCount(), 20);
    EXPECT_EQ(first.lastIndex(), 20);

    client->acknowledge(first.msgId() + 7);
    ASSERT_TRUE(client->waitFor(3, isEvents));
    for (const Received& repeated : client->matching(isEvents))
        EXPECT_EQ(repeated.text, first.text);

    client->acknowledge(first.msgId());
    const int firstCopies = client->count(isEvents);
    const QList<Received> rest = takeEventsMessages(firstCopies, 2, first.msgId());
    ASSERT_EQ(rest.size(), 2);
    EXPECT_EQ(rest[0].eventCount(), 20);
    EXPECT_EQ(rest[0].lastIndex(), 40);
    EXPECT_EQ(rest[1].eventCount(), 5);
    EXPECT_EQ(rest[1].lastIndex(), 45);

    QList<int> bibs = first.bibs() + rest[0].bibs() + rest[1].bibs();
    QList<int> expected;
    for (int bib = 1; bib <= 45; ++bib)
        expected.append(bib);
    EXPECT_EQ(bibs, expected);

    // All acknowledged: nothing more is written.
    QTest::qWait(500);
    for (const Received& later : client->matching(isEvents).mid(firstCopies))
        EXPECT_LE(later.msgId(), rest[1].msgId());
    EXPECT_EQ(worker->queuedFrames(), 0);
}

// An app that asks for the history again and again before acknowledging
// gets one history behind the chunk in flight, not one per request.
TEST_F(HandleProtobufLink, ARepeatedRequestReplacesWhatTheEarlierOneStillHadToSend)
{
    startLink(200);
    openRace(startRows(45));
    client->requestAllEvents(1, false);
    ASSERT_TRUE(client->waitFor(1, isEvents));
    ASSERT_TRUE(waitUntil([&] { return worker->queuedFrames() == 3; }));
    for (int i = 0; i < 5; ++i)
        client->requestAllEvents(1, false);
    EXPECT_TRUE(waitUntil([&] { return worker->queuedFrames() == 4; }));
    QTest::qWait(300);
    EXPECT_EQ(worker->queuedFrames(), 4);
}

// Where the history starts for `from`, and which rows the filters leave
// out. A push is a new event stored after the request.
TEST_F(HandleProtobufLink, FromAndFiltersChooseTheRowsSent)
{
    struct Chunk
    {
        int events;
        int lastIndex;
    };
    struct Case
    {
        const char* name;
        QVector<Row> rows;
        int from;
        bool force;
        QVector<Chunk> atOnce;
        // -1: no push; 0: pushed, nothing sent; 1: pushed, sent.
        int push;
        QList<int> bibs;
    };
    const QVector<Case> cases{
        {"exactly one chunk of rows", startRows(20), 1, false, {{20, 20}, {0, 20}}, -1, {}},
        {"from -1", startRows(5), -1, false, {}, 1, {}},
        {"from 0", startRows(5), 0, false, {}, 0, {}},
        {"from beyond the rows", startRows(5), 99, false, {}, 1, {}},
        {"app and aux rows without force",
         {{1, START_BIT_FLAG}, {2, START_BIT_FLAG | FROM_APP_FLAG}, {3, AUX_BIT_FLAG}, {4, STOP_BIT_FLAG}},
         1, false, {{2, 4}}, -1, {1, 4}},
        {"app and aux rows with force",
         {{1, START_BIT_FLAG}, {2, START_BIT_FLAG | FROM_APP_FLAG}, {3, AUX_BIT_FLAG}, {4, STOP_BIT_FLAG}},
         1, true, {{4, 4}}, -1, {1, 2, 3, 4}},
        {"no bib in single start, even with force", {{0, START_BIT_FLAG}, {5, START_BIT_FLAG}}, 1, true, {{1, 2}},
         -1, {5}},
        {"every row left out", {{1, FROM_APP_FLAG}, {2, FROM_APP_FLAG}}, 1, false, {{0, 2}}, -1, {}},
    };
    startLink();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openRace(c.rows);
        const int before = client->count(isEvents);
        client->requestAllEvents(c.from, c.force);
        const QList<Received> messages = takeEventsMessages(before, c.atOnce.size());
        ASSERT_EQ(messages.size(), c.atOnce.size());
        QList<int> bibs;
        for (int i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i].eventCount(), c.atOnce[i].events) << messages[i].text.toStdString();
            EXPECT_EQ(messages[i].lastIndex(), c.atOnce[i].lastIndex);
            bibs += messages[i].bibs();
        }
        if (!c.bibs.isEmpty()) {
            EXPECT_EQ(bibs, c.bibs);
        }
        if (c.push >= 0) {
            // The answer to a later request tells that the worker has read
            // the one before.
            const int infos = client->count(isInfo);
            client->requestInfo();
            ASSERT_TRUE(client->waitFor(infos + 1, isInfo));
            race->eventsModel()->store(boost::none, 77, 1, 0, 1, boost::optional<qint64>(99000), START_BIT_FLAG);
            if (c.push > 0) {
                ASSERT_TRUE(client->waitFor(before + c.atOnce.size() + 1, isEvents));
                const Received pushed = client->matching(isEvents).last();
                EXPECT_TRUE(pushed.bibs().contains(77)) << pushed.text.toStdString();
                EXPECT_EQ(pushed.lastIndex(), historyRows());
            }
        }
        QTest::qWait(300);
        EXPECT_EQ(client->count(isEvents), before + c.atOnce.size() + (c.push > 0 ? 1 : 0));
        closeRace();
    }
}

// The app's event lands in the open race as an event of the app and of this
// device; the acknowledgement repeats the app's number under the device's
// next one.
TEST_F(HandleProtobufLink, AppEventIsStoredAndAcknowledged)
{
    startLink();
    openRace(startRows(2));
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto* events = new protoQiv3::Events;
    protoQiv3::EvtRaceEvent* event = events->add_race_event();
    event->set_id_event(id.toStdString());
    event->set_bib_number(9);
    event->set_run(1);
    event->set_logical_channel(65535);
    event->set_physical_channel(2);
    event->set_flag(STOP_BIT_FLAG);
    event->mutable_ticks()->set_value(500000);
    const int lastNumber = client->received().last().msgId();
    client->send(41, events);

    ASSERT_TRUE(client->waitFor(1, [](const Received& r) { return r.isAck(); }));
    const Received ack = client->matching([](const Received& r) { return r.isAck(); }).first();
    EXPECT_EQ(ack.ackedMsgId(), 41) << ack.text.toStdString();
    EXPECT_EQ(ack.msgId(), lastNumber + 1);
    EXPECT_EQ(Kx::Qiv3::Test::sqlite3(path(), QStringLiteral("SELECT Flag, BibNumber FROM Events WHERE idEvent = '%1'").arg(id)),
              std::to_string(STOP_BIT_FLAG | FROM_APP_FLAG | OWNER_FLAG) + "|9");
}

// A new synchronisation of the race sends every synchronisation row of the
// race file, each with its origin, the offset and the source only where the
// row has them.
TEST_F(HandleProtobufLink, SynchronizationsGoOutAsTheRaceFileHoldsThem)
{
    startLink();
    openRace(startRows(1));
    exec(QStringLiteral("INSERT INTO Synchronizationes (Origin, Timestamp, Offset, SourceOrigin) "
                        "VALUES (2, 1000, -25, 3), (1, 2000, NULL, NULL)"));
    race->addSynchronization(Entities::EntityPtr<Entities::Synchronizatione>::create());
    ASSERT_TRUE(client->waitFor(1, [](const Received& r) { return r.isSynchronizations(); }));
    const QString text = client->matching([](const Received& r) { return r.isSynchronizations(); }).last().text;
    const QString expected = QStringLiteral(
        "\nsynchronizationes {\n"
        "  synchronization {\n    id_synchronization: 1\n    origin: 2\n    timestamp: 1000\n"
        "    offset {\n      value: -25\n    }\n    source_origin {\n      value: 3\n    }\n  }\n"
        "  synchronization {\n    id_synchronization: 2\n    origin: 1\n    timestamp: 2000\n  }\n}\n");
    EXPECT_TRUE(text.endsWith(expected)) << text.toStdString();
}

// However the bytes arrive, each whole frame is handled once and the bytes
// that belong to no readable frame are dropped.
TEST_F(HandleProtobufLink, FramesAreReadHoweverTheBytesArrive)
{
    startLink();
    openRace(startRows(1));
    auto* request = new protoQiv3::Request;
    request->mutable_request_info();
    const QByteArray frame = UI::Utils::createProtobufData(5, request);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int answers;
    };
    const QVector<Case> cases{
        {"junk before a frame", QByteArray("junk\x01\x7f") + frame, 1},
        {"a 0x00 inside a frame", frame.left(12) + frame, 1},
        {"two frames in one chunk", frame + frame, 2},
        {"a frame whose digits read as 0", QByteArray("\0" "00000000", 9) + QByteArray(5000, 'A') + frame, 1},
        {"a frame that does not decode", QByteArray("\0" "00000003" "\x05\x11\x22", 12) + frame, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = client->count(isInfo);
        client->write(c.bytes);
        ASSERT_TRUE(client->waitFor(before + c.answers, isInfo));
        QTest::qWait(200);
        EXPECT_EQ(client->count(isInfo), before + c.answers);
        EXPECT_EQ(worker->receiveBufferBytes(), 0);
    }

    // A frame cut into single bytes.
    const int before = client->count(isInfo);
    for (const char byte : frame) {
        client->write(QByteArray(1, byte));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(client->waitFor(before + 1, isInfo));
}

// Once the race has closed, the worker keeps nothing of it: requests get no
// events, events are not stored nor acknowledged, and the information tells
// of no race.
TEST_F(HandleProtobufLink, AfterTheRaceClosesNothingOfItIsKept)
{
    startLink(100);
    openRace(startRows(30));
    client->requestAllEvents(1, false);
    ASSERT_TRUE(client->waitFor(1, isEvents));
    // The second chunk waits for an acknowledgement that does not come.
    closeRace();
    ASSERT_TRUE(waitUntil([&] { return !worker->isRaceKnown() && worker->queuedFrames() == 0; }));
    QTest::qWait(300);
    const int eventsBefore = client->count(isEvents);

    client->requestAllEvents(1, true);
    auto* events = new protoQiv3::Events;
    events->add_race_event()->set_id_event(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    client->send(50, events);
    const int infos = client->count(isInfo);
    client->requestInfo();
    ASSERT_TRUE(client->waitFor(infos + 1, isInfo));
    QTest::qWait(300);
    EXPECT_EQ(client->count(isEvents), eventsBefore);
    EXPECT_EQ(client->count([](const Received& r) { return r.isAck(); }), 0);
    const Received info = client->matching(isInfo).last();
    EXPECT_EQ(info.field(QStringLiteral("events_count")), "") << info.text.toStdString();
    EXPECT_EQ(info.field(QStringLiteral("current_id_race")), "");
    EXPECT_EQ(info.field(QStringLiteral("device_type")), "\"QIVPRO\"");
}

} // namespace HandleProtobufBTThreadTest

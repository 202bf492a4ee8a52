// A heat cleared for a new start and the start time of a heat entered or
// moved on the keypad; and the edits of the current heat while its loop
// times impulses on a thread of its own: the loop waits through the edit and
// takes every impulse afterwards.
#include "sanitizerscale.h"
#include "swimminglapeditsfixture.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace swimming_lapedits {
namespace {

// 09:30:00.00 as a time of day.
constexpr qint64 HalfPastNine = (9 * 3600 + 30 * 60) * Second;

// --- A heat cleared ---

TEST_F(SwimmingLapEditsTest, ClearingAHeatAnnulsItsEventsAndReadiesItsLanes)
{
    LoopWorker& worker = fixtureHeat(1, 2, true, 3);
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
        heat.lanes[2].flags = Present;
        heat.lanes[2].flags2 = Present;
    });
    touches(worker, 1, {20, 40});
    touches(worker, 2, {21});
    const std::string stored = storedEvents();

    // Declined: nothing changes.
    answerSure = false;
    EXPECT_FALSE(worker.deleteTrial(1, true));
    EXPECT_EQ(asked, QStringList{"Annul start"});
    EXPECT_EQ(storedEvents(), stored);
    EXPECT_TRUE(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED);

    // Without the question it is never asked.
    asked.clear();
    const size_t commandsBefore = boardCommands().size();
    forgetSent();
    EXPECT_TRUE(worker.deleteTrial(1, false));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE Run = 1 AND (Flag & 32) = 0")), "0");
    const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
    EXPECT_EQ(heat.flags, uint(SWEnum::FLAG_RACE_READY | SWEnum::FLAG_RACE_SET));
    EXPECT_FALSE(heat.startEvent);
    EXPECT_EQ(heat.leaderLap, 0u);
    EXPECT_FALSE(worker.referenceStart());
    for (const uint lane : {0u, 1u}) {
        SCOPED_TRACE(lane);
        EXPECT_EQ(laps(heat.lanes[lane]), "0/0");
        EXPECT_EQ(heat.lanes[lane].flags, Inhabited);
        EXPECT_FALSE(heat.lanes[lane].touchEvent[0]);
        EXPECT_EQ(heat.lanes[lane].rank, 0u);
    }
    // A lane present but empty stays so.
    EXPECT_EQ(heat.lanes[2].flags, Present);
    // Every live event withdrawn on the lines, the start among them.
    const std::vector<std::string> sent = sentLines();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& line) { return line.back() == 'a'; }),
              long(sent.size()));
    EXPECT_GE(sent.size(), 3u);
    // The boards: results cleared, the heat's leader line and start marks.
    std::vector<std::string> commands;
    const std::vector<std::string> all = boardCommands();
    for (size_t index = commandsBefore; index < all.size(); ++index)
        if (all[index].find("/65531 dm8") != std::string::npos)
            commands.push_back(all[index]);
    EXPECT_EQ(commands, (std::vector<std::string>{"0:513 0/0/65531 dm8", "1:513 0/0/65531 dm8", "0:68 -/0/65531 dm8",
                                                  "1:68 -/1/65531 dm8", "0:37 -/1/65531 dm8", "1:37 -/1/65531 dm8"}));
    EXPECT_FALSE(worker.isPaused());

    // The heat starts again.
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 100);
    worker.turn();
    EXPECT_TRUE(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED);
}

// --- The start time ---

TEST_F(SwimmingLapEditsTest, AStartTimeEnteredForAHeatWithoutOneStartsIt)
{
    LoopWorker& worker = fixtureHeat(1, 2, false);
    ASSERT_NE(keypad, nullptr);
    keypad->times.push_back({HalfPastNine, Qt::Key_Return});
    worker.editStartTime(1);
    const auto waiting = UI::RawEventsListModel::bufferedEvents(UI::START_EVENTS_BUFFER);
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(*waiting[0]->Ticks(), qint64(UI::DateTime::getDate()) + 1710000000);
    EXPECT_FALSE(worker.isPaused());
    worker.turn();
    const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
    EXPECT_TRUE(heat.flags & SWEnum::FLAG_RACE_STARTED);
    ASSERT_TRUE(heat.startEvent);
    EXPECT_EQ(*heat.startEvent->Ticks(), qint64(UI::DateTime::getDate()) + HalfPastNine);

    // Left with Escape: nothing waits.
    closeAll();
    LoopWorker& other = fixtureHeat(1, 2, false);
    other.editStartTime(1);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER), 0);
    EXPECT_FALSE(other.isPaused());
}

TEST_F(SwimmingLapEditsTest, AStartTimeCorrectedMovesEveryStartAndTheNetTimes)
{
    LoopWorker& worker = fixtureHeat(1, 2);
    touches(worker, 1, {20, 40});
    touches(worker, 2, {21, 44});
    QStringList laneTimes;
    QObject listener;
    QObject::connect(&worker, &UI::SwimmingThread::laneTimeChanged, &listener,
                     [&laneTimes](uint lane, int side, const QString& text) {
                         if (side == 0 && !text.isEmpty())
                             laneTimes << QStringLiteral("%1 %2").arg(lane).arg(text.trimmed());
                     });
    ASSERT_NE(keypad, nullptr);
    const qint64 moved = UI::DateTime::getOnlyTime(Base + 2 * Second);
    keypad->times.push_back({moved, Qt::Key_Return});
    worker.editStartTime(1);
    ASSERT_EQ(keypad->offeredTimes.size(), 1u);
    ASSERT_TRUE(keypad->offeredTimes[0]);
    EXPECT_EQ(*keypad->offeredTimes[0], UI::DateTime::getOnlyTime(Base));
    const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
    ASSERT_TRUE(heat.startEvent);
    EXPECT_EQ(*heat.startEvent->Ticks(), Base + 2 * Second);
    for (const uint lane : {0u, 1u}) {
        ASSERT_TRUE(heat.lanes[lane].startEvent);
        EXPECT_EQ(*heat.lanes[lane].startEvent->Ticks(), Base + 2 * Second);
    }
    // Every live start of the heat in the race file moved.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(DISTINCT (Ticks - %1) / 50000) FROM Events "
                                             "WHERE Run = 1 AND LogicalChannel = 0 AND (Flag & 32) = 0")
                                  .arg(Base)),
              "2");
    ASSERT_TRUE(worker.referenceStart());
    EXPECT_EQ(*worker.referenceStart()->Ticks(), Base + 2 * Second);
    // The finishes now count from the moved start: 38 and 42 seconds.
    EXPECT_TRUE(laneTimes.filter(QStringLiteral("1 ")).join(' ').contains(QStringLiteral("38")))
        << laneTimes.join('|').toStdString();
    EXPECT_TRUE(laneTimes.filter(QStringLiteral("2 ")).join(' ').contains(QStringLiteral("42")))
        << laneTimes.join('|').toStdString();
    EXPECT_FALSE(worker.isPaused());
}

// --- Edits while the loop runs on its own thread ---

class SwimmingRunningEditsTest : public SwimmingLapEditsTest
{
protected:
    // The program's worker on its own thread, heat 1 (current) and heat 2
    // ready with lanes 1 to 4 inhabited and armed, started by the loop.
    UI::SwimmingThread& runningHeats(uint totalLaps)
    {
        UI::PrgSwimming& program = openSwimming(QStringLiteral("SW_A2"));
        m_program = &program;
        program.setTotalSides(1);
        program.setIsUsingBibNumbers(true);
        race().setCurrentRun(1);
        program.init(&m_page);
        UI::SwimmingThread* worker = program.swimmingThread();
        if (!worker)
            throw std::runtime_error("no worker");
        for (const uint run : {1u, 2u}) {
            worker->editHeat(run, [&](LaneHeats::SwimmingHeat& heat) {
                heat.flags = SWEnum::FLAG_RACE_READY | SWEnum::FLAG_RACE_SET;
                heat.totalLaps = totalLaps;
                heat.rearmTime = 0;
                for (uint lane = 0; lane < 4; ++lane) {
                    heat.lanes[lane].flags = Inhabited | SWEnum::FLAG_LANE_ARMATA;
                    heat.lanes[lane].flags2 = Inhabited | SWEnum::FLAG_LANE_ARMATA;
                    heat.lanes[lane].bibNumber = run * 100 + lane + 1;
                }
            });
        }
        program.init(&m_page);
        if (!waitFor([worker] { return !worker->isPaused() && worker->isStartedUp(); }))
            throw std::runtime_error("the worker was not let go on");
        return *worker;
    }

    // A manual button of the lane, classified as the event handler does,
    // buffered and announced.
    static void putManual(UI::SwimmingThread& worker, const QString& key, uint lane, qint64 ticks)
    {
        auto event = EventPtr::create(key);
        event->setTicks(ticks);
        event->setPhysicalChannel(1);
        event->setLogicalChannel(qint64(10 + lane));
        worker.classifyEvent(1, event);
        UI::RawEventsListModel::putEvent(UI::LAP_EVENTS_BUFFER, event);
        worker.eventReceived();
    }
    static void putStart(UI::SwimmingThread& worker, qint64 ticks)
    {
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(ticks);
        event->setPhysicalChannel(1);
        event->setLogicalChannel(Qiv3Enum::QSTART);
        UI::RawEventsListModel::putEvent(UI::START_EVENTS_BUFFER, event);
        worker.eventReceived();
    }
    static bool buffersEmpty()
    {
        return UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER) == 0
               && UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER) == 0;
    }
    void stopWorker()
    {
        m_program->closeThreads();
        runDeferredDeletes();
    }

    QObject m_page;
};

// While the operator's insertion holds the current heat, the loop waits:
// the impulses that arrive meanwhile stay in their buffer and are stored,
// every one, once the edit ends.
TEST_F(SwimmingRunningEditsTest, ImpulsesArrivingDuringAnEditAreStoredAfterIt)
{
    UI::SwimmingThread& worker = runningHeats(50);
    putStart(worker, Base);
    ASSERT_TRUE(waitFor([&worker] { return bool(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED); }));
    // The lap box waits for the operator: meanwhile manual times arrive.
    std::atomic<bool> boxOpen{false};
    std::atomic<bool> parkedInBox{false};
    std::atomic<bool> release{false};
    static std::atomic<bool>* open = nullptr;
    static std::atomic<bool>* go = nullptr;
    open = &boxOpen;
    go = &release;
    UI::EventsListModelEx::setOperatorInputBox(
        [](const QString&, QString& text, const QStringList&, int, int, const QString&) {
            open->store(true);
            while (!go->load())
                QThread::msleep(1);
            text = QStringLiteral("3");
            return int(Qiv3Enum::QKEY_F4);
        });
    constexpr int Impulses = 12;
    TestThread operatorThread([&] {
        worker.pauseAndWait();
        parkedInBox = worker.isWaiting();
        worker.insertLap(1, 1, 0, 30 * Second);
        worker.resumeAfterEdit();
    });
    ASSERT_TRUE(waitFor([&] { return boxOpen.load(); }));
    for (int index = 0; index < Impulses; ++index)
        putManual(worker, QStringLiteral("m%1").arg(index), 2 + index % 3, Base + (40 + index * 3) * Second);
    QThread::msleep(50);
    EXPECT_TRUE(worker.isWaiting());
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER), Impulses);
    release = true;
    ASSERT_TRUE(serveUntil([&] { return operatorThread.done(); }));
    EXPECT_TRUE(parkedInBox.load());
    ASSERT_TRUE(serveUntil([] { return buffersEmpty(); }));
    ASSERT_TRUE(waitFor([&] {
        return sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE "
                                              "Run = 1 AND (Flag >> 32) & 31 = 16 "
                                              "AND Aux BETWEEN 2 AND 4"))
               == std::to_string(Impulses);
    }));
    // The idle work may make the lane's manual time from the inserted
    // touch afterwards: the laps come first.
    EXPECT_EQ(laneEvents(101).rfind("3/1/30:lki 1/1/30:lki 2/1/30:lki", 0), 0u) << laneEvents(101);
    EXPECT_FALSE(worker.isPaused());
    stopWorker();
    UI::EventsListModelEx::setOperatorInputBox(nullptr);
}

// Edits of the current heat and of another one from the user-interface
// thread while the loop times manual impulses of the current heat: laps
// added and deleted, manual times made official, the lap count changed.
// Nothing is lost and the worker stops cleanly. Run under both sanitizer
// builds.
TEST_F(SwimmingRunningEditsTest, EditsOfTwoHeatsWhileTheLoopTimesImpulses)
{
#ifdef QIV_TEST_UNDER_SANITIZER
    constexpr int Impulses = 150;
    constexpr int Rounds = 30;
#else
    constexpr int Impulses = 600;
    constexpr int Rounds = 120;
#endif
    UI::SwimmingThread& worker = runningHeats(999);
    // Connected before the first impulse reaches the worker, so that no
    // confirmation is emitted while the connection is being made.
    QMutex confirmedMutex;
    QSet<QString> confirmed;
    QObject::connect(race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent,
                     [&confirmedMutex, &confirmed](const QVariant& idEvent) {
                         QMutexLocker lock(&confirmedMutex);
                         confirmed << idEvent.toString();
                     });
    putStart(worker, Base);
    ASSERT_TRUE(waitFor([&worker] { return bool(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED); }));
    // Heat 2 started and timed by hand: it is edited without a pause.
    EventPtr otherStart = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    otherStart->setTicks(Base);
    worker.editHeat(2, [&](LaneHeats::SwimmingHeat& heat) {
        heat.flags |= SWEnum::FLAG_RACE_STARTED;
        heat.startEvent = otherStart;
    });
    std::atomic<int> put{0};
    TestThread handler([&] {
        for (int index = 0; index < Impulses; ++index) {
            putManual(worker, QStringLiteral("s%1").arg(index), 2 + index % 3, Base + (10 + index * 3) * Second);
            ++put;
            if (index % 4 == 0)
                QThread::usleep(300);
        }
    });
    for (int round = 0; round < Rounds; ++round) {
        const qint64 at = Base + (5 + round) * Second;
        m_program->onAddLap(1, 1, 0);
        m_program->onAddLap(2, 1, 0);
        worker.addLap(2, 4, 0, at, false);
        if (round % 3 == 2) {
            m_program->onDeleteLap(1, 1, 0, false, false);
            m_program->onDeleteLap(2, 4, 0, false, false);
        }
        if (round % 10 == 5)
            m_program->onAssignBackup(1, 2, 0);
        if (round % 20 == 10)
            worker.changeTotalLaps(2, 998 + uint(round % 40 == 10));
        if (round % 5 == 0)
            QCoreApplication::processEvents();
    }
    EXPECT_TRUE(serveUntil([&] { return put.load() == Impulses; }));
    EXPECT_TRUE(serveUntil([] { return buffersEmpty(); }));
    serveUntil([&] { return handler.done(); });
    EXPECT_TRUE(worker.isRunning());
    EXPECT_FALSE(worker.isPaused());
    const uint addedRounds = uint(Rounds - Rounds / 3);
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].laps[0], addedRounds);
    EXPECT_EQ(worker.swimmingHeat(2).lanes[0].laps[0], uint(Rounds));
    EXPECT_EQ(worker.swimmingHeat(2).lanes[3].laps[0], addedRounds);
    stopWorker();

    QSet<QString> waitingKeys;
    for (const int buffer : {UI::START_EVENTS_BUFFER, UI::LAP_EVENTS_BUFFER})
        for (const QString& key : buffers.keys(buffer))
            waitingKeys << key;
    QMutexLocker lock(&confirmedMutex);
    int lost = 0;
    for (int index = 0; index < Impulses; ++index) {
        const QString key = QStringLiteral("s%1").arg(index);
        lost += !confirmed.contains(key) && !waitingKeys.contains(key) ? 1 : 0;
    }
    EXPECT_EQ(lost, 0);
    // Every manual press reached the race file with its lane.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE (Flag >> 32) & 31 = 16 AND "
                                             "Aux BETWEEN 2 AND 4 AND Run = 1")),
              std::to_string(Impulses));
}

} // namespace
} // namespace swimming_lapedits
} // namespace Kx::Qiv3::Test

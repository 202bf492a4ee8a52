// The swimming worker's slots as the page reaches them through the program:
// the lane keys, the touch indicators of the status lines, the lap, heat,
// start-time and printout slots with what they hand on, the loop paused
// only for the current heat's edits, the pause that returns once the loop
// is parked, the construction as a race's timing begins, and the quit of a
// worker parked, waiting for a command or held in a box.
#include "swimmingloopfixture.h"

#include "race/runningrace.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace Kx::Qiv3::Test {
namespace swimming_slots_test {

using namespace swimming_loop;

class SwimmingSlotsTest : public SwimmingLoopTest
{
protected:
    // A worker on a thread of its own, running, heat 1 current.
    UI::SwimmingThread& runningWorker()
    {
        UI::PrgSwimming& program = openSwimming();
        m_program = &program;
        race().setCurrentRun(1);
        program.init(&m_page);
        UI::SwimmingThread* worker = program.swimmingThread();
        if (!worker)
            throw std::runtime_error("no worker");
        program.init(&m_page);
        if (!waitFor([worker] { return !worker->isPaused() && worker->isStartedUp(); }))
            throw std::runtime_error("the worker was not let go on");
        return *worker;
    }

    QStringList handedOn(const UI::SwimmingThread& worker, const QString& name) const
    {
        return worker.handedOn().filter(QRegularExpression(QStringLiteral("^") + name + QStringLiteral(" ")));
    }

    QObject m_page;
};

// With the lane count from 1 a digit names its lane ('0' lane 10), from 0
// it names the next one; a lane the session does not use changes nothing;
// Escape clears the selection. The page hears of each selection once.
TEST_F(SwimmingSlotsTest, KeysSelectALaneInUseAndEscapeClearsIt)
{
    struct Case
    {
        const char* name;
        bool from0;
        int key;
        int selected;
        bool marked;
        int announced;
    };
    const std::vector<Case> cases{
        {"'1' counting from 1", false, Qt::Key_1, 1, true, 1},
        {"'0' counting from 1: lane 10, not in use", false, Qt::Key_0, 1, true, 0},
        {"'0' counting from 0: lane 1 again", true, Qt::Key_0, 1, true, 1},
        {"'8' counting from 0: lane 9", true, Qt::Key_8, 9, true, 1},
        {"'9' counting from 0: lane 10, not in use", true, Qt::Key_9, 9, true, 0},
        {"another key", false, Qt::Key_A, 9, true, 0},
        {"Escape", false, Qt::Key_Escape, 0, false, 1},
        {"Escape again", false, Qt::Key_Escape, 0, false, 1},
    };
    LoopWorker& worker = openHeat({Inhabited});
    worker.editHeat(0, [](LaneHeats::SwimmingHeat& session) {
        for (uint lane = 0; lane < 9; ++lane)
            session.lanes[lane].flags = Inhabited;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_program->setIsLaneNumberFrom0(c.from0);
        QSignalSpy announced(m_program, &UI::PrgSwimming::selectedLaneChanged);
        m_program->onKeyPressed(c.key, 0);
        EXPECT_EQ(m_program->selectedLane(), c.selected);
        EXPECT_EQ((worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_ROW_SELECTED) != 0, c.marked);
        EXPECT_EQ(announced.count(), c.announced);
    }
}

// The code the race gives a status line names the lane input: its kind
// lights the lane's manual, touch-pad or start-pad indicator at its end.
TEST_F(SwimmingSlotsTest, StatusLinesLightTheIndicatorOfTheirLaneInput)
{
    struct Case
    {
        uint code;
        bool inverted;
        // "kind lane/side" lit, empty for none.
        const char* lit;
    };
    const std::vector<Case> cases{
        {100, false, "manual 10/1"}, {35, false, "touchpad 5/0"}, {55, false, "balance 5/0"},
        {113, false, "manual 3/1"},  {35, true, "touchpad 5/1"},  {45, false, ""},
        {201, false, ""},            {0, false, ""},
    };
    LoopWorker& worker = openHeat({Inhabited});
    QStringList lit;
    QObject::connect(&worker, &UI::SwimmingThread::laneManualChanged,
                     [&lit](uint lane, int side) { lit << QStringLiteral("manual %1/%2").arg(lane).arg(side); });
    QObject::connect(&worker, &UI::SwimmingThread::laneTouchpadChanged,
                     [&lit](uint lane, int side) { lit << QStringLiteral("touchpad %1/%2").arg(lane).arg(side); });
    QObject::connect(&worker, &UI::SwimmingThread::laneBalanceChanged,
                     [&lit](uint lane, int side) { lit << QStringLiteral("balance %1/%2").arg(lane).arg(side); });
    constexpr int Line = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        race().setPhysic2Logic(Line, c.code);
        worker.editHeat(1, [&c](LaneHeats::SwimmingHeat& heat) { heat.isQuellinInverted = c.inverted; });
        lit.clear();
        worker.onStatusLineEvent(Line, true);
        EXPECT_EQ(lit.join(';').toStdString(), c.lit);
    }
}

// Every slot of the page with what it does or hands on, on heat 1 (current).
TEST_F(SwimmingSlotsTest, EachSlotDoesOrHandsOnItsOperation)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited});
    m_program->onAssignBackup(3, 2, 1);
    m_program->onDeleteManualLap(3, 2, 4);
    m_program->onDeleteTrial(4);
    // The start-time entry runs on the keypad: its own cases drive it.
    EXPECT_EQ(worker.handedOn().filter(QRegularExpression(QStringLiteral("^(assign|deleteM|deleteT)"))),
              (QStringList{"assignBackup 3/2 lap 1", "deleteManualLap 3/2 lap 4", "deleteTrial 4 ask 1"}));

    m_program->onChangeRun(5);
    m_program->onNewTrial();
    const auto requests = worker.heatRequests();
    ASSERT_GE(requests.size(), 2);
    EXPECT_EQ(requests[requests.size() - 2].operation, QStringLiteral("setTrial"));
    EXPECT_EQ(requests[requests.size() - 2].newRun, 5u);
    EXPECT_FALSE(requests[requests.size() - 2].showRaceConfigMenu);
    EXPECT_EQ(requests.last().newRun, 0u);
    EXPECT_TRUE(requests.last().showRaceConfigMenu);
    EXPECT_FALSE(requests.last().forceDisplay);

    m_program->onChangeMaxLapNumber(6);
    EXPECT_EQ(m_program->getTotalLaps(1), 6u);
    worker.onPrintHeader();
    ASSERT_FALSE(worker.printedHeaders().isEmpty());
    EXPECT_EQ(worker.printedHeaders().last(), qMakePair(4, 1u));

    // The ranking printout runs on the thread pool; nobody waits for it.
    m_program->onPrintRanking(3);
    EXPECT_TRUE(waitFor([&worker] { return worker.rankingPrintouts().contains(qMakePair(3, 1u)); }));
}

// A lap added or removed is kept as an operation record of its lane (lane
// 0: of every lane the session uses) before the lap editing takes it.
// Removing a lap of every lane of the current heat ranks it, shows every
// lane again and redraws the boards.
TEST_F(SwimmingSlotsTest, LapsAddedAndRemovedAreKeptAsOperationRecords)
{
    LoopWorker& worker = openHeat({Inhabited, Inhabited, Inhabited});
    worker.editHeat(0, [](LaneHeats::SwimmingHeat& session) {
        session.lanes[0].flags = Inhabited;
        session.lanes[2].flags = Inhabited;
    });
    worker.editHeat(2, [](LaneHeats::SwimmingHeat& heat) {
        heat.lanes[1].bibNumber = 202;
        heat.lanes[2].bibNumber = 203;
    });
    UI::Clock::setFixedTicks(Base + 40 * Second);
    const auto records = [this] {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '/' || Run || '/' || LogicalChannel "
                                              "|| '/' || Aux || '/' || (Flag & 8) || '/' || (Ticks - %1), ' ') "
                                              "FROM (SELECT * FROM Events ORDER BY rowid)")
                                   .arg(Base));
    };
    const std::string at = std::to_string(40 * Second);
    m_program->onAddLap(1, 0, 2);
    m_program->onAddLap(2, 2, 3);
    EXPECT_EQ(records(), "101/1/65519/1/8/" + at + " 103/1/65519/3/8/" + at + " 202/2/65519/2/8/" + at);
    EXPECT_EQ(handedOn(worker, QStringLiteral("addLap")),
              (QStringList{"addLap 1/1 lap 2 at " + QString::number(Base + 40 * Second) + " messages 0",
                           "addLap 1/3 lap 2 at " + QString::number(Base + 40 * Second) + " messages 0",
                           "addLap 2/2 lap 3 at " + QString::number(Base + 40 * Second) + " messages 1"}));

    const int ranked = worker.rankedHeats().size();
    m_program->onDeleteLap(2, 3, 1, true, true);
    m_program->onDeleteLap(1, 0, 2, false, false);
    EXPECT_EQ(records(), "101/1/65519/1/8/" + at + " 103/1/65519/3/8/" + at + " 202/2/65519/2/8/" + at +
                             " 203/2/65518/3/8/" + at);
    EXPECT_EQ(handedOn(worker, QStringLiteral("deleteLap")),
              (QStringList{"deleteLap 2/3 lap 1 manual 1 report 1", "deleteLap 1/1 lap 2 manual 0 report 0",
                           "deleteLap 1/3 lap 2 manual 0 report 0"}));
    EXPECT_EQ(worker.rankedHeats().mid(ranked), QVector<uint>{1});
}

// The page's edits of the current heat park the loop while they run; an
// edit of another heat leaves it running.
TEST_F(SwimmingSlotsTest, OnlyTheCurrentHeatsLapEditsPauseTheLoop)
{
    UI::SwimmingThread& worker = runningWorker();
    const auto running = [&worker] { return waitFor([&worker] { return !worker.isWaiting(); }); };
    m_program->onAddLap(1, 2, 1);
    ASSERT_TRUE(running());
    m_program->onAddLap(2, 2, 1);
    m_program->onDeleteLap(1, 0, 1, false, false);
    ASSERT_TRUE(running());
    m_program->onDeleteLap(2, 0, 1, false, false);
    const QStringList added = handedOn(worker, QStringLiteral("addLap"));
    ASSERT_EQ(added.size(), 2);
    EXPECT_TRUE(added[0].endsWith(QStringLiteral("(loop parked)"))) << added[0].toStdString();
    EXPECT_FALSE(added[1].endsWith(QStringLiteral("(loop parked)"))) << added[1].toStdString();
    const QStringList deleted = handedOn(worker, QStringLiteral("deleteLap"));
    ASSERT_EQ(deleted.size(), 20);
    for (int index = 0; index < 10; ++index) {
        EXPECT_TRUE(deleted[index].endsWith(QStringLiteral("(loop parked)"))) << deleted[index].toStdString();
        EXPECT_FALSE(deleted[index + 10].endsWith(QStringLiteral("(loop parked)")))
            << deleted[index + 10].toStdString();
    }
    EXPECT_FALSE(worker.isPaused());
    m_program->closeThreads();
    runDeferredDeletes();
}

// A pause returns only once the loop is parked, and the impulses arriving
// meanwhile wait in their buffer until it goes on. On the worker's own
// thread the pause does not wait for itself.
TEST_F(SwimmingSlotsTest, APauseReturnsOnceTheLoopIsParkedAndImpulsesWaitMeanwhile)
{
    UI::SwimmingThread& worker = runningWorker();
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
        heat.flags = SWEnum::FLAG_RACE_READY;
        heat.lanes[0].flags = Inhabited;
        heat.lanes[0].flags2 = Inhabited;
    });
    ASSERT_TRUE(worker.pauseAndWait());
    EXPECT_TRUE(worker.isWaiting());
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 10);
    worker.eventReceived();
    QThread::msleep(300);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER), 1);
    EXPECT_FALSE(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED);
    worker.resumeAfterEdit();
    EXPECT_TRUE(waitFor([&worker] { return (worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED) != 0; }));
    EXPECT_TRUE(waitFor([] { return UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER) == 0; }));

    std::atomic<qint64> waitedMs{-1};
    QMetaObject::invokeMethod(&worker, [&worker, &waitedMs] {
        QElapsedTimer timer;
        timer.start();
        worker.pauseAndWait();
        waitedMs = timer.elapsed();
    });
    ASSERT_TRUE(waitFor([&waitedMs] { return waitedMs.load() >= 0; }));
    EXPECT_LT(waitedMs.load(), UI::SwimmingThread::PauseWaitLimitMs);
    EXPECT_TRUE(waitFor([&worker] { return worker.isWaiting(); }));
    worker.resumeAfterEdit();
    m_program->closeThreads();
    runDeferredDeletes();
}

// The worker as a race's timing begins: every heat ready with its ten
// lanes in and their own numbers as bibs, the rearm time of the sport, and
// the page told that nothing is shown yet.
TEST_F(SwimmingSlotsTest, TheWorkerSetsUpTheRaceMemoryAsTheTimingBegins)
{
    UI::PrgSwimming& program = openSwimming();
    QStringList flags;
    QObject::connect(&program, QOverload<uint, int, SWEnum::StatusLane, uint>::of(&UI::PrgSwimming::laneFlagChanged),
                     [&flags](uint lane, int side, SWEnum::StatusLane status, uint) {
                         flags << QStringLiteral("%1/%2:%3").arg(lane).arg(side).arg(int(status));
                     });
    QSignalSpy directions(&program, &UI::PrgSwimming::laneDirectionChanged);
    program.init(&m_page);
    UI::SwimmingThread* worker = program.swimmingThread();
    ASSERT_NE(worker, nullptr);
    for (const uint run : {0u, 1u, 999u}) {
        SCOPED_TRACE(run);
        const LaneHeats::SwimmingHeat heat = worker->swimmingHeat(run);
        EXPECT_EQ(heat.flags, uint(SWEnum::FLAG_RACE_READY));
        EXPECT_EQ(heat.rearmTime, 10);
        for (uint lane = 1; lane <= 10; ++lane) {
            EXPECT_EQ(heat.lanes[lane - 1].bibNumber, lane);
            EXPECT_EQ(heat.lanes[lane - 1].flags, Inhabited);
            EXPECT_EQ(heat.lanes[lane - 1].flags2, Inhabited);
        }
    }
    EXPECT_EQ(flags.size(), 20);
    EXPECT_EQ(flags.value(19), QStringLiteral("10/1:%1").arg(int(SWEnum::STATUS_LANE_PRESENTE)));
    ASSERT_EQ(directions.count(), 10);
    EXPECT_EQ(directions.at(0).at(1).toInt(), int(SWEnum::NO_SIDE));
    EXPECT_FALSE(race().runningTimeFlag());
    program.closeThreads();
    runDeferredDeletes();
}

// The direction arrow of lane 1 in heat 1 of 4 laps (started at Base, the
// lane's last touch at 30 s, now 40 s): towards the end of its next lap with
// the lap's expected time (its laps' average, or the one given) and what is
// left of it, in tenths; none with one end or once the lane finished.
TEST_F(SwimmingSlotsTest, TheDirectionArrowShowsTheEndAndTimeOfTheNextLap)
{
    struct Case
    {
        const char* name;
        uint sides;
        std::array<uint, 2> laps;
        bool touched;
        boost::optional<double> expected;
        // "side/expected/remaining".
        const char* arrow;
    };
    const std::vector<Case> cases{
        {"one end", 1, {1, 0}, true, boost::none, "3/300/200"},
        {"two ends, lap 1 at the far end: back to the finish", 2, {0, 1}, true, boost::none, "0/300/200"},
        {"two ends, lap 2 at the finish: away from it", 2, {2, 1}, true, boost::none, "1/150/50"},
        {"the expected time given", 2, {0, 1}, true, 12.0, "0/120/20"},
        {"no touch yet, even count", 2, {0, 0}, false, boost::none, "1/0/0"},
        {"finished", 2, {4, 3}, true, boost::none, "3/0/0"},
    };
    LoopWorker& worker = openHeat({Inhabited});
    UI::Clock::setFixedTicks(Base + 40 * Second);
    std::string arrow;
    QObject::connect(&worker, &UI::SwimmingThread::laneDirectionChanged,
                     [&arrow](uint lane, int side, int expected, int remaining) {
                         if (lane == 1)
                             arrow = std::to_string(side) + "/" + std::to_string(expected) + "/" +
                                     std::to_string(remaining);
                     });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_program->setTotalSides(c.sides);
        worker.editHeat(1, [&c](LaneHeats::SwimmingHeat& heat) {
            heat.totalLaps = 4;
            heat.startEvent = EventPtr::create(QStringLiteral("start"));
            heat.startEvent->setTicks(Base);
            heat.lanes[0].laps = c.laps;
            EventPtr touch;
            if (c.touched) {
                touch = EventPtr::create(QStringLiteral("touch"));
                touch->setTicks(Base + 30 * Second);
            }
            heat.lanes[0].touchEvent = {touch, touch};
        });
        arrow.clear();
        worker.refreshLaneDirection(1, c.expected ? boost::make_optional(qint64(*c.expected * Second)) : boost::none);
        EXPECT_EQ(arrow, c.arrow);
    }
}

// A run cleared (command 12): the running time stops, board 1's result
// line and both boards are cleared, the heat's start is forgotten and the
// page shows the run again. A new race's loop does it as it starts.
TEST_F(SwimmingSlotsTest, AClearedRunResetsTheRunDisplay)
{
    LoopWorker& worker = openHeat({Inhabited});
    impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 0);
    worker.turn();
    ASSERT_TRUE(worker.referenceStart());
    ASSERT_TRUE(race().runningTimeFlag());
    race().setRaceBoardFlag(false);
    QStringList runs;
    QObject::connect(&worker, &UI::SwimmingThread::runChanged, [&runs](const QString& run) { runs << run; });
    const int boardFrom = board().sentCommands().size();
    worker.turn(UI::SwimmingThread::ResetRunDisplayCommand);
    std::vector<std::string> sent = boardCommands();
    sent.erase(sent.begin(), sent.begin() + boardFrom);
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.at(0).substr(0, 6), "1:513 ");
    EXPECT_EQ(sent.at(1).substr(0, 5), "0:64 ");
    EXPECT_EQ(sent.at(2).substr(0, 5), "1:64 ");
    EXPECT_FALSE(race().runningTimeFlag());
    EXPECT_TRUE(race().raceBoardFlag());
    EXPECT_FALSE(worker.referenceStart());
    EXPECT_EQ(runs, QStringList{QStringLiteral("1")});

    race().setIsNewRaceEntry(true);
    worker.startProcessing();
    EXPECT_FALSE(race().isNewRaceEntry());
    EXPECT_EQ(runs.size(), 2);
}

// The lane box held open on the worker's thread until the quit reaches it;
// then it gives no answer.
struct HeldBox
{
    static inline std::atomic<UI::SwimmingThread*> worker{nullptr};
    static inline std::atomic<int> asked{0};

    static int ask(const QString&, QString&, const QStringList&, int, int, const QString&)
    {
        ++asked;
        while (worker.load() && !worker.load()->isQuitRequested())
            QThread::msleep(1);
        return 0;
    }
};

// The quit ends the worker's thread whether its loop is parked, waits for
// a command, or waits in the lane box of a stop-key impulse.
TEST_F(SwimmingSlotsTest, TheQuitEndsTheThreadParkedWaitingOrInABox)
{
    enum class Where { Parked, Waiting, InABox };
    for (const Where where : {Where::Parked, Where::Waiting, Where::InABox}) {
        SCOPED_TRACE(int(where));
        UI::SwimmingThread& worker = runningWorker();
        if (where == Where::Parked) {
            ASSERT_TRUE(worker.pauseAndWait());
        } else if (where == Where::InABox) {
            HeldBox::worker = &worker;
            HeldBox::asked = 0;
            UI::EventsListModelEx::setOperatorInputBox(&HeldBox::ask);
            worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
                heat.flags = SWEnum::FLAG_RACE_READY;
                heat.lanes[0].flags = Inhabited;
            });
            impulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 0);
            worker.eventReceived();
            ASSERT_TRUE(waitFor([&worker] { return (worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED) != 0; }));
            impulse(UI::STOP_EVENTS_BUFFER, Qiv3Enum::QSTOP, 20, Qiv3Enum::QSTOP_KEY);
            worker.eventReceived();
            ASSERT_TRUE(waitFor([] { return HeldBox::asked.load() == 1; }));
        }
        QElapsedTimer closing;
        closing.start();
        m_program->closeThreads();
        runDeferredDeletes();
        EXPECT_EQ(m_program->swimmingThread(), nullptr);
        EXPECT_LT(closing.elapsed(), scaledLimit(5000));
        if (where == Where::InABox) {
            EXPECT_EQ(HeldBox::asked.load(), 1);
            HeldBox::worker = nullptr;
            UI::EventsListModelEx::setOperatorInputBox(&LaneBox::ask);
        }
        closeAll();
    }
}

} // namespace swimming_slots_test
} // namespace Kx::Qiv3::Test

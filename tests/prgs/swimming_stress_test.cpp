// The swimming worker on its own thread under load: lane impulses
// classified on the event handler's thread and announced while the
// scheduler's task runs the running time, a printout job reads the heats and
// the operator edits lanes of the current heat and of another one. Every
// impulse must be accounted for, either confirmed or waiting in its buffer,
// never both and never lost; the edits must all stay; the worker must stop
// cleanly. Run under both sanitizer builds.
#include "sanitizerscale.h"
#include "swimmingfixture.h"

#include "core/entities/event.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/programframe/workerpausegate.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace Kx::Qiv3::Test {
namespace swimming_stress_test {

using UI::LaneHeats;
using EventPtr = Entities::EntityPtr<Entities::Event>;
// A sanitizer build times fewer impulses: it runs many times slower.
#ifdef QIV_TEST_UNDER_SANITIZER
constexpr int ImpulseCount = 300;
#else
constexpr int ImpulseCount = 1000;
#endif
constexpr qint64 Second = 50000;
constexpr qint64 Base = 36000 * Second;
constexpr uint Inhabited = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;
// The bit the operator's edits toggle: the loop never touches it.
constexpr uint EditedBit = SWEnum::FLAG_LANE_RITIRATO;

// Heat 1 of the runs given ready to start with its first lanes inhabited
// and armed (bibs 100 on), set up while the worker waits in its first
// pause; then the page is shown again, which lets the worker go on.
void startTiming(UI::PrgSwimming& program, UI::SwimmingThread& worker, QObject& page, const std::vector<uint>& runs,
                 uint lanes, uint totalLaps, qint64 rearmTime)
{
    for (const uint run : runs) {
        worker.editHeat(run, [&](LaneHeats::SwimmingHeat& heat) {
            heat.flags = SWEnum::FLAG_RACE_READY | SWEnum::FLAG_RACE_SET;
            heat.totalLaps = totalLaps;
            heat.rearmTime = rearmTime;
            for (uint lane = 0; lane < lanes; ++lane) {
                heat.lanes[lane].flags = Inhabited | SWEnum::FLAG_LANE_ARMATA;
                heat.lanes[lane].flags2 = Inhabited | SWEnum::FLAG_LANE_ARMATA;
                heat.lanes[lane].bibNumber = 100 + lane;
            }
        });
    }
    program.init(&page);
}

// The index-th impulse of a stress run, a tenth of a second after the one
// before: the start first, then the lane input code gives (classified as
// the event handler classifies it when asked); false when its lane refused
// it, and it was not buffered.
bool putImpulse(UI::SwimmingThread& worker, const QString& key, int index, qint64 laneCode, bool onlyWhenTaken)
{
    auto event = EventPtr::create(key);
    event->setTicks(Base + index * Second / 10);
    event->setPhysicalChannel(1 + index % 8);
    int buffer = UI::START_EVENTS_BUFFER;
    if (index == 0) {
        event->setLogicalChannel(Qiv3Enum::QSTART);
    } else {
        event->setLogicalChannel(laneCode);
        if (worker.classifyEvent(1, event) == 0 && onlyWhenTaken)
            return false;
        buffer = UI::LAP_EVENTS_BUFFER;
    }
    UI::RawEventsListModel::putEvent(buffer, event);
    worker.eventReceived();
    return true;
}

TEST_F(SwimmingTest, ImpulsesClassifiedReadAndEditedWhileTheLoopTimesThem)
{
    UI::PrgSwimming& program = openSwimming(QStringLiteral("SW_A2"));
    program.setTotalSides(2);
    program.setIsUsingBibNumbers(true);
    race().setCurrentRun(1);
    QObject page;
    program.init(&page);
    UI::SwimmingThread* worker = program.swimmingThread();
    ASSERT_NE(worker, nullptr);
    startTiming(program, *worker, page, {1, 2}, 8, 999, 10);
    // The loop's start rebuilds the heats from the stored events: the edits
    // begin once it is done.
    ASSERT_TRUE(waitFor([worker] { return !worker->isPaused() && worker->isStartedUp(); }));
    // The page shown again also asks the loop to rebuild the current heat
    // from the race file, which resets its lanes' flags to what the stored
    // events say: the bit toggled below lives only in memory and would not
    // survive it. The edits begin once every command posted so far is
    // handled: two turns that found the mailbox empty.
    const quint64 idleBefore = worker->idleTurns();
    ASSERT_TRUE(waitFor([worker, idleBefore] { return worker->idleTurns() > idleBefore + 1; }));

    QMutex confirmedMutex;
    QSet<QString> confirmed;
    QObject::connect(race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent,
                     [&confirmedMutex, &confirmed](const QVariant& idEvent) {
                         QMutexLocker lock(&confirmedMutex);
                         confirmed << idEvent.toString();
                     });

    std::atomic<bool> done{false};
    std::atomic<int> put{0};
    // The event handler: the start, then lane impulses of touch pads and
    // manual buttons on both ends, each classified before it is buffered.
    TestThread handler([&] {
        for (int index = 0; index < ImpulseCount; ++index) {
            const qint64 lane = 1 + index % 8;
            const qint64 input = index % 3 == 0 ? 10 : 30;
            putImpulse(*worker, QStringLiteral("i%1").arg(index), index, (index % 2 == 0 ? 100 : 0) + input + lane,
                       false);
            ++put;
            if (index % 4 == 0)
                QThread::usleep(300);
        }
    });
    TestThread runningTime([&] {
        while (!done) {
            program.showRunningTimeSwimming(0);
            QThread::usleep(300);
        }
    });
    std::atomic<int> lanesRead{0};
    TestThread printout([&] {
        while (!done) {
            const auto heats = program.heatsSnapshot();
            if (heats)
                lanesRead += int(heats->value(1).lanes.size());
            const UI::SwimmingThread::RunningTimeReference reference = worker->runningTimeReference();
            if (reference.referenceStart)
                (void)reference.referenceStart->Ticks();
            QThread::usleep(200);
        }
    });
    // The operator's edits toggle a bit the loop leaves alone, so that the
    // count of toggles tells whether one was lost.
    int toggles = 0;
    TestThread edits([&] {
        while (!done) {
            for (const uint run : {1u, 2u})
                worker->editHeat(run, [](LaneHeats::SwimmingHeat& heat) { heat.lanes[9].flags ^= EditedBit; });
            worker->setLaneDisqualified(1, 107, toggles % 2 == 0);
            // The corrections page's change of a heat's lanes, in one step.
            worker->editLanes(1, [](LaneHeats::Heat& lanes) { lanes[9].flags2 ^= EditedBit; });
            ++toggles;
            QThread::usleep(150);
        }
    });
    EXPECT_TRUE(serveUntil([&] { return put.load() == ImpulseCount; }));
    EXPECT_TRUE(serveUntil([&] {
        return UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER) == 0
               && UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER) == 0;
    }));
    done = true;
    serveUntil([&] { return handler.done() && runningTime.done() && printout.done() && edits.done(); });
    EXPECT_TRUE(worker->isRunning());
    EXPECT_GT(lanesRead.load(), 0);
    for (const uint run : {1u, 2u}) {
        SCOPED_TRACE(run);
        EXPECT_EQ((worker->swimmingHeat(run).lanes[9].flags & EditedBit) != 0, toggles % 2 == 1);
    }
    EXPECT_EQ((worker->swimmingHeat(1).lanes[9].flags2 & EditedBit) != 0, toggles % 2 == 1);
    EXPECT_TRUE(worker->swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED);
    ASSERT_TRUE(worker->referenceStart());
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.swimmingThread(), nullptr);

    QSet<QString> waitingKeys;
    for (const int buffer : {UI::START_EVENTS_BUFFER, UI::STOP_EVENTS_BUFFER, UI::LAP_EVENTS_BUFFER})
        for (const QString& key : buffers.keys(buffer))
            waitingKeys << key;
    QMutexLocker lock(&confirmedMutex);
    int lost = 0;
    int twice = 0;
    for (int index = 0; index < ImpulseCount; ++index) {
        const QString key = QStringLiteral("i%1").arg(index);
        lost += !confirmed.contains(key) && !waitingKeys.contains(key) ? 1 : 0;
        twice += confirmed.contains(key) && waitingKeys.contains(key) ? 1 : 0;
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(twice, 0);
    // Every lane impulse reached the race file with its lane and its kind
    // (the idle work adds the times it makes from them, without a kind; a
    // manual press repeating the start is kept on lap 0).
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE (Flag >> 32) & 31 <> 0 AND "
                                             "(Flag & 1) = 0 AND Aux BETWEEN 1 AND 8")),
              std::to_string(ImpulseCount - 1));
}

// The page's edits of the current heat pause and resume the worker again
// and again (a lap added to a lane each time, which pauses the loop for the
// current heat) while lane impulses arrive, classified on the event
// handler's thread, and the running time is read. No impulse is lost: every
// one reaches the race file with its lane and kind, and every edit leaves
// its operation record.
TEST_F(SwimmingTest, PausesFromThePageWhileImpulsesArriveLoseNone)
{
#ifdef QIV_TEST_UNDER_SANITIZER
    constexpr int Pauses = 100;
    constexpr int Impulses = 200;
#else
    constexpr int Pauses = 500;
    constexpr int Impulses = 1000;
#endif
    UI::PrgSwimming& program = openSwimming(QStringLiteral("SW_A2"));
    program.setTotalSides(2);
    program.setIsUsingBibNumbers(true);
    race().setCurrentRun(1);
    QObject page;
    program.init(&page);
    UI::SwimmingThread* worker = program.swimmingThread();
    ASSERT_NE(worker, nullptr);
    startTiming(program, *worker, page, {1}, 10, 999, 0);
    ASSERT_TRUE(waitFor([worker] { return !worker->isPaused(); }));

    std::atomic<bool> done{false};
    std::atomic<int> put{0};
    TestThread handler([&] {
        for (int index = 0; index < Impulses; ++index) {
            // Manual buttons of lanes 1 to 8 at both ends: taken at any
            // time, so that each one is stored.
            if (!putImpulse(*worker, QStringLiteral("p%1").arg(index), index,
                            (index % 2 == 0 ? 100 : 0) + 10 + 1 + index % 8, true))
                continue;
            ++put;
            if (index % 4 == 0)
                QThread::usleep(200);
        }
    });
    TestThread runningTime([&] {
        while (!done) {
            program.showRunningTimeSwimming(0);
            (void)worker->runningTimeReference();
            QThread::usleep(300);
        }
    });
    // A lap beyond the heat's laps: each edit parks and releases the loop
    // and is refused inside, so that the race file grows by its operation
    // record only.
    for (int pause = 0; pause < Pauses; ++pause) {
        program.onAddLap(1, 9, 1000);
        if (pause % 10 == 0)
            QCoreApplication::processEvents();
    }
    EXPECT_TRUE(serveUntil([&] { return put.load() == Impulses; }));
    EXPECT_TRUE(serveUntil([&] {
        return UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER) == 0
               && UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER) == 0;
    }));
    done = true;
    serveUntil([&] { return handler.done() && runningTime.done(); });
    EXPECT_TRUE(worker->isRunning());
    EXPECT_FALSE(worker->isPaused());
    program.closeThreads();
    runDeferredDeletes();

    // Every manual press reached the race file (a repeat within 2 s of its
    // side's last one is kept as skipped, but kept), with its lane.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE (Flag >> 32) & 31 = 16 AND "
                                             "Aux BETWEEN 1 AND 8")),
              std::to_string(Impulses - 1));
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE LogicalChannel = 65519 AND Aux = 9")),
              std::to_string(Pauses));
}

// A heat's definition changed while the worker waits in a pause (its page
// is away) is loaded in the pause, the current heat's announced to the
// page; the loop stays parked meanwhile. A change of no run is dropped.
TEST_F(SwimmingTest, ARunDefinitionChangedWhileTheWorkerIsPausedIsLoadedInThePause)
{
    UI::PrgSwimming& program = openSwimming();
    race().setCurrentRun(2);
    QObject page;
    program.init(&page);
    UI::SwimmingThread* worker = program.swimmingThread();
    ASSERT_NE(worker, nullptr);
    program.init(&page);
    ASSERT_TRUE(waitFor([worker] { return !worker->isPaused(); }));
    // The page goes away: the worker is asked to pause and nobody edits.
    worker->requestPause();
    ASSERT_TRUE(waitFor([worker] { return worker->isWaiting(); }));
    std::atomic<int> announced{0};
    QObject::connect(&program, &UI::PrgSwimming::notifyBackgroundRaceDataChanged, &page, [&announced] { ++announced; },
                     Qt::DirectConnection);
    const auto loads = [worker] { return worker->handedOn().filter(QStringLiteral("loadRunDefinitions")); };
    const int loadsBefore = loads().size();

    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, UI::RunDefinitionsListModelEx::RunDefinitionChangedCommand, QVariant(5u));
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, UI::RunDefinitionsListModelEx::RunDefinitionChangedCommand, QVariant());
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, UI::RunDefinitionsListModelEx::RunDefinitionChangedCommand, QVariant(2u));
    const QStringList expected{QStringLiteral("loadRunDefinitions 5"), QStringLiteral("loadRunDefinitions -"),
                               QStringLiteral("loadRunDefinitions 2")};
    EXPECT_TRUE(waitFor([&] {
        QVariant a;
        QVariant b;
        return !UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, UI::RunDefinitionsListModelEx::RunDefinitionChangedCommand, a,
                                              b, false)
               && loads().size() == loadsBefore + expected.size();
    }));
    // A change of every heat is loaded as the running loop loads it; it and
    // the current heat's change are announced.
    EXPECT_EQ(loads().mid(loadsBefore), expected);
    EXPECT_EQ(announced.load(), 2);
    EXPECT_TRUE(worker->isWaiting());
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.swimmingThread(), nullptr);
}

// An editor holding the pause (the race menu open on the current heat)
// is not overtaken by a heat's definition changed meanwhile: the change
// waits in the mailbox while the worker stays parked, and the loop loads it
// once the edit ends.
TEST_F(SwimmingTest, ARunDefinitionChangedDuringAnEditIsLoadedAfterIt)
{
    UI::PrgSwimming& program = openSwimming();
    race().setCurrentRun(2);
    QObject page;
    program.init(&page);
    UI::SwimmingThread* worker = program.swimmingThread();
    ASSERT_NE(worker, nullptr);
    program.init(&page);
    ASSERT_TRUE(waitFor([worker] { return !worker->isPaused() && worker->isStartedUp(); }));
    ASSERT_TRUE(worker->pauseAndWait());
    EXPECT_TRUE(worker->isWaiting());
    EXPECT_TRUE(worker->isHeldByEditor());
    const auto loads = [worker] { return worker->handedOn().filter(QStringLiteral("loadRunDefinitions")); };
    const int loadsBefore = loads().size();

    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, UI::RunDefinitionsListModelEx::RunDefinitionChangedCommand,
                                  QVariant(2u));
    // Several periods of the pause go by without the load.
    QThread::msleep(3 * 200);
    EXPECT_EQ(loads().size(), loadsBefore);
    EXPECT_TRUE(worker->isWaiting());
    QVariant run;
    QVariant unused;
    EXPECT_TRUE(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox,
                                              UI::RunDefinitionsListModelEx::RunDefinitionChangedCommand, run, unused,
                                              false));

    worker->resumeAfterEdit();
    EXPECT_FALSE(worker->isHeldByEditor());
    EXPECT_TRUE(waitFor([&] { return loads().size() == loadsBefore + 1; }));
    EXPECT_EQ(loads().mid(loadsBefore), QStringList{QStringLiteral("loadRunDefinitions 2")});
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.swimmingThread(), nullptr);
}

// A page pausing the worker while its pause step runs (a heat's reload)
// is let in only once the step is done, not in the middle of it.
TEST_F(SwimmingTest, APauseDuringThePauseStepWaitsForItsEnd)
{
    UI::WorkerPauseGate gate;
    QMutex held;
    std::atomic<bool> inStep{false};
    std::atomic<bool> stepDone{false};
    std::atomic<bool> waitingSeenInStep{true};
    held.lock();
    TestThread loop([&] {
        gate.waitWhilePaused(
            [&] {
                if (stepDone.load())
                    return;
                inStep.store(true);
                waitingSeenInStep.store(gate.isWaiting());
                held.lock();
                held.unlock();
                stepDone.store(true);
            },
            1);
    });
    ASSERT_TRUE(waitFor([&] { return inStep.load(); }));
    gate.pause({});
    EXPECT_FALSE(gate.isWaiting());
    held.unlock();
    EXPECT_TRUE(waitFor([&] { return stepDone.load() && gate.isWaiting(); }));
    EXPECT_FALSE(waitingSeenInStep.load());
    gate.quit();
    EXPECT_TRUE(waitFor([&] { return loop.done(); }));
}

} // namespace swimming_stress_test
} // namespace Kx::Qiv3::Test

/*
 * Steps the cyclic scheduler by hand with tick(), 10 ms of scheduler time per call, and follows a
 * job from its allocation to a slot through the states WaitingForStart, WaitingForWindow and
 * Running. Time values are counted in units of which 5000 make 100 ms, so one call of tick()
 * advances 500 of them. The scheduler counts its wake-ups in the slot record, while the callback
 * runs in the slot's own thread; wake counts can therefore be checked at once, but passes of a
 * callback have to be waited for. Further tests cover stopping from outside and from within a
 * callback, and the last one runs the real timer.
 */
#include "schedulerfixture.h"

#include "app/cyclichandlerex.h"
#include "core/utils.h"
#include "core/workerthread.h"

#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QThread>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::CyclicHandler;
using Slots = std::vector<boost::optional<uint>>;

const boost::optional<uint> None;

class CyclicScheduler : public SchedulerFixture
{
protected:
    // Ticks until the slot has been woken that many times more; the number
    // of ticks it took, or -1.
    int ticksUntilWoken(uint slot, quint64 wakes = 1, int maxTicks = 100)
    {
        // The target is relative to the count at the time of the call, so calls can follow one
        // another to measure one period after the other. It counts wake-ups by the scheduler, not
        // finished passes of the callback.
        const quint64 target = handler.slotRecord(slot).wakeCount + wakes;
        for (int ticks = 1; ticks <= maxTicks; ++ticks) {
            tick();
            if (handler.slotRecord(slot).wakeCount >= target)
                return ticks;
        }
        return -1;
    }
};

struct AllocationCase
{
    const char* name;
    std::vector<uint> modes;
    Slots expected;
};

// GoogleTest finds this by argument lookup and prints the name for a failed case instead of the
// raw bytes of the struct.
void PrintTo(const AllocationCase& c, std::ostream* os)
{
    *os << c.name;
}

class CyclicAllocation : public CyclicScheduler, public ::testing::WithParamInterface<AllocationCase>
{
};

TEST_P(CyclicAllocation, HandsOutSlotsFromTheTopAndKeepsModeOneOffTheTopTwo)
{
    Slots got;
    // Nothing is freed between the requests, so each result depends on those before it.
    for (uint mode : GetParam().modes)
        got.push_back(allocate(mode));
    EXPECT_EQ(got, GetParam().expected);
}

std::vector<uint> repeated(uint mode, int count)
{
    return std::vector<uint>(size_t(count), mode);
}

// The answers to 15 requests in mode 1 and then 3 in mode 0: slots 13 to 0 serve the first 14, the
// fifteenth gets none although two slots are free, and mode 0 takes 15 and 14 before it is refused
// too.
Slots modeOneFillsThirteenToZero()
{
    Slots expected;
    // The counter is signed so that the loop can end below zero.
    for (int s = 13; s >= 0; --s)
        expected.push_back(uint(s));
    // Slots 15 and 14 are free, but not for mode 1; mode 0 still gets them.
    expected.insert(expected.end(), {None, 15u, 14u, None});
    return expected;
}

// In the second case mode 1 takes 13, mode 0 takes 15, mode 1 goes on with 12 because 13 is gone,
// and mode 0 with 14. The two modes draw on the same slots and differ only in where they begin.
INSTANTIATE_TEST_SUITE_P(
    CyclicOrders, CyclicAllocation,
    ::testing::Values(AllocationCase{"mode 0 from 15 down", {0, 0, 0}, {15u, 14u, 13u}},
                      AllocationCase{"mode 1 starts at 13", {1, 0, 1, 0}, {13u, 15u, 12u, 14u}},
                      AllocationCase{"all 16 then none", repeated(0, 17),
                                     [] {
                                         Slots all;
                                         for (int s = 15; s >= 0; --s)
                                             all.push_back(uint(s));
                                         all.push_back(None);
                                         return all;
                                     }()},
                      AllocationCase{"mode 1 never takes 15 or 14",
                                     [] {
                                         std::vector<uint> modes = repeated(1, 15);
                                         modes.insert(modes.end(), {0, 0, 0});
                                         return modes;
                                     }(),
                                     modeOneFillsThirteenToZero()}),
    [](const ::testing::TestParamInfo<AllocationCase>& testInfo) { return "Case" + std::to_string(testInfo.index); });

TEST_F(CyclicScheduler, RefusesAZeroIntervalAndChangesNothing)
{
    EXPECT_EQ(allocate(0, 0), None);
    EXPECT_EQ(handler.allocationMask(), 0u);
    // Getting slot 15 shows that the refused request used up no slot.
    EXPECT_EQ(allocate(0), boost::optional<uint>(15u));
}

TEST_F(CyclicScheduler, MarksAllocatedSlotsFromBit31Down)
{
    allocate(0);
    allocate(1);
    // Slot n has bit 31 - n: mode 0 got slot 15, which is bit 16, and mode 1 got slot 13, which is
    // bit 18.
    EXPECT_EQ(handler.allocationMask(), (1u << 16) | (1u << 18));
}

// The program status refresh: start 0, origin 100 ticks, 100 ms, window 5000.
TEST_F(CyclicScheduler, StatusRefreshStartsOnTheSecondTickAndRunsEvery100Ms)
{
    const boost::optional<uint> slot = handler.allocCyclicEvent(0, 100, 100, 0, [](uint) {}, 5000);
    ASSERT_TRUE(slot);
    EXPECT_EQ(handler.slotRecord(*slot).state, CyclicHandler::WaitingForStart);
    EXPECT_EQ(handler.slotRecord(*slot).intervalTicks, 5000);

    // Each tick moves the job on by one state at most, so passing the start time and entering the
    // window take a tick each.
    tick();
    EXPECT_EQ(handler.slotRecord(*slot).state, CyclicHandler::WaitingForWindow);
    tick();
    CyclicHandler::SlotRecord record = handler.slotRecord(*slot);
    EXPECT_EQ(record.state, CyclicHandler::Running);
    // The first wake-up is due 50 units ahead, which is 1 ms, and so falls within the next tick of
    // 500 units. The job is running by now but has not been woken yet.
    EXPECT_EQ(record.nextWakeTicks, now() + 50);
    EXPECT_EQ(record.wakeCount, 0u);

    EXPECT_EQ(ticksUntilWoken(*slot), 1) << "first pass with the next tick";
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(ticksUntilWoken(*slot), 10) << "then every 100 ms";
}

// The origin is given relative to T0, the fixture's start time, and the expected tick is counted
// from 1.
struct WindowCase
{
    const char* name;
    qint64 originAfterStartTicks;
    qint64 windowTicks;
    int admittedOnTick;
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class CyclicWindow : public CyclicScheduler, public ::testing::WithParamInterface<WindowCase>
{
};

// The job is examined from the second tick on (the first only passes the
// start time).
TEST_P(CyclicWindow, AdmitsAJobOnlyInsideTheWindowAfterAGridPoint)
{
    const WindowCase& c = GetParam();
    const boost::optional<uint> slot =
        handler.allocCyclicEvent(0, T0 + c.originAfterStartTicks, 100, 0, [](uint) {}, c.windowTicks);
    ASSERT_TRUE(slot);
    int admittedOn = -1;
    // The limit equals the latest expected admission, tick 200, so a job admitted any later leaves
    // -1 and fails.
    for (int ticks = 1; ticks <= 200 && admittedOn < 0; ++ticks) {
        tick();
        if (handler.slotRecord(*slot).state == CyclicHandler::Running)
            admittedOn = ticks;
    }
    EXPECT_EQ(admittedOn, c.admittedOnTick);
}

// In the narrow case the grid points are at 250, 5250 and so on. Tick 1, at 500, is inside the
// window but only passes the start time; tick 2, at 1000, is 750 after the point and too late;
// tick 11, at 5500, is 250 after the next point and is admitted. An origin 100000 ahead is reached
// with tick 200, since 200 times 500 is 100000.
INSTANTIATE_TEST_SUITE_P(
    CyclicGrid, CyclicWindow,
    ::testing::Values(
        // Window = interval: every time after the origin is inside.
        WindowCase{"origin passed, whole window", -123456, 5000, 2},
        // 500 ticks after a grid point: ticks fall 250 ticks after one only
        // every tenth tick (10 ms, 110 ms, ...).
        WindowCase{"narrow window", 250, 500, 11},
        // Two seconds ahead: not before then, although ticks fall on grid
        // points of that origin earlier.
        WindowCase{"origin 2 s ahead", 100000, 5000, 200},
        WindowCase{"origin 2 s ahead, narrow window", 100000, 500, 200}),
    [](const ::testing::TestParamInfo<WindowCase>& testInfo) { return "Case" + std::to_string(testInfo.index); });

TEST_F(CyclicScheduler, MakesUpPeriodsMissedWhileTheThreadWasBlocked)
{
    const boost::optional<uint> slot = allocate(0, 100, 5000);
    ASSERT_TRUE(slot);
    // Three ticks lead to the first wake-up of a job whose window is as long as its interval: one
    // for the start time, one for the window and one for the wake-up.
    ASSERT_EQ(ticksUntilWoken(*slot), 3);

    // The gap of 1000 ms spans ten periods of 100 ms. The missed wake-ups are made up one per
    // tick, not all at once, and the range of 9 to 11 leaves room for the periods at the edges of
    // the gap.
    tickAfter(1000);
    std::vector<bool> wokenOnTick;
    for (int i = 0; i < 15; ++i) {
        const quint64 before = handler.slotRecord(*slot).wakeCount;
        tick();
        wokenOnTick.push_back(handler.slotRecord(*slot).wakeCount > before);
    }
    const auto firstIdle = std::find(wokenOnTick.begin(), wokenOnTick.end(), false);
    const auto consecutive = firstIdle - wokenOnTick.begin();
    EXPECT_GE(consecutive, 9);
    EXPECT_LE(consecutive, 11);
    // The 4 to 6 ticks left of the 15 are fewer than the ten of a period, so no further wake-up
    // may be among them.
    EXPECT_EQ(std::count(firstIdle, wokenOnTick.end(), true), 0) << "back on the 100 ms grid afterwards";
}

TEST_F(CyclicScheduler, RunsTheCallbackInTheSlotsOwnThreadWithTheSlotNumber)
{
    QMutex mutex;
    QString threadName;
    std::atomic<int> passes{0};
    // Starts at 99, which is no slot number, so a callback that never stored its slot would be
    // noticed.
    std::atomic<uint> receivedSlot{99};
    const boost::optional<uint> slot = allocate(0, 100, 5000, [&](uint s) {
        QMutexLocker lock(&mutex);
        threadName = QThread::currentThread()->objectName();
        receivedSlot = s;
        ++passes;
    });
    ASSERT_EQ(slot, boost::optional<uint>(15u));
    ASSERT_EQ(ticksUntilWoken(*slot), 3);
    ASSERT_TRUE(waitUntil([&] { return passes.load() == 1; }));
    // The callback raises passes while it still holds the mutex, so taking it here waits for the
    // end of the pass before the name is read.
    QMutexLocker lock(&mutex);
    EXPECT_EQ(threadName, QStringLiteral("CyclicTask 15"));
    EXPECT_EQ(receivedSlot.load(), 15u);
}

TEST_F(CyclicScheduler, StopFreesTheEntrysSlotAndIgnoresBadOrEmptyEntries)
{
    // An entry is a fixed place that remembers the slot of a job. stopCyclicEvent() takes the
    // index of the entry, not the number of the slot.
    handler.setCyclicEventId(CyclicHandler::ProgramStatusEntry, allocate());
    handler.setCyclicEventId(CyclicHandler::SemaEntry, allocate(1));
    const quint32 both = handler.allocationMask();

    // The first three indexes name no entry and the last one is an entry without a recorded slot;
    // none of them may free anything.
    for (int index : {-1, 16, 100, int(CyclicHandler::RunningTimeEntry)})
        handler.stopCyclicEvent(index);
    EXPECT_EQ(handler.allocationMask(), both);

    handler.stopCyclicEvent(CyclicHandler::ProgramStatusEntry);
    EXPECT_EQ(handler.allocationMask(), 1u << 18);
    EXPECT_FALSE(handler.isCyclicEventActive(CyclicHandler::ProgramStatusEntry));
    // This slot is not recorded under an entry, which is why stopAllCyclicEvents() below leaves it
    // allocated and bit 16 stays set.
    EXPECT_EQ(allocate(), boost::optional<uint>(15u)) << "the freed slot is handed out again";

    handler.stopAllCyclicEvents();
    EXPECT_EQ(handler.allocationMask(), 1u << 16) << "only the unrecorded job is left";
    EXPECT_FALSE(handler.isCyclicEventActive(CyclicHandler::SemaEntry));
}

TEST_F(CyclicScheduler, StopWaitsForThePassOfTheStoppedJob)
{
    QSemaphore entered;
    QSemaphore proceed;
    std::atomic<int> passes{0};
    // The callback reports that it has begun and then blocks until the test lets it go on, which
    // holds the pass open while another thread tries to stop the job.
    handler.setCyclicEventId(8, allocate(0, 10, 500, [&](uint) {
        ++passes;
        entered.release();
        proceed.acquire();
    }));
    tick(3);
    ASSERT_TRUE(entered.tryAcquire(1, 3000));

    std::atomic<bool> stopReturned{false};
    std::thread stopper([&] {
        handler.stopCyclicEvent(8);
        stopReturned = true;
    });
    QThread::msleep(50);
    EXPECT_FALSE(stopReturned.load());
    // Has to come before the join: the stopping thread waits for the pass, and the pass waits for
    // this semaphore.
    proceed.release();
    stopper.join();
    EXPECT_TRUE(stopReturned.load());

    // Twenty ticks are 200 ms, enough for twenty more passes of a 10 ms job, but the count has to
    // stay at one.
    tick(20);
    QThread::msleep(30);
    EXPECT_EQ(passes.load(), 1);
}

// Each round wakes the task and stops its job at once or a little later, so
// that the task takes some of the wake-ups only after the stop.
TEST_F(CyclicScheduler, AStoppedJobNeverRunsAfterStopReturns)
{
    std::atomic<int> stoppedRound{-1};
    std::atomic<int> passesAfterStop{0};
    std::atomic<int> passes{0};
    for (int round = 0; round < 300; ++round) {
        // The round is captured by value and compared with the last round whose stop has returned.
        // A pass of round 7 that begins after that stop finds 7 and is counted as late; a pass of
        // round 8 still finds 7 and is not.
        handler.setCyclicEventId(8, allocate(0, 10, 500, [&, round](uint) {
            ++passes;
            if (stoppedRound.load() >= round)
                ++passesAfterStop;
        }));
        // Odd rounds then wait between 5 and 245 microseconds, round 49 giving the longest wait,
        // while even rounds stop at once. This moves the stop across different points of the
        // task's wake-up.
        tick(3);
        // Now and then the task gets time to take its wake-up first.
        if (round % 2 != 0)
            QThread::usleep(ulong(round % 50) * 5);
        handler.stopCyclicEvent(8);
        stoppedRound = round;
        // Room for a late pass of the stopped job before its slot is armed
        // again.
        QThread::usleep(200);
    }
    QThread::msleep(50);
    EXPECT_EQ(passesAfterStop.load(), 0);
    // Without a single pass the check for late ones would hold without having tested anything.
    EXPECT_GT(passes.load(), 0) << "some passes ran before their stop";
}

TEST_F(CyclicScheduler, ACallbackMayStopItsOwnEntry)
{
    std::atomic<int> passes{0};
    handler.setCyclicEventId(8, allocate(0, 10, 500, [&](uint) {
        // Stopping normally waits for the running pass, but here the caller is that pass and would
        // wait for itself. passes is raised only afterwards, so a count of one shows that the call
        // returned and the slot was already free.
        handler.stopCyclicEvent(8);
        ++passes;
    }));
    tick(3);
    ASSERT_TRUE(waitUntil([&] { return passes.load() == 1; }));
    EXPECT_EQ(handler.allocationMask(), 0u);
    tick(10);
    QThread::msleep(20);
    EXPECT_EQ(passes.load(), 1);
}

// The job stops its own entry and goes on running; the slot is handed to the
// next caller, whose callback replaces the old one only once that pass has
// ended.
TEST_F(CyclicScheduler, ANewJobTakesOverASlotOnlyAfterThePassOfTheOldOne)
{
    QSemaphore entered;
    QSemaphore proceed;
    std::atomic<bool> stateIntact{false};
    auto state = std::make_shared<int>(42);
    handler.setCyclicEventId(8, allocate(0, 10, 500, [&, state](uint) {
        handler.stopCyclicEvent(8);
        entered.release();
        proceed.acquire();
        stateIntact = *state == 42;
    }));
    // Leaves the callback's own copy as the only owner of the number. If the callback were
    // replaced during its pass, the number would be gone before it is read again.
    state.reset();
    tick(3);
    ASSERT_TRUE(entered.tryAcquire(1, 3000));

    std::atomic<bool> allocated{false};
    boost::optional<uint> newSlot;
    std::thread allocator([&] {
        // Slot 15 is already free again, so this request gets it, but it has to wait until the old
        // pass ends.
        newSlot = allocate(0, 100, 5000, [](uint) {});
        allocated = true;
    });
    QThread::msleep(50);
    EXPECT_FALSE(allocated.load());
    proceed.release();
    allocator.join();
    EXPECT_EQ(newSlot, boost::optional<uint>(15u));
    EXPECT_TRUE(waitUntil([&] { return stateIntact.load(); }));
}

TEST_F(CyclicScheduler, AfterQuitNothingIsAllocatedOrServiced)
{
    const boost::optional<uint> slot = allocate();
    handler.quitHandler();
    EXPECT_EQ(allocate(), None);
    tick(5);
    // A single serviced tick would have moved the job on to WaitingForWindow.
    EXPECT_EQ(handler.slotRecord(*slot).state, CyclicHandler::WaitingForStart);
}

TEST_F(CyclicScheduler, DoesNothingWithoutTheApplicationObject)
{
    const boost::optional<uint> slot = allocate();
    // Keeps the application alive while the global pointer is empty, so that the same object can
    // be put back after the ticks.
    const QSharedPointer<UI::Application> application = UI::applicationInstance;
    UI::applicationInstance.reset();
    tick(3);
    UI::applicationInstance = application;
    EXPECT_EQ(handler.slotRecord(*slot).state, CyclicHandler::WaitingForStart);
}

// The real 10 ms timer, briefly, in the scheduler's own thread.
TEST(CyclicSchedulerThread, RunsJobsOnItsOwnTimerAndStops)
{
    OwnSettingsStore settings;
    QTemporaryDir dir;
    UI::applicationInstance = QSharedPointer<UI::Application>::create(qGuiApp, nullptr, dir.path(), nullptr);
    auto* handler = UI::createWorkerThread<UI::CyclicHandlerEx>(QStringLiteral("CyclicHandler thread"));
    handler->thread()->start();

    std::atomic<int> passes{0};
    boost::optional<uint> slot;
    // The handler's thread has only just been started, so the request is repeated until a slot is
    // given.
    ASSERT_TRUE(waitUntil([&] {
        slot = handler->allocCyclicEvent(0, 0, 20, 0, [&](uint) { ++passes; }, 1000);
        return bool(slot);
    }));
    EXPECT_TRUE(waitUntil([&] { return passes.load() >= 3; }, 2000));

    // The callback refers to local variables of this test, so the thread has to end before they
    // do. The call also sets the handler pointer to null.
    EXPECT_TRUE(UI::Utils::stopThread(&handler, true, boost::none, 10));
    EXPECT_EQ(handler, nullptr);
    const int passesAtStop = passes.load();
    // 50 ms cover two periods of the 20 ms job, so a timer still running would show in the count.
    QThread::msleep(50);
    EXPECT_EQ(passes.load(), passesAtStop);
    UI::applicationInstance.reset();
}

} // namespace
} // namespace Kx::Qiv3::Test

// The cyclic refresh of the boards' dynamic pages on the application's
// scheduler: one event per board channel, phase-locked to the running time
// shown, ticked here one by one on a clock the test holds.
#include "schedulerfixture.h"
#include "testracefile.h"

#include "app/layerhooks.h"
#include "core/clock.h"
#include "core/eventflags.h"
#include "core/raceparameters.h"
#include "displayboard/runningdisplayboard.h"
#include "events/duallanes.h"
#include "prgs/dualtimer/prgdualtimer.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using UI::CyclicDisplayboard;
using UI::DisplayboardCommand;
using UI::LineRefresher;

constexpr uint NoAthlete = DisplayboardCommand::BOARD_TYPE_DYNAMIC_NO_ATHLETE;
constexpr int ChannelZeroEvent = UI::CyclicHandler::DisplayboardPageEntry;

// Ends the test program when the work it guards makes no progress for a
// while: a hang is a failure, not a wait for the case's time-out.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::milliseconds patience) : m_patience(patience), m_thread([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void progress() { ++m_progress; }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        quint64 seen = m_progress;
        while (!m_wake.wait_for(lock, m_patience, [this] { return m_done; })) {
            if (m_progress == seen) {
                std::fprintf(stderr, "watchdog: no progress for %lld ms, hung\n", qint64(m_patience.count()));
                std::abort();
            }
            seen = m_progress;
        }
    }

    const std::chrono::milliseconds m_patience;
    std::atomic<quint64> m_progress{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

// What the refreshers were called with, in order, from any thread.
class RefreshLog
{
public:
    LineRefresher refresher(const void* key)
    {
        return LineRefresher::withKey([this](uint address) { append(address); }, key);
    }
    void append(uint address)
    {
        QMutexLocker lock(&m_mutex);
        m_addresses.push_back(address);
    }
    std::vector<uint> addresses() const
    {
        QMutexLocker lock(&m_mutex);
        return m_addresses;
    }
    size_t size() const { return addresses().size(); }

private:
    mutable QMutex m_mutex;
    std::vector<uint> m_addresses;
};

class BoardCyclicRefresh : public SchedulerFixture
{
protected:
    void SetUp() override
    {
        SchedulerFixture::SetUp();
        m_installed = UI::CyclicScheduler::installed();
        UI::CyclicScheduler::install(UI::cyclicSchedulerOn([this] { return &handler; }));
        board = std::make_unique<UI::RunningDisplayboard>();
    }

    void TearDown() override
    {
        // The events call the board: they go before it.
        for (int channel = 0; channel < UI::FunctionDisplayboard::ChannelCount; ++channel)
            board->resetBoard(channel);
        handler.stopCyclicEvent(int(CyclicDisplayboard::SerialEvent));
        board.reset();
        UI::CyclicScheduler::install(m_installed);
        SchedulerFixture::TearDown();
    }

    uint startRefresh(const LineRefresher& refresher, uint address = 2, uint channel = 0)
    {
        DisplayboardCommand command;
        command.code = DisplayboardCommand::START_RUNNING_TIME;
        command.boardIndex = address;
        return board->runCyclicFunction(command, NoAthlete, address, refresher, 0, channel,
                                        uint(ChannelZeroEvent) + channel, true);
    }

    uint startSerialRefresh(uint displayMode = Qiv3Enum::SHOW_MANCHE)
    {
        DisplayboardCommand command;
        command.code = DisplayboardCommand::START_RUNNING_TIME;
        command.displayMode = displayMode;
        return board->runCyclicFunction(command, NoAthlete, CyclicDisplayboard::SerialAddress,
                                        LineRefresher::withKey([](uint) {}, this), 0, 0,
                                        CyclicDisplayboard::SerialEvent, true);
    }

    uint channelSlot(uint channel = 0) const
    {
        const boost::optional<uint> slot = handler.cyclicEventId(ChannelZeroEvent + int(channel));
        EXPECT_TRUE(slot);
        return slot.value_or(0);
    }

    // Ticks until the slot's task has been woken count times; the clock at
    // each wake. Each pass is let end (the log has grown by the pass's
    // refreshes and the task has ended the pass) before the clock goes on,
    // as a wake that comes during a pass is dropped.
    std::vector<qint64> wakeTimes(uint slot, int count, const RefreshLog& log, size_t refreshesPerPass = 1)
    {
        std::vector<qint64> times;
        quint64 wakes = handler.slotRecord(slot).wakeCount;
        const quint64 passesBefore = handler.passesEnded(slot);
        for (int ticks = 0; ticks < 1000 && int(times.size()) < count; ++ticks) {
            tick();
            if (handler.slotRecord(slot).wakeCount != wakes) {
                wakes = handler.slotRecord(slot).wakeCount;
                times.push_back(now());
                if (!waitUntil([&] {
                        return log.size() >= times.size() * refreshesPerPass
                               && handler.passesEnded(slot) >= passesBefore + times.size();
                    }))
                    break;
            }
        }
        return times;
    }

    std::unique_ptr<UI::RunningDisplayboard> board;

protected:
    std::shared_ptr<const UI::CyclicScheduler> m_installed;
};

struct IntervalCase
{
    const char* name;
    bool withDecimal;
    SerialEnum::SerialSpeedType speed;
    qint64 intervalMs;
};

void PrintTo(const IntervalCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefreshInterval : public BoardCyclicRefresh, public ::testing::WithParamInterface<IntervalCase>
{
};

TEST_P(RefreshInterval, RefreshesJustAfterEachWholeStepOfTheTimeShown)
{
    const IntervalCase& c = GetParam();
    board->setIsRunningTimeWithDecimal(c.withDecimal);
    board->setSerialSpeed(c.speed);
    board->setTickDelay(100);
    RefreshLog log;
    // Far from a whole second of the time shown.
    tick(37);
    ASSERT_EQ(startRefresh(log.refresher(&log)), CyclicDisplayboard::RefreshArmed);

    const std::vector<qint64> times = wakeTimes(channelSlot(), 4, log);
    ASSERT_EQ(times.size(), 4u);
    const qint64 interval = c.intervalMs * UI::CyclicHandler::TicksPerMs;
    for (size_t i = 0; i < times.size(); ++i) {
        SCOPED_TRACE(i);
        // The page counts from 0, shown 100 ms late: just after a whole
        // second the shown time has just turned. (The tenths' window is
        // as wide as their step: any tick is on their grid.)
        const qint64 shown = times[i] - board->tickDelayTicks();
        if (c.intervalMs == 1000) {
            EXPECT_LE(shown % interval, 2 * TicksPerTick);
        }
        if (i > 0) {
            EXPECT_EQ(times[i] - times[i - 1], interval);
        }
    }
    EXPECT_EQ(log.size(), times.size());
}

INSTANTIATE_TEST_SUITE_P(
    BoardCyclicRefresh, RefreshInterval,
    ::testing::Values(IntervalCase{"seconds", false, SerialEnum::SER_SPEED_9600, 1000},
                      IntervalCase{"decimal at 1200 baud", true, SerialEnum::SER_SPEED_1200, 1000},
                      IntervalCase{"decimal", true, SerialEnum::SER_SPEED_9600, 100}));

// An athlete on course in a race file: the page counts from the athlete's
// start.
class RefreshInRace : public BoardCyclicRefresh, public ::testing::WithParamInterface<IntervalCase>
{
protected:
    static constexpr uint Bib = 7;
    // Far from a whole second of the clock.
    static constexpr qint64 StartTicks = T0 - 12'345 * UI::CyclicHandler::TicksPerMs;

    void SetUp() override
    {
        BoardCyclicRefresh::SetUp();
        race = raceFile.openRace();
        race->eventsModel()->store(boost::none, Bib, 1, Qiv3Enum::QSTART, 1, StartTicks, 0);
        board = std::make_unique<UI::RunningDisplayboard>(race.data());
    }

    void TearDown() override
    {
        BoardCyclicRefresh::TearDown();
        race.reset();
    }

    uint startAthleteRefresh(const LineRefresher& refresher, uint boardType)
    {
        DisplayboardCommand command;
        command.code = DisplayboardCommand::START_RUNNING_TIME;
        command.bibNumber = Bib;
        command.run = 1;
        return board->runCyclicFunction(command, boardType, 2, refresher, 0, 0, uint(ChannelZeroEvent), true);
    }

    TestRaceFile raceFile;
    QSharedPointer<UI::RunningRace> race;
};

TEST_P(RefreshInRace, StartClockRefreshesEachSecondAndOtherBoardsAsSet)
{
    const IntervalCase& c = GetParam();
    board->setIsRunningTimeWithDecimal(c.withDecimal);
    board->setSerialSpeed(c.speed);
    for (uint boardType : {uint(DisplayboardCommand::PELORA_BOARD), uint(DisplayboardCommand::START_CLOCK_BOARD)}) {
        SCOPED_TRACE(boardType);
        board->resetBoard(0);
        // Armed half a second off the shown time's whole seconds, so that the
        // event waits for the next one.
        tick(50);
        RefreshLog log;
        ASSERT_EQ(startAthleteRefresh(log.refresher(&log), boardType), CyclicDisplayboard::RefreshArmed);
        // The race knows its first board set shows a running time.
        EXPECT_TRUE(race->raceBoardFlag());
        {
            QMutexLocker held(&board->boardMutex());
            const UI::BoardPageState& state = board->boardPageState(2);
            EXPECT_EQ(state.startTicks, StartTicks);
            EXPECT_EQ(state.bibNumber, Bib);
            EXPECT_EQ(state.boardType, boardType);
            EXPECT_EQ(state.channel, 0u);
        }
        const qint64 intervalMs = boardType == DisplayboardCommand::START_CLOCK_BOARD ? 1000 : c.intervalMs;
        const std::vector<qint64> times = wakeTimes(channelSlot(), 3, log);
        ASSERT_EQ(times.size(), 3u);
        const qint64 interval = intervalMs * UI::CyclicHandler::TicksPerMs;
        for (size_t i = 0; i < times.size(); ++i) {
            SCOPED_TRACE(i);
            // The time shown runs tickDelay behind the athlete's.
            const qint64 shown = times[i] - StartTicks - board->tickDelayTicks();
            if (intervalMs == 1000) {
                EXPECT_LE(shown % interval, 2 * TicksPerTick);
            }
            if (i > 0) {
                EXPECT_EQ(times[i] - times[i - 1], interval);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    BoardCyclicRefresh, RefreshInRace,
    ::testing::Values(IntervalCase{"seconds", false, SerialEnum::SER_SPEED_9600, 1000},
                      IntervalCase{"decimal", true, SerialEnum::SER_SPEED_9600, 100}));

using RefreshInDualRace = RefreshInRace;

// In a dual-lane race the program's running time follows the track of the
// page that armed the first channel; the other channel leaves it alone.
TEST_F(RefreshInDualRace, TheProgramFollowsTheTrackOfTheFirstChannel)
{
    race->setProgramType(UI::RaceParameters::DualTimerProgram);
    race->setProgram(std::make_unique<UI::PrgDualTimer>());
    const UI::DualLanes* lanes = race->program()->dualLanes();
    ASSERT_NE(lanes, nullptr);
    DisplayboardCommand command;
    command.code = DisplayboardCommand::START_RUNNING_TIME;
    command.bibNumber = Bib;
    command.run = 1;
    command.bibNumber1 = 9;
    command.bibNumber2 = Bib;
    RefreshLog log;
    ASSERT_EQ(board->runCyclicFunction(command, DisplayboardCommand::PELORA_BOARD, 2, log.refresher(&log), 0, 0,
                                       uint(ChannelZeroEvent), true),
              CyclicDisplayboard::RefreshArmed);
    EXPECT_EQ(lanes->currentTrack(), uint(EventFlags::QPISTA_B));
    // A dual-lane race marks its tracks' running times itself.
    EXPECT_FALSE(race->raceBoardFlag());

    command.bibNumber1 = Bib;
    command.bibNumber2 = 9;
    ASSERT_EQ(board->runCyclicFunction(command, DisplayboardCommand::PELORA_BOARD, 3, log.refresher(&log), 0, 1,
                                       uint(ChannelZeroEvent) + 1, true),
              CyclicDisplayboard::RefreshArmed);
    EXPECT_EQ(lanes->currentTrack(), uint(EventFlags::QPISTA_B));
}

// The events call the board's pages: a board that goes stops them first.
TEST_F(BoardCyclicRefresh, ABoardThatGoesStopsItsRefreshes)
{
    RefreshLog log;
    ASSERT_EQ(startRefresh(log.refresher(&log)), CyclicDisplayboard::RefreshArmed);
    ASSERT_EQ(startSerialRefresh(), CyclicDisplayboard::RefreshArmed);
    ASSERT_TRUE(handler.isCyclicEventActive(ChannelZeroEvent));
    board.reset();
    EXPECT_FALSE(handler.isCyclicEventActive(ChannelZeroEvent));
    EXPECT_FALSE(handler.isCyclicEventActive(int(CyclicDisplayboard::SerialEvent)));
    board = std::make_unique<UI::RunningDisplayboard>();
}

TEST_F(BoardCyclicRefresh, NoAthleteOnCourseArmsNothing)
{
    TestRaceFile raceFile;
    const QSharedPointer<UI::RunningRace> race = raceFile.openRace();
    UI::RunningDisplayboard raceBoard(race.data());
    DisplayboardCommand command;
    command.code = DisplayboardCommand::START_RUNNING_TIME;
    command.bibNumber = 3;
    command.run = 1;
    RefreshLog log;
    EXPECT_EQ(raceBoard.runCyclicFunction(command, DisplayboardCommand::PELORA_BOARD, 2, log.refresher(&log), 0, 0,
                                          uint(ChannelZeroEvent), true),
              CyclicDisplayboard::NothingToRefresh);
    EXPECT_FALSE(handler.isCyclicEventActive(ChannelZeroEvent));
    QMutexLocker held(&raceBoard.boardMutex());
    EXPECT_TRUE(raceBoard.cyclicFunctions(0).isEmpty());
}

TEST_F(BoardCyclicRefresh, PagesOfAChannelShareOneEventAndRefreshByAddress)
{
    RefreshLog log;
    const int keys[2] = {};
    ASSERT_EQ(startRefresh(log.refresher(&keys[1]), 5), CyclicDisplayboard::RefreshArmed);
    const uint slot = channelSlot();
    EXPECT_EQ(startRefresh(log.refresher(&keys[0]), 2), CyclicDisplayboard::RefreshArmed);
    EXPECT_EQ(channelSlot(), slot);
    EXPECT_EQ(handler.allocationMask(), 1u << (31 - slot));
    EXPECT_FALSE(handler.isCyclicEventActive(ChannelZeroEvent + 1));

    ASSERT_EQ(wakeTimes(slot, 3, log, 2).size(), 3u);
    EXPECT_EQ(log.addresses(), (std::vector<uint>{2, 5, 2, 5, 2, 5}));
}

TEST_F(BoardCyclicRefresh, TheSameRefresherAgainIsKeptOnTheRunningEvent)
{
    RefreshLog log;
    const int other = 0;
    ASSERT_EQ(startRefresh(log.refresher(&log), 2), CyclicDisplayboard::RefreshArmed);
    const uint slot = channelSlot();
    tick(20);
    const UI::CyclicHandler::SlotRecord running = handler.slotRecord(slot);

    EXPECT_EQ(startRefresh(log.refresher(&log), 2), CyclicDisplayboard::RefresherKept);
    EXPECT_EQ(startRefresh(log.refresher(&other), 2), CyclicDisplayboard::RefreshArmed);
    EXPECT_EQ(startRefresh(LineRefresher::of(board.get(), &CyclicDisplayboard::refreshTextRunningTime), 2),
              CyclicDisplayboard::RefreshArmed);
    EXPECT_EQ(startRefresh(LineRefresher::of(board.get(), &CyclicDisplayboard::refreshTextRunningTime), 2),
              CyclicDisplayboard::RefresherKept);

    EXPECT_EQ(channelSlot(), slot);
    EXPECT_EQ(handler.slotRecord(slot).phaseTicks, running.phaseTicks);
    EXPECT_EQ(handler.slotRecord(slot).wakeCount, running.wakeCount);
}

TEST_F(BoardCyclicRefresh, WithoutDelayTheRefresherRunsAtOnce)
{
    RefreshLog log;
    board->setTickDelayTicks(0);
    ASSERT_EQ(startRefresh(log.refresher(&log), 4), CyclicDisplayboard::RefreshArmed);
    EXPECT_EQ(log.addresses(), std::vector<uint>{4});

    // With a delay the first refresh waits for the event.
    RefreshLog delayed;
    board->setTickDelay(100);
    startRefresh(delayed.refresher(&delayed), 1, 1);
    EXPECT_EQ(delayed.size(), 0u);
}

TEST_F(BoardCyclicRefresh, ASecondChannelHasItsOwnEvent)
{
    RefreshLog log;
    startRefresh(log.refresher(&log), 2, 0);
    startRefresh(log.refresher(&log), 2, 1);
    EXPECT_NE(channelSlot(0), channelSlot(1));

    board->resetBoard(0);
    EXPECT_FALSE(handler.isCyclicEventActive(ChannelZeroEvent));
    EXPECT_TRUE(handler.isCyclicEventActive(ChannelZeroEvent + 1));
}

struct SerialAdvanceCase
{
    qint64 tickDelayTicks;
    qint64 phaseTicks;
};

TEST_F(BoardCyclicRefresh, SerialRecordRunsAheadOnceTheDelayReachesATenth)
{
    for (const SerialAdvanceCase& c : {SerialAdvanceCase{4999, 4999}, SerialAdvanceCase{5000, 0},
                                       SerialAdvanceCase{15000, 10000}}) {
        SCOPED_TRACE(c.tickDelayTicks);
        board->setTickDelayTicks(c.tickDelayTicks);
        handler.stopCyclicEvent(int(CyclicDisplayboard::SerialEvent));
        ASSERT_EQ(startSerialRefresh(), CyclicDisplayboard::RefreshArmed);
        const boost::optional<uint> slot = handler.cyclicEventId(int(CyclicDisplayboard::SerialEvent));
        ASSERT_TRUE(slot);
        // Off the scheduler's two top slots.
        EXPECT_LT(*slot, 14u);
        const UI::CyclicHandler::SlotRecord record = handler.slotRecord(*slot);
        EXPECT_EQ(record.phaseTicks, c.phaseTicks);
        EXPECT_EQ(record.startTicks, c.phaseTicks);
        EXPECT_EQ(record.intervalMs, 100u);
        EXPECT_EQ(record.windowTicks, 500);
    }
    // Running already: kept as it is.
    const boost::optional<uint> running = handler.cyclicEventId(int(CyclicDisplayboard::SerialEvent));
    EXPECT_EQ(startSerialRefresh(), CyclicDisplayboard::RefresherKept);
    EXPECT_EQ(handler.cyclicEventId(int(CyclicDisplayboard::SerialEvent)), running);
}

// The fault this guards against: a reset that held the board while it
// waited for the channel's pass, which was itself waiting for the board.
TEST_F(BoardCyclicRefresh, ResetDoesNotWaitForAPassWhileHoldingTheBoard)
{
    board->setIsRunningTimeWithDecimal(true);
    board->setSerialSpeed(SerialEnum::SER_SPEED_9600);
    Watchdog watchdog(std::chrono::seconds(5));
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        RefreshLog log;
        ASSERT_EQ(startRefresh(log.refresher(&log), 3), CyclicDisplayboard::RefreshArmed);
        const uint slot = channelSlot();
        std::thread reset;
        {
            QMutexLocker held(&board->boardMutex());
            // The pass wakes and stops at the board.
            const quint64 wakes = handler.slotRecord(slot).wakeCount;
            ASSERT_TRUE(waitUntil([&] {
                tick();
                return handler.slotRecord(slot).wakeCount != wakes;
            }));
            reset = std::thread([this] { board->resetBoard(0); });
            QThread::msleep(2);
        }
        reset.join();
        watchdog.progress();
        EXPECT_FALSE(handler.isCyclicEventActive(ChannelZeroEvent));
        // A pass that came too late found nothing to call.
        EXPECT_LE(log.size(), 1u);
    }
}

TEST_F(BoardCyclicRefresh, StoppingAndRestartingAChannelUnderTicksNeverBlocks)
{
    board->setIsRunningTimeWithDecimal(true);
    board->setSerialSpeed(SerialEnum::SER_SPEED_9600);
    constexpr uint Addresses = CyclicDisplayboard::AddressCount;
    std::atomic<quint64> refreshes{0};
    const char keys[Addresses] = {};
    std::vector<LineRefresher> refreshers;
    for (uint address = 0; address < Addresses; ++address)
        refreshers.push_back(LineRefresher::withKey([&refreshes](uint) { ++refreshes; }, &keys[address]));

    std::atomic<bool> stopTicking{false};
    // The scheduler's ticks come from their own thread, as the timer's do.
    std::thread ticker([&] {
        while (!stopTicking) {
            tick();
            QThread::usleep(200);
        }
    });
    {
        Watchdog watchdog(std::chrono::seconds(1));
        for (int round = 0; round < 1000; ++round) {
            for (uint address = 0; address < Addresses; ++address)
                startRefresh(refreshers[address], address);
            board->resetBoard(0);
            watchdog.progress();
        }
        // The refreshers were still being called between the resets.
        for (uint address = 0; address < Addresses; ++address)
            startRefresh(refreshers[address], address);
        const quint64 before = refreshes;
        EXPECT_TRUE(waitUntil([&] { return refreshes >= before + Addresses; }));
        watchdog.progress();
    }
    stopTicking = true;
    ticker.join();
    EXPECT_GT(refreshes.load(), 0u);
}

} // namespace
} // namespace Kx::Qiv3::Test

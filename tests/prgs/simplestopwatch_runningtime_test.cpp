// The stopwatch page's running time as the scheduler refreshes it, with the
// clock in the test's hands: run and lap times in both display modes, the
// gap layout after a stop, a pause freezing the display, the board's start
// shown again once a delayed start reaches zero, and the countdowns (the
// single one's tone and stop impulse at zero, the repeating one's next
// period, counting up without a length).
#include "stopwatchworkerfixture.h"

#include "core/clock.h"

#include <cmath>

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using namespace StopwatchTestNames;
using EventPtr = Entities::EntityPtr<Entities::Event>;

// Default layout of shown(): the run time is checked in it in each table row, the lap time in all
// rows but the one after a stop.
constexpr uint Running = 0x2063;
constexpr uint Gap = 0x8063;

// Builds an expected text with displayTime itself, so that the tests compare times and do not
// repeat the layout as literals.
QString shown(qint64 ticks, uint format = Running)
{
    return UI::DateTime::displayTime(qlonglong(ticks), format);
}

// Drives the refresh callbacks directly: hold() gives the worker its state, setNow() fixes the
// clock, and the test then calls the callback and reads the signals, tones and boards.
class RunningTimeTest : public StopwatchWorkerTest
{
protected:
    void SetUp() override
    {
        StopwatchWorkerTest::SetUp();
        // Works on a copy of the hooks in force after the base SetUp, so that replacing the sound
        // hook leaves the others as they were. The base SetUp has to run first for that.
        auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        hooks->sound = [this](uint hz, uint ms) {
            QMutexLocker lock(&m_toneMutex);
            tones << QStringLiteral("%1Hz/%2ms").arg(hz).arg(ms);
        };
        UI::setProgramWorkerHooks(hooks);
    }

    void TearDown() override
    {
        // The clock is fixed through a static call and not through this object, so it has to be
        // released here or a later test could start with this one's time.
        UI::Clock::reset();
        StopwatchWorkerTest::TearDown();
    }

    void setNow(double seconds) { UI::Clock::setFixedTicks(ticksAt(seconds)); }

    // An event of the timing as the worker holds it.
    EventPtr held(qlonglong channel, double seconds, qint64 ticksAux = 0)
    {
        EventPtr event = rawEvent(0, channel, ticksAt(seconds));
        // Zero leaves the auxiliary ticks unset, which is not the same as an event carrying a
        // zero.
        if (ticksAux != 0)
            event->setTicksAux(ticksAux);
        return event;
    }

    // Sets the worker's timing directly, with no impulse going through a buffer. The four values
    // change under one lock of the data mutex, so a reader that takes the same mutex cannot see a
    // new start with an old pause.
    void hold(const EventPtr& start, const EventPtr& last, qint64 pause, SSEnum::Status status)
    {
        QMutexLocker lock(&worker->dataMutex());
        worker->setStartEvent(start);
        worker->setLastAcquiredEvent(last);
        worker->setPauseTicks(pause);
        worker->setState(status);
    }

    QStringList tonesNow() const
    {
        QMutexLocker lock(&m_toneMutex);
        return tones;
    }

    QStringList tones;

private:
    // Guards tones, which the sound hook appends to; mutable so that the const tonesNow() can lock
    // it and hand out a copy.
    mutable QMutex m_toneMutex;
};

struct StopwatchCase
{
    const char* name;
    Qiv3Enum::DisplayMode mode;
    // Seconds after the base; a negative last means none.
    double start;
    double last;
    // Read only when last is not negative.
    qlonglong lastChannel;
    // Comes off both times: at 12.3 s with a lap at 5 s and 2 s paused, the run is 12.3 - 2 = 10.3
    // and the lap 12.3 - 5 - 2 = 5.3.
    double pauseSeconds;
    SSEnum::Status status;
    // What the page gets: both times, or the run time alone (lap empty),
    // or nothing (run empty).
    double run;
    double lap;
    uint lapFormat;
    // When false the loop expects no signal and never reads run, lap and lapFormat; their zeros in
    // such rows mean nothing.
    bool shows;
};

TEST_F(RunningTimeTest, TheStopwatchShowsRunAndLapTimesByDisplayMode)
{
    // All rows are read at 12.3 s. With the last event at 5 s the lap is 12.3 - 5 = 7.3;
    // SHOW_MANCHE keeps 12.3 as the run time, while SHOW_LAP gives 7.3 for both. After a stop at
    // 10 s the second time is the 2.3 s since then, in the gap layout.
    const StopwatchCase cases[] = {
        {"RunFromTheStart", Qiv3Enum::SHOW_MANCHE, 0, -1, 0, 0, SSEnum::RUNNING_STATE, 12.3, 12.3, Running, true},
        {"LapCountsFromTheLastLap", Qiv3Enum::SHOW_MANCHE, 0, 5, 1, 0, SSEnum::RUNNING_STATE, 12.3, 7.3, Running,
         true},
        {"ShowLapRunsFromTheLastLap", Qiv3Enum::SHOW_LAP, 0, 5, 1, 0, SSEnum::RUNNING_STATE, 7.3, 7.3, Running, true},
        {"AfterAStopTheLapIsAGap", Qiv3Enum::SHOW_MANCHE, 0, 10, Qiv3Enum::QSTOP, 0, SSEnum::STOPPED_STATE, 12.3, 2.3,
         Gap, true},
        {"PausedTimeLeftOut", Qiv3Enum::SHOW_MANCHE, 0, 5, 1, 2, SSEnum::RUNNING_STATE, 10.3, 5.3, Running, true},
        {"APauseFreezesTheDisplay", Qiv3Enum::SHOW_MANCHE, 0, 5, 1, 0, SSEnum::PAUSE_STATE, 0, 0, Running, false},
        {"ShowLapWithoutALapShowsNothing", Qiv3Enum::SHOW_LAP, 0, -1, 0, 0, SSEnum::RUNNING_STATE, 0, 0, Running,
         false},
    };
    start();
    QSignalSpy both(program, &UI::PrgSimpleStopwatch::allTimesChanged);
    QSignalSpy single(program, &UI::PrgSimpleStopwatch::timeChanged);
    for (const StopwatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The spies live through all rows, so without clearing them the counts of earlier rows
        // would add up.
        both.clear();
        single.clear();
        race().setDisplayMode(c.mode);
        hold(held(Qiv3Enum::QSTART, c.start), c.last < 0 ? EventPtr() : held(c.lastChannel, c.last),
             std::llround(c.pauseSeconds * Second), c.status);
        setNow(12.3);
        program->stopwatchRunningTimeCallback(0);
        EXPECT_EQ(single.count(), 0);
        if (!c.shows) {
            EXPECT_EQ(both.count(), 0);
            continue;
        }
        // The reads below need a recorded signal. A failure here leaves the whole test, so the
        // rows after it are not run.
        ASSERT_EQ(both.count(), 1);
        EXPECT_EQ(both.at(0).at(0).toString(), shown(std::llround(c.run * Second)));
        EXPECT_EQ(both.at(0).at(1).toString(), shown(std::llround(c.lap * Second), c.lapFormat));
    }
    // The layouts themselves: tenths, and the gap's own.
    EXPECT_NE(shown(qint64(2.3 * Second), Gap), shown(qint64(2.3 * Second)));
    // The rows take their expected texts from the formatter; this literal pins what it really
    // writes.
    EXPECT_TRUE(shown(qint64(12.3 * Second)).contains(QStringLiteral("12.3"))) << shown(qint64(12.3 * Second)).toStdString();
}

TEST_F(RunningTimeTest, WithoutAStartNothingIsShown)
{
    start();
    QSignalSpy both(program, &UI::PrgSimpleStopwatch::allTimesChanged);
    QSignalSpy single(program, &UI::PrgSimpleStopwatch::timeChanged);
    hold(EventPtr(), EventPtr(), 0, SSEnum::RESET_STATE);
    program->stopwatchRunningTimeCallback(0);
    program->countdownRunningTimeCallback(0);
    EXPECT_EQ(both.count() + single.count(), 0);
}

TEST_F(RunningTimeTest, ADelayedStartIsShownOnceAtZero)
{
    start();
    race().setDisplayMode(Qiv3Enum::SHOW_MANCHE);
    race().setCurrentRun(2);
    worker->setBibNumber(7);
    // Athlete 5 in run 1 differs from the worker's bib 7 in run 2 on purpose: the checks on the
    // sent commands can then tell whose data each one carries.
    board().setBoardAthlete(5u, 1);
    UI::DisplayboardCommand shownStart;
    shownStart.code = 512;
    board().setCurrentCommand(0, shownStart);
    board().setPendingStartDelay(3 * Second);
    // A countdown start: zero lies 3 s after the impulse.
    hold(held(Qiv3Enum::QSTART, 3), EventPtr(), 0, SSEnum::RUNNING_STATE);
    setNow(1);
    program->stopwatchRunningTimeCallback(0);
    EXPECT_EQ(boards(), "") << "still before zero";
    // The first refresh lies exactly on zero (3 - 3 = 0) and must already send; the two later ones
    // must add nothing, since the pending delay is cleared by then.
    for (const double now : {3.0, 3.1, 4.0}) {
        setNow(now);
        program->stopwatchRunningTimeCallback(0);
    }
    EXPECT_EQ(boards(), "0:513:N 0:512:N");
    const auto sent = board().sentCommands();
    ASSERT_GE(sent.size(), 2);
    // The last two commands are the pair in question: the first closes the display of the athlete
    // shown so far, the second opens the one being timed.
    const auto& end = sent.at(sent.size() - 2);
    EXPECT_EQ(end.bibNumber, boost::optional<uint>(5u));
    EXPECT_EQ(end.run, 1u);
    EXPECT_EQ(end.displayMode, uint(Qiv3Enum::NO_DISPLAY_MODE));
    EXPECT_EQ(sent.last().bibNumber, boost::optional<uint>(7u));
    EXPECT_EQ(sent.last().run, 2u);
    EXPECT_EQ(board().pendingStartDelay(), 0);
}

TEST_F(RunningTimeTest, ADelayedStartWaitsWhileTheBoardShowsSomethingElse)
{
    start();
    UI::DisplayboardCommand other;
    other.code = 128;
    board().setCurrentCommand(0, other);
    // Zero is long past at 5 s, so only the command 128 on the board holds the start back. The
    // delay has to stay pending, not be dropped.
    board().setPendingStartDelay(Second);
    hold(held(Qiv3Enum::QSTART, 0), EventPtr(), 0, SSEnum::RUNNING_STATE);
    setNow(5);
    program->stopwatchRunningTimeCallback(0);
    EXPECT_EQ(boards(), "");
    EXPECT_EQ(board().pendingStartDelay(), Second);
}

// The stop impulses waiting in the stop buffer, as "ticks/physical".
QStringList stopImpulses(TestBufferOwner& buffers, qint64 base)
{
    // Each entry has three parts: seconds after the base, physical channel and logical channel, as
    // in "65/0/65535".
    QStringList list;
    for (const EventPtr& event : buffers.buffer(Stop).events())
        list << QStringLiteral("%1/%2/%3")
                    .arg(double(event->Ticks().value_or(0) - base) / TicksPerSecond)
                    .arg(event->PhysicalChannel())
                    .arg(event->LogicalChannel());
    return list;
}

TEST_F(RunningTimeTest, ASingleCountdownEndsOnceAtZeroWithItsPauseIncluded)
{
    start(QStringLiteral("SS_CO"), [](UI::PrgSimpleStopwatch& p) {
        p.setIsSingleCountdown(true);
        p.setBaseTime(-60 * TicksPerSecond);
    });
    QSignalSpy single(program, &UI::PrgSimpleStopwatch::timeChanged);
    // The countdown callback shows nothing while this flag is off, so it has to be set before the
    // first refresh.
    race().setRunningTimeFlag(true);
    // Started at 0 for 60 s (stored at 60), paused 5 s on the way.
    hold(held(Qiv3Enum::QSTART, 60), EventPtr(), 5 * Second, SSEnum::RUNNING_STATE);
    setNow(30);
    program->countdownRunningTimeCallback(0);
    ASSERT_EQ(single.count(), 1);
    // 30 s less the stored start at 60 s less the 5 s paused gives -35; zero therefore lies at 65
    // s, not at 60.
    EXPECT_EQ(single.at(0).at(0).toString(), shown(-35 * Second));
    EXPECT_TRUE(stopImpulses(buffers, base).isEmpty());
    setNow(64.9);
    program->countdownRunningTimeCallback(0);
    EXPECT_TRUE(tonesNow().isEmpty());
    setNow(65.1);
    program->countdownRunningTimeCallback(0);
    // A second refresh past zero checks that neither the tone nor the stop is repeated.
    setNow(66);
    program->countdownRunningTimeCallback(0);
    EXPECT_EQ(tonesNow(), QStringList{QStringLiteral("3686Hz/1000ms")});
    // The display ends on zero itself, not on the 0.1 s by which the refresh came late.
    EXPECT_EQ(single.last().at(0).toString(), shown(0));
    EXPECT_FALSE(race().runningTimeFlag());
    // The stop carries the calculated zero, 60 + 5 = 65 s, though the refresh that noticed it ran
    // at 65.1 s.
    EXPECT_EQ(stopImpulses(buffers, base), QStringList{QStringLiteral("65/0/65535")}) << "one stop, at zero";
}

TEST_F(RunningTimeTest, ARepeatingCountdownJumpsToTheCurrentPeriod)
{
    start(QStringLiteral("SS_CO"), [](UI::PrgSimpleStopwatch& p) {
        p.setIsSingleCountdown(false);
        p.setBaseTime(-10 * TicksPerSecond);
    });
    QSignalSpy single(program, &UI::PrgSimpleStopwatch::timeChanged);
    race().setRunningTimeFlag(true);
    // The start has to be a real event of the race file here, because the countdown moves it there
    // and firstStartAt() reads it back.
    EventPtr stored = race().eventsModel()->store(boost::none, 1, 1, Qiv3Enum::QSTART, 1, ticksAt(10),
                                                  EventFlags::START_BIT_FLAG);
    ASSERT_TRUE(stored);
    // Start and last event are the same one, so that the test can see both follow when the start
    // moves.
    hold(stored, stored, 0, SSEnum::RUNNING_STATE);

    // Exactly one period ended: one tone, the next period counts down.
    setNow(12);
    program->countdownRunningTimeCallback(0);
    EXPECT_EQ(tonesNow().size(), 1);
    // The start moves from 10 to 20 s, and 12 - 20 = -8.
    EXPECT_EQ(single.last().at(0).toString(), shown(-8 * Second));
    EXPECT_EQ(firstStartAt(), "20");
    ASSERT_TRUE(worker->startEvent());
    EXPECT_EQ(worker->startEvent()->Ticks(), boost::optional<qint64>(ticksAt(20)));
    EXPECT_EQ(worker->lastAcquiredEvent(), worker->startEvent()) << "the worker follows the move";

    // Left alone for three and a half periods: no tone for the skipped ones.
    setNow(55);
    // From the start at 20 s, the zeros at 20, 30, 40 and 50 s have passed by 55 s. One refresh
    // moves the start straight to 60 s, which leaves -5.
    program->countdownRunningTimeCallback(0);
    EXPECT_EQ(tonesNow().size(), 1);
    EXPECT_EQ(single.last().at(0).toString(), shown(-5 * Second));
    EXPECT_EQ(firstStartAt(), "60");
    EXPECT_TRUE(stopImpulses(buffers, base).isEmpty()) << "a repeating countdown never stops itself";
}

TEST_F(RunningTimeTest, ACountdownWithoutLengthCountsUp)
{
    start(QStringLiteral("SS_CO"), [](UI::PrgSimpleStopwatch& p) {
        p.setIsSingleCountdown(false);
        // With no length there is no period to end: 42 s after the start the time is simply +42,
        // and passing zero sounds no tone.
        p.setBaseTime(0);
    });
    QSignalSpy single(program, &UI::PrgSimpleStopwatch::timeChanged);
    race().setRunningTimeFlag(true);
    hold(held(Qiv3Enum::QSTART, 0), EventPtr(), 0, SSEnum::RUNNING_STATE);
    setNow(42);
    program->countdownRunningTimeCallback(0);
    ASSERT_EQ(single.count(), 1);
    EXPECT_EQ(single.at(0).at(0).toString(), shown(42 * Second));
    EXPECT_TRUE(tonesNow().isEmpty());

    // Without the race's running-time flag the countdown shows nothing.
    race().setRunningTimeFlag(false);
    program->countdownRunningTimeCallback(0);
    // Still the one signal from the refresh before the flag went off.
    EXPECT_EQ(single.count(), 1);
}

} // namespace
} // namespace Kx::Qiv3::Test

/*
 * These tests check the software countdown timer alone, and then the application's set of timers
 * driven by the scheduler's tick. Loading a timer starts it and each countDown() takes one off; at
 * the end it either stops at -1 with a signal or holds at 0, as setEmitTimerEnd() chose. The
 * application tests tick by hand and watch what follows when a board timer runs out: the next
 * queued command is shown, or the race's board flag is raised. Boards can be shown from another
 * thread, so the fixture records them under a mutex and the tests wait for them.
 */
#include "schedulerfixture.h"

#include "app/timersoftware.h"
#include "displayboard/runningdisplayboard.h"
#include "madeoutputs.h"
#include "testsupport.h"
#include "race/runningrace.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::RunningRace;
using UI::TimerSoftware;

// A count of -1 means stopped and 0 means run out and held; neither counts as running.
struct CountdownCase
{
    const char* name;
    bool emitTimerEnd;
    unsigned load;
    bool stopAfterLoad;
    int ticks;
    int expectedCount;
    bool expectedRunning;
    int expectedSignals;
};

// Googletest finds this by the type's namespace, so it must stay beside CountdownCase; without it
// a failure would print the raw bytes of the case.
void PrintTo(const CountdownCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimerSoftwareCountdown : public ::testing::TestWithParam<CountdownCase>
{
};

TEST_P(TimerSoftwareCountdown, CountsDownOncePerTick)
{
    const CountdownCase& c = GetParam();
    TimerSoftware timer;
    QSignalSpy ends(&timer, &TimerSoftware::timerEnd);
    timer.setEmitTimerEnd(c.emitTimerEnd);
    timer.setValue(c.load);
    if (c.stopAfterLoad)
        timer.stop();
    for (int i = 0; i < c.ticks; ++i)
        timer.countDown();
    EXPECT_EQ(timer.count(), c.expectedCount);
    EXPECT_EQ(timer.isRunning(), c.expectedRunning);
    EXPECT_EQ(ends.count(), c.expectedSignals);
}

// With the signal, 100 is at 1 after 99 ticks, and tick 100 stops it at -1 and signals once;
// further ticks do nothing. Without the signal it holds at 0. A load of 0 or 1 ends on the next
// tick alike. The tests are named by index because the case names contain spaces and commas, which
// googletest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    TimerSoftwareCases, TimerSoftwareCountdown,
    ::testing::Values(CountdownCase{"new timer is stopped", false, 0, true, 3, -1, false, 0},
                      CountdownCase{"100 with signal, one tick short", true, 100, false, 99, 1, true, 0},
                      CountdownCase{"100 with signal ends on tick 100", true, 100, false, 100, -1, false, 1},
                      CountdownCase{"signal comes once", true, 100, false, 150, -1, false, 1},
                      CountdownCase{"100 without signal holds at 0", false, 100, false, 100, 0, false, 0},
                      CountdownCase{"held at 0 stays there", false, 100, false, 130, 0, false, 0},
                      CountdownCase{"0 with signal ends on the next tick", true, 0, false, 1, -1, false, 1},
                      CountdownCase{"1 with signal ends on the next tick", true, 1, false, 1, -1, false, 1},
                      CountdownCase{"stopped right after loading", true, 100, true, 150, -1, false, 0}),
    [](const ::testing::TestParamInfo<CountdownCase>& testInfo) { return "Case" + std::to_string(testInfo.index); });

TEST(TimerSoftware, ValueWrapperReadsAndLoadsTheCount)
{
    TimerSoftware timer;
    EXPECT_EQ(timer.endValue(), -1);
    // Loading through the wrapper starts the timer just as setValue() does.
    timer.value->set(7);
    EXPECT_EQ(timer.value->get(), 7u);
    EXPECT_TRUE(timer.isRunning());
    timer.stop();
    EXPECT_EQ(timer.count(), timer.endValue());
}

// A reader that stops a timer run out does it in the same step: a count
// loaded between the read and the stop is never lost.
TEST(TimerSoftware, TakingTheCountStopsOnlyATimerRunOut)
{
    // The text "-" in taken stands for no count, which is what a stopped timer gives.
    struct Case
    {
        const char* name;
        unsigned load;
        int ticks;
        bool stop;
        const char* taken;
        int countAfter;
    };
    // No signal is asked for, so a timer run out waits at 0 for its reader. Loaded with 4 and
    // ticked four times, it gives 0 once and is then at -1. From 400, ten ticks leave 390, and
    // taking that does not disturb the count.
    const Case cases[] = {{"stopped", 5, 0, true, "-", -1},
                          {"running", 400, 10, false, "390", 390},
                          {"run out", 4, 4, false, "0", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimerSoftware timer;
        timer.setValue(c.load);
        if (c.stop)
            timer.stop();
        for (int i = 0; i < c.ticks; ++i)
            timer.countDown();
        const boost::optional<int> taken = timer.takeCount();
        EXPECT_EQ(taken ? std::to_string(*taken) : std::string("-"), c.taken);
        EXPECT_EQ(timer.count(), c.countAfter);
    }
}

// The receiver runs in the counting thread with the timer's lock held.
TEST(TimerSoftware, AReceiverMayUseTheTimerAgainFromTimerEnd)
{
    TimerSoftware timer;
    timer.setEmitTimerEnd(true);
    bool wasRunning = true;
    // The direct connection runs the receiver inside countDown(). It calls back into the same
    // timer, so the lock must allow its own thread in again.
    QObject::connect(
        &timer, &TimerSoftware::timerEnd, &timer,
        [&] {
            wasRunning = timer.isRunning();
            // The timer has to be stopped before the signal goes out; stopping it afterwards would
            // wipe out this new count.
            timer.setValue(3);
        },
        Qt::DirectConnection);
    timer.setValue(1);
    timer.countDown();
    EXPECT_FALSE(wasRunning) << "stopped when the signal comes";
    EXPECT_EQ(timer.count(), 3) << "the count loaded by the receiver stays";
    EXPECT_TRUE(timer.isRunning());
}

// The application's timers, counted down by the scheduler's tick.
class ApplicationTimers : public SchedulerFixture
{
protected:
    // The index must lie from 0 to Count - 1; outside that range timer() gives null, which is
    // dereferenced here.
    TimerSoftware& timer(int index) { return *application().softwareTimers().timer(index); }

    // The pointer returned belongs to the race, which the application keeps alive after the local
    // pointer is gone. It is valid until another race is set.
    UI::RunningDisplayboard* openRace(int programType)
    {
        auto race = QSharedPointer<RunningRace>::create();
        race->setProgramType(programType);
        race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>());
        application().setRunningRace(race);
        return UI::boardsOf(*race);
    }

    RunningRace& race() { return *application().runningRace(); }

    // The athletes the boards' pages show: board set and bib, in order.
    void recordShownAthletes(UI::RunningDisplayboard& displayboard)
    {
        // The recording function takes the place of the board's own pages, so a shown command ends
        // up in the list.
        UI::DisplayFunctionMap pages;
        pages.insert(0, [this](UI::DisplayboardCommand command, uint) {
            QMutexLocker lock(&m_shownMutex);
            m_shown.append({command.boardIndex, command.bibNumber.value_or(0)});
            return QVariant();
        });
        displayboard.replaceActiveBdispFunctions(pages);
    }
    bool hasShown(uint boardSet, uint bib)
    {
        QMutexLocker lock(&m_shownMutex);
        return m_shown.contains({boardSet, bib});
    }
    int shownCount()
    {
        QMutexLocker lock(&m_shownMutex);
        return m_shown.size();
    }

private:
    // Guards m_shown, which the page function fills from the thread that shows a board while the
    // test reads it.
    QMutex m_shownMutex;
    QVector<QPair<uint, uint>> m_shown;
};

TEST_F(ApplicationTimers, Has33TimersAtFixedIndices)
{
    EXPECT_EQ(application().softwareTimers().timer(-1), nullptr);
    EXPECT_EQ(application().softwareTimers().timer(UI::SoftwareTimers::Count), nullptr);
    for (int index = 0; index < UI::SoftwareTimers::Count; ++index) {
        ASSERT_NE(application().softwareTimers().timer(index), nullptr);
        EXPECT_FALSE(timer(index).isRunning());
    }
    EXPECT_NE(application().softwareTimers().timer(31), application().softwareTimers().timer(32));
}

TEST_F(ApplicationTimers, TheTickCountsEveryRunningTimerDown)
{
    timer(9).setEmitTimerEnd(true);
    QSignalSpy ends(&timer(9), &TimerSoftware::timerEnd);
    timer(9).setValue(100);
    // Without the signal, timer 32 is held at 0 after three ticks, while timer 9 goes on from 97
    // and ends on tick 100.
    timer(32).setValue(3);
    tick(3);
    EXPECT_EQ(timer(32).count(), 0);
    EXPECT_EQ(timer(9).count(), 97);
    tick(97);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(timer(9).count(), -1);
}

// A newer athlete replaces the one still queued behind a held result on
// board 0; board 1 keeps its own.
TEST_F(ApplicationTimers, QueuedAthletesOfBoard0AreDroppedBeforeANewOne)
{
    using UI::DisplayboardCommand;
    UI::RunningDisplayboard* displayboard = openRace(RunningRace::SingleStartProgram);
    recordShownAthletes(*displayboard);
    const boost::optional<qint64> noState;
    // Each set shows a result that holds it for 5 ticks, so the athlete sent next has to queue.
    for (int set : {0, 1}) {
        displayboard->sendCommand(set, DisplayboardCommand::SHOW_TIME, 12U, 1, Qiv3Enum::QSTOP, 0, 5U, 5U, noState,
                                  true);
        displayboard->sendCommand(set, DisplayboardCommand::SHOW_ATHLETE, 14U, 1, Qiv3Enum::QNO_LOGICAL_CHANNEL, 8,
                                  boost::none, boost::none, noState, true);
    }
    ASSERT_FALSE(displayboard->isQueueEmpty(0));
    displayboard->dropQueuedCommands(0, DisplayboardCommand::SHOW_ATHLETE);
    EXPECT_TRUE(displayboard->isQueueEmpty(0));
    EXPECT_FALSE(displayboard->isQueueEmpty(1));
    // Six ticks outlast both holds. Waiting for board 1 first gives the boards time to act before
    // board 0 is checked for the dropped athlete.
    tick(6);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasShown(1, 14); }, WaitMs));
    EXPECT_FALSE(hasShown(0, 14));
}

// A result held on a board set keeps the set's next command back until the
// scheduler's tick ends the hold; the set's execution task then shows it,
// once.
TEST_F(ApplicationTimers, AHeldBoardCommandIsShownWhenItsBoardTimerRunsOut)
{
    using UI::DisplayboardCommand;
    UI::RunningDisplayboard* displayboard = openRace(RunningRace::SingleStartProgram);
    recordShownAthletes(*displayboard);
    const boost::optional<qint64> noState;
    // Set 0 is held for 5 ticks and set 1 for 2, so their queued athletes must come at different
    // times.
    displayboard->sendCommand(0, DisplayboardCommand::SHOW_TIME, 12U, 1, Qiv3Enum::QSTOP, 0, 5U, 5U, noState, true);
    displayboard->sendCommand(1, DisplayboardCommand::SHOW_TIME, 13U, 1, Qiv3Enum::QSTOP, 0, 2U, 2U, noState, true);
    displayboard->sendCommand(0, DisplayboardCommand::SHOW_ATHLETE, 14U, 1, Qiv3Enum::QNO_LOGICAL_CHANNEL, 8,
                              boost::none, boost::none, noState, true);
    displayboard->sendCommand(1, DisplayboardCommand::SHOW_ATHLETE, 15U, 1, Qiv3Enum::QNO_LOGICAL_CHANNEL, 8,
                              boost::none, boost::none, noState, true);
    // Nothing holds the boards yet, so the two results are shown by the sending call itself and
    // need no wait.
    EXPECT_TRUE(hasShown(0, 12) && hasShown(1, 13));
    EXPECT_FALSE(displayboard->isQueueEmpty(0));
    EXPECT_FALSE(displayboard->isQueueEmpty(1));

    // Four ticks end the hold of set 1 but leave set 0 one tick short; the single tick below frees
    // it.
    tick(4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasShown(1, 15); }, WaitMs));
    EXPECT_FALSE(hasShown(0, 14));
    tick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasShown(0, 14); }, WaitMs));
    // Not held at 0: the task that showed the next command has also stopped the timer.
    EXPECT_EQ(timer(0).count(), -1);
    EXPECT_TRUE(displayboard->isQueueEmpty(0));
    tick(10);
    // Bibs 12, 13, 14 and 15, each shown once; ten more ticks repeat none of them.
    EXPECT_EQ(shownCount(), 4);
}

TEST_F(ApplicationTimers, WithoutARaceABoardTimerStaysAtZero)
{
    // There is no race to take the count when it runs out, so the timer holds at 0 and does not go
    // on to -1.
    timer(0).setValue(5);
    tick(10);
    EXPECT_EQ(timer(0).count(), 0);
}

TEST_F(ApplicationTimers, BoardZeroFreeAgainRaisesTheBoardFlagOnlyInSimpleStopwatch)
{
    for (int program : {int(RunningRace::SimpleStopwatchProgram), int(RunningRace::SingleStartProgram)}) {
        // Each pass opens a new race, so a flag raised in the first cannot be mistaken for one
        // raised in the second.
        openRace(program);
        // From 2, the first tick leaves 1 and the flag down; the second reaches 0, which raises
        // the flag in the simple stopwatch program and not in the other.
        timer(0).setValue(2);
        tick();
        EXPECT_FALSE(race().raceBoardFlag());
        tick();
        EXPECT_EQ(race().raceBoardFlag(), program == RunningRace::SimpleStopwatchProgram) << program;
    }
}

TEST_F(ApplicationTimers, StopAllStopsEveryTimer)
{
    // Every timer is loaded first, because an unused one is at -1 anyway and would prove nothing.
    for (int index = 0; index < UI::SoftwareTimers::Count; ++index)
        timer(index).setValue(50);
    application().softwareTimers().stopAll();
    for (int index = 0; index < UI::SoftwareTimers::Count; ++index)
        EXPECT_EQ(timer(index).count(), -1) << index;
}

} // namespace
} // namespace Kx::Qiv3::Test

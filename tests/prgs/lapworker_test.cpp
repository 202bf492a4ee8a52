// The lap worker of the single-start program on real races of a real race
// file: lap impulses taken from the lap buffer are stored for the right
// athlete, lap and run in both lap modes, or skipped, or left to the start
// light; the line lock; the held lap time; the lap line and its texts; the
// mailbox commands and the states they lead to; the slots of the lap area.
#include "lapworkerfixture.h"

#include "devices/sema.h"
#include "madeoutputs.h"

#include <boost/optional/optional_io.hpp>

#include <QSignalSpy>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using UI::LapThread;
using UI::SingleStartWorker;
using K = Qiv3Enum;

constexpr qint64 Lap = LAP_BIT_FLAG;
// Ticks in one second: 95 seconds are 95 * 50000 = 4750000 ticks, which added to 10:00 read as
// 10:01:35.
constexpr qint64 Second = 50000;
constexpr uint Generic = K::QLAP_GENERIC;

// Worked out when the program starts, because it depends on the current date. The event times in
// these tests are offsets from it.
const qint64 At10 = UI::DateTime::qDateTimeToTicks(QDateTime(QDate::currentDate(), QTime(10, 0)));

// Every table's case is named by its name.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os)
{
    // The return type names c.name, so this overload drops out for types without such a member and
    // their printing is left alone. The comma makes the type that of the stream.
    return os << c.name;
}

// GoogleTest puts this after the test's name, so the names of a table must be unique and made of
// letters and digits.
const auto CaseName = [](const auto& param) { return std::string(param.param.name); };

// Twenty athletes started a minute apart in run 1.
class LapRaceTest : public LapWorkerTest
{
protected:
    UI::PrgSingleStart& openWithStarts(uint currentRun = 1)
    {
        // The race has to be open before the starts can be stored. The program is returned so that
        // a test can set lap mode or skip mode in the same statement.
        UI::PrgSingleStart& prg = open(currentRun);
        storeStartedAthletes(20);
        return prg;
    }

    // A result as the time calculation gives it for a lap.
    static UI::EventTimes lapResult(uint bib, uint lap, boost::optional<qint64> net, boost::optional<qint64> lapTime,
                                    boost::optional<qint64> total = boost::none)
    {
        // The three times are set separately and may be missing, because the time shown depends on
        // the display mode and on which of them exist. Run 1 is fixed, as the tests using this
        // helper have their line in run 1.
        UI::EventTimes result;
        result.bibNumber = bib;
        result.run = 1;
        result.logicalChannel = lap;
        result.netTime = net;
        result.lapTime = lapTime;
        result.totalTime = total;
        return result;
    }
};

// --- Lap assignment ---

struct AssignmentCase
{
    const char* name;
    // Also decides the confirming state expected below: AUTO_LAP or MANUAL_LAP.
    SIEnum::LapMode mode;
    // The lap line.
    uint lapBib;
    uint lapChannel;
    // The impulse.
    uint carriedBib;
    // The lap the impulse came in on; the generic lap stands for an impulse that does not say
    // which lap it is.
    uint channel;
    StoredLap expected;
    // The state that waits for the confirmation of the stored lap.
    int state;
};

// 300 seconds after 10:00, that is 10:05:00.
const qint64 ImpulseAt = At10 + 300 * Second;

// clang-format off
const AssignmentCase AssignmentCases[] = {
    // Automatic: an impulse without bib goes to the lap line's athlete on
    // the lap line's lap only; a generic lap becomes that lap.
    {"AutoSameLap", SIEnum::LAP_MODE_AUTO, 12, 3, 0, 3, {12, 1, 3, Lap, ImpulseAt}, LapThread::AUTO_LAP},
    {"AutoGenericTakesTheLineLap", SIEnum::LAP_MODE_AUTO, 12, 3, 0, Generic, {12, 1, 3, Lap, ImpulseAt},
     LapThread::AUTO_LAP},
    {"AutoOtherLapHasNoBib", SIEnum::LAP_MODE_AUTO, 12, 3, 0, 5, {0, 1, 5, Lap, ImpulseAt}, LapThread::AUTO_LAP},
    {"AutoWithoutLapBib", SIEnum::LAP_MODE_AUTO, 0, 3, 0, 3, {0, 1, 3, Lap, ImpulseAt}, LapThread::AUTO_LAP},
    {"AutoGenericWithoutLapBibStaysGeneric", SIEnum::LAP_MODE_AUTO, 0, 3, 0, Generic,
     {0, 1, Generic, Lap, ImpulseAt}, LapThread::AUTO_LAP},
    {"AutoCarriedBib", SIEnum::LAP_MODE_AUTO, 12, 3, 7, 2, {7, 1, 2, Lap, ImpulseAt}, LapThread::AUTO_LAP},
    // Manual: the carried bib, else the lap line's, whatever the lap.
    {"ManualLapBib", SIEnum::LAP_MODE_MANUAL, 12, 3, 0, 5, {12, 1, 5, Lap, ImpulseAt}, LapThread::MANUAL_LAP},
    {"ManualCarriedBib", SIEnum::LAP_MODE_MANUAL, 12, 3, 7, 5, {7, 1, 5, Lap, ImpulseAt}, LapThread::MANUAL_LAP},
    {"ManualGenericKeepsItsLap", SIEnum::LAP_MODE_MANUAL, 12, 3, 0, Generic, {12, 1, Generic, Lap, ImpulseAt},
     LapThread::MANUAL_LAP},
    {"ManualWithoutAnyBib", SIEnum::LAP_MODE_MANUAL, 0, 1, 0, 2, {0, 1, 2, Lap, ImpulseAt}, LapThread::MANUAL_LAP},
};
// clang-format on

class LapAssignment : public LapRaceTest, public ::testing::WithParamInterface<AssignmentCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapAssignment, ::testing::ValuesIn(AssignmentCases),
                         CaseName);

TEST_P(LapAssignment, StoresTheImpulseForTheRightAthleteAndLapAndConfirmsItNext)
{
    const AssignmentCase& c = GetParam();
    // The mode is set before the worker is made, because its start already settles the line by
    // that mode.
    openWithStarts().setLapMode(c.mode);
    DrivenLap& lap = worker(c.lapBib, c.lapChannel);
    // The impulse only lies in the buffer here; the command below makes the worker fetch it.
    lapImpulse(ImpulseAt, c.carriedBib, c.channel);

    lap.take(SingleStartWorker::NewEventCommand);

    const std::vector<StoredLap> laps = storedLaps();
    // Stops the test if nothing was stored, as front() needs an element.
    ASSERT_EQ(laps.size(), 1U);
    // With 12 on lap 3 in automatic mode, a generic impulse without bib is stored as bib 12, lap
    // 3. One on lap 5 keeps its lap but gets bib 0. In manual mode the same impulse on lap 5 goes
    // to 12.
    EXPECT_EQ(laps.front(), c.expected);
    EXPECT_EQ(lap.workerState(), c.state);
    EXPECT_EQ(lap.previousState(), SingleStartWorker::IDLE);
    // The stored lap is kept as the current event, because the next state confirms this one and
    // does not look for it again.
    ASSERT_TRUE(lap.currentLapEvent());
    EXPECT_EQ(lap.currentLapEvent()->BibNumber(), c.expected.bib);
    EXPECT_EQ(lap.currentLapEvent()->LogicalChannel(), c.expected.lap);
    // The impulse must leave the buffer, or it would be stored a second time.
    EXPECT_EQ(RawEventsListModel::bufferSize(LapBuffer), 0);
}

// Without a race run a carried bib is stored in the run the athlete is on
// course in, which the lap line takes.
TEST_F(LapRaceTest, ACarriedBibWithoutARaceRunTakesTheRunTheAthleteIsIn)
{
    // Without a race run the run has to come from the athlete's own events.
    open(0);
    storeEvent(7, 1, K::QSTART, At10, START_BIT_FLAG);
    // The finish closes run 1, so the start stored next leaves run 2 as the one the athlete is
    // still on course in.
    storeEvent(7, 1, K::QSTOP, At10 + 100 * Second, STOP_BIT_FLAG);
    storeEvent(7, 2, K::QSTART, At10 + 200 * Second, START_BIT_FLAG);
    // The line is empty and in run 1, which makes the change to run 2 visible at the end.
    DrivenLap& lap = worker(0, 1, 1);
    lapImpulse(At10 + 260 * Second, 7, 1);

    lap.take(SingleStartWorker::NewEventCommand);

    ASSERT_EQ(storedLaps().size(), 1U);
    // The bib carried by the impulse is used although nobody is on the line, and the run is 2, not
    // the line's 1.
    EXPECT_EQ(storedLaps().front(), (StoredLap{7, 2, 1, Lap, At10 + 260 * Second}));
    EXPECT_EQ(lap.lapRun(), 2U);
}

// An impulse the event handler put back in the buffer when the store failed
// is not lost: a lap mode that numbers no lap keeps it as skipped.
TEST_F(LapRaceTest, AnImpulseIsNeverDroppedWithoutARecord)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);
    // A lap mode out of range, as a damaged setting could give.
    program().setLapMode(SIEnum::MAX_LAP_MODE);
    lapImpulse(ImpulseAt, 0, 3);

    lap.take(SingleStartWorker::NewEventCommand);

    ASSERT_EQ(storedLaps().size(), 1U);
    // Only the skipped bit is tested; the other flags of the record are left open.
    EXPECT_NE(storedLaps().front().flag & SKIPPED_FLAG, 0);
    // A skipped impulse has nothing to confirm, so the worker goes back to rest.
    EXPECT_EQ(lap.workerState(), SingleStartWorker::IDLE);
}

// --- Skip rules ---

struct SkipCase
{
    const char* name;
    SIEnum::SkipMode skipMode;
    // Whether the edit menu is open, in which an impulse without a bib of its own is skipped.
    bool isInEdit;
    // The bib on the lap line; it matters in semi-automatic mode, where 0 means that nobody is
    // selected.
    uint lapBib;
    // The bib the impulse brings along, with 0 for none. It saves an impulse in the edit menu, but
    // not in semi-automatic mode with an empty line.
    uint carriedBib;
    bool isSkipped;
};

// clang-format off
const SkipCase SkipCases[] = {
    {"SkipAuto", SIEnum::SKIP_AUTO, false, 12, 0, true},
    {"SkipAll", SIEnum::SKIP_ALL, false, 12, 5, true},
    {"EditMenuWithoutBib", SIEnum::NO_AUTOSKIP, true, 12, 0, true},
    {"EditMenuWithBib", SIEnum::NO_AUTOSKIP, true, 12, 5, false},
    {"SemiAutoWithoutLapBib", SIEnum::SKIP_SEMIAUTO, false, 0, 0, true},
    {"SemiAutoWithoutLapBibEvenCarried", SIEnum::SKIP_SEMIAUTO, false, 0, 5, true},
    {"SemiAutoWithLapBib", SIEnum::SKIP_SEMIAUTO, false, 12, 0, false},
    {"NoSkip", SIEnum::NO_AUTOSKIP, false, 0, 0, false},
};
// clang-format on

class LapSkipRules : public LapRaceTest, public ::testing::WithParamInterface<SkipCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapSkipRules, ::testing::ValuesIn(SkipCases),
                         CaseName);

TEST_P(LapSkipRules, StoresTheImpulseAsSkippedOrForConfirmation)
{
    const SkipCase& c = GetParam();
    UI::PrgSingleStart& prg = openWithStarts();
    // The rules are set before the impulse is put in the buffer, since they apply when the worker
    // takes it.
    prg.setAutoSkip(c.skipMode);
    prg.setIsInEdit(c.isInEdit);
    DrivenLap& lap = worker(c.lapBib, 3);
    lapImpulse(ImpulseAt, c.carriedBib, 3);

    lap.take(SingleStartWorker::NewEventCommand);

    const std::vector<StoredLap> laps = storedLaps();
    ASSERT_EQ(laps.size(), 1U) << "the impulse is always kept";
    EXPECT_EQ(laps.front().run, 1);
    EXPECT_EQ(laps.front().lap, 3);
    EXPECT_EQ(laps.front().ticks, ImpulseAt);
    // The expression turns the bit into a truth value to compare with the case.
    // SemiAutoWithoutLapBibEvenCarried is the telling row: bib 5 is carried, but the line is
    // empty, so the impulse is skipped.
    EXPECT_EQ((laps.front().flag & SKIPPED_FLAG) != 0, c.isSkipped);
    // A skipped lap needs no confirmation and leaves the worker idle. One that is kept waits in
    // AUTO_LAP, because no lap mode is set here and the opened program works in automatic mode.
    EXPECT_EQ(lap.workerState(), c.isSkipped ? int(SingleStartWorker::IDLE) : int(LapThread::AUTO_LAP));
    // The skipped impulse is reported with one record "S"; one that waits for confirmation sends
    // nothing yet.
    EXPECT_EQ(serialKinds(), c.isSkipped ? QStringLiteral("S") : QString());
}

// --- Start light and line lock ---

// The light takes a start gate's input over (judged against the race's
// start while no sequence runs): nothing is stored for the lap.
TEST_F(LapRaceTest, TheStartLightTakesTheImpulseOfItsLineAndNothingIsStored)
{
    openWithStarts();
    UI::lightOf(race())->setSetTimeFalseStart(100);
    DrivenLap& lap = worker(12, 3);
    // The channel is a start gate's, not a lap's, so the start light claims the impulse before a
    // lap is made of it.
    lapImpulse(ImpulseAt, 0, 0xFFF7);

    lap.take(SingleStartWorker::NewEventCommand);

    // REFRESH instead of AUTO_LAP shows that there is nothing to confirm.
    EXPECT_EQ(lap.workerState(), SingleStartWorker::REFRESH);
    EXPECT_EQ(lap.previousState(), SingleStartWorker::IDLE);
    EXPECT_TRUE(storedLaps().empty());
    // The light has judged exactly this one impulse, which is what separates it from one thrown
    // away.
    EXPECT_EQ(UI::lightOf(race())->checkedEvents(), 1);
    EXPECT_EQ(RawEventsListModel::bufferSize(LapBuffer), 0);
    // Runs the states that remain until the worker is idle again.
    lap.settle();
    EXPECT_EQ(lap.workerState(), SingleStartWorker::IDLE);
    // The athlete on the line is still waiting for his lap, so the light's impulse must not remove
    // him.
    EXPECT_EQ(lap.lapNumber(), 12U);
}

TEST_F(LapRaceTest, AnImpulseLocksTheAssignedLinesUnlessItWasHeldByALock)
{
    UI::PrgSingleStart& prg = openWithStarts();
    // With this setting, the lines are locked after an impulse has been taken.
    prg.setIsBreakLineAfterEvent(true);
    race().setLineStatusLap(3, true);
    // Stands in for the real line lock: the switch writes to it and the source reads from it.
    std::set<int> lockedFamilies;
    race().setLineLockSource([&](UI::RunningRace::LineFamily family) { return lockedFamilies.count(family) > 0; });
    race().setLineLockSwitch([&](UI::RunningRace::LineFamily family, bool locked) {
        if (locked)
            lockedFamilies.insert(family);
        else
            lockedFamilies.erase(family);
    });
    DrivenLap& lap = worker(12, 3);

    // The mark says that a lock had held this impulse back. It is stored, but must not lock the
    // lines anew.
    lapImpulse(ImpulseAt, 0, 3, QWAS_LOCKED);
    lap.take(SingleStartWorker::NewEventCommand);
    EXPECT_TRUE(lockedFamilies.empty());

    // The first impulse left the worker waiting for a confirmation. It is set back by hand so that
    // the second is taken from rest as well.
    lap.setWorkerState(SingleStartWorker::IDLE);
    // One second later, and without the mark, so this impulse has to lock the lap lines.
    lapImpulse(ImpulseAt + Second, 0, 3);
    lap.take(SingleStartWorker::NewEventCommand);
    EXPECT_EQ(lockedFamilies.count(UI::RunningRace::LapLines), 1U);
    // Locking decides only about the lines; both impulses are kept as laps.
    EXPECT_EQ(storedLaps().size(), 2U);
    // The functions refer to a local of this test, so they are removed before it goes out of
    // scope.
    race().setLineLockSource(nullptr);
    race().setLineLockSwitch(nullptr);
}

// --- The held lap time ---

TEST_F(LapRaceTest, ANewImpulseEndsAHeldLapTimeBeforeItIsAssigned)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);
    // The second argument asks for the time to be held, which starts the display timer. The worker
    // now shows 12 on lap 3 as a past result.
    ASSERT_TRUE(lap.showLapTime(lapResult(12, 3, 95 * Second, 40 * Second), true));
    ASSERT_TRUE(lap.isLapTimeHeld());
    ASSERT_TRUE(isLapDisplayTimerRunning());
    lapImpulse(ImpulseAt, 0, 3);

    lap.take(SingleStartWorker::NewEventCommand);

    // The lap line was let go: the impulse finds no athlete on it.
    EXPECT_FALSE(isLapDisplayTimerRunning());
    EXPECT_FALSE(lap.isLapTimeHeld());
    EXPECT_EQ(lap.shownBibNumber(), boost::none);
    EXPECT_EQ(lap.shownLapChannel(), boost::none);
    EXPECT_EQ(lapTimeTexts.last(), QString());
    ASSERT_EQ(storedLaps().size(), 1U);
    // The impulse matches the line's old lap 3, but 12 is not given a second lap: ending the hold
    // emptied the line first, so bib 0 is stored. The other order would have booked it to 12.
    EXPECT_EQ(storedLaps().front(), (StoredLap{0, 1, 3, Lap, ImpulseAt}));
    // An empty line falls back to lap 1, although it stood on lap 3.
    EXPECT_EQ(lap.lapChannel(), 1U);
}

TEST_F(LapRaceTest, AHeldLapTimeRunsOutIntoAnEmptyLine)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);
    // Writes the line's fields without sending the bib, so that the later check for an empty line
    // starts from a filled one.
    lap.setLapLine(12, 1, 3, false);
    ASSERT_TRUE(lap.showLapTime(lapResult(12, 3, 95 * Second, 40 * Second), true));
    // The timer is loaded once, with the display time set in the program.
    EXPECT_EQ(loadedCounts[LapDisplayTimer], (std::vector<uint>{program().lapDisplayTime()}));
    EXPECT_EQ(lap.shownBibNumber(), boost::optional<uint>(12));
    EXPECT_EQ(lap.shownLapChannel(), boost::optional<uint>(3));

    // Acts out the end of the timer, so the test does not have to wait for the display time.
    runOutLapDisplayTimer();

    // The fields are the bib, the lap, the time, the rank and the run. Number and lap go back to 0
    // and 1, the time is blank and the run stays.
    EXPECT_EQ(lapLine(), (LapLine{"0", "1", "", "", "1"}));
    EXPECT_EQ(lap.lapNumber(), 0U);
    EXPECT_EQ(lap.lapChannel(), 1U);
    EXPECT_FALSE(lap.isLapTimeHeld());
    EXPECT_EQ(lap.shownBibNumber(), boost::none);
}

// The worker ended the hold and showed another line; the timer's end that
// was already on its way must not empty that line.
TEST_F(LapRaceTest, ATimerEndAfterTheWorkerEndedTheHoldLeavesTheLineAlone)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);
    ASSERT_TRUE(lap.showLapTime(lapResult(12, 3, 95 * Second, 40 * Second), true));
    // The first call ends the hold and says so with true. The call at the end of the test finds
    // nothing to end and gives false.
    ASSERT_TRUE(lap.endHeldLapTime());
    lap.setLapLine(15, 1, 2, false);

    // The timer's end arrives late, after 15 has been put on the line. The worker has to see that
    // no hold is left and do nothing.
    runOutLapDisplayTimer();

    EXPECT_EQ(lapLine().bib, "15");
    EXPECT_EQ(lapLine().lap, "2");
    EXPECT_EQ(lap.lapNumber(), 15U);
    EXPECT_FALSE(lap.endHeldLapTime()) << "nothing held any more";
}

struct LapTimeCase
{
    const char* name;
    K::DisplayMode mode;
    // Zero means that totals are shown as they are; 2 makes the mode for totals show the run's
    // time instead.
    uint bestTimeOfRuns;
    boost::optional<qint64> net;
    boost::optional<qint64> lapTime;
    boost::optional<qint64> total;
    // The time shown, in seconds; none: nothing shown.
    boost::optional<qint64> shownSeconds;
};

// clang-format off
const LapTimeCase LapTimeCases[] = {
    {"TotalTakesTheTotal", K::SHOW_TOTAL, 0, 95 * Second, 40 * Second, 300 * Second, qint64(300)},
    {"TotalWithBestOfRunsTakesTheRun", K::SHOW_TOTAL, 2, 95 * Second, 40 * Second, 300 * Second, qint64(95)},
    {"TotalWithoutTotalTakesTheRun", K::SHOW_TOTAL, 0, 95 * Second, 40 * Second, boost::none, qint64(95)},
    {"LapTakesTheLap", K::SHOW_LAP, 0, 95 * Second, 40 * Second, boost::none, qint64(40)},
    {"LapWithoutLapTakesTheRun", K::SHOW_LAP, 0, 95 * Second, boost::none, boost::none, qint64(95)},
    {"RunTakesTheRun", K::SHOW_MANCHE, 0, 95 * Second, 40 * Second, 300 * Second, qint64(95)},
    {"RunWithoutTimeShowsNothing", K::SHOW_MANCHE, 0, boost::none, 40 * Second, boost::none, boost::none},
    {"GroupModeShowsNothing", K::SHOW_GROUP, 0, 95 * Second, 40 * Second, 300 * Second, boost::none},
};
// clang-format on

class LapTimeDisplay : public LapRaceTest, public ::testing::WithParamInterface<LapTimeCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapTimeDisplay, ::testing::ValuesIn(LapTimeCases),
                         CaseName);

TEST_P(LapTimeDisplay, ShowsTheTimeOfTheDisplayModeAndHoldsIt)
{
    const LapTimeCase& c = GetParam();
    openWithStarts();
    // Mode and best-of-runs setting decide which of the three times is taken, so both are set
    // before the time is shown.
    race().setDisplayMode(c.mode);
    race().setBestTimeOfRuns(c.bestTimeOfRuns);
    DrivenLap& lap = worker(12, 3);
    clearLapTexts();

    const bool shown = lap.showLapTime(lapResult(12, 3, c.net, c.lapTime, c.total), true);

    // The return value tells whether a time was shown. In the mode for laps a missing lap time
    // falls back to the run's 95 seconds, but in the mode for runs a missing run time is not
    // replaced by the lap's 40.
    EXPECT_EQ(shown, bool(c.shownSeconds));
    ASSERT_FALSE(lapTimeTexts.isEmpty());
    // Built from the race's own precision, so the expected text follows that setting instead of
    // fixing the number of decimals.
    const uint format = race().timePrecision() | 0x2060U;
    EXPECT_EQ(lapTimeTexts.last(),
              c.shownSeconds ? UI::DateTime::displayTime(*c.shownSeconds * Second, format, false) : QString());
    // Held either way, for no time at all when nothing was shown.
    EXPECT_EQ(loadedCounts[LapDisplayTimer],
              (std::vector<uint>{c.shownSeconds ? program().lapDisplayTime() : 0U}));
    // The held athlete and lap are noted even when no time was found for them.
    EXPECT_EQ(lap.shownBibNumber(), boost::optional<uint>(12));
    EXPECT_EQ(lap.shownLapChannel(), boost::optional<uint>(3));
}

TEST_F(LapRaceTest, ALapTimeShownWithoutHoldingLoadsNoTimer)
{
    openWithStarts();
    race().setDisplayMode(K::SHOW_LAP);
    DrivenLap& lap = worker(12, 3);

    EXPECT_TRUE(lap.showLapTime(lapResult(12, 3, 95 * Second, 40 * Second), false));

    // 40 * 50000 ticks are 40 seconds. The mode shows the lap's time, not the 95 seconds of the
    // run; the blanks belong to the text.
    EXPECT_EQ(lapTimeTexts.last(), QStringLiteral("      40.00   "));
    EXPECT_TRUE(loadedCounts.empty());
    // Without a hold the worker remembers no athlete or lap either, so a later impulse has nothing
    // to end.
    EXPECT_FALSE(lap.isLapTimeHeld());
    EXPECT_EQ(lap.shownBibNumber(), boost::none);
}

// --- The lap line ---

TEST_F(LapRaceTest, TheLapFieldShowsLapsTheGenericLapAndKeepsItsTextForTheFinish)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);
    clearLapTexts();

    lap.showLapChannel(4U);
    EXPECT_EQ(lapTexts.last(), QStringLiteral("4"));
    // The generic lap has no number to show, so the field gets the letter G while the worker keeps
    // the special channel value.
    lap.showLapChannel(Generic);
    EXPECT_EQ(lapTexts.last(), QStringLiteral("G"));
    EXPECT_EQ(lap.lapChannel(), Generic);
    lap.showLapChannel(uint(K::QSTOP));
    EXPECT_EQ(lapTexts, (QStringList{"4", "G"})) << "the finish keeps the lap shown before it";
    // The worker's channel does change to the finish, although the field still shows the text
    // before it. Text and channel may thus differ here.
    EXPECT_EQ(lap.lapChannel(), uint(K::QSTOP));
    // No value is treated as lap 1, both in the field and in the worker.
    lap.showLapChannel(boost::none);
    EXPECT_EQ(lapTexts.last(), QStringLiteral("1"));
    EXPECT_EQ(lap.lapChannel(), 1U);
}

TEST_F(LapRaceTest, TheEventTimeIsItsTimeOfDay)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);
    const EventPtr stored = storeEvent(12, 1, 3, At10 + 95 * Second);

    lap.showEventTime(stored);
    EXPECT_EQ(lapTimeTexts.last(), UI::DateTime::displayTime(At10 + 95 * Second, race().timePrecision() | 0x4000U));
    // Checks the result against a fixed text as well: 95 seconds after 10:00 are 1 minute and 35
    // seconds. The comparison above alone would also accept an error common to both sides.
    EXPECT_TRUE(lapTimeTexts.last().startsWith(QStringLiteral("10:01:35"))) << lapTimeTexts.last().toStdString();
    EXPECT_EQ(lap.shownTimeEvent(), stored);

    // A null event is allowed: it blanks the field and makes the worker forget the event shown
    // before.
    lap.showEventTime(EventPtr());
    EXPECT_EQ(lapTimeTexts.last(), QString());
    EXPECT_FALSE(lap.shownTimeEvent());
}

struct LapLineCase
{
    const char* name;
    // Zero stands for a race without a current run, in which the line may have a run of its own.
    uint currentRun;
    uint bib;
    uint run;
    uint lap;
    // Allows the bib to be sent; it still goes out only if the athlete on the line changes.
    bool send;
    // The dash in the third field means that the time field was not written at all, while an empty
    // text means that it was blanked. The latter happens when the line is emptied.
    LapLine shown;
    uint lapRunAfter;
    std::vector<uint> sentBibs;
};

// The worker starts with bib 12 on lap 3 in run 1.
// clang-format off
const LapLineCase LapLineCases[] = {
    {"AnotherAthleteIsSent", 1, 15, 1, 2, true, {"15", "2", "-", "", "1"}, 1, {15}},
    {"AnotherAthleteNotSent", 1, 15, 1, 2, false, {"15", "2", "-", "", "1"}, 1, {}},
    {"TheSameAthleteIsNotSentAgain", 1, 12, 1, 4, true, {"12", "4", "-", "", "1"}, 1, {}},
    {"AGenericLap", 1, 15, 1, Generic, true, {"15", "G", "-", "", "1"}, 1, {15}},
    {"NoAthleteShowsTheRaceRun", 2, 0, 5, 4, true, {"0", "1", "", "", "2"}, 2, {0}},
    {"NoAthleteWithoutRaceRunShowsTheLineRun", 0, 0, 5, 4, true, {"0", "1", "", "", "1"}, 1, {0}},
    {"ARunOfItsOwn", 0, 15, 3, 2, true, {"15", "2", "-", "", "3"}, 3, {15}},
};
// clang-format on

class LapLineSetting : public LapRaceTest, public ::testing::WithParamInterface<LapLineCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapLineSetting, ::testing::ValuesIn(LapLineCases),
                         CaseName);

TEST_P(LapLineSetting, ShowsTheLineAndSendsANewAthlete)
{
    const LapLineCase& c = GetParam();
    openWithStarts(c.currentRun);
    DrivenLap& lap = worker(12, 3, 1);
    // Making the worker may have put the race's run on the line. It is set back to 1 so that the
    // case with race run 2 shows a change.
    lap.setLapRun(1);
    clearLapTexts();
    // The worker's start may have sent a bib, so only those after this point are looked at.
    const int sentBefore = serial.sentBibNumbers().size();

    lap.setLapLine(c.bib, c.run, c.lap, c.send);

    EXPECT_EQ(lapLine(), c.shown);
    EXPECT_EQ(lap.lapNumber(), c.bib);
    // Without an athlete the lap passed in is ignored: the cases with bib 0 pass lap 4 and end on
    // lap 1.
    EXPECT_EQ(lap.lapChannel(), c.bib != 0 ? c.lap : 1U);
    // Without an athlete the run passed in, 5, is ignored too: the line takes the race's run 2, or
    // keeps its own run 1 if the race has none. With an athlete and no race run, the 3 passed in
    // is used.
    EXPECT_EQ(lap.lapRun(), c.lapRunAfter);
    const QVector<uint> sent = serial.sentBibNumbers().mid(sentBefore);
    // Emptying the line counts as a change and sends bib 0. Setting 12 again, even on another lap,
    // sends nothing.
    EXPECT_EQ(std::vector<uint>(sent.begin(), sent.end()), c.sentBibs);
}

// --- Commands ---

struct RefreshCommandCase
{
    const char* name;
    SIEnum::LapMode mode;
    SIEnum::SkipMode skipMode;
    // The states passed through in order, without the idle state at the end.
    std::vector<int> states;
};

// clang-format off
const RefreshCommandCase RefreshCommandCases[] = {
    {"AutoSettlesTheLine", SIEnum::LAP_MODE_AUTO, SIEnum::NO_AUTOSKIP,
     {SingleStartWorker::NEXT_NUMBER, SingleStartWorker::REFRESH}},
    {"ManualOnlyRefreshes", SIEnum::LAP_MODE_MANUAL, SIEnum::NO_AUTOSKIP, {SingleStartWorker::REFRESH}},
    {"SemiAutoOnlyRefreshes", SIEnum::LAP_MODE_AUTO, SIEnum::SKIP_SEMIAUTO, {SingleStartWorker::REFRESH}},
};
// clang-format on

class LapRefreshCommand : public LapRaceTest, public ::testing::WithParamInterface<RefreshCommandCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapRefreshCommand, ::testing::ValuesIn(RefreshCommandCases),
                         CaseName);

TEST_P(LapRefreshCommand, RunsTheStatesOfTheLapMode)
{
    const RefreshCommandCase& c = GetParam();
    UI::PrgSingleStart& prg = openWithStarts();
    prg.setLapMode(c.mode);
    prg.setAutoSkip(c.skipMode);
    DrivenLap& lap = worker(12, 3);

    // In automatic mode the line is settled by NEXT_NUMBER before the refresh. Manual mode and
    // semi-automatic skipping leave that state out, so the athlete chosen by hand is not replaced.
    EXPECT_EQ(command(SingleStartWorker::RefreshCommand), c.states);
    EXPECT_EQ(lap.workerState(), SingleStartWorker::IDLE);
    EXPECT_EQ(lap.lapNumber(), 12U);
    // The refresh also asks for the race's boards to be drawn again.
    EXPECT_TRUE(race().raceBoardFlag());
}

// What the last confirmation decided is forgotten on the next command.
TEST_F(LapRaceTest, ACommandForgetsThePendingKeyAndTheCopyMark)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);
    // These three values are leftovers of an earlier confirmation. If they survived, the new
    // command could act on a key that was meant for another lap.
    lap.setPendingKey(K::QKEY_F4);
    lap.setIsCopyPending(true);
    lap.setPreviousState(LapThread::MANUAL_LAP);

    lap.take(SingleStartWorker::EventChangedCommand);

    EXPECT_EQ(lap.pendingKey(), 0);
    EXPECT_FALSE(lap.isCopyPending());
    EXPECT_EQ(lap.previousState(), SingleStartWorker::IDLE);
    // The states have not run yet: take() only chooses the first of them.
    EXPECT_EQ(lap.workerState(), SingleStartWorker::NEXT_NUMBER);
}

// The entry starts from the athlete on the line when the command came,
// whatever the line shows by the time it opens.
TEST_F(LapRaceTest, TheNumberEntryCommandOpensTheEntryOnTheLineAthlete)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);

    // The number is remembered at this moment, together with the change of state.
    lap.take(SingleStartWorker::NumberEntryCommand);
    EXPECT_EQ(lap.workerState(), SingleStartWorker::NUMBER_ENTRY);
    EXPECT_EQ(lap.previousState(), SingleStartWorker::IDLE);
    // Changes the line between the command and the opening of the entry, as another event could
    // do.
    lap.setLapNumber(15);
    lap.step();

    ASSERT_FALSE(lapKeypad->offered.empty());
    // The 12 of the command is offered, not the 15 that the line holds by now.
    EXPECT_EQ(lapKeypad->offered.front().initial, 12U);
}

// --- NEXT_NUMBER and REFRESH ---

struct NextNumberCase
{
    const char* name;
    SIEnum::LapMode mode;
    // Whether bib 12 has a lap 3 stored, and whether his lap time is held.
    bool hasLap;
    // A held time keeps the line as it is, even though its lap is stored.
    bool isHeld;
    LapLine shown;
    uint lapNumberAfter;
};

// clang-format off
const NextNumberCase NextNumberCases[] = {
    // A manual line whose lap is stored is done with: the line empties.
    {"ManualLapStored", SIEnum::LAP_MODE_MANUAL, true, false, {"0", "1", "", "", "1"}, 0},
    {"ManualLapToCome", SIEnum::LAP_MODE_MANUAL, false, false, {"12", "3", "", "", "1"}, 12},
    {"AutoKeepsTheLine", SIEnum::LAP_MODE_AUTO, true, false, {"12", "3", "", "", "1"}, 12},
    // A held lap time of the athlete stays until its timer ends.
    {"AutoHeldTimeStays", SIEnum::LAP_MODE_AUTO, true, true, {"12", "3", "      40.00   ", "", "1"}, 12},
};
// clang-format on

class LapNextNumber : public LapRaceTest, public ::testing::WithParamInterface<NextNumberCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapNextNumber, ::testing::ValuesIn(NextNumberCases),
                         CaseName);

TEST_P(LapNextNumber, SettlesTheLapLine)
{
    const NextNumberCase& c = GetParam();
    openWithStarts().setLapMode(c.mode);
    race().setDisplayMode(K::SHOW_LAP);
    // Stored before the worker is made, so it belongs to the race from the start.
    if (c.hasLap)
        storeEvent(12, 1, 3, ImpulseAt);
    // The worker starts with an empty line, as its start would otherwise settle the line before
    // the test does. The wanted line is put in afterwards.
    DrivenLap& lap = worker(0, 1);
    lap.setLapLine(12, 1, 3, false);
    if (c.isHeld)
        lap.showLapTime(lapResult(12, 3, 95 * Second, 40 * Second), true);

    // All cases pass through the same two states; they differ in what NEXT_NUMBER does to the
    // line.
    EXPECT_EQ(command(SingleStartWorker::EventChangedCommand),
              (std::vector<int>{SingleStartWorker::NEXT_NUMBER, SingleStartWorker::REFRESH}));

    // With lap 3 stored, manual mode empties the line to bib 0 and lap 1, while automatic mode
    // leaves 12 on lap 3. Without the stored lap, manual mode leaves him there too.
    EXPECT_EQ(lapLine(), c.shown);
    EXPECT_EQ(lap.lapNumber(), c.lapNumberAfter);
    EXPECT_EQ(lap.isLapTimeHeld(), c.isHeld);
}

// Without a race run and nobody on the line, the line takes the run of the
// first athlete expected; nobody expected: run 1.
TEST_F(LapRaceTest, AnEmptyLineWithoutRaceRunTakesTheRunExpected)
{
    open(0);
    DrivenLap& lap = worker(0, 1, 4);
    // Run 4 is put on the line explicitly, so that the change to run 1 cannot come from the
    // worker's start.
    lap.setLapRun(4);

    command(SingleStartWorker::EventChangedCommand);

    EXPECT_EQ(lap.lapRun(), 1U);
    EXPECT_EQ(lapLine(), (LapLine{"0", "1", "", "", "1"}));
}

struct RefreshStatusCase
{
    const char* name;
    SIEnum::EditStatus editStatus;
    SIEnum::SkipMode skipMode;
    // Whether a lap impulse lies in the buffer when the refresh runs.
    bool isImpulseWaiting;
    std::vector<int> uiStatuses;
    std::vector<int> editStatuses;
    // How often the general status is asked for again; this happens where the lap area is not
    // being edited.
    int statusRefreshes;
};

// clang-format off
const RefreshStatusCase RefreshStatusCases[] = {
    {"ActiveBecomesEnabled", SIEnum::LAP_EDIT_ACTIVE, SIEnum::NO_AUTOSKIP, false,
     {SIEnum::STATUS_LAP_SELECTED}, {SIEnum::LAP_EDIT_ENABLED}, 0},
    {"EnabledStaysEnabled", SIEnum::LAP_EDIT_ENABLED, SIEnum::NO_AUTOSKIP, false,
     {SIEnum::STATUS_LAP_SELECTED}, {SIEnum::LAP_EDIT_ENABLED}, 0},
    {"SuspendedEnds", SIEnum::LAP_EDIT_SUSPENDED, SIEnum::NO_AUTOSKIP, false, {}, {SIEnum::LAP_EDIT_DISABLED}, 1},
    {"DisabledRefreshes", SIEnum::LAP_EDIT_DISABLED, SIEnum::NO_AUTOSKIP, false, {}, {}, 1},
    // Impulses waiting are taken first: the status follows the last.
    {"ImpulseWaiting", SIEnum::LAP_EDIT_ACTIVE, SIEnum::NO_AUTOSKIP, true, {}, {}, 0},
    {"ImpulseWaitingToBeSkipped", SIEnum::LAP_EDIT_ACTIVE, SIEnum::SKIP_ALL, true,
     {SIEnum::STATUS_LAP_SELECTED}, {SIEnum::LAP_EDIT_ENABLED}, 0},
};
// clang-format on

class LapRefreshStatus : public LapRaceTest, public ::testing::WithParamInterface<RefreshStatusCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapRefreshStatus, ::testing::ValuesIn(RefreshStatusCases),
                         CaseName);

TEST_P(LapRefreshStatus, AnnouncesTheStatusOnceNoImpulseIsDue)
{
    const RefreshStatusCase& c = GetParam();
    openWithStarts().setAutoSkip(c.skipMode);
    DrivenLap& lap = worker(12, 3);
    lap.setEditStatus(c.editStatus);
    // Starts from a status that differs from the expected one, so an unchanged value can be told
    // from a new one.
    lap.setUiStatus(SIEnum::STATUS_LAP_NUMBER_EDIT);
    if (c.isImpulseWaiting)
        lapImpulse(ImpulseAt, 0, 3);
    // Also drops the statuses announced so far; those compared below come from the refresh.
    clearLapTexts();
    race().setRaceBoardFlag(false);

    // The refresh is entered directly, without a command, so no other state can change the line or
    // the status before it.
    lap.setWorkerState(SingleStartWorker::REFRESH);
    lap.settle();

    EXPECT_EQ(uiStatuses, c.uiStatuses);
    EXPECT_EQ(editStatuses, c.editStatuses);
    EXPECT_EQ(statusRefreshes, c.statusRefreshes);
    // Only an impulse that will be confirmed keeps the old status, since its own entry will set
    // the next one. With SKIP_ALL there will be no entry, so the refresh sets the status itself.
    EXPECT_EQ(lap.uiStatus(), c.isImpulseWaiting && c.skipMode == SIEnum::NO_AUTOSKIP
                                  ? SIEnum::STATUS_LAP_NUMBER_EDIT
                                  : SIEnum::STATUS_LAP_SELECTED);
    // The boards are refreshed even when the status is left for a waiting impulse.
    EXPECT_TRUE(race().raceBoardFlag());
    EXPECT_EQ(lap.workerState(), SingleStartWorker::IDLE);
}

// The line selected while a lap time was held is shown once the hold ends.
TEST_F(LapRaceTest, RefreshEndsAHeldTimeOfAnotherLineAndShowsTheSelectedOne)
{
    openWithStarts();
    race().setDisplayMode(K::SHOW_LAP);
    DrivenLap& lap = worker(12, 3);
    lap.showLapTime(lapResult(12, 3, 95 * Second, 40 * Second), true);
    // The line moves to 15 while the time of 12 is still held, and the bib is deliberately not
    // sent yet.
    lap.setLapLine(15, 1, 2, false);
    const int sentBefore = serial.sentBibNumbers().size();

    lap.setWorkerState(SingleStartWorker::REFRESH);
    lap.settle();

    EXPECT_FALSE(isLapDisplayTimerRunning());
    // The time held for 12 is blanked and does not stay next to number 15.
    EXPECT_EQ(lapLine(), (LapLine{"15", "2", "", "", "1"}));
    EXPECT_EQ(lap.lapNumber(), 15U);
    // The refresh makes up for the sending left out when the line was set, and does so once.
    EXPECT_EQ(serial.sentBibNumbers().mid(sentBefore), (QVector<uint>{15}));
}

TEST_F(LapRaceTest, RefreshKeepsTheHeldTimeOfItsOwnLine)
{
    openWithStarts();
    race().setDisplayMode(K::SHOW_LAP);
    DrivenLap& lap = worker(12, 3);
    lap.setLapLine(12, 1, 3, false);
    lap.showLapTime(lapResult(12, 3, 95 * Second, 40 * Second), true);

    lap.setWorkerState(SingleStartWorker::REFRESH);
    lap.settle();

    // The held athlete and lap are the line's own, so there is nothing new to show and the timer
    // goes on.
    EXPECT_TRUE(isLapDisplayTimerRunning());
    EXPECT_EQ(lapLine(), (LapLine{"12", "3", "      40.00   ", "", "1"}));
}

// --- The processing's start ---

TEST_F(LapRaceTest, TheStartShowsTheSavedLineAndSettlesItWhenItsLapIsStored)
{
    openWithStarts(2);
    // The lap is stored in run 2, the race's run. The worker is made with run 1, so it finds this
    // lap only if it takes the race's run first.
    storeEvent(12, 2, 3, ImpulseAt);
    program().setLapMode(SIEnum::LAP_MODE_MANUAL);

    DrivenLap& lap = worker(12, 3, 1);

    EXPECT_EQ(lap.lapRun(), 2U) << "the race's run";
    // The first texts are the saved line, written before the worker looks at the stored laps. The
    // last texts, checked below, are the line after it was settled.
    EXPECT_EQ(lapRunTexts.first(), QStringLiteral("2"));
    EXPECT_EQ(lapNumberTexts.first(), QStringLiteral("12"));
    EXPECT_EQ(lapTexts.first(), QStringLiteral("3"));
    // The stored lap ended the line.
    EXPECT_EQ(lapLine(), (LapLine{"0", "1", "", "", "2"}));
}

// --- A lap event changed ---

struct LapChangedCase
{
    const char* name;
    // Decides whether the board runs the time of 12 or of 13 when the command comes.
    bool isBoardShowingHim;
    bool showLap;
    K::DisplayMode mode;
    std::vector<std::string> commands;
};

// Bib 12's furthest lap is lap 2; the board's pauses are 300 and 90.
// clang-format off
const LapChangedCase LapChangedCases[] = {
    {"BoardShowsTheLap", true, false, K::SHOW_MANCHE,
     {"513/12/1/65531/8", "128/12/1/2/0/300/90", "512/12/1/65531/0"}},
    {"BoardShowsTheLapInThreeSteps", true, true, K::SHOW_MANCHE,
     {"513/12/1/65531/8", "128/12/1/2/0/100/30", "128/12/1/2/2/100/30", "128/12/1/2/0/100/30",
      "512/12/1/65531/0"}},
    {"LapModeNeedsNoSteps", true, true, K::SHOW_LAP,
     {"513/12/1/65531/8", "128/12/1/2/2/300/90", "512/12/1/65531/2"}},
    {"BoardShowsSomebodyElse", false, false, K::SHOW_MANCHE, {}},
};
// clang-format on

class LapEventChanged : public LapRaceTest, public ::testing::WithParamInterface<LapChangedCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapEventChanged, ::testing::ValuesIn(LapChangedCases),
                         CaseName);

TEST_P(LapEventChanged, ShowsTheRankAndTheFurthestLapOnTheBoardThatShowsTheAthlete)
{
    const LapChangedCase& c = GetParam();
    // The expected commands hold the display modes as plain numbers. These checks stop the test at
    // once if 0 and 2 no longer stand for the modes meant.
    ASSERT_EQ(int(K::SHOW_MANCHE), 0);
    ASSERT_EQ(int(K::SHOW_LAP), 2);
    openWithStarts();
    race().setDisplayMode(c.mode);
    board().setShowLap(c.showLap);
    // Both holds can be divided by three. In the case with three steps each step gets a third, 300
    // / 3 = 100 and 90 / 3 = 30, so that the whole takes as long as a single showing.
    board().setStopHold(300);
    board().setLapHold(90);
    storeEvent(12, 1, 1, At10 + 700 * Second);
    // Lap 2 is the athlete's furthest lap and must be shown, although the line stands on lap 3.
    storeEvent(12, 1, 2, At10 + 800 * Second);
    DrivenLap& lap = worker(12, 3);
    board().sendCommand(0, UI::DisplayboardCommand::START_RUNNING_TIME, c.isBoardShowingHim ? 12U : 13U, 1,
                        K::QNO_LOGICAL_CHANNEL, uint(c.mode), boost::none, boost::none, boost::none, false);
    const int before = board().sentCommands().size();
    clearLapTexts();

    // The middle one of the three steps shows the lap's time (mode 2), between two in the race's
    // mode (0). When the race itself shows lap times the steps would be the same, so one command
    // is enough.
    lap.take(SingleStartWorker::LapEventChangedCommand);

    std::vector<std::string> queued = boardCommands();
    // Removes what was sent before the command, including the start of the running time above.
    queued.erase(queued.begin(), queued.begin() + before);
    EXPECT_EQ(queued, c.commands);
    // The rank is written once in each case, whether or not a board shows the athlete.
    ASSERT_EQ(lapRankTexts.size(), 1);
    EXPECT_EQ(lap.workerState(), SingleStartWorker::IDLE);
}

TEST_F(LapRaceTest, ALapEventChangedWithoutLapsEmptiesTheRank)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);
    clearLapTexts();

    lap.take(SingleStartWorker::LapEventChangedCommand);

    // The rank field is written with an empty text, so that an earlier rank does not stay.
    EXPECT_EQ(lapRankTexts, (QStringList{QString()}));
    EXPECT_TRUE(board().sentCommands().isEmpty());
}

// --- Slots ---

struct ArrowCase
{
    const char* name;
    uint lapBib;
    uint lapChannel;
    // True moves towards the start of the list, false towards its end.
    bool isUp;
    // The line afterwards; the bibs sent to the serial lines.
    uint bibAfter;
    uint lapAfter;
    std::vector<uint> sent;
};

// The lap 1 list expects the twenty athletes in their start order.
// clang-format off
const ArrowCase ArrowCases[] = {
    {"DownToTheNextAthlete", 3, 1, false, 4, 1, {4}},
    {"UpToThePreviousAthlete", 3, 1, true, 2, 1, {2}},
    {"DownPastTheLastStays", 20, 1, false, 20, 1, {}},
    {"UpPastTheFirstStays", 1, 1, true, 1, 1, {}},
    {"AnEmptyLineTakesTheFirst", 0, 1, false, 1, 1, {1}},
    // Nobody is expected on lap 2 yet.
    {"AnEmptyListStays", 3, 2, false, 3, 2, {}},
};
// clang-format on

class LapArrows : public LapRaceTest, public ::testing::WithParamInterface<ArrowCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapArrows, ::testing::ValuesIn(ArrowCases),
                         CaseName);

TEST_P(LapArrows, MoveTheLineAlongTheListOfItsLap)
{
    const ArrowCase& c = GetParam();
    openWithStarts();
    DrivenLap& lap = worker(c.lapBib, c.lapChannel);
    const int sentBefore = serial.sentBibNumbers().size();

    // Both slots use the list of the line's own lap. From 3 on lap 1, down gives 4 and up gives 2;
    // on lap 2, where nobody is expected, the line stays as it is.
    if (c.isUp)
        lap.onArrUp();
    else
        lap.onArrDown();

    EXPECT_EQ(lap.lapNumber(), c.bibAfter);
    EXPECT_EQ(lap.lapChannel(), c.lapAfter);
    EXPECT_EQ(lap.lapRun(), 1U);
    EXPECT_EQ(lapLine().bib, std::to_string(c.bibAfter));
    const QVector<uint> sent = serial.sentBibNumbers().mid(sentBefore);
    // A move sends the new number once. At either end of the list nothing moves, and so nothing is
    // sent.
    EXPECT_EQ(std::vector<uint>(sent.begin(), sent.end()), c.sent);
}

struct NextItemCase
{
    const char* name;
    // Signed, like the bib, run and lap that the selected item is passed with; the helpers below
    // get them converted.
    int bib;
    int run;
    int lap;
    bool isLapStored;
    // False for a lap of 0, the finish, the generic lap and a lap that is stored already. The
    // highest lap number still counts as a lap.
    bool isTaken;
};

// clang-format off
const NextItemCase NextItemCases[] = {
    {"ALap", 9, 1, 4, false, true},
    {"TheHighestLap", 9, 1, int(K::QMAX_LAP_NUMBER), false, true},
    {"NoLap", 9, 1, 0, false, false},
    {"TheFinish", 9, 1, int(K::QSTOP), false, false},
    {"TheGenericLap", 9, 1, int(Generic), false, false},
    {"AStoredLap", 9, 1, 4, true, false},
};
// clang-format on

class LapNextItem : public LapRaceTest, public ::testing::WithParamInterface<NextItemCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapNextItem, ::testing::ValuesIn(NextItemCases),
                         CaseName);

TEST_P(LapNextItem, TakesALapOfTheListThatIsNotStoredYet)
{
    const NextItemCase& c = GetParam();
    openWithStarts();
    if (c.isLapStored)
        storeEvent(uint(c.bib), uint(c.run), uint(c.lap), ImpulseAt);
    DrivenLap& lap = worker(12, 3);
    // The hold shows whether the item was taken: a refused item must leave it alone, an accepted
    // one must end it.
    lap.showLapTime(lapResult(12, 3, 95 * Second, 40 * Second), true);
    // Acts as if the number entry were open, which is what makes the slot give the focus back.
    lapKeypad->isOpen = true;
    clearLapTexts();
    takePostedCodes();

    lap.onNextItemSelected(c.bib, c.run, c.lap);

    // Requested for refused items too, because the touch on the list took the focus in either
    // case.
    EXPECT_EQ(lapKeypad->focusRequests, 1) << "the open entry keeps the focus";
    if (!c.isTaken) {
        EXPECT_TRUE(lapNumberTexts.isEmpty());
        EXPECT_TRUE(lapTexts.isEmpty());
        EXPECT_TRUE(lapTimeTexts.isEmpty());
        EXPECT_TRUE(takePostedCodes().empty());
        EXPECT_EQ(lap.lapNumber(), 12U);
        EXPECT_TRUE(lap.isLapTimeHeld());
        EXPECT_EQ(lapKeypad->timeoutResets, 0);
        return;
    }
    EXPECT_EQ(lapNumberTexts, (QStringList{QString::number(c.bib)}));
    EXPECT_EQ(lapTexts, (QStringList{QString::number(c.lap)}));
    // The single empty text comes from ending the held time.
    EXPECT_EQ(lapTimeTexts, (QStringList{QString()}));
    EXPECT_EQ(lap.lapNumber(), uint(c.bib));
    EXPECT_EQ(lap.lapChannel(), uint(c.lap));
    EXPECT_EQ(lap.lapRun(), uint(c.run));
    EXPECT_FALSE(lap.isLapTimeHeld());
    // The open entry gets its full time again, since the operator has just done something.
    EXPECT_EQ(lapKeypad->timeoutResets, 1);
    // The slot itself only changes the line; the worker is asked by its mailbox to refresh the
    // rest.
    EXPECT_EQ(takePostedCodes(), (std::vector<int>{SingleStartWorker::RefreshCommand}));
}

TEST_F(LapRaceTest, ALapOfTheListWithoutAnOpenEntryLeavesTheFocusAlone)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);

    // The keypad is closed here. The lap is taken just the same, but without a focus request or a
    // new timeout.
    lap.onNextItemSelected(9, 1, 4);

    EXPECT_EQ(lapKeypad->focusRequests, 0);
    EXPECT_EQ(lapKeypad->timeoutResets, 0);
    EXPECT_EQ(lap.lapNumber(), 9U);
}

struct DeclareCase
{
    const char* name;
    uint bib;
    uint run;
    uint lap;
    // Chooses the slot: true declares the lap as skipped, false declares the athlete as not
    // finished.
    bool isSkippedLap;
    bool isDeclared;
};

// clang-format off
const DeclareCase DeclareCases[] = {
    {"NotFinished", 12, 1, 3, false, true},
    {"NotFinishedWithoutBib", 0, 1, 3, false, false},
    {"SkippedLap", 12, 1, 3, true, true},
    {"SkippedLapWithoutBib", 0, 1, 3, true, false},
    {"SkippedLapWithoutRun", 12, 0, 3, true, false},
    {"SkippedLapWithoutLap", 12, 1, 0, true, false},
};
// clang-format on

class LapDeclaration : public LapRaceTest, public ::testing::WithParamInterface<DeclareCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapDeclaration, ::testing::ValuesIn(DeclareCases),
                         CaseName);

TEST_P(LapDeclaration, AsksTheWorkerToSettleOnlyWithTheDataItNeeds)
{
    const DeclareCase& c = GetParam();
    // No race run, so that the case with run 0 really leaves the slot without a run.
    openWithStarts(0);
    DrivenLap& lap = worker();
    // Set after the worker is made, because its start would replace values such as run 0 or lap 0.
    lap.setLapNumber(c.bib);
    lap.setLapRun(c.run);
    lap.setLapChannel(c.lap);
    clearLapTexts();
    takePostedCodes();

    if (c.isSkippedLap)
        lap.onDeclareSkippedLap();
    else
        lap.onDeclareDNF();

    // A not-finished needs the bib. A skipped lap needs bib, run and lap, and one zero among them
    // is enough for the slot to do nothing.
    EXPECT_EQ(takePostedCodes(),
              c.isDeclared ? std::vector<int>{SingleStartWorker::RefreshCommand} : std::vector<int>{});
    // Only a skipped lap takes the athlete off the line. After a not-finished, or when nothing was
    // declared, the number stays.
    const bool emptiesTheBib = c.isDeclared && c.isSkippedLap;
    EXPECT_EQ(lapNumberTexts, emptiesTheBib ? QStringList{"0"} : QStringList{});
    EXPECT_EQ(lap.lapNumber(), emptiesTheBib ? 0U : c.bib);
}

TEST_F(LapRaceTest, SkipEndsTheOpenEntryOrAsksTheWaitingWindowToSkip)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);

    lapKeypad->isOpen = true;
    lap.skipEvent();
    // The open entry is ended with a key of its own, F, so the skip takes the same way as one
    // typed by the operator.
    EXPECT_EQ(lapKeypad->endedWith, (std::vector<int>{K::QKEY_F}));

    // With the entry closed there is no key to send; the request is then passed on through the
    // worker's state.
    lapKeypad->isOpen = false;
    lap.setWorkerState(SingleStartWorker::WAIT_WINDOW);
    lap.skipEvent();
    EXPECT_EQ(lap.workerState(), SingleStartWorker::SKIP_REQUESTED);

    lap.setWorkerState(LapThread::AUTO_LAP);
    lap.skipEvent();
    // Outside the waiting window, and without an open entry, the request changes nothing.
    EXPECT_EQ(lap.workerState(), LapThread::AUTO_LAP);
}

// --- The fields of the lap area touched ---

struct NumberFocusCase
{
    const char* name;
    SIEnum::EditStatus status;
    int state;
    bool isInEdit;
    bool isHeld;
    // The edit statuses the worker announces, which may differ from the one it holds afterwards.
    std::vector<int> editStatuses;
    std::vector<int> posted;
    // In the case that starts disabled the worker announces ACTIVE but still holds DISABLED; the
    // slot does not set that value itself.
    SIEnum::EditStatus statusAfter;
    int focusRequests;
};

constexpr int Idle = SingleStartWorker::IDLE;

// clang-format off
const NumberFocusCase NumberFocusCases[] = {
    {"DisabledAsksForTheArea", SIEnum::LAP_EDIT_DISABLED, Idle, false, false,
     {SIEnum::LAP_EDIT_ACTIVE}, {SingleStartWorker::NumberEntryCommand}, SIEnum::LAP_EDIT_DISABLED, 0},
    {"EnabledOpensTheEntry", SIEnum::LAP_EDIT_ENABLED, Idle, false, false,
     {}, {SingleStartWorker::NumberEntryCommand}, SIEnum::LAP_EDIT_ACTIVE, 0},
    {"ActiveFocusesTheField", SIEnum::LAP_EDIT_ACTIVE, Idle, false, false, {}, {}, SIEnum::LAP_EDIT_ACTIVE, 1},
    {"WaitingWindowEnablesTheArea", SIEnum::LAP_EDIT_DISABLED, SingleStartWorker::WAIT_WINDOW, false, false,
     {SIEnum::LAP_EDIT_ENABLED}, {}, SIEnum::LAP_EDIT_DISABLED, 0},
    {"IgnoredInTheEditMenu", SIEnum::LAP_EDIT_ENABLED, Idle, true, false, {}, {}, SIEnum::LAP_EDIT_ENABLED, 0},
    {"IgnoredWhileALapTimeIsHeld", SIEnum::LAP_EDIT_ENABLED, Idle, false, true, {}, {}, SIEnum::LAP_EDIT_ENABLED, 0},
};
// clang-format on

class LapNumberFocus : public LapRaceTest, public ::testing::WithParamInterface<NumberFocusCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapNumberFocus, ::testing::ValuesIn(NumberFocusCases),
                         CaseName);

TEST_P(LapNumberFocus, OpensTheNumberEntryAsTheAreaAllows)
{
    const NumberFocusCase& c = GetParam();
    openWithStarts().setIsInEdit(c.isInEdit);
    DrivenLap& lap = worker(12, 3);
    // Held before the statuses are set, so that showing the time cannot change what the case
    // prescribes.
    if (c.isHeld)
        lap.showLapTime(lapResult(12, 3, 95 * Second, 40 * Second), true);
    lap.setEditStatus(c.status);
    lap.setUiStatus(SIEnum::STATUS_LAP_NUMBER_EDIT);
    lap.setWorkerState(c.state);
    // Connected before the slot is called, since a spy counts only the signals emitted after it
    // was made.
    QSignalSpy focus(&lap, &LapThread::forceFocusTxtLapNumber);
    clearLapTexts();
    takePostedCodes();

    lap.onLapNumberCheckFocus();

    EXPECT_EQ(editStatuses, c.editStatuses);
    // The entry is opened by a posted command, not by a direct call. An area that is active
    // already gets the focus back and no second command.
    EXPECT_EQ(takePostedCodes(), c.posted);
    EXPECT_EQ(lap.editStatus(), c.statusAfter);
    EXPECT_EQ(focus.count(), c.focusRequests);
}

// The lap and time fields end the running number entry with the key of
// their own entry while a stored lap is confirmed.
struct FieldFocusCase
{
    const char* name;
    // Chooses the slot of the time field, or that of the lap field when false.
    bool isTimeField;
    int state;
    // Tells which entry is running. During the number entry a touch ends that entry; during the
    // field's own entry it only gives the focus back.
    SIEnum::UiStatus uiStatus;
    SIEnum::EditStatus status;
    std::vector<int> endedWith;
    std::vector<int> editStatuses;
    int lapFocus;
    int timeFocus;
};

// The two confirming states as plain numbers, so that they fit the table's state column next to
// the common states.
constexpr int AutoLap = LapThread::AUTO_LAP;
constexpr int ManualLap = LapThread::MANUAL_LAP;

// clang-format off
const FieldFocusCase FieldFocusCases[] = {
    {"LapDuringTheNumber", false, AutoLap, SIEnum::STATUS_LAP_NUMBER_EDIT, SIEnum::LAP_EDIT_ACTIVE,
     {K::QKEY_F5}, {}, 0, 0},
    {"TimeDuringTheNumber", true, ManualLap, SIEnum::STATUS_LAP_NUMBER_NO_TIME_EDIT, SIEnum::LAP_EDIT_ACTIVE,
     {K::QKEY_F4}, {}, 0, 0},
    {"SuspendedAreaIsResumed", false, AutoLap, SIEnum::STATUS_LAP_NUMBER_EDIT, SIEnum::LAP_EDIT_SUSPENDED,
     {K::QKEY_F5}, {SIEnum::LAP_EDIT_ACTIVE}, 0, 0},
    {"LapFieldFocusedInItsEntry", false, AutoLap, SIEnum::STATUS_LAP_EDIT, SIEnum::LAP_EDIT_ACTIVE, {}, {}, 1, 0},
    {"TimeFieldFocusedInItsEntry", true, AutoLap, SIEnum::STATUS_LAP_TIME_EDIT, SIEnum::LAP_EDIT_ACTIVE,
     {}, {}, 0, 1},
    {"OutsideAConfirmation", false, SingleStartWorker::NUMBER_ENTRY, SIEnum::STATUS_LAP_NUMBER_EDIT,
     SIEnum::LAP_EDIT_ACTIVE, {}, {}, 0, 0},
};
// clang-format on

class LapFieldFocus : public LapRaceTest, public ::testing::WithParamInterface<FieldFocusCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, LapFieldFocus, ::testing::ValuesIn(FieldFocusCases),
                         CaseName);

TEST_P(LapFieldFocus, EndsTheNumberEntryWithTheKeyOfTheField)
{
    const FieldFocusCase& c = GetParam();
    openWithStarts();
    DrivenLap& lap = worker(12, 3);
    lap.setWorkerState(c.state);
    lap.setUiStatus(c.uiStatus);
    lap.setEditStatus(c.status);
    QSignalSpy lapFocus(&lap, &LapThread::forceFocusTxtLap);
    QSignalSpy timeFocus(&lap, &LapThread::forceFocusTxtLapTime);
    clearLapTexts();

    if (c.isTimeField)
        lap.onLapTimeCheckFocus();
    else
        lap.onLapCheckFocus();

    // The lap field ends the entry with F5 and the time field with F4, the keys that open these
    // entries from the keypad. In NUMBER_ENTRY, where no stored lap is being confirmed, nothing is
    // ended.
    EXPECT_EQ(lapKeypad->endedWith, c.endedWith);
    // Only a suspended area has to be made active again; an active one is not announced twice.
    EXPECT_EQ(editStatuses, c.editStatuses);
    EXPECT_EQ(lapFocus.count(), c.lapFocus);
    EXPECT_EQ(timeFocus.count(), c.timeFocus);
}

TEST_F(LapRaceTest, TheLapFieldsAreIgnoredWhileALapTimeIsHeldOrInTheEditMenu)
{
    openWithStarts();
    DrivenLap& lap = worker(12, 3);
    lap.setWorkerState(LapThread::AUTO_LAP);
    lap.setUiStatus(SIEnum::STATUS_LAP_NUMBER_EDIT);
    // State and status alone would let both slots end the entry, as the table above shows. The
    // hold is what must stop them here.
    lap.showLapTime(lapResult(12, 3, 95 * Second, 40 * Second), true);

    lap.onLapCheckFocus();
    lap.onLapTimeCheckFocus();
    EXPECT_TRUE(lapKeypad->endedWith.empty());

    // The hold is ended first, so that the second half depends on the edit menu alone.
    lap.endHeldLapTime();
    program().setIsInEdit(true);
    lap.onLapCheckFocus();
    lap.onLapTimeCheckFocus();
    EXPECT_TRUE(lapKeypad->endedWith.empty());
}

// --- The fixture's race ---

TEST_F(LapRaceTest, AGroupCarriesItsLapCount)
{
    openWithStarts();
    race().setLapToBeStop(1);
    // The group covers bibs 1 to 10 and counts 4 laps.
    storeGroup(1, 0, 4, 1, 10);

    // The last argument is the fallback. Bib 5 lies in the group and gets its 4 laps; bib 15 lies
    // outside and gets the 7 passed in.
    EXPECT_EQ(race().groupsModel()->getTotalLaps(5U, 1, boost::none, 7U), 4U);
    EXPECT_EQ(race().groupsModel()->getTotalLaps(15U, 1, boost::none, 7U), 7U);
}

} // namespace
} // namespace Kx::Qiv3::Test

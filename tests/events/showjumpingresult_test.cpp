/*
 * Checks how the time and penalty of a show-jumping round are worked out from its start and stop
 * events. The result tests add rounds with addRound, change the program's settings through
 * jumping(), run calcRunResult and compare the returned stop, the filled record and the flags left
 * in the model. Events and settings last for a whole test, so cases use a bib of their own, and a
 * setting that would disturb a later case has to be put back. Runs above 100 are second phases
 * here: run 101 belongs to run 2 and run 102 to run 3.
 */
#include "timesfixture.h"

#include "events/showjumpingresult.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"

namespace Kx::Qiv3::Test {
namespace {

using UI::EventTimes;
using UI::PrgShowJumping;

// A show-jumping race whose runs have a maximum time of 60 s (one point
// per started second above it) and no time limit unless a test sets one.
class ShowJumpingResultTest : public TimesRaceTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the race configured below comes from it.
        TimesRaceTest::SetUp();
        race->setProgramType(UI::RunningRace::ShowJumpingProgram);
        race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
        // The program must be in the race before jumping() is used, because jumping() dereferences
        // what programOf finds there.
        race->setProgram(std::make_unique<PrgShowJumping>());
        // Both maximum times get the same 60, so the expected points do not depend on which of the
        // two settings a run uses. A 0 in the limits below means no limit.
        jumping().setMaxTime(60);
        jumping().setMaxTime2(60);
        jumping().setTimeLimit(0);
        jumping().setTimeLimit2(0);
        race->resetRunsForTotal(true);
    }

    // Returns a reference to the race's own program, so a setting changed in the middle of a test
    // takes effect at the next calculation.
    PrgShowJumping& jumping() { return *UI::programOf<UI::PrgShowJumping>(race); }

    // A round of the bib: its faults on the start, its time to the stop.
    EventPtr addRound(qlonglong bib, qlonglong run, qint64 startTicks, qint64 time, double faults,
                      qint64 startFlag = 0, qint64 stopFlag = 0)
    {
        // The start is added before the stop, which is why tests can find it in the row just
        // before the returned stop. The faults go on the start alone; the stop gets no penalty
        // from here.
        EventExtras startExtras;
        startExtras.run = run;
        startExtras.penalty = faults;
        startExtras.flag = startFlag;
        add(bib, StartChannel, startTicks, startExtras);
        EventExtras stopExtras;
        stopExtras.run = run;
        stopExtras.flag = stopFlag;
        return add(bib, StopChannel, startTicks + time, stopExtras);
    }

    // What one calculation hands back: the returned stop, the filled record, and the separate time
    // and penalty outputs. The penalty is preset to -1, which no expected result uses, so a 0 in a
    // test proves that the calculation wrote it.
    struct RunResult
    {
        EventPtr stop;
        EventTimes record;
        boost::optional<qint64> time;
        double penalty = -1;
    };

    // Calls the calculation for the stop channel with the time correction included and the trial
    // not running. With updateFlags set, the call also changes marks on the stored events, so some
    // tests make it for that effect and ignore the result.
    RunResult runResult(uint bib, uint run, SJEnum::WhenAddTime addMode = SJEnum::NO_ADD_TIMES,
                        SJEnum::Status status = SJEnum::Status(0), bool updateFlags = false)
    {
        RunResult result;
        result.stop = UI::ShowJumpingResult(model()).calcRunResult(bib, run, StopChannel, EventPtr(), &result.record,
                                                                   updateFlags, &result.time, &result.penalty, addMode,
                                                                   false, status, false, nullptr, nullptr);
        return result;
    }

    // Looks the event up again by its row, so the test sees the flag the model holds now and not
    // just the one behind its own pointer.
    qint64 flagOf(const EventPtr& event) { return model().getEventByRowIndex(event->RowIndex())->Flag(); }
};

// Which flag counts as the phase mark depends on the run: SWIMMING_AUTO_FLAG counts in run 1 but
// not in run 100, where SWIMMING_3_MANUAL_FLAG does. A null event has no mark.
TEST_F(ShowJumpingResultTest, PhaseFlagFollowsTheRun)
{
    auto event = EventPtr::create(newEventKey());
    event->setRun(1);
    event->setFlag(Flags::SWIMMING_AUTO_FLAG);
    EXPECT_TRUE(UI::ShowJumpingResult::hasPhaseFlag(event));
    event->setRun(100);
    EXPECT_FALSE(UI::ShowJumpingResult::hasPhaseFlag(event));
    event->setFlag(Flags::SWIMMING_3_MANUAL_FLAG);
    EXPECT_TRUE(UI::ShowJumpingResult::hasPhaseFlag(event));
    EXPECT_FALSE(UI::ShowJumpingResult::hasPhaseFlag(EventPtr()));
}

TEST_F(ShowJumpingResultTest, FaultsAndMaximumTimePenalty)
{
    // The rows sit around the 60 s maximum: exactly 60 s costs nothing, 61 s costs one point, and
    // 1000 ticks more start another second, so that row has 2 points for time and 4 + 2 = 6 in
    // all.
    const struct
    {
        qint64 time;
        double faults;
        double timePenalty;
    } cases[] = {{60 * Second, 4, 0}, {61 * Second, 0, 1}, {61 * Second + 1000, 4, 2}};
    qlonglong bib = 1;
    for (const auto& c : cases) {
        addRound(bib, 1, 100000, c.time, c.faults);
        const RunResult result = runResult(uint(bib), 1);
        ASSERT_TRUE(result.stop) << bib;
        EXPECT_EQ(result.record.totalTime, boost::optional<qint64>(c.time)) << bib;
        EXPECT_EQ(result.time, boost::optional<qint64>(c.time)) << bib;
        EXPECT_DOUBLE_EQ(result.penalty, c.faults + c.timePenalty) << bib;
        EXPECT_EQ(result.record.penalty, boost::optional<double>(c.faults + c.timePenalty)) << bib;
        EXPECT_EQ(result.record.startPenalty, boost::optional<double>(c.faults)) << bib;
        EXPECT_EQ(result.record.timePenalty, boost::optional<double>(c.timePenalty)) << bib;
        // Run 1 has no first phase to take points from, so the phase values equal the round's own.
        // In a second phase they are sums, as the tests with runs 101 and 102 show.
        EXPECT_EQ(result.record.phasePenalty, boost::optional<double>(c.faults)) << bib;
        EXPECT_EQ(result.record.phaseTimePenalty, boost::optional<double>(c.timePenalty)) << bib;
        ++bib;
    }
}

// Bib 5 has a stop without a start, bib 6 has no events at all. Both give a null stop; for bib 5
// the penalty is also set to 0 and the total time stays empty, so callers must check the stop
// before they use the result.
TEST_F(ShowJumpingResultTest, NoStopOrNoStartGivesAnEmptyResult)
{
    EventExtras stopOnly;
    add(5, StopChannel, 100000, stopOnly);
    const RunResult noStart = runResult(5, 1);
    EXPECT_FALSE(noStart.stop);
    EXPECT_EQ(noStart.penalty, 0);
    EXPECT_EQ(noStart.record.totalTime, boost::none);
    EXPECT_FALSE(runResult(6, 1).stop);
}

TEST_F(ShowJumpingResultTest, SecondPhaseTakesTheFirstPhasePenalty)
{
    // With this setting a second phase takes over the points of its first phase, even though the
    // add mode here is NO_ADD_TIMES.
    jumping().setIsTakePointForPhase2(true);
    // Run 2: 4 faults and 2 s over the maximum time.
    addRound(1, 2, 100000, 62 * Second, 4);
    // Run 101, phase 2 of run 2: 1 fault, within the time.
    addRound(1, 101, 10000000, 30 * Second, 1);
    const RunResult result = runResult(1, 101);
    // The first phase brings 4 faults and 62 - 60 = 2 points for time, 6 together. With the second
    // phase's own fault the total is 7. Only points are carried over: the total time stays at the
    // second phase's 30 s.
    EXPECT_EQ(result.record.phase1Penalty, boost::optional<double>(6));
    EXPECT_EQ(result.record.phase1EventPenalty, boost::optional<double>(4));
    EXPECT_EQ(result.record.phase1TimePenalty, boost::optional<double>(2));
    EXPECT_EQ(result.record.phase1NetTime, boost::optional<qint64>(62 * Second));
    EXPECT_DOUBLE_EQ(result.penalty, 7);
    EXPECT_EQ(result.record.phasePenalty, boost::optional<double>(5));
    EXPECT_EQ(result.record.phaseTimePenalty, boost::optional<double>(2));
    EXPECT_EQ(result.record.totalTime, boost::optional<qint64>(30 * Second));
}

// The faults and the first phase's points, no time penalty and no limit
// marks; earlier runs still count (see the stopped countdown's row of the
// finished trial below), but a second phase never adds them (its program
// gives NO_ADD_TIMES).
TEST_F(ShowJumpingResultTest, StoppedCountdownCountsFaultsOnly)
{
    jumping().setIsTakePointForPhase2(true);
    jumping().setTimeLimit(60);
    addRound(1, 2, 100000, 62 * Second, 4);
    const EventPtr stop = addRound(1, 101, 10000000, 90 * Second, 1, 0, Flags::OWNER_FLAG);
    const RunResult result = runResult(1, 101, SJEnum::NO_ADD_TIMES, SJEnum::COUNTDOWN_STOPPED, true);
    // One own fault plus 4 + 2 from run 2 make 7. The 90 s are 30 s above the maximum, but with
    // the countdown stopped they add nothing.
    EXPECT_DOUBLE_EQ(result.penalty, 7);
    EXPECT_EQ(result.record.timePenalty, boost::optional<double>(0));
    EXPECT_EQ(result.record.totalTime, boost::optional<qint64>(90 * Second));
    EXPECT_EQ(flagOf(stop) & Flags::BEYOND_TIME_LIMIT_FLAG, 0);
}

TEST_F(ShowJumpingResultTest, TimeLimitMarksStartAndStop)
{
    // Exceeding the maximum time puts a mark of its own on the start, so it is switched off to let
    // only the time limit act.
    jumping().setMaxTime(0);
    jumping().setTimeLimit(60);
    // The limit is strict: 3000000 ticks do not exceed 60 s, five ticks more do.
    const struct
    {
        qint64 time;
        bool beyond;
    } cases[] = {{3000005, true}, {3000000, false}};
    qlonglong bib = 1;
    for (const auto& c : cases) {
        const EventPtr stop = addRound(bib, 1, 100000, c.time, 0, 0, Flags::OWNER_FLAG);
        const EventPtr start = model().events().at(int(stop->RowIndex()) - 1);
        // Called only for the marks it sets; the stop carries the owner flag, without which
        // nothing would be marked.
        runResult(uint(bib), 1, SJEnum::NO_ADD_TIMES, SJEnum::Status(0), true);
        const qint64 expected = c.beyond ? Flags::BEYOND_TIME_LIMIT_FLAG : 0;
        EXPECT_EQ(flagOf(start) & Flags::BEYOND_TIME_LIMIT_FLAG, expected) << c.time;
        EXPECT_EQ(flagOf(stop) & Flags::BEYOND_TIME_LIMIT_FLAG, expected) << c.time;
        EXPECT_EQ(flagOf(start) & Flags::QPISTA_R, 0) << c.time;
        ++bib;
    }
    // Without the owner's mark the events are left as they are.
    const EventPtr foreign = addRound(9, 1, 100000, 4000000, 0);
    // 4000000 ticks are well beyond the limit, as 3000005 already were, so the missing owner flag
    // is the only reason why no mark appears.
    runResult(9, 1, SJEnum::NO_ADD_TIMES, SJEnum::Status(0), true);
    EXPECT_EQ(flagOf(foreign) & Flags::BEYOND_TIME_LIMIT_FLAG, 0);
    // The record tells the athlete is beyond the limit.
    EXPECT_EQ(timesOf(9, 1, StopChannel, 0).rankFlags & Qiv3Enum::QRANK_EL, Qiv3Enum::QRANK_EL);
}

// No time limit is set here, so one second above the maximum time is enough to mark the start with
// QPISTA_R.
TEST_F(ShowJumpingResultTest, MaximumTimeMarksTheStart)
{
    const EventPtr stop = addRound(1, 1, 100000, 61 * Second, 0, 0, Flags::OWNER_FLAG);
    const EventPtr start = model().events().at(int(stop->RowIndex()) - 1);
    runResult(1, 1, SJEnum::NO_ADD_TIMES, SJEnum::Status(0), true);
    EXPECT_EQ(flagOf(start) & Flags::QPISTA_R, Flags::QPISTA_R);
}

// Run 1 brings 50 s and 4 faults, run 2 has 40 s and none, so added time gives 90 s and added
// penalty gives 4. The rows that add only time keep a penalty of 0: the maximum time is compared
// with the run's own 40 s, not with the 90 s sum. The modes that add at the end hold back while
// the status is RUNNING_STOPPED.
TEST_F(ShowJumpingResultTest, EarlierRunsByAddMode)
{
    addRound(1, 1, 100000, 50 * Second, 4);
    addRound(1, 2, 10000000, 40 * Second, 0);
    const struct
    {
        SJEnum::WhenAddTime mode;
        SJEnum::Status status;
        qint64 time;
        double penalty;
    } cases[] = {{SJEnum::NO_ADD_TIMES, SJEnum::Status(0), 40 * Second, 0},
                 {SJEnum::ADD_TIME_AND_PENALTY_AT_BEGINNING, SJEnum::Status(0), 90 * Second, 4},
                 {SJEnum::ADD_ONLY_PENALTY_AT_BEGINNING, SJEnum::Status(0), 40 * Second, 4},
                 {SJEnum::ADD_ONLY_TIME_AT_BEGINNING, SJEnum::Status(0), 90 * Second, 0},
                 {SJEnum::ADD_ONLY_TIME_AT_END, SJEnum::RUNNING_STOPPED, 40 * Second, 0},
                 {SJEnum::ADD_ONLY_TIME_AT_END, SJEnum::Status(0), 90 * Second, 0},
                 {SJEnum::ADD_TIME_AND_PENALTY_AT_END, SJEnum::HORSE_ARRIVED, 90 * Second, 4}};
    for (const auto& c : cases) {
        const RunResult result = runResult(1, 2, c.mode, c.status);
        EXPECT_EQ(result.record.totalTime, boost::optional<qint64>(c.time)) << c.mode << " " << c.status;
        EXPECT_DOUBLE_EQ(result.penalty, c.penalty) << c.mode << " " << c.status;
    }
}

TEST_F(ShowJumpingResultTest, TableCPenaltiesAsTime)
{
    // As a time correction, 4 faults become 4 s in both the total and the separate time output: 40
    // + 4 = 44 s. The phase mark that allows this is on the start here and on the stop for bib 2.
    jumping().setAddPenaltyTableC(SJEnum::ADD_TABLE_C_AS_TIME_CORRECTION);
    addRound(1, 1, 100000, 40 * Second, 4, Flags::SWIMMING_AUTO_FLAG);
    const RunResult correction = runResult(1, 1);
    EXPECT_EQ(correction.record.totalTime, boost::optional<qint64>(44 * Second));
    EXPECT_EQ(correction.time, boost::optional<qint64>(44 * Second));

    // In this mode only the record's total grows to 44 s. The time output stays at 40 s, and the 4
    // faults still count as penalty.
    jumping().setAddPenaltyTableC(SJEnum::ADD_TABLE_C_IMMEDIATLY);
    addRound(2, 1, 100000, 40 * Second, 4, 0, Flags::SWIMMING_AUTO_FLAG);
    const RunResult immediate = runResult(2, 1);
    EXPECT_EQ(immediate.record.totalTime, boost::optional<qint64>(44 * Second));
    EXPECT_EQ(immediate.time, boost::optional<qint64>(40 * Second));
    EXPECT_DOUBLE_EQ(immediate.penalty, 4);

    // Without the phase mark the faults stay penalties.
    addRound(3, 1, 100000, 40 * Second, 4);
    EXPECT_EQ(runResult(3, 1).record.totalTime, boost::optional<qint64>(40 * Second));
}

TEST_F(ShowJumpingResultTest, TableCOfTheRunAddsTheStopsPenaltyToTheNetTimeTotal)
{
    // Here it is the stop's penalty that becomes seconds. addRound puts faults only on the start,
    // so the stop is changed afterwards, and 40 s + 3 gives 43 s.
    jumping().setTableFISE(QStringLiteral("C"));
    addRound(1, 1, 100000, 40 * Second, 0);
    const EventPtr stop = model().events().last();
    EventPtr stored = model().getEventByRowIndex(stop->RowIndex());
    UI::EventsListModelEx::EventChanges changes;
    changes.penalty = 3.0;
    // Asserted, so that a refused change shows up here and not as a wrong total below.
    ASSERT_TRUE(model().modifyEvent(stored, changes));
    EXPECT_EQ(timesOf(1, 1, StopChannel, 0).totalTime, boost::optional<qint64>(43 * Second));
}


// A finished trial's result, one behaviour per row, each on a bib of its
// own.
TEST_F(ShowJumpingResultTest, TheFinishedTrialRowByRow)
{
    // The defaults describe a trial that is not running, adds no earlier runs and keeps its
    // correction; a row sets only what it is about.
    struct Call
    {
        SJEnum::WhenAddTime addMode = SJEnum::NO_ADD_TIMES;
        SJEnum::Status status = SJEnum::IDLE;
        bool isRunning = false;
        bool withoutCorrection = false;
    };
    // Also hands back the start's time correction, preset to -1 so that a 0 is known to come from
    // the calculation. Flags are not updated through this helper.
    const auto result = [this](uint bib, uint run, const Call& call) {
        RunResult out;
        qint64 correction = -1;
        out.stop = UI::ShowJumpingResult(model()).calcRunResult(
            bib, run, StopChannel, EventPtr(), &out.record, false, &out.time, &out.penalty, call.addMode,
            call.withoutCorrection, call.status, call.isRunning, &correction, nullptr);
        return std::make_pair(out, correction);
    };
    // Adds a round without faults whose start holds the given correction. The run is left at its
    // default, which is the run 1 that the callers ask for.
    const auto roundWithCorrection = [this](qlonglong bib, qint64 time, boost::optional<qint64> correction) {
        EventExtras start;
        start.penalty = 0.0;
        start.timeCorrection = correction;
        add(bib, StartChannel, 100000, start);
        EventExtras stop;
        return add(bib, StopChannel, 100000 + time, stop);
    };

    {
        SCOPED_TRACE("the last live stop of the bib counts");
        addRound(1, 1, 100000, 40 * Second, 0);
        EventExtras annulled;
        annulled.flag = Flags::ANN_FLAG;
        // The annulled stop is later than the live one; if it counted, the total would be 45 s.
        add(1, StopChannel, 100000 + 45 * Second, annulled);
        EXPECT_EQ(result(1, 1, {}).first.record.totalTime, boost::optional<qint64>(40 * Second));
    }
    {
        SCOPED_TRACE("a phase 2 whose phase 1 is missing carries nothing");
        jumping().setIsTakePointForPhase2(true);
        addRound(2, 101, 100000, 30 * Second, 1);
        const auto [trial, correction] = result(2, 101, {});
        ASSERT_TRUE(trial.stop);
        EXPECT_DOUBLE_EQ(trial.penalty, 1);
        EXPECT_EQ(correction, 0) << "a start without a correction counts as 0";
        // Switched off again so that the following rows count without first-phase points.
        jumping().setIsTakePointForPhase2(false);
    }
    {
        SCOPED_TRACE("the start's correction, unless left out");
        roundWithCorrection(3, 40 * Second, 2 * Second);
        EXPECT_EQ(result(3, 1, {}).first.record.totalTime, boost::optional<qint64>(42 * Second));
        Call without;
        without.withoutCorrection = true;
        EXPECT_EQ(result(3, 1, without).first.record.totalTime, boost::optional<qint64>(40 * Second));
    }
    {
        SCOPED_TRACE("the display time comes before the penalty seconds of table C");
        // The table C setting stays in force for the rows after this one until another replaces
        // it. It does not touch their rounds unless a start or stop carries the phase mark.
        jumping().setAddPenaltyTableC(SJEnum::ADD_TABLE_C_IMMEDIATLY);
        addRound(4, 1, 100000, 40 * Second, 3, 0, Flags::SWIMMING_AUTO_FLAG);
        const RunResult trial = result(4, 1, {}).first;
        EXPECT_EQ(trial.time, boost::optional<qint64>(40 * Second));
        EXPECT_EQ(trial.record.totalTime, boost::optional<qint64>(43 * Second));
    }
    {
        SCOPED_TRACE("a stopped countdown counts the faults and still the earlier runs");
        addRound(5, 1, 100000, 50 * Second, 4);
        addRound(5, 2, 10000000, 70 * Second, 1);
        Call stopped;
        stopped.status = SJEnum::COUNTDOWN_STOPPED;
        stopped.addMode = SJEnum::ADD_ONLY_PENALTY_AT_BEGINNING;
        const RunResult trial = result(5, 2, stopped).first;
        // Own fault 1 plus the 4 of run 1 make 5. The 10 s above the maximum time cost nothing
        // while the countdown is stopped.
        EXPECT_DOUBLE_EQ(trial.penalty, 5);
        EXPECT_EQ(trial.record.timePenalty, boost::optional<double>(0));
    }
    {
        SCOPED_TRACE("penalty seconds as a correction can pass the maximum time");
        jumping().setAddPenaltyTableC(SJEnum::ADD_TABLE_C_AS_TIME_CORRECTION);
        addRound(6, 1, 100000, 58 * Second, 4, Flags::SWIMMING_AUTO_FLAG);
        const RunResult trial = result(6, 1, {}).first;
        // The 4 faults lengthen 58 s to 62 s, and this corrected time is what the maximum is
        // checked against, giving 2 points. The faults also remain points, so the penalty is 4 + 2
        // = 6.
        EXPECT_EQ(trial.record.totalTime, boost::optional<qint64>(62 * Second));
        EXPECT_EQ(trial.time, boost::optional<qint64>(62 * Second));
        EXPECT_EQ(trial.record.timePenalty, boost::optional<double>(2));
        EXPECT_DOUBLE_EQ(trial.penalty, 6);
    }
    {
        SCOPED_TRACE("the limit marks: strictly beyond, on the events handed back, cleared again");
        const qint64 limitMarks = Flags::BEYOND_TIME_LIMIT_FLAG | Flags::QPISTA_R;
        // Runs the calculation with flag updating on and passes out the start it used, so a row
        // can compare the events handed back with those stored in the model.
        const auto marked = [this](uint bib, EventPtr& start) {
            EventTimes record;
            return UI::ShowJumpingResult(model()).calcRunResult(bib, 1, StopChannel, EventPtr(), &record, true,
                                                                nullptr, nullptr, SJEnum::NO_ADD_TIMES, false,
                                                                SJEnum::IDLE, false, nullptr, &start);
        };
        jumping().setTimeLimit(60);
        // 60 s equals both the maximum time and the time limit, so neither mark may appear.
        const EventPtr atLimit = addRound(8, 1, 100000, 60 * Second, 0, 0, Flags::OWNER_FLAG);
        EventPtr start;
        marked(8, start);
        EXPECT_EQ(flagOf(atLimit) & limitMarks, 0) << "a time equal to the limits marks nothing";
        const EventPtr beyond = addRound(18, 1, 100000, 60 * Second + 3000, 0, 0, Flags::OWNER_FLAG);
        const EventPtr stop = marked(18, start);
        ASSERT_TRUE(stop);
        ASSERT_TRUE(start);
        // The round is above both limits, but the stop gets only the time limit mark, while the
        // start gets that one and QPISTA_R.
        EXPECT_EQ(stop->Flag() & limitMarks, Flags::BEYOND_TIME_LIMIT_FLAG);
        EXPECT_EQ(start->Flag() & limitMarks, limitMarks);
        EXPECT_EQ(flagOf(beyond) & limitMarks, Flags::BEYOND_TIME_LIMIT_FLAG);
        EXPECT_EQ(flagOf(start) & limitMarks, limitMarks);
        // With both limits off, calculating the same round again must remove the marks set before,
        // both on the returned events and in the model.
        jumping().setTimeLimit(0);
        jumping().setMaxTime(0);
        const EventPtr cleared = marked(18, start);
        EXPECT_EQ(cleared->Flag() & limitMarks, 0);
        EXPECT_EQ(start->Flag() & limitMarks, 0);
        EXPECT_EQ(flagOf(beyond) & limitMarks, 0);
        // Put back because the last row needs the 60 s maximum for its time points.
        jumping().setMaxTime(60);
    }
    {
        SCOPED_TRACE("table C at the end only once the trial is over");
        jumping().setAddPenaltyTableC(SJEnum::ADD_TABLE_C_AT_END);
        addRound(9, 1, 100000, 40 * Second, 3, 0, Flags::SWIMMING_AUTO_FLAG);
        // While the trial runs, the 3 faults stay out of the time and the total is 40 s. Once the
        // horse has arrived, or with the idle default, they are added and it is 43 s.
        Call running;
        running.status = SJEnum::HORSE_RUNNING;
        running.isRunning = true;
        EXPECT_EQ(result(9, 1, running).first.record.totalTime, boost::optional<qint64>(40 * Second));
        Call over;
        over.status = SJEnum::HORSE_ARRIVED;
        EXPECT_EQ(result(9, 1, over).first.record.totalTime, boost::optional<qint64>(43 * Second));
        EXPECT_EQ(result(9, 1, {}).first.record.totalTime, boost::optional<qint64>(43 * Second));
    }
    {
        SCOPED_TRACE("earlier runs at the end wait while the run stands still");
        addRound(10, 1, 100000, 50 * Second, 4);
        addRound(10, 2, 10000000, 40 * Second, 0);
        Call stopped;
        stopped.status = SJEnum::RUNNING_STOPPED;
        stopped.addMode = SJEnum::ADD_ONLY_PENALTY_AT_END;
        // The 4 faults of run 1 are held back while the run is stopped, then counted with the idle
        // default below.
        EXPECT_DOUBLE_EQ(result(10, 2, stopped).first.penalty, 0);
        Call over;
        over.addMode = SJEnum::ADD_ONLY_PENALTY_AT_END;
        EXPECT_DOUBLE_EQ(result(10, 2, over).first.penalty, 4);
    }
    {
        SCOPED_TRACE("the record's penalties with the first phase's");
        jumping().setIsTakePointForPhase2(true);
        // Run 3 is the first phase of run 102 and brings 4 faults and 2 points for its 62 s.
        addRound(12, 3, 100000, 62 * Second, 4);
        addRound(12, 102, 10000000, 61 * Second, 1);
        const RunResult trial = result(12, 102, {}).first;
        // startPenalty and timePenalty hold the second phase's own points, 1 each. The phase
        // values add the first phase's: 1 + 4 = 5 faults and 1 + 2 = 3 for time, which together
        // are the total of 8.
        EXPECT_EQ(trial.record.startPenalty, boost::optional<double>(1));
        EXPECT_EQ(trial.record.phasePenalty, boost::optional<double>(5));
        EXPECT_EQ(trial.record.timePenalty, boost::optional<double>(1));
        EXPECT_EQ(trial.record.phaseTimePenalty, boost::optional<double>(3));
        EXPECT_DOUBLE_EQ(trial.penalty, 1 + 1 + 6);
    }
}

} // namespace
} // namespace Kx::Qiv3::Test

// The scoring of a show jumping trial on a real race file: the penalty for
// the time above the maximum time, the current result while the trial runs,
// the limits and the finished trial on the timing screen, and the trial's
// place in the real-time ranking.
#include "showjumpingworkerfixture.h"

#include "core/showjumpingruns.h"
#include "events/result.h"
#include "ranking/rankingslistmodelex.h"

#include <QSignalSpy>

#include "core/clock.h"

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using UI::ShowJumpingThread;
using namespace EventFlags;

// --- The maximum-time penalty ---

TEST_F(ShowJumpingWorkerTest, TheMaximumTimePenaltyOverItsBoundaries)
{
    // A phase-2 run is numbered 99 above the run it belongs to, so 100 belongs to run 1 and 101 to
    // run 2. That is why the case for run 101 needs a stored definition of run 2, while the cases
    // for run 1 follow the settings that the loop writes into the program.
    openWorker();
    // Run 2's own rules, read for its phase 2 (run 101) as well.
    storeDefinition(2, QStringLiteral("{\"TMax2\":30,\"Coeff2\":2,\"SecondsForPoint2\":100000}"));
    const struct
    {
        const char* name;
        qint64 maxTime;
        double coeff;
        // The length of one penalty step in ticks, 50000 to the second, whereas maxTime is in
        // whole seconds. A step that has begun counts in full: 61 s and 1000 ticks against 60 s is
        // one whole step and the start of a second, so 2 points.
        qint64 step;
        bool subtract;
        uint run;
        qint64 time;
        // Steps begun past the limit, times the coefficient. With 0.25 and steps of 4 s, 65 s is 5
        // s over, two steps begun, so 0.5. Run 101 takes 30 s, 2 points and steps of 2 s from its
        // definition: 33 s is 3 s over, two steps, so 4, where the program's own 60 s would give
        // 0.
        double penalty;
    } cases[] = {
        {"exact limit", 60, 1, Second, false, 1, 60 * Second, 0},
        {"one tick over", 60, 1, Second, false, 1, 60 * Second + 1, 1},
        {"one step", 60, 1, Second, false, 1, 61 * Second, 1},
        {"a started step", 60, 1, Second, false, 1, 61 * Second + 1000, 2},
        {"coefficient below 1", 60, 0.25, 4 * Second, false, 1, 65 * Second, 0.5},
        {"subtracted", 60, 1, Second, true, 1, 62 * Second, -2},
        {"phase 2 of run 2", 60, 1, Second, false, 101, 33 * Second, 4},
        {"no maximum time", 0, 1, Second, false, 1, 100 * Second, 0},
        {"no step", 60, 1, 0, false, 1, 100 * Second, 0},
        {"no time", 60, 1, Second, false, 1, -1, 0},
    };
    for (const auto& c : cases) {
        // All four rules are written for each row, so a row with a step of 0 or with subtraction
        // cannot pass its setting on to the next. A maximum time of 0 switches the penalty off,
        // and a step of 0 gives no penalty although 100 s is 40 s over.
        program().setMaxTime(c.maxTime);
        program().setCoeffMaxTime(c.coeff);
        program().setSecondsForPoint(c.step);
        program().setIsSubtractPenaltyIfMaxTime(c.subtract);
        // The -1 of the table becomes an empty optional, because a missing time is a case of its
        // own. Passed as a number, -1 would just be a time below the limit and the row would prove
        // nothing.
        const boost::optional<qint64> time = c.time < 0 ? boost::none : boost::optional<qint64>(c.time);
        EXPECT_DOUBLE_EQ(program().getPenaltyMaxTime(time, c.run), c.penalty) << c.name;
    }
    // A static call with a null event: the answer is 0 points.
    EXPECT_DOUBLE_EQ(UI::PrgShowJumping::getEventPenalty(EventPtr()), 0.0);
}

// --- The current result ---

TEST_F(ShowJumpingWorkerTest, TheCurrentResultByStatus)
{
    Worker& worker = openWorker();
    program().setMaxTime(60);
    // The countdown is kept as a negative time. Before there is a trial to time, in the reset
    // state or without a start event, it is the result itself: -45 s, or -450 tenths, with no
    // penalty.
    program().setIdleCountdownTicks(-45 * Second);
    const qint64 start = Base;
    auto phase1 = impulse(start, 1, P::QSTART);
    phase1->setRun(1);
    phase1->setPenalty(4.0);
    phase1->setTimeCorrection(2 * Second);
    // The amounts on the start differ from each other so that a sum shows which of them went in.
    // The running row has all of them: 70 s on the clock, less 5 s of pauses, plus this 1 s, plus
    // the 2 s of correction, gives 68 s.
    phase1->setTicksAux(Second);
    const struct
    {
        const char* name;
        S::Status status;
        bool withStart;
        qint64 pauseTotal;
        boost::optional<qint64> previousTime;
        double previousPenalty;
        double pendingPenalty;
        S::WhenAddTime addPrevious;
        bool isForBoard;
        qint64 now;
        // The elapsed time in ticks. Before the run the correction of 2 s stays out: 10 s before
        // the start gives -10 + 1 = -9 s in the countdown, and 10 s after it gives 11 s while
        // waiting.
        qint64 time;
        // Tenths of a second of the time to show, which can leave out what the elapsed time
        // includes. In the last row the run's own 30 + 1 + 2 = 33 s gives 330, while the elapsed
        // time also has the 20 s of the previous run, 53 s.
        qint64 tenths;
        // The running row is 8 s over the maximum of 60 s, so 8 points join the 4 of the start and
        // make 12. In the two rows with a previous time, the 3 points of that run join the 4 at
        // once, even where its time is deferred.
        double penalty;
    } cases[] = {
        {"reset: the countdown to come", S::RESET_STATE, true, 0, boost::none, 0, 0, S::NO_ADD_TIMES, false, start,
         -45 * Second, -450, 0},
        {"no start", S::HORSE_RUNNING, false, 0, boost::none, 0, 0, S::NO_ADD_TIMES, false, start, -45 * Second,
         -450, 0},
        {"countdown: negative until its end", S::COUNTDOWN, true, 0, boost::none, 1, 0, S::NO_ADD_TIMES, false,
         start - 10 * Second, -9 * Second, -90, 5},
        {"waiting before the countdown", S::IDLE_COUNTDOWN, true, 0, boost::none, 1, 3, S::NO_ADD_TIMES, false,
         start + 10 * Second, 11 * Second, 110, 4},
        {"running with pauses and correction", S::HORSE_RUNNING, true, 5 * Second, boost::none, 0, 0,
         S::NO_ADD_TIMES, false, start + 70 * Second, 68 * Second, 680, 12},
        {"previous time added at once", S::HORSE_RUNNING, true, 0, 20 * Second, 3, 0, S::NO_ADD_TIMES, false,
         start + 30 * Second, 53 * Second, 530, 7},
        {"previous time deferred", S::HORSE_RUNNING, true, 0, 20 * Second, 3, 0,
         S::ADD_TIME_AND_PENALTY_AT_BEGINNING, false, start + 30 * Second, 53 * Second, 330, 7},
    };
    for (const auto& c : cases) {
        worker.setStartEvent(c.withStart ? phase1 : EventPtr());
        worker.setStatus(c.status, false, true);
        program().setAddPreviousRuns(c.addPrevious);
        // A new state for each row, so that pauses and carried amounts of the row before are gone.
        // The start event, by contrast, is shared by the rows and must not be changed in the loop.
        ShowJumpingThread::TrialState trial;
        trial.pauseTotal = c.pauseTotal;
        trial.previousTime = c.previousTime;
        trial.previousPenalty = c.previousPenalty;
        trial.pendingPenalty = c.pendingPenalty;
        worker.setTrialState(trial);
        // Both an input and an output: the current clock goes in and the elapsed time comes back
        // in the same variable.
        qint64 ticks = c.now;
        qint64 tenths = 0;
        EXPECT_DOUBLE_EQ(worker.calcCurrentResult(ticks, c.isForBoard, &tenths), c.penalty) << c.name;
        EXPECT_EQ(ticks, c.time) << c.name;
        EXPECT_EQ(tenths, c.tenths) << c.name;
    }
}

TEST_F(ShowJumpingWorkerTest, TableCInTheCurrentResult)
{
    Worker& worker = openWorker(S::HORSE_RUNNING);
    program().setMaxTime(60);
    auto start = impulse(Base, 1, P::QSTART);
    start->setRun(1);
    start->setPenalty(4.0);
    start->setTimeCorrection(qint64(0));
    // The mark makes the 4 points of this start table C points, which the setting below can turn
    // into seconds. The run stands at 58 s, so it is within the 60 s by itself and past them once
    // 4 s are added.
    start->setFlag(SJ_TABLE_C_PHASE1_FLAG);
    worker.setStartEvent(start);
    const struct
    {
        S::WhenAddPenTabC when;
        bool isForBoard;
        bool correctionAtEnd;
        qint64 time;
        qint64 tenths;
        // In the first row the 4 points count as 4 s: 58 + 4 = 62 s is 2 s over, and 2 + 4 = 6
        // points. In the second row the board also shows 62 s, but the limit is compared with 58 s
        // and the points stay at 4, as do the 580 tenths.
        double penalty;
    } cases[] = {
        // Penalty seconds as a correction: they count towards the maximum time.
        {S::ADD_TABLE_C_AS_TIME_CORRECTION, false, false, 62 * Second, 620, 6},
        // At once, for the board only; the limits see the run's own time.
        {S::ADD_TABLE_C_IMMEDIATLY, true, false, 62 * Second, 580, 4},
        {S::ADD_TABLE_C_IMMEDIATLY, false, false, 58 * Second, 580, 4},
        {S::ADD_TABLE_C_AT_END, true, false, 58 * Second, 580, 4},
    };
    for (const auto& c : cases) {
        program().setAddPenaltyTableC(c.when);
        // Set again in each pass, because the call replaces the clock with the elapsed time; a
        // second call on the old value would time from a wrong moment.
        qint64 ticks = Base + 58 * Second;
        qint64 tenths = 0;
        EXPECT_DOUBLE_EQ(worker.calcCurrentResult(ticks, c.isForBoard, &tenths), c.penalty) << c.when;
        EXPECT_EQ(ticks, c.time) << c.when << " board " << c.isForBoard;
        EXPECT_EQ(tenths, c.tenths) << c.when;
    }
    // A correction added at the end is left out for the board only.
    start->setFlag(0);
    // With the mark gone the 4 points no longer become seconds, and the 3 s of correction are the
    // whole difference: 10 s for the board, 13 s for the screen. The calls below also show that
    // the tenths may be left out with a null pointer.
    start->setTimeCorrection(3 * Second);
    program().setIsAddTimeCorrectionAtEnd(true);
    qint64 board = Base + 10 * Second;
    worker.calcCurrentResult(board, true, nullptr);
    EXPECT_EQ(board, 10 * Second);
    qint64 screen = Base + 10 * Second;
    worker.calcCurrentResult(screen, false, nullptr);
    EXPECT_EQ(screen, 13 * Second);
}

TEST_F(ShowJumpingWorkerTest, TheSetPenaltyAndTheCurrentStartFallBackFromAnAnnulledPhase2)
{
    Worker& worker = openWorker();
    auto phase1 = impulse(Base, 1, P::QSTART);
    phase1->setPenalty(4.0);
    // The two starts lie 100 s apart, so the time itself tells which one was used: at 110 s the
    // last check gets 10 s from phase 2, where phase 1 would give 110 s.
    auto phase2 = impulse(Base + 100 * Second, 1, P::QSTART);
    phase2->setRun(101);
    phase2->setPenalty(8.0);
    worker.setStartEvent(phase1);
    worker.setPhase2StartEvent(phase2);
    EXPECT_EQ(worker.getCurrentStartEvent(), phase2);
    // The first argument asks for phase 2, the second for phase 2 without the points carried from
    // phase 1. So 4 and 8 come back separately, 4 + 8 = 12 once phase 1 is to be carried, and 8
    // again when the second argument leaves it out.
    EXPECT_DOUBLE_EQ(worker.getSetPenalty(false, false), 4.0);
    EXPECT_DOUBLE_EQ(worker.getSetPenalty(true, false), 8.0);
    program().setIsTakePointForPhase2(true);
    EXPECT_DOUBLE_EQ(worker.getSetPenalty(true, false), 12.0);
    EXPECT_DOUBLE_EQ(worker.getSetPenalty(true, true), 8.0);
    // The carrying of points is still switched on here. With phase 2 annulled its 8 points drop
    // out, and the 4 of phase 1 count once, not as both the base and the carried part.
    phase2->setFlag(ANN_FLAG);
    EXPECT_EQ(worker.getCurrentStartEvent(), phase1);
    EXPECT_DOUBLE_EQ(worker.getSetPenalty(true, false), 4.0);
    // The current result still times from the annulled phase-2 start.
    worker.setStatus(S::HORSE_RUNNING_2, false, true);
    qint64 ticks = Base + 110 * Second;
    worker.calcCurrentResult(ticks, false, nullptr);
    EXPECT_EQ(ticks, 10 * Second);
}

// --- The limits and the finished trial on the screen ---

TEST_F(ShowJumpingWorkerTest, TheLimitTextsPerPhase)
{
    Worker& worker = openWorker(S::HORSE_RUNNING);
    QSignalSpy maxTime(&worker, &ShowJumpingThread::maxTimeChanged);
    QSignalSpy correction(&worker, &ShowJumpingThread::timeCorrectionChanged);
    const struct
    {
        uint run;
        // Each phase has its own mark for the maximum time, and the mark of the other phase gives
        // no text. The mark for the time limit is shared by the phases and wins over the maximum
        // time when both are set.
        qint64 flag;
        const char* text;
    } cases[] = {
        {1, SJ_OVER_TIME_LIMIT_FLAG | SJ_OVER_MAX_TIME_FLAG, "T > TLim"},
        {1, SJ_OVER_MAX_TIME_FLAG, "T > TMax"},
        {1, SJ_OVER_MAX_TIME2_FLAG, "<none>"},
        {101, SJ_OVER_MAX_TIME2_FLAG, "T > TMax"},
        {101, SJ_OVER_MAX_TIME_FLAG, "<none>"},
        {101, SJ_OVER_TIME_LIMIT_FLAG, "T > TLim"},
    };
    for (const auto& c : cases) {
        // Without this, a row that expects no text would read the one sent for the row before.
        maxTime.clear();
        auto start = impulse(Base, 1, P::QSTART);
        start->setRun(c.run);
        start->setFlag(c.flag);
        start->setTimeCorrection(2 * Second);
        // One slot gets the start and the other is emptied, by the rule that runs below 100 are
        // phase 1. A start left over in the phase-2 slot would decide the phase in the next row.
        worker.setStartEvent(c.run < 100 ? start : EventPtr());
        worker.setPhase2StartEvent(c.run < 100 ? EventPtr() : start);
        worker.showLimits(1.0);
        EXPECT_EQ(lastText(maxTime), c.text) << c.run << " " << c.flag;
    }
    // While the countdown runs the correction is not shown.
    worker.setStatus(S::COUNTDOWN, false, true);
    // The start of the last row, with its correction of 2 s, is still in place, so the status
    // alone makes the difference between the empty and the filled text. The second check leaves
    // the format of the text open.
    worker.showLimits(1.0);
    EXPECT_EQ(lastText(correction), "");
    worker.setStatus(S::HORSE_RUNNING, false, true);
    worker.showLimits(1.0);
    EXPECT_NE(lastText(correction), "");
}

TEST_F(ShowJumpingWorkerTest, AFinishedTrialOnTheScreen)
{
    Worker& worker = openWorker(S::HORSE_ARRIVED);
    QSignalSpy time(&worker, &ShowJumpingThread::timeChanged);
    QSignalSpy status(&worker, &ShowJumpingThread::runnerStatusChanged);
    QSignalSpy maxTime(&worker, &ShowJumpingThread::maxTimeChanged);
    UI::Result result;
    result.totalTime = 61 * Second;
    const struct
    {
        const char* name;
        qint64 stopFlag;
        // The limit marks are read from the start event, while disqualified and abandoned come
        // from the flag of the stop. A trial can therefore be shown as eliminated although its
        // stop carries no mark.
        qint64 startFlag;
        uint stopRun;
        bool withPhase2Start;
        const char* time;
        const char* status;
        const char* maxTime;
    } cases[] = {
        {"disqualified", SQ_FLAG, 0, 1, false, "Disqualified", "<none>", "<none>"},
        {"abandoned", NA_FLAG, 0, 1, false, "Abandon", "<none>", "<none>"},
        {"eliminated", 0, SJ_OVER_TIME_LIMIT_FLAG, 1, false, "", "Elim. for T>Tlim", "T > TLim"},
        {"over the maximum time", 0, SJ_OVER_MAX_TIME_FLAG, 1, false, "", "<none>", "T > TMax"},
        {"phase 2 without its start", 0, 0, 101, false, "<none>", "<none>", "<none>"},
    };
    for (const auto& c : cases) {
        time.clear();
        status.clear();
        maxTime.clear();
        auto start = impulse(Base, 1, P::QSTART);
        start->setRun(1);
        start->setFlag(c.startFlag);
        worker.setStartEvent(start);
        // The phase-2 slot stays empty in all rows. A stop of run 101 then has nothing to be timed
        // from, and the last row expects silence from the three signals, even though run 1 has a
        // start.
        worker.setPhase2StartEvent(EventPtr());
        auto stop = impulse(Base + 61 * Second, 1, P::QSTOP);
        stop->setBibNumber(7);
        stop->setRun(c.stopRun);
        stop->setFlag(c.stopFlag);
        worker.showTrialResult(0, 0, 0, stop, result, 1.0, 61 * Second);
        // The status text goes out first; a time text that differs follows.
        if (std::string(c.time).empty())
            EXPECT_FALSE(time.isEmpty()) << c.name;
        else if (std::string(c.time) == "<none>")
            EXPECT_TRUE(time.isEmpty()) << c.name;
        else
            EXPECT_EQ(time.first().at(0).toString().toStdString(), c.time) << c.name;
        EXPECT_EQ(lastText(status), c.status) << c.name;
        EXPECT_EQ(lastText(maxTime), c.maxTime) << c.name;
        // A fresh screen for the next case.
        worker.publishTime(boost::none, boost::none);
    }
}

TEST_F(ShowJumpingWorkerTest, ATrialBeyondTheTimeLimitLeavesTheRanking)
{
    Worker& worker = openWorker(S::HORSE_ARRIVED);
    QSignalSpy rank(&worker, &ShowJumpingThread::rankChanged);
    UI::Result result;
    EventPtr none;
    // Showing the rank is asked for here, so the missing event alone explains why no signal comes.
    worker.updateRank(result, none, true);
    EXPECT_TRUE(rank.isEmpty()) << "nothing without an event";
    auto stop = impulse(Base + 61 * Second, 1, P::QSTOP);
    stop->setBibNumber(7);
    stop->setRun(1);
    // The mark on the stop is enough to clear the rank; this test sets up no start event.
    stop->setFlag(SJ_OVER_TIME_LIMIT_FLAG);
    worker.updateRank(result, stop, false);
    EXPECT_EQ(lastText(rank), "") << "the rank is shown empty whatever isShowRank says";
}

// --- The intake ---

TEST_F(ShowJumpingWorkerTest, TheIntakeTakesTheEarliestImpulseOfTheBuffersItReads)
{
    using R = UI::RawEventsListModel;
    // These numbers also index the left array of the table, which is compared with the sizes of
    // buffers 0, 1 and 2: start, stop, lap.
    const int Start = UI::START_EVENTS_BUFFER;
    const int Stop = UI::STOP_EVENTS_BUFFER;
    const int Lap = UI::LAP_EVENTS_BUFFER;
    struct Impulse
    {
        int buffer;
        qint64 ticks; // -1: none
        uint logical;
    };
    const struct
    {
        const char* name;
        S::Status status;
        bool noWait;
        std::vector<Impulse> impulses;
        int taken; // index into impulses, -1: none
        // What acquireEvent returns: 0 for a start, 1 for a stop, 2 for lap channel 1 and 3 for
        // lap channel 2. Channel 5 has no kind, so the call returns nothing.
        int kind;
        // Impulses left per buffer after one call. The lap on channel 5 is gone although nothing
        // was returned, and the later start still waits: a dropped impulse uses up the call.
        int left[3];
    } cases[] = {
        {"ticks order", S::IDLE, false, {{Start, 30, 0}, {Stop, 20, 65535}, {Lap, 40, 1}}, 1, 1, {1, 0, 1}},
        {"the lap first", S::IDLE, false, {{Start, 30, 0}, {Stop, 20, 65535}, {Lap, 10, 2}}, 2, 3, {1, 1, 0}},
        {"no ticks first", S::IDLE, false, {{Start, 30, 0}, {Stop, -1, 65535}}, 1, 1, {1, 0, 0}},
        {"a tie: stop over start", S::IDLE, false, {{Start, 30, 0}, {Stop, 30, 65535}}, 1, 1, {1, 0, 0}},
        {"a tie: lap over both", S::IDLE, false, {{Start, 30, 0}, {Lap, 30, 1}}, 1, 2, {1, 0, 0}},
        {"arrived: no stop buffer", S::HORSE_ARRIVED, false, {{Start, 30, 0}, {Stop, 10, 65535}}, 0, 0, {0, 1, 0}},
        {"arrived, no wait: only the lap buffer", S::HORSE_ARRIVED, true,
         {{Start, 10, 0}, {Stop, 10, 65535}, {Lap, 30, 1}}, 2, 2, {1, 1, 0}},
        {"arrived with the wait: no lap buffer", S::HORSE_ARRIVED, false, {{Lap, 10, 1}}, -1, 0, {0, 0, 1}},
        {"a lap of no known channel", S::IDLE, false, {{Start, 30, 0}, {Lap, 10, 5}}, -1, 0, {1, 0, 0}},
        {"running, phase 1 ending on a start: no start buffer", S::HORSE_RUNNING, false,
         {{Start, 10, 0}, {Stop, 30, 65535}}, 1, 1, {1, 0, 0}},
        {"nothing", S::IDLE, false, {}, -1, 0, {0, 0, 0}},
    };
    Worker& worker = openWorker();
    // Impulses without a time stamp pass the buffers (as in the radio test).
    buffers.radioTest = true;
    for (const auto& c : cases) {
        // One worker and the same static buffers serve all rows, so what a row leaves behind has
        // to be removed before the next.
        R::clearAllEvents();
        worker.setStatus(c.status, false, true);
        program().setIsNoWaitCountdown(c.noWait);
        // Two phases whose first ends on a start impulse, in the running case.
        const bool endsOnStart = c.status == S::HORSE_RUNNING;
        program().setConcourseType(endsOnStart ? S::TWO_PHASES_CONS : S::ONE_PHASE);
        program().setTypeOfStop1(endsOnStart ? uint(P::QSTART) : uint(P::QSTOP));
        std::vector<EventPtr> made;
        for (const Impulse& i : c.impulses) {
            EventPtr event = impulse(Base, 1, i.logical);
            // The time stamp is replaced after creation so that it can also be missing. The
            // offsets are single ticks; the order depends on nothing but their comparison.
            event->setTicks(i.ticks < 0 ? boost::optional<qint64>() : boost::optional<qint64>(Base + i.ticks));
            R::putEvent(i.buffer, event);
            made.push_back(event);
        }
        EventPtr taken;
        const boost::optional<int> kind = worker.acquireEvent(taken);
        if (c.taken < 0) {
            EXPECT_FALSE(kind) << c.name;
        } else {
            // An assertion that ends the test, since the next line reads the value inside the
            // optional.
            ASSERT_TRUE(kind) << c.name;
            EXPECT_EQ(*kind, c.kind) << c.name;
            EXPECT_EQ(taken, made[size_t(c.taken)]) << c.name;
        }
        for (int buffer = 0; buffer < 3; ++buffer)
            EXPECT_EQ(R::bufferSize(buffer), c.left[buffer]) << c.name << " buffer " << buffer;
        // What stays is the head it was.
        for (size_t index = 0; index < made.size(); ++index) {
            // A row puts at most one impulse into a buffer, so one that was not taken must still
            // be its head. The taken one has no place to check, nor has one whose buffer is empty,
            // like the dropped lap.
            if (int(index) == c.taken || R::bufferSize(c.impulses[index].buffer) == 0)
                continue;
            EXPECT_EQ(buffers.keys(c.impulses[index].buffer).constFirst(), made[index]->idEvent().toString())
                << c.name;
        }
    }
    program().setIsNoWaitCountdown(false);
}

TEST_F(ShowJumpingWorkerTest, TheRadioBStartWaitsForItsDelayInTheEditionThatAsksForIt)
{
    using R = UI::RawEventsListModel;
    // A fixed clock makes the age of the impulse exact: taken at 100 s and stamped 99 s, it is 1 s
    // old.
    UI::Clock::setFixedTicks(Base + 100 * Second);
    for (const auto edition : {P::VARNOK_VERSION, P::STANDARD_VERSION}) {
        SCOPED_TRACE(int(edition));
        m_program = &openSj(true, edition);
        // The reference is taken before the pointer is moved into the program. Moving it changes
        // the owner and not the object, so the reference stays good until the program gives the
        // worker up at the end of the pass.
        auto owned = std::make_unique<Worker>(m_program, nullptr, nullptr);
        Worker& worker = *owned;
        m_program->setShowJumpingThread(std::move(owned));
        worker.setStatus(S::IDLE, false, true);
        program().setDelayRadioBEvent(2 * Second);
        R::clearAllEvents();
        // Radio B, 1 s old; its delay is 2 s.
        const EventPtr radioB = put(UI::START_EVENTS_BUFFER, Base + 99 * Second, P::QRADIO2_CODE + 1, P::QSTART);
        EventPtr taken;
        const boost::optional<int> early = worker.acquireEvent(taken);
        if (edition == P::VARNOK_VERSION) {
            EXPECT_FALSE(early);
            EXPECT_EQ(R::bufferSize(UI::START_EVENTS_BUFFER), 1);
            QVariant a, b;
            EXPECT_TRUE(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, 11, a, b, false))
                << "the loop comes back at once";
            // The step is in milliseconds; 1000 ticks would be a fiftieth of a second and too
            // short. The impulse is now 2 s old, exactly its delay, and that is enough.
            UI::Clock::advance(1000);
            ASSERT_TRUE(worker.acquireEvent(taken)) << "old enough now";
        } else {
            ASSERT_TRUE(early);
        }
        EXPECT_EQ(taken, radioB);
        // The mailbox is shared, so command 11 of the first edition must not be found in the next
        // pass. The worker is then released, after which its reference must not be used, and the
        // clock goes back by the second it was advanced.
        UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
        m_program->setShowJumpingThread(nullptr);
        UI::Clock::setFixedTicks(Base + 100 * Second);
    }
    m_program = nullptr;
    UI::Clock::reset();
}

// --- The classification ---

TEST(ShowJumpingClassesTest, KindCodeRunAndPhaseSettingsGiveTheClasses)
{
    using W = UI::ShowJumpingThread;
    using C = W::ImpulseClasses;
    using P = Qiv3Enum;
    // Default settings describe a trial of one phase. The others start from defaults or a copy of
    // an earlier one and change a few fields, so two rows with the same impulse differ in just
    // those.
    W::PhaseSettings onePhase;
    W::PhaseSettings twoPhases;
    twoPhases.isTwoPhases = true;
    twoPhases.concourse = SJEnum::TWO_PHASES_CONS;
    twoPhases.typeOfStop1 = P::QSTART;
    twoPhases.typeOfStart2 = P::QSTOP;
    W::PhaseSettings barrage = twoPhases;
    barrage.concourse = SJEnum::BARRAGE;
    barrage.typeOfStop1 = P::QSTOP;
    barrage.typeOfStart2 = P::QLAP2;
    W::PhaseSettings secondStart = barrage;
    secondStart.typeOfStart2 = P::QSTART2;
    W::PhaseSettings stopOnStart2 = onePhase;
    stopOnStart2.typeOfStop1 = P::QSTART2;
    W::PhaseSettings noWait = onePhase;
    noWait.isNoWaitCountdown = true;
    noWait.status = SJEnum::WAITING;
    const C none;
    // The four values are, in order, countdown, end of phase 1, start of phase 2 and second start.
    // More than one can hold: a second start that also begins the barrage has the last two.
    const C countdown{true, false, false, false};
    const C phase1Stop{false, true, false, false};
    const C phase2Start{false, false, true, false};
    const C start2{false, false, false, true};
    const C start2Phase2{false, false, true, true};
    const C start2Phase1Stop{false, true, false, true};
    const struct
    {
        const char* name;
        int kind;
        // Codes of 16-wide blocks are reduced to their place in the block: 190 = 176 + 14, 286 =
        // 272 + 14 and 558 = 544 + 14 all count as code 14. 574 = 560 + 14 lies past the devices'
        // block and gives no class.
        uint code;
        // The phase comes from the run: the same impulse at the countdown's end starts phase 2 in
        // run 101 and has no class in run 1.
        uint run;
        W::PhaseSettings settings;
        C classes;
    } cases[] = {
        {"start, one phase", W::StartImpulse, 1, 1, onePhase, none},
        {"start, no wait in WAITING", W::StartImpulse, 1, 1, noWait, countdown},
        {"start ends phase 1", W::StartImpulse, 1, 1, twoPhases, phase1Stop},
        {"stop starts phase 2", W::StopImpulse, 3, 1, twoPhases, phase2Start},
        {"stop ends phase 1 of a barrage", W::StopImpulse, 3, 1, barrage, phase1Stop},
        {"stop, one phase", W::StopImpulse, 3, 1, onePhase, none},
        {"lap 2 of the aux key", W::Lap2Impulse, 8, 1, onePhase, start2},
        {"lap 2 of radio code 1", W::Lap2Impulse, 177, 1, onePhase, start2},
        {"lap 2 of the countdown's end, barrage on lap 2", W::Lap2Impulse, 9, 101, barrage, start2Phase2},
        {"lap 2 of the aux line, second start on start 2", W::Lap2Impulse, 4, 101, secondStart, start2Phase2},
        {"lap 1 at the countdown's end, barrage on start 2", W::Lap1Impulse, 9, 101, secondStart, start2Phase2},
        {"lap 1 at the countdown's end, phase 1", W::Lap1Impulse, 9, 1, secondStart, none},
        {"lap 1 of the dummy code, stop on start 2", W::Lap1Impulse, 0, 1, stopOnStart2, start2Phase1Stop},
        {"lap 1 of the dummy code in phase 2, stop on start 2", W::Lap1Impulse, 0, 101, stopOnStart2, none},
        {"lap 2 of radio code 2, barrage on lap 2", W::Lap2Impulse, 178, 101, barrage, phase2Start},
        {"lap 2 of radio code 2, barrage on start 2", W::Lap2Impulse, 242, 101, secondStart, none},
        {"lap 2 of radio code 2, no barrage", W::Lap2Impulse, 178, 101, twoPhases, none},
        {"lap 1 of the lap key", W::Lap1Impulse, 6, 1, onePhase, countdown},
        {"lap 1 of radio code 14", W::Lap1Impulse, 190, 1, onePhase, countdown},
        {"lap 2 of radio code 14", W::Lap2Impulse, 190, 1, onePhase, none},
        {"lap 1 of code 3", W::Lap1Impulse, 179, 1, onePhase, none},
        // Each radio, serial and device block has the same codes.
        {"lap 2 of code 1 of the devices", W::Lap2Impulse, 545, 1, onePhase, start2},
        {"lap 2 of code 1 of serial C", W::Lap2Impulse, 257, 1, onePhase, start2},
        {"lap 2 of code 2 of radio B, barrage on lap 2", W::Lap2Impulse, 274, 101, barrage, phase2Start},
        {"lap 1 of code 14 of radio B", W::Lap1Impulse, 286, 1, onePhase, countdown},
        {"lap 1 of code 14 of the devices", W::Lap1Impulse, 558, 1, onePhase, countdown},
        {"lap 1 of code 14 of serial A", W::Lap1Impulse, 238, 1, onePhase, countdown},
        {"lap 1 past the devices' block", W::Lap1Impulse, 574, 1, onePhase, none},
    };
    for (const auto& c : cases) {
        // The function is static and depends on its arguments alone, so this test needs neither a
        // worker nor a race file.
        const C got = W::classifyImpulse(c.kind, c.code, c.run, c.settings);
        EXPECT_TRUE(got == c.classes) << c.name << ": countdown " << got.isCountdown << " phase1Stop "
                                      << got.isPhase1Stop << " phase2Start " << got.isPhase2Start << " start2 "
                                      << got.isStart2;
    }
}

} // namespace
} // namespace Kx::Qiv3::Test

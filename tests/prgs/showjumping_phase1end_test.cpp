// The end of phase 1 of a show jumping horse, driven by its impulses on a
// real race file: the barrage pause and the phase-2 start of two phases,
// with the status, the current run, the stored phase-2 start and the marks
// of the horse's events as sqlite3 reads them, the board commands, serial
// records and printed lines, the countdown of the barrage, the values of
// phase 1 carried into phase 2 and the running time.
#include "showjumpingworkerfixture.h"

#include "core/showjumpingruns.h"

#include <boost/optional/optional_io.hpp>


namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

constexpr uint StartLine = 1;
constexpr uint StopLine = 3;

// Both tests share runPhase1, which leaves the worker right after it has handled the stop of phase
// 1. Outputs of the start are cleared or counted beforehand, so the checks see what the stop
// caused.
class ShowJumpingPhase1EndTest : public ShowJumpingStoredEventsTest
{
protected:
    // A horse started without countdown and stopped at the end of phase 1
    // after the seconds given, over a maximum time of 60 s.
    Worker& runPhase1(S::ConcourseType concourse, qint64 seconds)
    {
        // In this status the start impulse can begin the run at once, with no countdown to play
        // first.
        Worker& worker = openWorker(S::WAITING_NO_COUNTDOWN);
        race().setTimePrecision(uint(P::TIME_PRECISION_CEN));
        program().setIdleCountdownTicks(-45 * Second);
        // The two start times differ so that a reloaded countdown shows which one it took: the
        // barrage pause expects -30 s, while two phases keep the -45 s set above.
        program().setStartTime(45);
        program().setStartTime2(30);
        board().setStopHold(600);
        board().setLapHold(400);
        program().setConcourseType(concourse);
        program().setTypeOfStop1(P::QSTOP);
        program().setTypeOfStart2(P::QSTOP);
        program().setIsDeletedAfterPhase1(false);
        program().setIsTakePointForPhase2(true);
        program().setMaxTime(60);
        put(UI::START_EVENTS_BUFFER, Base, StartLine, P::QSTART);
        worker.takeOne();
        // A fatal gtest assertion needs a function returning void, and this one returns the
        // worker, so a failed start is reported by throwing.
        if (worker.status() != S::HORSE_RUNNING_1)
            throw std::runtime_error("the horse did not start");
        m_boardsBefore = board().sentCommands().size();
        m_serialBefore = serial.sentEvents().size();
        clearOutputs();
        // With 62 seconds the stop falls at 10:01:02 on the paper and 2 s beyond the maximum time
        // of 60 s.
        put(UI::STOP_EVENTS_BUFFER, Base + seconds * Second, StopLine, P::QSTOP);
        worker.takeOne();
        return worker;
    }

    // Count of board commands sent up to the start; boardCommands takes it as the place to begin,
    // so the start's own commands stay out of the comparison.
    int m_boardsBefore = 0;
};

TEST_F(ShowJumpingPhase1EndTest, TheBarragePause)
{
    Worker& worker = runPhase1(S::BARRAGE, 62);
    EXPECT_EQ(worker.status(), S::BARRAGE_PAUSE);
    EXPECT_EQ(worker.lastNotifiedStatus(), S::BARRAGE_PAUSE);
    // Run 1 in phase 2 is run 100, and the race already stands on it while the horse waits in the
    // pause.
    EXPECT_EQ(race().currentRun(), 100U);
    // Each event gives run/channel/marks, cut to the three marks named in the mask. A time-limit
    // or out-after-phase-1 mark would change the number, and a phase-2 start stored too early
    // would add a 100/0 entry.
    EXPECT_EQ(eventsValue(QStringLiteral("group_concat(Run || '/' || LogicalChannel || '/' || (Flag & %1), ' ')")
                              .arg(SJ_OVER_MAX_TIME_FLAG | SJ_OUT_AFTER_PHASE1_FLAG | SJ_OVER_TIME_LIMIT_FLAG),
                          QStringLiteral("LogicalChannel IN (0, 65535)")),
              "1/0/" + std::to_string(SJ_OVER_MAX_TIME_FLAG) + " 1/65535/" + std::to_string(SJ_OVER_MAX_TIME_FLAG))
        << "the maximum time's mark on every event of phase 1, none stored in phase 2";
    EXPECT_EQ(boardCommands(m_boardsBefore), "513/65531/-/- 128/65535/600/400");
    const auto commands = board().sentCommands();
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.last().bibNumber, boost::optional<uint>(7U));
    // The board is still told run 1, although the race has moved on to run 100.
    EXPECT_EQ(commands.last().run, 1U);
    EXPECT_EQ(commands.last().value, boost::optional<qint64>(qint64(S::BARRAGE_PAUSE)));
    EXPECT_EQ(serialRecords(), "0@65535 @@65535");
    EXPECT_EQ(program().idleCountdownTicks(), -30 * Second);
    EXPECT_TRUE(noted.contains(QStringLiteral("runningTime")));
    EXPECT_TRUE(race().runningTimeFlag());
    EXPECT_EQ(printedLines(),
              (std::vector<std::string>{"#3     R1 P1 STOP       ", "TD 7     10:01:02.00_00", " End Ph.1       62.00s",
                                        " T.Corr.1        0.00s", " T>Tmax 1        2.00p", " Penal. 1        0.00p"}));
}

TEST_F(ShowJumpingPhase1EndTest, TwoPhasesGoOnFromTheSameImpulse)
{
    struct Case
    {
        const char* name;
        S::ConcourseType concourse;
        boost::optional<qint64> previousTime;
    };
    // Consecutive phases count on from the 62 s of phase 1; separate ones begin again at 0.
    for (const Case& c : {Case{"consecutive", S::TWO_PHASES_CONS, qint64(62 * Second)},
                          Case{"separate", S::TWO_PHASES_SEP, qint64(0)}}) {
        SCOPED_TRACE(c.name);
        Worker& worker = runPhase1(c.concourse, 62);
        EXPECT_EQ(worker.status(), S::HORSE_RUNNING_2);
        EXPECT_EQ(race().currentRun(), 100U);
        // Masking out StoreMarks leaves the event's remaining flags. 62 is its distance from Base
        // in seconds, the stop's own time, and its penalty is 0.0 because phase 1's points travel
        // in the trial state instead.
        EXPECT_EQ(eventsValue(QStringLiteral("group_concat(Run || '/' || LogicalChannel || '/' || (Flag & ~%1) || "
                                             "'/' || ((Ticks - %2) / %3) || '/' || Penalty || '/' || TimeCorrection, "
                                             "' ')")
                                  .arg(StoreMarks)
                                  .arg(Base)
                                  .arg(Second),
                              QStringLiteral("Run = 100")),
                  "100/0/1/62/0.0/0")
            << "the phase-2 start from the stop's impulse";
        EXPECT_EQ(eventsValue(QStringLiteral("count(*)"),
                              QStringLiteral("Run = 1 AND LogicalChannel IN (0, 65535) AND (Flag & %1) = %1")
                                  .arg(SJ_OVER_MAX_TIME_FLAG)),
                  "2");
        ASSERT_TRUE(worker.phase2StartEvent());
        EXPECT_EQ(worker.phase2StartEvent()->Run(), 100);
        // The phase-2 start has taken the stop's place in the worker as well.
        EXPECT_EQ(worker.stopEvent(), worker.phase2StartEvent());
        EXPECT_EQ(boardCommands(m_boardsBefore), "513/65531/-/- 128/65535/600/400 512/65531/-/-");
        EXPECT_EQ(serialRecords(), "0@65535 @@65535 0@0");
        EXPECT_TRUE(noted.contains(QStringLiteral("timer(16,400)")));
        EXPECT_TRUE(noted.contains(QStringLiteral("runningTime")));
        EXPECT_EQ(program().idleCountdownTicks(), -45 * Second) << "no countdown before phase 2";
        const UI::ShowJumpingThread::TrialState trial = worker.trialState();
        EXPECT_EQ(trial.previousTime, c.previousTime);
        EXPECT_DOUBLE_EQ(trial.carriedPhase1MaxTimePenalty, 2.0);
        // Equal to the maximum time's share, as phase 1 has no other penalty: 62 s against 60 s
        // gives 2.00p, and the paper shows 0.00p as its penalty.
        EXPECT_DOUBLE_EQ(trial.carriedPhase1Penalty, 2.0);
        // Phase 1's stop, its end, the phase-2 start (event number 4, shown
        // as phase 2 of run 1).
        EXPECT_EQ(printedLines(),
                  (std::vector<std::string>{"#3     R1 P1 STOP       ", "TD 7     10:01:02.00_00", " End Ph.1       62.00s",
                                            " T.Corr.1        0.00s", " T>Tmax 1        2.00p", " Penal. 1        0.00p",
                                            "#4     R1 P2 START      ", "TD 7     10:01:02.00_00"}));
        closeCase();
    }
}

} // namespace
} // namespace Kx::Qiv3::Test

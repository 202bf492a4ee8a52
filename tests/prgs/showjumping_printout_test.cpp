// The show jumping result blocks on the recorded paper, line by line: one
// phase, two phases (with and without phase 1's points in phase 2), the
// barrage with its two START lines, table C against points, the penalty
// display modes, a start without countdown, START delays below and at
// zero, the elimination for the time limit, a run time of a day or more,
// the started count; the block on demand with its header, and the reprint
// of a run.
#include "showjumpingworkerfixture.h"

#include "core/showjumpingruns.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

// The LL suffix makes the product 64 bits wide: at 50000 ticks a second a day is 4,320,000,000
// ticks, more than 32 bits hold.
constexpr qint64 Day = 86400LL * TicksPerSecond;

// The helpers are public because the setUp functions of the case table are lambdas outside the
// class and reach the race, the program and the store through them.
class ShowJumpingPrintoutTest : public ShowJumpingStoredEventsTest
{
public:
    UI::PrgShowJumping& prg() const { return program(); }
    UI::RunningRace& raceRef() const { return race(); }

    // Stores the event from which a countdown is measured. The printed START value is the start's
    // time minus the marker's, minus pauses and the start time: 47 - 0 - 45 gives 2.00 s.
    EventPtr marker(uint bib, uint run, qint64 offset)
    {
        return store(bib, run, P::CountdownChannel, AUX_BIT_FLAG, Stored{offset});
    }
    // The values are, in order, the offset, the pause total, the penalty and the time correction.
    // The blocks take a run's penalty and correction from its start event, so the cases set them
    // here and not on the stop.
    EventPtr start(uint bib, uint run, const Stored& values, qint64 flags = 0)
    {
        return store(bib, run, P::QSTART, START_BIT_FLAG | flags, values);
    }
    // Penalty and correction are left at the defaults of Stored. The pause total must match the
    // start's if no pause is meant to fall within the run itself.
    EventPtr stop(uint bib, uint run, qint64 offset, qint64 flags = 0, qint64 pauseTotal = 0)
    {
        return store(bib, run, P::QSTOP, STOP_BIT_FLAG | flags, Stored{offset, pauseTotal});
    }

protected:
    Worker& open()
    {
        Worker& worker = openWorker(S::IDLE);
        race().setTimePrecision(uint(P::TIME_PRECISION_CEN));
        // With no maximum time and no time limit, long runs in the table stay at 0.00 for T>Tmax,
        // and the elimination case has to come from a stored mark.
        program().setMaxTime(0);
        program().setTimeLimit(0);
        program().setStartTime(45);
        program().setIdleCountdownTicks(-45 * Second);
        return worker;
    }
    std::vector<std::string> lines() const { return printedLines(); }
};

using Lines = std::vector<std::string>;

// The horse on course: its events as each case stores them, and the race's
// settings of that case.
struct BlockCase
{
    // Also becomes the gtest case name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Stores events for horse 7 in run 1, the trial the test prints; other horses matter just for
    // the started count.
    std::function<void(ShowJumpingPrintoutTest&)> setUp;
    bool startedCount;
    Lines expected;
};

class BlockTable : public ShowJumpingPrintoutTest, public ::testing::WithParamInterface<BlockCase>
{
};

TEST_P(BlockTable, TheFinalResultBlock)
{
    const BlockCase& c = GetParam();
    Worker& worker = open();
    // Runs after open, so a case can replace settings made there, such as the concourse type or
    // the penalty display.
    c.setUp(*this);
    paper.clear();
    // The last argument asks for the started count below the block; the table turns it on for one
    // case.
    worker.printResult(7, 1, P::QSTOP, EventPtr(), c.startedCount);
    EXPECT_EQ(lines(), c.expected);
}

// Closes a finished block, followed by two empty lines. A block that breaks off after its header
// has none of the three.
const char* const Rule = "________________________";

// The expected lines follow from the stored offsets in seconds, with the start time of 45 s set in
// open. Labels are padded so that the values line up, which makes the blanks part of the
// comparison.
INSTANTIATE_TEST_SUITE_P(
    ShowJumpingPrintout, BlockTable,
    ::testing::Values(
        BlockCase{"NoStopPrintsTheHeaderOnly", [](ShowJumpingPrintoutTest&) {}, false, {"Final result"}},
        BlockCase{"OnePhaseWithoutCountdown",
                  [](ShowJumpingPrintoutTest& sj) {
                      // 65 - 0 gives the total time, and the 4 points on the start are both the
                      // penalty and the total. Without a marker no START line is printed.
                      sj.start(7, 1, {0, 0, 4.0, 0});
                      sj.stop(7, 1, 65 * TicksPerSecond);
                  },
                  false,
                  {"Final result", " T.Corr.         0.00s", " Tot.T.         65.00s", " T>Tmax          0.00p",
                   " Penalty         4.00p", " Total           4.00p", Rule, "", ""}},
        BlockCase{"AStartTwoSecondsAfterTheCountdown", [](ShowJumpingPrintoutTest& sj) {
                      sj.marker(7, 1, 0);
                      // 47 - 45 gives START 2.00 s; the run itself is 100 - 47 = 53 s.
                      sj.start(7, 1, {47 * TicksPerSecond, 0, 0.0, 0});
                      sj.stop(7, 1, 100 * TicksPerSecond);
                  },
                  false,
                  {"Final result", " START           2.00s", " T.Corr.         0.00s", " Tot.T.         53.00s",
                   " T>Tmax          0.00p", " Penalty         0.00p", " Total           0.00p", Rule, "", ""}},
        BlockCase{"AStartBeforeTheEndOfTheCountdown", [](ShowJumpingPrintoutTest& sj) {
                      sj.marker(7, 1, 0);
                      // The horse starts 5 s before the countdown ends: 40 - 45 = -5, printed with
                      // its sign. The run is 100 - 40 = 60 s.
                      sj.start(7, 1, {40 * TicksPerSecond, 0, 0.0, 0});
                      sj.stop(7, 1, 100 * TicksPerSecond);
                  },
                  false,
                  {"Final result", " START          -5.00s", " T.Corr.         0.00s", " Tot.T.         60.00s",
                   " T>Tmax          0.00p", " Penalty         0.00p", " Total           0.00p", Rule, "", ""}},
        BlockCase{"AStartAtTheEndOfTheCountdownWithAPause", [](ShowJumpingPrintoutTest& sj) {
                      sj.marker(7, 1, 0);
                      // The countdown was held for 5 s, so 50 - 5 - 45 = 0. The stop carries the
                      // same pause total, hence the run loses nothing: 100 - 50 = 50 s.
                      sj.start(7, 1, {50 * TicksPerSecond, 5 * TicksPerSecond, 0.0, 0});
                      sj.stop(7, 1, 100 * TicksPerSecond, 0, 5 * TicksPerSecond);
                  },
                  false,
                  {"Final result", " START           0.00s", " T.Corr.         0.00s", " Tot.T.         50.00s",
                   " T>Tmax          0.00p", " Penalty         0.00p", " Total           0.00p", Rule, "", ""}},
        BlockCase{"AStartWithoutCountdown", [](ShowJumpingPrintoutTest& sj) {
                      sj.marker(7, 1, 0);
                      // A start on the very tick of the marker is taken as one without countdown
                      // and gets a text line, where the plain sum would give -45 s.
                      sj.start(7, 1, {0, 0, 0.0, 0});
                      sj.stop(7, 1, 61 * TicksPerSecond);
                  },
                  false,
                  {"Final result", "Start without countdown", " T.Corr.         0.00s", " Tot.T.         61.00s",
                   " T>Tmax          0.00p", " Penalty         0.00p", " Total           0.00p", Rule, "", ""}},
        BlockCase{"AMarkerWithoutAStartAfterIt", [](ShowJumpingPrintoutTest& sj) {
                      sj.start(7, 1, {0, 0, 0.0, 0});
                      // The marker lies one second after the start, so no start follows it. The
                      // block then ends at its header although a stop is stored.
                      sj.marker(7, 1, TicksPerSecond);
                      sj.stop(7, 1, 61 * TicksPerSecond);
                  },
                  false,
                  {"Final result"}},
        BlockCase{"ACorrectedTimeShowsTheRunTime", [](ShowJumpingPrintoutTest& sj) {
                      // The correction of 2 s turns 61 s into 63 s. In one-phase blocks the run
                      // time gets its own line just when a correction makes it differ from the
                      // total.
                      sj.start(7, 1, {0, 0, 0.0, 2 * TicksPerSecond});
                      sj.stop(7, 1, 61 * TicksPerSecond);
                  },
                  false,
                  {"Final result", " Run T.         61.00s", " T.Corr.         2.00s", " Tot.T.         63.00s",
                   " T>Tmax          0.00p", " Penalty         0.00p", " Total           0.00p", Rule, "", ""}},
        BlockCase{"PointsLabels", [](ShowJumpingPrintoutTest& sj) {
                      // Changes the label from Penalty to Points; the amounts stay the same.
                      sj.raceRef().setPenaltyPointVisualizationMode(P::PTS);
                      sj.start(7, 1, {0, 0, 8.0, 0});
                      sj.stop(7, 1, 61 * TicksPerSecond);
                  },
                  false,
                  {"Final result", " T.Corr.         0.00s", " Tot.T.         61.00s", " T>Tmax          0.00p",
                   " Points          8.00p", " Total           8.00p", Rule, "", ""}},
        BlockCase{"TableCCountsSeconds", [](ShowJumpingPrintoutTest& sj) {
                      // Under table C penalties count as seconds and join the time: 61 + 4 = 65.00
                      // s, and the units change from p to s.
                      sj.start(7, 1, {0, 0, 4.0, 0}, SJ_TABLE_C_PHASE1_FLAG);
                      sj.stop(7, 1, 61 * TicksPerSecond, SJ_TABLE_C_PHASE1_FLAG);
                  },
                  false,
                  {"Final result", " T.Corr.         0.00s", " Tot.T.         61.00s", " T>Tmax          0.00s",
                   " Penalty         4.00s", " Total          65.00s", Rule, "", ""}},
        BlockCase{"EliminatedForTheTimeLimit", [](ShowJumpingPrintoutTest& sj) {
                      // The mark on the start alone brings the elimination line. The time limit is
                      // 0 here, so the block reads the stored mark and does not work it out from
                      // the 61 s.
                      sj.start(7, 1, {0, 0, 0.0, 0}, SJ_OVER_TIME_LIMIT_FLAG);
                      sj.stop(7, 1, 61 * TicksPerSecond);
                  },
                  false,
                  {"Final result", " T.Corr.         0.00s", " Tot.T.         61.00s", " T>Tmax          0.00p",
                   " Penalty         0.00p", " Total           0.00p", "Elim. for T>Tlim", Rule, "", ""}},
        BlockCase{"ARunOfMoreThanADay", [](ShowJumpingPrintoutTest& sj) {
                      sj.start(7, 1, {0, 0, 0.0, 0});
                      // Whole days are split off: 5 s stay on the time line, which ends in two
                      // more blanks, and the day goes on a line of its own.
                      sj.stop(7, 1, Day + 5 * TicksPerSecond);
                  },
                  false,
                  {"Final result", " T.Corr.         0.00s", " Tot.T.          5.00s  ", "             +1 dd",
                   " T>Tmax          0.00p", " Penalty         0.00p", " Total           0.00p", Rule, "", ""}},
        BlockCase{"TheStartedCount", [](ShowJumpingPrintoutTest& sj) {
                      // Four starts count in run 1: bibs 5, 6, 8 and 7. The second start of bib 6
                      // belongs to run 2, and bib 9 is annulled.
                      sj.start(5, 1, {0, 0, 0.0, 0});
                      sj.start(6, 1, {TicksPerSecond, 0, 0.0, 0});
                      sj.start(6, 2, {TicksPerSecond, 0, 0.0, 0});
                      // A countdown's start still marked as such is a start;
                      // an annulled one is not.
                      sj.start(8, 1, {TicksPerSecond, 0, 0.0, 0}, AUX_BIT_FLAG);
                      sj.start(9, 1, {TicksPerSecond, 0, 0.0, 0}, ANN_FLAG);
                      sj.start(7, 1, {2 * TicksPerSecond, 0, 0.0, 0});
                      sj.stop(7, 1, 62 * TicksPerSecond);
                  },
                  true,
                  {"Final result", " T.Corr.         0.00s", " Tot.T.         60.00s", " T>Tmax          0.00p",
                   " Penalty         0.00p", " Total           0.00p", Rule, "", "", "Started run  1:    4", ""}},
        BlockCase{"TwoPhasesWithoutPhase1PointsInPhase2", [](ShowJumpingPrintoutTest& sj) {
                      sj.prg().setConcourseType(S::TWO_PHASES_SEP);
                      // Phase 1's 4 points appear in its own lines but not in the total, and the
                      // lines of phase 2 carry no number. Phase 2 lasts 80 - 50 = 30 s.
                      sj.prg().setIsTakePointForPhase2(false);
                      sj.start(7, 1, {0, 0, 4.0, 0});
                      sj.stop(7, 1, 50 * TicksPerSecond);
                      sj.start(7, 100, {50 * TicksPerSecond, 0, 0.0, 0});
                      sj.stop(7, 100, 80 * TicksPerSecond);
                  },
                  false,
                  {"Final result", " Run T. 1       50.00s", " T.Corr.1        0.00s", " Tot.T. 1       50.00s", " T>Tmax 1        0.00p",
                   " Penal. 1        4.00p", " T.Corr.         0.00s", " Tot.T.         30.00s",
                   " T>Tmax          0.00p", " Penalty         0.00p", " Total           0.00p", Rule, "", ""}},
        BlockCase{"TwoPhasesWithPhase1PointsInPhase2", [](ShowJumpingPrintoutTest& sj) {
                      sj.prg().setConcourseType(S::TWO_PHASES_SEP);
                      // The points add up: 4 from phase 1 and 8 from phase 2 give 12. Phase 2's
                      // lines are now numbered, to set them apart from the sum below.
                      sj.prg().setIsTakePointForPhase2(true);
                      sj.start(7, 1, {0, 0, 4.0, 0});
                      sj.stop(7, 1, 50 * TicksPerSecond);
                      sj.start(7, 100, {50 * TicksPerSecond, 0, 8.0, 0});
                      sj.stop(7, 100, 80 * TicksPerSecond);
                  },
                  false,
                  {"Final result", " Run T. 1       50.00s", " T.Corr.1        0.00s", " Tot.T. 1       50.00s", " T>Tmax 1        0.00p",
                   " Penal. 1        4.00p", " T.Corr.2        0.00s", " Tot.T.         30.00s",
                   " T>Tmax 2        0.00p", " Penal. 2        8.00p", " Penalty        12.00p", " Total          12.00p",
                   Rule, "", ""}},
        BlockCase{"TheBarrageWithItsTwoStartLines", [](ShowJumpingPrintoutTest& sj) {
                      sj.prg().setConcourseType(S::BARRAGE);
                      // Each phase has its own marker and start time: 46 - 0 - 45 = 1 s for phase
                      // 1, then 233 - 200 - 30 = 3 s for phase 2.
                      sj.prg().setStartTime2(30);
                      sj.marker(7, 1, 0);
                      sj.start(7, 1, {46 * TicksPerSecond, 0, 0.0, 0});
                      sj.stop(7, 1, 100 * TicksPerSecond);
                      sj.marker(7, 100, 200 * TicksPerSecond);
                      sj.start(7, 100, {233 * TicksPerSecond, 0, 0.0, 0});
                      sj.stop(7, 100, 270 * TicksPerSecond);
                  },
                  false,
                  {"Final result", " START           1.00s", " Run T. 1       54.00s", " T.Corr.1        0.00s",
                   " Tot.T. 1       54.00s", " T>Tmax 1        0.00p", " Penal. 1        0.00p", " Ph. 2:",
                   " START           3.00s", " T.Corr.         0.00s", " Tot.T.         37.00s", " T>Tmax          0.00p",
                   " Penalty         0.00p", " Total           0.00p", Rule, "", ""}}),
    [](const ::testing::TestParamInfo<BlockCase>& param) { return std::string(param.param.name); });

// On demand the block comes after a row of stars, the bib's number line
// and an empty line.
TEST_F(ShowJumpingPrintoutTest, TheBlockOnDemandHasItsHeader)
{
    Worker& worker = open();
    start(7, 1, {0, 0, 0.0, 0});
    stop(7, 1, 61 * Second);
    paper.clear();
    program().printAllData(7, 1);
    EXPECT_EQ(lines(), (Lines{std::string(24, '*'), "N 7      Run   N.1  ", "", "", "Final result",
                              " T.Corr.         0.00s", " Tot.T.         61.00s", " T>Tmax          0.00p",
                              " Penalty         0.00p", " Total           0.00p", Rule, "", ""}));
    paper.clear();
    // Horse 9 has no events, so its block stops at the header line.
    worker.printAllData(9, 1);
    const Lines nothing = lines();
    // back on an empty vector is undefined, so the test must stop here if nothing was printed.
    ASSERT_FALSE(nothing.empty());
    EXPECT_EQ(nothing.back(), "Final result");
}

// The reprint walks the phase-1 stops of the current run: each horse once,
// its block showing phase 2 when it reached it; a run without stops shows
// and hides the wait overlay and prints nothing.
TEST_F(ShowJumpingPrintoutTest, TheReprintOfARun)
{
    QStringList overlay;
    // A copy of the hooks in force, so that replacing the two overlay hooks leaves the others
    // working.
    auto frame = std::make_shared<UI::ProgramFrameHooks>(*UI::programFrameHooks());
    frame->showWaitPlease = [&overlay](bool esc, bool gauge) {
        overlay << QStringLiteral("show(%1,%2)").arg(esc).arg(gauge);
    };
    frame->hideWaitPlease = [&overlay] { overlay << QStringLiteral("hide"); };
    UI::setProgramFrameHooks(frame);
    open();
    program().setConcourseType(S::TWO_PHASES_SEP);
    // Nothing is stored yet: the overlay must be hidden again even when there is nothing to print.
    program().reprintRunData();
    EXPECT_EQ(overlay.join(QLatin1Char(' ')).toStdString(), "show(0,1) hide");
    EXPECT_TRUE(paper.lines().isEmpty());
    overlay.clear();
    // Horse 5 has both phases, horse 6 ran in run 2 only, and horse 7 has phase 1 only. The
    // reprint of run 1 thus gives two blocks, and one of them, horse 5's, has the numbered phase-1
    // line.
    start(5, 1, {0, 0, 0.0, 0});
    stop(5, 1, 50 * Second);
    start(5, 100, {50 * Second, 0, 0.0, 0});
    stop(5, 100, 70 * Second);
    start(6, 2, {0, 0, 0.0, 0});
    stop(6, 2, 50 * Second);
    start(7, 1, {100 * Second, 0, 0.0, 0});
    stop(7, 1, 140 * Second);
    program().reprintRunData();
    EXPECT_EQ(overlay.join(QLatin1Char(' ')).toStdString(), "show(0,1) hide");
    const QString text = paper.text();
    EXPECT_EQ(text.count(QStringLiteral("Final result")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral(" T.Corr.1 ")), 1) << text.toStdString();
    EXPECT_EQ(text.count(std::string(24, '*').c_str()), 2);
}

// The user-interface thread and the worker print the blocks of two horses
// at the same time: every block comes out whole on the paper, never split
// by a line of the other's.
TEST_F(ShowJumpingPrintoutTest, TwoThreadsPrintWholeBlocks)
{
    Worker& worker = open();
    start(5, 1, {0, 0, 4.0, 0});
    stop(5, 1, 61 * Second);
    start(6, 1, {100 * Second, 0, 8.0, 0});
    stop(6, 1, 172 * Second);
    paper.clear();
    // Each block is printed alone first, as the pattern to look for in the mixed output.
    worker.printResult(5, 1, P::QSTOP, EventPtr(), false);
    const Lines horse5 = lines();
    paper.clear();
    worker.printResult(6, 1, P::QSTOP, EventPtr(), false);
    const Lines horse6 = lines();
    // A block of more than its header, different for each horse, is needed for a match to prove
    // anything.
    ASSERT_GT(horse5.size(), 2U);
    ASSERT_NE(horse5, horse6);
    paper.clear();

    constexpr int Blocks = 25;
    std::atomic<bool> go{false};
    // The thread waits for go, so that its blocks do not run out before the other loop begins.
    std::thread workerThread([&worker, &go] {
        while (!go.load())
            std::this_thread::yield();
        for (int block = 0; block < Blocks; ++block)
            worker.printResult(6, 1, P::QSTOP, EventPtr(), false);
    });
    go.store(true);
    // printAllData puts the stars and the bib line before the block. The search below starts at
    // "Final result", so this header does not disturb it.
    for (int block = 0; block < Blocks; ++block)
        program().printAllData(5, 1);
    // The paper is read after the join, when neither side prints any more.
    workerThread.join();

    const Lines printed = lines();
    int whole5 = 0;
    int whole6 = 0;
    for (size_t index = 0; index < printed.size(); ++index) {
        if (printed[index] != "Final result")
            continue;
        // The length is checked first, since std::equal trusts that the second range is long
        // enough; a block cut off at the end counts as split.
        const auto isBlock = [&printed, index](const Lines& block) {
            return index + block.size() <= printed.size()
                   && std::equal(block.begin(), block.end(), printed.begin() + long(index));
        };
        if (isBlock(horse5))
            ++whole5;
        else if (isBlock(horse6))
            ++whole6;
        else
            ADD_FAILURE() << "a block split at line " << index;
    }
    // The scan finds split blocks; the counts also catch lost ones.
    EXPECT_EQ(whole5, Blocks);
    EXPECT_EQ(whole6, Blocks);
}

} // namespace
} // namespace Kx::Qiv3::Test

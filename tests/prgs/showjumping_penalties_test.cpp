// Penalties and time corrections of the show jumping worker on real race
// files: where each quick entry goes in each status (the penalty waiting
// for the start, the start on course, phase 1's start while phase 1 is
// corrected), the lines printed, the serial records, the board commands,
// the penalty's hold on the boards, the texts published and the rank; the
// end of a trial after phase 1; the memo screen's corrections, named by
// the trial the page shows.
#include "showjumpingworkerfixture.h"

#include "core/showjumpingruns.h"
#include "ranking/rankingslistmodelex.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

// The horse on course as a case sets it up.
enum class Course {
    // Bib 7 waiting for its start, no event.
    Waiting,
    // Its phase-1 start (penalty 2).
    Started,
    // Its phase-1 start and stop after 70 s.
    Arrived,
    // Phase 1 run and stopped after 62 s; the race in phase 2 (run 100).
    Phase1Done,
    // Phase 1 done and phase 2 started (penalty 1 on its start).
    Phase2Started,
};

class ShowJumpingPenaltiesTest : public ShowJumpingStoredEventsTest
{
protected:
    Worker& course(S::Status status, Course setUp, qint64 startFlags = 0)
    {
        Worker& worker = openWorker(status);
        race().setTimePrecision(uint(P::TIME_PRECISION_CEN));
        board().setStopHold(600);
        board().setLapHold(400);
        program().setIsDeletedAfterPhase1(false);
        program().setMaxTime(60);
        program().setTimeLimit(120);
        if (setUp == Course::Waiting)
            return finish(worker);
        const EventPtr start = store(7, 1, P::QSTART, START_BIT_FLAG | startFlags, Stored{0, 0, 2.0, 0});
        worker.setStartEvent(start);
        if (setUp == Course::Started)
            return finish(worker);
        const qint64 stopAt = setUp == Course::Arrived ? 70 * Second : 62 * Second;
        const EventPtr stop = store(7, 1, P::QSTOP, STOP_BIT_FLAG, Stored{stopAt});
        worker.setStopEventForTest(stop);
        if (setUp == Course::Arrived)
            return finish(worker);
        program().setConcourseType(S::TWO_PHASES_SEP);
        race().setCurrentRun(100);
        if (setUp == Course::Phase2Started) {
            const EventPtr phase2 = store(7, 100, P::QSTART, START_BIT_FLAG, Stored{62 * Second, 0, 1.0, 0});
            worker.setPhase2StartEvent(phase2);
            worker.setStopEventForTest(phase2);
        }
        return finish(worker);
    }

    Worker& finish(Worker& worker)
    {
        clearOutputs();
        m_boardsBefore = board().sentCommands().size();
        m_serialBefore = serial.sentEvents().size();
        return worker;
    }

    // run:penalty:correction of the bib's starts, as sqlite3 reads them.
    std::string starts() const
    {
        return eventsValue(QStringLiteral("group_concat(Run || ':' || IFNULL(Penalty, '-') || ':' || "
                                          "IFNULL(TimeCorrection, '-'), ' ')"),
                           QStringLiteral("LogicalChannel = 0 AND (Flag & 32) = 0"));
    }
    std::string boards() const { return boardCommands(m_boardsBefore); }

    int m_boardsBefore = 0;
};

std::vector<std::string> lines(std::initializer_list<const char*> texts)
{
    return std::vector<std::string>(texts.begin(), texts.end());
}

const double NotANumber = std::numeric_limits<double>::quiet_NaN();

// A status, the UI status, the value: the stored starts, the penalty
// waiting for the start, the lines printed, the serial records, the board
// commands, whether the penalty is held on the boards, the penalty
// published last (in the race's whole points) and whether the trial was
// ranked again.
struct PenaltyCase
{
    const char* name;
    S::Status status;
    Course course;
    bool phase1View;
    double value;
    bool refused;
    const char* starts;
    double pending;
    std::vector<std::string> printed;
    const char* serial;
    const char* boards;
    bool held;
    const char* penalty;
    bool ranked;
};

class PenaltyTable : public ShowJumpingPenaltiesTest, public ::testing::WithParamInterface<PenaltyCase>
{
};

TEST_P(PenaltyTable, WhereItGoesAndWhatFollows)
{
    const PenaltyCase& c = GetParam();
    Worker& worker = course(c.status, c.course);
    if (c.phase1View)
        worker.setUiStatusForTest(S::STATUS_EDIT_PHASE_1);
    QSignalSpy penalties(&worker, &UI::ShowJumpingThread::penaltyChanged);
    const int rankedBefore = race().realTimeRankingModel()->displays().size();
    worker.onAddPenalty(c.value, c.refused);
    EXPECT_EQ(starts(), c.starts);
    EXPECT_DOUBLE_EQ(worker.trialState().pendingPenalty, c.pending);
    EXPECT_EQ(printedLines(), c.printed);
    EXPECT_EQ(serialRecords(), c.serial);
    EXPECT_EQ(boards(), c.boards);
    EXPECT_EQ(noted.contains(QStringLiteral("timer(8,300)")), c.held);
    EXPECT_EQ(lastText(penalties), c.penalty);
    EXPECT_EQ(race().realTimeRankingModel()->displays().size() > rankedBefore, c.ranked);
}

const char* const Penalty4 = " Penalty         4.00p";

INSTANTIATE_TEST_SUITE_P(
    ShowJumpingPenalties, PenaltyTable,
    ::testing::Values(
        PenaltyCase{"NothingInTheReset", S::RESET_STATE, Course::Started, false, 4.0, false, "1:2.0:0", 0.0, {}, "",
                    "", false, "<none>", false},
        PenaltyCase{"ZeroIsNoEntry", S::HORSE_RUNNING, Course::Started, false, 0.0, true, "1:2.0:0", 0.0, {}, "", "",
                    false, "<none>", false},
        PenaltyCase{"NotANumberIsNoEntry", S::HORSE_RUNNING, Course::Started, false, NotANumber, false, "1:2.0:0", 0.0,
                    {}, "", "", false, "<none>", false},
        PenaltyCase{"WaitingKeepsItForTheStart", S::WAITING, Course::Waiting, false, 4.0, false, "", 4.0,
                    lines({Penalty4}), "", "37/65531/-/-", false, "4", false},
        PenaltyCase{"ARefusalWhileWaitingWithoutCountdown", S::WAITING_NO_COUNTDOWN, Course::Waiting, false, -3.0,
                    true, "", -3.0, lines({"**Refuse**", " Penalty        -3.00p"}), "", "37/65531/-/-", false,
                    "-3", false},
        PenaltyCase{"WithoutAStartNothingIsStored", S::HORSE_RUNNING, Course::Waiting, false, 4.0, false, "", 0.0, {},
                    "", "", false, "<none>", false},
        PenaltyCase{"Countdown", S::COUNTDOWN, Course::Started, false, 4.0, false, "1:6.0:0", 0.0, lines({Penalty4}),
                    "$@0", "", true, "6", false},
        PenaltyCase{"Running", S::HORSE_RUNNING_1, Course::Started, false, 4.0, false, "1:6.0:0", 0.0,
                    lines({Penalty4}), "$@0", "", true, "<none>", false},
        PenaltyCase{"ANegativePenaltyReducesIt", S::HORSE_RUNNING, Course::Started, false, -1.5, false, "1:0.5:0", 0.0,
                    lines({" Penalty        -1.50p"}), "$@0", "", true, "<none>", false},
        PenaltyCase{"RunningPhase2GoesToItsStart", S::HORSE_RUNNING_2, Course::Phase2Started, false, 4.0, false,
                    "1:2.0:0 100:5.0:0", 0.0, lines({Penalty4}), "$@0", "", true, "<none>", false},
        PenaltyCase{"ArrivedIsScoredAndRankedAgain", S::HORSE_ARRIVED, Course::Arrived, false, 4.0, false, "1:6.0:0",
                    0.0, lines({Penalty4}), "$@0", "128/65535/0/0", true, "16", true},
        PenaltyCase{"RunningStopped", S::RUNNING_STOPPED, Course::Arrived, false, 4.0, false, "1:6.0:0", 0.0,
                    lines({Penalty4}), "$@0", "134/65531/300/200 128/65535/0/0", false, "16", false},
        PenaltyCase{"BarragePause", S::BARRAGE_PAUSE, Course::Phase1Done, false, 4.0, false, "1:6.0:0", 0.0,
                    lines({Penalty4}), "$@0", "134/65531/300/200 128/65531/300/200", true, "8", false},
        PenaltyCase{"ParkedWhileABoxIsOpen", S::IDLE_RUN, Course::Started, false, 4.0, false, "1:6.0:0", 0.0,
                    lines({Penalty4}), "", "", false, "<none>", false},
        PenaltyCase{"Phase1ViewCorrectsPhase1", S::IDLE, Course::Phase2Started, true, 4.0, false, "1:6.0:0 100:1.0:0",
                    0.0, lines({Penalty4}), "$@0", "513/65531/-/- 134/65531/300/200 128/65531/300/200 512/65531/-/-",
                    false, "8", false}),
    [](const ::testing::TestParamInfo<PenaltyCase>& param) { return std::string(param.param.name); });

// The printed label follows the race's penalty display mode; table C
// scores in seconds at the race's precision.
TEST_F(ShowJumpingPenaltiesTest, TheLabelAndTheSuffix)
{
    struct Case
    {
        const char* name;
        int mode;
        qint64 startFlags;
        const char* line;
    };
    for (const Case& c : {Case{"points", P::PTS, 0, " Points          4.00p"},
                          Case{"table C", P::PEN, SJ_TABLE_C_PHASE1_FLAG, " Penalty         4.00s"}}) {
        SCOPED_TRACE(c.name);
        Worker& worker = course(S::HORSE_RUNNING, Course::Started, c.startFlags);
        race().setPenaltyPointVisualizationMode(P::PenaltyPointVisualizationMode(c.mode));
        worker.onAddPenalty(4.0, false);
        EXPECT_EQ(printedLines(), lines({c.line}));
        closeCase();
    }
}

// Two penalties add up on the start; without the penalty on the boards
// nothing holds it there.
TEST_F(ShowJumpingPenaltiesTest, TwoPenaltiesAdd)
{
    Worker& worker = course(S::HORSE_RUNNING, Course::Started);
    program().setIsShowPenaltyOnDisplayboard(false);
    worker.onAddPenalty(4.0, false);
    worker.onAddPenalty(4.0, true);
    EXPECT_EQ(starts(), "1:10.0:0");
    EXPECT_FALSE(noted.contains(QStringLiteral("timer(8,300)")));
    EXPECT_EQ(serialRecords(), "$@0 $@0");
}

// The penalty is written on the race file's own copy of the start: marks
// the running display wrote there since the worker took its copy stay.
TEST_F(ShowJumpingPenaltiesTest, APenaltyKeepsTheMarksWrittenMeanwhile)
{
    Worker& worker = course(S::HORSE_RUNNING, Course::Started);
    const EventPtr held = worker.startEvent();
    EventPtr listed = race().eventsModel()->getEventByRowIndex(held->RowIndex());
    UI::EventsListModelEx::EventChanges changes;
    changes.orMask = SJ_OVER_MAX_TIME_FLAG;
    ASSERT_TRUE(race().eventsModel()->modifyEvent(listed, changes));
    worker.onAddPenalty(4.0, false);
    EXPECT_EQ(eventsValue(QStringLiteral("Penalty || '/' || ((Flag & %1) != 0)").arg(SJ_OVER_MAX_TIME_FLAG),
                          QStringLiteral("LogicalChannel = 0")),
              "6.0/1");
    ASSERT_TRUE(worker.startEvent());
    EXPECT_TRUE(worker.startEvent()->hasFlag(SJ_OVER_MAX_TIME_FLAG));
}

// A status, the value: the stored starts, the lines printed, the board
// commands and whether the trial was ranked again.
struct CorrectionCase
{
    const char* name;
    S::Status status;
    Course course;
    bool phase1View;
    int value;
    bool refused;
    const char* starts;
    std::vector<std::string> printed;
    const char* boards;
    bool ranked;
};

class CorrectionTable : public ShowJumpingPenaltiesTest, public ::testing::WithParamInterface<CorrectionCase>
{
};

TEST_P(CorrectionTable, WhereItGoesAndWhatFollows)
{
    const CorrectionCase& c = GetParam();
    Worker& worker = course(c.status, c.course);
    if (c.phase1View)
        worker.setUiStatusForTest(S::STATUS_EDIT_PHASE_1);
    const int rankedBefore = race().realTimeRankingModel()->displays().size();
    worker.onAddTimeCorrection(c.value, c.refused);
    EXPECT_EQ(starts(), c.starts);
    EXPECT_EQ(printedLines(), c.printed);
    EXPECT_EQ(boards(), c.boards);
    EXPECT_EQ(race().realTimeRankingModel()->displays().size() > rankedBefore, c.ranked);
    EXPECT_EQ(serialRecords(), "") << "corrections are not sent";
    EXPECT_FALSE(noted.contains(QStringLiteral("timer(8,300)")));
}

const char* const Correction2 = " T.Corr.         2.00s";

INSTANTIATE_TEST_SUITE_P(
    ShowJumpingCorrections, CorrectionTable,
    ::testing::Values(
        CorrectionCase{"ZeroIsNoEntry", S::HORSE_RUNNING, Course::Started, false, 0, false, "1:2.0:0", {}, "",
                       false},
        CorrectionCase{"IgnoredInTheCountdown", S::COUNTDOWN, Course::Started, false, 2, false, "1:2.0:0", {}, "",
                       false},
        CorrectionCase{"IgnoredWhileWaiting", S::WAITING, Course::Started, false, 2, false, "1:2.0:0", {}, "",
                       false},
        CorrectionCase{"Running", S::HORSE_RUNNING, Course::Started, false, 2, false, "1:2.0:100000",
                       lines({Correction2}), "", false},
        CorrectionCase{"ARefusedNegativeCorrection", S::HORSE_RUNNING_1, Course::Started, false, -3, true,
                       "1:2.0:-150000", lines({"**Refuse**", " T.Corr.        -3.00s"}), "", false},
        CorrectionCase{"ArrivedIsScoredAndRankedAgain", S::HORSE_ARRIVED, Course::Arrived, false, 2, false,
                       "1:2.0:100000", lines({Correction2}), "128/65535/0/0", true},
        CorrectionCase{"RunningStopped", S::RUNNING_STOPPED, Course::Arrived, false, 2, false, "1:2.0:100000",
                       lines({Correction2}), "128/65535/0/0", false},
        CorrectionCase{"BarragePause", S::BARRAGE_PAUSE, Course::Phase1Done, false, 2, false, "1:2.0:100000",
                       lines({Correction2}), "128/65531/300/200", false},
        CorrectionCase{"Phase1ViewShowsPhase1Again", S::IDLE, Course::Phase2Started, true, 2, false,
                       "1:2.0:100000 100:1.0:0", lines({Correction2}), "512/65531/-/-", false}),
    [](const ::testing::TestParamInfo<CorrectionCase>& param) { return std::string(param.param.name); });

// A trial beyond the time limit takes the correction (stored and printed)
// and keeps its result.
TEST_F(ShowJumpingPenaltiesTest, ATrialBeyondTheTimeLimitIsNotScoredAgain)
{
    Worker& worker = course(S::HORSE_ARRIVED, Course::Arrived, SJ_OVER_TIME_LIMIT_FLAG);
    QSignalSpy times(&worker, &UI::ShowJumpingThread::timeChanged);
    worker.onAddTimeCorrection(2, false);
    EXPECT_EQ(starts(), "1:2.0:100000");
    EXPECT_EQ(printedLines(), lines({Correction2}));
    EXPECT_EQ(boards(), "");
    EXPECT_TRUE(times.isEmpty());
}

// While phase 1 is corrected in phase 2, a penalty or correction above 0
// with the deletion after phase 1 set ends the trial there: phase 2 taken
// back, phase 1 marked as the end, the race back in phase 1.
TEST_F(ShowJumpingPenaltiesTest, AnEntryForPhase1EndsTheTrialAfterPhase1)
{
    struct Case
    {
        const char* name;
        bool penalty;
        S::Status status;
        bool phase1View;
        const char* serial;
        const char* boards;
    };
    for (const Case& c : {Case{"penalty in the phase-1 view", true, S::IDLE, true, "$@0 a@0",
                               "513/65531/-/- 134/65531/300/200 128/65531/300/200 513/65531/-/-"},
                          Case{"correction in the phase-1 view", false, S::IDLE, true, "a@0", "513/65531/-/-"},
                          Case{"penalty in the barrage pause", true, S::BARRAGE_PAUSE, false, "$@0",
                               "134/65531/300/200 128/65531/300/200 513/65531/-/-"}}) {
        SCOPED_TRACE(c.name);
        Worker& worker =
            course(c.status, c.status == S::BARRAGE_PAUSE ? Course::Phase1Done : Course::Phase2Started);
        program().setIsDeletedAfterPhase1(true);
        if (c.phase1View)
            worker.setUiStatusForTest(S::STATUS_EDIT_PHASE_1);
        QSignalSpy uiStatuses(&worker, &UI::ShowJumpingThread::uiStatusChanged);
        if (c.penalty)
            worker.onAddPenalty(4.0, false);
        else
            worker.onAddTimeCorrection(2, false);
        EXPECT_EQ(race().currentRun(), 1U);
        EXPECT_EQ(worker.status(), S::HORSE_ARRIVED);
        EXPECT_EQ(worker.lastNotifiedStatus(), S::HORSE_ARRIVED);
        EXPECT_EQ(worker.uiStatus(), S::STATUS_DEFAULT);
        ASSERT_FALSE(uiStatuses.isEmpty());
        EXPECT_EQ(uiStatuses.last().at(0).value<S::UiStatus>(), S::STATUS_DEFAULT);
        EXPECT_EQ(eventsValue(QStringLiteral("group_concat(Run || '/' || LogicalChannel || '/' || ((Flag & 32) != 0) "
                                             "|| '/' || ((Flag & %1) != 0), ' ')")
                                  .arg(SJ_OUT_AFTER_PHASE1_FLAG)),
                  c.status == S::BARRAGE_PAUSE ? "1/0/0/1 1/65535/0/1" : "1/0/0/1 1/65535/0/1 100/0/1/0");
        EXPECT_EQ(serialRecords(), c.serial);
        EXPECT_EQ(boards(), c.boards);
        const std::vector<std::string> printed = printedLines();
        ASSERT_GE(printed.size(), 2U);
        EXPECT_EQ(std::vector<std::string>(printed.end() - 2, printed.end()), lines({"Run ended", "after phase 1"}));
        QVariant a;
        QVariant b;
        EXPECT_TRUE(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, UI::ShowJumpingThread::RestoreRunCommand,
                                                  a, b, false));
        closeCase();
    }
}

// --- The memo screen ---

class ShowJumpingMemoTest : public ShowJumpingPenaltiesTest
{
protected:
    // Two finished horses in run 1: bib 5 (62 s, penalty 4, correction 1 s)
    // and bib 6 (50 s, no penalty); the list as the page shows it, newest
    // first.
    Worker& twoHorses()
    {
        Worker& worker = course(S::IDLE, Course::Waiting);
        store(5, 1, P::QSTART, START_BIT_FLAG, Stored{0, 0, 4.0, Second});
        store(5, 1, P::QSTOP, STOP_BIT_FLAG, Stored{62 * Second});
        store(6, 1, P::QSTART, START_BIT_FLAG, Stored{100 * Second, 0, 0.0, 0});
        store(6, 1, P::QSTOP, STOP_BIT_FLAG, Stored{150 * Second});
        race().realTimeRankingModel()->redoRanking(false, false);
        m_shown = program().getAllTrialsList(1);
        finish(worker);
        return worker;
    }
    // The worker's turn: the corrections the page handed over.
    static void workerTurn() { QCoreApplication::sendPostedEvents(); }
    std::string startOf(uint bib) const
    {
        return eventsValue(QStringLiteral("Penalty || ':' || TimeCorrection"),
                           QStringLiteral("BibNumber = %1 AND LogicalChannel = 0").arg(bib));
    }
    QVariantList m_shown;
};

// The page's index names the trial it shows; the worker replaces the value
// (0 clears the penalty), scores the trial, ranks the run again, tells the
// memo screen, sends the result and prints the trial's block.
TEST_F(ShowJumpingMemoTest, ACorrectionReplacesTheValueOfTheTrialShown)
{
    twoHorses();
    ASSERT_EQ(m_shown.size(), 2);
    ASSERT_EQ(m_shown[1].toMap().value(QStringLiteral("BibNumber")).toLongLong(), 5);
    QSignalSpy memo(&program(), &UI::PrgShowJumping::memoDataChanged);
    const int rankedBefore = race().realTimeRankingModel()->redoRequests().size();
    program().onMemoSetPenalty(1, 0.0);
    EXPECT_EQ(startOf(5), "4.0:50000") << "applied on the worker's turn only";
    workerTurn();
    EXPECT_EQ(startOf(5), "0.0:50000");
    EXPECT_EQ(startOf(6), "0.0:0");
    EXPECT_EQ(memo.size(), 1);
    EXPECT_GT(race().realTimeRankingModel()->redoRequests().size(), rankedBefore);
    EXPECT_EQ(serialRecords(), "$@0 @@65535");
    const std::vector<std::string> printed = printedLines();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), std::string(24, '*'));
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "Final result"), 1);
    clearOutputs();
    m_serialBefore = serial.sentEvents().size();
    program().onMemoSetTimeCorrection(1, -2);
    program().onMemoSetTimeCorrection(1, 3);
    workerTurn();
    EXPECT_EQ(startOf(5), "0.0:150000") << "the last correction replaces the ones before";
    EXPECT_EQ(serialRecords(), "@@65535 @@65535");
    EXPECT_EQ(memo.size(), 3);
}

// An index outside the list the page shows, or a penalty that is no
// number, changes nothing.
TEST_F(ShowJumpingMemoTest, AnIndexOutsideTheListChangesNothing)
{
    twoHorses();
    QSignalSpy memo(&program(), &UI::PrgShowJumping::memoDataChanged);
    program().onMemoSetPenalty(2, 1.0);
    program().onMemoSetPenalty(-1, 1.0);
    program().onMemoSetTimeCorrection(5, 1);
    program().onMemoSetPenalty(0, NotANumber);
    workerTurn();
    EXPECT_EQ(startOf(5), "4.0:50000");
    EXPECT_EQ(startOf(6), "0.0:0");
    EXPECT_TRUE(memo.isEmpty());
    EXPECT_EQ(serialRecords(), "");
}

} // namespace
} // namespace Kx::Qiv3::Test

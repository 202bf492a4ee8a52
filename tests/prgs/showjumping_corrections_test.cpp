// The show jumping worker's event corrections and the confirmation of a
// result, on horses timed through their impulses on real race files: in
// each status the key, the operator's answers, the boxes asked, the status
// and run that follow, the events as sqlite3 reads them, the serial records
// and the printed line. Then the confirmation's board sequences, the status
// worked out from the stored events, and the start replaced by an earlier
// start impulse.
#include "showjumpingoperationsfixture.h"

#include "events/displayboardcommand.h"

#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

// How the horse of a case got where it is.
enum class Horse {
    // Counting down from the lap key at 0 (a 45 s countdown).
    CountingDown,
    // Counted down, started at 40 s (before the countdown's end).
    RunningAfterCountdown,
    // The same with an intermediate event stored at 60 s.
    RunningWithIntermediate,
    // Started at 0 without countdown.
    RunningWithoutCountdown,
    // Without countdown, stopped at 70 s.
    Arrived,
    // The same, stopped beyond the 60 s time limit.
    ArrivedBeyondTheTimeLimit,
    // Without countdown, its clock stopped by the lap key at 30 s.
    PausedRunning,
    // Counting down, stopped by the lap key at 5 s.
    PausedCountdown,
    // Two separate phases in run 4: phase 1 stopped at 62 s, phase 2 on.
    Phase2Running,
    // Two phases, out after phase 1 (over the maximum time).
    OutAfterPhase1,
    // Barrage in run 1: phase 1 stopped at 62 s.
    BarragePause,
    // The barrage's countdown begun at 100 s (30 s long).
    Barrage2CountingDown,
    // The barrage's phase 2 started at 132 s.
    Barrage2Running,
    // The barrage's countdown stopped by the lap key at 105 s.
    Barrage2PausedCountdown,
};

struct EventCorrectionCase
{
    const char* name;
    Horse horse;
    int key;
    std::vector<bool> answers;
    const char* asked;
    S::Status status;
    uint run;
    const char* events;
    const char* serial;
    // A line the receipt holds after the key; empty: nothing printed.
    const char* printedLine;
};

class ShowJumpingCorrectionsTest : public ShowJumpingOperationsTest
{
protected:
    Worker& bring(Horse horse)
    {
        const bool countdown = horse == Horse::CountingDown || horse == Horse::RunningAfterCountdown
                               || horse == Horse::RunningWithIntermediate || horse == Horse::PausedCountdown;
        Worker& worker = open(countdown ? S::WAITING : S::WAITING_NO_COUNTDOWN, countdown ? 45 : 0);
        race().setTimePrecision(uint(P::TIME_PRECISION_CEN));
        program().setTimeLimit(horse == Horse::ArrivedBeyondTheTimeLimit ? 60 : 0);
        program().setMaxTime(horse == Horse::OutAfterPhase1 ? 60 : 90);
        switch (horse) {
        case Horse::Phase2Running:
        case Horse::OutAfterPhase1:
            program().setConcourseType(S::TWO_PHASES_SEP);
            program().setTypeOfStop1(P::QSTOP);
            program().setTypeOfStart2(P::QSTOP);
            program().setIsDeletedAfterPhase1(true);
            race().setCurrentRun(4);
            break;
        case Horse::BarragePause:
        case Horse::Barrage2CountingDown:
        case Horse::Barrage2Running:
        case Horse::Barrage2PausedCountdown:
            program().setConcourseType(S::BARRAGE);
            program().setTypeOfStop1(P::QSTOP);
            program().setTypeOfStart2(P::QSTART);
            break;
        default: break;
        }
        if (countdown) {
            countdownImpulse(worker, 0);
            if (horse == Horse::PausedCountdown)
                countdownImpulse(worker, 5 * Second);
            if (horse == Horse::RunningAfterCountdown || horse == Horse::RunningWithIntermediate)
                startImpulse(worker, 40 * Second);
            if (horse == Horse::RunningWithIntermediate)
                worker.setStopEventForTest(store(7, 1, P::QLAP1, LAP_BIT_FLAG, {60 * Second}));
        } else {
            startImpulse(worker, 0);
        }
        switch (horse) {
        case Horse::Arrived: stopImpulse(worker, 70 * Second); break;
        case Horse::ArrivedBeyondTheTimeLimit: stopImpulse(worker, 70 * Second); break;
        case Horse::PausedRunning: countdownImpulse(worker, 30 * Second); break;
        case Horse::Phase2Running:
        case Horse::OutAfterPhase1:
        case Horse::BarragePause: stopImpulse(worker, 62 * Second); break;
        case Horse::Barrage2CountingDown:
        case Horse::Barrage2Running:
        case Horse::Barrage2PausedCountdown:
            stopImpulse(worker, 62 * Second);
            countdownImpulse(worker, 100 * Second);
            if (horse == Horse::Barrage2Running)
                startImpulse(worker, 132 * Second);
            if (horse == Horse::Barrage2PausedCountdown)
                countdownImpulse(worker, 105 * Second);
            break;
        default: break;
        }
        // A turn without an impulse: the key handler records the status.
        worker.idleTurn();
        return worker;
    }
};

class EventCorrectionTable : public ShowJumpingCorrectionsTest, public ::testing::WithParamInterface<EventCorrectionCase>
{
};

TEST_P(EventCorrectionTable, KeyAnswerAndOutcome)
{
    const EventCorrectionCase& c = GetParam();
    Worker& worker = bring(c.horse);
    UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
    m_serialBefore = serial.sentEvents().size();
    clearOutputs();
    s_answers.clear();
    for (const bool yes : c.answers)
        s_answers << yes;
    s_asked.clear();
    worker.processKey(c.key, false, false);
    EXPECT_EQ(s_asked.join(QLatin1Char('|')).toStdString(), c.asked);
    EXPECT_EQ(worker.status(), c.status);
    EXPECT_EQ(race().currentRun(), c.run);
    EXPECT_EQ(eventRows(), c.events);
    EXPECT_EQ(serialRecords(), c.serial);
    const std::vector<std::string> lines = printedLines();
    if (*c.printedLine == '\0')
        EXPECT_TRUE(lines.empty()) << printed();
    else
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.printedLine), lines.end()) << printed();
}

INSTANTIATE_TEST_SUITE_P(
    ShowJumpingCorrections, EventCorrectionTable,
    ::testing::Values(
        // --- Running: the last event, then the start ---
        EventCorrectionCase{"StartAnnulledBackToTheCountdown", Horse::RunningAfterCountdown, P::QKEY_F1, {true},
                       "Annul START", S::COUNTDOWN, 1, "7/1/65524/x 7/1/0/S+x", "a@0", "START deleted"},
        EventCorrectionCase{"StartKeptOnNo", Horse::RunningAfterCountdown, P::QKEY_F1, {false}, "Annul START",
                       S::HORSE_RUNNING, 1, "7/1/65524/x 7/1/0/S", "", ""},
        EventCorrectionCase{"IntermediateAskedFirstAndAnnulled", Horse::RunningWithIntermediate, P::QKEY_F1, {true},
                       "Annul event", S::HORSE_RUNNING, 1, "7/1/65524/x 7/1/0/S 7/1/1/L+ann", "a@1", "AN 7     10:01:00.00_00"},
        EventCorrectionCase{"IntermediateKeptThenTheStartAnnulled", Horse::RunningWithIntermediate, P::QKEY_F1,
                       {false, true}, "Annul event|Annul START", S::COUNTDOWN, 1, "7/1/65524/x 7/1/0/S+x 7/1/1/L",
                       "a@0", "START deleted"},
        EventCorrectionCase{"StartWithoutCountdownAnnulsTheRun", Horse::RunningWithoutCountdown, P::QKEY_F1, {true},
                       "Annul START", S::WAITING_NO_COUNTDOWN, 1, "7/1/65524/x+ann 7/1/0/S+x+ann",
                       "a@0", "START deleted"},
        EventCorrectionCase{"Phase2StartAnnulledBackToPhase1", Horse::Phase2Running, P::QKEY_F1, {true}, "Annul START",
                       S::HORSE_RUNNING_1, 4, "7/4/65524/x 7/4/0/S 7/4/65535/T+ann 7/103/0/S+ann", "a@0 a@65535",
                       "START Ph2 deleted"},
        EventCorrectionCase{"BarrageStartAnnulledBackToItsCountdown", Horse::Barrage2Running, P::QKEY_F1, {true},
                       "Annul START", S::COUNTDOWN_2, 100,
                       "7/1/65524/x 7/1/0/S 7/1/65535/T 7/100/65524/x 7/100/0/S+x", "a@0", "START Ph2 deleted"},
        // --- Countdowns ---
        EventCorrectionCase{"CountdownDeletedBackToWaiting", Horse::CountingDown, P::QKEY_F1, {true}, "Delete event",
                       S::WAITING, 1, "7/1/65524/x+ann 7/1/0/S+x+ann", "", "Countdown deleted"},
        EventCorrectionCase{"CountdownKeptOnNo", Horse::CountingDown, P::QKEY_F1, {false}, "Delete event", S::COUNTDOWN,
                       1, "7/1/65524/x 7/1/0/S+x", "", ""},
        EventCorrectionCase{"BarrageCountdownDeletedBackToThePause", Horse::Barrage2CountingDown, P::QKEY_F1, {true},
                       "Delete event", S::BARRAGE_PAUSE, 100,
                       "7/1/65524/x 7/1/0/S 7/1/65535/T 7/100/65524/x+ann 7/100/0/S+x+ann", "",
                       "Countdown deleted"},
        // --- Stops ---
        EventCorrectionCase{"Phase1StopDeletedInTheBarragePause", Horse::BarragePause, P::QKEY_F1, {true},
                       "Delete event", S::HORSE_RUNNING_1, 1, "7/1/65524/x 7/1/0/S 7/1/65535/T+ann", "a@65535",
                       "STOP Ph1 deleted"},
        EventCorrectionCase{"FinalStopDeleted", Horse::Arrived, P::QKEY_F1, {true}, "Annul event", S::HORSE_RUNNING, 1,
                       "7/1/65524/x 7/1/0/S 7/1/65535/T+ann", "a@65535", "STOP deleted"},
        EventCorrectionCase{"FinalStopKeptOnNo", Horse::Arrived, P::QKEY_F1, {false}, "Annul event", S::HORSE_ARRIVED, 1,
                       "7/1/65524/x 7/1/0/S 7/1/65535/T", "", ""},
        EventCorrectionCase{"FinalStopBeyondTheTimeLimitStays", Horse::ArrivedBeyondTheTimeLimit, P::QKEY_F1, {true}, "",
                       S::HORSE_ARRIVED, 1, "7/1/65524/x 7/1/0/S+lim 7/1/65535/T+lim", "", ""},
        EventCorrectionCase{"PauseStopDeletedWhileRunning", Horse::PausedRunning, P::QKEY_F1, {true}, "Annul event",
                       S::HORSE_RUNNING, 1, "7/1/65524/x 7/1/0/S 7/1/65535/x+ann", "", "Event deleted"},
        EventCorrectionCase{"PauseStopKeptWhileRunning", Horse::PausedRunning, P::QKEY_F1, {false}, "Annul event",
                       S::RUNNING_STOPPED, 1, "7/1/65524/x 7/1/0/S 7/1/65535/x", "", ""},
        EventCorrectionCase{"PauseStopDeletedInTheCountdown", Horse::PausedCountdown, P::QKEY_F1, {true}, "Delete event",
                       S::COUNTDOWN, 1, "7/1/65524/x 7/1/0/S+x 7/1/65535/x+ann", "", "Event deleted"},
        EventCorrectionCase{"PauseStopDeletedInTheBarrageCountdown", Horse::Barrage2PausedCountdown, P::QKEY_F1, {true},
                       "Delete event", S::COUNTDOWN_2, 100,
                       "7/1/65524/x 7/1/0/S 7/1/65535/T 7/100/65524/x 7/100/0/S+x 7/100/65535/x+ann", "",
                       "Event deleted"},
        // --- The arrived horse ---
        EventCorrectionCase{"ContinueNotOfferedToAHorseThatIsNotOut", Horse::Arrived, P::QKEY_F5, {true}, "",
                       S::HORSE_ARRIVED, 1, "7/1/65524/x 7/1/0/S 7/1/65535/T", "", ""},
        EventCorrectionCase{"ContinueDeclined", Horse::OutAfterPhase1, P::QKEY_F5, {false}, "Continue", S::HORSE_ARRIVED,
                       4, "7/4/65524/x+max+out 7/4/0/S+max+out 7/4/65535/T+max+out", "", ""}),
    [](const ::testing::TestParamInfo<EventCorrectionCase>& param) { return std::string(param.param.name); });

// After a start annulled back to the countdown, the start is the countdown
// start again at the countdown's end, and the loop's restore keeps the
// countdown.
TEST_F(ShowJumpingCorrectionsTest, TheAnnulledStartEndsTheCountdownAgain)
{
    Worker& worker = bring(Horse::RunningAfterCountdown);
    answer({true});
    const int boardsBefore = board().sentCommands().size();
    worker.processKey(P::QKEY_F1, false, false);
    ASSERT_TRUE(worker.startEvent());
    EXPECT_EQ(worker.startEvent()->Ticks(), boost::optional<qint64>(Base + 45 * Second));
    EXPECT_TRUE(worker.startEvent()->hasFlag(AUX_BIT_FLAG));
    EXPECT_EQ(worker.lastNotifiedStatus(), S::COUNTDOWN);
    EXPECT_EQ(boardCommands(boardsBefore), "513/65531/-/- 512/65531/-/-");
    EXPECT_TRUE(race().raceBoardFlag());
    EXPECT_TRUE(posted(Worker::RestoreRunCommand)) << "the refresh sees the countdown";
    worker.handlePosted();
    EXPECT_EQ(worker.status(), S::COUNTDOWN);
}

// A horse that is out after phase 1 continues into phase 2 all the same.
TEST_F(ShowJumpingCorrectionsTest, AHorseOutAfterPhase1Continues)
{
    Worker& worker = bring(Horse::OutAfterPhase1);
    ASSERT_EQ(worker.status(), S::HORSE_ARRIVED);
    answer({true});
    worker.processKey(P::QKEY_F5, false, false);
    EXPECT_EQ(s_asked, QStringList{QStringLiteral("Continue")});
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING_2);
    EXPECT_EQ(race().currentRun(), 103U);
    EXPECT_EQ(eventRows(QStringLiteral("Run = 103")), "7/103/0/S");
    EXPECT_EQ(eventsValue(QStringLiteral("Ticks - %1").arg(Base), QStringLiteral("Run = 103")),
              std::to_string(62 * Second));
}

// Confirming the result sends the result record, prints the final block,
// and the next competitor waits; the board sequences follow the table type
// and the rank type of the phases.
TEST_F(ShowJumpingCorrectionsTest, ConfirmingTheResult)
{
    const struct
    {
        const char* name;
        const char* table;
        S::ConcourseType concourse;
        S::PhaseRankType rankType;
        bool showPenalty;
        const char* boards;
    } cases[] = {
        {"table A", "A", S::ONE_PHASE, S::BASED_ON_2ND_PHASE, true,
         "134/65535/150/100 138/65535/150/100 134/65535/150/100 138/65535/150/100"},
        {"two phases ranked on both", "A", S::TWO_PHASES_SEP, S::BASED_ON_TOTAL, true,
         "134/65535/150/100 129/65535/150/100 134/65535/150/100 129/65535/150/100"},
        {"two phases ranked on the second", "A", S::TWO_PHASES_SEP, S::BASED_ON_2ND_PHASE, true,
         "134/65535/150/100 138/65535/150/100 134/65535/150/100 138/65535/150/100"},
        {"no penalty on the boards", "A", S::ONE_PHASE, S::BASED_ON_2ND_PHASE, false, ""},
        {"table C added at the end", "C", S::ONE_PHASE, S::BASED_ON_2ND_PHASE, true, "129/65535/600/400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = bring(Horse::Arrived);
        program().setTableFISE(QString::fromLatin1(c.table));
        program().setAddPenaltyTableC(S::ADD_TABLE_C_AT_END);
        program().setIsShowPenaltyOnDisplayboard(c.showPenalty);
        program().setConcourseType(c.concourse);
        program().setPhaseRankType(c.rankType);
        m_serialBefore = serial.sentEvents().size();
        clearOutputs();
        const int boardsBefore = board().sentCommands().size();
        s_asked.clear();
        worker.processKey(P::QKEY_F4, false, false);
        EXPECT_TRUE(s_asked.isEmpty());
        EXPECT_EQ(boardCommands(boardsBefore), c.boards);
        EXPECT_EQ(serialRecords(), "@@65535");
        EXPECT_EQ(worker.status(), S::IDLE_AND_CONFIRM);
        const std::vector<std::string> lines = printedLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "Final result");
        EXPECT_NE(printed().find("Started run"), std::string::npos) << printed();
        EXPECT_TRUE(posted(Worker::ResetCompetitorCommand));
        worker.handlePosted();
        EXPECT_EQ(worker.status(), S::WAITING_NO_COUNTDOWN) << "the next competitor waits";
        closeCase();
    }
}

// F4 while phase 2 runs opens the correction of phase 1: the keys wait for
// F3, which brings back the running phase 2.
TEST_F(ShowJumpingCorrectionsTest, TheCorrectionOfPhase1)
{
    Worker& worker = bring(Horse::Phase2Running);
    ASSERT_EQ(worker.status(), S::HORSE_RUNNING_2);
    QSignalSpy runner(&worker, &UI::ShowJumpingThread::runnerStatusChanged);
    QSignalSpy phase(&worker, &UI::ShowJumpingThread::phaseChanged);
    // Phase 2's running time on the screen, as the running display shows
    // it while the horse is on course: the screen shows a time of its own
    // whether or not a display pass ran since phase 1's stop.
    worker.publishTime(5 * Second, boost::none);
    QSignalSpy time(&worker, &UI::ShowJumpingThread::timeChanged);
    worker.processKey(P::QKEY_F4, false, false);
    EXPECT_EQ(worker.uiStatus(), S::STATUS_EDIT_PHASE_1);
    EXPECT_EQ(worker.status(), S::IDLE);
    EXPECT_EQ(worker.lastNotifiedStatus(), S::HORSE_RUNNING_2);
    EXPECT_FALSE(race().runningTimeFlag());
    EXPECT_EQ(lastText(runner), "Correction Phase1!");
    EXPECT_EQ(lastText(phase), "1");
    // Phase 1's time: start to the phase-1 stop.
    EXPECT_EQ(QString::fromStdString(lastText(time)).trimmed().toStdString(), "62.00");
    worker.onKeyPressed(P::QKEY_F1, 0);
    EXPECT_EQ(worker.uiStatus(), S::STATUS_EDIT_PHASE_1) << "only F3 ends it";
    worker.onKeyPressed(P::QKEY_F3, 0);
    EXPECT_EQ(worker.uiStatus(), S::STATUS_DEFAULT);
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING_2);
}

// The status from the stored events: every row of the decision, first
// match first.
TEST_F(ShowJumpingCorrectionsTest, TheStatusFromTheEvents)
{
    constexpr qint64 Marker = AUX_BIT_FLAG;
    constexpr qint64 CountdownStart = START_BIT_FLAG | AUX_BIT_FLAG;
    constexpr qint64 Start = START_BIT_FLAG;
    constexpr qint64 Stop = STOP_BIT_FLAG;
    constexpr qint64 Pause = AUX_BIT_FLAG;
    using Row = std::tuple<uint, uint, qint64>;
    const struct
    {
        const char* name;
        S::ConcourseType concourse;
        qlonglong startTime;
        uint currentRun;
        std::vector<Row> events;
        S::Status expected;
    } cases[] = {
        {"phase 2 stopped", S::BARRAGE, 45, 100, {Row{1, P::QSTART, Start}, Row{1, P::QSTOP, Stop},
                                                  Row{100, P::QSTART, Start}, Row{100, P::QSTOP, Stop}},
         S::HORSE_ARRIVED},
        {"phase 2 paused running", S::BARRAGE, 45, 100,
         {Row{100, P::QSTART, Start}, Row{100, P::QSTOP, Pause}}, S::RUNNING_STOPPED},
        {"phase 2 paused counting down", S::BARRAGE, 45, 100,
         {Row{100, P::CountdownChannel, Marker}, Row{100, P::QSTART, CountdownStart}, Row{100, P::QSTOP, Pause}},
         S::COUNTDOWN_STOPPED},
        {"phase 2 running", S::BARRAGE, 45, 1, {Row{1, P::QSTOP, Stop}, Row{100, P::QSTART, Start}},
         S::HORSE_RUNNING_2},
        {"phase 2 counting down", S::BARRAGE, 45, 100,
         {Row{1, P::QSTOP, Stop}, Row{100, P::CountdownChannel, Marker}, Row{100, P::QSTART, CountdownStart}},
         S::COUNTDOWN_2},
        {"phase 1 paused running", S::ONE_PHASE, 45, 1, {Row{1, P::QSTART, Start}, Row{1, P::QSTOP, Pause}},
         S::RUNNING_STOPPED},
        {"phase 1 paused counting down", S::ONE_PHASE, 45, 1,
         {Row{1, P::CountdownChannel, Marker}, Row{1, P::QSTART, CountdownStart}, Row{1, P::QSTOP, Pause}},
         S::COUNTDOWN_STOPPED},
        {"barrage pause", S::BARRAGE, 45, 1, {Row{1, P::QSTART, Start}, Row{1, P::QSTOP, Stop}}, S::BARRAGE_PAUSE},
        {"two phases keep the status announced", S::TWO_PHASES_SEP, 45, 1,
         {Row{1, P::QSTART, Start}, Row{1, P::QSTOP, Stop}}, S::IDLE_RUN},
        {"one phase arrived", S::ONE_PHASE, 45, 1,
         {Row{1, P::CountdownChannel, Marker}, Row{1, P::QSTART, Start}, Row{1, P::QSTOP, Stop}}, S::HORSE_ARRIVED},
        {"two phases running phase 1", S::TWO_PHASES_SEP, 45, 1, {Row{1, P::QSTART, Start}}, S::HORSE_RUNNING_1},
        {"one phase running", S::ONE_PHASE, 45, 1, {Row{1, P::QSTART, Start}}, S::HORSE_RUNNING},
        {"counting down", S::ONE_PHASE, 45, 1,
         {Row{1, P::CountdownChannel, Marker}, Row{1, P::QSTART, CountdownStart}}, S::COUNTDOWN},
        {"waiting for the countdown", S::ONE_PHASE, 45, 1, {}, S::WAITING},
        {"waiting for the start", S::ONE_PHASE, 0, 1, {}, S::WAITING_NO_COUNTDOWN},
        {"annulled events do not count", S::ONE_PHASE, 0, 1,
         {Row{1, P::QSTART, Start | ANN_FLAG}, Row{1, P::QSTOP, Stop | ANN_FLAG}}, S::WAITING_NO_COUNTDOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::IDLE_RUN, c.startTime);
        program().setConcourseType(c.concourse);
        // The status last announced, which a two-phase stop keeps.
        worker.setStatus(S::IDLE_RUN, true, true);
        race().setCurrentRun(c.currentRun);
        qint64 offset = 0;
        for (const auto& [run, channel, flag] : c.events) {
            store(7, run, channel, flag, {offset});
            offset += Second;
        }
        store(8, 1, P::QSTOP, Stop, {offset});
        QSignalSpy statuses(&worker, &UI::ShowJumpingThread::statusChanged);
        worker.restoreStatusFromEvents();
        EXPECT_EQ(worker.status(), c.expected);
        EXPECT_EQ(worker.lastNotifiedStatus(), c.expected);
        closeCase();
    }
}

// Only a strictly earlier start impulse replaces the start: the start goes
// back to the countdown without a box and the impulse waits at the head of
// the start buffer, where the next turn takes it as the start.
TEST_F(ShowJumpingCorrectionsTest, OnlyAnEarlierStartReplacesTheStart)
{
    for (const qint64 at : {40 * Second, 41 * Second}) {
        SCOPED_TRACE(at);
        Worker& worker = bring(Horse::RunningAfterCountdown);
        UI::RawEventsListModel::clearBuffer(UI::START_EVENTS_BUFFER);
        EventPtr start = worker.startEvent();
        EventPtr impulse = ShowJumpingWorkerTest::impulse(Base + at, StartLine, P::QSTART);
        s_asked.clear();
        EXPECT_FALSE(worker.replaceStartIfEarlier(start, impulse));
        EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
        EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER), 0);
        closeCase();
    }
    Worker& worker = bring(Horse::RunningAfterCountdown);
    UI::RawEventsListModel::clearBuffer(UI::START_EVENTS_BUFFER);
    EventPtr start = worker.startEvent();
    EventPtr impulse = ShowJumpingWorkerTest::impulse(Base + 38 * Second, StartLine, P::QSTART);
    s_asked.clear();
    const int boardsBefore = board().sentCommands().size();
    EXPECT_TRUE(worker.replaceStartIfEarlier(start, impulse));
    EXPECT_TRUE(s_asked.isEmpty()) << "no box";
    EXPECT_EQ(boardCommands(boardsBefore), "") << "no display restart";
    EXPECT_EQ(worker.status(), S::COUNTDOWN);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER), 1);
    worker.handlePosted();
    worker.takeOne();
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
    EXPECT_EQ(eventRows(QStringLiteral("LogicalChannel = 0")), "7/1/0/S");
    EXPECT_EQ(eventsValue(QStringLiteral("Ticks - %1").arg(Base), QStringLiteral("LogicalChannel = 0")),
              std::to_string(38 * Second));
}

// Without a countdown the earlier start impulse is kept: the run goes back
// to waiting for its start, not on to the next competitor.
TEST_F(ShowJumpingCorrectionsTest, AnEarlierStartWithoutCountdownIsKept)
{
    Worker& worker = bring(Horse::RunningWithoutCountdown);
    UI::RawEventsListModel::clearBuffer(UI::START_EVENTS_BUFFER);
    UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
    EventPtr start = worker.startEvent();
    EventPtr impulse = ShowJumpingWorkerTest::impulse(Base - 2 * Second, StartLine, P::QSTART);
    EXPECT_TRUE(worker.replaceStartIfEarlier(start, impulse));
    EXPECT_EQ(worker.status(), S::WAITING_NO_COUNTDOWN);
    EXPECT_FALSE(posted(Worker::ResetCompetitorCommand));
    worker.handlePosted();
    worker.takeOne();
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
    EXPECT_EQ(eventRows(QStringLiteral("(Flag & 32) = 0")), "7/1/65524/x 7/1/0/S");
    EXPECT_EQ(eventsValue(QStringLiteral("Ticks - %1").arg(Base), QStringLiteral("(Flag & 32) = 0 AND "
                                                                                 "LogicalChannel = 0")),
              std::to_string(-2 * Second));
}

} // namespace
} // namespace Kx::Qiv3::Test

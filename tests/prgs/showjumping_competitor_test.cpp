// The show jumping worker's competitor reset and restore on real race
// files: the status and phase rebuilt from the events in memory with what it
// shows and sends to the boards, the next bib after a reset (starting list,
// inter-device link and its "ATTENTION" box, a bib out of range, no run
// left), and the start that came in meanwhile.
#include "showjumpingworkerfixture.h"

#include "activelink.h"

#include "core/showjumpingruns.h"
#include "events/displayboardcommand.h"

#include <QSignalSpy>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

constexpr uint Marker = Qiv3Enum::CountdownChannel;

class ShowJumpingCompetitorTest : public ShowJumpingWorkerTest
{
protected:
    void SetUp() override
    {
        ShowJumpingWorkerTest::SetUp();
        UI::ShowJumpingThread::setRunningDisplayStopMs(0);
        for (int buffer : {0, 1, 2})
            UI::RawEventsListModel::clearBuffer(buffer);
    }
    void TearDown() override
    {
        UI::ShowJumpingThread::setRunningDisplayStopMs(UI::ShowJumpingThread::DefaultRunningDisplayStopMs);
        ShowJumpingWorkerTest::TearDown();
    }

    Worker& open(S::Status status)
    {
        Worker& worker = openWorker(status);
        board().setStopHold(600);
        board().setLapHold(400);
        return worker;
    }

    // One event of bib 7 (or the bib given) stored in the race file.
    EventPtr store(uint run, uint channel, qint64 flag, qint64 offset, uint bib = 7)
    {
        UI::EventsListModelEx::NewEventFields fields;
        fields.ticks = Base + offset;
        fields.ticksAux = qint64(0);
        fields.timeCorrection = qint64(0);
        // A start carries the penalty of its phase: 4 in phase 1, 8 in phase 2.
        fields.penalty = channel == 0 && !(flag & AUX_BIT_FLAG) ? (run > 99 ? 8.0 : 4.0) : 0.0;
        EventPtr event = race().eventsModel()->store(boost::none, bib, run, channel, 1, flag, fields);
        if (!event)
            throw std::runtime_error("event refused");
        return event;
    }

    // The code of the last board command sent, with its channel and pauses.
    std::string lastBoardCommand() const
    {
        const std::string all = boardCommands();
        const size_t space = all.rfind(' ');
        return space == std::string::npos ? all : all.substr(space + 1);
    }
};

// --- Restore ---

// One event of the case: its phase (1 or 2), channel and flags.
struct Stored
{
    int phase;
    uint channel;
    qint64 flag;
};
const Stored Mark1{1, Marker, AUX_BIT_FLAG};
const Stored CountdownStart1{1, 0, AUX_BIT_FLAG};
const Stored Start1{1, 0, 0};
const Stored Pause1{1, 65535, AUX_BIT_FLAG};
const Stored Stop1{1, 65535, 0};
const Stored Mark2{2, Marker, AUX_BIT_FLAG};
const Stored CountdownStart2{2, 0, AUX_BIT_FLAG};
const Stored Start2{2, 0, 0};
const Stored Pause2{2, 65535, AUX_BIT_FLAG};
const Stored Stop2{2, 65535, 0};

struct RestoreCase
{
    const char* name;
    std::vector<Stored> events;
    SJEnum::ConcourseType concourse;
    qlonglong startTime;
    S::Status status;
    uint run;
    // The last board command; the time and penalty texts published by the
    // restore and the status refresh it ends with ("<none>": none).
    const char* board;
    const char* time;
    const char* penalty;
};

class RestoreTest : public ShowJumpingCompetitorTest, public ::testing::WithParamInterface<RestoreCase>
{
};

TEST_P(RestoreTest, TheStatusAndPhaseComeFromTheEventsInMemory)
{
    const RestoreCase& c = GetParam();
    // Announced before: a two-phase run whose phase 1 ended keeps it.
    Worker& worker = open(S::IDLE_AND_CONFIRM);
    worker.setStatus(S::IDLE_AND_CONFIRM, true, true);
    program().setConcourseType(c.concourse);
    program().setStartTime(c.startTime);
    // A horse still running is timed against the present clock: without a
    // maximum time its penalty does not depend on the hour of the test.
    program().setMaxTime(0);
    program().setMaxTime2(0);
    // The worker was left in phase 2; the events decide.
    race().restoreCurrentRun(100);
    qint64 offset = 0;
    for (const Stored& event : c.events)
        store(event.phase == 1 ? 1 : 100, event.channel, event.flag, offset += Second);
    clearOutputs();
    QSignalSpy statuses(&worker, &UI::ShowJumpingThread::statusChanged);
    QSignalSpy times(&worker, &UI::ShowJumpingThread::timeChanged);
    QSignalSpy penalties(&worker, &UI::ShowJumpingThread::penaltyChanged);

    worker.restoreCurrentRun(true);

    EXPECT_EQ(worker.status(), c.status);
    EXPECT_EQ(worker.lastNotifiedStatus(), c.status);
    EXPECT_EQ(race().currentRun(), c.run);
    EXPECT_EQ(lastBoardCommand(), c.board);
    EXPECT_EQ(lastText(times), c.time);
    EXPECT_EQ(lastText(penalties), c.penalty);
    // The restored result goes to the boards without the worker's status;
    // the others carry it.
    const auto sent = board().sentCommands();
    ASSERT_FALSE(sent.isEmpty());
    const bool result = sent.last().code == UI::DisplayboardCommand::SHOW_TIME;
    EXPECT_EQ(bool(sent.last().value), !result);
    if (result) {
        EXPECT_TRUE(sent.last().flag);
    }
    const bool phase2 = std::any_of(c.events.begin(), c.events.end(), [](const Stored& e) { return e.phase == 2; });
    const bool hasStart1 = std::any_of(c.events.begin(), c.events.end(),
                                       [](const Stored& e) { return e.phase == 1 && e.channel == 0; });
    EXPECT_EQ(bool(worker.startEvent()), hasStart1);
    EXPECT_EQ(bool(worker.phase2StartEvent()),
              phase2 && std::any_of(c.events.begin(), c.events.end(),
                                    [](const Stored& e) { return e.phase == 2 && e.channel == 0; }));
    // The status was announced, with the stored position.
    if (c.status != S::IDLE_AND_CONFIRM) {
        EXPECT_EQ(race().loadValue(m_entity->idRace(), UI::ShowJumpingThread::CurrentStatusKey).toInt(), int(c.status));
    }
}

const std::string Shown = "37/65531/-/-";
const std::string ResultShown = "128/65535/0/0";
const std::string Running = "512/65531/-/-";
// What a restore publishes: the restored result's time, or nothing; the
// refresh adds the result of an arrived or stopped horse and the penalty of
// a running one.
const char* const None = "<none>";
const char* const T1 = "       1.00   ";

INSTANTIATE_TEST_SUITE_P(
    ShowJumpingCompetitor, RestoreTest,
    ::testing::Values(
        RestoreCase{"Phase2Arrived", {Mark1, Start1, Stop1, Start2, Stop2}, SJEnum::TWO_PHASES_SEP, 45,
                    S::HORSE_ARRIVED, 100, ResultShown.c_str(), T1, "8"},
        RestoreCase{"Phase2RunningStopped", {Start1, Stop1, Start2, Pause2}, SJEnum::TWO_PHASES_SEP, 45,
                    S::RUNNING_STOPPED, 100, ResultShown.c_str(), T1, "8"},
        RestoreCase{"Phase2CountdownStopped", {Start1, Stop1, Mark2, CountdownStart2, Pause2}, SJEnum::BARRAGE, 45,
                    S::COUNTDOWN_STOPPED, 100, ResultShown.c_str(), T1, None},
        RestoreCase{"Phase2Running", {Start1, Stop1, Start2}, SJEnum::TWO_PHASES_CONS, 45, S::HORSE_RUNNING_2, 100,
                    Running.c_str(), None, "8"},
        RestoreCase{"Phase2MarkerOnly", {Start1, Stop1, Mark2}, SJEnum::BARRAGE, 45, S::COUNTDOWN_2, 100,
                    Running.c_str(), None, None},
        RestoreCase{"OnePhaseArrived", {Start1, Stop1}, SJEnum::ONE_PHASE, 45, S::HORSE_ARRIVED, 1,
                    ResultShown.c_str(), T1, "4"},
        RestoreCase{"BarragePause", {Start1, Stop1}, SJEnum::BARRAGE, 45, S::BARRAGE_PAUSE, 1, "128/65535/600/400",
                    T1, "4"},
        RestoreCase{"TwoPhasesKeepTheAnnouncedStatus", {Start1, Stop1}, SJEnum::TWO_PHASES_SEP, 45,
                    S::IDLE_AND_CONFIRM, 1, Running.c_str(), None, None},
        RestoreCase{"RunningStopped", {Start1, Pause1}, SJEnum::ONE_PHASE, 45, S::RUNNING_STOPPED, 1,
                    ResultShown.c_str(), T1, "4"},
        RestoreCase{"CountdownStopped", {Mark1, CountdownStart1, Pause1}, SJEnum::ONE_PHASE, 45,
                    S::COUNTDOWN_STOPPED, 1, ResultShown.c_str(), T1, None},
        RestoreCase{"Phase1OfTwoRunning", {Start1}, SJEnum::TWO_PHASES_SEP, 45, S::HORSE_RUNNING_1, 1,
                    Running.c_str(), None, "4"},
        RestoreCase{"Running", {Start1}, SJEnum::ONE_PHASE, 45, S::HORSE_RUNNING, 1, Running.c_str(), None, "4"},
        RestoreCase{"CountdownStartIsNoStart", {Mark1, CountdownStart1}, SJEnum::ONE_PHASE, 45, S::COUNTDOWN, 1,
                    Running.c_str(), None, None},
        RestoreCase{"NothingWithACountdown", {}, SJEnum::ONE_PHASE, 45, S::WAITING, 1, Shown.c_str(),
                    "     -45.00   ", None},
        RestoreCase{"NothingWithoutCountdown", {}, SJEnum::ONE_PHASE, 0, S::WAITING_NO_COUNTDOWN, 1,
                    Shown.c_str(), "       0.00   ", None}),
    [](const ::testing::TestParamInfo<RestoreCase>& param) { return std::string(param.param.name); });

// A horse restored in phase 2 while the race's current run is still its
// first-phase run r: the current run moves to r + 99; the first phase alone
// keeps r.
TEST_F(ShowJumpingCompetitorTest, TheRestoreMovesTheCurrentRunToTheRestoredPhase)
{
    struct Case
    {
        const char* name;
        uint run;
        bool phase2;
        S::Status status;
        uint runAfter;
    };
    const Case cases[] = {
        {"run 1, phase 2 running", 1, true, S::HORSE_RUNNING_2, 100},
        {"run 3, phase 2 running", 3, true, S::HORSE_RUNNING_2, 102},
        {"run 3, phase 1 running", 3, false, S::HORSE_RUNNING_1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::IDLE);
        program().setConcourseType(SJEnum::TWO_PHASES_SEP);
        program().setStartTime(45);
        race().restoreCurrentRun(c.run);
        store(c.run, 0, 0, Second);
        if (c.phase2) {
            store(c.run, 65535, 0, 40 * Second);
            store(c.run + 99, 0, 0, 50 * Second);
        }
        clearOutputs();
        worker.restoreCurrentRun(true);
        EXPECT_EQ(worker.status(), c.status);
        EXPECT_EQ(race().currentRun(), c.runAfter);
        EXPECT_EQ(bool(worker.phase2StartEvent()), c.phase2);
        closeCase();
    }
}

TEST_F(ShowJumpingCompetitorTest, ACountdownNotShownOnTheBoardsShowsTheAthlete)
{
    Worker& worker = open(S::IDLE);
    program().setIsShowCountdownOnDisplayboard(false);
    store(1, Marker, AUX_BIT_FLAG, 0);
    store(1, 0, AUX_BIT_FLAG, 45 * Second);
    clearOutputs();
    worker.restoreCurrentRun(true);
    EXPECT_EQ(worker.status(), S::COUNTDOWN);
    EXPECT_EQ(lastBoardCommand(), Shown);
    EXPECT_TRUE(noted.contains(QStringLiteral("runningTime")));
}

TEST_F(ShowJumpingCompetitorTest, WithoutRecomputingTheWorkerReturnsToItsAnnouncedStatus)
{
    Worker& worker = open(S::IDLE);
    worker.setStatus(S::HORSE_RUNNING, true, true);
    store(1, 0, 0, 0);
    // Parked at a box meanwhile.
    worker.setStatus(S::IDLE_RUN, false, false);
    worker.restoreCurrentRun(false);
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
    EXPECT_TRUE(worker.startEvent());
}

TEST_F(ShowJumpingCompetitorTest, APauseTotalComesFromTheLastEvent)
{
    Worker& worker = open(S::IDLE);
    store(1, 0, 0, 0);
    EventPtr pause = store(1, 65535, AUX_BIT_FLAG, 20 * Second);
    UI::EventsListModelEx::EventChanges changes;
    changes.ticksAux = 3 * Second;
    ASSERT_TRUE(race().eventsModel()->modifyEvent(pause, changes));
    worker.restoreCurrentRun(true);
    EXPECT_EQ(worker.trialState().pauseTotal, 3 * Second);
    EXPECT_EQ(worker.stopEvent()->idEvent(), pause->idEvent());
}

// --- Reset for the next competitor ---

TEST_F(ShowJumpingCompetitorTest, TheBibAfterTheOneThatRanComesUpAndStartedBibsAreSkipped)
{
    Worker& worker = open(S::HORSE_ARRIVED);
    storeStartingList(1, {7, 8, 9});
    store(1, 0, 0, 0);
    store(1, 0, 0, Second, 8);
    clearOutputs();
    QSignalSpy statuses(&worker, &UI::ShowJumpingThread::statusChanged);
    worker.resetForNextCompetitor();
    EXPECT_EQ(worker.bibNumber(), 9u);
    EXPECT_EQ(worker.status(), S::IDLE);
    EXPECT_EQ(race().loadValue(m_entity->idRace(), UI::ShowJumpingThread::CurrentBibNumberKey).toString(), QStringLiteral("9"));
    EXPECT_FALSE(worker.startEvent());
    EXPECT_FALSE(worker.stopEvent());
    // The boards: running time ended on board 1, both cleared, the new
    // athlete on both, then the prepared competitor on board 0.
    EXPECT_EQ(boardCommands(), "513/65531/-/- 64/65531/-/- 64/65531/-/- 37/65531/-/- 37/65531/-/- 66/65531/-/- "
                               "37/65531/-/-");
    // The athletes still queued on board 0 went before the prepared one.
    const QVector<QPair<int, uint>> dropped{{0, UI::DisplayboardCommand::SHOW_ATHLETE}};
    EXPECT_EQ(board().droppedCommands(), dropped);
    EXPECT_TRUE(noted.contains(QStringLiteral("stopRunningTime")));
}

TEST_F(ShowJumpingCompetitorTest, AResetInPhase2ComesBackToThePhase1Run)
{
    Worker& worker = open(S::HORSE_ARRIVED);
    storeStartingList(1, {7, 8});
    race().restoreCurrentRun(100);
    store(1, 0, 0, 0);
    worker.resetForNextCompetitor();
    EXPECT_EQ(race().currentRun(), 1u);
    EXPECT_EQ(worker.bibNumber(), 8u);
}

TEST_F(ShowJumpingCompetitorTest, AResetFromConfirmationStartsTheWaiting)
{
    Worker& worker = open(S::IDLE_AND_CONFIRM);
    storeStartingList(1, {7, 8});
    program().setStartTime(45);
    worker.resetForNextCompetitor();
    EXPECT_EQ(worker.status(), S::WAITING);
}

struct RangeCase
{
    uint bib;
    uint expected;
};

class BibRangeTest : public ShowJumpingCompetitorTest, public ::testing::WithParamInterface<RangeCase>
{
};

// A bib outside 1 to 59999 becomes the first.
TEST_P(BibRangeTest, ABibOutOfRangeBecomesTheFirst)
{
    Worker& worker = open(S::IDLE);
    worker.setBibNumber(GetParam().bib);
    worker.resetForNextCompetitor();
    EXPECT_EQ(worker.bibNumber(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ShowJumpingCompetitor, BibRangeTest,
                         ::testing::Values(RangeCase{0, 1}, RangeCase{60000, 1}, RangeCase{59999, 59999},
                                           RangeCase{12, 12}));

TEST_F(ShowJumpingCompetitorTest, ABibWithoutAFreeRunIsNoRaceAvailable)
{
    // Bib 1 ran run 1 and the last run there is.
    Worker& worker = open(S::IDLE);
    worker.setBibNumber(0);
    store(1, 0, 0, 0, 1);
    store(uint(Qiv3Enum::QMAX_RUN_NUMBER), 0, 0, Second, 1);
    worker.resetForNextCompetitor();
    EXPECT_EQ(worker.bibNumber(), 0u);
    EXPECT_EQ(infoMessages.join(QLatin1Char('|')).toStdString(), "No race available!");
}

struct LinkCase
{
    const char* name;
    int answer;
    uint bib;
    bool restores;
};

class LinkedBibTest : public ShowJumpingCompetitorTest, public ::testing::WithParamInterface<LinkCase>
{
};

// With the link active the next bib may have started on another device:
// Continue keeps it and rebuilds it, Quit moves on to one without a start.
TEST_P(LinkedBibTest, AnAlreadyStartedBibIsConfirmedOrSkipped)
{
    // No starting list: the next bibs come by number.
    const LinkCase& c = GetParam();
    Worker& worker = open(S::HORSE_ARRIVED);
    race().setNet(std::make_unique<ActiveLink>());
    store(1, 0, 0, 0);
    store(1, 0, 0, Second, 8);
    clearOutputs();
    s_answer = c.answer;
    worker.resetForNextCompetitor();
    ASSERT_FALSE(s_asked.isEmpty());
    EXPECT_EQ(s_asked.first().toStdString(), "ATTENTION: competitor n.8 run 1 already present in memory");
    EXPECT_EQ(worker.bibNumber(), c.bib);
    QVariant a;
    QVariant b;
    EXPECT_EQ(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, Worker::RestoreRunCommand, a, b, false),
              c.restores);
    // Continue sends no athlete of the reset to the boards.
    EXPECT_EQ(boardCommands().find("64/65531/-/- 64/65531/-/- 37/65531/-/- 37/65531/-/-") != std::string::npos,
              !c.restores);
}

INSTANTIATE_TEST_SUITE_P(ShowJumpingCompetitor, LinkedBibTest,
                         ::testing::Values(LinkCase{"Continue", Qiv3Enum::QKEY_F3, 8, true},
                                           LinkCase{"Quit", Qiv3Enum::QKEY_F5, 9, false},
                                           LinkCase{"NoBoxIsQuit", 0, 9, false}),
                         [](const ::testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.name); });

// --- The start acquired meanwhile ---

struct AcquiredCase
{
    const char* name;
    uint physical;
    uint logical;
    bool offered;
};

class AcquiredStartTest : public ShowJumpingCompetitorTest, public ::testing::WithParamInterface<AcquiredCase>
{
};

TEST_P(AcquiredStartTest, OnlyLap1ImpulsesOfTheAllowedInputsAreOffered)
{
    const AcquiredCase& c = GetParam();
    Worker& worker = open(S::IDLE);
    put(UI::START_EVENTS_BUFFER, Base, 1, P::QSTART);
    put(UI::STOP_EVENTS_BUFFER, Base, 3, P::QSTOP);
    const EventPtr lap = put(UI::LAP_EVENTS_BUFFER, Base, c.physical, c.logical);
    s_answer = P::QKEY_F5;
    EXPECT_EQ(worker.checkAcquiredStart(), c.offered);
    EXPECT_EQ(s_asked.size(), c.offered ? 1 : 0);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER), 0);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::STOP_EVENTS_BUFFER), 0);
    // Managed: the start waits at the head of the lap buffer.
    EventPtr head;
    EXPECT_EQ(bool(UI::RawEventsListModel::getEvent(UI::LAP_EVENTS_BUFFER, head)), c.offered);
    if (c.offered) {
        EXPECT_EQ(head->idEvent(), lap->idEvent());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShowJumpingCompetitor, AcquiredStartTest,
    ::testing::Values(AcquiredCase{"LapLine", 2, 1, true}, AcquiredCase{"LapKey", 6, 1, true},
                      AcquiredCase{"Radio", 190, 1, true}, AcquiredCase{"RadioSerialA", 238, 1, true},
                      AcquiredCase{"RadioSerialB", 254, 1, true}, AcquiredCase{"RadioSerialC", 270, 1, true},
                      AcquiredCase{"Radio2", 286, 1, true}, AcquiredCase{"Bluetooth", 558, 1, true},
                      AcquiredCase{"StartLine", 1, 1, false}, AcquiredCase{"OtherRadioCode", 189, 1, false},
                      AcquiredCase{"Lap2", 2, 2, false}),
    [](const ::testing::TestParamInfo<AcquiredCase>& param) { return std::string(param.param.name); });

TEST_F(ShowJumpingCompetitorTest, ADeletedAcquiredStartIsDroppedAndTheRunRebuilt)
{
    Worker& worker = open(S::IDLE);
    put(UI::LAP_EVENTS_BUFFER, Base, 2, P::QLAP1);
    s_answer = P::QKEY_F4;
    EXPECT_FALSE(worker.checkAcquiredStart());
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER), 0);
    QVariant a;
    QVariant b;
    EXPECT_TRUE(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, Worker::RestoreRunCommand, a, b, false));
}

TEST_F(ShowJumpingCompetitorTest, WithoutWaitForTheCountdownTheLapBufferIsEmptiedUnasked)
{
    Worker& worker = open(S::IDLE);
    program().setIsNoWaitCountdown(true);
    put(UI::LAP_EVENTS_BUFFER, Base, 2, P::QLAP1);
    s_answer = P::QKEY_F5;
    EXPECT_FALSE(worker.checkAcquiredStart());
    EXPECT_TRUE(s_asked.isEmpty());
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER), 0);
}

TEST_F(ShowJumpingCompetitorTest, AManagedStartAfterAResetStartsTheWaiting)
{
    Worker& worker = open(S::HORSE_ARRIVED);
    storeStartingList(1, {7, 8});
    program().setStartTime(45);
    store(1, 0, 0, 0);
    put(UI::LAP_EVENTS_BUFFER, Base, 6, P::QLAP1);
    s_answer = P::QKEY_F5;
    worker.resetForNextCompetitor();
    EXPECT_EQ(worker.status(), S::WAITING);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER), 1);
}

} // namespace
} // namespace Kx::Qiv3::Test

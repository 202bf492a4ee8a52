// The show jumping worker's status machine and commands on a real race
// file: what each impulse stores (read back with sqlite3), the status that
// follows, and what goes to the printer, the serial lines, the boards and
// the sounders.
#include "showjumpingworkerfixture.h"

#include "core/showjumpingruns.h"
#include "ranking/rankingslistmodelex.h"

#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using UI::ShowJumpingThread;
using namespace EventFlags;

const int StartBuffer = UI::START_EVENTS_BUFFER;
const int StopBuffer = UI::STOP_EVENTS_BUFFER;
const int LapBuffer = UI::LAP_EVENTS_BUFFER;
// Physical codes: a start line, the stop line, the lap key (a countdown
// impulse), the aux key (a second start), the countdown's end.
constexpr uint StartLine = 1;
constexpr uint StopLine = 3;
constexpr uint LapKey = 6;
constexpr uint AuxKey = 8;
constexpr uint CountdownEnd = 9;
// The base time as the race file holds it: 36000 s at 50000 ticks per second. The function below
// turns an offset from it into the decimal text that a query prints, so an expected row can be
// written as at(45 * Second).
const qint64 T0 = 36000LL * 50000;

std::string at(qint64 offsetTicks)
{
    return std::to_string(T0 + offsetTicks);
}

// The tests drive the worker turn by turn: an impulse goes into a raw buffer, a turn takes it, and
// the rows and outputs are compared. A stored row reads
// bib/run/channel/flag/Ticks/TicksAux/penalty/correction, with a dash for a value not set. In the
// flag, 1 is a start, 2 a lap, 4 a stop and 8 an aux event. Serial records read kind@channel.
class ShowJumpingStatusTest : public ShowJumpingWorkerTest
{
protected:
    Worker& open(S::Status status, qint64 countdownSeconds = 45)
    {
        Worker& worker = openWorker(status);
        // Callers give the countdown in positive seconds; the program keeps it negative, as the
        // time that runs up to zero at the start.
        program().setIdleCountdownTicks(-countdownSeconds * Second);
        // Two different values, so that they can be told apart as the last numbers of a board
        // command: 600/400 in full, or 300/200 when they are halved to leave room for a penalty.
        board().setStopHold(600);
        board().setLapHold(400);
        return worker;
    }
    // The impulse put into its buffer and taken in one turn; the next
    // turn's start confirms it.
    void feed(Worker& worker, int buffer, qint64 offset, uint physical, uint logical)
    {
        // The buffer is filled before the turn, and one turn takes at most one impulse. A test
        // that wants an impulse to stay waiting calls put by itself.
        put(buffer, Base + offset, physical, logical);
        worker.takeOne();
    }
    // The countdown impulse has no buffer of its own: it comes as lap 1 from the lap key, and its
    // physical code makes it a countdown impulse. By the status it begins the countdown,
    // interrupts it or the run, or resumes them.
    void countdownImpulse(Worker& worker, qint64 offset) { feed(worker, LapBuffer, offset, LapKey, P::QLAP1); }
    void startImpulse(Worker& worker, qint64 offset, uint physical = StartLine)
    {
        feed(worker, StartBuffer, offset, physical, P::QSTART);
    }
    void stopImpulse(Worker& worker, qint64 offset) { feed(worker, StopBuffer, offset, StopLine, P::QSTOP); }

    std::string startRow() const
    {
        // The marks that storing adds are masked out, and skipped events are left out. Aux starts
        // stay in, so a countdown start shows as flag 9 until the real start turns it into 1.
        // Without a start the text is empty.
        return sqlite3(QStringLiteral("SELECT Ticks || '/' || TicksAux || '/' || (Flag & ~%1) FROM Events WHERE "
                                      "idRace = '%2' AND LogicalChannel = 0 AND (Flag & %3) = 0")
                           .arg(StoreMarks)
                           .arg(m_entity->idRace().toString())
                           .arg(SKIPPED_FLAG));
    }
};

// --- The countdown, its interruption and its resume ---

TEST_F(ShowJumpingStatusTest, ACountdownImpulseInWaitingStoresTheMarkerAndTheCountdownStart)
{
    Worker& worker = open(S::WAITING);
    // One impulse gives two rows: the marker at the impulse itself, and an aux start 45 s later,
    // where the countdown will end. The worker keeps that second event as its start, so the time
    // counts up to it from the negative side.
    countdownImpulse(worker, 0);
    EXPECT_EQ(worker.status(), S::COUNTDOWN);
    EXPECT_EQ(storedEvents(), "7/1/65524/8/" + at(0) + "/0/-/- 7/1/0/9/" + at(45 * Second) + "/0/0.0/0");
    EXPECT_EQ(boardCommands(), "512/65531/-/-");
    // The planned start is not sent. The serial line gets a start once the horse has really
    // started, as the next test shows.
    EXPECT_EQ(serialRecords(), "");
    EXPECT_TRUE(noted.contains(QStringLiteral("runningTime")));
    EXPECT_TRUE(race().runningTimeFlag());
    EXPECT_TRUE(race().raceBoardFlag());
    EXPECT_NE(printed().find("7"), std::string::npos) << printed();
    EXPECT_EQ(worker.startEvent()->Ticks(), boost::optional<qint64>(Base + 45 * Second));
}

TEST_F(ShowJumpingStatusTest, AnInterruptedCountdownEndsAsMuchLaterAsItStoodStill)
{
    const struct
    {
        const char* name;
        qint64 startAt;
        bool takeDelay;
        std::string startRow;
        const char* printedTime;
    } cases[] = {
        // The countdown ends at 45 s + 10 s of pause.
        {"before the moved end", 50 * Second, true, at(50 * Second) + "/500000/1", " START          -5.00s|"},
        {"after it, taken at the end", 60 * Second, true, at(55 * Second) + "/500000/1", " START           5.00s|"},
        {"after it, taken at the impulse", 60 * Second, false, at(60 * Second) + "/500000/1",
         " START           5.00s|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::WAITING);
        // Decides a start that comes after the moved end: at 60 s the horse is timed from 55 s
        // when this is set, and from its own impulse when not. A start before the end, at 50 s, is
        // timed from the impulse.
        program().setIsTakeDelayAfterCountdown(c.takeDelay);
        countdownImpulse(worker, 0);
        clearOutputs();
        countdownImpulse(worker, 5 * Second);
        EXPECT_EQ(worker.status(), S::COUNTDOWN_STOPPED);
        EXPECT_NE(printed().find(" Interr.  "), std::string::npos) << printed();
        // Stopped at 5 s and resumed at 15 s: the countdown stood still for 10 s, so its end moves
        // from 45 s to 55 s. The stored start keeps its 45 s for now, and the pause is held in the
        // trial state and on the resume mark.
        countdownImpulse(worker, 15 * Second);
        EXPECT_EQ(worker.status(), S::COUNTDOWN);
        EXPECT_EQ(worker.trialState().pauseTotal, 10 * Second);
        EXPECT_NE(printed().find(" PauseT   "), std::string::npos) << printed();
        // The pause stop became an aux event; the resume mark carries the pause.
        EXPECT_EQ(storedEvents(), "7/1/65524/8/" + at(0) + "/0/-/- 7/1/0/9/" + at(45 * Second) + "/0/0.0/0 7/1/65534/8/"
                                      + at(5 * Second) + "/0/-/- 7/1/65534/8/" + at(15 * Second) + "/500000/-/-");
        clearOutputs();
        // The real start takes over the row of the planned one: flag 9 becomes 1, and the 10 s of
        // pause go into TicksAux as 500000. The printed figure is the distance to the moved end,
        // 50 - 55 = -5 s or 60 - 55 = 5 s, even where the start is then set to the end.
        startImpulse(worker, c.startAt);
        EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
        EXPECT_EQ(startRow(), c.startRow);
        // A find that equals 0 from position 0 means that the printout begins with this text.
        EXPECT_EQ(printed().rfind(c.printedTime, 0), 0u) << printed();
        EXPECT_EQ(serialRecords(), "0@0");
        // Closed at the end of the pass, because the next one opens its own race file and worker.
        closeCase();
    }
}

TEST_F(ShowJumpingStatusTest, WithoutTheWaitTheStartBeginsTheCountdownAndComesBackAsTheStart)
{
    Worker& worker = open(S::WAITING);
    program().setIsNoWaitCountdown(true);
    startImpulse(worker, 0);
    EXPECT_EQ(worker.status(), S::COUNTDOWN);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(StartBuffer), 1) << "put back for the start";
    // No new impulse is put in: the same one is taken a second time. In the first turn it began
    // the countdown, now it ends it 45 s early, so the start is stored at its own time with no
    // pause.
    worker.takeOne();
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
    EXPECT_EQ(startRow(), at(0) + "/0/1");
    EXPECT_NE(printed().find("Start without countdown|"), std::string::npos) << printed();
}

TEST_F(ShowJumpingStatusTest, AStartWithoutCountdown)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN);
    ShowJumpingThread::TrialState trial;
    // Points given before there is a start wait in the trial state. The start that is stored next
    // takes them, which is the 4.0 in its row; had they stayed behind they would be lost to the
    // result.
    trial.pendingPenalty = 4.0;
    worker.setTrialState(trial);
    startImpulse(worker, 0);
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
    EXPECT_EQ(storedEvents(), "7/1/65524/8/" + at(0) + "/0/-/- 7/1/0/1/" + at(0) + "/0/4.0/0");
    EXPECT_EQ(serialRecords(), "0@0");
    EXPECT_EQ(boardCommands(), "512/65531/-/-");
    EXPECT_TRUE(race().raceBoardFlag());
}

// --- While the horse runs ---

TEST_F(ShowJumpingStatusTest, TheDelayCheckWindowAfterTheAutomaticStart)
{
    const struct
    {
        // Time from the automatic start to the impulse of the horse. The window is open at its
        // end: 44 s still prints the delay, 45 s does not.
        qint64 after;
        bool printsDelay;
    } cases[] = {{44 * Second, true}, {45 * Second, false}};
    for (const auto& c : cases) {
        Worker& worker = open(S::HORSE_RUNNING);
        // The physical code of the countdown's end is what tells an automatic start from one at
        // the line. The event is given to the worker directly and not stored, so the race file
        // must still be empty after the impulse.
        auto automatic = impulse(Base, CountdownEnd, P::QSTART);
        automatic->setRun(1);
        worker.setStartEvent(automatic);
        clearOutputs();
        startImpulse(worker, c.after);
        EXPECT_EQ(printed().find(" DELAY   +") != std::string::npos, c.printsDelay) << c.after << printed();
        EXPECT_EQ(storedEvents(), "") << "nothing stored";
        EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
        closeCase();
    }
}

TEST_F(ShowJumpingStatusTest, TheArrivalAndItsPauseDivisor)
{
    const struct
    {
        const char* name;
        bool showPenalty;
        // The board commands after the start. With a penalty to show, the holds of 600 and 400 are
        // halved to 300 and 200, so that time and penalty share the same span.
        std::string board;
    } cases[] = {
        {"a penalty to show: half the pauses", true, "513/65531/-/- 128/65535/300/200"},
        {"a plain trial: the full pauses", false, "513/65531/-/- 128/65535/600/400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::WAITING_NO_COUNTDOWN);
        program().setIsShowPenaltyOnDisplayboard(c.showPenalty);
        // Both rows end at 61 s, 1 s over, so they differ in the display setting and not in the
        // result.
        program().setMaxTime(60);
        QSignalSpy arrived(&worker, &ShowJumpingThread::runnerStatusChanged);
        QSignalSpy maxTime(&worker, &ShowJumpingThread::maxTimeChanged);
        startImpulse(worker, 0);
        const int before = board().sentCommands().size();
        clearOutputs();
        stopImpulse(worker, 61 * Second);
        EXPECT_EQ(worker.status(), S::HORSE_ARRIVED);
        ASSERT_FALSE(arrived.isEmpty());
        EXPECT_EQ(arrived.last().at(0).toString(), "Arrived");
        std::string sent = boardCommands();
        const std::string earlier = "512/65531/-/- ";
        // An assertion, since cutting off the start's command below would throw on a shorter text.
        // The start's command and its serial record are still there because clearing the outputs
        // does not empty those two lists.
        ASSERT_EQ(sent.substr(0, earlier.size()), earlier) << sent << " " << before;
        EXPECT_EQ(sent.substr(earlier.size()), c.board);
        EXPECT_EQ(serialRecords(), "0@0 0@65535");
        EXPECT_TRUE(noted.contains(QStringLiteral("stopRunningTime")));
        EXPECT_FALSE(race().runningTimeFlag());
        // The start is over the maximum time; the stop carries no mark of it.
        EXPECT_EQ(startRow(), at(0) + "/0/" + std::to_string(1 | SJ_OVER_MAX_TIME_FLAG));
        EXPECT_EQ(lastText(maxTime), "T > TMax") << "the screen reads the start as marked";
        closeCase();
    }
}

// The result marks a trial beyond the time limit on the stored copies of
// its start and stop; the worker shows, ranks and sends those copies.
TEST_F(ShowJumpingStatusTest, AnArrivalBeyondTheTimeLimitIsEliminatedAndLeavesTheRanking)
{
    const struct
    {
        const char* name;
        // The limit is 120 s and must be exceeded to eliminate: 120 s exactly is an ordinary
        // arrival, 130 s is out.
        qint64 stopAt;
        bool eliminated;
    } cases[] = {
        {"beyond the limit", 130 * Second, true},
        {"at the limit", 120 * Second, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::WAITING_NO_COUNTDOWN);
        program().setTimeLimit(120);
        // Switches the maximum time off, so that a mark or text seen below can come from nothing
        // but the time limit.
        program().setMaxTime(0);
        QSignalSpy runner(&worker, &ShowJumpingThread::runnerStatusChanged);
        QSignalSpy rank(&worker, &ShowJumpingThread::rankChanged);
        UI::RankingsListModelEx& ranking = *race().realTimeRankingModel();
        // The ranking records its calls in lists that may already have entries, so the checks
        // count the calls added by this trial: one purge when eliminated, one display when not.
        const int purgesBefore = ranking.purges().size();
        const int displaysBefore = ranking.displays().size();
        startImpulse(worker, 0);
        stopImpulse(worker, c.stopAt);
        EXPECT_EQ(worker.status(), S::HORSE_ARRIVED);
        EXPECT_EQ(lastText(runner), c.eliminated ? "Elim. for T>Tlim" : "Arrived");
        const auto purges = ranking.purges();
        // Ends the test if the count is wrong, because the last purge is read next and an empty
        // list has none.
        ASSERT_EQ(purges.size() - purgesBefore, c.eliminated ? 1 : 0);
        if (c.eliminated) {
            EXPECT_EQ(purges.last().bibNumber, 7);
            EXPECT_EQ(purges.last().run, 1U);
            EXPECT_EQ(purges.last().logicalChannel, uint(P::QSTOP));
            EXPECT_EQ(lastText(rank), "") << "no rank for an eliminated horse";
        }
        EXPECT_EQ(ranking.displays().size() - displaysBefore, c.eliminated ? 0 : 1);
        const qint64 mark = c.eliminated ? SJ_OVER_TIME_LIMIT_FLAG : 0;
        // The worker must hold the marked copies and not the events from before the result was
        // computed; otherwise screen, ranking and serial record would disagree with the race file.
        EXPECT_EQ(worker.startEvent()->Flag() & SJ_OVER_TIME_LIMIT_FLAG, mark);
        EXPECT_EQ(worker.stopEvent()->Flag() & SJ_OVER_TIME_LIMIT_FLAG, mark);
        // The stop's record carries the mark that the race file has.
        ASSERT_FALSE(serial.sentEvents().isEmpty());
        EXPECT_EQ(serial.sentEvents().last().event->Flag() & SJ_OVER_TIME_LIMIT_FLAG, mark);
        EXPECT_EQ(eventsValue(QStringLiteral("(Flag & %1) != 0").arg(SJ_OVER_TIME_LIMIT_FLAG),
                              QStringLiteral("LogicalChannel = 65535")),
                  c.eliminated ? "1" : "0");
        closeCase();
    }
}

// While the race file refuses to write, the impulse changes nothing: the
// status stays, nothing is confirmed, and the impulse waits at the head of
// its buffer as it arrived. Taken again once the file writes, it does what
// it would have done the first time.
TEST_F(ShowJumpingStatusTest, ARefusedWriteLeavesTheImpulseWaitingAsItArrived)
{
    const struct
    {
        const char* name;
        S::Status from;
        int buffer;
        uint physical;
        uint logical;
        qint64 at;
        S::Status after;
    } cases[] = {
        {"the countdown's start", S::WAITING, LapBuffer, LapKey, P::QLAP1, 10 * Second, S::COUNTDOWN},
        {"a start without countdown", S::WAITING_NO_COUNTDOWN, StartBuffer, StartLine, P::QSTART, 10 * Second,
         S::HORSE_RUNNING},
        {"an interruption", S::HORSE_RUNNING, LapBuffer, LapKey, P::QLAP1, 20 * Second, S::RUNNING_STOPPED},
        {"the resume", S::RUNNING_STOPPED, LapBuffer, LapKey, P::QLAP1, 30 * Second, S::HORSE_RUNNING},
        {"the arrival", S::HORSE_RUNNING, StopBuffer, StopLine, P::QSTOP, 40 * Second, S::HORSE_ARRIVED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each state is reached through real impulses where it can be, so the worker holds the
        // events that belong to it. The stopped run thus has a pause stop at 20 s to resume from.
        // WAITING is the exception and is set by hand after the start.
        Worker& worker = open(S::WAITING_NO_COUNTDOWN);
        if (c.from != S::WAITING_NO_COUNTDOWN) {
            startImpulse(worker, 0);
            if (c.from == S::RUNNING_STOPPED)
                countdownImpulse(worker, 20 * Second);
        }
        if (c.from == S::WAITING)
            worker.setStatus(S::WAITING, false, true);
        ASSERT_EQ(worker.status(), c.from);
        const std::string before = storedEvents();
        const qint64 pauseBefore = worker.trialState().pauseTotal;
        // Created after the setup, so confirmations of the earlier impulses are not counted.
        QSignalSpy confirmed(race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent);
        // The trigger aborts each insert into Events, which makes storing fail while the file can
        // still be read. That is needed for comparing the rows during the failure.
        exec(QStringLiteral("CREATE TRIGGER refuseEvents BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'full'); "
                            "END"));
        // Put in by hand, because the event is needed later: the one found waiting must have the
        // same id, time and channel. The channel matters, since storing gives a lap or a stop
        // another one.
        const EventPtr arrived = put(c.buffer, Base + c.at, c.physical, c.logical);
        worker.takeOne();
        EXPECT_EQ(worker.status(), c.from);
        EXPECT_EQ(storedEvents(), before);
        EXPECT_EQ(worker.trialState().pauseTotal, pauseBefore);
        EXPECT_EQ(confirmed.count(), 0);
        // Two checks: one impulse in all the buffers together, and that one in the buffer it came
        // from. A copy put back twice, or into another buffer, would fail here.
        ASSERT_EQ(UI::RawEventsListModel::countBufferedEvents(), 1);
        ASSERT_EQ(UI::RawEventsListModel::bufferSize(c.buffer), 1);
        EventPtr waiting;
        // Reading takes the impulse out of the buffer, so it has to be pushed back below. Without
        // that the second turn would find nothing to take.
        UI::RawEventsListModel::getEvent(c.buffer, waiting);
        ASSERT_TRUE(waiting);
        EXPECT_EQ(waiting->idEvent(), arrived->idEvent());
        EXPECT_EQ(waiting->Ticks(), boost::optional<qint64>(Base + c.at));
        EXPECT_EQ(waiting->LogicalChannel(), qlonglong(c.logical));
        UI::RawEventsListModel::pushEvent(c.buffer, waiting);
        exec(QStringLiteral("DROP TRIGGER refuseEvents"));
        worker.takeOne();
        EXPECT_EQ(worker.status(), c.after);
        EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
        EXPECT_GE(confirmed.count(), 1);
        if (c.from == S::RUNNING_STOPPED) {
            // Resumed at 30 s after the stop at 20 s. If the refused attempt had used up the pause
            // stop or counted the pause already, this would be 0 or 20 s.
            EXPECT_EQ(worker.trialState().pauseTotal, 10 * Second) << "the pause stop was still there";
        }
        closeCase();
    }
}

// Once the horse has arrived a start impulse gives a skipped line and
// stores nothing; the stop and lap buffers are not read at all.
TEST_F(ShowJumpingStatusTest, AfterTheArrivalImpulsesAreSkippedLines)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN);
    startImpulse(worker, 0);
    stopImpulse(worker, 30 * Second);
    ASSERT_EQ(worker.status(), S::HORSE_ARRIVED);
    const std::string before = storedEvents();
    clearOutputs();
    // The start buffer is still read after an arrival, so this impulse is used up and printed, and
    // the race file stays as it was.
    startImpulse(worker, 40 * Second);
    EXPECT_FALSE(printed().empty());
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(StartBuffer), 0);
    clearOutputs();
    // The two impulses are put in without a turn between them, and the single turn that follows
    // takes neither. They are kept for a later status that reads their buffers.
    put(StopBuffer, Base + 42 * Second, StopLine, P::QSTOP);
    put(LapBuffer, Base + 41 * Second, LapKey, P::QLAP1);
    worker.takeOne();
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(storedEvents(), before);
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(StopBuffer), 1) << "the stop waits";
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(LapBuffer), 1) << "the countdown impulse waits";
    EXPECT_EQ(worker.status(), S::HORSE_ARRIVED);
}

TEST_F(ShowJumpingStatusTest, AnIntermediateTimeHoldsTheScreen)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN);
    startImpulse(worker, 0);
    clearOutputs();
    // The aux key comes as lap 2 but is no second start here, with the horse already running. It
    // is stored as the first intermediate time, hence channel 1 and flag 2 in its row.
    feed(worker, LapBuffer, 20 * Second, AuxKey, P::QLAP2);
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
    EXPECT_EQ(storedEvents(), "7/1/65524/8/" + at(0) + "/0/-/- 7/1/0/1/" + at(0) + "/0/0.0/0 7/1/1/2/"
                                  + at(20 * Second) + "/0/-/-");
    // The board stops, shows lap 1 with the full holds and starts again, while the run itself goes
    // on. The timer of 400, the lap hold, sets how long the screen keeps the 20 s.
    EXPECT_EQ(boardCommands(), "512/65531/-/- 513/65531/-/- 128/1/600/400 512/65531/-/-");
    EXPECT_EQ(serialRecords(), "0@0 0@1");
    EXPECT_TRUE(noted.contains(QStringLiteral("timer(16,400)"))) << noted.join(' ').toStdString();
    EXPECT_NE(printed().find(" Interm.  "), std::string::npos) << printed();
    EXPECT_EQ(worker.trialState().shownTime, boost::optional<qint64>(20 * Second));
}

TEST_F(ShowJumpingStatusTest, ARunInterruptedAndResumed)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN);
    program().setIsBreakLineAfterEvent(true);
    startImpulse(worker, 0);
    // The same impulse that starts a countdown interrupts the running horse. The screen holds the
    // time reached, 20 s, until the next one resumes the run.
    countdownImpulse(worker, 20 * Second);
    EXPECT_EQ(worker.status(), S::RUNNING_STOPPED);
    EXPECT_EQ(worker.trialState().shownTime, boost::optional<qint64>(20 * Second));
    countdownImpulse(worker, 30 * Second);
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
    EXPECT_EQ(worker.trialState().pauseTotal, 10 * Second);
    stopImpulse(worker, 70 * Second);
    EXPECT_EQ(worker.status(), S::HORSE_ARRIVED);
    // 70 s less the 10 s of pause.
    const std::string stop = eventsValue(QStringLiteral("TicksAux"), QStringLiteral("LogicalChannel = 65535 AND (Flag & 8) = 0"));
    // The pause travels with the stop, in TicksAux: 10 s at 50000 ticks are 500000. The stop keeps
    // its own clock time, so the trial's 60 s come from both values together.
    EXPECT_EQ(stop, "500000");
}

// --- The end of phase 1 ---

TEST_F(ShowJumpingStatusTest, TheEndOfPhase1InAndOut)
{
    const struct
    {
        const char* name;
        // Points waiting before the start, which the start then takes. With deletion after phase 1
        // switched on, 0 lets the horse into the barrage and 4 ends its trial at the stop of phase
        // 1.
        double pendingPenalty;
        S::Status next;
        bool printsEnd;
    } cases[] = {
        {"clear round: the barrage pause", 0.0, S::BARRAGE_PAUSE, false},
        {"a fault with delete after phase 1: out", 4.0, S::HORSE_ARRIVED, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::WAITING_NO_COUNTDOWN);
        program().setConcourseType(S::BARRAGE);
        program().setTypeOfStop1(P::QSTOP);
        program().setTypeOfStart2(P::QLAP2);
        program().setIsDeletedAfterPhase1(true);
        ShowJumpingThread::TrialState trial;
        trial.pendingPenalty = c.pendingPenalty;
        worker.setTrialState(trial);
        startImpulse(worker, 0);
        // With two phases the running status names the phase. A stop in phase 1 therefore leads to
        // the barrage pause or to the end, and in phase 2 to the arrival.
        EXPECT_EQ(worker.status(), S::HORSE_RUNNING_1);
        stopImpulse(worker, 50 * Second);
        EXPECT_EQ(worker.status(), c.next);
        EXPECT_EQ(printed().find("Run ended|after phase 1|") != std::string::npos, c.printsEnd) << printed();
        const std::string outMarks =
            eventsValue(QStringLiteral("count(*)"), QStringLiteral("(Flag & %1) != 0").arg(SJ_OUT_AFTER_PHASE1_FLAG));
        // Three rows of the race file get the mark for a horse that is out, not just the stop; a
        // clear round leaves none marked.
        EXPECT_EQ(outMarks, c.printsEnd ? "3" : "0");
        if (c.printsEnd) {
            // The stop's record and the worker's events carry the mark written.
            ASSERT_FALSE(serial.sentEvents().isEmpty());
            const EventPtr sent = serial.sentEvents().last().event;
            EXPECT_EQ(sent->LogicalChannel(), qlonglong(P::QSTOP));
            EXPECT_TRUE(sent->hasFlag(SJ_OUT_AFTER_PHASE1_FLAG));
            EXPECT_TRUE(worker.stopEvent()->hasFlag(SJ_OUT_AFTER_PHASE1_FLAG));
            EXPECT_TRUE(worker.startEvent()->hasFlag(SJ_OUT_AFTER_PHASE1_FLAG));
        }
        // Set to zero and not left empty, for the horse that goes on as well as for the one that
        // is out: the barrage is not timed on top of phase 1.
        EXPECT_EQ(worker.trialState().previousTime, boost::optional<qint64>(0));
        closeCase();
    }
}

// --- The barrage ---

TEST_F(ShowJumpingStatusTest, TheBarrageCountdownCarriesPhase1AndStartsPhase2)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN);
    program().setConcourseType(S::BARRAGE);
    program().setTypeOfStop1(P::QSTOP);
    program().setTypeOfStart2(P::QLAP2);
    program().setIsDeletedAfterPhase1(false);
    program().setIsTakePointForPhase2(true);
    program().setMaxTime(60);
    startImpulse(worker, 0);
    // 62 s is 2 s over the maximum of 60 s. There are no other faults, so the 2 points carried
    // into the barrage are both its whole penalty and its maximum-time part.
    stopImpulse(worker, 62 * Second);
    ASSERT_EQ(worker.status(), S::BARRAGE_PAUSE);
    EXPECT_EQ(race().currentRun(), 100U) << "the barrage is timed in phase 2 of run 1";
    const int boardsBefore = board().sentCommands().size();
    const int serialBefore = serial.sentEvents().size();
    // The barrage countdown begins at 70 s and ends 45 s later, at 115 s. As in phase 1, an aux
    // start with flag 9 is stored at the end, here in run 100.
    countdownImpulse(worker, 70 * Second);
    EXPECT_EQ(worker.status(), S::COUNTDOWN_2);
    EXPECT_DOUBLE_EQ(worker.trialState().carriedPhase1Penalty, 2.0);
    EXPECT_DOUBLE_EQ(worker.trialState().carriedPhase1MaxTimePenalty, 2.0);
    // The start of phase 2 is stored with a penalty of 0.0: the 2 points from phase 1 are held in
    // the trial state and not written into the row, where they would count twice.
    EXPECT_EQ(eventsValue(QStringLiteral("group_concat(LogicalChannel || '/' || (Flag & ~%1) || '/' || Ticks || '/' || "
                                         "Penalty || '/' || TimeCorrection, ' ')")
                              .arg(StoreMarks),
                          QStringLiteral("Run = 100 AND LogicalChannel = 0")),
              "0/9/" + at(115 * Second) + "/0.0/0");
    EXPECT_EQ(boardCommands(boardsBefore), "513/65531/-/- 512/65531/-/-");
    // Radio code 2 starts the barrage 5 s after the countdown's end; the
    // start is taken at the end.
    feed(worker, LapBuffer, 120 * Second, 178, P::QLAP2);
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING_2);
    // The impulse came at 120 s, but the start is taken at the end of the countdown, 115 s.
    EXPECT_EQ(worker.phase2StartEvent()->Ticks(), boost::optional<qint64>(Base + 115 * Second));
    std::string records;
    const auto sent = serial.sentEvents();
    // Only the records added since the barrage began are read, each as its kind and its run.
    for (int index = serialBefore; index < sent.size(); ++index)
        records += std::string(1, sent[index].kind) + "@" + std::to_string(sent[index].event->Run()) + " ";
    EXPECT_EQ(records, "0@100 ") << "no penalty record for phase 2";
}

// Two phases without a barrage: the impulse that ends phase 1 also starts
// phase 2, whose events go to the phase-2 run.
TEST_F(ShowJumpingStatusTest, PhaseTwoGoesOnInItsOwnRunFromTheSameImpulse)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN);
    program().setConcourseType(S::TWO_PHASES_SEP);
    program().setTypeOfStop1(P::QSTOP);
    program().setTypeOfStart2(P::QSTOP);
    program().setIsDeletedAfterPhase1(false);
    startImpulse(worker, 0);
    ASSERT_EQ(worker.status(), S::HORSE_RUNNING_1);
    // One stop impulse, two events: it closes phase 1 in run 1 and opens phase 2 in run 100, both
    // at 50 s. That is why the stop of phase 1 and the start of phase 2 have the same type here.
    stopImpulse(worker, 50 * Second);
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING_2);
    EXPECT_EQ(race().currentRun(), 100U);
    ASSERT_TRUE(worker.phase2StartEvent());
    EXPECT_EQ(worker.phase2StartEvent()->Run(), 100);
    EXPECT_EQ(worker.trialState().previousTime, boost::optional<qint64>(0)) << "separate phases start from 0";
    // The same type of impulse now means the arrival, because the status is that of phase 2 and no
    // further phase can begin.
    stopImpulse(worker, 90 * Second);
    EXPECT_EQ(worker.status(), S::HORSE_ARRIVED);
    // Flag & 7 keeps the bits that tell a start (1) from a stop (4), and the time is given in
    // seconds from the base. The second and third rows show the shared impulse at 50.
    EXPECT_EQ(eventsValue(QStringLiteral("group_concat(Run || '/' || LogicalChannel || '/' || (Flag & 7) || '/' || "
                                         "((Ticks - %1) / %2), ' ')")
                              .arg(Base)
                              .arg(Second),
                          QStringLiteral("LogicalChannel IN (0, 65535)")),
              "1/0/1/0 1/65535/4/50 100/0/1/50 100/65535/4/90");
}

// --- The start box ---

TEST_F(ShowJumpingStatusTest, TheStartBoxInIdle)
{
    const struct
    {
        const char* name;
        bool isCountdown;
        // The key that the box returns: F5 manages the impulse, F4 deletes it, and 0 means that no
        // answer came.
        int answer;
        S::Status next;
        int waiting;
        // Without an answer the impulse is not lost but stored with 32768 added to its flag: 32769
        // is a start with that bit, 32770 a lap. Managed and deleted impulses store nothing at
        // this point.
        std::string stored;
        bool refreshPosted;
    } cases[] = {
        {"manage", false, P::QKEY_F5, S::WAITING_NO_COUNTDOWN, 1, "", false},
        {"delete", false, P::QKEY_F4, S::IDLE, 0, "", true},
        // Nobody said to delete it: kept as a skipped event of the bib.
        {"a box that cannot be shown", false, 0, S::IDLE, 0, "7/1/0/32769/" + at(0) + "/0/-/-", true},
        // A countdown impulse is kept as the lap event it came as.
        {"a countdown's box that cannot be shown", true, 0, S::IDLE, 0, "7/1/1/32770/" + at(0) + "/0/-/-", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::IDLE);
        s_answer = c.answer;
        s_asked.clear();
        if (c.isCountdown)
            countdownImpulse(worker, 0);
        else
            startImpulse(worker, 0);
        EXPECT_EQ(s_asked, QStringList{c.isCountdown ? "Event START COUNTDOWN acquired\nDelete event?"
                                                     : "Event START acquired\nDelete event?"});
        // The first three sounds come from the box. They are compared from the beginning of the
        // list, which is why the outputs are cleared after each row.
        EXPECT_EQ(noted.mid(0, 3), (QStringList{"beep", "tone(3000,300)", "beep"}));
        EXPECT_EQ(worker.status(), c.next);
        EXPECT_EQ(UI::RawEventsListModel::bufferSize(c.isCountdown ? LapBuffer : StartBuffer), c.waiting);
        EXPECT_EQ(storedEvents(), c.stored);
        QVariant a, b;
        EXPECT_EQ(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, 13, a, b, false), c.refreshPosted);
        closeCase();
        clearOutputs();
    }
}

// A start impulse in the waiting and in a stopped countdown asks the box;
// Manage brings the impulse back to start the horse, Delete drops it.
TEST_F(ShowJumpingStatusTest, TheStartBoxWhileWaitingAndInAStoppedCountdown)
{
    const struct
    {
        const char* name;
        S::Status from;
        int answer;
        // The status right after the box. Manage does not start the horse yet: it prepares a
        // status in which a start is accepted and puts the impulse back for the next turn.
        S::Status afterBox;
        int waiting;
        S::Status afterAgain;
        std::string startRow;
    } cases[] = {
        {"waiting, manage", S::WAITING, P::QKEY_F5, S::WAITING_NO_COUNTDOWN, 1, S::HORSE_RUNNING,
         at(15 * Second) + "/0/1"},
        {"waiting, delete", S::WAITING, P::QKEY_F4, S::WAITING, 0, S::WAITING, ""},
        // The countdown resumes (10 s of pause) and the start comes back in
        // it, before its moved end: the horse starts at the impulse.
        {"stopped countdown, manage", S::COUNTDOWN_STOPPED, P::QKEY_F5, S::COUNTDOWN, 1, S::HORSE_RUNNING,
         at(15 * Second) + "/500000/1"},
        {"stopped countdown, delete", S::COUNTDOWN_STOPPED, P::QKEY_F4, S::COUNTDOWN_STOPPED, 0,
         S::COUNTDOWN_STOPPED, at(45 * Second) + "/0/9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::WAITING);
        if (c.from == S::COUNTDOWN_STOPPED) {
            countdownImpulse(worker, 0);
            // The countdown stands still from 5 s. When the start at 15 s is managed, it resumes
            // with 10 s of pause and ends at 55 s, so the horse starts 40 s early, at its impulse.
            // If the start is deleted, the planned one at 45 s stays with flag 9.
            countdownImpulse(worker, 5 * Second);
        }
        ASSERT_EQ(worker.status(), c.from);
        s_answer = c.answer;
        s_asked.clear();
        // Commands posted while the status was being prepared are removed, so that a refresh found
        // below comes from the answer to the box.
        UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
        startImpulse(worker, 15 * Second);
        EXPECT_EQ(s_asked, QStringList{"Event START acquired\nDelete event?"});
        EXPECT_EQ(worker.status(), c.afterBox);
        EXPECT_EQ(UI::RawEventsListModel::bufferSize(StartBuffer), c.waiting);
        QVariant a, b;
        EXPECT_EQ(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, 13, a, b, false),
                  c.answer != P::QKEY_F5);
        if (c.from == S::COUNTDOWN_STOPPED && c.answer == P::QKEY_F5) {
            EXPECT_EQ(worker.trialState().pauseTotal, 10 * Second);
        }
        s_asked.clear();
        // With the impulse put back, this turn starts the horse. After a deletion the buffer is
        // empty and the turn must change nothing.
        worker.takeOne();
        EXPECT_TRUE(s_asked.isEmpty()) << "no second box for the impulse brought back";
        EXPECT_EQ(worker.status(), c.afterAgain);
        EXPECT_EQ(startRow(), c.startRow);
        closeCase();
        clearOutputs();
    }
}

// --- The commands ---

TEST_F(ShowJumpingStatusTest, NextBibOnlyInIdleAndReset)
{
    // Statuses in which a horse is waiting, counting down or running: the command is dropped, the
    // bib stays and the board gets nothing. The contrast is the reset state below, where the board
    // is updated and the bib is saved.
    for (const S::Status status : {S::WAITING, S::HORSE_RUNNING, S::COUNTDOWN}) {
        Worker& worker = open(status);
        worker.turn(ShowJumpingThread::NextBibCommand, 7U);
        EXPECT_EQ(worker.bibNumber(), 7U) << status;
        EXPECT_EQ(boardCommands(), "") << status;
        closeCase();
    }
    Worker& worker = open(S::RESET_STATE);
    worker.turn(ShowJumpingThread::NextBibCommand, 7U);
    EXPECT_EQ(boardCommands(), "37/65531/-/- 37/65531/-/-");
    EXPECT_EQ(storedSettings({"CurrentBibNumber"}), "CurrentBibNumber=" + std::to_string(worker.bibNumber()));
}

TEST_F(ShowJumpingStatusTest, NoRunLeftKeepsBibAndRunAndTheWorkerServing)
{
    Worker& worker = open(S::RESET_STATE);
    worker.setBibNumber(7);
    // An event of bib 7 in run 999 leaves the command without a run to go on to. It must then give
    // its message and return, with bib and run as they were.
    race().eventsModel()->store(boost::none, 7, 999, P::QSTART, 1, Base, START_BIT_FLAG);
    worker.turn(ShowJumpingThread::NextBibCommand, 7U);
    EXPECT_EQ(worker.bibNumber(), 7U);
    EXPECT_EQ(infoMessages, QStringList{"No race available!"});
    EXPECT_EQ(race().currentRun(), 1U);
    EXPECT_FALSE(worker.isQuitRequested());
    // Still serving: the next impulse is taken.
    worker.setStatus(S::WAITING_NO_COUNTDOWN, false, true);
    startImpulse(worker, 0);
    EXPECT_EQ(worker.status(), S::HORSE_RUNNING);
}

TEST_F(ShowJumpingStatusTest, AnIdleToConfirmBecomesIdleOnceTheMailboxIsEmpty)
{
    Worker& worker = open(S::IDLE_AND_CONFIRM);
    // A command left in the mailbox holds the change back; the code passed to the turn itself is
    // one that the worker ignores. Once the mailbox is empty, the same turn moves the status to
    // idle and saves it as 0.
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, 14);
    worker.turn(14);
    EXPECT_EQ(worker.status(), S::IDLE_AND_CONFIRM) << "a command still waited";
    UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
    worker.turn(14);
    EXPECT_EQ(worker.status(), S::IDLE);
    EXPECT_EQ(storedSettings({"CurrentStatus"}), "CurrentStatus=0") << "with notice";
}

TEST_F(ShowJumpingStatusTest, ReloadOnlyForTheCurrentRun)
{
    Worker& worker = open(S::IDLE);
    QSignalSpy refresh(&worker, &ShowJumpingThread::uiStatusRefresh);
    // The argument is a run, and the current one is run 1: a reload of run 3 leaves the screen
    // alone, a reload of run 1 refreshes it.
    worker.turn(ShowJumpingThread::ReloadRunCommand, 3);
    EXPECT_EQ(refresh.count(), 0);
    worker.turn(ShowJumpingThread::ReloadRunCommand, 1);
    EXPECT_EQ(refresh.count(), 1);
    worker.turn(14);
    worker.turn(99, 1);
    EXPECT_EQ(refresh.count(), 1) << "unknown codes are ignored";
}

TEST_F(ShowJumpingStatusTest, TheRadioPenaltyPerStatus)
{
    const struct
    {
        const char* name;
        S::Status status;
        bool withStart;
        // The 3 points waiting in the trial state go to the start, and the 4 from the radio are
        // added to them there: 7.0. Without a start there is no row to take them, and a message
        // appears instead of a printed line.
        std::string penalty;
        std::string records;
        bool prints;
        std::string boards;
    } cases[] = {
        {"running", S::HORSE_RUNNING, true, "7.0", "$@0", true, ""},
        {"stopped run", S::RUNNING_STOPPED, true, "7.0", "$@0", true, "134/65531/300/200 128/65535/0/0"},
        {"arrived: the result again", S::HORSE_ARRIVED, true, "7.0", "$@0", true, "128/65535/0/0"},
        // Phase 1 of the barrage is over: its start takes the penalty, the
        // board shows phase 1's run.
        {"barrage pause", S::BARRAGE_PAUSE, true, "7.0", "$@0", true, "134/65531/300/200 128/65531/300/200"},
        {"no start: nothing counts", S::IDLE, false, "", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::WAITING_NO_COUNTDOWN);
        ShowJumpingThread::TrialState trial;
        trial.pendingPenalty = 3.0;
        worker.setTrialState(trial);
        if (c.status == S::BARRAGE_PAUSE) {
            program().setConcourseType(S::BARRAGE);
            program().setTypeOfStop1(P::QSTOP);
            program().setTypeOfStart2(P::QLAP2);
            // With deletion after phase 1 the 3 points of the start would end the trial at the
            // stop, and the barrage pause would not be reached.
            program().setIsDeletedAfterPhase1(false);
        }
        if (c.withStart)
            startImpulse(worker, 0);
        if (c.status == S::HORSE_ARRIVED || c.status == S::BARRAGE_PAUSE)
            stopImpulse(worker, 30 * Second);
        ASSERT_TRUE(c.status != S::BARRAGE_PAUSE || worker.status() == S::BARRAGE_PAUSE);
        // Sets the status that the command is to find. For the stopped run this replaces an
        // interruption; for the arrival and the barrage pause it repeats what the impulses have
        // led to.
        worker.setStatus(c.status, false, true);
        const int boardsBefore = board().sentCommands().size();
        const int sentBefore = serial.sentEvents().size();
        clearOutputs();
        infoMessages.clear();
        // The radio value is what gets printed, 4.00, while the race file gets the sum.
        worker.turn(ShowJumpingThread::RadioPenaltyCommand, qlonglong(4));
        // Over no rows the concatenation is null, which the query turns into an empty text for the
        // case without a start.
        EXPECT_EQ(eventsValue(QStringLiteral("IFNULL(group_concat(Penalty), '')"), QStringLiteral("LogicalChannel = 0")),
                  c.penalty);
        std::string records;
        const auto sent = serial.sentEvents();
        for (int index = sentBefore; index < sent.size(); ++index)
            records += std::string(1, sent[index].kind) + "@" + std::to_string(sent[index].event->LogicalChannel());
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(printed(), c.prints ? " Penalty         4.00p|" : "");
        EXPECT_EQ(infoMessages.isEmpty(), c.prints) << infoMessages.join(' ').toStdString();
        EXPECT_EQ(boardCommands(boardsBefore), c.boards);
        if (c.status == S::BARRAGE_PAUSE) {
            EXPECT_EQ(board().sentCommands().last().run, 1U) << "phase 1's run on the board";
            EXPECT_DOUBLE_EQ(worker.trialState().currentPenalty, 0.0) << "no phase 2 stop yet";
        }
        closeCase();
    }
}

TEST_F(ShowJumpingStatusTest, AnAnnulledLapRenumbersOnlyTheLaterLapsOfThatBibAndRun)
{
    Worker& worker = open(S::IDLE);
    UI::EventsListModelEx& model = *race().eventsModel();
    // The lap number also serves as the time in seconds, so the laps lie in order and a row can be
    // recognised after its number has changed.
    const auto lap = [&](uint bib, uint run, uint channel) {
        return model.store(boost::none, bib, run, channel, 6, Base + channel * Second, LAP_BIT_FLAG);
    };
    EventPtr first = lap(7, 1, 1);
    lap(7, 1, 2);
    lap(7, 1, 3);
    lap(8, 1, 2);
    lap(7, 2, 2);
    UI::EventsListModelEx::EventChanges annul;
    annul.orMask = ANN_FLAG;
    // The annulled lap stays in the file with its number 1. The command then gets its row and
    // closes the gap behind it, so two rows of bib 7 in run 1 read lap 1 afterwards.
    ASSERT_TRUE(model.modifyEvent(first, annul));
    worker.turn(ShowJumpingThread::RenumberLapsCommand, qlonglong(first->RowIndex()));
    EXPECT_EQ(eventsValue(QStringLiteral("group_concat(BibNumber || '/' || Run || '/' || LogicalChannel, ' ')")),
              "7/1/1 7/1/1 7/1/2 8/1/2 7/2/2");
    // Each renumbered lap goes out twice, first as kind a under its old number and then as kind 0
    // under the new one: 2 becomes 1, then 3 becomes 2. Bib 8 and run 2 cause no records.
    EXPECT_EQ(serialRecords(), "a@2 0@1 a@3 0@2");
}

} // namespace
} // namespace Kx::Qiv3::Test

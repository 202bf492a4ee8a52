// The show jumping worker's device keys on real race files: what each key
// does in each status, with and without Alt; the status parked while a box
// is open and brought back when the operator declines; the refresh of the
// status display, which publishes nothing for an idle turn and runs again
// when the status, the Alt state or the flags of the last event change; the
// displayboard key.
#include "showjumpingworkerfixture.h"

#include "core/showjumpingruns.h"
#include "events/displayboardcommand.h"

#include <boost/optional/optional_io.hpp>

#include <QSignalSpy>

#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using S = SJEnum;
using P = Qiv3Enum;

class ShowJumpingKeysTest : public ShowJumpingStoredEventsTest
{
protected:
    void SetUp() override
    {
        ShowJumpingStoredEventsTest::SetUp();
        UI::EventsListModelEx::setOperatorBoxes(&s_keyBoxes);
        s_sure = false;
        s_seen.clear();
        s_worker = nullptr;
    }
    void TearDown() override
    {
        s_worker = nullptr;
        ShowJumpingStoredEventsTest::TearDown();
    }

    Worker& open(S::Status status)
    {
        Worker& worker = openWorker(status);
        s_worker = &worker;
        return worker;
    }
    EventPtr store(uint bib, uint run, uint channel, qint64 flag, qint64 offset)
    {
        return ShowJumpingStoredEventsTest::store(bib, run, channel, flag, Stored{offset});
    }

    // Each box: its title and the status the other threads saw meanwhile.
    static bool answerSure(const QString& title)
    {
        s_asked << title;
        s_seen << (s_worker ? int(s_worker->status()) : -1);
        return s_sure;
    }
    static int answerQuestion(const QString& title, const QStringList&, int, int)
    {
        s_asked << title;
        return 0;
    }

    static inline bool s_sure = false;
    static inline QList<int> s_seen;
    static inline Worker* s_worker = nullptr;
    static inline const UI::EventsListModelEx::OperatorBoxes s_keyBoxes{&answerSure, &answerQuestion};
};

// A status, a key with or without Alt, the operator's answer: the box
// asked, the status parked while it is open, the status once the loop has
// taken what the key posted, the runner status the refresh published
// (none: no refresh), and the outputs: serial records, board commands and
// printed lines.
struct KeyCase
{
    const char* name;
    S::Status status;
    int key;
    bool alt;
    bool sure;
    const char* box;
    int parked;
    S::Status after;
    const char* runner;
    const char* serial = "";
    const char* boards = "";
    const char* printed = "";
};

class KeyTable : public ShowJumpingKeysTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(KeyTable, ActionNextStatusAndRefresh)
{
    const KeyCase& c = GetParam();
    Worker& worker = open(c.status);
    // A horse on course in run 1: its start, and the stop of an arrived
    // horse, which the ranking then holds.
    const EventPtr start = store(7, 1, P::QSTART, START_BIT_FLAG, 0);
    worker.setStartEvent(start);
    if (c.status == S::HORSE_ARRIVED)
        worker.setStopEventForTest(store(7, 1, P::QSTOP, STOP_BIT_FLAG, 70 * Second));
    // The ranking has been computed (with the arrived horse's result): what
    // a purge finds, and so the board command that follows it, does not
    // depend on the ranking thread.
    const bool arrived = c.status == S::HORSE_ARRIVED;
    waitForRanking([this, arrived] {
        return !arrived || sqlite3(QStringLiteral("SELECT COUNT(*) FROM Rankings WHERE BibNumber = 7")) == "1";
    });
    s_sure = c.sure;
    clearOutputs();
    m_serialBefore = serial.sentEvents().size();
    const int boardsBefore = board().sentCommands().size();
    QSignalSpy runner(&worker, &UI::ShowJumpingThread::runnerStatusChanged);
    worker.processKey(c.key, false, c.alt);
    EXPECT_EQ(serialRecords(), c.serial);
    EXPECT_EQ(boardCommands(boardsBefore), c.boards);
    EXPECT_EQ(printed(), c.printed);
    EXPECT_EQ(s_asked.join(QLatin1Char('|')).toStdString(), c.box);
    if (c.parked >= 0) {
        ASSERT_EQ(s_seen.size(), 1);
        EXPECT_EQ(s_seen[0], c.parked);
    } else {
        EXPECT_TRUE(s_seen.isEmpty());
    }
    EXPECT_EQ(lastText(runner), c.runner);
    // The loop then takes what the key posted: no key leaves it parked.
    worker.handlePosted();
    EXPECT_EQ(worker.status(), c.after);
    closeCase();
}

constexpr int NoBox = -1;

INSTANTIATE_TEST_SUITE_P(
    ShowJumpingKeys, KeyTable,
    ::testing::Values(
        // Waiting: F2 asks without parking, F3 parks the countdown's idle.
        KeyCase{"WaitingF2Declined", S::WAITING, P::QKEY_F2, false, false, "Clear run", S::WAITING, S::WAITING,
                "Lap = Start Countdown"},
        KeyCase{"WaitingF3Declined", S::WAITING, P::QKEY_F3, false, false, "Delete", S::IDLE_COUNTDOWN, S::WAITING,
                "Lap = Start Countdown"},
        // The deletion stores a disqualified start; the next competitor
        // comes idle.
        KeyCase{"WaitingF3Accepted", S::WAITING_NO_COUNTDOWN, P::QKEY_F3, false, true, "Delete", S::IDLE_COUNTDOWN,
                S::IDLE, "Wait for start", "", "", "  DELETED|________________________||"},
        KeyCase{"WaitingF1BackToIdle", S::WAITING, P::QKEY_F1, false, false, "", NoBox, S::IDLE,
                "Lap = Start Countdown", "a@0"},
        // The barrage pause parks IDLE and comes back to itself.
        KeyCase{"BarragePauseF1Declined", S::BARRAGE_PAUSE, P::QKEY_F1, false, false, "Delete event", S::IDLE,
                S::BARRAGE_PAUSE, "Pause Ph1/2"},
        KeyCase{"BarragePauseF2Declined", S::BARRAGE_PAUSE, P::QKEY_F2, false, false, "Clear run", S::IDLE,
                S::BARRAGE_PAUSE, "Pause Ph1/2"},
        KeyCase{"BarragePauseF3Left", S::BARRAGE_PAUSE, P::QKEY_F3, false, false, "Select operation", NoBox,
                S::BARRAGE_PAUSE, "Pause Ph1/2"},
        // The countdowns park the countdown's idle.
        KeyCase{"CountdownF1Declined", S::COUNTDOWN, P::QKEY_F1, false, false, "Delete event", S::IDLE_COUNTDOWN,
                S::COUNTDOWN, "Countdown"},
        // A cleared run: the next competitor waits for its countdown. A
        // purge of a computed ranking counts as done, whether or not the
        // horse had a result in it: the boards' ranking is cleared.
        KeyCase{"Countdown2F2Accepted", S::COUNTDOWN_2, P::QKEY_F2, false, true, "Clear run", S::IDLE_COUNTDOWN,
                S::WAITING, "Countdown", "a@0", "64/65531/-/-", "**RUN CLEARED**||"},
        // The running statuses park the run's idle.
        KeyCase{"RunningF2Declined", S::HORSE_RUNNING, P::QKEY_F2, false, false, "Clear run", S::IDLE_RUN,
                S::HORSE_RUNNING, "Running"},
        KeyCase{"Running1F2Accepted", S::HORSE_RUNNING_1, P::QKEY_F2, true, true, "Clear run", S::IDLE_RUN,
                S::WAITING, "Running", "a@0", "64/65531/-/-", "**RUN CLEARED**||"},
        // The start is the last event: its annulment is asked at once.
        KeyCase{"RunningF1ComesBackToTheRun", S::HORSE_RUNNING, P::QKEY_F1, false, false, "Annul START",
                S::IDLE_RUN, S::HORSE_RUNNING, "Running"},
        // The correction of phase 1 parks the worker until F3.
        KeyCase{"Running2F4CorrectsPhase1WithoutRefresh", S::HORSE_RUNNING_2, P::QKEY_F4, false, false, "", NoBox,
                S::IDLE, "Correction Phase1!"},
        KeyCase{"Running2AltF4IsAManualStop", S::HORSE_RUNNING_2, P::QKEY_F4, true, false, "", NoBox,
                S::HORSE_RUNNING_2, "Running"},
        KeyCase{"Running1F4IsAManualStop", S::HORSE_RUNNING_1, P::QKEY_F4, false, false, "", NoBox,
                S::HORSE_RUNNING_1, "Running"},
        // Arrived, stopped run and stopped countdown park without notice.
        KeyCase{"ArrivedF2Declined", S::HORSE_ARRIVED, P::QKEY_F2, false, false, "Clear run", S::IDLE,
                S::HORSE_ARRIVED, "Arrived"},
        // The arrived horse's ranked result is purged: the boards' ranking
        // is cleared.
        KeyCase{"ArrivedF2Accepted", S::HORSE_ARRIVED, P::QKEY_F2, false, true, "Clear run", S::IDLE,
                S::WAITING, "Arrived", "a@0 a@65535", "64/65531/-/-", "**RUN CLEARED**||"},
        KeyCase{"RunningStoppedF2Declined", S::RUNNING_STOPPED, P::QKEY_F2, false, false, "Clear run", S::IDLE,
                S::RUNNING_STOPPED, "Pause"},
        KeyCase{"CountdownStoppedF2Declined", S::COUNTDOWN_STOPPED, P::QKEY_F2, false, false, "Clear run",
                S::IDLE_COUNTDOWN, S::COUNTDOWN_STOPPED, "<none>"},
        // The statuses parked while a box is open take no key.
        KeyCase{"ParkedRunTakesNoKey", S::IDLE_RUN, P::QKEY_F2, false, true, "", NoBox, S::IDLE_RUN, "<none>"},
        KeyCase{"ParkedCountdownTakesNoKey", S::IDLE_COUNTDOWN, P::QKEY_F1, false, true, "", NoBox,
                S::IDLE_COUNTDOWN, "<none>"},
        // A key the status does not use runs the refresh only.
        KeyCase{"EnterWhileRunningRefreshes", S::HORSE_RUNNING, P::QKEY_ENTER, false, false, "", NoBox,
                S::HORSE_RUNNING, "Running"},
        KeyCase{"IdleRefreshClearsTheRunnerStatus", S::IDLE, 0, false, false, "", NoBox, S::IDLE, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

// F1 while waiting annuls the bib's events of the run and goes back to
// idle with notice.
TEST_F(ShowJumpingKeysTest, F1WhileWaitingAnnulsTheRunAndGoesBackToIdle)
{
    Worker& worker = open(S::WAITING);
    store(7, 1, P::QSTART, START_BIT_FLAG, 0);
    store(8, 1, P::QSTART, START_BIT_FLAG, Second);
    QSignalSpy statuses(&worker, &UI::ShowJumpingThread::statusChanged);
    worker.processKey(P::QKEY_F1, false, false);
    EXPECT_EQ(worker.status(), S::IDLE);
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses[0][0].value<S::Status>(), S::IDLE);
    EXPECT_EQ(eventsValue(QStringLiteral("group_concat(BibNumber || '/' || (Flag & 32), ' ')")), "7/32 8/0");
    EXPECT_EQ(serialRecords(), "a@0");
}

// F1 while the horse runs leaves the worker timing: the stop that follows
// the key is the horse's arrival, stored as such.
TEST_F(ShowJumpingKeysTest, AStopAfterF1WhileRunningIsStillTheHorsesStop)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN);
    put(UI::START_EVENTS_BUFFER, Base, 1, P::QSTART);
    worker.takeOne();
    ASSERT_EQ(worker.status(), S::HORSE_RUNNING);
    worker.processKey(P::QKEY_F1, false, false);
    worker.handlePosted();
    put(UI::STOP_EVENTS_BUFFER, Base + 70 * Second, 3, P::QSTOP);
    worker.takeOne();
    EXPECT_EQ(worker.status(), S::HORSE_ARRIVED);
    const EventPtr stop = worker.stopEvent();
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->BibNumber(), 7u);
    EXPECT_EQ(eventsValue(QStringLiteral("group_concat(BibNumber || '/' || LogicalChannel, ' ')"),
                          QStringLiteral("(Flag & 32) = 0")),
              "7/65524 7/0 7/65535");
}

// F4 in IDLE starts the waiting: for the countdown when the run has one,
// else for the start itself; the next refresh says which.
TEST_F(ShowJumpingKeysTest, F4InIdleStartsTheWaiting)
{
    struct Case
    {
        qlonglong startTime;
        S::Status waiting;
        const char* runner;
    };
    for (const Case& c : {Case{45, S::WAITING, "Lap = Start Countdown"}, Case{0, S::WAITING_NO_COUNTDOWN,
                                                                          "Wait for start"}}) {
        SCOPED_TRACE(c.startTime);
        Worker& worker = open(S::IDLE);
        program().setStartTime(c.startTime);
        program().setIdleCountdownTicks(-c.startTime * Second);
        QSignalSpy runner(&worker, &UI::ShowJumpingThread::runnerStatusChanged);
        worker.processKey(P::QKEY_F4, false, false);
        EXPECT_EQ(worker.status(), c.waiting);
        EXPECT_EQ(worker.lastNotifiedStatus(), c.waiting);
        worker.processKey(0, false, false);
        EXPECT_EQ(lastText(runner), c.runner);
        closeCase();
    }
}

// The refresh filter: a turn without a key in an unchanged status with the
// same Alt state and the same flags of the last event publishes nothing; a
// change of any of them, a key or a reset of the memory refreshes again.
TEST_F(ShowJumpingKeysTest, TheRefreshRunsOnlyOnAChange)
{
    Worker& worker = open(S::HORSE_RUNNING);
    const EventPtr start = store(7, 1, P::QSTART, START_BIT_FLAG, 0);
    worker.setStartEvent(start);
    QSignalSpy runner(&worker, &UI::ShowJumpingThread::runnerStatusChanged);
    QSignalSpy ranks(&worker, &UI::ShowJumpingThread::rankChanged);
    const auto published = [&runner, &ranks]() {
        const bool any = !runner.isEmpty() || !ranks.isEmpty();
        runner.clear();
        ranks.clear();
        return any;
    };
    worker.processKey(0, false, false);
    EXPECT_TRUE(published()) << "first run";
    worker.processKey(0, false, false);
    EXPECT_FALSE(published()) << "idle turn";
    worker.processKey(0, false, true);
    EXPECT_TRUE(published()) << "Alt pressed";
    worker.processKey(0, false, true);
    EXPECT_FALSE(published()) << "Alt still held";
    worker.processKey(P::QKEY_ENTER, false, true);
    EXPECT_TRUE(published()) << "a key";
    worker.setStatus(S::RUNNING_STOPPED, false, false);
    worker.processKey(0, false, true);
    EXPECT_TRUE(published()) << "status changed";
    worker.processKey(0, false, true);
    EXPECT_FALSE(published()) << "same status again";
}

// The flags of the stop event count: the arrival's stop marked since the
// last full run (as the running display's limit bits mark it) refreshes the
// display; a reset of the competitor makes the next call run in full.
TEST_F(ShowJumpingKeysTest, AChangeOfTheStopEventsFlagsRefreshes)
{
    Worker& worker = open(S::WAITING_NO_COUNTDOWN);
    put(UI::START_EVENTS_BUFFER, Base, 1, P::QSTART);
    worker.takeOne();
    put(UI::STOP_EVENTS_BUFFER, Base + 70 * Second, 3, P::QSTOP);
    worker.takeOne();
    ASSERT_EQ(worker.status(), S::HORSE_ARRIVED);
    const EventPtr stop = worker.stopEvent();
    ASSERT_TRUE(stop);
    QSignalSpy runner(&worker, &UI::ShowJumpingThread::runnerStatusChanged);
    worker.processKey(0, false, false);
    worker.processKey(0, false, false);
    runner.clear();
    worker.processKey(0, false, false);
    EXPECT_TRUE(runner.isEmpty()) << "nothing changed";
    stop->setFlag(stop->Flag() | SJ_OVER_MAX_TIME_FLAG);
    worker.processKey(0, false, false);
    EXPECT_EQ(lastText(runner), "Arrived") << "the stop's flags changed";
}

// The displayboard key: with Alt it clears the boards and, pressed again,
// enables them; without Alt the waiting statuses show the athlete again
// (the countdown where the boards show it), the others the current athlete
// unless the boards are cleared.
TEST_F(ShowJumpingKeysTest, TheDisplayboardKey)
{
    struct Case
    {
        const char* name;
        S::Status status;
        bool showCountdown;
        const char* commands;
    };
    const Case cases[] = {
        {"idle shows the athlete", S::IDLE, true, "37/65531/-/-"},
        {"waiting shows the athlete", S::WAITING_NO_COUNTDOWN, true, "37/65531/-/-"},
        {"the countdown on the boards", S::COUNTDOWN, true, "512/65531/-/-"},
        {"the countdown not on the boards", S::COUNTDOWN, false, "37/65531/-/-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(c.status);
        program().setIsShowCountdownOnDisplayboard(c.showCountdown);
        // Whether another thread (the running display) could queue on board
        // 0 while the key stops its timer, between clearing and showing.
        bool otherThreadGotIn = true;
        auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        hooks->stopSoftwareTimer = [this, &otherThreadGotIn](int) {
            std::thread other([this, &otherThreadGotIn] {
                QMutex* queue = board().boardSetMutex(0);
                otherThreadGotIn = queue->tryLock();
                if (otherThreadGotIn)
                    queue->unlock();
            });
            other.join();
        };
        UI::setProgramWorkerHooks(hooks);
        const int before = board().sentCommands().size();
        worker.processKey(P::QKEY_BDISP, false, false);
        EXPECT_FALSE(otherThreadGotIn) << "board 0's queue is held across the key";
        EXPECT_EQ(boardCommands(before), c.commands);
        const auto sent = board().sentCommands();
        ASSERT_GT(sent.size(), before);
        EXPECT_EQ(sent.last().bibNumber, boost::optional<uint>(7U));
        closeCase();
    }
    Worker& worker = open(S::HORSE_RUNNING);
    worker.processKey(P::QKEY_BDISP, false, true);
    EXPECT_TRUE(board().isCleared());
    int before = board().sentCommands().size();
    worker.processKey(P::QKEY_BDISP, false, false);
    EXPECT_EQ(board().sentCommands().size(), before) << "cleared boards show nothing";
    worker.processKey(P::QKEY_BDISP, false, true);
    EXPECT_FALSE(board().isCleared());
}

// Without Alt, outside the waiting statuses, the key shows the horse at
// the channel of the event stored last (at the stop channel while there is
// none) and locks board 0 on it; pressed on a locked board it releases the
// lock and shows the horse as it stands.
TEST_F(ShowJumpingKeysTest, TheDisplayboardKeyShowsTheHorseAtItsLastEvent)
{
    struct Case
    {
        const char* name;
        bool lastIsALap;
        uint channel;
    };
    for (const Case& c : {Case{"at the lap stored last", true, P::QLAP1}, Case{"at the stop", false, P::QSTOP}}) {
        SCOPED_TRACE(c.name);
        Worker& worker = open(S::HORSE_ARRIVED);
        race().setRunningTimeFlag(false);
        worker.setStartEvent(store(7, 1, P::QSTART, START_BIT_FLAG, 0));
        store(7, 1, P::QSTOP, STOP_BIT_FLAG, 70 * Second);
        if (c.lastIsALap)
            worker.setStopEventForTest(store(7, 1, P::QLAP1, LAP_BIT_FLAG, 30 * Second));
        // The channel board 0 shows the horse's time at: the newest such
        // command waiting, else the one shown.
        const auto shownAt = [this]() -> boost::optional<uint> {
            const auto isHorsesTime = [](const UI::DisplayboardCommand& command) {
                return command.code == UI::DisplayboardCommand::SHOW_TIME
                       && command.bibNumber == boost::optional<uint>(7U);
            };
            const auto queued = board().queuedCommands(0);
            for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
                if (isHorsesTime(**it))
                    return (*it)->logicalChannel;
            }
            const UI::DisplayboardCommand current = board().currentCommand(0);
            return isHorsesTime(current) ? boost::optional<uint>(current.logicalChannel) : boost::none;
        };
        worker.processKey(P::QKEY_BDISP, false, false);
        EXPECT_EQ(shownAt(), boost::optional<uint>(c.channel));
        EXPECT_TRUE(board().isLocked());
        EXPECT_EQ(board().lockedCommand(0).bibNumber, boost::optional<uint>(7U));
        worker.processKey(P::QKEY_BDISP, false, false);
        EXPECT_FALSE(board().isLocked()) << "a second press releases the lock";
        closeCase();
    }
}

} // namespace
} // namespace Kx::Qiv3::Test

// The parallel slalom worker's turns: the mailbox codes, a pause and a quit
// at each point of a turn, a turn that fails, and the dragster staging with
// the stage sensors' readings given by the test.
#include "parallelslalomloopfixture.h"

#include "core/clock.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Kx::Qiv3::Test {
namespace parallelslalom_loop_test {

using Worker = UI::ParallelSlalomThread;
using UI::StageInputs;
constexpr int Start = UI::START_EVENTS_BUFFER;
constexpr int Stop = UI::STOP_EVENTS_BUFFER;
constexpr int Lap = UI::LAP_EVENTS_BUFFER;

// The worker with its handlers noted: the kinds applied, and a turn that
// fails or waits on the test when asked.
class NotingWorker : public Worker
{
public:
    using Worker::Worker;
    using Worker::startTurn;

    void handleCommand(const UI::MailboxCommand& command) override
    {
        Worker::handleCommand(command);
        if (afterCommand)
            afterCommand();
    }
    // Whether the loop is under way (the tracks' isRunning hides it).
    bool loopRuns() const { return UI::ProgramWorker::isRunning(); }

    std::vector<int> applied() const
    {
        QMutexLocker lock(&m_mutex);
        return m_applied;
    }
    std::atomic<int> failures{0};
    // The next apply waits until released.
    std::atomic<bool> holdNext{false};
    std::atomic<bool> isHeld{false};
    std::atomic<bool> release{false};
    // Whether the handlers stand in for the ones that store every impulse
    // they are given; else the worker's own answer.
    std::atomic<bool> storesAll{true};
    // Whether the handlers stand in for one that leaves the impulse waiting.
    std::atomic<bool> answersWaiting{false};
    // Run on the worker's thread after each command.
    std::function<void()> afterCommand;

protected:
    Outcome applyEvent(int kind, EventPtr& event) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_applied.push_back(kind);
        }
        if (holdNext.exchange(false)) {
            isHeld = true;
            while (!release.load())
                QThread::msleep(1);
            isHeld = false;
        }
        if (failures.load() > 0) {
            --failures;
            throw std::runtime_error("the turn failed");
        }
        if (answersWaiting.load())
            return Outcome::Waiting;
        const Outcome outcome = Worker::applyEvent(kind, event);
        return storesAll.load() ? Outcome::Consumed : outcome;
    }

private:
    mutable QMutex m_mutex;
    std::vector<int> m_applied;
};

class LoopTest : public ParallelSlalomLoopTest
{
protected:
    void TearDown() override
    {
        stopThread();
        ParallelSlalomLoopTest::TearDown();
    }

    NotingWorker& makeWorker(UI::PrgParallelSlalom& program)
    {
        program.setStartMode(PSEnum::START_SDOPPIATO);
        m_worker = new NotingWorker(&program);
        return *m_worker;
    }

    // The worker's loop on a thread of its own, running.
    NotingWorker& runWorker(UI::PrgParallelSlalom& program)
    {
        noteConfirmations();
        NotingWorker& worker = makeWorker(program);
        worker.moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::started, &worker, &UI::ProgramWorker::process);
        m_thread.start();
        worker.resume();
        EXPECT_TRUE(waitFor([&worker] { return worker.loopRuns(); }));
        return worker;
    }

    void stopThread()
    {
        if (!m_worker)
            return;
        if (m_thread.isRunning()) {
            m_worker->release = true;
            emit m_worker->quit();
            EXPECT_TRUE(waitFor([this] { return !m_worker->loopRuns(); }));
            m_thread.quit();
            m_thread.wait();
        }
        delete m_worker;
        m_worker = nullptr;
    }

    static void post(int code) { UI::Utils::postMailboxCommand(Mailbox, code); }

    // Whether the worker confirmed the impulse to the event handler (the
    // impulse itself is the worker's to change meanwhile).
    bool isConfirmed(const EventPtr& event) const
    {
        QMutexLocker lock(&m_confirmedMutex);
        return m_confirmed.contains(event->idEvent().toString());
    }
    void noteConfirmations()
    {
        QObject::connect(race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent,
                         [this](const QVariant& idEvent) {
                             QMutexLocker lock(&m_confirmedMutex);
                             m_confirmed << idEvent.toString();
                         });
    }

    QThread m_thread;
    NotingWorker* m_worker = nullptr;
    mutable QMutex m_confirmedMutex;
    QStringList m_confirmed;
};

// --- The mailbox codes ---

TEST_F(LoopTest, EachCodeDoesItsOwnPart)
{
    UI::PrgParallelSlalom& program = openSlalom();
    NotingWorker& worker = makeWorker(program);
    recordTexts(worker);
    worker.setBibNumber(1, 10);
    impulse(Stop, Qiv3Enum::QSTOP, 1.0, QStringLiteral("sp"));
    impulse(Lap, 3, 2.0, QStringLiteral("lp"));

    // An unknown code leaves the impulses where they wait.
    worker.handleCommand({99, {}, {}});
    EXPECT_TRUE(worker.applied().empty());
    EXPECT_EQ(waiting(), "|sp|lp");

    // A new event and the wake-up each take one impulse.
    worker.handleCommand({Worker::NewEventCommand, {}, {}});
    worker.handleCommand({Worker::WakeCommand, {}, {}});
    EXPECT_EQ(worker.applied(), (std::vector<int>{Worker::Finish1Kind, Worker::Lap1Kind}));
    EXPECT_EQ(waiting(), "||");

    // A new heat resets both tracks and stops their timers.
    worker.setStatus(1, PSEnum::RUNNING_STATE);
    shown.clear();
    worker.handleCommand({Worker::NewHeatCommand, {}, {}});
    EXPECT_EQ(worker.status(1), PSEnum::RESET_STATE);
    EXPECT_TRUE(shown.contains(QStringLiteral("status(0)")));
    EXPECT_EQ(timerStops(), (std::vector<int>{11, 10, 6, 5}));

    // Both rebuild codes rebuild the tracks from the race file.
    for (const int code : {int(Worker::RebuildCommand), int(Worker::RebuildAgainCommand)}) {
        race().setIsExitProgram(true);
        worker.handleCommand({code, {}, {}});
        EXPECT_FALSE(race().isExitProgram()) << code;
    }
}

// --- A turn's points: the pause and the quit ---

TEST_F(LoopTest, APauseWhileWaitingForACommandParksTheLoop)
{
    UI::PrgParallelSlalom& program = openSlalom();
    NotingWorker& worker = runWorker(program);
    worker.pause();
    EXPECT_TRUE(waitFor([&worker] { return worker.isWaiting(); }));
    // Impulses wait while it is parked, and go when it resumes.
    impulse(Stop, Qiv3Enum::QSTOP, 1.0, QStringLiteral("sp"));
    post(Worker::NewEventCommand);
    QThread::msleep(120);
    EXPECT_TRUE(worker.applied().empty());
    worker.resume();
    EXPECT_TRUE(waitFor([&worker] { return worker.applied().size() == 1; }));
}

TEST_F(LoopTest, AQuitEndsTheLoopWhereverItIs)
{
    enum Point { WaitingForCommand, Parked, Applying };
    for (const Point point : {WaitingForCommand, Parked, Applying}) {
        UI::PrgParallelSlalom& program = openSlalom();
        NotingWorker& worker = runWorker(program);
        if (point == Parked) {
            worker.pause();
            ASSERT_TRUE(waitFor([&worker] { return worker.isWaiting(); }));
        } else if (point == Applying) {
            worker.holdNext = true;
            impulse(Stop, Qiv3Enum::QSTOP, 1.0, QStringLiteral("sp"));
            impulse(Stop, Qiv3Enum::QSTOP, 2.0, QStringLiteral("sp2"));
            post(Worker::NewEventCommand);
            post(Worker::NewEventCommand);
            ASSERT_TRUE(waitFor([&worker] { return worker.isHeld.load(); }));
        }
        QSignalSpy finished(&worker, &UI::ProgramWorker::finished);
        emit worker.quit();
        worker.release = true;
        EXPECT_TRUE(waitFor([&worker] { return !worker.loopRuns(); })) << point;
        EXPECT_TRUE(waitFor([&finished] { return finished.count() == 1; })) << point;
        // The turn under way ends, and no other begins.
        EXPECT_LE(worker.applied().size(), 1u) << point;
        stopThread();
        closeAll();
    }
}

// A quit while the dragster staging reads the sensors ends the turn before
// it takes a command: the impulse waits.
TEST_F(LoopTest, AQuitDuringTheStagingTakesNoCommand)
{
    UI::PrgParallelSlalom& program = openSlalom();
    program.setConfiguration(PSEnum::CONFIGURAZIONE_DRAGSTER);
    NotingWorker& worker = makeWorker(program);
    std::atomic<int> readings{0};
    StageInputs::setReader([&worker, &readings](StageInputs::Inputs&) {
        if (readings++ == 0)
            emit worker.quit();
        return 0;
    });
    std::atomic<bool> finished{false};
    QObject::connect(&worker, &UI::ProgramWorker::finished, [&finished] { finished = true; });
    impulse(Stop, Qiv3Enum::QSTOP, 1.0, QStringLiteral("sp"));
    worker.moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::started, &worker, &UI::ProgramWorker::process);
    m_thread.start();
    worker.resume();
    ASSERT_TRUE(waitFor([&finished] { return finished.load(); }));
    EXPECT_EQ(readings.load(), 1);
    EXPECT_TRUE(worker.applied().empty());
    EXPECT_FALSE(worker.commandsTaken().contains(Worker::NewEventCommand));
    EXPECT_EQ(waiting(), "|sp|");
}

// A pause asked while a turn applies its impulse lets the turn end; the
// next turn confirms that impulse before it parks.
TEST_F(LoopTest, APauseDuringATurnParksAfterTheImpulseIsConfirmed)
{
    UI::PrgParallelSlalom& program = openSlalom();
    NotingWorker& worker = runWorker(program);
    worker.holdNext = true;
    const EventPtr stop = impulse(Stop, Qiv3Enum::QSTOP, 1.0, QStringLiteral("sp"));
    post(Worker::NewEventCommand);
    ASSERT_TRUE(waitFor([&worker] { return worker.isHeld.load(); }));
    worker.pause();
    EXPECT_FALSE(isConfirmed(stop));
    worker.release = true;
    EXPECT_TRUE(waitFor([&worker] { return worker.isWaiting(); }));
    EXPECT_TRUE(isConfirmed(stop));
}

// --- A failing turn ---

TEST_F(LoopTest, AFailingTurnIsLoggedTheLoopGoesOnAndItsImpulseIsConfirmed)
{
    UI::PrgParallelSlalom& program = openSlalom();
    NotingWorker& worker = runWorker(program);
    LogCapture log;
    worker.failures = 1;
    const EventPtr first = impulse(Stop, Qiv3Enum::QSTOP, 1.0, QStringLiteral("a"));
    post(Worker::NewEventCommand);
    ASSERT_TRUE(waitFor([&worker] { return worker.applied().size() == 1; }));
    EXPECT_TRUE(waitFor([&log] {
        return log.messages().join('\n').contains(QStringLiteral("****Exception**** ")) &&
               log.messages().join('\n').contains(QStringLiteral("the turn failed"));
    })) << log.messages().join('\n').toStdString();
    // The next turn confirms it, with or without a command.
    EXPECT_TRUE(waitFor([this, &first] { return isConfirmed(first); }));
    const EventPtr second = impulse(Lap, 4, 2.0, QStringLiteral("b"));
    post(Worker::NewEventCommand);
    EXPECT_TRUE(waitFor([&worker] { return worker.applied().size() == 2; }));
    EXPECT_EQ(worker.applied(), (std::vector<int>{Worker::Finish1Kind, Worker::Lap2Kind}));
    EXPECT_TRUE(waitFor([this, &second] { return isConfirmed(second); }));
    EXPECT_TRUE(worker.loopRuns());
}

// Dropped impulses are confirmed too: they were taken over and must never
// come back with the race's recovery.
TEST_F(LoopTest, ADroppedImpulseIsConfirmed)
{
    UI::PrgParallelSlalom& program = openSlalom();
    NotingWorker& worker = runWorker(program);
    const EventPtr dropped = impulse(Lap, 15, 1.0, QStringLiteral("a"));
    post(Worker::NewEventCommand);
    EXPECT_TRUE(waitFor([this, &dropped] { return isConfirmed(dropped); }));
    EXPECT_TRUE(worker.applied().empty());
}

// An impulse dropped by the last turn before the quit is confirmed all the
// same: it must not come back with the race's recovery.
TEST_F(LoopTest, TheLastTurnsDroppedImpulseIsConfirmedAtTheQuit)
{
    UI::PrgParallelSlalom& program = openSlalom();
    NotingWorker& worker = makeWorker(program);
    noteConfirmations();
    worker.afterCommand = [&worker] { emit worker.quit(); };
    const EventPtr dropped = impulse(Lap, 15, 1.0, QStringLiteral("a"));
    worker.moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::started, &worker, &UI::ProgramWorker::process);
    std::atomic<bool> finished{false};
    QObject::connect(&worker, &UI::ProgramWorker::finished, [&finished] { finished = true; });
    post(Worker::NewEventCommand);
    m_thread.start();
    worker.resume();
    ASSERT_TRUE(waitFor([&finished] { return finished.load(); }));
    EXPECT_EQ(waiting(), "||");
    EXPECT_TRUE(isConfirmed(dropped));
}

// --- What becomes of an impulse no handler stored ---

struct WaitingCase
{
    const char* name;
    PSEnum::StartMode mode;
    int buffer;
    uint channel;
    int kind;
    uint lapToBeStop = 0;
};

class WaitingTest : public LoopTest, public ::testing::WithParamInterface<WaitingCase>
{
};

// The handlers store what they are given (parallelslalom_starts_test.cpp,
// parallelslalom_laps_test.cpp); one that leaves its impulse waiting stands
// in for a handler without a race file to store it in.
const WaitingCase waitingCases[] = {
    {"Lap1", PSEnum::START_SDOPPIATO, Lap, 3, Worker::Lap1Kind},
    {"Lap2", PSEnum::START_SDOPPIATO, Lap, 4, Worker::Lap2Kind},
    // The relay's lap waits as the finish it arrived as.
    {"RelayFinish2", PSEnum::START_SDOPPIATO, Lap, Qiv3Enum::QLAP2, Worker::Lap2Kind, 4},
};

// Until a handler stores its kind, the impulse waits as it arrived at the
// head of its buffer, unconfirmed (the race file keeps it for the replay),
// and the loop is not told to look again: nothing spins on it.
TEST_P(WaitingTest, AnImpulseNoHandlerStoredWaitsUnconfirmed)
{
    const WaitingCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    NotingWorker& worker = makeWorker(program);
    program.setStartMode(c.mode);
    race().setLapToBeStop(c.lapToBeStop);
    worker.storesAll = false;
    worker.answersWaiting = true;
    worker.setBibNumber(1, 10);
    worker.setBibNumber(2, 20);
    if (c.lapToBeStop != 0)
        storeStart(20, 1, 2, 0);
    noteConfirmations();
    const EventPtr arrived = impulse(c.buffer, c.channel, 1.0, QStringLiteral("x"));
    impulse(c.buffer, c.channel, 2.0, QStringLiteral("y"));
    takeMailbox();

    worker.handleCommand({Worker::NewEventCommand, {}, {}});
    worker.startTurn();

    EXPECT_EQ(worker.applied(), std::vector<int>{c.kind});
    const QVector<EventPtr> back = buffers.buffer(c.buffer).events();
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.first()->idEvent().toString(), QStringLiteral("x"));
    EXPECT_EQ(uint(back.first()->LogicalChannel()), c.channel);
    EXPECT_FALSE(isConfirmed(arrived));
    EXPECT_TRUE(takeMailbox().empty());
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomLoop, WaitingTest, ::testing::ValuesIn(waitingCases),
                         [](const ::testing::TestParamInfo<WaitingCase>& row) { return row.param.name; });

// An impulse the loop cannot take now (a track without an athlete, a
// handler that does not store it) costs one turn per announcement, not a
// turn after another.
TEST_F(LoopTest, AnImpulseThatCannotBeTakenDoesNotSpinTheLoop)
{
    for (const bool noStart : {true, false}) {
        UI::PrgParallelSlalom& program = openSlalom();
        NotingWorker& worker = runWorker(program);
        worker.storesAll = false;
        if (noStart) {
            program.setStartMode(PSEnum::START_NON_PRESENTE);
            impulse(Stop, Qiv3Enum::QSTOP, 1.0, QStringLiteral("sp"));
        } else {
            // A lap whose handler leaves it waiting.
            worker.answersWaiting = true;
            impulse(Lap, 3, 1.0, QStringLiteral("lp"));
        }
        post(Worker::NewEventCommand);
        QThread::msleep(400);
        const QVector<int> taken = worker.commandsTaken();
        EXPECT_LE(taken.count(Worker::NewEventCommand), 2) << noStart;
        EXPECT_EQ(waiting(), noStart ? "|sp|" : "||lp") << noStart;
        stopThread();
        closeAll();
    }
}

// A skipped finish the race file refuses waits again as it arrived (the
// lap line's finish of track 2, not a stop), unconfirmed; it is stored once
// the race file takes it, after the retry delay.
TEST_F(LoopTest, ARefusedSkippedFinishWaitsAsItArrivedAndIsStoredLater)
{
    UI::PrgParallelSlalom& program = openSlalom();
    NotingWorker& worker = makeWorker(program);
    noteConfirmations();
    worker.setStatus(2, PSEnum::STOPPED_STATE);
    const EventPtr finish = impulse(Lap, Qiv3Enum::QLAP2, 1.0, QStringLiteral("f2"));
    finish->addFlags(EventFlags::LAP_BIT_FLAG);
    takeMailbox();
    paper.clear();
    exec(QStringLiteral("CREATE TRIGGER refuseEvents BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'full'); END"));

    worker.handleCommand({Worker::NewEventCommand, {}, {}});
    worker.startTurn();

    EXPECT_EQ(waiting(), "||f2");
    const QVector<EventPtr> back = buffers.buffer(Lap).events();
    EXPECT_EQ(uint(back.first()->LogicalChannel()), uint(Qiv3Enum::QLAP2));
    EXPECT_FALSE(back.first()->Aux());
    EXPECT_FALSE(isConfirmed(finish));
    EXPECT_EQ(storedEvents(), "");
    EXPECT_TRUE(printedPieces().empty());
    // No turn at once: the retry comes with the announcement after the
    // delay.
    EXPECT_TRUE(takeMailbox().empty());

    exec(QStringLiteral("DROP TRIGGER refuseEvents"));
    const int announced = buffers.announced.load();
    ASSERT_TRUE(serveUntil([this, announced] { return buffers.announced.load() > announced; }, 5000));
    worker.handleCommand({Worker::NewEventCommand, {}, {}});
    worker.startTurn();
    EXPECT_EQ(waiting(), "||");
    EXPECT_EQ(storedEvents(), "2/2/65535/40008004");
    EXPECT_TRUE(isConfirmed(finish));
}

// A failure while the impulses are being chosen puts each back where it
// waited, in order.
TEST_F(LoopTest, AFailingSelectionPutsItsImpulsesBack)
{
    UI::PrgParallelSlalom& program = openSlalom();
    NotingWorker& worker = makeWorker(program);
    noteConfirmations();
    auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
    hooks->isSoftwareTimerRunning = [](int) -> bool { throw std::runtime_error("no timers"); };
    UI::setProgramWorkerHooks(hooks);
    impulse(Start, 0, 2.0, QStringLiteral("st"));
    impulse(Stop, Qiv3Enum::QSTOP, 3.0, QStringLiteral("sp"));
    const EventPtr lap = impulse(Lap, 3, 1.0, QStringLiteral("l1"));
    impulse(Lap, 5, 4.0, QStringLiteral("l2"));

    EXPECT_THROW(worker.handleCommand({Worker::NewEventCommand, {}, {}}), std::runtime_error);
    worker.startTurn();

    EXPECT_EQ(waiting(), "st|sp|l1,l2");
    EXPECT_FALSE(isConfirmed(lap));
    EXPECT_TRUE(worker.applied().empty());
}

// --- The dragster staging ---

struct Reading
{
    // Track 2's first, second and third input, then track 1's.
    StageInputs::Inputs inputs;
    int counter;
};

constexpr StageInputs::Inputs BothStaged{true, true, false, true, true, false};
constexpr StageInputs::Inputs Track2Staged{true, true, false, false, false, false};
constexpr StageInputs::Inputs Track1Staged{false, false, false, true, true, false};
constexpr StageInputs::Inputs Track2PreStaged{true, false, false, false, false, false};
constexpr StageInputs::Inputs NoneStaged{};
constexpr uint NoBib = Worker::NoAthlete;

struct StagingCase
{
    const char* name;
    Reading reading;
    bool lightOff;
    bool lampMode;
    int tree;
    uint bib1;
    uint bib2;
    // The lamps sent ("" none) and the stage events put ("" none).
    const char* lamps;
    const char* stageEvents;
    bool lampModeAfter;
    bool staged;
    // The indicators shown ("" none).
    const char* indicators;
};

class StagingTest : public LoopTest, public ::testing::WithParamInterface<StagingCase>
{
};

const StagingCase stagingCases[] = {
    {"LampsSentWhileTheLampModeIsOff", {BothStaged, 1}, false, false, 0, 10, 20, "1111", "", false, true,
     "0:1 1:1 2:1 3:1"},
    {"LightOffIsNotTold", {BothStaged, 1}, true, false, 0, 10, 20, "", "", false, true, ""},
    {"IdleTreeTakesTheLampsAndEndsTheLampMode", {Track2PreStaged, 1}, false, true, 0, 10, 20, "1000", "", false,
     false, "0:1 1:0 2:0 3:0"},
    {"ArmingTreeGetsStageEvents", {Track2Staged, 1}, false, true, 1, 10, 20, "", "65528", true, false,
     "0:1 1:1 2:0 3:0"},
    {"LastArmingStepGetsStageEventsOfBothTracks", {BothStaged, 1}, false, true, 2, 10, 20, "", "65527,65528", true,
     true, "0:1 1:1 2:1 3:1"},
    {"BusyTreeIsLeftAlone", {BothStaged, 1}, false, true, 3, 10, 20, "", "", true, true, "0:1 1:1 2:1 3:1"},
    {"NoChangeTellsNothing", {BothStaged, 0}, false, false, 0, 10, 20, "", "", false, false, "0:0 1:0 2:0 3:0"},
    // Staged: a lane with a bib must be pre-staged and staged; a lane
    // without one counts as staged.
    {"Track1NotStaged", {Track2Staged, 1}, false, false, 0, 10, 20, "1100", "", false, false, "0:1 1:1 2:0 3:0"},
    {"Track1WithoutBib", {Track2Staged, 1}, false, false, 0, NoBib, 20, "1100", "", false, true, "0:1 1:1 2:0 3:0"},
    {"Track2WithoutBib", {Track1Staged, 1}, false, false, 0, 10, NoBib, "0011", "", false, true, "0:0 1:0 2:1 3:1"},
    {"Track2WithBibNotStaged", {Track1Staged, 1}, false, false, 0, 10, 20, "0011", "", false, false,
     "0:0 1:0 2:1 3:1"},
    // A third input on takes the pre-stage away.
    {"ThirdInputEndsThePreStage", {{true, true, true, true, true, true}, 1}, false, false, 0, 10, 20, "0101", "",
     false, false, "0:0 1:1 2:0 3:1"},
};

TEST_P(StagingTest, TellsTheStartLightAndDecidesTheStaging)
{
    const StagingCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    program.setConfiguration(PSEnum::CONFIGURAZIONE_DRAGSTER);
    NotingWorker& worker = makeWorker(program);
    QStringList indicators;
    QObject::connect(&worker, &Worker::semaRadioButtonChanged,
                     [&indicators](int index, bool on) { indicators << QStringLiteral("%1:%2").arg(index).arg(on); });
    worker.setBibNumber(1, c.bib1);
    worker.setBibNumber(2, c.bib2);
    switchLight(c.lightOff);
    light().setLampModeActive(c.lampMode);
    light().setTreeState(c.tree);
    light().setTreePendingStart(true);
    StageInputs::setReader([&c](StageInputs::Inputs& inputs) {
        if (c.reading.counter != 0)
            inputs = c.reading.inputs;
        return c.reading.counter;
    });

    worker.stageDragster();

    std::string lamps;
    if (const auto sent = light().stagingLamps())
        for (const bool on : *sent)
            lamps += on ? '1' : '0';
    EXPECT_EQ(lamps, c.lamps);
    QStringList channels;
    for (const EventPtr& event : buffers.buffer(Start).events())
        channels << QString::number(event->LogicalChannel());
    EXPECT_EQ(channels.join(',').toStdString(), c.stageEvents);
    EXPECT_EQ(light().isLampModeActive(), c.lampModeAfter);
    // Only the idle tree drops its pending start.
    EXPECT_EQ(light().hasTreePendingStart(), !(c.lampMode && c.tree == 0 && !c.lightOff && c.reading.counter != 0));
    EXPECT_EQ(bool(worker.stagedAt()), c.staged);
    EXPECT_EQ(indicators.join(' ').toStdString(), c.indicators);
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomLoop, StagingTest, ::testing::ValuesIn(stagingCases),
                         [](const ::testing::TestParamInfo<StagingCase>& row) { return row.param.name; });

// The idle tree's reading counts as a change once more, so the light hears
// of the lanes again on the next turn.
TEST_F(LoopTest, AfterTheIdleTreeTheSameReadingIsSentAgain)
{
    UI::PrgParallelSlalom& program = openSlalom();
    program.setConfiguration(PSEnum::CONFIGURAZIONE_DRAGSTER);
    NotingWorker& worker = makeWorker(program);
    switchLight(false);
    light().setLampModeActive(true);
    StageInputs::setReader([](StageInputs::Inputs& inputs) {
        inputs = Track2Staged;
        return 5;
    });
    worker.stageDragster();
    EXPECT_FALSE(light().isLampModeActive());
    light().sendCommand(false, false, false, false);
    worker.stageDragster();
    ASSERT_TRUE(light().stagingLamps());
    EXPECT_EQ(*light().stagingLamps(), (UI::Sema::StagingLamps{true, true, false, false}));
}

struct SequenceCase
{
    const char* name;
    PSEnum::DragsterMode mode;
    qint64 waitMs;
    bool lampMode;
    bool pending;
    bool starts;
};

class SequenceTest : public LoopTest, public ::testing::WithParamInterface<SequenceCase>
{
};

const SequenceCase sequenceCases[] = {
    {"SportAfterTheWait", PSEnum::DRAGSTER_PARTENZA_SPORT, 2010, false, false, true},
    {"ProAfterTheWait", PSEnum::DRAGSTER_PARTENZA_PRO, 2010, false, false, true},
    {"NotAtExactlyTheWait", PSEnum::DRAGSTER_PARTENZA_SPORT, 2000, false, false, false},
    {"ManualSportNever", PSEnum::DRAGSTER_PARTENZA_SPORT_MANUALE, 5000, false, false, false},
    {"ManualProNever", PSEnum::DRAGSTER_PARTENZA_PRO_MANUALE, 5000, false, false, false},
    {"NotInLampMode", PSEnum::DRAGSTER_PARTENZA_SPORT, 5000, true, false, false},
    {"NotWithAPendingStart", PSEnum::DRAGSTER_PARTENZA_SPORT, 5000, false, true, false},
};

TEST_P(SequenceTest, BothLanesStagedStartTheAutomaticSequence)
{
    const SequenceCase& c = GetParam();
    UI::Clock::setFixedTicks(Base);
    UI::PrgParallelSlalom& program = openSlalom();
    program.setConfiguration(PSEnum::CONFIGURAZIONE_DRAGSTER);
    program.setDragsterMode(c.mode);
    NotingWorker& worker = makeWorker(program);
    worker.setBibNumber(1, 10);
    worker.setBibNumber(2, 20);
    switchLight(false);
    light().setTrackStart(1, Base);
    StageInputs::setReader([](StageInputs::Inputs& inputs) {
        inputs = BothStaged;
        return 1;
    });
    worker.stageDragster();
    ASSERT_TRUE(worker.stagedAt());
    light().setLampModeActive(c.lampMode);
    light().setTreePendingStart(c.pending);
    UI::Clock::advance(c.waitMs);
    worker.stageDragster();
    const qint64 now = Base + c.waitMs * 50;
    EXPECT_EQ(light().sequenceStartTime().value_or(-1), c.starts ? now : -1);
    EXPECT_EQ(!light().trackStart(1), c.starts);
    // The staging moment stays; the light the start switched off is not
    // started again on the next turns.
    EXPECT_TRUE(worker.stagedAt());
    if (!c.starts) {
        UI::Clock::reset();
        return;
    }
    light().setTrackStart(1, Base);
    UI::Clock::advance(3000);
    worker.stageDragster();
    EXPECT_EQ(light().sequenceStartTime().value_or(-1), c.starts ? now : -1);
    EXPECT_TRUE(light().trackStart(1));
    UI::Clock::reset();
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomLoop, SequenceTest, ::testing::ValuesIn(sequenceCases),
                         [](const ::testing::TestParamInfo<SequenceCase>& row) { return row.param.name; });

// The loop stages only a drag race with both tracks waiting.
TEST_F(LoopTest, TheLoopStagesOnlyADragRaceAtRest)
{
    UI::PrgParallelSlalom& program = openSlalom();
    std::atomic<int> readings{0};
    StageInputs::setReader([&readings](StageInputs::Inputs&) {
        ++readings;
        return 0;
    });
    NotingWorker& worker = runWorker(program);
    QThread::msleep(150);
    EXPECT_EQ(readings.load(), 0);
    program.setConfiguration(PSEnum::CONFIGURAZIONE_DRAGSTER);
    EXPECT_TRUE(waitFor([&readings] { return readings.load() > 1; }));
    worker.setStatus(1, PSEnum::RUNNING_STATE);
    QThread::msleep(120);
    const int seen = readings.load();
    QThread::msleep(150);
    EXPECT_EQ(readings.load(), seen);
}

} // namespace parallelslalom_loop_test
} // namespace Kx::Qiv3::Test

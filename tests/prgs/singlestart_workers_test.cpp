// The frame of the single-start program's three workers: each on its named
// thread takes the commands of its own mailbox in order, starts paused,
// pauses and resumes, quits from every place it can wait in, keeps its
// numbers as race settings of a real race file, binds the screen's fields
// and asks for the focus of the field being edited.
#include "../race/racefilefixture.h"

#include "core/corecontext.h"
#include "core/mailbox.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"

#include "testsupport.h"

#include <QMetaMethod>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::LapThread;
using UI::MailboxCommand;
using UI::RunningRace;
using UI::SingleStartWorker;
using UI::StartThread;
using UI::StopThread;

// How long a worker that must not take a command is watched.
constexpr int StillIdleMs = 150;

// A worker that notes each command its frame hands on, and the thread it
// was handed on, before the worker's own handling.
template <typename Worker>
class Noting : public Worker
{
public:
    Noting(UI::PrgSingleStart* program, QObject* form) : Worker(program, form) {}

    std::vector<int> taken() const
    {
        QMutexLocker lock(&m_mutex);
        return m_taken;
    }
    QString takenOnThread() const
    {
        QMutexLocker lock(&m_mutex);
        return m_thread;
    }

    std::vector<int> statesRun() const
    {
        QMutexLocker lock(&m_mutex);
        return m_statesRun;
    }
    // The next command puts the worker into that state and asks for a
    // pause, as a handler does that leaves work for the next turn while the
    // program object takes the keypad away.
    void enterStateOnNextCommand(int state) { m_stateOnCommand.store(state); }

protected:
    void handleCommand(const MailboxCommand& command) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_taken.push_back(command.id);
            m_thread = QThread::currentThread()->objectName();
        }
        Worker::handleCommand(command);
        if (const int state = m_stateOnCommand.exchange(NoState); state != NoState) {
            this->setWorkerState(state);
            this->pauseWorker();
        }
    }
    void runState(int state) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_statesRun.push_back(state);
        }
        Worker::runState(state);
    }

private:
    static constexpr int NoState = -1000;
    mutable QMutex m_mutex;
    std::vector<int> m_taken;
    std::vector<int> m_statesRun;
    QString m_thread;
    std::atomic<int> m_stateOnCommand{NoState};
};

// One of the three workers as the tests drive it: made on its thread,
// started, and stopped at the end of the case whatever happened.
class RunningWorker
{
public:
    virtual ~RunningWorker() = default;
    virtual SingleStartWorker* worker() const = 0;
    virtual std::vector<int> taken() const = 0;
    virtual QString takenOnThread() const = 0;
    virtual std::vector<int> statesRun() const = 0;
    virtual void enterStateOnNextCommand(int state) = 0;
    // The close's stop; true when the thread ended and both are gone.
    virtual bool stop() = 0;

    void start() { worker()->thread()->start(); }
    bool waitUntilPausedNow() const
    {
        return QTest::qWaitFor([this] { return worker()->isWaiting(); }, WaitMs);
    }
    bool waitUntilTaken(size_t count) const
    {
        return QTest::qWaitFor([&] { return taken().size() >= count; }, WaitMs);
    }
};

template <typename Worker>
class RunningWorkerOf : public RunningWorker
{
public:
    explicit RunningWorkerOf(QObject* form = nullptr)
        : m_worker(SingleStartWorker::createOnThread<Noting<Worker>>(nullptr, form))
    {
    }
    ~RunningWorkerOf() override { stop(); }

    SingleStartWorker* worker() const override { return m_worker; }
    std::vector<int> taken() const override { return m_worker->taken(); }
    QString takenOnThread() const override { return m_worker->takenOnThread(); }
    std::vector<int> statesRun() const override { return m_worker->statesRun(); }
    void enterStateOnNextCommand(int state) override { m_worker->enterStateOnNextCommand(state); }
    bool stop() override
    {
        if (!m_worker)
            return true;
        QThread* thread = m_worker->thread();
        if (!thread->isRunning() && !thread->isFinished()) {
            delete m_worker;
            delete thread;
            m_worker = nullptr;
            return true;
        }
        return SingleStartWorker::stopAtClose(&m_worker);
    }

private:
    Noting<Worker>* m_worker;
};

struct WorkerCase
{
    const char* name;
    std::function<std::unique_ptr<RunningWorker>()> make;
    int mailbox;
    // The codes the worker takes, and one it ignores.
    std::vector<int> commands;
    int ignored;
    // The states run after a turn meets a state the worker does not run.
    std::vector<int> afterUnknownState;
    // The states a choice of the next number goes on to in the same run
    // (the start and stop workers show the number they chose).
    std::vector<int> afterNextNumber;
    // The states a number entry goes on to when the entry gives nothing (no
    // keypad: the start and stop workers' entry of number 0 refreshes).
    std::vector<int> afterNumberEntry;
    // Whether each refresh of the worker tells the other two workers (the
    // start worker posts a refresh to the stop and the lap mailbox).
    bool refreshTellsOthers;
};

void PrintTo(const WorkerCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<WorkerCase>& workerCases()
{
    static const std::vector<WorkerCase> cases{
        {"StartThread", [] { return std::make_unique<RunningWorkerOf<StartThread>>(); }, 0, {0, 1, 4, 5, 9, 11}, 7, {},
         {SingleStartWorker::REFRESH}, {SingleStartWorker::REFRESH}, true},
        {"StopThread", [] { return std::make_unique<RunningWorkerOf<StopThread>>(); }, 2, {0, 1, 4, 5, 7, 11}, 9, {5},
         {SingleStartWorker::REFRESH}, {SingleStartWorker::REFRESH}, false},
        // (A) The lap worker settles its line like the others.
        {"LapThread", [] { return std::make_unique<RunningWorkerOf<LapThread>>(); }, 1, {1, 5, 7, 10, 11}, 4, {5},
         {SingleStartWorker::REFRESH}, {SingleStartWorker::REFRESH}, false},
    };
    return cases;
}

// The application's mailboxes in the core context for the time of a case.
class Mailboxes
{
public:
    Mailboxes()
    {
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
    }
    ~Mailboxes()
    {
        UI::CoreContext::setOpenRace(nullptr);
        UI::CoreContext::setMailboxes(nullptr);
    }
    int pending(int index) const { return m_mailboxes.mailbox(index)->count(); }
    void post(int index, int code) const { m_mailboxes.mailbox(index)->post(MailboxCommand{code, {}, {}}); }

private:
    UI::WorkerMailboxes m_mailboxes;
};

class WorkerLoop : public ::testing::TestWithParam<WorkerCase>
{
protected:
    void SetUp() override
    {
        running = GetParam().make();
        running->start();
    }

    void postAll(const std::vector<int>& codes) const
    {
        for (int code : codes)
            mailboxes.post(GetParam().mailbox, code);
    }
    bool stillTakesNothing() const
    {
        QTest::qWait(StillIdleMs);
        return running->taken().empty();
    }

    Mailboxes mailboxes;
    std::unique_ptr<RunningWorker> running;
};

INSTANTIATE_TEST_SUITE_P(EachWorker, WorkerLoop, ::testing::ValuesIn(workerCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_P(WorkerLoop, TakesTheCommandsOfItsOwnMailboxInOrderOnItsNamedThread)
{
    const WorkerCase& c = GetParam();
    running->worker()->resumeWorker();
    // Code -1 and a code the worker does not handle are taken and dropped.
    std::vector<int> posted{UI::SingleStartWorker::WakeCommand, c.ignored};
    posted.insert(posted.end(), c.commands.begin(), c.commands.end());
    postAll(posted);
    for (int other = 0; other < 3; ++other) {
        if (other != c.mailbox)
            mailboxes.post(other, UI::SingleStartWorker::RefreshCommand);
    }

    ASSERT_TRUE(running->waitUntilTaken(c.commands.size()));
    EXPECT_EQ(running->taken(), c.commands);
    EXPECT_EQ(running->takenOnThread(), QString::fromLatin1(c.name));
    EXPECT_EQ(mailboxes.pending(c.mailbox), 0);
    const std::vector<int> run = running->statesRun();
    const int toldOthers =
        c.refreshTellsOthers ? int(std::count(run.begin(), run.end(), int(SingleStartWorker::REFRESH))) : 0;
    for (int other = 0; other < 3; ++other) {
        if (other != c.mailbox) {
            EXPECT_EQ(mailboxes.pending(other), 1 + toldOthers) << "mailbox " << other << " belongs to another worker";
        }
    }
}

TEST_P(WorkerLoop, StartsPausedAndTakesNothingUntilResumed)
{
    const WorkerCase& c = GetParam();
    EXPECT_TRUE(running->worker()->isPaused());
    ASSERT_TRUE(running->waitUntilPausedNow());
    postAll({c.commands.front()});

    EXPECT_TRUE(stillTakesNothing());
    EXPECT_EQ(mailboxes.pending(c.mailbox), 1);

    running->worker()->resumeWorker();
    ASSERT_TRUE(running->waitUntilTaken(1));
    EXPECT_EQ(running->taken(), std::vector<int>{c.commands.front()});
    EXPECT_FALSE(running->worker()->isWaiting());
}

TEST_P(WorkerLoop, PausedWhileWaitingForACommandItStopsTakingUntilResumed)
{
    const WorkerCase& c = GetParam();
    running->worker()->resumeWorker();
    postAll({c.commands.front()});
    ASSERT_TRUE(running->waitUntilTaken(1));

    // The worker waits in its mailbox now: the pause wakes it, and the next
    // turn holds it.
    running->worker()->pauseWorker();
    ASSERT_TRUE(running->waitUntilPausedNow());
    postAll({c.commands.back()});
    EXPECT_EQ(running->taken().size(), 1U);
    QTest::qWait(StillIdleMs);
    EXPECT_EQ(running->taken().size(), 1U);

    running->worker()->resumeWorker();
    ASSERT_TRUE(running->waitUntilTaken(2));
    EXPECT_EQ(running->taken().back(), c.commands.back());
}

// A worker choosing the next number or refreshing finishes that first, even
// with its pause asked for; any other state waits for the resume. A state the
// worker does not run becomes a refresh, or (start) idle.
TEST_P(WorkerLoop, FinishesANextNumberOrARefreshBeforeItPauses)
{
    const WorkerCase& c = GetParam();
    struct StateCase
    {
        int state;
        std::vector<int> runWhilePaused;
        std::vector<int> runOnResume;
    };
    const auto thenAfter = [](int state, const std::vector<int>& after) {
        std::vector<int> states{state};
        states.insert(states.end(), after.begin(), after.end());
        return states;
    };
    const std::vector<StateCase> cases{
        {SingleStartWorker::NEXT_NUMBER, thenAfter(SingleStartWorker::NEXT_NUMBER, c.afterNextNumber), {}},
        {SingleStartWorker::REFRESH, {SingleStartWorker::REFRESH}, {}},
        {SingleStartWorker::NUMBER_ENTRY, {}, thenAfter(SingleStartWorker::NUMBER_ENTRY, c.afterNumberEntry)},
        {99, {}, c.afterUnknownState},
    };
    const auto runSince = [this](size_t before) {
        const std::vector<int> run = running->statesRun();
        return std::vector<int>(run.begin() + long(before), run.end());
    };
    for (const StateCase& s : cases) {
        const size_t takenBefore = running->taken().size();
        const size_t runBefore = running->statesRun().size();
        running->enterStateOnNextCommand(s.state);
        running->worker()->resumeWorker();
        postAll({c.commands.front()});
        ASSERT_TRUE(running->waitUntilTaken(takenBefore + 1));
        ASSERT_TRUE(running->waitUntilPausedNow()) << "state " << s.state;
        EXPECT_EQ(runSince(runBefore), s.runWhilePaused) << "state " << s.state;

        const size_t pausedRun = running->statesRun().size();
        running->worker()->resumeWorker();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !running->worker()->isWaiting()
                       && running->worker()->workerState() == SingleStartWorker::IDLE;
            },
            WaitMs));
        // Idle again: the worker waits for its next command.
        running->worker()->pauseWorker();
        ASSERT_TRUE(running->waitUntilPausedNow());
        EXPECT_EQ(runSince(pausedRun), s.runOnResume) << "state " << s.state;
    }
}

// Each place the loop waits in is left at once by quit() alone: the loop
// ends, finished() comes on the worker's thread, and the close's stop finds
// the thread ended.
struct QuitCase
{
    const char* name;
    bool resumed;
};

void PrintTo(const QuitCase& c, std::ostream* os)
{
    *os << c.name;
}

class WorkerQuit : public ::testing::TestWithParam<std::tuple<WorkerCase, QuitCase>>
{
protected:
    Mailboxes mailboxes;
};

INSTANTIATE_TEST_SUITE_P(EachWorkerAndWait, WorkerQuit,
                         ::testing::Combine(::testing::ValuesIn(workerCases()),
                                            ::testing::Values(QuitCase{"Paused", false},
                                                              QuitCase{"WaitingInMailbox", true})),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name;
                         });

TEST_P(WorkerQuit, QuitAloneEndsTheLoopWhereverItWaits)
{
    const auto& [c, quitCase] = GetParam();
    std::unique_ptr<RunningWorker> running = c.make();
    SingleStartWorker* worker = running->worker();
    QThread* thread = worker->thread();
    QSignalSpy finished(worker, &SingleStartWorker::finished);
    running->start();
    if (quitCase.resumed) {
        worker->resumeWorker();
        mailboxes.post(c.mailbox, c.commands.front());
        ASSERT_TRUE(running->waitUntilTaken(1));
    } else {
        ASSERT_TRUE(running->waitUntilPausedNow());
    }

    emit worker->quit();

    EXPECT_TRUE(QTest::qWaitFor([thread] { return thread->isFinished(); }, WaitMs));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(worker->isQuitRequested());
    EXPECT_FALSE(worker->isPaused());
    EXPECT_TRUE(running->stop());
}

// --- Announcements ---

TEST(SingleStartWorkerAnnouncement, EachWorkerPostsANewEventToItsOwnMailbox)
{
    Mailboxes mailboxes;
    StartThread start;
    StopThread stop;
    LapThread lap;

    start.eventReceived();
    stop.eventReceived();
    stop.eventReceived();
    lap.eventReceived();

    EXPECT_EQ(mailboxes.pending(0), 1);
    EXPECT_EQ(mailboxes.pending(2), 2);
    EXPECT_EQ(mailboxes.pending(1), 1);
    QVariant a;
    QVariant b;
    EXPECT_TRUE(UI::Utils::findMailboxCommand(1, UI::SingleStartWorker::NewEventCommand, a, b, false));
}

// --- Fields and focus ---

// The program screen with the fields of the three areas nested in a layout,
// as the page declares them; the stop area lacks its rank field.
class ProgramScreen : public QObject
{
public:
    ProgramScreen()
    {
        auto* layout = new QObject(this);
        for (const char* name : {"txtStartNumber", "txtStartTime", "txtStartRun", "txtCategory", "txtStopNumber",
                                 "txtStopTime", "txtStopRun", "txtLapNumber", "txtLapTime", "txtLap", "txtLapRank"}) {
            auto* field = new QObject(layout);
            field->setObjectName(QString::fromLatin1(name));
        }
    }
    QObject* named(const char* name) const { return findChild<QObject*>(QString::fromLatin1(name)); }
};

TEST(SingleStartWorkerFields, BindsTheFieldsOfItsAreaByNameAndLeavesAMissingOneNull)
{
    Mailboxes mailboxes;
    ProgramScreen screen;
    const StartThread start(nullptr, &screen);
    const StopThread stop(nullptr, &screen);
    const LapThread lap(nullptr, &screen);

    const std::vector<std::pair<const SingleStartWorker*, std::vector<const char*>>> expected{
        {&start, {"txtStartNumber", "txtStartTime", "txtStartRun", "txtCategory"}},
        {&stop, {"txtStopNumber", "txtStopTime", "txtStopRun", nullptr}},
        {&lap, {"txtLapNumber", "txtLapTime", "txtLap", "txtLapRank"}},
    };
    for (const auto& [worker, names] : expected) {
        for (int i = 0; i < 4; ++i) {
            const char* name = names[size_t(i)];
            EXPECT_EQ(worker->field(i), name ? screen.named(name) : nullptr)
                << worker->profile().threadName << " field " << i;
        }
    }
    const StartThread withoutScreen;
    EXPECT_EQ(withoutScreen.field(0), nullptr);
}

struct FocusCase
{
    SIEnum::UiStatus status;
    // The focus request that follows; null for none.
    const char* signal;
};

template <typename Worker>
std::vector<QString> focusRequestsFor(SIEnum::UiStatus status)
{
    Worker worker;
    std::vector<QString> requests;
    const QMetaObject* meta = worker.metaObject();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    std::vector<QString> names;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name().startsWith("forceFocus")) {
            spies.push_back(std::make_unique<QSignalSpy>(&worker, method));
            names.push_back(QString::fromLatin1(method.name()));
        }
    }
    worker.setUiStatus(status);
    worker.focusEditField();
    for (size_t i = 0; i < spies.size(); ++i) {
        if (spies[i]->count() > 0)
            requests.push_back(names[i]);
    }
    return requests;
}

template <typename Worker>
void expectFocusRequests(const std::vector<FocusCase>& cases)
{
    for (const FocusCase& c : cases) {
        const std::vector<QString> expected = c.signal ? std::vector<QString>{QString::fromLatin1(c.signal)}
                                                       : std::vector<QString>{};
        EXPECT_EQ(focusRequestsFor<Worker>(c.status), expected) << "uiStatus " << int(c.status);
    }
}

TEST(SingleStartWorkerFocus, AsksForTheFocusOfTheFieldItsStatusEdits)
{
    Mailboxes mailboxes;
    expectFocusRequests<StartThread>({
        {SIEnum::STATUS_START_NUMBER_EDIT, "forceFocusTxtStartNumber"},
        {SIEnum::STATUS_START_NUMBER_NO_TIME_EDIT, "forceFocusTxtStartNumber"},
        {SIEnum::STATUS_START_TIME_EDIT, "forceFocusTxtStartTime"},
        {SIEnum::STATUS_START_TIME_EDIT_NO_EVENT, "forceFocusTxtStartTime"},
        {SIEnum::STATUS_START_RUN_EDIT, "forceFocusTxtStartRun"},
        {SIEnum::STATUS_START_RUN_NO_TIME_EDIT, "forceFocusTxtStartRun"},
        {SIEnum::STATUS_START_CATEGORY_EDIT, "forceFocusTxtStartCategory"},
        {SIEnum::STATUS_START_SELECTED, nullptr},
        {SIEnum::STATUS_START_NUMBER_EVENT_NO_NUMBER_EDIT, nullptr},
        {SIEnum::STATUS_STOP_NUMBER_EDIT, nullptr},
    });
    expectFocusRequests<StopThread>({
        {SIEnum::STATUS_STOP_NUMBER_EDIT, "forceFocusTxtStopNumber"},
        {SIEnum::STATUS_STOP_NUMBER_NO_TIME_EDIT, "forceFocusTxtStopNumber"},
        {SIEnum::STATUS_STOP_TIME_EDIT, "forceFocusTxtStopTime"},
        {SIEnum::STATUS_STOP_TIME_EDIT_NO_EVENT, "forceFocusTxtStopTime"},
        {SIEnum::STATUS_STOP_RUN_EDIT, "forceFocusTxtStopRun"},
        {SIEnum::STATUS_STOP_RUN_NO_TIME_EDIT, "forceFocusTxtStopRun"},
        {SIEnum::STATUS_STOP_SELECTED, nullptr},
    });
    expectFocusRequests<LapThread>({
        {SIEnum::STATUS_LAP_NUMBER_EDIT, "forceFocusTxtLapNumber"},
        {SIEnum::STATUS_LAP_NUMBER_NO_TIME_EDIT, "forceFocusTxtLapNumber"},
        {SIEnum::STATUS_LAP_EDIT, "forceFocusTxtLap"},
        {SIEnum::STATUS_LAP_TIME_EDIT, "forceFocusTxtLapTime"},
        {SIEnum::STATUS_LAP_TIME_EDIT_NO_EVENT, "forceFocusTxtLapTime"},
        {SIEnum::STATUS_LAP_SELECTED, nullptr},
    });
}

TEST(SingleStartWorkerStatus, StartsDisabledAndSelectedWithNothingHeld)
{
    Mailboxes mailboxes;
    const StartThread start;
    const StopThread stop;
    const LapThread lap;
    EXPECT_EQ(start.editStatus(), SIEnum::START_EDIT_DISABLED);
    EXPECT_EQ(stop.editStatus(), SIEnum::STOP_EDIT_DISABLED);
    EXPECT_EQ(lap.editStatus(), SIEnum::LAP_EDIT_DISABLED);
    EXPECT_EQ(start.uiStatus(), SIEnum::STATUS_START_SELECTED);
    EXPECT_EQ(stop.uiStatus(), SIEnum::STATUS_STOP_SELECTED);
    EXPECT_EQ(lap.uiStatus(), SIEnum::STATUS_LAP_SELECTED);
    for (const SingleStartWorker* worker : {static_cast<const SingleStartWorker*>(&start),
                                            static_cast<const SingleStartWorker*>(&stop),
                                            static_cast<const SingleStartWorker*>(&lap)}) {
        EXPECT_TRUE(worker->isPaused());
        EXPECT_FALSE(worker->isInWaitWindow());
        EXPECT_FALSE(worker->isKeypadEntryOpen());
        EXPECT_EQ(worker->workerState(), SingleStartWorker::IDLE);
    }
}

// --- Saved numbers in a real race file ---

class SavedNumbers : public RaceFileTest
{
protected:
    void SetUp() override
    {
        RaceFileTest::SetUp();
        stored = storeRace();
        race = QSharedPointer<RunningRace>(openRace(stored).release());
        race->setIsNewRace(Qiv3Enum::RECALLED_RACE);
        UI::CoreContext::setOpenRace(race);
    }
    void TearDown() override
    {
        UI::CoreContext::setOpenRace(nullptr);
        race.reset();
        RaceFileTest::TearDown();
    }

    Mailboxes mailboxes;
    Entities::EntityPtr<Entities::Race> stored;
    QSharedPointer<RunningRace> race;
};

TEST_F(SavedNumbers, EachWorkerWritesItsNumbersAndARecalledRaceReadsThemBack)
{
    {
        race->setIsNewRace(Qiv3Enum::NEW_RACE);
        StartThread start;
        StopThread stop;
        LapThread lap;
        start.setStartNumber(4000000000U);
        start.setStartRun(3);
        start.setCategory(-1);
        stop.setStopNumber(17);
        stop.setStopGroupNumber(2);
        stop.setStopRun(4);
        lap.setLapNumber(23);
        lap.setLapChannel(6);
        start.saveCurrentNumbers();
        stop.saveCurrentNumbers();
        lap.saveCurrentNumbers();
    }
    const std::vector<std::pair<const char*, std::string>> texts{
        {"StartNumber", "4000000000"}, {"CurrentStartRun", "3"}, {"Category", "-1"}, {"StopNumber", "17"},
        {"StopGroupNumber", "2"},      {"CurrentStopRun", "4"},  {"LapBibNumber", "23"}, {"LapNumber", "6"},
    };
    reopenFile();
    for (const auto& [key, text] : texts)
        EXPECT_EQ(storedText(stored, QString::fromLatin1(key)), text) << key;

    race->setIsNewRace(Qiv3Enum::RECALLED_RACE);
    const StartThread start;
    const StopThread stop;
    const LapThread lap;
    EXPECT_EQ(start.startNumber(), 4000000000U);
    EXPECT_EQ(start.startRun(), 3U);
    EXPECT_EQ(start.category(), -1);
    EXPECT_EQ(stop.stopNumber(), 17U);
    EXPECT_EQ(stop.stopGroupNumber(), 2U);
    EXPECT_EQ(stop.stopRun(), 4U);
    EXPECT_EQ(lap.lapNumber(), 23U);
    EXPECT_EQ(lap.lapChannel(), 6U);
    // A race left in forerunner mode goes on in it.
    EXPECT_TRUE(race->isForerunnerEnabled());
}

TEST_F(SavedNumbers, ARecalledRaceWithoutSavedNumbersStartsFromTheDefaults)
{
    const StartThread start;
    const StopThread stop;
    const LapThread lap;
    EXPECT_EQ(start.startNumber(), 0U);
    EXPECT_EQ(start.startRun(), 1U);
    EXPECT_EQ(start.category(), 0);
    EXPECT_EQ(stop.stopNumber(), 0U);
    EXPECT_EQ(stop.stopGroupNumber(), 0U);
    EXPECT_EQ(stop.stopRun(), 1U);
    EXPECT_EQ(lap.lapNumber(), 0U);
    EXPECT_EQ(lap.lapChannel(), 1U);
    EXPECT_FALSE(race->isForerunnerEnabled());
}

TEST_F(SavedNumbers, ANewRaceKeepsTheNumbersItStartsWith)
{
    StartThread earlier;
    earlier.setStartNumber(12);
    earlier.saveCurrentNumbers();

    race->setIsNewRace(Qiv3Enum::NEW_RACE);
    const StartThread start;
    EXPECT_EQ(start.startNumber(), 0U);
}

TEST_F(SavedNumbers, TheLapWorkerFollowsTheCurrentRunAndPostsNothingWhileTheScreenIsLeft)
{
    race->setCurrentRun(3);
    LapThread lap;
    EXPECT_EQ(lap.lapRun(), 3U);

    race->setIsExitProgram(true);
    lap.eventReceived();
    EXPECT_EQ(mailboxes.pending(1), 0);
    StartThread start;
    StopThread stop;
    start.eventReceived();
    stop.eventReceived();
    EXPECT_EQ(mailboxes.pending(0), 1);
    EXPECT_EQ(mailboxes.pending(2), 1);

    race->setIsExitProgram(false);
    lap.eventReceived();
    EXPECT_EQ(mailboxes.pending(1), 1);
}

} // namespace
} // namespace Kx::Qiv3::Test

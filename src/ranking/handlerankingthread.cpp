#include "ranking/handlerankingthread.h"

#include "core/qiv3enum.h"
#include "core/utils.h"
#include "core/workerthread.h"
#include "events/timingprogram.h"
#include "events/racestate.h"
#include "ranking/logcategories.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/rankingthread.h"

#include <QMutexLocker>
#include <QThread>

#include <utility>

namespace Kx::Qiv3::UI {

namespace {

// Holds the worker lock and records its holder while it is held.
class WorkerLock
{
public:
    WorkerLock(QMutex& mutex, std::atomic<QThread*>& holder) : m_locker(&mutex), m_holder(holder)
    {
        m_holder = QThread::currentThread();
    }
    ~WorkerLock() { m_holder = nullptr; }
    WorkerLock(const WorkerLock&) = delete;
    WorkerLock& operator=(const WorkerLock&) = delete;

private:
    QMutexLocker m_locker;
    std::atomic<QThread*>& m_holder;
};

} // namespace

HandleRankingThread::HandleRankingThread(RaceState* race, RankingsListModelEx* model, QObject* parent)
    : QObject(parent), m_race(race), m_model(model)
{
    connect(this, &HandleRankingThread::quit, this, &HandleRankingThread::quitHandler, Qt::DirectConnection);
}

// Stopped without its quit handler (never started, or its stop gave up):
// the computation must still end before the model it writes goes.
HandleRankingThread::~HandleRankingThread()
{
    stopUntilEnded(std::exchange(m_rankingThread, nullptr));
}

void HandleRankingThread::postCommand(int id)
{
    if (id >= 0)
        ++m_requestsOpen;
    m_mailbox.post(MailboxCommand{id, QVariant(), QVariant()});
}

void HandleRankingThread::process()
{
    Q_ASSERT(QThread::currentThread() == thread());
    while (!m_isQuit) {
        const boost::optional<MailboxCommand> command = m_mailbox.takeServingEvents(MailboxWaitMs);
        if (!command || m_isQuit)
            continue;
        if (command->id == ComputationEndedCommand)
            onRankingThreadFinished();
        else
            takeRequest(command->id);
    }
    emit finished();
}

void HandleRankingThread::takeRequest(int id)
{
    bool supersedesKeptRequest = false;
    {
        WorkerLock lock(m_workerMutex, m_workerMutexHolder);
        if (m_isQuit)
            return;
        supersedesKeptRequest = m_hasKeptRequest;
        m_hasKeptRequest = true;
        m_keptRefreshAthletes = m_keptRefreshAthletes || id != ComputeCommand;
        terminateComputationLocked();
        startKeptRequestLocked();
    }
    // The replaced request never runs: it ends here, as a terminated
    // computation would.
    if (supersedesKeptRequest)
        answerRequest();
}

void HandleRankingThread::onRankingThreadFinished()
{
    {
        WorkerLock lock(m_workerMutex, m_workerMutexHolder);
        if (m_hasKeptRequest)
            startKeptRequestLocked();
        else
            releaseReturnedComputationLocked();
    }
    answerRequest();
}

void HandleRankingThread::answerRequest()
{
    if (m_requestsOpen.load() > 0)
        --m_requestsOpen;
    emit rankingThreadFinished();
}

void HandleRankingThread::startKeptRequestLocked()
{
    Q_ASSERT(m_workerMutexHolder == QThread::currentThread());
    if (!m_hasKeptRequest || m_isQuit)
        return;
    // The computation still running was told to stop; its end wakes the
    // loop again.
    if (!releaseReturnedComputationLocked())
        return;
    const bool isRefreshAthletes = std::exchange(m_keptRefreshAthletes, false);
    m_hasKeptRequest = false;
    prepareRealTimeFilter();
    startComputation(isRefreshAthletes);
}

void HandleRankingThread::terminateComputationLocked()
{
    Q_ASSERT(m_workerMutexHolder == QThread::currentThread());
    if (m_rankingThread && !m_rankingThread->hasReturned())
        emit m_rankingThread->quit();
}

bool HandleRankingThread::releaseReturnedComputationLocked()
{
    Q_ASSERT(m_workerMutexHolder == QThread::currentThread());
    if (!m_rankingThread)
        return true;
    if (!m_rankingThread->hasReturned())
        return false;
    // Its thread has nothing left to do but end: the wait is short.
    if (Utils::stopThread(&m_rankingThread, true, boost::none))
        return true;
    qCWarning(lcRanking) << "A ranking thread that has returned did not end";
    return false;
}

// The real-time ranking follows the race: the run on course (the run a
// single start's stops move on to, when set) and the total or the run as
// the race displays it. Set without announcing them, like a reload.
void HandleRankingThread::prepareRealTimeFilter()
{
    if (!m_race || !m_model->isRealTime())
        return;
    const TimingProgram* program = m_race->program();
    const uint shownRun = program ? program->realTimeRankingRun() : 0;
    const uint run = shownRun != 0 ? shownRun : m_race->currentRun();
    const Qiv3Enum::RankDisplayMode type =
        m_race->displayMode() == Qiv3Enum::SHOW_TOTAL ? Qiv3Enum::RANK_TOTAL : Qiv3Enum::RANK_RUN;
    QMutexLocker locker(&m_model->m_filterMutex);
    m_model->m_eventFilter.run = run;
    m_model->m_rankResultType = type;
}

void HandleRankingThread::startComputation(bool isRefreshAthletes)
{
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("Ranking thread"));
    auto* worker = new RankingThread(m_race, m_model, isRefreshAthletes);
    // Counted before the worker's process() runs and after it returned.
    connect(thread, &QThread::started, this, [this] { countComputationStart(); }, Qt::DirectConnection);
    wireWorkerThread(worker, thread);
    connect(worker, &RankingThread::rankingCreated, this, [this] { ++m_computationsCompleted; },
            Qt::DirectConnection);
    connect(
        worker, &RankingThread::finished, this,
        [this] {
            --m_computationsRunning;
            postCommand(ComputationEndedCommand);
        },
        Qt::DirectConnection);
    m_rankingThread = worker;
    ++m_computationsStarted;
    thread->start(QThread::InheritPriority);
}

void HandleRankingThread::countComputationStart()
{
    const int running = ++m_computationsRunning;
    int most = m_mostComputationsAtOnce.load();
    while (running > most && !m_mostComputationsAtOnce.compare_exchange_weak(most, running)) {
    }
}

// The loop's lock is not held here: the loop may be releasing a computation
// that has already returned, which is quick.
void HandleRankingThread::quitHandler()
{
    RankingThread* running = nullptr;
    {
        WorkerLock lock(m_workerMutex, m_workerMutexHolder);
        m_isQuit = true;
        m_hasKeptRequest = false;
        running = std::exchange(m_rankingThread, nullptr);
    }
    stopUntilEnded(running);
    postCommand(QuitCommand);
}

// A computation is never left running with nobody to end it: it writes the
// model's set, and the model may be about to go.
void HandleRankingThread::stopUntilEnded(RankingThread* worker)
{
    while (worker && !Utils::stopThread(&worker, true, boost::none))
        qCWarning(lcRanking) << "The ranking computation has not ended yet; waiting for it";
}

} // namespace Kx::Qiv3::UI

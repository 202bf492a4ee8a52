#pragma once

#include "core/mailbox.h"
#include "core/mailboxcommand.h"

#include <QMutex>
#include <QObject>

#include <atomic>

class QThread;

namespace Kx::Qiv3::UI {

class RankingThread;
class RankingsListModelEx;
class RaceState;

// The worker of a rankings model's "HandleRanking thread": it serves the
// model's requests for a complete computation. Each request ends the
// computation in progress (through its termination flag) and has a new one
// run on its own "Ranking thread", so that a burst of requests ends in one
// computation of the latest state.
//
// Two computations of one ranking set never run at once: both would empty
// and fill the same set. A request that arrives while a computation is still
// running is kept and started as soon as that computation has returned,
// which its termination flag makes quick; requests kept meanwhile collapse
// into the newest one (an athlete reload asked by any of them is kept).
class HandleRankingThread : public QObject
{
    Q_OBJECT

public:
    // Command ids of the worker's mailbox.
    static constexpr int ComputeCommand = 0;
    static constexpr int RefreshAthletesCommand = 1;
    static constexpr int QuitCommand = -1;

    explicit HandleRankingThread(RaceState* race, RankingsListModelEx* model, QObject* parent = nullptr);
    ~HandleRankingThread() override;

    // Queues a request from any thread: id 0 computes, any other id (1)
    // reloads the athlete table first.
    void postCommand(int id);

    // What the worker did so far, for diagnostics: computations started,
    // computations that ran to their end, computations running now and the
    // most that ever ran at once (one at most).
    int computationsStarted() const { return m_computationsStarted.load(); }
    int computationsCompleted() const { return m_computationsCompleted.load(); }
    int computationsRunning() const { return m_computationsRunning.load(); }
    int mostComputationsAtOnce() const { return m_mostComputationsAtOnce.load(); }
    // Requests posted and not yet answered by rankingThreadFinished(): none
    // means that no computation runs or waits to run.
    int requestsOpen() const { return m_requestsOpen.load(); }

public slots:
    // The worker's loop, on its own thread.
    void process();
    // Runs at once in the thread that emits quit(): waits until the
    // computation in progress has returned, then ends the loop.
    void quitHandler();
    // Releases a computation that has returned and announces it.
    void onRankingThreadFinished();
    void onRankingCreated() {}

signals:
    void quit();
    void finished();
    // Once per request: after its computation returned (finished or
    // terminated), or when a newer request replaced it before it started.
    void rankingThreadFinished();

private:
    // Posted by a computation as it returns: wakes the loop so that a kept
    // request can start.
    static constexpr int ComputationEndedCommand = -2;
    static constexpr int MailboxWaitMs = 50;

    void takeRequest(int id);
    void onComputationEnded();
    // Under m_workerMutex: starts the kept request unless a computation
    // still runs.
    void startKeptRequestLocked();
    void answerRequest();
    void terminateComputationLocked();
    // Under m_workerMutex: deletes the worker and thread of a computation
    // that has returned; false while it still runs.
    bool releaseReturnedComputationLocked();
    void prepareRealTimeFilter();
    void startComputation(bool isRefreshAthletes);
    void countComputationStart();
    static void stopUntilEnded(RankingThread* worker);

    RaceState* m_race;
    RankingsListModelEx* m_model;
    Mailbox<MailboxCommand> m_mailbox;
    // Guards m_rankingThread and the kept request; never held while waiting
    // for a computation to end.
    QMutex m_workerMutex;
    // The thread holding m_workerMutex, null while none does: what the
    // functions that expect the lock held check.
    std::atomic<QThread*> m_workerMutexHolder{nullptr};
    RankingThread* m_rankingThread = nullptr;
    bool m_hasKeptRequest = false;
    bool m_keptRefreshAthletes = false;
    std::atomic<bool> m_isQuit{false};

    std::atomic<int> m_computationsStarted{0};
    std::atomic<int> m_computationsCompleted{0};
    std::atomic<int> m_computationsRunning{0};
    std::atomic<int> m_mostComputationsAtOnce{0};
    std::atomic<int> m_requestsOpen{0};
};

} // namespace Kx::Qiv3::UI

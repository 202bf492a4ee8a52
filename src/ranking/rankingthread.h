#pragma once

#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

class RankingsListModelEx;
class RaceState;

// One computation of a rankings model on a "Ranking thread" of its own: the
// athlete table reloaded when asked, then the ranking computed with a
// termination flag that the next request sets.
class RankingThread : public QObject
{
    Q_OBJECT

public:
    RankingThread(RaceState* race, RankingsListModelEx* model, bool isRefreshAthletes, QObject* parent = nullptr);

    bool isRefreshAthletes() const { return m_isRefreshAthletes; }
    bool isTerminated() const { return m_quitRequested.load(); }
    // Whether process() has returned: the worker may then go with its
    // thread, never before.
    bool hasReturned() const { return m_hasReturned.load(); }

public slots:
    void process();
    // Runs at once in the thread that emits quit(): the computation stops
    // at its next event and drops what it wrote.
    void quitHandler();

signals:
    void quit();
    void finished();
    // The computation ran to its end without being terminated.
    void rankingCreated();

private:
    // false when the computation failed or was terminated.
    bool compute();

    RaceState* m_race;
    RankingsListModelEx* m_model;
    const bool m_isRefreshAthletes;
    // Written by the stopping thread, polled by the computation once per
    // event.
    std::atomic<bool> m_terminated{false};
    // The same request, for this worker's own reads.
    std::atomic<bool> m_quitRequested{false};
    std::atomic<bool> m_hasReturned{false};
};

} // namespace Kx::Qiv3::UI

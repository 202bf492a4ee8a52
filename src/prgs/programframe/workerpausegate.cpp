/*
 * Parks a worker's loop while a pause is requested and lets it go on resume or quit. The request
 * and the waiting mark change under one mutex.
 */
#include "prgs/programframe/workerpausegate.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

void WorkerPauseGate::pause(const std::function<void()>& wake)
{
    QMutexLocker lock(&m_mutex);
    m_pauseRequested = true;
    if (wake)
        wake();
}

void WorkerPauseGate::resume()
{
    QMutexLocker lock(&m_mutex);
    m_pauseRequested = false;
    m_condition.wakeAll();
}

void WorkerPauseGate::quit()
{
    // Set before the wake-up: a loop woken first could see no quit yet, return true and run
    // another turn.
    m_quit.store(true);
    resume();
}

bool WorkerPauseGate::isPaused() const
{
    QMutexLocker lock(&m_mutex);
    return m_pauseRequested;
}

bool WorkerPauseGate::isWaiting() const
{
    QMutexLocker lock(&m_mutex);
    return m_waiting;
}

bool WorkerPauseGate::waitWhilePaused(bool mustFinishFirst)
{
    QMutexLocker lock(&m_mutex);
    if (!m_pauseRequested || mustFinishFirst)
        return !m_quit.load();
    m_waiting = true;
    // Both conditions are tested again after each wake-up, since a wait may also return without
    // cause.
    while (m_pauseRequested && !m_quit.load())
        m_condition.wait(&m_mutex);
    m_waiting = false;
    return !m_quit.load();
}

bool WorkerPauseGate::waitWhilePaused(const std::function<void()>& whilePaused, int periodMs)
{
    QMutexLocker lock(&m_mutex);
    if (!m_pauseRequested)
        return !m_quit.load();
    m_waiting = true;
    while (m_pauseRequested && !m_quit.load()) {
        // The hook runs only after a timed-out wait, with the pause still on and no quit
        // requested.
        if (m_condition.wait(&m_mutex, periodMs) || !m_pauseRequested || m_quit.load() || !whilePaused)
            continue;
        // The worker runs its own code now: whoever pauses meanwhile waits
        // until it is parked again.
        m_waiting = false;
        lock.unlock();
        whilePaused();
        lock.relock();
        m_waiting = true;
    }
    m_waiting = false;
    return !m_quit.load();
}

} // namespace Kx::Qiv3::UI

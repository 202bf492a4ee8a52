/*
 * Lets other threads pause, resume and stop a worker through flags that share one mutex and one
 * condition. A quit sets a flag that is never cleared, so a worker object serves for one run; the
 * wait functions then answer false and the work loop should end.
 */
#include "core/pausableworker.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

PausableWorker::PausableWorker(QuitDelivery delivery, QObject* parent) : QObject(parent)
{
    // Connected here rather than when the work starts, so that a quit
    // requested before the thread runs is not lost.
    connect(this, &PausableWorker::quit, this, &PausableWorker::quitHandler,
            delivery == QuitDelivery::Direct ? Qt::DirectConnection : Qt::QueuedConnection);
}

void PausableWorker::suspend()
{
    QMutexLocker lock(&m_mutex);
    m_suspended = true;
}

void PausableWorker::resume()
{
    {
        QMutexLocker lock(&m_mutex);
        m_suspended = false;
        m_wake.wakeAll();
    }
    // Emitted with the mutex released: a directly connected slot may call isSuspended() without
    // locking itself out.
    emit resumed();
}

bool PausableWorker::isSuspended() const
{
    QMutexLocker lock(&m_mutex);
    return m_suspended;
}

bool PausableWorker::isWaiting() const
{
    QMutexLocker lock(&m_mutex);
    return m_waiting;
}

void PausableWorker::quitHandler()
{
    QMutexLocker lock(&m_mutex);
    m_quitRequested = true;
    m_suspended = false;
    m_wake.wakeAll();
}

bool PausableWorker::isQuitRequested() const
{
    QMutexLocker lock(&m_mutex);
    return m_quitRequested;
}

bool PausableWorker::waitWhileSuspended()
{
    QMutexLocker lock(&m_mutex);
    while (m_suspended && !m_quitRequested) {
        m_waiting = true;
        m_wake.wait(&m_mutex);
        m_waiting = false;
    }
    return !m_quitRequested;
}

bool PausableWorker::sleepFor(int ms)
{
    QMutexLocker lock(&m_mutex);
    // The flag is checked under the lock because a wake-up sent before the wait would be lost. A
    // resume also ends this sleep early, with true.
    if (!m_quitRequested && ms > 0)
        m_wake.wait(&m_mutex, static_cast<unsigned long>(ms));
    return !m_quitRequested;
}

void PausableWorker::serveEventsUntilQuit()
{
    // Needs queued delivery: the quit event both ends the blocking wait and sets the flag.
    while (!isQuitRequested())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace Kx::Qiv3::UI

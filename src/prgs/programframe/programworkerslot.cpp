#include "prgs/programframe/programworkerslot.h"

#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "core/workerthread.h"
#include "prgs/programframe/ownedworker.h"
#include "prgs/programframe/programhooks.h"

#include <QThread>

namespace Kx::Qiv3::UI {

ProgramWorkerSlot::~ProgramWorkerSlot()
{
    QMutexLocker lock(&m_mutex);
    leaveToItsThread(m_worker);
}

ProgramWorker* ProgramWorkerSlot::worker() const
{
    QMutexLocker lock(&m_mutex);
    return m_worker.get();
}

void ProgramWorkerSlot::set(std::unique_ptr<ProgramWorker> worker)
{
    std::unique_ptr<ProgramWorker> before;
    QMutexLocker lock(&m_mutex);
    before = std::exchange(m_worker, std::move(worker));
}

void ProgramWorkerSlot::start(ProgramWorker* worker, const QString& threadName)
{
    auto* thread = new QThread();
    if (!threadName.isEmpty())
        thread->setObjectName(threadName);
    wireWorkerThread(worker, thread);
    Utils::clearMailbox(ProgramWorkerMailbox);
    {
        QMutexLocker lock(&m_mutex);
        m_worker.reset(worker);
    }
    thread->start(QThread::InheritPriority);
}

void ProgramWorkerSlot::pause()
{
    QMutexLocker lock(&m_mutex);
    if (m_worker)
        m_worker->pauseWorker();
}

void ProgramWorkerSlot::resume()
{
    QMutexLocker lock(&m_mutex);
    if (m_worker)
        m_worker->resumeWorker();
}

bool ProgramWorkerSlot::markEntryInEdit() const
{
    QMutexLocker lock(&m_mutex);
    if (!m_worker || !m_worker->isInEdit())
        return false;
    m_worker->keypad()->setError();
    return true;
}

ProgramWorker::SavedNumbers ProgramWorkerSlot::currentNumbers() const
{
    QMutexLocker lock(&m_mutex);
    return m_worker ? m_worker->currentNumbers() : ProgramWorker::SavedNumbers();
}

// The worker leaves the slot first: no reader on another thread finds it
// any more while it stops. One whose thread does not end comes back to the
// slot, so that a later stop may try again.
bool ProgramWorkerSlot::stop(const ProgramFrameHooks* hooks)
{
    std::unique_ptr<ProgramWorker> stopping;
    {
        QMutexLocker lock(&m_mutex);
        stopping = std::move(m_worker);
    }
    if (!stopping)
        return true;
    emit stopping->quit();
    stopping->resumeWorker();
    withdrawWorkerBoxes(hooks, stopping.get());
    if (stopOwnedWorker(stopping)) {
        // What the ended worker did not take must not reach the next race's.
        Utils::clearMailbox(ProgramWorkerMailbox);
        return true;
    }
    QMutexLocker lock(&m_mutex);
    if (m_worker)
        leaveToItsThread(stopping);
    else
        m_worker = std::move(stopping);
    return false;
}

} // namespace Kx::Qiv3::UI

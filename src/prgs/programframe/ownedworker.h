#pragma once

#include "core/utils.h"
#include "prgs/logcategories.h"

#include <QThread>

#include <memory>

namespace Kx::Qiv3::UI {

// Stops a worker a program object owns: a worker on its own thread is
// waited for and deleted with its thread (Utils::stopThread), which empties
// the slot. One whose thread does not end stays in the slot, so that the
// owner may stop it again, and the result is false. A worker without a
// thread of its own is simply deleted. The worker must have been told to
// quit. The thread is waited for in 100 steps of waitStepMs.
template <typename Worker>
bool stopOwnedWorker(std::unique_ptr<Worker>& slot, int waitStepMs = Utils::StopThreadWaitStepMs)
{
    Worker* worker = slot.get();
    if (!worker)
        return true;
    QThread* thread = worker->thread();
    if (!thread || thread == QThread::currentThread()) {
        slot.reset();
        return true;
    }
    const QString name = thread->objectName();
    if (!Utils::stopThread(&worker, false, boost::none, waitStepMs)) {
        qCWarning(lcPrgs) << "The worker of" << name << "did not end";
        return false;
    }
    // Deleted with its thread.
    static_cast<void>(slot.release());
    return true;
}

// The owner goes while its worker's thread still runs: the worker is left to
// that thread rather than deleted under its loop. A worker without a thread
// of its own has no loop to be deleted under and goes with its owner.
template <typename Worker>
void leaveToItsThread(std::unique_ptr<Worker>& slot)
{
    if (!slot)
        return;
    QThread* thread = slot->thread();
    if (!thread || thread == QThread::currentThread()) {
        slot.reset();
        return;
    }
    qCCritical(lcPrgs) << "A worker left running on" << thread;
    static_cast<void>(slot.release());
}

} // namespace Kx::Qiv3::UI

#pragma once

#include "core/utils.h"
#include "prgs/logcategories.h"

#include <QThread>

#include <memory>

namespace Kx::Qiv3::UI {

// Stops a worker a program object owns and empties its slot: a worker on
// its own thread is waited for and deleted with its thread (Utils::
// stopThread); one whose thread does not end is left to it rather than
// deleted under its loop. A worker without a thread of its own is simply
// deleted. The worker must have been told to quit.
template <typename Worker>
void stopOwnedWorker(std::unique_ptr<Worker>& slot)
{
    Worker* worker = slot.release();
    if (!worker)
        return;
    QThread* thread = worker->thread();
    if (!thread || thread == QThread::currentThread()) {
        delete worker;
        return;
    }
    const QString name = thread->objectName();
    if (!Utils::stopThread(&worker, false, boost::none))
        qCWarning(lcPrgs) << "The worker of" << name << "did not end";
}

} // namespace Kx::Qiv3::UI

#include "prgs/programframe/programhooks.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

namespace {

QMutex hooksMutex;
std::shared_ptr<const ProgramFrameHooks> frameHooks;
std::shared_ptr<const ProgramWorkerHooks> workerHooks;

} // namespace

void setProgramFrameHooks(std::shared_ptr<const ProgramFrameHooks> hooks)
{
    QMutexLocker lock(&hooksMutex);
    frameHooks = std::move(hooks);
}

std::shared_ptr<const ProgramFrameHooks> programFrameHooks()
{
    QMutexLocker lock(&hooksMutex);
    return frameHooks;
}

void withdrawWorkerBoxes(const ProgramFrameHooks* hooks, const QObject* worker)
{
    QThread* thread = worker ? worker->thread() : nullptr;
    // A worker without a thread of its own shares the caller's (or the user
    // interface's), whose boxes are not the worker's to withdraw.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!thread || thread == QThread::currentThread() || (application && thread == application->thread()))
        return;
    if (hooks && hooks->withdrawBoxes)
        hooks->withdrawBoxes(thread);
}

void setProgramWorkerHooks(std::shared_ptr<const ProgramWorkerHooks> hooks)
{
    QMutexLocker lock(&hooksMutex);
    workerHooks = std::move(hooks);
}

std::shared_ptr<const ProgramWorkerHooks> programWorkerHooks()
{
    QMutexLocker lock(&hooksMutex);
    return workerHooks;
}

} // namespace Kx::Qiv3::UI

/*
 * Keeps one process-wide list of clean-up functions, filled under a mutex and run on the thread
 * that calls for it.
 */
#include "core/workerthread.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <vector>

namespace Kx::Qiv3::UI {

namespace {

struct Cleanups
{
    QMutex mutex;
    std::vector<WorkerThreadCleanup> functions;
};

Cleanups& cleanups()
{
    static Cleanups instance;
    return instance;
}

} // namespace

void registerWorkerThreadCleanup(WorkerThreadCleanup cleanup)
{
    if (!cleanup)
        return;
    Cleanups& registry = cleanups();
    QMutexLocker lock(&registry.mutex);
    if (std::find(registry.functions.begin(), registry.functions.end(), cleanup) == registry.functions.end())
        registry.functions.push_back(cleanup);
}

void runWorkerThreadCleanups()
{
    // Works on a copy so that the lock is released before the calls: QMutex is not recursive, and
    // a clean-up that registers another one would deadlock under it.
    std::vector<WorkerThreadCleanup> functions;
    {
        Cleanups& registry = cleanups();
        QMutexLocker lock(&registry.mutex);
        functions = registry.functions;
    }
    for (WorkerThreadCleanup cleanup : functions)
        cleanup();
}

} // namespace Kx::Qiv3::UI

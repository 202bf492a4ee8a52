#pragma once

#include <QObject>
#include <QString>
#include <QThread>

namespace Kx::Qiv3::UI {

// Clean-ups that run on a worker's thread as the worker finishes, registered
// by the layers above that keep something per thread (the race database pool
// gives back the thread's connection). Registering the same function again
// changes nothing; they run in the order they were registered.
using WorkerThreadCleanup = void (*)();
void registerWorkerThreadCleanup(WorkerThreadCleanup cleanup);
void runWorkerThreadCleanups();

// Wires a worker to the thread it is to live on: starting the thread runs the
// worker's process(); when the worker finishes, its thread runs the
// registered clean-ups and then leaves its event loop. Both finished()
// connections are direct, so they run in the worker's thread before the
// thread ends.
template <typename T>
void wireWorkerThread(T* worker, QThread* thread)
{
    worker->moveToThread(thread);
    QObject::connect(thread, &QThread::started, worker, &T::process);
    QObject::connect(worker, &T::finished, thread, &runWorkerThreadCleanups, Qt::DirectConnection);
    QObject::connect(worker, &T::finished, thread, &QThread::quit, Qt::DirectConnection);
}

// A new worker on a new thread that is not started yet. The thread's object
// name is the whole name; the operating system gets it too when the thread
// starts, shortened to what the platform allows (15 bytes on Linux).
template <typename T>
T* createWorkerThread(const QString& name)
{
    auto* thread = new QThread();
    if (!name.isEmpty())
        thread->setObjectName(name);
    auto* worker = new T(nullptr);
    wireWorkerThread(worker, thread);
    return worker;
}

} // namespace Kx::Qiv3::UI

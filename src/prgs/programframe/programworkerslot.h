#pragma once

#include "core/utils.h"
#include "prgs/programframe/programworker.h"

#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QString>

#include <memory>

namespace Kx::Qiv3::UI {

struct ProgramFrameHooks;

// The one worker a program object owns, on a named thread of its own: its
// start, its pause and resume, the keypad check before the screen is left,
// its numbers, and its stop when the race closes. A reader on another
// thread reaches the worker only through read(), with the worker held, so
// that it never meets a worker that stop() deletes. A worker whose thread
// does not end is never deleted under its loop: it stays held, so that a
// later stop may try again, and the slot leaves it to its thread when it
// goes itself.
//
// Threads: start, stop, set and the destructor run on the user-interface
// thread; the rest on any thread. Lock order: the slot's lock before any
// lock of the worker's; the worker never takes it. It is held only to reach
// the worker, never across a wait for another thread, a database write or a
// box.
class ProgramWorkerSlot
{
public:
    ProgramWorkerSlot() = default;
    ProgramWorkerSlot(const ProgramWorkerSlot&) = delete;
    ProgramWorkerSlot& operator=(const ProgramWorkerSlot&) = delete;
    ~ProgramWorkerSlot();

    // The worker; null before start and after stop.
    ProgramWorker* worker() const;
    // Replaces the worker held before, for a worker that does not live on a
    // thread of its own. One held before on its own thread is stopped first
    // (see stopUntilEnded); one without is deleted.
    void set(std::unique_ptr<ProgramWorker> worker);

    // Runs read with the worker held (null without one), as a Worker. read
    // copies what it needs and returns: it may take the worker's data locks,
    // but must not write, wait or ask.
    template <typename Worker, typename Read>
    auto read(Read read) const
    {
        QMutexLocker lock(&m_mutex);
        return read(static_cast<const Worker*>(m_worker.get()));
    }
    // Runs change with the worker held (null without one), as a Worker it
    // may write through its own locked accessors; like read, it must not
    // wait or ask, nor write the database.
    template <typename Worker, typename Change>
    auto change(Change change)
    {
        QMutexLocker lock(&m_mutex);
        return change(static_cast<Worker*>(m_worker.get()));
    }

    // Moves the new worker (without parent) to a new thread of that name,
    // holds it and starts the thread; commands left in the programs' mailbox
    // from before are not this worker's and go.
    void start(ProgramWorker* worker, const QString& threadName);
    void pause();
    void resume();
    // Marks the worker's keypad entry as wrong while it waits for its
    // confirmation; true then.
    bool markEntryInEdit() const;
    // The worker's numbers as the race keeps them; none without a worker.
    ProgramWorker::SavedNumbers currentNumbers() const;
    // Tells the worker to quit (a parked one too), withdraws the boxes it
    // waits in and waits for its thread (100 steps of waitStepMs); false
    // when the thread did not end.
    bool stop(const ProgramFrameHooks* hooks, int waitStepMs = Utils::StopThreadWaitStepMs);
    // As stop, but goes on waiting, with a log line per round, until the
    // thread has ended: the worker's loop uses its program object, which
    // must not go before it.
    void stopUntilEnded(const ProgramFrameHooks* hooks, int waitStepMs = Utils::StopThreadWaitStepMs);

private:
    bool holdsThreadedWorker() const;

    mutable QRecursiveMutex m_mutex;
    std::unique_ptr<ProgramWorker> m_worker;
};

} // namespace Kx::Qiv3::UI

#pragma once

#include "displayboard/commandqueue.h"
#include "displayboard/runningdisplayboard.h"

#include <QFuture>
#include <QMutex>
#include <QWaitCondition>

namespace Kx::Qiv3::UI {

// What the running displayboard keeps of one board set.
struct RunningDisplayboard::BoardSet
{
    // Recursive: a producer holding it (lockQueues) queues commands, and the
    // executor runs under it while the producer's queueCommand holds it.
    mutable QMutex mutex{QMutex::Recursive};
    CommandQueue queue;
    QMutex waitMutex;
    QWaitCondition wait;
    // A wake that came while the task was busy is kept for its next turn.
    bool isWakePending = false;
    DisplayboardCommand currentCommand;
    // The athlete the set is locked on (no bib, or bib 0: not locked).
    DisplayboardCommand lockedCommand;
    // The athlete the set is asked to lock on; cleared with the lock.
    DisplayboardCommand secondCommand;
    QFuture<void> task;
};

} // namespace Kx::Qiv3::UI

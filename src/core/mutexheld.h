#pragma once

#include <QMutex>

namespace Kx::Qiv3 {

// For the preconditions of functions whose caller holds a mutex: whether
// some thread holds it. It cannot tell which thread, so it catches a caller
// that forgot the lock while no other thread held it.
inline bool isHeld(QMutex& mutex)
{
    if (!mutex.tryLock())
        return true;
    mutex.unlock();
    return false;
}

} // namespace Kx::Qiv3

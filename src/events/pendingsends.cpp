/*
 * Counts running sends under a mutex; waitForNone sleeps until none is left.
 */
#include "events/pendingsends.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

void PendingSends::begin()
{
    QMutexLocker lock(&m_mutex);
    ++m_running;
}

void PendingSends::end()
{
    QMutexLocker lock(&m_mutex);
    if (--m_running == 0)
        m_none.wakeAll();
}

void PendingSends::waitForNone()
{
    QMutexLocker lock(&m_mutex);
    // Waiting releases the mutex so end() can count down; each wake-up rechecks.
    while (m_running > 0)
        m_none.wait(&m_mutex);
}

} // namespace Kx::Qiv3::UI

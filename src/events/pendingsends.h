#pragma once

#include <QMutex>
#include <QWaitCondition>

namespace Kx::Qiv3::UI {

// The link sends running on the thread pool; the events model waits for
// them before it goes.
class PendingSends
{
public:
    void begin();
    void end();
    void waitForNone();

private:
    QMutex m_mutex;
    QWaitCondition m_none;
    int m_running = 0;
};

} // namespace Kx::Qiv3::UI

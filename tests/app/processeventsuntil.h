#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace Kx::Qiv3::Test {

// Serves the test thread's events (the queued signals of the workers) until
// the condition holds; false when it still does not after the timeout.
inline bool processEventsUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace Kx::Qiv3::Test

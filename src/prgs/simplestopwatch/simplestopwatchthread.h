#pragma once

#include "core/entities/entityptr.h"

#include <QMutex>
#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

// The worker of the simple stopwatch program. So far it keeps what the
// running-time display reads from another thread: the current start event
// and the time spent paused.
class SimpleStopwatchThread : public QObject
{
    Q_OBJECT

public:
    explicit SimpleStopwatchThread(QObject* parent = nullptr);

    Entities::EntityPtr<Entities::Event> startEvent() const;
    void setStartEvent(const Entities::EntityPtr<Entities::Event>& event);

    // Ticks the timing has been paused; they do not count as running time.
    qint64 pauseTicks() const { return m_pauseTicks.load(std::memory_order_relaxed); }
    void setPauseTicks(qint64 ticks) { m_pauseTicks.store(ticks, std::memory_order_relaxed); }

private:
    mutable QRecursiveMutex m_dataMutex;
    Entities::EntityPtr<Entities::Event> m_startEvent;
    std::atomic<qint64> m_pauseTicks{0};
};

} // namespace Kx::Qiv3::UI

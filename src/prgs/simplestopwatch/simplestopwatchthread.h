#pragma once

#include "core/entities/entityptr.h"

#include <QMutex>
#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

class PrgSimpleStopwatch;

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

    // The countdown value in ticks (the time a countdown counts down from).
    qint64 timeOffset() const { return m_timeOffset.load(std::memory_order_relaxed); }
    void setTimeOffset(qint64 ticks) { m_timeOffset.store(ticks, std::memory_order_relaxed); }
    // The time the stopwatch shows now, in ticks.
    qint64 currentTime() const { return m_currentTime.load(std::memory_order_relaxed); }
    void setCurrentTime(qint64 ticks) { m_currentTime.store(ticks, std::memory_order_relaxed); }

    // The last impulse the worker took for the current bib (null: none yet).
    Entities::EntityPtr<Entities::Event> currentEvent() const;
    void setCurrentEvent(const Entities::EntityPtr<Entities::Event>& event);

    // In the hippodrome configuration with a sequence chosen: whether the
    // impulse is the next passage of the sequence (it then gets the
    // position's lap, or the finish for the last point); every impulse is
    // taken as it is otherwise. Called on the event handler's thread.
    bool checkHippodromeEvent(Entities::EntityPtr<Entities::Event>& event, const PrgSimpleStopwatch& program) const;

    // The bib the stopwatch times; the worker starts with 1.
    uint bibNumber() const { return m_bibNumber.load(std::memory_order_relaxed); }
    void setBibNumber(uint bibNumber) { m_bibNumber.store(bibNumber, std::memory_order_relaxed); }

    // The stopwatch's state: 1 and 2 while it runs.
    int state() const { return m_state.load(std::memory_order_relaxed); }
    void setState(int state) { m_state.store(state, std::memory_order_relaxed); }

private:
    std::atomic<int> m_state{0};
    std::atomic<uint> m_bibNumber{1};
    mutable QRecursiveMutex m_dataMutex;
    Entities::EntityPtr<Entities::Event> m_startEvent;
    Entities::EntityPtr<Entities::Event> m_currentEvent;
    std::atomic<qint64> m_pauseTicks{0};
    std::atomic<qint64> m_timeOffset{0};
    std::atomic<qint64> m_currentTime{0};
};

} // namespace Kx::Qiv3::UI

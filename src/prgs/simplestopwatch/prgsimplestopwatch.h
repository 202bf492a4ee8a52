#pragma once

#include "core/ssenum.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class SimpleStopwatchThread;

// The program object of simple stopwatch races. So far it holds its worker,
// the settings the running-time display depends on and the two running-time
// refreshes.
class PrgSimpleStopwatch : public QObject
{
    Q_OBJECT

public:
    explicit PrgSimpleStopwatch(QObject* parent = nullptr);
    ~PrgSimpleStopwatch() override;

    SimpleStopwatchThread* simpleStopwatchThread() const { return m_simpleStopwatchThread.get(); }
    void setSimpleStopwatchThread(std::unique_ptr<SimpleStopwatchThread> worker);

    SSEnum::Configuration configuration() const { return m_configuration.load(std::memory_order_relaxed); }
    void setConfiguration(SSEnum::Configuration value) { m_configuration.store(value, std::memory_order_relaxed); }

    // The base time in ticks the running time starts from (negative: the
    // length of a countdown).
    qint64 baseTime() const { return m_baseTime.load(std::memory_order_relaxed); }
    void setBaseTime(qint64 ticks) { m_baseTime.store(ticks, std::memory_order_relaxed); }

    // The running-time refreshes, run by the scheduler every 100 ms: the
    // countdown one in the COUNTDOWN configuration, the stopwatch one in all
    // others. So far they only count their passes.
    void stopwatchRunningTimeCallback(uint slot);
    void countdownRunningTimeCallback(uint slot);
    uint stopwatchRefreshes() const { return m_stopwatchRefreshes.load(); }
    uint countdownRefreshes() const { return m_countdownRefreshes.load(); }

private:
    std::unique_ptr<SimpleStopwatchThread> m_simpleStopwatchThread;
    std::atomic<SSEnum::Configuration> m_configuration{SSEnum::NORMAL_MODE_CRONO_BASE};
    std::atomic<qint64> m_baseTime{0};
    std::atomic<uint> m_stopwatchRefreshes{0};
    std::atomic<uint> m_countdownRefreshes{0};
};

} // namespace Kx::Qiv3::UI

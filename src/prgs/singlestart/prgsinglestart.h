#pragma once

#include <QObject>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class LapThread;
class StartThread;
class StopThread;

// The program object of the single-start and group-start timing programs. It
// owns the three workers (start, lap and stop), each null until created, and
// the settings they read.
class PrgSingleStart : public QObject
{
    Q_OBJECT

public:
    explicit PrgSingleStart(QObject* parent = nullptr);
    ~PrgSingleStart() override;

    StartThread* startThread() const { return m_startThread.get(); }
    LapThread* lapThread() const { return m_lapThread.get(); }
    StopThread* stopThread() const { return m_stopThread.get(); }
    // Each replaces (and deletes) the worker held before.
    void setStartThread(std::unique_ptr<StartThread> worker);
    void setLapThread(std::unique_ptr<LapThread> worker);
    void setStopThread(std::unique_ptr<StopThread> worker);

    // Whether the stop worker picks the next athlete at the finish by itself.
    bool isStopAutoSearch() const { return m_isStopAutoSearch.load(std::memory_order_relaxed); }
    void setIsStopAutoSearch(bool value) { m_isStopAutoSearch.store(value, std::memory_order_relaxed); }

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTime(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

private:
    std::unique_ptr<StartThread> m_startThread;
    std::unique_ptr<LapThread> m_lapThread;
    std::unique_ptr<StopThread> m_stopThread;
    std::atomic<bool> m_isStopAutoSearch{true};
    std::atomic<uint> m_runningTimeRefreshes{0};
};

} // namespace Kx::Qiv3::UI

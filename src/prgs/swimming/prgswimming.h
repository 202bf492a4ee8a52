#pragma once

#include <QObject>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class SwimmingThread;

// The program object of swimming races. So far it holds its worker and the
// running-time refresh.
class PrgSwimming : public QObject
{
    Q_OBJECT

public:
    explicit PrgSwimming(QObject* parent = nullptr);
    ~PrgSwimming() override;

    SwimmingThread* swimmingThread() const { return m_swimmingThread.get(); }
    void setSwimmingThread(std::unique_ptr<SwimmingThread> worker);

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTimeSwimming(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

private:
    std::unique_ptr<SwimmingThread> m_swimmingThread;
    std::atomic<uint> m_runningTimeRefreshes{0};
};

} // namespace Kx::Qiv3::UI

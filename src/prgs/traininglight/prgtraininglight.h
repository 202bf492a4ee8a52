#pragma once

#include <QObject>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class TrainingLightThread;

// The program object of training light races. So far it holds its worker and
// the running-time refresh.
class PrgTrainingLight : public QObject
{
    Q_OBJECT

public:
    explicit PrgTrainingLight(QObject* parent = nullptr);
    ~PrgTrainingLight() override;

    TrainingLightThread* trainingLightThread() const { return m_trainingLightThread.get(); }
    void setTrainingLightThread(std::unique_ptr<TrainingLightThread> worker);

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTimeTrainingLight(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

private:
    std::unique_ptr<TrainingLightThread> m_trainingLightThread;
    std::atomic<uint> m_runningTimeRefreshes{0};
};

} // namespace Kx::Qiv3::UI

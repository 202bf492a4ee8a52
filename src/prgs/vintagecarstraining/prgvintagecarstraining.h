#pragma once

#include <QObject>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class VintageCarsTrainingThread;

// The program object of vintage cars training races. So far it holds its
// worker and the running-time refresh.
class PrgVintageCarsTraining : public QObject
{
    Q_OBJECT

public:
    explicit PrgVintageCarsTraining(QObject* parent = nullptr);
    ~PrgVintageCarsTraining() override;

    VintageCarsTrainingThread* vintageCarsTrainingThread() const { return m_vintageCarsTrainingThread.get(); }
    void setVintageCarsTrainingThread(std::unique_ptr<VintageCarsTrainingThread> worker);

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTimeVintageCarsTraining(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

private:
    std::unique_ptr<VintageCarsTrainingThread> m_vintageCarsTrainingThread;
    std::atomic<uint> m_runningTimeRefreshes{0};
};

} // namespace Kx::Qiv3::UI

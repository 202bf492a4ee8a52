#pragma once

#include "events/raceproperty.h"
#include "events/timingprogram.h"
#include "race/settingkey.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class TrainingLightThread;

// The program object of training light races. So far it holds its worker,
// its settings (kept per race) and the running-time refresh.
class PrgTrainingLight : public TimingProgram
{
    Q_OBJECT

    KX_RACE_PLAIN_PROPERTY(bool, isPrintAllNetTimesAtStop, setIsPrintAllNetTimesAtStop, true)
    KX_RACE_PLAIN_PROPERTY(qlonglong, confirmTimeStart, setConfirmTimeStart, 0)
    KX_RACE_PLAIN_PROPERTY(qlonglong, confirmTimeLap, setConfirmTimeLap, 0)
    KX_RACE_PLAIN_PROPERTY(qlonglong, confirmTimeStop, setConfirmTimeStop, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isShowInfo, setIsShowInfo, false)

public:
    explicit PrgTrainingLight(QObject* parent = nullptr);
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    bool showsEventInfo() const override { return isShowInfo(); }

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();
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

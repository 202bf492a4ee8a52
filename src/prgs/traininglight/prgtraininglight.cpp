#include "prgs/traininglight/prgtraininglight.h"

#include "prgs/traininglight/traininglightthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

namespace Kx::Qiv3::UI {

PrgTrainingLight::PrgTrainingLight(QObject* parent) : TimingProgram(parent) {}

QStringList PrgTrainingLight::publishedNames()
{
    return {QStringLiteral("prgTrainingLight")};
}

PrgTrainingLight::~PrgTrainingLight() = default;

const SettingKeys& PrgTrainingLight::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys{
        {"IsPrintAllNetTimesAtStop", "isPrintAllNetTimesAtStop", K::Bool, true},
        {"ConfirmTimeStart", "confirmTimeStart", K::LongLong, 0LL},
        {"ConfirmTimeLap", "confirmTimeLap", K::LongLong, 0LL},
        {"ConfirmTimeStop", "confirmTimeStop", K::LongLong, 0LL},
        {"IsShowInfo", "isShowInfo", K::Bool, false},
    };
    return keys;
}

void PrgTrainingLight::setTrainingLightThread(std::unique_ptr<TrainingLightThread> worker)
{
    m_trainingLightThread = std::move(worker);
}

void PrgTrainingLight::showRunningTimeTrainingLight(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

void PrgTrainingLight::saveSettings(RunningRace& race) const
{
    saveSettingKeys(race, *this, settingKeys());
}

void PrgTrainingLight::loadSettings(RunningRace& race, const QVariant& idRace)
{
    loadSettingKeys(race, idRace, *this, settingKeys());
}

} // namespace Kx::Qiv3::UI

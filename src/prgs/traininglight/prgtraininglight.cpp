#include "prgs/traininglight/prgtraininglight.h"

#include "core/tlenum.h"
#include "events/printoutput.h"
#include "prgs/traininglight/traininglightthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

namespace Kx::Qiv3::UI {

namespace {

const TrainingTwin TrainingLightTwin{
    "PrgTrainingLight", "trainingLightThread", "TL_TR", "TL_RA", TLEnum::TRAINING, TLEnum::RACE, true, false, true,
};

} // namespace

PrgTrainingLight::PrgTrainingLight(RunningRace* race, QObject* parent) : PrgTraining(TrainingLightTwin, race, parent)
{
}

PrgTrainingLight::~PrgTrainingLight()
{
    closeBeforeDerivedGoes();
}

QStringList PrgTrainingLight::publishedNames()
{
    return {QStringLiteral("prgTrainingLight")};
}

const SettingKeys& PrgTrainingLight::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys{
        {"IsPrintAllNetTimesAtStop", "isPrintAllNetTimesAtStop", K::Bool, false},
        {"ConfirmTimeStart", "confirmTimeStart", K::LongLong, qlonglong(DefaultConfirmTimeStart)},
        {"ConfirmTimeLap", "confirmTimeLap", K::LongLong, qlonglong(DefaultConfirmTimeLap)},
        {"ConfirmTimeStop", "confirmTimeStop", K::LongLong, qlonglong(DefaultConfirmTimeStop)},
        {"IsShowInfo", "isShowInfo", K::Bool, false},
    };
    return keys;
}

void PrgTrainingLight::saveSettings(RunningRace& race) const
{
    saveSettingKeys(race, *this, settingKeys());
}

void PrgTrainingLight::loadSettings(RunningRace& race, const QVariant& idRace)
{
    loadSettingKeys(race, idRace, *this, settingKeys());
}

TrainingLightThread* PrgTrainingLight::trainingLightThread() const
{
    return static_cast<TrainingLightThread*>(worker());
}

void PrgTrainingLight::setTrainingLightThread(std::unique_ptr<TrainingLightThread> worker)
{
    setWorker(std::move(worker));
}

ProgramWorker* PrgTrainingLight::createWorker(QObject* form)
{
    return new TrainingLightThread(this, form, nullptr);
}

void PrgTrainingLight::printConfigurationSection(PrintOutput& printer) const
{
    printer.printTrainingLightConfiguration(
        {isPrintAllNetTimesAtStop(), confirmTimeStart(), confirmTimeLap(), confirmTimeStop()});
}

void PrgTrainingLight::showRunningTimeTrainingLight(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

} // namespace Kx::Qiv3::UI

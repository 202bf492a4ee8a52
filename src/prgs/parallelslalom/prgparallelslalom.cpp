#include "prgs/parallelslalom/prgparallelslalom.h"

#include "prgs/parallelslalom/parallelslalomthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

namespace Kx::Qiv3::UI {

PrgParallelSlalom::PrgParallelSlalom(QObject* parent) : PrgBaseDual(parent) {}

QStringList PrgParallelSlalom::publishedNames()
{
    return {QStringLiteral("prgParallelSlalom"), QStringLiteral("prgBaseDual")};
}

PrgParallelSlalom::~PrgParallelSlalom() = default;

const SettingKeys& PrgParallelSlalom::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys = baseSettingKeys() + SettingKeys{
        {"StartMode", "startMode", K::Long32, int(PSEnum::START_SDOPPIATO)},
        {"DragsterMode", "dragsterMode", K::Long32, int(PSEnum::DRAGSTER_PARTENZA_SPORT)},
        {"IsStartLikeStop", "isStartLikeStop", K::FlagNumber, false},
    };
    return keys;
}

void PrgParallelSlalom::setParallelSlalomThread(std::unique_ptr<ParallelSlalomThread> worker)
{
    m_parallelSlalomThread = std::move(worker);
}

void PrgParallelSlalom::setConfiguration(PSEnum::Configuration value)
{
    if (m_configuration.exchange(value, std::memory_order_relaxed) == value)
        return;
    emit configurationChanged();
}

void PrgParallelSlalom::showRunningTime(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

const TrackStarts* PrgParallelSlalom::trackStarts() const
{
    return m_parallelSlalomThread ? &m_parallelSlalomThread->trackStarts() : nullptr;
}

void PrgParallelSlalom::saveSettings(RunningRace& race) const
{
    race.saveLapToBeStop();
    saveSettingKeys(race, *this, settingKeys());
}

void PrgParallelSlalom::loadSettings(RunningRace& race, const QVariant& idRace)
{
    race.loadLapToBeStop(idRace, 0);
    loadSettingKeys(race, idRace, *this, settingKeys());
}

} // namespace Kx::Qiv3::UI

#include "prgs/dualtimer/prgdualtimer.h"

#include "prgs/dualtimer/dualtimerthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

namespace Kx::Qiv3::UI {

PrgDualTimer::PrgDualTimer(QObject* parent) : PrgBaseDual(parent) {}

QStringList PrgDualTimer::publishedNames()
{
    return {QStringLiteral("prgDualTimer"), QStringLiteral("prgBaseDual")};
}

PrgDualTimer::~PrgDualTimer() = default;

const SettingKeys& PrgDualTimer::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys = baseSettingKeys() + SettingKeys{
        {"TimeLapBlocked", "timeLapBlocked", K::Int, 10},
        {"IsHandleHalfTurn", "isHandleHalfTurn", K::Bool, false},
        {"IsChangeTrackAfterStart", "isChangeTrackAfterStart", K::Bool, false},
        {"IsUseBibNumberInFlag", "isUseBibNumberInFlag", K::Bool, false},
        {"IsReverseTrack", "isReverseTrack", K::Bool, false},
    };
    return keys;
}

void PrgDualTimer::setDualTimerThread(std::unique_ptr<DualTimerThread> worker)
{
    m_dualTimerThread = std::move(worker);
}

void PrgDualTimer::showRunningTimeDualTimer(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

const TrackStarts* PrgDualTimer::trackStarts() const
{
    return m_dualTimerThread ? &m_dualTimerThread->trackStarts() : nullptr;
}

void PrgDualTimer::saveSettings(RunningRace& race) const
{
    race.saveLapToBeStop();
    saveSettingKeys(race, *this, settingKeys());
}

// A dual timer race times four laps unless told otherwise.
void PrgDualTimer::loadSettings(RunningRace& race, const QVariant& idRace)
{
    constexpr uint DualTimerLaps = 4;
    race.loadLapToBeStop(idRace, DualTimerLaps);
    loadSettingKeys(race, idRace, *this, settingKeys());
}

boost::optional<DualLanes::QueuedTrack> PrgDualTimer::firstQueuedTrack(bool finishes) const
{
    const DualTimerItemsListModelEx& items = finishes ? stopItems() : lapItems();
    const DualTimerItemsListModelEx::ItemPtr first = items.get(0);
    if (!first)
        return boost::none;
    QueuedTrack queued;
    queued.track = int(first->QueueIndex()) + 1;
    const bool oddTrack = queued.track == 1 || queued.track == 3;
    queued.handedOver = isHandleHalfTurn() && (finishes ? isChangeTrackAfterStart() != oddTrack
                                                        : isChangeTrackAfterStart() == oddTrack);
    return queued;
}

} // namespace Kx::Qiv3::UI

#include "prgs/singlestart/prgsinglestart.h"

#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"

namespace Kx::Qiv3::UI {

PrgSingleStart::PrgSingleStart(QObject* parent) : QObject(parent) {}

PrgSingleStart::~PrgSingleStart() = default;

const SettingKeys& PrgSingleStart::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys{
        {"IsLockKeyDeleteEvent", "isLockKeyDeleteEvent", K::Bool, false},
        {"IsBreakLineAfterEvent", "isBreakLineAfterEvent", K::Bool, false},
        {"IsDisplayboardActiveInEditMenu", "isDisplayboardActiveInEditMenu", K::Bool, false},
        {"LastLapsMode", "lastLapsMode", K::Long32, int(Qiv3Enum::NO_TAKE_LAPS)},
        {"IsPrintAllNetTimesAtStop", "isPrintAllNetTimesAtStop", K::Bool, true},
        {"IsReferenceTimeGundersen", "isReferenceTimeGundersen", K::Bool, false},
        {"IsAutoStartStopChange", "isAutoStartStopChange", K::Bool, true},
        {"StopToIncreaseRun", "stopToIncreaseRun", K::UInt, 0U},
        {"IsShowRankLap", "isShowRankLap", K::Bool, false},
        {"IsStartAutoSearch", "isStartAutoSearch", K::Bool, false},
        {"IsLapAutoSearch", "isLapAutoSearch", K::Bool, false},
        {"IsStopAutoSearch", "isStopAutoSearch", K::Bool, true},
        {"IsStopAutoStore", "isStopAutoStore", K::Bool, false},
        {"StopEditTime", "stopEditTime", K::UInt, 500U},
        {"LapEditTime", "lapEditTime", K::UInt, 500U},
        {"LapDisplayTime", "lapDisplayTime", K::UInt, 500U},
        {"IsLapAutoStore", "isLapAutoStore", K::FlagNumber, false},
        {"LapMode", "lapMode", K::Long32, int(SIEnum::LAP_MODE_AUTO)},
        {"AutoSkip", "autoSkip", K::Long32, int(SIEnum::NO_AUTOSKIP)},
        {"StartEditTime", "startEditTime", K::UInt, 600U},
    };
    return keys;
}

void PrgSingleStart::setStartThread(std::unique_ptr<StartThread> worker)
{
    m_startThread = std::move(worker);
}

void PrgSingleStart::setLapThread(std::unique_ptr<LapThread> worker)
{
    m_lapThread = std::move(worker);
}

void PrgSingleStart::setStopThread(std::unique_ptr<StopThread> worker)
{
    m_stopThread = std::move(worker);
}

void PrgSingleStart::showRunningTime(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

} // namespace Kx::Qiv3::UI

#include "prgs/swimming/prgswimming.h"

#include "prgs/swimming/swimmingthread.h"

namespace Kx::Qiv3::UI {

PrgSwimming::PrgSwimming(QObject* parent) : QObject(parent) {}

PrgSwimming::~PrgSwimming() = default;

// "IsAssignRowingEventsOnlyToCurrentRun" is not among them: its default
// depends on the configuration.
const SettingKeys& PrgSwimming::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys{
        {"IsSessionConfigured", "isSessionConfigured", K::Bool, false},
        {"TimeFalseStartAnte", "timeFalseStartAnte", K::LongLong, 1000LL},
        {"TimeFalseStartPost", "timeFalseStartPost", K::LongLong, 125LL},
        {"PoolLength", "poolLength", K::UInt, 25U},
        {"IsUsingBibNumbers", "isUsingBibNumbers", K::Bool, false},
        {"IsPrintHeader", "isPrintHeader", K::Bool, false},
        {"TotalSides", "totalSides", K::UInt, 1U},
        {"DeltaManual", "deltaManual", K::LongLong, 0LL},
        {"AutoManual", "autoManual", K::LongLong, 0LL},
        {"AutoTouchpad", "autoTouchpad", K::LongLong, 0LL},
        {"IsPrintManualTime", "isPrintManualTime", K::Bool, true},
        {"IsPrintTimeDifference", "isPrintTimeDifference", K::Bool, false},
        {"IsPrintComplete", "isPrintComplete", K::Bool, false},
        {"IsUsingSpecialLength", "isUsingSpecialLength", K::Bool, false},
        {"IsLaneNumberFrom0", "isLaneNumberFrom0", K::Bool, false},
        {"IsDirectionRightToLeft", "isDirectionRightToLeft", K::Bool, false},
        {"IsBottomToTop", "isBottomToTop", K::Bool, false},
        {"IsPrintSkippedTimes", "isPrintSkippedTimes", K::Bool, true},
        {"IsArmedStartEnabled", "isArmedStartEnabled", K::Bool, false},
        {"IsStaticRankingOnDisplayboard", "isStaticRankingOnDisplayboard", K::Bool, false},
    };
    return keys;
}

void PrgSwimming::setSwimmingThread(std::unique_ptr<SwimmingThread> worker)
{
    m_swimmingThread = std::move(worker);
}

int PrgSwimming::getLaneSide(uint run, uint lane) const
{
    if (!m_swimmingThread)
        return 0;
    return SwimmingThread::laneSide(m_swimmingThread->swimmingHeat(run), lane, totalSides());
}

void PrgSwimming::showRunningTimeSwimming(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

} // namespace Kx::Qiv3::UI

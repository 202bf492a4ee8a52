#include "events/laneheats.h"

#include "core/qiv3enum.h"

namespace Kx::Qiv3::UI {

int LaneHeats::laneSide(const SwimmingHeat& heat, uint lane, uint sides)
{
    if (sides < 2 || lane < 1 || lane > uint(LaneCount))
        return 0;
    const uint laps = heat.lanes[size_t(lane - 1)].maxLaps();
    if (laps == Qiv3Enum::QSTOP)
        return 0;
    return int((laps ^ heat.totalLaps) & 1U);
}

} // namespace Kx::Qiv3::UI

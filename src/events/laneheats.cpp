#include "events/laneheats.h"

#include "core/qiv3enum.h"
#include "core/swenum.h"

namespace Kx::Qiv3::UI {

int LaneHeats::laneSide(const SwimmingHeat& heat, uint lane, uint sides)
{
    if (lane < 1 || lane > uint(LaneCount))
        return 0;
    return sideAfterLaps(heat.lanes[size_t(lane - 1)].maxLaps(), heat.totalLaps, sides);
}

// A lane without laps is at the end opposite to the finish when the race
// has an odd lap count: its first lap ends at the finish.
int LaneHeats::sideAfterLaps(uint laps, uint totalLaps, uint sides)
{
    if (sides < 2 || laps == Qiv3Enum::QSTOP)
        return 0;
    return int((laps ^ totalLaps) & 1U);
}

bool LaneHeats::isSwimmingWord(uint sideWord)
{
    return (sideWord & SWEnum::FLAG_LANE_PARTITA) && !(sideWord & SWEnum::FLAG_LANE_ARMATA);
}

uint LaneHeats::shownPlace(uint stored)
{
    constexpr uint placeBase = 10;
    if (stored == 0)
        return 0;
    const uint digit = stored % placeBase;
    return digit == 0 ? placeBase : digit;
}

} // namespace Kx::Qiv3::UI

#pragma once

#include "core/swenum.h"
#include "events/laneheats.h"

// The lanes of a heat record as the swimming program edits them.
namespace Kx::Qiv3::UI::SwimmingLanes {

constexpr uint FirstLane = 1;
constexpr uint LastLane = SWEnum::QMAX_CORSIE;
// The record of the session: the lanes in use of every heat.
constexpr uint SessionRun = 0;

inline bool isLane(uint lane)
{
    return lane >= FirstLane && lane <= LastLane;
}

inline void setOrClear(uint& word, uint bits, bool set)
{
    word = set ? word | bits : word & ~bits;
}

// Both sides' words of the lane.
inline void setLaneBits(LaneHeats::Lane& lane, uint bits, bool set)
{
    setOrClear(lane.flags, bits, set);
    setOrClear(lane.flags2, bits, set);
}

inline LaneHeats::Lane& laneOf(LaneHeats::SwimmingHeat& heat, uint lane)
{
    return heat.lanes[size_t(lane - 1)];
}

inline const LaneHeats::Lane& laneOf(const LaneHeats::SwimmingHeat& heat, uint lane)
{
    return heat.lanes[size_t(lane - 1)];
}

// In use: the first side's word says so.
inline bool isLaneInUse(const LaneHeats::SwimmingHeat& heat, uint lane)
{
    return (laneOf(heat, lane).flags & SWEnum::FLAG_LANE_PRESENTE) != 0;
}

} // namespace Kx::Qiv3::UI::SwimmingLanes

#include "prgs/swimming/swimminglaps.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "core/timingconstants.h"

#include <algorithm>

namespace Kx::Qiv3::UI {

// The start ends nowhere: it counts at side 0, whereas a lane that has
// counted no lap yet is at the end its first lap starts from.
int SwimmingLaps::sideOfLap(const LaneHeats::SwimmingHeat& heat, uint lap, uint sides)
{
    return lap == 0 ? 0 : LaneHeats::sideAfterLaps(lap, heat.totalLaps, sides);
}

uint SwimmingLaps::maxLaps(const LaneHeats::SwimmingHeat& heat, uint lane)
{
    return isLane(lane) ? heat.lanes[size_t(lane - 1)].maxLaps() : 0;
}

uint SwimmingLaps::maxManualLaps(const LaneHeats::SwimmingHeat& heat, uint lane)
{
    if (!isLane(lane))
        return 0;
    const auto& manual = heat.lanes[size_t(lane - 1)].manualLaps;
    return std::max(manual[0], manual[1]);
}

int SwimmingLaps::laneSide(const LaneHeats::SwimmingHeat& heat, uint lane, uint sides)
{
    return LaneHeats::laneSide(heat, lane, sides);
}

int SwimmingLaps::manualLaneSide(const LaneHeats::SwimmingHeat& heat, uint lane, uint sides)
{
    return isLane(lane) ? LaneHeats::sideAfterLaps(maxManualLaps(heat, lane), heat.totalLaps, sides) : 0;
}

// With two sides the laps alternate between the ends: a side's next lap is
// two after its own last one unless the other end has counted further (a
// missed touch there), then one after the other end's.
uint SwimmingLaps::next(std::array<uint, 2>& counters, int side, uint sides, uint totalLaps, bool store)
{
    if (side != 0 && side != 1)
        return 0;
    uint lap = 0;
    if (sides < 2) {
        lap = counters[0] + 1;
    } else {
        const uint own = counters[size_t(side)];
        const uint other = counters[size_t(1 - side)];
        if (own == 0 && other == 0)
            lap = (side == 0) == ((totalLaps & 1U) != 0) ? 1 : 2;
        else if (own != 0 && other < own)
            lap = own + 2;
        else
            lap = other + 1;
    }
    if (store)
        counters[size_t(sides < 2 ? 0 : side)] = lap;
    return lap;
}

uint SwimmingLaps::nextLap(LaneHeats::SwimmingHeat& heat, uint lane, int side, uint sides, bool store)
{
    return isLane(lane) ? next(heat.lanes[size_t(lane - 1)].laps, side, sides, heat.totalLaps, store) : 0;
}

uint SwimmingLaps::nextManualLap(LaneHeats::SwimmingHeat& heat, uint lane, int side, uint sides, bool store)
{
    return isLane(lane) ? next(heat.lanes[size_t(lane - 1)].manualLaps, side, sides, heat.totalLaps, store) : 0;
}

int SwimmingLaps::expectedSide(qint64 eventFlags, const LaneHeats::SwimmingHeat* heat, uint lane, uint sides,
                               bool isRowing)
{
    if (isRowing)
        return 0;
    if (eventFlags & Side1Bit)
        return 1;
    if ((eventFlags & Side0Bit) || !heat || !isLane(lane) || sides < 2)
        return 0;
    // The next touch comes at the end opposite to where the lane is; a lane
    // counted as finished (QSTOP) is expected back at side 1.
    const uint laps = maxLaps(*heat, lane);
    return laps == uint(Qiv3Enum::QSTOP) || LaneHeats::sideAfterLaps(laps, heat->totalLaps, sides) == 0 ? 1 : 0;
}

// --- The arming of a lane side ---

bool SwimmingLaps::isLastLap(uint laps, uint totalLaps)
{
    return laps == totalLaps || laps == uint(Qiv3Enum::QSTOP);
}

Entities::EntityPtr<Entities::Event> SwimmingLaps::rearmReference(const LaneHeats::SwimmingHeat& heat, uint lane,
                                                                   int side, bool& inserted)
{
    const LaneHeats::Lane& record = heat.lanes[size_t(lane - 1)];
    const auto& touch = record.touchEvent[size_t(side)];
    inserted = false;
    if (record.laps[size_t(side)] != 0 && touch) {
        // The operator's inserted laps carry the forced-write bit.
        inserted = (touch->Flag() & EventFlags::FORCE_WRITE_FLAG) != 0;
        return touch;
    }
    return heat.startEvent;
}

bool SwimmingLaps::rearmSide(LaneHeats::SwimmingHeat& heat, uint lane, int side, uint sides, qint64 now)
{
    if (!isLane(lane) || side < 0 || side > 1 || !heat.startEvent)
        return false;
    bool inserted = false;
    const auto reference = rearmReference(heat, lane, side, inserted);
    if (!reference || !reference->Ticks() || *reference->Ticks() > now)
        return false;
    LaneHeats::Lane& record = heat.lanes[size_t(lane - 1)];
    uint& word = side == 0 ? record.flags : record.flags2;
    word &= ~uint(SWEnum::FLAG_LANE_IN_ARRIVO);
    if (isLastLap(record.laps[size_t(side)], heat.totalLaps)) {
        word = (word & ~uint(SWEnum::FLAG_LANE_ARMATA)) | SWEnum::FLAG_LANE_ARRIVATA;
        return false;
    }
    word &= ~uint(SWEnum::FLAG_LANE_ARRIVATA);
    if (!inserted && now - *reference->Ticks() < heat.rearmTime * TicksPerSecond) {
        word &= ~uint(SWEnum::FLAG_LANE_ARMATA);
        return false;
    }
    const bool armedNow = !(word & SWEnum::FLAG_LANE_ARMATA);
    if (armedNow)
        word |= SWEnum::FLAG_LANE_ARMATA | SWEnum::FLAG_LANE_PRIMO_IMPULSO;
    if (nextLap(heat, lane, side, sides, false) == heat.totalLaps)
        word |= SWEnum::FLAG_LANE_IN_ARRIVO;
    return armedNow;
}

bool SwimmingLaps::isInRearmTime(const LaneHeats::SwimmingHeat& heat, uint lane, int side, qint64 ticks)
{
    if (!isLane(lane) || side < 0 || side > 1 || !heat.startEvent)
        return true;
    bool inserted = false;
    const auto reference = rearmReference(heat, lane, side, inserted);
    if (!reference || !reference->Ticks() || ticks < *reference->Ticks())
        return true;
    if (isLastLap(heat.lanes[size_t(lane - 1)].laps[size_t(side)], heat.totalLaps))
        return true;
    if (inserted)
        return false;
    return ticks - *reference->Ticks() < heat.rearmTime * TicksPerSecond;
}

} // namespace Kx::Qiv3::UI

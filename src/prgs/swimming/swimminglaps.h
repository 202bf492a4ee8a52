#pragma once

#include "events/laneheats.h"

#include <QtGlobal>

namespace Kx::Qiv3::UI {

// The pool ends and lap numbers of a heat's lanes, on a copy of the heat
// record: the side a lap ends on, the side a lane is at, the next lap of a
// lane side and the side the next impulse of a lane is expected at. The
// worker calls them on its race memory under the memory lock; readers on
// other threads call them on their own copies.
//
// sides is the pool's count of timed ends (1 or 2). Side 0 is the end where
// the last lap ends, side 1 the opposite end.
class SwimmingLaps
{
public:
    // The side bits of an impulse's flag word: bit 28 side 0, bit 29 side 1.
    static constexpr qint64 Side0Bit = qint64(1) << 28;
    static constexpr qint64 Side1Bit = qint64(1) << 29;

    // The side where the lap ends: 0 with one side and for the start (0)
    // and the last lap counted as QSTOP.
    static int sideOfLap(const LaneHeats::SwimmingHeat& heat, uint lap, uint sides);
    // The laps the lane counted, the larger of its two sides; 0 for a lane
    // outside 1 to 10.
    static uint maxLaps(const LaneHeats::SwimmingHeat& heat, uint lane);
    static uint maxManualLaps(const LaneHeats::SwimmingHeat& heat, uint lane);
    // The side the lane is at after its latest lap (official or manual).
    static int laneSide(const LaneHeats::SwimmingHeat& heat, uint lane, uint sides);
    static int manualLaneSide(const LaneHeats::SwimmingHeat& heat, uint lane, uint sides);
    // The lap the next touch of the lane side counts; store writes it into
    // the side's counter. 0 for a lane outside 1 to 10 or a side other than
    // 0 and 1.
    static uint nextLap(LaneHeats::SwimmingHeat& heat, uint lane, int side, uint sides, bool store);
    static uint nextManualLap(LaneHeats::SwimmingHeat& heat, uint lane, int side, uint sides, bool store);
    // The side the lane's next impulse is expected at: the impulse's own
    // side bit when it has one; else, with two sides, the end opposite to
    // where the lane is. No heat (no run) or no lane gives side 0, as does a
    // rowing course.
    static int expectedSide(qint64 eventFlags, const LaneHeats::SwimmingHeat* heat, uint lane, uint sides,
                            bool isRowing);

    // The arming of a lane side brought up to now: armed (with the first of
    // the three manual impulses expected) once the heat's rearm time has
    // passed since the side's last touch, the start before any, and at once
    // after a lap the operator inserted; marked as coming in when its next
    // lap is the last, and finished once it counted the last. Nothing
    // without a start or before the reference. True when the side was
    // armed just now.
    static bool rearmSide(LaneHeats::SwimmingHeat& heat, uint lane, int side, uint sides, qint64 now);
    // Whether a touch of the lane side at ticks lies in its hold-off, and
    // so is to be ignored: before the side's last touch (the start), within
    // the rearm time after it, or after the side's last lap.
    static bool isInRearmTime(const LaneHeats::SwimmingHeat& heat, uint lane, int side, qint64 ticks);

private:
    // The side's last touch, or the heat's start before any; the inserted
    // mark tells a lap the operator inserted.
    static Entities::EntityPtr<Entities::Event> rearmReference(const LaneHeats::SwimmingHeat& heat, uint lane,
                                                                int side, bool& inserted);
    static bool isLastLap(uint laps, uint totalLaps);
    static bool isLane(uint lane) { return lane >= 1 && lane <= uint(LaneHeats::LaneCount); }
    static uint next(std::array<uint, 2>& counters, int side, uint sides, uint totalLaps, bool store);
};

} // namespace Kx::Qiv3::UI

#pragma once

#include "core/eventflags.h"
#include "events/displayboardcommand.h"
#include "events/duallanes.h"

#include <boost/optional.hpp>

// How a dual-lane program's board command names its tracks and their state,
// as every two-track page reads it.

namespace Kx::Qiv3::UI::TwoTrackStatus {

constexpr uint RedTrack = uint(EventFlags::QPISTA_R);
constexpr uint BlueTrack = uint(EventFlags::QPISTA_B);
constexpr uint NoTrackAthlete = DisplayboardCommand::NO_TRACK_ATHLETE;
constexpr uint RunningTrack = uint(DualLanes::TrackRunning);
constexpr uint StoppedTrack = uint(DualLanes::TrackStopped);

inline bool isSet(const boost::optional<uint>& status, uint value)
{
    return status && *status == value;
}

} // namespace Kx::Qiv3::UI::TwoTrackStatus

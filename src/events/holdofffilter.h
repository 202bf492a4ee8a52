#pragma once

#include "core/entities/entityptr.h"
#include "core/timingconstants.h"

#include <QMap>
#include <QVariant>

#include <boost/optional.hpp>

#include <functional>
#include <tuple>

namespace Kx::Qiv3::UI {

class RaceState;

// Refuses an impulse that comes too soon after the previous one of the same
// line: per bib number and physical channel, and for radio devices with an
// id of their own also per device, logical channel and bib. The lengths come
// from the open race (its per-channel table, the PC-online fast tubes, the
// stopwatch's minimum spacing); without a race every line has
// NoRaceHoldoffTicks. The memory outlives races: nothing clears it once it
// is seeded.
class HoldoffFilter
{
public:
    // An impulse this far before the previous one (one second) follows a
    // clock change and starts afresh.
    static constexpr qint64 ClockChangeTicks = TicksPerSecond;


    // True when the impulse is accepted; it is then the line's new
    // reference. delta (may be null) receives the spacing from the previous
    // impulse when the stopwatch's minimum spacing was checked.
    bool checkHoldoff(qint64 ticks, int physicalChannel, int logicalChannel, const QVariant& bibNumber,
                      const boost::optional<qint64>& deviceId, boost::optional<qint64>* delta,
                      const RaceState* race);

    // Whether the hold-off is checked at all: always for radio lines,
    // otherwise not for a line of a family whose hold-off the device has
    // switched off (isFamilySwitchedOff(family) true).
    static bool isHoldoffApplicable(int logicalChannel, int physicalChannel, const RaceState* race,
                                    const std::function<bool(int family)>& isFamilySwitchedOff);

    // Seeds the memory from the kept raw records: each confirmed one earlier
    // than now is the last impulse of its bib and line (and of its device).
    void seed(const Entities::EntityList<Entities::Event>& rawRecords, qint64 now);

    // The last accepted ticks of a bib on a line; 0 when none.
    qint64 lastTicks(int bibNumber, int physicalChannel) const;

private:
    static qint64 holdoffLength(int physicalChannel, int logicalChannel, const RaceState* race);

    QMap<std::pair<int, int>, qint64> m_lastTicksByBibChannel;
    QMap<std::tuple<qint64, int, int>, qint64> m_lastTicksByDevice;
};

} // namespace Kx::Qiv3::UI

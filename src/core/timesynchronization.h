#pragma once

#include <QtGlobal>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The values of one clock synchronisation as the time base hands them to the
// application object: where it came from (Qiv3Enum::SynchronizationOrigin),
// when it happened in ticks, by how many ticks the clock was moved, and the
// origin of the source that it was taken from.
struct TimeSynchronization
{
    int origin = 0;
    qint64 timestamp = 0;
    boost::optional<qint64> offset;
    boost::optional<int> sourceOrigin;

    bool operator==(const TimeSynchronization& other) const
    {
        return origin == other.origin && timestamp == other.timestamp && offset == other.offset
               && sourceOrigin == other.sourceOrigin;
    }
};

} // namespace Kx::Qiv3::UI

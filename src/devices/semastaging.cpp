// The per-track start records of the start light in a two-lane race.
#include "devices/sema.h"

namespace Kx::Qiv3::UI {

void Sema::setTrackStart(int track, const boost::optional<qint64>& ticks)
{
    if (track == 1 || track == 2)
        m_trackStarts[track - 1].set(ticks);
}

boost::optional<qint64> Sema::trackStart(int track) const
{
    return track == 1 || track == 2 ? m_trackStarts[track - 1].get() : boost::none;
}

void Sema::clearTrackStarts()
{
    for (auto& start : m_trackStarts)
        start.set(boost::none);
}

} // namespace Kx::Qiv3::UI

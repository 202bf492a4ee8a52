// The per-track start records of the start light in a two-lane race.
#include "devices/sema.h"

#include "core/entities/event.h"
#include "events/displayboardcommand.h"

namespace Kx::Qiv3::UI {

boost::optional<uint> Sema::trackAthlete(const boost::optional<uint>& bibNumber)
{
    if (bibNumber && *bibNumber == DisplayboardCommand::NO_TRACK_ATHLETE)
        return boost::none;
    return bibNumber;
}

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

// The parallel slalom's worker judges its own track: its bib, run and start.
int Sema::checkDualStart(const Entities::EntityPtr<Entities::Event>& impulse, int mode, uint bibNumber, uint run,
                         const Entities::EntityPtr<Entities::Event>& trackStart, boost::optional<qint64>* reaction1,
                         boost::optional<qint64>* reaction2)
{
    Q_UNUSED(mode)
    Q_UNUSED(reaction1)
    Q_UNUSED(reaction2)
    Competitor own;
    own.bibNumber = trackAthlete(bibNumber);
    own.run = int(run);
    return checkEventCore(impulse, own, trackStart) ? 1 : 0;
}

} // namespace Kx::Qiv3::UI

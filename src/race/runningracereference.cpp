// The reference data of a course taken from one athlete's run.
#include "race/runningrace.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"
#include "events/eventtimesrules.h"

namespace Kx::Qiv3::UI {

namespace {

// Events that never give a reference: annulled, speed, disqualified,
// skipped and skipped-lap events.
constexpr qint64 NotAReference =
    EventFlags::ANN_FLAG | EventFlags::SPEED_BIT_FLAG | EventFlags::SQ_FLAG | EventFlags::SKIPPED_FLAGS;
constexpr qint64 LapFlag = EventFlags::LAP_BIT_FLAG;
constexpr qint64 StopFlag = EventFlags::STOP_BIT_FLAG;

// The net time of the athlete's event on the channel; none when the athlete
// has no such event or it has no net time.
boost::optional<qint64> netTimeOn(EventsListModelEx& events, const RunningRace& race, uint bibNumber, uint run,
                                  uint channel, qint64 andMask)
{
    const EventSearch search(events, &race);
    EventFilter filter = TimeRules::channelFilter(search, bibNumber, run, channel, NotAReference, false);
    filter.andMask = andMask;
    const EventsListModelEx::EventPtr event = events.find(filter, false);
    if (!event)
        return boost::none;
    EventTimes times;
    events.calcTimes(event->idEvent(), bibNumber, run, channel, event, 0, &times);
    return times.netTime;
}

} // namespace

bool RunningRace::importReferenceData(int bibNumber, int run, int seconds)
{
    EventsListModelEx* events = eventsModel();
    if (!events || bibNumber <= 0 || run < 0)
        return false;
    const uint bib = uint(bibNumber);
    QMap<int, ReferenceData> imported;
    const boost::optional<uint> lastLap = events->getMaxLogicalChannel(uint(run), bib, NotAReference, LapFlag);
    for (uint channel = 1; lastLap && channel <= *lastLap; ++channel) {
        if (const auto time = netTimeOn(*events, *this, bib, uint(run), channel, LapFlag))
            imported.insert(int(channel), {*time, seconds, seconds});
    }
    if (const auto time = netTimeOn(*events, *this, bib, uint(run), Qiv3Enum::QSTOP, StopFlag))
        imported.insert(int(Qiv3Enum::QSTOP), {*time, seconds, seconds});
    if (imported.isEmpty())
        return false;
    m_referenceData.replace(imported);
    saveReferenceData();
    return true;
}

} // namespace Kx::Qiv3::UI

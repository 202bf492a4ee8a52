#pragma once

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"

// The athletes who arrived last in a run, as the pages that show them find
// them: the run's finishes from the latest backwards, without the stops
// that did not end a run.

namespace Kx::Qiv3::UI::ArrivalSearch {

// Stops that did not end a run: annulled, not arrived, disqualified; in the
// other programs also not started and skipped.
constexpr qint64 ShowJumpingNotArrived = EventFlags::ANN_FLAG | EventFlags::NA_FLAG | EventFlags::SQ_FLAG;
constexpr qint64 NotArrivedButDisqualified = EventFlags::ANN_FLAG | EventFlags::NP_FLAG | EventFlags::NA_FLAG
                                             | EventFlags::SKIPPED_FLAG | EventFlags::SKIPPED_LAP_FLAG;
constexpr qint64 NotArrived = NotArrivedButDisqualified | EventFlags::SQ_FLAG;

// The flags of the stops that are no arrival in the program; a page may
// count the disqualified as arrived outside show jumping.
inline qint64 notArrivedFlags(int programType, bool disqualifiedArrive)
{
    if (programType == RaceParameters::ShowJumpingProgram)
        return ShowJumpingNotArrived;
    return disqualifiedArrive ? NotArrivedButDisqualified : NotArrived;
}

// A backward search from the latest event for the finishes of the run (0:
// of every run) that carry none of the excluded flags.
inline EventFilter finishesOfRun(const EventSearch& search, uint run, qint64 excluded)
{
    EventFilter filter;
    search.clearFilter(filter, true);
    filter.logicalChannel = Qiv3Enum::QSTOP;
    filter.run = run;
    filter.nandMask = excluded;
    return filter;
}

// The finish the filter meets before the one given; null when none.
inline EventSearch::EventPtr previousFinish(const EventSearch& search, EventFilter& filter,
                                           const EventSearch::EventPtr& from)
{
    filter.cursor = search.move(from, -1);
    return filter.cursor ? search.find(filter, false) : EventSearch::EventPtr();
}

} // namespace Kx::Qiv3::UI::ArrivalSearch

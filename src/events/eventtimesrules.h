#pragma once

// The masks and constants the time computations of the events list model
// share (net time, laps, penalties, totals, show jumping).

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/timingprogram.h"
#include "events/racestate.h"

#include <limits>

namespace Kx::Qiv3::UI::TimeRules {

using namespace EventFlags;

// Annulled or skipped: never part of a result.
constexpr qint64 VOID_MASK = ANN_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG;
constexpr qint64 VOID_OR_SPEED_MASK = VOID_MASK | SPEED_BIT_FLAG;
// Besides, not started or disqualified.
constexpr qint64 VOID_NP_SQ_MASK = VOID_MASK | NP_FLAG | SQ_FLAG;
// Besides, not started or not arrived.
constexpr qint64 VOID_NP_NA_MASK = VOID_MASK | NP_FLAG | NA_FLAG;
// Every status that ends a run without a result.
constexpr qint64 VOID_OR_STATUS_MASK = VOID_MASK | NP_FLAG | NA_FLAG | SQ_FLAG | FG_FLAG | EL_FLAG;
constexpr qint64 STATUS_NP_NA_SQ = NP_FLAG | NA_FLAG | SQ_FLAG;
constexpr qint64 STATUS_FG_EL_SQ = FG_FLAG | EL_FLAG | SQ_FLAG;
constexpr qint64 STATUS_FG_EL_NA_SQ = STATUS_FG_EL_SQ | NA_FLAG;
constexpr qint64 STATUS_ALL = STATUS_FG_EL_NA_SQ | NP_FLAG;

// Placeholder times of a dual-lane run that ended with a status.
constexpr qint64 TEN_DAYS = 10 * TicksPerDay;
constexpr qint64 HUNDRED_DAYS = 100 * TicksPerDay;

constexpr uint START = Qiv3Enum::QSTART;
constexpr uint STOP = Qiv3Enum::QSTOP;
constexpr uint ANY_CHANNEL = EventFilter::AnyLogicalChannel;
constexpr uint LAST_LAP = Qiv3Enum::QMAX_LAP_NUMBER;

// In the simple stopwatch that handles bibs the events keep the athlete's
// bib apart, in the second auxiliary value.
inline bool handlesBibNumber(const RaceState* race)
{
    const TimingProgram* program = race && race->isSimpleStopwatch() ? race->program() : nullptr;
    return program && program->bibSource() == TimingProgram::BibSource::SecondAux;
}

inline bool isLapChannel(qlonglong channel)
{
    return channel >= 1 && channel <= LAST_LAP;
}

// Laps and the finish; the finish is the highest of them.
inline bool isPassageChannel(qlonglong channel)
{
    return isLapChannel(channel) || channel == STOP;
}

// Seconds (or points counted as seconds) to ticks, rounded half away from
// zero; a value too large for the tick range is held at its bound rather
// than wrapping.
inline qint64 secondsToTicksSaturated(double seconds)
{
    const double ticks = seconds * double(TicksPerSecond);
    if (!(ticks == ticks))
        return 0;
    if (ticks >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (ticks <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return Utils::secondsToTicks(seconds);
}

// A sum of tick values that stays at the bound of the range instead of
// wrapping.
inline qint64 addTicks(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

// The search of one bib's events of a run on one channel that passes over
// the forbidden ones: from the end of the list backward, or from its start.
inline EventFilter channelFilter(const EventSearch& search, uint bibNumber, uint run, uint logicalChannel,
                                 qint64 forbidden, bool backward = true)
{
    EventFilter filter;
    search.clearFilter(filter, backward);
    filter.bibNumber = bibNumber;
    filter.run = run;
    filter.logicalChannel = logicalChannel;
    filter.nandMask = forbidden;
    return filter;
}

// Time computation mode 0: the run alone.
constexpr int RunOnlyMode = 0;
// Time computation mode 1: the earlier runs are included.
constexpr int WithEarlierRunsMode = 1;

inline uint bibOf(const Entities::Event& event)
{
    return uint(event.BibNumber());
}
inline uint runOf(const Entities::Event& event)
{
    return uint(event.Run());
}
inline uint channelOf(const Entities::Event& event)
{
    return uint(event.LogicalChannel());
}

} // namespace Kx::Qiv3::UI::TimeRules

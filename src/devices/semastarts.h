#pragma once

// What the start light's files share about the starts it stores: their
// flags, the earlier starts it looks for, their serial codes and print
// kinds, and a sequence type's steps in order.

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/semaenum.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "events/startlight.h"

#include <QList>
#include <QMap>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI::SemaStarts {

// A start the check made official, and one the generated start counts.
constexpr qint64 CheckedStartFlags = 4227073;
constexpr qint64 CountedStartFlags = 4229121;
// An earlier start a newer one replaces.
constexpr qint64 ReplacedStartFlags = 4227072;
constexpr qint64 GeneratedStartFlags = EventFlags::AUTO_FLAG | EventFlags::START_BIT_FLAG;

// The earlier starts that do not count when the light looks for one.
constexpr qint64 ShowJumpingNand = 0x320;
constexpr qint64 DualLaneNand = 4227488;
constexpr qint64 OtherNand = 4228000;

constexpr int OfficialStartCode = 83;
constexpr int AnticipatedStartCode = 67;
constexpr int GeneratedStartCode = 48;
constexpr int OfficialStartKind = 6;
constexpr int AnticipatedStartKind = 4;
constexpr int GeneratedStartKind = 10;

inline bool isDualLane(int programType)
{
    return programType == RaceParameters::ParallelSlalomProgram || programType == RaceParameters::DualTimerProgram;
}

inline qint64 startNandMask(int programType)
{
    if (programType == RaceParameters::ShowJumpingProgram)
        return ShowJumpingNand;
    return isDualLane(programType) ? DualLaneNand : OtherNand;
}

inline QList<StartLight::Interval> stepsOf(const QMap<StartLight::IntervalKey, StartLight::Interval>& table, int type)
{
    QList<StartLight::Interval> steps;
    for (int index = 0; table.contains({index, type}); ++index)
        steps.append(table.value({index, type}));
    return steps;
}

// The tone of a step's sound; none for silence.
struct Tone
{
    uint hz;
    uint ms;
};

inline boost::optional<Tone> toneOf(int sound)
{
    switch (sound) {
    case SemaEnum::SEMA_SOUND_BIP:
        return Tone{922, 300};
    case SemaEnum::SEMA_SOUND_BOOP:
        return Tone{460, 300};
    case SemaEnum::SEMA_SOUND_LONG_BIP:
        return Tone{1840, 1000};
    case SemaEnum::SEMA_SOUND_LONG_BOOP:
        return Tone{460, 1000};
    default:
        return boost::none;
    }
}

// The latest start of the bib in the run with all of andMask and none of
// nandMask; null when none (or no events).
inline Entities::EntityPtr<Entities::Event> findStart(EventsListModelEx* events, uint bibNumber, uint run,
                                                      qint64 andMask, qint64 nandMask)
{
    if (!events)
        return {};
    EventFilter filter;
    // From the last event back: a filter without a cursor finds nothing.
    events->clearFilter(filter, true);
    filter.bibNumber = bibNumber;
    filter.run = run;
    filter.logicalChannel = Qiv3Enum::QSTART;
    filter.andMask = andMask;
    filter.nandMask = nandMask;
    return events->find(filter, false);
}

// A start replaced by a newer one.
inline EventsListModelEx::EventChanges replacedStart()
{
    EventsListModelEx::EventChanges changes;
    changes.flag = ReplacedStartFlags;
    return changes;
}

} // namespace Kx::Qiv3::UI::SemaStarts

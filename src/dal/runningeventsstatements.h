#pragma once

#include "dal/sqlstatement.h"

#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Dal_QxORM {

// The statements that pair the start of an athlete with the event that
// closes the run (the stop, or a passage at or beyond an asked channel) by
// joining the table Events with itself. In group mode a group's start event
// carries the group's index plus 1 as its bib, and the athletes it starts
// are the bibs that vwGroupBibs lists for the group. Forerunners' starts
// pair only with forerunners' stops, everybody else's only with everybody
// else's.
class RunningEventsStatements
{
public:
    // One row when the bib is on the course. It looks up the stops of that
    // one bib, and the ranges of the groups that can hold it, so that with
    // the events' lookup index it reads a few rows whatever the race's size.
    static SqlStatement isRunning(const QVariant& idRace, int bibNumber, int run,
                                  const boost::optional<int>& groupStartHint, bool isGroupMode, bool isForerunner,
                                  bool isGroupRunEnabled);

    // One row per start still open, by the start's ticks, with the columns
    // evIdEvent, evBibNumber, evRun, evIdRace, evRowIndex, evFlag, evTicks.
    static SqlStatement listRunning(const QVariant& idRace, bool isGroupMode, bool byAthlete, bool isGroupRunEnabled,
                                    bool isForerunner, const boost::optional<int>& run,
                                    const boost::optional<int>& logicalChannel,
                                    const boost::optional<int>& channelStep);
};

} // namespace Kx::Qiv3::Dal_QxORM

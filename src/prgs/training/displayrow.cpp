/*
 * Flattens a display row into plain values: a null event leaves its flag false and its ticks
 * unset, while an event without a stamp sets the flag alone.
 */
#include "prgs/training/displayrow.h"

#include "core/entities/event.h"

namespace Kx::Qiv3::UI {

DisplayRowTimes DisplayRowTimes::of(const DisplayRow& row)
{
    DisplayRowTimes times;
    times.status = row.status;
    times.run = row.run;
    times.bibNumber = row.bibNumber;
    times.baseTime = row.baseTime;
    times.hasStart = bool(row.startEvent);
    if (row.startEvent)
        times.startTicks = row.startEvent->Ticks();
    times.hasLastPassage = bool(row.lastPassage);
    if (row.lastPassage)
        times.lastPassageTicks = row.lastPassage->Ticks();
    return times;
}

} // namespace Kx::Qiv3::UI

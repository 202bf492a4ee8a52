#pragma once

// The outputs of a race as the output folders made them (the makers the test
// programs install, as main does), for the tests that look at what an output
// was asked to do.
#include "devices/qivnet.h"
#include "devices/sema.h"
#include "displayboard/displayboardslistmodelex.h"
#include "displayboard/runningdisplayboard.h"
#include "race/runningrace.h"
#include "serial/modem.h"

namespace Kx::Qiv3::UI {

inline RunningDisplayboard* boardsOf(const RunningRace& race)
{
    return qobject_cast<RunningDisplayboard*>(race.displayboard());
}

inline Sema* lightOf(const RunningRace& race)
{
    return qobject_cast<Sema*>(race.sema());
}

inline Modem* modemOf(const RunningRace& race)
{
    return qobject_cast<Modem*>(race.modem());
}

inline QivNet* linkOf(const RunningRace& race)
{
    return qobject_cast<QivNet*>(race.net());
}

inline DisplayboardsListModelEx* boardListOf(const RunningRace& race)
{
    return qobject_cast<DisplayboardsListModelEx*>(race.displayboardsModel());
}

} // namespace Kx::Qiv3::UI

#pragma once

#include "events/racestate.h"

#include <QPointer>

#include <type_traits>

namespace Kx::Qiv3::UI {

// The race's program object as the concrete program class a program's own
// page or worker needs; null when the race runs another program (or none).
// race is a reference or any pointer to the race (raw, shared, QPointer).
template <typename Program>
Program* programOf(const RaceState& race)
{
    return qobject_cast<Program*>(race.program());
}

template <typename Program, typename RacePointer,
          typename = std::enable_if_t<!std::is_base_of_v<RaceState, RacePointer>>>
Program* programOf(const RacePointer& race)
{
    return race ? programOf<Program>(*race) : nullptr;
}

} // namespace Kx::Qiv3::UI

/*
 * Casts the core context's open race to RunningRace, sharing ownership with the caller.
 */
#include "race/openrace.h"

#include "core/corecontext.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI::OpenRace {

QSharedPointer<RunningRace> current()
{
    return qSharedPointerObjectCast<RunningRace>(CoreContext::openRace());
}

} // namespace Kx::Qiv3::UI::OpenRace

/*
 * Installs the function that gives a race a new modem on each call.
 */
#include "serial/modemmakers.h"

#include "race/raceoutputmakers.h"
#include "serial/modem.h"

namespace Kx::Qiv3::UI {

void ModemMakers::fill(RaceOutputMakers& makers)
{
    makers.modem = [] { return std::make_unique<Modem>(); };
}

} // namespace Kx::Qiv3::UI

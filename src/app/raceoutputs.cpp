/*
 * Passes the addresses of three fill functions to RaceOutputMakers: the displayboards' first, then
 * the devices', then the modems'.
 */
#include "app/raceoutputs.h"

#include "devices/devicemakers.h"
#include "displayboard/displayboardmakers.h"
#include "race/raceoutputmakers.h"
#include "serial/modemmakers.h"

namespace Kx::Qiv3::UI {

void RaceOutputs::install()
{
    RaceOutputMakers::install(&DisplayboardMakers::fill);
    RaceOutputMakers::install(&DeviceMakers::fill);
    RaceOutputMakers::install(&ModemMakers::fill);
}

} // namespace Kx::Qiv3::UI

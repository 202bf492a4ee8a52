/*
 * Fills a race's table of makers with functions that each build a new device object for the race
 * passed in and hand its ownership to the caller.
 */
#include "devices/devicemakers.h"

#include "devices/qivnet.h"
#include "devices/qivnetlistmodel.h"
#include "devices/sema.h"
#include "race/raceoutputmakers.h"

namespace Kx::Qiv3::UI {

void DeviceMakers::fill(RaceOutputMakers& makers)
{
    makers.deviceLink = [](RunningRace* race) { return std::make_unique<QivNet>(race); };
    makers.linkedDevices = [](RunningRace* race) { return std::make_unique<QivNetListModel>(race); };
    makers.startLight = [](RunningRace* race) { return std::make_unique<Sema>(race); };
}

} // namespace Kx::Qiv3::UI

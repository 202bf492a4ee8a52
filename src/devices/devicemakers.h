#pragma once

namespace Kx::Qiv3::UI {

struct RaceOutputMakers;

// What the devices subsystem makes for a race: the link to the other
// devices, the list of the linked devices and the start light.
class DeviceMakers
{
public:
    static void fill(RaceOutputMakers& makers);
};

} // namespace Kx::Qiv3::UI

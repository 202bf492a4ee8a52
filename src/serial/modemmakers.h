#pragma once

namespace Kx::Qiv3::UI {

struct RaceOutputMakers;

// What the serial subsystem makes for a race: its GSM modem.
class ModemMakers
{
public:
    static void fill(RaceOutputMakers& makers);
};

} // namespace Kx::Qiv3::UI

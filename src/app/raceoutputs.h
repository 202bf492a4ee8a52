#pragma once

namespace Kx::Qiv3::UI {

// Installs, once at start-up, what the output folders make for each race the
// program opens (RaceOutputMakers): its displayboards, device link, start
// light and modem, and their list models.
class RaceOutputs
{
public:
    static void install();
};

} // namespace Kx::Qiv3::UI

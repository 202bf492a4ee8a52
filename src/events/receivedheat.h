#pragma once

#include <QtGlobal>

#include <array>

namespace Kx::Qiv3::UI {

// A heat of a lane race as a timing computer sends it: the race number it
// is swum as, its heat, laps, event, sex and style, and the bibs of the ten
// lanes (0 for an empty lane).
struct ReceivedHeat
{
    static constexpr int Lanes = 10;

    uint raceNumber = 0;
    uint heat = 0;
    uint totalLaps = 0;
    int event = 0;
    int sex = 0;
    int style = 0;
    std::array<uint, Lanes> bibs{};
};

} // namespace Kx::Qiv3::UI

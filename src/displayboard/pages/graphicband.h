#pragma once

#include "displayboard/boardgeometry.h"
#include "events/displayboardcommand.h"

// The layout of one athlete's band on the graphic boards, shared by the
// pages that draw rank, number, name and time in it: line n owns the band
// from y = 24·n, two 12-unit rows, 90 units a module.

namespace Kx::Qiv3::UI::GraphicBand {

constexpr uint DrawOperation = 128;
constexpr uint BlankOperation = 0;
constexpr uint LabelFont = 2;
constexpr uint WideTimeFont = 4;
constexpr int HalfRow = 12;
constexpr int NumberLabelX = 40;
constexpr int TimeBelowX = 10;
constexpr int WholeBandWidth = 180;
// The digits of the rank and number labels, blanked when there is no time.
constexpr int RankDigitsX = 8;
constexpr int RankDigitsWidth = 32;
constexpr int NumberDigitsX = 48;
constexpr int NumberDigitsWidth = 42;

inline int bandTop(uint line)
{
    return int(line) * BoardGeometry::GridRowHeight;
}

inline bool hasBib(const DisplayboardCommand& command)
{
    return command.bibNumber && *command.bibNumber != 0;
}

} // namespace Kx::Qiv3::UI::GraphicBand

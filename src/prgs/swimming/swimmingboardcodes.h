#pragma once

#include <QtGlobal>

// The displayboard commands the swimming worker sends and the values that go
// with them.
namespace Kx::Qiv3::UI::SwimmingBoard {

// An athlete on course, a result, the result line cleared, the boards
// cleared, and the lane that leads the static ranking.
constexpr uint ShowAthleteCode = 512;
constexpr uint ShowResultCode = 128;
constexpr uint ClearResultCode = 513;
constexpr uint ClearBoardCode = 64;
constexpr uint LeaderLaneCode = 68;
// The display argument of an athlete on course, and of a cleared result
// line.
constexpr uint AthleteMode = 4;
constexpr uint ResultClearMode = 8;
// The channel of the ranking's lines.
constexpr uint RankingChannel = 65531;

} // namespace Kx::Qiv3::UI::SwimmingBoard

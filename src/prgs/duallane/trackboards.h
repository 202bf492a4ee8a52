#pragma once

#include <QtGlobal>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class BoardOutput;

// The board commands of a dual-lane program's tracks, which the workers of
// both dual-lane programs queue alike.
namespace TrackBoards {

// What every command carries besides its own arguments: the first pair of
// tracks as the worker has them, and whether the program's own state
// stands behind the command.
struct PairState
{
    uint status1 = 0;
    uint status2 = 0;
    uint bibNumber1 = 0;
    uint bibNumber2 = 0;
    bool programFlag = true;
};

// The command queued for the track's board (track 1 on board 0, track 2 on
// board 1); nothing without a board.
void queueTrackCommand(BoardOutput* board, const PairState& pair, int track, uint code,
                       const boost::optional<uint>& bibNumber, uint run, uint logicalChannel, uint displayMode,
                       const boost::optional<uint>& hold, const boost::optional<uint>& lapHold);

} // namespace TrackBoards
} // namespace Kx::Qiv3::UI

/*
 * Packs one track's board command together with the state of the first track pair and queues it on
 * the board output.
 */
#include "prgs/duallane/trackboards.h"

#include "events/boardoutput.h"
#include "events/displayboardcommand.h"

namespace Kx::Qiv3::UI::TrackBoards {

void queueTrackCommand(BoardOutput* board, const PairState& pair, int track, uint code,
                       const boost::optional<uint>& bibNumber, uint run, uint logicalChannel, uint displayMode,
                       const boost::optional<uint>& hold, const boost::optional<uint>& lapHold)
{
    if (!board)
        return;
    DisplayboardCommand command;
    // Tracks count from 1 but boards from 0, so track 2 goes to board 1; a track of 0 would wrap
    // to a huge unsigned index.
    command.boardIndex = uint(track - 1);
    command.code = code;
    command.bibNumber = bibNumber;
    command.run = run;
    command.logicalChannel = logicalChannel;
    command.displayMode = displayMode;
    command.holdTime = hold;
    command.lapHoldTime = lapHold;
    // These stay the values of tracks 1 and 2, whichever track the command addresses.
    command.status1 = pair.status1;
    command.status2 = pair.status2;
    command.bibNumber1 = pair.bibNumber1;
    command.bibNumber2 = pair.bibNumber2;
    command.programFlag = pair.programFlag;
    board->queueCommand(command);
}

} // namespace Kx::Qiv3::UI::TrackBoards

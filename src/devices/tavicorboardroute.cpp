#include "devices/tavicorboardroute.h"

#include "events/boardoutput.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

// Commands go out from the serial input's and the start light's threads
// too: the race's boards are used within a turn on the open race, so that a
// closing race cannot delete them meanwhile.
TavicorRoutes::Board TavicorBoardRoute::board()
{
    const OpenRaceTurn turn;
    const BoardOutput* displayboard = turn.race() ? turn.race()->displayboard() : nullptr;
    if (!displayboard)
        return TavicorRoutes::Board::None;
    return displayboard->hasStartClock() ? TavicorRoutes::Board::WithStartClock
                                         : TavicorRoutes::Board::WithoutStartClock;
}

void TavicorBoardRoute::sendToBoard(const QByteArray& frame)
{
    const OpenRaceTurn turn;
    if (BoardOutput* displayboard = turn.race() ? turn.race()->displayboard() : nullptr)
        displayboard->sendStartClockFrame(frame);
}

void TavicorBoardRoute::fill(TavicorRoutes& routes)
{
    routes.board = &TavicorBoardRoute::board;
    routes.sendToBoard = &TavicorBoardRoute::sendToBoard;
}

} // namespace Kx::Qiv3::UI

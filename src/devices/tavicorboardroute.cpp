#include "devices/tavicorboardroute.h"

#include "events/boardoutput.h"
#include "events/racestate.h"

namespace Kx::Qiv3::UI {

TavicorRoutes::Board TavicorBoardRoute::board()
{
    const QSharedPointer<RaceState> race = RaceState::current();
    const BoardOutput* displayboard = race ? race->displayboard() : nullptr;
    if (!displayboard)
        return TavicorRoutes::Board::None;
    return displayboard->hasStartClock() ? TavicorRoutes::Board::WithStartClock
                                         : TavicorRoutes::Board::WithoutStartClock;
}

void TavicorBoardRoute::sendToBoard(const QByteArray& frame)
{
    const QSharedPointer<RaceState> race = RaceState::current();
    if (BoardOutput* displayboard = race ? race->displayboard() : nullptr)
        displayboard->sendStartClockFrame(frame);
}

void TavicorBoardRoute::fill(TavicorRoutes& routes)
{
    routes.board = &TavicorBoardRoute::board;
    routes.sendToBoard = &TavicorBoardRoute::sendToBoard;
}

} // namespace Kx::Qiv3::UI

#pragma once

#include "devices/tavicorroutes.h"

namespace Kx::Qiv3::UI {

// The start clock's way over the open race's displayboard channel: a
// start-clock board among the race's selected boards takes the clock's
// frames. Read anew at every message, so that it follows the race that is
// open at the time.
class TavicorBoardRoute
{
public:
    static TavicorRoutes::Board board();
    static void sendToBoard(const QByteArray& frame);
    // Both, in the routes.
    static void fill(TavicorRoutes& routes);
};

} // namespace Kx::Qiv3::UI

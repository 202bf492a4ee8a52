#pragma once

#include "displayboard/functiondisplayboard.h"

namespace Kx::Qiv3::UI {

// A page member bound to its displayboard as a display function. Pages take
// the command by value or by constant reference; both fit the one type.
template <typename Board, typename Command>
DisplayFunction bindPage(Board* board, QVariant (Board::*page)(Command, uint))
{
    return [board, page](DisplayboardCommand command, uint line) { return (board->*page)(command, line); };
}

} // namespace Kx::Qiv3::UI

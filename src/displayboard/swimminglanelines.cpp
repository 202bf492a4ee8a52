#include "displayboard/functiondisplayboard.h"

namespace Kx::Qiv3::UI {

// Being written: the lane lines draw nothing yet.
bool FunctionDisplayboard::showSwimmingLaneLines(DisplayboardCommand /*command*/, uint /*place*/, uint /*row*/,
                                                 uint /*subLine*/, bool /*wide*/, uint /*operation*/,
                                                 uint /*highest*/)
{
    return true;
}

bool FunctionDisplayboard::showSwimmingLaneLinesLarge(DisplayboardCommand /*command*/, uint /*place*/, uint /*row*/,
                                                      uint /*subLine*/, bool /*wide*/, uint /*operation*/,
                                                      uint /*highest*/)
{
    return true;
}

} // namespace Kx::Qiv3::UI

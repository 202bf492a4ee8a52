#include "displayboard/availabledisplayboards.h"

namespace Kx::Qiv3::UI {

// Ids that answer nothing to any request and are offered in no program: a
// board list that names one keeps working, its line stays dark.
QVariant AvailableDisplayboards::pageNone(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pagePlaceholder(DisplayboardCommand, uint)
{
    return {};
}

} // namespace Kx::Qiv3::UI

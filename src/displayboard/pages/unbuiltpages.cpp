#include "displayboard/availabledisplayboards.h"

// Pages whose drawing is still to come: each answers nothing to every request
// until its family is written.

namespace Kx::Qiv3::UI {

// A ranking position chosen per board, and the last arrived.
QVariant AvailableDisplayboards::pageNRankNumTimeName(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRollingRankFromN(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageNRankNumTime(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRollingRankFromNShort(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLastNArrived(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLastNArrivedShort(DisplayboardCommand, uint)
{
    return {};
}

// Ids that answer nothing to any request and are offered in no program.
QVariant AvailableDisplayboards::pageNone(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pagePlaceholder(DisplayboardCommand, uint)
{
    return {};
}

} // namespace Kx::Qiv3::UI

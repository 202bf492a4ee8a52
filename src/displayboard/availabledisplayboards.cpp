/*
 * Hands race and parent to the base; fills no page table.
 */
#include "displayboard/availabledisplayboards.h"

namespace Kx::Qiv3::UI {

AvailableDisplayboards::AvailableDisplayboards(RunningRace* race, QObject* parent) : CyclicDisplayboard(race, parent)
{
}

} // namespace Kx::Qiv3::UI

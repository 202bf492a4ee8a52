#include "displayboard/cyclicdisplayboard.h"

namespace Kx::Qiv3::UI {

CyclicDisplayboard::CyclicDisplayboard(RunningRace* race, QObject* parent) : FunctionDisplayboard(race, parent) {}

uint CyclicDisplayboard::runCyclicFunction(DisplayboardCommand /*command*/, uint /*boardType*/, uint /*line*/,
                                           const LineRefresher& /*refresher*/, uint /*column*/, uint /*channel*/,
                                           uint /*cyclicEvent*/, bool /*showsRunningTime*/)
{
    // The cyclic refresh (the athlete's running state, the channel's
    // refreshers and cyclic event) is not built yet: no athlete runs.
    return NothingToRefresh;
}

void CyclicDisplayboard::refreshRunningTimeText(uint /*line*/)
{
    // The running time comes with the cyclic refresh, which is not built
    // yet.
}

} // namespace Kx::Qiv3::UI

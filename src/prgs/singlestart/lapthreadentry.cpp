// The lap worker's editing of the lap line by the operator.
#include "prgs/singlestart/lapthread.h"

namespace Kx::Qiv3::UI {

// STUBS (lap line editing): replaced by their bodies.
void LapThread::runNumberEntry() { goToState(REFRESH); }
bool LapThread::askEventExists(EventPtr& event)
{
    Q_UNUSED(event)
    return false;
}
void LapThread::declareDNF(uint bibNumber) { Q_UNUSED(bibNumber) }
void LapThread::declareSkippedLap(uint bibNumber, uint run, uint logicalChannel, EventPtr event)
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(run)
    Q_UNUSED(logicalChannel)
    Q_UNUSED(event)
}

} // namespace Kx::Qiv3::UI

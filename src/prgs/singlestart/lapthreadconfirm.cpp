// The lap worker's confirmation of a stored lap impulse.
#include "prgs/singlestart/lapthread.h"

namespace Kx::Qiv3::UI {

// STUBS (lap confirmation and lap count): replaced by their bodies.
void LapThread::runAutoLap() { goToState(REFRESH); }
void LapThread::runManualLap() { goToState(REFRESH); }
LapThread::EventPtr LapThread::currentLapEvent() const
{
    QMutexLocker lock(&m_lapEventMutex);
    return m_currentLapEvent;
}
void LapThread::setCurrentLapEvent(const EventPtr& event)
{
    QMutexLocker lock(&m_lapEventMutex);
    m_currentLapEvent = event;
}
void LapThread::showLap(EventPtr& event, EventTimes& result, int state)
{
    Q_UNUSED(event)
    Q_UNUSED(result)
    Q_UNUSED(state)
}
LapThread::EventPtr LapThread::confirmLap(EventPtr& event, EventTimes& result,
                                          const boost::optional<uint>& autoStoreTime, int state, int nextState)
{
    Q_UNUSED(result)
    Q_UNUSED(autoStoreTime)
    Q_UNUSED(state)
    Q_UNUSED(nextState)
    return event;
}
void LapThread::waitStartWorker(EventPtr& event) { Q_UNUSED(event) }
uint LapThread::totalLaps(uint bibNumber, uint run) const
{
    Q_UNUSED(bibNumber)
    Q_UNUSED(run)
    return 0;
}

} // namespace Kx::Qiv3::UI

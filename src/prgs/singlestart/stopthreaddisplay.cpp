// The athlete at the finish and the finish area: which athlete (or group)
// the stop worker expects, and how a stored finish is shown on the screen
// and the displayboards.
#include "prgs/singlestart/stopthread.h"

#include "core/entities/event.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

// STUBS — being built.
void StopThread::setCurrentEvent(const Entities::EntityPtr<Entities::Event>& event, bool)
{
    QMutexLocker lock(&m_athleteMutex);
    m_currentEvent = event;
}
void StopThread::onArrUp() {}
void StopThread::onArrDown() {}
void StopThread::onNextItemSelected(int, int, int) {}

} // namespace Kx::Qiv3::UI

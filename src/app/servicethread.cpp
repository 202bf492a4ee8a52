#include "app/servicethread.h"

namespace Kx::Qiv3::UI {

ServiceThread::ServiceThread(QObject* parent) : PausableWorker(QuitDelivery::Direct, parent) {}

void ServiceThread::process()
{
    // A quit request cuts the sleep short, so that a stop does not wait for
    // the rest of the period.
    while (waitWhileSuspended() && sleepFor(TurnPeriodMs)) {
    }
    emit finished();
}

} // namespace Kx::Qiv3::UI

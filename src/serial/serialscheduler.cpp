#include "serial/serialscheduler.h"

#include "core/utils.h"

#include <QElapsedTimer>

namespace Kx::Qiv3::UI {

SerialScheduler::SerialScheduler(QObject* parent) : PausableWorker(QuitDelivery::Direct, parent) {}

void SerialScheduler::process()
{
    while (waitWhileSuspended())
        waitForSchedule();
    emit finished();
}

void SerialScheduler::waitForSchedule()
{
    QElapsedTimer waited;
    waited.start();
    if (Utils::waitSema(SIGNAL_SEMA_SERIAL_SCHEDULER, ScheduleWaitMs))
        return;
    // Without the application's semaphores the wait returns at once; the
    // worker must not spin then.
    sleepFor(static_cast<int>(ScheduleWaitMs - waited.elapsed()));
}

} // namespace Kx::Qiv3::UI

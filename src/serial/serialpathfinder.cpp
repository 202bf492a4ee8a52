#include "serial/serialpathfinder.h"

namespace Kx::Qiv3::UI {

SerialPathFinder::SerialPathFinder(QObject* parent) : PausableWorker(QuitDelivery::Direct, parent) {}

void SerialPathFinder::process()
{
    // No serial input is read yet: the worker only sleeps until it is told
    // to quit.
    while (waitWhileSuspended() && sleepFor(1000)) {
    }
    emit finished();
}

} // namespace Kx::Qiv3::UI

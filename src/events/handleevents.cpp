#include "events/handleevents.h"

namespace Kx::Qiv3::UI {

// The request is served in the worker's own thread, between two pieces of
// work.
HandleEvents::HandleEvents(QObject* parent) : PausableWorker(QuitDelivery::Queued, parent) {}

void HandleEvents::process()
{
    serveEventsUntilQuit();
    emit finished();
}

} // namespace Kx::Qiv3::UI

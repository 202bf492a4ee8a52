#include "devices/handleprotobufbtthread.h"

namespace Kx::Qiv3::UI {

// The request is served in the worker's own thread, between two frames.
HandleProtobufBTThread::HandleProtobufBTThread(QObject* parent) : PausableWorker(QuitDelivery::Queued, parent) {}

void HandleProtobufBTThread::process()
{
    serveEventsUntilQuit();
    emit finished();
}

void HandleProtobufBTThread::onBTDataReady()
{
    ++m_pendingEventNews;
}

} // namespace Kx::Qiv3::UI

#include "app/cyclichandler.h"

namespace Kx::Qiv3::UI {

CyclicHandler::CyclicHandler(QObject* parent) : QObject(parent)
{
    // Queued: the scheduler stops its jobs in its own thread.
    connect(this, &CyclicHandler::quit, this, &CyclicHandler::quitHandler, Qt::QueuedConnection);
}

void CyclicHandler::process() {}

void CyclicHandler::quitHandler()
{
    emit finished();
}

} // namespace Kx::Qiv3::UI

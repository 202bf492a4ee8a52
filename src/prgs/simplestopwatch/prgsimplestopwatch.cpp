#include "prgs/simplestopwatch/prgsimplestopwatch.h"

#include "prgs/simplestopwatch/simplestopwatchthread.h"

namespace Kx::Qiv3::UI {

PrgSimpleStopwatch::PrgSimpleStopwatch(QObject* parent) : QObject(parent) {}

PrgSimpleStopwatch::~PrgSimpleStopwatch() = default;

void PrgSimpleStopwatch::setSimpleStopwatchThread(std::unique_ptr<SimpleStopwatchThread> worker)
{
    m_simpleStopwatchThread = std::move(worker);
}

void PrgSimpleStopwatch::stopwatchRunningTimeCallback(uint slot)
{
    Q_UNUSED(slot);
    ++m_stopwatchRefreshes;
}

void PrgSimpleStopwatch::countdownRunningTimeCallback(uint slot)
{
    Q_UNUSED(slot);
    ++m_countdownRefreshes;
}

} // namespace Kx::Qiv3::UI

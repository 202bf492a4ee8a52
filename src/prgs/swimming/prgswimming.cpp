#include "prgs/swimming/prgswimming.h"

#include "prgs/swimming/swimmingthread.h"

namespace Kx::Qiv3::UI {

PrgSwimming::PrgSwimming(QObject* parent) : QObject(parent) {}

PrgSwimming::~PrgSwimming() = default;

void PrgSwimming::setSwimmingThread(std::unique_ptr<SwimmingThread> worker)
{
    m_swimmingThread = std::move(worker);
}

void PrgSwimming::showRunningTimeSwimming(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

} // namespace Kx::Qiv3::UI

#include "prgs/showjumping/prgshowjumping.h"

#include "prgs/showjumping/showjumpingthread.h"

namespace Kx::Qiv3::UI {

PrgShowJumping::PrgShowJumping(QObject* parent) : QObject(parent) {}

PrgShowJumping::~PrgShowJumping() = default;

void PrgShowJumping::setShowJumpingThread(std::unique_ptr<ShowJumpingThread> worker)
{
    m_showJumpingThread = std::move(worker);
}

uint PrgShowJumping::startTimeOfRun(uint run) const
{
    return run <= LastPhase1Run ? startTime() : startTime2();
}

void PrgShowJumping::showRunningTimeShowJumping(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

} // namespace Kx::Qiv3::UI

#include "prgs/singlestart/prgsinglestart.h"

#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"

namespace Kx::Qiv3::UI {

PrgSingleStart::PrgSingleStart(QObject* parent) : QObject(parent) {}

PrgSingleStart::~PrgSingleStart() = default;

void PrgSingleStart::setStartThread(std::unique_ptr<StartThread> worker)
{
    m_startThread = std::move(worker);
}

void PrgSingleStart::setLapThread(std::unique_ptr<LapThread> worker)
{
    m_lapThread = std::move(worker);
}

void PrgSingleStart::setStopThread(std::unique_ptr<StopThread> worker)
{
    m_stopThread = std::move(worker);
}

void PrgSingleStart::showRunningTime(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

} // namespace Kx::Qiv3::UI

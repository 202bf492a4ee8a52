#include "prgs/parallelslalom/prgparallelslalom.h"

#include "prgs/parallelslalom/parallelslalomthread.h"

namespace Kx::Qiv3::UI {

PrgParallelSlalom::PrgParallelSlalom(QObject* parent) : PrgBaseDual(parent) {}

PrgParallelSlalom::~PrgParallelSlalom() = default;

void PrgParallelSlalom::setParallelSlalomThread(std::unique_ptr<ParallelSlalomThread> worker)
{
    m_parallelSlalomThread = std::move(worker);
}

void PrgParallelSlalom::setConfiguration(PSEnum::Configuration value)
{
    if (m_configuration.exchange(value, std::memory_order_relaxed) == value)
        return;
    emit configurationChanged();
}

void PrgParallelSlalom::showRunningTime(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

const TrackStarts* PrgParallelSlalom::trackStarts() const
{
    return m_parallelSlalomThread ? &m_parallelSlalomThread->trackStarts() : nullptr;
}

} // namespace Kx::Qiv3::UI

/*
 * Holds the one process-wide scheduler pointer, swapped and read atomically, so a caller keeps the
 * scheduler it took alive while another is installed.
 */
#include "events/cyclicscheduler.h"

#include <atomic>

namespace Kx::Qiv3::UI {

namespace {
std::shared_ptr<const CyclicScheduler> installedCyclicScheduler;
} // namespace

void CyclicScheduler::install(std::shared_ptr<const CyclicScheduler> scheduler)
{
    std::atomic_store(&installedCyclicScheduler, std::move(scheduler));
}

std::shared_ptr<const CyclicScheduler> CyclicScheduler::installed()
{
    return std::atomic_load(&installedCyclicScheduler);
}

} // namespace Kx::Qiv3::UI

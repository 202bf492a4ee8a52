/*
 * Holds one process-wide scheduler behind atomic shared-pointer operations, so a caller keeps the
 * instance it loaded alive even while another thread installs a replacement.
 */
#include "displayboard/boardscheduler.h"

#include <atomic>

namespace Kx::Qiv3::UI {

namespace {
std::shared_ptr<const BoardScheduler> installedBoardScheduler;
} // namespace

void BoardScheduler::install(std::shared_ptr<const BoardScheduler> scheduler)
{
    std::atomic_store(&installedBoardScheduler, std::move(scheduler));
}

std::shared_ptr<const BoardScheduler> BoardScheduler::installed()
{
    return std::atomic_load(&installedBoardScheduler);
}

} // namespace Kx::Qiv3::UI

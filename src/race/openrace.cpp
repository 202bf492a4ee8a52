#include "race/openrace.h"

#include <atomic>

namespace Kx::Qiv3::UI::OpenRace {

namespace {

std::atomic<Source> installedSource{nullptr};

} // namespace

void setSource(Source source)
{
    installedSource.store(source);
}

QSharedPointer<RunningRace> current()
{
    const Source source = installedSource.load();
    return source ? source() : QSharedPointer<RunningRace>();
}

} // namespace Kx::Qiv3::UI::OpenRace

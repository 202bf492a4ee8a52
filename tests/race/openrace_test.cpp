#include "race/openrace.h"

#include "core/corecontext.h"
#include "core/raceparameters.h"
#include "race/runningrace.h"

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::CoreContext;
using UI::OpenRace::current;

// The open race has one store: the timing subsystems see as a running race
// exactly what the core context holds, and nothing once it is cleared.
TEST(OpenRace, IsTheCoreContextsOpenRace)
{
    EXPECT_TRUE(current().isNull());

    const auto race = QSharedPointer<UI::RunningRace>::create();
    CoreContext::setOpenRace(race);
    EXPECT_EQ(current(), race);
    EXPECT_EQ(CoreContext::openRace(), race);

    // Parameters that are not a running race (the core library's own tests
    // hold such) are no open race for the timing subsystems.
    CoreContext::setOpenRace(QSharedPointer<UI::RaceParameters>::create());
    EXPECT_TRUE(current().isNull());

    CoreContext::setOpenRace(race);
    CoreContext::reset();
    EXPECT_TRUE(current().isNull());
}

} // namespace
} // namespace Kx::Qiv3::Test

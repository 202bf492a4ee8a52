#include "events/racestate.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/raceparameters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::CoreContext;
using UI::RaceState;

// A race state that records what the open race is asked to tell its
// program's workers.
class RecordingRaceState : public RaceState
{
public:
    struct Call
    {
        QSharedPointer<Entities::Event> event;
        bool keepRunningDisplayboard;
        bool notifyWorker;
    };
    std::vector<Call> calls;

protected:
    void serveEventChanged(const QSharedPointer<Entities::Event>& event, bool keepRunningDisplayboard,
                           bool notifyWorker) override
    {
        calls.push_back({event, keepRunningDisplayboard, notifyWorker});
    }
};

class RaceStateTest : public ::testing::Test
{
protected:
    void TearDown() override { CoreContext::reset(); }
};

// The folders below the race see the core context's open race, and nothing
// once it is cleared or when what it holds is no race state.
TEST_F(RaceStateTest, CurrentIsTheCoreContextsOpenRace)
{
    EXPECT_TRUE(RaceState::current().isNull());

    const auto race = QSharedPointer<RaceState>::create();
    CoreContext::setOpenRace(race);
    EXPECT_EQ(RaceState::current(), race);

    CoreContext::setOpenRace(QSharedPointer<UI::RaceParameters>::create());
    EXPECT_TRUE(RaceState::current().isNull());

    CoreContext::setOpenRace(race);
    CoreContext::reset();
    EXPECT_TRUE(RaceState::current().isNull());
}

// A changed event goes to the open race, with both choices as given; without
// an open race nobody is told.
TEST_F(RaceStateTest, AChangedEventReachesTheOpenRaceOnly)
{
    const auto event = QSharedPointer<Entities::Event>::create();
    RaceState::notifyEventChanged(event, true, false);

    const auto race = QSharedPointer<RecordingRaceState>::create();
    CoreContext::setOpenRace(race);
    RaceState::notifyEventChanged(event, true, false);
    RaceState::notifyEventChanged(event, false, true);

    ASSERT_EQ(race->calls.size(), 2U);
    EXPECT_EQ(race->calls[0].event, event);
    EXPECT_TRUE(race->calls[0].keepRunningDisplayboard);
    EXPECT_FALSE(race->calls[0].notifyWorker);
    EXPECT_FALSE(race->calls[1].keepRunningDisplayboard);
    EXPECT_TRUE(race->calls[1].notifyWorker);
}

// The forerunner mode written as a property is announced with its value,
// once per change.
TEST_F(RaceStateTest, TheForerunnerModeIsAnnouncedOncePerChange)
{
    RaceState race;
    QSignalSpy announced(&race, &RaceState::isForerunnerEnabledChanged);

    ASSERT_TRUE(race.setProperty("isForerunnerEnabled", true));
    ASSERT_TRUE(race.setProperty("isForerunnerEnabled", true));

    EXPECT_TRUE(race.isForerunnerEnabled());
    ASSERT_EQ(announced.count(), 1);
    EXPECT_TRUE(announced.at(0).at(0).toBool());
}

} // namespace
} // namespace Kx::Qiv3::Test

/*
 * Checks a race object built in memory: its starting parameters, how the time precision and the
 * rounding step combine, when a setter signals, and what the race deletes. Each test builds a race
 * of its own, so no state passes between them and their order is free. The precision test runs
 * once per row of a table of codes and expected tick values, while the ownership test watches
 * objects through guarded pointers that outlive the race.
 */
#include "race/runningrace.h"

#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::RunningRace;

TEST(RunningRace, StartsWithTheDefaultParameters)
{
    RunningRace race;
    EXPECT_EQ(race.timePrecision(), uint(Qiv3Enum::TIME_PRECISION_CEN));
    EXPECT_EQ(race.precisionTicks(), 500);
    EXPECT_EQ(race.roundingTicks(), 0);
    EXPECT_FALSE(race.isIaafRule());
    EXPECT_FALSE(race.isOnlySeconds());
    EXPECT_EQ(race.pointPrecision(), Qiv3Enum::POINT_PRECISION_UNIT);
    EXPECT_EQ(race.programType(), int(RunningRace::NoProgramType));
    EXPECT_EQ(race.currentRun(), 1u);
    EXPECT_EQ(race.displayMode(), Qiv3Enum::SHOW_MANCHE);
}

// One row of the precision table: the code to set, then the expected precisionTicks() and
// roundingTicks() with a rounding of 4.
struct PrecisionCase
{
    uint precision;
    qint64 unit;
    qint64 threshold;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// PrecisionCase; without it a failing case would be shown as raw bytes.
void PrintTo(const PrecisionCase& c, std::ostream* os)
{
    *os << "precision " << c.precision;
}

class RacePrecision : public ::testing::TestWithParam<PrecisionCase>
{
};

// The threshold is unit * rounding / 10, so a new precision has to recompute it: from 500 * 4 / 10
// = 200, code 3 moves the unit to 5000 and the threshold to 2000, while the rounding itself stays
// 4.
TEST_P(RacePrecision, MovesTheUnitAndKeepsTheThresholdInTenths)
{
    const PrecisionCase& c = GetParam();
    RunningRace race;
    race.setTimeRounding(4);
    ASSERT_EQ(race.roundingTicks(), 200);
    race.setTimePrecision(c.precision);
    EXPECT_EQ(race.timePrecision(), c.precision);
    EXPECT_EQ(race.precisionTicks(), c.unit);
    EXPECT_EQ(race.roundingTicks(), c.threshold);
    EXPECT_EQ(race.timeRounding(), 4);
}

INSTANTIATE_TEST_SUITE_P(Codes, RacePrecision,
                         ::testing::Values(PrecisionCase{0, 5, 2}, PrecisionCase{1, 50, 20}, PrecisionCase{2, 500, 200},
                                           PrecisionCase{3, 5000, 2000}, PrecisionCase{5, 50000, 20000},
                                           // Code 4 is no precision: the unit stays.
                                           PrecisionCase{4, 500, 200}));

TEST(RunningRace, PlainSettersSignalOnlyRealChanges)
{
    RunningRace race;
    int changes = 0;
    QObject::connect(&race, &RunningRace::pointPrecisionChanged, [&] { ++changes; });
    // This is already the default, so setting it again must not emit the signal.
    race.setPointPrecision(Qiv3Enum::POINT_PRECISION_UNIT);
    EXPECT_EQ(changes, 0);
    race.setPointPrecision(Qiv3Enum::POINT_PRECISION_DEC);
    EXPECT_EQ(changes, 1);
    // Reading through the Qt property yields the number behind the enumeration value.
    EXPECT_EQ(race.property("pointPrecision").toInt(), 5000);
}

TEST(RunningRace, CountsOnlyTheRunsMarkedForTheTotal)
{
    RunningRace race;
    EXPECT_FALSE(race.getRunsForTotal(1));
    race.setRunsForTotal(1, true);
    race.setRunsForTotal(2, false);
    EXPECT_TRUE(race.getRunsForTotal(1));
    EXPECT_FALSE(race.getRunsForTotal(2));
    // A run that was never marked reads like one marked false.
    EXPECT_FALSE(race.getRunsForTotal(3));
    race.setRunsForTotal(1, false);
    EXPECT_FALSE(race.getRunsForTotal(1));
}

TEST(RunningRace, DisplayFlagsStartCleared)
{
    RunningRace race;
    EXPECT_FALSE(race.runningTimeFlag());
    EXPECT_FALSE(race.raceBoardFlag());
    race.setRaceBoardFlag(true);
    EXPECT_TRUE(race.raceBoardFlag());
    EXPECT_FALSE(race.runningTimeFlag());
}

// The race owns what it is given: a replaced object and everything left at
// the end are deleted.
TEST(RunningRace, OwnsItsModelsBoardAndProgram)
{
    // Declared outside the block so that they outlive the race; a QPointer turns null once its
    // object is destroyed.
    QPointer<QObject> replaced;
    QPointer<QObject> held[6];
    {
        RunningRace race;
        EXPECT_EQ(race.eventsModel(), nullptr);
        EXPECT_EQ(UI::programOf<UI::PrgSingleStart>(race), nullptr);
        auto first = std::make_unique<UI::EventsListModelEx>();
        replaced = first.get();
        race.setEventsModel(std::move(first));
        race.setEventsModel(std::make_unique<UI::EventsListModelEx>());
        // The first model goes as soon as it is replaced, while the race is still alive.
        EXPECT_TRUE(replaced.isNull());
        race.setGroupsModel(std::make_unique<UI::GroupsListModelEx>(&race));
        race.setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>());
        race.setNextStartingListModel(std::make_unique<UI::StartingListsListModelEx>(&race, 1u, true));
        race.setDisplayboard(std::make_unique<UI::RunningDisplayboard>());
        race.setProgram(std::make_unique<UI::PrgSingleStart>());
        const QObject* objects[] = {race.eventsModel(),           race.groupsModel(),  race.realTimeRankingModel(),
                                    race.nextStartingListModel(), race.displayboard(), UI::programOf<UI::PrgSingleStart>(race)};
        for (int i = 0; i < 6; ++i) {
            // A pointer that was null from the start would pass the final check without proving
            // any deletion.
            ASSERT_NE(objects[i], nullptr) << i;
            held[i] = const_cast<QObject*>(objects[i]);
        }
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(held[i].isNull()) << i;
}

} // namespace
} // namespace Kx::Qiv3::Test

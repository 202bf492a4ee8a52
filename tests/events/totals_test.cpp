/*
 * Checks how the times and penalties of a competitor's runs are combined into a total. Most tests
 * change race settings, add events for a bib, then ask RunTotals through baseTime; the last two go
 * through the model's start search and a full time record instead. Settings and events live in the
 * fixture's shared race and model, so a later call within a test sees everything added before it.
 * Without a best-of number the total covers the runs before the one asked for; with one, the run
 * asked for competes too.
 */
#include "timesfixture.h"

#include "core/entities/startinglist.h"
#include "events/runtotals.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "racedata/startinglistslistmodelex.h"

namespace Kx::Qiv3::Test {
namespace {

class TotalsTest : public TimesRaceTest
{
protected:
    void SetUp() override
    {
        TimesRaceTest::SetUp();
        // With every run counting from the outset, a test only has to switch off the runs it wants
        // left out.
        race->resetRunsForTotal(true);
    }

    struct Total
    {
        // The starting values of status and penalty sum differ from what the tests expect, so a
        // result that was never filled in fails the comparison.
        qint64 status = -1;
        boost::optional<qint64> total;
        double penaltySum = -1;
        uint bestRun = 0;
    };

    Total baseTime(uint bib, uint run, const boost::optional<uint>& bestOf = boost::none)
    {
        Total result;
        // The status is the return value, while total, penalty sum and best run are filled in
        // through the arguments.
        result.status = UI::RunTotals(model()).calcBaseTime({}, bib, run, EventPtr(), bestOf, result.total,
                                                            &result.penaltySum, &result.bestRun);
        return result;
    }

    // Runs 1 to 3 of the bib with these net times (ticks), ten minutes apart.
    void addRuns(qlonglong bib, std::initializer_list<qint64> netTimes)
    {
        qlonglong run = 1;
        for (const qint64 net : netTimes) {
            addRun(bib, run, run * 600 * Second, net);
            ++run;
        }
    }
};

TEST_F(TotalsTest, EarlierCountedRunsAddUp)
{
    addRuns(1, {3000000, 3100000, 2000000});
    // Run 3 is the one asked for, so its 2000000 stays out: 3000000 + 3100000 = 6100000.
    const Total total = baseTime(1, 3);
    EXPECT_EQ(total.status, 1);
    EXPECT_EQ(total.total, boost::optional<qint64>(6100000));
    EXPECT_EQ(total.penaltySum, 0);
    // The first run has nothing before it.
    EXPECT_EQ(baseTime(1, 1).total, boost::optional<qint64>(0));
    // Bib 0 has no total at all, unlike a first run, whose total is zero.
    EXPECT_EQ(baseTime(0, 3).status, 0);
    EXPECT_EQ(baseTime(0, 3).total, boost::none);
}

TEST_F(TotalsTest, RunsOutsideTheTotalAreLeftOut)
{
    addRuns(1, {3000000, 3100000, 2000000});
    race->setRunsForTotal(1, false);
    EXPECT_EQ(baseTime(1, 3).total, boost::optional<qint64>(3100000));
}

TEST_F(TotalsTest, CountedRunWithoutStopMakesNoTotal)
{
    add(1, StartChannel, 100000);
    addRun(1, 2, 600 * Second, 3000000);
    // The timed run 2 does not rescue the sum: one counted run without a time leaves no total.
    const Total total = baseTime(1, 3);
    EXPECT_EQ(total.status, 0);
    EXPECT_EQ(total.total, boost::none);
}

TEST_F(TotalsTest, PenaltiesOfEarlierRunsAreSummed)
{
    race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
    EventExtras extras;
    extras.penalty = 1.5;
    addRun(1, 1, 100000, 3000000, extras);
    extras.penalty = 2;
    addRun(1, 2, 600 * Second, 3000000, extras);
    EXPECT_DOUBLE_EQ(baseTime(1, 3).penaltySum, 3.5);
}

TEST_F(TotalsTest, BestOfTwoTakesTheTwoFastestRuns)
{
    addRuns(1, {3000000, 2900000, 2950000});
    const Total total = baseTime(1, 3, 2u);
    EXPECT_EQ(total.status, 1);
    // 2900000 + 2950000 = 5850000: the run asked for is among the two, and the slowest, run 1,
    // drops out.
    EXPECT_EQ(total.total, boost::optional<qint64>(5850000));
    EXPECT_EQ(total.bestRun, 2u);
}

TEST_F(TotalsTest, BestOfTwoWithOneRunHasNoTotal)
{
    addRuns(1, {3000000});
    const Total total = baseTime(1, 1, 2u);
    // Status 1 does not promise a total here, so both have to be checked.
    EXPECT_EQ(total.status, 1);
    EXPECT_EQ(total.total, boost::none);
}

TEST_F(TotalsTest, BestOfPassesOverADisqualifiedRun)
{
    addRun(1, 1, 100000, 3000000);
    EventExtras disqualified;
    disqualified.run = 2;
    disqualified.flag = Flags::SQ_FLAG;
    add(1, StartChannel, 600 * Second, disqualified);
    // At 2000000 this would be the fastest run; leaving it out gives 3000000 + 2950000 = 5950000,
    // with run 3 the best.
    add(1, StopChannel, 600 * Second + 2000000, disqualified);
    addRun(1, 3, 1200 * Second, 2950000);
    const Total total = baseTime(1, 3, 2u);
    EXPECT_EQ(total.total, boost::optional<qint64>(5950000));
    EXPECT_EQ(total.bestRun, 3u);
}

TEST_F(TotalsTest, BestOfTiesGoToTheEarlierRun)
{
    addRuns(1, {3000000, 3000000, 3100000});
    const Total total = baseTime(1, 3, 1u);
    EXPECT_EQ(total.total, boost::optional<qint64>(3000000));
    EXPECT_EQ(total.bestRun, 1u);
}

TEST_F(TotalsTest, BestOfPenaltiesLeadByThePenaltyOrder)
{
    race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
    race->setPenaltyMode(Qiv3Enum::NO_PENALTY);
    EventExtras small;
    small.penalty = 1;
    EventExtras large;
    large.penalty = 4;
    addRun(1, 1, 100000, 3000000, small);
    addRun(1, 2, 600 * Second, 3100000, large);
    race->setPenaltyOrder(Qiv3Enum::PENALTY_DESC);
    // Run 2 is slower but has the larger penalty, so in descending order the penalty outweighs the
    // time.
    EXPECT_EQ(baseTime(1, 2, 1u).bestRun, 2u);
    race->setPenaltyOrder(Qiv3Enum::PENALTY_ASC);
    const Total ascending = baseTime(1, 2, 1u);
    EXPECT_EQ(ascending.bestRun, 1u);
    // Only the chosen run's penalty is summed; the 4 of run 2 stays out.
    EXPECT_DOUBLE_EQ(ascending.penaltySum, 1);
}

TEST_F(TotalsTest, DualLaneRunWithAStatusCountsAsDays)
{
    race->setProgramType(UI::RunningRace::DualTimerProgram);
    EventExtras disqualified;
    disqualified.flag = Flags::SQ_FLAG;
    addRun(1, 1, 100000, 3000000, disqualified);
    addRun(1, 2, 600 * Second, 3000000);
    Total total = baseTime(1, 2);
    EXPECT_EQ(total.total, boost::optional<qint64>(43200000000LL));
    EXPECT_EQ(total.status, Flags::SQ_FLAG);

    // The additional flag makes the total ten times as large, yet the status reported is still
    // SQ_FLAG alone.
    disqualified.flag = Flags::SQ_FLAG | Flags::OUT_AFTER_PHASE1_FLAG;
    addRun(2, 1, 100000, 3000000, disqualified);
    total = baseTime(2, 2);
    EXPECT_EQ(total.total, boost::optional<qint64>(432000000000LL));
    EXPECT_EQ(total.status, Flags::SQ_FLAG);

    addRun(3, 1, 100000, 3000000);
    EXPECT_EQ(baseTime(3, 2).status, 1);
}

TEST_F(TotalsTest, ShowJumpingSecondPhaseWithoutFirstPhaseStart)
{
    race->setProgramType(UI::RunningRace::ShowJumpingProgram);
    // No events exist for this bib, and still the total is zero rather than missing.
    const Total total = baseTime(1, 101);
    EXPECT_EQ(total.status, 1);
    EXPECT_EQ(total.total, boost::optional<qint64>(0));
}

// In a pursuit run the bib 12 is worn by the athlete whose own bib is 5
// (the entry's Aux): the runs before count under bib 5.
TEST_F(TotalsTest, PursuitStartSumsTheRunsOfTheAthletesOwnBib)
{
    race->setProgram(std::make_unique<UI::PrgSingleStart>());
    UI::programOf<UI::PrgSingleStart>(race)->setIsGundersen(true);
    race->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), false));
    auto entry = Entities::EntityPtr<Entities::StartingList>::create(QVariant(newEventKey()));
    entry->setBibNumber(qint64(12));
    entry->setRun(qint64(2));
    entry->setAux(qint64(5));
    entry->setidRace(raceEntity);
    ASSERT_TRUE(race->startingListModel()->add(entry));
    // Only bib 5 has a run; bib 12 reaches it through its entry for run 2, while bib 13 has no
    // entry and gets no total.
    addRuns(5, {3000000});
    const Total total = baseTime(12, 2);
    EXPECT_EQ(total.total, boost::optional<qint64>(3000000));
    EXPECT_EQ(baseTime(13, 2).total, boost::none);
}

TEST_F(TotalsTest, ValidStartWithTotals)
{
    addRuns(1, {3000000, 3100000});
    const EventPtr start2 = model().events().at(2);
    boost::optional<qint64> total;
    EXPECT_EQ(model().findValidStart(1, 2, EventPtr(), &total, true, false, nullptr, boost::none), start2);
    EXPECT_EQ(total, boost::optional<qint64>(3000000));

    race->setBestTimeOfRuns(2);
    // The 7 is a marker: here the search must clear it, while for the forerunner below it must
    // stay untouched.
    total = 7;
    model().findValidStart(1, 2, EventPtr(), &total, true, false, nullptr, boost::none);
    EXPECT_EQ(total, boost::none);

    race->setBestTimeOfRuns(0);
    race->setIsForerunnerEnabled(true);
    EventExtras forerunner;
    forerunner.flag = Flags::FORERUNNER_FLAG;
    const EventPtr forerunnerStart = add(50, StartChannel, 100000, forerunner);
    total = 7;
    EXPECT_EQ(model().findValidStart(50, 1, EventPtr(), &total, true, false, nullptr, boost::none), forerunnerStart);
    EXPECT_EQ(total, boost::optional<qint64>(7));
}

TEST_F(TotalsTest, RecordCarriesTheBestOfTotalAtTheStop)
{
    addRuns(1, {3000000, 2900000, 2950000});
    const UI::EventTimes record = timesOf(1, 3, StopChannel, 1, 2);
    EXPECT_EQ(record.netTime, boost::optional<qint64>(2950000));
    // The total at the stop includes this run's own 2950000, added to the 2900000 of run 2.
    EXPECT_EQ(record.totalTime, boost::optional<qint64>(5850000));
}

} // namespace
} // namespace Kx::Qiv3::Test

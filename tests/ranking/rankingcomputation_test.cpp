/*
 * Checks what a ranking computation stores and lists for races timed by the tests themselves. The
 * tests add starts, passages and finishes, set the race's rules and the model's filter, and then
 * compute at once: through ranked(), which returns the rows as text, or through calcRanking
 * followed by reads of the model or the Rankings table. Events and settings go in before the
 * computation whose result is compared. The last tests cover when a stored set is kept, emptied or
 * removed.
 */
#include "rankingfixture.h"

#include "biz/rankingsbiz.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/singlestart/prgsinglestart.h"

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

// --- Run ranking ---

// A test of its own per case: each case times its own race.
class RunRankingTest : public RankingRaceTest
{
public:
    // TestBody is pure virtual in the test base class, so this empty body lets a plain TEST create
    // the fixture as a local object. GoogleTest does not run such an object: SetUp and TearDown
    // have to be called by hand, and the using declarations make them reachable.
    void TestBody() override {}
    using RankingRaceTest::SetUp;
    using RankingRaceTest::TearDown;
    using RankingRaceTest::finish;
    using RankingRaceTest::ranked;
    using RankingRaceTest::race;
    using RankingRaceTest::ranking;
    using RankingRaceTest::add;
};

struct RunCase
{
    const char* name;
    std::function<void(RunRankingTest&)> setUp;
    std::string expected;
};

TEST(RunRanking, TimesStatusesAndPenalties)
{
    using T = RunRankingTest;
    const RunCase cases[] = {
        {"fastest first", [](T& t) { t.finish(1, 30); t.finish(2, 20); t.finish(3, 25); }, "2:1 | 3:2 | 1:3"},
        {"statuses after the times: disqualified, not arrived, not started",
         [](T& t) {
             t.finish(1, 30);
             t.finish(2, 20, flagged(Flags::SQ_FLAG));
             t.add(3, StartChannel, 50 * Second);
             t.add(3, StopChannel, 90 * Second, flagged(Flags::NA_FLAG));
             t.add(4, StartChannel, 95 * Second, flagged(Flags::NP_FLAG));
         },
         "1:1 | 2:2/flag 16 | 3:3/flag 32 | 4:4/flag 64"},
        {"a finish without a start has no time and no row", [](T& t) {
             t.finish(1, 30);
             t.add(2, StopChannel, 60 * Second);
         },
         "1:1"},
        {"only the first finish of a bib counts", [](T& t) {
             // Bib 1 starts at 36010 seconds and finishes at 36040. The second finish at 36100
             // would make its time 90 seconds and put it behind bib 2 with 35, so rank 1 shows
             // that it was passed over.
             t.finish(1, 30);
             t.add(1, StopChannel, 36000 * Second + 100 * Second);
             t.finish(2, 35);
         },
         "1:1 | 2:2"},
        {"penalties with decimals rank before the time (ascending)", [](T& t) {
             // Bib 3 leads with 25 seconds although bib 1 took only 20: the penalties 0, 0.5 and
             // 1.25 decide before the times do.
             t.race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
             t.finish(1, 20, penalised(1.25));
             t.finish(2, 30, penalised(0.5));
             t.finish(3, 25);
         },
         "3:1 | 2:2/pen 0.5 | 1:3/pen 1.25"},
        {"descending penalty order puts the highest first", [](T& t) {
             t.race->setPenaltyOrder(Qiv3Enum::PENALTY_DESC);
             t.race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
             t.finish(1, 20, penalised(1.25));
             t.finish(2, 30, penalised(2.75));
         },
         "2:1/pen 2.75 | 1:2/pen 1.25"},
        {"the default filter leaves statuses out", [](T& t) {
             // The fixture opens the filter to the three statuses; the reset puts the default mask
             // back, which drops bibs 2 and 4.
             t.ranking->resetFilter();
             t.finish(1, 30);
             t.finish(2, 20, flagged(Flags::SQ_FLAG));
             t.add(4, StartChannel, 95 * Second, flagged(Flags::NP_FLAG));
         },
         "1:1"},
    };
    for (const RunCase& c : cases) {
        // A new fixture for each case restarts the start times. The check is an EXPECT, which goes
        // on after a failure, so TearDown still runs.
        T test;
        test.SetUp();
        c.setUp(test);
        EXPECT_EQ(test.ranked(), c.expected) << c.name;
        test.TearDown();
    }
}

// Equal times by rank type and tie mode: bibs 5 and 3 tie, 7 is slower.
TEST(RunRanking, TiesByRankTypeAndTieMode)
{
    struct Case
    {
        Qiv3Enum::RankType rankType;
        Qiv3Enum::TieMode tieMode;
        std::string expected;
    };
    // With ordinal ranks the tie mode decides who gets rank 1: the lower bib 3, the higher bib 5,
    // or bib 5 again because it arrived first. Competition and dense ranks give both bibs rank 1;
    // competition then skips rank 2 and gives bib 7 rank 3, while dense gives it rank 2.
    const Case cases[] = {
        {Qiv3Enum::ORDINAL, Qiv3Enum::TIE_FIRST_LOWER, "3:1 | 5:2 | 7:3"},
        {Qiv3Enum::ORDINAL, Qiv3Enum::TIE_FIRST_HIGHER, "5:1 | 3:2 | 7:3"},
        {Qiv3Enum::ORDINAL, Qiv3Enum::TIE_ARRIVAL_ORDER, "5:1 | 3:2 | 7:3"},
        {Qiv3Enum::COMPETITION, Qiv3Enum::TIE_FIRST_LOWER, "3:1 | 5:1 | 7:3"},
        {Qiv3Enum::DENSE, Qiv3Enum::TIE_FIRST_LOWER, "3:1 | 5:1 | 7:2"},
    };
    for (const Case& c : cases) {
        RunRankingTest t;
        t.SetUp();
        t.race->setRankType(c.rankType);
        t.race->setTieMode(c.tieMode);
        // Bib 5 arrives first.
        t.finish(5, 20);
        t.finish(3, 20);
        t.finish(7, 21);
        EXPECT_EQ(t.ranked(), c.expected) << c.rankType << " " << c.tieMode;
        t.TearDown();
    }
}

TEST(RunRanking, PenaltyWithoutTimeCountsOnlyWhenTheRaceHandlesIt)
{
    for (const bool handled : {false, true}) {
        RunRankingTest t;
        t.SetUp();
        t.race->setIsHandlePenaltiesWithoutTimes(handled);
        t.finish(1, 30);
        // This stop has a penalty of 4 but no time, and bib 2 has no start. With the setting on,
        // the bib still ranks, after the timed one.
        t.add(2, StopChannel, boost::none, penalised(4));
        EXPECT_EQ(t.ranked(), handled ? "1:1 | 2:2/pen 4" : "1:1") << handled;
        t.TearDown();
    }
}

// --- Total, groups, laps, show jumping ---

class RankingKindsTest : public RankingRaceTest
{
};

TEST_F(RankingKindsTest, TotalAddsTheRunsThatCountAndRanksTheLastRun)
{
    race->setRunsForTotal(1, true);
    race->setRunsForTotal(2, true);
    // The totals are 30 + 20 = 50 seconds for bib 1 and 20 + 35 = 55 for bib 2, which turns the
    // order of run 1 round.
    finish(1, 30, {}, 1);
    finish(2, 20, {}, 1);
    finish(3, 10, {}, 1);
    finish(1, 20, {}, 2);
    finish(2, 35, {}, 2);
    ranking->setRankResultType(Qiv3Enum::RANK_TOTAL);
    ranking->setRankRun(2);
    // Bib 3 has no second run.
    EXPECT_EQ(ranked(), "1:1 | 2:2");
    ASSERT_EQ(ranking->rowCount(), 2);
    EXPECT_EQ(ranking->at(0)->NetTime(), 50 * Second);
    EXPECT_EQ(ranking->at(1)->NetTime(), 55 * Second);

    // A run that does not count is no total at all.
    race->setRunsForTotal(2, false);
    EXPECT_EQ(ranked(), "");
}

TEST_F(RankingKindsTest, GroupsAreRankedApartOrOneAtATime)
{
    // The last three numbers of an entry are the group's index and its first and last bib, so bibs
    // 10 to 19 are group 1.
    storeGroupRanges(*race, {{1, 0, 1, 9}, {1, 1, 10, 19}, {1, 2, 20, 29}});
    finish(11, 30);
    finish(2, 25);
    finish(12, 20);
    finish(1, 40);
    finish(25, 33);
    // -1 ranks every group apart, each from rank 1. A positive value is one-based, so the 2 below
    // picks stored group 1, and an invalid value ranks all bibs in one list without groups.
    ranking->setRankGroup(QVariant(-1));
    EXPECT_EQ(ranked(), "2:1/g 0 | 1:2/g 0 | 12:1/g 1 | 11:2/g 1 | 25:1/g 2");
    ranking->setRankGroup(QVariant(2));
    EXPECT_EQ(ranked(), "12:1/g 1 | 11:2/g 1");
    ranking->setRankGroup(QVariant());
    EXPECT_EQ(ranked(), "12:1 | 2:2 | 11:3 | 25:4 | 1:5");
}

TEST_F(RankingKindsTest, LapsModeRanksTheAthletesBehindByTheLapsTheyMiss)
{
    race->setProgram(std::make_unique<UI::PrgSingleStart>());
    UI::programOf<UI::PrgSingleStart>(race)->setLastLapsMode(Qiv3Enum::TAKE_LAPS);
    const qint64 start = 36000 * Second;
    for (const qlonglong bib : {1, 2, 3})
        add(bib, StartChannel, start);
    // Channels 1 and 2 are the lap passages. Bib 1 passes both and finishes, bib 2 gets as far as
    // lap 2 and bib 3 only to lap 1.
    add(1, 1, start + 60 * Second);
    add(2, 1, start + 62 * Second);
    add(3, 1, start + 70 * Second);
    add(1, 2, start + 120 * Second);
    add(2, 2, start + 125 * Second);
    add(1, StopChannel, start + 180 * Second);
    ranking->calcRanking(true);
    // Bib 1 finished; bib 2 is behind at lap 2, bib 3 further behind at
    // lap 1: one lap more to go.
    const auto lapOf = [&](int bib) {
        // Gives -1 when the bib has no stored row, so a missing row cannot pass for a lap count of
        // 0.
        const auto row = Biz::RankingsBiz().getElement(ranking->idRankingSet(), bib, 1, boost::none, boost::none);
        return row ? row->Lap() : -1;
    };
    // Lap holds the laps still missing, not the laps done, so the finisher has 0.
    EXPECT_EQ(lapOf(1), 0);
    EXPECT_GT(lapOf(2), 0);
    EXPECT_EQ(lapOf(3), lapOf(2) + 1);
    const auto row2 = Biz::RankingsBiz().getElement(ranking->idRankingSet(), 2, 1, boost::none, boost::none);
    ASSERT_TRUE(row2);
    // Its time is the time of its furthest passage.
    EXPECT_EQ(row2->NetTime(), 125 * Second);
    // The laps they miss rank them, before their shorter times.
    ASSERT_EQ(ranking->rowCount(), 3);
    // Bib 1 needed 180 seconds and bib 2 has 125, so ranking by time alone would put bib 2 ahead.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ranking->at(i)->BibNumber(), i + 1) << i;

    UI::programOf<UI::PrgSingleStart>(race)->setLastLapsMode(Qiv3Enum::TAKE_LAPS_WITHOUT);
    ranking->calcRanking(true);
    EXPECT_EQ(lapOf(2), 0);
    EXPECT_EQ(lapOf(3), 0);
}

TEST_F(RankingKindsTest, ShowJumpingSecondPhaseIsStoredUnderItsFirstPhaseRun)
{
    race->setProgramType(UI::RaceParameters::ShowJumpingProgram);
    race->setProgram(std::make_unique<UI::PrgShowJumping>());
    UI::PrgShowJumping& program = *UI::programOf<UI::PrgShowJumping>(race);
    program.setConcourseType(SJEnum::TWO_PHASES_SEP);
    ranking = makeModel(newSet());
    // A second-phase run lies 99 above its first phase, so 101 belongs to run 2. Bibs 4 and 6 have
    // a second phase, bib 8 only the first.
    finish(4, 50, {}, 101);
    finish(6, 45, {}, 101);
    finish(8, 40, {}, 2);
    // The second phase of run 2 is run 101.
    ranking->setRankRun(2);
    ranking->calcRanking(true);
    ASSERT_EQ(ranking->rowCount(), 3);
    struct Row
    {
        qint64 bib, run, heat;
    };
    // The second phase ranks ahead of the first (Heat descending); the
    // athlete without a second phase comes in from the paired first phase.
    const Row expected[] = {{6, 2, 101}, {4, 2, 101}, {8, 2, 2}};
    // Bib 8 has the fastest time, 40 seconds, but comes last as it has only the first phase; bib 6
    // with 45 is ahead of bib 4 with 50. Run holds the shared run 2, while Heat keeps the run that
    // was timed.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ranking->at(i)->BibNumber(), expected[i].bib) << i;
        EXPECT_EQ(ranking->at(i)->Run(), expected[i].run) << i;
        EXPECT_EQ(ranking->at(i)->Heat(), expected[i].heat) << i;
    }
}

TEST_F(RankingKindsTest, ShowJumpingOptimalTimeRanksByTheDistanceToIt)
{
    race->setProgramType(UI::RaceParameters::ShowJumpingProgram);
    race->setProgram(std::make_unique<UI::PrgShowJumping>());
    UI::PrgShowJumping& program = *UI::programOf<UI::PrgShowJumping>(race);
    program.setOptimalTime(60);
    struct Case
    {
        SJEnum::PhaseRankType type;
        qint64 expected59, expected62;
    };
    // With an optimal time of 60, the double-sided type stores the distance without its sign: 1
    // for 59 seconds and 2 for 62. The one-sided type keeps the sign, 60 - 59 = 1 and 60 - 62 =
    // -2. The second-phase type stores the net time as it is.
    const Case cases[] = {
        {SJEnum::BASED_ON_OPTIMAL_TIME_DOUBLE_SIDE, 1 * Second, 2 * Second},
        {SJEnum::BASED_ON_OPTIMAL_TIME_ONE_SIDE, 1 * Second, -2 * Second},
        {SJEnum::BASED_ON_2ND_PHASE, 59 * Second, 62 * Second},
    };
    finish(1, 59);
    finish(2, 62);
    for (const Case& c : cases) {
        program.setPhaseRankType(c.type);
        ranking->calcRanking(true);
        const auto row = [&](qint64 bib) {
            return Biz::RankingsBiz().getElement(ranking->idRankingSet(), int(bib), boost::none, boost::none,
                                                 boost::none);
        };
        ASSERT_TRUE(row(1) && row(2)) << c.type;
        EXPECT_EQ(row(1)->RankingNetTime(), c.expected59) << c.type;
        EXPECT_EQ(row(2)->RankingNetTime(), c.expected62) << c.type;
        EXPECT_EQ(row(1)->NetTime(), 59 * Second) << c.type;
    }
}

// --- Lifecycle of the set ---

TEST_F(RankingKindsTest, DisabledModelAndEmptyRaceLeaveAnEmptySet)
{
    finish(1, 30);
    ranking->calcRanking(true);
    ASSERT_EQ(storedRows(ranking->idRankingSet()), 1);
    // A computation by a disabled model removes the row stored before and leaves the ranking
    // marked as not computed, whereas the empty race below ends as computed with no rows.
    ranking->setIsEnabled(false);
    ranking->calcRanking(true);
    EXPECT_EQ(storedRows(ranking->idRankingSet()), 0);
    EXPECT_EQ(ranking->rowCount(), 0);
    EXPECT_FALSE(ranking->rankingComputed());

    race->setEventsModel(std::make_unique<UI::EventsListModelEx>());
    auto empty = makeModel(newSet());
    empty->calcRanking(true);
    EXPECT_TRUE(empty->rankingComputed());
    EXPECT_EQ(empty->rowCount(), 0);
}

// A terminated computation leaves the set and the rows of the last one that
// ended, and the ranking stands not computed until the next one ends.
TEST_F(RankingKindsTest, TerminatedComputationLeavesTheLastRanking)
{
    finish(1, 30);
    finish(2, 31);
    ranking->calcRanking(true);
    const std::string before = describe(*ranking);
    finish(3, 29);
    // The flag is already set when the computation begins. Bib 3 with 29 seconds would take rank
    // 1, so a new ranking would show in the comparison.
    const std::atomic<bool> terminated{true};
    ranking->calcRanking(true, &terminated);
    EXPECT_EQ(storedRows(ranking->idRankingSet()), 2);
    EXPECT_EQ(describe(*ranking), before);
    EXPECT_FALSE(ranking->rankingComputed());
}

TEST_F(RankingKindsTest, AClearEmptiesOnlyItsOwnSet)
{
    finish(1, 30);
    finish(2, 31);
    auto other = makeModel(newSet());
    ranking->calcRanking(true);
    other->calcRanking(true);
    ASSERT_EQ(storedRows(other->idRankingSet()), 2);

    // A printout's model made and dropped meanwhile leaves the race's sets.
    makeModel(newSet())->calcRanking(true);
    EXPECT_EQ(storedRows(ranking->idRankingSet()), 2);
    EXPECT_EQ(storedRows(other->idRankingSet()), 2);

    ranking->clearRank();
    EXPECT_EQ(storedRows(ranking->idRankingSet()), 0);
    EXPECT_EQ(storedRows(other->idRankingSet()), 2);

    // The clear of the whole table is refused and deletes nothing.
    EXPECT_THROW(Biz::RankingsBiz().clear(), std::exception);
    EXPECT_EQ(storedRows(other->idRankingSet()), 2);
}

TEST_F(RankingKindsTest, OpeningRemovesTheSetsOfEarlierOpenings)
{
    finish(1, 30);
    const QString earlier = newSet();
    makeModel(earlier)->calcRanking(true);
    auto kept = makeModel(newSet());
    kept->calcRanking(true);
    // Puts a row into the earlier set by hand, so the check does not depend on what was left when
    // its model was destroyed. The first id is only a unique row key.
    exec(QStringLiteral("INSERT INTO Rankings (idRanking, idRankingSet, BibNumber, Run, LogicalChannel, Lap, "
                        "Penalty, NetTime, EventTime, RankingFlag, Flag, RankingPenalty, RankingNetTime) "
                        "VALUES (?, ?, 1, 1, 65535, 0, 0, 0, 0, 0, 0, 0, 0)"),
         {newSet(), earlier});
    auto realTime = makeModel(race->idRace().toString(), true);
    realTime->calcRanking(true);
    EXPECT_EQ(storedRows(earlier), 0);
    EXPECT_EQ(storedRows(kept->idRankingSet()), 0);
    EXPECT_EQ(storedRows(realTime->idRankingSet()), 1);
}

// A failure while the set is written leaves the set as the last
// computation wrote it: all rows are written in one transaction.
TEST_F(RankingKindsTest, AFailedRecomputationKeepsThePreviousSet)
{
    finish(1, 30);
    finish(2, 31);
    ranking->calcRanking(true);
    ASSERT_EQ(storedRows(ranking->idRankingSet()), 2);
    finish(3, 29);
    // RAISE(ABORT) undoes only the failing insert and leaves the transaction open, so rows written
    // before it vanish only if the computation rolls back.
    exec(QStringLiteral("CREATE TRIGGER refuseBib3 BEFORE INSERT ON Rankings WHEN NEW.BibNumber = 3 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(ranking->calcRanking(true), std::exception);
    EXPECT_EQ(storedRows(ranking->idRankingSet()), 2);
    exec(QStringLiteral("DROP TRIGGER refuseBib3"));
    ranking->calcRanking(true);
    EXPECT_EQ(describe(*ranking), "3:1 | 1:2 | 2:3");
}

} // namespace
} // namespace Kx::Qiv3::Test

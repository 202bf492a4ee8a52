/*
 * Tests the queries and updates of a ranking list against small races with known times. Most tests
 * store finishes, compute the ranking, then compare ranks, gaps, neighbours or counts with a table
 * of expected values. The update tests rank first, then hand over a result or withdraw one, and
 * look at two places in turn: the rows in the race file, which change at once, and the rows of the
 * model, which change on the next reload. The last fixture adds worker mailboxes, so that a
 * ranking that is not yet computed can be handed to a full computation in the background. Rows are
 * compared as text such as "1:1 | 3:2", bib and rank in list order.
 */
#include "rankingfixture.h"

#include "biz/rankingsbiz.h"
#include "core/datetime.h"
#include "core/entities/athlete.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "displayboard/runningdisplayboard.h"
#include "madeoutputs.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "racedata/startinglistslistmodelex.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using Model = UI::RankingsListModelEx;
using RankingPtr = Model::RankingPtr;

// A missing row gives 0, so the tables below can write 0 for "no such row" beside real bibs.
qint64 bibOf(const RankingPtr& row)
{
    return row ? row->BibNumber() : 0;
}

// The expected text comes from the same formatter the application uses, so the tests fix the size
// of a gap and not its notation.
QString gapText(qint64 ticks)
{
    return UI::DateTime::displayTimeGap(qlonglong(ticks));
}

// A race of its own for each case of a table.
class QueriesRace : public RankingRaceTest
{
public:
    // Table cases build this object themselves, so the test runner does not call SetUp and
    // TearDown for it; the constructor and destructor do. Each loop pass thus starts with a fresh
    // race.
    QueriesRace() { SetUp(); }
    // The destructor body runs before the members and bases are destroyed, so TearDown still finds
    // the fixture whole.
    ~QueriesRace() override { TearDown(); }
    // The test base class leaves TestBody pure virtual; without this empty body no object of the
    // class could be created.
    void TestBody() override {}

    using RankingRaceTest::add;
    using RankingRaceTest::finish;
    using RankingRaceTest::race;
    using RankingRaceTest::ranked;
    using RankingRaceTest::ranking;
    using RankingRaceTest::storedRows;
    using RankingRaceTest::describe;
    using RankingRaceTest::StatusNandMask;

    // The bib's row of the ranking set in the race file, as
    // "NetTime/RankingFlag/group"; "none" without one.
    std::string stored(int bib, const QVariant& set = QVariant())
    {
        // Reads through the data layer and not through the model, so it shows what was written
        // even before the model reloads. An invalid set means the set of the model under test.
        const auto row = Biz::RankingsBiz().getElement(set.isValid() ? set : ranking->idRankingSet(), bib,
                                                       boost::none, boost::none, boost::none);
        if (!row)
            return "none";
        // The time is turned into seconds as a double, so 25 s prints as "25s". The dash keeps "no
        // group" apart from group 0.
        return QStringLiteral("%1s/flag %2/g %3")
            .arg(double(row->NetTime()) / Second)
            .arg(row->RankingFlag())
            .arg(row->RankingGroup() ? QString::number(*row->RankingGroup()) : QStringLiteral("-"))
            .toStdString();
    }

    // The result of the bib's finish as the programs hand it over.
    UI::Result resultOf(const EventPtr& stop) { return timesOfEvent(stop, 1); }

    // A result given other times (and another bib), as a correction makes
    // it.
    static UI::Result retimed(UI::Result result, const boost::optional<double>& seconds, uint bib = 0)
    {
        // No seconds gives no ticks, which stands for a result without a time; that is different
        // from a time of 0.
        const boost::optional<qint64> ticks =
            seconds ? boost::optional<qint64>(qint64(*seconds * Second)) : boost::none;
        // All three times get the same value, so a case does not depend on which of them the mode
        // ranks by.
        result.totalTime = result.totalWithPenalty = result.netTime = ticks;
        // A bib of 0 keeps the one the result already has.
        if (bib != 0)
            result.bibNumber = bib;
        return result;
    }

    // Groups: 1-9 group 0, 10-19 group 1. In rank order: 12 (g1), 2 (g0),
    // 11 (g1), 1 (g0), 13 (g1, disqualified).
    void timeTwoGroups()
    {
        storeGroupRanges(*race, {{1, 0, 1, 9}, {1, 1, 10, 19}});
        // The finishes are stored out of rank order, so a list left in arrival order would not
        // pass.
        finish(11, 30);
        finish(2, 25);
        finish(12, 20);
        finish(1, 40);
        // With 35 s bib 13 would stand ahead of bib 1 (40 s) if the flag did not push it to the
        // end.
        finish(13, 35, flagged(Flags::SQ_FLAG));
    }

    // A race without a display board counts as 0 resets, so a test that expects one must install a
    // board first.
    int blockResets() { return UI::boardsOf(*race) ? UI::boardsOf(*race)->rankingBlockResets() : 0; }
};

// Empty on purpose: GoogleTest does not let TEST and TEST_F share a suite name, so the tests that
// use the fixture directly need a suite of their own.
class RankQueriesTest : public RankingRaceTest
{
};

// --- Positions and gaps ---

// 1 is fastest, 3 and 5 tie (5 arrives first), 7 is last, 9 is
// disqualified with the best time.
TEST(RankQueries, RanksAndGapsByRankTypeAndTieMode)
{
    struct Case
    {
        Qiv3Enum::RankType rankType;
        Qiv3Enum::TieMode tieMode;
        // Ranks of bibs 1, 3, 5, 7, 9.
        std::vector<int> ranks;
    };
    // The times are 20, 25, 25 and 30 s. Ordinal ranks give the tied pair 2 and 3, in the order
    // the tie mode picks; competition ranks give 2, 2 and then 4; dense ranks give 2, 2 and then
    // 3. Higher bib first and arrival order agree here because bib 5 is both the higher bib and
    // the earlier arrival.
    const Case cases[] = {
        {Qiv3Enum::ORDINAL, Qiv3Enum::TIE_FIRST_LOWER, {1, 2, 3, 4, 0}},
        {Qiv3Enum::ORDINAL, Qiv3Enum::TIE_FIRST_HIGHER, {1, 3, 2, 4, 0}},
        {Qiv3Enum::ORDINAL, Qiv3Enum::TIE_ARRIVAL_ORDER, {1, 3, 2, 4, 0}},
        {Qiv3Enum::COMPETITION, Qiv3Enum::TIE_FIRST_LOWER, {1, 2, 2, 4, 0}},
        {Qiv3Enum::DENSE, Qiv3Enum::TIE_FIRST_LOWER, {1, 2, 2, 3, 0}},
    };
    const uint bibs[] = {1, 3, 5, 7, 9};
    for (const Case& c : cases) {
        QueriesRace t;
        t.race->setRankType(c.rankType);
        t.race->setTieMode(c.tieMode);
        t.finish(1, 20);
        // Bib 5 is stored before bib 3, so arrival order and bib order differ and the tie modes
        // can be told apart.
        t.finish(5, 25);
        t.finish(3, 25);
        t.finish(7, 30);
        // 18 s would beat the leader's 20 s, so the expected rank of 0 can only come from the
        // flag.
        t.finish(9, 18, flagged(Flags::SQ_FLAG));
        t.ranked();
        const std::string label = std::to_string(c.rankType) + "/" + std::to_string(c.tieMode);
        for (size_t i = 0; i < std::size(bibs); ++i) {
            const uint bib = bibs[i];
            EXPECT_EQ(t.ranking->getRank(bib, 1), c.ranks[i]) << label << " bib " << bib;
            // Naming the finish channel must give the same rank as leaving the channel out.
            EXPECT_EQ(t.ranking->getRank(bib, 1, Qiv3Enum::QSTOP), c.ranks[i]) << label << " bib " << bib;
            const QVariantMap both = t.ranking->getRankAndGap(bib, 1);
            EXPECT_EQ(both.value(QStringLiteral("Rank")).toInt(), c.ranks[i]) << label << " bib " << bib;
            // The combined query has to agree with the single one, whatever the gap is.
            EXPECT_EQ(both.value(QStringLiteral("Gap")).toString(), t.ranking->getGap(bib, 1))
                << label << " bib " << bib;
        }
        // The leader and the disqualified athlete show no gap; the tied
        // pair the same one, the last its distance to the leader.
        EXPECT_EQ(t.ranking->getGap(1, 1), QString()) << label;
        EXPECT_EQ(t.ranking->getGap(9, 1), QString()) << label;
        EXPECT_EQ(t.ranking->getGap(3, 1), gapText(5 * Second)) << label;
        EXPECT_EQ(t.ranking->getGap(5, 1), gapText(5 * Second)) << label;
        EXPECT_EQ(t.ranking->getGap(7, 1), gapText(10 * Second)) << label;
        // Guards the checks above: if the formatter gave an empty text, a missing gap would
        // compare equal to a real one.
        EXPECT_FALSE(gapText(10 * Second).isEmpty());
        // A bib without a row.
        EXPECT_EQ(t.ranking->getRank(4, 1), 0) << label;
        // An unknown bib still gets a map, with rank 0 in it.
        EXPECT_EQ(t.ranking->getRankAndGap(4, 1).value(QStringLiteral("Rank")).toInt(), 0) << label;
    }
}

// Whether a gap is shown depends on the time and not on the rank: in ordinal ranking bib 4 has
// rank 2 but is 0 s behind, so its gap stays empty.
TEST(RankQueries, ATimeEqualToTheLeadersShowsNoGap)
{
    for (const Qiv3Enum::RankType rankType : {Qiv3Enum::ORDINAL, Qiv3Enum::COMPETITION}) {
        QueriesRace t;
        t.race->setRankType(rankType);
        t.finish(2, 20);
        t.finish(4, 20);
        t.ranked();
        const QVariantMap second = t.ranking->getRankAndGap(4, 1);
        // The same 20 s gives the second row rank 2 in ordinal ranking and rank 1 in competition
        // ranking.
        EXPECT_EQ(second.value(QStringLiteral("Rank")).toInt(), rankType == Qiv3Enum::ORDINAL ? 2 : 1);
        EXPECT_EQ(second.value(QStringLiteral("Gap")).toString(), QString());
        EXPECT_EQ(t.ranking->getGap(4, 1), QString());
    }
}

TEST(RankQueries, RankingPositionFindsTheNearestRowsOfTheBlock)
{
    QueriesRace t;
    t.timeTwoGroups();
    // The ranks run through the whole list here, groups mixed. The disqualified row stands last
    // and carries its place, 5, beside its flag.
    ASSERT_EQ(t.ranked(), "12:1 | 2:2 | 11:3 | 1:4 | 13:5/flag 16");

    struct Case
    {
        uint bib;
        boost::optional<uint> group;
        int rank;
        qint64 first, previous, next;
    };
    // A group narrows the choice of the first, previous and next row but leaves the rank alone:
    // bib 11 keeps rank 3 in group 1, while its previous row changes from bib 2 to bib 12. A
    // disqualified row is not given as the next one, so bib 1 has none, yet bib 13 itself still
    // finds bib 1 before it.
    const Case cases[] = {
        {12, boost::none, 1, 12, 0, 2},
        {11, boost::none, 3, 12, 2, 1},
        {1, boost::none, 4, 12, 11, 0},
        {13, boost::none, 5, 12, 1, 0},
        // Of group 1: 12 before it, the disqualified 13 after it.
        {11, 1u, 3, 12, 12, 0},
        {12, 1u, 1, 12, 0, 11},
        // Of group 0: no row of the group above it, so it is its own first.
        {2, 0u, 2, 2, 0, 1},
        {1, 0u, 4, 2, 2, 0},
        // No row.
        {4, boost::none, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        RankingPtr row, first, previous, next;
        const int rank = t.ranking->rankingPosition(c.bib, 1, boost::none, c.group, &row, &first, &previous, &next);
        const std::string label = "bib " + std::to_string(c.bib) + (c.group ? " g" + std::to_string(*c.group) : "");
        EXPECT_EQ(rank, c.rank) << label;
        EXPECT_EQ(bibOf(row), c.rank ? qint64(c.bib) : 0) << label;
        EXPECT_EQ(bibOf(first), c.first) << label;
        EXPECT_EQ(bibOf(previous), c.previous) << label;
        EXPECT_EQ(bibOf(next), c.next) << label;
        // The rank of the bib alone, read from the race file, agrees.
        if (!c.group) {
            // This call passes no outputs at all, and must return the same rank as the call that
            // fills them.
            EXPECT_EQ(t.ranking->rankingPosition(c.bib, 1, boost::none, boost::none), c.rank) << label;
        }
    }
    // Null outputs are allowed, and the run must match.
    EXPECT_EQ(t.ranking->rankingPosition(11, 1, boost::none, boost::none, nullptr, nullptr, nullptr, nullptr), 3);
    RankingPtr row, first;
    // There are no rows of run 2, so the rank is 0 and the outputs stay null although the bib is
    // ranked in run 1.
    EXPECT_EQ(t.ranking->rankingPosition(11, 2, boost::none, boost::none, &row, &first), 0);
    EXPECT_FALSE(row);
    EXPECT_FALSE(first);
}

TEST(RankQueries, RowsByPositionOfTheWholeListAndOfAGroup)
{
    QueriesRace t;
    t.timeTwoGroups();
    t.ranking->setRankGroup(QVariant(-1));
    // With this rank group the list is sorted by group and the ranks start again at 1 in each, so
    // a row's position in the list and its rank now differ: bib 12 is third in the list with rank
    // 1.
    ASSERT_EQ(t.ranked(), "2:1/g 0 | 1:2/g 0 | 12:1/g 1 | 11:2/g 1 | 13:3/flag 16/g 1");

    struct Case
    {
        uint position;
        boost::optional<uint> group;
        bool found;
        qint64 row, first;
    };
    // Positions count from 1. Without a group they run through the whole list, so position 3 is
    // bib 12; with a group they count from its first row, so position 2 of group 1 is bib 11.
    // Position 3 of group 0 finds nothing, as that group has two rows, and does not run on into
    // group 1.
    const Case cases[] = {
        {1, boost::none, true, 2, 2},
        {3, boost::none, true, 12, 2},
        {5, boost::none, true, 13, 2},
        {6, boost::none, false, 0, 0},
        // There is no row 0, even with rows in the list.
        {0, boost::none, false, 0, 0},
        {0, 1u, false, 0, 0},
        {2, 1u, true, 11, 12},
        {1, 0u, true, 2, 2},
        {3, 0u, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The output already points to a row when the call is made, as it does when a caller uses
        // one pointer for several queries.
        RankingPtr row = RankingPtr::create(QStringLiteral("stale"));
        RankingPtr first;
        const bool found = t.ranking->getRankDataByPosition(c.position, c.group, &row, &first);
        const std::string label = "position " + std::to_string(c.position) + (c.group ? " g" : "");
        EXPECT_EQ(found, c.found) << label;
        EXPECT_EQ(bibOf(row), c.row) << label;
        // The first row is compared only after a hit; the test leaves open what it holds after a
        // miss.
        if (c.found) {
            EXPECT_EQ(bibOf(first), c.first) << label;
        }
    }
    // Both outputs can be left out when only the existence of the position matters.
    EXPECT_TRUE(t.ranking->getRankDataByPosition(1, boost::none, nullptr));

    RankingPtr row;
    // Unlike positions, this index counts from 0: index 3 is the fourth row, bib 11.
    EXPECT_TRUE(t.ranking->getRankData(3, row));
    EXPECT_EQ(bibOf(row), 11);
    // These are the nearest indexes outside the five rows. The pointer still holds bib 11 from the
    // call above, so the check also shows that a miss clears it.
    for (const int outside : {-1, 5}) {
        EXPECT_FALSE(t.ranking->getRankData(outside, row)) << outside;
        EXPECT_FALSE(row) << outside;
    }
}

// The real-time model of a single start that shows lap ranks lists every
// channel; positions and the group count take only the furthest channel.
TEST(RankQueries, LapRanksCountOnlyTheFurthestChannel)
{
    QueriesRace t;
    // The program and its lap setting are in place before the model is built; the assertion below
    // confirms that the model then ranks any channel and not just one.
    t.race->setProgram(std::make_unique<UI::PrgSingleStart>());
    UI::programOf<UI::PrgSingleStart>(t.race)->setIsShowRankLap(true);
    auto realTime = std::make_unique<Model>(t.race.data(), t.race->idRace(), true, true);
    realTime->setRankNandbit(QueriesRace::StatusNandMask);
    ASSERT_EQ(realTime->rankLogicalChannel(), uint(UI::EventFilter::AnyLogicalChannel));
    const qint64 start = 36000 * Second;
    // A common start makes the times easy to follow: 60, 61 and 70 s on channel 1 for bibs 2, 1
    // and 3, then 120 and 125 s on channel 2 for bibs 1 and 2. Bib 3 has not reached channel 2.
    for (const qlonglong bib : {1, 2, 3})
        t.add(bib, StartChannel, start);
    t.add(2, 1, start + 60 * Second);
    t.add(1, 1, start + 61 * Second);
    t.add(3, 1, start + 70 * Second);
    t.add(1, 2, start + 120 * Second);
    t.add(2, 2, start + 125 * Second);
    realTime->calcRanking(true);
    // The rows of channel 1 come first, so the block of the furthest channel begins at the fourth
    // row.
    ASSERT_EQ(QueriesRace::describe(*realTime), "2:1 | 1:2 | 3:3 | 1:1 | 2:2");
    ASSERT_EQ(realTime->maxLogicalChannel(), 2);

    // The plain count takes all five rows, the count by group only the two of channel 2.
    EXPECT_EQ(realTime->getRankCount(), 5);
    EXPECT_EQ(realTime->getRankCountByGroup(), 2u);
    RankingPtr row, first;
    // Position 2 is counted inside the channel 2 block, so it is the fifth row of the list and not
    // the second, which is bib 1 on channel 1.
    ASSERT_TRUE(realTime->getRankDataByPosition(2, boost::none, &row, &first));
    EXPECT_EQ(row->BibNumber(), 2);
    EXPECT_EQ(row->LogicalChannel(), 2);
    EXPECT_EQ(first->BibNumber(), 1);
    EXPECT_EQ(first->LogicalChannel(), 2);
    // The list has a third row, but the channel 2 block ends after two.
    EXPECT_FALSE(realTime->getRankDataByPosition(3, boost::none, &row, &first));
    EXPECT_FALSE(realTime->getRankDataByPosition(0, boost::none, &row, &first));

    // The rank of a bib on one channel is the rank of its row on that
    // channel, not of its first row in the list.
    EXPECT_EQ(realTime->getRank(1, 1, 2), 1);
    // On channel 1 bib 1 came through in 61 s, behind the 60 s of bib 2.
    EXPECT_EQ(realTime->getRank(1, 1, 1), 2);
    RankingPtr previous;
    EXPECT_EQ(realTime->rankingPosition(1, 1, 2u, boost::none, &row, &first, &previous), 1);
    EXPECT_EQ(row->LogicalChannel(), 2);
    // The same row object is expected, not just an equal one: bib 1 leads its block, so it is its
    // own first row.
    EXPECT_EQ(first, row);
    // The last row of the channel-1 block is not the row above it.
    EXPECT_FALSE(previous);
}

// Follows the counts through three states: never computed, computed, and asked for again. Code
// that needs the number of rows held must use rowCount, because the rank counts also depend on the
// ranking being up to date.
TEST_F(RankQueriesTest, CountsAreZeroWhileTheRankingIsNotComputed)
{
    EXPECT_EQ(ranking->getRankCount(), 0);
    EXPECT_EQ(ranking->getRankCountByGroup(), 0u);
    EXPECT_TRUE(ranking->isEmpty());
    finish(1, 20);
    finish(2, 30);
    ranked();
    EXPECT_EQ(ranking->getRankCount(), 2);
    EXPECT_EQ(ranking->getRankCountByGroup(), 2u);
    EXPECT_FALSE(ranking->isEmpty());
    EXPECT_EQ(ranking->getGap(2, 1), UI::DateTime::displayTimeGap(qlonglong(10 * Second)));

    // Asked for again: the rows stay until the new computation, but no
    // longer count.
    ranking->redoRanking();
    EXPECT_EQ(ranking->rowCount(), 2);
    EXPECT_EQ(ranking->getRankCount(), 0);
    EXPECT_EQ(ranking->getRankCountByGroup(), 0u);
    EXPECT_TRUE(ranking->isEmpty());
    // A gap is withheld too while the ranking is out of date, although both rows are still there.
    EXPECT_EQ(ranking->getGap(2, 1), QString());
}

TEST_F(RankQueriesTest, GapsBetweenRows)
{
    race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
    finish(1, 20);
    // The penalty is reported by itself: the time gap to the leader is 30 - 20 = 10 s, not 11.5 s.
    finish(2, 30, penalised(1.5));
    ranked();
    const RankingPtr leader = ranking->at(0);
    const RankingPtr other = ranking->at(1);
    ASSERT_EQ(bibOf(leader), 1);

    struct Case
    {
        const char* name;
        RankingPtr row, reference;
        bool relative;
        qint64 timeGap;
    };
    // A difference is formed only for a relative gap to another row. In the other three cases the
    // row's own time comes back, so the leader measured against itself gives 20 s and not 0.
    const Case cases[] = {
        {"to the leader", other, leader, true, 10 * Second},
        {"not relative: the row's own time", other, leader, false, 30 * Second},
        {"the reference itself", leader, leader, true, 20 * Second},
        {"without a reference", other, RankingPtr(), true, 30 * Second},
    };
    for (const Case& c : cases) {
        // The start values differ from the expected ones, so an output that is not written fails
        // the check.
        qint64 timeGap = -1, penaltyTicks = -1, lapGap = 5;
        int precision = -1;
        ranking->calcGap(c.row, c.reference, &timeGap, &penaltyTicks, &precision, &lapGap, c.relative);
        EXPECT_EQ(timeGap, c.timeGap) << c.name;
        // The penalty is that of the row itself; neither the reference nor the relative switch
        // changes it.
        EXPECT_EQ(penaltyTicks, bibOf(c.row) == 2 ? qint64(1.5 * Second) : 0) << c.name;
        EXPECT_EQ(precision, int(UI::Utils::getPenaltyPrecision())) << c.name;
        // Without laps mode there is no lap gap.
        EXPECT_EQ(lapGap, 0) << c.name;
    }
    // Only the outputs asked for are written.
    ranking->calcGap(other, leader, nullptr, nullptr, nullptr, nullptr, true);

    // In laps mode the lap gap adds up.
    race->setProgram(std::make_unique<UI::PrgSingleStart>());
    UI::programOf<UI::PrgSingleStart>(race)->setLastLapsMode(Qiv3Enum::TAKE_LAPS);
    other->setLap(3);
    // The value handed in counts: 1 plus the row's 3 laps gives 4. In laps mode the caller
    // therefore has to set the variable before the call.
    qint64 lapGap = 1;
    ranking->calcGap(other, leader, nullptr, nullptr, nullptr, &lapGap, true);
    EXPECT_EQ(lapGap, 4);
}

// A pursuit run after the first shows the athlete of the bib's reference.
TEST_F(RankQueriesTest, AthleteOfARowFollowsThePursuitReference)
{
    // Both athletes exist under their own bibs, so a wrong lookup shows up as the other surname
    // and not merely as a missing one.
    for (const auto& [bib, surname] : {std::pair<int, const char*>{12, "Rossi"}, {21, "Neri"}}) {
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname) VALUES (?, ?, ?, ?)"),
             {newEventKey(), raceEntity->Key(), bib, QString::fromUtf8(surname)});
    }
    auto singleStart = std::make_unique<UI::PrgSingleStart>();
    singleStart->setIsGundersen(true);
    race->setProgram(std::move(singleStart));
    race->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), false));
    // In run 2, bib 21 refers to bib 12 through Aux; this entry is what leads the lookup from Neri
    // to Rossi.
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, RowIndex, Aux) "
                        "VALUES (?, ?, 21, 2, 0, 12)"),
         {newEventKey(), raceEntity->Key()});
    // The athletes were inserted by SQL behind the model's back, so it must read the table again
    // before the lookups.
    ranking->refreshAthleteTable();
    // These rows are only built in memory and belong to no ranking; the lookup needs no more than
    // bib and run.
    const auto rowOf = [](qint64 bib, qint64 run) {
        auto row = RankingPtr::create(newEventKey());
        row->setBibNumber(bib);
        row->setRun(run);
        return row;
    };
    const auto surnameOf = [&](const RankingPtr& row) {
        const auto athlete = ranking->getAthleteOfRow(row);
        // An athlete without a surname and no athlete at all both read as "none".
        return athlete && athlete->Surname() ? *athlete->Surname() : QStringLiteral("none");
    };
    EXPECT_EQ(surnameOf(rowOf(21, 2)), QStringLiteral("Rossi"));
    // The reference is not used for run 1, so the bib's own athlete appears.
    EXPECT_EQ(surnameOf(rowOf(21, 1)), QStringLiteral("Neri"));
    EXPECT_EQ(surnameOf(rowOf(5, 1)), QStringLiteral("none"));
    EXPECT_EQ(surnameOf(RankingPtr()), QStringLiteral("none"));
    // The same row gives the bib's own athlete once the pursuit is switched off, though the
    // starting list entry is still there.
    UI::programOf<UI::PrgSingleStart>(race)->setIsGundersen(false);
    EXPECT_EQ(surnameOf(rowOf(21, 2)), QStringLiteral("Neri"));
}

// --- The incremental update after a result ---

// Bibs 1 (20 s) and 2 (30 s) ranked; each case hands over one result.
TEST(RankDisplay, UpdatesOneRowOfAComputedRanking)
{
    using T = QueriesRace;
    struct Case
    {
        const char* name;
        // A function and not a ready result, because the finish has to be stored in the race that
        // the loop creates for the case.
        std::function<UI::Result(T&)> result;
        int mode;
        // The rank the call returns, or 0 when the result gets none. It can differ from the rank
        // shown later: in the group case bib 3 is alone in group 4 and gets 1, while the reloaded
        // list, which ranks without groups, shows it second.
        int answer;
        // Bib of the result, its stored row afterwards, the rows after a
        // reload.
        int bib;
        std::string stored;
        std::string rows;
    };
    // Where a result is retimed to bib 2, the finish of bib 3 only serves as a template. Its event
    // stays in the race, but bib 3 does not appear in the rows, since a reload reads the stored
    // set and does not compute the ranking anew.
    const Case cases[] = {
        {"a new finish gets its row and rank",
         [](T& t) { return t.resultOf(t.finish(3, 25)); }, 1, 2, 3, "25s/flag 0/g -", "1:1 | 3:2 | 2:3"},
        {"run time mode ranks the run time",
         [](T& t) { return t.resultOf(t.finish(3, 35)); }, 0, 3, 3, "35s/flag 0/g -", "1:1 | 2:2 | 3:3"},
        {"a corrected time changes the row",
         [](T& t) { return T::retimed(t.resultOf(t.finish(3, 99)), 15, 2); }, 1, 1, 2, "15s/flag 0/g -", "2:1 | 1:2"},
        {"an unchanged result keeps its row",
         [](T& t) { return T::retimed(t.resultOf(t.finish(3, 99)), 30, 2); }, 1, 2, 2, "30s/flag 0/g -", "1:1 | 2:2"},
        {"a group goes onto the row",
         [](T& t) {
             UI::Result result = t.resultOf(t.finish(3, 25));
             result.group = 4u;
             return result;
         },
         1, 1, 3, "25s/flag 0/g 4", "1:1 | 3:2/g 4 | 2:3"},
        {"a disqualified finish is stored out of the ranking",
         [](T& t) { return T::retimed(t.resultOf(t.finish(3, 10, flagged(Flags::SQ_FLAG))), 10); }, 1, 0, 3,
         "10s/flag 16/g -", "1:1 | 2:2 | 3:3/flag 16"},
        {"a run other than the current one changes nothing",
         [](T& t) { return t.resultOf(t.finish(3, 25, {}, 2)); }, 1, 0, 3, "none", "1:1 | 2:2"},
        {"a forerunner is ignored",
         [](T& t) {
             UI::Result result = t.resultOf(t.finish(3, 25));
             result.rankFlags |= Qiv3Enum::QRANK_FORERUNNER;
             return result;
         },
         1, 0, 3, "none", "1:1 | 2:2"},
        {"a lap is not the ranked channel",
         [](T& t) {
             UI::Result result = t.resultOf(t.finish(3, 25));
             // The result comes from a real finish, so the changed channel is the only reason left
             // for ignoring it.
             result.logicalChannel = 1;
             return result;
         },
         1, 0, 3, "none", "1:1 | 2:2"},
        {"a mode of no kind does nothing", [](T& t) { return t.resultOf(t.finish(3, 25)); }, 2, 0, 3, "none",
         "1:1 | 2:2"},
        {"a result without a time does nothing",
         [](T& t) { return T::retimed(t.resultOf(t.finish(3, 25)), boost::none); }, 1, 0, 3, "none", "1:1 | 2:2"},
    };
    for (const Case& c : cases) {
        T t;
        // Without a board blockResets would always give 0, and the check for one reset would fail.
        t.race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>());
        t.finish(1, 20);
        t.finish(2, 30);
        ASSERT_EQ(t.ranked(), "1:1 | 2:2");
        // The result is made after the ranking is computed, so that the computation has not
        // already taken it in.
        const UI::Result result = c.result(t);
        EXPECT_EQ(t.ranking->rankDisplay(result, c.mode), c.answer) << c.name;
        // Checked before the reload: the row must be in the race file as soon as the call returns.
        EXPECT_EQ(t.stored(c.bib), c.stored) << c.name;
        // The changed flag and the board reset go with the writing of a row. This holds for the
        // unchanged result and the disqualified one too, but not for results that are ignored.
        const bool written = c.stored != "none";
        EXPECT_EQ(t.race->rankingChangedFlag(), written) << c.name;
        EXPECT_EQ(t.blockResets(), written ? 1 : 0) << c.name;
        t.ranking->refresh();
        EXPECT_EQ(T::describe(*t.ranking), c.rows) << c.name;
        // One row per athlete, as a full computation makes them.
        EXPECT_EQ(t.storedRows(t.ranking->idRankingSet()), t.ranking->rowCount()) << c.name;
    }
}

// Bibs 1 to 5 ranked (20, 30 ... 60 s); the results of each case are
// handed over before one reload, which moves their rows alone where it can:
// the rows and ranks shown are those a reload of the whole set shows.
TEST(RankDisplay, AReloadAfterResultsShowsWhatAWholeReloadShows)
{
    using T = QueriesRace;
    struct Case
    {
        const char* name;
        Qiv3Enum::RankType rankType;
        Qiv3Enum::TieMode tieMode;
        std::function<void(T&)> results;
        std::string rows;
    };
    // Uses mode 1 throughout and drops the returned rank, since only the rows after the reload
    // matter here.
    const auto display = [](T& t, const UI::Result& result) { t.ranking->rankDisplay(result, 1); };
    // The expected text follows from the times. For the correction case they become 20, 29, 40,
    // 50, 55 and 60 s for bibs 1, 6, 3, 4, 2 and 5, so bib 6 takes second place and bib 2 drops to
    // fifth. The equal times are the 30 s of bibs 2 and 6.
    const Case cases[] = {
        {"new athletes ahead and behind", Qiv3Enum::ORDINAL, Qiv3Enum::TIE_FIRST_LOWER,
         [&](T& t) {
             display(t, t.resultOf(t.finish(6, 25)));
             display(t, t.resultOf(t.finish(7, 65)));
             display(t, t.resultOf(t.finish(8, 10)));
         },
         "8:1 | 1:2 | 6:3 | 2:4 | 3:5 | 4:6 | 5:7 | 7:8"},
        {"a correction moves a row down and a new athlete takes its place", Qiv3Enum::ORDINAL,
         Qiv3Enum::TIE_FIRST_LOWER,
         [&](T& t) {
             display(t, T::retimed(t.resultOf(t.finish(9, 99)), 55, 2));
             display(t, t.resultOf(t.finish(6, 29)));
         },
         "1:1 | 6:2 | 3:3 | 4:4 | 2:5 | 5:6"},
        {"the same athlete twice", Qiv3Enum::ORDINAL, Qiv3Enum::TIE_FIRST_LOWER,
         [&](T& t) {
             display(t, T::retimed(t.resultOf(t.finish(9, 99)), 15, 4));
             // The later result counts: 45 s puts bib 4 between 40 and 60 s, whereas the 15 s
             // before it would have made it the leader.
             display(t, T::retimed(t.resultOf(t.finish(9, 99)), 45, 4));
         },
         "1:1 | 2:2 | 3:3 | 4:4 | 5:5"},
        {"equal times, the higher bib first", Qiv3Enum::ORDINAL, Qiv3Enum::TIE_FIRST_HIGHER,
         [&](T& t) { display(t, t.resultOf(t.finish(6, 30))); }, "1:1 | 6:2 | 2:3 | 3:4 | 4:5 | 5:6"},
        {"equal times, the lower bib first", Qiv3Enum::ORDINAL, Qiv3Enum::TIE_FIRST_LOWER,
         [&](T& t) { display(t, t.resultOf(t.finish(6, 30))); }, "1:1 | 2:2 | 6:3 | 3:4 | 4:5 | 5:6"},
        {"a disqualified athlete, the higher bib first", Qiv3Enum::ORDINAL, Qiv3Enum::TIE_FIRST_HIGHER,
         [&](T& t) { display(t, T::retimed(t.resultOf(t.finish(6, 10, flagged(Flags::SQ_FLAG))), 10)); },
         "1:1 | 2:2 | 3:3 | 4:4 | 5:5 | 6:6/flag 16"},
        {"equal times share a rank", Qiv3Enum::COMPETITION, Qiv3Enum::TIE_FIRST_LOWER,
         [&](T& t) { display(t, t.resultOf(t.finish(6, 30))); }, "1:1 | 2:2 | 6:2 | 3:4 | 4:5 | 5:6"},
    };
    for (const Case& c : cases) {
        T t;
        t.race->setRankType(c.rankType);
        t.race->setTieMode(c.tieMode);
        for (qlonglong bib = 1; bib <= 5; ++bib)
            t.finish(bib, 10.0 + 10.0 * double(bib));
        ASSERT_EQ(t.ranked(), "1:1 | 2:2 | 3:3 | 4:4 | 5:5") << c.name;
        // All results are written before the model reloads, so one reload has to place several
        // changed rows against each other as well as among the old ones.
        c.results(t);
        ASSERT_TRUE(t.ranking->refresh()) << c.name;
        EXPECT_EQ(T::describe(*t.ranking), c.rows) << c.name;
        // The second reload reads the whole set and is held against the same text, so a difference
        // between the two ways of reloading shows up in one of the checks.
        t.ranking->askWholeReload();
        ASSERT_TRUE(t.ranking->refresh()) << c.name;
        EXPECT_EQ(T::describe(*t.ranking), c.rows) << c.name << " (whole set)";
    }
}

// Reloads one after the other each move the rows written since the one
// before, starting from rows that were moved themselves: the rows and ranks
// stay those a reload of the whole set shows.
TEST(RankDisplay, ReloadsOneAfterTheOtherShowWhatAWholeReloadShows)
{
    using T = QueriesRace;
    // One race serves all the steps, so an error in one reload carries over into the next.
    T t;
    for (qlonglong bib = 1; bib <= 5; ++bib)
        t.finish(bib, 10.0 + 10.0 * double(bib));
    ASSERT_EQ(t.ranked(), "1:1 | 2:2 | 3:3 | 4:4 | 5:5");
    // The new times fall at the end (65 s), at the front (5 s) and in the middle (35 s, between 30
    // and 40 s), so rows are appended, all pushed down, and partly pushed down.
    const std::pair<std::pair<qlonglong, double>, std::string> steps[] = {
        {{6, 65}, "1:1 | 2:2 | 3:3 | 4:4 | 5:5 | 6:6"},
        {{7, 5}, "7:1 | 1:2 | 2:3 | 3:4 | 4:5 | 5:6 | 6:7"},
        {{8, 35}, "7:1 | 1:2 | 2:3 | 8:4 | 3:5 | 4:6 | 5:7 | 6:8"},
    };
    for (const auto& [finish, rows] : steps) {
        t.ranking->rankDisplay(t.resultOf(t.finish(finish.first, finish.second)), 1);
        ASSERT_TRUE(t.ranking->refresh()) << finish.first;
        EXPECT_EQ(T::describe(*t.ranking), rows) << finish.first;
    }
    t.ranking->askWholeReload();
    ASSERT_TRUE(t.ranking->refresh());
    EXPECT_EQ(T::describe(*t.ranking), steps[2].second);
}

TEST_F(RankQueriesTest, RankDisplayDoesNothingWhileDisabled)
{
    finish(1, 20);
    ranked();
    ranking->setIsEnabled(false);
    // 10 s would take the lead from bib 1, so a result that got through would be noticed.
    UI::Result result = timesOfEvent(finish(2, 10), 1);
    EXPECT_EQ(ranking->rankDisplay(result, 1), 0);
    EXPECT_EQ(storedRows(ranking->idRankingSet()), 1);
    // The call itself is on record, which shows that it was made and simply had no effect on the
    // rows.
    EXPECT_EQ(ranking->displays().size(), 1);
}

// A model with its ranking worker: the incremental paths hand an
// uncomputed ranking over to a full computation.
class RankingWorkerTest : public RankingRaceTest
{
protected:
    void SetUp() override
    {
        RankingRaceTest::SetUp();
        // The mailboxes are registered before the model is created and taken away only after it is
        // gone, so they are there for its whole life.
        UI::CoreContext::setMailboxes(&mailboxes);
        // The model gets a set of its own, so its rows do not mix with those of the fixture's
        // ranking.
        withWorker = std::make_unique<Model>(race.data(), newSet(), false, false);
        withWorker->setRankNandbit(StatusNandMask);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: first the model, then the mailboxes, then the race that the
        // model points to.
        withWorker.reset();
        // The context only holds a pointer to a member of this test, so it must be cleared before
        // the test object is destroyed.
        UI::CoreContext::setMailboxes(nullptr);
        RankingRaceTest::TearDown();
    }

    // The worker computed the ranking and the reload job showed it.
    bool computedWith(const std::string& rows)
    {
        // Both conditions are needed: the ranking can be marked as computed before the reload has
        // brought the new rows into the model.
        return serveUntil([&] { return withWorker->rankingComputed() && describe(*withWorker) == rows; });
    }

    // Declared before the model, so that it is destroyed after it even if TearDown did not reset
    // the model.
    UI::WorkerMailboxes mailboxes;
    std::unique_ptr<Model> withWorker;
};

TEST_F(RankingWorkerTest, IncrementalPathsAskForAFullComputationUntilOneIsDone)
{
    finish(1, 20);
    const EventPtr stop = finish(2, 30);
    ASSERT_FALSE(withWorker->rankingComputed());
    // No rank can be given against a ranking that does not exist yet, so the answer is 0 and the
    // next check finds no single row written.
    EXPECT_EQ(withWorker->rankDisplay(timesOfEvent(stop, 1), 1), 0);
    EXPECT_EQ(storedRows(withWorker->idRankingSet()), 0);
    EXPECT_TRUE(computedWith("1:1 | 2:2"));

    // And so does a withdrawal while the ranking is redone.
    withWorker->setRankingUpdated(false);
    EXPECT_FALSE(withWorker->rankPurge(2, 1, Qiv3Enum::QSTOP, true, true));
    // Bib 2 is still in the list: the purge was refused and its finish event is still in the race,
    // so the full computation ranks it again.
    EXPECT_TRUE(computedWith("1:1 | 2:2"));
    // Neither the two refused calls nor the full computations raise the flag.
    EXPECT_FALSE(race->rankingChangedFlag());
}

// In laps mode a first finish while the leader is on a lap reorders the
// whole ranking: a full computation is asked for and 1 answered.
TEST_F(RankingWorkerTest, AFinishAheadOfTheLappingLeaderAsksForAFullComputation)
{
    race->setProgram(std::make_unique<UI::PrgSingleStart>());
    UI::programOf<UI::PrgSingleStart>(race)->setLastLapsMode(Qiv3Enum::TAKE_LAPS);
    const qint64 start = 36000 * Second;
    for (const qlonglong bib : {1, 2})
        add(bib, StartChannel, start);
    add(2, 1, start + 60 * Second);
    add(1, 1, start + 62 * Second);
    // Computed directly here and not through the worker, so that the finish below meets a ranking
    // that is up to date.
    withWorker->calcRanking(true);
    ASSERT_EQ(withWorker->rowCount(), 2);
    // Both are behind on a lap: nobody has finished yet.
    ASSERT_EQ(describe(*withWorker), "2:1 | 1:2");

    // Bib 1 was second on the lap, 62 s against 60 s, and is now the first to finish, which puts
    // it ahead of the leader.
    const EventPtr stop = add(1, StopChannel, start + 120 * Second);
    EXPECT_EQ(withWorker->rankDisplay(timesOfEvent(stop, 1), 1), 1);
    // The answer of 1 comes before the new ranking exists; until the worker is done the model
    // counts as not computed.
    EXPECT_FALSE(withWorker->rankingComputed());
    const std::string expected = "1:1 | 2:2/lap 2";
    // The outcome of the wait is not checked here; the two expectations after it show which part
    // is wrong, and the actual rows, if time runs out.
    serveUntil([&] { return withWorker->rankingComputed() && describe(*withWorker) == expected; }, 10000);
    EXPECT_TRUE(withWorker->rankingComputed());
    EXPECT_EQ(describe(*withWorker), expected);
}

// --- Withdrawing a result ---

TEST(RankPurge, RemovesTheRowsOfAComputedRanking)
{
    struct Case
    {
        const char* name;
        qlonglong bib;
        uint run;
        uint channel;
        bool computed;
        // Tells whether the request was carried out, not whether a row went: a purge for run 2
        // answers true although it removes nothing.
        bool answer;
        std::string rows;
    };
    const Case cases[] = {
        {"the bib's row goes", 2, 1, Qiv3Enum::QSTOP, true, true, "1:1 | 3:2"},
        {"another run keeps it", 2, 2, Qiv3Enum::QSTOP, true, true, "1:1 | 2:2 | 3:3"},
        {"no bib", 0, 1, Qiv3Enum::QSTOP, true, false, "1:1 | 2:2 | 3:3"},
        {"no run", 2, 0, Qiv3Enum::QSTOP, true, false, "1:1 | 2:2 | 3:3"},
        {"not computed", 2, 1, Qiv3Enum::QSTOP, false, false, "1:1 | 2:2 | 3:3"},
    };
    for (const Case& c : cases) {
        QueriesRace t;
        t.finish(1, 20);
        t.finish(2, 30);
        t.finish(3, 40);
        ASSERT_EQ(t.ranked(), "1:1 | 2:2 | 3:3");
        // The mark is set by hand after the ranking is made, so the "not computed" case has all
        // three rows and differs from the first case only in the mark.
        t.ranking->setRankingUpdated(c.computed);
        EXPECT_EQ(t.ranking->rankPurge(c.bib, c.run, c.channel, true, false), c.answer) << c.name;
        // The changed flag follows the answer, so it is raised for the run without rows too and
        // stays down when the request is refused.
        EXPECT_EQ(t.race->rankingChangedFlag(), c.answer) << c.name;
        t.ranking->refresh();
        EXPECT_EQ(QueriesRace::describe(*t.ranking), c.rows) << c.name;
        EXPECT_EQ(t.storedRows(t.ranking->idRankingSet()), t.ranking->rowCount()) << c.name;
        // Refused requests are on record as well. The list must not be empty, or reading its last
        // entry below would be invalid.
        ASSERT_FALSE(t.ranking->purges().isEmpty());
        EXPECT_EQ(t.ranking->purges().last().bibNumber, c.bib) << c.name;
    }
}

} // namespace
} // namespace Kx::Qiv3::Test

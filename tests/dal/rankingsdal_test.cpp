// The ranking queries on a real race database: the ranks of every rank type
// and switch, and the queries on the rows of a ranking set.

#include "dalfixture.h"

#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "dal/rankingsdal.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Dal::RankOptions;
using Entities::Ranking;

namespace {

// One row of a ranking set; the setters name what differs from an
// unflagged first-run row on channel 0.
struct Row {
    // Bib and ranking net time are the two values a row must be given; the remaining members keep
    // the defaults below until a setter changes them.
    Row(qlonglong bibNumber, qlonglong netTime) : bib(bibNumber), time(netTime) {}
    // The comma operator assigns first and then yields the row itself, so setters chain on a
    // temporary, as in Row(1, 50).inHeat(1).withLaps(2), and the finished row is copied into its
    // list.
    Row& withFlag(qlonglong value) { return flag = value, *this; }
    Row& withPenalty(double value) { return penalty = value, *this; }
    Row& arrivedAt(qlonglong value) { return eventTime = value, *this; }
    Row& inRun(qlonglong value) { return run = value, *this; }
    Row& inHeat(qlonglong value) { return heat = value, *this; }
    Row& withLaps(qlonglong value) { return lap = value, *this; }
    Row& inChallenge(qlonglong value) { return challenge = value, *this; }
    Row& inGroup(qlonglong value) { return group = value, *this; }
    Row& onChannel(qlonglong value) { return channel = value, *this; }

    qlonglong bib;
    qlonglong time;
    qlonglong flag = 0;
    double penalty = 0;
    qlonglong eventTime = 0;
    qlonglong run = 1;
    // Heat, challenge and group are variants because their columns may be empty: one that is not
    // set is bound as NULL, which differs from a heat or group numbered 0.
    QVariant heat;
    qlonglong lap = 0;
    QVariant challenge;
    QVariant group;
    qlonglong channel = 0;
};

// (bib, rank) in the order of the ranked list.
using Ranks = std::vector<std::pair<qlonglong, int>>;

// The options carry no ranking set yet. A table of cases can therefore be built without a fixture,
// and the set is filled in just before the query.
RankOptions optionsOf(Qiv3Enum::RankType type)
{
    RankOptions options;
    options.rankType = type;
    return options;
}

class RankingQueries : public MappingTest
{
protected:
    // A key of its own for each test keeps its rows apart by idRankingSet; a test may draw another
    // key halfway to start again on an empty set.
    void SetUp() override
    {
        MappingTest::SetUp();
        m_set = newKey();
    }

    // NetTime is stored 7 above RankingNetTime, and Flag stays 0 whatever RankingFlag holds. A
    // query that reads the raw column instead of the ranking one thus returns a different value:
    // Row(1, 50) has NetTime 57 and RankingNetTime 50.
    void insert(const Row& row, const QVariant& idRankingSet)
    {
        exec(QStringLiteral("INSERT INTO Rankings (idRanking, idRankingSet, BibNumber, Run, LogicalChannel, Lap, "
                            "Penalty, NetTime, EventTime, RankingFlag, Flag, RankingPenalty, RankingNetTime, Heat, "
                            "Challenge, RankingGroup) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
             {newKey(), idRankingSet, row.bib, row.run, row.channel, row.lap, row.penalty, row.time + 7,
              row.eventTime, row.flag, row.penalty, row.time, row.heat, row.challenge, row.group});
    }

    // Rows go in one by one in the order given, under the key m_set holds at this moment, so a
    // test that changes m_set must do so before it inserts.
    void insert(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
            insert(row, m_set);
    }

    RankOptions options(Qiv3Enum::RankType type) const
    {
        RankOptions options = optionsOf(type);
        options.idRankingSet = m_set;
        return options;
    }

    // The options are taken by value, so putting the current set into them leaves the caller's
    // copy without it. The rank is read from the dynamic property "Rank", as it belongs to the
    // query's result and not to the stored columns.
    Ranks ranksOf(RankOptions options)
    {
        options.idRankingSet = m_set;
        Ranks ranks;
        for (const EntityPtr<Ranking>& ranking : m_dal.listRankAsList(options))
            ranks.emplace_back(ranking->BibNumber(), ranking->property("Rank").toInt());
        return ranks;
    }

    QVariant m_set;
    Dal_QxORM::RankingsDal m_dal;
};

// Bibs 2 and 3 tie on net time; 1 and 4 are slower.
const std::vector<Row> TiedTimes = {Row(1, 100), Row(2, 90), Row(3, 90), Row(4, 120)};

// One line of the table below: the rows to store, the options to rank them with, and the ranks
// expected from top to bottom of the list. The name appears in the trace of a failing case.
struct RankCase {
    const char* name;
    std::vector<Row> rows;
    RankOptions options;
    Ranks expected;
};

// The switch is passed as a pointer to member and the changed copy is returned, so calls nest to
// turn on several switches, as in with(with(options, &RankOptions::byHeat),
// &RankOptions::withoutNetTime).
RankOptions with(RankOptions options, bool RankOptions::*flag)
{
    options.*flag = true;
    return options;
}

RankOptions twoPhase(Qiv3Enum::RankType type)
{
    return with(optionsOf(type), &RankOptions::twoPhase);
}

// The net time of 0 would put these rows first if time were compared before the flag, so their
// place at the end of the list shows that the flag decides.
const Row NotPlaced5 = Row(5, 0).withFlag(Qiv3Enum::QRANK_NP);
const Row NotPlaced6 = Row(6, 0).withFlag(Qiv3Enum::QRANK_NP);

// Ranks are 1 plus what lies ahead. In TiedTimes bibs 2 and 3 share 90: by competition bib 1 has
// two rows ahead and ranks 3, by dense it has one distinct result ahead and ranks 2, by ordinal
// bib 3 also has bib 2 ahead and ranks 2.
std::vector<RankCase> rankCases()
{
    using Q = Qiv3Enum;
    // List order and rank are separate expectations. In the first two-phase case the list runs by
    // net time, yet ranks go 1, 2, 1, 2, 1: times count only between heats above 99, so bib 4 with
    // 60 in heat 1 has nobody ahead. In the case of run 11 flag 2, joining the keys without a
    // separator would give 112 for both that row and run 1 flag 12, and bib 3 would rank 2 instead
    // of 3.
    return {
        {"ordinal separates a tie by the lower bib", TiedTimes, optionsOf(Q::ORDINAL),
         {{2, 1}, {3, 2}, {1, 3}, {4, 4}}},
        {"competition shares the rank and skips the next", TiedTimes, optionsOf(Q::COMPETITION),
         {{2, 1}, {3, 1}, {1, 3}, {4, 4}}},
        {"dense shares the rank and counts on by one", TiedTimes, optionsOf(Q::DENSE),
         {{2, 1}, {3, 1}, {1, 2}, {4, 3}}},
        {"ordinal with the higher bib first", TiedTimes, with(optionsOf(Q::ORDINAL), &RankOptions::bibDescending),
         {{3, 1}, {2, 2}, {1, 3}, {4, 4}}},
        {"higher bib first lists not-ranked rows by ascending bib",
         {Row(1, 100), Row(2, 90), Row(3, 90), NotPlaced6, NotPlaced5},
         with(optionsOf(Q::COMPETITION), &RankOptions::bibDescending),
         {{3, 1}, {2, 1}, {1, 3}, {5, 4}, {6, 4}}},
        {"arrival order separates a tie by the earlier arrival",
         {Row(2, 90).arrivedAt(500), Row(3, 90).arrivedAt(400), Row(1, 100)},
         with(optionsOf(Q::ORDINAL), &RankOptions::arrivalOrder), {{3, 1}, {2, 2}, {1, 3}}},
        {"a better flag ranks ahead of a better time",
         {Row(1, 50).withFlag(Qiv3Enum::QRANK_NA), Row(2, 90), Row(3, 80)}, optionsOf(Q::COMPETITION),
         {{3, 1}, {2, 2}, {1, 3}}},
        {"a lower penalty ranks ahead of a better time",
         {Row(1, 50).withPenalty(4), Row(2, 90), Row(3, 80).withPenalty(4)}, optionsOf(Q::COMPETITION),
         {{2, 1}, {1, 2}, {3, 3}}},
        {"penalty descending puts the higher penalty first",
         {Row(1, 50).withPenalty(4), Row(2, 90), Row(3, 80).withPenalty(4)},
         with(optionsOf(Q::COMPETITION), &RankOptions::penaltyDescending), {{1, 1}, {3, 2}, {2, 3}}},
        {"dense without net time: only the times differ, one rank in arrival order",
         {Row(1, 90).arrivedAt(300), Row(2, 80).arrivedAt(100), Row(3, 70).arrivedAt(200),
          Row(4, 10).withPenalty(2)},
         with(optionsOf(Q::DENSE), &RankOptions::withoutNetTime), {{2, 1}, {3, 1}, {1, 1}, {4, 2}}},
        {"by run ranks the later run ahead", {Row(1, 50), Row(2, 90).inRun(2), Row(3, 60)},
         with(optionsOf(Q::COMPETITION), &RankOptions::byRun), {{2, 1}, {1, 2}, {3, 3}}},
        {"by heat ranks the later heat ahead", {Row(1, 50).inHeat(1), Row(2, 90).inHeat(2), Row(3, 60).inHeat(1)},
         with(optionsOf(Q::COMPETITION), &RankOptions::byHeat), {{2, 1}, {1, 2}, {3, 3}}},
        {"by lap ranks fewer laps to go ahead and lists them first",
         {Row(1, 50).withLaps(2), Row(2, 90).withLaps(1), Row(3, 60).withLaps(1), Row(4, 40).withLaps(3)},
         with(optionsOf(Q::COMPETITION), &RankOptions::byLap), {{3, 1}, {2, 2}, {1, 3}, {4, 4}}},
        {"by challenge ranks within each challenge of a run",
         {Row(1, 50).inChallenge(1), Row(2, 40).inChallenge(2), Row(3, 60).inChallenge(1),
          Row(4, 45).inChallenge(2), Row(5, 10).inChallenge(1).inRun(2)},
         with(optionsOf(Q::COMPETITION), &RankOptions::byChallenge),
         {{5, 1}, {1, 1}, {3, 2}, {2, 1}, {4, 2}}},
        {"by challenge ranks the rows without a challenge among themselves",
         {Row(1, 50), Row(2, 40), Row(3, 60), Row(4, 45).inChallenge(2)},
         with(optionsOf(Q::COMPETITION), &RankOptions::byChallenge), {{2, 1}, {1, 2}, {3, 3}, {4, 1}}},
        {"dense keeps run 11 flag 2 apart from run 1 flag 12",
         {Row(1, 10).withFlag(12), Row(2, 10).inRun(11).withFlag(2), Row(3, 10).withFlag(20)},
         with(optionsOf(Q::DENSE), &RankOptions::byRun), {{2, 1}, {1, 2}, {3, 3}}},
        {"dense counts equal faults of two heats as two results when the later heat ranks ahead",
         {Row(1, 70).inHeat(100), Row(2, 60).withPenalty(4).inHeat(100), Row(3, 50).withPenalty(4).inHeat(1),
          Row(4, 40).withPenalty(8).inHeat(1)},
         with(with(optionsOf(Q::DENSE), &RankOptions::byHeat), &RankOptions::withoutNetTime),
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"dense shares one rank between equal times of two runs when runs are not compared",
         {Row(1, 90), Row(2, 90).inRun(2), Row(3, 100)}, optionsOf(Q::DENSE), {{1, 1}, {2, 1}, {3, 2}}},
        {"dense shares one rank between equal times of different laps when laps are not compared",
         {Row(1, 90).withLaps(2), Row(2, 90).withLaps(3), Row(3, 100)}, optionsOf(Q::DENSE),
         {{1, 1}, {2, 1}, {3, 2}}},
        {"two-phase: net time decides between second-phase heats only",
         {Row(1, 50).inHeat(100), Row(2, 40).inHeat(101), Row(3, 30).inHeat(1), Row(4, 60).inHeat(1),
          Row(5, 30).inHeat(1)},
         twoPhase(Q::COMPETITION), {{3, 1}, {5, 2}, {2, 1}, {1, 2}, {4, 1}}},
        {"two-phase separates equal rows of one heat by bib whatever the type",
         {Row(7, 30).inHeat(1), Row(6, 30).inHeat(1), Row(8, 30).inHeat(2)}, twoPhase(Q::DENSE),
         {{6, 1}, {7, 2}, {8, 1}}},
        {"two-phase with the higher bib first", {Row(7, 30).inHeat(1), Row(6, 30).inHeat(1)},
         with(twoPhase(Q::COMPETITION), &RankOptions::bibDescending), {{7, 1}, {6, 2}}},
    };
}

TEST_F(RankingQueries, RankTypesTieModesAndSwitches)
{
    for (const RankCase& test : rankCases()) {
        SCOPED_TRACE(test.name);
        // All cases run in one test on one database, so without a new key the rows of earlier
        // cases would be ranked along with this one's.
        m_set = newKey();
        insert(test.rows);
        EXPECT_EQ(ranksOf(test.options), test.expected);
        // The rank of one bib is the rank the list gives it.
        RankOptions options = test.options;
        // ranksOf filled the set into its own copy, so these options still need it. The lookup by
        // bib is unambiguous here because no case stores a bib twice.
        options.idRankingSet = m_set;
        for (const auto& [bib, rank] : test.expected)
            EXPECT_EQ(m_dal.listRankBib(options, static_cast<int>(bib)), rank) << "bib " << bib;
    }
}

TEST_F(RankingQueries, RankMapIteratesByRankAndKeepsListOrderWithinARank)
{
    insert(TiedTimes);
    // A QMultiMap walks equal keys from the last inserted to the first, so filling it in plain
    // list order would show bib 3 before bib 2 under rank 1. The expected walk has bib 2 first, as
    // in the list.
    const QMultiMap<int, EntityPtr<Ranking>> ranks = m_dal.listRank(options(Qiv3Enum::COMPETITION));
    Ranks walked;
    for (auto entry = ranks.cbegin(); entry != ranks.cend(); ++entry)
        walked.emplace_back(entry.value()->BibNumber(), entry.key());
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(walked, (Ranks{{2, 1}, {3, 1}, {1, 3}, {4, 4}}));
}

TEST_F(RankingQueries, ALimitOfOneAtOffsetNMinusOneGivesTheNthRow)
{
    insert(TiedTimes);
    // The local variable hides the fixture method of the same name, hence the explicit this.
    RankOptions options = this->options(Qiv3Enum::ORDINAL);
    options.limit = 1;
    // Bibs 2 and 3 tie on 90 and the lower bib comes first, then 100 and 120.
    const qlonglong inOrder[] = {2, 3, 1, 4};
    for (int n = 1; n <= 4; ++n) {
        options.offset = n - 1;
        const QMultiMap<int, EntityPtr<Ranking>> ranks = m_dal.listRank(options);
        ASSERT_EQ(ranks.size(), 1);
        EXPECT_EQ(ranks.first()->BibNumber(), inOrder[n - 1]);
        // The key is the rank within the whole set, not within the page: the single row at offset
        // 2 has rank 3. Ranks must therefore be computed before the limit cuts the list. Position
        // and rank agree here because ordinal ranks have no ties.
        EXPECT_EQ(ranks.firstKey(), n);
    }
}

TEST_F(RankingQueries, AnOffsetWithoutLimitIsRefused)
{
    insert(TiedTimes);
    RankOptions options = this->options(Qiv3Enum::ORDINAL);
    options.offset = 1;
    // SQLite's grammar has OFFSET only as part of a LIMIT clause, so the refusal comes from the
    // database and reaches the caller as a data exception.
    expectDatabaseFailure(dataFailureOf<Ranking>([&] { m_dal.listRankAsList(options); }));
}

TEST_F(RankingQueries, ChannelAndGroupRestrictTheRankedSet)
{
    insert({Row(1, 50).onChannel(1).inGroup(1), Row(2, 40).onChannel(2).inGroup(1),
            Row(3, 60).onChannel(1).inGroup(1), Row(4, 30).onChannel(1).inGroup(2)});
    // This row matches the channel and the group and has the best time, so it would take rank 1 if
    // the set were not part of the filter.
    insert(Row(9, 10).onChannel(1).inGroup(1), newKey());
    RankOptions options = this->options(Qiv3Enum::COMPETITION);
    options.logicalChannel = 1;
    options.rankingGroup = 1;
    // Bib 2 drops out by its channel and bib 4 by its group. Bib 4 has the best time of the set,
    // so filtering after ranking instead of before would leave bibs 1 and 3 with worse ranks.
    EXPECT_EQ(ranksOf(options), (Ranks{{1, 1}, {3, 2}}));
    // Rank 0 stands for a bib that is not among the ranked rows; real ranks start at 1.
    EXPECT_EQ(m_dal.listRankBib(options, 4), 0);
    // An empty option means no restriction: channel 1 with group 1 holds bibs 1 and 3, channel 1
    // alone adds bib 4, and no restriction adds bib 2.
    EXPECT_EQ(m_dal.count(m_set, 1, 1), 2);
    EXPECT_EQ(m_dal.count(m_set, 1, boost::none), 3);
    EXPECT_EQ(m_dal.count(m_set, boost::none, boost::none), 4);
    // Bibs 1 and 3 share channel 1, which is listed once, and the channels come in ascending
    // order.
    EXPECT_EQ(m_dal.getLogicalChannelList(m_set, 1), (QVector<int>{1, 2}));
    EXPECT_EQ(m_dal.getLogicalChannelList(m_set, 2), (QVector<int>{1}));
    EXPECT_EQ(m_dal.maxLogicalChannel(m_set, boost::none), 2);
    EXPECT_EQ(m_dal.maxLogicalChannel(m_set, 2), 1);
}

TEST_F(RankingQueries, AnEmptySetHasNoRowsAndNoRanks)
{
    insert(TiedTimes);
    // Changing the key after the insert leaves rows in the table, so the empty results below come
    // from the filter on the set and not from an empty table.
    m_set = newKey();
    const RankOptions options = this->options(Qiv3Enum::DENSE);
    EXPECT_EQ(m_dal.count(m_set, boost::none, boost::none), 0);
    EXPECT_TRUE(m_dal.listRank(options).isEmpty());
    EXPECT_TRUE(m_dal.listRankAsList(options).isEmpty());
    EXPECT_EQ(m_dal.listRankBib(options, 1), 0);
    EXPECT_FALSE(m_dal.getElementAt(options, 0));
    EXPECT_TRUE(m_dal.getLogicalChannelList(m_set, boost::none).isEmpty());
    // The result 0 does not tell an empty set from one whose rows are all on channel 0; count
    // does.
    EXPECT_EQ(m_dal.maxLogicalChannel(m_set, boost::none), 0);
    EXPECT_FALSE(m_dal.getElement(m_set, 1, boost::none, boost::none, boost::none));
    EXPECT_TRUE(m_dal.listRankingSet(m_set).isEmpty());
}

TEST_F(RankingQueries, RankedRowsCarryEveryColumnAsStored)
{
    insert({Row(1, 50).inHeat(3).inChallenge(4).inGroup(5).withPenalty(1.5).arrivedAt(77), Row(2, 60)});
    // These are columns the insert helper leaves empty or fixed at 0. Giving them values lets the
    // comparison notice a column that the ranked query drops or mixes up with another.
    exec(QStringLiteral("UPDATE Rankings SET Sex = 'F', Category = 'U16', EventIndex = 12, Flag = 9 "
                         "WHERE BibNumber = 1"));
    const EntityList<Ranking> ranked = m_dal.listRankAsList(options(Qiv3Enum::ORDINAL));
    ASSERT_EQ(ranked.size(), 2);
    for (const EntityPtr<Ranking>& ranking : ranked) {
        // Reading the same row again by its key gives the reference: the ranked query must fill an
        // entity just as a plain read does.
        const EntityPtr<Ranking> stored = m_dal.getSingle(ranking->idRanking(), false);
        EXPECT_EQ(valuesOf(ranking), valuesOf(stored)) << ranking->BibNumber();
    }
    // Bib 1 ranks behind bib 2 on its penalty.
    const EntityPtr<Ranking> bib1 = ranked[1];
    const EntityPtr<Ranking> bib2 = ranked[0];
    ASSERT_EQ(bib1->BibNumber(), 1);
    // A NULL column has to arrive as an empty optional and not as 0 or an empty string.
    EXPECT_FALSE(bib2->Heat());
    EXPECT_FALSE(bib2->Sex());
    ASSERT_TRUE(bib1->Category());
    EXPECT_EQ(*bib1->Category(), QStringLiteral("U16"));
}

// The rows come in the database's own order, which no option changes: each
// offset gives one row of the set, and past the end there is none.
TEST_F(RankingQueries, ElementsAtTheOffsetsAreTheRowsOfTheSetOnce)
{
    // The order in which a QHash is walked is not defined, so neither is the insertion order, and
    // the test must not lean on it.
    const QHash<qlonglong, qlonglong> timeOfBib{{4, 120}, {1, 100}, {2, 90}};
    for (auto entry = timeOfBib.cbegin(); entry != timeOfBib.cend(); ++entry)
        insert(Row(entry.key(), entry.value()), m_set);
    insert(Row(9, 10), newKey());
    const RankOptions options = this->options(Qiv3Enum::COMPETITION);
    QVector<qlonglong> bibs;
    for (int offset = 0; offset < 3; ++offset) {
        const EntityPtr<Ranking> ranking = m_dal.getElementAt(options, offset);
        ASSERT_TRUE(ranking) << offset;
        // The time is compared with the one stored for the bib that came back, since which bib an
        // offset gives is not fixed.
        EXPECT_EQ(ranking->RankingNetTime(), timeOfBib.value(ranking->BibNumber()));
        bibs.append(ranking->BibNumber());
    }
    // Sorting removes the undefined order. A row returned at two offsets would still show, as a
    // bib would then appear twice and another be missing.
    std::sort(bibs.begin(), bibs.end());
    EXPECT_EQ(bibs, (QVector<qlonglong>{1, 2, 4}));
    EXPECT_FALSE(m_dal.getElementAt(options, 3));
}

TEST_F(RankingQueries, RowsOfABibAreFoundAndRemovedByRunAndChannel)
{
    // Three rows of bib 1 differ in run or channel: run 1 on channel 0, run 2 on channel 0, and
    // run 1 on channel 3. Bib 2 must survive all the removals below.
    insert({Row(1, 50), Row(1, 55).inRun(2), Row(1, 60).onChannel(3), Row(2, 70)});
    const EntityPtr<Ranking> secondRun = m_dal.getElement(m_set, 1, 2, boost::none, boost::none);
    ASSERT_TRUE(secondRun);
    EXPECT_EQ(secondRun->RankingNetTime(), 55);
    EXPECT_FALSE(m_dal.getElement(m_set, 1, 3, boost::none, boost::none));

    // With the run left open, channel 3 alone selects the row. The next removal selects by run 2
    // with the channel open, which leaves bib 1 in run 1 on channel 0 and bib 2, hence the count
    // of 2.
    m_dal.removeElement(m_set, 1, boost::none, 3);
    EXPECT_FALSE(m_dal.getElement(m_set, 1, boost::none, 3, boost::none));
    m_dal.removeElement(m_set, 1, 2, boost::none);
    EXPECT_EQ(m_dal.count(m_set, boost::none, boost::none), 2);
    m_dal.removeElement(m_set, 1, boost::none, boost::none);
    EXPECT_EQ(m_dal.count(m_set, boost::none, boost::none), 1);
}

TEST_F(RankingQueries, WholeSetsAreListedAndRemovedWithoutTouchingOthers)
{
    const QVariant other = newKey();
    insert({Row(1, 50).onChannel(2).inGroup(1), Row(2, 60).onChannel(1).inGroup(2), Row(3, 70).onChannel(1).inGroup(1)});
    insert(Row(9, 10), other);
    QVector<qlonglong> bibs;
    for (const EntityPtr<Ranking>& ranking : m_dal.listRankingSet(m_set))
        bibs.append(ranking->BibNumber());
    // The expected order follows channel, then group: bib 3 has channel 1 group 1, bib 2 channel 1
    // group 2, bib 1 channel 2. It is the reverse of both insertion and net time, so neither of
    // those could produce it by chance.
    EXPECT_EQ(bibs, (QVector<qlonglong>{3, 2, 1}));

    m_dal.clearRankingSet(m_set);
    EXPECT_EQ(m_dal.count(m_set, boost::none, boost::none), 0);
    // The set was just emptied, so it needs rows again for the second way of removing it to have
    // an effect to check.
    insert(TiedTimes);
    m_dal.removeRankingSet(m_set);
    EXPECT_EQ(m_dal.count(m_set, boost::none, boost::none), 0);
    EXPECT_EQ(m_dal.count(other, boost::none, boost::none), 1);
}

TEST_F(RankingQueries, AFailedStatementBecomesADataException)
{
    // Without the table each of the statements below fails in the database, whether it reads or
    // deletes.
    exec(QStringLiteral("DROP TABLE Rankings"));
    const RankOptions options = this->options(Qiv3Enum::ORDINAL);
    expectDatabaseFailure(dataFailureOf<Ranking>([&] { m_dal.listRank(options); }));
    // A failure must throw and not come back as 0, which callers read as a bib without a rank; the
    // same holds for the count below, where 0 means an empty set.
    expectDatabaseFailure(dataFailureOf<Ranking>([&] { m_dal.listRankBib(options, 1); }));
    expectDatabaseFailure(dataFailureOf<Ranking>([&] { m_dal.getElementAt(options, 0); }));
    expectDatabaseFailure(dataFailureOf<Ranking>([&] { m_dal.count(m_set, boost::none, boost::none); }));
    expectDatabaseFailure(dataFailureOf<Ranking>([&] { m_dal.clearRankingSet(m_set); }));
    expectDatabaseFailure(dataFailureOf<Ranking>([&] { m_dal.getLogicalChannelList(m_set, boost::none); }));
}

} // namespace

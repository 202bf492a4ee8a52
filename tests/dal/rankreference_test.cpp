// The ranked lists, computed with window functions, against the correlated
// count they replaced, on a random race of 2,000 rows (fixed seed): for every
// rank type, tie mode and option each row gets the same rank, the list comes
// in the same order, and a page of it holds the same rows.

#include "dalfixture.h"

#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "dal/rankingsdal.h"
#include "dal/rankstatementbuilder.h"
#include "db/dao.h"
#include "db/dbsession.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Dal::RankOptions;
using Entities::Ranking;

namespace {

// ---------------------------------------------------------------------------
// The reference: the ranked statement as it was, one correlated count per
// row. The rank of a row a is 1 plus the number of rows b of the filtered set
// that lie ahead of it (for DENSE the distinct results ahead), "ahead" being
// a chain of comparisons. The order of the list has not changed: it is the
// builder's. `corrected` applies the two corrections the window
// functions brought, for the cases the old statement got wrong:
//  - by heat, a row without a heat compared with nobody, so it ranked first
//    while the list showed it last; now it lies behind every heat, level with
//    the other rows without one;
//  - two-phase with by run or by lap, the bib separated rows equal in flag,
//    penalty, heat and net time even when their runs or laps differed, so two
//    rows could each count the other as ahead; now the bib separates only
//    rows equal in every compared key.
class CorrelatedRankStatement
{
public:
    CorrelatedRankStatement(const RankOptions& options, bool corrected) : m_options(options), m_corrected(corrected)
    {
    }

    QString rankedList()
    {
        QString statement = rankStatement() + Dal_QxORM::RankStatementBuilder::orderClause(m_options);
        if (m_options.limit)
            statement += QStringLiteral(" LIMIT :limit");
        if (m_options.offset)
            statement += QStringLiteral(" OFFSET :offset");
        return statement;
    }

    QVariantMap rankedListValues() const
    {
        QVariantMap values{{QStringLiteral(":idRankingSet"), m_options.idRankingSet}};
        if (m_options.logicalChannel)
            values.insert(QStringLiteral(":logicalChannel"), *m_options.logicalChannel);
        if (m_options.rankingGroup)
            values.insert(QStringLiteral(":rankingGroup"), *m_options.rankingGroup);
        if (m_options.limit)
            values.insert(QStringLiteral(":limit"), *m_options.limit);
        if (m_options.offset)
            values.insert(QStringLiteral(":offset"), *m_options.offset);
        if (m_options.bibDescending)
            values.insert(QStringLiteral(":RankingFlag_NP_NA"), QVariant::fromValue<qint64>(248));
        return values;
    }

private:
    static QString equalityOf(QString comparison)
    {
        return comparison.replace(QLatin1Char('<'), QLatin1Char('=')).replace(QLatin1Char('>'), QLatin1Char('='));
    }

    QString bibComparison() const
    {
        return m_options.bibDescending ? QStringLiteral("b.BibNumber > a.BibNumber")
                                       : QStringLiteral("b.BibNumber < a.BibNumber");
    }

    QString rankStatement()
    {
        const RankOptions& options = m_options;
        QString statement = filteredSet() + rankHead() + QStringLiteral("WHERE ");
        if (options.byChallenge) {
            statement += QStringLiteral("a.Challenge IS b.Challenge AND b.Run = a.Run AND (");
        } else {
            if (options.byRun)
                statement += appendComparison(QStringLiteral("b.Run > a.Run"));
            if (options.byHeat && m_corrected)
                statement += appendComparison(QStringLiteral("(b.Heat > a.Heat OR (b.Heat IS NOT NULL AND a.Heat IS NULL))"),
                                              QStringLiteral("b.Heat IS a.Heat"));
            else if (options.byHeat)
                statement += appendComparison(QStringLiteral("b.Heat > a.Heat"));
        }
        statement += appendComparison(QStringLiteral("b.RankingFlag < a.RankingFlag"));
        if (options.byLap)
            statement += appendComparison(m_corrected ? QStringLiteral("b.Lap < a.Lap") : QStringLiteral("b.Lap > a.Lap"));
        statement += appendComparison(options.penaltyDescending ? QStringLiteral("b.RankingPenalty > a.RankingPenalty")
                                                                : QStringLiteral("b.RankingPenalty < a.RankingPenalty"));
        if (!options.withoutNetTime)
            statement += options.twoPhase ? secondPhaseComparisons() : timeComparisons();
        if (options.byChallenge)
            statement += QLatin1Char(')');
        return statement + QStringLiteral(") AS Ranking, a.* FROM FilteredRankings AS a");
    }

    QString appendComparison(const QString& comparison) { return appendComparison(comparison, equalityOf(comparison)); }

    QString appendComparison(const QString& comparison, const QString& equality)
    {
        if (m_equalities.isEmpty()) {
            m_equalities = equality;
            return comparison;
        }
        const QString piece =
            QStringLiteral(" OR (") + m_equalities + QStringLiteral(" AND ") + comparison + QLatin1Char(')');
        m_equalities += QStringLiteral(" AND ") + equality;
        return piece;
    }

    QString filteredSet() const
    {
        QString set =
            QStringLiteral("WITH FilteredRankings AS (SELECT * FROM Rankings WHERE idRankingSet = :idRankingSet ");
        if (m_options.logicalChannel)
            set += QStringLiteral(" AND LogicalChannel = :logicalChannel");
        if (m_options.rankingGroup)
            set += QStringLiteral(" AND RankingGroup = :rankingGroup");
        return set + QStringLiteral(") ");
    }

    QString rankHead() const
    {
        const RankOptions& options = m_options;
        if (options.rankType != Qiv3Enum::DENSE)
            return QStringLiteral("SELECT (SELECT COUNT(*)+1 FROM FilteredRankings AS b ");
        QStringList result;
        if (!options.byChallenge && options.byRun)
            result << QStringLiteral("Run");
        if (!options.byChallenge && options.byHeat)
            result << (m_corrected ? QStringLiteral("IFNULL(Heat, 'none')") : QStringLiteral("Heat"));
        result << QStringLiteral("RankingFlag");
        if (options.byLap)
            result << QStringLiteral("Lap");
        result << QStringLiteral("RankingPenalty");
        if (!options.withoutNetTime)
            result << QStringLiteral("RankingNetTime");
        return QStringLiteral("SELECT (SELECT COUNT(DISTINCT ") + result.join(QStringLiteral("||'|'||"))
               + QStringLiteral(")+1 FROM FilteredRankings AS b ");
    }

    QString timeComparisons()
    {
        QString pieces = appendComparison(QStringLiteral("b.RankingNetTime < a.RankingNetTime"));
        if (m_options.rankType != Qiv3Enum::ORDINAL)
            return pieces;
        if (m_options.arrivalOrder)
            pieces += appendComparison(QStringLiteral("b.EventTime < a.EventTime"));
        return pieces + appendComparison(bibComparison());
    }

    QString secondPhaseComparisons() const
    {
        const QString sameResult =
            m_corrected ? m_equalities + QStringLiteral(" AND b.Heat = a.Heat AND b.RankingNetTime = a.RankingNetTime")
                        : QStringLiteral("b.Heat = a.Heat AND b.RankingFlag = a.RankingFlag AND b.RankingPenalty = "
                                         "a.RankingPenalty AND b.RankingNetTime = a.RankingNetTime");
        return QStringLiteral(" OR (") + m_equalities
               + QStringLiteral(" AND (b.Heat > 99 AND a.Heat > 99 AND b.RankingNetTime < a.RankingNetTime))")
               + QStringLiteral(" OR (") + sameResult + QStringLiteral(" AND ") + bibComparison() + QLatin1Char(')');
    }

    RankOptions m_options;
    bool m_corrected;
    QString m_equalities;
};

// ---------------------------------------------------------------------------
// The random race.

struct RaceRow {
    QString idRanking;
    qlonglong bib = 0;
    qlonglong run = 1;
    qlonglong channel = 0;
    QVariant heat;
    QVariant challenge;
    qlonglong group = 1;
    qlonglong lap = 0;
    qlonglong eventTime = 0;
    qlonglong flag = 0;
    double penalty = 0;
    qlonglong netTime = 0;
};

constexpr int RaceSize = 2000;
constexpr std::uint32_t Seed = 20240521;

// Bibs 1 to 1,600 in run 1 and bibs 1 to 400 again in run 2; heats of both
// phases; results drawn from few values, so that ties of every kind occur.
// Draws take the generator's own numbers, the same on every platform.
std::vector<RaceRow> randomRace(bool someWithoutHeat)
{
    std::mt19937 random(Seed);
    const auto pick = [&](std::uint32_t count) { return random() % count; };
    const qlonglong heats[] = {1, 2, 3, 100, 101, 102};
    const qlonglong flags[] = {0, 0, 0, 0, 0, 0, 0, Qiv3Enum::QRANK_NP, Qiv3Enum::QRANK_NA, Qiv3Enum::QRANK_EL};
    const double penalties[] = {0, 0, 0, 0.5, 2, 4};
    std::vector<RaceRow> rows(RaceSize);
    for (int i = 0; i < RaceSize; ++i) {
        RaceRow& row = rows[i];
        row.idRanking = QStringLiteral("r%1").arg(i, 4, 10, QLatin1Char('0'));
        row.bib = 1 + i % 1600;
        row.run = 1 + i / 1600;
        row.channel = pick(2);
        const bool withoutHeat = someWithoutHeat && pick(7) == 0;
        row.heat = withoutHeat ? QVariant() : QVariant(heats[pick(6)]);
        row.challenge = pick(5) == 0 ? QVariant() : QVariant(qlonglong(1 + pick(4)));
        row.group = 1 + pick(2);
        row.lap = pick(4);
        row.eventTime = pick(3000);
        row.flag = flags[pick(10)];
        row.penalty = penalties[pick(6)];
        row.netTime = 30000 + pick(300);
    }
    return rows;
}

constexpr const char* Set = "reference-set";

void insertRows(const std::vector<RaceRow>& rows)
{
    Dal_QxORM::DbSession session;
    QSqlQuery insert = session.prepareQuery(
        QStringLiteral("INSERT INTO Rankings (idRanking, idRankingSet, BibNumber, Run, LogicalChannel, Heat, Challenge, "
                       "RankingGroup, Lap, Penalty, NetTime, EventTime, RankingFlag, Flag, RankingPenalty, "
                       "RankingNetTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"));
    for (const RaceRow& row : rows) {
        const QVariant values[] = {row.idRanking, Set,           row.bib,         row.run,     row.channel,
                                   row.heat,      row.challenge, row.group,       row.lap,     row.penalty,
                                   row.netTime + 7, row.eventTime, row.flag,      row.penalty, row.netTime};
        for (int i = 0; i < int(std::size(values)); ++i)
            insert.bindValue(i, values[i]);
        session.callQuery(insert);
    }
    session.commit();
}

// ---------------------------------------------------------------------------
// The option sets, each ranked with every rank type and tie mode. The
// reference counts once per row over the whole set, so most sets rank one
// logical channel of the race (about 1,000 rows) to keep the test short.

struct OptionSet {
    const char* name;
    void (*apply)(RankOptions&);
};

const OptionSet OptionSets[] = {
    {"whole set", [](RankOptions&) {}},
    {"byRun", [](RankOptions& o) { o.logicalChannel = 0, o.byRun = true; }},
    {"byHeat", [](RankOptions& o) { o.logicalChannel = 1, o.byHeat = true; }},
    {"byLap", [](RankOptions& o) { o.logicalChannel = 0, o.byLap = true; }},
    {"byChallenge", [](RankOptions& o) { o.logicalChannel = 1, o.byChallenge = true; }},
    {"withoutNetTime", [](RankOptions& o) { o.logicalChannel = 0, o.withoutNetTime = true; }},
    {"penaltyDescending", [](RankOptions& o) { o.logicalChannel = 1, o.penaltyDescending = true; }},
    {"twoPhase", [](RankOptions& o) { o.logicalChannel = 0, o.twoPhase = true; }},
    {"byRun byHeat byLap", [](RankOptions& o) { o.logicalChannel = 1, o.byRun = o.byHeat = o.byLap = true; }},
    {"byChallenge byHeat byLap",
     [](RankOptions& o) { o.logicalChannel = 0, o.byChallenge = o.byHeat = o.byLap = true; }},
    {"withoutNetTime byHeat byLap",
     [](RankOptions& o) { o.logicalChannel = 1, o.withoutNetTime = o.byHeat = o.byLap = true; }},
    {"twoPhase byHeat", [](RankOptions& o) { o.logicalChannel = 0, o.twoPhase = o.byHeat = true; }},
    {"twoPhase byRun byLap", [](RankOptions& o) { o.logicalChannel = 1, o.twoPhase = o.byRun = o.byLap = true; }},
    {"twoPhase byChallenge penaltyDescending",
     [](RankOptions& o) { o.logicalChannel = 0, o.twoPhase = o.byChallenge = o.penaltyDescending = true; }},
    {"group of a channel", [](RankOptions& o) { o.logicalChannel = 1, o.rankingGroup = 2; }},
    {"page of the whole set", [](RankOptions& o) { o.limit = 150, o.offset = 300; }},
    {"page twoPhase byHeat",
     [](RankOptions& o) { o.logicalChannel = 0, o.twoPhase = o.byHeat = true, o.limit = 150, o.offset = 850; }},
};

bool usesHeat(const RankOptions& options)
{
    return options.byHeat || options.twoPhase;
}

void applyTieMode(Qiv3Enum::TieMode tieMode, RankOptions& options)
{
    options.bibDescending = tieMode == Qiv3Enum::TIE_FIRST_HIGHER;
    options.arrivalOrder = tieMode == Qiv3Enum::TIE_ARRIVAL_ORDER;
}

// Where the old statement ranked wrongly: it stands corrected.
bool needsCorrection(const RankOptions& options, bool someWithoutHeat)
{
    return (options.byHeat && someWithoutHeat) || options.byLap || (options.twoPhase && options.byRun);
}

// A ranked list as the keys of its rows, with the rank of each.
struct RankedList {
    QStringList order;
    QHash<QString, int> rankOf;
};

// Rank type, tie mode, and whether some rows have no heat.
using RaceCase = std::tuple<Qiv3Enum::RankType, Qiv3Enum::TieMode, bool>;

class RankReference : public MappingTest, public ::testing::WithParamInterface<RaceCase>
{
protected:
    void SetUp() override
    {
        MappingTest::SetUp();
        m_race = randomRace(std::get<2>(GetParam()));
        insertRows(m_race);
        for (const RaceRow& row : m_race)
            m_rowOf.insert(row.idRanking, &row);
    }

    static RankedList reference(const RankOptions& options, bool corrected)
    {
        CorrelatedRankStatement statement(options, corrected);
        const Dal_QxORM::QueryResult result =
            Dal_QxORM::Dao::callQuery(statement.rankedList(), statement.rankedListValues());
        RankedList list;
        for (int row = 0; row < result.rowCount(); ++row) {
            const QString id = result.value(row, QStringLiteral("idRanking")).toString();
            list.order.append(id);
            list.rankOf.insert(id, result.value(row, 0).toInt());
        }
        return list;
    }

    static QString wholeListKey(RankOptions options, bool corrected)
    {
        options.limit = options.offset = boost::none;
        CorrelatedRankStatement statement(options, corrected);
        QString key = statement.rankedList();
        for (const QVariant& value : statement.rankedListValues())
            key += QLatin1Char('|') + value.toString();
        return key;
    }

    // The reference's ranks of the whole list that a page comes from,
    // ranked once per test.
    QHash<QString, int> referenceRanksOfWholeList(RankOptions options, bool corrected)
    {
        const QString key = wholeListKey(options, corrected);
        if (!m_wholeLists.contains(key)) {
            options.limit = options.offset = boost::none;
            m_wholeLists.insert(key, reference(options, corrected).rankOf);
        }
        return m_wholeLists.value(key);
    }

    RankedList windowed(const RankOptions& options)
    {
        RankedList list;
        for (const EntityPtr<Ranking>& ranking : m_dal.listRankAsList(options)) {
            list.order.append(ranking->idRanking().toString());
            list.rankOf.insert(list.order.last(), ranking->property("Rank").toInt());
        }
        return list;
    }

    // What the list is ordered by, for one row: rows equal in it may come
    // in either order.
    QVariantList orderKey(const QString& id, const RankOptions& options) const
    {
        const RaceRow& row = *m_rowOf.value(id);
        QVariantList key;
        if (options.byRun)
            key << row.run;
        if (options.byHeat)
            key << row.heat;
        if (options.byChallenge)
            key << row.challenge;
        key << row.flag;
        if (options.byLap)
            key << row.lap;
        key << row.penalty << (options.withoutNetTime ? row.eventTime : row.netTime);
        if (options.arrivalOrder && !options.withoutNetTime)
            key << row.eventTime;
        key << row.bib;
        return key;
    }

    // The same rows in the same order (rows equal in what the list is
    // ordered by may swap), each with the rank the whole reference list
    // gives it.
    void expectSameList(const RankedList& expected, const QHash<QString, int>& expectedRanks,
                        const RankedList& actual, const RankOptions& options) const
    {
        ASSERT_EQ(actual.order.size(), expected.order.size());
        ASSERT_EQ(actual.rankOf.size(), actual.order.size());
        int misplaced = 0;
        int misranked = 0;
        for (int i = 0; i < expected.order.size(); ++i) {
            if (orderKey(actual.order[i], options) != orderKey(expected.order[i], options))
                ++misplaced;
            if (actual.rankOf.value(actual.order[i]) != expectedRanks.value(actual.order[i], -1))
                ++misranked;
        }
        EXPECT_EQ(misplaced, 0);
        EXPECT_EQ(misranked, 0);
    }

    // The rank of a bib is that of its first row in the list.
    void expectBibRanksOfTheList(const RankOptions& options, const RankedList& list)
    {
        for (const qlonglong bib : {1, 2, 399, 400, 401, 1600}) {
            const auto first = std::find_if(list.order.cbegin(), list.order.cend(),
                                            [&](const QString& id) { return m_rowOf.value(id)->bib == bib; });
            const int expected = first == list.order.cend() ? 0 : list.rankOf.value(*first);
            EXPECT_EQ(m_dal.listRankBib(options, static_cast<int>(bib)), expected) << "bib " << bib;
        }
    }

    std::vector<RaceRow> m_race;
    QHash<QString, const RaceRow*> m_rowOf;
    QHash<QString, QHash<QString, int>> m_wholeLists;
    Dal_QxORM::RankingsDal m_dal;
};

TEST_P(RankReference, EveryOptionRanksAsTheCorrelatedCount)
{
    const auto [rankType, tieMode, someWithoutHeat] = GetParam();
    for (const OptionSet& set : OptionSets) {
        RankOptions options;
        options.rankType = rankType;
        options.idRankingSet = QString::fromLatin1(Set);
        set.apply(options);
        applyTieMode(tieMode, options);
        // Rows without a heat change nothing where the heat plays no part.
        if (someWithoutHeat && !usesHeat(options))
            continue;
        SCOPED_TRACE(set.name);
        const bool corrected = needsCorrection(options, someWithoutHeat);
        const RankedList expected = reference(options, corrected);
        if (!options.limit)
            m_wholeLists.insert(wholeListKey(options, corrected), expected.rankOf);
        const QHash<QString, int> expectedRanks = referenceRanksOfWholeList(options, corrected);
        expectSameList(expected, expectedRanks, windowed(options), options);
        if (!options.limit)
            expectBibRanksOfTheList(options, windowed(options));
    }
}

std::string raceCaseName(const ::testing::TestParamInfo<RaceCase>& info)
{
    static const char* const rankTypes[] = {"Ordinal", "Competition", "Dense"};
    static const char* const tieModes[] = {"_FirstHigher", "_FirstLower", "_ArrivalOrder"};
    return std::string(rankTypes[std::get<0>(info.param)]) + tieModes[std::get<1>(info.param)]
           + (std::get<2>(info.param) ? "_SomeRowsWithoutHeat" : "_EveryRowInAHeat");
}

INSTANTIATE_TEST_SUITE_P(RankTypes, RankReference,
                         ::testing::Combine(::testing::Values(Qiv3Enum::ORDINAL, Qiv3Enum::COMPETITION,
                                                              Qiv3Enum::DENSE),
                                            ::testing::Values(Qiv3Enum::TIE_FIRST_HIGHER, Qiv3Enum::TIE_FIRST_LOWER,
                                                              Qiv3Enum::TIE_ARRIVAL_ORDER),
                                            ::testing::Bool()),
                         raceCaseName);

// The two cases where the correlated count ranked wrongly, as the ranked
// list now gives them.
class RankCorrections : public MappingTest
{
protected:
    // (bib, rank) in list order.
    std::vector<std::pair<qlonglong, int>> ranksOf(const std::vector<RaceRow>& rows, RankOptions options)
    {
        insertRows(rows);
        options.idRankingSet = QString::fromLatin1(Set);
        std::vector<std::pair<qlonglong, int>> ranks;
        for (const EntityPtr<Ranking>& ranking : Dal_QxORM::RankingsDal().listRankAsList(options))
            ranks.emplace_back(ranking->BibNumber(), ranking->property("Rank").toInt());
        return ranks;
    }

    static RaceRow row(qlonglong bib, const QVariant& heat, qlonglong lap, qlonglong netTime)
    {
        RaceRow row;
        row.idRanking = newKey();
        row.bib = bib;
        row.heat = heat;
        row.lap = lap;
        row.netTime = netTime;
        return row;
    }
};

// The old count compared nothing with a missing heat: bibs 3 and 4 both
// ranked first, while the list showed them last.
TEST_F(RankCorrections, ByHeatRowsWithoutAHeatRankBehindEveryHeatAmongThemselves)
{
    RankOptions options;
    options.rankType = Qiv3Enum::COMPETITION;
    options.byHeat = true;
    const std::vector<RaceRow> rows = {row(1, 2, 0, 50), row(2, 1, 0, 40), row(4, QVariant(), 0, 60),
                                       row(3, QVariant(), 0, 30)};
    EXPECT_EQ(ranksOf(rows, options), (std::vector<std::pair<qlonglong, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
}

// The old count let the lower bib count ahead of a row with other laps,
// which itself counted ahead of the lower bib.
TEST_F(RankCorrections, TwoPhaseByLapTheBibSeparatesOnlyRowsEqualInEveryKey)
{
    RankOptions options;
    options.rankType = Qiv3Enum::COMPETITION;
    options.twoPhase = true;
    options.byLap = true;
    const std::vector<RaceRow> rows = {row(3, 1, 3, 30), row(5, 1, 2, 30), row(4, 1, 3, 30)};
    EXPECT_EQ(ranksOf(rows, options), (std::vector<std::pair<qlonglong, int>>{{5, 1}, {3, 2}, {4, 3}}));
}

// Lap counts the laps an athlete is behind: the old count ranked the athlete
// furthest behind first, while the list showed it last.
TEST_F(RankCorrections, ByLapFewerLapsToGoRankAhead)
{
    RankOptions options;
    options.rankType = Qiv3Enum::COMPETITION;
    options.byLap = true;
    const std::vector<RaceRow> rows = {row(1, 1, 0, 180), row(2, 1, 1, 125), row(3, 1, 2, 70)};
    EXPECT_EQ(ranksOf(rows, options), (std::vector<std::pair<qlonglong, int>>{{1, 1}, {2, 2}, {3, 3}}));
}

} // namespace

#include "dal/rankstatementbuilder.h"

#include "db/rankings.h"
#include "db/tabledescription.h"

namespace Kx::Qiv3::Dal_QxORM {

namespace {

// Heats above this number belong to the second phase of a two-phase race.
constexpr int LastFirstPhaseHeat = 99;

// Rows flagged out of the ranking (EL, SQ, NA, NP, FG) keep ascending bib
// order even when equal results list the higher bib first.
constexpr qint64 NotRankedFlags =
    Qiv3Enum::QRANK_EL | Qiv3Enum::QRANK_SQ | Qiv3Enum::QRANK_NA | Qiv3Enum::QRANK_NP | Qiv3Enum::QRANK_FG;

bool isTwoPhase(const Dal::RankOptions& options)
{
    return options.twoPhase && !options.withoutNetTime;
}

QString rankFunction(const Dal::RankOptions& options)
{
    return options.rankType == Qiv3Enum::DENSE ? QStringLiteral("DENSE_RANK") : QStringLiteral("RANK");
}

// "FUNCTION() OVER (PARTITION BY ... ORDER BY ...)": the rank among the rows
// of the same partition, counting the rows (or distinct orders) before.
template <typename Keys>
QString window(const QString& function, const QStringList& partition, const Keys& order)
{
    QStringList clauses;
    if (!partition.isEmpty())
        clauses << QStringLiteral("PARTITION BY ") + partition.join(QStringLiteral(", "));
    QStringList terms;
    for (const auto& key : order)
        terms << (key.descending ? key.column + QStringLiteral(" DESC") : key.column);
    if (!terms.isEmpty())
        clauses << QStringLiteral("ORDER BY ") + terms.join(QStringLiteral(", "));
    return function + QStringLiteral("() OVER (") + clauses.join(QLatin1Char(' ')) + QLatin1Char(')');
}

template <typename Keys>
QStringList columnsOf(const Keys& keys)
{
    QStringList columns;
    for (const auto& key : keys)
        columns << key.column;
    return columns;
}

QVariantMap filterValues(const Dal::RankOptions& options)
{
    QVariantMap values{{QStringLiteral(":idRankingSet"), options.idRankingSet}};
    if (options.logicalChannel)
        values.insert(QStringLiteral(":logicalChannel"), *options.logicalChannel);
    if (options.rankingGroup)
        values.insert(QStringLiteral(":rankingGroup"), *options.rankingGroup);
    return values;
}

void addNotRankedFlags(const Dal::RankOptions& options, QVariantMap& values)
{
    if (options.bibDescending)
        values.insert(QStringLiteral(":RankingFlag_NP_NA"), QVariant::fromValue<qint64>(NotRankedFlags));
}

} // namespace

// The ranks are computed over the few columns the comparison reads, each
// row named by its rowid; the rows of Rankings join them at the end.
QString RankStatementBuilder::rankStatement(const Dal::RankOptions& options)
{
    const bool twoPhase = isTwoPhase(options);
    const QString source = twoPhase && options.rankType == Qiv3Enum::DENSE ? QStringLiteral("ResultRanks")
                                                                             : QStringLiteral("FilteredRankings");
    return filteredSet(options) + (twoPhase ? twoPhaseSources(options) : QString())
           + QStringLiteral(", RankedRankings AS (SELECT RowId, ")
           + (twoPhase ? twoPhaseRank(options) : singlePhaseRank(options)) + QStringLiteral(" AS Ranking FROM ")
           + source + QStringLiteral(") SELECT Ranking, ") + Rankings::description().selectList()
           + QStringLiteral(" FROM RankedRankings JOIN Rankings AS a ON a.rowid = RankedRankings.RowId");
}

QString RankStatementBuilder::rankedListStatement(const Dal::RankOptions& options)
{
    QString statement = rankStatement(options) + orderClause(options);
    if (options.limit)
        statement += QStringLiteral(" LIMIT :limit");
    if (options.offset)
        statement += QStringLiteral(" OFFSET :offset");
    return statement;
}

// A bib may have several rows (runs, channels): the first of the ranked list
// gives its rank. Its rank is counted rather than windowed over the whole
// set: 1 plus, key by key, the rows equal in the keys before and ahead in
// this one (for DENSE the distinct results among them). The counts are
// disjoint and each is one range of an index on the keys, so the rank of a
// bib costs the rows ahead of it, not a sort of the set. The two-phase rank
// keeps the window.
QString RankStatementBuilder::rankOfBibStatement(const Dal::RankOptions& options)
{
    if (isTwoPhase(options))
        return rankStatement(options) + QStringLiteral(" WHERE a.BibNumber = :bibNumber") + orderClause(options)
               + QStringLiteral(" LIMIT 1");
    const Keys keys = singlePhaseKeys(options);
    QStringList equal = sameBlock(options);
    QStringList counts;
    for (const Key& key : keys) {
        counts << countAhead(options, keys, equal + QStringList{aheadOn(key)});
        equal << equalOn(key);
    }
    return QStringLiteral("WITH a AS (SELECT * FROM Rankings") + setConditions(options)
           + QStringLiteral(" AND BibNumber = :bibNumber") + orderClause(options)
           + QStringLiteral(" LIMIT 1) SELECT 1 + ") + counts.join(QStringLiteral(" + ")) + QStringLiteral(" FROM a");
}

// The rows b ranked with the bib's row a: its set, channel and group, and
// by challenge its challenge and run.
QStringList RankStatementBuilder::sameBlock(const Dal::RankOptions& options)
{
    QStringList conditions{QStringLiteral("b.idRankingSet = a.idRankingSet")};
    if (options.logicalChannel)
        conditions << QStringLiteral("b.LogicalChannel = a.LogicalChannel");
    if (options.rankingGroup)
        conditions << QStringLiteral("b.RankingGroup = a.RankingGroup");
    if (options.byChallenge)
        conditions << QStringLiteral("b.Challenge IS a.Challenge") << QStringLiteral("b.Run = a.Run");
    return conditions;
}

// Only a heat may be missing; a missing one sorts lowest, as in the list.
QString RankStatementBuilder::aheadOn(const Key& key)
{
    const QString ahead = QStringLiteral("b.%1 %2 a.%1").arg(key.column, key.descending ? QStringLiteral(">")
                                                                                          : QStringLiteral("<"));
    if (!isNullable(key))
        return ahead;
    const QString missing = key.descending ? QStringLiteral("b.%1 IS NOT NULL AND a.%1 IS NULL")
                                           : QStringLiteral("b.%1 IS NULL AND a.%1 IS NOT NULL");
    return QStringLiteral("(") + ahead + QStringLiteral(" OR (") + missing.arg(key.column) + QStringLiteral("))");
}

QString RankStatementBuilder::equalOn(const Key& key)
{
    return QStringLiteral("b.%1 %2 a.%1").arg(key.column, isNullable(key) ? QStringLiteral("IS") : QStringLiteral("="));
}

bool RankStatementBuilder::isNullable(const Key& key)
{
    return key.column == QLatin1String("Heat");
}

QString RankStatementBuilder::countAhead(const Dal::RankOptions& options, const Keys& keys,
                                         const QStringList& conditions)
{
    const QString where = QStringLiteral(" FROM Rankings AS b WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (options.rankType != Qiv3Enum::DENSE)
        return QStringLiteral("(SELECT COUNT(*)") + where + QLatin1Char(')');
    QStringList columns;
    for (const Key& key : keys)
        columns << QStringLiteral("b.") + key.column;
    return QStringLiteral("(SELECT COUNT(*) FROM (SELECT DISTINCT ") + columns.join(QStringLiteral(", ")) + where
           + QStringLiteral("))");
}

QString RankStatementBuilder::rowAtStatement(const Dal::RankOptions& options)
{
    return QStringLiteral("SELECT ") + Rankings::description().selectList() + QStringLiteral(" FROM Rankings")
           + setConditions(options) + QStringLiteral(" LIMIT 1 OFFSET :offset");
}

QVariantMap RankStatementBuilder::rankValues(const Dal::RankOptions& options)
{
    QVariantMap values = filterValues(options);
    if (isTwoPhase(options))
        values.insert(QStringLiteral(":lastFirstPhaseHeat"), LastFirstPhaseHeat);
    return values;
}

QVariantMap RankStatementBuilder::rankedListValues(const Dal::RankOptions& options)
{
    QVariantMap values = rankValues(options);
    if (options.limit)
        values.insert(QStringLiteral(":limit"), *options.limit);
    if (options.offset)
        values.insert(QStringLiteral(":offset"), *options.offset);
    addNotRankedFlags(options, values);
    return values;
}

QVariantMap RankStatementBuilder::rankOfBibValues(const Dal::RankOptions& options, int bibNumber)
{
    QVariantMap values = rankValues(options);
    values.insert(QStringLiteral(":bibNumber"), bibNumber);
    addNotRankedFlags(options, values);
    return values;
}

QVariantMap RankStatementBuilder::rowAtValues(const Dal::RankOptions& options, int offset)
{
    QVariantMap values = filterValues(options);
    values.insert(QStringLiteral(":offset"), offset);
    return values;
}

QString RankStatementBuilder::setConditions(const Dal::RankOptions& options)
{
    QString conditions = QStringLiteral(" WHERE idRankingSet = :idRankingSet");
    if (options.logicalChannel)
        conditions += QStringLiteral(" AND LogicalChannel = :logicalChannel");
    if (options.rankingGroup)
        conditions += QStringLiteral(" AND RankingGroup = :rankingGroup");
    return conditions;
}

// The rows to rank with the columns the comparison reads; SecondPhase marks
// the rows of heats above the first phase (NULL for a row without a heat).
QString RankStatementBuilder::filteredSet(const Dal::RankOptions& options)
{
    return QStringLiteral("WITH FilteredRankings AS (SELECT rowid AS RowId, Run, Heat, Challenge, RankingFlag, Lap, "
                          "RankingPenalty, RankingNetTime, EventTime, BibNumber")
           + (isTwoPhase(options) ? QStringLiteral(", Heat > :lastFirstPhaseHeat AS SecondPhase") : QString())
           + QStringLiteral(" FROM Rankings") + setConditions(options) + QLatin1Char(')');
}

// By challenge, a row ranks only against the rows of its challenge and run;
// rows without a challenge rank among themselves.
QStringList RankStatementBuilder::partition(const Dal::RankOptions& options)
{
    if (options.byChallenge)
        return {QStringLiteral("Challenge"), QStringLiteral("Run")};
    return {};
}

// The keys of a result, in the order of the comparison. A greater run or
// heat lies ahead, and fewer laps to go (Lap counts the laps an athlete is
// behind); a row without a heat lies behind every heat and level with the
// other rows without one, as the list shows it.
RankStatementBuilder::Keys RankStatementBuilder::resultKeys(const Dal::RankOptions& options)
{
    Keys keys;
    if (!options.byChallenge && options.byRun)
        keys.append({QStringLiteral("Run"), true});
    if (!options.byChallenge && options.byHeat)
        keys.append({QStringLiteral("Heat"), true});
    keys.append({QStringLiteral("RankingFlag"), false});
    if (options.byLap)
        keys.append({QStringLiteral("Lap"), false});
    keys.append({QStringLiteral("RankingPenalty"), options.penaltyDescending});
    return keys;
}

// The result and the net time; ORDINAL separates equal results by arrival
// (when asked) and last by bib, so that its positions are unique, while
// COMPETITION and DENSE give them one rank. Without net time no tie-break
// applies.
RankStatementBuilder::Keys RankStatementBuilder::singlePhaseKeys(const Dal::RankOptions& options)
{
    Keys keys = resultKeys(options);
    if (options.withoutNetTime)
        return keys;
    keys.append({QStringLiteral("RankingNetTime"), false});
    if (options.rankType != Qiv3Enum::ORDINAL)
        return keys;
    if (options.arrivalOrder)
        keys.append({QStringLiteral("EventTime"), false});
    keys.append({QStringLiteral("BibNumber"), options.bibDescending});
    return keys;
}

// RANK counts the rows ahead in the lexicographic order of the keys, and
// DENSE_RANK the distinct results ahead.
QString RankStatementBuilder::singlePhaseRank(const Dal::RankOptions& options)
{
    return window(rankFunction(options), partition(options), singlePhaseKeys(options));
}

// For DENSE, ResultRank numbers the distinct results (result keys and net
// time) in their order.
QString RankStatementBuilder::twoPhaseSources(const Dal::RankOptions& options)
{
    if (options.rankType != Qiv3Enum::DENSE)
        return QString();
    Keys results = resultKeys(options);
    results.append({QStringLiteral("RankingNetTime"), false});
    return QStringLiteral(", ResultRanks AS (SELECT ")
           + window(QStringLiteral("DENSE_RANK"), partition(options), results)
           + QStringLiteral(" AS ResultRank, * FROM FilteredRankings)");
}

// In a two-phase race a row b lies ahead of a row a when its result keys lie
// ahead; or, equal in them, when both are in the second phase and b's net
// time is lower; or, equal in them, in the same heat and with the same net
// time, when b's bib comes first. The three sets are disjoint, so the rank
// adds up their counts:
//  - ahead by result: RANK over the result keys (for DENSE the first
//    ResultRank of the equal results: the distinct results before them);
//  - second phase: the rank by net time among the equal results of the
//    second phase (DENSE: the distinct net times before);
//  - same heat: the rank by bib among the equal rows of the heat (DENSE: one
//    more result when there is any).
// A row without a heat is neither in the second phase nor in a heat.
QString RankStatementBuilder::twoPhaseRank(const Dal::RankOptions& options)
{
    const Keys results = resultKeys(options);
    const QStringList equalResults = partition(options) + columnsOf(results);
    const bool dense = options.rankType == Qiv3Enum::DENSE;
    const QString aheadByResult = dense ? QStringLiteral("MIN(ResultRank) OVER (PARTITION BY ")
                                              + equalResults.join(QStringLiteral(", ")) + QLatin1Char(')')
                                        : window(QStringLiteral("RANK"), partition(options), results);
    const QString secondPhase =
        window(rankFunction(options), equalResults + QStringList{QStringLiteral("SecondPhase")},
               Keys{{QStringLiteral("RankingNetTime"), false}});
    const QString sameHeat = window(QStringLiteral("RANK"),
                                    equalResults + QStringList{QStringLiteral("Heat"), QStringLiteral("RankingNetTime")},
                                    Keys{{QStringLiteral("BibNumber"), options.bibDescending}});
    return aheadByResult + QStringLiteral(" + CASE WHEN SecondPhase THEN ") + secondPhase
           + QStringLiteral(" - 1 ELSE 0 END + CASE WHEN Heat IS NULL THEN 0 ELSE ")
           + (dense ? QStringLiteral("MIN(1, ") + sameHeat + QStringLiteral(" - 1)") : sameHeat + QStringLiteral(" - 1"))
           + QStringLiteral(" END");
}

// The list follows the ranks: every key the rank counts as ahead sorts
// first.
QString RankStatementBuilder::orderClause(const Dal::RankOptions& options)
{
    QString order = QStringLiteral(" ORDER BY ");
    if (options.byRun)
        order += QStringLiteral("Run DESC, ");
    if (options.byHeat)
        order += QStringLiteral("Heat DESC, ");
    if (options.byChallenge)
        order += QStringLiteral("Challenge, ");
    order += QStringLiteral("RankingFlag, ");
    if (options.byLap)
        order += QStringLiteral("Lap ASC, ");
    order += options.penaltyDescending ? QStringLiteral("RankingPenalty DESC, ") : QStringLiteral("RankingPenalty ASC, ");
    if (options.withoutNetTime) {
        order += QStringLiteral("EventTime ASC, ");
    } else {
        order += QStringLiteral("RankingNetTime ASC, ");
        if (options.arrivalOrder)
            order += QStringLiteral("EventTime ASC, ");
    }
    if (options.bibDescending)
        return order + QStringLiteral("CASE WHEN RankingFlag & :RankingFlag_NP_NA THEN BibNumber ELSE 0 END ASC, "
                                      "BibNumber DESC ");
    return order + QStringLiteral("BibNumber ASC ");
}

} // namespace Kx::Qiv3::Dal_QxORM

#include "dal/rankstatementbuilder.h"

#include <QStringList>

namespace Kx::Qiv3::Dal_QxORM {

namespace {

// Heats above this number belong to the second phase of a two-phase race.
constexpr int LastFirstPhaseHeat = 99;

// Rows flagged out of the ranking (EL, SQ, NA, NP, FG) keep ascending bib
// order even when equal results list the higher bib first.
constexpr qint64 NotRankedFlags =
    Qiv3Enum::QRANK_EL | Qiv3Enum::QRANK_SQ | Qiv3Enum::QRANK_NA | Qiv3Enum::QRANK_NP | Qiv3Enum::QRANK_FG;

QString equalityOf(QString comparison)
{
    return comparison.replace(QLatin1Char('<'), QLatin1Char('=')).replace(QLatin1Char('>'), QLatin1Char('='));
}

QString bibComparison(const Dal::RankOptions& options)
{
    return options.bibDescending ? QStringLiteral("b.BibNumber > a.BibNumber")
                                 : QStringLiteral("b.BibNumber < a.BibNumber");
}

} // namespace

QString RankStatementBuilder::rankStatement(const Dal::RankOptions& options)
{
    RankStatementBuilder chain;
    QString statement = filteredSet(options) + rankHead(options) + QStringLiteral("WHERE ");
    if (options.byChallenge) {
        // IS, not =: rows without a challenge rank among themselves instead
        // of each ranking first.
        statement += QStringLiteral("a.Challenge IS b.Challenge AND b.Run = a.Run AND (");
    } else {
        if (options.byRun)
            statement += chain.appendComparison(QStringLiteral("b.Run > a.Run"));
        if (options.byHeat)
            statement += chain.appendComparison(QStringLiteral("b.Heat > a.Heat"));
    }
    statement += chain.appendComparison(QStringLiteral("b.RankingFlag < a.RankingFlag"));
    if (options.byLap)
        statement += chain.appendComparison(QStringLiteral("b.Lap > a.Lap"));
    statement += chain.appendComparison(options.penaltyDescending
                                            ? QStringLiteral("b.RankingPenalty > a.RankingPenalty")
                                            : QStringLiteral("b.RankingPenalty < a.RankingPenalty"));
    if (!options.withoutNetTime)
        statement += options.twoPhase ? chain.secondPhaseComparisons(options) : chain.timeComparisons(options);
    if (options.byChallenge)
        statement += QLatin1Char(')');
    return statement + QStringLiteral(") AS Ranking, a.* FROM FilteredRankings AS a");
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

QVariantMap RankStatementBuilder::rankValues(const Dal::RankOptions& options)
{
    QVariantMap values{{QStringLiteral(":idRankingSet"), options.idRankingSet}};
    if (options.logicalChannel)
        values.insert(QStringLiteral(":logicalChannel"), *options.logicalChannel);
    if (options.rankingGroup)
        values.insert(QStringLiteral(":rankingGroup"), *options.rankingGroup);
    return values;
}

QVariantMap RankStatementBuilder::rankedListValues(const Dal::RankOptions& options)
{
    QVariantMap values = rankValues(options);
    if (options.limit)
        values.insert(QStringLiteral(":limit"), *options.limit);
    if (options.offset)
        values.insert(QStringLiteral(":offset"), *options.offset);
    if (options.bibDescending)
        values.insert(QStringLiteral(":RankingFlag_NP_NA"), QVariant::fromValue<qint64>(NotRankedFlags));
    return values;
}

QString RankStatementBuilder::appendComparison(const QString& comparison)
{
    if (m_equalities.isEmpty()) {
        m_equalities = equalityOf(comparison);
        return comparison;
    }
    const QString piece = QStringLiteral(" OR (") + m_equalities + QStringLiteral(" AND ") + comparison
                          + QLatin1Char(')');
    m_equalities += QStringLiteral(" AND ") + equalityOf(comparison);
    return piece;
}

QString RankStatementBuilder::filteredSet(const Dal::RankOptions& options)
{
    QString set = QStringLiteral("WITH FilteredRankings AS (SELECT * FROM Rankings WHERE idRankingSet = :idRankingSet ");
    if (options.logicalChannel)
        set += QStringLiteral(" AND LogicalChannel = :logicalChannel");
    if (options.rankingGroup)
        set += QStringLiteral(" AND RankingGroup = :rankingGroup");
    return set + QStringLiteral(") ");
}

// DENSE counts the distinct results ahead rather than the rows. A result is
// made of exactly the keys the comparison looks at: a key left out would
// merge two results that rank apart (a second-phase heat and a first-phase
// heat with equal faults), a key not compared would split rows that share
// a rank (equal times from two runs). The values of a result are joined with
// a separator: joined bare, run 1 with flag 12 and run 11 with flag 2 would
// both read "112" and count once.
QString RankStatementBuilder::rankHead(const Dal::RankOptions& options)
{
    if (options.rankType != Qiv3Enum::DENSE)
        return QStringLiteral("SELECT (SELECT COUNT(*)+1 FROM FilteredRankings AS b ");
    QStringList result;
    if (!options.byChallenge && options.byRun)
        result << QStringLiteral("Run");
    if (!options.byChallenge && options.byHeat)
        result << QStringLiteral("Heat");
    result << QStringLiteral("RankingFlag");
    if (options.byLap)
        result << QStringLiteral("Lap");
    result << QStringLiteral("RankingPenalty");
    if (!options.withoutNetTime)
        result << QStringLiteral("RankingNetTime");
    return QStringLiteral("SELECT (SELECT COUNT(DISTINCT ") + result.join(QStringLiteral("||'|'||"))
           + QStringLiteral(")+1 FROM FilteredRankings AS b ");
}

// COMPETITION and DENSE give rows equal in flag, lap, penalty and net time
// one rank; ORDINAL separates them, by arrival when asked and last by bib,
// so that its positions are unique.
QString RankStatementBuilder::timeComparisons(const Dal::RankOptions& options)
{
    QString pieces = appendComparison(QStringLiteral("b.RankingNetTime < a.RankingNetTime"));
    if (options.rankType != Qiv3Enum::ORDINAL)
        return pieces;
    if (options.arrivalOrder)
        pieces += appendComparison(QStringLiteral("b.EventTime < a.EventTime"));
    return pieces + appendComparison(bibComparison(options));
}

// Net time decides only between two rows that are both in the second phase;
// rows of one heat equal in flag, penalty and net time are separated by bib,
// whatever the rank type.
QString RankStatementBuilder::secondPhaseComparisons(const Dal::RankOptions& options) const
{
    const QString heat = QString::number(LastFirstPhaseHeat);
    return QStringLiteral(" OR (") + m_equalities + QStringLiteral(" AND (b.Heat > ") + heat
           + QStringLiteral(" AND a.Heat > ") + heat + QStringLiteral(" AND b.RankingNetTime < a.RankingNetTime))")
           + QStringLiteral(" OR (b.Heat = a.Heat AND b.RankingFlag = a.RankingFlag AND b.RankingPenalty = "
                            "a.RankingPenalty AND b.RankingNetTime = a.RankingNetTime AND  ")
           + bibComparison(options) + QLatin1Char(')');
}

// The list follows the ranks: every key the rank counts as ahead sorts
// first, a greater Lap included.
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
        order += QStringLiteral("Lap DESC, ");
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

#pragma once

#include "dal/interfaces/rankoptions.h"

#include <QString>
#include <QVariantMap>

namespace Kx::Qiv3::Dal_QxORM {

// The SQL that ranks the rows of one ranking set in one statement. The rank
// of a row a is 1 plus the number of rows b of the filtered set that lie
// ahead of it (for DENSE: the number of distinct results ahead), where
// "ahead" is a lexicographic comparison over the keys the options choose.
// The statements name their values by placeholders only: see the binding
// functions below.
class RankStatementBuilder
{
public:
    // Every row of the set with its rank as first column "Ranking", followed
    // by all columns of Rankings, in no particular order.
    static QString rankStatement(const Dal::RankOptions& options);
    // The rank statement in the order of the ranked list, limited as asked.
    static QString rankedListStatement(const Dal::RankOptions& options);
    // The values of the placeholders of the rank statement, and of the
    // ranked list.
    static QVariantMap rankValues(const Dal::RankOptions& options);
    static QVariantMap rankedListValues(const Dal::RankOptions& options);

private:
    // The condition piece that adds a key to the lexicographic comparison:
    // the key itself, or, after the first, the key ORed under the equality
    // of all keys before it.
    QString appendComparison(const QString& comparison);

    static QString filteredSet(const Dal::RankOptions& options);
    static QString rankHead(const Dal::RankOptions& options);
    QString timeComparisons(const Dal::RankOptions& options);
    QString secondPhaseComparisons(const Dal::RankOptions& options) const;
    static QString orderClause(const Dal::RankOptions& options);

    // Every key compared so far, in its equality form, joined by AND.
    QString m_equalities;
};

} // namespace Kx::Qiv3::Dal_QxORM

#pragma once

#include "dal/interfaces/rankoptions.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

namespace Kx::Qiv3::Dal_QxORM {

// The SQL that ranks the rows of one ranking set in one statement. The rank
// of a row is 1 plus the number of rows of the filtered set that lie ahead of
// it (for DENSE: the number of distinct results ahead), where "ahead" is a
// lexicographic comparison over the keys the options choose. The counts come
// from window functions over sorted rows, so a set of n rows ranks in
// O(n log n). The statements name their values by placeholders only: see the
// binding functions below; column names come from the fixed lists here.
class RankStatementBuilder
{
public:
    // Every row of the set with its rank as first column "Ranking", followed
    // by all columns of Rankings, in no particular order; the rows are those
    // of "a", so that a condition on a.BibNumber can follow.
    static QString rankStatement(const Dal::RankOptions& options);
    // The rank statement in the order of the ranked list, limited as asked.
    static QString rankedListStatement(const Dal::RankOptions& options);
    // The rank of the bib's first row in the ranked list, counted through
    // the keys' index (windowed for two phases).
    static QString rankOfBibStatement(const Dal::RankOptions& options);
    // The columns of the row at :offset of the filtered set, in the
    // database's own order.
    static QString rowAtStatement(const Dal::RankOptions& options);
    // The values of the placeholders of the rank statement, of the ranked
    // list, of the rank of a bib and of the row at an offset.
    static QVariantMap rankValues(const Dal::RankOptions& options);
    static QVariantMap rankedListValues(const Dal::RankOptions& options);
    static QVariantMap rankOfBibValues(const Dal::RankOptions& options, int bibNumber);
    static QVariantMap rowAtValues(const Dal::RankOptions& options, int offset);
    // " ORDER BY ..." of the ranked list: every key the rank counts as ahead
    // sorts first.
    static QString orderClause(const Dal::RankOptions& options);

private:
    // One key of the comparison: the column, and whether a greater value
    // lies ahead.
    struct Key {
        QString column;
        bool descending = false;
    };
    using Keys = QVector<Key>;

    static QString setConditions(const Dal::RankOptions& options);
    static QString filteredSet(const Dal::RankOptions& options);
    static QStringList partition(const Dal::RankOptions& options);
    static Keys resultKeys(const Dal::RankOptions& options);
    static Keys singlePhaseKeys(const Dal::RankOptions& options);
    static QString singlePhaseRank(const Dal::RankOptions& options);
    static QString twoPhaseSources(const Dal::RankOptions& options);
    static QString twoPhaseRank(const Dal::RankOptions& options);
    // The pieces of the counted rank of a bib: b against the bib's row a.
    static QStringList sameBlock(const Dal::RankOptions& options);
    static QString aheadOn(const Key& key);
    static QString equalOn(const Key& key);
    static bool isNullable(const Key& key);
    static QString countAhead(const Dal::RankOptions& options, const Keys& keys, const QStringList& conditions);
};

} // namespace Kx::Qiv3::Dal_QxORM

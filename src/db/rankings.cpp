/*
 * Describes how Rankings maps to its table: a key and plain columns, with no relation to another
 * class, which is why no other record header is included.
 */
#include "db/rankings.h"

#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Rankings::description()
{
    // Built once, on the first call, and shared by later callers through the returned reference.
    // idRankingSet is described as an ordinary column, so this description gives no way to
    // navigate from a row to its set.
    static const TableDescription description = TableDescriptionBuilder<Rankings>(table_name())
        .QIV_DESCRIBE_KEY(Rankings, idRanking)
        .QIV_DESCRIBE_COLUMN(Rankings, idRankingSet)
        .QIV_DESCRIBE_COLUMN(Rankings, BibNumber)
        .QIV_DESCRIBE_COLUMN(Rankings, Run)
        .QIV_DESCRIBE_COLUMN(Rankings, LogicalChannel)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Rankings, Heat)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Rankings, Sex)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Rankings, Category)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Rankings, Challenge)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Rankings, RankingGroup)
        .QIV_DESCRIBE_COLUMN(Rankings, Lap)
        .QIV_DESCRIBE_COLUMN(Rankings, Penalty)
        .QIV_DESCRIBE_COLUMN(Rankings, NetTime)
        .QIV_DESCRIBE_COLUMN(Rankings, EventTime)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Rankings, EventIndex)
        .QIV_DESCRIBE_COLUMN(Rankings, RankingFlag)
        .QIV_DESCRIBE_COLUMN(Rankings, Flag)
        .QIV_DESCRIBE_COLUMN(Rankings, RankingPenalty)
        .QIV_DESCRIBE_COLUMN(Rankings, RankingNetTime)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

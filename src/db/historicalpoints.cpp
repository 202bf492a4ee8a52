/*
 * Describes the HistoricalPoints table, whose rows stand alone: the description has no relations,
 * so reading one brings in no other object.
 */
#include "db/historicalpoints.h"

#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& HistoricalPoints::description()
{
    // idPoint and idRace are described as ordinary columns. RowIndex is required like them, while
    // the point's own data, from BibNumber to Extra, may be NULL.
    static const TableDescription description = TableDescriptionBuilder<HistoricalPoints>(table_name())
        .QIV_DESCRIBE_AUTO_INCREMENT_KEY(HistoricalPoints, id)
        .QIV_DESCRIBE_COLUMN(HistoricalPoints, Timestamp)
        .QIV_DESCRIBE_COLUMN(HistoricalPoints, idPoint)
        .QIV_DESCRIBE_COLUMN(HistoricalPoints, idRace)
        .QIV_DESCRIBE_COLUMN(HistoricalPoints, RowIndex)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalPoints, BibNumber)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalPoints, Run)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalPoints, LogicCh)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalPoints, Judge)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalPoints, Flag)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalPoints, Value)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalPoints, Extra)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

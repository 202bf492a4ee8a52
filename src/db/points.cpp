/*
 * Ties the members of Points to their table columns in a single description, with idPoint as the
 * key and idRace as the reference to a race.
 */
#include "db/points.h"

#include "db/races.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Points::description()
{
    // Built on the first call; later calls return a reference to this same object.
    static const TableDescription description = TableDescriptionBuilder<Points>(table_name())
        .QIV_DESCRIBE_KEY(Points, idPoint)
        .QIV_DESCRIBE_COLUMN(Points, RowIndex)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Points, BibNumber)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Points, Run)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Points, LogicCh)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Points, Judge)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Points, Flag)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Points, Value)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Points, Extra)
        .QIV_DESCRIBE_MANY_TO_ONE(Points, idRace)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

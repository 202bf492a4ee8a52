/*
 * Describes the NextTos table, whose rows belong to a race and may also name an event.
 */
#include "db/nexttos.h"

#include "db/events.h"
#include "db/races.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& NextTos::description()
{
    // Only idEvent is marked ForeignKeyNull::Allowed, since a row may have no event; idRace does
    // without the mark and so keeps the default.
    static const TableDescription description = TableDescriptionBuilder<NextTos>(table_name())
        .QIV_DESCRIBE_KEY(NextTos, idNextTo)
        .QIV_DESCRIBE_COLUMN(NextTos, RowIndex)
        .QIV_DESCRIBE_COLUMN(NextTos, BibNumber)
        .QIV_DESCRIBE_COLUMN(NextTos, Run)
        .QIV_DESCRIBE_COLUMN(NextTos, LogicalChannel)
        .QIV_DESCRIBE_NULLABLE_COLUMN(NextTos, Flag)
        .QIV_DESCRIBE_NULLABLE_COLUMN(NextTos, Ticks)
        .QIV_DESCRIBE_MANY_TO_ONE(NextTos, idRace)
        .QIV_DESCRIBE_MANY_TO_ONE(NextTos, idEvent, ForeignKeyNull::Allowed)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

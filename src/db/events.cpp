/*
 * Describes the Events table, taking its data columns from the shared list that also declares the
 * class members.
 */
#include "db/events.h"

#include "db/nexttos.h"
#include "db/races.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

// The leading dot makes each list entry another call in the builder chain below.
#define QIV_DESCRIBE_DATA_COLUMN(kind, type, name) .QIV_DESCRIBE_ENTITY_COLUMN(kind, Events, name)

const TableDescription& Events::description()
{
    // NextTos rows point back through their own idEvent.
    static const TableDescription description = TableDescriptionBuilder<Events>(table_name())
        .QIV_DESCRIBE_KEY(Events, idEvent)
        KX_EVENT_DATA_COLUMNS(QIV_DESCRIBE_DATA_COLUMN)
        .QIV_DESCRIBE_ONE_TO_MANY(Events, NextTos, idEvent)
        .QIV_DESCRIBE_MANY_TO_ONE(Events, idRace)
        .build();
    return description;
}

#undef QIV_DESCRIBE_DATA_COLUMN

} // namespace Kx::Qiv3::Dal_QxORM

/*
 * Describes the HistoricalEvents table from its own key columns and the data column list it shares
 * with Events.
 */
#include "db/historicalevents.h"

#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

// Same helper as for Events but bound to this class; the #undef below keeps the name local.
#define QIV_DESCRIBE_DATA_COLUMN(kind, type, name) .QIV_DESCRIBE_ENTITY_COLUMN(kind, HistoricalEvents, name)

const TableDescription& HistoricalEvents::description()
{
    // The key is a number that auto-increments.
    static const TableDescription description = TableDescriptionBuilder<HistoricalEvents>(table_name())
        .QIV_DESCRIBE_AUTO_INCREMENT_KEY(HistoricalEvents, id)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, Timestamp)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, idEvent)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, idRace)
        KX_EVENT_DATA_COLUMNS(QIV_DESCRIBE_DATA_COLUMN)
        .build();
    return description;
}

#undef QIV_DESCRIBE_DATA_COLUMN

} // namespace Kx::Qiv3::Dal_QxORM

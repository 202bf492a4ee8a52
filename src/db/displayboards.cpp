/*
 * Describes the Displayboards table column by column: its key, its plain and nullable columns, and
 * its many-to-one link through idRace.
 */
#include "db/displayboards.h"

#include "db/races.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Displayboards::description()
{
    // Built on the first call only, which C++ keeps to one thread; the returned reference stays
    // valid until static objects are destroyed.
    static const TableDescription description = TableDescriptionBuilder<Displayboards>(table_name())
        .QIV_DESCRIBE_KEY(Displayboards, idDisplayboard)
        .QIV_DESCRIBE_COLUMN(Displayboards, RowIndex)
        .QIV_DESCRIBE_COLUMN(Displayboards, DisplayboardIndex)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Displayboards, IPAddress)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Displayboards, Data)
        .QIV_DESCRIBE_MANY_TO_ONE(Displayboards, idRace)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

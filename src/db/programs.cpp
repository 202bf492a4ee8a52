/*
 * Describes Programs once, on first use, for a table keyed by idProgram.
 */
#include "db/programs.h"

#include "db/configurations.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Programs::description()
{
    // The one-to-many entry names idProgram as the column of Configurations that refers back here.
    static const TableDescription description = TableDescriptionBuilder<Programs>(table_name())
        .QIV_DESCRIBE_KEY(Programs, idProgram)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Programs, RowIndex)
        .QIV_DESCRIBE_COLUMN(Programs, ProgramName)
        .QIV_DESCRIBE_ONE_TO_MANY(Programs, Configurations, idProgram)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

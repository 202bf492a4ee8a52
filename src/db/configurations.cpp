/*
 * Describes the configurations table and its relations to the mapping, as one shared object built
 * on first use.
 */
#include "db/configurations.h"

#include "db/programs.h"
#include "db/races.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Configurations::description()
{
    // Races rows are found by matching their idConfiguration with this table's key, while
    // idProgram holds the key of the Programs row.
    static const TableDescription description = TableDescriptionBuilder<Configurations>(table_name())
        .QIV_DESCRIBE_KEY(Configurations, idConfiguration)
        .QIV_DESCRIBE_COLUMN(Configurations, RowIndex)
        .QIV_DESCRIBE_COLUMN(Configurations, ConfigurationName)
        .QIV_DESCRIBE_COLUMN(Configurations, VersionType)
        .QIV_DESCRIBE_MANY_TO_ONE(Configurations, idProgram)
        .QIV_DESCRIBE_ONE_TO_MANY(Configurations, Races, idConfiguration)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

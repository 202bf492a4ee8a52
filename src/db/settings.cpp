/*
 * Builds the Settings table description on demand: the key, two non-nullable text columns and the
 * link to Races.
 */
#include "db/settings.h"

#include "db/races.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Settings::description()
{
    // Initialised once, even if several threads make the first call together.
    static const TableDescription description = TableDescriptionBuilder<Settings>(table_name())
        .QIV_DESCRIBE_KEY(Settings, idSetting)
        .QIV_DESCRIBE_COLUMN(Settings, ParameterName)
        .QIV_DESCRIBE_COLUMN(Settings, DataValue)
        .QIV_DESCRIBE_MANY_TO_ONE(Settings, idRace)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

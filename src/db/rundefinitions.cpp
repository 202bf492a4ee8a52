/*
 * Describes how RunDefinitions maps to its table: the key, the value columns and the link to the
 * parent race. races.h is included for the class behind that link, which rundefinitions.h only
 * forward declares.
 */
#include "db/rundefinitions.h"

#include "db/races.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& RunDefinitions::description()
{
    // Built once, on the first call, and returned by reference from then on. idRace is described
    // as a many-to-one relation and not as a column; it is the other side of the RunDefinitions
    // entry in races.cpp, which names the same column, so the two have to be changed together.
    static const TableDescription description = TableDescriptionBuilder<RunDefinitions>(table_name())
        .QIV_DESCRIBE_KEY(RunDefinitions, idRunDefinition)
        .QIV_DESCRIBE_COLUMN(RunDefinitions, Run)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Heat)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, RaceLength)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, EventName)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Sex)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Style)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Category)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, IsRelay)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Lane1)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Lane2)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Lane3)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Lane4)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Lane5)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Lane6)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Lane7)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Lane8)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Lane9)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Lane10)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, StartTime)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Note)
        .QIV_DESCRIBE_NULLABLE_COLUMN(RunDefinitions, Extra)
        .QIV_DESCRIBE_MANY_TO_ONE(RunDefinitions, idRace)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

/*
 * Describes the Groups table with relations in both directions: down to its bib ranges and up to
 * its race.
 */
#include "db/groups.h"

#include "db/groupbibs.h"
#include "db/races.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Groups::description()
{
    // In the one-to-many entry, idGroup is the foreign key in GroupBibs that names this group, not
    // a further column of Groups.
    static const TableDescription description = TableDescriptionBuilder<Groups>(table_name())
        .QIV_DESCRIBE_KEY(Groups, idGroup)
        .QIV_DESCRIBE_COLUMN(Groups, Run)
        .QIV_DESCRIBE_COLUMN(Groups, GroupIndex)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Groups, GroupName)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Groups, StartTime)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Groups, IsStartGroup)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Groups, TotalLaps)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Groups, Header)
        .QIV_DESCRIBE_ONE_TO_MANY(Groups, GroupBibs, idGroup)
        .QIV_DESCRIBE_MANY_TO_ONE(Groups, idRace)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

/*
 * Describes the change log table to the mapping, as one shared object built on first use.
 */
#include "db/changelogs.h"

#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& ChangeLogs::description()
{
    // For an auto-increment key, Dao::insert puts the last insert id into the object after the
    // statement has run.
    static const TableDescription description = TableDescriptionBuilder<ChangeLogs>(table_name())
        .QIV_DESCRIBE_AUTO_INCREMENT_KEY(ChangeLogs, id)
        .QIV_DESCRIBE_COLUMN(ChangeLogs, Timestamp)
        .QIV_DESCRIBE_COLUMN(ChangeLogs, idEntity)
        .QIV_DESCRIBE_COLUMN(ChangeLogs, TableName)
        .QIV_DESCRIBE_COLUMN(ChangeLogs, ColumnName)
        .QIV_DESCRIBE_NULLABLE_COLUMN(ChangeLogs, OldValue)
        .QIV_DESCRIBE_NULLABLE_COLUMN(ChangeLogs, NewValue)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

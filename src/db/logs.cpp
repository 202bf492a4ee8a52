/*
 * Describes the Logs table, which has no relation to any other table.
 */
#include "db/logs.h"

#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Logs::description()
{
    // Severity, EntityType and Message may be NULL; the nullable entries here match the optional
    // members in the class.
    static const TableDescription description = TableDescriptionBuilder<Logs>(table_name())
        .QIV_DESCRIBE_KEY(Logs, idLog)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Logs, Severity)
        .QIV_DESCRIBE_COLUMN(Logs, Username)
        .QIV_DESCRIBE_COLUMN(Logs, Operation)
        .QIV_DESCRIBE_COLUMN(Logs, LogDate)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Logs, EntityType)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Logs, Message)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

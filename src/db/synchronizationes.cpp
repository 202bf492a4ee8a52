/*
 * Builds the table's description at the first call and returns that same object from then on; the
 * builder calls fix the column order of its statements, and the auto-increment key is left out of
 * the INSERT.
 */
#include "db/synchronizationes.h"

#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Synchronizationes::description()
{
    static const TableDescription description = TableDescriptionBuilder<Synchronizationes>(table_name())
        .QIV_DESCRIBE_AUTO_INCREMENT_KEY(Synchronizationes, idSynchronization)
        .QIV_DESCRIBE_COLUMN(Synchronizationes, Origin)
        .QIV_DESCRIBE_COLUMN(Synchronizationes, Timestamp)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Synchronizationes, Offset)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Synchronizationes, SourceOrigin)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

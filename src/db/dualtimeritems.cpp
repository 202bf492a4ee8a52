/*
 * Builds the table description of DualTimerItems, which the mapping layer uses to make its
 * statements.
 */
#include "db/dualtimeritems.h"

#include "db/races.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& DualTimerItems::description()
{
    // Built once, on the first call, and shared by later callers, so the returned reference stays
    // valid. idRace is described as a relation, not as a plain column.
    static const TableDescription description = TableDescriptionBuilder<DualTimerItems>(table_name())
        .QIV_DESCRIBE_KEY(DualTimerItems, idDualTimerItem)
        .QIV_DESCRIBE_COLUMN(DualTimerItems, QueueIndex)
        .QIV_DESCRIBE_COLUMN(DualTimerItems, RowIndex)
        .QIV_DESCRIBE_COLUMN(DualTimerItems, ItemIndex)
        .QIV_DESCRIBE_COLUMN(DualTimerItems, StartTimerValue)
        .QIV_DESCRIBE_COLUMN(DualTimerItems, TimerValue)
        .QIV_DESCRIBE_COLUMN(DualTimerItems, IsArrived)
        .QIV_DESCRIBE_MANY_TO_ONE(DualTimerItems, idRace)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

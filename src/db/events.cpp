#include "db/events.h"

#include "db/nexttos.h"
#include "db/races.h"
#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& Events::description()
{
    static const TableDescription description = TableDescriptionBuilder<Events>(table_name())
        .QIV_DESCRIBE_KEY(Events, idEvent)
        .QIV_DESCRIBE_COLUMN(Events, LastModifiedDate)
        .QIV_DESCRIBE_COLUMN(Events, RowIndex)
        .QIV_DESCRIBE_COLUMN(Events, BibNumber)
        .QIV_DESCRIBE_COLUMN(Events, Run)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, Ticks)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, TicksAux)
        .QIV_DESCRIBE_COLUMN(Events, PhysicalChannel)
        .QIV_DESCRIBE_COLUMN(Events, LogicalChannel)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, Penalty)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, RadioSpeed)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, Aux)
        .QIV_DESCRIBE_COLUMN(Events, Flag)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, TimeCorrection)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, Extra)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, Aux2)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, DeviceId)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, X)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, Y)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, Z)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, idSync)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, SyncOrigin)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, DeviceType)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, DeviceSerialNumber)
        .QIV_DESCRIBE_NULLABLE_COLUMN(Events, DeviceVersionNumber)
        .QIV_DESCRIBE_ONE_TO_MANY(Events, NextTos, idEvent)
        .QIV_DESCRIBE_MANY_TO_ONE(Events, idRace)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

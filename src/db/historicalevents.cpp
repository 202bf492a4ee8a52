#include "db/historicalevents.h"

#include "db/tabledescriptionbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

const TableDescription& HistoricalEvents::description()
{
    static const TableDescription description = TableDescriptionBuilder<HistoricalEvents>(table_name())
        .QIV_DESCRIBE_AUTO_INCREMENT_KEY(HistoricalEvents, id)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, Timestamp)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, idEvent)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, idRace)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, LastModifiedDate)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, RowIndex)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, BibNumber)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, Run)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, Ticks)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, TicksAux)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, PhysicalChannel)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, LogicalChannel)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, Penalty)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, RadioSpeed)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, Aux)
        .QIV_DESCRIBE_COLUMN(HistoricalEvents, Flag)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, TimeCorrection)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, Extra)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, Aux2)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, DeviceId)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, X)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, Y)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, Z)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, idSync)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, SyncOrigin)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, DeviceType)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, DeviceSerialNumber)
        .QIV_DESCRIBE_NULLABLE_COLUMN(HistoricalEvents, DeviceVersionNumber)
        .build();
    return description;
}

} // namespace Kx::Qiv3::Dal_QxORM

#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// Table HistoricalEvents: kept states of events, written by triggers.
// The event and race it names are plain keys, never loaded as relations.
class HistoricalEvents
{
    QIV_PERSISTENT_CLASS(HistoricalEvents, qint64, id)
    QIV_PERSISTENT_COLUMN(qint64, id)
    QIV_PERSISTENT_COLUMN(QDateTime, Timestamp)
    QIV_PERSISTENT_COLUMN(QVariant, idEvent)
    QIV_PERSISTENT_COLUMN(QVariant, idRace)
    QIV_PERSISTENT_COLUMN(qint64, LastModifiedDate)
    QIV_PERSISTENT_COLUMN(qint64, RowIndex)
    QIV_PERSISTENT_COLUMN(qint64, BibNumber)
    QIV_PERSISTENT_COLUMN(qint64, Run)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Ticks)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, TicksAux)
    QIV_PERSISTENT_COLUMN(qint64, PhysicalChannel)
    QIV_PERSISTENT_COLUMN(qint64, LogicalChannel)
    QIV_PERSISTENT_NULLABLE_COLUMN(double, Penalty)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, RadioSpeed)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Aux)
    QIV_PERSISTENT_COLUMN(qint64, Flag)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, TimeCorrection)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, Extra)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Aux2)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, DeviceId)
    QIV_PERSISTENT_NULLABLE_COLUMN(double, X)
    QIV_PERSISTENT_NULLABLE_COLUMN(double, Y)
    QIV_PERSISTENT_NULLABLE_COLUMN(double, Z)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, idSync)
    QIV_PERSISTENT_NULLABLE_COLUMN(qint64, SyncOrigin)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, DeviceType)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, DeviceSerialNumber)
    QIV_PERSISTENT_NULLABLE_COLUMN(QString, DeviceVersionNumber)
};

} // namespace Kx::Qiv3::Dal_QxORM

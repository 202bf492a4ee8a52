#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class NextTos;
class Races;

// Table Events: the timing events of the race.
class Events
{
    QIV_PERSISTENT_CLASS(Events, QVariant, idEvent)
    QIV_PERSISTENT_COLUMN(QVariant, idEvent)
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
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, NextTos)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
};

} // namespace Kx::Qiv3::Dal_QxORM

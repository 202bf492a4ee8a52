#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One timing impulse of the race with its channels, its time stamp in ticks
// and what the timing programs attach to it.
class Event : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idEvent)
    KX_ENTITY_PROPERTY(qlonglong, LastModifiedDate)
    KX_ENTITY_PROPERTY(qlonglong, RowIndex)
    KX_ENTITY_PROPERTY(qlonglong, BibNumber)
    KX_ENTITY_PROPERTY(qlonglong, Run)
    KX_ENTITY_NULLABLE(qint64, Ticks)
    KX_ENTITY_NULLABLE(qint64, TicksAux)
    KX_ENTITY_PROPERTY(qlonglong, PhysicalChannel)
    KX_ENTITY_PROPERTY(qlonglong, LogicalChannel)
    KX_ENTITY_NULLABLE(double, Penalty)
    KX_ENTITY_NULLABLE(qint64, RadioSpeed)
    KX_ENTITY_NULLABLE(qint64, Aux)
    KX_ENTITY_PROPERTY(qlonglong, Flag)
    KX_ENTITY_NULLABLE(qint64, TimeCorrection)
    KX_ENTITY_NULLABLE(QString, Extra)
    KX_ENTITY_NULLABLE(qint64, Aux2)
    KX_ENTITY_NULLABLE(qint64, DeviceId)
    KX_ENTITY_NULLABLE(double, X)
    KX_ENTITY_NULLABLE(double, Y)
    KX_ENTITY_NULLABLE(double, Z)
    KX_ENTITY_NULLABLE(qint64, idSync)
    KX_ENTITY_NULLABLE(qint64, SyncOrigin)
    KX_ENTITY_NULLABLE(QString, DeviceType)
    KX_ENTITY_NULLABLE(QString, DeviceSerialNumber)
    KX_ENTITY_NULLABLE(QString, DeviceVersionNumber)
    KX_ENTITY_PROPERTY(EntityList<NextTo>, NextTos)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)

public:
    explicit Event(QObject* parent = nullptr);
    explicit Event(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities

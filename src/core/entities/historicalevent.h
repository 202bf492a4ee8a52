#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"
#include "core/entities/eventdatacolumns.h"

namespace Kx::Qiv3::Entities {

// A snapshot of an event as the database recorded it on insertion or update.
// The event and the race are named by plain keys, not handles.
class HistoricalEvent : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(qlonglong, id)
    KX_ENTITY_PROPERTY(QDateTime, Timestamp)
    KX_ENTITY_PROPERTY(QVariant, idEvent)
    KX_ENTITY_PROPERTY(QVariant, idRace)
    KX_EVENT_DATA_COLUMNS(KX_DECLARE_EVENT_DATA_COLUMN)

public:
    explicit HistoricalEvent(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities

#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"
#include "core/entities/eventdatacolumns.h"

namespace Kx::Qiv3::Entities {

// One timing impulse of the race with its channels, its time stamp in ticks
// and what the timing programs attach to it.
class Event : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idEvent)
    KX_EVENT_DATA_COLUMNS(KX_DECLARE_EVENT_DATA_COLUMN)
    KX_ENTITY_PROPERTY(EntityList<NextTo>, NextTos)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)

public:
    explicit Event(QObject* parent = nullptr);
    explicit Event(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities

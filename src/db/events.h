#pragma once

#include "core/entities/eventdatacolumns.h"
#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class NextTos;
class Races;

// Table Events: the timing events of the race.
class Events
{
    QIV_PERSISTENT_CLASS(Events, QVariant, idEvent)
    QIV_PERSISTENT_COLUMN(QVariant, idEvent)
    KX_EVENT_DATA_COLUMNS(QIV_PERSISTENT_ENTITY_COLUMN)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, NextTos)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
};

} // namespace Kx::Qiv3::Dal_QxORM

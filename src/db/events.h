#pragma once

#include "db/eventdatacolumns.h"
#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

class NextTos;
class Races;

// Table Events: the timing events of the race.
class Events
{
    QIV_PERSISTENT_CLASS(Events, QVariant, idEvent)
    QIV_PERSISTENT_COLUMN(QVariant, idEvent)
    QIV_EVENT_DATA_COLUMNS(QIV_DECLARE_EVENT_DATA_COLUMN)
    QIV_PERSISTENT_ONE_TO_MANY(QVariant, NextTos)
    QIV_PERSISTENT_MANY_TO_ONE(Races, idRace)
};

} // namespace Kx::Qiv3::Dal_QxORM

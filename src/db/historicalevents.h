#pragma once

#include "core/entities/eventdatacolumns.h"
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
    KX_EVENT_DATA_COLUMNS(QIV_PERSISTENT_ENTITY_COLUMN)
};

} // namespace Kx::Qiv3::Dal_QxORM

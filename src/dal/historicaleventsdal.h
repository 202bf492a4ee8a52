#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/historicaleventsdal.h"
#include "db/historicalevents.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The kept states of the timing events in the race database. Lists come in the database's order.
class HistoricalEventsDal
    : public BaseDal<Entities::HistoricalEvent, EntityList<Entities::HistoricalEvent>, qint64, HistoricalEvents>,
      public Dal::HistoricalEventsDal
{
public:
    int count(const QVariant& idRace) override;
    bool existsHistoricalEvent(const QVariant& idRace, int id) override;
    EntityPtr<Entities::HistoricalEvent> getSingleByIdRace(const QString& idRace, int position,
                                                           bool withRelations) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::HistoricalEventsDal> createHistoricalEventsDal();

} // namespace Kx::Qiv3::Dal_QxORM

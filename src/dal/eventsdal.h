#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/eventsdal.h"
#include "db/events.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The timing events of the race in the race database. Lists come ordered by RowIndex.
class EventsDal
    : public BaseDal<Entities::Event, EntityList<Entities::Event>, QVariant, Events>,
      public Dal::EventsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::EventsDal> createEventsDal();

} // namespace Kx::Qiv3::Dal_QxORM

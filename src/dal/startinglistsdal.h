#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/startinglistsdal.h"
#include "db/startinglists.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The starting lists of the race in the race database. Lists come ordered by Run, Heat, Lane, RowIndex.
class StartingListsDal
    : public BaseDal<Entities::StartingList, EntityList<Entities::StartingList>, QVariant, StartingLists>,
      public Dal::StartingListsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::StartingListsDal> createStartingListsDal();

} // namespace Kx::Qiv3::Dal_QxORM

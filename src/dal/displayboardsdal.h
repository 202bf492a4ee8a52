#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/displayboardsdal.h"
#include "db/displayboards.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The displayboards of the race in the race database. Lists come ordered by RowIndex.
class DisplayboardsDal
    : public BaseDal<Entities::Displayboard, EntityList<Entities::Displayboard>, QVariant, Displayboards>,
      public Dal::DisplayboardsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
    EntityList<Entities::Displayboard> listFilter(const QVariant& idRace) override;
    void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::DisplayboardsDal> createDisplayboardsDal();

} // namespace Kx::Qiv3::Dal_QxORM

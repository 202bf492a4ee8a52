#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/pointsdal.h"
#include "db/points.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The judges' points of the race in the race database. Lists come ordered by RowIndex.
class PointsDal
    : public BaseDal<Entities::Point, EntityList<Entities::Point>, QVariant, Points>,
      public Dal::PointsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
    EntityList<Entities::Point> listFilter(const QVariant& idRace) override;
    void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::PointsDal> createPointsDal();

} // namespace Kx::Qiv3::Dal_QxORM

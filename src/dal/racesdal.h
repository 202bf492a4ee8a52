#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/racesdal.h"
#include "db/races.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The races in the race database. Lists come ordered by RaceDate.
class RacesDal
    : public BaseDal<Entities::Race, EntityList<Entities::Race>, QVariant, Races>,
      public Dal::RacesDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::RacesDal> createRacesDal();

} // namespace Kx::Qiv3::Dal_QxORM

#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/athletesdal.h"
#include "db/athletes.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The athletes of the race in the race database. Lists come ordered by BibNumber, Surname, Name.
class AthletesDal
    : public BaseDal<Entities::Athlete, EntityList<Entities::Athlete>, QVariant, Athletes>,
      public Dal::AthletesDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::AthletesDal> createAthletesDal();

} // namespace Kx::Qiv3::Dal_QxORM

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
    EntityPtr<Entities::Athlete> getSingleByBib(const QVariant& idRace, int bibNumber, bool withRelations) override;
    EntityList<Entities::Athlete> listFilter(const QVariant& idRace) override;
    void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) override;
    void removeEmptyValues() override;
    bool isEmpty(const QVariant& idRace) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::AthletesDal> createAthletesDal();

} // namespace Kx::Qiv3::Dal_QxORM

#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/rundefinitionsdal.h"
#include "db/rundefinitions.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The run definitions of the race in the race database. Lists come ordered by Run, Heat.
class RunDefinitionsDal
    : public BaseDal<Entities::RunDefinition, EntityList<Entities::RunDefinition>, QVariant, RunDefinitions>,
      public Dal::RunDefinitionsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
    EntityPtr<Entities::RunDefinition> getSingleByRun(const QVariant& idRace, int run, bool withRelations) override;
    EntityPtr<Entities::RunDefinition> findRunDefinition(const QVariant& idRunDefinition, bool withRelations) override;
    EntityList<Entities::RunDefinition> listFilter(const QVariant& idRace) override;
    void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::RunDefinitionsDal> createRunDefinitionsDal();

} // namespace Kx::Qiv3::Dal_QxORM

/*
 * Declares run definition lookups on top of the operations inherited from BaseBiz.
 */
#pragma once

#include "biz/basebiz.h"
#include "core/entities/rundefinition.h"
#include "dal/interfaces/rundefinitionsdal.h"

namespace Kx::Qiv3::Biz {

// The run definitions of the race.
class RunDefinitionsBiz
    : public BaseBiz<Entities::RunDefinition, EntityList<Entities::RunDefinition>, QVariant, Dal::RunDefinitionsDal>
{
public:
    RunDefinitionsBiz();

    // Takes the run's number within the race, not the definition's key; withRelations is handed to
    // the store unchanged.
    EntityPtr<Entities::RunDefinition> getSingleByRun(const QVariant& idRace, int run, bool withRelations);
    EntityPtr<Entities::RunDefinition> findRunDefinition(const QVariant& idRunDefinition, bool withRelations);
    // Filters by the race's key alone.
    EntityList<Entities::RunDefinition> listFilter(const QVariant& idRace);
};

} // namespace Kx::Qiv3::Biz

#pragma once

#include "core/entities/rundefinition.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the run definitions of the race: its queries beside the eight operations.
class RunDefinitionsDal : public virtual BaseDal<Entities::RunDefinition, EntityList<Entities::RunDefinition>, QVariant>
{
public:
    // The first definition of the run in run and heat order, or a null entity.
    virtual EntityPtr<Entities::RunDefinition> getSingleByRun(const QVariant& idRace, int run,
                                                              bool withRelations) = 0;
    // The definition with the key, or a null entity.
    virtual EntityPtr<Entities::RunDefinition> findRunDefinition(const QVariant& idRunDefinition,
                                                                 bool withRelations) = 0;
    // The definitions of the race in run and heat order, each with its race.
    virtual EntityList<Entities::RunDefinition> listFilter(const QVariant& idRace) = 0;
    // Copies every definition of one race into another under new keys.
    virtual void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) = 0;
};

} // namespace Kx::Qiv3::Dal

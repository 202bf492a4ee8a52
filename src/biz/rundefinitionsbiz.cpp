/*
 * Looks up run definitions through the data access object made in the constructor, each call
 * inside KX_BIZ_GUARDED. A definition is found either by race and run number or by its own key.
 */
#include "biz/rundefinitionsbiz.h"

#include "dal/rundefinitionsdal.h"

namespace Kx::Qiv3::Biz {

RunDefinitionsBiz::RunDefinitionsBiz() : BaseBiz(Dal_QxORM::createRunDefinitionsDal()) {}

EntityPtr<Entities::RunDefinition> RunDefinitionsBiz::getSingleByRun(const QVariant& idRace, int run,
                                                                     bool withRelations)
{
    // The run number is passed together with the race's key, since a number such as 1 can occur in
    // several races.
    return KX_BIZ_GUARDED([&] { return dal().getSingleByRun(idRace, run, withRelations); });
}

EntityPtr<Entities::RunDefinition> RunDefinitionsBiz::findRunDefinition(const QVariant& idRunDefinition,
                                                                        bool withRelations)
{
    return KX_BIZ_GUARDED([&] { return dal().findRunDefinition(idRunDefinition, withRelations); });
}

EntityList<Entities::RunDefinition> RunDefinitionsBiz::listFilter(const QVariant& idRace)
{
    return KX_BIZ_GUARDED([&] { return dal().listFilter(idRace); });
}

} // namespace Kx::Qiv3::Biz

/*
 * Passes athlete queries with unchanged arguments to the athletes store; a std::exception from the
 * store is logged under the enclosing function's name and reaches the caller unchanged.
 */
#include "biz/athletesbiz.h"

#include "dal/athletesdal.h"

namespace Kx::Qiv3::Biz {

AthletesBiz::AthletesBiz() : BaseBiz(Dal_QxORM::createAthletesDal()) {}

EntityPtr<Entities::Athlete> AthletesBiz::getSingleByBib(const QVariant& idRace, int bibNumber, bool withRelations)
{
    // Capturing by reference is sound because the guard runs the lambda before this method
    // returns.
    return KX_BIZ_GUARDED([&] { return dal().getSingleByBib(idRace, bibNumber, withRelations); });
}

EntityList<Entities::Athlete> AthletesBiz::listFilter(const QVariant& idRace)
{
    return KX_BIZ_GUARDED([&] { return dal().listFilter(idRace); });
}

void AthletesBiz::removeEmptyValues()
{
    KX_BIZ_GUARDED([&] { dal().removeEmptyValues(); });
}

bool AthletesBiz::isEmpty(const QVariant& idRace)
{
    return KX_BIZ_GUARDED([&] { return dal().isEmpty(idRace); });
}

} // namespace Kx::Qiv3::Biz

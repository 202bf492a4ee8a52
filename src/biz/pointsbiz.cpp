/*
 * Connects the points' business object to its data store and runs the race filter inside
 * KX_BIZ_GUARDED.
 */
#include "biz/pointsbiz.h"

#include "dal/pointsdal.h"

namespace Kx::Qiv3::Biz {

PointsBiz::PointsBiz() : BaseBiz(Dal_QxORM::createPointsDal()) {}

EntityList<Entities::Point> PointsBiz::listFilter(const QVariant& idRace)
{
    return KX_BIZ_GUARDED([&] { return dal().listFilter(idRace); });
}

} // namespace Kx::Qiv3::Biz

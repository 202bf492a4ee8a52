/*
 * Creates the data access object for displayboards and passes the race query to it under the
 * guard.
 */
#include "biz/displayboardsbiz.h"

#include "dal/displayboardsdal.h"

namespace Kx::Qiv3::Biz {

DisplayboardsBiz::DisplayboardsBiz() : BaseBiz(Dal_QxORM::createDisplayboardsDal()) {}

EntityList<Entities::Displayboard> DisplayboardsBiz::listFilter(const QVariant& idRace)
{
    return KX_BIZ_GUARDED([&] { return dal().listFilter(idRace); });
}

} // namespace Kx::Qiv3::Biz

/*
 * Passes the queries on dual timer items to the data access object created in the constructor,
 * with arguments and results unchanged and a failure left to the caller.
 */
#include "biz/dualtimeritemsbiz.h"

#include "dal/dualtimeritemsdal.h"

namespace Kx::Qiv3::Biz {

DualTimerItemsBiz::DualTimerItemsBiz() : BaseBiz(Dal_QxORM::createDualTimerItemsDal()) {}

EntityList<Entities::DualTimerItem> DualTimerItemsBiz::listFilter(const QVariant& idRace, int queueIndex)
{
    return KX_BIZ_GUARDED([&] { return dal().listFilter(idRace, queueIndex); });
}

int DualTimerItemsBiz::getMaxRowIndex(const QVariant& idRace)
{
    return KX_BIZ_GUARDED([&] { return dal().getMaxRowIndex(idRace); });
}

} // namespace Kx::Qiv3::Biz

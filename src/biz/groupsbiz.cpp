/*
 * Passes reads and changes of the start groups to the data access object created in the
 * constructor. Each call is guarded on its own, so a sequence such as deleteByRun followed by
 * copyFromRun is two separate calls, and the second can fail after the first has succeeded.
 */
#include "biz/groupsbiz.h"

#include "dal/groupsdal.h"

namespace Kx::Qiv3::Biz {

GroupsBiz::GroupsBiz() : BaseBiz(Dal_QxORM::createGroupsDal()) {}

EntityList<Entities::Group> GroupsBiz::listFilter(const QVariant& idRace, const boost::optional<int>& run)
{
    return KX_BIZ_GUARDED([&] { return dal().listFilter(idRace, run); });
}

void GroupsBiz::copyFromRun(const QVariant& idRace, int fromRun, int toRun)
{
    KX_BIZ_GUARDED([&] { dal().copyFromRun(idRace, fromRun, toRun); });
}

void GroupsBiz::deleteByRun(const QVariant& idRace, int run)
{
    KX_BIZ_GUARDED([&] { dal().deleteByRun(idRace, run); });
}

void GroupsBiz::deleteByRace(const QVariant& idRace)
{
    KX_BIZ_GUARDED([&] { dal().deleteByRace(idRace); });
}

int GroupsBiz::getMaxGroupIndexByRun(const QVariant& idRace, int run)
{
    return KX_BIZ_GUARDED([&] { return dal().getMaxGroupIndexByRun(idRace, run); });
}

// Each index stands before the id it is paired with: index1 with idGroup1, index2 with idGroup2.
void GroupsBiz::swapGroupIndex(int index1, const QVariant& idGroup1, int index2, const QVariant& idGroup2)
{
    KX_BIZ_GUARDED([&] { dal().swapGroupIndex(index1, idGroup1, index2, idGroup2); });
}

bool GroupsBiz::isEmpty(const QVariant& idRace)
{
    return KX_BIZ_GUARDED([&] { return dal().isEmpty(idRace); });
}

} // namespace Kx::Qiv3::Biz

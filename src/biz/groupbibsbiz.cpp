/*
 * Passes the calls on group bibs to the data access object created in the constructor.
 */
#include "biz/groupbibsbiz.h"

#include "dal/groupbibsdal.h"

namespace Kx::Qiv3::Biz {

GroupBibsBiz::GroupBibsBiz() : BaseBiz(Dal_QxORM::createGroupBibsDal()) {}

EntityList<Entities::GroupBib> GroupBibsBiz::listFilter(const QVariant& idRace)
{
    return KX_BIZ_GUARDED([&] { return dal().listFilter(idRace); });
}

// Takes no race, unlike listFilter, so a caller cannot limit it to one.
void GroupBibsBiz::removeEmptyValues()
{
    KX_BIZ_GUARDED([&] { dal().removeEmptyValues(); });
}

} // namespace Kx::Qiv3::Biz

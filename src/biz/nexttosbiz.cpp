/*
 * Passes the next-to queries, and the setting of a row index, to the data access object created in
 * the constructor. Unset optional arguments are handed on unset.
 */
#include "biz/nexttosbiz.h"

#include "dal/nexttosdal.h"

namespace Kx::Qiv3::Biz {

NextTosBiz::NextTosBiz() : BaseBiz(Dal_QxORM::createNextTosDal()) {}

EntityPtr<Entities::NextTo> NextTosBiz::getNextTo(const QVariant& idRace, const boost::optional<int>& logicalChannel,
                                                  bool onlyTimingChannels, const boost::optional<int>& bibNumber,
                                                  const boost::optional<bool>& forward)
{
    return KX_BIZ_GUARDED(
        [&] { return dal().getNextTo(idRace, logicalChannel, onlyTimingChannels, bibNumber, forward); });
}

EntityList<Entities::NextTo> NextTosBiz::listFilter(const QVariant& idRace)
{
    return KX_BIZ_GUARDED([&] { return dal().listFilter(idRace); });
}

// Despite its name this gives an entity pointer, not a bool.
EntityPtr<Entities::NextTo> NextTosBiz::existsNextTo(const QVariant& idRace, int bibNumber, int run, int logicalChannel)
{
    return KX_BIZ_GUARDED([&] { return dal().existsNextTo(idRace, bibNumber, run, logicalChannel); });
}

// The caller's own pointer goes through by reference, so a change made to it behind dal() is seen
// by the caller.
qint64 NextTosBiz::setRowIndex(const QVariant& idRace, EntityPtr<Entities::NextTo>& nextTo)
{
    return KX_BIZ_GUARDED([&] { return dal().setRowIndex(idRace, nextTo); });
}

} // namespace Kx::Qiv3::Biz

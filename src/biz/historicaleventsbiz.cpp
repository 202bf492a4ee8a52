/*
 * Passes the count and the lookup by position to the data access object created in the
 * constructor.
 */
#include "biz/historicaleventsbiz.h"

#include "dal/historicaleventsdal.h"

namespace Kx::Qiv3::Biz {

HistoricalEventsBiz::HistoricalEventsBiz() : BaseBiz(Dal_QxORM::createHistoricalEventsDal()) {}

int HistoricalEventsBiz::count(const QVariant& idRace)
{
    return KX_BIZ_GUARDED([&] { return dal().count(idRace); });
}

// The race is a QString here but a QVariant in count, so a caller holding a QVariant must convert
// it.
EntityPtr<Entities::HistoricalEvent> HistoricalEventsBiz::getSingleByIdRace(const QString& idRace, int position,
                                                                            bool withRelations)
{
    return KX_BIZ_GUARDED([&] { return dal().getSingleByIdRace(idRace, position, withRelations); });
}

} // namespace Kx::Qiv3::Biz

/*
 * Sorts races by RaceDate, earliest first, and leaves the other operations to inherited code.
 */
#include "dal/racesdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void RacesDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("RaceDate"))});
}

QSharedPointer<Dal::RacesDal> createRacesDal()
{
    return QSharedPointer<RacesDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM

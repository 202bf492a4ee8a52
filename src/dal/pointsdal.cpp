/*
 * Hands listing and copying to inherited methods, passing on only the race keys, and settles just
 * one thing itself: points sort by RowIndex, lowest first.
 */
#include "dal/pointsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void PointsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("RowIndex"))});
}

EntityList<Entities::Point> PointsDal::listFilter(const QVariant& idRace)
{
    return listOfRace(idRace);
}

void PointsDal::copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
{
    copyRowsOfRace(idRaceFrom, idRaceTo);
}

QSharedPointer<Dal::PointsDal> createPointsDal()
{
    return QSharedPointer<PointsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM

/*
 * Displayboard access by race, passed on to the list and copy operations of BaseDal, which both
 * use the order set here.
 */
#include "dal/displayboardsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void DisplayboardsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("RowIndex"))});
}

EntityList<Entities::Displayboard> DisplayboardsDal::listFilter(const QVariant& idRace)
{
    return listOfRace(idRace);
}

void DisplayboardsDal::copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
{
    // Only inserts: rows the target race already has stay beside the copies.
    copyRowsOfRace(idRaceFrom, idRaceTo);
}

QSharedPointer<Dal::DisplayboardsDal> createDisplayboardsDal()
{
    return QSharedPointer<DisplayboardsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM

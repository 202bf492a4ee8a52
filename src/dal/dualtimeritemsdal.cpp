/*
 * Reads a race's dual timer items by queue, and finds the highest RowIndex over all of its queues.
 */
#include "dal/dualtimeritemsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

EntityList<Entities::DualTimerItem> DualTimerItemsDal::listFilter(const QVariant& idRace, int queueIndex)
{
    return guarded([&] {
        QueryBuilder query;
        query.where(column(QStringLiteral("idRace")))
            .isEqualTo(idRace)
            .and_(column(QStringLiteral("QueueIndex")))
            .isEqualTo(queueIndex);
        // Adds nothing while this class keeps the empty base version; an override would take
        // effect here.
        setDefaultOrder(query);
        return fetch(query, relationsToLoad(true));
    });
}

int DualTimerItemsDal::getMaxRowIndex(const QVariant& idRace)
{
    return guarded([&] {
        // Rows with RowIndex 3 and 7 give 7. A result of 0 does not tell an empty race from one
        // whose highest index is 0.
        const QueryResult result = Dao::callQuery(
            QStringLiteral("SELECT MAX(RowIndex) FROM DualTimerItems WHERE idRace=:idRace"),
            {{QStringLiteral(":idRace"), idRace}});
        // MAX over no rows is NULL, which counts as 0.
        return result.value(0, 0).toInt();
    });
}

QSharedPointer<Dal::DualTimerItemsDal> createDualTimerItemsDal()
{
    return QSharedPointer<DualTimerItemsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM

#include "dal/startinglistsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void StartingListsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("Run")),
                    column(QStringLiteral("Heat")),
                    column(QStringLiteral("Lane")),
                    column(QStringLiteral("RowIndex"))});
}

QSharedPointer<Dal::StartingListsDal> createStartingListsDal()
{
    return QSharedPointer<StartingListsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM

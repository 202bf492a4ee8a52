#include "dal/eventsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void EventsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("RowIndex"))});
}

QSharedPointer<Dal::EventsDal> createEventsDal()
{
    return QSharedPointer<EventsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM

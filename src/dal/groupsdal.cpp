#include "dal/groupsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void GroupsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("Run")), column(QStringLiteral("GroupIndex"))});
}

QSharedPointer<Dal::GroupsDal> createGroupsDal()
{
    return QSharedPointer<GroupsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM

#include "dal/groupbibsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void GroupBibsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("BibFrom")), column(QStringLiteral("BibTo"))});
}

QSharedPointer<Dal::GroupBibsDal> createGroupBibsDal()
{
    return QSharedPointer<GroupBibsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM

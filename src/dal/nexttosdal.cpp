#include "dal/nexttosdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void NextTosDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("LogicalChannel")),
                    column(QStringLiteral("RowIndex")),
                    column(QStringLiteral("Ticks")),
                    column(QStringLiteral("BibNumber"))});
}

QSharedPointer<Dal::NextTosDal> createNextTosDal()
{
    return QSharedPointer<NextTosDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM

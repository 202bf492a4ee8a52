#include "dal/athletesdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void AthletesDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("BibNumber")),
                    column(QStringLiteral("Surname")),
                    column(QStringLiteral("Name"))});
}

QSharedPointer<Dal::AthletesDal> createAthletesDal()
{
    return QSharedPointer<AthletesDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM

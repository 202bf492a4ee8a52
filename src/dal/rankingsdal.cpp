#include "dal/rankingsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void RankingsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("idRankingSet")),
                    column(QStringLiteral("LogicalChannel")),
                    column(QStringLiteral("RankingGroup"))});
}

QSharedPointer<Dal::RankingsDal> createRankingsDal()
{
    return QSharedPointer<RankingsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM

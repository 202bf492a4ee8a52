#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/rankingsdal.h"
#include "db/rankings.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The computed rankings in the race database. Lists come ordered by idRankingSet, LogicalChannel, RankingGroup.
class RankingsDal
    : public BaseDal<Entities::Ranking, EntityList<Entities::Ranking>, QVariant, Rankings>,
      public Dal::RankingsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::RankingsDal> createRankingsDal();

} // namespace Kx::Qiv3::Dal_QxORM

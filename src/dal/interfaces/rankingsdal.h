#pragma once

#include "core/entities/ranking.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the computed rankings.
class RankingsDal : public virtual BaseDal<Entities::Ranking, EntityList<Entities::Ranking>, QVariant>
{
};

} // namespace Kx::Qiv3::Dal

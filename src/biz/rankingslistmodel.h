#pragma once

#include "biz/racedatalistmodel.h"
#include "biz/rankingsbiz.h"
#include "core/entities/ranking.h"

namespace Kx::Qiv3::Biz {

using Entities::Ranking;
using RankingsListModelBase = RaceDataListModel<Ranking, Dal::RankingsDal, RankingsBiz>;

// The rows of a ranking as a list: role 257 "idRanking", 258 "idRankingSet",
// 259 "BibNumber", 260 "Run", 261 "LogicalChannel" ... 275 "RankingNetTime".
class RankingsListModel : public RankingsListModelBase
{
    Q_OBJECT
    KX_RACE_DATA_LIST_INVOKABLES(Ranking)

public:
    RankingsListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : RankingsListModelBase(parent, std::move(dataSource), refreshNow)
    {
    }
};

} // namespace Kx::Qiv3::Biz

#pragma once

#include "biz/basebiz.h"
#include "core/entities/ranking.h"
#include "dal/interfaces/rankingsdal.h"

namespace Kx::Qiv3::Biz {

// The computed rankings.
class RankingsBiz : public BaseBiz<Entities::Ranking, EntityList<Entities::Ranking>, QVariant, Dal::RankingsDal>
{
public:
    RankingsBiz();

    // The rows of a computation, written together: all or none.
    void addRankingRows(const EntityList<Entities::Ranking>& rows);
    int count(const QVariant& idRankingSet, const boost::optional<int>& logicalChannel,
              const boost::optional<int>& rankingGroup);
    EntityPtr<Entities::Ranking> getElement(const QVariant& idRankingSet, int bibNumber,
                                            const boost::optional<int>& run, const boost::optional<int>& logicalChannel,
                                            const boost::optional<int>& rankingGroup);
    void removeElement(const QVariant& idRankingSet, int bibNumber, const boost::optional<int>& run,
                       const boost::optional<int>& logicalChannel);
    QMultiMap<int, EntityPtr<Entities::Ranking>> listRank(const Dal::RankOptions& options);
    EntityList<Entities::Ranking> listRankAsList(const Dal::RankOptions& options);
    int listRankBib(const Dal::RankOptions& options, int bibNumber);
    void clearRankingSet(const QVariant& idRankingSet);
    // Several models keep their sets in the one table at once (the two of
    // the open race, a printout's): a clear names the set it empties. The
    // clear of the whole table is refused with an exception.
    void clear(const QVariant& idRankingSet) { clearRankingSet(idRankingSet); }
    void clear() override;
    // Deletes the sets of earlier openings: every set but those named.
    void removeRankingSetsExcept(const QVariantList& idRankingSets);
    int maxLogicalChannel(const QVariant& idRankingSet, const boost::optional<int>& rankingGroup);
    QVector<int> getLogicalChannelList(const QVariant& idRankingSet, const boost::optional<int>& rankingGroup);
};

} // namespace Kx::Qiv3::Biz

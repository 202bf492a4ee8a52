#pragma once

#include "core/entities/ranking.h"
#include "dal/interfaces/basedal.h"
#include "dal/interfaces/rankoptions.h"

#include <QMultiMap>
#include <QString>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Dal {

// The store of the computed rankings: the rows of a ranking set (all rows
// that share one idRankingSet) and their ranks.
class RankingsDal : public virtual BaseDal<Entities::Ranking, EntityList<Entities::Ranking>, QVariant>
{
public:
    // Every row of the set, in the default order.
    virtual EntityList<Entities::Ranking> listRankingSet(const QVariant& idRankingSet) = 0;
    // Writes each row as add writes it, without reading it back: all of
    // them or, when one fails, none. Null rows are skipped.
    virtual void addRankingRows(const EntityList<Entities::Ranking>& rows) = 0;
    virtual void removeRankingSet(const QVariant& idRankingSet) = 0;
    // The rows of the set, of the channel and of the group when given.
    virtual int count(const QVariant& idRankingSet, const boost::optional<int>& logicalChannel,
                      const boost::optional<int>& rankingGroup) = 0;
    // The first row of the bib (and of the run, channel and group when
    // given); null when there is none.
    virtual EntityPtr<Entities::Ranking> getElement(const QVariant& idRankingSet, int bibNumber,
                                                    const boost::optional<int>& run,
                                                    const boost::optional<int>& logicalChannel,
                                                    const boost::optional<int>& rankingGroup) = 0;
    virtual void removeElement(const QVariant& idRankingSet, int bibNumber, const boost::optional<int>& run,
                               const boost::optional<int>& logicalChannel) = 0;
    // The ranked rows under their rank: ascending rank, and within one rank
    // the order of the ranked list.
    virtual QMultiMap<int, EntityPtr<Entities::Ranking>> listRank(const RankOptions& options) = 0;
    // The ranked rows in order, each with its rank in the dynamic property
    // "Rank".
    virtual EntityList<Entities::Ranking> listRankAsList(const RankOptions& options) = 0;
    // The rank of the bib; 0 when it has no row.
    virtual int listRankBib(const RankOptions& options, int bibNumber) = 0;
    // The row at that offset of the set in the database's own row order;
    // null past the end.
    virtual EntityPtr<Entities::Ranking> getElementAt(const RankOptions& options, int offset) = 0;
    virtual void clearRankingSet(const QVariant& idRankingSet) = 0;
    // Deletes the rows of every set but those named.
    virtual void removeRankingSetsExcept(const QVariantList& idRankingSets) = 0;
    // The highest logical channel of the set (of the group when given); 0
    // without rows.
    virtual int maxLogicalChannel(const QVariant& idRankingSet, const boost::optional<int>& rankingGroup) = 0;
    // The distinct logical channels of the set (of the group when given),
    // ascending.
    virtual QVector<int> getLogicalChannelList(const QVariant& idRankingSet,
                                               const boost::optional<int>& rankingGroup) = 0;
};

} // namespace Kx::Qiv3::Dal

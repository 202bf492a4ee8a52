#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/rankingsdal.h"
#include "db/rankings.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

class RankingInsert;

// The computed rankings in the race database. Lists come ordered by
// idRankingSet, LogicalChannel, RankingGroup; the ranked lists are computed
// by one statement each (RankStatementBuilder), in O(n log n) for n rows.
class RankingsDal
    : public BaseDal<Entities::Ranking, EntityList<Entities::Ranking>, QVariant, Rankings>,
      public Dal::RankingsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;

    EntityList<Entities::Ranking> listRankingSet(const QVariant& idRankingSet) override;
    void addRankingRows(const EntityList<Entities::Ranking>& rows) override;
    void removeRankingSet(const QVariant& idRankingSet) override;
    int count(const QVariant& idRankingSet, const boost::optional<int>& logicalChannel,
              const boost::optional<int>& rankingGroup) override;
    EntityPtr<Entities::Ranking> getElement(const QVariant& idRankingSet, int bibNumber,
                                            const boost::optional<int>& run,
                                            const boost::optional<int>& logicalChannel,
                                            const boost::optional<int>& rankingGroup) override;
    void removeElement(const QVariant& idRankingSet, int bibNumber, const boost::optional<int>& run,
                       const boost::optional<int>& logicalChannel) override;
    QMultiMap<int, EntityPtr<Entities::Ranking>> listRank(const Dal::RankOptions& options) override;
    EntityList<Entities::Ranking> listRankAsList(const Dal::RankOptions& options) override;
    int listRankBib(const Dal::RankOptions& options, int bibNumber) override;
    EntityPtr<Entities::Ranking> getElementAt(const Dal::RankOptions& options, int offset) override;
    void clearRankingSet(const QVariant& idRankingSet) override;
    void removeRankingSetsExcept(const QVariantList& idRankingSets) override;
    int maxLogicalChannel(const QVariant& idRankingSet, const boost::optional<int>& rankingGroup) override;
    QVector<int> getLogicalChannelList(const QVariant& idRankingSet,
                                       const boost::optional<int>& rankingGroup) override;

private:
    // Takes back the rows of addRankingRows after a failure.
    static void undoRankingRows();
    void addRowsTakingBackByKey(RankingInsert& insert, const EntityList<Entities::Ranking>& rows);
    // False for a null row, which is skipped.
    bool addRankingRow(RankingInsert& insert, const EntityPtr<Entities::Ranking>& row);
    static void removeRows(const QVariantList& idRankings);
    // The rows of the set that match the conditions given.
    QueryBuilder setQuery(const QVariant& idRankingSet, const boost::optional<int>& logicalChannel,
                          const boost::optional<int>& rankingGroup) const;
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::RankingsDal> createRankingsDal();

} // namespace Kx::Qiv3::Dal_QxORM

/*
 * Passes ranking reads and writes to the data access object made in the constructor, with each
 * call run inside KX_BIZ_GUARDED. Most calls hand their arguments on unchanged, including optional
 * filters that hold no value. Two do more: adding rows prepares each row before the write, and
 * clearing the whole table is refused.
 */
#include "biz/rankingsbiz.h"

#include "core/kxexception.h"
#include "dal/rankingsdal.h"

namespace Kx::Qiv3::Biz {

RankingsBiz::RankingsBiz() : BaseBiz(Dal_QxORM::createRankingsDal()) {}

void RankingsBiz::addRankingRows(const EntityList<Entities::Ranking>& rows)
{
    KX_BIZ_GUARDED([&] {
        // All rows go through beforeWrite before the single write call, so an exception from any
        // of them leaves the store uncalled. An empty list skips the loop but still reaches the
        // store.
        for (const EntityPtr<Entities::Ranking>& row : rows)
            beforeWrite(row);
        dal().addRankingRows(rows);
    });
}

int RankingsBiz::count(const QVariant& idRankingSet, const boost::optional<int>& logicalChannel,
                       const boost::optional<int>& rankingGroup)
{
    return KX_BIZ_GUARDED([&] { return dal().count(idRankingSet, logicalChannel, rankingGroup); });
}

EntityPtr<Entities::Ranking> RankingsBiz::getElement(const QVariant& idRankingSet, int bibNumber,
                                                     const boost::optional<int>& run,
                                                     const boost::optional<int>& logicalChannel,
                                                     const boost::optional<int>& rankingGroup)
{
    return KX_BIZ_GUARDED([&] { return dal().getElement(idRankingSet, bibNumber, run, logicalChannel, rankingGroup); });
}

void RankingsBiz::removeElement(const QVariant& idRankingSet, int bibNumber, const boost::optional<int>& run,
                                const boost::optional<int>& logicalChannel)
{
    KX_BIZ_GUARDED([&] { dal().removeElement(idRankingSet, bibNumber, run, logicalChannel); });
}

QMultiMap<int, EntityPtr<Entities::Ranking>> RankingsBiz::listRank(const Dal::RankOptions& options)
{
    return KX_BIZ_GUARDED([&] { return dal().listRank(options); });
}

EntityList<Entities::Ranking> RankingsBiz::listRankAsList(const Dal::RankOptions& options)
{
    return KX_BIZ_GUARDED([&] { return dal().listRankAsList(options); });
}

int RankingsBiz::listRankBib(const Dal::RankOptions& options, int bibNumber)
{
    return KX_BIZ_GUARDED([&] { return dal().listRankBib(options, bibNumber); });
}

void RankingsBiz::clearRankingSet(const QVariant& idRankingSet)
{
    KX_BIZ_GUARDED([&] { dal().clearRankingSet(idRankingSet); });
}

void RankingsBiz::clear()
{
    // Thrown inside the guard, so the refusal takes the same path to the caller as a failure of
    // the store. Code that holds only the base type gets this refusal too, since clear() is an
    // override.
    KX_BIZ_GUARDED([&] {
        throw Exceptions::KxException(QStringLiteral("Rankings are cleared one ranking set at a time"));
    });
}

void RankingsBiz::removeRankingSetsExcept(const QVariantList& idRankingSets)
{
    // The list names the sets that stay, not those that go: given sets A and B, a stored set C is
    // deleted.
    KX_BIZ_GUARDED([&] { dal().removeRankingSetsExcept(idRankingSets); });
}

int RankingsBiz::maxLogicalChannel(const QVariant& idRankingSet, const boost::optional<int>& rankingGroup)
{
    return KX_BIZ_GUARDED([&] { return dal().maxLogicalChannel(idRankingSet, rankingGroup); });
}

QVector<int> RankingsBiz::getLogicalChannelList(const QVariant& idRankingSet, const boost::optional<int>& rankingGroup)
{
    return KX_BIZ_GUARDED([&] { return dal().getLogicalChannelList(idRankingSet, rankingGroup); });
}

} // namespace Kx::Qiv3::Biz

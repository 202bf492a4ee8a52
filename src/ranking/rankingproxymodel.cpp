/*
 * Narrows a rankings model to the rows that match a ranking set, a run and a logical channel, each
 * set through its own property.
 */
#include "ranking/rankingproxymodel.h"

namespace Kx::Qiv3::UI {

RankingProxyModel::RankingProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

void RankingProxyModel::setRankingSet(const QVariant& value)
{
    writeFilterValue(m_rankingSet, value, this, &RankingProxyModel::rankingSetChanged);
}

void RankingProxyModel::setLogicalChannel(const QVariant& value)
{
    writeFilterValue(m_logicalChannel, value, this, &RankingProxyModel::logicalChannelChanged);
}

void RankingProxyModel::setRun(const QVariant& value)
{
    writeFilterValue(m_run, value, this, &RankingProxyModel::runChanged);
}

// The three tests are joined, so a row failing one is dropped. The source model must answer under
// the header's role numbers, such as Qt::UserRole + 4 for the run.
bool RankingProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    return matchesWhenSet(m_rankingSet, sourceRow, sourceParent, IdRankingSetRole)
           && matchesWhenSet(m_run, sourceRow, sourceParent, RunRole)
           && matchesWhenSet(m_logicalChannel, sourceRow, sourceParent, LogicalChannelRole);
}

} // namespace Kx::Qiv3::UI

/*
 * Filters the bib ranges by group: each row's idGroup is matched against the key kept in
 * m_idGroup. The role number is asked of the list model once, at the first row tested, and then
 * kept.
 */
#include "racedata/groupbibsproxymodel.h"

#include "biz/groupbibslistmodel.h"

namespace Kx::Qiv3::UI {

GroupBibsProxyModel::GroupBibsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

void GroupBibsProxyModel::setIdGroup(const QVariant& value)
{
    writeFilterValue(m_idGroup, value, this, &GroupBibsProxyModel::idGroupChanged);
}

bool GroupBibsProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    static const int idGroupRole = Biz::GroupBibsListModel::roleOf("idGroup");
    return matchesWhenSet(m_idGroup, sourceRow, sourceParent, idGroupRole);
}

} // namespace Kx::Qiv3::UI

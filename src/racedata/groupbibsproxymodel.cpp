#include "racedata/groupbibsproxymodel.h"

namespace Kx::Qiv3::UI {

GroupBibsProxyModel::GroupBibsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

void GroupBibsProxyModel::setIdGroup(const QVariant& value)
{
    writeFilterValue(m_idGroup, value, this, &GroupBibsProxyModel::idGroupChanged);
}

bool GroupBibsProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    return matchesWhenSet(m_idGroup, sourceRow, sourceParent, IdGroupRole);
}

} // namespace Kx::Qiv3::UI

#include "displayboard/displayboardslistsproxymodel.h"

namespace Kx::Qiv3::UI {

DisplayboardsListsProxyModel::DisplayboardsListsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

void DisplayboardsListsProxyModel::setIdRace(const QVariant& value)
{
    writeFilterValue(m_idRace, value, this, &DisplayboardsListsProxyModel::idRaceChanged);
}

bool DisplayboardsListsProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    return matchesWhenSet(m_idRace, sourceRow, sourceParent, Biz::DisplayboardsListModel::IdRaceRole);
}

} // namespace Kx::Qiv3::UI

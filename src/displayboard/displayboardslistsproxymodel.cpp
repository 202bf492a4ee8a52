/*
 * Narrows the board list to one race: setIdRace stores the race through writeFilterValue, and
 * filterAcceptsRowCustom tests each row's idRace role against it, the role number being looked up
 * once and kept.
 */
#include "displayboard/displayboardslistsproxymodel.h"

namespace Kx::Qiv3::UI {

DisplayboardsListsProxyModel::DisplayboardsListsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

void DisplayboardsListsProxyModel::setIdRace(const QVariant& value)
{
    writeFilterValue(m_idRace, value, this, &DisplayboardsListsProxyModel::idRaceChanged);
}

bool DisplayboardsListsProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    static const int idRaceRole = Biz::DisplayboardsListModel::roleOf("idRace");
    return matchesWhenSet(m_idRace, sourceRow, sourceParent, idRaceRole);
}

} // namespace Kx::Qiv3::UI

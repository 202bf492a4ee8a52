/*
 * Narrows the list of board pages to those that match a board type and a number of lines. Both
 * setters pass the value and its change signal to one shared write helper, and each source row is
 * then tested against both values.
 */
#include "displayboard/availabledisplayboardslistsproxymodel.h"

#include "displayboard/availabledisplayboardslistmodel.h"

namespace Kx::Qiv3::UI {

AvailableDisplayboardsListsProxyModel::AvailableDisplayboardsListsProxyModel(QObject* parent)
    : SortFilterProxyModel(parent)
{
}

void AvailableDisplayboardsListsProxyModel::setInfo(const QVariant& value)
{
    writeFilterValue(m_info, value, this, &AvailableDisplayboardsListsProxyModel::infoChanged);
}

void AvailableDisplayboardsListsProxyModel::setNumber(const QVariant& value)
{
    writeFilterValue(m_number, value, this, &AvailableDisplayboardsListsProxyModel::numberChanged);
}

bool AvailableDisplayboardsListsProxyModel::filterAcceptsRowCustom(int sourceRow,
                                                                   const QModelIndex& sourceParent) const
{
    // The number is compared only for a row that has already passed the info test.
    return matchesWhenSet(m_info, sourceRow, sourceParent, AvailableDisplayboardsListModel::InfoRole)
           && matchesWhenSet(m_number, sourceRow, sourceParent, AvailableDisplayboardsListModel::NumberRole);
}

} // namespace Kx::Qiv3::UI

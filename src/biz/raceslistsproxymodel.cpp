/*
 * Narrows the race files to one program and orders them by date, reading both through the source
 * model's roles.
 */
#include "biz/raceslistsproxymodel.h"

#include <QDateTime>

namespace Kx::Qiv3::UI {

RacesListsProxyModel::RacesListsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

void RacesListsProxyModel::setIdProgram(const QVariant& value)
{
    writeFilterValue(m_idProgram, value, this, &RacesListsProxyModel::idProgramChanged);
}

bool RacesListsProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    return matchesWhenSet(m_idProgram, sourceRow, sourceParent, IdProgramRole);
}

bool RacesListsProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QDateTime leftDate = left.data(RaceDateRole).toDateTime();
    const QDateTime rightDate = right.data(RaceDateRole).toDateTime();
    if (leftDate < rightDate)
        return true;
    // Equal dates fall back to the path, so two races of the same moment keep a fixed order: "a.x"
    // comes before "b.x".
    if (leftDate == rightDate)
        return left.data(PathRole).toString() < right.data(PathRole).toString();
    return false;
}

} // namespace Kx::Qiv3::UI

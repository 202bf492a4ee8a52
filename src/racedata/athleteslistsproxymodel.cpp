/*
 * Narrows the athletes list to one bib: the written bib is kept in m_bibNumber and matched against
 * each row's BibNumberRole. The race is kept and announced too, but no row is tested against it.
 */
#include "racedata/athleteslistsproxymodel.h"

namespace Kx::Qiv3::UI {

AthletesListsProxyModel::AthletesListsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

void AthletesListsProxyModel::setIdRace(const QVariant& value)
{
    writeFilterValue(m_idRace, value, this, &AthletesListsProxyModel::idRaceChanged);
}

void AthletesListsProxyModel::setBibNumber(const QVariant& value)
{
    writeFilterValue(m_bibNumber, value, this, &AthletesListsProxyModel::bibNumberChanged);
}

bool AthletesListsProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    return matchesWhenSet(m_bibNumber, sourceRow, sourceParent, BibNumberRole);
}

} // namespace Kx::Qiv3::UI

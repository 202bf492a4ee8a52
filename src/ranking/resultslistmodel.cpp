#include "ranking/resultslistmodel.h"

namespace Kx::Qiv3::UI {

ResultsListModel::ResultsListModel(RunningRace* race, QObject* parent) : QAbstractListModel(parent), m_race(race) {}

int ResultsListModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent);
    return 0;
}

QVariant ResultsListModel::data(const QModelIndex& index, int role) const
{
    Q_UNUSED(index);
    Q_UNUSED(role);
    return QVariant();
}

} // namespace Kx::Qiv3::UI

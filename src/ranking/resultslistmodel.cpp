#include "ranking/resultslistmodel.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

ResultsListModel::ResultsListModel(RunningRace* race, QObject* parent) : QAbstractListModel(parent), m_race(race) {}

void ResultsListModel::addEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_eventsMutex);
    m_addedEvents.push_back(event);
}

Entities::EntityList<Entities::Event> ResultsListModel::addedEvents() const
{
    QMutexLocker lock(&m_eventsMutex);
    return m_addedEvents;
}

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

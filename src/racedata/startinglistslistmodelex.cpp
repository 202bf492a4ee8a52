#include "racedata/startinglistslistmodelex.h"

#include "core/entities/startinglist.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

StartingListsListModelEx::StartingListsListModelEx(QObject* parent) : QObject(parent) {}

QVariant StartingListsListModelEx::run() const
{
    QMutexLocker lock(&m_mutex);
    return m_run;
}

void StartingListsListModelEx::setRun(const QVariant& run)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_run == run)
            return;
        m_run = run;
    }
    refresh();
    emit runChanged();
}

void StartingListsListModelEx::refresh()
{
    ++m_refreshCount;
}

Entities::EntityPtr<Entities::StartingList> StartingListsListModelEx::getNextAutoStart() const
{
    QMutexLocker lock(&m_mutex);
    return m_nextAutoStart;
}

void StartingListsListModelEx::refreshNextAutoStart() {}

void StartingListsListModelEx::setNextAutoStart(const Entities::EntityPtr<Entities::StartingList>& entry)
{
    QMutexLocker lock(&m_mutex);
    m_nextAutoStart = entry;
}

bool StartingListsListModelEx::removeElement(int bibNumber, int run, const boost::optional<int>&)
{
    QMutexLocker lock(&m_mutex);
    m_removedElements.append(qMakePair(bibNumber, run));
    return false;
}

QVector<QPair<int, int>> StartingListsListModelEx::removedElements() const
{
    QMutexLocker lock(&m_mutex);
    return m_removedElements;
}

} // namespace Kx::Qiv3::UI

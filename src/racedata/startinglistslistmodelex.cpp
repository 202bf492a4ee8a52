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

Entities::EntityPtr<Entities::StartingList> StartingListsListModelEx::getElement(int bibNumber, int run) const
{
    QMutexLocker lock(&m_mutex);
    return m_elements.value(qMakePair(bibNumber, run));
}

uint StartingListsListModelEx::getOldBibNumberGundersen(uint bibNumber, uint run) const
{
    if (run <= 1)
        return bibNumber;
    const Entities::EntityPtr<Entities::StartingList> entry = getElement(int(bibNumber), int(run));
    return entry && entry->Reference() ? uint(*entry->Reference()) : bibNumber;
}

void StartingListsListModelEx::setElement(const Entities::EntityPtr<Entities::StartingList>& entry)
{
    if (!entry)
        return;
    QMutexLocker lock(&m_mutex);
    m_elements.insert(qMakePair(int(entry->BibNumber().value_or(0)), int(entry->Run().value_or(0))), entry);
}

} // namespace Kx::Qiv3::UI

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

QVector<Entities::EntityPtr<Entities::StartingList>>
StartingListsListModelEx::getAllBibNumberFromReferenceGundersen(uint referenceBib, uint run) const
{
    QVector<Entities::EntityPtr<Entities::StartingList>> group;
    QMutexLocker lock(&m_mutex);
    for (const Entities::EntityPtr<Entities::StartingList>& entry : m_elements) {
        if (entry->Run().value_or(0) == qint64(run) && entry->Reference() == qint64(referenceBib))
            group.append(entry);
    }
    return group;
}

void StartingListsListModelEx::setElement(const Entities::EntityPtr<Entities::StartingList>& entry)
{
    if (!entry)
        return;
    QMutexLocker lock(&m_mutex);
    const auto key = qMakePair(int(entry->BibNumber().value_or(0)), int(entry->Run().value_or(0)));
    const int row = m_rows.indexOf(m_elements.value(key));
    if (row >= 0)
        m_rows[row] = entry;
    else
        m_rows.append(entry);
    m_elements.insert(key, entry);
}

int StartingListsListModelEx::rowCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_rows.size();
}

QVector<Entities::EntityPtr<Entities::StartingList>> StartingListsListModelEx::rows() const
{
    QMutexLocker lock(&m_mutex);
    return m_rows;
}

} // namespace Kx::Qiv3::UI

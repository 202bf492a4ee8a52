/*
 * Keeps ascending row numbers under two keys, bib with run and bib alone, so that a lookup is one
 * hash access. New and replaced rows pass through the same entry step, and the key remembered per
 * row tells which lists a replaced row has to leave. Readers hold the index through counted
 * handles, and a lookup answers null when the whole list has to be read instead.
 */
#include "events/eventrowindex.h"

#include "core/entities/event.h"

#include <algorithm>

namespace Kx::Qiv3::UI {

EventRowIndex::EventRowIndex(const QVector<EventPtr>& rows)
{
    m_keys.reserve(rows.size());
    for (const EventPtr& event : rows)
        append(event);
}

void EventRowIndex::append(const EventPtr& event)
{
    const int row = m_keys.size();
    m_keys.append(boost::none);
    addRow(row, event);
}

void EventRowIndex::replace(int row, const EventPtr& event)
{
    if (row < 0 || row >= m_keys.size())
        return;
    removeRow(row);
    addRow(row, event);
}

void EventRowIndex::addRow(int row, const EventPtr& event)
{
    if (!event) {
        ++m_nullRows;
        return;
    }
    const Key key(event->BibNumber(), event->Run());
    m_keys[row] = key;
    insertSorted(m_rows[key], row);
    // For an event with run 0 both keys are equal; insertSorted skips the second insertion, so the
    // row stays listed once.
    insertSorted(m_rows[Key(key.first, AnyRun)], row);
}

void EventRowIndex::removeRow(int row)
{
    const boost::optional<Key> key = m_keys.at(row);
    if (!key) {
        --m_nullRows;
        return;
    }
    removeSorted(m_rows[*key], row);
    removeSorted(m_rows[Key(key->first, AnyRun)], row);
    m_keys[row] = boost::none;
}

// Rows come mostly at the end: the search from the back is short.
void EventRowIndex::insertSorted(QVector<int>& rows, int row)
{
    if (rows.isEmpty() || rows.last() < row) {
        rows.append(row);
        return;
    }
    const auto at = std::lower_bound(rows.begin(), rows.end(), row);
    if (at == rows.end() || *at != row)
        rows.insert(at, row);
}

void EventRowIndex::removeSorted(QVector<int>& rows, int row)
{
    const auto at = std::lower_bound(rows.begin(), rows.end(), row);
    if (at != rows.end() && *at == row)
        rows.erase(at);
}

const QVector<int>& EventRowIndex::rowsOf(qlonglong bibNumber, qlonglong run) const
{
    static const QVector<int> none;
    const auto found = m_rows.constFind(Key(bibNumber, run));
    return found == m_rows.constEnd() ? none : *found;
}

std::shared_ptr<const EventRowIndex> EventRowIndex::holdFor(const std::shared_ptr<EventRowIndex>& index)
{
    if (!index)
        return nullptr;
    index->m_holds.fetch_add(1, std::memory_order_relaxed);
    // The captured owner keeps the index alive while the handle exists. Copies of the handle share
    // one hold, given back when the last of them goes.
    return std::shared_ptr<const EventRowIndex>(index.get(), [owner = index](const EventRowIndex*) {
        owner->m_holds.fetch_sub(1, std::memory_order_release);
    });
}

const QVector<int>* IndexedEvents::candidateRows(qlonglong bibNumber, qlonglong run) const
{
    // A differing size means the index describes other rows than this snapshot, so its row numbers
    // could miss events.
    if (bibNumber == 0 || !index || index->hasNullRows() || index->size() != events.size())
        return nullptr;
    return &index->rowsOf(bibNumber, run);
}

} // namespace Kx::Qiv3::UI

#pragma once

#include "core/entities/entityptr.h"

#include <QHash>
#include <QPair>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

// The rows of the events list by bib and run, in list order, so that a
// search for one athlete reads the athlete's few rows instead of the whole
// race. It describes the rows it was built from and the changes it was told
// of since; each row keeps the bib and run it was indexed under, so that a
// replaced row leaves its old place.
class EventRowIndex
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    explicit EventRowIndex(const QVector<EventPtr>& rows);

    int size() const { return m_keys.size(); }
    // A null row ends every walk of the list; the index cannot tell where.
    bool hasNullRows() const { return m_nullRows > 0; }

    // The next row, appended at the end.
    void append(const EventPtr& event);
    // The event now in a row.
    void replace(int row, const EventPtr& event);

    // The rows whose event has the bib and, unless run is 0, the run, in
    // list order.
    const QVector<int>& rowsOf(qlonglong bibNumber, qlonglong run) const;

    // A reader's hold on the index: while one is out, the index must not be
    // changed in place. A hold given back is seen through its own count, not
    // the shared pointer's use count, so that whoever changes the index next
    // also sees everything the reader read before it let go.
    static std::shared_ptr<const EventRowIndex> holdFor(const std::shared_ptr<EventRowIndex>& index);
    bool isHeld() const { return m_holds.load(std::memory_order_acquire) > 0; }

private:
    using Key = QPair<qlonglong, qlonglong>;
    static constexpr qlonglong AnyRun = 0;

    void addRow(int row, const EventPtr& event);
    void removeRow(int row);
    static void insertSorted(QVector<int>& rows, int row);
    static void removeSorted(QVector<int>& rows, int row);

    // Per row: the bib and run it is indexed under; none for a null row.
    QVector<boost::optional<Key>> m_keys;
    // By bib and run, and by bib alone (run AnyRun).
    QHash<Key, QVector<int>> m_rows;
    int m_nullRows = 0;
    mutable std::atomic<int> m_holds{0};
};

// A snapshot of the events list with the index of exactly those rows.
struct IndexedEvents
{
    QVector<Entities::EntityPtr<Entities::Event>> events;
    std::shared_ptr<const EventRowIndex> index;

    // The rows that can hold an event of the bib in the run (0: any run), in
    // list order; null when every row can (bib 0, or no index).
    const QVector<int>* candidateRows(qlonglong bibNumber, qlonglong run) const;

    // Hands visit each event that can have the bib in the run, in list order
    // (backward: from the last), until it answers false.
    template <typename Visit>
    void visit(qlonglong bibNumber, qlonglong run, bool backward, Visit visit) const
    {
        const QVector<int>* rows = candidateRows(bibNumber, run);
        const int count = rows ? rows->size() : events.size();
        for (int i = 0; i < count; ++i) {
            const int at = backward ? count - 1 - i : i;
            if (!visit(events.at(rows ? rows->at(at) : at)))
                return;
        }
    }
};

} // namespace Kx::Qiv3::UI

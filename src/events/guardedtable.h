#pragma once

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace Kx::Qiv3::UI {

// A table of the open race that one thread edits while others read it (the
// user interface edits the line tables, the event handler and the program
// workers read them). Readers get the whole table as it was between two
// edits: a copy taken under the lock, which shares the table's data until
// the next edit (implicit sharing), so that a reader walking it never sees
// an edit half done. An edit runs under the lock and only touches the table;
// whatever it needs from elsewhere is fetched before.
template <typename K, typename V>
class GuardedTable
{
public:
    GuardedTable() = default;
    explicit GuardedTable(QMap<K, V> initial) : m_table(std::move(initial)) {}
    GuardedTable(const GuardedTable&) = delete;
    GuardedTable& operator=(const GuardedTable&) = delete;

    QMap<K, V> snapshot() const
    {
        QMutexLocker lock(&m_mutex);
        return m_table;
    }

    // The entry's value; fallback when the table has none.
    V value(const K& key, const V& fallback = V()) const
    {
        QMutexLocker lock(&m_mutex);
        return m_table.value(key, fallback);
    }

    void insert(const K& key, const V& value)
    {
        QMutexLocker lock(&m_mutex);
        m_table.insert(key, value);
    }

    void remove(const K& key)
    {
        QMutexLocker lock(&m_mutex);
        m_table.remove(key);
    }

    void replace(QMap<K, V> table)
    {
        QMutexLocker lock(&m_mutex);
        m_table.swap(table);
        // The previous table is released here, after the lock.
        lock.unlock();
    }

    // Runs edit(QMap<K, V>&) on the table under the lock.
    template <typename Edit>
    void edit(Edit&& edit)
    {
        QMutexLocker lock(&m_mutex);
        std::forward<Edit>(edit)(m_table);
    }

private:
    mutable QMutex m_mutex;
    QMap<K, V> m_table;
};

} // namespace Kx::Qiv3::UI

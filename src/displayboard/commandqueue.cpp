/*
 * Keeps shared command pointers in a deque under one mutex, held for a single call at a time. A
 * position or size from one call may be stale by the next, since another thread can push or remove
 * in between.
 */
#include "displayboard/commandqueue.h"

#include <QMutexLocker>

#include <algorithm>

namespace Kx::Qiv3::UI {

int CommandQueue::push(const DisplayboardCommandPtr& command)
{
    QMutexLocker lock(&m_mutex);
    m_commands.push_back(command);
    return int(m_commands.size()) - 1;
}

void CommandQueue::pushFront(const DisplayboardCommandPtr& command)
{
    QMutexLocker lock(&m_mutex);
    m_commands.push_front(command);
}

DisplayboardCommandPtr CommandQueue::at(int position) const
{
    QMutexLocker lock(&m_mutex);
    if (position < 0 || size_t(position) >= m_commands.size())
        return {};
    return m_commands[size_t(position)];
}

void CommandQueue::removeAt(int position)
{
    // Takes no lock here, because remove() does and the mutex is not recursive.
    remove(position, 1);
}

void CommandQueue::remove(int first, int count)
{
    QMutexLocker lock(&m_mutex);
    const int size = int(m_commands.size());
    if (first < 0 || first >= size || count <= 0)
        return;
    // With five commands, first 3 and count 4 give min(5, 7) = 5, so positions 3 and 4 go.
    const int last = std::min(size, first + count);
    m_commands.erase(m_commands.begin() + first, m_commands.begin() + last);
}

int CommandQueue::removeIf(const std::function<bool(const DisplayboardCommand&)>& test)
{
    QMutexLocker lock(&m_mutex);
    // The test runs under the lock, so it must not call back into this queue. It receives a
    // dereferenced command, so a null pointer must not be queued.
    const auto kept = std::remove_if(m_commands.begin(), m_commands.end(),
                                     [&test](const DisplayboardCommandPtr& command) { return test(*command); });
    const int removed = int(m_commands.end() - kept);
    m_commands.erase(kept, m_commands.end());
    return removed;
}

void CommandQueue::clear()
{
    QMutexLocker lock(&m_mutex);
    m_commands.clear();
}

int CommandQueue::size() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_commands.size());
}

QVector<DisplayboardCommandPtr> CommandQueue::toArray() const
{
    QMutexLocker lock(&m_mutex);
    return QVector<DisplayboardCommandPtr>(m_commands.begin(), m_commands.end());
}

} // namespace Kx::Qiv3::UI

#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QVariant>
#include <QWaitCondition>

#include <boost/optional.hpp>

#include <utility>

namespace Kx::Qiv3::UI {

// A queue between threads: any thread may put items in, one consumer takes
// them out oldest first. Worker mailboxes hold commands, signal semaphores
// hold tokens. A timeout of -1 (any negative value) means no limit; 0 means
// do not wait.
template <typename T>
class Mailbox
{
public:
    Mailbox() = default;
    ~Mailbox() { qDeleteAll(m_items); }
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    void post(const T& item)
    {
        QMutexLocker lock(&m_mutex);
        m_items.append(new T(item));
        m_queued.wakeAll();
    }

    // The oldest item, waiting up to timeoutMs for one to arrive.
    boost::optional<T> take(int timeoutMs)
    {
        QMutexLocker lock(&m_mutex);
        if (!waitForItemLocked(timeoutMs))
            return boost::none;
        boost::optional<T> item = takeFirstLocked();
        wakeTakenLocked();
        return item;
    }

    // The oldest item, waiting as long as it takes. Every timeoutMs without an
    // item the calling thread's own events are served, so that a worker
    // blocked here still receives its queued signals and timers.
    boost::optional<T> takeServingEvents(int timeoutMs)
    {
        QMutexLocker lock(&m_mutex);
        while (!waitForItemLocked(timeoutMs)) {
            lock.unlock();
            QCoreApplication::processEvents();
            lock.relock();
        }
        boost::optional<T> item = takeFirstLocked();
        wakeTakenLocked();
        return item;
    }

    // Consumes one token: true when one was pending or arrived within
    // timeoutMs.
    bool takeToken(int timeoutMs)
    {
        QMutexLocker lock(&m_mutex);
        const bool signalled = waitForItemLocked(timeoutMs);
        if (signalled)
            delete m_items.takeFirst();
        wakeTakenLocked();
        return signalled;
    }

    // Looks for a pending command with that id whose values equal a and b
    // (an invalid a or b matches any value) and hands back its values. The id
    // -1 asks whether anything is pending at all and leaves a and b alone.
    bool find(int id, QVariant& a, QVariant& b, bool remove)
    {
        QMutexLocker lock(&m_mutex);
        if (id == -1)
            return !m_items.isEmpty();
        for (int i = 0; i < m_items.size(); ++i) {
            const T& command = *m_items.at(i);
            if (command.id != id || !matches(a, command.a) || !matches(b, command.b))
                continue;
            a = command.a;
            b = command.b;
            if (remove)
                delete m_items.takeAt(i);
            return true;
        }
        return false;
    }

    // Without a key: whether anything is pending. With a key: whether an
    // equal item is pending.
    bool contains(const boost::optional<T>& key, bool remove)
    {
        QMutexLocker lock(&m_mutex);
        if (!key)
            return !m_items.isEmpty();
        for (int i = 0; i < m_items.size(); ++i) {
            if (!(*m_items.at(i) == *key))
                continue;
            if (remove)
                delete m_items.takeAt(i);
            return true;
        }
        return false;
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        qDeleteAll(m_items);
        m_items.clear();
    }

    int count() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items.size();
    }

private:
    static bool matches(const QVariant& wanted, const QVariant& value)
    {
        return !wanted.isValid() || wanted == value;
    }

    // Waits until an item is pending or the time is up; a spurious wake-up
    // does not end the wait early.
    bool waitForItemLocked(int timeoutMs)
    {
        const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                      : QDeadlineTimer(timeoutMs);
        while (m_items.isEmpty()) {
            if (!m_queued.wait(&m_mutex, deadline))
                return !m_items.isEmpty();
        }
        return true;
    }

    boost::optional<T> takeFirstLocked()
    {
        T* first = m_items.takeFirst();
        boost::optional<T> item(std::move(*first));
        delete first;
        return item;
    }

    void wakeTakenLocked()
    {
        QMutexLocker lock(&m_takenMutex);
        m_taken.wakeAll();
    }

    mutable QMutex m_mutex;
    QWaitCondition m_queued;
    QMutex m_takenMutex;
    QWaitCondition m_taken;
    QList<T*> m_items;
};

} // namespace Kx::Qiv3::UI

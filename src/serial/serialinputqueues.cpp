/*
 * Holds the bytes received on each serial line in a queue of its own until a worker takes them,
 * and tells the producers when to pause. Changes of a queue go through editLine, which edits under
 * the line's lock, moves the paused flag and reports a crossed mark once the lock is released.
 * append also notes the line in the notification list, from which waitForInput hands it out; put,
 * unget and restore add at the front without noting the line.
 */
#include "serial/serialinputqueues.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

#include <algorithm>

namespace Kx::Qiv3::UI {

SerialInputQueues::SerialInputQueues() = default;

SerialInputQueues::Line* SerialInputQueues::lineOf(int line)
{
    return line >= 1 && line <= LineCount ? &m_lines[size_t(line - 1)] : nullptr;
}

const SerialInputQueues::Line* SerialInputQueues::lineOf(int line) const
{
    return line >= 1 && line <= LineCount ? &m_lines[size_t(line - 1)] : nullptr;
}

// The marks are looked at after every edit, so that a queue filled or
// drained by any operation pauses or resumes its producers.
bool SerialInputQueues::editLine(int line, const std::function<bool(std::deque<char>&)>& edit)
{
    Line* queue = lineOf(line);
    if (!queue)
        return false;
    bool done = false;
    bool crossed = false;
    bool pause = false;
    {
        QMutexLocker lock(&queue->mutex);
        done = edit(queue->bytes);
        const auto waiting = queue->bytes.size();
        // Between the marks the flag keeps its state: a queue that passed 4 MiB is still paused at
        // 2 MiB and resumes only below 1 MiB, so traffic around one mark does not toggle the
        // producers.
        if (!queue->paused && waiting > size_t(HighWaterBytes)) {
            queue->paused = crossed = pause = true;
        } else if (queue->paused && waiting < size_t(LowWaterBytes)) {
            queue->paused = false;
            crossed = true;
        }
    }
    // Reported after the lock's scope has ended: a handler that asks isPaused or size for this
    // line would otherwise wait for a mutex its own thread holds.
    if (crossed)
        reportFlow(line, pause);
    return done;
}

void SerialInputQueues::reportFlow(int line, bool pause)
{
    std::function<void(int, bool)> onChange;
    {
        // The handler is copied under its lock and called without it, so it may itself call
        // setFlowControl.
        QMutexLocker lock(&m_flowControlMutex);
        onChange = m_flowControl;
    }
    if (onChange)
        onChange(line, pause);
}

bool SerialInputQueues::append(int line, const QByteArray& bytes)
{
    const bool done = editLine(line, [&bytes](std::deque<char>& queue) {
        queue.insert(queue.end(), bytes.cbegin(), bytes.cend());
        return true;
    });
    // Noted only once the bytes are in the queue: noted earlier, the worker could take the entry,
    // find the line empty and leave the new bytes lying.
    if (done)
        notifyInput(line);
    return done;
}

bool SerialInputQueues::put(int line, const char* bytes, int count)
{
    if (!bytes || count < 0)
        return false;
    return editLine(line, [bytes, count](std::deque<char>& queue) {
        queue.insert(queue.begin(), bytes, bytes + count);
        return true;
    });
}

bool SerialInputQueues::unget(int line, char byte)
{
    return editLine(line, [byte](std::deque<char>& queue) {
        queue.push_front(byte);
        return true;
    });
}

bool SerialInputQueues::restore(int line, const QByteArray& source, int count)
{
    if (count < 0 || source.size() < count)
        return false;
    return editLine(line, [&source, count](std::deque<char>& queue) {
        // Takes the tail of the source: of "ABCDE" with a count of 2, "DE" goes back, with D at
        // the front.
        queue.insert(queue.begin(), source.cend() - count, source.cend());
        return true;
    });
}

bool SerialInputQueues::take(int line, char* byte)
{
    return editLine(line, [byte](std::deque<char>& queue) {
        if (queue.empty())
            return false;
        // With a null pointer the byte is dropped instead of delivered.
        if (byte)
            *byte = queue.front();
        queue.pop_front();
        return true;
    });
}

bool SerialInputQueues::isEmpty(int line) const
{
    return size(line) == 0;
}

int SerialInputQueues::size(int line) const
{
    const Line* queue = lineOf(line);
    if (!queue)
        return 0;
    QMutexLocker lock(&queue->mutex);
    return int(queue->bytes.size());
}

bool SerialInputQueues::isPaused(int line) const
{
    const Line* queue = lineOf(line);
    if (!queue)
        return false;
    QMutexLocker lock(&queue->mutex);
    return queue->paused;
}

void SerialInputQueues::clear(int line)
{
    const auto clearBytes = [](std::deque<char>& queue) {
        // Gives the memory of a flood back, not only the bytes.
        std::deque<char>().swap(queue);
        return true;
    };
    if (line != 0) {
        // Clearing goes through editLine too, so that a paused line resumes its producers when its
        // bytes vanish.
        editLine(line, clearBytes);
        return;
    }
    for (int each = 1; each <= LineCount; ++each)
        editLine(each, clearBytes);
}

// One pending entry per line is enough: the worker that takes it reads
// everything the line holds by then.
void SerialInputQueues::notifyInput(int line)
{
    QMutexLocker lock(&m_notificationMutex);
    if (std::find(m_notifications.cbegin(), m_notifications.cend(), line) == m_notifications.cend())
        m_notifications.push_back(line);
    m_inputAvailable.wakeAll();
}

int SerialInputQueues::waitForInput(unsigned long timeoutMs)
{
    // ULONG_MAX, as for a wait condition, becomes -1: no limit.
    const QDeadlineTimer deadline{qint64(timeoutMs)};
    QMutexLocker lock(&m_notificationMutex);
    // Looped because a wait can wake with the list still or again empty; the deadline is fixed
    // once, so such wakes do not lengthen the timeout.
    while (m_notifications.empty()) {
        if (!m_inputAvailable.wait(&m_notificationMutex, deadline))
            break;
    }
    if (m_notifications.empty())
        return 0;
    const int line = m_notifications.front();
    m_notifications.pop_front();
    m_notificationTaken.wakeAll();
    return line;
}

int SerialInputQueues::pendingNotifications() const
{
    QMutexLocker lock(&m_notificationMutex);
    return int(m_notifications.size());
}

void SerialInputQueues::setFlowControl(std::function<void(int, bool)> onChange)
{
    QMutexLocker lock(&m_flowControlMutex);
    m_flowControl = std::move(onChange);
}

} // namespace Kx::Qiv3::UI

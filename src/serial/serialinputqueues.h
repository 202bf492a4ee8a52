#pragma once

#include <QByteArray>
#include <QMutex>
#include <QWaitCondition>

#include <array>
#include <deque>
#include <functional>

namespace Kx::Qiv3::UI {

// The input of every serial line, waiting for the serial input worker, and
// the notification list that wakes it. Every line's queue and lock exist
// from construction on, so that the table never changes while threads use
// it. Each operation is one step under the line's lock.
class SerialInputQueues
{
public:
    // Line numbers 1 to 10 (line 7 is the virtual line of text files and
    // received text messages); any other number has no queue.
    static constexpr int LineCount = 10;
    // Past this many bytes waiting on a line its producers are asked to
    // pause (the server stops reading its sockets), and below the lower
    // mark to go on.
    static constexpr int HighWaterBytes = 4 * 1024 * 1024;
    static constexpr int LowWaterBytes = 1024 * 1024;

    SerialInputQueues();

    // Appends the bytes behind those waiting, and notes the line in the
    // notification list.
    bool append(int line, const QByteArray& bytes);
    // Inserts the bytes, in their order, ahead of those waiting.
    bool put(int line, const char* bytes, int count);
    bool unget(int line, char byte);
    // Puts the last count bytes of the source back at the front, in order;
    // nothing when the source holds fewer.
    bool restore(int line, const QByteArray& source, int count);
    bool take(int line, char* byte);
    bool isEmpty(int line) const;
    int size(int line) const;
    // Line 0 clears every line.
    void clear(int line);

    // The notification list: the input worker waits for an entry, takes it
    // and wakes whoever waits for a taken one.
    // Waits up to timeoutMs for a noted line; the line, or 0.
    int waitForInput(unsigned long timeoutMs);
    void notifyInput(int line);
    int pendingNotifications() const;

    // Called, outside every lock, when a line's queue crosses the marks.
    // Calls from different threads may arrive out of order: a receiver acts
    // on isPaused, read when it acts, rather than on the argument.
    void setFlowControl(std::function<void(int line, bool pause)> onChange);
    // The line's queue passed the high mark and has not yet drained below
    // the low one.
    bool isPaused(int line) const;

private:
    // See the implementation.
    struct Line
    {
        mutable QMutex mutex;
        std::deque<char> bytes;
        bool paused = false;
    };
    Line* lineOf(int line);
    const Line* lineOf(int line) const;
    // Runs an edit of the line's bytes under its lock, then tells the flow
    // control when the edit crossed a mark. False for a line without queue
    // or when the edit did nothing.
    bool editLine(int line, const std::function<bool(std::deque<char>&)>& edit);
    void reportFlow(int line, bool pause);

    std::array<Line, LineCount> m_lines;
    mutable QMutex m_notificationMutex;
    QWaitCondition m_inputAvailable;
    QWaitCondition m_notificationTaken;
    std::deque<int> m_notifications;
    mutable QMutex m_flowControlMutex;
    std::function<void(int, bool)> m_flowControl;
};

} // namespace Kx::Qiv3::UI

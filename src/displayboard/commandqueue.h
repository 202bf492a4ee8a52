#pragma once

#include "events/displayboardcommand.h"

#include <QMutex>
#include <QSharedPointer>
#include <QVector>

#include <deque>
#include <functional>

namespace Kx::Qiv3::UI {

using DisplayboardCommandPtr = QSharedPointer<DisplayboardCommand>;

// The commands waiting for one board set, oldest first. Each operation is
// one step under the queue's own lock; whoever needs several steps to belong
// together holds the board set's lock around them. Commands travel as shared
// pointers so that the queue is rearranged without copying records.
class CommandQueue
{
public:
    // Appends the command; the position it got.
    int push(const DisplayboardCommandPtr& command);
    // Puts the command before every waiting one.
    void pushFront(const DisplayboardCommandPtr& command);
    // The command at the position; null outside the queue.
    DisplayboardCommandPtr at(int position) const;
    void removeAt(int position);
    // Removes count commands from first on; a count beyond the end stops
    // there.
    void remove(int first, int count);
    // Removes every command the test picks; how many went.
    int removeIf(const std::function<bool(const DisplayboardCommand&)>& test);
    void clear();
    int size() const;
    // A copy of the queue, oldest first, sharing the commands.
    QVector<DisplayboardCommandPtr> toArray() const;
    bool isEmpty() const { return size() == 0; }

private:
    mutable QMutex m_mutex;
    std::deque<DisplayboardCommandPtr> m_commands;
};

} // namespace Kx::Qiv3::UI

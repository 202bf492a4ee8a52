#include "serial/serialinputqueues.h"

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

bool SerialInputQueues::append(int, const QByteArray&) { return false; }
bool SerialInputQueues::put(int, const char*, int) { return false; }
bool SerialInputQueues::unget(int, char) { return false; }
bool SerialInputQueues::restore(int, const QByteArray&, int) { return false; }
bool SerialInputQueues::take(int, char*) { return false; }
bool SerialInputQueues::isEmpty(int) const { return true; }
int SerialInputQueues::size(int) const { return 0; }
void SerialInputQueues::clear(int) {}
int SerialInputQueues::waitForInput(unsigned long) { return 0; }
void SerialInputQueues::notifyInput(int) {}
int SerialInputQueues::pendingNotifications() const { return 0; }
void SerialInputQueues::setFlowControl(std::function<void(int, bool)> onChange) { m_flowControl = std::move(onChange); }

} // namespace Kx::Qiv3::UI

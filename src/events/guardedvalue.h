#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace Kx::Qiv3::UI {

// A value of a device or of the open race that does not fit one atomic word
// (an optional number, a list, a table set) and that one thread writes while
// others read it: each read is a copy taken under the lock.
template <typename T>
class GuardedValue
{
public:
    GuardedValue() = default;
    explicit GuardedValue(T initial) : m_value(std::move(initial)) {}
    GuardedValue(const GuardedValue&) = delete;
    GuardedValue& operator=(const GuardedValue&) = delete;

    T get() const
    {
        QMutexLocker lock(&m_mutex);
        return m_value;
    }

    void set(T value)
    {
        QMutexLocker lock(&m_mutex);
        m_value = std::move(value);
    }

private:
    mutable QMutex m_mutex;
    T m_value{};
};

} // namespace Kx::Qiv3::UI

#pragma once

#include <QMutex>
#include <QObject>

#include <boost/optional.hpp>

#include <atomic>
#include <memory>
#include <utility>

namespace Kx::Qiv3::UI {

// A value reached through a getter and a setter.
template <typename T>
struct PropertyWrapperBase
{
    virtual ~PropertyWrapperBase() = default;
    virtual T get() = 0;
    virtual void set(const T& value) = 0;
};

// Getter and setter bound to the object that owns the value.
template <typename T, typename Getter, typename Setter>
struct PropertyWrapper : PropertyWrapperBase<T>
{
    PropertyWrapper(Getter getter, Setter setter) : m_getter(std::move(getter)), m_setter(std::move(setter)) {}
    T get() override { return m_getter(); }
    void set(const T& value) override { m_setter(value); }

private:
    Getter m_getter;
    Setter m_setter;
};

// One of the application's software timers: a down-counter in units of the
// scheduler's 10 ms tick, for workers that have no timer of their own. A
// worker loads a count and polls the timer, or sets emitTimerEnd first and
// gets timerEnd() when it runs out. The timer runs while its count differs
// from the end value; without emitTimerEnd it stays at 0 once it has run
// out.
//
// Every access goes through the timer's lock. It is recursive because
// timerEnd() is emitted with it held, and a receiver connected directly may
// use the timer again from there (it runs in the scheduler's thread and must
// not wait for the scheduler).
class TimerSoftware : public QObject
{
    Q_OBJECT

public:
    explicit TimerSoftware(QObject* parent = nullptr);
    ~TimerSoftware() override;

    // The count: get() returns it, set() loads it (which starts the timer).
    const std::unique_ptr<PropertyWrapperBase<unsigned>> value;

    // Loads a count, as the program loops do.
    void setValue(unsigned count);
    // Counting, and not yet run out.
    bool isRunning() const;
    // A running timer with more than count steps left keeps count steps; a
    // stopped one stays stopped.
    void shorten(unsigned count);
    // The count becomes the end value: the timer no longer counts and fires
    // no timerEnd().
    void stop();

    int count() const;
    int endValue() const { return m_endValue; }
    // In one step under the lock: the count of a timer that is not stopped
    // (none when it is); one that has run out to 0 is stopped as well, and
    // its 0 returned.
    boost::optional<int> takeCount();

    bool emitTimerEnd() const { return m_emitTimerEnd.load(); }
    void setEmitTimerEnd(bool enabled) { m_emitTimerEnd.store(enabled); }

    // One step of the countdown; the scheduler's tick runs it once per timer.
    void countDown();

signals:
    void timerEnd();

private:
    void finish();

    mutable QRecursiveMutex m_mutex;
    const int m_endValue = -1;
    int m_count = -1;
    std::atomic<bool> m_emitTimerEnd{false};
};

} // namespace Kx::Qiv3::UI

/*
 * Counts ticks down under a recursive lock, either to a resting 0 or to a signal. Loading,
 * polling, shortening and stopping all work on the one m_count, where the end value means stopped
 * and 0 means run out. The value wrapper locks for itself, so countDown() can go through it while
 * already holding the lock.
 */
#include "app/timersoftware.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// A lambda's type cannot be written out, so it is deduced here and hidden behind the base class
// that the member can name.
template <typename Getter, typename Setter>
std::unique_ptr<PropertyWrapperBase<unsigned>> makeWrapper(Getter getter, Setter setter)
{
    return std::make_unique<PropertyWrapper<unsigned, Getter, Setter>>(std::move(getter), std::move(setter));
}

} // namespace

// The wrapper is built before m_mutex and m_count, which are declared after it. That works because
// the lambdas only capture this here and touch those members when called later.
TimerSoftware::TimerSoftware(QObject* parent)
    : QObject(parent),
      value(makeWrapper(
          [this] {
              QMutexLocker lock(&m_mutex);
              return unsigned(m_count);
          },
          [this](unsigned count) {
              QMutexLocker lock(&m_mutex);
              m_count = int(count);
          }))
{
}

TimerSoftware::~TimerSoftware() = default;

void TimerSoftware::setValue(unsigned count)
{
    value->set(count);
    value->get();
}

bool TimerSoftware::isRunning() const
{
    QMutexLocker lock(&m_mutex);
    return m_count != m_endValue && m_count != 0;
}

void TimerSoftware::shorten(unsigned count)
{
    QMutexLocker lock(&m_mutex);
    // With 50 steps left, shorten(20) leaves 20; with 10 left it leaves 10. Without the first two
    // tests a stopped or run-out timer could be taken for one to shorten.
    if (m_count != m_endValue && m_count != 0 && m_count > int(count))
        m_count = int(count);
}

void TimerSoftware::stop()
{
    QMutexLocker lock(&m_mutex);
    m_count = m_endValue;
}

int TimerSoftware::count() const
{
    QMutexLocker lock(&m_mutex);
    return m_count;
}

boost::optional<int> TimerSoftware::takeCount()
{
    QMutexLocker lock(&m_mutex);
    if (m_count == m_endValue)
        return boost::none;
    const int count = m_count;
    // A 0 is handed out once: the next call finds the end value and returns none.
    if (count == 0)
        m_count = m_endValue;
    return count;
}

void TimerSoftware::countDown()
{
    QMutexLocker lock(&m_mutex);
    if (m_count == m_endValue)
        return;
    // With timerEnd() enabled, a count of 3 goes 3, 2, 1 and the third tick finishes it, without
    // passing through 0. Disabled, the third tick stores 0 and later ticks leave it there. A timer
    // resting at 0 when the signal is enabled finishes on its next tick.
    const unsigned remaining = value->get();
    if (remaining > 1)
        value->set(remaining - 1);
    else if (m_emitTimerEnd.load())
        finish();
    else if (remaining == 1)
        value->set(0);
}

// Stopped before the signal, so that a receiver that loads a new count from
// its slot keeps it.
void TimerSoftware::finish()
{
    stop();
    emit timerEnd();
}

} // namespace Kx::Qiv3::UI

#include "core/clock.h"

#include "core/timingconstants.h"

#include <atomic>

namespace Kx::Qiv3::UI {

namespace {

std::atomic<bool> fixedClock{false};
std::atomic<qint64> fixedUtcMSecs{0};
std::atomic<int> fixedOffsetFromUtc{0};
std::atomic<qint64> shiftMSecs{0};

} // namespace

QDateTime Clock::currentDateTime()
{
    const qint64 shift = shiftMSecs.load(std::memory_order_relaxed);
    if (fixedClock.load(std::memory_order_acquire))
        return QDateTime::fromMSecsSinceEpoch(fixedUtcMSecs.load(std::memory_order_relaxed) + shift,
                                              Qt::OffsetFromUTC,
                                              fixedOffsetFromUtc.load(std::memory_order_relaxed));
    const QDateTime now = QDateTime::currentDateTime();
    return shift == 0 ? now : now.addMSecs(shift);
}

qint64 Clock::localMSecsSinceEpoch()
{
    const qint64 shift = shiftMSecs.load(std::memory_order_relaxed);
    if (fixedClock.load(std::memory_order_acquire))
        return fixedUtcMSecs.load(std::memory_order_relaxed) + shift
               + qint64(fixedOffsetFromUtc.load(std::memory_order_relaxed)) * 1000;
    const QDateTime now = QDateTime::currentDateTime();
    return now.toMSecsSinceEpoch() + qint64(now.offsetFromUtc()) * 1000 + shift;
}

void Clock::setFixed(const QDateTime& dateTime)
{
    fixedUtcMSecs.store(dateTime.toMSecsSinceEpoch(), std::memory_order_relaxed);
    fixedOffsetFromUtc.store(dateTime.offsetFromUtc(), std::memory_order_relaxed);
    shiftMSecs.store(0, std::memory_order_relaxed);
    fixedClock.store(true, std::memory_order_release);
}

void Clock::setFixedTicks(qint64 ticks)
{
    setFixed(QDateTime::fromMSecsSinceEpoch(ticks / TicksPerMillisecond, Qt::UTC));
}

void Clock::advance(qint64 msecs)
{
    shiftMSecs.fetch_add(msecs, std::memory_order_relaxed);
}

void Clock::setOffset(qint64 msecs)
{
    shiftMSecs.store(msecs, std::memory_order_relaxed);
}

void Clock::reset()
{
    fixedClock.store(false, std::memory_order_release);
    shiftMSecs.store(0, std::memory_order_relaxed);
}

bool Clock::isControlled()
{
    return fixedClock.load(std::memory_order_acquire) || shiftMSecs.load(std::memory_order_relaxed) != 0;
}

} // namespace Kx::Qiv3::UI

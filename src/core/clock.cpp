/*
 * Supplies the current time, either from the system or from an instant pinned by a test, plus a
 * shift in milliseconds. All state is in atomics shared by the whole process. The setters write it
 * and the two readers combine it without a lock; setFixed publishes its instant by raising
 * fixedClock last.
 */
#include "core/clock.h"

#include "core/timingconstants.h"

#include <atomic>

namespace Kx::Qiv3::UI {

namespace {

std::atomic<bool> fixedClock{false};
std::atomic<qint64> fixedUtcMSecs{0};
std::atomic<int> fixedOffsetFromUtc{0};
std::atomic<qint64> shiftMSecs{0};

// The offset of local time from UTC changes only at the zone's transitions,
// which fall on whole minutes: it is looked up once a minute, as the lookup
// reads the zone's file each time. Minute and offset are kept in one word,
// so that no reader pairs a minute with another minute's offset.
constexpr qint64 MSecsPerMinute = 60 * 1000;
// Twenty bits hold an offset in seconds from -524288 to 524287, far beyond the offset of any time
// zone. The bias makes the stored part non-negative: 7200 is kept as 7200 + 524288 = 531488.
constexpr int OffsetBits = 20;
constexpr qint64 OffsetBias = qint64(1) << (OffsetBits - 1);
// Negative means that nothing is kept yet.
std::atomic<qint64> offsetOfMinute{-1};

int localOffsetFromUtc(qint64 utcMSecs)
{
    const qint64 minute = utcMSecs / MSecsPerMinute;
    const qint64 kept = offsetOfMinute.load(std::memory_order_relaxed);
    // A minute before 1970 gives a negative word, which is never reused, so the offset is then
    // looked up each time.
    if (kept >= 0 && kept >> OffsetBits == minute)
        return int((kept & ((qint64(1) << OffsetBits) - 1)) - OffsetBias);
    const int offset = QDateTime::fromMSecsSinceEpoch(minute * MSecsPerMinute).offsetFromUtc();
    // Threads that meet a new minute together may each look it up; they store the same word, so
    // the last store does no harm.
    offsetOfMinute.store((minute << OffsetBits) | (qint64(offset) + OffsetBias), std::memory_order_relaxed);
    return offset;
}

} // namespace

QDateTime Clock::currentDateTime()
{
    const qint64 shift = shiftMSecs.load(std::memory_order_relaxed);
    // Pairs with the release in setFixed: a reader that sees the flag also sees the instant and
    // the offset stored before it.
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
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    return utc + qint64(localOffsetFromUtc(utc)) * 1000 + shift;
}

void Clock::setFixed(const QDateTime& dateTime)
{
    fixedUtcMSecs.store(dateTime.toMSecsSinceEpoch(), std::memory_order_relaxed);
    fixedOffsetFromUtc.store(dateTime.offsetFromUtc(), std::memory_order_relaxed);
    // Pinning drops an earlier shift, so the clock stands exactly at the given instant.
    shiftMSecs.store(0, std::memory_order_relaxed);
    // Must come last; raised earlier, it could let a reader combine the flag with values not yet
    // written.
    fixedClock.store(true, std::memory_order_release);
}

void Clock::setFixedTicks(qint64 ticks)
{
    // The division drops the remainder: at 50 ticks per millisecond, 1234 ticks become 24 ms. UTC
    // makes the offset 0, so localMSecsSinceEpoch returns those same 24 ms.
    setFixed(QDateTime::fromMSecsSinceEpoch(ticks / TicksPerMillisecond, Qt::UTC));
}

void Clock::advance(qint64 msecs)
{
    // Adds to the present shift, while setOffset replaces it: two calls with 500 give 1000 here
    // and 500 there.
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

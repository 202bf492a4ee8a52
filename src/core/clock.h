#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace Kx::Qiv3::UI {

// The program's one source of "now". Every reading of the current date and
// time (the tick time base, debug time stamps) goes through here, so that a
// test can pin the clock or shift it and every time-dependent result becomes
// deterministic.
//
// Normal use: nothing to do; the operating system clock is read.
//
// Test hooks (call them from the test's thread before the code under test
// runs, and call reset() when the test ends):
//   Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(10, 30), Qt::OffsetFromUTC, 7200));
//       the clock stands at that instant; its offset from UTC is the local one
//   Clock::setFixedTicks(t)   the clock stands at the local wall-clock tick
//                             value t (whole milliseconds: t is cut to a
//                             multiple of 50 ticks), local time equal to UTC
//   Clock::advance(ms)        moves a fixed or shifted clock by ms
//   Clock::setOffset(ms)      the system clock shifted by ms
//   Clock::reset()            back to the plain system clock
// Readings are lock-free and may come from any thread.
class Clock
{
public:
    Clock() = delete;

    // The current local date and time.
    static QDateTime currentDateTime();
    // Milliseconds since 1970-01-01 00:00:00 of the local wall clock: the
    // offset from UTC, daylight saving included, is folded in.
    static qint64 localMSecsSinceEpoch();

    static void setFixed(const QDateTime& dateTime);
    static void setFixedTicks(qint64 ticks);
    static void advance(qint64 msecs);
    static void setOffset(qint64 msecs);
    static void reset();
    static bool isControlled();
};

} // namespace Kx::Qiv3::UI

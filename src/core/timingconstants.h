#pragma once

#include <QtGlobal>

// The time base and the hold-offs, once for the whole program. Every time
// value counts ticks of the device's 50 kHz clock; the units below are
// derived from the one rate, so that no second spelling of it can drift.
// scripts/check-constants fails the tests when a tick-rate literal appears
// anywhere else in src/. The user interface sees the same units as
// DateTime::TimeConst and Qiv3Enum::PointPrecision, which take their values
// from here.
namespace Kx::Qiv3 {

constexpr qint64 TicksPerSecond = 50000;
constexpr qint64 TicksPerTenth = TicksPerSecond / 10;
constexpr qint64 TicksPerHundredth = TicksPerSecond / 100;
constexpr qint64 TicksPerMillisecond = TicksPerSecond / 1000;
// The last digit a time text shows.
constexpr qint64 TicksPerTenThousandth = TicksPerSecond / 10000;
constexpr qint64 TicksPerMinute = 60 * TicksPerSecond;
constexpr qint64 TicksPerHour = 60 * TicksPerMinute;
constexpr qint64 TicksPerHalfDay = 12 * TicksPerHour;
constexpr qint64 TicksPerDay = 24 * TicksPerHour;

// Hold-offs: how long a line stays deaf after an impulse it accepted. A
// race starts from the default table (every physical channel a line, the
// keys and the start line their own) and may change it; while no race is
// open every line has the same short hold-off.
constexpr qint64 DefaultLineHoldoffTicks = 200 * TicksPerMillisecond;
constexpr qint64 DefaultKeyHoldoffTicks = 50 * TicksPerMillisecond;
constexpr qint64 DefaultStartLineHoldoffTicks = 500 * TicksPerMillisecond;
constexpr qint64 NoRaceHoldoffTicks = 50 * TicksPerMillisecond;

} // namespace Kx::Qiv3

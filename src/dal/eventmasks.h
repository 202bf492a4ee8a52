#pragma once

#include <QtGlobal>

namespace Kx::Qiv3::Dal_QxORM::EventMasks {

// The bits of an event's flag word that decide whether an event counts in
// the queries of the race database.
constexpr qint64 Annulled = 32;
constexpr qint64 NotStarted = 128;
constexpr qint64 Skipped = 32768;
constexpr qint64 Forerunner = 524288;
constexpr qint64 UsedForerunner = 1048576;

// An event with none of these is a valid passage of an athlete: not
// annulled, not skipped, not a forerunner's.
constexpr qint64 NotValid = Annulled | Skipped | Forerunner | UsedForerunner;
// A start with none of these opens a run on the course; the forerunner
// bit is decided on its own.
constexpr qint64 NotAStart = Annulled | NotStarted | Skipped | UsedForerunner;
// A stop or later passage with none of these closes it; a not-started
// mark does not keep a run open.
constexpr qint64 NotAClosing = Annulled | Skipped | UsedForerunner;

// Logical channels: the start, the highest lap channel and the stop.
constexpr qint64 StartChannel = 0;
constexpr qint64 LastTimingChannel = 0xF000;
constexpr qint64 StopChannel = 0xFFFF;
// The channel argument that stands for every channel.
constexpr qint64 AnyChannel = 0xFFFB;

// Ticks of one second.
constexpr qint64 TicksPerSecond = 50000;

} // namespace Kx::Qiv3::Dal_QxORM::EventMasks

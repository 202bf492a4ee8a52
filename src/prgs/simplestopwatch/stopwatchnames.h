#pragma once

#include <QString>

namespace Kx::Qiv3::UI::StopwatchNames {

// The race settings the stopwatch's worker keeps its numbers under.
inline const QString CurrentBibNumberKey = QStringLiteral("CurrentBibNumber");
inline const QString CurrentLapToBeStopKey = QStringLiteral("CurrentLapToBeStop");
inline const QString BaseTimeKey = QStringLiteral("BaseTime");
inline const QString IsFollowTimeOfDayKey = QStringLiteral("IsFollowTimeOfDay");
inline const QString IsSingleCountdownKey = QStringLiteral("IsSingleCountdown");

// The serial record marks of the worker's events: stored or shown, and
// withdrawn or annulled.
constexpr char SerialStored = '0';
constexpr char SerialWithdrawn = 'a';

// The printer's text pieces.
constexpr uint PrintMode = 1;
constexpr uint PrintAttribute = 2;

} // namespace Kx::Qiv3::UI::StopwatchNames

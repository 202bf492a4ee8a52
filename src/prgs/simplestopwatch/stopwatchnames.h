#pragma once

#include <QString>

namespace Kx::Qiv3::UI::StopwatchNames {

// The race settings the stopwatch's worker keeps its numbers under: the
// names of the program's settings table, and the same names for the worker's
// own writes.
inline constexpr char CurrentLapToBeStopName[] = "CurrentLapToBeStop";
inline constexpr char BaseTimeName[] = "BaseTime";
inline constexpr char IsFollowTimeOfDayName[] = "IsFollowTimeOfDay";
inline constexpr char IsSingleCountdownName[] = "IsSingleCountdown";
inline const QString CurrentBibNumberKey = QStringLiteral("CurrentBibNumber");
inline const QString CurrentLapToBeStopKey = QLatin1String(CurrentLapToBeStopName);
inline const QString BaseTimeKey = QLatin1String(BaseTimeName);
inline const QString IsFollowTimeOfDayKey = QLatin1String(IsFollowTimeOfDayName);
inline const QString IsSingleCountdownKey = QLatin1String(IsSingleCountdownName);

// The serial record marks of the worker's events: stored or shown, and
// withdrawn or annulled.
constexpr char SerialStored = '0';
constexpr char SerialWithdrawn = 'a';

// The printer's text pieces.
constexpr uint PrintMode = 1;
constexpr uint PrintAttribute = 2;

} // namespace Kx::Qiv3::UI::StopwatchNames

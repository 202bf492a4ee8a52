#pragma once

#include <QString>

#include <boost/optional.hpp>

#include <functional>

namespace Kx::Qiv3::UI {

class PrgBaseDual;
class RaceState;

// The texts of a dual-lane program's tracks on its screen, which the
// workers of both dual-lane programs send alike.
namespace TrackTexts {

// How long "Chronometer ready" stays on the information bar once a heat of
// either dual-lane program is armed.
constexpr int ReadyMessageMs = 3000;

// A running or final time in the race's time format; precision: the
// race's when none. Empty for no time.
QString timeText(const RaceState* race, const boost::optional<qint64>& ticks,
                 const boost::optional<uint>& precision);
// A gap, the same way.
QString gapText(const RaceState* race, const boost::optional<qint64>& ticks,
                const boost::optional<uint>& precision);

// The track's gap (remembered in trackText, emitted through emitGap with
// the track given). One track of a pair shows a gap at a time: the last gap
// shown wins and clears the partner's, an empty gap leaves the partner's
// alone. Nothing at all in a run without gaps.
void showGap(const PrgBaseDual* program, const RaceState* race, const boost::optional<qint64>& ticks,
             const boost::optional<uint>& precision, int track, QString& trackText, int partner,
             QString& partnerText, const std::function<void(int track, const QString& text)>& emitGap);

struct RunText
{
    QString run;
    QString phase;
};
// The run within its bracket phase (empty for no run or run 0) and, in
// forerunner mode, the phase's name.
RunText runText(const PrgBaseDual* program, const RaceState* race, const boost::optional<uint>& run);

} // namespace TrackTexts

} // namespace Kx::Qiv3::UI

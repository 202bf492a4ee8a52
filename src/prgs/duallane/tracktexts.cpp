/*
 * Turns track times, gaps and run numbers into screen text. Times and gaps share one formatter and
 * differ only in their format flags, while gap display also keeps the two partner tracks'
 * remembered texts in step with what is emitted.
 */
#include "prgs/duallane/tracktexts.h"

#include "core/datetime.h"
#include "events/racestate.h"
#include "prgs/duallane/prgbasedual.h"

namespace Kx::Qiv3::UI::TrackTexts {

namespace {

QString formattedTrackTime(const RaceState* race, const boost::optional<qint64>& ticks, const boost::optional<uint>& precision,
                  uint format)
{
    // A given precision wins even when it is 0; the race's own is the fallback, and 0 without a
    // race.
    const uint flags = precision.value_or(race ? race->timePrecision() : 0U) | format;
    return DateTime::displayTime(ticks, flags, race && race->isOnlySeconds());
}

} // namespace

QString timeText(const RaceState* race, const boost::optional<qint64>& ticks, const boost::optional<uint>& precision)
{
    return formattedTrackTime(race, ticks, precision, PrgBaseDual::TrackTimeFormat);
}

QString gapText(const RaceState* race, const boost::optional<qint64>& ticks, const boost::optional<uint>& precision)
{
    return formattedTrackTime(race, ticks, precision, PrgBaseDual::TrackGapFormat);
}

void showGap(const PrgBaseDual* program, const RaceState* race, const boost::optional<qint64>& ticks,
             const boost::optional<uint>& precision, int track, QString& trackText, int partner,
             QString& partnerText, const std::function<void(int track, const QString& text)>& emitGap)
{
    if (!program || !race || !program->isShowGap(int(race->currentRun())))
        return;
    trackText = gapText(race, ticks, precision);
    emitGap(track, trackText);
    // By now an empty gap has already cleared this track's own text and been emitted.
    if (trackText.isEmpty())
        return;
    partnerText.clear();
    emitGap(partner, QString());
}

RunText runText(const PrgBaseDual* program, const RaceState* race, const boost::optional<uint>& run)
{
    RunText text;
    qint64 base = 0;
    if (program && program->isUsePhaseBracket()) {
        base = program->getBaseRun();
        if (race && race->isForerunnerEnabled())
            text.phase = program->getBasePhaseName();
    }
    // With base 4, run 5 reads "1"; without brackets the base stays 0 and it reads "5". The signed
    // subtraction makes a run below the base negative instead of wrapping.
    if (run && *run != 0)
        text.run = QString::number(qint64(*run) - base);
    return text;
}

} // namespace Kx::Qiv3::UI::TrackTexts

/*
 * Rewrites the changing fields of the text-board pages and of the two QUARN boards, with one
 * refresh method per page layout. A method that writes a running time first asks whether its track
 * is shown running, and in several cases whether a hold is over or the clock has stopped at the
 * first arrival; if not, it returns and writes no time. Otherwise it takes the time for the board
 * address and hands it to a shared writer with a start column and a field length. The two rank
 * pages write their number first and then continue in refreshTextNameTime().
 */
#include "displayboard/cyclicdisplayboard.h"

#include "core/datetime.h"
#include "displayboard/boardframes.h"
#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <QCoreApplication>

namespace Kx::Qiv3::UI {

namespace {

// Named apart from the other refreshers' files, which share one unity
// source with this one.
namespace textpage {

// The hold timers of the two tracks (or board sets).

// Field lengths of the text-board writers, in characters * 256.
constexpr uint NineCharacters = 9 * 256;
constexpr uint EightCharacters = 8 * 256;
constexpr uint SixCharacters = 6 * 256;
constexpr uint FiveCharacters = 5 * 256;

// The columns of the text pages' fields.
constexpr uint LineStartColumn = 0;
constexpr uint AfterNumberColumn = 3;
constexpr uint NumberTimeColumn = 4;
constexpr uint AfterFieldColumn = 9;
constexpr uint PenaltyColumn = 12;

// A race timed to hundredths writes its time one column further left, so
// that the wider field still ends where the others end.
constexpr uint HundredthsPrecision = 2;

// The largest bib the "Rank Num Time" number field holds; the largest
// number the rank-and-number field holds is one less than NumberFieldLimit.
constexpr uint LargestShownBib = 9999;
// Compared with >=, so 999 still prints in its three digits and 1000 turns into dashes, whereas
// LargestShownBib is compared with > and is itself still printed.
constexpr uint NumberFieldLimit = 1000;
constexpr int PointsModulo = 100;

// On this page variant refreshTextTimePoint() writes the penalty alone, from column 0, and leaves
// out the running time.
const char* const PenaltyOnlyVariant = "_bd_visual7D";

} // namespace textpage

} // namespace

void CyclicDisplayboard::refreshTextRunningTime(uint address)
{
    if (!isFirstTrackRunningShown() || !isFirstHoldIdleInDualRace())
        return;
    writeTextTime(address, textpage::LineStartColumn, textpage::NineCharacters, addressTime(address));
}

void CyclicDisplayboard::refreshTextRunningTime2(uint address)
{
    // The second track tests its own hold timer directly; the first track's counterpart goes
    // through isFirstHoldIdleInDualRace() instead.
    if (!isSecondTrackRunningShown() || !isSoftwareTimerIdle(SecondTrackHoldTimer))
        return;
    writeTextTime(address, textpage::LineStartColumn, textpage::NineCharacters, addressTime(address));
}

void CyclicDisplayboard::refreshTextNumTime2(uint address)
{
    if (!isSecondTrackRunningShown() || !isSoftwareTimerIdle(SecondTrackHoldTimer))
        return;
    writeNumberTime(address);
}

void CyclicDisplayboard::refreshTextNumTime(uint address)
{
    if (!isFirstTrackRunningShown() || !isFirstHoldIdleInDualRace())
        return;
    writeNumberTime(address);
}

// Shared by the refreshers of both tracks, which have made their own checks before calling;
// nothing is checked here. It writes the time only and leaves the columns of the number as they
// are.
void CyclicDisplayboard::writeNumberTime(uint address)
{
    // Both layouts stop before column 9: six characters from column 3, or five characters from
    // column 4.
    const bool hundredths = raceTimePrecision() == textpage::HundredthsPrecision;
    writeTextTime(address, hundredths ? textpage::AfterNumberColumn : textpage::NumberTimeColumn,
                  hundredths ? textpage::SixCharacters : textpage::FiveCharacters, addressTime(address));
}

// Also serves as the second half of the two rank pages, which fill the columns before 9
// themselves. A change of the start column here moves the time on those pages too.
void CyclicDisplayboard::refreshTextNameTime(uint address)
{
    if (!isFirstTrackRunningShown() || isStoppedAtFirstArrival())
        return;
    writeTextTime(address, textpage::AfterFieldColumn, textpage::NineCharacters, addressTime(address));
}

void CyclicDisplayboard::refreshTextNumTime3(uint address)
{
    if (!isFirstTrackRunningShown() || isStoppedAtFirstArrival())
        return;
    // Nine characters from column 3 at every precision, unlike writeNumberTime(), which shifts and
    // resizes its field for hundredths.
    writeTextTime(address, textpage::AfterNumberColumn, textpage::NineCharacters, addressTime(address));
}

void CyclicDisplayboard::refreshTextRankNumTime(uint address)
{
    const BoardPageState state = pageStateOf(address);
    const int position = BoardFrames::textPosition(address, textpage::LineStartColumn);
    // Both branches write nine characters, columns 0 to 8, so digits of an earlier bib are
    // overwritten by blanks. Bib 57 gives six blanks, "57" and one blank, and the time follows at
    // column 9.
    if (state.displayMode == Qiv3Enum::SHOW_GROUP || state.bibNumber > textpage::LargestShownBib)
        tab_printf(position, "%s", "         ");
    else
        tab_printf(position, "    %4.1u ", state.bibNumber);
    // The number is already written at this point, so it follows the page state even while the
    // checks in refreshTextNameTime() hold the time back.
    refreshTextNameTime(address);
}

void CyclicDisplayboard::refreshTextRankNumber(uint address)
{
    const BoardPageState state = pageStateOf(address);
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    const int position = BoardFrames::textPosition(address, textpage::LineStartColumn);
    // A group page has no single number to show, and a number of four digits would not fit the
    // three places, so both get dashes.
    if (state.displayMode == Qiv3Enum::SHOW_GROUP || state.bibNumber >= textpage::NumberFieldLimit) {
        tab_printf(position, "%s", swimming ? "R   L--- " : "R   N--- ");
    } else {
        // The translated text is itself the format of the number, so every translation has to keep
        // exactly one unsigned conversion. With number 42 the untranslated text becomes "R   N
        // 42".
        const QString format = swimming ? QCoreApplication::translate("Rank, Lane", "R   L%3.1u")
                                        : QCoreApplication::translate("Rank, Number", "R   N%3.1u");
        const QByteArray number = QString::asprintf(format.toUtf8().constData(), state.bibNumber).toUtf8();
        // The finished text goes through "%s", so a percent sign left in it is not read as a
        // format again.
        tab_printf(position, "%s", number.constData());
    }
    refreshTextNameTime(address);
}

void CyclicDisplayboard::refreshTextTimePoint(uint address)
{
    if (!isFirstTrackRunningShown())
        return;
    // Read once, so that the time and the penalty written below belong to the same moment.
    const AddressTime time = addressTime(address, true);
    if (isPageVariant(address, textpage::PenaltyOnlyVariant)) {
        writeTextField(BoardFrames::textPosition(address, textpage::LineStartColumn), time.penaltyTicks,
                       textpage::NineCharacters, time.precision, 0, time.onlySeconds);
        return;
    }
    // Eight characters from column 4 end just before column 12, where the penalty starts; widening
    // this field would run into it.
    writeTextTime(address, textpage::NumberTimeColumn, textpage::EightCharacters, time);
    writeTextField(BoardFrames::textPosition(address, textpage::PenaltyColumn), time.penaltyTicks,
                   textpage::SixCharacters, time.precision, 0, time.onlySeconds);
}

void CyclicDisplayboard::refreshTextPointTime(uint address)
{
    if (!isFirstTrackRunningShown())
        return;
    const AddressTime time = addressTime(address);
    // Two places are kept for the points, so only the last two digits appear: 107 is written as "
    // 7". Column 2 is not written, and the time starts at column 3.
    tab_printf(BoardFrames::textPosition(address, textpage::LineStartColumn), "%2d",
               int(time.penalty) % textpage::PointsModulo);
    writeTextTime(address, textpage::AfterNumberColumn, textpage::SixCharacters, time);
}

void CyclicDisplayboard::refreshTextPreviousInRank(uint address)
{
    if (!takeTimeToBeatLine())
        return;
    // The rows are fetched anew on each refresh, after takeTimeToBeatLine() has agreed. This
    // method shows the last beaten row and refreshTextNextInRank() the next row to beat; both pass
    // the best row along.
    const RaceState::TimeToBeat rows = race()->timeToBeat();
    showRankingLineNoLarge(address, 0, rows.lastBeatenRow, DisplayboardCommand::PANNERO_TEXT_BOARD, 0, rows.bestRow,
                           0);
}

void CyclicDisplayboard::refreshTextNextInRank(uint address)
{
    if (!takeTimeToBeatLine())
        return;
    const RaceState::TimeToBeat rows = race()->timeToBeat();
    showRankingLine(address, 0, rows.nextToBeatRow, DisplayboardCommand::PANNERO_TEXT_BOARD, 0, rows.bestRow, 0);
}

void CyclicDisplayboard::refreshStopwatchLapTime(uint address)
{
    if (!isFirstTrackRunningShown() || raceProgramType() != RaceParameters::SimpleStopwatchProgram)
        return;
    const StopwatchRules* stopwatch = stopwatchRulesOf(race());
    // The lap counts from the last event the worker clock acquired. Without stopwatch rules, a
    // clock or such an event, it counts from the start ticks in the page state.
    const boost::optional<StopwatchRules::WorkerClock> clock = stopwatch ? stopwatch->workerClock() : boost::none;
    boost::optional<qint64> from;
    if (clock && clock->lastAcquiredEvent)
        from = clock->lastAcquiredEvent->Ticks();
    else
        from = pageStateOf(address).startTicks;
    writeLapTimeSince(address, from);
}

void CyclicDisplayboard::refreshLapTime(uint address)
{
    // The stopwatch program goes its own way because its laps start from the worker clock's
    // events; that method makes its own check that the track is shown running.
    if (raceProgramType() == RaceParameters::SimpleStopwatchProgram) {
        refreshStopwatchLapTime(address);
        return;
    }
    // The refresh started from the athlete's last lap (or his start before
    // the first one).
    if (isFirstTrackRunningShown())
        writeLapTimeSince(address, pageStateOf(address).startTicks);
}

void CyclicDisplayboard::writeLapTimeSince(uint address, const boost::optional<qint64>& from)
{
    // With no starting point there is no lap to measure, and the field stays untouched.
    if (!from)
        return;
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    // The tick delay is taken off as well: from 1000, now 5000 and a delay of 200 give a lap of
    // 3800 ticks.
    writeTextRunningField(BoardFrames::textPosition(address, textpage::LineStartColumn), now - *from - tickDelayTicks(),
                          textpage::NineCharacters, fieldPrecision(raceTimePrecision()), 0, isOnlySecondsRace());
}

void CyclicDisplayboard::refreshQuarnPixNumTime(uint address)
{
    writeQuarnLine(DisplayboardCommand::QUARN_PIX_BOARD, address);
}

void CyclicDisplayboard::refreshQuarnLedNumTime(uint address)
{
    writeQuarnLine(DisplayboardCommand::QUARN_LED_BOARD, address);
}

// Both QUARN boards share this path and differ only in the board type passed on. The first track's
// hold timer is tested directly here, not through isFirstHoldIdleInDualRace(), and the number
// comes from the page state while the time comes from addressTime().
void CyclicDisplayboard::writeQuarnLine(uint boardType, uint address)
{
    if (!isFirstTrackRunningShown() || !isSoftwareTimerIdle(FirstTrackHoldTimer))
        return;
    const AddressTime time = addressTime(address);
    formatLedTime(boardType, address, time.time, pageStateOf(address).bibNumber, time.precision, time.onlySeconds,
                  time.running, time.penaltyLetter);
}

} // namespace Kx::Qiv3::UI

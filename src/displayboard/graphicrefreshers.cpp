/*
 * Redraws the running time, and on some pages the penalty, gap or ranking lines, in the fields of
 * graphic display pages, one refresh method per page layout. A method first checks whether the
 * track's running time is to be shown, then reads an AddressTime for its board address and hands
 * it, with one of the fixed spots below, to the shared draw helpers. These turn the address into a
 * pixel row and take the board type from the page state. Pages with ranking lines redraw those
 * only when takeTimeToBeatLine() returns true, while the time itself is redrawn on each permitted
 * call.
 */
#include "displayboard/cyclicdisplayboard.h"

#include "core/entities/ranking.h"
#include "core/raceparameters.h"
#include "core/utils.h"
#include "displayboard/boardgeometry.h"
#include "events/displayboardcommand.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

// The graphic writers draw over what stands in the field.
constexpr uint OverwriteOperation = 128;
// The rows of a graphic page line lie 24 grid units apart.
constexpr int GraphicRefreshRowHeight = BoardGeometry::GridRowHeight;
// Passed as a fixed precision by the penalty-only and penalty-time pages; the other penalty fields
// take theirs from the time or from Utils::getPenaltyPrecision().
constexpr uint TenThousandthsPrecision = 5;
// The sub-lines of a graphic row in the 8- and 12-pixel fonts.
constexpr uint FirstSubLine = 0;
constexpr uint SecondSubLine = 1;
// Used with the small font, where the sub-line in between is left free for the running time at
// PrevNextSpot.
constexpr uint ThirdSubLine = 2;
constexpr uint SmallFont = 1;
constexpr uint MediumFont = 2;
constexpr uint PenaltyLetterFont = 3;
constexpr uint LargeFont = 4;
constexpr uint LargeTimeFont = 6;
// The time-only ranking line spans the two modules of a row.
constexpr uint RowModules = 2;
// The page state's channel is compared with this value alone, so any other channel counts as the
// first track.
constexpr uint SecondTrackChannel = 1;
// The time-field kinds of a page line: the narrow and the wide field.
constexpr uint NarrowTimeField = 1;
constexpr uint WideTimeField = 2;
const char* const PenaltyOnlyVariantTag = "_bd_visual7C";

// Where the pages put their running time.
using Spot = CyclicDisplayboard::GraphicSpot;
// The values stand in the order x, offset within the row, write operation, font, width, lettered.
// The row itself is not part of a spot, so one spot serves every address.
constexpr Spot TimeGSpot{10, 12, 0, MediumFont, 0, false};
constexpr Spot LaneRankSpot{10, 3, 0, MediumFont, 0, false};
constexpr Spot MediumTimeColumnSpot{42, 0, 0, MediumFont, 48, false};
// The offset of 12 puts the time in the lower half of the 24-unit row, below the ranking line that
// the same page draws in the first sub-line.
constexpr Spot NextToBeatSpot{42, 12, 0, MediumFont, 48, false};
constexpr Spot PrevNextSpot{42, 8, 0, SmallFont, 48, false};
constexpr Spot SmallTimeColumnSpot{42, 0, 0, SmallFont, 48, false};
constexpr Spot ZintelNumberSpot{10, 12, OverwriteOperation, MediumFont, 0, false};
constexpr Spot ZintelPenaltySpot{54, 0, 0, MediumFont, 40, false};
// Being lettered, this spot passes the penalty letter on to the writer; spots ending in false
// suppress it.
constexpr Spot PointsSpot{90, 0, 0, LargeFont, 90, true};
constexpr Spot WholeRowSpot{0, 0, 0, LargeFont, 0, false};
constexpr Spot PenaltiesPenaltySpot{147, 12, OverwriteOperation, MediumFont, 40, false};
constexpr Spot PenaltiesTimeSpot{54, 0, 0, LargeFont, 90, false};
constexpr Spot PenaltyOnlySpot{0, 0, 0, LargeFont, 90, false};
constexpr Spot TimePenaltyPenaltySpot{108, 0, OverwriteOperation, LargeFont, 72, false};
constexpr Spot TimePenaltyTimeSpot{0, 0, 0, LargeFont, 88, false};
constexpr Spot TimeGPenaltyRunningSpot{0, 0, 0, LargeTimeFont, 90, true};
constexpr Spot RankNumTimeBigSpot{114, 0, 0, LargeFont, 95, false};
constexpr Spot PenaltyTimePenaltySpot{150, 0, OverwriteOperation, LargeFont, 30, false};
constexpr Spot PenaltyTimeTimeSpot{50, 0, 0, LargeFont, 90, false};
constexpr Spot GapTimeSpot{180, 0, 0, LargeTimeFont, 90, true};
constexpr Spot Time90Spot{90, 0, 0, LargeTimeFont, 90, true};
constexpr Spot ZintelTimeSplitSpot{12, 0, 0, SmallFont, 0, false};
constexpr Spot TimeTrackSpot{0, 0, 0, LargeTimeFont, 90, false};
constexpr Spot TimeTrackFont4Spot{0, 0, 0, LargeFont, 90, false};

} // namespace

// Does no visibility check of its own, so callers must test the track first. The letter is
// replaced by '\0' for spots that are not lettered, even when the time carries one.
void CyclicDisplayboard::drawAddressTime(uint address, const GraphicSpot& spot, const AddressTime& time)
{
    writeGraphicTime(address, spot.x, spot.yOffset, spot.operation, spot.font, spot.width, time,
                     spot.lettered ? time.penaltyLetter : '\0');
}

// The visibility test comes before addressTime(), so a hidden time is neither read nor drawn and
// the field keeps what it shows.
void CyclicDisplayboard::drawFirstTrackTime(uint address, const GraphicSpot& spot)
{
    if (isFirstTrackRunningShown())
        drawAddressTime(address, spot, addressTime(address));
}

void CyclicDisplayboard::drawPenaltyField(uint address, const GraphicSpot& spot, uint precision,
                                          qint64 penaltyTicks, bool wholeSeconds)
{
    // Address 2 with a row offset of 12 gives 2 * 24 + 12 = 60.
    const int y = int(address) * GraphicRefreshRowHeight + spot.yOffset;
    writeField(pageStateOf(address).boardType, spot.x, y, spot.operation, precision, spot.font, spot.width,
               penaltyTicks, '\0', wholeSeconds);
}

void CyclicDisplayboard::refreshGraphicTimeG(uint address)
{
    // Stricter than drawFirstTrackTime(): the first hold must also be idle in a dual race and the
    // page not stopped at the first arrival, otherwise the field stays as it is.
    if (isFirstTrackRunningShown() && isFirstHoldIdleInDualRace() && !isStoppedAtFirstArrival())
        drawAddressTime(address, TimeGSpot, addressTime(address));
}

void CyclicDisplayboard::refreshGraphicTimeG2(uint address)
{
    if (isSecondTrackRunningShown() && isSoftwareTimerIdle(SecondTrackHoldTimer))
        drawAddressTime(address, TimeGSpot, addressTime(address));
}

void CyclicDisplayboard::refreshGraphicLaneRankTime(uint address)
{
    drawFirstTrackTime(address, LaneRankSpot);
}

void CyclicDisplayboard::refreshGraphicTimeToBeat(uint address)
{
    // Leaving here also skips takeTimeToBeatLine(), so the best line is not asked for while the
    // running time is hidden.
    if (!isFirstTrackRunningShown())
        return;
    const BoardPageState page = pageStateOf(address);
    if (takeTimeToBeatLine())
        showBestTimeLine(address, FirstSubLine, race()->timeToBeat().bestRow, page.boardType, MediumFont,
                         OverwriteOperation);
    // The methods here that use penaltyTicks pass true as the second argument; those that need
    // only the time or its letter leave it out.
    const AddressTime time = addressTime(address, true);
    drawRankLineMedium(page.boardType, page.bibNumber, page.run, address, RowModules, SecondSubLine, 0, time.time, 0,
                       time.penaltyTicks, int(time.precision), true, OverwriteOperation, '\0');
}

void CyclicDisplayboard::refreshGraphicNextToBeat(uint address)
{
    // This stands outside the running-time check, so the ranking line can be redrawn even when the
    // time below it is not shown.
    if (takeTimeToBeatLine()) {
        const RaceState::TimeToBeat rows = race()->timeToBeat();
        showRankingLine(address, FirstSubLine, rows.nextToBeatRow, pageStateOf(address).boardType, MediumFont,
                        rows.bestRow, OverwriteOperation);
    }
    drawFirstTrackTime(address, NextToBeatSpot);
}

void CyclicDisplayboard::refreshGraphicSplitLap(uint address)
{
    drawFirstTrackTime(address, MediumTimeColumnSpot);
}

void CyclicDisplayboard::refreshZintelNumberPenalty(uint address)
{
    if (!isFirstTrackRunningShown())
        return;
    // Both fields are drawn from this one reading, so number and penalty belong to the same
    // moment.
    const AddressTime time = addressTime(address, true);
    drawAddressTime(address, ZintelNumberSpot, time);
    drawPenaltyField(address, ZintelPenaltySpot, time.precision, time.penaltyTicks, true);
}

void CyclicDisplayboard::refreshGraphicPoints(uint address)
{
    drawFirstTrackTime(address, PointsSpot);
}

void CyclicDisplayboard::refreshGraphicTime(uint address)
{
    drawFirstTrackTime(address, WholeRowSpot);
}

// Shows the time as a signed difference to the best row, or as a plain time in the simple
// stopwatch program. The two callers differ only in the field kind.
void CyclicDisplayboard::drawRelativeTime(uint address, uint fontKind)
{
    if (!isFirstTrackRunningShown())
        return;
    const AddressTime time = addressTime(address);
    TimeLine line;
    line.row = address;
    line.boardType = pageStateOf(address).boardType;
    line.fontKind = fontKind;
    line.precision = time.precision;
    line.running = time.running;
    line.ticks = time.time;
    // The simple stopwatch has no time to beat: it shows its own time.
    if (raceProgramType() != RaceParameters::SimpleStopwatchProgram) {
        const RaceState::TimeToBeat rows = race()->timeToBeat();
        // Without a best row there is nothing to compare with, so nothing is written and the field
        // keeps its content.
        if (!rows.bestRow)
            return;
        // A time of 61200 ticks against a best of 60000 gives 1200; a time of 59500 gives -500,
        // which is why the sign is switched on with it.
        line.ticks -= rows.bestRow->NetTime();
        line.sign = true;
    }
    writeTimeField(line);
}

void CyclicDisplayboard::refreshGraphicTimeRel(uint address)
{
    drawRelativeTime(address, WideTimeField);
}

void CyclicDisplayboard::refreshGraphicTimeRel2(uint address)
{
    drawRelativeTime(address, NarrowTimeField);
}

void CyclicDisplayboard::refreshGraphicPenalties(uint address)
{
    if (!isFirstTrackRunningShown())
        return;
    const AddressTime time = addressTime(address, true);
    drawPenaltyField(address, PenaltiesPenaltySpot, Utils::getPenaltyPrecision(), time.penaltyTicks, false);
    drawAddressTime(address, PenaltiesTimeSpot, time);
}

void CyclicDisplayboard::refreshGraphicTimePenalty(uint address)
{
    if (!isFirstTrackRunningShown())
        return;
    const AddressTime time = addressTime(address, true);
    // This variant has room for the penalty alone, at the left edge, and returns before the time
    // would be drawn over the same place.
    if (isPageVariant(address, PenaltyOnlyVariantTag)) {
        drawPenaltyField(address, PenaltyOnlySpot, TenThousandthsPrecision, time.penaltyTicks, false);
        return;
    }
    drawPenaltyField(address, TimePenaltyPenaltySpot, Utils::getPenaltyPrecision(), time.penaltyTicks, false);
    drawAddressTime(address, TimePenaltyTimeSpot, time);
}

// Picks the visibility test by the page's own channel, so the same page layout can serve either
// track.
bool CyclicDisplayboard::isChannelRunningShown(uint address)
{
    return pageStateOf(address).channel == SecondTrackChannel ? isSecondTrackRunningShown()
                                                              : isFirstTrackRunningShown();
}

void CyclicDisplayboard::refreshGraphicTimeGPenalty(uint address)
{
    if (!isChannelRunningShown(address))
        return;
    const AddressTime time = addressTime(address);
    // A running time goes through the lettered spot; a final time is written below with its own
    // width and font, and its letter is printed separately.
    if (time.running) {
        drawAddressTime(address, TimeGPenaltyRunningSpot, time);
        return;
    }
    // A penalty stands as its letter in front of the final time.
    const bool penalised = time.penaltyLetter && time.penaltyLetter == penaltyPrefix();
    const uint type = pageStateOf(address).boardType;
    const int y = int(address) * GraphicRefreshRowHeight;
    // The letter argument stays '\0' because the prefix is printed on its own afterwards, at the
    // same x and in a different font. It must follow the field to stand on top of it. A letter
    // other than penaltyPrefix() is not shown with a final time.
    writeField(type, 0, y, penalised ? OverwriteOperation : 0, time.precision, LargeFont, 80, time.time, '\0',
               time.onlySeconds);
    if (penalised)
        tab_g_printf(int(type), 0, y, 0, PenaltyLetterFont, "%c", penaltyPrefix());
}

void CyclicDisplayboard::refreshGraphicTimeGPenalty2(uint address)
{
    refreshGraphicTimeGPenalty(address);
}

// Counterpart of drawFirstTrackTime() for pages that may belong to either track.
void CyclicDisplayboard::drawChannelTime(uint address, const GraphicSpot& spot)
{
    if (isChannelRunningShown(address))
        drawAddressTime(address, spot, addressTime(address));
}

void CyclicDisplayboard::refreshTimeTrack(uint address)
{
    drawChannelTime(address, TimeTrackSpot);
}

void CyclicDisplayboard::refreshTimeTrackFont4(uint address)
{
    drawChannelTime(address, TimeTrackFont4Spot);
}

void CyclicDisplayboard::refreshGraphicRankNumTimeBig(uint address)
{
    drawFirstTrackTime(address, RankNumTimeBigSpot);
}

void CyclicDisplayboard::refreshGraphicNextToBeatBig(uint address)
{
    // This page draws no running time here, so the refresh depends on takeTimeToBeatLine() alone
    // and not on the track being shown.
    if (!takeTimeToBeatLine())
        return;
    const RaceState::TimeToBeat rows = race()->timeToBeat();
    showRankingLine(address, FirstSubLine, rows.nextToBeatRow, pageStateOf(address).boardType, LargeFont,
                    rows.bestRow, 0);
}

void CyclicDisplayboard::refreshGraphicPenaltyTime(uint address)
{
    if (!isFirstTrackRunningShown())
        return;
    const AddressTime time = addressTime(address, true);
    // Whole seconds are requested here, unlike on the time-penalty page, although a precision is
    // passed as well.
    drawPenaltyField(address, PenaltyTimePenaltySpot, TenThousandthsPrecision, time.penaltyTicks, true);
    drawAddressTime(address, PenaltyTimeTimeSpot, time);
}

void CyclicDisplayboard::refreshGraphicGapTime(uint address)
{
    drawFirstTrackTime(address, GapTimeSpot);
}

void CyclicDisplayboard::refreshGraphicTime90(uint address)
{
    drawFirstTrackTime(address, Time90Spot);
}

void CyclicDisplayboard::refreshZintelTimeSplit(uint address)
{
    drawFirstTrackTime(address, ZintelTimeSplitSpot);
}

void CyclicDisplayboard::refreshGraphicPrevNext(uint address)
{
    if (!isFirstTrackRunningShown())
        return;
    // The last beaten row goes to the top sub-line and the next row to beat to the bottom one,
    // both given the best row as reference. The running time between them is redrawn whether or
    // not these lines are.
    if (takeTimeToBeatLine()) {
        const RaceState::TimeToBeat rows = race()->timeToBeat();
        const uint type = pageStateOf(address).boardType;
        showRankingLineNoLarge(address, FirstSubLine, rows.lastBeatenRow, type, SmallFont, rows.bestRow,
                               OverwriteOperation);
        showRankingLine(address, ThirdSubLine, rows.nextToBeatRow, type, SmallFont, rows.bestRow,
                        OverwriteOperation);
    }
    drawAddressTime(address, PrevNextSpot, addressTime(address));
}

void CyclicDisplayboard::refreshGraphicTrackTime(uint address)
{
    refreshDualRedField(address);
}

void CyclicDisplayboard::refreshGraphicLastArrived(uint address)
{
    drawFirstTrackTime(address, SmallTimeColumnSpot);
}

} // namespace Kx::Qiv3::UI

/*
 * Turns ranking rows into lines on the displayboards: rank, bib, time or gap or laps behind,
 * show-jumping penalty and athlete name, each in a fixed column. Callers give either a position,
 * which is looked up in the rankings model, or a row they already hold; both ways get time and
 * penalty from rankGap and then meet in one drawing routine for graphic boards or one for text
 * boards. A line is built from left to right, its early parts drawn unpublished and the name last,
 * with the caller's operation. Names are cached under a key of three slots a row, so clearing a
 * line must also drop its key. The last methods draw the running athlete's rank together with a
 * gap, lane or number.
 */
#include "displayboard/functiondisplayboard.h"

#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/timingconstants.h"
#include "displayboard/boardgeometry.h"
#include "events/showjumpingrounds.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QRect>
#include <QtGlobal>

#include <limits>

namespace Kx::Qiv3::UI {

namespace {

using RankLineRow = FunctionDisplayboard::RankingPtr;

// The graphic operation that draws without publishing the picture.
constexpr uint RankDrawOperation = 0x80;
// The name kind of the ranking lines: an athlete named by bib.
constexpr uint RankNameKind = 8;
// A row holds three 8-pixel or two 12-pixel sub-lines, or one large line. The sub-line offsets
// below reach 16 + 8 = 12 + 12 = 24 pixels and would run into the next row if this height were
// smaller.
constexpr int RankRowHeight = BoardGeometry::GridRowHeight;
constexpr int RankModuleWidth = BoardGeometry::GridModuleWidth;
constexpr int FullGraphicWidth = 2 * RankModuleWidth;
constexpr int LargeLineWidth = 450;
constexpr uint RankSmallFont = 1;
constexpr uint RankMediumFont = 2;
constexpr uint RankLargeNameFont = 3;
constexpr uint RankLargeFont = 4;
constexpr int SmallHeight = 8;
constexpr int MediumHeight = 12;
// A text board line: four fields of nine characters.
constexpr int TextFieldLength = 9;
// Text field lengths are given in units of 256, so 9 * 256 stands for nine characters and 6 * 256
// for six.
constexpr uint TextTimeLength = 9 * 256;
constexpr uint TextPointsLength = 6 * 256;
constexpr uint MinTextPointsPrecision = 3;
// Text lines are wiped by printing spaces over them, so each string must be as long as what it
// wipes: one field, two fields or the whole line of four.
constexpr char RankBlanks9[] = "         ";
constexpr char RankBlanks18[] = "                  ";
constexpr char RankBlanks36[] = "                                    ";
// Rank lines with a bib above these show no bib (the pixel boards have a
// wider bib column).
constexpr uint MaxNarrowBib = 998;
// Both limits are compared with <=, so 998 and 9998 are the last bibs shown.
constexpr uint MaxWideBib = 9998;
constexpr int NarrowBibDigits = 3;
constexpr int WideBibDigits = 4;
constexpr int MaxTwoDigitRank = 99;
constexpr int MaxLargeRank = 999;
// Compared with <, unlike the limits above, so the large line also stops at bib 998.
constexpr uint MaxLargeBib = 999;
// The columns of the graphic lines: the time column, which the
// show-jumping penalty takes over, and the 24-pixel line's.
constexpr int RankTimeX = 42;
// The time column ends at 42 + 48 = 90, five pixels before the names at 95. With a penalty the
// moved time ends at 73 + 48 = 121 or 76 + 48 = 124, again five pixels before the names at 126 and
// 129. Change these numbers together.
constexpr int RankTimeWidth = 48;
constexpr int RankPointsWidth = 32;
constexpr int LargeBibX = 56;
constexpr int LargeTimeX = 114;
// 114 + 95 = 209, just before the large line's name at 210.
constexpr int LargeTimeWidth = 95;

// The rolling gap column: the gap that each precision and position starts
// above (ticks, 50,000 a second).
constexpr qint64 NoGapFrom = 10 * TicksPerHour;
constexpr qint64 HourGapAbove = TicksPerHour;
// The minus one puts a gap of exactly ten minutes into this band, because the test is a strict >.
// The hour limit has no such correction, so exactly one hour still counts as a ten-minute gap.
constexpr qint64 TenMinutesGapAbove = 10 * TicksPerMinute - 1;
constexpr qint64 MinuteGapAbove = TicksPerMinute - 1;
constexpr qint64 TenSecondsGapFrom = 10 * TicksPerSecond;
constexpr uint PrecisionCoarseRaceBelow = 4;
constexpr uint RollingGapOperationBits = 3;

bool isRankGraphicBoard(uint boardType)
{
    return boardType == DisplayboardCommand::PELORA_BOARD || boardType == DisplayboardCommand::ZINTEL_BOARD;
}

// Overlaps with isRankGraphicBoard in one board type. This test only widens the bib column; it
// doesn't decide whether a line is drawn.
bool isRankPixelBoard(uint boardType)
{
    return boardType == DisplayboardCommand::ZINTEL_BOARD || boardType == DisplayboardCommand::QUARN_LED_BOARD;
}

// An unknown sub-line falls back to the top of the row.
int smallSubLineOffset(uint subLine)
{
    return subLine == 1 ? 8 : subLine == 2 ? 16 : 0;
}

int mediumSubLineOffset(uint subLine)
{
    return subLine != 0 ? 12 : 0;
}

int smallSubLineKey(uint subLine)
{
    return int(subLine);
}

int mediumSubLineKey(uint subLine)
{
    return subLine != 0 ? 1 : 0;
}

// Where a name goes and how much room it has. The unit of width and widthWithSecond depends on the
// font, as the two functions below show; widthWithSecond is the shorter room left when a second
// text follows at secondX.
struct RankNameColumn
{
    int x;
    int secondX;
    int width;
    int widthWithSecond;
    int clearWidth;
};

// The 8-pixel names are measured in characters, for a line of two modules.
RankNameColumn smallNameColumn(bool pointsColumn, uint /*modules*/)
{
    // Both cases clear up to the same edge, 126 + 54 = 95 + 85 = 180. A second text at 165 costs
    // the name four characters in either case.
    return pointsColumn ? RankNameColumn{126, 165, 8, 4, 54} : RankNameColumn{95, 165, 14, 10, 85};
}

// The 12-pixel names are measured in pixels up to the end of the line; the
// second text takes its last 24 pixels.
RankNameColumn mediumNameColumn(bool pointsColumn, uint modules)
{
    const int lineWidth = RankModuleWidth * int(modules);
    const int x = pointsColumn ? 129 : 95;
    return {x, lineWidth - 24, lineWidth - x, lineWidth - x - 27, lineWidth - x};
}

// What sets the 8- and 12-pixel ranking lines apart.
struct RankLineGeometry
{
    uint font;
    int height;
    int (*subLineOffset)(uint subLine);
    int (*subLineKey)(uint subLine);
    // Applies when a rank is printed before the bib; without a rank the board type decides the
    // number of digits.
    int rankedBibDigits;
    // The pixel boards have room for a four-digit bib.
    bool wideBibOnPixelBoards;
    int pointsTimeX;
    // A time-only line runs its time.
    bool runningTimeOnly;
    // The line widths (in modules) with room for a name after the time.
    uint namedFromModules;
    uint namedToModules;
    // A function, not a table, because the 12-pixel room depends on the number of modules.
    RankNameColumn (*nameColumn)(bool pointsColumn, uint modules);
};

// Both geometries are filled by position, so a field added to or moved in RankLineGeometry must be
// added or moved here in the same place.
constexpr RankLineGeometry SmallRankLine{RankSmallFont, SmallHeight, smallSubLineOffset, smallSubLineKey,
                                         WideBibDigits, true, 73, false, 2, 2, smallNameColumn};
constexpr RankLineGeometry MediumRankLine{RankMediumFont, MediumHeight, mediumSubLineOffset, mediumSubLineKey,
                                          NarrowBibDigits, false, 76, true, 2, std::numeric_limits<uint>::max(),
                                          mediumNameColumn};

// Every font but the medium one gets the small geometry, so the large font must be handled before
// this is asked.
const RankLineGeometry& rankLineGeometry(uint font)
{
    return font == RankMediumFont ? MediumRankLine : SmallRankLine;
}

// The result is always set, even for bib 0; the drawing methods' case of an absent bib comes from
// callers that pass their own optional. The row must not be null.
boost::optional<uint> rowBib(const RankLineRow& row)
{
    return uint(row->BibNumber());
}

// A property that is missing or not a number gives 0, which the drawing methods treat as unranked.
int rowRank(const RankLineRow& row)
{
    return row->property("Rank").toInt();
}

// Rank 0 and ranks from 100 up leave the two-character rank column blank.
bool isTwoDigitRank(int rank)
{
    return rank >= 1 && rank <= MaxTwoDigitRank;
}

} // namespace

// The rankings model fills in time, penalty, penalty precision and laps behind together. Without a
// model the row's own net time stands in and the other values keep the defaults of RankGap. The
// row must not be null, while callers may pass an empty reference.
FunctionDisplayboard::RankGap FunctionDisplayboard::rankGap(const RankingPtr& row, const RankingPtr& reference,
                                                            bool relative)
{
    RankGap gap;
    if (RankingsListModelEx* rankings = rankingsModel())
        rankings->calcGap(row, reference, &gap.time, &gap.penalty, &gap.penaltyPrecision, &gap.lapsBehind, relative);
    else
        gap.time = row->NetTime();
    return gap;
}

// True for a single-start race whose timing program has a last-laps mode. Here a lapped athlete is
// shown by laps behind instead of by time.
bool FunctionDisplayboard::isLastLapsRace() const
{
    if (raceProgramType() != RaceParameters::SingleStartProgram)
        return false;
    const TimingProgram* program = programOfRace(race());
    return program && program->lastLapsMode() != Qiv3Enum::NO_TAKE_LAPS;
}

// Zero laps behind keeps the time on the board even in a last-laps race.
bool FunctionDisplayboard::isLapMode(qint64 lapsBehind) const
{
    return lapsBehind != 0 && isLastLapsRace();
}

// The table type belongs to the run, so two runs of one race can have different columns. Races
// without show-jumping rounds have no penalty column.
bool FunctionDisplayboard::isPointsColumn(uint run) const
{
    const ShowJumpingRounds* showJumping = showJumpingRoundsOf(race());
    return showJumping && (showJumping->getTableType(run) & ShowJumpingRounds::TableTypePoints) != 0;
}

// The sign of lapsBehind doesn't matter: 3 and -3 both give "-3 laps ". One lap has its own text
// so that translators can use the singular. The English text board forms are padded to nine
// characters, a full field, for one-digit counts.
QByteArray FunctionDisplayboard::lapText(qint64 lapsBehind, bool textBoard) const
{
    const qint64 laps = qAbs(lapsBehind);
    QString text;
    if (laps == 1)
        text = textBoard ? tr(" -1 lap  ") : tr("-1 lap  ");
    else
        text = (textBoard ? tr(" -%1d laps ") : tr("-%1d laps ")).replace(QLatin1String("%1d"), QString::number(laps));
    return text.toUtf8();
}

// Wipes the line's rectangle and forgets its cached name. The key must be formed as in
// drawRankLine, or the cache would keep an entry for a line that is now empty.
void FunctionDisplayboard::clearRankLine(uint boardType, uint row, uint subLine, int width, uint font, uint operation)
{
    const RankLineGeometry& geometry = rankLineGeometry(font);
    tab_g_resetrect(int(boardType), 0, RankRowHeight * int(row) + geometry.subLineOffset(subLine), width,
                    geometry.height, operation);
    lineCacheRemove(int(row) * 3 + geometry.subLineKey(subLine));
}

// Tells whether a position has a row to show, without drawing it.
bool FunctionDisplayboard::isRankShown(uint position, const boost::optional<uint>& group)
{
    RankingsListModelEx* rankings = rankingsModel();
    if (!rankings || !rankings->isEnabled())
        return false;
    RankingPtr row;
    RankingPtr first;
    if (!rankings->getRankDataByPosition(position, group, &row, &first) || !row)
        return false;
    // A swimmer counts only while on the same lap as the first row.
    if (raceProgramType() == RaceParameters::SwimmingProgram && (!first || row->Lap() != first->Lap()))
        return false;
    // A scroll limit of 0 means no limit; otherwise the limit itself is still shown.
    return maxScrollIndex() == 0 || position <= maxScrollIndex();
}

// The lookup shared by the graphic and text lines. It returns false without touching gap and sign
// when rankings are off, the position has no row, or the position lies beyond highest. A highest
// of 0 sets no limit; with 4, position 5 is refused.
bool FunctionDisplayboard::findRankPosition(uint position, const boost::optional<uint>& group, uint highest,
                                            RankingPtr& found, RankGap& gap, char& sign)
{
    RankingsListModelEx* rankings = rankingsModel();
    RankingPtr first;
    if (!rankings || !rankings->isEnabled() || !rankings->getRankDataByPosition(position, group, &found, &first) ||
        !found || !first || (highest != 0 && highest < position))
        return false;
    const bool inGap = isRankingTimeInGap();
    gap = rankGap(found, first, inGap);
    // In gap mode the rows after the first carry a plus; position 1 is written without a sign.
    sign = inGap && position != 1 ? '+' : 0;
    return true;
}

bool FunctionDisplayboard::showRankPosition(uint boardType, uint position, uint row, uint modules,
                                            const boost::optional<uint>& group, uint subLine, uint operation,
                                            uint highest)
{
    return showRankPositionInFont(RankSmallFont, boardType, position, row, modules, group, subLine, operation,
                                  highest);
}

bool FunctionDisplayboard::showRankPositionMedium(uint boardType, uint position, uint row, uint modules,
                                                  const boost::optional<uint>& group, uint subLine, uint operation,
                                                  uint highest)
{
    return showRankPositionInFont(RankMediumFont, boardType, position, row, modules, group, subLine, operation,
                                  highest);
}

// A false result still changes the board: the line is wiped, so an athlete who has dropped out of
// the ranking doesn't stay there.
bool FunctionDisplayboard::showRankPositionInFont(uint font, uint boardType, uint position, uint row, uint modules,
                                                  const boost::optional<uint>& group, uint subLine, uint operation,
                                                  uint highest)
{
    RankingPtr found;
    RankGap gap;
    char sign = 0;
    if (!findRankPosition(position, group, highest, found, gap, sign)) {
        clearRankLine(boardType, row, subLine, RankModuleWidth * int(modules), font, operation);
        return false;
    }
    // The rank shown is the row's own, which need not equal the position asked for.
    drawRankLine(font, boardType, rowBib(found), uint(found->Run()), row, modules, subLine, rowRank(found), gap.time,
                 gap.lapsBehind, gap.penalty, gap.penaltyPrecision, false, operation, sign);
    return true;
}

// The text board's counterpart of showRankPositionInFont. It prints the position asked for as the
// rank, not the row's own rank.
bool FunctionDisplayboard::showRankOrClear(uint position, uint address, uint modules,
                                           const boost::optional<uint>& group)
{
    RankingPtr found;
    RankGap gap;
    char sign = 0;
    if (!findRankPosition(position, group, 0, found, gap, sign)) {
        // A text line starts at address * 256 and its columns are added to that. Two modules wipe
        // 18 characters, any other number the full 36.
        tab_printf(int(address) * 256, "%s", modules == 2 ? RankBlanks18 : RankBlanks36);
        lineCacheRemove(int(address) * 3);
        return false;
    }
    drawRankLineText(rowBib(found), uint(found->Run()), address, modules, 0, int(position), gap.time, gap.lapsBehind,
                     gap.penalty, gap.penaltyPrecision, false, sign, false);
    return true;
}

// A gap is shown only when it comes with a marker; otherwise the time is written without a sign.
// The kind is used as the number of modules, so from 3 up the name is added.
void FunctionDisplayboard::showEventRankLine(const EventRankLine& arrival, uint address, uint kind)
{
    const bool gapShown = arrival.marker != 0 && arrival.gap;
    drawRankLineText(arrival.bibNumber, arrival.run, address, kind, 0, int(arrival.rank),
                     gapShown ? arrival.gap : arrival.time, arrival.lapsBehind, arrival.penalty,
                     arrival.penaltyPrecision, false, gapShown ? arrival.marker : char(0), false);
}

// Separates the large font, which has its own layout, from the other lines. An empty row clears
// the line.
void FunctionDisplayboard::showRankingLine(uint line, uint subLine, const RankingPtr& row, uint boardType, uint font,
                                           const RankingPtr& reference, uint operation)
{
    if (!row) {
        if (isRankGraphicBoard(boardType) && font == RankLargeFont) {
            // The cleared width of 450 reaches the end of the large name, 210 + 240.
            tab_g_resetrect(int(boardType), 0, RankRowHeight * int(line), LargeLineWidth, RankRowHeight, 0);
            lineCacheRemove(int(line) * 3 + int(subLine));
            return;
        }
        showRankingLineNoLarge(line, subLine, row, boardType, font, reference, operation);
        return;
    }
    if (isRankGraphicBoard(boardType) && font == RankLargeFont) {
        // The large layout has no penalty column, so of the gap just the time and the laps behind
        // are used.
        const RankGap gap = rankGap(row, reference, false);
        drawRankLineLarge(boardType, rowBib(row), uint(row->Run()), line, rowRank(row), gap.time, gap.lapsBehind,
                          false, operation);
        return;
    }
    showRankingLineNoLarge(line, subLine, row, boardType, font, reference, operation);
}

// Graphic boards take the small and medium fonts, and the text board ignores the font. For any
// other pair nothing is drawn and nothing is cleared, even when the row is empty.
void FunctionDisplayboard::showRankingLineNoLarge(uint line, uint subLine, const RankingPtr& row, uint boardType,
                                                  uint font, const RankingPtr& reference, uint operation)
{
    const bool graphic = isRankGraphicBoard(boardType);
    const bool drawn = graphic ? (font == RankSmallFont || font == RankMediumFont) : boardType == DisplayboardCommand::PANNERO_TEXT_BOARD;
    if (!drawn)
        return;
    if (!row) {
        if (graphic) {
            clearRankLine(boardType, line, subLine, FullGraphicWidth, font, operation);
        } else {
            tab_printf(int(line) * 256, "%s", RankBlanks36);
            lineCacheRemove(int(line) * 3);
        }
        return;
    }
    const RankGap gap = rankGap(row, reference, false);
    const boost::optional<uint> bib = rowBib(row);
    const uint run = uint(row->Run());
    // The text line is given four modules, which makes room for the name; the graphic line gets
    // two.
    if (!graphic)
        drawRankLineText(bib, run, line, 4, subLine, rowRank(row), gap.time, gap.lapsBehind, gap.penalty,
                         gap.penaltyPrecision, false, 0, false);
    else
        drawRankLine(font, boardType, bib, run, line, 2, subLine, rowRank(row), gap.time, gap.lapsBehind, gap.penalty,
                     gap.penaltyPrecision, false, operation, 0);
}

// Shows one best time, in the form each board can take: a full medium line, a vendor line or a
// bare time field. An empty row clears just what the same board would have written, hence nine
// blanks on the text board. Other boards and fonts are left as they are.
void FunctionDisplayboard::showBestTimeLine(uint line, uint subLine, const RankingPtr& row, uint boardType, uint font,
                                            uint operation)
{
    constexpr uint VendorLineBoard = 4;
    // The ALGE line shows the best time ranked first, as a time that stands.
    constexpr uint VendorBestRank = 1;
    constexpr char VendorStandingMarker = 'D';
    constexpr uint VendorFractionPositions = 7;
    if (!row) {
        if (isRankGraphicBoard(boardType) && font == RankMediumFont)
            clearRankLine(boardType, line, subLine, FullGraphicWidth, RankMediumFont, operation);
        else if (boardType == VendorLineBoard)
            algeClearLine(line);
        else if (boardType == DisplayboardCommand::PANNERO_TEXT_BOARD)
            tab_printf(int(line) * 256, "%s", RankBlanks9);
        return;
    }
    // There is no reference row to measure against. The graphic line is then drawn with rank 1 and
    // zero laps behind, so it can't turn into a laps text.
    const RankGap gap = rankGap(row, RankingPtr(), false);
    if (isRankGraphicBoard(boardType) && font == RankMediumFont)
        drawRankLineMedium(boardType, rowBib(row), uint(row->Run()), line, 2, subLine, 1, gap.time, 0, gap.penalty,
                           gap.penaltyPrecision, false, operation, 0);
    else if (boardType == VendorLineBoard)
        algeTimeLine(line, rowBib(row).value_or(0), gap.time, VendorBestRank, VendorStandingMarker,
                     VendorFractionPositions);
    else if (boardType == DisplayboardCommand::PANNERO_TEXT_BOARD)
        writeTextField(int(line) * 256, gap.time, TextTimeLength, raceTimePrecision(), 0, boost::none);
}

void FunctionDisplayboard::drawRankLineSmall(uint boardType, const boost::optional<uint>& bibNumber, uint run,
                                             uint row, uint modules, uint subLine, int rank,
                                             const boost::optional<qint64>& time, qint64 lapsBehind, qint64 penalty,
                                             int penaltyPrecision, bool timeOnly, uint operation, char sign)
{
    drawRankLine(RankSmallFont, boardType, bibNumber, run, row, modules, subLine, rank, time, lapsBehind, penalty,
                 penaltyPrecision, timeOnly, operation, sign);
}

void FunctionDisplayboard::drawRankLineMedium(uint boardType, const boost::optional<uint>& bibNumber, uint run,
                                              uint row, uint modules, uint subLine, int rank,
                                              const boost::optional<qint64>& time, qint64 lapsBehind, qint64 penalty,
                                              int penaltyPrecision, bool timeOnly, uint operation, char sign)
{
    drawRankLine(RankMediumFont, boardType, bibNumber, run, row, modules, subLine, rank, time, lapsBehind, penalty,
                 penaltyPrecision, timeOnly, operation, sign);
}

// Draws the 8- and 12-pixel lines alike; RankLineGeometry holds the differences. With timeOnly
// set, rank, bib and name are left untouched and the time is the last thing drawn.
void FunctionDisplayboard::drawRankLine(uint font, uint boardType, const boost::optional<uint>& bibNumber, uint run,
                                        uint row, uint modules, uint subLine, int rank,
                                        const boost::optional<qint64>& time, qint64 lapsBehind, qint64 penalty,
                                        int penaltyPrecision, bool timeOnly, uint operation, char sign)
{
    const RankLineGeometry& geometry = rankLineGeometry(font);
    const int subY = geometry.subLineOffset(subLine);
    const int y = RankRowHeight * int(row) + subY;
    if (!timeOnly)
        drawRankAndBib(font, boardType, y, rank, bibNumber);
    const QRect timeColumn(RankTimeX, y, RankTimeWidth, geometry.height);
    const bool pointsColumn = isPointsColumn(run);
    // The penalty takes over the time column and the time moves right, to 73 or 76. In this layout
    // neither the laps behind nor the sign is shown.
    if (pointsColumn) {
        writeField(boardType, RankTimeX, y, RankDrawOperation, uint(penaltyPrecision), font, RankPointsWidth, penalty,
                   0, true);
        const QRect movedTime(geometry.pointsTimeX, y, RankTimeWidth, geometry.height);
        // A time-only line ends here, so the time carries the caller's operation. Otherwise the
        // name still follows and the time is drawn unpublished.
        drawRankTime(boardType, font, movedTime, time, timeOnly, timeOnly ? operation : RankDrawOperation, 0);
    } else if (timeOnly) {
        drawRankTime(boardType, font, timeColumn, time, geometry.runningTimeOnly, operation, 0);
    } else {
        drawRankTimeOrLaps(boardType, font, timeColumn, time, lapsBehind, sign);
    }
    // A penalty line gets a name whatever its width. Without a penalty the small font needs
    // exactly two modules and the medium font two or more.
    const bool nameRoom = modules >= geometry.namedFromModules && modules <= geometry.namedToModules;
    if (timeOnly || !(pointsColumn || nameRoom))
        return;
    const RankNameColumn name = geometry.nameColumn(pointsColumn, modules);
    // The name gets subY, its offset within the row, not y; the row itself is passed on through
    // the key. Coming last, the name carries the caller's operation.
    getAthleteName(RankNameKind, bibNumber, run, int(row) * 3 + geometry.subLineKey(subLine), font, boardType, name.x,
                   subY, name.secondX, name.width, name.widthWithSecond, true, name.clearWidth, operation, nullptr,
                   false);
}

// Prints rank and bib as one string, with spaces for a missing part so that the columns keep their
// places. In the small font, rank 7 and bib 42 give "7 ", the separator and "  42".
void FunctionDisplayboard::drawRankAndBib(uint font, uint boardType, int y, int rank,
                                          const boost::optional<uint>& bibNumber)
{
    const RankLineGeometry& geometry = rankLineGeometry(font);
    const bool wideBib = geometry.wideBibOnPixelBoards && isRankPixelBoard(boardType);
    // Bib 1200 is shown in the small font on a pixel board, but hidden in the medium font and on
    // other boards.
    const bool bibShown = bibNumber && *bibNumber <= (wideBib ? MaxWideBib : MaxNarrowBib);
    const int type = int(boardType);
    if (isTwoDigitRank(rank)) {
        if (bibShown)
            tab_g_printf(type, 0, y, RankDrawOperation, font, "%-2.1uÿ%*.1u", uint(rank), geometry.rankedBibDigits,
                         *bibNumber);
        else
            tab_g_printf(type, 0, y, RankDrawOperation, font, "%-2.1uÿ   ", uint(rank));
    } else if (bibShown) {
        tab_g_printf(type, 0, y, RankDrawOperation, font, "  ÿ%*.1u", wideBib ? WideBibDigits : NarrowBibDigits,
                     *bibNumber);
    } else {
        tab_g_printf(type, 0, y, RankDrawOperation, font, "  ÿ   ");
    }
}

// A missing time clears the column under the same operation, so a caller that publishes with this
// call does so either way.
void FunctionDisplayboard::drawRankTime(uint boardType, uint font, const QRect& column,
                                        const boost::optional<qint64>& time, bool running, uint operation, char sign)
{
    if (!time)
        tab_g_resetrect(int(boardType), column.x(), column.y(), column.width(), column.height(), operation);
    else if (running)
        writeRunningField(boardType, column.x(), column.y(), operation, raceTimePrecision(), font, column.width(), time,
                          sign, boost::none);
    else
        writeField(boardType, column.x(), column.y(), operation, raceTimePrecision(), font, column.width(), time, sign,
                   boost::none);
}

// Laps behind replace the time and its sign. The pointer from constData stays valid because the
// temporary text lives until the print call returns.
void FunctionDisplayboard::drawRankTimeOrLaps(uint boardType, uint font, const QRect& column,
                                              const boost::optional<qint64>& time, qint64 lapsBehind, char sign)
{
    if (isLapMode(lapsBehind))
        tab_g_printf(int(boardType), column.x(), column.y(), RankDrawOperation, font, "%s",
                     lapText(lapsBehind, false).constData());
    else
        drawRankTime(boardType, font, column, time, false, RankDrawOperation, sign);
}

// Draws a line of full row height. Unlike the smaller lines, it prints dashes for a rank or bib it
// can't show, and it accepts ranks up to 999.
void FunctionDisplayboard::drawRankLineLarge(uint boardType, const boost::optional<uint>& bibNumber, uint run,
                                             uint row, int rank, const boost::optional<qint64>& time,
                                             qint64 lapsBehind, bool timeOnly, uint operation)
{
    const int type = int(boardType);
    const int y = RankRowHeight * int(row);
    const QRect timeColumn(LargeTimeX, y, LargeTimeWidth, RankRowHeight);
    if (timeOnly) {
        drawRankTime(boardType, RankLargeFont, timeColumn, time, true, operation, 0);
        return;
    }
    if (rank >= 1 && rank <= MaxLargeRank)
        tab_g_printf(type, 0, y, RankDrawOperation, RankLargeFont, "%-3.1ld", long(rank));
    else
        tab_g_printf(type, 0, y, RankDrawOperation, RankLargeFont, "---");
    if (bibNumber && *bibNumber < MaxLargeBib)
        tab_g_printf(type, LargeBibX, y, RankDrawOperation, RankLargeFont, "%3.1u", *bibNumber);
    else
        tab_g_printf(type, LargeBibX, y, RankDrawOperation, RankLargeFont, "---");
    // The laps behind stand in the time column, as in the smaller lines.
    drawRankTimeOrLaps(boardType, RankLargeFont, timeColumn, time, lapsBehind, 0);
    // The name runs from 210 for 240 pixels, or for 180 when a second text starts at 390. The key
    // has no sub-line part because the line fills the whole row.
    getAthleteName(RankNameKind, bibNumber, run, int(row) * 3, RankLargeNameFont, boardType, 210, 0, 390, 240, 180, true,
                   240, operation, nullptr, false);
}

// Fills the text line field by field: rank and number, then time and an 18-character name, or with
// a penalty column penalty, time and a 9-character name. For address 3 the line starts at 768 and
// its second field at 777.
void FunctionDisplayboard::drawRankLineText(const boost::optional<uint>& bibNumber, uint run, uint address,
                                            uint modules, uint /*subLine*/, int rank,
                                            const boost::optional<qint64>& time, qint64 lapsBehind, qint64 penalty,
                                            int penaltyPrecision, bool timeOnly, char sign, bool lettered)
{
    const int position = int(address) * 256;
    const uint precision = raceTimePrecision();
    const int key = int(address) * 3;
    if (!timeOnly)
        pageRankAndNumber(bibNumber, 0, run, 0u, address, 0, uint(rank), lettered, true);
    // A missing time prints nine blanks, so that the digits of an earlier time don't remain.
    const auto writeTimeOrBlanks = [&](int at, char prefix) {
        if (time)
            writeTextField(at, time, TextTimeLength, precision, prefix, boost::none);
        else
            tab_printf(at, "%s", RankBlanks9);
    };
    if (isPointsColumn(run)) {
        if (!timeOnly) {
            // The comparison is made on signed values before the cast, so 0 or a negative
            // precision becomes 3, while 4 stays 4.
            const uint pointsPrecision = penaltyPrecision > int(MinTextPointsPrecision) ? uint(penaltyPrecision)
                                                                                      : MinTextPointsPrecision;
            writeTextField(position + TextFieldLength, penalty, TextPointsLength, pointsPrecision, 0, true);
        }
        writeTimeOrBlanks(position + 2 * TextFieldLength, 0);
        if (!timeOnly)
            getAthleteName(RankNameKind, bibNumber, run, key, RankSmallFont, 0, 3 * TextFieldLength, 0, 0, 9, 5, true, 9,
                           0, nullptr, false);
        return;
    }
    if (timeOnly) {
        writeTimeOrBlanks(position + TextFieldLength, 0);
        return;
    }
    if (isLapMode(lapsBehind))
        tab_printf(position + TextFieldLength, "%s", lapText(lapsBehind, true).constData());
    else
        writeTimeOrBlanks(position + TextFieldLength, sign);
    // With two modules the line ends after the time, which is why showRankOrClear wipes just 18
    // characters for it.
    if (modules >= 3)
        getAthleteName(RankNameKind, bibNumber, run, key, RankSmallFont, 0, 2 * TextFieldLength, 0, 0, 18, 14, true, 18,
                       0, nullptr, false);
}

// Mode 0 prints a rank and mode 1 a lap; no mode, or rank mode with position 0, prints the rank
// letter with blanks. Lap 0 is still printed as a 0. The second argument of tr keeps the "L" of
// lap apart from the "L" of lane for translators.
void FunctionDisplayboard::drawRankGapField(uint boardType, uint displayRow, const boost::optional<uint>& mode,
                                            uint position, uint operation)
{
    const int type = int(boardType);
    const int y = RankRowHeight * int(displayRow);
    if (mode && *mode == 0 && position != 0)
        tab_g_printf(type, 0, y, operation, RankMediumFont, "%sÿ%3.1u", tr("R", "Rank").toUtf8().constData(),
                     position);
    else if (mode && *mode == 1)
        tab_g_printf(type, 0, y, operation, RankMediumFont, "%sÿ%3.1u", tr("L", "Lap").toUtf8().constData(),
                     position);
    else
        tab_g_printf(type, 0, y, operation, RankMediumFont, "%sÿ   ", tr("R", "Rank").toUtf8().constData());
}

// In swimming the lane replaces the bib; if no lane is found, the bib is shown after all.
void FunctionDisplayboard::drawLaneOrNumber(uint boardType, uint bibNumber, uint run, uint displayRow,
                                            uint operation)
{
    const int type = int(boardType);
    const int y = RankRowHeight * int(displayRow);
    const boost::optional<uint> lane = raceProgramType() == RaceParameters::SwimmingProgram
                                           ? findSwimmingLane(bibNumber, run)
                                           : boost::none;
    if (lane)
        tab_g_printf(type, 40, y, operation, RankMediumFont, "%sÿ%5.1uÿ", tr("L", "Lane").toUtf8().constData(),
                     *lane);
    else
        tab_g_printf(type, 40, y, operation, RankMediumFont, "%sÿ%5.1uÿ",
                     tr("N", "Number").toUtf8().constData(), bibNumber);
}

// Shows the rank and, in rank mode, how far the reference is behind another row. That row is
// lineRow, or firstRow when lineRow is empty or is the reference itself.
void FunctionDisplayboard::drawRankGapLine(uint boardType, uint bibNumber, uint run, uint displayRow,
                                           const boost::optional<uint>& mode, uint position,
                                           const RankingPtr& reference, const RankingPtr& lineRow,
                                           const RankingPtr& firstRow, uint operation)
{
    const int type = int(boardType);
    const int y = RankRowHeight * int(displayRow);
    // The old gap is wiped first, because in lap mode or without a reference nothing is written
    // over it.
    tab_g_resetrect(type, 90, y, 90, MediumHeight, operation);
    drawRankGapField(boardType, displayRow, mode, position, RankDrawOperation);
    if (mode && *mode == 0 && position != 0 && reference) {
        const bool lineIsReference = lineRow && lineRow.get() == reference.get();
        const RankingPtr compared = !lineRow || lineIsReference ? firstRow : lineRow;
        if (!compared) {
            tab_g_resetrect(type, 90, y, 90, MediumHeight, RankDrawOperation);
        } else {
            // When the reference would be measured against a first row with laps in a last-laps
            // race, the net times aren't subtracted and the gap is 0.
            const bool lapped = lineIsReference && isLastLapsRace() && firstRow && firstRow->Lap() != 0;
            // A reference at 3,050,000 ticks against a row at 3,000,000 gives 50,000, shown as
            // plus one second.
            const qint64 gap = lapped ? 0 : reference->NetTime() - compared->NetTime();
            const RunningRace* running = race();
            writeField(boardType, 100, y, RankDrawOperation, raceTimePrecision(), RankMediumFont, 0, gap,
                       position != 1 ? '+' : 0, running && running->isOnlySeconds());
        }
    }
    if (raceProgramType() == RaceParameters::SwimmingProgram)
        drawLaneOrNumber(boardType, bibNumber, run, displayRow, operation);
}

// Alternates between a gap and the athlete's lane or number in the same place. Each path ends with
// a call that carries the caller's operation, the parts before it being drawn unpublished.
void FunctionDisplayboard::drawRollingGapLine(uint boardType, uint bibNumber, uint run, uint displayRow,
                                              const boost::optional<uint>& mode, uint position,
                                              const RankingPtr& reference, const RankingPtr& lineRow,
                                              const RankingPtr& firstRow, uint operation)
{
    const int type = int(boardType);
    const int y = RankRowHeight * int(displayRow);
    const bool rankMode = mode && *mode == 0 && position != 0;
    if (!rankMode) {
        drawRankGapField(boardType, displayRow, mode, position, RankDrawOperation);
        tab_g_printf(type, 40, y, operation, RankMediumFont, "%sÿ%5.1uÿ", tr("N", "Number").toUtf8().constData(),
                     bibNumber);
        return;
    }
    const bool lineIsReference = lineRow && reference && lineRow.get() == reference.get();
    // After this test there is a row to compare with, and firstRow is set whenever the line is the
    // reference itself. The unchecked uses of firstRow and compared below rely on it.
    if (!reference || !((lineRow && !lineIsReference) || firstRow)) {
        drawRankGapField(boardType, displayRow, mode, position, operation);
        return;
    }
    drawRankGapField(boardType, displayRow, mode, position, RankDrawOperation);
    qint64 gap = 0;
    // With the reference at 65 seconds and the other row at 63, a separate line row gives +100,000
    // ticks, while the reference's own line is measured from the first row and gives -100,000.
    if (!lineIsReference) {
        const RankingPtr compared = lineRow ? lineRow : firstRow;
        gap = reference->NetTime() - compared->NetTime();
    } else if (!(isLastLapsRace() && firstRow->Lap() != 0)) {
        gap = firstRow->NetTime() - reference->NetTime();
    }
    const qint64 size = qAbs(gap);
    // Ten hours are 1,800,000,000 ticks, which is below the 32-bit limit, so the first test
    // already decides. Such a gap gives way to the lane or number.
    if (size >= NoGapFrom || size > qint64(std::numeric_limits<quint32>::max())) {
        drawLaneOrNumber(boardType, bibNumber, run, displayRow, operation);
        return;
    }
    const uint racePrecision = raceTimePrecision();
    uint precision = racePrecision;
    int x = 10;
    // The bands run from long to short and the first match wins. As the gap grows, the field
    // starts further right, from 10 up to 41. A gap of 75 seconds is 3,750,000 ticks, above the
    // minute limit, and starts at 23.
    if (size > HourGapAbove) {
        precision = racePrecision < PrecisionCoarseRaceBelow ? uint(Qiv3Enum::TIME_PRECISION_SEC) : racePrecision;
        x = 41;
    } else if (size > TenMinutesGapAbove) {
        // qMax compares the numbers of the precision constants, so this and the next bands depend
        // on their order in the enum.
        precision = qMax(racePrecision, uint(Qiv3Enum::TIME_PRECISION_DEC));
        x = 32;
    } else if (size > MinuteGapAbove) {
        precision = qMax(racePrecision, uint(Qiv3Enum::TIME_PRECISION_CEN));
        x = 23;
    } else if (size >= TenSecondsGapFrom) {
        precision = qMax(racePrecision, uint(Qiv3Enum::TIME_PRECISION_MIL));
        x = 18;
    }
    // Wipes the 50 pixels from 40 on, where the lane or number stands at other times.
    tab_g_resetrect(type, 40, y, 50, MediumHeight, RankDrawOperation);
    const RunningRace* running = race();
    // The size is written without its own sign. The character in front depends on the row
    // compared: minus for the reference's own line, unless the gap is 0, and plus otherwise.
    writeField(boardType, x, y, operation | RollingGapOperationBits, precision, RankMediumFont, 0, size,
               lineIsReference && gap != 0 ? '-' : '+', running && running->isOnlySeconds());
}

// Shows the rank or lap and, for an athlete ranked behind the leader, the gap; in other cases the
// lane or number. An unset lapFlag means no mode, false means rank and true means lap.
void FunctionDisplayboard::showRankGapRow(uint boardType, uint bibNumber, uint run, uint line,
                                          const boost::optional<bool>& lapFlag, const boost::optional<qint64>& time,
                                          uint rank, const RankingPtr& athleteRow, const RankingPtr& leadingRow,
                                          uint operation)
{
    // The gap takes the number's digits: the place that a page blanks for
    // an athlete without a time.
    constexpr int GapX = 48;
    constexpr int GapWidth = 42;
    const boost::optional<uint> mode = lapFlag ? boost::optional<uint>(*lapFlag ? 1u : 0u) : boost::none;
    drawRankGapField(boardType, line, mode, rank, operation);
    // All of these must hold. A leader, an unranked athlete or one without a time keeps the lane
    // or number, even if athleteRow is set.
    const bool behindLeader = mode && *mode == 0 && rank > 1 && leadingRow && time;
    if (!behindLeader) {
        drawLaneOrNumber(boardType, bibNumber, run, line, operation);
        return;
    }
    // The ranking's own net time: the shown time is cut to the race's
    // precision.
    const qint64 own = athleteRow ? athleteRow->NetTime() : *time;
    const RunningRace* running = race();
    // A negative difference is raised to 0, so an athlete whose net time is below the leading
    // row's shows a zero gap and not a negative one after the plus.
    writeField(boardType, GapX, RankRowHeight * int(line), operation, raceTimePrecision(), RankMediumFont, GapWidth,
               qMax<qint64>(0, own - leadingRow->NetTime()), '+', running && running->isOnlySeconds());
}

} // namespace Kx::Qiv3::UI

/*
 * Turns board commands into drawing for three page functions built alike. Each leaves at once for
 * a board index other than 0, then switches on the command code: show codes draw,
 * START_RUNNING_TIME arms a refresher of CyclicDisplayboard, clear and stop codes act on the track
 * one channel, and the remaining codes fall to a const function that describes the page. Penalty
 * and time come from penaltyOf, whose empty result stands for "no time yet". The two penalty-only
 * pages share one answer function; the combined page has its own and also draws the bib.
 */
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"

// The pages of a rider's penalty: alone, as the companion of a time page on
// the same board line (the companion answers a tag by which the time page's
// refresher knows to draw only the penalty there), or with the bib and the
// time in one band.

namespace Kx::Qiv3::UI {

namespace {

using namespace GraphicBand;

constexpr uint PenaltyValueFont = 4;
constexpr uint PenaltyFieldText = 0x900;
// One module wide: the clearing and resetting of a whole band use this width, so a page leaves the
// neighbouring modules alone.
constexpr int PenaltyBandWidth = BoardGeometry::GridModuleWidth;
// The refresher's fields of the text companion start two columns in.
constexpr uint PenaltyTextRefreshColumn = 2;
// "Pen Num Time": the penalty after its letter on the upper row, the time
// below.
constexpr int PenNumLetterX = 44;
constexpr int PenNumValueX = 54;
// The value field covers x 54 to 93, starting 10 to the right of its letter at 44.
constexpr int PenNumValueWidth = 40;
// The digits of bib and penalty, blanked when there is no time.
constexpr int PenNumBibDigitsX = 8;
// Covers x 8 to 29. The rectangle starts at 8 and not at 0 because the number text, which begins
// with its N, is drawn from 0.
constexpr int PenNumBibDigitsWidth = 22;
constexpr int PenNumPenaltyDigitsX = 38;
// Covers x 38 to 79, which takes in the letter P at 44; renderPenNumTime therefore writes the
// letter again with each penalty.
constexpr int PenNumPenaltyDigitsWidth = 42;

// The time page's refresher recognises its companion by these answers to GET_TAG, so a changed
// string must be changed there as well.
const char* const GraphicPenaltyTag = "_bd_visual7C";
const char* const TextPenaltyTag = "_bd_visual7D";

} // namespace

// Two board types share the first name; any other value, an unset type included, gets the second.
QString AvailableDisplayboards::penaltyBoardName(uint boardType)
{
    return boardType == DisplayboardCommand::ZINTEL_BOARD || boardType == DisplayboardCommand::QUARN_LED_BOARD
               ? QStringLiteral("Zintel")
               : QStringLiteral("Pelora");
}

// A penalty counts only together with a time: without one the result is none, even if bandTimeOf
// filled in a penalty. Callers can thus read both the penalty and the time after a single check.
boost::optional<AvailableDisplayboards::BandTime> AvailableDisplayboards::penaltyOf(const DisplayboardCommand& command,
                                                                                   uint line)
{
    const BandTime found = bandTimeOf(command, line);
    if (!found.time)
        return boost::none;
    return found;
}

// Describes both penalty-only pages; textBoard selects the board name and the tag, while the other
// answers are the same. Codes not listed, drawing codes a page does not handle among them, get an
// empty value.
QVariant AvailableDisplayboards::penaltyPageAnswer(const DisplayboardCommand& command, bool textBoard) const
{
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return textBoard ? PageProtocol::panneroBoardName() : penaltyBoardName(command.boardType);
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
    case DisplayboardCommand::GET_SAMPLE:
        return tr("Penalty");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::staticKind();
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::ShowJumpingProgram});
    case DisplayboardCommand::GET_TAG:
        return QString::fromLatin1(textBoard ? TextPenaltyTag : GraphicPenaltyTag);
    default:
        return {};
    }
}

// --- "Penalty" on the graphic boards (id 220) ---

QVariant AvailableDisplayboards::pagePenaltyGraphic(DisplayboardCommand command, uint line)
{
    // The command is a copy, so the resolved type stays local. It is set before the switch because
    // the drawing calls and the GET_BOARD_TYPE answer both read it.
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    const uint type = command.boardType;
    const int y = bandTop(line);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME:
        // Without a time nothing is drawn and the band keeps its content. The precision is fixed
        // to whole seconds here, whereas the text page and the combined page pass the precision
        // that came with the penalty.
        if (const auto found = penaltyOf(command, line))
            writeField(type, 0, y, BlankOperation, Qiv3Enum::TIME_PRECISION_SEC, PenaltyValueFont, PenaltyBandWidth,
                       found->penalty, '\0', boost::none);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        // The page resets the band itself only when arming reports false.
        if (!armFirstTrackRefresh(command, line, type, &CyclicDisplayboard::refreshGraphicTimePenalty))
            tab_g_resetrect(int(type), 0, y, PenaltyBandWidth, BoardGeometry::GridRowHeight, DrawOperation);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // The channel is reset before the band is blanked, so that a running refresh does not draw
        // into the emptied band. STOP_RUNNING_TIME does the reset alone and blanks nothing.
        resetBoard(int(PageProtocol::TrackOneChannel));
        tab_g_resetrect(int(type), 0, y, PenaltyBandWidth, BoardGeometry::GridRowHeight, BlankOperation);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return penaltyPageAnswer(command, false);
    }
}

// --- "Penalty" on the text board (id 221) ---

QVariant AvailableDisplayboards::pagePenaltyText(const DisplayboardCommand& command, uint line)
{
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME:
        // Starts at column 0, unlike the refresher's fields. As on the graphic page, a missing
        // time leaves the line as it is.
        if (const auto found = penaltyOf(command, line))
            writeTextField(BoardFrames::textPosition(line, 0), found->penalty, PenaltyFieldText,
                           found->penaltyPrecision, penaltyFieldLetter(), boost::none);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        startRefreshOrBlank(command, line, &CyclicDisplayboard::refreshTextTimePoint, PenaltyTextRefreshColumn,
                            PanneroWidth::Short);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearTrackOneLine(line, PanneroWidth::Short);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return penaltyPageAnswer(command, true);
    }
}

// --- "Pen Num Time" (id 309): penalty and bib above, the time below ---

QVariant AvailableDisplayboards::penNumTimeAnswer(const DisplayboardCommand& command) const
{
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return penaltyBoardName(command.boardType);
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
        return tr("Pen Num Time");
    case DisplayboardCommand::GET_SAMPLE:
        // The sample is split like the band: this is the upper row with penalty and number, and
        // GET_SAMPLE_2 supplies the time for the lower one.
        return tr("P 123 N 45678", "Penalty & Number");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return sampleText(13, raceTimePrecision(), false);
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::ShowJumpingProgram});
    default:
        return {};
    }
}

// Bib 7 becomes two spaces and 7, bib 123 fills the field, and a missing bib gives three spaces.
// The constant width lets a shorter number cover the digits of a longer one, up to three digits;
// bib 1234 would widen the text to four. The hasBib test also guards the dereference.
void AvailableDisplayboards::drawPenNumTimeNumber(const DisplayboardCommand& command, uint line)
{
    const QString digits = hasBib(command) ? QString::asprintf("ÿ%3.1u", *command.bibNumber) : QStringLiteral("ÿ   ");
    drawBandText(command.boardType, 0, bandTop(line), DrawOperation, LabelFont, tr("N", "Number") + digits);
}

// Draws the upper row first, then either the elimination text or the time below. Without a time it
// empties both digit areas and the whole lower row and stops there.
void AvailableDisplayboards::renderPenNumTime(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    const auto found = penaltyOf(command, line);
    if (!found) {
        tab_g_resetrect(int(type), PenNumBibDigitsX, y, PenNumBibDigitsWidth, HalfRow, DrawOperation);
        tab_g_resetrect(int(type), PenNumPenaltyDigitsX, y, PenNumPenaltyDigitsWidth, HalfRow, DrawOperation);
        tab_g_resetrect(int(type), 0, y + HalfRow, PenaltyBandWidth, HalfRow, BlankOperation);
        return;
    }
    drawBandText(type, PenNumLetterX, y, DrawOperation, LabelFont, tr("P", "Penalty"));
    writeField(type, PenNumValueX, y, DrawOperation, found->penaltyPrecision, LabelFont, PenNumValueWidth,
               found->penalty, '\0', boost::none);
    // A command without a bib leaves the number already on the band; only startPenNumTime
    // overwrites it with spaces.
    if (hasBib(command))
        drawPenNumTimeNumber(command, line);
    // An eliminated rider gets the elimination text in place of the time. The return matters,
    // since the time would otherwise be written into the same lower row.
    if (command.bibNumber && isEliminatedRider(command)) {
        drawEliminatedBelow(type, line);
        return;
    }
    writeField(type, TimeBelowX, y + HalfRow, BlankOperation, raceTimePrecision(), LabelFont, 0, found->time, '\0',
               boost::none);
}

// Prepares the band for a running time. The letter and the number are drawn after the possible
// reset, which covers the full band and would wipe them, and they are drawn whether or not arming
// succeeded.
void AvailableDisplayboards::startPenNumTime(const DisplayboardCommand& command, uint line)
{
    if (!armFirstTrackRefresh(command, line, command.boardType, &CyclicDisplayboard::refreshZintelNumberPenalty))
        tab_g_resetrect(int(command.boardType), 0, bandTop(line), PenaltyBandWidth, BoardGeometry::GridRowHeight,
                        DrawOperation);
    drawBandText(command.boardType, PenNumLetterX, bandTop(line), DrawOperation, LabelFont, tr("P", "Penalty"));
    drawPenNumTimeNumber(command, line);
}

QVariant AvailableDisplayboards::pagePenNumTime(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    // This page draws on SHOW_JUMPING_TIME_2. SHOW_TIME_2 and SHOW_JUMPING_TIME, which the
    // penalty-only pages draw, reach the default branch here and change nothing on the board.
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        renderPenNumTime(command, line);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        startPenNumTime(command, line);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        resetBoard(int(PageProtocol::TrackOneChannel));
        tab_g_resetrect(int(command.boardType), 0, bandTop(line), PenaltyBandWidth, BoardGeometry::GridRowHeight,
                        BlankOperation);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return penNumTimeAnswer(command);
    }
}

} // namespace Kx::Qiv3::UI

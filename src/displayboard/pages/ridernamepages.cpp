/*
 * Shows a show-jumping rider and his horse by name, on graphic bands or a text row. Every name
 * goes through the same athlete name writer; the horse is simply looked up under the bib derived
 * from its rider's. The page entries switch on the command code and draw the rider in the upper
 * half of the row and the horse below, or the horse alone on text. The wide page adds the rank,
 * but only when a time is shown and the ranking lookup gives a real position.
 */
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"
#include "displayboard/pages/riderhorse.h"
#include "ranking/rankingslistmodelex.h"

// The show-jumping pages of names: the rider above his horse in half or the
// whole band (the whole band with the rider's rank beside the horse), and
// the horse's name on a text row.

namespace Kx::Qiv3::UI {

namespace {

using namespace GraphicBand;

constexpr int HalfBandWidth = BoardGeometry::GridModuleWidth;
// The name fields of the half band: beside a nation from x 64, 60 wide.
constexpr int HalfBandNameLayout = 64;
constexpr int HalfBandBesideNation = 60;
// The whole band: the rider beside a nation from x 154, 150 wide; the horse
// leaves the rank its 50 units when the ranking is on.
constexpr int WholeBandNameLayout = 154;
// The horse's 130 units and the 50 left for the rank end at x 180. The rank field starts at 140
// and is 40 wide, so it ends there too and leaves 10 units between name and rank. These values
// have to be changed together.
constexpr int WholeBandBesideNation = 150;
constexpr int HorseBesideRankWidth = 130;
constexpr int HorseRankX = 140;
constexpr int HorseRankWidth = 40;
// The horse's text row: the whole 18 characters.
constexpr int HorseTextWidth = 18;

} // namespace

// A missing rankings model counts as ranking switched off.
bool AvailableDisplayboards::isRankingEnabled() const
{
    const RankingsListModelEx* rankings = rankingsModel();
    return rankings && rankings->isEnabled();
}

// Gives the athlete's rank, or 0 when there is none to show. Callers can therefore test for 0
// alone and need not know about the lap flag.
uint AvailableDisplayboards::rankedPositionOf(const DisplayboardCommand& command)
{
    if (!hasBib(command))
        return 0;
    boost::optional<bool> lapFlag;
    RankingPtr row;
    // The flag tells what the returned number means. Only a flag that is set and false lets it
    // through as a rank; an unset flag gives 0 just as a true one does.
    const uint rank = getRankPosition(
        command.bibNumber, command.logicalChannel, command.run, command.groupIndex,
        PageProtocol::programStateOf(command), &lapFlag, row,
        nullptr, nullptr, nullptr);
    // A lap count in the rank's place is no rank.
    return lapFlag && !*lapFlag ? rank : 0;
}

// Both graphic pages share these answers and differ only in the second sample and the line count,
// which they pass in. Codes that are no query yield an invalid QVariant.
QVariant AvailableDisplayboards::riderHorseNameAnswer(uint code, const QString& secondSample,
                                                      const QString& lines) const
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return lines;
    case DisplayboardCommand::GET_NAME:
        return tr("Rider/Horse Name");
    case DisplayboardCommand::GET_SAMPLE:
        return tr("Rider Name");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return secondSample;
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::ShowJumpingProgram});
    default:
        return {};
    }
}

// Writes the rider into slot line * 3 at the top of the row. He is always drawn with
// DrawOperation, since the horse follows in each sequence that uses this method.
void AvailableDisplayboards::drawRiderName(const DisplayboardCommand& command, uint line, int layout, int width,
                                           int widthBesideNation)
{
    getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3), LabelFont, command.boardType, 0,
                   0, layout, width, widthBesideNation, true, width, DrawOperation, nullptr, false);
}

// Writes the horse half a row lower and into the next slot, line * 3 + 1, so that it does not
// share the rider's. Rider 12 leads to bib 1012; a missing rider bib stays missing. The caller
// chooses the operation, because the rank may still follow.
void AvailableDisplayboards::drawHorseName(const DisplayboardCommand& command, uint line, int layout, int width,
                                           uint operation)
{
    // The width beside a nation is derived from the layout value: 64, the half band, gives 60 and
    // everything else 0. A further layout with room for a nation would need its own case here.
    const int besideNation = layout == HalfBandNameLayout ? HalfBandBesideNation : 0;
    getAthleteName(command.displayMode, RiderHorse::horseBibOf(command.bibNumber), command.run, int(line * 3 + 1),
                   LabelFont, command.boardType, 0, HalfRow, layout, width, besideNation, true, width, operation,
                   nullptr, false);
}

// The width separates the half band from the whole one; the height is one grid row in both cases.
void AvailableDisplayboards::clearRiderHorseBand(uint boardType, uint line, int width)
{
    resetBoard(int(PageProtocol::TrackOneChannel));
    tab_g_resetrect(int(boardType), 0, bandTop(line), width, BoardGeometry::GridRowHeight, BlankOperation);
    invalidateLines(line, true, true, false);
}

// --- "Rider/Horse Name" (id 79): half the band ---

QVariant AvailableDisplayboards::pageRiderHorseName(DisplayboardCommand command, uint line)
{
    // The resolved type must be in the command itself, because the name methods read it from
    // there.
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::START_RUNNING_TIME:
    // The page shows no time, so starting and stopping do nothing but write both names again. The
    // horse comes last and gets BlankOperation.
    case DisplayboardCommand::STOP_RUNNING_TIME:
        drawRiderName(command, line, HalfBandNameLayout, HalfBandWidth, HalfBandBesideNation);
        drawHorseName(command, line, HalfBandNameLayout, HalfBandWidth, BlankOperation);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearRiderHorseBand(command.boardType, line, HalfBandWidth);
        return {};
    default:
        return riderHorseNameAnswer(command.code, tr("Horse Name"), QStringLiteral("1"));
    }
}

// --- "Rider/Horse Name" with the rank (id 80): the whole band ---

int AvailableDisplayboards::horseNameWidth() const
{
    // The name is kept short whenever the ranking is on, even if this athlete has no rank yet, so
    // the rank's place stays free.
    return isRankingEnabled() ? HorseBesideRankWidth : WholeBandWidth;
}

void AvailableDisplayboards::drawRiderHorseWide(const DisplayboardCommand& command, uint line)
{
    drawRiderName(command, line, WholeBandNameLayout, WholeBandWidth, WholeBandBesideNation);
    drawHorseName(command, line, 0, horseNameWidth(), BlankOperation);
}

// Draws the names with the rank beside the horse, or the names alone when the rank is 0. The horse
// has the narrow width here in any case, and DrawOperation, as the rank is still to come.
void AvailableDisplayboards::renderRiderHorseRank(const DisplayboardCommand& command, uint line)
{
    const uint rank = rankedPositionOf(command);
    if (rank == 0) {
        drawRiderHorseWide(command, line);
        return;
    }
    const uint type = command.boardType;
    const int y = bandTop(line) + HalfRow;
    drawRiderName(command, line, WholeBandNameLayout, WholeBandWidth, WholeBandBesideNation);
    drawHorseName(command, line, 0, HorseBesideRankWidth, DrawOperation);
    // Only the rank's own row is blanked: the band below belongs to the next
    // board line.
    tab_g_resetrect(int(type), HorseRankX, y, HorseRankWidth, HalfRow, DrawOperation);
    // The field is cleared just before, so the text has to come after it. The rank is padded to
    // three places: 7 becomes "  7", and 123 fills them.
    drawBandText(type, HorseRankX, y, BlankOperation, LabelFont,
                 tr("R", "Rank") + QString::asprintf("ÿ%3.1u", rank));
}

// Only SHOW_TIME looks for a rank. The other showing codes write the two names alone, including
// after a stop.
QVariant AvailableDisplayboards::pageRiderHorseNameRank(const DisplayboardCommand& asked, uint line)
{
    if (asked.boardIndex != 0)
        return {};
    // The drawing layer reads a board type not set as the maker's own.
    DisplayboardCommand command = asked;
    command.boardType = graphicBoardType(asked);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::START_RUNNING_TIME:
    case DisplayboardCommand::STOP_RUNNING_TIME:
        drawRiderHorseWide(command, line);
        return {};
    case DisplayboardCommand::SHOW_TIME:
        renderRiderHorseRank(command, line);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearRiderHorseBand(command.boardType, line, WholeBandWidth);
        return {};
    default:
        return riderHorseNameAnswer(command.code, tr("Horse Name Rank"), QStringLiteral("2"));
    }
}

// --- "Horse Name" on a text row (id 81) ---

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::horseNameTextAnswers() const
{
    return {tr("Horse Name"), QStringLiteral("2"), tr("Name"), PageProtocol::staticKind(),
            PageProtocol::programTypes({RaceParameters::ShowJumpingProgram})};
}

// Shows the horse alone, so it takes the row's first slot, line * 3, and not the one after it as
// on the bands. Stopping has no case and leaves the name as it is.
QVariant AvailableDisplayboards::pageHorseNameText(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::horseNameTextAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::START_RUNNING_TIME:
        // A nation width of 0 is passed here, while the name gets the full 18 characters as its
        // width.
        getAthleteName(command.displayMode, RiderHorse::horseBibOf(command.bibNumber), command.run, int(line * 3), 1,
                       DisplayboardCommand::PANNERO_TEXT_BOARD, 0, 0, 0, HorseTextWidth, 0, true, HorseTextWidth,
                       BlankOperation, nullptr, false);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearLongLine(line);
        invalidateLines(line, true, false, false);
        break;
    default:
        break;
    }
    return {};
}

} // namespace Kx::Qiv3::UI

/*
 * Draws and clears three kinds of name page on a graphic display board and answers queries about
 * each page. A page method takes its own copy of the command, replaces the board type in it, and
 * returns an empty QVariant unless the board index is 0. Its switch then sends show and time codes
 * to drawing and clear codes to blanking; the remaining codes go to a const answer method, which
 * returns an empty QVariant for those it doesn't know. The rider's and the horse's name pages
 * share one body, told apart by a flag. The line number fixes both the vertical position, through
 * bandTop, and the index passed with a name, which starts at line * 3.
 */
#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"
#include "displayboard/pages/riderhorse.h"
#include "ranking/rankingslistmodelex.h"

#include <utility>

// The graphic pages of names: the rider with his horse, bib and rank; the
// athlete's (or the rider's) name alone; the horse's name alone; and an
// athlete's name above the time of his ranking row. None of them runs a
// time of its own.

namespace Kx::Qiv3::UI {

namespace {

using namespace GraphicBand;

constexpr uint NameBibFont = 4;
constexpr uint WholeBandNameFont = 3;
// "Num Rider/Horse ": names from x 46 beside the bib, the horse on the top
// row (narrower beside the rank), the rider below.
constexpr int RiderHorseNameX = 46;
// Ends the horse's name at x 130 (46 + 84), clear of the rank field that starts at 140.
constexpr int HorseTopNarrowWidth = 84;
// Reaches x 180 (46 + 134), the same right edge as the rank field (140 + 40), so a name of this
// width and a rank can't share the row.
constexpr int HorseTopWideWidth = 134;
constexpr int RiderBelowWidth = 134;
constexpr int RiderBelowLayout = 154;
constexpr int RiderBelowBesideNation = 104;
constexpr int RiderHorseRankX = 140;
constexpr int RiderHorseRankWidth = 40;
// "Name Best time": the name above, the row's time below.
constexpr int BestTimeNameLayout = 64;
constexpr int BestTimeBesideNation = 60;

} // namespace

// --- "Num Rider/Horse " (id 99) ---

QVariant AvailableDisplayboards::riderHorseAnswer(uint code) const
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("2");
    case DisplayboardCommand::GET_NAME:
        return tr("Num Rider/Horse ");
    case DisplayboardCommand::GET_SAMPLE:
        return tr("Horse Name            Rank");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return tr("Number Rider Name");
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::ShowJumpingProgram});
    default:
        return {};
    }
}

// Draws the upper half of the band: the horse's name, then the rank if there is one. A rank of 0
// means none.
void AvailableDisplayboards::drawRiderHorseTop(const DisplayboardCommand& command, uint line, uint rank)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    // The horse is looked up under a bib derived from the rider's, not under the rider's own.
    const boost::optional<uint> horse = RiderHorse::horseBibOf(command.bibNumber);
    // The condition groups as (rank != 0 || isRankingEnabled()). With ranking enabled the name
    // stays narrow even while rank is 0, so its width doesn't change when a rank appears beside
    // it.
    const int width = rank != 0 || isRankingEnabled() ? HorseTopNarrowWidth : HorseTopWideWidth;
    getAthleteName(command.displayMode, horse, command.run, int(line * 3), LabelFont, type, RiderHorseNameX, 0, 0,
                   width, 0, true, width, DrawOperation, nullptr, false);
    if (rank == 0)
        return;
    // The field is reset before the text goes in, over the same x, y and half-row height that the
    // text uses.
    tab_g_resetrect(int(type), RiderHorseRankX, y, RiderHorseRankWidth, HalfRow, DrawOperation);
    // The rank is padded on the left to three places, so 7 takes as much room as 107 and the
    // digits stay aligned on the right.
    drawBandText(type, RiderHorseRankX, y, DrawOperation, LabelFont,
                 tr("Rn", "Ranking") + QString::asprintf("ÿ%3.1u", rank));
}

void AvailableDisplayboards::renderRiderHorse(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    // Only a time shows the rider's rank.
    const uint rank = command.code == DisplayboardCommand::SHOW_TIME ? rankedPositionOf(command) : 0;
    // A missing bib, or one too wide for the three places, is shown as dashes. The optional is
    // tested before it is dereferenced, and a bib of 0 that is present still prints as a number.
    if (command.bibNumber && *command.bibNumber <= PageProtocol::WidestThreeDigitBib)
        tab_g_printf(int(type), 0, y, DrawOperation, NameBibFont, "%-3u", *command.bibNumber);
    else
        tab_g_printf(int(type), 0, y, DrawOperation, NameBibFont, "---");
    drawRiderHorseTop(command, line, rank);
    getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3 + 1), LabelFont, type,
                   RiderHorseNameX, HalfRow, RiderBelowLayout, RiderBelowWidth, RiderBelowBesideNation, true,
                   RiderBelowWidth, BlankOperation, nullptr, false);
}

QVariant AvailableDisplayboards::pageRiderHorse(DisplayboardCommand command, uint line)
{
    // Must come before the switch, since both drawing and clearing read the board type from the
    // command. The command is a copy, so the caller's stays as it was.
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::START_RUNNING_TIME:
    case DisplayboardCommand::STOP_RUNNING_TIME:
        renderRiderHorse(command, line);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearRiderHorseBand(command.boardType, line, WholeBandWidth);
        return {};
    default:
        return riderHorseAnswer(command.code);
    }
}

// --- "Rider Name" / "Athlete Name" (id 118) and "Horse Name" (id 119) ---

QVariant AvailableDisplayboards::wholeBandNameAnswer(uint code, bool horse) const
{
    // The horse flag wins over the program type; without it, only the show jumping program calls
    // the athlete a rider.
    const QString name = horse                                                          ? tr("Horse Name")
                         : raceProgramType() == RaceParameters::ShowJumpingProgram ? tr("Rider Name")
                                                                                     : tr("Athlete Name");
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("2");
    case DisplayboardCommand::GET_NAME:
    case DisplayboardCommand::GET_SAMPLE:
        return name;
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return QStringLiteral("");
    case DisplayboardCommand::GET_PROGRAMS:
        // The horse page is settled first, so hidesTwoTrackPages affects only the rider's page,
        // which then offers an empty program list.
        if (horse)
            return PageProtocol::programTypes({RaceParameters::ShowJumpingProgram});
        if (hidesTwoTrackPages())
            return PageProtocol::programTypes({});
        return PageProtocol::programTypes(
            {RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
             RaceParameters::SimpleStopwatchProgram, RaceParameters::ShowJumpingProgram,
             RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram,
             RaceParameters::PcOnlineProgram, RaceParameters::TrainingLightProgram});
    default:
        return {};
    }
}

// Common body of the two whole-band pages. The flag chooses whose bib is looked up and which
// answers are given; layout, font and clearing are the same.
QVariant AvailableDisplayboards::serveWholeBandName(DisplayboardCommand command, uint line, bool horse)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::START_RUNNING_TIME:
    // The braces give bib its own scope; without them the later case labels would jump past its
    // initialization, which C++ rejects.
    case DisplayboardCommand::STOP_RUNNING_TIME: {
        const boost::optional<uint> bib = horse ? RiderHorse::horseBibOf(command.bibNumber) : command.bibNumber;
        getAthleteName(command.displayMode, bib, command.run, int(line * 3), WholeBandNameFont, command.boardType, 0,
                       0, 0, WholeBandWidth, 0, true, WholeBandWidth, BlankOperation, nullptr, false);
        return {};
    }
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearRiderHorseBand(command.boardType, line, WholeBandWidth);
        return {};
    default:
        return wholeBandNameAnswer(command.code, horse);
    }
}

QVariant AvailableDisplayboards::pageRiderName(DisplayboardCommand command, uint line)
{
    return serveWholeBandName(std::move(command), line, false);
}

QVariant AvailableDisplayboards::pageHorseName(DisplayboardCommand command, uint line)
{
    return serveWholeBandName(std::move(command), line, true);
}

// --- "Name Best time" (id 96) ---

QVariant AvailableDisplayboards::nameBestTimeAnswer(uint code) const
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
    case DisplayboardCommand::GET_SAMPLE:
        return tr("Name Best time");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::staticKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return sampleText(13, raceTimePrecision(), false);
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes(
            {RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
             RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
             RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram,
             RaceParameters::TrainingLightProgram});
    default:
        return {};
    }
}

// Chooses the channel whose ranking supplies the row. Without lap ranks it is the stop channel,
// whatever the command says; with them the command's own channel comes first, then the one the
// rankings model uses. If there is no model, the "no channel" value is returned.
uint AvailableDisplayboards::bestTimeRankChannel(const DisplayboardCommand& command) const
{
    if (!isShowLapRank())
        return Qiv3Enum::QSTOP;
    if (command.logicalChannel != Qiv3Enum::QNO_LOGICAL_CHANNEL)
        return command.logicalChannel;
    const RankingsListModelEx* rankings = rankingsModel();
    return rankings ? rankings->rankLogicalChannel() : uint(Qiv3Enum::QNO_LOGICAL_CHANNEL);
}

void AvailableDisplayboards::clearNameBestTime(uint boardType, uint line)
{
    tab_g_resetrect(int(boardType), 0, bandTop(line), BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight,
                    BlankOperation);
    invalidateLines(line, true, false, false);
}

void AvailableDisplayboards::renderNameBestTime(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    // Stays null when the command has no bib or getRankPosition finds no row, and this one test
    // below covers both cases.
    RankingPtr row;
    if (hasBib(command)) {
        boost::optional<bool> lapFlag;
        // Called here for the row alone; lapFlag is passed but not read afterwards.
        getRankPosition(command.bibNumber, bestTimeRankChannel(command), command.run, command.groupIndex,
                        PageProtocol::programStateOf(command),
                        &lapFlag, row, nullptr, nullptr, nullptr);
    }
    if (!row) {
        // Blanking the line keeps the previous athlete's name and time from standing there when
        // the new one has no ranking row.
        clearNameBestTime(type, line);
        return;
    }
    // The bib comes from the row rather than from the command, so the name above and the time
    // below belong to the same ranking entry.
    getAthleteName(command.displayMode, uint(row->BibNumber()), command.run, int(line * 3), LabelFont, type, 0, 0,
                   BestTimeNameLayout, BoardGeometry::GridModuleWidth, BestTimeBesideNation, true,
                   BoardGeometry::GridModuleWidth, DrawOperation, nullptr, false);
    // Written half a row below the name, with the race's own time precision, which the sample text
    // for this page uses too.
    writeField(type, TimeBelowX, bandTop(line) + HalfRow, BlankOperation, raceTimePrecision(), LabelFont, 0,
               row->NetTime(), '\0', boost::none);
}

QVariant AvailableDisplayboards::pageNameBestTime(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    // STOP_RUNNING_TIME isn't among the drawing codes here, unlike on the other pages. It falls
    // through to the answers, matches none and leaves the board untouched.
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
    case DisplayboardCommand::START_RUNNING_TIME:
        renderNameBestTime(command, line);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_TRACK:
        clearNameBestTime(command.boardType, line);
        return {};
    default:
        return nameBestTimeAnswer(command.code);
    }
}

} // namespace Kx::Qiv3::UI

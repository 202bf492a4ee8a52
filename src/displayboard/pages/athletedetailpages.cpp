/*
 * Draws four layouts of the graphic board and answers what the board lists ask about them. A page
 * function takes a command and a board line, resolves the board type, turns away board indexes
 * other than 0, then draws, blanks or arms a running refresh; codes it does not handle go on to
 * the matching answer function. Times and penalties are looked up from the command through
 * bandTimeOf. What outlives a call is the refresh on the first track's channel, armed at a start
 * and reset at a stop, and the record of names already written, which invalidateLines voids after
 * a blanking.
 */
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/utils.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/pages/arrivalsearch.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"

// Graphic pages of one athlete's details, each with a layout of its own:
// split and lap time; the show-jumping time and penalty; the athlete with
// the two athletes who arrived last; rank, bib, name, gap and time.

namespace Kx::Qiv3::UI {

namespace {

using namespace GraphicBand;

constexpr int DetailModuleWidth = BoardGeometry::GridModuleWidth;
constexpr int DetailRowHeight = BoardGeometry::GridRowHeight;

// "Split and Lap": labels at the left, the times from x 42.
constexpr int SplitLapTimeX = 42;
// The time field runs from x 42 to x 90. A row without a time blanks this same rectangle, so the
// written and the blanked width have to stay equal.
constexpr int SplitLapTimeWidth = 48;

// "Time Penalty G": the time over the band, the penalty beside it.
constexpr uint LargeDetailFont = 6;
constexpr uint DetailMarkFont = 3;
// The parts meet without overlapping: the time from 0 to 88, the label from 88 to 108, the penalty
// from 108 to 180. Widening one means moving those to its right.
constexpr int PenaltyTimeWidth = 88;
constexpr int PenaltyLabelX = 88;
constexpr int PenaltyValueX = 108;
constexpr int PenaltyValueWidth = 72;
// The race's penalties in thousandths take the short label.
constexpr uint ThousandthsPenaltyPrecision = 1;

// "Time + Last Arrived": three sub-rows of 8 units, two modules wide.
constexpr uint ArrivedFont = 1;
// The sub-rows start 0, 8 and 16 units below the top of the band. The first holds the athlete of
// the command, the other two the arrivals, so LastArrivedShown cannot grow without a new layout.
constexpr int ArrivedSubRowHeight = 8;
constexpr uint ArrivedModules = 2;
constexpr uint LastArrivedShown = 2;
constexpr int ArrivedNameX = 95;
constexpr int ArrivedSecondX = 165;
constexpr int ArrivedNameWidth = 14;
constexpr int ArrivedSecondWidth = 10;
constexpr int ArrivedNameBlankWidth = 85;

// "Rank Num Name Gap Time": the time right of the band, three modules wide.
constexpr int GapTimeX = 2 * BoardGeometry::GridModuleWidth;
constexpr int GapTimeWidth = BoardGeometry::GridModuleWidth;
// Takes in the time module as well as the band before it; blanking only WholeBandWidth leaves the
// time standing.
constexpr int RankGapBandWidth = 3 * BoardGeometry::GridModuleWidth;
constexpr int GapNameLayout = 154;
constexpr int GapNameBesideNation = 150;
constexpr int GapDigitsX = 90;

} // namespace

// --- "Split and Lap" (id 93) ---

QVariant AvailableDisplayboards::splitAndLapAnswer(uint code) const
{
    // A code without a case gives an invalid QVariant. Action codes that the page function does
    // not handle end here too and rely on that.
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
    case DisplayboardCommand::GET_SAMPLE_2:
        return tr("Split and Lap");
    // The second argument of tr is a note for translators and is not displayed. The translated
    // text has to keep its %s, which the sample time replaces.
    case DisplayboardCommand::GET_SAMPLE:
        return PageProtocol::withText(tr("T %s", "Time"), sampleText(11, raceTimePrecision(), false));
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                           RaceParameters::SimpleStopwatchProgram,
                                           RaceParameters::TrainingLightProgram});
    default:
        return {};
    }
}

// Writes both rows completely, label and time, so a caller need not blank the module first. A
// missing time is a normal case, such as a passage with a split but no lap.
void AvailableDisplayboards::drawSplitAndLapRows(uint boardType, uint line, const boost::optional<qint64>& split,
                                                 const boost::optional<qint64>& lap)
{
    const int y = bandTop(line);
    const auto drawRow = [&](int rowY, const QString& label, const boost::optional<qint64>& ticks) {
        drawBandText(boardType, 0, rowY, DrawOperation, LabelFont, label);
        // Without the blanking in the other branch, the digits of the athlete shown before would
        // stay beside the label.
        if (ticks)
            writeField(boardType, SplitLapTimeX, rowY, DrawOperation, raceTimePrecision(), LabelFont,
                       SplitLapTimeWidth, ticks, '\0', boost::none);
        else
            tab_g_resetrect(int(boardType), SplitLapTimeX, rowY, SplitLapTimeWidth, HalfRow, DrawOperation);
    };
    drawRow(y, tr("Split"), split);
    drawRow(y + HalfRow, tr("Lap"), lap);
}

// Prepares the module for a running athlete: the refresh is armed first, then the rows take the
// athlete's last passage if there is one, or else the bare labels.
void AvailableDisplayboards::startSplitAndLap(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    // If no refresh could be armed, no running time will write over the module, so its old
    // contents are removed here before anything is drawn.
    if (!armFirstTrackRefresh(command, line, type, &CyclicDisplayboard::refreshGraphicSplitLap))
        tab_g_resetrect(int(type), 0, y, DetailModuleWidth, DetailRowHeight, BlankOperation);
    // For a group just the lower row is blanked; no label is drawn and no passage is looked up.
    if (command.displayMode == Qiv3Enum::SHOW_GROUP) {
        tab_g_resetrect(int(type), 0, y + HalfRow, DetailModuleWidth, HalfRow, DrawOperation);
        return;
    }
    // The passage's channel is set on a copy, so the caller's command keeps its own. The copy is
    // used only if a passage was found.
    DisplayboardCommand passage = command;
    if (setLastPassageChannel(passage)) {
        const BandTime found = bandTimeOf(passage, line);
        drawSplitAndLapRows(type, line, found.time, found.result.lapTime);
        return;
    }
    // Without a passage the lap field is blanked but the split field is not: either a refresh is
    // armed, or the whole module was already reset above.
    drawBandText(type, 0, y, DrawOperation, LabelFont, tr("Split"));
    drawBandText(type, 0, y + HalfRow, DrawOperation, LabelFont, tr("Lap"));
    tab_g_resetrect(int(type), SplitLapTimeX, y + HalfRow, SplitLapTimeWidth, HalfRow, DrawOperation);
}

// The command is taken by value because its board type is replaced before use. The board index is
// tested ahead of the switch, so even the questions get an empty answer on another board set.
QVariant AvailableDisplayboards::pageSplitAndLap(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    const uint type = command.boardType;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME: {
        const BandTime found = bandTimeOf(command, line);
        drawSplitAndLapRows(type, line, found.time, found.result.lapTime);
        flushGraphicBoard(type);
        return {};
    }
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearModuleBand(type, line);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        startSplitAndLap(command, line);
        return {};
    // The page draws nothing of its own at a stop; the final time comes with a later SHOW_ATHLETE
    // or SHOW_TIME.
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return splitAndLapAnswer(command.code);
    }
}

// --- "Time Penalty G" (id 100) ---

QVariant AvailableDisplayboards::timePenaltyAnswer(uint code) const
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("2");
    case DisplayboardCommand::GET_NAME:
        return tr("Time Penalty G");
    case DisplayboardCommand::GET_SAMPLE:
        return tr("Time Pen. (Graphic)");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        // The race precision changes only the digits of the first number. The padding makes up for
        // them, so the penalty always starts at column 21: four spaces, then 7 digits and 10
        // spaces for 56.7890, or 5 and 12 for 56.78. Keep that sum when changing a sample.
        switch (raceTimePrecision()) {
        case Qiv3Enum::TIME_PRECISION_DMIL:
            return QStringLiteral("    56.7890          56.78");
        case Qiv3Enum::TIME_PRECISION_MIL:
            return QStringLiteral("    56.789           56.78");
        case Qiv3Enum::TIME_PRECISION_CEN:
            return QStringLiteral("    56.78            56.78");
        case Qiv3Enum::TIME_PRECISION_DEC:
            return QStringLiteral("    56.7             56.78");
        case Qiv3Enum::TIME_PRECISION_SEC:
            return QStringLiteral("    56               56.78");
        default:
            return {};
        }
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::ShowJumpingProgram});
    default:
        return {};
    }
}

// Shared by the finished and the running display, so the label looks the same in both. It sits in
// the lower half of the row, in the gap between time and penalty.
void AvailableDisplayboards::drawTimePenaltyLabel(uint boardType, uint line)
{
    // The choice follows the penalty precision, not the precision of the race time: a value of 1
    // gives "P.", any other gives "Pen.".
    const QString label = Utils::getPenaltyPrecision() == ThousandthsPenaltyPrecision ? tr("P.", "Penalty")
                                                                                      : tr("Pen.", "Penalty");
    drawBandText(boardType, PenaltyLabelX, bandTop(line) + HalfRow, DrawOperation, LabelFont, label);
}

// Draws time, label and penalty of one rider. Without a time it returns before touching the board,
// so whatever stood there remains.
void AvailableDisplayboards::renderTimePenalty(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    const BandTime found = bandTimeOf(command, line);
    if (!found.time)
        return;
    // The bib is tested first, so a command without one goes straight to the time. For an
    // eliminated rider the mark replaces the time; the field is blanked beforehand because the
    // mark is written in a smaller font number than the time's digits. The penalty is still drawn
    // below.
    if (command.bibNumber && isEliminatedRider(command)) {
        tab_g_resetrect(int(type), 0, y, PenaltyTimeWidth, DetailRowHeight, DrawOperation);
        drawBandText(type, 0, y, DrawOperation, DetailMarkFont, tr(" Elim."));
    } else {
        writeField(type, 0, y, DrawOperation, raceTimePrecision(), LargeDetailFont, PenaltyTimeWidth, found.time, '\0',
                   boost::none);
    }
    drawTimePenaltyLabel(type, line);
    // The penalty is written with the precision found along with it, which may differ from the
    // race time precision used for the time field.
    writeField(type, PenaltyValueX, y, BlankOperation, found.penaltyPrecision, LargeDetailFont, PenaltyValueWidth,
               found.penalty, '\0', boost::none);
}

QVariant AvailableDisplayboards::pageTimePenalty(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    const uint type = command.boardType;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
        renderTimePenalty(command, line);
        return {};
    // The channel is reset before the band is blanked, so that a refresh still armed does not
    // write a running time onto the empty band.
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        resetBoard(int(PageProtocol::TrackOneChannel));
        blankWholeBand(type, line);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        // The blanking has to come before the label, which lies inside the blanked band. The label
        // is drawn in either case, since a start can follow a clear that removed it.
        if (!armFirstTrackRefresh(command, line, type, &CyclicDisplayboard::refreshGraphicTimePenalty))
            tab_g_resetrect(int(type), 0, bandTop(line), WholeBandWidth, DetailRowHeight, DrawOperation);
        drawTimePenaltyLabel(type, line);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return timePenaltyAnswer(command.code);
    }
}

// --- "Time + Last Arrived" (id 102) ---

QVariant AvailableDisplayboards::lastArrivedAnswer(uint code) const
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("2");
    case DisplayboardCommand::GET_NAME:
        return tr("Time + Last Arrived");
    case DisplayboardCommand::GET_SAMPLE:
        return tr("R N Time Name + Last Arrived");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    // The placeholders are replaced in the translated text one after the other, giving "1 123",
    // the sample time and "Name" in whatever order the translation puts them.
    case DisplayboardCommand::GET_SAMPLE_2:
        return tr("%u 123 %s Name")
            .replace(QLatin1String("%u"), QStringLiteral("1"))
            .replace(QLatin1String("%s"), sampleText(9, raceTimePrecision(), false));
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                           RaceParameters::TrainingLightProgram});
    default:
        return {};
    }
}

// Looks up the rank of the command's athlete together with the leading row, from which callers can
// work out a gap. A command without a bib gives an ArrivalRank at its defaults, with no leading
// row.
AvailableDisplayboards::ArrivalRank AvailableDisplayboards::arrivalRankOf(const DisplayboardCommand& command)
{
    ArrivalRank found;
    if (!hasBib(command))
        return found;
    boost::optional<bool> lapFlag;
    RankingPtr row;
    // The athlete's row and the leading row are both tested before use. If either is missing,
    // lapsBehind keeps its default; with a leader on lap 10 and the athlete on lap 8 it becomes 2.
    found.rank = getRankPosition(command.bibNumber, command.logicalChannel, command.run, command.groupIndex,
                                 PageProtocol::programStateOf(command), &lapFlag, row, &found.leading, nullptr, nullptr);
    // The ranking lines show laps behind only where the race takes them.
    if (row && found.leading)
        found.lapsBehind = found.leading->Lap() - row->Lap();
    return found;
}

// Draws one athlete into sub-row 0, 1 or 2. Time and rank come from the command alone, so the same
// method serves the athlete of the page and the arrivals, for which drawLastArrived builds
// commands.
void AvailableDisplayboards::drawArrivedSubRow(const DisplayboardCommand& command, uint line, uint subRow)
{
    const BandTime found = bandTimeOf(command, line);
    const ArrivalRank ranked = arrivalRankOf(command);
    drawRankLineSmall(command.boardType, command.bibNumber, command.run, line, ArrivedModules, subRow,
                      int(ranked.rank), found.time, ranked.lapsBehind, 0, 0, false, DrawOperation, '\0');
}

// Fills the first sub-row for an athlete on course; the two below are left to drawLastArrived,
// which the page calls next.
void AvailableDisplayboards::startLastArrivedAthlete(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    // The number is set right-aligned in four places, so 7 takes as much room as 1234. A missing
    // bib, or one at or above the limit, gives four dashes of the same width and keeps the columns
    // in place.
    if (command.bibNumber && *command.bibNumber < PageProtocol::WidestFourDigitBib)
        tab_g_printf(int(type), 0, y, DrawOperation, ArrivedFont, "  ÿ%4.1u", *command.bibNumber);
    else
        tab_g_printf(int(type), 0, y, DrawOperation, ArrivedFont, "  ÿ----");
    if (!armFirstTrackRefresh(command, line, type, &CyclicDisplayboard::refreshGraphicLastArrived)) {
        tab_g_resetrect(int(type), 0, y, WholeBandWidth, ArrivedSubRowHeight, DrawOperation);
        invalidateLines(line, true, false, false);
    }
    getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3), ArrivedFont, type,
                   ArrivedNameX, 0, ArrivedSecondX, ArrivedNameWidth, ArrivedSecondWidth, false, ArrivedNameBlankWidth,
                   DrawOperation, nullptr, false);
}

// Fills sub-rows 1 and 2 with finishes walked backwards in time, then blanks what the walk did not
// fill. Where the walk starts depends on the command: before the athlete's own finish when a
// search found it, otherwise from the latest event. A SHOW_TIME for an athlete without a finish in
// the run, such as at an intermediate, shows no arrivals.
void AvailableDisplayboards::drawLastArrived(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    uint shown = 0;
    if (EventsListModelEx* events = eventsModel()) {
        const EventSearch search(*events, race());
        // In the dual-lane races a disqualified athlete still arrived.
        EventFilter filter = ArrivalSearch::finishesOfRun(
            search, command.run, ArrivalSearch::notArrivedFlags(raceProgramType(), isDualLaneRace()));
        EventSearch::EventPtr found;
        // SHOW_ATHLETE counts as arrived without a search, so found stays null and the walk begins
        // at the cursor the filter was given.
        bool arrived = command.code == DisplayboardCommand::SHOW_ATHLETE;
        if (hasBib(command)) {
            // Narrowed to the athlete only to find their own finish. The bib has to go back to 0
            // before the walk, or only this athlete's earlier finishes would match.
            filter.bibNumber = *command.bibNumber;
            if (!arrived) {
                found = search.find(filter, false);
                arrived = bool(found);
            }
        }
        if (arrived) {
            // The athlete's own finish is not one of the last arrived.
            filter.bibNumber = 0;
            // With finishes of bibs 5, 9 and 12 in that order, a SHOW_TIME for 9 finds its finish
            // and steps back to 5. Nothing lies before that, so one arrival is shown and the third
            // sub-row is blanked.
            if (found)
                found = ArrivalSearch::previousFinish(search, filter, found);
            else
                found = filter.cursor ? search.find(filter, false) : EventSearch::EventPtr();
        } else if (command.code == DisplayboardCommand::START_RUNNING_TIME) {
            // Below an athlete still on course: the run's last two arrivals.
            filter.bibNumber = 0;
            found = search.find(filter, false);
        }
        const GroupsListModelEx* groups = groupsModel();
        while (found && shown < LastArrivedShown) {
            // Each arrival gets a fresh command with its own run, channel and group, so nothing of
            // the page's athlete slips into the lookup of time and rank.
            DisplayboardCommand arrival;
            arrival.code = DisplayboardCommand::SHOW_TIME;
            arrival.boardType = type;
            arrival.bibNumber = uint(found->BibNumber());
            arrival.run = uint(found->Run());
            arrival.logicalChannel = uint(found->LogicalChannel());
            arrival.groupIndex = groups ? groups->getGroup(*arrival.bibNumber, arrival.run) : boost::none;
            // Counted before drawing, because sub-row 0 belongs to the athlete: the first arrival
            // goes to 1, the second to 2.
            ++shown;
            drawArrivedSubRow(arrival, line, shown);
            found = ArrivalSearch::previousFinish(search, filter, found);
        }
    }
    // Blanks only the sub-rows left over: 16 units from y + 8 with no arrival, 8 units from y + 16
    // with one. The names recorded for them are voided too, or a later identical name could be
    // taken as still on the board. Two arrivals leave nothing to blank.
    if (shown == 0) {
        tab_g_resetrect(int(type), 0, y + ArrivedSubRowHeight, WholeBandWidth, 2 * ArrivedSubRowHeight,
                        DrawOperation);
        invalidateLines(line, false, true, true);
    } else if (shown == 1) {
        tab_g_resetrect(int(type), 0, y + 2 * ArrivedSubRowHeight, WholeBandWidth, ArrivedSubRowHeight,
                        DrawOperation);
        invalidateLines(line, false, false, true);
    }
}

QVariant AvailableDisplayboards::pageLastArrived(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    const uint type = command.boardType;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        // The athlete's sub-row and the arrivals do not overlap, so each part can be redrawn
        // without disturbing the other.
        drawArrivedSubRow(command, line, 0);
        drawLastArrived(command, line);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        startLastArrivedAthlete(command, line);
        drawLastArrived(command, line);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_NO_NAME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        blankWholeBand(type, line);
        invalidateLines(line, true, true, true);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return lastArrivedAnswer(command.code);
    }
}

// --- "Rank Num Name Gap Time" (id 112) ---

QVariant AvailableDisplayboards::rankGapTimeAnswer(uint code) const
{
    // Swimming changes only the wording, from number to lane; the layout and the other answers are
    // the same.
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("3");
    case DisplayboardCommand::GET_NAME:
        return swimming ? tr("Rank Lane Name Gap Time") : tr("Rank Num Name Gap Time");
    case DisplayboardCommand::GET_SAMPLE:
        return PageProtocol::withText(swimming ? tr("R 123 Lane/Gap %s") : tr("R 123 Num/Gap %s"),
                                      sampleText(13, raceTimePrecision(), false));
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return tr("Name  (Graphic) ");
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                           RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
                                           RaceParameters::TrainingLightProgram});
    default:
        return {};
    }
}

// Writes the name in the lower half of the row. The vertical position is given within the band,
// while line * 3 tells which board line is meant. The operation is a parameter because the
// finished and the running display pass different ones.
void AvailableDisplayboards::writeRankGapTimeName(const DisplayboardCommand& command, uint line, uint operation)
{
    getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3), LabelFont, command.boardType, 0,
                   HalfRow, GapNameLayout, WholeBandWidth, GapNameBesideNation, true, WholeBandWidth, operation,
                   nullptr, false);
}

void AvailableDisplayboards::renderRankGapTime(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    const BandTime found = bandTimeOf(command, line);
    // Without a time every part is blanked separately: labels, gap digits, the lower half and the
    // time module. The name went with the lower half, so its record is voided as well.
    if (!found.time) {
        endChannelHold();
        blankLabelDigits(type, line);
        tab_g_resetrect(int(type), GapDigitsX, y, DetailModuleWidth, HalfRow, DrawOperation);
        tab_g_resetrect(int(type), 0, y + HalfRow, DetailModuleWidth, HalfRow, DrawOperation);
        tab_g_resetrect(int(type), GapTimeX, y, GapTimeWidth, DetailRowHeight, BlankOperation);
        invalidateLines(line, true, false, false);
        return;
    }
    writeField(type, GapTimeX, y, DrawOperation, raceTimePrecision(), LargeDetailFont, GapTimeWidth, found.time, '\0',
               boost::none);
    drawRankGapOf(command, line, found.time, DrawOperation);
    writeRankGapTimeName(command, line, BlankOperation);
}

void AvailableDisplayboards::startRankGapTime(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    // Without a refresh the time module would keep its old digits, so all three modules are
    // blanked here, and the name's record is voided for it to be written again below.
    if (!armFirstTrackRefresh(command, line, type, &CyclicDisplayboard::refreshGraphicGapTime)) {
        tab_g_resetrect(int(type), 0, y, RankGapBandWidth, DetailRowHeight, DrawOperation);
        invalidateLines(line, true, false, false);
    }
    // Blanks the band but not the time module to its right, where a running time may already
    // stand.
    if (!command.bibNumber || command.displayMode == Qiv3Enum::SHOW_GROUP) {
        tab_g_resetrect(int(type), 0, y, WholeBandWidth, DetailRowHeight, DrawOperation);
    } else {
        drawStartLabels(command, line);
        // The gap belongs to a measured time, so the digits left by the previous athlete are
        // removed at the start.
        tab_g_resetrect(int(type), GapDigitsX, y, DetailModuleWidth, HalfRow, DrawOperation);
    }
    writeRankGapTimeName(command, line, DrawOperation);
}

QVariant AvailableDisplayboards::pageRankGapTime(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        renderRankGapTime(command, line);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        resetBoard(int(PageProtocol::TrackOneChannel));
        // Three modules wide, because the time lies to the right of the band and would survive a
        // blanking of the band alone.
        tab_g_resetrect(int(command.boardType), 0, bandTop(line), RankGapBandWidth, DetailRowHeight,
                        BlankOperation);
        invalidateLines(line, true, false, false);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        startRankGapTime(command, line);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return rankGapTimeAnswer(command.code);
    }
}

} // namespace Kx::Qiv3::UI

/*
 * Shows an athlete together with his place in the ranking, on a graphic band or on a text line.
 * For the neighbour pages one lookup delivers the athlete's rank, his own row and the rows before
 * and after him, and the drawing methods pick what they need from it. On a start these pages first
 * request the time to beat and then arm a cyclic refresh on the track one channel; if there is
 * nothing to refresh, they reset the channel and clear the line. The last page instead writes
 * time, rank, bib and name of the athlete alone.
 */
#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <QCoreApplication>

// The athlete with his place in the ranking: the athletes ranked just before
// and after him around his own row, one of them alone on a text line, or his
// rank, bib, time and name. While he runs, the neighbours come from the
// time-to-beat rows the running race keeps up to date.

namespace Kx::Qiv3::UI {

namespace {

using namespace GraphicBand;

// The graphic rows and the name writer use font 1, the neighbour rows on the text board font 0.
constexpr uint NeighbourSmallFont = 1;
constexpr uint NeighbourTextFont = 0;
constexpr uint NeighbourTextBoard = DisplayboardCommand::PANNERO_TEXT_BOARD;
constexpr uint NeighbourRowModules = 2;
constexpr uint PreviousSubLine = 0;
constexpr uint AthleteNeighbourSubLine = 1;
constexpr uint NextSubLine = 2;
constexpr int SmallRowHeight = 8;
// The bib of the athlete's row shows four places up to 9998.
constexpr uint WidestNeighbourBib = 9998;
// The athlete's name beside his running time: x, the layout value of the
// name writer, the widths (characters of font 1) and the blanked width.
constexpr int NeighbourNameX = 95;
constexpr int NeighbourNameLayout = 165;
constexpr int NeighbourNameWidth = 14;
constexpr int NeighbourNameBesideNation = 10;
constexpr int NeighbourNameClearWidth = 85;
// The text line: rank and bib, the time in the next nine characters and the
// name in the second half, as the ranking lines have it.
constexpr uint RankNumTimeColumn = 9;
// The time starts at column 9 and has nine characters, so the name begins at 9 + 9 = 18. Beside a
// nation the name gives up 18 - 14 = 4 characters.
constexpr int RankNumNameColumn = 18;
constexpr int RankNumNameWidth = 18;
constexpr int RankNumNameBesideNation = 14;
constexpr uint NeighbourSampleLength = 9;

// Builds the sample row from a translated printf pattern. A translation has to keep %3u before %s,
// since the arguments are taken in that order. Number 1 is padded to three places, 123 fills them.
QString neighbourSample(uint number, const QString& time)
{
    // The UTF-8 buffers are temporaries that live until the end of this statement, so their
    // pointers must not be stored for later use. QString::asprintf reads %s as UTF-8.
    return QString::asprintf(
        QCoreApplication::translate("AvailableDisplayboards", "%3u 45678 %s Name").toUtf8().constData(), number,
        time.toUtf8().constData());
}

} // namespace

// Collects rank, own row and both neighbours in a single lookup, so that they come from the same
// ranking. Without a bib the result stays as constructed.
AvailableDisplayboards::Neighbours AvailableDisplayboards::neighboursOf(const DisplayboardCommand& command)
{
    Neighbours found;
    if (!hasBib(command))
        return found;
    // Without the lap ranks a lap is ranked in the finish ranking.
    const uint channel = isShowLapRank() ? command.logicalChannel : uint(Qiv3Enum::QSTOP);
    // The own, previous and next rows are filled through the arguments; callers must expect empty
    // ones, as an athlete may have nobody before or after him.
    found.rank = getRankPosition(command.bibNumber, channel, command.run, command.groupIndex,
                                 PageProtocol::programStateOf(command),
                                 nullptr, found.own, nullptr, &found.previous, &found.next);
    // Without the program flag only the rank number is dropped to 0. The rows found stay, so the
    // neighbours can still be shown.
    if (!command.programFlag)
        found.rank = 0;
    return found;
}

// --- "Time + prev + next" (id 72) ---

void AvailableDisplayboards::renderTimePrevNext(const DisplayboardCommand& command, uint line)
{
    // Draws the three rows from top to bottom out of one lookup: previous, athlete, next. The
    // athlete's own row is handed along with each neighbour.
    const uint type = command.boardType;
    const BandTime found = bandTimeOf(command, line);
    const Neighbours rows = neighboursOf(command);
    // The lap difference counts only in a last-laps race and needs both rows; otherwise it stays
    // 0. It is the athlete's laps minus those of the one before him, so 5 against 3 gives 2.
    qint64 lapsBehind = 0;
    if (rows.own && rows.previous && isLastLapsRace())
        lapsBehind = rows.own->Lap() - rows.previous->Lap();
    showRankingLineNoLarge(line, PreviousSubLine, rows.previous, type, NeighbourSmallFont, rows.own, DrawOperation);
    drawRankLineSmall(type, command.bibNumber, command.run, line, NeighbourRowModules, AthleteNeighbourSubLine,
                      int(rows.rank), found.time, lapsBehind, 0, 0, false, DrawOperation, '\0');
    showRankingLine(line, NextSubLine, rows.next, type, NeighbourSmallFont, rows.own, DrawOperation);
    // The three rows above are all drawn with DrawOperation. This closing call is the only one
    // here with BlankOperation, so it has to stay behind them.
    tab_g_printf(int(type), 0, 0, BlankOperation, 0, "%s", "");
}

// Sets the athlete's row up for a running time. The time to beat is requested before the refresh
// is armed, because the neighbours shown while he runs come from it.
void AvailableDisplayboards::startTimePrevNext(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    requestTimeToBeatOnStart(command);
    const int y = bandTop(line) + SmallRowHeight;
    // Testing the optional first keeps the dereference valid. Bib 42 is padded to four places as "
    // 42"; a missing bib or one from 9999 up gives four dashes, which take the same room.
    if (command.bibNumber && *command.bibNumber <= WidestNeighbourBib)
        tab_g_printf(int(type), 0, y, DrawOperation, NeighbourSmallFont, "  ÿ%4.1u", *command.bibNumber);
    else
        tab_g_printf(int(type), 0, y, DrawOperation, NeighbourSmallFont, "  ÿ----");
    // With nothing to refresh, no cyclic function will redraw the band, so the channel is reset
    // and the whole band cleared.
    if (runCyclicFunction(command, type, line, LineRefresher::of(this, &CyclicDisplayboard::refreshGraphicPrevNext), 0,
                          PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true)
        == NothingToRefresh) {
        resetBoard(int(PageProtocol::TrackOneChannel));
        tab_g_resetrect(int(type), 0, bandTop(line), WholeBandWidth, BoardGeometry::GridRowHeight, DrawOperation);
        invalidateLines(line, true, true, true);
    }
    // The name is written after the possible clearing and therefore stands in both cases. Its y is
    // given as the offset of the small row, while the line goes in through the slot number.
    getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3 + AthleteNeighbourSubLine),
                   NeighbourSmallFont, type, NeighbourNameX, SmallRowHeight, NeighbourNameLayout, NeighbourNameWidth,
                   NeighbourNameBesideNation, false, NeighbourNameClearWidth, DrawOperation, nullptr, false);
}

// The board type is set on the copy of the command when the caller left it open, since the drawing
// methods below take it from there. Queries return their answer directly; drawing and clearing
// codes end in the empty result.
QVariant AvailableDisplayboards::pageTimePrevNext(DisplayboardCommand command, uint line)
{
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PELORA_BOARD;
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("2");
    case DisplayboardCommand::GET_NAME:
        return QCoreApplication::translate("AvailableDisplayboards", "Time + prev + next");
    case DisplayboardCommand::GET_SAMPLE:
        return QCoreApplication::translate("AvailableDisplayboards", "Num Time Name + prev + next");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return firstRankRowSample();
    case DisplayboardCommand::GET_PROGRAMS:
        return rankedOnCourseProgramTypes();
    case DisplayboardCommand::CHECK_COUNT:
        addToPageCount();
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        renderTimePrevNext(command, line);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
    // All three clearing codes blank the whole band, names included. The time to beat is requested
    // anew before the channel is reset.
    case DisplayboardCommand::CLEAR_NO_NAME:
        requestTimeToBeat();
        resetBoard(int(PageProtocol::TrackOneChannel));
        tab_g_resetrect(int(command.boardType), 0, bandTop(line), WholeBandWidth, BoardGeometry::GridRowHeight,
                        BlankOperation);
        invalidateLines(line, true, true, true);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startTimePrevNext(command, line);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

// --- "Previous in rank" (id 73) and "Next in rank" (id 74) ---

QVariant AvailableDisplayboards::serveNeighbourLine(DisplayboardCommand command, uint line, bool next)
{
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return PageProtocol::panneroBoardName();
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("4");
    case DisplayboardCommand::GET_NAME:
        return next ? QCoreApplication::translate("AvailableDisplayboards", "Next in rank")
                    : QCoreApplication::translate("AvailableDisplayboards", "Previous in rank");
    case DisplayboardCommand::GET_SAMPLE:
        return neighbourSample(1, sampleText(NeighbourSampleLength, raceTimePrecision(), isTimeWithoutPoint()));
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::staticKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return QStringLiteral("");
    case DisplayboardCommand::GET_PROGRAMS:
        return rankedOnCourseProgramTypes();
    case DisplayboardCommand::CHECK_COUNT:
        addToPageCount();
        break;
    // The lookup is the same as for the three-row page, but only one neighbour is drawn. If he is
    // missing, an empty row goes to the drawing method, which is called all the same.
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME: {
        const Neighbours rows = neighboursOf(command);
        if (next)
            showRankingLine(line, 0, rows.next, NeighbourTextBoard, NeighbourTextFont, rows.own, BlankOperation);
        else
            showRankingLineNoLarge(line, 0, rows.previous, NeighbourTextBoard, NeighbourTextFont, rows.own,
                                   BlankOperation);
        break;
    }
    case DisplayboardCommand::CLEAR:
    // CLEAR_DUAL_LANES is handled like CLEAR. CLEAR_ATHLETE has no case here and falls to the
    // default, which leaves the line untouched.
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        requestTimeToBeat();
        clearFullLine(line);
        invalidateLines(line, true, false, false);
        break;
    case DisplayboardCommand::START_RUNNING_TIME: {
        requestTimeToBeatOnStart(command);
        // Both refreshers must keep the same signature, or the conditional expression has no
        // common type and does not compile.
        const auto refresher =
            next ? &CyclicDisplayboard::refreshTextNextInRank : &CyclicDisplayboard::refreshTextPreviousInRank;
        if (runCyclicFunction(command, command.boardType, line, LineRefresher::of(this, refresher), 0,
                              PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true)
            == NothingToRefresh) {
            resetBoard(int(PageProtocol::TrackOneChannel));
            clearFullLine(line);
            invalidateLines(line, true, false, false);
        }
        break;
    }
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pagePreviousInRank(DisplayboardCommand command, uint line)
{
    return serveNeighbourLine(command, line, false);
}

QVariant AvailableDisplayboards::pageNextInRank(DisplayboardCommand command, uint line)
{
    return serveNeighbourLine(command, line, true);
}

// --- "Rank Num Time Name" (id 75) ---

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::rankNumTimeNameAnswers() const
{
    // The order is fixed by the answer structure: name, line count, sample, kind and programs. The
    // sample uses 123 to show all three rank places filled.
    return {QCoreApplication::translate("AvailableDisplayboards", "Rank Num Time Name"), QStringLiteral("4"),
            neighbourSample(123, sampleText(NeighbourSampleLength, raceTimePrecision(), isTimeWithoutPoint())),
            PageProtocol::staticKind(),
            PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                        RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
                                        RaceParameters::TrainingLightProgram})};
}

// Shared by showing and starting, so the name keeps its column and width when the line changes
// from running to finished. The text row has a single name, which takes slot line * 3.
void AvailableDisplayboards::writeRankNumTimeNameName(const DisplayboardCommand& command, uint line)
{
    getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3), NeighbourSmallFont,
                   NeighbourTextBoard, RankNumNameColumn, 0, 0, RankNumNameWidth, RankNumNameBesideNation, true,
                   RankNumNameWidth, BlankOperation, nullptr, false);
}

// Writes the time at its column first, as the same call also reports whether there is one. Rank,
// bib and name follow only when both time and bib exist.
void AvailableDisplayboards::renderRankNumTimeName(const DisplayboardCommand& command, uint line)
{
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 0, line, RankNumTimeColumn, boost::none, &result, nullptr, nullptr, nullptr);
    // A time without a bib is not left standing: the full line is cleared, including what the call
    // above has just written.
    if (!time || !hasBib(command)) {
        endChannelHold();
        clearFullLine(line);
        return;
    }
    pageRankAndNumber(command.bibNumber, command.logicalChannel, command.run, command.groupIndex, line, 0, 0, false,
                      command.programFlag);
    writeRankNumTimeNameName(command, line);
}

// Starts the running time and then writes bib and name. These two come last because the clearing
// in between would otherwise remove them.
void AvailableDisplayboards::startRankNumTimeName(const DisplayboardCommand& command, uint line)
{
    // The rules may be null for a race that is not swimming, so the pointer is tested before it is
    // asked for the first arrival.
    const SwimmingRules* swimming = swimmingRulesOf(race());
    const bool stoppedAtArrival = raceProgramType() == RaceParameters::SwimmingProgram && stopAfterFirstArrival()
                                  && swimming && swimming->hasFirstArrival();
    // Once the first swimmer has arrived and the time is to stop there, the short circuit skips
    // the cyclic function altogether. The line is not cleared then either; only bib and name are
    // written again.
    if (!stoppedAtArrival
        && runCyclicFunction(command, NeighbourTextBoard, line,
                             LineRefresher::of(this, &CyclicDisplayboard::refreshTextNameTime), RankNumTimeColumn,
                             PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true)
               == NothingToRefresh) {
        resetBoard(int(PageProtocol::TrackOneChannel));
        clearShortLine(line);
        invalidateLines(line, true, false, false);
    }
    writeFourPlaceBib(line, command.bibNumber, command.displayMode == Qiv3Enum::SHOW_GROUP);
    writeRankNumTimeNameName(command, line);
}

// The setup queries are answered first through the function passed here. Only when no answer comes
// back does the switch below draw or clear. No board type is rewritten, so a const reference is
// enough.
QVariant AvailableDisplayboards::pageRankNumTimeName(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::rankNumTimeNameAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        renderRankNumTimeName(command, line);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        resetBoard(int(PageProtocol::TrackOneChannel));
        clearFullLine(line);
        invalidateLines(line, true, false, false);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startRankNumTimeName(command, line);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

} // namespace Kx::Qiv3::UI

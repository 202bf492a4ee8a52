/*
 * Turns display commands into names, times, winner's marks and gaps on graphic boards, and answers
 * a board's queries about its pages. A page works on its own copy of the command, sets the graphic
 * board type, answers a query if there is one, and then draws, clears or starts a refresh. Board
 * index 0 stands for track 1 and index 1 for track 2, yet a single command carries the bibs and
 * statuses of both, so one command can redraw the whole band. Running times come from refreshers
 * armed on the track channels; the clear and stop commands decide whether such a refresher may go
 * on.
 */
#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"
#include "displayboard/pages/twotrackstatus.h"
#include "events/duallanes.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <QMutexLocker>

// The graphic pages of the dual-lane programs that show both tracks on one
// board line: names and times in two columns with the winner and the gap,
// the names alone, the large times, both tracks' times or laps one above the
// other; and one track's name, number and time.

namespace Kx::Qiv3::UI {

namespace {

using namespace TwoTrackStatus;
using namespace GraphicBand;

constexpr uint ResetTrack = 0;
constexpr int Column = BoardGeometry::GridModuleWidth;
constexpr int WideColumn = 2 * Column;
// Four grid modules: the large times and the large names use two double-width columns, and the
// large-time page wipes this whole width at once.
constexpr int WholeWideBand = 2 * WideColumn;
constexpr int RowHeight = BoardGeometry::GridRowHeight;
constexpr int TimeIndent = 8;
constexpr uint NameFont = 2;
constexpr uint LargeNameFont = 3;
constexpr uint LargeTimeFont = 4;
constexpr uint SampleLength = 14;
// The dual-lane workers' timers of track 1 and track 2.
constexpr uint FirstTrackTimer = 10;
constexpr uint SecondTrackTimer = 11;
// The winner's mark of the large times, in place of a time.
constexpr int FirstWinnerX = 60;
constexpr int SecondWinnerX = 240;
// The two tracks one above the other: the letter, the lap and the time.
constexpr int LapLabelX = 12;
constexpr int StackedTimeX = 35;
constexpr int StackedTimeWidth = 55;
// Reaches from the lap label to the end of the column, so one rectangle covers both the label and
// the lap time behind it.
constexpr int LapFieldWidth = Column - LapLabelX;
// One track's number and time.
constexpr int TrackTimeX = 10;

// In the two-column pages this separates the result from the interim state: once it holds, the
// faster track gets the winner's mark; before that its time is shown instead.
bool bothStopped(const DisplayboardCommand& command)
{
    return isSet(command.status1, StoppedTrack) && isSet(command.status2, StoppedTrack);
}

// Both timers have to be busy. With one of them idle the two-column pages do not compare interim
// times but fall back to the time of the track the command is about.
bool areTimersRunning()
{
    return !CyclicDisplayboard::isSoftwareTimerIdle(FirstTrackTimer)
           && !CyclicDisplayboard::isSoftwareTimerIdle(SecondTrackTimer);
}

// An index other than 1 falls back to track 1's timer.
uint boardSetTimer(uint boardIndex)
{
    return boardIndex == 1 ? SecondTrackTimer : FirstTrackTimer;
}

// A status of the other track that is empty or running keeps the refresh.
bool isEmptyOrRunning(const boost::optional<uint>& status)
{
    return !status || *status == RunningTrack;
}

} // namespace

// --- What the band pages share ---

AvailableDisplayboards::BandColumns AvailableDisplayboards::bandColumns(const DisplayboardCommand& command,
                                                                        int width) const
{
    // Track 1 stands left when the display track is red, otherwise the pair is swapped: with a
    // width of 80, track 1 then starts at x 80 and track 2 at 0. Drawing and clearing both have to
    // take their positions from here, or a clear would hit the other track's column.
    const bool redLeft = getDisplayTrack(command.status1, command.status2) == RedTrack;
    return redLeft ? BandColumns{0, width} : BandColumns{width, 0};
}

// An index above 1 also gets track 1's column, so a caller that must not draw for such an index
// has to reject it first.
int AvailableDisplayboards::boardSetX(const DisplayboardCommand& command, const BandColumns& columns)
{
    return command.boardIndex == 1 ? columns.second : columns.first;
}

void AvailableDisplayboards::flushGraphicBoard(uint boardType)
{
    tab_g_printf(int(boardType), 0, 0, 0, 0, "%s", "");
}

// Handles the board type and the second sample itself and hands the remaining queries to
// panneroAnswer. A page therefore fills one BandAnswers and need not look at the query code.
QVariant AvailableDisplayboards::twoTrackBandAnswer(uint code, const BandAnswers& answers) const
{
    if (code == DisplayboardCommand::GET_BOARD_TYPE)
        return QStringLiteral("Pelora");
    if (code == DisplayboardCommand::GET_SAMPLE_2)
        return answers.secondSample;
    return panneroAnswer(code, {answers.name, answers.lines, answers.sample, PageProtocol::dynamicKind(),
                                answers.programs});
}

// One sample for each track, joined without a separator; a length of 14 asks sampleText for 14
// twice.
QString AvailableDisplayboards::twoSamples(uint length) const
{
    return sampleText(length, raceTimePrecision(), false) + sampleText(length, raceTimePrecision(), false);
}

// Looks up both tracks by their bibs whatever the board index is. Either time can be empty, so
// callers test it before they dereference it.
AvailableDisplayboards::TrackTimes AvailableDisplayboards::trackTimesOf(const DisplayboardCommand& command, uint line)
{
    return {trackTimeOf(command, line, command.bibNumber1), trackTimeOf(command, line, command.bibNumber2)};
}

// Turns run times into totals in place. Both times must be set, because they are dereferenced
// without a test; writeNameTimeWinner checks that before it calls. Outside a parallel slalom
// without start, or when no total is shown, the times stay as they are.
void AvailableDisplayboards::addEarlierRunTotals(const DisplayboardCommand& command, TrackTimes& times) const
{
    const RunningRace* open = race();
    const DualLanes* lanes = dualLanesOf(open);
    if (!lanes || raceProgramType() != RaceParameters::ParallelSlalomProgram || !isStartNotPresentRace())
        return;
    // Run 1 has no earlier run, so its total is the run time itself.
    if (open->displayMode() != Qiv3Enum::SHOW_TOTAL || command.run == 1)
        return;
    *times.first += lanes->getTrackBaseTime(1);
    *times.second += lanes->getTrackBaseTime(2);
}

// Looks for an earlier run that counts towards the total. For run 3 it asks about runs 1 and 2 and
// stops at the first hit; for run 1 the loop never starts and the answer is false.
bool AvailableDisplayboards::isEarlierRunCounted(uint run) const
{
    const RunningRace* open = race();
    if (!open)
        return false;
    for (uint earlier = 1; earlier < run; ++earlier) {
        if (open->getRunsForTotal(int(earlier)))
            return true;
    }
    return false;
}

// Decides whether a SHOW_TIME_3 is drawn, and on success changes the command: the display mode
// becomes SHOW_MANCHE, so the drawing that follows must use this same command object. It declines
// when the mode is already the run or the forerunner, or when no earlier run counts, and then
// leaves the command untouched.
bool AvailableDisplayboards::isThirdTimeShownAsSecond(DisplayboardCommand& command) const
{
    if (command.displayMode == Qiv3Enum::SHOW_MANCHE || command.displayMode == Qiv3Enum::SHOW_FORERUNNER)
        return false;
    if (!isEarlierRunCounted(command.run))
        return false;
    command.displayMode = Qiv3Enum::SHOW_MANCHE;
    return true;
}

// Both tracks must be reset. The pair is then drawn on the command of board index 1, or on another
// index when track 2 is marked as having no athlete, since the drawing covers both tracks in one
// go. An empty second bib is not the same as that mark and does not pass.
bool AvailableDisplayboards::isTwoTrackAthleteShown(const DisplayboardCommand& command)
{
    if (!isSet(command.status1, ResetTrack) || !isSet(command.status2, ResetTrack))
        return false;
    return command.boardIndex == 1 || (command.bibNumber2 && *command.bibNumber2 == NoTrackAthlete);
}

// --- "Name Time G %c&%c" (id 104) ---

void AvailableDisplayboards::drawTwoTrackNames(const DisplayboardCommand& command, uint line, const NameColumns& names)
{
    const uint type = command.boardType;
    const BandColumns columns = bandColumns(command, names.width);
    getAthleteName(command.displayMode, command.bibNumber1, command.run, int(line * 3), names.font, type,
                   columns.first, 0, columns.first + names.secondOffset, names.width - names.nameCut,
                   names.secondWidth, true, names.width, DrawOperation, nullptr, false);
    getAthleteName(command.displayMode, command.bibNumber2, command.run, int(line * 3 + 1), names.font, type,
                   columns.second, 0, columns.second + names.secondOffset, names.width - names.nameCut,
                   names.secondWidth, true, names.width, DrawOperation, nullptr, false);
}

const AvailableDisplayboards::NameColumns& AvailableDisplayboards::nameTimeColumns()
{
    // Static because the function returns a reference, which has to stay valid after the call.
    static const NameColumns names{NameFont, Column, 64, 60, 0};
    return names;
}

// Fills the lower half row, below the names, in one of three ways: the result once both tracks
// have stopped, the interim comparison while both timers run, or else the single time of the
// command's track. The times come by value because earlier runs may be added to them.
// BlankOperation is not limited to erasing here: the last text or time of a sequence is written
// with it too.
void AvailableDisplayboards::writeNameTimeWinner(const DisplayboardCommand& command, uint line, TrackTimes times)
{
    const uint type = command.boardType;
    const BandColumns columns = bandColumns(command, Column);
    const int y = bandTop(line) + HalfRow;
    const uint precision = raceTimePrecision();
    const auto writeTime = [&](int x, qint64 ticks, uint operation, char sign) {
        writeField(type, x + TimeIndent, y, operation, precision, NameFont, 0, ticks, sign, boost::none);
    };
    if (bothStopped(command) && times.first && times.second) {
        // Has to come before the comparison, since totals can turn the result round: run times of
        // 50.10 and 50.35 with base times of 48.00 and 47.50 become 98.10 and 97.85, and the win
        // moves from track 1 to track 2.
        addEarlierRunTotals(command, times);
        tab_g_resetrect(int(type), 0, y, WholeBandWidth, HalfRow, DrawOperation);
        qint64 gap = 0;
        const int comparison = DateTime::compareTime(*times.first, *times.second, &gap);
        // A negative comparison means that track 1 is faster. With 50.10 against 50.35 the mark
        // goes into track 1's column and +0.25 into track 2's.
        if (comparison != 0) {
            const int winner = comparison < 0 ? columns.first : columns.second;
            const int loser = comparison < 0 ? columns.second : columns.first;
            drawBandText(type, winner + TimeIndent, y, DrawOperation, NameFont, tr(" Winner  "));
            writeTime(loser, gap, BlankOperation, '+');
        } else if (raceProgramType() == RaceParameters::ParallelSlalomProgram && isStartNotPresentRace()) {
            tab_g_resetrect(int(type), 0, y, WholeBandWidth, HalfRow, DrawOperation);
            drawBandText(type, columns.second + TimeIndent, y, BlankOperation, NameFont, tr("SAMETIME"));
        } else {
            writeTime(columns.first, *times.first, DrawOperation, '\0');
            writeTime(columns.second, *times.second, BlankOperation, '\0');
        }
        return;
    }
    // Interim state: nobody has won yet, so the faster track keeps its time on show and the other
    // gets the gap with a plus sign. Equal times are both written out, as a gap of zero would tell
    // nothing.
    if (areTimersRunning() && times.first && times.second) {
        qint64 gap = 0;
        const int comparison = DateTime::compareTime(*times.first, *times.second, &gap);
        if (comparison == 0) {
            tab_g_resetrect(int(type), 0, y, Column, HalfRow, DrawOperation);
            writeTime(columns.first, *times.first, DrawOperation, '\0');
            writeTime(columns.second, *times.second, BlankOperation, '\0');
            return;
        }
        const bool firstFaster = comparison < 0;
        writeTime(firstFaster ? columns.first : columns.second, firstFaster ? *times.first : *times.second,
                  DrawOperation, '\0');
        writeTime(firstFaster ? columns.second : columns.first, gap, BlankOperation, '+');
        return;
    }
    // No comparison is possible, so the half row is wiped and at most one time is written. With a
    // board index above 1, or without a time of its own track, the row stays wiped.
    tab_g_resetrect(int(type), 0, y, WholeBandWidth, HalfRow, DrawOperation);
    const boost::optional<qint64>& own = command.boardIndex == 1 ? times.second : times.first;
    if (command.boardIndex > 1 || !own)
        return;
    const int x = boardSetX(command, columns);
    // The winner of the program's gap display shows a time of zero.
    if (*own == 0)
        drawBandText(type, x + TimeIndent, y, BlankOperation, NameFont, tr(" Winner  "));
    else
        writeTime(x, *own, BlankOperation, '\0');
}

// Shows the plain times of both tracks, with no winner or gap. The half row is wiped first, so a
// track without a time ends up with an empty field and not with its former value.
void AvailableDisplayboards::writeNameTimeTimes(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const BandColumns columns = bandColumns(command, Column);
    const int y = bandTop(line) + HalfRow;
    const TrackTimes times = trackTimesOf(command, line);
    tab_g_resetrect(int(type), 0, y, WholeBandWidth, HalfRow, DrawOperation);
    if (!times.first && !times.second) {
        flushGraphicBoard(type);
        return;
    }
    if (times.first)
        writeField(type, columns.first + TimeIndent, y, BlankOperation, raceTimePrecision(), NameFont, 0,
                   *times.first, '\0', boost::none);
    if (times.second)
        writeField(type, columns.second + TimeIndent, y, BlankOperation, raceTimePrecision(), NameFont, 0,
                   *times.second, '\0', boost::none);
}

// Wipes the full row height of one track's column, name included, and then invalidates the line
// for that board set. An index above 1 wipes track 1's column but sets neither board set's flag.
void AvailableDisplayboards::blankBoardSetColumn(const DisplayboardCommand& command, uint line,
                                                 const BandColumns& columns, int width)
{
    const int x = boardSetX(command, columns);
    tab_g_resetrect(int(command.boardType), x, bandTop(line), width, RowHeight, BlankOperation);
    invalidateLines(line, command.boardIndex == 0, command.boardIndex == 1, false);
}

// Serves the clear and stop commands that the two-column pages have in common. True means the
// command is finished and the page must return; false leaves it to the page's own switch.
// CLEAR_TRACK is not among them, because what it erases differs from page to page.
bool AvailableDisplayboards::serveTwoTrackClears(const DisplayboardCommand& command, uint line,
                                                 const BandColumns& columns, int columnWidth)
{
    switch (command.code) {
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // The refresh is dealt with before the column is wiped; a refresher stopped only
        // afterwards could still write into the blank column.
        applyTwoTrackStopRule(command);
        blankBoardSetColumn(command, line, columns, columnWidth);
        return true;
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        stopBothTrackRefreshes();
        blankBoardSetColumn(command, line, columns, columnWidth);
        return true;
    case DisplayboardCommand::RESET_RUNNING:
        // Ends the refresh but leaves what is on the board, unlike the clears above.
        stopBothTrackRefreshes();
        return true;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        applyTwoTrackStopRule(command);
        return true;
    default:
        return false;
    }
}

// Starts the running times of a band and prepares its area. One refresher on track 1's channel
// serves both tracks, whichever of them the command is about. It reports nothing back, so a caller
// goes on in the same way whether or not a refresher was armed.
void AvailableDisplayboards::startTwoTrackBand(const DisplayboardCommand& command, uint line,
                                               void (CyclicDisplayboard::*refresher)(uint), const BandColumns& columns,
                                               const BandStart& start)
{
    const uint type = command.boardType;
    const uint armed = runCyclicFunction(command, type, line, LineRefresher::of(this, refresher), 0,
                                         PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
    const int x = boardSetX(command, columns);
    const int y = bandTop(line) + start.rowOffset;
    // Without anything to refresh, a refresher still active from before must not go on, and the
    // column of this track is emptied.
    if (armed == NothingToRefresh) {
        stopBothTrackRefreshes();
        blankBoardSetColumn(command, line, columns, start.columnWidth);
        return;
    }
    // A kept refresher is already drawing into this area, so wiping it again would serve no
    // purpose. The exception is a SHOW_TIME as the board set's current command: then a standing
    // time has to be removed first.
    const bool timeShown = currentCommand(int(command.boardIndex)).code == DisplayboardCommand::SHOW_TIME;
    if (armed == RefresherKept && !timeShown)
        return;
    // With this track's timer idle both columns are wiped. Once it is busy just its own column is,
    // which leaves the other track's time on the board.
    if (isSoftwareTimerIdle(boardSetTimer(command.boardIndex)))
        tab_g_resetrect(int(type), 0, y, 2 * start.columnWidth, start.height, DrawOperation);
    else
        tab_g_resetrect(int(type), x, y, start.columnWidth, start.height, DrawOperation);
}

// Names in the upper half row, times in the lower one. The command is taken by value because its
// board type, code and display mode may be changed on the way to the drawing methods.
QVariant AvailableDisplayboards::pageTwoTrackNameTime(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (isPanneroQuery(command.code)) {
        BandAnswers answers;
        answers.name = withTrackLetters(tr("Name Time G %c&%c"));
        answers.lines = QStringLiteral("2");
        answers.sample = withTrackLetters(tr("Name %c & Name %c"));
        answers.secondSample = twoSamples(SampleLength);
        answers.programs = namedTrackPrograms();
        return twoTrackBandAnswer(command.code, answers);
    }
    // Invalidates the line for both board sets before the command is served, whichever of the two
    // it belongs to.
    if (isDualTimerRally())
        invalidateLines(line, true, true, false);
    const DualLanes* lanes = dualLanesOf(race());
    const bool timeOnly =
        command.code == DisplayboardCommand::SHOW_TIME || command.code == DisplayboardCommand::SHOW_TIME_3;
    // When the race shows no gap for this run, a stop time is served as SHOW_TIME_2 and both
    // tracks get plain times. A SHOW_TIME_3 changed here also skips the test for a counted earlier
    // run, so the change must come before the switch.
    if (lanes && !lanes->isShowGap(int(command.run)) && command.logicalChannel == Qiv3Enum::QSTOP && timeOnly)
        command.code = DisplayboardCommand::SHOW_TIME_2;
    if (serveTwoTrackClears(command, line, bandColumns(command, Column), Column))
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_HALF:
        drawTwoTrackNames(command, line, nameTimeColumns());
        writeNameTimeWinner(command, line, trackTimesOf(command, line));
        break;
    case DisplayboardCommand::SHOW_TIME_2:
        writeNameTimeTimes(command, line);
        break;
    case DisplayboardCommand::SHOW_TIME_3:
        // The test also switches the command to the run's own display mode, which the time lookup
        // in the next call then sees.
        if (isThirdTimeShownAsSecond(command))
            writeNameTimeTimes(command, line);
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
        if (isTwoTrackAthleteShown(command)) {
            drawTwoTrackNames(command, line, nameTimeColumns());
            writeNameTimeTimes(command, line);
        }
        break;
    case DisplayboardCommand::CLEAR_TRACK:
        // Erases the times of both tracks and leaves the names standing.
        tab_g_resetrect(int(command.boardType), 0, bandTop(line) + HalfRow, WholeBandWidth, HalfRow, BlankOperation);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startTwoTrackBand(command, line, &CyclicDisplayboard::refreshTwoTrackNameTime, bandColumns(command, Column),
                          {Column, HalfRow, HalfRow});
        // Drawn after the band has been prepared, because that step may have blanked a whole
        // column, name included.
        drawTwoTrackNames(command, line, nameTimeColumns());
        break;
    default:
        break;
    }
    return {};
}

// --- "Name %s & %s" (id 105) ---

const AvailableDisplayboards::NameColumns& AvailableDisplayboards::namesOnlyColumns()
{
    // Static for the same reason as nameTimeColumns: callers hold a reference to it.
    static const NameColumns names{LargeNameFont, WideColumn, 105, 100, 30};
    return names;
}

QVariant AvailableDisplayboards::pageTwoTrackNames(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (isPanneroQuery(command.code)) {
        BandAnswers answers;
        // A translation has to keep exactly two %s, filled in the order of the track colours. The
        // temporary byte arrays live until the end of this full expression, so their pointers stay
        // valid during the call.
        answers.name = QString::asprintf(tr("Name %s & %s").toUtf8().constData(),
                                         trackColorName(0).toUtf8().constData(),
                                         trackColorName(1).toUtf8().constData());
        answers.lines = QStringLiteral("4");
        answers.sample = withTrackLetters(tr("Name %c & Name %c"));
        answers.secondSample = tr("(Graphic)");
        answers.programs =
            PageProtocol::programTypes({RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram});
        return twoTrackBandAnswer(command.code, answers);
    }
    if (serveTwoTrackClears(command, line, bandColumns(command, WideColumn), WideColumn))
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
        // Board index 0 already draws both names, so index 1 is passed over unless track 1 is
        // marked as having no athlete. An empty first bib does not count as that mark.
        if (command.boardIndex == 1 && !(command.bibNumber1 && *command.bibNumber1 == NoTrackAthlete))
            break;
        [[fallthrough]];
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_3:
        drawTwoTrackNames(command, line, namesOnlyColumns());
        flushGraphicBoard(command.boardType);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // The names do not change while the tracks run.
        startTwoTrackBand(command, line, &CyclicDisplayboard::refreshNothing, bandColumns(command, WideColumn),
                          {WideColumn, 0, RowHeight});
        // The refresher draws nothing on this page, so the names have to be put on the board here.
        drawTwoTrackNames(command, line, namesOnlyColumns());
        break;
    default:
        break;
    }
    return {};
}

// --- "Time G %c & %c" (id 106) ---

void AvailableDisplayboards::writeLargeTimes(const DisplayboardCommand& command, uint line)
{
    // Same three cases as writeNameTimeWinner, but over the full row height, at fixed places, and
    // without adding earlier runs to the times.
    const uint type = command.boardType;
    const int y = bandTop(line);
    const uint precision = raceTimePrecision();
    const TrackTimes times = trackTimesOf(command, line);
    const int xs[] = {0, WideColumn};
    const int winnerXs[] = {FirstWinnerX, SecondWinnerX};
    const auto writeTime = [&](int track, qint64 ticks, uint operation, char sign) {
        writeField(type, xs[track], y, operation, precision, LargeTimeFont, 0, ticks, sign, boost::none);
    };
    const bool slalomWithoutStart =
        raceProgramType() == RaceParameters::ParallelSlalomProgram && isStartNotPresentRace();
    tab_g_resetrect(int(type), 0, y, WholeWideBand, RowHeight, DrawOperation);
    // Both times alone are not enough: the tracks must also have stopped together or have both
    // timers running. Otherwise only the time of the command's own track is considered further
    // down.
    const bool compared = times.first && times.second && (bothStopped(command) || areTimersRunning());
    if (compared) {
        qint64 gap = 0;
        const int comparison = DateTime::compareTime(*times.first, *times.second, &gap);
        // Index into the position arrays, 0 for track 1 and 1 for track 2. It means nothing for
        // equal times, which return before it is used.
        const int faster = comparison < 0 ? 0 : 1;
        if (comparison == 0) {
            // A finished parallel slalom without start announces a tie with one text in the
            // right-hand column; other ties show both times.
            if (bothStopped(command) && slalomWithoutStart) {
                drawBandText(type, WideColumn, y, BlankOperation, LargeNameFont, tr("SAMETIME"));
                return;
            }
            if (!bothStopped(command))
                tab_g_resetrect(int(type), 0, y, WideColumn, RowHeight, DrawOperation);
            writeTime(0, *times.first, DrawOperation, '\0');
            writeTime(1, *times.second, BlankOperation, '\0');
            return;
        }
        if (bothStopped(command))
            drawBandText(type, winnerXs[faster], y, DrawOperation, LargeNameFont, tr("WINNER"));
        else
            writeTime(faster, faster == 0 ? *times.first : *times.second, DrawOperation, '\0');
        // One minus the faster index is the other track: if track 2 is faster, index 1, the gap
        // goes to index 0 on the left.
        writeTime(1 - faster, gap, BlankOperation, '+');
        return;
    }
    // Besides having no track of its own, a higher index would run past the two entries of the
    // position array used below.
    if (command.boardIndex > 1)
        return;
    const int own = int(command.boardIndex);
    const boost::optional<qint64>& time = own == 0 ? times.first : times.second;
    const boost::optional<uint>& other = own == 0 ? command.status2 : command.status1;
    // A single time needs a known status of the other track. In a parallel slalom without start it
    // is also held back while the other track is still running; the row stays wiped in these
    // cases.
    if (!time || !other || (slalomWithoutStart && *other == RunningTrack))
        return;
    if (*time == 0)
        drawBandText(type, winnerXs[own], y, BlankOperation, LargeNameFont, tr("WINNER"));
    else
        writeTime(own, *time, BlankOperation, '\0');
}

// Plain times for both tracks without a comparison. A missing time leaves its half of the row
// empty, and the closing flush runs even when neither track has one.
void AvailableDisplayboards::writeLargeTimesOnly(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const TrackTimes times = trackTimesOf(command, line);
    tab_g_resetrect(int(type), 0, bandTop(line), WholeWideBand, RowHeight, DrawOperation);
    if (times.first)
        writeField(type, 0, bandTop(line), BlankOperation, raceTimePrecision(), LargeTimeFont, 0, *times.first, '\0',
                   boost::none);
    if (times.second)
        writeField(type, WideColumn, bandTop(line), BlankOperation, raceTimePrecision(), LargeTimeFont, 0,
                   *times.second, '\0', boost::none);
    flushGraphicBoard(type);
}

QVariant AvailableDisplayboards::pageTwoTrackTimeBig(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (isPanneroQuery(command.code)) {
        BandAnswers answers;
        // Outside a dual-lane race the page answers with an empty name.
        answers.name = isDualLaneRace() ? withTrackLetters(tr("Time G %c & %c")) : QString();
        answers.lines = QStringLiteral("4");
        answers.sample = twoSamples(SampleLength);
        answers.secondSample = tr("(Graphic)");
        answers.programs = namedTrackPrograms();
        return twoTrackBandAnswer(command.code, answers);
    }
    // The columns stand still: track 1 always on the left.
    const BandColumns fixed{0, WideColumn};
    // Served before the shared clears, which do not know this command; it wipes both tracks
    // whatever the board index is.
    if (command.code == DisplayboardCommand::CLEAR_TRACK) {
        tab_g_resetrect(int(command.boardType), 0, bandTop(line), WholeWideBand, RowHeight, BlankOperation);
        return {};
    }
    if (serveTwoTrackClears(command, line, fixed, WideColumn))
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_HALF:
        writeLargeTimes(command, line);
        break;
    case DisplayboardCommand::SHOW_TIME_2:
        writeLargeTimesOnly(command, line);
        break;
    case DisplayboardCommand::SHOW_TIME_3:
        if (isThirdTimeShownAsSecond(command))
            writeLargeTimesOnly(command, line);
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
        if (isTwoTrackAthleteShown(command))
            writeLargeTimesOnly(command, line);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // The fixed columns go in here as well, so the wiped area matches the places where
        // writeLargeTimes puts the tracks, whatever colour is on the left.
        startTwoTrackBand(command, line, &CyclicDisplayboard::refreshDualTwoFieldsWide, fixed,
                          {WideColumn, 0, RowHeight});
        break;
    default:
        break;
    }
    return {};
}

// --- "Name TimeG %c Track" (id 107) ---

void AvailableDisplayboards::writeTrackNameTime(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    const bool second = command.boardIndex == 1;
    const boost::optional<uint>& bib = second ? command.bibNumber2 : command.bibNumber1;
    // The name goes into the second column, as the first one is kept for the time or the winner's
    // mark. It is drawn even when the track has no time yet.
    getAthleteName(command.displayMode, bib, command.run, int(line * 3), NameFont, type, Column, 0, Column + 64,
                   Column, 60, true, Column, DrawOperation, nullptr, false);
    const TrackTimes times = trackTimesOf(command, line);
    const boost::optional<qint64>& own = second ? times.second : times.first;
    tab_g_resetrect(int(type), 0, y, Column, RowHeight, DrawOperation);
    if (!own)
        return;
    // Stays zero unless both tracks have stopped with a time. Zero means neither won nor lost, so
    // an unfinished pair and a tie both end in the track's own time.
    int comparison = 0;
    qint64 gap = 0;
    {
        // The inner block limits the lock to the comparison; it is released before anything is
        // drawn.
        QMutexLocker lock(&boardMutex());
        if (bothStopped(command) && times.first && times.second)
            comparison = DateTime::compareTime(*times.first, *times.second, &gap);
    }
    // The sign is seen from track 1 and has to be turned round for track 2. With 31.20 against
    // 30.90 the comparison is positive: track 2 gets the winner's mark, while track 1 would show
    // +0.30.
    const bool won = second ? comparison > 0 : comparison < 0;
    const bool lost = second ? comparison < 0 : comparison > 0;
    if (won)
        drawBandText(type, FirstWinnerX, y, DrawOperation, LargeNameFont, tr("WINNER"));
    else if (lost)
        writeField(type, 0, y, BlankOperation, raceTimePrecision(), LargeTimeFont, 0, gap, '+', boost::none);
    else
        writeField(type, 0, y, BlankOperation, raceTimePrecision(), LargeTimeFont, 0, *own, '\0', boost::none);
}

// Splits the commands between the board sets: queries, SHOW_TIME_2 and SHOW_TIME_3 are served for
// index 0, the others for index 1. Without this split the two sets would overwrite each other in
// the same row.
QVariant AvailableDisplayboards::pageTrackNameTime(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (isPanneroQuery(command.code)) {
        if (command.boardIndex != 0)
            return {};
        BandAnswers answers;
        answers.name = isDualLaneRace() ? PageProtocol::withTrackLetter(tr("Name TimeG %c Track"), trackColorLetter(1))
                                        : tr("Graphic Time");
        answers.lines = QStringLiteral("2");
        answers.sample = sampleText(27, raceTimePrecision(), false);
        answers.secondSample = PageProtocol::withText(tr("(Graphic %s Track)"), trackColorName(1));
        answers.programs =
            PageProtocol::programTypes({RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram});
        return twoTrackBandAnswer(command.code, answers);
    }
    const uint type = command.boardType;
    const int y = bandTop(line);
    if (command.code == DisplayboardCommand::SHOW_TIME_2 || command.code == DisplayboardCommand::SHOW_TIME_3) {
        // For SHOW_TIME_2 the test on the right is skipped, so the display mode stays as it came;
        // for SHOW_TIME_3 it must pass and sets the mode to the run.
        if (command.boardIndex == 0
            && (command.code == DisplayboardCommand::SHOW_TIME_2 || isThirdTimeShownAsSecond(command)))
            writeTrackNameTime(command, line);
        return {};
    }
    if (command.boardIndex != 1)
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_HALF:
        writeTrackNameTime(command, line);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // This page arms two refreshers, one on each track's channel, unlike the two-column pages,
        // where a single one serves both tracks.
        runCyclicFunction(command, type, line, LineRefresher::of(this, &CyclicDisplayboard::refreshGraphicTime), 0,
                          PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
        runCyclicFunction(command, type, line, LineRefresher::of(this, &CyclicDisplayboard::refreshTimeTrackFont4), 0,
                          PageProtocol::TrackTwoChannel, PageProtocol::TrackTwoCyclicEvent, true);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // If the command is about the other track, the refresh on track 2's channel goes on; the
        // row is blanked in either case.
        if (!isAboutOtherTrack(command, true))
            resetBoard(int(PageProtocol::TrackTwoChannel));
        tab_g_resetrect(int(type), 0, y, WholeBandWidth, RowHeight, BlankOperation);
        break;
    case DisplayboardCommand::CLEAR_TRACK:
        tab_g_resetrect(int(type), 0, y, WholeBandWidth, RowHeight, BlankOperation);
        break;
    case DisplayboardCommand::RESET_RUNNING:
        resetBoard(int(PageProtocol::TrackTwoChannel));
        break;
    default:
        break;
    }
    return {};
}

// --- "%c & %c" (id 225) and "LAP %c & %c" (id 226) ---

void AvailableDisplayboards::drawStackedLetters(uint boardType, uint line)
{
    // Track 1's letter stands in the upper half row and track 2's in the lower one, the same order
    // the times follow.
    const int y = bandTop(line);
    tab_g_printf(int(boardType), 0, y, DrawOperation, NameFont, "%c", trackColorLetter(0));
    tab_g_printf(int(boardType), 0, y + HalfRow, DrawOperation, NameFont, "%c", trackColorLetter(1));
}

// Writes both tracks on any command, one half row each, showing either the time or the lap with
// its lap time. A track without a value is skipped, not erased. All fields are written with
// DrawOperation and one flush follows at the end.
void AvailableDisplayboards::writeStackedTracks(const DisplayboardCommand& command, uint line, bool laps)
{
    const uint type = command.boardType;
    drawStackedLetters(type, line);
    const RunningRace* open = race();
    for (const int track : {0, 1}) {
        // The time lookup works with a single bib, so each track gets its own copy of the command
        // with its bib filled in. The board type is changed in the copy alone; the fields are
        // still written to the type saved above.
        DisplayboardCommand shown = command;
        shown.bibNumber = track == 0 ? command.bibNumber1 : command.bibNumber2;
        shown.boardType = DisplayboardCommand::SERIAL_OUTPUT_BOARD;
        const BandTime found = bandTimeOf(shown, line);
        const int y = bandTop(line) + track * HalfRow;
        if (!laps) {
            if (found.time)
                writeField(type, StackedTimeX, y, DrawOperation, raceTimePrecision(), NameFont, StackedTimeWidth,
                           *found.time, '\0', boost::none);
            continue;
        }
        if (!found.result.lapTime)
            continue;
        // The label is a format as well as a text: a translation must keep %-2u exactly, because
        // it is both searched for literally and used for printing the number.
        QString label = tr("L%-2u", "Lap");
        if (command.code == DisplayboardCommand::SHOW_ATHLETE) {
            // There is no lap to name yet when an athlete is announced. Two blanks replace the
            // number, so the label keeps the width it has with a lap.
            label.replace(QStringLiteral("%-2u"), QStringLiteral("  "));
        } else {
            const bool atStop = found.result.logicalChannel == Qiv3Enum::QSTOP;
            // At the finish the number comes from the race's lapToBeStop, otherwise from the
            // result. Padding to two places keeps the label width steady: lap 7 gives "L7 " and
            // lap 12 gives "L12".
            const uint lap = atStop && open ? open->lapToBeStop() : found.result.lapNumber;
            label = QString::asprintf(label.toUtf8().constData(), lap);
        }
        drawBandText(type, LapLabelX, y, DrawOperation, NameFont, label);
        writeField(type, StackedTimeX, y, DrawOperation, raceTimePrecision(), NameFont, StackedTimeWidth,
                   *found.result.lapTime, '\0', boost::none);
    }
    flushGraphicBoard(type);
}

// The track number doubles as the half-row offset, so it must be 0 or 1; callers reject higher
// board indices first. The rectangle starts to the right of the track letter, which stays on the
// board.
void AvailableDisplayboards::clearStackedTrack(uint boardType, uint line, int track, bool laps)
{
    const int x = laps ? LapLabelX : StackedTimeX;
    const int width = laps ? LapFieldWidth : StackedTimeWidth;
    tab_g_resetrect(int(boardType), x, bandTop(line) + track * HalfRow, width, HalfRow, BlankOperation);
}

// Both tracks share the refresher on track 1's channel, so it may end only when the other track
// has a status and is no longer running. If track 1 stops while track 2 still runs, nothing is
// reset and track 2's time keeps moving.
void AvailableDisplayboards::applyStackedStopRule(const DisplayboardCommand& command)
{
    if (command.boardIndex == 0 && !isEmptyOrRunning(command.status2)) {
        resetBoard(int(PageProtocol::TrackOneChannel));
    } else if (command.boardIndex == 1 && !isEmptyOrRunning(command.status1)) {
        // Track 2 finishing last ends its own channel and also the shared refresher, which sits on
        // track 1's channel.
        resetBoard(int(PageProtocol::TrackTwoChannel));
        resetBoard(int(PageProtocol::TrackOneChannel));
    }
}

// Serves two pages that differ in the laps flag. The lap variant arms no refresher, so its clear
// and stop commands leave the channels alone and just erase, or do nothing.
QVariant AvailableDisplayboards::serveStackedTracks(DisplayboardCommand command, uint line, bool laps)
{
    command.boardType = graphicBoardType(command);
    if (isPanneroQuery(command.code)) {
        BandAnswers answers;
        answers.name = withTrackLetters(laps ? tr("LAP %c & %c") : QStringLiteral("%c & %c"));
        answers.lines = QStringLiteral("1");
        const QString sample = sampleText(11, raceTimePrecision(), false);
        answers.sample = laps ? PageProtocol::withText(tr("T %s", "Time"), sample)
                              : QString::asprintf("T %s", sample.toUtf8().constData());
        answers.secondSample = answers.name;
        answers.programs = laps ? PageProtocol::programTypes({RaceParameters::ParallelSlalomProgram,
                                                               RaceParameters::DualTimerProgram})
                                : namedTrackPrograms();
        return twoTrackBandAnswer(command.code, answers);
    }
    const uint type = command.boardType;
    const int y = bandTop(line);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        writeStackedTracks(command, line, laps);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        if (laps)
            break;
        // With nothing to refresh, the time fields of both tracks are emptied in one rectangle,
        // which starts behind the letters.
        if (runCyclicFunction(command, type, line, LineRefresher::of(this, &CyclicDisplayboard::refreshDualTwoLines),
                              0, PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true)
            == NothingToRefresh)
            tab_g_resetrect(int(type), StackedTimeX, y, StackedTimeWidth, RowHeight, BlankOperation);
        // Drawn whether or not a refresher was armed, so the board shows which half row belongs to
        // which track.
        drawStackedLetters(type, line);
        break;
    case DisplayboardCommand::CLEAR_TRACK:
        if (command.boardIndex <= 1)
            clearStackedTrack(type, line, int(command.boardIndex), laps);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        if (command.boardIndex > 1)
            break;
        if (!laps)
            applyStackedStopRule(command);
        clearStackedTrack(type, line, int(command.boardIndex), laps);
        break;
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        if (!laps)
            resetBoard(int(command.boardIndex));
        // Wipes the row from x 0, so the letters go too, unlike the clears for a single track.
        tab_g_resetrect(int(type), 0, y, Column, RowHeight, BlankOperation);
        break;
    case DisplayboardCommand::RESET_RUNNING:
        if (!laps)
            stopBothTrackRefreshes();
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        if (!laps)
            applyStackedStopRule(command);
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageTwoTracks(DisplayboardCommand command, uint line)
{
    return serveStackedTracks(command, line, false);
}

QVariant AvailableDisplayboards::pageLapTwoTracks(DisplayboardCommand command, uint line)
{
    return serveStackedTracks(command, line, true);
}

// --- "Num TimeG %c Track" (ids 311 and 313) ---

void AvailableDisplayboards::writeTrackNumberTime(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    // Both forms have the same length: bib 7 is padded to five places, and a missing bib gives
    // five blanks, so a shorter or absent number overwrites the digits of the one before.
    const QString digits =
        hasBib(command) ? QString::asprintf("ÿ%5.1uÿ", *command.bibNumber) : QStringLiteral("ÿ     ÿ");
    drawBandText(type, 0, y, DrawOperation, NameFont, tr("N", "Number") + digits);
}

// Serves the number-and-time page of either track; the flag picks the board set, the channel, the
// letter and the refresher together, which have to match for the right track to be shown and
// stopped.
QVariant AvailableDisplayboards::serveTrackNumberTime(DisplayboardCommand command, uint line, bool secondTrack)
{
    const uint boardSet = secondTrack ? 1 : 0;
    const int channel = int(secondTrack ? PageProtocol::TrackTwoChannel : PageProtocol::TrackOneChannel);
    command.boardType = graphicBoardType(command);
    if (isPanneroQuery(command.code)) {
        // Queries are answered for index 0 on both pages, also on the one for track 2, so this has
        // to come before the board set is checked below.
        if (command.boardIndex != 0)
            return {};
        BandAnswers answers;
        answers.name = PageProtocol::withTrackLetter(tr("Num TimeG %c Track"), trackColorLetter(boardSet));
        answers.lines = QStringLiteral("1");
        answers.sample = PageProtocol::withTrackLetter(tr("Num %c"), trackColorLetter(boardSet));
        answers.secondSample = sampleText(13, raceTimePrecision(), false);
        answers.programs =
            PageProtocol::programTypes({RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram});
        return twoTrackBandAnswer(command.code, answers);
    }
    // From here on, commands of the other track's board set are ignored.
    if (command.boardIndex != boardSet)
        return {};
    const uint type = command.boardType;
    const int y = bandTop(line);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2: {
        // Writes just the number in the upper half row; the time below it is handled separately,
        // and without a time that half is blanked so that no former value stays beside the new
        // number.
        writeTrackNumberTime(command, line);
        const BandTime found = bandTimeOf(command, line);
        if (found.time)
            writeField(type, TrackTimeX, y + HalfRow, BlankOperation, raceTimePrecision(), NameFont, 0, *found.time,
                       '\0', boost::none);
        else
            tab_g_resetrect(int(type), 0, y + HalfRow, Column, HalfRow, BlankOperation);
        break;
    }
    case DisplayboardCommand::START_RUNNING_TIME: {
        const auto refresher =
            secondTrack ? &CyclicDisplayboard::refreshGraphicTimeG2 : &CyclicDisplayboard::refreshGraphicTimeG;
        // Nothing could be armed: the channel is reset, the row wiped and the line invalidated for
        // board index 0.
        if (!armRefresh(command, line, refresher, secondTrack)) {
            resetBoard(channel);
            tab_g_resetrect(int(type), 0, y, Column, RowHeight, BlankOperation);
            invalidateLines(line, true, false, false);
        }
        // Comes after the wipe above, so the number is on the board even when no time is running.
        writeTrackNumberTime(command, line);
        break;
    }
    case DisplayboardCommand::CLEAR_TRACK:
        // Takes away the time and keeps the number in the upper half row.
        tab_g_resetrect(int(type), 0, y + HalfRow, Column, HalfRow, BlankOperation);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
        if (!(isDualLaneRace() && isSet(command.status1, RunningTrack)))
            resetBoard(channel);
        tab_g_resetrect(int(type), 0, y, Column, RowHeight, BlankOperation);
        break;
    case DisplayboardCommand::RESET_RUNNING:
    case DisplayboardCommand::STOP_RUNNING_TIME:
        // Ends the refresh without erasing, so the last drawn time stays visible.
        resetBoard(channel);
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageNumTimeGTrack1(DisplayboardCommand command, uint line)
{
    return serveTrackNumberTime(command, line, false);
}

QVariant AvailableDisplayboards::pageNumTimeGTrack2(DisplayboardCommand command, uint line)
{
    return serveTrackNumberTime(command, line, true);
}

} // namespace Kx::Qiv3::UI

/*
 * Serves the commands of the rolling rank pages: queries about the page, resets, clears and
 * drawing. A page method only fills in what sets it apart, such as offset, row count or names, and
 * passes it to one of three shared serve methods. A drawing reads the top position from
 * rankScrollTop(), adds the page's offset and writes the rows from there. The graphic pages also
 * keep the top they last scrolled to in boardPageState(line), under boardMutex(), so that a
 * repeated scroll to the same place isn't drawn twice; a clear sets it back to 0.
 */
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QCoreApplication>
#include <QScopeGuard>

// The rolling ranking: a window on the ranking that moves by itself. The
// running displayboard's scroll step moves the top position and sends a
// scroll on board set 1; every rolling page draws its ranks from there and
// reports how far it got, so that the next step goes on or starts again at
// the first position. The swimming pages show the athlete's time on board
// set 0 and the heat's rolling ranking on board set 1.

namespace Kx::Qiv3::UI {

namespace {

using namespace GraphicBand;

// The rank rows are drawn two modules wide, with the names.
constexpr uint RollingRowModules = 2;
// A text rank line of 36 characters.
constexpr uint RollingTextKind = 4;
constexpr uint RollingSampleLength = 9;
constexpr uint WideRollingSampleLength = 27;
constexpr uint RollingPublishFont = 0;
// The athlete's time on the swimming pages: large and narrow, or wide.
constexpr uint NarrowRollingTimeFont = 6;
constexpr int NarrowRollingTimeWidth = 90;
constexpr uint WideRollingTimeFont = 4;
constexpr int WideRollingTimeWidth = 0;

QVariant rollingProgramTypes()
{
    return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                       RaceParameters::SwimmingProgram, RaceParameters::ShowJumpingProgram,
                                       RaceParameters::TrainingLightProgram});
}

// Tells the drawing commands from the rest. An athlete shown or a running time started counts too,
// so the window is then redrawn at the current top. With any other code that gets this far, the
// band and line pages return an empty answer and leave the board as it is.
bool isRollingRender(uint code)
{
    switch (code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SCROLL_RANKING:
    case DisplayboardCommand::REFRESH_RANKING:
    case DisplayboardCommand::START_RUNNING_TIME:
        return true;
    default:
        return false;
    }
}

} // namespace

// --- What the rolling pages share ---

QString AvailableDisplayboards::firstRankRowSample() const
{
    return rankRowSample(1);
}

QString AvailableDisplayboards::rankRowSample(uint rank) const
{
    // The translated text is itself the printf format, so a translation must keep %u and then %s,
    // or asprintf() reads the wrong arguments. The temporary UTF-8 arrays live to the end of the
    // statement, which keeps the constData() pointers valid. Rank 5 gives "5 123 ", the sample
    // time and " Name".
    return QString::asprintf(
        QCoreApplication::translate("AvailableDisplayboards", "%u 123 %s Name").toUtf8().constData(), rank,
        sampleText(RollingSampleLength, raceTimePrecision(), false).toUtf8().constData());
}

// Decides whether the window has to be drawn and, for a scroll, records the new top, so ask once
// per command. Commands other than a scroll get true and leave the state alone. A scroll to top 3
// draws and stores 3; a second one to 3 returns false. After a clear the stored value is 0, so a
// scroll to any top but 0 is drawn.
bool AvailableDisplayboards::isRollingWindowDrawn(uint line, uint code, uint top)
{
    if (code != DisplayboardCommand::SCROLL_RANKING)
        return true;
    // Held to the end of the method: comparing and storing the top must be one step, or two calls
    // could both find it new.
    QMutexLocker board(&boardMutex());
    BoardPageState& state = boardPageState(line);
    if (state.shownTopPosition == top)
        return false;
    state.shownTopPosition = top;
    return true;
}

// Writes the ranks firstRank to firstRank + rows - 1 from top to bottom. Three rows take the
// smaller layout functions, another count the Medium or Large ones. A row that isn't drawn doesn't
// end the loop, so the rows below it still get their call. The wide flag reaches the lane lists
// only; the ranking gets RollingRowModules instead.
void AvailableDisplayboards::drawRollingRows(const DisplayboardCommand& command, uint line, uint firstRank,
                                             uint rows, bool wide, bool laneList)
{
    const bool scrolling = command.code == DisplayboardCommand::SCROLL_RANKING;
    const uint highest = maxScrollIndex();
    const uint type = graphicBoardType(command);
    for (uint row = 0; row < rows; ++row) {
        const uint rank = firstRank + row;
        bool drawn = false;
        if (laneList)
            drawn = rows == 3 ? showSwimmingLaneLines(command, rank, line, row, wide, DrawOperation, highest)
                              : showSwimmingLaneLinesLarge(command, rank, line, row, wide, DrawOperation, highest);
        else
            drawn = rows == 3 ? showRankPosition(type, rank, line, RollingRowModules, command.groupIndex, row,
                                                 DrawOperation, highest)
                              : showRankPositionMedium(type, rank, line, RollingRowModules, command.groupIndex, row,
                                                       DrawOperation, highest);
        // Only a scroll step reports its outcome here, row by row, so a plain redraw doesn't
        // advance the position. With ranks 10 to 12 and 12 not drawn, two advances are followed by
        // a restart.
        if (!scrolling)
            continue;
        if (drawn)
            advanceRankScrollNextStart();
        else
            restartRankScroll();
    }
    tab_g_printf(int(type), 0, 0, BlankOperation, RollingPublishFont, "%s", "");
}

// Restarts the scroll when nothing follows the window. rankAfter is the first rank below it: top
// 1, offset 2 and two rows show ranks 3 and 4 and ask for rank 5. Callers run this after
// drawRollingRows(), so a restart here follows the advances reported there, and they run it even
// when the window wasn't redrawn.
void AvailableDisplayboards::checkRollingEnd(const DisplayboardCommand& command, uint rankAfter)
{
    if (!isRankShown(rankAfter, command.groupIndex))
        restartRankScroll();
}

// Puts a line back to its starting state on a clear. A scroll top of 0 stays 0 and isn't raised to
// 1. The stored top goes to 0 so that the next scroll to 1 counts as new and is drawn, even if 1
// was the last one shown.
void AvailableDisplayboards::restartRollingOnClear(uint line)
{
    if (rankScrollTop() != 0)
        setRankScroll(1, 1);
    QMutexLocker board(&boardMutex());
    boardPageState(line).shownTopPosition = 0;
}

// --- The rolling windows of the graphic boards (ids 64 to 68) ---

QVariant AvailableDisplayboards::serveRollingRankBand(DisplayboardCommand command, uint line,
                                                      const RollingBand& band)
{
    // The command is taken by value so that this default reaches graphicBoardType() and the
    // drawing calls without changing the caller's command.
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PELORA_BOARD;
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("2");
    case DisplayboardCommand::GET_NAME:
    case DisplayboardCommand::GET_SAMPLE:
        return band.name;
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::staticKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return rankRowSample(band.sampleRank);
    case DisplayboardCommand::GET_PROGRAMS:
        return rollingProgramTypes();
    case DisplayboardCommand::CHECK_RESET:
        setRankScroll(1, 1);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        restartRollingOnClear(line);
        tab_g_resetrect(int(command.boardType), 0, bandTop(line), WholeBandWidth, BoardGeometry::GridRowHeight,
                        BlankOperation);
        invalidateLines(line, true, true, false);
        return {};
    default:
        break;
    }
    if (!isRollingRender(command.code))
        return {};
    // Read once, so that the redraw test, the rows and the end check agree on one position. With
    // top 2, offset 4 and two rows the window shows ranks 6 and 7, and rank 8 decides about the
    // restart.
    const uint top = rankScrollTop();
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    if (isRollingWindowDrawn(line, command.code, top))
        drawRollingRows(command, line, top + band.offset, band.rows, true, swimming);
    checkRollingEnd(command, top + band.offset + band.rows);
    return {};
}

QVariant AvailableDisplayboards::pageRollingRankFrom1st(DisplayboardCommand command, uint line)
{
    return serveRollingRankBand(
        command, line,
        {0, 2, QCoreApplication::translate("AvailableDisplayboards", "Rolling rank from 1st (2 Pos)")});
}

QVariant AvailableDisplayboards::pageRollingRankFrom3rd(DisplayboardCommand command, uint line)
{
    return serveRollingRankBand(
        command, line,
        {2, 2, QCoreApplication::translate("AvailableDisplayboards", "Rolling rank from 3th (2 Pos)")});
}

// The window under the first four: its sample shows the fifth rank.
QVariant AvailableDisplayboards::pageRollingRankFrom5th(DisplayboardCommand command, uint line)
{
    return serveRollingRankBand(
        command, line,
        {4, 2, QCoreApplication::translate("AvailableDisplayboards", "Rolling rank from 5th (2 Pos)"), 5});
}

QVariant AvailableDisplayboards::pageRollingRank3From1st(DisplayboardCommand command, uint line)
{
    return serveRollingRankBand(
        command, line,
        {0, 3, QCoreApplication::translate("AvailableDisplayboards", "Rolling rank from 1st (3 Pos)")});
}

// Three rows behind an offset of 3: top 1 shows ranks 4 to 6, and the scroll restarts if rank 7
// isn't shown.
QVariant AvailableDisplayboards::pageRollingRank3From4th(DisplayboardCommand command, uint line)
{
    return serveRollingRankBand(
        command, line,
        {3, 3, QCoreApplication::translate("AvailableDisplayboards", "Rolling rank from 4th (3 Pos)")});
}

// --- The rolling lines of the text boards (ids 69, 70, 71) ---

QVariant AvailableDisplayboards::serveRollingRankLine(const DisplayboardCommand& command, uint line, uint offset,
                                                      const QString& name)
{
    // A text line holds one rank and keeps no stored top, so a scroll writes it again even when
    // the position hasn't changed.
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return PageProtocol::panneroBoardName();
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("4");
    case DisplayboardCommand::GET_NAME:
        return name;
    case DisplayboardCommand::GET_SAMPLE:
        // The translation is the format and must keep %u before %s. The rank is offset + 1, the
        // one shown while the top is 1: offset 2 reads "from 3".
        return QString::asprintf(QCoreApplication::translate("AvailableDisplayboards",
                                                             "Rolling rank from %u 23456 %s Name")
                                     .toUtf8()
                                     .constData(),
                                 offset + 1,
                                 sampleText(RollingSampleLength, raceTimePrecision(), isTimeWithoutPoint())
                                     .toUtf8()
                                     .constData());
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::staticKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return QStringLiteral("");
    case DisplayboardCommand::GET_PROGRAMS:
        return rollingProgramTypes();
    case DisplayboardCommand::CHECK_RESET:
        setRankScroll(1, 1);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        clearFullLine(line);
        if (rankScrollTop() != 0)
            setRankScroll(1, 1);
        invalidateLines(line, true, false, false);
        return {};
    default:
        break;
    }
    if (!isRollingRender(command.code))
        return {};
    const uint rank = rankScrollTop() + offset;
    const bool drawn = showRankOrClear(rank, line, RollingTextKind, command.groupIndex);
    if (command.code == DisplayboardCommand::SCROLL_RANKING)
        reportRollingLine(drawn, rank);
    return {};
}

// Goes on while a further rank follows, otherwise starts again. With 8 ranks, rank 7 advances and
// rank 8 restarts, since 8 < 8 fails. Without a rankings model the count stays 0, which always
// restarts.
void AvailableDisplayboards::reportRollingLine(bool drawn, uint rank)
{
    uint rows = 0;
    if (RankingsListModelEx* rankings = rankingsModel()) {
        rankings->lock();
        // Releases the model at the end of this block on any way out, so the lock isn't held while
        // the scroll changes below.
        const auto unlock = qScopeGuard([rankings] { rankings->unlock(); });
        rows = rankings->getRankCountByGroup();
    }
    if (drawn && rank < rows)
        advanceRankScrollNextStart();
    else
        restartRankScroll();
}

QVariant AvailableDisplayboards::pageRollingRankLineFrom1st(const DisplayboardCommand& command, uint line)
{
    return serveRollingRankLine(command, line, 0,
                                QCoreApplication::translate("AvailableDisplayboards", "Rolling rank from 1st (1 Pos)"));
}

QVariant AvailableDisplayboards::pageRollingRankLineFrom2nd(const DisplayboardCommand& command, uint line)
{
    return serveRollingRankLine(command, line, 1,
                                QCoreApplication::translate("AvailableDisplayboards", "Rolling rank from 2nd (1 Pos)"));
}

QVariant AvailableDisplayboards::pageRollingRankLineFrom3rd(const DisplayboardCommand& command, uint line)
{
    return serveRollingRankLine(command, line, 2,
                                QCoreApplication::translate("AvailableDisplayboards", "Rolling rank from 3th (1 Pos)"));
}

// --- Time and rolling rank of the swimming heats (ids 60 to 63) ---

QVariant AvailableDisplayboards::timeRollingAnswer(uint code, const TimeRollingShape& shape) const
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return shape.wide ? QStringLiteral("2") : QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
        return shape.name;
    case DisplayboardCommand::GET_SAMPLE:
        return shape.wide ? sampleText(WideRollingSampleLength, raceTimePrecision(), false)
                          : QCoreApplication::translate("AvailableDisplayboards", "Time G");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return shape.secondSample;
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SwimmingProgram});
    default:
        return {};
    }
}

QVariant AvailableDisplayboards::serveTimeRolling(DisplayboardCommand command, uint line,
                                                  const TimeRollingShape& shape)
{
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PELORA_BOARD;
    // Board sets 0 and 1 share one page: queries and the reset are handled before the split, so
    // either set can answer a query or restart the scroll. Higher sets get nothing.
    if (command.boardIndex > 1)
        return {};
    if (isPanneroQuery(command.code))
        return timeRollingAnswer(command.code, shape);
    if (command.code == DisplayboardCommand::CHECK_RESET) {
        setRankScroll(1, 1);
        return {};
    }
    if (command.boardIndex == 1)
        serveTimeRollingRanks(command, line, shape);
    else
        serveTimeRollingAthlete(command, line, shape);
    return {};
}

void AvailableDisplayboards::serveTimeRollingRanks(const DisplayboardCommand& command, uint line,
                                                   const TimeRollingShape& shape)
{
    switch (command.code) {
    case DisplayboardCommand::CLEAR:
        restartRollingOnClear(line);
        return;
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SCROLL_RANKING:
    case DisplayboardCommand::REFRESH_RANKING:
        break;
    default:
        return;
    }
    // Only a finish moves the heat's ranking.
    if (command.logicalChannel != Qiv3Enum::QSTOP)
        return;
    const uint top = rankScrollTop();
    if (isRollingWindowDrawn(line, command.code, top))
        drawRollingRows(command, line, top, shape.rows, shape.wide, true);
    checkRollingEnd(command, top + shape.rows);
}

// Blanks the time's place. A narrow page clears one module and leaves the rest of the band
// standing; a wide page clears the whole band and also invalidates its lines. forgetsThirdField
// goes on as the last flag of that call.
void AvailableDisplayboards::blankTimeRollingPart(uint boardType, uint line, const TimeRollingShape& shape)
{
    tab_g_resetrect(int(boardType), 0, bandTop(line), shape.wide ? WholeBandWidth : BoardGeometry::GridModuleWidth,
                    BoardGeometry::GridRowHeight, BlankOperation);
    if (shape.wide)
        invalidateLines(line, true, true, shape.forgetsThirdField);
}

void AvailableDisplayboards::serveTimeRollingAthlete(const DisplayboardCommand& command, uint line,
                                                     const TimeRollingShape& shape)
{
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
        writeField(command.boardType, 0, bandTop(line), BlankOperation, raceTimePrecision(),
                   shape.wide ? WideRollingTimeFont : NarrowRollingTimeFont,
                   shape.wide ? WideRollingTimeWidth : NarrowRollingTimeWidth, qint64(0), '\0', boost::none);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_NO_NAME: {
        // STOP_RUNNING_TIME does nothing but this call, so the running time ends before its place
        // is blanked. The stored top then goes to 0, which lets the next scroll draw again while
        // the scroll position itself stays. The case needs its braces because of the lock: without
        // them later labels would jump past its initialisation, which C++ rejects.
        resetBoard(int(PageProtocol::TrackOneChannel));
        blankTimeRollingPart(command.boardType, line, shape);
        QMutexLocker board(&boardMutex());
        boardPageState(line).shownTopPosition = 0;
        break;
    }
    case DisplayboardCommand::SHOW_TIME:
        showTimeRollingTime(command, line, shape);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startTimeRollingTime(command, line, shape);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
}

void AvailableDisplayboards::showTimeRollingTime(const DisplayboardCommand& command, uint line,
                                                 const TimeRollingShape& shape)
{
    // Without a bib nothing is looked up, own stays empty and the athlete counts as unranked. With
    // three rows a place is accepted only if fromLapCount is set and false; the two-row pages
    // accept it whatever the flag says.
    boost::optional<bool> fromLapCount;
    RankingPtr own;
    if (hasBib(command))
        getRankPosition(command.bibNumber, command.logicalChannel, command.run, command.groupIndex,
                        PageProtocol::programStateOf(command),
                        &fromLapCount, own, nullptr, nullptr, nullptr);
    // The three-row pages take the place from the ranking only, not from a
    // lap count.
    const bool ranked = own && (shape.rows != 3 || (fromLapCount && !*fromLapCount));
    // The field is left as it is. Each way out of this method calls endChannelHold(), except the
    // last one, which writes a time.
    if (!ranked) {
        endChannelHold();
        return;
    }
    // The finish leaves the line to the heat's ranking.
    if (command.logicalChannel == Qiv3Enum::QSTOP) {
        blankTimeRollingPart(command.boardType, line, shape);
        endChannelHold();
        return;
    }
    const BandTime found = bandTimeOf(command, line);
    if (!found.time) {
        endChannelHold();
        blankTimeRollingPart(command.boardType, line, shape);
        return;
    }
    writeField(command.boardType, 0, bandTop(line), BlankOperation, raceTimePrecision(),
               shape.wide ? WideRollingTimeFont : NarrowRollingTimeFont,
               shape.wide ? WideRollingTimeWidth : NarrowRollingTimeWidth, *found.time, '\0', boost::none);
}

void AvailableDisplayboards::startTimeRollingTime(const DisplayboardCommand& command, uint line,
                                                  const TimeRollingShape& shape)
{
    // Once a swimmer of the heat has arrived no running time is shown.
    const SwimmingRules* swimming = swimmingRulesOf(race());
    // A race without swimming rules skips this test. After the first arrival the line is left as
    // it stands, not blanked.
    if (swimming && swimming->hasFirstArrival())
        return;
    const auto refresher = shape.wide ? &CyclicDisplayboard::refreshGraphicTime : &CyclicDisplayboard::refreshTimeTrack;
    // Any result but NothingToRefresh leaves the time to the refresher. Otherwise the channel is
    // reset and the place blanked, so that no old time stays behind.
    if (runCyclicFunction(command, command.boardType, line, LineRefresher::of(this, refresher), 0,
                          PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true)
        != NothingToRefresh)
        return;
    resetBoard(int(PageProtocol::TrackOneChannel));
    blankTimeRollingPart(command.boardType, line, shape);
}

// The braces fill rows, wide, name, second sample and forgetsThirdField, in that order.
QVariant AvailableDisplayboards::pageTimeRolling2Rank(DisplayboardCommand command, uint line)
{
    return serveTimeRolling(command, line,
                            {2, false, QCoreApplication::translate("AvailableDisplayboards", "Time & Rol 2 Rank"),
                             QCoreApplication::translate("AvailableDisplayboards", "Rt 2R L Time"), false});
}

QVariant AvailableDisplayboards::pageTimeRolling3Rank(DisplayboardCommand command, uint line)
{
    return serveTimeRolling(command, line,
                            {3, false, QCoreApplication::translate("AvailableDisplayboards", "Time & Rol 3Rank"),
                             QCoreApplication::translate("AvailableDisplayboards", "Rt 3R L Time"), false});
}

QVariant AvailableDisplayboards::pageTimeRolling2RankWide(DisplayboardCommand command, uint line)
{
    return serveTimeRolling(
        command, line,
        {2, true, QCoreApplication::translate("AvailableDisplayboards", "Time & Rol 2 Rank"),
         QCoreApplication::translate("AvailableDisplayboards", "Time & Rol 2 Rank L Time N."), false});
}

// The one shape that sets forgetsThirdField, which blankTimeRollingPart() hands to
// invalidateLines().
QVariant AvailableDisplayboards::pageTimeRolling3RankWide(DisplayboardCommand command, uint line)
{
    return serveTimeRolling(
        command, line,
        {3, true, QCoreApplication::translate("AvailableDisplayboards", "Time & Rol 3 Rank"),
         QCoreApplication::translate("AvailableDisplayboards", "Time & Rol 3 Rank L Time N."), true});
}

} // namespace Kx::Qiv3::UI

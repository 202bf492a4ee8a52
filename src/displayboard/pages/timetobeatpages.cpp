/*
 * Serves four board pages for the athlete on course and those he is ranked against, on board set 0
 * only. Each page gathers its fixed answers, tries timeToBeatAnswer, then serveBeatClear, and
 * handles just the commands both leave over. That order matters, because the first step also fills
 * in a missing board type that the drawing relies on. A start arms the line's refresher on the
 * track one channel, a show command looks up the ranking and draws the result, and a stop or clear
 * resets that channel.
 */
#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"
#include "events/showjumpingrounds.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QCoreApplication>

// The running athlete beside a reference athlete of the ranking: the time to
// beat (the best of his group) or the next to beat (the athlete ranked just
// after him). While he runs, the refresher of the line redraws the
// reference row each time the time-to-beat worker publishes new rows; the
// pages ask the worker for fresh rows when a new athlete starts.

namespace Kx::Qiv3::UI {

namespace {

using namespace GraphicBand;

constexpr uint BeatSampleLength = 9;
constexpr uint ReferenceSubLine = 0;
constexpr uint AthleteSubLine = 1;
constexpr uint BeatRowModules = 2;
constexpr uint BeatRowFont = 2;
constexpr uint BigFont = 4;
constexpr uint BigNameFont = 3;
// The large pages span five modules of the band.
constexpr int BigBandWidth = 450;
// The bib field beside the U+00FF marker.
constexpr uint WidestBeatBib = 999;
constexpr int BeatBibWidth = 40;
// The name field beside the athlete's time, narrowed in a show-jumping run
// scored in seconds to leave room for the penalties.
struct BeatNameField
{
    int x;
    int nameWidth;
    int secondWidth;
    int clearWidth;
};
constexpr BeatNameField BeatName{95, 85, 58, 85};
// Both layouts end the name at x 180, as 95 + 85 and 129 + 51. Here the second name is cut to the
// same edge, 156 + 24, instead of 156 + 58 = 214.
constexpr BeatNameField BeatNameBesidePenalties{129, 51, 24, 51};
constexpr int BeatSecondNameX = 156;
// The large page's rank, bib and name fields.
constexpr int BigRankWidth = 56;
// The rank takes x 0 to 55 and the bib 56 to 113. The name runs from 210 to 210 + 240 = 450, the
// edge of the large band, so a change to one field has to respect its neighbours.
constexpr int BigBibX = 56;
constexpr int BigBibWidth = 58;
constexpr int BigNameX = 210;
constexpr int BigSecondNameX = 390;
constexpr int BigNameWidth = 240;
constexpr int BigSecondNameWidth = 180;

// Translated at each call rather than kept in a constant, so the text follows the translator
// installed at that moment.
QString nextToBeatLabel()
{
    return QCoreApplication::translate("AvailableDisplayboards", "Next to beat");
}

} // namespace

// --- What the pages of the time to beat and of the neighbours share ---

QVariant AvailableDisplayboards::rankedOnCourseProgramTypes()
{
    return PageProtocol::programTypes(
        {RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram, RaceParameters::TrainingLightProgram});
}

void AvailableDisplayboards::requestTimeToBeat()
{
    if (RunningRace* open = race())
        open->requestTimeToBeatReset();
}

// Bib and run must both match the command shown on set 0. The channel matters only if the ranking
// is tied to one: a missing ranking counts as tied to none, and a last-laps race accepts any
// channel.
bool AvailableDisplayboards::isSameRankedAthleteShown(const DisplayboardCommand& command) const
{
    const DisplayboardCommand shown = currentCommand(0);
    if (shown.bibNumber != command.bibNumber || shown.run != command.run)
        return false;
    RankingsListModelEx* rankings = rankingsModel();
    const uint channel = rankings ? rankings->rankLogicalChannel() : uint(Qiv3Enum::QNO_LOGICAL_CHANNEL);
    return channel == Qiv3Enum::QNO_LOGICAL_CHANNEL || channel == shown.logicalChannel || isLastLapsRace();
}

// Restarting the athlete already shown keeps the present rows. The test reads the command now
// shown, so the callers make it before they arm the new one.
void AvailableDisplayboards::requestTimeToBeatOnStart(const DisplayboardCommand& command)
{
    if (!isSameRankedAthleteShown(command))
        requestTimeToBeat();
}

// A reference on lap 5 and an athlete on lap 3 give 2. The 0 returned for a missing row, or
// outside a last-laps race, reads the same as being level.
qint64 AvailableDisplayboards::lapsBehindOf(const RankingPtr& reference, const RankingPtr& athlete) const
{
    if (!reference || !athlete || !isLastLapsRace())
        return 0;
    return reference->Lap() - athlete->Lap();
}

// The outer optional tells the caller whether to go on: none means the command is still to be
// handled, while an engaged value, even an empty QVariant, means it is done.
boost::optional<QVariant> AvailableDisplayboards::timeToBeatAnswer(DisplayboardCommand& command,
                                                                   const BeatAnswers& answers, bool counts)
{
    // Set before any return and in the caller's own command, because the clearing and drawing that
    // follow pass this type on.
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PELORA_BOARD;
    if (command.boardIndex != 0)
        return QVariant();
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QVariant(QStringLiteral("Pelora"));
    case DisplayboardCommand::GET_LINES:
        return QVariant(answers.lines);
    case DisplayboardCommand::GET_NAME:
        return QVariant(answers.name);
    case DisplayboardCommand::GET_SAMPLE:
        return QVariant(firstRankRowSample());
    case DisplayboardCommand::GET_KIND:
        return QVariant(PageProtocol::dynamicKind());
    case DisplayboardCommand::GET_SAMPLE_2:
        return QVariant(answers.secondSample);
    case DisplayboardCommand::GET_PROGRAMS:
        return answers.programs;
    case DisplayboardCommand::CHECK_COUNT:
        // A page that passes false still answers the check but is left out of the page count.
        if (counts)
            addToPageCount();
        return QVariant();
    default:
        return boost::none;
    }
}

// Returns true when the command needs nothing more. A stop resets the channel but leaves the last
// picture standing. A clear resets the channel before it blanks the band, and first asks for fresh
// rows if the page wants them.
bool AvailableDisplayboards::serveBeatClear(const DisplayboardCommand& command, uint line, bool large, bool requests)
{
    switch (command.code) {
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        if (requests)
            requestTimeToBeat();
        resetBoard(int(PageProtocol::TrackOneChannel));
        blankBeatBand(command.boardType, line, large);
        return true;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return true;
    default:
        return false;
    }
}

// --- "Time + Time To Beat" (id 91) and "Time + Next To Beat" (id 92) ---

void AvailableDisplayboards::renderTimeToBeat(const DisplayboardCommand& command, uint line, bool nextToBeat)
{
    const uint type = command.boardType;
    const BandTime found = bandTimeOf(command, line);
    RankingPtr own;
    RankingPtr leading;
    RankingPtr next;
    uint rank = 0;
    // Without a bib the three rows stay null and the rank stays 0, yet the reference row is still
    // drawn from them below.
    if (hasBib(command)) {
        uint channel = command.logicalChannel;
        uint run = command.run;
        if (nextToBeat) {
            // The next to beat is ranked at the stop, except when lap ranks are shown; then the
            // command's own channel counts.
            if (!isShowLapRank())
                channel = Qiv3Enum::QSTOP;
        } else if (RankingsListModelEx* rankings = rankingsModel()) {
            // The ranking shown: a ranking of any channel or run ranks the
            // athlete where the command finds him.
            if (rankings->rankLogicalChannel() != Qiv3Enum::QNO_LOGICAL_CHANNEL)
                channel = rankings->rankLogicalChannel();
            // A rank run of 0 keeps the command's run: for a command of run 1, a ranking of run 2
            // is searched for run 2 and a ranking of run 0 for run 1.
            if (rankings->rankRun() != 0)
                run = rankings->rankRun();
        }
        rank = getRankPosition(command.bibNumber, channel, run, command.groupIndex, PageProtocol::programStateOf(command), nullptr,
                               own, &leading, nullptr, &next);
    }
    qint64 lapsBehind = 0;
    // The laps behind must refer to the athlete in the reference row, so the two pages count
    // against different rows: the next to beat on one, the leader on the other.
    if (nextToBeat) {
        if (leading)
            lapsBehind = lapsBehindOf(next, own);
        showRankingLine(line, ReferenceSubLine, next, type, BeatRowFont, leading, DrawOperation);
    } else {
        lapsBehind = lapsBehindOf(leading, own);
        showBestTimeLine(line, ReferenceSubLine, leading, type, BeatRowFont, DrawOperation);
    }
    if (found.time && hasBib(command)) {
        drawRankLineMedium(type, command.bibNumber, command.run, line, BeatRowModules, AthleteSubLine, int(rank),
                           found.time, lapsBehind, found.penalty, int(found.penaltyPrecision), false, DrawOperation,
                           '\0');
        return;
    }
    // Without a time or a bib only the athlete's row is blanked, starting half a row down, so the
    // start of the band with the reference row stays.
    endChannelHold();
    tab_g_resetrect(int(type), 0, bandTop(line) + HalfRow, WholeBandWidth, BoardGeometry::GridRowHeight,
                    BlankOperation);
    invalidateLines(line, true, true, false);
}

void AvailableDisplayboards::drawTimeToBeatBibAndName(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line) + HalfRow;
    // A group has no single bib, so the field is reset. Otherwise %3.1u pads to three places, bib
    // 7 becoming two spaces and a 7, and the text without a bib has the same number of characters,
    // so old digits are overwritten.
    if (command.displayMode == Qiv3Enum::SHOW_GROUP)
        tab_g_resetrect(int(type), 0, y, BeatBibWidth, BoardGeometry::GridRowHeight, DrawOperation);
    else if (hasBib(command) && *command.bibNumber < WidestBeatBib)
        tab_g_printf(int(type), 0, y, DrawOperation, BeatRowFont, "  ÿ%3.1u", *command.bibNumber);
    else
        tab_g_printf(int(type), 0, y, DrawOperation, BeatRowFont, "  ÿ   ");
    // The narrow name layout applies whenever the seconds bit of the table type is set, whatever
    // the other bits are. A race without show-jumping rounds falls back to the wide one.
    const ShowJumpingRounds* showJumping = showJumpingRoundsOf(race());
    const bool besidePenalties = raceProgramType() == RaceParameters::ShowJumpingProgram && showJumping
                                 && (showJumping->getTableType(0) & ShowJumpingRounds::TableTypeSeconds) != 0;
    const BeatNameField& name = besidePenalties ? BeatNameBesidePenalties : BeatName;
    getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3 + AthleteSubLine), BeatRowFont,
                   type, name.x, HalfRow, BeatSecondNameX, name.nameWidth, name.secondWidth, true, name.clearWidth,
                   DrawOperation, nullptr, true);
}

// The order counts: the test for a new athlete runs before the refresh is armed. The refresher
// comes in as a member pointer, which lets both pages share this start.
void AvailableDisplayboards::startTimeToBeat(const DisplayboardCommand& command, uint line,
                                             void (CyclicDisplayboard::*refresher)(uint))
{
    requestTimeToBeatOnStart(command);
    runCyclicFunction(command, command.boardType, line, LineRefresher::of(this, refresher), 0,
                      PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
    drawTimeToBeatBibAndName(command, line);
}

void AvailableDisplayboards::blankBeatBand(uint boardType, uint line, bool large)
{
    tab_g_resetrect(int(boardType), 0, bandTop(line), large ? BigBandWidth : WholeBandWidth,
                    BoardGeometry::GridRowHeight, BlankOperation);
    invalidateLines(line, true, !large, false);
}

QVariant AvailableDisplayboards::serveTimeToBeatPage(DisplayboardCommand command, uint line,
                                                     const BeatAnswers& answers, bool nextToBeat)
{
    if (const auto answer = timeToBeatAnswer(command, answers, true))
        return *answer;
    if (serveBeatClear(command, line, false, true))
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_TIME_2:
        // The next to beat has no second time line.
        if (nextToBeat)
            break;
        [[fallthrough]];
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        renderTimeToBeat(command, line, nextToBeat);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startTimeToBeat(command, line,
                        nextToBeat ? &CyclicDisplayboard::refreshGraphicNextToBeat
                                   : &CyclicDisplayboard::refreshGraphicTimeToBeat);
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageTimeToBeat(DisplayboardCommand command, uint line)
{
    // The translated sample is itself a format string and must keep exactly one %s for the time.
    // The UTF-8 temporaries live until the end of the full expression, so the pointers stay valid
    // while asprintf reads them.
    const BeatAnswers answers{
        QCoreApplication::translate("AvailableDisplayboards", "Time + Time To Beat"), QStringLiteral("2"),
        QString::asprintf(QCoreApplication::translate("AvailableDisplayboards", "R 123 %s Name").toUtf8().constData(),
                          sampleText(BeatSampleLength, raceTimePrecision(), false).toUtf8().constData()),
        PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                    RaceParameters::SwimmingProgram, RaceParameters::ShowJumpingProgram,
                                    RaceParameters::TrainingLightProgram})};
    return serveTimeToBeatPage(command, line, answers, false);
}

QVariant AvailableDisplayboards::pageNextToBeat(DisplayboardCommand command, uint line)
{
    const BeatAnswers answers{QCoreApplication::translate("AvailableDisplayboards", "Time + Next To Beat"),
                              QStringLiteral("2"), nextToBeatLabel(), rankedOnCourseProgramTypes()};
    return serveTimeToBeatPage(command, line, answers, true);
}

// --- "Rank Num Time Name BIG" (id 97) ---

void AvailableDisplayboards::renderRankTimeBig(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const BandTime found = bandTimeOf(command, line);
    RankingPtr own;
    RankingPtr leading;
    uint rank = 0;
    // Unlike the time-to-beat page, this one ranks by the command's own channel and run, without
    // looking at those the ranking is set to.
    if (hasBib(command))
        rank = getRankPosition(command.bibNumber, command.logicalChannel, command.run, command.groupIndex,
                               PageProtocol::programStateOf(command), nullptr, own, &leading, nullptr, nullptr);
    if (found.time && hasBib(command)) {
        drawRankLineLarge(type, command.bibNumber, command.run, line, int(rank), found.time,
                          lapsBehindOf(leading, own), false, DrawOperation);
        return;
    }
    // There is no reference row to spare on this page, so a missing time or bib blanks the large
    // band from its top.
    endChannelHold();
    blankBeatBand(type, line, true);
}

void AvailableDisplayboards::startRankTimeBig(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    const uint armed =
        runCyclicFunction(command, type, line, LineRefresher::of(this, &CyclicDisplayboard::refreshGraphicRankNumTimeBig),
                          0, PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
    // This must come before the bib and name are drawn: the blanking covers 450 columns from 0 and
    // would wipe the fields at 56 and 210.
    if (armed == NothingToRefresh) {
        resetBoard(int(PageProtocol::TrackOneChannel));
        blankBeatBand(type, line, true);
    } else if (armed == RefreshArmed) {
        // A newly armed refresh clears just the rank field, so that the previous rank does not
        // stand beside the new bib.
        tab_g_resetrect(int(type), 0, y, BigRankWidth, BoardGeometry::GridRowHeight, DrawOperation);
    }
    if (command.displayMode == Qiv3Enum::SHOW_GROUP)
        tab_g_resetrect(int(type), BigBibX, y, BigBibWidth, BoardGeometry::GridRowHeight, DrawOperation);
    else if (hasBib(command) && *command.bibNumber < WidestBeatBib)
        tab_g_printf(int(type), BigBibX, y, DrawOperation, BigFont, "%3.1u", *command.bibNumber);
    else
        tab_g_printf(int(type), BigBibX, y, DrawOperation, BigFont, "---");
    getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3), BigNameFont, type, BigNameX, 0,
                   BigSecondNameX, BigNameWidth, BigSecondNameWidth, true, BigNameWidth, DrawOperation, nullptr, true);
}

QVariant AvailableDisplayboards::pageRankTimeBig(DisplayboardCommand command, uint line)
{
    const BeatAnswers answers{QCoreApplication::translate("AvailableDisplayboards", "Rank Num Time Name BIG"),
                              QStringLiteral("5"), QStringLiteral(""), rankedOnCourseProgramTypes()};
    // The false here and the last one below keep this page out of the page count and out of the
    // requests for fresh rows, as it draws no reference row.
    if (const auto answer = timeToBeatAnswer(command, answers, false))
        return *answer;
    if (serveBeatClear(command, line, true, false))
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        renderRankTimeBig(command, line);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startRankTimeBig(command, line);
        break;
    default:
        break;
    }
    return {};
}

// --- "Next To Beat BIG" (id 98) ---

void AvailableDisplayboards::renderNextToBeatBig(const DisplayboardCommand& command, uint line)
{
    RankingPtr own;
    RankingPtr leading;
    RankingPtr next;
    // The returned rank is not needed, only the rows the call fills in. The channel follows the
    // same rule as on the smaller next-to-beat page, and without a bib the rows are passed on as
    // null.
    if (hasBib(command))
        getRankPosition(command.bibNumber, isShowLapRank() ? command.logicalChannel : uint(Qiv3Enum::QSTOP),
                        command.run, command.groupIndex, PageProtocol::programStateOf(command), nullptr, own, &leading, nullptr,
                        &next);
    showRankingLine(line, ReferenceSubLine, next, command.boardType, BigFont, leading, BlankOperation);
}

QVariant AvailableDisplayboards::pageNextToBeatBig(DisplayboardCommand command, uint line)
{
    const BeatAnswers answers{QCoreApplication::translate("AvailableDisplayboards", "Next To Beat BIG"),
                              QStringLiteral("5"), nextToBeatLabel(), rankedOnCourseProgramTypes()};
    if (const auto answer = timeToBeatAnswer(command, answers, true))
        return *answer;
    if (serveBeatClear(command, line, true, true))
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        renderNextToBeatBig(command, line);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // Asked before the refresh is armed, for the same reason as in startTimeToBeat.
        requestTimeToBeatOnStart(command);
        if (runCyclicFunction(command, command.boardType, line,
                              LineRefresher::of(this, &CyclicDisplayboard::refreshGraphicNextToBeatBig), 0,
                              PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true)
            == NothingToRefresh) {
            // This page draws nothing of the athlete at the start, so with no refresh to fill the
            // band the old picture has to be wiped here, or it would stay up.
            resetBoard(int(PageProtocol::TrackOneChannel));
            blankBeatBand(command.boardType, line, true);
        }
        break;
    default:
        break;
    }
    return {};
}

} // namespace Kx::Qiv3::UI

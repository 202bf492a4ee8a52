/*
 * Answers the requests for graphic pages that give an athlete a band of the board: questions about
 * a page return a value, drawing requests paint the band and return an empty variant. A handler
 * settles the board type first, turns away the board sets it does not serve, then switches on the
 * command code. Times come from one shared lookup, and an empty time is the signal that there is
 * nothing to write. A running time is armed as a refresh on its track's channel, and stop requests
 * reset that channel. Besides the channels, the pages share the cache of drawn names and the last
 * speeds shown.
 */
#include "core/psenum.h"
#include "core/raceparameters.h"
#include "core/ssenum.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"
#include "events/duallanes.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

// The graphic pages of one athlete per band: a time across the band, rank
// and number above the time, rank, number and name beside a large time,
// and a large time with its running refresh (one track or the second track
// of the dual-lane programs).

namespace Kx::Qiv3::UI {

namespace {

using namespace GraphicBand;

constexpr uint WinnerFont = 3;
// Also the font of the large times on the big variants of the pages. Those handlers recognise the
// big variant by comparing the font with WideTimeFont, so the two values must stay different.
constexpr uint PointsFont = 6;
constexpr uint PenaltyMarkFont = 3;
// The track status of a dual-lane program once its athlete has finished.
constexpr uint TrackStopped = 2;
// The software timers holding the two tracks' results.
constexpr uint FirstTrackResultTimer = 11;
// The numbers run against the track order: the first track has timer 11 and the second has timer
// 10.
constexpr uint SecondTrackResultTimer = 10;
// Lap counts a rank field can show.
constexpr uint HighestLapShown = 0xF000;
// The name field of the rank-name pages: beside a nation, blank before.
constexpr int NameLayout = 64;
constexpr int NameWidthBesideNation = 60;
// Where an eliminated rider's mark stands below the labels.
constexpr int EliminatedX = 15;

} // namespace

// --- What the graphic pages share ---

uint AvailableDisplayboards::graphicBoardType(const DisplayboardCommand& command)
{
    // The handlers store this result back into their own command before anything else, because the
    // time lookup, the name drawing and the refresh all read the board type from the command. A
    // type that is already set passes through unchanged.
    return command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET ? uint(DisplayboardCommand::PELORA_BOARD)
                                                                         : command.boardType;
}

// Any type other than ZINTEL_BOARD is reported as Pelora. Two pages further down ask
// BoardGeometry::isPixelBoard instead, so the two tests are not interchangeable without checking
// which types each one covers.
QString AvailableDisplayboards::peloraOrZintel(uint boardType)
{
    return boardType == DisplayboardCommand::ZINTEL_BOARD ? QStringLiteral("Zintel") : QStringLiteral("Pelora");
}

// True for a simple stopwatch race whose rules are set to CRONO_BASE_PARTITA. The program type is
// tested first, so the stopwatch rules are looked up for that program alone; a race without such
// rules counts as no points race.
bool AvailableDisplayboards::isPointsRace() const
{
    if (raceProgramType() != RaceParameters::SimpleStopwatchProgram)
        return false;
    const StopwatchRules* rules = stopwatchRulesOf(race());
    return rules && rules->configuration() == SSEnum::CRONO_BASE_PARTITA;
}

// Gathers in one value what showAthleteTime reports through its output pointers: the time, the
// full result, and the penalty with its own precision. Callers must test the time before
// dereferencing it. An empty time means there is none to show, which differs from a time of 0.
AvailableDisplayboards::BandTime AvailableDisplayboards::bandTimeOf(const DisplayboardCommand& command, uint line)
{
    BandTime found;
    showAthleteTime(command, &found.time, 1, line, 0, boost::none, &found.result, &found.penalty,
                    &found.penaltyPrecision, nullptr);
    return found;
}

// Builds the rank label from the result of lookUpRank. With lapKind true and a rank of 1 to 0xF000
// the value is shown as a lap count; with lapKind false, any rank but 0 is shown as a rank. All
// the rest, including a lap count out of range, ends in the blank rank label. "%3.1u" pads to
// three places, so 7 becomes "  7" and the label is as wide as the blank one; a value above 999
// makes it wider.
QString AvailableDisplayboards::rankLabel(uint rank, const boost::optional<bool>& lapKind) const
{
    const bool isLap = lapKind && *lapKind;
    if (lapKind && isLap && rank >= 1 && rank <= HighestLapShown)
        return tr("L", "Lap") + QString::asprintf("ÿ%3.1u", rank);
    if (lapKind && !isLap && rank != 0)
        return tr("R", "Rank") + QString::asprintf("ÿ%3.1u", rank);
    return tr("R", "Rank") + QStringLiteral("ÿ   ");
}

// In a swimming program the lane takes the place of the athlete's number, and an unknown lane
// gives a blank lane label, not the number. Both forms use the same five-place field as
// numberLabel, so they fit the same spot in the band.
QString AvailableDisplayboards::laneOrNumberLabel(const DisplayboardCommand& command) const
{
    if (raceProgramType() == RaceParameters::SwimmingProgram) {
        const boost::optional<uint> lane = findCommandLane(command);
        if (lane)
            return tr("L", "Lane") + QString::asprintf("ÿ%5.1uÿ", *lane);
        return tr("L", "Lane") + QStringLiteral("ÿ     ÿ");
    }
    return numberLabel(command);
}

// hasBib refuses both a missing number and number 0, and either gives the blank form. The value is
// padded to five places, so 42 becomes "   42" and covers as many characters as the five spaces of
// the blank label.
QString AvailableDisplayboards::numberLabel(const DisplayboardCommand& command) const
{
    if (hasBib(command))
        return tr("N", "Number") + QString::asprintf("ÿ%5.1uÿ", *command.bibNumber);
    return tr("N", "Number") + QStringLiteral("ÿ     ÿ");
}

void AvailableDisplayboards::drawBandText(uint boardType, int x, int y, uint operation, uint font,
                                          const QString& text)
{
    // The text goes in as an argument of "%s" and not as the format, so a percent sign in a
    // translation or a name is printed as it stands. The UTF-8 buffer is a temporary that lasts
    // until the call returns.
    tab_g_printf(int(boardType), x, y, operation, font, "%s", text.toUtf8().constData());
}

// Returns the athlete's rank, or 0 when the command has no program flag or no usable number. In
// that early case the row pointers are left as the caller passed them. leadingRow may be null, as
// lookedUpRankLabel shows.
uint AvailableDisplayboards::lookUpRank(const DisplayboardCommand& command, boost::optional<bool>& lapKind,
                                        RankingPtr& athleteRow, RankingPtr* leadingRow)
{
    // Cleared before the early return, so a caller that reuses its variable cannot read the kind
    // of an earlier lookup beside a rank of 0.
    lapKind = boost::none;
    if (!command.programFlag || !hasBib(command))
        return 0;
    return getRankPosition(command.bibNumber, command.logicalChannel, command.run, command.groupIndex,
                           PageProtocol::programStateOf(command),
                           &lapKind, athleteRow, leadingRow, nullptr, nullptr);
}

// Goes straight from the command to the label. A failed lookup gives rank 0 and no lapKind, which
// rankLabel turns into the blank rank label, so callers need no check of their own.
QString AvailableDisplayboards::lookedUpRankLabel(const DisplayboardCommand& command)
{
    boost::optional<bool> lapKind;
    RankingPtr row;
    const uint rank = lookUpRank(command, lapKind, row, nullptr);
    return rankLabel(rank, lapKind);
}

// For pages that run on the first track's channel. The board type is written into a copy because
// armRefresh takes it from the command. On false the channel has already been reset and the caller
// still has to blank its own area.
bool AvailableDisplayboards::armFirstTrackRefresh(const DisplayboardCommand& command, uint line, uint boardType,
                                                  void (CyclicDisplayboard::*refresher)(uint))
{
    DisplayboardCommand typed = command;
    typed.boardType = boardType;
    return armTrackRefresh(typed, line, refresher, false);
}

// Registers a refresh on the channel and cyclic event of the chosen track; the two must be of the
// same track. False means there was nothing to refresh. The channel is then left as it was, which
// pageTwoTracksGap relies on; the other pages go through armTrackRefresh.
bool AvailableDisplayboards::armRefresh(const DisplayboardCommand& command, uint line,
                                        void (CyclicDisplayboard::*refresher)(uint), bool secondTrack)
{
    const uint channel = secondTrack ? PageProtocol::TrackTwoChannel : PageProtocol::TrackOneChannel;
    return runCyclicFunction(command, command.boardType, line, LineRefresher::of(this, refresher), 0, channel,
                             secondTrack ? PageProtocol::TrackTwoCyclicEvent : PageProtocol::TrackOneCyclicEvent,
                             true)
           != NothingToRefresh;
}

// Like armRefresh, but when nothing could be armed it also resets the track's channel, so that an
// earlier refresh there does not go on drawing over the area the caller is about to blank.
bool AvailableDisplayboards::armTrackRefresh(const DisplayboardCommand& command, uint line,
                                             void (CyclicDisplayboard::*refresher)(uint), bool secondTrack)
{
    if (armRefresh(command, line, refresher, secondTrack))
        return true;
    resetBoard(int(secondTrack ? PageProtocol::TrackTwoChannel : PageProtocol::TrackOneChannel));
    return false;
}

// Each track looks at the status of the other one: the first track reads status2, the second reads
// status1. When that status is 1, a clear request still blanks the page's area but leaves its
// channel alone. Outside dual-lane races, or with the status missing, the answer is false and the
// channel is reset.
bool AvailableDisplayboards::isAboutOtherTrack(const DisplayboardCommand& command, bool secondTrack) const
{
    const boost::optional<uint>& status = secondTrack ? command.status1 : command.status2;
    return isDualLaneRace() && status && *status == 1;
}

// --- "Graphic Time" (id 14) ---

bool AvailableDisplayboards::isTwoTrackTimeRace() const
{
    // The parallel slalom counts as a two-track race whatever the settings say; the dual timer
    // does so unless its two-track pages are hidden, and then the page treats it like a one-track
    // race.
    if (raceProgramType() == RaceParameters::ParallelSlalomProgram)
        return true;
    return raceProgramType() == RaceParameters::DualTimerProgram && !hidesTwoTrackPages();
}

bool AvailableDisplayboards::isStartNotPresentRace() const
{
    // The parallel slalom keeps its start mode as a property of its own.
    const TimingProgram* program = programOfRace(race());
    return program && program->property("startMode").toInt() == PSEnum::START_NON_PRESENTE;
}

QString AvailableDisplayboards::trackColorName(uint track) const
{
    // A race without dual lanes gives an empty string, so callers can insert the result without a
    // check.
    const DualLanes* lanes = dualLanesOf(race());
    return lanes ? lanes->getTrackColorString(int(track)) : QString();
}

// Stops the first track's refresh before blanking; in the other order a refresh could still draw
// into the cleared area. It covers one module, 90 units, and so suits the pages that use just the
// left half of the band.
void AvailableDisplayboards::clearModuleBand(uint boardType, uint line)
{
    resetBoard(int(PageProtocol::TrackOneChannel));
    tab_g_resetrect(int(boardType), 0, bandTop(line), BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight,
                    BlankOperation);
}

void AvailableDisplayboards::blankWholeBand(uint boardType, uint line)
{
    tab_g_resetrect(int(boardType), 0, bandTop(line), WholeBandWidth, BoardGeometry::GridRowHeight, BlankOperation);
}

// Writes at the left edge of the band over whatever stands there; callers that need an empty band
// must blank it first. A sign of '\0' marks a plain time, while '+' is passed for a gap behind the
// other track.
void AvailableDisplayboards::writeBandTime(uint boardType, uint line, qint64 ticks, char sign)
{
    writeField(boardType, 0, bandTop(line), BlankOperation, raceTimePrecision(), WideTimeFont, 0, ticks, sign,
               false);
}

void AvailableDisplayboards::drawWinner(uint boardType, uint line)
{
    constexpr int WinnerX = 60;
    drawBandText(boardType, WinnerX, bandTop(line), BlankOperation, WinnerFont, tr("WINNER"));
}

// Looks up the time of one track by putting that track's number in place of the command's own. The
// command is taken by value, so the swapped number and the serial output type stay inside this
// call and the caller goes on drawing on its graphic board.
boost::optional<qint64> AvailableDisplayboards::trackTimeOf(DisplayboardCommand command, uint line,
                                                            const boost::optional<uint>& trackBib)
{
    command.bibNumber = trackBib;
    command.boardType = DisplayboardCommand::SERIAL_OUTPUT_BOARD;
    return bandTimeOf(command, line).time;
}

// Shows the race from the first track's side, in three cases tried in order: both tracks stopped,
// both result timers busy, and everything else. The first two also need both times; if one is
// missing, control falls through to the last case.
void AvailableDisplayboards::renderTwoTrackTime(const DisplayboardCommand& command, uint line, uint boardType)
{
    // Both times are read before anything is blanked, so the outcome can be drawn right after the
    // blank.
    const boost::optional<qint64> first = trackTimeOf(command, line, command.bibNumber1);
    const boost::optional<qint64> second = trackTimeOf(command, line, command.bibNumber2);
    // The band is blanked before each outcome and again where the outcome
    // is a tie or no comparison: the boards expect that sequence of frames.
    blankWholeBand(boardType, line);
    // A missing status counts as not stopped, so both tracks must explicitly report status 2.
    const bool bothStopped = command.status1 && *command.status1 == TrackStopped && command.status2
                             && *command.status2 == TrackStopped;
    // The smaller time wins. With first = 60000 and second = 61000 the band reads WINNER; with the
    // two swapped it shows +1000, the first track's delay. A tie shows the shared time, except in
    // a parallel slalom with START_NON_PRESENTE, where the band stays blank.
    if (bothStopped && first && second) {
        if (*first < *second) {
            drawWinner(boardType, line);
        } else if (*first > *second) {
            writeBandTime(boardType, line, *first - *second, '+');
        } else if (raceProgramType() == RaceParameters::ParallelSlalomProgram && isStartNotPresentRace()) {
            blankWholeBand(boardType, line);
        } else {
            writeBandTime(boardType, line, *first, '\0');
        }
        return;
    }
    const bool bothRunning =
        !isSoftwareTimerIdle(FirstTrackResultTimer) && !isSoftwareTimerIdle(SecondTrackResultTimer);
    if (bothRunning && first && second) {
        // There is no else between this test and the next. On a tie the band is blanked once more
        // and control then reaches the last branch, which writes the first track's time. No winner
        // is announced in this case: a first track that is ahead just shows its time.
        if (*first == *second)
            blankWholeBand(boardType, line);
        if (*first > *second)
            writeBandTime(boardType, line, *first - *second, '+');
        else
            writeBandTime(boardType, line, *first, '\0');
        return;
    }
    blankWholeBand(boardType, line);
    // With no comparison possible, board set 0 shows the first track's time alone, and a time of
    // exactly 0 is shown as WINNER. Board set 1 keeps the blank band.
    if (first && command.boardIndex == 0) {
        if (*first == 0)
            drawWinner(boardType, line);
        else
            writeBandTime(boardType, line, *first, '\0');
    }
}

QVariant AvailableDisplayboards::pageGraphicTime(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    // Board set 1 is let in for just two redraw codes. Questions, clears and running times sent to
    // it return empty before the switch, so this page starts and stops its refresh from board set
    // 0.
    const bool secondSetRedraw =
        command.boardIndex == 1
        && (command.code == DisplayboardCommand::SHOW_TIME_2 || command.code == DisplayboardCommand::SHOW_TIME_3);
    if (command.boardIndex != 0 && !secondSetRedraw)
        return {};
    const uint type = command.boardType;
    const bool twoTracks = isTwoTrackTimeRace();
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("2");
    case DisplayboardCommand::GET_NAME:
        if (isDualLaneRace())
            return PageProtocol::withTrackLetter(tr("Name TimeG %c Track"), trackColorLetter(0));
        return tr("Graphic Time");
    case DisplayboardCommand::GET_SAMPLE:
        return sampleText(27, raceTimePrecision(), false);
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        if (isDualLaneRace())
            return PageProtocol::withText(tr("(Graphic %s Track)"), trackColorName(0));
        return tr("(Graphic)");
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes(
            {RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
             RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
             RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram,
             RaceParameters::TrainingLightProgram});
    case DisplayboardCommand::SHOW_ATHLETE:
        // In a two-track race a missing time leaves the band as it is, whereas renderOneTrackTime
        // blanks it.
        if (twoTracks) {
            if (const boost::optional<qint64> time = trackTimeOf(command, line, command.bibNumber))
                writeBandTime(type, line, *time, '\0');
            return {};
        }
        renderOneTrackTime(command, line, type);
        return {};
    case DisplayboardCommand::SHOW_TIME_2:
        // Draws the first track's time whatever number the command itself carries. In a one-track
        // race this code changes nothing on the board.
        if (twoTracks) {
            const boost::optional<qint64> time = trackTimeOf(command, line, command.bibNumber1);
            // Only the cached band is dropped: the time is drawn over it.
            tab_g_resetrect(int(type), 0, bandTop(line), WholeBandWidth, 0, BlankOperation);
            if (time)
                writeBandTime(type, line, *time, '\0');
        }
        return {};
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_3:
        if (twoTracks)
            renderTwoTrackTime(command, line, type);
        else
            renderOneTrackTime(command, line, type);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        // The refresher must match the kind of race, as the two-track one has a counterpart in
        // renderTwoTrackTime and the other in renderOneTrackTime. If nothing could be armed, the
        // channel is already reset and an old time would stay on the board without this blank.
        if (!armFirstTrackRefresh(command, line, type,
                                  twoTracks ? &CyclicDisplayboard::refreshGraphicTrackTime
                                            : &CyclicDisplayboard::refreshGraphicTime))
            blankWholeBand(type, line);
        return {};
    case DisplayboardCommand::RESET_RUNNING:
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // Whether the channel stops is left to the shared rule for the first track, which sees the
        // whole command; the band is blanked in either case. CLEAR_TRACK below skips the rule and
        // leaves the channel untouched.
        PageProtocol::applyTrackOneStopRule(*this, command);
        blankWholeBand(type, line);
        return {};
    case DisplayboardCommand::CLEAR_TRACK:
        blankWholeBand(type, line);
        return {};
    default:
        return {};
    }
}

// Any time that was found is written, 0 included; there is no winner text here. Without a time the
// channel's hold is ended before the band is blanked.
void AvailableDisplayboards::renderOneTrackTime(const DisplayboardCommand& command, uint line, uint boardType)
{
    const BandTime found = bandTimeOf(command, line);
    if (found.time) {
        writeBandTime(boardType, line, *found.time, '\0');
        return;
    }
    endChannelHold();
    blankWholeBand(boardType, line);
}

// --- "Rank Num Time" / "Rank Lane Time" / "Points" (id 7) ---

void AvailableDisplayboards::drawPoints(uint boardType, uint line)
{
    constexpr int SeparatorX = 43;
    constexpr int SecondScoreX = 51;
    const int y = bandTop(line);
    tab_g_printf(int(boardType), SeparatorX, y + 1, DrawOperation, WinnerFont, "I");
    // The play-time configuration keeps no score of its own yet: both are 0.
    const uint firstScore = 0;
    const uint secondScore = 0;
    tab_g_printf(int(boardType), 0, y, DrawOperation, PointsFont, "%3u", firstScore);
    tab_g_printf(int(boardType), SecondScoreX, y, BlankOperation, PointsFont, "%3u", secondScore);
}

// Draws rank and number in the upper row and the time in the lower row of the left module. The
// last drawing call on each path passes BlankOperation and the ones before it DrawOperation; a new
// element has to be placed with that in mind.
void AvailableDisplayboards::renderRankNumTimeBand(const DisplayboardCommand& command, uint line, uint boardType)
{
    const int y = bandTop(line);
    const int type = int(boardType);
    const BandTime found = bandTimeOf(command, line);
    if (!found.time) {
        endChannelHold();
        // Just the digits are taken out of the upper row, so the label letters stay on the board
        // while the athlete has no time. The lower row is cleared over the full module.
        blankLabelDigits(boardType, line);
        tab_g_resetrect(type, 0, y + HalfRow, BoardGeometry::GridModuleWidth, HalfRow, BlankOperation);
        return;
    }
    // Tested after the time, so a rider without one gets the blank form even when eliminated. The
    // mark replaces the lower row and the labels above are left as they were drawn before.
    if (raceProgramType() == RaceParameters::ShowJumpingProgram && command.bibNumber && isEliminatedRider(command)) {
        drawEliminatedBelow(boardType, line);
        return;
    }
    writeField(boardType, TimeBelowX, y + HalfRow, DrawOperation, raceTimePrecision(), LabelFont, 0, *found.time,
               '\0', false);
    // The labels overwrite the old ones without a blank in between, which works because their
    // blank and filled forms are equally wide.
    drawBandText(boardType, 0, y, DrawOperation, LabelFont, lookedUpRankLabel(command));
    drawBandText(boardType, NumberLabelX, y, BlankOperation, LabelFont, numberLabel(command));
}

// Clears x 8 to 40 and x 48 to 90. The gaps are deliberate: the label letters start at 0 and at
// 40, and 90 is the module's edge. Both calls pass DrawOperation, and the callers follow with a
// further blank that ends in BlankOperation.
void AvailableDisplayboards::blankLabelDigits(uint boardType, uint line)
{
    const int y = bandTop(line);
    tab_g_resetrect(int(boardType), RankDigitsX, y, RankDigitsWidth, HalfRow, DrawOperation);
    tab_g_resetrect(int(boardType), NumberDigitsX, y, NumberDigitsWidth, HalfRow, DrawOperation);
}

void AvailableDisplayboards::drawEliminatedBelow(uint boardType, uint line)
{
    const int y = bandTop(line) + HalfRow;
    tab_g_resetrect(int(boardType), 0, y, BoardGeometry::GridModuleWidth, HalfRow, DrawOperation);
    drawBandText(boardType, EliminatedX, y, BlankOperation, LabelFont, tr("Deleted  "));
}

// Replaces the time in the lower row with the penalty and leaves rank and number alone. The time
// is not looked at, so the row is rewritten even for an athlete who has none.
void AvailableDisplayboards::renderPenaltyBelow(const DisplayboardCommand& command, uint line, uint boardType)
{
    const BandTime found = bandTimeOf(command, line);
    const int y = bandTop(line);
    tab_g_resetrect(int(boardType), TimeBelowX, y + HalfRow, BoardGeometry::GridModuleWidth, HalfRow,
                    DrawOperation);
    writePenaltyBelow(boardType, line, found);
}

// Writes the penalty with the precision that came with it, not with the race's time precision. It
// does not blank the row: renderPenaltyBelow does so beforehand, while pageNameTimeBand writes
// straight over what is there.
void AvailableDisplayboards::writePenaltyBelow(uint boardType, uint line, const BandTime& found)
{
    writeField(boardType, TimeBelowX, bandTop(line) + HalfRow, BlankOperation, found.penaltyPrecision, LabelFont, 0,
               found.penalty, penaltyPrefix(), true);
}

// Starts the running time in the lower row and prepares the upper one. While the time runs there
// is no rank yet, so the rank label is drawn blank on purpose and the number is filled in.
void AvailableDisplayboards::startRankNumTime(const DisplayboardCommand& command, uint line, uint boardType,
                                              int upperBlankHeight)
{
    const int y = bandTop(line);
    if (!armFirstTrackRefresh(command, line, boardType, &CyclicDisplayboard::refreshGraphicTimeG))
        tab_g_resetrect(int(boardType), 0, y, BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight,
                        DrawOperation);
    // A group has no single rank or number, so the upper part is blanked and no labels are drawn.
    // The page passes HalfRow as the height, which keeps the blank off the running time in the
    // lower row.
    if (command.displayMode == Qiv3Enum::SHOW_GROUP) {
        tab_g_resetrect(int(boardType), 0, y, BoardGeometry::GridModuleWidth, upperBlankHeight, DrawOperation);
        return;
    }
    drawBandText(boardType, 0, y, DrawOperation, LabelFont, rankLabel(0, boost::none));
    drawBandText(boardType, NumberLabelX, y, DrawOperation, LabelFont, numberLabel(command));
}

// One handler with three faces: points, rank with lane, and rank with number. The face follows
// from the race and not from the command, so the name, the samples and the drawing must use the
// same two flags to stay in step.
QVariant AvailableDisplayboards::pageRankNumTimeGraphic(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    const uint type = command.boardType;
    const bool points = isPointsRace();
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return peloraOrZintel(type);
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
        return points ? tr("Points") : swimming ? tr("Rank Lane Time") : tr("Rank Num Time");
    case DisplayboardCommand::GET_SAMPLE:
        return points     ? tr("Points")
               : swimming ? tr("R 123 L 45678", "Ranking & Lane")
                          : tr("R 123 N 45678", "Ranking & Number");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return points ? QString() : sampleText(13, raceTimePrecision(), false);
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                           RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
                                           RaceParameters::ShowJumpingProgram, RaceParameters::TrainingLightProgram});
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        if (points)
            drawPoints(type, line);
        else
            renderRankNumTimeBand(command, line, type);
        return {};
    // Matters to the points face alone; a time on the board is not redrawn for this code.
    case DisplayboardCommand::SHOW_TIME_HALF:
        if (points)
            drawPoints(type, line);
        return {};
    case DisplayboardCommand::SHOW_JUMPING_TIME:
        renderPenaltyBelow(command, line, type);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        // The points face arms no refresh: it is drawn once here and again with each show request.
        if (points)
            drawPoints(type, line);
        else
            startRankNumTime(command, line, type, HalfRow);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearModuleBand(type, line);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return {};
    }
}

// --- Rank, number and name beside a large time (ids 13 and 113) ---

QVariant AvailableDisplayboards::pageRankNameTimeGraphic4(DisplayboardCommand command, uint line)
{
    // This page and the big one below share a handler and differ in the font alone. From the font
    // the handler also picks the page's name, its second sample and its refresher.
    command.boardType = graphicBoardType(command);
    return pageRankNameTimeGraphic(command, line, WideTimeFont);
}

QVariant AvailableDisplayboards::pageRankNameTimeGraphicBig(const DisplayboardCommand& command, uint line)
{
    DisplayboardCommand copy = command;
    copy.boardType = graphicBoardType(copy);
    return pageRankNameTimeGraphic(copy, line, PointsFont);
}

void AvailableDisplayboards::writeBandName(const DisplayboardCommand& command, uint line, uint operation)
{
    getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3), LabelFont, command.boardType,
                   0, HalfRow, NameLayout, BoardGeometry::GridModuleWidth, NameWidthBesideNation,
                   true, BoardGeometry::GridModuleWidth, operation, nullptr, false);
}

QVariant AvailableDisplayboards::pageRankNameTimeGraphic(const DisplayboardCommand& command, uint line, uint font)
{
    if (command.boardIndex != 0)
        return {};
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    // The font doubles as the page's identity here: anything but WideTimeFont is taken as the big
    // page.
    const bool big = font != WideTimeFont;
    const uint type = command.boardType;
    const int y = bandTop(line);
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return BoardGeometry::isPixelBoard(int(type)) ? QStringLiteral("Zintel") : QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("2");
    case DisplayboardCommand::GET_NAME:
        if (big)
            return swimming ? tr("Rank Lane Name TimeG2") : tr("Rank Num Name TimeG2");
        return swimming ? tr("Rank Lane Name TimeG") : tr("Rank Num Name TimeG");
    case DisplayboardCommand::GET_SAMPLE:
        return PageProtocol::withText(swimming ? tr("R 123 L 45678 %s") : tr("R 123 N 45678 %s"),
                                      sampleText(13, raceTimePrecision(), false));
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return big ? tr("Name   (Graphic2)") : tr("Name   (Graphic)");
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                           RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
                                           RaceParameters::TrainingLightProgram});
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        resetBoard(int(PageProtocol::TrackOneChannel));
        blankWholeBand(type, line);
        // Goes with the wiping of the band here, after a failed start and when no time is found.
        // The name has gone from the board with the rest, so what is remembered of the line must
        // not outlive it.
        invalidateLines(line, true, false, false);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        if (!armFirstTrackRefresh(command, line, type,
                                  big ? &CyclicDisplayboard::refreshGraphicTime90
                                      : &CyclicDisplayboard::refreshGraphicPoints)) {
            tab_g_resetrect(int(type), 0, y, WholeBandWidth, BoardGeometry::GridRowHeight, DrawOperation);
            invalidateLines(line, true, false, false);
        }
        // A group gets an empty left half in place of the labels. This blank is the full 24 units
        // high and also covers the row of the name, so the name has to be written after it.
        if (command.displayMode == Qiv3Enum::SHOW_GROUP) {
            tab_g_resetrect(int(type), 0, y, BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight,
                            DrawOperation);
        } else {
            drawBandText(type, 0, y, DrawOperation, LabelFont, rankLabel(0, boost::none));
            drawBandText(type, NumberLabelX, y, DrawOperation, LabelFont, laneOrNumberLabel(command));
        }
        writeBandName(command, line, BlankOperation);
        return {};
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        renderRankNameTime(command, line, font);
        return {};
    default:
        return {};
    }
}

// Puts the large time in the right module, starting at x 90, and rank, number and name in the left
// one. The name comes last, in the row below the labels.
void AvailableDisplayboards::renderRankNameTime(const DisplayboardCommand& command, uint line, uint font)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    const BandTime found = bandTimeOf(command, line);
    if (!found.time) {
        endChannelHold();
        // A pixel board is cleared in one piece. On the other boards the label letters stay: first
        // the digits go, then the row of the name, then the whole right module with the time.
        if (BoardGeometry::isPixelBoard(int(type))) {
            blankWholeBand(type, line);
        } else {
            blankLabelDigits(type, line);
            tab_g_resetrect(int(type), 0, y + HalfRow, BoardGeometry::GridModuleWidth, HalfRow, DrawOperation);
            tab_g_resetrect(int(type), BoardGeometry::GridModuleWidth, y, BoardGeometry::GridModuleWidth,
                            BoardGeometry::GridRowHeight, BlankOperation);
        }
        invalidateLines(line, true, false, false);
        return;
    }
    writeField(type, BoardGeometry::GridModuleWidth, y, DrawOperation, raceTimePrecision(), font,
               BoardGeometry::GridModuleWidth, *found.time, '\0', false);
    drawBandText(type, 0, y, DrawOperation, LabelFont, lookedUpRankLabel(command));
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    drawBandText(type, NumberLabelX, y, swimming ? DrawOperation : BlankOperation, LabelFont,
                 laneOrNumberLabel(command));
    writeBandName(command, line, BlankOperation);
}

// --- A large time with its running refresh (ids 44, 114, 228 and 229) ---

QVariant AvailableDisplayboards::pageTimeTrack4(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    return pageTimeTrack(command, line, WideTimeFont, false);
}

// The shared handler reads the board type from the command, so the default has to be settled in a
// copy here; the command itself is const.
QVariant AvailableDisplayboards::pageTimeTrackBig(const DisplayboardCommand& command, uint line)
{
    DisplayboardCommand copy = command;
    copy.boardType = graphicBoardType(copy);
    return pageTimeTrack(copy, line, PointsFont, false);
}

QVariant AvailableDisplayboards::pageTimeTrack4Track2(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    return pageTimeTrack(command, line, WideTimeFont, true);
}

QVariant AvailableDisplayboards::pageTimeTrackBigTrack2(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    return pageTimeTrack(command, line, PointsFont, true);
}

// Answers from the font and the track alone, without looking at a board type. pageTimeTrack has
// already turned away the second-track pages of a race without two tracks before it calls this.
QVariant AvailableDisplayboards::timeTrackAnswer(uint code, uint font, bool secondTrack) const
{
    const QString name = font == WideTimeFont ? tr("Time G") : tr("Time G2");
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
    case DisplayboardCommand::GET_SAMPLE_2:
        return name;
    case DisplayboardCommand::GET_SAMPLE:
        // In a dual-lane race the sample names the track by its colour letter, since the time
        // sample would look the same for both tracks.
        if (isDualLaneRace())
            return PageProtocol::withTrackLetter(tr("Time %c Track"), trackColorLetter(secondTrack ? 1 : 0));
        return sampleText(13, raceTimePrecision(), false);
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                           RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
                                           RaceParameters::ShowJumpingProgram, RaceParameters::ParallelSlalomProgram,
                                           RaceParameters::DualTimerProgram, RaceParameters::TrainingLightProgram});
    default:
        return {};
    }
}

QVariant AvailableDisplayboards::pageTimeTrack(const DisplayboardCommand& command, uint line, uint font,
                                               bool secondTrack)
{
    // Outside a dual-lane race the second-track pages stay silent even to questions, so they
    // report no name and no programs there.
    if (secondTrack && !isDualLaneRace())
        return {};
    // Questions come on board set 0 for both tracks, while the second track is drawn on board set
    // 1. This test must therefore stand before the one on the board set: the second-track page
    // answers GET_NAME on set 0 but ignores SHOW_TIME there.
    if (command.boardIndex == 0 && isPanneroQuery(command.code))
        return timeTrackAnswer(command.code, font, secondTrack);
    const uint boardSet = secondTrack ? 1 : 0;
    if (command.boardIndex != boardSet)
        return {};
    const uint type = command.boardType;
    const int y = bandTop(line);
    const int channel = int(secondTrack ? PageProtocol::TrackTwoChannel : PageProtocol::TrackOneChannel);
    // Captures locals by reference, so it must not be kept beyond this call. The operation is left
    // to the caller because one use is followed by more drawing and passes DrawOperation.
    const auto blankLeftHalf = [&](uint operation) {
        tab_g_resetrect(int(type), 0, y, BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight, operation);
    };
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME: {
        const BandTime found = bandTimeOf(command, line);
        if (found.time) {
            writeField(type, 0, y, BlankOperation, raceTimePrecision(), font, BoardGeometry::GridModuleWidth,
                       *found.time, '\0', false);
        } else {
            // The hold is ended by board set and not by channel, because the two tracks of this
            // page live on different sets.
            endBoardSetHold(boardSet);
            blankLeftHalf(BlankOperation);
        }
        return {};
    }
    case DisplayboardCommand::START_RUNNING_TIME: {
        const auto refresher =
            font == WideTimeFont ? &CyclicDisplayboard::refreshTimeTrackFont4 : &CyclicDisplayboard::refreshTimeTrack;
        // On failure the track's own channel has already been reset, so the blank is all that is
        // left to do.
        if (!armTrackRefresh(command, line, refresher, secondTrack))
            blankLeftHalf(BlankOperation);
        return {};
    }
    case DisplayboardCommand::RESET_RUNNING:
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(channel);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_NO_NAME: {
        // A clear that concerns the other track must not stop this one's running time, so the
        // channel is spared while the area is still blanked.
        if (!isAboutOtherTrack(command, secondTrack))
            resetBoard(channel);
        blankLeftHalf(BlankOperation);
        return {};
    }
    case DisplayboardCommand::SHOW_JUMPING_TIME: {
        if (secondTrack)
            return {};
        const BandTime found = bandTimeOf(command, line);
        constexpr int PenaltyWidth = 80;
        // The penalty takes the place of the time: the area is blanked, the value is written in a
        // field 80 units wide, then the mark is set at the left edge. The mark comes after the
        // value because both start at x 0.
        blankLeftHalf(DrawOperation);
        writeField(type, 0, y, DrawOperation, found.penaltyPrecision, font, PenaltyWidth, found.penalty, '\0',
                   false);
        drawBandText(type, 0, y, BlankOperation, PenaltyMarkFont, tr("P", "Penalty"));
        return {};
    }
    default:
        return {};
    }
}

// --- "Time Split Lap" (id 15) ---

namespace {

constexpr uint SplitFont = 1;
// Three rows of 8 units fill the 24-unit band, unlike the two 12-unit rows of the other pages. The
// gap page below uses the same step.
constexpr int SplitRow = 8;
// Leaves room for the one-letter label at x 0.
constexpr int SplitValueX = 12;

} // namespace

QVariant AvailableDisplayboards::pageTimeSplitLapGraphic(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    const uint type = command.boardType;
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return peloraOrZintel(type);
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
        return tr("Time Split Lap");
    case DisplayboardCommand::GET_SAMPLE:
        return PageProtocol::withText(tr("T %s", "Time"), sampleText(11, raceTimePrecision(), false));
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return tr("Split and Lap");
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::singleTrackProgramTypes();
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME: {
        const BandTime found = bandTimeOf(command, line);
        if (!found.time) {
            endChannelHold();
            tab_g_resetrect(int(type), 0, bandTop(line), BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight,
                            DrawOperation);
            return {};
        }
        const int y = bandTop(line);
        drawBandText(type, 0, y, DrawOperation, SplitFont, tr("T ", "Time"));
        drawBandText(type, 0, y + SplitRow, DrawOperation, SplitFont, tr("S", "Split"));
        // A shown time fills both upper rows: at the moment of a passage the time and the split
        // are the same value. They part again when the time runs on and the split keeps the last
        // passage.
        writeSplitField(type, line, 0, *found.time);
        writeSplitField(type, line, SplitRow, *found.time);
        // Must come last: on both of its paths the final call passes BlankOperation, after the
        // DrawOperation of the rows above.
        drawLapRow(command, line, found.result);
        return {};
    }
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearModuleBand(type, line);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        startTimeSplitLap(command, line);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return {};
    }
}

// The row is an offset in units and not an index: 0, 8 or 16. An empty value is also handed to
// writeField, with the other operation, which startTimeSplitLap uses for the rows of an athlete
// without a passage.
void AvailableDisplayboards::writeSplitField(uint boardType, uint line, int row,
                                             const boost::optional<qint64>& ticks)
{
    writeField(boardType, SplitValueX, bandTop(line) + row, ticks ? DrawOperation : BlankOperation,
               raceTimePrecision(), SplitFont, 0, ticks, '\0', false);
}

void AvailableDisplayboards::drawLapRow(const DisplayboardCommand& command, uint line, const Result& result)
{
    constexpr int LapRow = 2 * SplitRow;
    const uint type = command.boardType;
    const int y = bandTop(line) + LapRow;
    // The stopwatch's second sequence shows the gap to the first.
    const bool gap = raceProgramType() == RaceParameters::SimpleStopwatchProgram && command.status1
                     && *command.status1 == TrackStopped;
    const boost::optional<qint64> value = gap ? result.sequenceTime : result.lapTime;
    if (!value) {
        // With no value the row is overwritten with spaces from x 0, label included, so neither an
        // old lap nor an old gap stays.
        tab_g_printf(int(type), 0, y, BlankOperation, SplitFont, "%s", "               ");
        return;
    }
    drawBandText(type, 0, y, BlankOperation, SplitFont, gap ? tr("G", "Gap") : tr("L", "Lap"));
    writeField(type, SplitValueX, y, BlankOperation, raceTimePrecision(), SplitFont, 0, value, '\0', false);
}

// Starts the running time in the first row and fills the two rows below from the athlete's last
// passage, so that split and lap stay readable while the time runs.
void AvailableDisplayboards::startTimeSplitLap(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    if (!armFirstTrackRefresh(command, line, type, &CyclicDisplayboard::refreshZintelTimeSplit))
        tab_g_resetrect(int(type), 0, y, BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight,
                        BlankOperation);
    // For a group just the second and third rows are blanked, 16 units from y + 8; the first row
    // is left to the running time.
    if (command.displayMode == Qiv3Enum::SHOW_GROUP) {
        tab_g_resetrect(int(type), 0, y + SplitRow, BoardGeometry::GridModuleWidth, 2 * SplitRow, BlankOperation);
        return;
    }
    drawBandText(type, 0, y, DrawOperation, SplitFont, tr("T ", "Time"));
    drawBandText(type, 0, y + SplitRow, DrawOperation, SplitFont, tr("S", "Split"));
    drawBandText(type, 0, y + 2 * SplitRow, DrawOperation, SplitFont, tr("L", "Lap"));
    // A copy, because setLastPassageChannel may change it to point at the last passage while the
    // running time belongs to the original command. False means there is no passage, and split and
    // lap are then written as empty values.
    DisplayboardCommand passage = command;
    if (!setLastPassageChannel(passage)) {
        writeSplitField(type, line, SplitRow, boost::none);
        writeSplitField(type, line, 2 * SplitRow, boost::none);
        return;
    }
    // The copy still carries START_RUNNING_TIME; the lookup is to be made as for a shown time.
    passage.code = DisplayboardCommand::SHOW_TIME;
    const BandTime split = bandTimeOf(passage, line);
    if (split.time)
        writeSplitField(type, line, SplitRow, split.time);
    else
        drawBandText(type, 0, y + SplitRow, DrawOperation, SplitFont, tr("S", "Split"));
    drawLapRow(passage, line, split.result);
}

// --- Name above the time (ids 28 and 29) ---

QVariant AvailableDisplayboards::pageNameTimeGraphic(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    return pageNameTimeBand(command, line, false);
}

QVariant AvailableDisplayboards::pageNameTimeGraphicTrack2(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    return pageNameTimeBand(command, line, true);
}

// The second track is named with its letter even when the race is not dual-lane, which keeps it
// apart from the first track's page. The first track gets a letter just in a dual-lane race.
QVariant AvailableDisplayboards::nameTimeAnswer(uint code, bool secondTrack) const
{
    const uint track = secondTrack ? 1 : 0;
    const bool dualLane = isDualLaneRace();
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
        if (dualLane || secondTrack)
            return PageProtocol::withTrackLetter(tr("Name TimeG %c Track"), trackColorLetter(track));
        return tr("Name Time");
    case DisplayboardCommand::GET_SAMPLE:
        if (dualLane || secondTrack)
            return PageProtocol::withTrackLetter(tr("Name %c"), trackColorLetter(track));
        return tr("Name");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return sampleText(13, raceTimePrecision(), false);
    case DisplayboardCommand::GET_PROGRAMS:
        // The second track's page is offered for the two programs with two tracks, while the first
        // track's page serves the one-track programs as well.
        if (secondTrack)
            return PageProtocol::programTypes({RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram});
        return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                           RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
                                           RaceParameters::ParallelSlalomProgram, RaceParameters::ShowJumpingProgram,
                                           RaceParameters::DualTimerProgram, RaceParameters::TrainingLightProgram});
    default:
        return {};
    }
}

// The counterpart of writeBandName for the upper row: the vertical offset is 0 instead of HalfRow.
// Since both use cache index line * 3, a page that blanks the name has to drop that entry too.
void AvailableDisplayboards::writeUpperName(const DisplayboardCommand& command, uint line)
{
    getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3), LabelFont, command.boardType,
                   0, 0, NameLayout, BoardGeometry::GridModuleWidth, NameWidthBesideNation, true,
                   BoardGeometry::GridModuleWidth, BlankOperation, nullptr, false);
}

// Draws the name first and then one of three lower rows: the elimination mark, the time, or a
// blank. The elimination test comes before the time lookup and for any program, unlike in
// renderRankNumTimeBand.
void AvailableDisplayboards::renderNameTime(const DisplayboardCommand& command, uint line, uint boardSet)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    writeUpperName(command, line);
    if (isEliminatedRider(command)) {
        drawEliminatedBelow(type, line);
        return;
    }
    const BandTime found = bandTimeOf(command, line);
    if (!found.time) {
        endBoardSetHold(boardSet);
        // Just the lower row is cleared, so the name stays while the athlete has no time.
        tab_g_resetrect(int(type), 0, y + HalfRow, BoardGeometry::GridModuleWidth, HalfRow, BlankOperation);
        return;
    }
    writeField(type, TimeBelowX, y + HalfRow, BlankOperation, raceTimePrecision(), LabelFont, 0, *found.time, '\0',
               false);
}

QVariant AvailableDisplayboards::pageNameTimeBand(const DisplayboardCommand& command, uint line, bool secondTrack)
{
    const uint boardSet = secondTrack ? 1 : 0;
    // As on the large-time pages, questions for either track come on board set 0, so they are
    // answered before the board set is compared with the track's own.
    if (command.boardIndex == 0 && isPanneroQuery(command.code))
        return nameTimeAnswer(command.code, secondTrack);
    if (command.boardIndex != boardSet)
        return {};
    const uint type = command.boardType;
    const int y = bandTop(line);
    const int channel = int(secondTrack ? PageProtocol::TrackTwoChannel : PageProtocol::TrackOneChannel);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        renderNameTime(command, line, boardSet);
        return {};
    case DisplayboardCommand::SHOW_JUMPING_TIME:
        writePenaltyBelow(type, line, bandTimeOf(command, line));
        return {};
    case DisplayboardCommand::RESET_RUNNING:
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(channel);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
        if (!isAboutOtherTrack(command, secondTrack))
            resetBoard(channel);
        // The name is wiped together with the band, so its cache entry goes too; a name remembered
        // as drawn could otherwise be missing after the next request.
        lineCacheRemove(int(line * 3));
        tab_g_resetrect(int(type), 0, y, BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight, BlankOperation);
        return {};
    case DisplayboardCommand::CLEAR_TRACK:
        // Takes away the time alone. The name stays on the board, and so does its cache entry.
        tab_g_resetrect(int(type), 0, y + HalfRow, BoardGeometry::GridModuleWidth, HalfRow, BlankOperation);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME: {
        const auto refresher =
            secondTrack ? &CyclicDisplayboard::refreshGraphicTimeG2 : &CyclicDisplayboard::refreshGraphicTimeG;
        // If nothing could be armed, the band is blanked and the name's cache entry removed before
        // the name is written below, so that it is drawn afresh on the empty band.
        if (!armTrackRefresh(command, line, refresher, secondTrack)) {
            tab_g_resetrect(int(type), 0, y, BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight,
                            BlankOperation);
            lineCacheRemove(int(line * 3));
        }
        writeUpperName(command, line);
        return {};
    }
    default:
        return {};
    }
}

// --- "Average Speed & Lap Speed" (id 16) ---

namespace {

constexpr int SpeedValueX = 28;
// The three parts of a row meet without overlap: the value runs from 28 to 28 + 38 = 66, where the
// unit begins. Blanking the value field therefore touches neither the label nor the unit.
constexpr int SpeedValueWidth = 38;
constexpr int SpeedUnitX = 66;

} // namespace

QVariant AvailableDisplayboards::pageAverageSpeedLapSpeed(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    applyStaticGroupRule(command);
    const uint type = command.boardType;
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return BoardGeometry::isPixelBoard(int(type)) ? QStringLiteral("Zintel") : QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
        return tr("Average Speed & Lap Speed");
    case DisplayboardCommand::GET_SAMPLE:
        // Without a speed sample the answer is an invalid variant and not a label with nothing
        // after it.
        return speedSample().isValid() ? QVariant(QStringLiteral("SAv ") + speedSample().toString()) : QVariant();
    case DisplayboardCommand::GET_KIND:
        // The one page here that reports the static kind: it arms no refresh, and so its clear has
        // no channel to reset.
        return PageProtocol::staticKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return speedSample().isValid() ? QVariant(QStringLiteral("SLap ") + speedSample().toString()) : QVariant();
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::singleTrackProgramTypes();
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        drawSpeedRows(command, line, true);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME: {
        DisplayboardCommand passage = command;
        // setLastPassageChannel changes the copy while the arguments are evaluated. The command is
        // passed by reference, so drawSpeedRows sees the changed copy. Without a passage the flag
        // is false and just labels and units are drawn.
        drawSpeedRows(passage, line, setLastPassageChannel(passage));
        return {};
    }
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        tab_g_resetrect(int(type), 0, bandTop(line), BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight,
                        BlankOperation);
        return {};
    default:
        return {};
    }
}

// Reads the result once and draws both rows from it, average speed above and lap speed below.
// Without speeds the result stays empty and the rows do not look at it.
void AvailableDisplayboards::drawSpeedRows(const DisplayboardCommand& command, uint line, bool withSpeeds)
{
    Result result;
    if (withSpeeds) {
        DisplayboardCommand shown = command;
        // Needed for a start request, which reaches this point with its own code; the speeds are
        // looked up as for a shown time.
        shown.code = DisplayboardCommand::SHOW_TIME;
        result = bandTimeOf(shown, line).result;
    }
    const int y = bandTop(line);
    // The last value shown is remembered once for the average and once for the lap, not per line.
    drawSpeedRow(command.boardType, y, tr("SAv", "Average speed"), withSpeeds, result.averageSpeed,
                 m_shownAverageSpeed);
    drawSpeedRow(command.boardType, y + HalfRow, tr("SLap", "Lap speed"), withSpeeds, result.lapSpeed,
                 m_shownLapSpeed);
}

void AvailableDisplayboards::drawSpeedRow(uint boardType, int y, const QString& label, bool withSpeed,
                                          const boost::optional<double>& speed, boost::optional<double>& shown)
{
    const int type = int(boardType);
    drawBandText(boardType, 0, y, DrawOperation, LabelFont, label);
    // Without speeds the old value on the board and the remembered one are both left alone. With
    // them, "%6.2f" pads to six characters, so 98.5 becomes " 98.50" and has the length of
    // "105.25".
    if (withSpeed) {
        // A new value is drawn over a blanked field, so that no digit of a
        // wider one stays.
        if (!speed || speed != shown)
            tab_g_resetrect(type, SpeedValueX, y, SpeedValueWidth, HalfRow, DrawOperation);
        if (speed)
            tab_g_printf(type, SpeedValueX, y, DrawOperation, LabelFont, "%6.2f", *speed);
        // An empty speed is remembered as well, so the next real value differs from it and gets a
        // freshly blanked field.
        shown = speed;
    }
    tab_g_printf(type, SpeedUnitX, y, BlankOperation, LabelFont, "%s", speedUnitText().constData());
}

// --- The two tracks and their gap (id 20) ---

namespace {

constexpr int GapValueX = 10;
constexpr int GapValueWidth = 80;
constexpr uint GapRowFont = 1;

} // namespace

// Labels the three rows with the two tracks' colour letters and the gap mark. They are drawn when
// a running time starts; showing times later fills in the values and relies on the labels being
// there.
void AvailableDisplayboards::drawGapLabels(uint boardType, uint line)
{
    const int y = bandTop(line);
    tab_g_printf(int(boardType), 0, y, DrawOperation, GapRowFont, "%c", trackColorLetter(0));
    tab_g_printf(int(boardType), 0, y + SplitRow, DrawOperation, GapRowFont, "%c", trackColorLetter(1));
    drawBandText(boardType, 0, y + 2 * SplitRow, DrawOperation, GapRowFont, tr("G", "Gap"));
}

// Clears the first track's value from x 10 to 90 and one 8-unit row high. The label letter on its
// left, and the rows of the second track and the gap, stay.
void AvailableDisplayboards::blankFirstGapRow(uint boardType, uint line)
{
    tab_g_resetrect(int(boardType), GapValueX, bandTop(line), GapValueWidth, SplitRow, BlankOperation);
}

// Board set 0 looks at status2 and board set 1 at status1. A missing status or a status of 1 stops
// nothing. Board set 1 resets both channels because the gap refresh is armed on the first track's
// channel, whichever set starts it.
void AvailableDisplayboards::stopGapTracks(const DisplayboardCommand& command)
{
    // Each board set stops what its own track's end leaves running.
    if (command.boardIndex == 0 && command.status2 && *command.status2 != 1) {
        resetBoard(int(PageProtocol::TrackOneChannel));
    } else if (command.boardIndex == 1 && command.status1 && *command.status1 != 1) {
        resetBoard(int(PageProtocol::TrackTwoChannel));
        resetBoard(int(PageProtocol::TrackOneChannel));
    }
}

// The two rows are independent: a track without a time keeps what its row showed before. The gap
// row is written just when both times exist and the race shows the gap in this run.
void AvailableDisplayboards::renderTwoTracksGap(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    const boost::optional<qint64> first = trackTimeOf(command, line, command.bibNumber1);
    const boost::optional<qint64> second = trackTimeOf(command, line, command.bibNumber2);
    if (first)
        writeField(type, GapValueX, y, DrawOperation, raceTimePrecision(), GapRowFont, 0, *first, '\0', false);
    if (second)
        writeField(type, GapValueX, y + SplitRow, DrawOperation, raceTimePrecision(), GapRowFont, 0, *second, '\0',
                   false);
    const DualLanes* lanes = dualLanesOf(race());
    if (first && second && lanes && lanes->isShowGap(int(command.run))) {
        // The gap is the first track minus the second, and its size and sign are passed
        // separately. With 61000 and 61500 it is -500: writeField gets 500, and signChar(-500)
        // supplies the sign.
        const qint64 gap = *first - *second;
        writeField(type, GapValueX, y + 2 * SplitRow, DrawOperation, raceTimePrecision(), GapRowFont, 0,
                   gap < 0 ? -gap : gap, signChar(gap), false);
    }
}

// There is no test on the board set before the switch, so questions and shown times are served on
// whichever set they come. The clearing cases sort the sets out for themselves.
QVariant AvailableDisplayboards::pageTwoTracksGap(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    const uint type = command.boardType;
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
        // The translated text itself is the format string here, so a translation has to keep
        // exactly two %c, one for each colour letter.
        return QString::asprintf(tr("%c & %c & Gap").toUtf8().constData(), trackColorLetter(0), trackColorLetter(1));
    case DisplayboardCommand::GET_SAMPLE:
        return PageProtocol::withText(tr("T %s", "Tempo"), sampleText(11, raceTimePrecision(), false));
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return QString::asprintf(tr("%c&%c&Gap").toUtf8().constData(), trackColorLetter(0), trackColorLetter(1));
    case DisplayboardCommand::GET_PROGRAMS:
        // An empty list says that the page belongs to no program, which is a different answer from
        // the invalid variant of an unhandled request.
        if (hidesTwoTrackPages())
            return QVariantList();
        return PageProtocol::programTypes({RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram});
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        renderTwoTracksGap(command, line);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // Board sets above 1 have no track here and must not blank the row that the first two
        // share.
        if (command.boardIndex > 1)
            return {};
        stopGapTracks(command);
        blankFirstGapRow(type, line);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        stopGapTracks(command);
        return {};
    case DisplayboardCommand::CLEAR_DUAL_LANES: {
        // Each set clears its own half of the band with its own channel: set 0 from x 0 and set 1
        // from x 90.
        const bool secondSet = command.boardIndex == 1;
        resetBoard(int(secondSet ? PageProtocol::TrackTwoChannel : PageProtocol::TrackOneChannel));
        tab_g_resetrect(int(type), secondSet ? BoardGeometry::GridModuleWidth : 0, bandTop(line),
                        BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight, BlankOperation);
        return {};
    }
    case DisplayboardCommand::CLEAR_TRACK:
        blankFirstGapRow(type, line);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        // Whichever board set starts it, a gap that cannot run leaves the
        // tracks' running times alone.
        if (!armRefresh(command, line, &CyclicDisplayboard::refreshGraphicDualGap, false))
            blankFirstGapRow(type, line);
        // The labels are drawn whether or not the gap could be armed. The blank above starts at x
        // 10 and leaves their column free, so they can follow it.
        drawGapLabels(type, line);
        return {};
    default:
        return {};
    }
}

} // namespace Kx::Qiv3::UI

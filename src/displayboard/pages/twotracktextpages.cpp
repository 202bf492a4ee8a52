/*
 * Serves text pages that print tracks, swimming lanes, names, best times and lap counts in fixed
 * character columns. A page function checks the race program, answers queries with a filled
 * PanneroAnswers, and otherwise turns the command code into printing, arming a refresher or
 * clearing. The times page splits by program: in swimming, board set 1 prints both lanes of a line
 * and set 0 only keeps the running state, while in dual-lane races each board set stands for one
 * track. Pages differ in how they choose the left track, so the column helpers cannot be swapped
 * between them. Names are cached by line and sub-line, and clearing them also invalidates those
 * entries.
 */
#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/swenum.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardframes.h"
#include "displayboard/pages/pageprotocol.h"
#include "displayboard/pages/twotrackstatus.h"
#include "events/duallanes.h"
#include "events/laneheats.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

// The text pages of the dual-lane programs: both tracks' times or bibs side
// by side in two nine-character halves, the tracks' athletes' names, the
// lap counter; and the group name and the best time of one athlete.

namespace Kx::Qiv3::UI {

namespace {

using namespace TwoTrackStatus;
// Two halves of nine make the 18 characters of a line, so column 0 and column 9 are the two
// starts, and 9 - column gives the other one.
constexpr uint HalfLength = 9;
constexpr uint NineCharacters = 0x900;
// The two lanes of a swimming line, and the lines that carry lanes.
constexpr uint SwimmingLaneLines = 5;
constexpr uint LaneArrived = SWEnum::FLAG_LANE_ARRIVATA;
// The bib beside the colour name fills the rest of the half.
constexpr int TrackBibDigits = 3;

// A status of the other track that is set and not running.
bool isOtherTrackIdle(const boost::optional<uint>& status)
{
    return status && *status != RunningTrack;
}

// A track can lack an athlete in two ways: the bib is unset, or it holds the NO_TRACK_ATHLETE
// mark. Both are tested here before a bib is printed.
bool hasTrackAthlete(const boost::optional<uint>& bib)
{
    return bib && *bib != NoTrackAthlete;
}

// The track is an index here, 0 or 1, not one of the RedTrack and BlueTrack flags. The reference
// points into the command and lives only as long as it does.
const boost::optional<uint>& trackBib(const DisplayboardCommand& command, uint track)
{
    return track == 0 ? command.bibNumber1 : command.bibNumber2;
}

} // namespace

// --- What the two-track text pages share ---

QVariant AvailableDisplayboards::namedTrackPrograms() const
{
    if (hidesTwoTrackPages())
        return QVariantList();
    return PageProtocol::programTypes({RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram});
}

// The translation is used as the format and has to keep two %c fields, filled with the letters of
// track 0 and track 1 in that order.
QString AvailableDisplayboards::withTrackLetters(const QString& translatedFormat) const
{
    return QString::asprintf(translatedFormat.toUtf8().constData(), trackColorLetter(0), trackColorLetter(1));
}

void AvailableDisplayboards::stopBothTrackRefreshes()
{
    resetBoard(int(PageProtocol::TrackTwoChannel));
    resetBoard(int(PageProtocol::TrackOneChannel));
}

// A stop or clear on one track ends both refreshes only if the other track's status is set and not
// running. For set 0 with status2 running, the refresh goes on, because it also draws the other
// track.
void AvailableDisplayboards::applyTwoTrackStopRule(const DisplayboardCommand& command)
{
    const boost::optional<uint>& other = command.boardIndex == 0 ? command.status2 : command.status1;
    if (command.boardIndex <= 1 && isOtherTrackIdle(other))
        stopBothTrackRefreshes();
}

// Printing an empty string with a width of nine gives nine spaces, so just one half is wiped and
// the other track's text stays.
void AvailableDisplayboards::writeHalfBlanks(uint line, uint column)
{
    tab_printf(BoardFrames::textPosition(line, int(column)), "%*s", int(HalfLength), "");
}

// --- "%c Track|%c Track" (id 22) ---

AvailableDisplayboards::HalfColumns AvailableDisplayboards::timesHalfColumns(const DisplayboardCommand& command) const
{
    // Red goes left only when both statuses are set and name it as the left track. In every other
    // case red takes column 9 and blue column 0, which differs from the graphic pages, where red
    // is on the left by default.
    const bool redLeft = command.status1 && command.status2
                         && getDisplayTrack(command.status1, command.status2) == RedTrack;
    return redLeft ? HalfColumns{0, HalfLength} : HalfColumns{HalfLength, 0};
}

uint AvailableDisplayboards::boardSetColumn(const DisplayboardCommand& command, const HalfColumns& columns)
{
    // Set 1 writes in the second track's column, the other sets in the first's; callers let only
    // sets 0 and 1 draw.
    return command.boardIndex == 1 ? columns.second : columns.first;
}

// Writes one half of a line. The sign matters for a zero: without a sign it becomes the winner
// label, while a zero with '+' is still printed as a time.
void AvailableDisplayboards::writeHalfTime(uint line, uint column, qint64 ticks, char sign)
{
    const int position = BoardFrames::textPosition(line, int(column));
    // The track that won shows a zero time.
    if (ticks == 0 && sign == '\0') {
        // The label is padded to nine characters like a time, so it covers the whole half.
        tab_printf(position, "%s", tr(" Winner  ").toUtf8().constData());
        return;
    }
    writeTextField(position, ticks, NineCharacters, raceTimePrecision(), sign, boost::none);
}

// True only if the race times its two tracks separately and the other one is still running. An
// unset status counts as not running, and a race without dual lanes gives false.
bool AvailableDisplayboards::isOtherTrackTimedApartAndRunning(const boost::optional<uint>& otherStatus) const
{
    const DualLanes* lanes = dualLanesOf(race());
    return lanes && lanes->getMode() == DualLanes::TwoTrackTimingMode && isSet(otherStatus, RunningTrack);
}

// Compares the tracks when both have a time and both board sets still hold; otherwise it shows
// only the time of the track the command came from.
void AvailableDisplayboards::renderTwoTrackHalves(const DisplayboardCommand& command, uint line)
{
    const HalfColumns columns = timesHalfColumns(command);
    const boost::optional<qint64> first = trackTimeOf(command, line, command.bibNumber1);
    const boost::optional<qint64> second = trackTimeOf(command, line, command.bibNumber2);
    // A result counts as held while the software timer of its board set is not idle, so a time
    // whose hold has run out is no longer compared.
    const bool bothHeld = !isSoftwareTimerIdle(0) && !isSoftwareTimerIdle(1);
    if (first && second && bothHeld) {
        qint64 gap = 0;
        const int comparison = DateTime::compareTime(*first, *second, &gap);
        if (comparison == 0) {
            // On a tie both tracks keep their own time, with no gap and no sign.
            clearLongLine(line);
            writeHalfTime(line, columns.first, *first, '\0');
            writeHalfTime(line, columns.second, *second, '\0');
            return;
        }
        const bool firstFaster = comparison < 0;
        // The faster track keeps its time and the slower one gets the gap. With comparison below
        // zero the first track's time goes to its own column and the gap to the second's. Both
        // halves are written, so the line needs no clearing first.
        writeHalfTime(line, firstFaster ? columns.first : columns.second, firstFaster ? *first : *second, '\0');
        writeHalfTime(line, firstFaster ? columns.second : columns.first, gap, '+');
        return;
    }
    // From here a single track is shown. The line is cleared even if no time follows, so it may
    // end up blank.
    clearLongLine(line);
    // While separately timed tracks are in use and the other one still runs, the finished time is
    // not printed here.
    if (command.boardIndex == 0 && first && !isOtherTrackTimedApartAndRunning(command.status2))
        writeHalfTime(line, columns.first, *first, '\0');
    else if (command.boardIndex == 1 && second && !isOtherTrackTimedApartAndRunning(command.status1))
        writeHalfTime(line, columns.second, *second, '\0');
}

// Asks the race itself for the state of the tracks instead of the command, so it does not depend
// on the statuses a command carries. One running track is enough; without dual lanes it is false.
bool AvailableDisplayboards::isTrackStarting() const
{
    const DualLanes* lanes = dualLanesOf(race());
    if (!lanes)
        return false;
    const DualLanes::TrackBoardState state = lanes->trackBoardState();
    return state.statuses[0] == DualLanes::TrackRunning || state.statuses[1] == DualLanes::TrackRunning;
}

// Arms the refresher that draws both halves, then clears what the running time must replace. Both
// board sets arm the same channel.
void AvailableDisplayboards::startTwoTrackHalves(const DisplayboardCommand& command, uint line)
{
    const uint column = boardSetColumn(command, timesHalfColumns(command));
    const uint armed = runCyclicFunction(command, DisplayboardCommand::PANNERO_TEXT_BOARD, line,
                                         LineRefresher::of(this, &CyclicDisplayboard::refreshSwimTwoLanes), 0,
                                         PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
    // With nothing to refresh, both channels are reset and only this track's half is blanked.
    if (armed == NothingToRefresh) {
        stopBothTrackRefreshes();
        writeHalfBlanks(line, column);
        return;
    }
    // A finished time may still stand on this board set from the last command.
    const bool timeShown = currentCommand(int(command.boardIndex)).code == DisplayboardCommand::SHOW_TIME;
    // The refresher was already at work and no result is in its way, so clearing now would only
    // wipe the running times.
    if (armed == RefresherKept && !timeShown)
        return;
    // An idle timer means this set holds no result, and the whole line can go. Otherwise only the
    // own half is cleared.
    if (isSoftwareTimerIdle(command.boardIndex))
        clearLongLine(line);
    else
        writeHalfBlanks(line, column);
}

// The command comes by value because the SHOW_TIME_3 case changes its display mode. Queries are
// answered for any board set; drawing is limited to sets 0 and 1.
QVariant AvailableDisplayboards::serveTwoTrackTimes(DisplayboardCommand command, uint line)
{
    if (isPanneroQuery(command.code)) {
        PanneroAnswers answers;
        answers.name = withTrackLetters(tr("%c Track|%c Track"));
        answers.lines = QStringLiteral("2");
        const QString sample = sampleText(HalfLength, raceTimePrecision(), isTimeWithoutPoint());
        answers.sample = QString::asprintf("%s    %s", sample.toUtf8().constData(), sample.toUtf8().constData());
        answers.kind = PageProtocol::dynamicKind();
        answers.programs = namedTrackPrograms();
        return panneroAnswer(command.code, answers);
    }
    if (command.boardIndex > 1)
        return {};
    const uint column = boardSetColumn(command, timesHalfColumns(command));
    switch (command.code) {
    case DisplayboardCommand::RESET_RUNNING:
        stopBothTrackRefreshes();
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // The rule comes first and may leave a refresher running for the other track, which is why
        // just this half is blanked.
        applyTwoTrackStopRule(command);
        writeHalfBlanks(line, column);
        break;
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        // Here both refreshes end whatever the other track's status says, unlike the plain clear
        // above.
        stopBothTrackRefreshes();
        writeHalfBlanks(line, column);
        break;
    case DisplayboardCommand::CLEAR_TRACK:
        clearLongLine(line);
        break;
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_TIME_HALF:
        renderTwoTrackHalves(command, line);
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
        // Results are held back while a track is running. Set 0 also needs a second bib in the
        // command; set 1 goes ahead without that check.
        if (!isTrackStarting() && (command.boardIndex == 1 || command.bibNumber2))
            showTwoTrackResult(command, line);
        break;
    case DisplayboardCommand::SHOW_TIME_3:
        if (command.displayMode != Qiv3Enum::NO_DISPLAY_MODE && isThirdTimeLineShown(command)) {
            // The result is asked for as that of the run, whatever mode the command came with.
            command.displayMode = Qiv3Enum::SHOW_MANCHE;
            showTwoTrackResult(command, line);
        }
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startTwoTrackHalves(command, line);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        applyTwoTrackStopRule(command);
        break;
    default:
        break;
    }
    return {};
}

// --- Two swimming lanes on a line (id 22 in swimming) ---

std::array<uint, 2> AvailableDisplayboards::linesLanes(uint line)
{
    return {2 * line + 1, 2 * line + 2};
}

// Answers the queries for a pair of lanes and passes drawing on by board set: set 1 prints the
// times, set 0 only keeps the line's running state.
QVariant AvailableDisplayboards::serveTwoSwimmingLanes(const DisplayboardCommand& command, uint line)
{
    const SwimmingRules* swimming = swimmingRulesOf(race());
    const std::array<uint, 2> lanes = linesLanes(line);
    // The swimming rules may number the lanes differently for the audience. Without rules the
    // counted lane number is shown. This affects the labels only, not which lane is read from the
    // heat.
    const auto shown = [&](uint lane) { return swimming ? swimming->getValueFromLaneNumber(lane) : lane; };
    // The second sample is named beside isPanneroQuery because this page has its own text for it,
    // returned below before panneroAnswer is asked.
    if (isPanneroQuery(command.code) || command.code == DisplayboardCommand::GET_SAMPLE_2) {
        PanneroAnswers answers;
        answers.name = QString::asprintf(tr("Time Lane %u-%u").toUtf8().constData(), shown(lanes[0]), shown(lanes[1]));
        answers.lines = QStringLiteral("2");
        const QString sample = sampleText(HalfLength, raceTimePrecision(), isTimeWithoutPoint());
        answers.sample = sample + sample;
        answers.kind = PageProtocol::dynamicKind();
        answers.programs = PageProtocol::programTypes({RaceParameters::SwimmingProgram});
        if (command.code == DisplayboardCommand::GET_SAMPLE_2)
            return QString::asprintf(tr("Lane%u  - Lane%u").toUtf8().constData(), shown(lanes[0]), shown(lanes[1]));
        return panneroAnswer(command.code, answers);
    }
    // Keeps lines at 0 to 4, so the heat lookups further down stay at indexes 0 to 9.
    if (line >= SwimmingLaneLines || command.boardIndex > 1)
        return {};
    if (command.boardIndex == 1)
        serveSwimmingLaneTimes(command, line);
    else
        serveSwimmingLaneStops(command, line);
    return {};
}

// Runs, prints and clears the times of both lanes through the second channel.
void AvailableDisplayboards::serveSwimmingLaneTimes(const DisplayboardCommand& command, uint line)
{
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_NO_NAME:
        // A new athlete also stops the running time and clears the line, just as a clear does.
        resetBoard(int(PageProtocol::TrackTwoChannel));
        clearLongLine(line);
        return;
    case DisplayboardCommand::SHOW_TIME:
        renderSwimmingLanes(command, line);
        return;
    case DisplayboardCommand::START_RUNNING_TIME: {
        const std::array<uint, 2> lanes = linesLanes(line);
        const LaneHeats::Heat heat = heatOfRun(command.run);
        // One refresher draws both lanes, so the first lane that is still swimming arms it and the
        // loop ends there. If lane 1 has arrived and lane 2 has not, lane 2 arms it; if neither
        // qualifies, nothing is started.
        for (const uint lane : lanes) {
            // The heat is indexed from 0 while lanes count from 1, so lane 10 is entry 9.
            const uint flags = heat[lane - 1].flags;
            // Compares with the full mask, so a lane with only part of its bits set does not count
            // as taking part.
            if ((flags & SWEnum::LANE_TAKES_PART) != SWEnum::LANE_TAKES_PART || (flags & LaneArrived) != 0)
                continue;
            const uint armed = runCyclicFunction(command, DisplayboardCommand::PANNERO_TEXT_BOARD, line,
                                                 LineRefresher::of(this, &CyclicDisplayboard::refreshSwimTwoLanes), 0,
                                                 PageProtocol::TrackTwoChannel, PageProtocol::TrackTwoCyclicEvent,
                                                 true);
            // No refresher is running for the line, so the channel is reset and old text removed
            // instead of left standing.
            if (armed == NothingToRefresh) {
                resetBoard(int(PageProtocol::TrackTwoChannel));
                clearLongLine(line);
            }
            return;
        }
        return;
    }
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackTwoChannel));
        return;
    default:
        return;
    }
}

// Works on the first channel only and prints no times; apart from the clear cases the line's text
// is left to board set 1.
void AvailableDisplayboards::serveSwimmingLaneStops(const DisplayboardCommand& command, uint line)
{
    switch (command.code) {
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_NO_NAME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        clearLongLine(line);
        return;
    case DisplayboardCommand::START_RUNNING_TIME:
        // The line only keeps its running state: the lanes' times run on
        // board set 1.
        runCyclicFunction(command, DisplayboardCommand::PANNERO_TEXT_BOARD, line,
                          LineRefresher::of(this, &CyclicDisplayboard::refreshNothing), HalfLength,
                          PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
        return;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return;
    default:
        return;
    }
}

// Without swimming rules or heats the result is a default heat, so callers can index it without
// asking first whether the race has any.
LaneHeats::Heat AvailableDisplayboards::heatOfRun(uint run) const
{
    const SwimmingRules* swimming = swimmingRulesOf(race());
    const LaneHeats* heats = swimming ? swimming->laneHeats() : nullptr;
    return heats ? heats->heat(run) : LaneHeats::Heat();
}

// Prints the time of the athlete in the command in the half of that athlete's lane. The other half
// is not touched, so a neighbour's time stays on the line.
void AvailableDisplayboards::renderSwimmingLanes(const DisplayboardCommand& command, uint line)
{
    const std::array<uint, 2> lanes = linesLanes(line);
    const LaneHeats::Heat heat = heatOfRun(command.run);
    for (int half = 0; half < 2; ++half) {
        const LaneHeats::Lane& lane = heat[lanes[size_t(half)] - 1];
        // A command without a bib matches no lane and leaves the whole line as it is.
        if (!command.bibNumber || lane.bibNumber != *command.bibNumber)
            continue;
        const uint column = half == 0 ? 0 : HalfLength;
        // The athlete is listed in the lane but does not take part, so the half is blanked and no
        // time is looked up.
        if ((lane.flags & SWEnum::LANE_TAKES_PART) != SWEnum::LANE_TAKES_PART) {
            writeHalfBlanks(line, column);
            continue;
        }
        // The copy carries another board type for the time lookup alone; the command itself stays
        // as it came.
        DisplayboardCommand shown = command;
        shown.boardType = DisplayboardCommand::PELORA_BOARD;
        boost::optional<qint64> time;
        showAthleteTime(shown, &time, 1, line, column, boost::none, nullptr, nullptr, nullptr, nullptr);
        // No time came back through the pointer: the hold of set 0 is ended and the half keeps
        // what it shows.
        if (!time) {
            endBoardSetHold(0);
            continue;
        }
        writeTextField(BoardFrames::textPosition(line, int(column)), time, NineCharacters, raceTimePrecision(), '\0',
                       boost::none);
    }
}

// Swimming has to be tested first, since it is served without dual lanes. Any other race without
// them gets an empty answer, for queries as well.
QVariant AvailableDisplayboards::pageTwoTrackTimesText(DisplayboardCommand command, uint line)
{
    if (raceProgramType() == RaceParameters::SwimmingProgram)
        return serveTwoSwimmingLanes(command, line);
    if (!isDualLaneRace())
        return {};
    return serveTwoTrackTimes(command, line);
}

// --- "Track N. %c|Track N. %c" (id 25) ---

void AvailableDisplayboards::writeTrackNumber(uint line, uint column, uint track, const boost::optional<uint>& bib)
{
    // An empty track still needs its blanks, or the last athlete's bib would stay in the half.
    if (!hasTrackAthlete(bib)) {
        writeHalfBlanks(line, column);
        return;
    }
    // The colour name gives way to the bib's digits.
    const QString bibText = QString::asprintf("%3u", *bib);
    // Room for the name is nine less the digits, with at least three kept for the bib. Bib 12
    // prints as " 12" and leaves six letters; bib 1234 leaves five. Name and bib together thus
    // stay within nine characters while the bib has no more than nine digits.
    const QString name = trackColorName(track).left(int(HalfLength) - qMax(TrackBibDigits, bibText.size()));
    tab_printf(BoardFrames::textPosition(line, int(column)), "%s", (name + bibText).toUtf8().constData());
}

// Both halves are rewritten on each show command without a look at the board set, so either set
// can serve the line.
QVariant AvailableDisplayboards::pageTwoTrackNumbersText(const DisplayboardCommand& command, uint line)
{
    if (!isDualLaneRace())
        return {};
    if (isPanneroQuery(command.code)) {
        PanneroAnswers answers;
        answers.name = withTrackLetters(tr("Track N. %c|Track N. %c"));
        answers.lines = QStringLiteral("2");
        answers.sample = tr("Number");
        answers.kind = PageProtocol::dynamicKind();
        answers.programs = namedTrackPrograms();
        return panneroAnswer(command.code, answers);
    }
    // Here the left track's flag puts track 1 on the right.
    const uint redColumn = getDisplayTrack(command.status1, command.status2) == RedTrack ? HalfLength : 0;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_HALF:
    case DisplayboardCommand::START_RUNNING_TIME:
        writeTrackNumber(line, redColumn, 0, command.bibNumber1);
        // The other half follows from the first: 9 - 9 = 0 and 9 - 0 = 9.
        writeTrackNumber(line, HalfLength - redColumn, 1, command.bibNumber2);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_TRACK:
        clearLongLine(line);
        break;
    default:
        break;
    }
    return {};
}

// --- Track names (ids 237 to 240) ---

void AvailableDisplayboards::writeTrackName(const DisplayboardCommand& command, uint line, const TrackNameField& field)
{
    const boost::optional<uint>& bib = trackBib(command, field.track);
    const int key = int(line * 3 + field.subLine);
    if (!hasTrackAthlete(bib)) {
        // A page with a single name leaves the old text when the track has no athlete; pages with
        // two names blank the field.
        if (field.blankWithoutAthlete) {
            tab_printf(BoardFrames::textPosition(line, int(field.column)), "%*s", field.width, "");
            // Only the sub-line of the blanked track is invalidated, so the other name stays
            // cached. Without this the cache would still describe the erased name.
            invalidateLines(line, field.track == 0, field.track == 1, false);
        }
        return;
    }
    getAthleteName(command.displayMode, bib, command.run, key, 1, DisplayboardCommand::PANNERO_TEXT_BOARD,
                   int(field.column), 0, 0, field.width, field.secondWidth, true, field.width, 0, nullptr, false);
}

// Serves the four name pages, which differ only in the description passed in: one name or two,
// which track, and how many lines the page reports.
QVariant AvailableDisplayboards::serveTrackNamePage(const DisplayboardCommand& command, uint line,
                                                    const TrackNamePage& page)
{
    if (!isDualLaneRace())
        return {};
    if (isPanneroQuery(command.code)) {
        PanneroAnswers answers;
        answers.name = page.single ? PageProtocol::withTrackLetter(tr("Track Name %c"), trackColorLetter(page.track))
                                   : withTrackLetters(tr("Track Name %c|Track Name %c"));
        answers.lines = QString::number(page.lines);
        answers.sample = answers.name;
        answers.kind = PageProtocol::staticKind();
        answers.programs = namedTrackPrograms();
        return panneroAnswer(command.code, answers);
    }
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_HALF:
    case DisplayboardCommand::START_RUNNING_TIME:
        if (page.single) {
            // A single name has the full 18 characters from column 0 and uses the first cache key
            // of the line, whichever track it shows.
            writeTrackName(command, line, {page.track, 0, 0, 18, 14, false});
            break;
        }
        {
            const DualLanes* lanes = dualLanesOf(race());
            // The order of the names comes from the race's first track, not from the statuses in
            // the command. Without dual lanes blue stands on the left.
            const bool redAhead = lanes && lanes->getFirstTrack() == RedTrack;
            // On the four-line page each half is 18 characters wide, so the right name starts at
            // column 18; on the two-line page it is 9 and starts at column 9.
            const uint half = page.lines == 4 ? 2 * HalfLength : HalfLength;
            const uint secondWidth = page.lines == 4 ? 14 : 5;
            writeTrackName(command, line, {0, 0, redAhead ? 0 : half, int(half), int(secondWidth), true});
            writeTrackName(command, line, {1, 1, redAhead ? half : 0, int(half), int(secondWidth), true});
        }
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_TRACK:
        // The wide page prints up to column 36, so it needs the full line cleared.
        if (page.lines == 4)
            clearFullLine(line);
        else
            clearLongLine(line);
        // The second sub-line is in use only when two names are shown; a single page invalidates
        // just the first.
        invalidateLines(line, true, !page.single, false);
        break;
    default:
        break;
    }
    return {};
}

// The track given here has no effect, because it is read only when a page shows a single name.
QVariant AvailableDisplayboards::pageTrackNames(const DisplayboardCommand& command, uint line)
{
    return serveTrackNamePage(command, line, {false, 0, 2});
}

// The 4 selects the wide layout with 18 characters for each name.
QVariant AvailableDisplayboards::pageTrackNamesWide(const DisplayboardCommand& command, uint line)
{
    return serveTrackNamePage(command, line, {false, 0, 4});
}

// Track 0 alone; its bib is bibNumber1.
QVariant AvailableDisplayboards::pageTrackName1(const DisplayboardCommand& command, uint line)
{
    return serveTrackNamePage(command, line, {true, 0, 2});
}

// Track 1 alone; its bib is bibNumber2, though the name still uses the line's first cache key.
QVariant AvailableDisplayboards::pageTrackName2(const DisplayboardCommand& command, uint line)
{
    return serveTrackNamePage(command, line, {true, 1, 2});
}

// --- "Group Name" (id 306) and "Best time" (id 302) ---

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::groupNameAnswers() const
{
    return {tr("Group Name"), QStringLiteral("2"), tr("Group"), PageProtocol::staticKind(),
            PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                        RaceParameters::ShowJumpingProgram, RaceParameters::TrainingLightProgram})};
}

// Prints through getAthleteName like the track names, but with its last argument true, the one
// that sets this page's call apart from theirs. CLEAR_ATHLETE is not handled, so the name stays
// until the line itself is cleared.
QVariant AvailableDisplayboards::pageGroupName(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::groupNameAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::START_RUNNING_TIME:
        getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3), 1,
                       DisplayboardCommand::PANNERO_TEXT_BOARD, 0, 0, 0, 18, 14, true, 18, 0, nullptr, true);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        clearLongLine(line);
        // The name is cached under the line's first key, so that entry goes along with the text.
        invalidateLines(line, true, false, false);
        break;
    default:
        break;
    }
    return {};
}

// Chooses the channel on which the best time is looked up: the command's own, or that of the
// rankings if the command has none.
uint AvailableDisplayboards::bestTimeChannel(const DisplayboardCommand& command) const
{
    RankingsListModelEx* rankings = rankingsModel();
    uint channel = command.logicalChannel;
    if (channel == Qiv3Enum::QNO_LOGICAL_CHANNEL && rankings)
        channel = rankings->rankLogicalChannel();
    const int type = raceProgramType();
    const bool singleStart = type == RaceParameters::SingleStartProgram || type == RaceParameters::GroupStartProgram;
    const TimingProgram* program = programOfRace(race());
    // This comes last and overrides the choice above: only single and group starts whose program
    // ranks laps keep an intermediate channel, the rest use the finish.
    if (!singleStart || !program || !program->ranksLaps())
        channel = Qiv3Enum::QSTOP;
    return channel;
}

// Asks the rankings for the athlete's position and keeps only the best row that comes with it. An
// unset bib or bib 0 is not looked up, and the result is then an empty pointer.
AvailableDisplayboards::RankingPtr AvailableDisplayboards::bestTimeRow(const DisplayboardCommand& command)
{
    RankingPtr best;
    if (command.bibNumber && *command.bibNumber != 0) {
        RankingsListModelEx* rankings = rankingsModel();
        RankingPtr own;
        // The run shown in the rankings goes before the command's run, which serves only when
        // there is no rankings model.
        getRankPosition(command.bibNumber, bestTimeChannel(command), rankings ? rankings->rankRun() : command.run,
                        command.groupIndex,
                        PageProtocol::programStateOf(command),
                        nullptr, own, &best, nullptr, nullptr);
    }
    return best;
}

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::bestTimeAnswers() const
{
    return {tr("Best time"), QStringLiteral("1"), tr("Time"), PageProtocol::staticKind(),
            PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                        RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
                                        RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram,
                                        RaceParameters::TrainingLightProgram})};
}

// The row is looked up again on each show or start command, so nothing is kept between them. It
// can be empty when there is no athlete.
QVariant AvailableDisplayboards::pageBestTime(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::bestTimeAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::START_RUNNING_TIME:
        showBestTimeLine(line, 0, bestTimeRow(command), DisplayboardCommand::PANNERO_TEXT_BOARD, 0, 0);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearShortLine(line);
        break;
    default:
        break;
    }
    return {};
}

// --- "Lap counter" (id 224) ---

uint AvailableDisplayboards::lapsToShow(const DisplayboardCommand& command, bool& countDown) const
{
    uint lap = 0;
    bool subtract = true;
    if (command.code == DisplayboardCommand::SHOW_TIME || command.code == DisplayboardCommand::SHOW_STOPWATCH_TIME) {
        // The finish is no lap number. It is remembered in subtract instead, so that a countdown
        // ends at 0.
        if (command.logicalChannel == Qiv3Enum::QSTOP)
            subtract = false;
        else
            lap = command.logicalChannel;
    }
    const RunningRace* open = race();
    countDown = false;
    if (raceProgramType() == RaceParameters::SwimmingProgram) {
        countDown = true;
        const SwimmingRules* swimming = swimmingRulesOf(open);
        const LaneHeats* heats = swimming ? swimming->laneHeats() : nullptr;
        // After the finish, or without heats to read the distance from, swimming shows 0 to go.
        if (!subtract || !heats)
            return 0;
        const LaneHeats::SwimmingHeat heat = heats->swimmingHeat(command.run);
        // The leader's lap wins over a lower lap from the command, so a slower swimmer's split
        // cannot raise the count. With 8 laps, split 2 and the leader at 3, it shows 8 - 3 = 5.
        const uint done = qMax(lap, heat.leaderLap);
        return heat.totalLaps > done ? heat.totalLaps - done : 0;
    }
    const uint last = open ? open->lapToBeStop() : 0;
    // No fixed number of laps: the lap itself is shown, counting up. At the finish that is 0,
    // since no lap was taken from the channel.
    if (last == 0)
        return lap;
    countDown = true;
    if (!subtract)
        return 0;
    // With 10 laps, lap 4 gives 6 to go. The test matters because the values are unsigned: lap 12
    // would wrap to a huge number instead of giving 0.
    return lap < last ? last - lap : 0;
}

// Board set 0 serves the counter in general; set 1 joins in only for swimming and only for three
// codes, so it neither clears the line nor answers queries.
QVariant AvailableDisplayboards::pageLapCounter(DisplayboardCommand command, uint line)
{
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    if (isPanneroQuery(command.code)) {
        if (command.boardIndex != 0)
            return {};
        PanneroAnswers answers;
        answers.name = tr("Lap counter");
        answers.lines = QStringLiteral("1");
        answers.sample = tr("Lap 1234");
        answers.kind = PageProtocol::staticKind();
        answers.programs =
            PageProtocol::programTypes({RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram});
        return panneroAnswer(command.code, answers);
    }
    if (command.boardIndex == 1) {
        const bool served = command.code == DisplayboardCommand::SHOW_ATHLETE
                            || command.code == DisplayboardCommand::CLEAR_NO_NAME
                            || command.code == DisplayboardCommand::SHOW_TIME;
        if (!swimming || !served)
            return {};
    } else if (command.boardIndex != 0) {
        return {};
    }
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::CLEAR_NO_NAME:
    case DisplayboardCommand::SHOW_STOPWATCH_TIME:
    case DisplayboardCommand::SHOW_TIME: {
        // A new athlete, or a cleared name, starts from lap 0, so a race with a fixed distance
        // shows its full count, less the leader's laps in swimming.
        if (command.code == DisplayboardCommand::SHOW_ATHLETE || command.code == DisplayboardCommand::CLEAR_NO_NAME)
            command.logicalChannel = 0;
        bool countDown = false;
        const uint laps = lapsToShow(command, countDown);
        // The number is left-aligned and padded to four places, so going from 10 to 9 also wipes
        // the old second digit.
        if (countDown)
            tab_printf(BoardFrames::textPosition(line, 0), "TO GO %-4u", laps);
        else
            tab_printf(BoardFrames::textPosition(line, 0), "LAP  %-4u", laps);
        break;
    }
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearShortLine(line);
        break;
    default:
        break;
    }
    return {};
}

} // namespace Kx::Qiv3::UI

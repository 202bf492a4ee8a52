/*
 * Runs the tick of the running time and draws the gap lines, both split by board set. For the
 * tick, a query gets a fixed answer and any other command goes to the handler of its set: a start
 * arms the cyclic refresh, a show command passes through showAthleteTime, and a stop or clear may
 * end the tick. Gap commands take the same split: set 0 compares the athlete with the ranking, set
 * 1 shows the simple stopwatch's time. Each set has one cyclic channel, so arming and resetting
 * must name the same one.
 */
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/pages/pageprotocol.h"
#include "events/duallanes.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/laneheats.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

using Command = DisplayboardCommand;

// Board set 1 carries the second track, the swimming lanes and the simple
// stopwatch's second time.
constexpr uint SecondBoardSet = 1;
// The tick and the stopwatch gap of set 1 are both armed on this channel, while set 0 uses
// PageProtocol::TrackOneChannel.
constexpr uint TickChannelOfSecondSet = 1;
// A dual-lane track reported as the other track's (status 1) keeps the tick.
constexpr uint OtherTrackStatus = 1;
// The flags of the current swimming heat that end its running time.
constexpr uint HeatEndedFlags = 0x1 | 0x8;
// The gap variant that takes the whole band of a graphic board.
constexpr uint WholeBandGap = 2;

QString tickName()
{
    return QStringLiteral("Tick");
}

// An unset status gives false: with value 1, unset and 1 both yield false and 2 yields true. In a
// dual-lane race a stop without a status therefore leaves the tick running.
bool isSetAndNot(const boost::optional<uint>& status, uint value)
{
    return status && *status != value;
}

bool isGraphicBoard(uint boardType)
{
    return boardType == Command::PELORA_BOARD || boardType == Command::ZINTEL_BOARD;
}

} // namespace

QVariant AvailableDisplayboards::pageTick(DisplayboardCommand command, uint /*line*/)
{
    if (!isTickServed(command.boardIndex))
        return {};
    switch (command.code) {
    case Command::GET_BOARD_TYPE:
    case Command::GET_NAME:
    case Command::GET_SAMPLE:
    case Command::GET_SAMPLE_2:
        return tickName();
    case Command::GET_LINES:
        return QStringLiteral("1");
    case Command::GET_KIND:
        return PageProtocol::dynamicKind();
    default:
        break;
    }
    if (command.boardIndex == SecondBoardSet)
        runTickOfSecondSet(command);
    else
        runTickOfFirstSet(command);
    return {};
}

// Set 0 serves every program except swimming; set 1 serves only swimming, the simple stopwatch and
// dual-lane races. The simple stopwatch thus runs on both sets, and an index of 2 or more is
// refused.
bool AvailableDisplayboards::isTickServed(uint boardIndex) const
{
    const int program = raceProgramType();
    if (boardIndex == 0)
        return program != RaceParameters::SwimmingProgram;
    if (boardIndex != SecondBoardSet)
        return false;
    return program == RaceParameters::SwimmingProgram || program == RaceParameters::SimpleStopwatchProgram
           || isDualLaneRace();
}

void AvailableDisplayboards::runTickOfFirstSet(const DisplayboardCommand& command)
{
    switch (command.code) {
    case Command::START_RUNNING_TIME:
        armTick(command, PageProtocol::TrackOneChannel);
        return;
    case Command::STOP_RUNNING_TIME:
    case Command::CLEAR:
    case Command::CLEAR_ATHLETE:
        // Outside dual lanes a stop or clear ends the tick at once. In a dual-lane race status2
        // decides: 1 or unset keeps it, another value such as 0 ends it.
        if (!isDualLaneRace() || isSetAndNot(command.status2, OtherTrackStatus))
            endRunningTimeTick();
        return;
    case Command::RESET_RUNNING:
        endRunningTimeTick();
        return;
    case Command::SHOW_TIME_2:
        // These races have their second time on board set 1, so it must not reach the tick of set
        // 0.
        if (raceProgramType() == RaceParameters::SimpleStopwatchProgram || isDualLaneRace())
            return;
        sendTickTime(command);
        return;
    case Command::SHOW_ATHLETE:
    case Command::SHOW_TIME:
        sendTickTime(command);
        return;
    default:
        return;
    }
}

void AvailableDisplayboards::runTickOfSecondSet(DisplayboardCommand command)
{
    const int program = raceProgramType();
    switch (command.code) {
    case Command::START_RUNNING_TIME:
        armTick(command, TickChannelOfSecondSet);
        return;
    case Command::STOP_RUNNING_TIME:
    case Command::CLEAR:
    case Command::CLEAR_ATHLETE: {
        // The simple stopwatch keeps this default and ends at once. In swimming a stop alone is
        // not enough: the tick runs on until the board is cleared or the heat's flags say it is
        // over.
        bool ends = true;
        if (isDualLaneRace())
            ends = isSetAndNot(command.status1, OtherTrackStatus);
        else if (program == RaceParameters::SwimmingProgram)
            ends = isCleared() || isSwimmingHeatOver();
        if (ends)
            endRunningTimeTick();
        return;
    }
    case Command::RESET_RUNNING:
        endRunningTimeTick();
        return;
    case Command::SHOW_ATHLETE:
        if (program == RaceParameters::SimpleStopwatchProgram)
            command.displayMode = Qiv3Enum::SHOW_GAP;
        else if (isDualLaneRace() && isTrackInputPending())
            return;
        sendTickTime(command);
        return;
    case Command::SHOW_TIME:
        sendTickTime(command);
        return;
    default:
        return;
    }
}

// Starts the cyclic tick on the given channel. If there is nothing to refresh, the tick is ended,
// so that one from an earlier start does not go on.
void AvailableDisplayboards::armTick(const DisplayboardCommand& command, uint channel)
{
    // The serial lines' record has no board line and no refresher of its own.
    const uint armed = runCyclicFunction(command, Command::BOARD_TYPE_NOT_SET, SerialAddress, LineRefresher(), 0,
                                         channel, SerialEvent, true);
    if (armed == NothingToRefresh)
        endRunningTimeTick();
}

void AvailableDisplayboards::sendTickTime(const DisplayboardCommand& command)
{
    Result result;
    showAthleteTime(command, nullptr, 0, boost::none, 0, boost::none, &result, nullptr, nullptr, nullptr);
}

bool AvailableDisplayboards::isTrackInputPending() const
{
    const DualLanes* lanes = dualLanesOf(race());
    return lanes && (lanes->hasPendingInput(1) || lanes->hasPendingInput(2));
}

bool AvailableDisplayboards::isSwimmingHeatOver() const
{
    const LaneHeats* heats = laneHeatsOf(race());
    if (!heats)
        return false;
    const boost::optional<LaneHeats::CurrentHeat> heat = heats->currentHeat();
    // Either flag is enough: flags 0xA & 0x9 give 0x8, so the heat is over, while 0x2 gives 0.
    // With no current heat the answer is false.
    return heat && (heat->flags & HeatEndedFlags) != 0;
}

void AvailableDisplayboards::renderGap(const DisplayboardCommand& command, uint line, uint boardType, uint variant)
{
    if (command.boardIndex == 0)
        renderGapOfFirstSet(command, line, boardType, variant);
    else if (command.boardIndex == SecondBoardSet)
        renderGapOfSecondSet(command, line, boardType, variant);
}

void AvailableDisplayboards::renderGapOfFirstSet(const DisplayboardCommand& command, uint line, uint boardType,
                                                 uint variant)
{
    // The simple stopwatch shows its gap on board set 1.
    if (raceProgramType() == RaceParameters::SimpleStopwatchProgram && command.code != Command::STOP_RUNNING_TIME)
        return;
    switch (command.code) {
    case Command::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return;
    case Command::START_RUNNING_TIME:
        // Restarting the same athlete in the same run can keep the gap on the board; for another
        // athlete it is wiped first, or he would start beside the previous one's gap.
        if (isOtherAthleteShown(command)) {
            clearRaceBoardFlag();
            clearGap(line, boardType, variant);
        }
        armGap(command, line, boardType, variant, PageProtocol::TrackOneChannel);
        return;
    case Command::SHOW_ATHLETE:
    case Command::CLEAR:
    case Command::CLEAR_ATHLETE:
        clearRaceBoardFlag();
        resetBoard(int(PageProtocol::TrackOneChannel));
        clearGap(line, boardType, variant);
        return;
    case Command::SHOW_TIME:
        showLeaderGap(command, line, boardType, variant);
        return;
    default:
        return;
    }
}

void AvailableDisplayboards::renderGapOfSecondSet(const DisplayboardCommand& command, uint line, uint boardType,
                                                  uint variant)
{
    if (raceProgramType() != RaceParameters::SimpleStopwatchProgram)
        return;
    // A stop resets the channel and leaves the last gap standing, while a clear wipes the line
    // too. The start and the time are acted on only when the athlete already has a stop event.
    switch (command.code) {
    case Command::STOP_RUNNING_TIME:
        resetBoard(int(TickChannelOfSecondSet));
        return;
    case Command::CLEAR:
    case Command::CLEAR_ATHLETE:
        resetBoard(int(TickChannelOfSecondSet));
        clearGap(line, boardType, variant);
        return;
    case Command::SHOW_ATHLETE:
        showGap(line, boardType, variant, 0, raceTimePrecision(), 0);
        return;
    case Command::START_RUNNING_TIME:
        if (hasStopEvent(command))
            armGap(command, line, boardType, variant, TickChannelOfSecondSet);
        return;
    case Command::SHOW_TIME:
        if (hasStopEvent(command))
            showStopwatchGap(command, line, boardType, variant);
        return;
    default:
        return;
    }
}

void AvailableDisplayboards::showLeaderGap(const DisplayboardCommand& command, uint line, uint boardType,
                                           uint variant)
{
    // A missing bib wipes the line, while bib 0 below leaves it as it stands.
    if (!command.bibNumber) {
        clearGap(line, boardType, variant);
        return;
    }
    if (*command.bibNumber == 0)
        return;
    const boost::optional<uint> position = PageProtocol::programStateOf(command);
    RankingPtr own;
    RankingPtr leader;
    RankingPtr following;
    // The rank is looked up at the stop, whatever channel the command names. The call also fills
    // in the athlete's own row, the leader and the one following, and each may stay null.
    const uint rank = getRankPosition(command.bibNumber, Qiv3Enum::QSTOP, command.run, command.groupIndex, position,
                                      nullptr, own, &leader, nullptr, &following);
    RankingsListModelEx* rankings = rankingsModel();
    if (!own || !rankings || rankings->isEmpty() || (!leader && !following)) {
        clearGap(line, boardType, variant);
        return;
    }
    // Only a text board takes the athlete's time line itself.
    const uint computeOnly = boardType == Command::PANNERO_TEXT_BOARD ? 0 : 1;
    Result result;
    showAthleteTime(command, nullptr, computeOnly, line, 0, boost::none, &result, nullptr, nullptr, nullptr);
    qint64 gap = 0;
    // Rows are matched by bib number. A leader at 60000 before a follower at 61500 gets 60000 -
    // 61500 = -1500, and that follower gets 61500 - 60000 = 1500, so a lead is negative. A leader
    // with nobody behind him keeps the gap 0.
    if (leader && leader->BibNumber() == own->BibNumber()) {
        // The leader is shown his lead over the runner-up.
        if (following)
            gap = own->NetTime() - following->NetTime();
    } else if (leader) {
        gap = own->NetTime() - leader->NetTime();
    } else {
        // Someone follows but no leader is known, so there is nothing to measure against.
        endBoardSetHold(0);
        clearGap(line, boardType, variant);
        return;
    }
    showGap(line, boardType, variant, gap, raceTimePrecision(), rank);
}

// The gap shown here is a time that showAthleteTime computes and hands back through its second
// argument; no ranking is read, hence the rank 0. If no time comes back, the hold on set 1 ends
// and the line is wiped.
void AvailableDisplayboards::showStopwatchGap(const DisplayboardCommand& command, uint line, uint boardType,
                                              uint variant)
{
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 1, line, 0, boost::none, &result, nullptr, nullptr, nullptr);
    if (!time) {
        endBoardSetHold(SecondBoardSet);
        clearGap(line, boardType, variant);
        return;
    }
    showGap(line, boardType, variant, *time, raceTimePrecision(), 0);
}

// Only variant 2 on a graphic board gets the whole-band refresher. The cyclic event is derived
// from the channel, FirstChannelEvent + 1 for channel 1, so two channels never share an event.
void AvailableDisplayboards::armGap(const DisplayboardCommand& command, uint line, uint boardType, uint variant,
                                    uint channel)
{
    const bool wholeBand = isGraphicBoard(boardType) && variant == WholeBandGap;
    const LineRefresher refresher = wholeBand ? LineRefresher::of(this, &CyclicDisplayboard::refreshGraphicTimeRel)
                                              : LineRefresher::of(this, &CyclicDisplayboard::refreshGraphicTimeRel2);
    const uint armed = runCyclicFunction(command, boardType, line, refresher, 0, channel,
                                         uint(FirstChannelEvent) + channel, true);
    if (armed == NothingToRefresh) {
        resetBoard(int(channel));
        clearGap(line, boardType, variant);
    }
    // The refresher draws for the board type its line records.
    if (channel == PageProtocol::TrackOneChannel || wholeBand) {
        QMutexLocker board(&boardMutex());
        boardPageState(line).boardType = boardType;
    }
}

// Compares the command with the one shown on set 0. A different bib or run settles it. Otherwise a
// ranking tied to another channel than the shown command's also counts as another athlete, unless
// a single or group start takes laps.
bool AvailableDisplayboards::isOtherAthleteShown(const DisplayboardCommand& command) const
{
    const DisplayboardCommand shown = currentCommand(0);
    if (command.bibNumber != shown.bibNumber || command.run != shown.run)
        return true;
    const RankingsListModelEx* rankings = rankingsModel();
    if (!rankings)
        return false;
    const uint rankChannel = rankings->rankLogicalChannel();
    if (rankChannel == Qiv3Enum::QNO_LOGICAL_CHANNEL || rankChannel == shown.logicalChannel)
        return false;
    // A laps race ranks the laps as they come: its channel follows them.
    const int program = raceProgramType();
    const bool singleStart =
        program == RaceParameters::SingleStartProgram || program == RaceParameters::GroupStartProgram;
    const TimingProgram* running = race() ? race()->program() : nullptr;
    return !singleStart || !running || running->lastLapsMode() == Qiv3Enum::NO_TAKE_LAPS;
}

// False without events or without a bib. The search is given the command's bib and run, so it asks
// about this athlete's stop in this run.
bool AvailableDisplayboards::hasStopEvent(const DisplayboardCommand& command) const
{
    const EventsListModelEx* events = eventsModel();
    if (!events || !command.bibNumber)
        return false;
    return bool(EventSearch(*events, race())
                    .findStop(QVariant(), *command.bibNumber, command.run, EventSearch::EventPtr(), boost::none));
}

void AvailableDisplayboards::clearRaceBoardFlag()
{
    if (RunningRace* open = race())
        open->setRaceBoardFlag(false);
}

} // namespace Kx::Qiv3::UI

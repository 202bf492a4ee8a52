// What re-enabled boards show again: each program's boards rebuilt from
// where the program stands (its athlete at the finish, its stopwatch, its
// round on course, its heat, its two tracks).
#include "displayboard/runningdisplayboard.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/raceparameters.h"
#include "core/sjenum.h"
#include "core/ssenum.h"
#include "core/swenum.h"
#include "displayboard/runningboardset.h"
#include "events/duallanes.h"
#include "events/laneheats.h"
#include "events/serialoutput.h"
#include "events/showjumpingrounds.h"
#include "events/stopwatchrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <algorithm>
#include <iterator>
#include <vector>

namespace Kx::Qiv3::UI {

namespace {

using RebuiltCommand = DisplayboardCommand;

// The display mode of the lanes' running times on the swimming boards.
constexpr uint SwimmingLaneMode = 4;
// A lane whose swimmer has started and not arrived.
constexpr uint SwimmingLaneFlags = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_PARTITA;

bool isSwimming(const LaneHeats::Lane& lane)
{
    return lane.bibNumber != 0 && (lane.flags & SwimmingLaneFlags) == SwimmingLaneFlags
           && (lane.flags & SWEnum::FLAG_LANE_ARRIVATA) == 0;
}

// The lanes that arrived, in their order of arrival.
std::vector<LaneHeats::Lane> heatResults(const LaneHeats::SwimmingHeat& heat)
{
    std::vector<LaneHeats::Lane> arrived;
    std::copy_if(heat.lanes.cbegin(), heat.lanes.cend(), std::back_inserter(arrived),
                 [](const LaneHeats::Lane& lane) { return lane.bibNumber != 0 && lane.arrival != 0; });
    std::stable_sort(arrived.begin(), arrived.end(),
                     [](const LaneHeats::Lane& a, const LaneHeats::Lane& b) { return a.arrival < b.arrival; });
    return arrived;
}

// What the board shows of the rider on course in a state of the round.
uint showJumpingCode(int roundState)
{
    switch (roundState) {
    case SJEnum::WAITING:
    case SJEnum::WAITING_NO_COUNTDOWN:
        return RebuiltCommand::SHOW_ATHLETE;
    case SJEnum::BARRAGE_PAUSE:
    case SJEnum::HORSE_ARRIVED:
    case SJEnum::RUNNING_STOPPED:
    case SJEnum::COUNTDOWN_STOPPED:
        return RebuiltCommand::SHOW_TIME;
    default:
        return RebuiltCommand::START_RUNNING_TIME;
    }
}

} // namespace

void RunningDisplayboard::rebuildBoards()
{
    switch (raceProgramType()) {
    case RaceParameters::SingleStartProgram:
    case RaceParameters::GroupStartProgram:
        rebuildSingleStart();
        break;
    case RaceParameters::PcOnlineProgram:
        queueCommand(0, RebuiltCommand::START_RUNNING_TIME, 1u, 1, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                     Qiv3Enum::SHOW_MANCHE, boost::none, boost::none, boost::none, boost::none, boost::none,
                     boost::none, boost::none, true);
        break;
    case RaceParameters::SimpleStopwatchProgram:
        rebuildSimpleStopwatch();
        break;
    case RaceParameters::ShowJumpingProgram:
        rebuildShowJumping();
        break;
    case RaceParameters::SwimmingProgram:
        rebuildSwimming();
        break;
    case RaceParameters::DualTimerProgram:
    case RaceParameters::ParallelSlalomProgram:
        rebuildDualLanes();
        break;
    default:
        break;
    }
}

// The athlete at the finish: running, finished or waiting to start. Board
// set 1 follows no athlete of its own in this program.
void RunningDisplayboard::rebuildSingleStart()
{
    const RunningRace* open = race();
    const TimingProgram* program = programOfRace(open);
    const auto athlete = program ? program->awaitedCompetitor(EventFlags::STOP_BIT_FLAG) : boost::none;
    if (!athlete || athlete->bibNumber == 0)
        return;
    BoardSet& set = boardSet(0);
    QMutexLocker lock(&set.mutex);
    if (open->runningTimeFlag()) {
        queueRunningTime(0, athlete->bibNumber, athlete->run, TrackValues());
    } else {
        queueAthleteStanding(0, athlete->bibNumber, athlete->run, Qiv3Enum::QSTOP);
    }
    executeCommands(0);
}

// The stopwatch's athlete on both board sets (a countdown has board set 0
// only): waiting for his start, running, or at his last time.
void RunningDisplayboard::rebuildSimpleStopwatch()
{
    const RunningRace* open = race();
    const StopwatchRules* stopwatch = stopwatchRulesOf(open);
    const auto athlete = stopwatch ? stopwatch->currentAthlete() : boost::none;
    if (!athlete || athlete->bibNumber == 0)
        return;
    const uint setCount = stopwatch->configuration() == SSEnum::COUNTDOWN ? 1 : uint(BoardSetCount);
    for (uint index = 0; index < setCount; ++index) {
        BoardSet& set = boardSet(index);
        QMutexLocker lock(&set.mutex);
        queueStopwatchAthlete(index, *athlete, open->currentRun());
        executeCommands(index);
    }
}

// Board set 1 shows the running athlete alone: the stopwatch's running time
// is on board set 0.
void RunningDisplayboard::queueStopwatchAthlete(uint boardIndex, const StopwatchRules::CurrentAthlete& athlete,
                                                uint run)
{
    const bool isRunning = athlete.status == SSEnum::RUNNING_STATE;
    const bool hasTime = athlete.status == SSEnum::STOPPED_STATE || athlete.status == SSEnum::PAUSE_STATE;
    if (isRunning && boardIndex == 0)
        queueRunningTime(boardIndex, athlete.bibNumber, run, TrackValues());
    else if (hasTime && athlete.lastEvent)
        queueAthleteStanding(boardIndex, athlete.bibNumber, run, uint(athlete.lastEvent->LogicalChannel()));
    else
        queueAthleteAlone(boardIndex, athlete.bibNumber, run, TrackValues());
}

// The rider on course on board set 0, as the round stands; the running
// time may go on refreshing afterwards.
void RunningDisplayboard::rebuildShowJumping()
{
    RunningRace* open = race();
    const ShowJumpingRounds* rounds = showJumpingRoundsOf(open);
    if (!rounds)
        return;
    const boost::optional<uint> bibNumber = open->program()->competitorBeingTimed();
    if (bibNumber && *bibNumber != 0) {
        const uint run = open->currentRun();
        BoardSet& set = boardSet(0);
        QMutexLocker lock(&set.mutex);
        switch (showJumpingCode(rounds->roundState())) {
        case RebuiltCommand::SHOW_ATHLETE:
            queueAthleteAlone(0, *bibNumber, run, TrackValues());
            break;
        case RebuiltCommand::SHOW_TIME:
            queueAthleteTime(0, *bibNumber, run, Qiv3Enum::QSTOP);
            break;
        default:
            queueRunningTime(0, *bibNumber, run, TrackValues());
            break;
        }
        executeCommands(0);
    }
    open->setRaceBoardFlag(true);
}

// The current heat: its results once every lane arrived, the lanes still
// swimming, or its athletes waiting for the start.
void RunningDisplayboard::rebuildSwimming()
{
    const RunningRace* open = race();
    const LaneHeats* heats = laneHeatsOf(open);
    const boost::optional<LaneHeats::CurrentHeat> current = heats ? heats->currentHeat() : boost::none;
    if (!current)
        return;
    const uint run = open->currentRun();
    const LaneHeats::SwimmingHeat heat = heats->swimmingHeat(run);
    for (uint index = 0; index < uint(BoardSetCount); ++index) {
        BoardSet& set = boardSet(index);
        QMutexLocker lock(&set.mutex);
        queueHeat(index, current->flags, heat, run);
        executeCommands(index);
    }
    if ((current->flags & SWEnum::FLAG_RACE_STARTED) == 0)
        sendHeatNotStarted(run);
}

// The serial lines' boards learn of the heat waiting for its start as the
// boards of our own do: the empty record of the heat.
void RunningDisplayboard::sendHeatNotStarted(uint run)
{
    SerialOutput* lines = serialLines();
    if (!lines || !lines->hasAssignedOutput())
        return;
    SerialOutput::OutputRecord record;
    record.time = qint64(0);
    record.bibNumber = 0u;
    record.run = run;
    record.logicalChannel = 0u;
    record.lap = 0u;
    record.rank = 0u;
    lines->serialOutRecord(record, QStringLiteral("a"), QStringLiteral("0"), 0, 1, false);
}

void RunningDisplayboard::queueHeat(uint boardIndex, uint heatFlags, const LaneHeats::SwimmingHeat& heat, uint run)
{
    const uint mode = uint(race()->displayMode());
    if (heatFlags & SWEnum::FLAG_RACE_FINISH_ALL) {
        for (const LaneHeats::Lane& lane : heatResults(heat)) {
            queueAthleteTime(boardIndex, lane.bibNumber, run, Qiv3Enum::QSTOP);
            if (boardIndex == 1)
                queueCommand(boardIndex, RebuiltCommand::SHOW_TIME_3, lane.bibNumber, run, Qiv3Enum::QSTOP, mode,
                             stopHold(), lapHold(), boost::none, boost::none, boost::none, boost::none, boost::none,
                             true);
        }
    }
    const bool isStarted = (heatFlags & SWEnum::FLAG_RACE_STARTED) != 0;
    if (isStarted && boardIndex == 1)
        queueCommand(boardIndex, RebuiltCommand::CLEAR, 0u, run, Qiv3Enum::QNO_LOGICAL_CHANNEL, mode, boost::none,
                     boost::none, boost::none, boost::none, boost::none, boost::none, boost::none, true);
    if (boardIndex == 0) {
        for (const LaneHeats::Lane& lane : heat.lanes) {
            if (isSwimming(lane))
                queueCommand(boardIndex, RebuiltCommand::START_RUNNING_TIME, lane.bibNumber, run,
                             Qiv3Enum::QNO_LOGICAL_CHANNEL, SwimmingLaneMode, boost::none, boost::none, boost::none,
                             boost::none, boost::none, boost::none, boost::none, true);
        }
    }
    // Before the start: the heat's lanes once it is ready, blank lines
    // before.
    if (!isStarted) {
        const bool isReady = (heatFlags & SWEnum::FLAG_RACE_READY) != 0;
        const uint code = isReady ? RebuiltCommand::SHOW_ATHLETE : RebuiltCommand::CLEAR_NO_NAME;
        const boost::optional<uint> bibNumber = isReady ? boost::none : boost::make_optional(0u);
        queueCommand(boardIndex, code, bibNumber, run, Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE,
                     boost::none, boost::none, boost::none, boost::none, boost::none, boost::none, boost::none, true);
    }
}

// Track 1 on board set 0, track 2 on board set 1, the leading track first:
// its athlete running, or waiting for his start.
void RunningDisplayboard::rebuildDualLanes()
{
    const DualLanes* dual = dualLanesOf(race());
    if (!dual)
        return;
    const DualLanes::TrackBoardState state = dual->trackBoardState();
    const TrackValues tracks{uint(state.statuses[0]), uint(state.statuses[1]), state.bibNumbers[0],
                             state.bibNumbers[1]};
    const bool secondLeads = dual->getFirstTrack() == uint(EventFlags::QPISTA_B);
    for (uint index : {secondLeads ? 1u : 0u, secondLeads ? 0u : 1u})
        rebuildTrack(index, state, tracks);
}

void RunningDisplayboard::rebuildTrack(uint boardIndex, const DualLanes::TrackBoardState& state,
                                       const TrackValues& tracks)
{
    const uint bibNumber = state.bibNumbers[boardIndex];
    if (bibNumber == 0 || bibNumber == RebuiltCommand::NO_TRACK_ATHLETE)
        return;
    const uint run = state.runs[boardIndex];
    BoardSet& set = boardSet(boardIndex);
    QMutexLocker lock(&set.mutex);
    if (state.statuses[boardIndex] == DualLanes::TrackRunning)
        queueRunningTime(boardIndex, bibNumber, run, tracks);
    else
        queueAthleteAlone(boardIndex, bibNumber, run, tracks);
    executeCommands(boardIndex);
}

} // namespace Kx::Qiv3::UI

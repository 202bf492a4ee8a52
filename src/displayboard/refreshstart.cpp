/*
 * Finds the event a dynamic page's running time counts from and turns it into start ticks, phase
 * ticks and page state. find looks up the athlete's or group's start, checks that it is on course,
 * lets a last lap replace it, then applies the program's own rule. The steps share one Answer, and
 * later ones read or overwrite the event left by earlier ones, so their order matters. An Answer
 * begins as NothingToRun, which is what an early return gives unless a step has set another
 * outcome.
 */
#include "displayboard/refreshstart.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/sjenum.h"
#include "core/timingconstants.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/racestate.h"
#include "events/showjumpingrounds.h"
#include "events/stopwatchrules.h"
#include "events/timingprogram.h"

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// A group's start: the first of the group's events that is a real passage.
constexpr qint64 NotAGroupStartMask =
    SPEED_BIT_FLAG | ANN_FLAG | NP_FLAG | SKIPPED_FLAG | FORERUNNER_FLAG | SKIPPED_LAP_FLAG;
// The pursuit's own start of a bib: annulled, absent or skipped ones do not
// count.
constexpr qint64 NotAReferenceStartMask = ANN_FLAG | NP_FLAG | NA_FLAG | SQ_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG;
// The impulse that ended a show-jumping countdown.
constexpr qint64 NotACountdownEndMask = SPEED_BIT_FLAG | ANN_FLAG | NA_FLAG | SQ_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG;

bool isRefreshedByItsOwnWorker(int programType)
{
    // These programs keep a running time of their own whatever the events
    // model says of the athlete.
    switch (programType) {
    case RaceState::SimpleStopwatchProgram:
    case RaceState::ParallelSlalomProgram:
    case RaceState::ShowJumpingProgram:
    case RaceState::DualTimerProgram:
    case RaceState::PcOnlineProgram:
        return true;
    default:
        return false;
    }
}

// The latest event of the bib in the run on the channel that carries all
// of andMask and none of nandMask.
RefreshStart::EventPtr findLatestRefreshEvent(const EventsListModelEx& events, uint bibNumber, uint run,
                                              uint logicalChannel, qint64 andMask, qint64 nandMask)
{
    // clearFilter comes first because it resets the filter; the fields set after it are the ones
    // that narrow the search.
    EventFilter filter;
    events.clearFilter(filter, true);
    filter.bibNumber = bibNumber;
    filter.run = run;
    filter.logicalChannel = logicalChannel;
    filter.andMask = andMask;
    filter.nandMask = nandMask;
    return events.find(filter, false);
}

// The show-jumping runs that carry the time of the previous runs on the
// board.
bool addsPreviousRunsOnBoard(const ShowJumpingRounds& rounds, uint run)
{
    // Previous runs count either by the setting, with or without their penalties, or because the
    // run is the second phase of a TWO_PHASES_CONS course, whatever the setting is.
    const SJEnum::WhenAddTime adds = rounds.addPreviousRuns();
    return adds == SJEnum::ADD_TIME_AND_PENALTY_AT_BEGINNING || adds == SJEnum::ADD_ONLY_TIME_AT_BEGINNING
        || (ShowJumpingRuns::isPhase2(run) && rounds.getConcourseType(int(run)) == SJEnum::TWO_PHASES_CONS);
}

} // namespace

RefreshStart::Answer RefreshStart::find(const RaceState* race, const DisplayboardCommand& command, uint boardType,
                                        uint channel, uint cyclicEvent, bool stopAfterFirstArrival)
{
    Answer answer;
    // A board without an athlete needs neither race nor events: it runs from start 0, with
    // nowTicks left at 0 and updatesPageState false, so the caller's page state stays as it is.
    if (boardType == DisplayboardCommand::BOARD_TYPE_DYNAMIC_NO_ATHLETE) {
        answer.outcome = Outcome::Run;
        return answer;
    }
    EventsListModelEx* events = race ? race->eventsModel() : nullptr;
    if (!events)
        return answer;
    // Request holds references to the race and its events model, so it must not outlive this call.
    // A command without a bib becomes bib 0, which the searches below treat as no athlete.
    const Request request{*race, *events, race->programType(), command.bibNumber.value_or(0),
                          command.run, command.displayMode, channel, cyclicEvent, stopAfterFirstArrival};
    DateTime::getCurrentTicks(answer.nowTicks);
    // PC-online has no start event to look for. Its event stays null, and isOnCourse lets it
    // through by program type.
    if (request.programType != RaceState::PcOnlineProgram)
        findStartEvent(request, answer);
    // This must come before takeLastLap, which replaces answer.event: the on-course check is made
    // on the start, not on a lap.
    if (!isOnCourse(request, answer))
        return answer;
    const bool tookLap = takeLastLap(request, answer);
    if (!takeProgramStart(request, tookLap, answer))
        return answer;
    // takeProgramStart also returns true for ArmNothing, so without this check the outcome would
    // be overwritten with Run.
    if (answer.outcome == Outcome::ArmNothing)
        return answer;
    answer.outcome = Outcome::Run;
    answer.phaseStartTicks = answer.startTicks + phaseLead(request, answer);
    fillPageState(request, answer);
    return answer;
}

void RefreshStart::findStartEvent(const Request& request, Answer& answer)
{
    if (request.bibNumber == 0)
        return;
    if (request.displayMode == Qiv3Enum::SHOW_GROUP)
        findGroupStart(request, answer);
    else
        findAthleteStart(request, answer);
}

void RefreshStart::findGroupStart(const Request& request, Answer& answer)
{
    // In SHOW_GROUP the bib is the group counted from 1, as the group's
    // starts are stored.
    answer.event = request.events.findPrevious(QVariant(), request.bibNumber, request.run, Qiv3Enum::QSTART, EventPtr(),
                                               0, NotAGroupStartMask);
    // Stored group numbers count from 1 and the command's groupIndex from 0: a start stored under
    // 3 gives group 2.
    if (answer.event)
        answer.group = uint(answer.event->BibNumber()) - 1;
}

void RefreshStart::findAthleteStart(const Request& request, Answer& answer)
{
    // The reference start is kept beside the ordinary one. It can put the athlete on course by
    // itself and names the page's bib, but startTicks is not taken from it.
    const TimingProgram* program = request.race.program();
    if (program && program->takesPursuitReferenceStart())
        answer.referenceEvent = findLatestRefreshEvent(request.events, request.bibNumber, request.run, Qiv3Enum::QSTART,
                                                       0, NotAReferenceStartMask);
    boost::optional<qint64> base;
    answer.event = request.events.findValidStart(request.bibNumber, request.run, EventPtr(), &base, true, true, nullptr,
                                                 boost::none);
    // Set even when no base is kept: an empty baseTicks then clears the time of earlier runs left
    // in the page state. In show jumping the base is kept only if the rounds add previous runs on
    // the board; other programs take what findValidStart gave.
    answer.replacesBaseTicks = true;
    const ShowJumpingRounds* rounds = program ? program->showJumpingRounds() : nullptr;
    if (request.programType != RaceState::ShowJumpingProgram
        || (rounds && addsPreviousRunsOnBoard(*rounds, request.run)))
        answer.baseTicks = base;
}

bool RefreshStart::isOnCourse(const Request& request, const Answer& answer)
{
    // Either a running start or a running reference start is enough. Programs with a time of their
    // own pass even with a null event, so the functions that take the start must check the event
    // themselves.
    if (answer.event && request.events.isRunning(0, 0, answer.event))
        return true;
    if (isRefreshedByItsOwnWorker(request.programType))
        return true;
    return answer.referenceEvent && request.events.isRunning(0, 0, answer.referenceEvent);
}

bool RefreshStart::takeLastLap(const Request& request, Answer& answer)
{
    // True means that answer.event is now the lap. takeEventStart uses this to skip its own lap
    // search; when no lap is found the start event stays in place.
    if (request.displayMode != Qiv3Enum::SHOW_LAP || request.bibNumber == 0)
        return false;
    const EventPtr lap = request.events.searchMaxLogicChLap(request.bibNumber, request.run, 0, AUX_BIT_FLAG);
    if (!lap)
        return false;
    answer.event = lap;
    return true;
}

bool RefreshStart::takeProgramStart(const Request& request, bool tookLap, Answer& answer)
{
    const TimingProgram* program = request.race.program();
    const ShowJumpingRounds* rounds = program ? program->showJumpingRounds() : nullptr;
    switch (request.programType) {
    case RaceState::ShowJumpingProgram:
        // Show jumping whose rounds are not timed, or that has no rounds, counts from the plain
        // event like the default programs.
        return rounds && rounds->timesRounds() ? takeShowJumpingStart(request, answer)
                                               : takeEventStart(request, tookLap, answer);
    case RaceState::SimpleStopwatchProgram:
        return request.channel == 1 ? takeStopwatchFinish(request, answer) : takeStopwatchStart(request, answer);
    case RaceState::PcOnlineProgram:
        answer.startTicks = 0;
        return true;
    default:
        return takeEventStart(request, tookLap, answer);
    }
}

bool RefreshStart::takeShowJumpingStart(const Request& request, Answer& answer)
{
    const EventPtr& start = answer.event;
    if (!start)
        return false;
    // Read without a null check: takeProgramStart calls this only after it has found the program's
    // rounds.
    const ShowJumpingRounds* rounds = request.race.program()->showJumpingRounds();
    const bool endsCountdown = start->hasFlag(AUX_BIT_FLAG);
    boost::optional<qint64> ticks = start->Ticks();
    // A start flagged AUX_BIT_FLAG is moved back by the run's start time. With startTimeOfRun 45
    // the count begins 45 * TicksPerSecond before the event, so it already reads 45 s when the
    // event happens.
    if (ticks && endsCountdown)
        *ticks -= qint64(rounds->startTimeOfRun(uint(start->Run()))) * TicksPerSecond;
    if (start->TicksAux() && request.bibNumber != 0) {
        const EventPtr countdownEnd = findLatestRefreshEvent(request.events, request.bibNumber, request.run,
                                                             Qiv3Enum::QAUX, AUX_BIT_FLAG, NotACountdownEndMask);
        // The countdown's impulse replaces the start if the start is flagged, has no ticks or is
        // earlier. For an unflagged start at 1000, an impulse at 1500 makes the time count from
        // 1500, while one at 800 leaves it at 1000. The impulse's ticks are taken as they are,
        // without the shift applied above.
        if (countdownEnd && countdownEnd->Ticks()
            && (endsCountdown || !start->Ticks() || *countdownEnd->Ticks() > *start->Ticks()))
            ticks = countdownEnd->Ticks();
    }
    // A start without any usable ticks still runs, from 0; only a missing event makes this
    // function answer false.
    answer.startTicks = ticks.value_or(0);
    return true;
}

bool RefreshStart::takeStopwatchFinish(const Request& request, Answer& answer)
{
    if (request.cyclicEvent == SerialCyclicEvent && !request.stopAfterFirstArrival) {
        answer.outcome = Outcome::ArmNothing;
        return true;
    }
    // The stop overwrites the start found earlier, even when the search gives null. The last lap
    // is tried next, and with neither the page gets NothingToRun although the athlete may have a
    // start.
    answer.event = EventSearch(request.events, &request.race)
                       .findStop(QVariant(), request.bibNumber, request.run, EventPtr(), boost::none);
    if (!answer.event)
        answer.event = request.events.searchMaxLogicChLap(request.bibNumber, request.run, 0, AUX_BIT_FLAG);
    if (!answer.event)
        return false;
    answer.startTicks = answer.event->Ticks().value_or(0);
    return true;
}

bool RefreshStart::takeStopwatchStart(const Request& request, Answer& answer)
{
    if (!answer.event)
        return false;
    const StopwatchRules* rules = stopwatchRulesOf(&request.race);
    // The base time moves the start: ticks 5000 with a base time of 200 count from 5200. An event
    // without ticks gives 0, and the offset is not added.
    const qint64 offset = rules ? rules->baseTime() : 0;
    answer.startTicks = answer.event->Ticks() ? *answer.event->Ticks() + offset : 0;
    return true;
}

qint64 RefreshStart::phaseLead(const Request& request, const Answer& answer)
{
    // The stopwatch's first channel runs in phase with the start's
    // auxiliary time.
    const bool isStopwatchStart = request.programType == RaceState::SimpleStopwatchProgram && request.channel != 1;
    // Only the phase moves, not the displayed time: with startTicks 5000 and TicksAux 30 the
    // refresh is locked to 5030 while the time still counts from 5000.
    return isStopwatchStart && answer.event ? answer.event->TicksAux().value_or(0) : 0;
}

bool RefreshStart::takeEventStart(const Request& request, bool tookLap, Answer& answer)
{
    // The lap replaces the start only on channel 1 of these two programs, outside SHOW_GROUP and
    // the serial output, and for a real bib. If takeLastLap already set a lap it is kept, and an
    // athlete without laps keeps counting from the start.
    const bool isSingleStart = request.programType == RaceState::SingleStartProgram
        || request.programType == RaceState::GroupStartProgram;
    // The second channel of the single-start boards shows the time since
    // the athlete's last lap.
    if (isSingleStart && request.channel == 1 && request.displayMode != Qiv3Enum::SHOW_GROUP
        && request.cyclicEvent != SerialCyclicEvent && request.bibNumber != 0 && !tookLap) {
        if (const EventPtr lap = request.events.searchMaxLogicChLap(request.bibNumber, request.run, 0, 0))
            answer.event = lap;
    }
    if (!answer.event)
        return false;
    answer.startTicks = answer.event->Ticks().value_or(0);
    return true;
}

void RefreshStart::fillPageState(const Request& request, Answer& answer)
{
    answer.updatesPageState = true;
    // The reference start names the bib first. It is set only by the athlete search, so it never
    // competes with the SHOW_GROUP case, where the event's bib is the group number counted from 1.
    // Otherwise the requested bib is kept.
    if (answer.referenceEvent)
        answer.pageBibNumber = uint(answer.referenceEvent->BibNumber());
    else if (request.displayMode == Qiv3Enum::SHOW_GROUP && answer.event)
        answer.pageBibNumber = uint(answer.event->BibNumber());
    else
        answer.pageBibNumber = request.bibNumber;
    // The run comes from the event actually used, which may be a lap or a stop; the requested run
    // serves only when there is no event.
    answer.pageRun = answer.event ? uint(answer.event->Run()) : request.run;
}

} // namespace Kx::Qiv3::UI

/*
 * Works out the time and penalty of one round from the stored events and leaves the parts in an
 * EventTimes record. calcRunResult finds the stop and its start, takes the first phase's penalty
 * from calcShowJumpingResult when a second phase carries it, then adds the time penalty, the table
 * C seconds and the earlier runs. Later steps read the total time that earlier ones have changed,
 * so their order matters. Events are written only through markTimeLimits.
 */
#include "events/showjumpingresult.h"

#include "events/eventslistmodelex.h"

#include "core/showjumpingruns.h"
#include "events/eventsearch.h"
#include "events/eventtimesrules.h"
#include "events/racestate.h"
#include "events/runtotals.h"
#include "events/showjumpingrounds.h"
#include "events/timingprogram.h"

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace TimeRules;

namespace {

// Sets the bits when on, clears them otherwise; an and-mask and an or-mask
// on the flag word.
void markBits(EventsListModelEx::EventChanges& changes, qint64 bits, bool on)
{
    // A zero andMask counts as not yet set and starts from all ones; and-ing into 0 would lose
    // which bits to clear. Further calls narrow the same mask, so one change can set one mark and
    // clear another.
    if (on)
        changes.orMask |= bits;
    else
        changes.andMask = (changes.andMask == 0 ? ~qint64(0) : changes.andMask) & ~bits;
}

bool isBeyond(const boost::optional<qint64>& time, qint64 limitSeconds)
{
    // The limit is in seconds and the time in ticks. With a limit of 60, exactly 60 *
    // TicksPerSecond is still within it and one tick more is beyond.
    return limitSeconds != 0 && time && *time > limitSeconds * TicksPerSecond;
}

} // namespace

ShowJumpingResult::ShowJumpingResult(EventsListModelEx& model)
    : m_model(model)
{
}

bool ShowJumpingResult::addsPenaltyAtEnd(SJEnum::WhenAddTime addMode)
{
    return addMode == SJEnum::ADD_TIME_AND_PENALTY_AT_END || addMode == SJEnum::ADD_ONLY_PENALTY_AT_END;
}

bool ShowJumpingResult::addsEarlierRunsAtBeginning(SJEnum::WhenAddTime addMode)
{
    return addMode == SJEnum::ADD_TIME_AND_PENALTY_AT_BEGINNING || addMode == SJEnum::ADD_ONLY_PENALTY_AT_BEGINNING
           || addMode == SJEnum::ADD_ONLY_TIME_AT_BEGINNING;
}

bool ShowJumpingResult::addsEarlierRunsAtEnd(SJEnum::WhenAddTime addMode)
{
    return addMode == SJEnum::ADD_TIME_AND_PENALTY_AT_END || addMode == SJEnum::ADD_ONLY_PENALTY_AT_END
           || addMode == SJEnum::ADD_ONLY_TIME_AT_END;
}

bool ShowJumpingResult::hasPhaseFlag(const EventPtr& event)
{
    if (!event)
        return false;
    return ShowJumpingRuns::isTableC(*event);
}

// A second-phase run is folded to its first phase, so the run of either phase can be passed. An
// early return before the last block leaves the phase1 fields as they were.
void ShowJumpingResult::calcShowJumpingResult(uint bibNumber, uint run, EventTimes* record)
{
    if (!m_model.m_race)
        return;
    const uint firstPhaseRun = ShowJumpingRuns::fold(run);
    EventSearch search(m_model, m_model.m_race);
    EventFilter filter = channelFilter(search, bibNumber, firstPhaseRun, STOP, VOID_OR_SPEED_MASK);
    const EventPtr stop = search.find(filter, false);
    if (!stop)
        return;
    if (!m_model.calcTimes({}, 0, 0, 0, stop, 1, record, nullptr, 0, 0, true, true))
        return;
    // The correction goes in before the penalty is worked out, so it can push the time over the
    // maximum.
    boost::optional<qint64> net = record->netTime;
    if (net && record->timeCorrection)
        net = addTicks(*net, *record->timeCorrection);
    const EventPtr start = record->start;
    const double eventPenalty = ShowJumpingRounds::getEventPenaltyValue(start);
    const ShowJumpingRounds* showJumping = showJumpingRoundsOf(m_model.m_race);
    const double timePenalty = (net && showJumping) ? showJumping->getPenaltyMaxTime(net, firstPhaseRun) : 0.0;
    record->phase1NetTime = net;
    record->phase1Penalty = eventPenalty + timePenalty;
    record->phase1EventPenalty = eventPenalty;
    record->phase1TimePenalty = timePenalty;
    record->phase1TimeCorrection = record->timeCorrection;
}

ShowJumpingResult::EventPtr ShowJumpingResult::calcRunResult(uint bibNumber, uint run, uint logicalChannel,
                                                             const EventPtr& event, EventTimes* record,
                                                             bool updateFlags, boost::optional<qint64>* timeOut,
                                                             double* penaltyOut, SJEnum::WhenAddTime addMode,
                                                             bool withoutTimeCorrection, SJEnum::Status status,
                                                             bool statusFlag, qint64* timeCorrectionOut,
                                                             EventPtr* startOut)
{
    // The outputs are cleared before the first return: a failed lookup leaves a reset record, a
    // penalty of 0 and a null start, while timeOut and timeCorrectionOut keep the caller's values.
    record->reset();
    if (startOut)
        startOut->reset();
    double localPenalty = 0;
    double& penalty = penaltyOut ? *penaltyOut : localPenalty;
    penalty = 0;
    const ShowJumpingRounds* showJumping = showJumpingRoundsOf(m_model.m_race);
    if (!showJumping)
        return {};
    // The event only supplies the search keys and overrides the numbers passed in; the stop is
    // looked up the same way with or without it.
    if (event) {
        bibNumber = bibOf(*event);
        run = runOf(*event);
        logicalChannel = channelOf(*event);
    }
    EventSearch search(m_model, m_model.m_race);
    EventFilter filter = channelFilter(search, bibNumber, run, logicalChannel, VOID_OR_SPEED_MASK);
    EventPtr stop = search.find(filter, false);
    if (!stop)
        return {};
    EventPtr start = search.findStart({}, bibOf(*stop), runOf(*stop), EventPtr(), true, true, nullptr, 0);
    if (!start)
        return {};
    const uint stopRun = runOf(*stop);
    double carried = 0;
    // This has to precede the calcTimes call for the round itself: both fill record, and the
    // round's own times must be the ones that remain.
    if (ShowJumpingRuns::isPhase2(stopRun) && showJumping->isTakePointForPhase2()) {
        // A first phase whose events are missing carries nothing.
        calcShowJumpingResult(bibOf(*stop), stopRun, record);
        carried = record->phase1Penalty.value_or(0.0);
    }
    // A start without a correction counts as corrected by 0.
    if (timeCorrectionOut)
        *timeCorrectionOut = start->TimeCorrection().value_or(0);
    m_model.calcTimes({}, 0, 0, 0, stop, ShowJumpingRuns::isPhase2(stopRun) ? 1 : 0, record, nullptr, 0, 0, true, false);
    if (!record->totalTime)
        record->totalTime = record->netTime;
    if (record->totalTime && start->TimeCorrection() && !withoutTimeCorrection)
        record->totalTime = addTicks(*record->totalTime, *start->TimeCorrection());
    const SJEnum::WhenAddPenTabC tableC = showJumping->getAddPenaltyTableC(run);
    // timeOut gets the time before any table C seconds and earlier runs. Where table C works as a
    // time correction on this start, it is set near the end instead, from the finished total.
    if (timeOut && !(tableC == SJEnum::ADD_TABLE_C_AS_TIME_CORRECTION && hasPhaseFlag(start)))
        *timeOut = record->totalTime;
    const double startPenalty = ShowJumpingRounds::getEventPenaltyValue(start);
    double timePenalty = 0;
    double result = 0;
    if (status == SJEnum::COUNTDOWN_STOPPED) {
        result = startPenalty + carried;
    } else {
        // The penalty seconds enter the total before the maximum is checked: 58 s with 4 penalty
        // seconds is judged as 62 s, so 2 s over a maximum of 60.
        if (tableC == SJEnum::ADD_TABLE_C_AS_TIME_CORRECTION && hasPhaseFlag(start) && record->totalTime)
            record->totalTime = addTicks(*record->totalTime, secondsToTicksSaturated(startPenalty));
        timePenalty = record->totalTime ? showJumping->getPenaltyMaxTime(record->totalTime, stopRun) : 0.0;
        result = timePenalty + carried + startPenalty;
        // The limits are judged before the seconds added below and the earlier runs enter the
        // total.
        if (updateFlags && stop->hasFlag(OWNER_FLAG))
            markTimeLimits(start, stop, run, record->totalTime);
        const bool addTableC = tableC == SJEnum::ADD_TABLE_C_IMMEDIATLY
                               || (tableC == SJEnum::ADD_TABLE_C_AT_END && !(status != 0 && statusFlag));
        // The whole result is added, not just the start's own penalty: 4 for the start, 2 for the
        // time and 1 carried make 7 seconds.
        if (hasPhaseFlag(stop) && record->totalTime && addTableC)
            record->totalTime = addTicks(*record->totalTime, secondsToTicksSaturated(result));
    }
    // The earlier runs count in a stopped countdown as well: only the
    // penalties of the round itself stand still there.
    result += addEarlierRunsOfShowJumping(stop, addMode, status, statusFlag, *record);
    penalty = result;
    record->penalty = result;
    record->startPenalty = startPenalty;
    // The phase values leave out the earlier runs, unlike penalty. Without a carried first phase
    // the phase1 fields are empty and count as 0.
    record->phasePenalty = record->phase1EventPenalty.value_or(0.0) + startPenalty;
    record->timePenalty = timePenalty;
    record->phaseTimePenalty = record->phase1TimePenalty.value_or(0.0) + timePenalty;
    if (hasPhaseFlag(start) && timeOut && tableC == SJEnum::ADD_TABLE_C_AS_TIME_CORRECTION)
        *timeOut = record->totalTime;
    if (startOut)
        *startOut = start;
    return stop;
}

// The earlier runs as the program adds them: time, penalties or both, at
// the beginning or (once the round is over) at the end. Returns the
// penalty added; the time goes into the record's total.
double ShowJumpingResult::addEarlierRunsOfShowJumping(const EventPtr& stop, SJEnum::WhenAddTime addMode,
                                                      SJEnum::Status status, bool statusFlag,
                                                      EventTimes& record) const
{
    const bool atBeginning = addsEarlierRunsAtBeginning(addMode);
    const bool atEnd = addsEarlierRunsAtEnd(addMode);
    // RUNNING_STOPPED rules out adding at the end; any other non-zero status does so only while
    // statusFlag is set.
    if (!atBeginning && !(atEnd && status != SJEnum::RUNNING_STOPPED && (status == 0 || !statusFlag)))
        return 0.0;
    boost::optional<qint64> time;
    double penaltySum = 0;
    const uint bestOf = m_model.m_race->bestTimeOfRuns();
    RunTotals(m_model).calcBaseTime({}, 0, 0, stop, bestOf, time, &penaltySum);
    // Checked before the modes below blank a value, so even a mode that adds only penalties needs
    // an earlier time to exist.
    if (!time)
        return 0.0;
    if (addMode == SJEnum::ADD_ONLY_TIME_AT_BEGINNING || addMode == SJEnum::ADD_ONLY_TIME_AT_END)
        penaltySum = 0;
    if (addMode == SJEnum::ADD_ONLY_PENALTY_AT_BEGINNING || addMode == SJEnum::ADD_ONLY_PENALTY_AT_END)
        time = 0;
    if (record.totalTime)
        record.totalTime = addTicks(*record.totalTime, *time);
    return penaltySum;
}

// The marks of a time over the maximum time and over the time limit of the
// phase, on the start and the stop.
// The model stores a changed copy: start and stop come back as stored.
void ShowJumpingResult::markTimeLimits(EventPtr& start, EventPtr& stop, uint run,
                                       const boost::optional<qint64>& totalTime)
{
    const ShowJumpingRounds* showJumping = showJumpingRoundsOf(m_model.m_race);
    EventsListModelEx::EventChanges startChanges;
    EventsListModelEx::EventChanges stopChanges;
    if (!totalTime) {
        // Without a time no mark can hold, so the maximum-time marks of both phases are cleared,
        // not just that of the current one.
        markBits(startChanges, QPISTA_R | QPISTA_B | BEYOND_TIME_LIMIT_FLAG, false);
        markBits(stopChanges, BEYOND_TIME_LIMIT_FLAG, false);
    } else {
        const bool phase2 = ShowJumpingRuns::isPhase2(run);
        const qint64 maxTime = phase2 ? showJumping->getMaxTime2(run) : showJumping->getMaxTime(run);
        const qint64 limit = phase2 ? showJumping->getTimeLimit2(run) : showJumping->getTimeLimit(run);
        // Only this phase's maximum-time mark changes; the start keeps the one of the other phase
        // as stored.
        markBits(startChanges, phase2 ? QPISTA_B : QPISTA_R, isBeyond(totalTime, maxTime));
        const bool beyondLimit = isBeyond(totalTime, limit);
        markBits(startChanges, BEYOND_TIME_LIMIT_FLAG, beyondLimit);
        markBits(stopChanges, BEYOND_TIME_LIMIT_FLAG, beyondLimit);
    }
    m_model.modifyEvent(start, startChanges);
    m_model.modifyEvent(stop, stopChanges);
}

} // namespace Kx::Qiv3::UI

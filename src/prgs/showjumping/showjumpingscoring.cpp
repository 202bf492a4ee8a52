// The scoring of the trial on course: the penalty the operator set, the
// current result while the horse runs, the limits and the finished trial on
// the timing screen, and the trial's place in the real-time ranking.
#include "prgs/showjumping/showjumpingthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using P = Qiv3Enum;
using EventPtr = ShowJumpingThread::EventPtr;

} // namespace

namespace SjScoring {

// A null event counts as not live, so callers may pass a start that has not been set.
bool isLive(const EventPtr& event)
{
    return event && !event->hasFlag(ANN_FLAG);
}

// The penalty of a start that counts: present and not annulled.
double livePenalty(const EventPtr& event)
{
    return isLive(event) ? PrgShowJumping::getEventPenalty(event) : 0.0;
}

// A null event reads as phase 1.
bool isPhase2Event(const EventPtr& event)
{
    return event && ShowJumpingRuns::isPhase2(uint(event->Run()));
}

} // namespace SjScoring

// Returns a copy made under the mutex, so the fields agree with each other but may be outdated
// once the caller uses them.
ShowJumpingThread::TrialState ShowJumpingThread::trialState() const
{
    QMutexLocker lock(&m_eventsMutex);
    return m_trial;
}

// Replaces the whole state. A caller that copies the state, edits it and puts it back here loses
// whatever was written in between; updateTrial avoids that.
void ShowJumpingThread::setTrialState(const TrialState& state)
{
    QMutexLocker lock(&m_eventsMutex);
    m_trial = state;
}

// Runs the change with the mutex held, so reading and writing the state is one step for other
// threads. Keep the callback short.
void ShowJumpingThread::updateTrial(const std::function<void(TrialState&)>& change)
{
    QMutexLocker lock(&m_eventsMutex);
    change(m_trial);
}

// The lock covers the pointer only; the returned event is shared, not copied.
EventPtr ShowJumpingThread::stopEvent() const
{
    QMutexLocker lock(&m_eventsMutex);
    return m_stopEvent;
}

void ShowJumpingThread::setCurrentPenalty(double penalty)
{
    updateTrial([penalty](TrialState& trial) { trial.currentPenalty = penalty; });
}

void ShowJumpingThread::setStopEvent(const EventPtr& event)
{
    QMutexLocker lock(&m_eventsMutex);
    m_stopEvent = event;
}

// An annulled phase 2 start falls back to the phase 1 start, which is returned unchecked: it can
// be null or itself annulled.
EventPtr ShowJumpingThread::getCurrentStartEvent() const
{
    QMutexLocker lock(&m_eventsMutex);
    return SjScoring::isLive(m_phase2StartEvent) ? m_phase2StartEvent : m_startEvent;
}

// With 4 points on the phase 1 start and 8 on the phase 2 start, phase 2 gives 12 if points are
// taken along, but 8 if they are not or isOnlyPhase2 is set. An absent or annulled start adds 0.
double ShowJumpingThread::getSetPenalty(bool isPhase2, bool isOnlyPhase2) const
{
    QMutexLocker lock(&m_eventsMutex);
    if (!isPhase2)
        return SjScoring::livePenalty(m_startEvent);
    double penalty = SjScoring::livePenalty(m_phase2StartEvent);
    if (m_prg && m_prg->isTakePointForPhase2() && !isOnlyPhase2)
        penalty += SjScoring::livePenalty(m_startEvent);
    return penalty;
}

// On entry ticks is the current instant; on return it is the time to show, negative while a
// countdown still runs. The return value is the penalty. tenths is optional and, during a run, is
// the time measured against the limits, which can differ from ticks.
double ShowJumpingThread::calcCurrentResult(qint64& ticks, bool isForBoard, qint64* tenths) const
{
    EventPtr event;
    TrialState trial;
    double phase1Penalty = 0.0;
    double phase2Penalty = 0.0;
    {
        // Events and trial are taken under one lock so that they belong together; the rest works
        // on these copies.
        QMutexLocker lock(&m_eventsMutex);
        event = m_phase2StartEvent ? m_phase2StartEvent : m_startEvent;
        trial = m_trial;
        phase1Penalty = SjScoring::livePenalty(m_startEvent);
        phase2Penalty = SjScoring::livePenalty(m_phase2StartEvent);
    }
    const SJEnum::Status current = status();
    // A start without a time stamp gives no current result either.
    if (current == SJEnum::RESET_STATE || !event || !event->Ticks() || !m_prg) {
        // With nothing to measure, the idle countdown value stands in for the time and the penalty
        // is 0.
        ticks = m_prg ? m_prg->idleCountdownTicks() : 0;
        if (tenths)
            *tenths = ticks / TicksPerTenth;
        return 0.0;
    }
    // The start counts from its stamp less TicksAux, and standing time is taken out: now 100,
    // start 60, pause 10 and no aux give 30. In a countdown the stamp is the planned end, so now
    // 50 and start 60 give -10.
    qint64 time = ticks - trial.pauseTotal - *event->Ticks() + event->TicksAux().value_or(0);
    const bool eventInPhase2 = SjScoring::isPhase2Event(event);
    double penalty = 0.0;
    if (current == SJEnum::COUNTDOWN || (current == SJEnum::COUNTDOWN_STOPPED && !eventInPhase2)) {
        penalty = trial.previousPenalty + phase1Penalty;
    } else if (current == SJEnum::COUNTDOWN_2 || current == SJEnum::COUNTDOWN_STOPPED) {
        // A stopped countdown gets here only in phase 2, as the branch above took the others.
        // Without points taken along, getSetPenalty returns the phase 2 points alone.
        penalty = m_prg->isTakePointForPhase2()
                      ? trial.previousPenalty + phase2Penalty + trial.carriedPhase1Penalty
                      : getSetPenalty(true, false) + trial.previousPenalty;
    } else if (current == SJEnum::IDLE_COUNTDOWN) {
        penalty = trial.pendingPenalty + trial.previousPenalty;
    } else {
        const SJEnum::WhenAddTime addPrevious = m_prg->getAddPreviousRuns(currentRun());
        // In a one-phase contest that adds earlier runs at the beginning, the previous time is
        // held back until the limits are worked out. With 40 s before and 30 s now, tenths is 300
        // while ticks ends up at 70 s; not deferred, tenths would be 700.
        const bool defersPrevious = (addPrevious == SJEnum::ADD_TIME_AND_PENALTY_AT_BEGINNING
                                     || addPrevious == SJEnum::ADD_ONLY_TIME_AT_BEGINNING)
                                    && m_prg->concourseType() == SJEnum::ONE_PHASE;
        if (trial.previousTime && !defersPrevious)
            time += *trial.previousTime;
        if (event->TimeCorrection() && !(m_prg->isAddTimeCorrectionAtEnd() && isForBoard))
            time += *event->TimeCorrection();
        const bool isTableC = ShowJumpingRuns::isTableC(*event);
        const double eventPenalty = PrgShowJumping::getEventPenalty(event);
        // As a time correction, the Table C penalty becomes seconds before tenths and the
        // maximum-time penalty are derived, so it can push the run over a limit.
        if (isTableC && m_prg->addPenaltyTableC() == SJEnum::ADD_TABLE_C_AS_TIME_CORRECTION)
            time += Utils::secondsToTicks(eventPenalty);
        if (tenths)
            *tenths = time / TicksPerTenth;
        const double maxPenalty = m_prg->getPenaltyMaxTime(time, uint(event->Run()));
        // Added after the limits are evaluated, so it changes only the time on the board, not
        // tenths or the penalty.
        if (isTableC && m_prg->addPenaltyTableC() == SJEnum::ADD_TABLE_C_IMMEDIATLY && isForBoard)
            time += Utils::secondsToTicks(eventPenalty);
        penalty = eventPenalty + trial.previousPenalty + maxPenalty;
        if (m_prg->isTakePointForPhase2())
            penalty += trial.carriedPhase1Penalty;
        if (trial.previousTime && defersPrevious)
            time += *trial.previousTime;
        // Returning here keeps tenths as set above; the shared ending would recompute it with the
        // deferred time included.
        ticks = time;
        return penalty;
    }
    // The division truncates toward zero, so tenths is already 0 during the last tenth before the
    // countdown ends; refreshCountdown sounds its end tone on that value.
    if (tenths)
        *tenths = time / TicksPerTenth;
    ticks = time;
    return penalty;
}

// The penalty goes out in every state, while a stopped countdown leaves the other fields
// untouched.
void ShowJumpingThread::showLimits(const boost::optional<double>& penalty)
{
    publishPenalty(penalty);
    const SJEnum::Status current = status();
    if (current == SJEnum::COUNTDOWN_STOPPED)
        return;
    const EventPtr event = getCurrentStartEvent();
    if (!event)
        return;
    switch (current) {
    case SJEnum::RESET_STATE:
    case SJEnum::WAITING:
    case SJEnum::WAITING_NO_COUNTDOWN:
    case SJEnum::COUNTDOWN:
    case SJEnum::COUNTDOWN_2:
        publishTimeCorrection(boost::none);
        break;
    default:
        publishTimeCorrection(event->TimeCorrection());
        break;
    }
    const bool phase2 = SjScoring::isPhase2Event(event);
    publishSetPenalty(getSetPenalty(phase2, false));
    // The time limit outranks the maximum time when both flags are set. With neither set nothing
    // is published, so an earlier text is not cleared here.
    if (event->hasFlag(SJ_OVER_TIME_LIMIT_FLAG))
        publishMaxTime(tr("T > TLim"));
    else if (event->hasFlag(phase2 ? SJ_OVER_MAX_TIME2_FLAG : SJ_OVER_MAX_TIME_FLAG))
        publishMaxTime(tr("T > TMax"));
}

void ShowJumpingThread::showTrialResult(uint bibNumber, uint run, uint logicalChannel, EventPtr& stopEvent,
                                        const Result& result, const boost::optional<double>& penalty,
                                        const boost::optional<qint64>& time)
{
    EventPtr start = m_startEvent;
    EventPtr stop = stopEvent;
    // Without a stop from the caller, one that is not annulled is looked up by bib, run and
    // channel. The caller's pointer is not updated with it.
    if (!stop) {
        if (EventsListModelEx* model = events()) {
            EventFilter filter;
            model->clearFilter(filter, false);
            filter.bibNumber = bibNumber;
            filter.run = run;
            filter.logicalChannel = logicalChannel;
            filter.nandMask = ANN_FLAG;
            stop = model->find(filter, false);
        }
    }
    if (!stop || !start)
        return;
    double setPenalty = PrgShowJumping::getEventPenalty(start);
    // A stop in phase 2 is judged against the phase 2 start, whose flags, correction and penalty
    // are used from here on; without that start nothing is shown.
    if (SjScoring::isPhase2Event(stop)) {
        if (!m_phase2StartEvent)
            return;
        const double phase1Penalty = PrgShowJumping::getEventPenalty(start);
        start = m_phase2StartEvent;
        setPenalty = PrgShowJumping::getEventPenalty(start);
        if (m_prg && m_prg->isTakePointForPhase2())
            setPenalty += phase1Penalty;
    }
    publishBibNumber(uint(stop->BibNumber()), false);
    publishRun(uint(stop->Run()), false);
    publishPhase(uint(stop->Run()));
    if (stop->hasFlag(SQ_FLAG))
        emit timeChanged(tr("Disqualified"));
    else if (stop->hasFlag(NA_FLAG))
        emit timeChanged(tr("Abandon"));
    else
        publishTime(time, boost::none);
    const bool tableC = result.totalTime && ShowJumpingRuns::isTableC(*stop);
    // Past the time limit the trial is shown as eliminated, and the total time is not published.
    if (start->hasFlag(SJ_OVER_TIME_LIMIT_FLAG)) {
        showLimits(penalty);
        emit runnerStatusChanged(tr("Elim. for T>Tlim"));
        return;
    }
    publishPhase(uint(start->Run()));
    publishPenalty(penalty);
    publishTimeCorrection(start->TimeCorrection());
    const bool addsNothing = m_prg && m_prg->getAddPreviousRuns(uint(stop->Run())) == SJEnum::NO_ADD_TIMES;
    if (addsNothing && !tableC && start->hasFlag(SJ_OVER_MAX_TIME_FLAG | SJ_OVER_MAX_TIME2_FLAG))
        publishMaxTime(tr("T > TMax"));
    publishTime(result.totalTime, boost::none);
    publishSetPenalty(setPenalty);
}

// A trial over the time limit is taken out of the ranking and its shown rank cleared, whatever
// isShowRank says. Otherwise isShowRank decides only whether the rank is published; the ranking
// calls run either way.
void ShowJumpingThread::updateRank(const Result& result, EventPtr& event, bool isShowRank)
{
    Result copy = result;
    if (!event)
        return;
    const RunningRace* open = race();
    RankingsListModelEx* ranking = open ? open->realTimeRankingModel() : nullptr;
    if (event->hasFlag(SJ_OVER_TIME_LIMIT_FLAG)) {
        if (ranking)
            ranking->rankPurge(event->BibNumber(), uint(event->Run()), P::QSTOP, true, false);
        publishRank(boost::none);
        return;
    }
    if (!ranking)
        return;
    // Must come before rankDisplay, which ranks the copy prepared here.
    ranking->showJumpingGetResultForRanking(copy, event);
    const int rank = ranking->rankDisplay(copy, int(open->displayMode()));
    // Rank 0 means no place and is published as none.
    if (isShowRank)
        publishRank(rank != 0 ? boost::optional<uint>(uint(rank)) : boost::none);
}

} // namespace Kx::Qiv3::UI

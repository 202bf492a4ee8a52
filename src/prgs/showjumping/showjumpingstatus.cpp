// The status machine of the show jumping worker: what one impulse does in
// each status of the trial (countdown, start, interruption and resume, end
// of phase 1, intermediate time, arrival), which events it stores and what
// it prints, sends and shows.
#include "prgs/showjumping/showjumpingthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/timingconstants.h"
#include "events/boardoutput.h"
#include "events/displayboardcommand.h"
#include "events/eventfilter.h"
#include "events/eventkeys.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/showjumpingresult.h"
#include "events/startlight.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using P = Qiv3Enum;
using EventPtr = ShowJumpingThread::EventPtr;

} // namespace

namespace SjStatus {

// A start within this time after the automatic start is a late start.
constexpr qint64 DelayWindowTicks = 45 * TicksPerSecond;
// Used in beepSequence for the middle tone, between two calls of the event beep.
constexpr uint BoxBeepHz = 3000;
constexpr uint BoxBeepMs = 300;
// Slept twice in beepSequence on the calling thread, so the question box comes up about one second
// after the impulse is handled.
constexpr ulong BoxBeepPauseMs = 500;
// The hold of an intermediate time on the screen, in 10 ms steps.
constexpr uint IntermediateCount = 400;
// Both marks are written on the start event at the end of phase 1. From there they are copied onto
// the run's events or, on arrival, onto the stop, so the start is the place to read them from.
constexpr qint64 LimitFlags = SJ_OVER_MAX_TIME_FLAG | SJ_OVER_TIME_LIMIT_FLAG;

} // namespace SjStatus

// --- By status ---

void ShowJumpingThread::onIdle(EventPtr& impulse, int kind, const ImpulseClasses& classes)
{
    // Two impulses count here: one for the countdown and one for the start. Other kinds are left
    // as they came, and the display flags are not touched either.
    const bool isStart = kind == StartImpulse;
    if (!classes.isCountdown && !isStart)
        return;
    const BoxAnswer answer = startBox(isStart ? tr("Event START acquired\nDelete event?")
                                              : tr("Event START COUNTDOWN acquired\nDelete event?"));
    // Delete and a box that was not shown both end here. refuseStart tells them apart, because the
    // second must not lose the impulse.
    if (answer != BoxAnswer::Manage) {
        refuseStart(impulse, answer);
        return;
    }
    // The impulse is not stored in this status. The competitor is prepared first, then the impulse
    // is pushed back into a buffer, so that a later turn handles it in the status reached by then.
    // Storing it here would skip the work of the waiting handlers, such as the marker and the
    // start event.
    prepareCurrentCompetitor();
    processKey(P::QKEY_F4, false, false);
    // A start without a countdown needs its own status, set before the push: onWaitingNoCountdown
    // stores the start directly, while onWaiting would put the question to the operator a second
    // time.
    if (isStart) {
        setStatus(SJEnum::WAITING_NO_COUNTDOWN, true, false);
        RawEventsListModel::pushEvent(START_EVENTS_BUFFER, impulse);
    } else {
        RawEventsListModel::pushEvent(LAP_EVENTS_BUFFER, impulse);
    }
    // Taken again in a later turn: not confirmed now.
    m_takenImpulse.reset();
}

// A countdown impulse leaves two events: a marker at its own time and a provisional start placed
// at the end of the countdown. If either store is refused the method returns before the status
// changes, so the impulse is handled in this same status on the next attempt. A start impulse is
// not stored here; once confirmed, it is passed on to onWaitingNoCountdown.
void ShowJumpingThread::onWaiting(EventPtr& impulse, int kind, const ImpulseClasses& classes)
{
    if (classes.isCountdown) {
        // Pauses are summed over a trial and taken off the delay of the start in
        // startFromCountdown. A total left from an earlier trial would shift this one.
        updateTrial([](TrialState& trial) { trial.pauseTotal = 0; });
        if (!storeCountdownMarker(impulse))
            return;
        // The pending penalty travels on the start event itself. onCountdown looks at the same
        // pending value to decide whether to send the extra '$' record.
        const EventPtr start = storeCountdownStart(impulse, trialState().pendingPenalty);
        if (!start)
            return;
        // Held until the horse starts: startFromCountdown rewrites this event with the real time
        // instead of storing a second start.
        setStartEvent(start);
        setStatus(SJEnum::COUNTDOWN, true, false);
        startRunningTime();
        // Earlier commands for this bib and run are removed before the new running time is sent.
        // With the setting off, the countdown runs without touching the boards.
        if (m_prg && m_prg->isShowCountdownOnDisplayboard()) {
            if (RunningRace* open = race(); open && open->displayboard())
                open->displayboard()->removeCommands(bibNumber(), currentRun(), P::QNO_LOGICAL_CHANNEL);
            sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
            if (RunningRace* open = race())
                open->setRaceBoardFlag(true);
        }
        lockLines();
        printNumberLine();
        return;
    }
    if (kind != StartImpulse)
        return;
    // A start that arrives while a countdown was expected needs the operator's word, as in onIdle.
    const BoxAnswer answer = startBox(tr("Event START acquired\nDelete event?"));
    if (answer != BoxAnswer::Manage) {
        refuseStart(impulse, answer);
        return;
    }
    prepareCurrentCompetitor();
    // Here the status is set before the key is processed and the impulse is pushed last, so the
    // next turn finds the trial already waiting for a start without countdown.
    setStatus(SJEnum::WAITING_NO_COUNTDOWN, true, false);
    processKey(P::QKEY_ENTER, false, false);
    RawEventsListModel::pushEvent(START_EVENTS_BUFFER, impulse);
    m_takenImpulse.reset();
}

// The impulse's own time is the start of the horse. The event is stored without the aux flag, so
// it needs no later conversion as a countdown start does.
void ShowJumpingThread::onWaitingNoCountdown(EventPtr& impulse, int kind)
{
    if (kind != StartImpulse)
        return;
    RunningRace* open = race();
    // When the start light answers 1, the impulse is confirmed in the events list and goes no
    // further: the status stays as it is and no trial begins.
    if (StartLight* light = open ? open->sema() : nullptr; light && light->checkEvent(impulse) == 1) {
        if (EventsListModelEx* model = events())
            model->setConfirmed(impulse);
        return;
    }
    updateTrial([](TrialState& trial) { trial.pauseTotal = 0; });
    if (!storeCountdownMarker(impulse))
        return;
    // The marker left the impulse on the countdown channel. The same object is stored a second
    // time, so the channel has to be set again before the start is written.
    impulse->setLogicalChannel(P::QSTART);
    impulse->setPenalty(trialState().pendingPenalty);
    impulse->setTimeCorrection(qint64(0));
    const EventPtr start = storeImpulse(impulse, m_tableCFlags | START_BIT_FLAG);
    if (!start)
        return;
    // The start is also the last event of the trial until another one is stored. runResult
    // calculates up to the stop event, so it must not point at an event of an earlier trial.
    setStopEvent(start);
    setStartEvent(start);
    sendRecord(start, '0');
    const bool twoPhases = m_prg && m_prg->isTwoPhases(0U);
    // The running status decides which handler takes the next impulse: with two phases a stop must
    // lead to endPhase1, not to the arrival.
    setStatus(twoPhases ? SJEnum::HORSE_RUNNING_1 : SJEnum::HORSE_RUNNING, true, false);
    startRunningTime();
    sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    if (open)
        open->setRaceBoardFlag(true);
    lockLines();
    printNumberLine();
    printEvent(start, PrintOutput::TimeOfDayKind);
}

// Phase 1 of a barrage is over and the current run is already the phase-2 run, set by endOfPhase1.
// A countdown impulse opens phase 2; other impulses just switch the running time and the race
// board on again.
void ShowJumpingThread::onBarragePause(EventPtr& impulse, const ImpulseClasses& classes)
{
    if (!classes.isCountdown) {
        setDisplayFlags(true);
        return;
    }
    // endOfPhase1 returns early for a barrage without carrying the points, so it happens here,
    // before the countdown of phase 2 begins.
    carryPhase1Points();
    if (!storeCountdownMarker(impulse))
        return;
    // The pending penalty belongs to the start of the trial, so the phase-2 start gets zero. Its
    // time uses the countdown length endOfPhase1 set from getStartTime2.
    const EventPtr start = storeCountdownStart(impulse, 0.0);
    if (!start)
        return;
    // Kept apart from the start of phase 1: onCountdown2, onHorseRunning and checkDelay read this
    // one for phase 2.
    setPhase2StartEvent(start);
    setStatus(SJEnum::COUNTDOWN_2, true, false);
    startRunningTime();
    sendBoardHeld();
    if (m_prg && m_prg->isShowCountdownOnDisplayboard()) {
        sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
        if (RunningRace* open = race())
            open->setRaceBoardFlag(true);
    }
    printEvent(start, PrintOutput::TimeOfDayKind);
}

// A second countdown impulse pauses the countdown, a start impulse sends the horse off, and other
// kinds merely keep the display running.
void ShowJumpingThread::onCountdown(EventPtr& impulse, int kind, const ImpulseClasses& classes)
{
    if (classes.isCountdown) {
        // The boards are told before the time is worked out, and not at all when the countdown is
        // not shown on them. No penalty is calculated, since the horse has not started.
        interrupt(impulse, SJEnum::COUNTDOWN_STOPPED, true, false,
                  m_prg && m_prg->isShowCountdownOnDisplayboard());
        return;
    }
    if (kind != StartImpulse) {
        setDisplayFlags(true);
        return;
    }
    // startFromCountdown gets this pointer by value and puts the changed copy into the held start
    // event. That is why the start is read again below; the old pointer would send and print the
    // provisional time.
    EventPtr start = startEvent();
    if (!startFromCountdown(impulse, start))
        return;
    const bool twoPhases = m_prg && m_prg->isTwoPhases(0U);
    start = startEvent();
    // The third argument tells whether the phase about to run is stopped by the start channel.
    // With two phases that is typeOfStop1, otherwise typeOfStop.
    startHorse(start, twoPhases ? SJEnum::HORSE_RUNNING_1 : SJEnum::HORSE_RUNNING,
               m_prg && (twoPhases ? m_prg->typeOfStop1() : m_prg->typeOfStop()) == P::QSTART, impulse);
    if (trialState().pendingPenalty != 0.0)
        sendRecord(start, '$');
}

// The same steps as onCountdown for phase 2, with two differences: the impulse must be of the
// phase-2 start class, and no '$' record follows, as this start was stored with a zero penalty.
void ShowJumpingThread::onCountdown2(EventPtr& impulse, const ImpulseClasses& classes)
{
    if (classes.isCountdown) {
        interrupt(impulse, SJEnum::COUNTDOWN_STOPPED, true, false,
                  m_prg && m_prg->isShowCountdownOnDisplayboard());
        return;
    }
    if (!classes.isPhase2Start) {
        setDisplayFlags(true);
        return;
    }
    EventPtr start = phase2StartEvent();
    if (!startFromCountdown(impulse, start))
        return;
    // Read again for the same reason as in onCountdown: the race file's change produced a new
    // copy.
    start = phase2StartEvent();
    startHorse(start, SJEnum::HORSE_RUNNING_2, m_prg && m_prg->typeOfStop() == P::QSTART, impulse);
}

// The horse is off: the status, the running time and the boards, the start
// sent and printed; the lines lock unless the automatic start of a phase
// whose stop is no start impulse.
void ShowJumpingThread::startHorse(EventPtr& start, SJEnum::Status running, bool stopIsStart, EventPtr& impulse)
{
    setStatus(running, true, false);
    startRunningTime();
    // The time the boards hold is ended first, so that the running time sent next begins afresh
    // and does not add to a countdown still shown.
    sendBoardHeld();
    sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    if (RunningRace* open = race())
        open->setRaceBoardFlag(true);
    sendRecord(start, '0');
    printEvent(start, PrintOutput::TimeOfDayKind);
    // After an automatic start the lines stay open for the horse's own start impulse, which
    // replaceStartIfEarlier and checkDelay still have to see. If the stop uses the start channel,
    // the lines are locked nevertheless.
    if (uint(impulse->PhysicalChannel()) != uint(AutomaticStartChannel) || stopIsStart)
        lockLines();
}

// Serves a single-phase course and phase 2 alike. The order of the tests matters: an impulse is
// tried as a replacement for the start, then as an interruption, as the arrival and as an
// intermediate time, and the first match ends the handling.
void ShowJumpingThread::onHorseRunning(EventPtr& impulse, int kind, const ImpulseClasses& classes)
{
    const bool phase2 = status() == SJEnum::HORSE_RUNNING_2;
    const bool isPhaseStart = phase2 ? classes.isPhase2Start : kind == StartImpulse;
    // When the stop is set to the start channel, a start impulse can mean either. If it does not
    // replace the start it falls through and can still count as the arrival below.
    if (isPhaseStart) {
        EventPtr start = phase2 ? phase2StartEvent() : startEvent();
        if (replaceStartIfEarlier(start, impulse))
            return;
    }
    if (classes.isCountdown) {
        // Here the result is worked out before the boards are told, and the boards are sent
        // without regard to the countdown setting, because this is a running time and not a
        // countdown.
        interrupt(impulse, SJEnum::RUNNING_STOPPED, false, false, true);
        return;
    }
    if (m_prg && uint(impulse->LogicalChannel()) == m_prg->typeOfStop()) {
        arrive(impulse);
        return;
    }
    if (classes.isStart2) {
        intermediate(impulse);
        return;
    }
    // An impulse with no meaning in this status leaves the trial alone but puts the running time
    // and the race board back on.
    setDisplayFlags(true);
    if (kind == StartImpulse)
        checkDelay(impulse);
}

// Unlike onHorseRunning, the stop of the phase is tested before the start is compared. An impulse
// that is both ends phase 1.
void ShowJumpingThread::onHorseRunning1(EventPtr& impulse, int kind, const ImpulseClasses& classes)
{
    if (classes.isCountdown) {
        // The only interruption that asks for a penalty: the interim result shows the penalty and
        // the limits along with the time.
        interrupt(impulse, SJEnum::RUNNING_STOPPED, true, true, true);
        return;
    }
    if (classes.isPhase1Stop) {
        endPhase1(impulse);
        return;
    }
    if (kind == StartImpulse) {
        EventPtr start = startEvent();
        if (replaceStartIfEarlier(start, impulse))
            return;
    }
    setDisplayFlags(true);
    if (kind == StartImpulse)
        checkDelay(impulse);
}

// A stopped run goes on with a countdown impulse and ignores the rest, start and stop impulses
// included.
void ShowJumpingThread::onRunningStopped(EventPtr& impulse, const ImpulseClasses& classes)
{
    if (!classes.isCountdown)
        return;
    // resume overwrites the total, so the old value is kept to print this pause alone. With 5 s
    // before and 17 s after, the line shows 12 s.
    const qint64 before = trialState().pauseTotal;
    if (!resume(impulse))
        return;
    const bool twoPhases = m_prg && m_prg->isTwoPhases(0U);
    // RUNNING_STOPPED is shared by both phases and does not say which one was interrupted. The
    // current run does, so the status is derived from it.
    SJEnum::Status next = SJEnum::HORSE_RUNNING;
    if (twoPhases)
        next = ShowJumpingRuns::isPhase2(currentRun()) ? SJEnum::HORSE_RUNNING_2 : SJEnum::HORSE_RUNNING_1;
    setStatus(next, true, false);
    startRunningTime();
    sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    if (RunningRace* open = race())
        open->setRaceBoardFlag(true);
    // resume has moved the impulse to the aux channel and written the pause total on it, so it is
    // printed as the resume mark.
    printEvent(impulse, PrintOutput::TimeOfDayKind);
    printTimeLine(tr(" PauseT   "), trialState().pauseTotal - before);
}

// A countdown impulse lets the countdown go on. A start impulse, once the operator agrees, does
// the same and then starts the horse from a copy of itself in the next handling.
void ShowJumpingThread::onCountdownStopped(EventPtr& impulse, int kind, const ImpulseClasses& classes)
{
    const bool isStart = kind == StartImpulse;
    if (!isStart && !classes.isCountdown)
        return;
    if (isStart) {
        const BoxAnswer answer = startBox(tr("Event START acquired\nDelete event?"));
        if (answer != BoxAnswer::Manage) {
            refuseStart(impulse, answer);
            return;
        }
        publishBibNumber(bibNumber(), false);
        publishRun(currentRun(), false);
        publishPhase(currentRun());
        processKey(P::QKEY_ENTER, false, false);
    }
    // A start is taken again in the countdown, where it starts the horse:
    // the resume is made of the impulse, the start of a copy of it as it
    // arrived, put back once the resume is stored.
    EventPtr again = isStart ? RawEventsListModel::copyOf(*impulse) : EventPtr();
    // Taken before resume for the same reason as in onRunningStopped: the printed pause is the
    // difference of the two totals.
    const qint64 before = trialState().pauseTotal;
    if (!resume(impulse))
        return;
    // The copy is pushed after the store has succeeded. A refused resume already puts the impulse
    // back through retryImpulse, and pushing earlier would leave it waiting twice.
    if (again) {
        RawEventsListModel::pushEvent(START_EVENTS_BUFFER, again);
        m_takenImpulse.reset();
    }
    printEvent(impulse, PrintOutput::TimeOfDayKind);
    printTimeLine(tr(" PauseT   "), trialState().pauseTotal - before);
    // COUNTDOWN_STOPPED also serves both phases, so the current run decides which countdown goes
    // on and with it which start event the next impulse completes.
    const bool inPhase2 = m_prg && m_prg->isTwoPhases(0U) && ShowJumpingRuns::isPhase2(currentRun());
    setStatus(inPhase2 ? SJEnum::COUNTDOWN_2 : SJEnum::COUNTDOWN, true, false);
    // With a start pending, the running time, the boards and the locking are left to startHorse,
    // which runs when the copy is taken.
    if (isStart)
        return;
    startRunningTime();
    if (m_prg && m_prg->isShowCountdownOnDisplayboard()) {
        sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
        if (RunningRace* open = race())
            open->setRaceBoardFlag(true);
    }
    lockLines();
}

// --- The sequences ---

void ShowJumpingThread::beepSequence()
{
    // The hooks may be missing, in whole or in part. The pauses are slept regardless, so the time
    // before the box does not depend on them.
    const auto hooks = programWorkerHooks();
    if (hooks && hooks->eventBeep)
        hooks->eventBeep();
    QThread::msleep(SjStatus::BoxBeepPauseMs);
    if (hooks && hooks->sound)
        hooks->sound(SjStatus::BoxBeepHz, SjStatus::BoxBeepMs);
    QThread::msleep(SjStatus::BoxBeepPauseMs);
    if (hooks && hooks->eventBeep)
        hooks->eventBeep();
}

// Beeps to call the operator, then blocks on the question. Manage is the fifth label and answers
// as QKEY_F5; an answer that is neither that nor 0 counts as Delete.
ShowJumpingThread::BoxAnswer ShowJumpingThread::startBox(const QString& title)
{
    beepSequence();
    const QString none;
    // No escape key: an answer of 0 is a box that was never shown.
    const int answer = EventsListModelEx::askQuestion(title, {none, none, none, tr("Delete"), tr("Manage")}, 0);
    if (answer == P::QKEY_F5)
        return BoxAnswer::Manage;
    return answer == 0 ? BoxAnswer::NotShown : BoxAnswer::Delete;
}

// Delete prints the impulse as skipped without storing it. If the box was not shown, nobody
// decided, so the impulse is stored as skipped.
void ShowJumpingThread::refuseStart(EventPtr& impulse, BoxAnswer answer)
{
    if (answer == BoxAnswer::NotShown) {
        // A refused store has already queued the impulse for another attempt, so the run is not
        // restored yet; that attempt will come through here again.
        if (!keepAsSkipped(impulse))
            return;
    } else {
        dropAsSkipped(impulse);
    }
    postCommand(RestoreRunCommand);
}

// The bib, the run and the table flags are filled in for the printed line alone, since the impulse
// is not stored. m_takenImpulse stays set, unlike where the impulse is to be taken again.
void ShowJumpingThread::dropAsSkipped(EventPtr& impulse)
{
    impulse->setBibNumber(bibNumber());
    impulse->setRun(currentRun());
    impulse->setFlag(impulse->Flag() | m_tableCFlags);
    printEvent(impulse, PrintOutput::SkippedKind);
}

// Nobody said to delete it: the start is kept for the bib as a skipped
// event, which the operator can take back from the events list.
bool ShowJumpingThread::keepAsSkipped(EventPtr& impulse)
{
    qCWarning(lcPrgs) << "The start box could not be shown; the impulse of bib" << bibNumber()
                      << "is kept as a skipped event";
    // A countdown impulse stays the lap event it came as.
    const qint64 kind = m_takenKind == boost::optional<int>(StartImpulse) ? START_BIT_FLAG : LAP_BIT_FLAG;
    const EventPtr kept = storeImpulse(impulse, m_tableCFlags | kind | SKIPPED_FLAG);
    if (!kept)
        return false;
    printEvent(kept, PrintOutput::SkippedKind);
    return true;
}

// Does nothing unless the program is set to break the line after an event, so the handlers can
// call it without checking the setting themselves.
void ShowJumpingThread::lockLines()
{
    RunningRace* open = race();
    if (!open || !m_prg || !m_prg->isBreakLineAfterEvent())
        return;
    open->setLineLocked(true, 0);
    open->setAllLinesLocked(true);
    open->setLineLocked(true, int(P::QSTOP));
}

// The hook is called even without an open race, with display mode 0. Just the flag needs the race.
void ShowJumpingThread::startRunningTime()
{
    RunningRace* open = race();
    if (const auto hooks = programWorkerHooks(); hooks && hooks->enableRunningTime)
        hooks->enableRunningTime(open ? int(open->displayMode()) : 0);
    if (open)
        open->setRunningTimeFlag(true);
}

// Switches the running time and the race board together. Where a handler calls startRunningTime
// instead, it raises the race board flag on its own, as the board may have to stay off during a
// countdown.
void ShowJumpingThread::setDisplayFlags(bool on)
{
    if (RunningRace* open = race()) {
        open->setRunningTimeFlag(on);
        open->setRaceBoardFlag(on);
    }
}

// A null result means the race file refused the event: the impulse waits
// to be taken again and the caller stops where it is.
EventPtr ShowJumpingThread::storeImpulse(EventPtr& impulse, qint64 flags)
{
    // Without an open race there is no events list, and that counts as a refusal too. The event
    // goes to the current bib and run, so a change of run has to come before the call, as in
    // endOfPhase1.
    EventsListModelEx* model = events();
    const EventPtr stored = model ? model->storeRawEvent(bibNumber(), impulse, currentRun(), flags) : EventPtr();
    if (!stored)
        retryImpulse(impulse);
    return stored;
}

// The impulse goes back to the head of its buffer as it arrived, not as the
// handler changed it, and is not confirmed: a restart replays it, and the
// next attempt handles it in the status it found.
void ShowJumpingThread::retryImpulse(const EventPtr& impulse)
{
    qCWarning(lcPrgs) << "The race file did not take the show jumping event of bib" << bibNumber()
                      << "; the impulse waits to be taken again";
    // The store itself puts back an impulse that carries its kind, as the
    // handler changed it; the one that arrived takes its place.
    if (const int kindBuffer = RawEventsListModel::bufferOfKind(*impulse); kindBuffer >= 0)
        RawEventsListModel::removeFromBuffer(kindBuffer, impulse);
    // Held locally because the member is cleared before the push. If the kind that was taken is
    // unknown there is no buffer to return to, and nothing is pushed.
    EventPtr arrived = m_arrivedImpulse;
    const int buffer = m_takenKind ? bufferOfImpulseKind(*m_takenKind) : -1;
    m_takenImpulse.reset();
    m_arrivedImpulse.reset();
    m_isImpulseRefused = true;
    if (arrived && buffer >= 0)
        RawEventsListModel::pushEventForRetry(buffer, arrived);
}

// Records the moment of the impulse as an aux event. The impulse keeps the countdown channel
// afterwards, so a caller that stores it again must set the channel first. The returned event
// serves as the test for success.
EventPtr ShowJumpingThread::storeCountdownMarker(EventPtr& impulse)
{
    impulse->setLogicalChannel(Qiv3Enum::CountdownChannel);
    return storeImpulse(impulse, m_tableCFlags | AUX_BIT_FLAG);
}

// The start one countdown length after the impulse that began it.
EventPtr ShowJumpingThread::storeCountdownStart(EventPtr& impulse, double penalty)
{
    // The idle ticks are negative while a countdown is ahead, so subtracting them moves the start
    // later: an impulse at 100 s with an idle value of -45 s gives a start at 145 s. Without a
    // program the start falls on the impulse itself.
    const qint64 idle = m_prg ? m_prg->idleCountdownTicks() : 0;
    impulse->setLogicalChannel(P::QSTART);
    impulse->setTicks(impulse->Ticks().value_or(0) - idle);
    impulse->setPenalty(penalty);
    impulse->setTimeCorrection(qint64(0));
    // The aux flag marks this start as provisional. startFromCountdown clears it when the horse
    // really starts.
    const EventPtr start = storeImpulse(impulse, m_tableCFlags | START_BIT_FLAG | AUX_BIT_FLAG);
    setStopEvent(start);
    return start;
}

// Shared by the pause of a countdown and of a run. The pause is stored as an aux event on the stop
// channel, which is the combination resume searches for; changing one side without the other would
// lose the length of the pause.
void ShowJumpingThread::interrupt(EventPtr& impulse, SJEnum::Status next, bool boardsFirst, bool withPenalty,
                                  bool withBoards)
{
    impulse->setLogicalChannel(P::QSTOP);
    const EventPtr pause = storeImpulse(impulse, m_tableCFlags | AUX_BIT_FLAG);
    if (!pause)
        return;
    setDisplayFlags(false);
    setStatus(next, true, false);
    // Must precede runResult, which calculates up to the held stop event. Otherwise the interim
    // time would end at the event before the pause.
    setStopEvent(pause);
    const auto boards = [&] {
        if (!withBoards)
            return;
        sendBoardHeld();
        sendBoard(DisplayboardCommand::SHOW_TIME, pause ? uint(pause->LogicalChannel()) : uint(P::QSTOP), Pauses::Zero);
    };
    if (boardsFirst)
        boards();
    // Stays unset when there is no events list or no program. Then an empty time is published and
    // the interruption line is left out.
    boost::optional<qint64> time;
    double penalty = 0.0;
    runResult(&time, withPenalty ? &penalty : nullptr);
    // The penalty of the trial is overwritten just when one was asked for, so pausing a countdown
    // does not reset it to zero.
    updateTrial([&](TrialState& trial) {
        trial.shownTime = time;
        if (withPenalty)
            trial.currentPenalty = penalty;
    });
    if (!boardsFirst)
        boards();
    publishTime(time, boost::none);
    if (withPenalty)
        showLimits(penalty);
    // Reads the held event instead of the local pause, because runResult may have replaced it with
    // the copy the race file marked.
    printEvent(stopEvent(), PrintOutput::TimeOfDayKind);
    if (time)
        printTimeLine(tr(" Interr.  "), *time);
    lockLines();
}

// The resume mark is stored before the pause stop is turned into an aux
// event: a refused mark leaves the pause stop for the next attempt.
bool ShowJumpingThread::resume(EventPtr& impulse)
{
    // Finds the open pause of this bib and run, adds its length to the total and closes it.
    // Returns false when the resume mark is refused; the trial state is then unchanged, so the
    // next attempt does not count the pause twice.
    EventsListModelEx* model = events();
    EventPtr pauseStop;
    qint64 pause = 0;
    if (model) {
        // An open pause is an aux event on the stop channel that is not annulled. A real arrival
        // also uses that channel but is stored without the aux flag, so it does not match.
        EventFilter filter;
        model->clearFilter(filter, true);
        filter.bibNumber = bibNumber();
        filter.run = currentRun();
        filter.logicalChannel = P::QSTOP;
        filter.andMask = AUX_BIT_FLAG;
        filter.nandMask = ANN_FLAG;
        pauseStop = model->find(filter, false);
        // A pause stop without a time cannot be measured. It is treated as not found: the pause
        // counts as zero and the event is left as it is.
        if (pauseStop && pauseStop->Ticks())
            pause = impulse->Ticks().value_or(0) - *pauseStop->Ticks();
        else
            pauseStop.reset();
    }
    // With 5 s from earlier pauses, a stop at 100 s and a resume at 112 s, the pause is 12 s and
    // the new total 17 s. The total is stored on the resume mark as well as in the trial state.
    const qint64 total = trialState().pauseTotal + pause;
    impulse->setLogicalChannel(P::QAUX);
    impulse->setTicksAux(total);
    if (!storeImpulse(impulse, AUX_BIT_FLAG))
        return false;
    if (pauseStop) {
        EventsListModelEx::EventChanges changes;
        // Moving the pause stop to the aux channel takes it out of the filter above, so the next
        // resume will not measure from it again.
        changes.logicalChannel = P::QAUX;
        if (!model->modifyEvent(pauseStop, changes))
            qCWarning(lcPrgs) << "The race file kept the pause stop of bib" << bibNumber() << "as it was";
    }
    updateTrial([total](TrialState& trial) { trial.pauseTotal = total; });
    return true;
}

// The countdown's start becomes the horse's start; false when the race
// file refused the change (the impulse then waits to be taken again).
bool ShowJumpingThread::startFromCountdown(EventPtr& impulse, EventPtr start)
{
    // Without a provisional start, or one that has no time, there is nothing to convert. The
    // answer is still true, so the caller goes on to the running status.
    if (!start || !start->Ticks()) {
        setDisplayFlags(false);
        return true;
    }
    const qint64 pauseTotal = trialState().pauseTotal;
    // Lateness against the end of the countdown, with pauses taken out. A start due at 145 s,
    // pauses of 10 s and an impulse at 158 s give a delay of 3 s. With the setting on, the time is
    // moved back to 155 s; with it off, 158 s stays. An early start has a negative delay and keeps
    // its own time.
    const qint64 delay = impulse->Ticks().value_or(0) - *start->Ticks() - pauseTotal;
    if (delay > 0 && m_prg && m_prg->isTakeDelayAfterCountdown())
        impulse->setTicks(impulse->Ticks().value_or(0) - delay);
    // The provisional start takes the impulse's time and physical channel, and clearing the aux
    // flag makes it a real start. The channel matters later: checkDelay uses it to recognise an
    // automatic start.
    EventsListModelEx::EventChanges changes;
    changes.ticks = impulse->Ticks();
    changes.ticksAux = pauseTotal;
    changes.physicalChannel = uint(impulse->PhysicalChannel());
    changes.andMask = ~AUX_BIT_FLAG;
    {
        // The lock covers both the change and the swap of the held pointers, so code that takes
        // the same mutex does not read the old start in between. It is released before
        // retryImpulse.
        QMutexLocker lock(&m_eventsMutex);
        // modifyEvent puts the new copy into the pointer it is given, so the old value is needed
        // to find which held event to replace.
        const EventPtr before = start;
        EventsListModelEx* model = events();
        if (!model || !model->modifyEvent(start, changes)) {
            lock.unlock();
            retryImpulse(impulse);
            return false;
        }
        if (m_startEvent == before)
            m_startEvent = start;
        if (m_phase2StartEvent == before)
            m_phase2StartEvent = start;
    }
    setDisplayFlags(false);
    printStartLine(delay);
    return true;
}

// After an automatic start, the horse's own start impulse just tells how late it was. The limit is
// exclusive: 3 s is printed as a delay, while exactly 45 s is ignored.
void ShowJumpingThread::checkDelay(EventPtr& impulse)
{
    const EventPtr start = ShowJumpingRuns::isPhase2(currentRun()) ? phase2StartEvent() : startEvent();
    if (!start || uint(start->PhysicalChannel()) != uint(AutomaticStartChannel) || !start->Ticks())
        return;
    const qint64 delay = impulse->Ticks().value_or(0) - *start->Ticks();
    if (delay >= SjStatus::DelayWindowTicks)
        return;
    // startHorse left the lines open after the automatic start to let this impulse in. That
    // purpose is now served.
    lockLines();
    printTimeLine(tr(" DELAY   +"), delay);
}

void ShowJumpingThread::arrive(EventPtr& impulse)
{
    // Limit marks already on the start are copied to the stop as it is stored, so they are there
    // before the result is calculated.
    const EventPtr start = getCurrentStartEvent();
    impulse->setLogicalChannel(P::QSTOP);
    const EventPtr stop =
        storeImpulse(impulse, (start ? start->Flag() & SjStatus::LimitFlags : 0) | m_tableCFlags | STOP_BIT_FLAG);
    if (!stop)
        return;
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    setStatus(SJEnum::HORSE_ARRIVED, true, false);
    setDisplayFlags(false);
    emit runnerStatusChanged(tr("Arrived"));
    // Set before runResult for the same reason as in interrupt: the calculation ends at the held
    // stop event.
    setStopEvent(stop);
    boost::optional<qint64> time;
    double penalty = 0.0;
    runResult(&time, &penalty);
    // The stop as the result marked it.
    EventPtr finished = stopEvent();
    // Uses m_result, which runResult has just filled, so the result and the ranking must come
    // after it.
    showTrialResult(0, 0, 0, finished, m_result, penalty, time);
    updateRank(m_result, finished, true);
    sendBoardHeld();
    sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Full, arrivalPauseDivisor());
    sendRecord(finished, '0');
    printEvent(finished, PrintOutput::TimeOfDayKind);
    lockLines();
}

// The boards keep the result half as long when a penalty or a correction
// still has to come onto it.
uint ShowJumpingThread::arrivalPauseDivisor() const
{
    // Returns the divisor sendBoard applies to both hold times: with 2, a hold of 8 becomes 4.
    // Without a program the full hold stays.
    if (!m_prg)
        return 1;
    // Table C counts faults in seconds, so a penalty shown separately matters for the other
    // tables, while table C halves the hold when its seconds are added at the end.
    const bool tableC = (m_prg->getTableType(0U) & ShowJumpingRounds::TableTypeSeconds) != 0;
    const SJEnum::WhenAddTime previous = m_prg->getAddPreviousRuns(currentRun());
    const bool halves = (m_prg->isShowPenaltyOnDisplayboard() && !tableC)
                        || (tableC && m_prg->addPenaltyTableC() == SJEnum::ADD_TABLE_C_AT_END)
                        || m_prg->isAddTimeCorrectionAtEnd() || ShowJumpingResult::addsPenaltyAtEnd(previous);
    return halves ? 2 : 1;
}

// Stores a lap and shows its time while the run goes on: the status does not change, and the
// running time is sent to the boards again right after the held time.
void ShowJumpingThread::intermediate(EventPtr& impulse)
{
    EventsListModelEx* model = events();
    // The next channel for this bib and run keeps several intermediate times of one run apart.
    if (model)
        impulse->setLogicalChannel(model->nextLogicalChannel(bibNumber(), currentRun()));
    const EventPtr lap = storeImpulse(impulse, m_tableCFlags | LAP_BIT_FLAG);
    if (!lap)
        return;
    // Makes runResult below calculate up to this lap. The next stored event takes its place.
    setStopEvent(lap);
    sendBoardHeld();
    sendBoard(DisplayboardCommand::SHOW_TIME, lap ? uint(lap->LogicalChannel()) : uint(P::QLAP1), Pauses::Full);
    sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    sendRecord(lap, '0');
    printEvent(lap, PrintOutput::TimeOfDayKind);
    boost::optional<qint64> time;
    // No penalty is requested, so the trial's current penalty stays as it was and only the shown
    // time follows the lap.
    runResult(&time, nullptr);
    updateTrial([time](TrialState& trial) { trial.shownTime = time; });
    if (time)
        printTimeLine(tr(" Interm.  "), *time);
    // 400 steps of 10 ms hold the intermediate time for 4 s.
    if (const auto hooks = programWorkerHooks(); hooks && hooks->loadSoftwareTimer)
        hooks->loadSoftwareTimer(ShowJumpingThread::IntermediateTimer, SjStatus::IntermediateCount);
    setDisplayFlags(true);
    lockLines();
}

// Stores the stop of phase 1, works out its result and marks an exceeded time on the start. Then
// the trial either ends here as out after phase 1 or goes on through endOfPhase1.
void ShowJumpingThread::endPhase1(EventPtr& impulse)
{
    impulse->setLogicalChannel(P::QSTOP);
    const EventPtr stop = storeImpulse(impulse, m_tableCFlags | STOP_BIT_FLAG);
    if (!stop)
        return;
    // Set before the calculation, which receives the current status from runResult. One of the
    // branches below sets the status the trial continues in.
    setStatus(SJEnum::IDLE, false, false);
    setStopEvent(stop);
    boost::optional<qint64> time;
    double penalty = 0.0;
    runResult(&time, &penalty);
    updateTrial([&](TrialState& trial) {
        trial.shownTime = time;
        trial.currentPenalty = penalty;
        // Cleared for now; endOfPhase1 puts the time of phase 1 here when the two phases are
        // consecutive.
        trial.previousTime = qint64(0);
    });
    EventsListModelEx* model = events();
    EventPtr start = startEvent();
    if (model && start && m_prg) {
        // A limit of 0 means there is none. The comparison is strict: with a maximum of 60 s, a
        // time of exactly 60 s is within it and one tick more is over.
        const bool overMax = m_prg->maxTime() != 0 && time && *time > m_prg->maxTime() * TicksPerSecond;
        const bool overLimit = m_prg->timeLimit() != 0 && time && *time > m_prg->timeLimit() * TicksPerSecond;
        EventsListModelEx::EventChanges changes;
        // Both marks are settled in one change. If the maximum is exceeded but not the limit, the
        // first is set by the or mask and the second cleared by the and mask, so a mark from an
        // earlier calculation does not survive.
        changes.orMask = (overMax ? SJ_OVER_MAX_TIME_FLAG : 0) | (overLimit ? SJ_OVER_TIME_LIMIT_FLAG : 0);
        changes.andMask = ~((overMax ? 0 : SJ_OVER_MAX_TIME_FLAG) | (overLimit ? 0 : SJ_OVER_TIME_LIMIT_FLAG));
        QMutexLocker lock(&m_eventsMutex);
        const EventPtr before = start;
        if (model->modifyEvent(start, changes) && m_startEvent == before)
            m_startEvent = start;
    }
    // Exceeding the time limit ends the trial under every setting. A penalty, a time correction or
    // an exceeded maximum time does so just when the program drops competitors after phase 1.
    // Without a start event the trial goes on.
    const bool isOut =
        start
        && (start->hasFlag(SJ_OVER_TIME_LIMIT_FLAG)
            || (m_prg && m_prg->isDeletedAfterPhase1()
                && (PrgShowJumping::getEventPenalty(start) > 0.0 || start->TimeCorrection().value_or(0) != 0
                    || start->hasFlag(SJ_OVER_MAX_TIME_FLAG))));
    EventPtr phase1Stop = stop;
    if (!isOut) {
        endOfPhase1(phase1Stop, impulse);
        lockLines();
        return;
    }
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    if (RunningRace* open = race())
        open->setRaceBoardFlag(false);
    setStatus(SJEnum::IDLE, false, false);
    publishTime(time, boost::none);
    if (model) {
        // Marks the events of this run that are not annulled, not just the stop, and spreads the
        // limit marks of the start onto them. The start exists here, since isOut requires it.
        EventFilter filter;
        model->clearFilter(filter, false);
        filter.bibNumber = bibNumber();
        filter.run = currentRun();
        filter.nandMask = ANN_FLAG;
        EventStatus(*model).setAllFlags(filter, SJ_OUT_AFTER_PHASE1_FLAG | (start->Flag() & SjStatus::LimitFlags), 0,
                                        boost::none);
        // The marks were written on copies: the record sent and the line
        // printed carry them.
        followStoredEvents({storedCopy(start), storedCopy(stopEvent())});
    }
    setStatus(SJEnum::HORSE_ARRIVED, true, false);
    // Read after followStoredEvents, so that the boards, the record and the printed line use the
    // marked copy and not the stop as first stored.
    const EventPtr outStop = stopEvent();
    sendBoardHeld();
    sendBoard(DisplayboardCommand::SHOW_TIME, uint(outStop->LogicalChannel()), Pauses::Full);
    sendRecord(outStop, '0');
    printEvent(outStop, PrintOutput::TimeOfDayKind);
    printLine(tr("Run ended") + QStringLiteral("\r\n"));
    printLine(tr("after phase 1") + QStringLiteral("\r\n"));
    lockLines();
}

// Calculates the run up to the held stop event and fills m_result. Without an events list or a
// program it returns null and leaves the caller's time and penalty untouched, so callers give them
// starting values. Afterwards the held events may be new copies and should be read again.
EventPtr ShowJumpingThread::runResult(boost::optional<qint64>* time, double* penalty)
{
    EventsListModelEx* model = events();
    if (!model || !m_prg)
        return {};
    EventPtr start;
    const EventPtr stop = ShowJumpingResult(*model).calcRunResult(
        0, 0, 0, stopEvent(), &m_result, true, time, penalty, m_prg->getAddPreviousRuns(currentRun()), false,
        status(), false, nullptr, &start);
    followStoredEvents({start, stop});
    return stop;
}

// The race file keeps a changed event as a new copy: the trial's start
// events and its last event are replaced by the copies as stored, so that
// what is shown, ranked and sent next carries the marks just written.
void ShowJumpingThread::followStoredEvents(const QList<EventPtr>& stored)
{
    // Events are matched by their id, as the pointers differ after a change. One event can be held
    // twice, for example as start and as last event right after a start, so the three pointers are
    // checked without stopping at the first match.
    QMutexLocker lock(&m_eventsMutex);
    for (const EventPtr& event : stored) {
        if (!event)
            continue;
        for (EventPtr* held : {&m_startEvent, &m_phase2StartEvent, &m_stopEvent}) {
            if (*held && (*held)->idEvent() == event->idEvent())
                *held = event;
        }
    }
}

// The listed copy of an event after the race file changed it.
EventPtr ShowJumpingThread::storedCopy(const EventPtr& event) const
{
    // The row finds the event and the id confirms it is still the same one. Otherwise the event
    // passed in is returned, and a null event gives null back.
    EventsListModelEx* model = events();
    const EventPtr listed = (model && event) ? model->getEventByRowIndex(event->RowIndex()) : EventPtr();
    return (listed && listed->idEvent() == event->idEvent()) ? listed : event;
}

// --- The outputs ---

EventsListModelEx* ShowJumpingThread::events() const
{
    // Null without an open race; callers test the result before using it.
    const RunningRace* open = race();
    return open ? open->eventsModel() : nullptr;
}

// Silent when there is no race, no serial output or no event, so the handlers can call it without
// checks of their own. The same holds for the print helpers below.
void ShowJumpingThread::sendRecord(const EventPtr& event, char kind) const
{
    const RunningRace* open = race();
    if (SerialOutput* serial = open ? open->serial() : nullptr; serial && event)
        serial->serialOutEvent(true, true, event, kind, false);
}

void ShowJumpingThread::printEvent(const EventPtr& event, uint kind) const
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr; printer && event)
        printer->printEventLine(event, kind, 0);
}

void ShowJumpingThread::printLine(const QString& text) const
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printText(0, 0, text);
}

void ShowJumpingThread::printNumberLine() const
{
    const RunningRace* open = race();
    // A printer can only come from an open race, so the race may be used inside this branch
    // without a second test.
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printNumberLine(bibNumber(), currentRun(), open->isForerunnerEnabled(), PrintOutput::PaperFeed,
                                 EventPtr(), true);
}

// The pauses are passed unset, as zero or as the boards' own hold times. The divisor applies to
// Full alone and must not be zero. A run can be given when the command is about another run than
// the current one, as endOfPhase1 does for the time of phase 1.
void ShowJumpingThread::sendBoard(uint code, uint logicalChannel, Pauses pauses, uint divisor,
                                  const boost::optional<uint>& run, BoardStatus withStatus) const
{
    const RunningRace* open = race();
    BoardOutput* boards = open ? open->displayboard() : nullptr;
    if (!boards)
        return;
    boost::optional<uint> stopPause;
    boost::optional<uint> lapPause;
    switch (pauses) {
    case Pauses::None: break;
    case Pauses::Zero: stopPause = 0u; lapPause = 0u; break;
    case Pauses::Full: stopPause = boards->stopHold() / divisor; lapPause = boards->lapHold() / divisor; break;
    case Pauses::Half: stopPause = boards->stopHold() / 2; lapPause = boards->lapHold() / 2; break;
    }
    const uint bib = bibNumber();
    // The status is passed along on request only. In that case the last argument also depends on a
    // bib being set.
    const bool given = withStatus == BoardStatus::Given;
    boards->sendCommand(0, code, bib, run ? *run : currentRun(), logicalChannel, uint(open->displayMode()), stopPause,
                        lapPause, given ? boost::optional<qint64>(qint64(status())) : boost::none,
                        !given || bib != 0);
}

// Ends the running time on what board 0 holds.
void ShowJumpingThread::sendBoardHeld() const
{
    const RunningRace* open = race();
    BoardOutput* boards = open ? open->displayboard() : nullptr;
    if (!boards)
        return;
    // Addressed to the competitor board 0 holds, who need not be the current one; using the
    // current bib could leave another competitor's time running.
    const BoardOutput::BoardAthlete athlete = boards->boardAthlete();
    boards->sendCommand(0, DisplayboardCommand::STOP_RUNNING_TIME, athlete.bibNumber, athlete.run,
                        P::QNO_LOGICAL_CHANNEL, P::NO_DISPLAY_MODE, boost::none, boost::none, qint64(status()),
                        bibNumber() != 0);
}

// --- What the competitor handling fills ---

// Phase 1 over: the race goes on in the phase-2 run, so that nothing of
// phase 2 is stored under phase 1. The barrage waits for its countdown; the
// other two-phase courses go straight on from a phase-2 start made of the
// same impulse.
void ShowJumpingThread::endOfPhase1(EventPtr& stop, EventPtr& impulse)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!m_prg || !open || !model || !stop)
        return;
    // Read from the stop before the marks below are written, and used later for the printed end of
    // phase 1.
    const char suffix = ShowJumpingResult::hasPhaseFlag(stop) ? 's' : 'p';
    // A copy of the state, so the time and penalty of phase 1 are published as they stood.
    const TrialState trial = trialState();
    publishTime(trial.shownTime, boost::none);
    showLimits(trial.currentPenalty);
    const EventPtr start = startEvent();
    EventFilter filter;
    // Has to happen while the current run is still phase 1, since the filter takes its events by
    // run. The limit marks of the start go onto them and the out mark is cleared.
    model->clearFilter(filter, false);
    filter.bibNumber = bibNumber();
    filter.run = currentRun();
    filter.nandMask = ANN_FLAG;
    EventStatus(*model).setAllFlags(filter, start ? start->Flag() & SjStatus::LimitFlags : 0,
                                    SJ_OUT_AFTER_PHASE1_FLAG, boost::none);
    followStoredEvents({storedCopy(start), storedCopy(stop)});
    const EventPtr phase1Stop = storedCopy(stop) ? storedCopy(stop) : stop;
    // Kept because the current run changes on the next line, while the boards still have to show
    // the time under phase 1.
    const uint phase1Run = currentRun();
    open->setCurrentRun(ShowJumpingRuns::phase2Run(phase1Run));
    if (m_prg->concourseType() == SJEnum::BARRAGE) {
        setStatus(SJEnum::BARRAGE_PAUSE, true, false);
        sendBoardHeld();
        sendBoard(DisplayboardCommand::SHOW_TIME, uint(phase1Stop->LogicalChannel()), Pauses::Full, 1, phase1Run);
        sendRecord(phase1Stop, '0');
        sendRecord(phase1Stop, '@');
        printPhase1End(phase1Stop, phase1Stop, suffix, true);
        // Negative, as storeCountdownStart subtracts it: a start time of 45 s puts the phase-2
        // start 45 s after the countdown impulse that onBarragePause will store.
        m_prg->setIdleCountdownTicks(-qint64(m_prg->getStartTime2(phase1Run)) * TicksPerSecond);
        startRunningTime();
        return;
    }
    if (const auto hooks = programWorkerHooks(); hooks && hooks->loadSoftwareTimer)
        hooks->loadSoftwareTimer(IntermediateTimer, Phase1TimeHold);
    sendBoardHeld();
    sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Full, 1, phase1Run);
    sendRecord(phase1Stop, '0');
    sendRecord(phase1Stop, '@');
    printEvent(phase1Stop, PrintOutput::TimeOfDayKind);
    const bool consecutive = m_prg->concourseType() == SJEnum::TWO_PHASES_CONS;
    updateTrial([consecutive](TrialState& state) {
        // With consecutive phases, a phase 1 of 42 s leaves 42 s here as the time to go on from.
        // In the other courses phase 2 begins at zero.
        state.previousTime = consecutive ? state.shownTime : boost::optional<qint64>(qint64(0));
    });
    setStatus(SJEnum::HORSE_RUNNING_2, true, false);
    impulse->setLogicalChannel(P::QSTART);
    // An unset penalty also differs from 0.0, so the phase-2 start gets an explicit zero in both
    // cases.
    if (impulse->Penalty() != boost::optional<double>(0.0))
        impulse->setPenalty(0.0);
    impulse->setTimeCorrection(qint64(0));
    // Same impulse, same ticks: phase 2 begins at the moment phase 1 ended. It is stored through
    // the list directly and not through storeImpulse, whose retry would bring the impulse back
    // after a refusal.
    const EventPtr phase2Start =
        model->storeRawEvent(bibNumber(), impulse, currentRun(), tableCFlags() | START_BIT_FLAG);
    if (!phase2Start) {
        // The impulse is already phase 1's stop: it must not come back as
        // an impulse of phase 2. The operator sees phase 2 without a start.
        if (const int kindBuffer = RawEventsListModel::bufferOfKind(*impulse); kindBuffer >= 0)
            RawEventsListModel::removeFromBuffer(kindBuffer, impulse);
        qCWarning(lcPrgs) << "The race file did not take the phase-2 start of bib" << bibNumber();
        return;
    }
    // The phase-2 start becomes the last event, so later calculations no longer end at the stop of
    // phase 1.
    setStopEvent(phase2Start);
    setPhase2StartEvent(phase2Start);
    sendRecord(phase2Start, '0');
    printPhase1End(phase2Start, phase1Stop, suffix, false);
    // Comes after the switch of run, because the calculation is made for the current run and reads
    // the phase-1 part of its result.
    carryPhase1Points();
    startRunningTime();
    sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    open->setRaceBoardFlag(true);
}

// Phase 1's points carried into phase 2 when they count there. A first
// phase whose events are missing carries nothing, not what an earlier
// computation left in the record.
void ShowJumpingThread::carryPhase1Points()
{
    carryPhase1Points(m_prg && m_prg->isTakePointForPhase2());
}

// With carrying off, zeros are still written, so that values from an earlier trial do not stay in
// the state. The result is calculated for the current run, which has to be the phase-2 run by now.
void ShowJumpingThread::carryPhase1Points(bool carries)
{
    double carried = 0.0;
    double carriedMaxTime = 0.0;
    EventsListModelEx* model = events();
    if (carries && model) {
        m_result.reset();
        ShowJumpingResult(*model).calcShowJumpingResult(bibNumber(), currentRun(), &m_result);
        carried = m_result.phase1Penalty.value_or(0.0);
        carriedMaxTime = m_result.phase1TimePenalty.value_or(0.0);
    }
    updateTrial([carried, carriedMaxTime](TrialState& trial) {
        trial.carriedPhase1Penalty = carried;
        trial.carriedPhase1MaxTimePenalty = carriedMaxTime;
    });
}

} // namespace Kx::Qiv3::UI

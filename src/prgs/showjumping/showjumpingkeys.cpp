// The device keys of the show jumping worker and the refresh of the status
// display. The main loop calls the key handler on every turn without a key;
// it then republishes only when the status, the Alt state or the flags of
// the event stored last changed, so that an idle turn costs nothing.
//
// A key that opens a box first parks the status (set without notice): the
// running display and the boards see the parked status while the operator
// answers, and a declined box brings back the status the handler recorded.
#include "prgs/showjumping/showjumpingthread.h"

#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "events/boardoutput.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "events/showjumpingresult.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

using P = Qiv3Enum;
using EventPtr = ShowJumpingThread::EventPtr;

bool isWaitingStatus(SJEnum::Status status)
{
    return status == SJEnum::WAITING || status == SJEnum::WAITING_NO_COUNTDOWN || status == SJEnum::COUNTDOWN
           || status == SJEnum::COUNTDOWN_2;
}

bool isRunningStatus(SJEnum::Status status)
{
    return status == SJEnum::BARRAGE_PAUSE || status == SJEnum::HORSE_RUNNING || status == SJEnum::HORSE_RUNNING_1
           || status == SJEnum::HORSE_RUNNING_2;
}

// The statuses in which no key has an action and nothing is refreshed: the
// reset, and the statuses parked while a box is open.
bool isQuietStatus(SJEnum::Status status)
{
    return status == SJEnum::RESET_STATE || status == SJEnum::IDLE_COUNTDOWN || status == SJEnum::IDLE_RUN
           || status == SJEnum::IDLE_AND_CONFIRM;
}

} // namespace

void ShowJumpingThread::forgetKeyRefresh()
{
    m_keyRefresh.ranOnce = false;
    m_keyRefresh.hasStopFlag = false;
}

bool ShowJumpingThread::isUnchangedRefresh(int key, bool alt) const
{
    if (!m_keyRefresh.ranOnce || key != 0 || status() != m_keyRefresh.status || alt != m_keyRefresh.alt)
        return false;
    const EventPtr stop = stopEvent();
    return !stop || (m_keyRefresh.hasStopFlag && stop->Flag() == m_keyRefresh.stopFlag);
}

void ShowJumpingThread::recordKeyRefresh(bool alt)
{
    m_keyRefresh.status = status();
    m_keyRefresh.ranOnce = true;
    if (const EventPtr stop = stopEvent()) {
        m_keyRefresh.stopFlag = stop->Flag();
        m_keyRefresh.hasStopFlag = true;
    }
    m_keyRefresh.alt = alt;
}

void ShowJumpingThread::processKey(int key, bool confirmed, bool alt)
{
    if (uiStatus() == SJEnum::STATUS_EDIT_PHASE_1 || !m_prg)
        return;
    if (isUnchangedRefresh(key, alt))
        return;
    recordKeyRefresh(alt);
    if (key == P::QKEY_BDISP)
        displayboardKey(alt);
    const SJEnum::Status current = status();
    if (isQuietStatus(current))
        return;
    if (isWaitingStatus(current)) {
        publishRank(boost::none);
        m_keyRefresh.waitingStatus = current;
    } else if (isRunningStatus(current)) {
        publishRank(boost::none);
        m_keyRefresh.runningStatus = current;
    }
    if (current == SJEnum::IDLE)
        emit runnerStatusChanged(QString());
    EventPtr arrivalStop;
    if (current == SJEnum::HORSE_ARRIVED)
        arrivalStop = refreshArrived();
    if (!runKeyAction(current, key, confirmed, alt, arrivalStop))
        return;
    refreshStatus(current);
}

// The displayboard key: with Alt the boards are cleared or enabled again;
// without it the waiting statuses show the athlete (or the countdown) anew
// and the others the current athlete on its channel. With no event stored
// yet the athlete is shown on the stop channel.
void ShowJumpingThread::displayboardKey(bool alt)
{
    RunningRace* open = race();
    BoardOutput* boards = open ? open->displayboard() : nullptr;
    if (!boards)
        return;
    if (alt) {
        if (boards->isCleared())
            boards->reenable(false, true);
        else
            boards->clear(true, false);
        return;
    }
    const SJEnum::Status current = status();
    if (current == SJEnum::IDLE || current == SJEnum::WAITING || current == SJEnum::WAITING_NO_COUNTDOWN
        || current == SJEnum::COUNTDOWN) {
        // Board 0's queue held from the clearing to the new command: the
        // running display queues nothing in between.
        const BoardOutput::QueuesLocker held(boards, 0);
        boards->clearCommands(0);
        if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
            hooks->stopSoftwareTimer(0);
        if (current == SJEnum::COUNTDOWN && m_prg->isShowCountdownOnDisplayboard()) {
            sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
            open->setRaceBoardFlag(true);
        } else {
            sendBoard(DisplayboardCommand::SHOW_ATHLETE, P::QNO_LOGICAL_CHANNEL, Pauses::None);
        }
        return;
    }
    if (boards->isCleared())
        return;
    const EventPtr stop = stopEvent();
    const uint channel = stop ? uint(stop->LogicalChannel()) : uint(P::QSTOP);
    if (boards->isLocked())
        boards->handleLockKey(0, bibNumber(), currentRun(), channel);
    else
        boards->showCurrentAthlete(0, bibNumber(), currentRun(), channel);
}

bool ShowJumpingThread::askSure(const QString& title)
{
    return EventsListModelEx::askSure(title);
}

// A box asked with the status parked; a declined box brings back the
// status given. True when the operator answered yes.
bool ShowJumpingThread::askParked(SJEnum::Status parked, const QString& title, SJEnum::Status back)
{
    setStatus(parked, false, false);
    if (askSure(title))
        return true;
    setStatus(back, false, false);
    return false;
}

// The operations box with the status parked; a choice abandons or deletes
// the run, no choice brings back the status given.
bool ShowJumpingThread::operationsParked(SJEnum::Status parked, SJEnum::Status back)
{
    setStatus(parked, false, false);
    bool abandon = false;
    if (!selectOperation(&abandon)) {
        setStatus(back, false, false);
        return false;
    }
    abandonOrDeleteRun(bibNumber(), currentRun(), abandon);
    return true;
}

void ShowJumpingThread::clearRunParked(SJEnum::Status parked, SJEnum::Status back)
{
    if (askParked(parked, tr("Clear run"), back))
        clearRun(bibNumber(), currentRun());
}

// The key's action in the status; false when no refresh is to follow.
bool ShowJumpingThread::runKeyAction(SJEnum::Status current, int key, bool confirmed, bool alt, EventPtr& arrivalStop)
{
    switch (current) {
    case SJEnum::IDLE: idleKey(key); return true;
    case SJEnum::WAITING:
    case SJEnum::WAITING_NO_COUNTDOWN: waitingKey(key); return true;
    case SJEnum::BARRAGE_PAUSE: barragePauseKey(key); return true;
    case SJEnum::COUNTDOWN:
    case SJEnum::COUNTDOWN_2: countdownKey(key); return true;
    case SJEnum::HORSE_RUNNING:
    case SJEnum::HORSE_RUNNING_1:
    case SJEnum::HORSE_RUNNING_2: return runningKey(current, key, confirmed, alt);
    case SJEnum::HORSE_ARRIVED: arrivedKey(key, alt, arrivalStop); return true;
    case SJEnum::RUNNING_STOPPED:
    case SJEnum::COUNTDOWN_STOPPED: return stoppedKey(current, key);
    default: return true;
    }
}

void ShowJumpingThread::idleKey(int key)
{
    switch (key) {
    case P::QKEY_ARR_UP:
        if (bibNumber() < uint(P::QMAX_ATHLETE_NUMBER))
            stepBib(false, true);
        return;
    case P::QKEY_ARR_DOWN:
        if (bibNumber() > 0)
            stepBib(true, true);
        return;
    case P::QKEY_F2:
        if (WorkerKeypad* pad = keypad())
            while (pad->takeTypedKey() != 0) {}
        runEntry(ResetCompetitorCommand);
        publishRank(boost::none);
        return;
    case P::QKEY_F4: {
        const bool hasCountdown = m_prg->getStartTime(currentRun()) != 0;
        setStatus(hasCountdown ? SJEnum::WAITING : SJEnum::WAITING_NO_COUNTDOWN, true, false);
        return;
    }
    default: return;
    }
}

void ShowJumpingThread::waitingKey(int key)
{
    const SJEnum::Status waiting = m_keyRefresh.waitingStatus;
    switch (key) {
    case P::QKEY_ARR_UP: stepBib(true, false); return;
    case P::QKEY_ARR_DOWN: stepBib(false, false); return;
    case P::QKEY_F1:
        annulAllEvents(bibNumber(), currentRun());
        setStatus(SJEnum::IDLE, true, false);
        emit runnerStatusChanged(QString());
        return;
    case P::QKEY_F2:
        if (askSure(tr("Clear run")))
            clearWaitingRun();
        return;
    case P::QKEY_F3:
        if (askParked(SJEnum::IDLE_COUNTDOWN, tr("Delete"), waiting))
            deleteWaitingRun();
        return;
    case P::QKEY_F4: insertManualTime(P::QSTART, status(), EventPtr()); return;
    default: return;
    }
}

void ShowJumpingThread::barragePauseKey(int key)
{
    const SJEnum::Status running = m_keyRefresh.runningStatus;
    switch (key) {
    case P::QKEY_F1:
        if (askParked(SJEnum::IDLE, tr("Delete event"), running))
            deletePhase1Stop();
        return;
    case P::QKEY_F2: clearRunParked(SJEnum::IDLE, running); return;
    case P::QKEY_F3: operationsParked(SJEnum::IDLE, running); return;
    case P::QKEY_F4: insertManualTime(P::QSTART, status(), EventPtr()); return;
    default: return;
    }
}

void ShowJumpingThread::countdownKey(int key)
{
    const SJEnum::Status waiting = m_keyRefresh.waitingStatus;
    switch (key) {
    case P::QKEY_F1:
        if (askParked(SJEnum::IDLE_COUNTDOWN, tr("Delete event"), waiting))
            deleteCountdown();
        return;
    case P::QKEY_F2: clearRunParked(SJEnum::IDLE_COUNTDOWN, waiting); return;
    case P::QKEY_F3:
        if (operationsParked(SJEnum::IDLE_COUNTDOWN, waiting))
            setStatus(SJEnum::IDLE_COUNTDOWN, false, false);
        return;
    case P::QKEY_F4: insertManualTime(P::QSTART, status(), EventPtr()); return;
    default: return;
    }
}

bool ShowJumpingThread::runningKey(SJEnum::Status current, int key, bool confirmed, bool alt)
{
    const SJEnum::Status running = m_keyRefresh.runningStatus;
    switch (key) {
    case P::QKEY_F1:
        setStatus(SJEnum::IDLE_RUN, false, false);
        annulLastEventOrStart(confirmed);
        return true;
    case P::QKEY_F2: clearRunParked(SJEnum::IDLE_RUN, running); return true;
    case P::QKEY_F3: operationsParked(SJEnum::IDLE_RUN, running); return true;
    case P::QKEY_F4:
        if (current == SJEnum::HORSE_RUNNING_2 && !alt) {
            correctPhase1();
            return false;
        }
        insertManualTime(P::QSTOP, m_keyRefresh.waitingStatus, EventPtr());
        return true;
    default: return true;
    }
}

void ShowJumpingThread::arrivedKey(int key, bool alt, EventPtr& arrivalStop)
{
    switch (key) {
    case P::QKEY_F1: deleteFinalStop(); return;
    case P::QKEY_F2:
        setStatus(SJEnum::IDLE, false, false);
        if (askSure(tr("Clear run")))
            clearRun(bibNumber(), currentRun());
        else
            setStatus(SJEnum::HORSE_ARRIVED, false, false);
        return;
    case P::QKEY_F3: {
        bool abandon = false;
        if (selectOperation(&abandon))
            abandonOrDeleteRun(bibNumber(), currentRun(), abandon);
        return;
    }
    case P::QKEY_F4:
        if (!alt)
            confirmResult(arrivalStop);
        else if (getCurrentStartEvent())
            insertManualTime(P::QSTOP, m_keyRefresh.runningStatus, arrivalStop);
        return;
    case P::QKEY_F5: continueAfterPhase1(); return;
    default: return;
    }
}

// The pause of the run or of the countdown: F1 deletes the pause stop, F2
// and F3 park IDLE (IDLE_COUNTDOWN in the countdown) while their box is open.
// False when no refresh is to follow.
bool ShowJumpingThread::stoppedKey(SJEnum::Status current, int key)
{
    const bool inCountdown = current == SJEnum::COUNTDOWN_STOPPED;
    const SJEnum::Status parked = inCountdown ? SJEnum::IDLE_COUNTDOWN : SJEnum::IDLE;
    switch (key) {
    case P::QKEY_F1:
        if (!inCountdown)
            return deletePauseStop();
        deleteCountdownPauseStop();
        return true;
    case P::QKEY_F2: clearRunParked(parked, current); return true;
    case P::QKEY_F3: operationsParked(parked, current); return true;
    default: return true;
    }
}

// The run result of the arrived horse on the screen; the stop event found.
EventPtr ShowJumpingThread::refreshArrived()
{
    EventsListModelEx* model = events();
    if (!model)
        return {};
    Result result;
    boost::optional<qint64> time;
    double penalty = 0.0;
    EventPtr stop = ShowJumpingResult(*model).calcRunResult(
        bibNumber(), currentRun(), uint(P::QSTOP), EventPtr(), &result, true, &time, &penalty,
        m_prg->getAddPreviousRuns(currentRun()), false, SJEnum::HORSE_ARRIVED, false, nullptr, nullptr);
    emit runnerStatusChanged(tr("Arrived"));
    publishRun(currentRun(), false);
    publishPhase(currentRun());
    showTrialResult(0, 0, 0, stop, result, penalty, time);
    return stop;
}

// The run result of a stopped clock: its time and penalty.
boost::optional<qint64> ShowJumpingThread::stoppedResult(SJEnum::Status current, double* penalty)
{
    EventsListModelEx* model = events();
    boost::optional<qint64> time;
    if (!model)
        return time;
    Result result;
    ShowJumpingResult(*model).calcRunResult(bibNumber(), currentRun(), uint(P::QSTOP), EventPtr(), &result, true,
                                            &time, penalty, m_prg->getAddPreviousRuns(currentRun()), false, current,
                                            false, nullptr, nullptr);
    return time;
}

// The status display after the key's action, for the status the handler
// was called in.
void ShowJumpingThread::refreshStatus(SJEnum::Status current)
{
    const TrialState trial = trialState();
    switch (current) {
    case SJEnum::IDLE: publishRank(boost::none); return;
    case SJEnum::WAITING:
    case SJEnum::WAITING_NO_COUNTDOWN: {
        publishPenalty(trial.previousPenalty + trial.pendingPenalty);
        publishSetPenalty(trial.pendingPenalty);
        emit runnerStatusChanged(m_keyRefresh.waitingStatus == SJEnum::WAITING ? tr("Lap = Start Countdown")
                                                                                : tr("Wait for start"));
        const qint64 idle = m_prg->idleCountdownTicks();
        publishTime(idle != 0 ? boost::optional<qint64>(idle) : trial.previousTime, boost::none);
        return;
    }
    case SJEnum::BARRAGE_PAUSE:
        publishTime(trial.shownTime, boost::none);
        showLimits(trial.currentPenalty);
        publishPhase(currentRun());
        emit runnerStatusChanged(tr("Pause Ph1/2"));
        return;
    case SJEnum::COUNTDOWN:
    case SJEnum::COUNTDOWN_2: emit runnerStatusChanged(tr("Countdown")); return;
    case SJEnum::HORSE_RUNNING:
    case SJEnum::HORSE_RUNNING_1:
    case SJEnum::HORSE_RUNNING_2:
        if (status() == SJEnum::COUNTDOWN) {
            postCommand(RestoreRunCommand);
            return;
        }
        showLimits(trial.currentPenalty);
        emit runnerStatusChanged(tr("Running"));
        publishPhase(currentRun());
        return;
    case SJEnum::RUNNING_STOPPED: {
        double penalty = 0.0;
        const boost::optional<qint64> time = stoppedResult(current, &penalty);
        setCurrentPenalty(penalty);
        showLimits(penalty);
        publishTime(time, boost::none);
        emit runnerStatusChanged(tr("Pause"));
        return;
    }
    case SJEnum::COUNTDOWN_STOPPED: {
        double penalty = 0.0;
        const boost::optional<qint64> time = stoppedResult(current, &penalty);
        updateTrial([time, penalty](TrialState& state) {
            state.shownTime = time;
            state.currentPenalty = penalty;
        });
        publishTime(time, boost::none);
        return;
    }
    default: return;
    }
}

} // namespace Kx::Qiv3::UI

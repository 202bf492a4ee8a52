// The current competitor put into a known state: made ready for its start,
// reset for the next one (with the next bib and a start that came in
// meanwhile), and rebuilt from its events in memory after a reopened race or
// a change of bib, run or rules.
#include "prgs/showjumping/showjumpingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/signalsema.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/devicelink.h"
#include "events/displayboardcommand.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "events/runtotals.h"
#include "events/showjumpingresult.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QThread>

#include <atomic>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using P = Qiv3Enum;
using EventPtr = ShowJumpingThread::EventPtr;

// The highest bib a reset accepts. 59999 is kept, while 60000, like 0, starts again at 1.
constexpr uint LastBib = 59999;
// A start of the bib in the run: neither a countdown start nor annulled.
constexpr qint64 NotAStart = AUX_BIT_FLAG | ANN_FLAG;
// A start that counts when another device's bib comes up again.
constexpr qint64 NotALiveStart = SKIPPED_LAP_FLAG | SKIPPED_FLAG | NA_FLAG | NP_FLAG | ANN_FLAG;
// The events a restore reads back.
constexpr qint64 NotRestored = ANN_FLAG | SPEED_BIT_FLAG;
// The time the running display needs to end a pass it is in.
std::atomic<ulong> runningDisplayStopMs{ShowJumpingThread::DefaultRunningDisplayStopMs};

// The inputs whose lap-1 impulses are starts that came in meanwhile: the
// lap line, the lap key and code 14 of each radio block.
bool isAcquiredStartInput(uint physicalChannel)
{
    constexpr uint Code14 = 14;
    switch (physicalChannel) {
    case P::QLAP_LINE:
    case P::QLAP_KEY:
    case P::QRADIO_CODE + Code14:
    case P::QRADIO_SER_A + Code14:
    case P::QRADIO_SER_B + Code14:
    case P::QRADIO_SER_C + Code14:
    case P::QRADIO2_CODE + Code14:
    case P::QBT_DEVICE_CODE + Code14:
        return true;
    default:
        return false;
    }
}

// The aux flag divides stops into pauses and arrivals. A missing stop is neither, so this test and
// isFinalStop are not opposites.
bool isPauseStop(const EventPtr& stop)
{
    return stop && stop->hasFlag(AUX_BIT_FLAG);
}

// An aux start belongs to the countdown, so it does not put a horse on course.
bool isRunningStart(const EventPtr& start)
{
    return start && !start->hasFlag(AUX_BIT_FLAG);
}

bool isFinalStop(const EventPtr& stop)
{
    return stop && !stop->hasFlag(AUX_BIT_FLAG);
}

} // namespace

// The countdown marker, start and stop of one phase of the current run.
struct ShowJumpingThread::PhaseEvents
{
    EventPtr marker;
    EventPtr start;
    EventPtr stop;
    // A countdown marker alone is enough; restoreCurrentRun uses this to tell that phase 2 has
    // begun.
    bool any() const { return marker || start || stop; }
};

void ShowJumpingThread::setRunningDisplayStopMs(ulong milliseconds)
{
    // Relaxed order is enough, as no other data is handed over together with this value.
    runningDisplayStopMs.store(milliseconds, std::memory_order_relaxed);
}

// Starts flagged as skipped count here, since NotAStart does not mask them; the search in
// keepsBibAlreadyStarted leaves them out.
bool ShowJumpingThread::hasStartInRun(uint bib, uint run) const
{
    // Bib 0 is no bib: a search for it would match any.
    const EventsListModelEx* model = events();
    return bib != 0 && model && model->findPrevious(QVariant(), bib, run, P::QSTART, EventPtr(), 0, NotAStart);
}

bool ShowJumpingThread::isLinkActive() const
{
    const RunningRace* open = race();
    const DeviceLink* link = open ? open->net() : nullptr;
    return link && link->isActive();
}

// Blocks the calling thread for the set time, even when no hook is installed. The race's flag
// falls only after the wait, when a display pass under way has had time to end.
void ShowJumpingThread::stopRunningTimeAndWait()
{
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    QThread::msleep(runningDisplayStopMs.load(std::memory_order_relaxed));
    if (RunningRace* open = race())
        open->setRunningTimeFlag(false);
}

bool ShowJumpingThread::isAltPressed()
{
    const auto hooks = programFrameHooks();
    return hooks && hooks->isAltPressed && hooks->isAltPressed();
}

// The time and penalty of the bib's runs before the current one, as the
// run's rule adds them at the beginning.
void ShowJumpingThread::takePreviousRuns()
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!m_prg || !open || !model)
        return;
    const SJEnum::WhenAddTime addMode = m_prg->getAddPreviousRuns(currentRun());
    const bool addsAtBeginning = addMode == SJEnum::ADD_TIME_AND_PENALTY_AT_BEGINNING
                                 || addMode == SJEnum::ADD_ONLY_PENALTY_AT_BEGINNING
                                 || addMode == SJEnum::ADD_ONLY_TIME_AT_BEGINNING;
    // Only the time is set here. The previous penalty stays as it was; prepareCurrentCompetitor
    // has zeroed it before it calls.
    if (!addsAtBeginning) {
        updateTrial([](TrialState& trial) { trial.previousTime = qint64(0); });
        return;
    }
    boost::optional<qint64> time;
    double penalty = 0.0;
    RunTotals(*model).calcBaseTime(QVariant(), bibNumber(), currentRun(), EventPtr(), open->bestTimeOfRuns(), time,
                                   &penalty);
    // Zero and not empty: an empty time means there is nothing to add and would also throw the
    // penalty away below.
    if (addMode == SJEnum::ADD_ONLY_PENALTY_AT_BEGINNING)
        time = qint64(0);
    if (addMode == SJEnum::ADD_ONLY_TIME_AT_BEGINNING)
        penalty = 0.0;
    const bool isTableC = m_prg->tableFISE() == QLatin1String("C");
    updateTrial([time, penalty, isTableC](TrialState& trial) {
        trial.previousTime = time;
        trial.previousPenalty = penalty;
        // No time from earlier runs means their penalty does not count either, and the time
        // becomes a real 0 for the code that adds to it.
        if (!trial.previousTime) {
            trial.previousTime = qint64(0);
            trial.previousPenalty = 0.0;
        } else if (isTableC) {
            // Table C counts the penalty seconds as time.
            *trial.previousTime += Utils::secondsToTicks(trial.previousPenalty + trial.pendingPenalty);
            // Now part of the time, so it must not count again as a penalty. With 60 s, 4 previous
            // and 3 pending points, the time becomes 67 s and the previous penalty 0; the pending
            // 3 stay.
            trial.previousPenalty = 0.0;
        }
    });
}

// Zeroes the trial's pause and penalties, then publishes bib, run, phase, time and penalty, and
// last puts the athlete on the board. Needs a program and an open race, else it does nothing.
void ShowJumpingThread::prepareCurrentCompetitor()
{
    RunningRace* open = race();
    if (!m_prg || !open)
        return;
    // The countdown is kept as a negative time: a start time of 45 s gives minus 45 times
    // TicksPerSecond. The cast comes first, so the minus and the product are done in 64 bits.
    const qint64 idleCountdown = -qint64(m_prg->getStartTime(currentRun())) * TicksPerSecond;
    m_prg->setIdleCountdownTicks(idleCountdown);
    // Has to come before takePreviousRuns, which adds the pending penalty to the time in table C
    // and can leave the previous penalty unchanged.
    updateTrial([](TrialState& trial) {
        trial.pauseTotal = 0;
        trial.previousPenalty = 0.0;
        trial.pendingPenalty = 0.0;
    });
    publishBibNumber(bibNumber(), false);
    publishRun(ShowJumpingRuns::fold(currentRun()), false);
    publishNoTrialTexts();
    publishPhase(currentRun());
    takePreviousRuns();
    // Read only now, so that it holds what takePreviousRuns has just stored.
    const TrialState trial = trialState();
    // With a start time of 0 there is no countdown to show, and the time carried over from earlier
    // runs takes its place.
    publishTime(idleCountdown != 0 ? boost::optional<qint64>(idleCountdown) : trial.previousTime, boost::none);
    publishPenalty(trial.previousPenalty + trial.pendingPenalty);
    publishSetPenalty(trial.pendingPenalty);
    if (BoardOutput* boards = open->displayboard()) {
        const uint bib = bibNumber();
        // An athlete still waiting on board 0 would follow this one.
        boards->dropQueuedCommands(0, DisplayboardCommand::SHOW_ATHLETE);
        boards->sendCommand(0, DisplayboardCommand::CLEAR_ATHLETE, 0u, 0, P::QNO_LOGICAL_CHANNEL, P::NO_DISPLAY_MODE,
                            boost::none, boost::none, qint64(status()), bib != 0);
        sendBoard(DisplayboardCommand::SHOW_ATHLETE, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    }
}

// Looks for a start impulse that came in during the reset. True means the operator chose to manage
// it, and the caller then goes on with a key F4; false covers no impulse, a deleted one and a box
// that was not shown.
bool ShowJumpingThread::checkAcquiredStart()
{
    RawEventsListModel::clearBuffer(STOP_EVENTS_BUFFER);
    // Here waiting lap impulses are dropped without a question, and the start buffer is left as it
    // is.
    if (m_prg && m_prg->isNoWaitCountdown()) {
        RawEventsListModel::clearBuffer(LAP_EVENTS_BUFFER);
        return false;
    }
    RawEventsListModel::clearBuffer(START_EVENTS_BUFFER);
    EventPtr acquired;
    // Takes impulses out until the first that counts as a start. Those before it are lost, those
    // after it stay in the buffer.
    while (RawEventsListModel::getEvent(LAP_EVENTS_BUFFER, acquired)) {
        if (acquired->LogicalChannel() == P::QLAP1 && isAcquiredStartInput(uint(acquired->PhysicalChannel())))
            break;
        // Without this the last rejected impulse would pass for a start once the buffer runs
        // empty.
        acquired.reset();
    }
    if (!acquired)
        return false;
    const QString none;
    const int answer = EventsListModelEx::askQuestion(tr("Event START acquired\nDelete event?"),
                                                      {none, none, none, tr("Delete"), tr("Manage")}, 0);
    if (answer == P::QKEY_F5 || answer == 0) {
        // Kept for the operator; a box that could not be shown loses no
        // impulse either: the worker asks again when it takes it.
        RawEventsListModel::pushEvent(LAP_EVENTS_BUFFER, acquired);
        // No answer was given, so the impulse just waits in the buffer and the reset goes on as if
        // none had come.
        if (answer == 0)
            return false;
        prepareCurrentCompetitor();
        return true;
    }
    // The impulse is deleted simply by not being pushed back.
    postCommand(RestoreRunCommand);
    return false;
}

// The next bib already started in this run on a linked device: the
// operator keeps it (true) or moves on to the next one without a start.
bool ShowJumpingThread::keepsBibAlreadyStarted()
{
    EventsListModelEx* model = events();
    if (!model)
        return false;
    EventFilter filter;
    model->clearFilter(filter, false);
    filter.bibNumber = bibNumber();
    filter.run = currentRun();
    filter.logicalChannel = P::QSTART;
    // Skipped, NA, NP and annulled starts do not hold the bib back, so no question is asked for
    // them.
    filter.nandMask = NotALiveStart;
    const EventPtr found = model->find(filter, true);
    if (!found)
        return false;
    // The stop event holds the last event found, of whatever channel; here that is a start, as it
    // can be after readPhase.
    setStopEvent(found);
    const QString none;
    // Formatted after translation, so each translation must keep both %u, bib first and run
    // second.
    const QString title =
        QString::asprintf(tr("ATTENTION: competitor n.%u run %u already present in memory").toUtf8().constData(),
                          bibNumber(), currentRun());
    int answer = 0;
    // Only Continue (F3) and Quit (F5) end the question; another key brings the box up again.
    do {
        answer = EventsListModelEx::askQuestion(title, {none, none, tr("Continue"), none, tr("Quit")}, P::QKEY_F5);
        // A box that could not be shown answers as its Escape key: the
        // worker must not ask forever.
        if (answer == 0)
            answer = P::QKEY_F5;
    } while (answer != P::QKEY_F3 && answer != P::QKEY_F5);
    // The bib stays, and true makes chooseBibAfterReset return before it looks for a free run or
    // tells the boards.
    if (answer == P::QKEY_F3) {
        postCommand(RestoreRunCommand);
        return true;
    }
    setBibNumber(model->nextStart(true, bibNumber(), false, true));
    return false;
}

// The bib that comes after the one that ran, and its free run.
bool ShowJumpingThread::chooseBibAfterReset()
{
    EventsListModelEx* model = events();
    RunningRace* open = race();
    if (!model || !open || !m_prg)
        return false;
    // A bib that has no start in this run yet is kept as the next one.
    if (hasStartInRun(bibNumber(), currentRun())) {
        const bool linked = isLinkActive();
        // With an active link the last argument is false, so the bib given may have a start
        // already; the operator is then asked about it.
        setBibNumber(model->nextStart(true, bibNumber(), false, !linked));
        if (linked && bibNumber() >= 1 && bibNumber() <= LastBib && keepsBibAlreadyStarted())
            return true;
    }
    if (bibNumber() == 0 || bibNumber() > LastBib)
        setBibNumber(1);
    // Tested again because the bib may have changed above. If it still has a start here, the bib
    // stays and another run is looked for.
    if (hasStartInRun(bibNumber(), currentRun())) {
        const uint next = model->searchNextRun(bibNumber(), 0, EventPtr(), P::QNO_LOGICAL_CHANNEL);
        if (next != 0) {
            // The run changes first, as publishRun below reads it back through currentRun().
            open->setCurrentRun(next);
            m_prg->loadRunSettings(int(next));
            publishRun(currentRun(), false);
        } else {
            showWarning(tr("No race available!"));
            // No run is left for this bib, so none is chosen: hasStartInRun is false for bib 0.
            setBibNumber(0);
        }
    }
    if (BoardOutput* boards = open->displayboard()) {
        for (const int board : {0, 1})
            boards->sendCommand(board, DisplayboardCommand::SHOW_ATHLETE, bibNumber(), currentRun(),
                                P::QNO_LOGICAL_CHANNEL, uint(open->displayMode()), boost::none, boost::none,
                                boost::none, true);
    }
    return false;
}

// Both starts go under one lock, so another holder of the mutex cannot see only one of them
// cleared.
void ShowJumpingThread::clearTrialEvents(bool withStop)
{
    QMutexLocker lock(&m_eventsMutex);
    m_startEvent.reset();
    m_phase2StartEvent.reset();
    // Kept on the second call in resetForNextCompetitor, as choosing the bib may have stored an
    // event here meanwhile.
    if (withStop)
        m_stopEvent.reset();
}

// Ends the old trial, chooses the next bib while in RESET_STATE, turns IDLE, then handles a
// waiting start. The order matters: the bib and run must be settled before the competitor is
// prepared and a key can start it.
void ShowJumpingThread::resetForNextCompetitor()
{
    RunningRace* open = race();
    if (!open || !m_prg)
        return;
    forgetKeyRefresh();
    open->setIsNewRaceEntry(false);
    // Taken before RESET_STATE overwrites it; the end of the method needs to know whether the
    // reset came from IDLE_AND_CONFIRM.
    const SJEnum::Status oldStatus = status();
    // Comes before the boards and texts are cleared, since a display pass still under way could
    // write an old time after them.
    stopRunningTimeAndWait();
    if (BoardOutput* boards = open->displayboard()) {
        // The stop goes to the athlete board 1 is showing, who need not be the current bib.
        const BoardOutput::BoardAthlete shown = boards->slotAthlete(1);
        boards->sendCommand(1, DisplayboardCommand::STOP_RUNNING_TIME, shown.bibNumber, shown.run,
                            P::QNO_LOGICAL_CHANNEL, P::NO_DISPLAY_MODE, boost::none, boost::none, boost::none, true);
        for (const int board : {0, 1})
            boards->sendCommand(board, DisplayboardCommand::CLEAR, 0u, 0, P::QNO_LOGICAL_CHANNEL, P::NO_DISPLAY_MODE,
                                boost::none, boost::none, boost::none, true);
    }
    // Written directly; the change is compared and announced at the end, when bib, run and trial
    // are settled.
    m_status.store(SJEnum::RESET_STATE, std::memory_order_relaxed);
    open->setRaceBoardFlag(true);
    clearTrialEvents(true);
    updateTrial([](TrialState& trial) { trial.pauseTotal = 0; });
    // The next horse begins in the first phase, and chooseBibAfterReset searches for starts in the
    // current run, so the folding has to come first.
    if (ShowJumpingRuns::isPhase2(currentRun()))
        open->setCurrentRun(ShowJumpingRuns::fold(currentRun()));
    publishTime(m_prg->idleCountdownTicks(), boost::none);
    publishBibNumber(bibNumber(), false);
    publishRun(currentRun(), false);
    // The result is not needed: the reset is completed even if the operator keeps a bib that has
    // already started.
    chooseBibAfterReset();
    Utils::clearSema(KeyRefreshSema);
    processKey(0, false, isAltPressed());
    open->setIsNewRaceEntry(false);
    // Saved after the choice, so the race keeps the bib that is up next, not the one that ran.
    open->saveValue(CurrentBibNumberKey, QString::number(bibNumber()));
    m_status.store(SJEnum::IDLE, std::memory_order_relaxed);
    // The pending penalty is not cleared here; prepareCurrentCompetitor does that below.
    updateTrial([](TrialState& trial) {
        trial.currentPenalty = 0.0;
        trial.carriedPhase1Penalty = 0.0;
        trial.previousPenalty = 0.0;
        trial.shownTime = qint64(0);
        trial.previousTime = qint64(0);
    });
    clearTrialEvents(false);
    const bool kept = checkAcquiredStart();
    // Before the key, so that F4 finds the bib, times and penalties of the new competitor in
    // place.
    prepareCurrentCompetitor();
    // F4 is processed as if pressed, either for a start the operator kept or because the reset
    // began in IDLE_AND_CONFIRM.
    if (kept || oldStatus == SJEnum::IDLE_AND_CONFIRM)
        processKey(P::QKEY_F4, false, false);
    // If the key above led to a status that was already announced, the two are equal and it is not
    // sent twice.
    if (status() != lastNotifiedStatus()) {
        emit statusChanged(status());
        open->saveValue(CurrentStatusKey, QString::number(int(status())));
    }
}

// The events of the bib in one run, first to last; a later one of a
// channel replaces an earlier one, and every one found becomes the stop
// event.
ShowJumpingThread::PhaseEvents ShowJumpingThread::readPhase(uint run)
{
    PhaseEvents phase;
    EventsListModelEx* model = events();
    if (!model)
        return phase;
    EventFilter filter;
    model->clearFilter(filter, false);
    filter.bibNumber = bibNumber();
    filter.run = run;
    // Aux events are let through, as a restore needs the countdown markers and pause stops.
    filter.nandMask = NotRestored;
    const EventSearch search(*model, race());
    for (EventPtr found = model->find(filter, false); found;) {
        switch (uint(found->LogicalChannel())) {
        case P::CountdownChannel: phase.marker = found; break;
        case P::QSTART: phase.start = found; break;
        case P::QSTOP: phase.stop = found; break;
        default: break;
        }
        // Outside the switch, so events of other channels count as well. Callers read phase 1 and
        // then phase 2, which leaves the latest phase's last event here.
        setStopEvent(found);
        filter.cursor = search.move(found, 1);
        // An empty cursor marks the end of the list and ends the loop.
        found = filter.cursor ? model->find(filter, false) : EventPtr();
    }
    return phase;
}

// Tests from the furthest stage back: phase 2 before phase 1, and in each the stop, then the
// start, then the marker. The first match decides, so a phase 1 that is complete plus a phase 2
// marker gives COUNTDOWN_2; another order would report an earlier stage.
SJEnum::Status ShowJumpingThread::derivedStatus(const PhaseEvents& phase1, const PhaseEvents& phase2) const
{
    const bool twoPhases = m_prg && m_prg->isTwoPhases();
    if (isFinalStop(phase2.stop))
        return SJEnum::HORSE_ARRIVED;
    // The start tells what was paused: with a horse on course the run, otherwise the countdown.
    if (isPauseStop(phase2.stop))
        return isRunningStart(phase2.start) ? SJEnum::RUNNING_STOPPED : SJEnum::COUNTDOWN_STOPPED;
    if (isRunningStart(phase2.start))
        return SJEnum::HORSE_RUNNING_2;
    if (phase2.marker)
        return SJEnum::COUNTDOWN_2;
    if (isFinalStop(phase1.stop)) {
        if (!twoPhases)
            return SJEnum::HORSE_ARRIVED;
        // Phase 1 is over and phase 2 has no event yet. A barrage waits in its pause; for other
        // types the events do not settle the status, so the last announced one stands.
        return m_prg->concourseType() == SJEnum::BARRAGE ? SJEnum::BARRAGE_PAUSE : lastNotifiedStatus();
    }
    if (isPauseStop(phase1.stop))
        return isRunningStart(phase1.start) ? SJEnum::RUNNING_STOPPED : SJEnum::COUNTDOWN_STOPPED;
    if (isRunningStart(phase1.start))
        return twoPhases ? SJEnum::HORSE_RUNNING_1 : SJEnum::HORSE_RUNNING;
    if (phase1.marker)
        return SJEnum::COUNTDOWN;
    // The bib has nothing that counts in this run, so only the start time decides whether a
    // countdown is awaited.
    return (m_prg && m_prg->startTime() != 0) ? SJEnum::WAITING : SJEnum::WAITING_NO_COUNTDOWN;
}

// Sets only the status, without the start events, pause total or texts that restoreCurrentRun
// rebuilds. Reading the phases still replaces the stop event when events are found.
void ShowJumpingThread::restoreStatusFromEvents()
{
    const uint run = ShowJumpingRuns::fold(currentRun());
    const PhaseEvents phase1 = readPhase(run);
    const PhaseEvents phase2 = readPhase(ShowJumpingRuns::phase2Run(run));
    setStatus(derivedStatus(phase1, phase2), true, false);
}

// Rebuilds the trial from the stored events. With recomputeStatus the status and the phase's run
// follow from those events; without it the last announced status is taken up again.
void ShowJumpingThread::restoreCurrentRun(bool recomputeStatus)
{
    RunningRace* open = race();
    if (!open || !m_prg)
        return;
    forgetKeyRefresh();
    open->setIsExitProgram(false);
    publishRun(currentRun(), false);
    publishBibNumber(bibNumber(), false);
    emit statusChanged(status());
    stopRunningTimeAndWait();

    const uint run = ShowJumpingRuns::fold(currentRun());
    const PhaseEvents phase1 = readPhase(run);
    const PhaseEvents phase2 = readPhase(ShowJumpingRuns::phase2Run(run));
    // Relies on the two reads just above, which leave the last event found as the stop event.
    const EventPtr last = stopEvent();
    // The pause total is read from that event; no event, or one without the value, means no pause.
    const qint64 pauseTotal = last ? last->TicksAux().value_or(0) : 0;
    {
        // Pause total and both starts change under one lock, so another thread that takes the
        // mutex does not see a mix of old and new.
        QMutexLocker lock(&m_eventsMutex);
        m_trial.pauseTotal = pauseTotal;
        m_startEvent = phase1.start;
        m_phase2StartEvent = phase2.start;
    }
    if (recomputeStatus) {
        // Only stored here; setStatus below reads it back, so both ways through this method end in
        // the same call.
        m_lastNotifiedStatus.store(derivedStatus(phase1, phase2), std::memory_order_relaxed);
        // The run of the phase the horse is in; written as it is, without
        // storing or announcing it.
        open->restoreCurrentRun(phase2.any() ? ShowJumpingRuns::phase2Run(run) : run);
    }
    setStatus(lastNotifiedStatus(), true, false);
    // Phase 1's points as the race file holds them, for a horse in phase 2.
    carryPhase1Points(status() != SJEnum::IDLE && ShowJumpingRuns::isPhase2(currentRun()));
    // Published a second time because the run may have moved to the second phase since the first.
    publishBibNumber(bibNumber(), false);
    publishRun(currentRun(), false);
    publishPhase(currentRun());
    showRestoredStatus();
    processKey(P::QKEY_ENTER, false, isAltPressed());
}

// The run result of the restored stop (or the bib's latest stop of the
// run) in the status given; the time and the penalty.
boost::optional<qint64> ShowJumpingThread::restoredResult(uint run, const EventPtr& stop, double* penalty)
{
    EventsListModelEx* model = events();
    boost::optional<qint64> time;
    // Leaves the caller's penalty untouched, so it has to be set beforehand; showRestoredStatus
    // starts it at 0.
    if (!model || !m_prg)
        return time;
    EventPtr start;
    // A given stop names the trial by itself and the search values are 0; without one, bib, run
    // and the stop channel select it. The result also lands in m_result, which the arrived case
    // ranks from.
    const EventPtr found = ShowJumpingResult(*model).calcRunResult(
        stop ? 0 : bibNumber(), stop ? 0 : run, stop ? 0 : uint(P::QSTOP), stop, &m_result, true, &time, penalty,
        m_prg->getAddPreviousRuns(currentRun()), false, status(), false, nullptr, &start);
    followStoredEvents({start, found});
    return time;
}

// Each status that stands still shows its stored result and returns. Only a countdown or a running
// horse leaves the switch and gets its clock started again below.
void ShowJumpingThread::showRestoredStatus()
{
    RunningRace* open = race();
    const SJEnum::Status current = status();
    double penalty = 0.0;
    switch (current) {
    case SJEnum::BARRAGE_PAUSE: {
        // The first phase's run is asked for by number, because the result wanted is that of the
        // phase the horse finished.
        const boost::optional<qint64> time = restoredResult(ShowJumpingRuns::fold(currentRun()), EventPtr(), &penalty);
        updateTrial([time, penalty](TrialState& trial) {
            trial.shownTime = time;
            trial.currentPenalty = penalty;
        });
        showLimits(penalty);
        publishTime(time, boost::none);
        startRunningTime();
        // A horse waiting for the barrage: the board shows the first
        // phase's result, the run the horse finished.
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Full, 1, ShowJumpingRuns::fold(currentRun()),
                  BoardStatus::Withheld);
        return;
    }
    case SJEnum::RUNNING_STOPPED: {
        // No stop is passed, so the latest stop of the current run is looked up instead of the
        // event held.
        const boost::optional<qint64> time = restoredResult(currentRun(), EventPtr(), &penalty);
        updateTrial([penalty](TrialState& trial) { trial.currentPenalty = penalty; });
        showLimits(penalty);
        publishTime(time, boost::none);
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Zero, 1, boost::none, BoardStatus::Withheld);
        return;
    }
    case SJEnum::HORSE_ARRIVED: {
        EventPtr stop = stopEvent();
        restoredResult(currentRun(), stop, &penalty);
        // Fetched again after restoredResult, so the ranking uses the event held now and not the
        // copy taken before.
        stop = stopEvent();
        updateRank(m_result, stop, true);
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Zero, 1, boost::none, BoardStatus::Withheld);
        return;
    }
    case SJEnum::COUNTDOWN_STOPPED:
        // The time is not published here, unlike for a stopped run: only the penalty and the
        // limits are taken from the result.
        restoredResult(currentRun(), stopEvent(), &penalty);
        updateTrial([penalty](TrialState& trial) { trial.currentPenalty = penalty; });
        showLimits(penalty);
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Zero, 1, boost::none, BoardStatus::Withheld);
        return;
    case SJEnum::IDLE:
    case SJEnum::RESET_STATE:
    case SJEnum::WAITING:
    case SJEnum::WAITING_NO_COUNTDOWN:
        // The horse is not under way, so a bib that already has a start in the first phase's run
        // gives way to the next one.
        if (EventsListModelEx* model = events();
            model && hasStartInRun(bibNumber(), ShowJumpingRuns::fold(currentRun())))
            setBibNumber(model->nextStart(true, bibNumber(), false, true));
        // The reset prepares the competitor itself at its end, so just one of the two is called.
        if (current == SJEnum::RESET_STATE)
            resetForNextCompetitor();
        else
            prepareCurrentCompetitor();
        return;
    default:
        break;
    }
    // A countdown or a horse on course goes on.
    EventsListModelEx* model = events();
    // In this type of contest the second phase takes its base time straight from the totals,
    // whatever the rule for adding earlier runs says, and the previous penalty is left alone.
    if (m_prg->concourseType() == SJEnum::TWO_PHASES_CONS && ShowJumpingRuns::isPhase2(currentRun()) && model) {
        boost::optional<qint64> time;
        RunTotals(*model).calcBaseTime(QVariant(), bibNumber(), currentRun(), EventPtr(), open->bestTimeOfRuns(),
                                       time);
        updateTrial([time](TrialState& trial) { trial.previousTime = time; });
    } else {
        takePreviousRuns();
    }
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    // The penalty as it stands at this moment, worked out once the previous time is in place.
    const double running = calcCurrentResult(now, false, nullptr);
    updateTrial([running](TrialState& trial) { trial.currentPenalty = running; });
    startRunningTime();
    const bool countingDown = current == SJEnum::COUNTDOWN || current == SJEnum::COUNTDOWN_2;
    // When the board must not show the countdown it gets the athlete only, and the race board flag
    // is left as it is.
    if (countingDown && !m_prg->isShowCountdownOnDisplayboard()) {
        sendBoard(DisplayboardCommand::SHOW_ATHLETE, P::QNO_LOGICAL_CHANNEL, Pauses::None);
        return;
    }
    sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    open->setRaceBoardFlag(true);
}

} // namespace Kx::Qiv3::UI

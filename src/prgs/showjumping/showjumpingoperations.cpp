// The operations menu of the show jumping worker and its event
// corrections: clearing, abandoning and deleting a run; taking back the
// last event, a start, a countdown or a stop; confirming the result of an
// arrived horse, letting a horse that is out after phase 1 go on, and
// correcting phase 1 while phase 2 runs.
//
// Nothing is ever deleted from the race file: an event taken back is
// annulled and sent as annulled, a run closed without a result keeps its
// events marked not arrived or disqualified. The corrections that change
// the trial's start events do so under the events lock, which the running
// display holds for a whole pass.
#include "prgs/showjumping/showjumpingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/timingconstants.h"
#include "events/boardoutput.h"
#include "events/displayboardcommand.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/showjumpingresult.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace SjOperations {

using P = Qiv3Enum;
constexpr char Rule[] = "________________________\r\n";
constexpr char LineEnd[] = "\r\n";
// The verdicts on time that abandonOrDeleteRun copies from the current start event to the closing
// events, so a run closed without a stop keeps them.
constexpr qint64 LimitFlags = SJ_OVER_MAX_TIME_FLAG | SJ_OVER_TIME_LIMIT_FLAG;
// A final stop: neither annulled nor the stop of a pause.
constexpr qint64 NotAFinalStop = ANN_FLAG | AUX_BIT_FLAG;
// The physical channel of the start a deletion while waiting writes.
constexpr uint WaitingDeleteChannel = 10;
// The software timer of the board's hold.
constexpr int BoardHoldTimer = 0;
// The time the running display needs to see its flags cleared.
constexpr ulong DisplayPassMs = 100;

} // namespace SjOperations

namespace {

using P = Qiv3Enum;
using EventPtr = ShowJumpingThread::EventPtr;

} // namespace

// --- What the operations share ---

void ShowJumpingThread::stopRunningDisplay()
{
    // The hook is optional: without frame hooks, or with this one unset, the call does nothing and
    // the operations go on.
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
}

void ShowJumpingThread::stopSoftwareTimer(int index) const
{
    if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(index);
}

void ShowJumpingThread::restartRunningTime()
{
    startRunningTime();
}

// Does nothing when no race is open or the race has no board. The command names no channel and no
// display mode, only the current status and whether a bib is current.
void ShowJumpingThread::sendClearCommand(uint code) const
{
    const RunningRace* open = race();
    if (BoardOutput* boards = open ? open->displayboard() : nullptr)
        boards->sendCommand(0, code, 0u, 0, P::QNO_LOGICAL_CHANNEL, P::NO_DISPLAY_MODE, boost::none, boost::none,
                            qint64(status()), bibNumber() != 0);
}

// Takes the run out of the live ranking and clears the board to match. A purged entry sends CLEAR.
// When nothing was purged, CLEAR_ATHLETE is sent only if the caller asks for it: clearRun and
// abandonOrDeleteRun do, while deleteFinalStop does not, because its horse goes back on course.
// The result tells whether an entry was purged.
bool ShowJumpingThread::purgeRanking(uint bib, uint run, bool clearAthleteWhenNone)
{
    RunningRace* open = race();
    RankingsListModelEx* ranking = open ? open->realTimeRankingModel() : nullptr;
    const bool purged = ranking && ranking->rankPurge(bib, run, P::QSTOP, true, false);
    if (purged)
        sendClearCommand(DisplayboardCommand::CLEAR);
    else if (clearAthleteWhenNone)
        sendClearCommand(DisplayboardCommand::CLEAR_ATHLETE);
    return purged;
}

void ShowJumpingThread::markRun(uint bib, uint run, qint64 mark, char code)
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    EventFilter filter;
    model->clearFilter(filter, false);
    filter.bibNumber = bib;
    filter.run = run;
    // Events already annulled are left out, so a mark for abandonment or deletion does not touch
    // what was taken back earlier.
    filter.nandMask = ANN_FLAG;
    EventStatus(*model).setAllFlags(filter, mark, 0, code);
}

// Looks for the latest event of the bib and run whose flags include andMask and have no bit of
// nandMask. Annulled events are not excluded here by themselves: the caller has to put ANN_FLAG
// into nandMask. An empty pointer means that nothing was found, that there is no events model or
// that the bib is 0.
EventPtr ShowJumpingThread::findLiveEvent(uint bib, uint run, uint logicalChannel, qint64 andMask,
                                          qint64 nandMask) const
{
    const EventsListModelEx* model = events();
    // Bib 0 is no bib: a search for it would match any.
    if (!model || bib == 0)
        return {};
    return model->findPrevious(QVariant(), bib, run, logicalChannel, EventPtr(), andMask, nandMask);
}

// Sets ANN_FLAG on the stored event and leaves its other data in place. The caller's own pointer
// is not updated, so later work should use the returned one. An empty result means there was no
// model or event, or the race file refused the change; nothing is then sent or printed. With
// report false the caller does its own reporting, as the start corrections do.
EventPtr ShowJumpingThread::annulEvent(EventPtr event, bool report)
{
    EventsListModelEx* model = events();
    if (!model || !event)
        return {};
    EventsListModelEx::EventChanges changes;
    changes.orMask = ANN_FLAG;
    if (!model->modifyEvent(event, changes)) {
        qCWarning(lcPrgs) << "The race file kept the event of bib" << bibNumber() << "that was to be annulled";
        return {};
    }
    followStoredEvents({event});
    if (report) {
        sendRecord(event, 'a');
        printEvent(event, PrintOutput::AnnulledKind);
    }
    return event;
}

// Works out when the countdown of the current run ends, from its live marker. The idle countdown
// ticks are negative before the end, as deleteCountdown sets them, so subtracting them moves
// forward: a marker at 10:00:00 with idle ticks worth -45 seconds gives 10:00:45. Without a
// marker, or with one that has no time, the result is none.
boost::optional<qint64> ShowJumpingThread::countdownEndOfMarker()
{
    const EventPtr marker = findLiveEvent(bibNumber(), currentRun(), P::CountdownChannel, 0, ANN_FLAG);
    if (!marker || !marker->Ticks())
        return boost::none;
    // A side effect callers must know of: a marker that is found also becomes the thread's stop
    // event. When none is found the stop event stays as it was.
    setStopEvent(marker);
    return *marker->Ticks() - (m_prg ? m_prg->idleCountdownTicks() : 0);
}

// Turns a start back into the start of a countdown by rewriting it: it gets the given time and
// AUX_BIT_FLAG instead of ANN_FLAG. The lock covers both the change and the update of the members,
// so a display pass cannot see one without the other. On false the members still hold the old
// event.
bool ShowJumpingThread::backToCountdownStart(EventPtr start, qint64 ticks)
{
    EventsListModelEx* model = events();
    if (!model || !start)
        return false;
    EventsListModelEx::EventChanges changes;
    changes.ticks = ticks;
    changes.orMask = AUX_BIT_FLAG;
    QMutexLocker lock(&m_eventsMutex);
    // modifyEvent can put another object into start, so the old pointer is kept to recognise which
    // members referred to it. Both are tested, since either phase's start may be the one that
    // changed.
    const EventPtr before = start;
    if (!model->modifyEvent(start, changes))
        return false;
    if (m_startEvent == before)
        m_startEvent = start;
    if (m_phase2StartEvent == before)
        m_phase2StartEvent = start;
    return true;
}

// Bib and run come from the given start event, not from the current competitor. The divisor
// shortens both hold times and must not be 0: with a divisor of 4, a hold of 2000 is sent as 500.
void ShowJumpingThread::sendResultBoard(uint code, const EventPtr& start, uint divisor) const
{
    const RunningRace* open = race();
    BoardOutput* boards = open ? open->displayboard() : nullptr;
    if (!boards || !start)
        return;
    boards->sendCommand(0, code, uint(start->BibNumber()), uint(start->Run()), P::QSTOP, uint(open->displayMode()),
                        boards->stopHold() / divisor, boards->lapHold() / divisor, qint64(status()),
                        bibNumber() != 0);
}

void ShowJumpingThread::printEmphasised(const QString& text) const
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printText(1, 2, text);
}

// A line feed, then the count of the horses started in the current run
// (its first phase).
void ShowJumpingThread::printStartedRun(PrintOutput& printer, const EventsListModelEx& model) const
{
    printer.printLineFeed(1);
    // Folding turns a phase-2 run into the run of its first phase, so a two-phase course is
    // counted once under one run number.
    const uint countedRun = ShowJumpingRuns::fold(currentRun());
    // The translated text is itself the printf format, so a translation must keep both number
    // fields in this order. Run 3 with 12 starters prints the run as " 3" and the count as "
    // 12", which keeps the columns aligned.
    printer.printText(1, 2,
                      QString::asprintf(qPrintable(tr("Started run %2u:%5u")), countedRun,
                                        startedCount(model, countedRun))
                          + QLatin1String(SjOperations::LineEnd));
}

// --- The operations menu ---

void ShowJumpingThread::clearRun(uint bib, uint run)
{
    // Clears both phases, whichever of the two runs is passed in. The running display is stopped
    // first, before the events it shows are annulled.
    stopRunningDisplay();
    if (RunningRace* open = race())
        open->setRaceBoardFlag(false);
    printLine(tr("**RUN CLEARED**") + QLatin1String(SjOperations::LineEnd) + QLatin1String(SjOperations::LineEnd));
    // The events are annulled before the ranking is purged: a computation
    // that the purge asks for, or one running meanwhile, then reads them
    // annulled and cannot rank the cleared run again.
    const uint phase1 = ShowJumpingRuns::fold(run);
    annulAllEvents(bib, phase1);
    annulAllEvents(bib, ShowJumpingRuns::phase2Run(phase1));
    purgeRanking(bib, run, true);
    postCommand(ResetCompetitorCommand);
    setStatus(SJEnum::IDLE_AND_CONFIRM, true, false);
}

// Returns true when the operator chose an operation and tells through abandon which one: F1 gives
// true with abandon false, F3 gives true with abandon true, and another key gives false. The
// position of a text in the button list matches its function key, which is why empty texts fill
// the gaps. A null abandon is accepted, but the caller then cannot tell deleting from abandoning.
bool ShowJumpingThread::selectOperation(bool* abandon)
{
    if (abandon)
        *abandon = false;
    const QString none;
    const int answer = EventsListModelEx::askQuestion(tr("Select operation"),
                                                      {tr("Delete"), none, tr("Abandon"), none, tr("Quit")},
                                                      P::QKEY_F5);
    if (answer == P::QKEY_F1)
        return true;
    if (answer != P::QKEY_F3)
        return false;
    if (abandon)
        *abandon = true;
    return true;
}

// Closes a run that will have no result. An existing final stop is reused; otherwise a closing
// stop is written, and a start too if the run has none. Then the run's events are marked, and the
// marked stop serves as the result record.
void ShowJumpingThread::abandonOrDeleteRun(uint bib, uint run, bool abandon)
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    stopRunningDisplay();
    setDisplayFlags(false);
    printEmphasised((abandon ? tr("  ABANDON") : tr("  DELETED")) + QLatin1String(SjOperations::LineEnd));
    printLine(QLatin1String(SjOperations::Rule));
    purgeRanking(bib, run, true);
    const qint64 mark = abandon ? NA_FLAG : SQ_FLAG;
    // The stop of a pause does not count as the end of the run, so a run abandoned during a pause
    // still gets a closing stop.
    m_abandonStop = findLiveEvent(bib, run, P::QSTOP, 0, SjOperations::NotAFinalStop);
    if (!m_abandonStop && model) {
        const qint64 tableC = tableCFlags();
        const EventPtr current = getCurrentStartEvent();
        const qint64 limits = current ? current->Flag() & SjOperations::LimitFlags : 0;
        auto closing = EventPtr::create();
        closing->setTicks(DateTime::roundTimeLowPrecision(DateTime::getDateTime()));
        closing->setTicksAux(trialState().pauseTotal);
        closing->setPhysicalChannel(0u);
        // A horse that never started gets a start as well, so the closing stop does not stand
        // alone. Both use the one time taken above: closed at 10:15:00, the run starts and stops
        // at 10:15:00 and lasts no time.
        if (!findLiveEvent(bib, run, P::QSTART, 0, ANN_FLAG)) {
            closing->setLogicalChannel(P::QSTART);
            closing->setPenalty(0.0);
            closing->setTimeCorrection(qint64(0));
            if (!model->storeRawEvent(bib, closing, run, START_BIT_FLAG | mark | limits | tableC))
                qCWarning(lcPrgs) << "The race file did not take the closing start of bib" << bib;
        }
        closing->setLogicalChannel(P::QSTOP);
        m_abandonStop = model->storeRawEvent(bib, closing, run, STOP_BIT_FLAG | mark | limits | tableC);
        if (m_abandonStop)
            setStopEvent(m_abandonStop);
        else
            qCWarning(lcPrgs) << "The race file did not take the closing stop of bib" << bib;
    }
    postCommand(ResetCompetitorCommand);
    setStatus(SJEnum::IDLE_AND_CONFIRM, true, false);
    // Abandoning marks only the run it was called for, while deleting marks both phases, even when
    // it was called for the second.
    if (abandon) {
        markRun(bib, run, NA_FLAG, 'A');
    } else {
        const uint phase1 = ShowJumpingRuns::fold(run);
        markRun(bib, phase1, SQ_FLAG, 'Q');
        markRun(bib, ShowJumpingRuns::phase2Run(phase1), SQ_FLAG, 'Q');
    }
    // The marks were written on copies: the result record carries them.
    m_abandonStop = storedCopy(m_abandonStop);
    followStoredEvents({m_abandonStop});
    if (PrintOutput* printer = open ? open->printer() : nullptr; printer && model)
        printStartedRun(*printer, *model);
    // The record is sent for abandoned and deleted runs alike, but only if the program takes
    // disqualified horses and a final stop was found or stored.
    if (m_prg && m_prg->isTakeDisqualified() && m_abandonStop)
        sendRecord(m_abandonStop, '@');
}

// For a competitor who is still waiting: unlike clearRun it annuls no events, purges no ranking
// and leaves the status alone.
void ShowJumpingThread::clearWaitingRun()
{
    postCommand(ResetCompetitorCommand);
    printLine(tr("**RUN CLEARED**") + QLatin1String(SjOperations::LineEnd) + QLatin1String(SjOperations::LineEnd));
    printLine(QLatin1String(SjOperations::Rule));
}

// Leaves a trace of a horse deleted before it started: a start marked both not arrived and
// disqualified, on a physical channel of its own. The reset and the printout come first and happen
// even when the event cannot be stored.
void ShowJumpingThread::deleteWaitingRun()
{
    postCommand(ResetCompetitorCommand);
    printEmphasised(tr("  DELETED") + QLatin1String(SjOperations::LineEnd));
    printLine(QLatin1String(SjOperations::Rule));
    EventsListModelEx* model = events();
    if (!model)
        return;
    auto deleted = EventPtr::create();
    deleted->setTicks(DateTime::getDateTime());
    deleted->setTicksAux(trialState().pauseTotal);
    deleted->setLogicalChannel(P::QSTART);
    deleted->setPhysicalChannel(SjOperations::WaitingDeleteChannel);
    deleted->setPenalty(0.0);
    deleted->setTimeCorrection(qint64(0));
    const EventPtr stored = model->storeRawEvent(bibNumber(), deleted, currentRun(), START_BIT_FLAG | NA_FLAG | SQ_FLAG);
    if (!stored) {
        qCWarning(lcPrgs) << "The race file did not take the deleted start of bib" << bibNumber();
        return;
    }
    // The one stored event serves as both start and stop of the run. If the race file refuses it,
    // neither is changed.
    setStopEvent(stored);
    setStartEvent(stored);
}

// --- The corrections of a horse on course ---

void ShowJumpingThread::annulLastEventOrStart(bool confirmed)
{
    // The status to go back to is read from the key refresh, and it is set again on each way out
    // that leaves the start in place.
    const SJEnum::Status running = m_keyRefresh.runningStatus;
    if (!confirmed) {
        const EventPtr last =
            findLiveEvent(bibNumber(), currentRun(), EventFilter::AnyLogicalChannel, 0, ANN_FLAG);
        // The last event is offered first, unless it is the start itself. Answering no does not
        // end the operation: it leads on to the question about the start, so the operator may be
        // asked twice. A confirmed call skips both questions.
        if (last && uint(last->LogicalChannel()) != uint(P::QSTART) && askSure(tr("Annul event"))) {
            annulEvent(last, true);
            stopSoftwareTimer(IntermediateTimer);
            setStatus(running, false, false);
            return;
        }
        if (!askSure(tr("Annul START"))) {
            setStatus(running, false, false);
            return;
        }
    }
    annulStart(confirmed);
}

// The running status decides which phase's start is taken back. A confirmed call ends there and
// leaves running time and board untouched; otherwise both are set up again for a horse that waits
// or counts down.
void ShowJumpingThread::annulStart(bool confirmed)
{
    if (m_keyRefresh.runningStatus == SJEnum::HORSE_RUNNING_2)
        annulPhase2Start();
    else
        annulPhase1Start(confirmed);
    if (confirmed)
        return;
    restartRunningTime();
    sendBoardHeld();
    if (m_prg && m_prg->isShowCountdownOnDisplayboard()) {
        sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
        if (RunningRace* open = race())
            open->setRaceBoardFlag(true);
    } else {
        sendBoard(DisplayboardCommand::SHOW_ATHLETE, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    }
}

// The barrage's phase 2 goes back to its countdown; the other two-phase
// courses take phase 2 back altogether and the horse runs phase 1 again.
void ShowJumpingThread::annulPhase2Start()
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    printLine(tr("START Ph2 deleted") + QLatin1String(SjOperations::LineEnd));
    stopSoftwareTimer(IntermediateTimer);
    const EventPtr phase2 = phase2StartEvent();
    // Sent and printed before the change, because backToCountdownStart overwrites the time:
    // afterwards the record would show the end of the countdown instead of the start that was
    // taken back. The annulment below therefore passes false for its report.
    sendRecord(phase2, 'a');
    printEvent(phase2, PrintOutput::AnnulledKind);
    const bool barrage = m_prg && m_prg->concourseType() == SJEnum::BARRAGE;
    const boost::optional<qint64> countdownEnd = barrage ? countdownEndOfMarker() : boost::none;
    if (countdownEnd) {
        if (!backToCountdownStart(phase2, *countdownEnd))
            qCWarning(lcPrgs) << "The race file kept the phase-2 start of bib" << bibNumber();
    } else {
        QMutexLocker lock(&m_eventsMutex);
        annulEvent(phase2, false);
    }
    updateTrial([](TrialState& trial) { trial.previousTime = qint64(0); });
    if (barrage && !countdownEnd) {
        // No countdown began phase 2: the horse waits for it again.
        setPhase2StartEvent(EventPtr());
        setStatus(SJEnum::BARRAGE_PAUSE, true, false);
        return;
    }
    if (barrage) {
        setStatus(SJEnum::COUNTDOWN_2, true, false);
        const EventPtr start = startEvent();
        // With phase 2 back in its countdown, the penalty is computed again from the stored events
        // and replaces the one in the trial state. The time from this computation is not used.
        if (model && start && m_prg) {
            Result result;
            boost::optional<qint64> time;
            double penalty = 0.0;
            EventPtr stored;
            ShowJumpingResult(*model).calcRunResult(uint(start->BibNumber()), uint(start->Run()), P::QSTOP,
                                                    EventPtr(), &result, true, &time, &penalty,
                                                    m_prg->getAddPreviousRuns(currentRun()), false, status(), false,
                                                    nullptr, &stored);
            followStoredEvents({stored});
            updateTrial([penalty](TrialState& trial) { trial.currentPenalty = penalty; });
        }
        return;
    }
    setPhase2StartEvent(EventPtr());
    // The order matters: the current run is still phase 2 here, so its events are annulled first.
    // Only then is the run folded back to phase 1, and the search for a stop that follows finds
    // the one that ended phase 1.
    annulAllEvents(bibNumber(), currentRun());
    if (open && ShowJumpingRuns::isPhase2(currentRun()))
        open->setCurrentRun(ShowJumpingRuns::fold(currentRun()));
    annulEvent(findLiveEvent(bibNumber(), currentRun(), P::QSTOP, 0, ANN_FLAG), true);
    // The penalty carried over belonged to a finished phase 1. That phase is running again, so its
    // penalty is not settled yet.
    updateTrial([](TrialState& trial) { trial.carriedPhase1Penalty = 0.0; });
    setStatus(SJEnum::HORSE_RUNNING_1, true, false);
}

// Phase 1's start becomes the countdown's start again. A start that the
// earlier start impulse replaces goes back to waiting without a reset, so
// that the impulse put back is taken as the start.
void ShowJumpingThread::annulPhase1Start(bool confirmed)
{
    const EventPtr start = startEvent();
    sendRecord(start, 'a');
    printEvent(start, PrintOutput::AnnulledKind);
    const boost::optional<qint64> countdownEnd = countdownEndOfMarker();
    SJEnum::Status waiting = m_keyRefresh.waitingStatus;
    if (countdownEnd) {
        if (!backToCountdownStart(start, *countdownEnd))
            qCWarning(lcPrgs) << "The race file kept the start of bib" << bibNumber();
    } else {
        // A start without its countdown marker: taken back, and the horse
        // waits for a start without countdown.
        {
            // The inner braces release the events lock before the start event and the status are
            // set.
            QMutexLocker lock(&m_eventsMutex);
            annulEvent(start, false);
        }
        setStartEvent(EventPtr());
        waiting = SJEnum::WAITING_NO_COUNTDOWN;
    }
    setStatus(waiting, true, false);
    printLine(tr("START deleted") + QLatin1String(SjOperations::LineEnd));
    // A start turned back into a countdown is finished here and keeps the run's events. The rest
    // is for a horse waiting without countdown, which can happen with a marker too, when the key
    // refresh itself names that status; hence the start event is cleared again below.
    if (waiting != SJEnum::WAITING_NO_COUNTDOWN)
        return;
    annulAllEvents(bibNumber(), currentRun());
    setStartEvent(EventPtr());
    if (!confirmed)
        postCommand(ResetCompetitorCommand);
}

void ShowJumpingThread::deleteCountdown()
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    printLine(tr("Countdown deleted"));
    setDisplayFlags(false);
    // The waiting status tells which countdown is deleted. Before phase 1 the competitor is
    // prepared anew from WAITING; before phase 2 the horse returns to the barrage pause and the
    // result of phase 1 is shown again.
    if (m_keyRefresh.waitingStatus != SJEnum::COUNTDOWN_2) {
        setStatus(SJEnum::WAITING, true, false);
        annulAllEvents(bibNumber(), currentRun());
        setStartEvent(EventPtr());
        prepareCurrentCompetitor();
        return;
    }
    annulAllEvents(bibNumber(), currentRun());
    setPhase2StartEvent(EventPtr());
    setStatus(SJEnum::BARRAGE_PAUSE, true, false);
    const uint phase1 = ShowJumpingRuns::fold(currentRun());
    if (model && m_prg) {
        Result result;
        boost::optional<qint64> time;
        double penalty = 0.0;
        EventPtr stored;
        // Computed for the phase-1 run, since the events of the second countdown have just been
        // annulled and phase 1 is the result to show during the pause.
        ShowJumpingResult(*model).calcRunResult(bibNumber(), phase1, P::QSTOP, EventPtr(), &result, true, &time,
                                                &penalty, m_prg->getAddPreviousRuns(currentRun()), false, status(),
                                                false, nullptr, &stored);
        followStoredEvents({stored});
        updateTrial([time, penalty](TrialState& trial) {
            trial.shownTime = time;
            trial.currentPenalty = penalty;
        });
        publishTime(time, boost::none);
        showLimits(penalty);
        // The countdown is put back to its full length as a negative number of ticks: a second
        // start time of 45 gives -45 times TicksPerSecond.
        m_prg->setIdleCountdownTicks(-m_prg->startTime2() * TicksPerSecond);
    }
    sendBoardHeld();
    if (open)
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Full, 1, phase1);
}

void ShowJumpingThread::deletePhase1Stop()
{
    RunningRace* open = race();
    // Same order as in annulPhase2Start: the events of the current run go first, then the run is
    // folded, and then the stop of phase 1 is looked up and annulled. Folding earlier would make
    // the first call annul phase 1 itself, its start included.
    annulAllEvents(bibNumber(), currentRun());
    updateTrial([](TrialState& trial) { trial.carriedPhase1Penalty = 0.0; });
    if (open && ShowJumpingRuns::isPhase2(currentRun()))
        open->setCurrentRun(ShowJumpingRuns::fold(currentRun()));
    annulEvent(findLiveEvent(bibNumber(), currentRun(), P::QSTOP, 0, ANN_FLAG), true);
    stopSoftwareTimer(IntermediateTimer);
    printLine(tr("STOP Ph1 deleted") + QLatin1String(SjOperations::LineEnd));
    setStatus(SJEnum::HORSE_RUNNING_1, true, false);
    stopSoftwareTimer(SjOperations::BoardHoldTimer);
    restartRunningTime();
    sendBoardHeld();
    sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    if (open)
        open->setRaceBoardFlag(true);
}

// The final stop of a run beyond the time limit stays: the horse is out.
void ShowJumpingThread::deleteFinalStop()
{
    const EventPtr current = getCurrentStartEvent();
    if (!current || current->hasFlag(SJ_OVER_TIME_LIMIT_FLAG))
        return;
    // The worker stays idle while the question is open. If the operator declines, the arrived
    // status is put back and nothing else has changed.
    setStatus(SJEnum::IDLE, false, false);
    if (!askSure(tr("Annul event"))) {
        setStatus(SJEnum::HORSE_ARRIVED, false, false);
        return;
    }
    m_keyRefresh.status = SJEnum::IDLE;
    purgeRanking(bibNumber(), currentRun(), false);
    annulEvent(findLiveEvent(bibNumber(), currentRun(), P::QSTOP, 0, ANN_FLAG), true);
    stopSoftwareTimer(IntermediateTimer);
    emit runnerStatusChanged(QString());
    printLine(tr("STOP deleted") + QLatin1String(SjOperations::LineEnd));
    // The status is restored from the events, so this has to come after the stop is annulled;
    // otherwise the horse would still count as arrived.
    restoreStatusFromEvents();
    stopSoftwareTimer(SjOperations::BoardHoldTimer);
    restartRunningTime();
    sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    sendBoardHeld();
    sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    setDisplayFlags(true);
}

// Returns true when the operator declines and the horse stays stopped, and false when the stop was
// annulled and the run goes on. The annulment is not reported as a record; only a text line is
// printed.
bool ShowJumpingThread::deletePauseStop()
{
    setStatus(SJEnum::IDLE, false, false);
    if (!askSure(tr("Annul event"))) {
        setStatus(SJEnum::RUNNING_STOPPED, false, false);
        return true;
    }
    setDisplayFlags(false);
    annulEvent(findLiveEvent(bibNumber(), currentRun(), P::QSTOP, 0, ANN_FLAG), false);
    printLine(tr("Event deleted") + QLatin1String(SjOperations::LineEnd));
    restoreStatusFromEvents();
    restartRunningTime();
    sendBoardHeld();
    sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    if (RunningRace* open = race())
        open->setRaceBoardFlag(true);
    return false;
}

void ShowJumpingThread::deleteCountdownPauseStop()
{
    setStatus(SJEnum::IDLE, false, false);
    if (!askSure(tr("Delete event"))) {
        setStatus(SJEnum::COUNTDOWN_STOPPED, true, false);
        return;
    }
    setDisplayFlags(false);
    // Unlike the other searches for a stop, this one requires AUX_BIT_FLAG, so that only the stop
    // of a pause can be annulled here.
    annulEvent(findLiveEvent(bibNumber(), currentRun(), P::QSTOP, AUX_BIT_FLAG, ANN_FLAG), false);
    printLine(tr("Event deleted") + QLatin1String(SjOperations::LineEnd));
    // The countdown to resume depends on the run: the second one only on a two-phase course whose
    // current run is phase 2, the first one otherwise.
    const bool inPhase2 = m_prg && m_prg->isTwoPhases(0U) && ShowJumpingRuns::isPhase2(currentRun());
    setStatus(inPhase2 ? SJEnum::COUNTDOWN_2 : SJEnum::COUNTDOWN, true, false);
    restartRunningTime();
    if (m_prg && m_prg->isShowCountdownOnDisplayboard()) {
        sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
        if (RunningRace* open = race())
            open->setRaceBoardFlag(true);
    }
}

// --- The arrived horse ---

void ShowJumpingThread::continueAfterPhase1()
{
    // Applies only to a horse flagged as out after phase 1. Without that flag, the operator's
    // consent or a live stop, nothing changes.
    const EventPtr current = getCurrentStartEvent();
    if (!current || !current->hasFlag(SJ_OUT_AFTER_PHASE1_FLAG))
        return;
    if (!askSure(tr("Continue")))
        return;
    EventPtr stop = findLiveEvent(bibNumber(), currentRun(), P::QSTOP, 0, ANN_FLAG);
    if (!stop)
        return;
    // The end of phase 1 is processed again from a new impulse with the time and channels of the
    // stored stop. Its penalty and time correction start at zero, so values from the first
    // processing are not brought in through the impulse.
    auto impulse = EventPtr::create();
    impulse->setTicks(stop->Ticks());
    impulse->setPhysicalChannel(uint(stop->PhysicalChannel()));
    impulse->setLogicalChannel(uint(stop->LogicalChannel()));
    impulse->setTicksAux(trialState().pauseTotal);
    impulse->setPenalty(0.0);
    impulse->setTimeCorrection(qint64(0));
    endOfPhase1(stop, impulse);
}

void ShowJumpingThread::confirmResult(const EventPtr& stop)
{
    // The start event is fetched before the reset is posted, and this pointer supplies bib and run
    // for the board commands further down.
    const EventPtr current = getCurrentStartEvent();
    if (!current || !m_prg)
        return;
    setStatus(SJEnum::IDLE, false, false);
    sendRecord(stop, '@');
    printResult(0, 0, 0, stop, true);
    postCommand(ResetCompetitorCommand);
    const int tableType = m_prg->getTableType(0U);
    // A bit test, because a table type can combine seconds with something else. The comparison
    // further down is for equality instead: only a table of nothing but seconds ends there without
    // showing penalties.
    const bool tableCAtEnd = (tableType & ShowJumpingRounds::TableTypeSeconds) != 0
                             && m_prg->addPenaltyTableC() == SJEnum::ADD_TABLE_C_AT_END;
    if (tableCAtEnd || m_prg->isAddTimeCorrectionAtEnd()
        || ShowJumpingResult::addsPenaltyAtEnd(m_prg->getAddPreviousRuns(currentRun())))
        sendResultBoard(DisplayboardCommand::SHOW_TIME_2, current, 1);
    setStatus(SJEnum::IDLE_AND_CONFIRM, false, false);
    if (tableType == ShowJumpingRounds::TableTypeSeconds || !m_prg->isShowPenaltyOnDisplayboard())
        return;
    const SJEnum::PhaseRankType rankType = m_prg->phaseRankType();
    // Decides the second board page: separate two-phase courses show SHOW_TIME_2, unless the
    // ranking rests on the second phase or on an optimal time.
    const bool rankedOnBoth = m_prg->concourseType() == SJEnum::TWO_PHASES_SEP
                              && rankType != SJEnum::BASED_ON_2ND_PHASE
                              && rankType != SJEnum::BASED_ON_OPTIMAL_TIME_ONE_SIDE
                              && rankType != SJEnum::BASED_ON_OPTIMAL_TIME_DOUBLE_SIDE;
    constexpr uint QuarterPauses = 4;
    // Two pages shown twice at a quarter of the hold each add up to one full hold: a hold of 8
    // seconds becomes four pages of 2 seconds.
    for (int twice = 0; twice < 2; ++twice) {
        sendResultBoard(DisplayboardCommand::SHOW_JUMPING_TIME, current, QuarterPauses);
        sendResultBoard(rankedOnBoth ? DisplayboardCommand::SHOW_TIME_2 : DisplayboardCommand::SHOW_JUMPING_TIME_2,
                        current, QuarterPauses);
    }
}

// --- Phase 1 corrected while phase 2 runs ---

void ShowJumpingThread::correctPhase1()
{
    setStatus(SJEnum::IDLE, false, false);
    if (RunningRace* open = race())
        open->setRunningTimeFlag(false);
    stopSoftwareTimer(IntermediateTimer);
    setUiStatus(SJEnum::STATUS_EDIT_PHASE_1);
    // The running-time flag was cleared above. Waiting one display pass keeps the running display
    // from writing over the phase-1 values published below.
    QThread::msleep(SjOperations::DisplayPassMs);
    EventsListModelEx* model = events();
    if (!model)
        return;
    Result phase1;
    ShowJumpingResult(*model).calcShowJumpingResult(bibNumber(), currentRun(), &phase1);
    publishTime(phase1.phase1NetTime, boost::none);
    publishPenalty(phase1.phase1Penalty);
    publishSetPenalty(phase1.phase1EventPenalty);
    publishTimeCorrection(phase1.phase1TimeCorrection);
    publishPhaseText(QStringLiteral("1"));
    emit timeVisibleChanged(true);
    emit runnerStatusChanged(tr("Correction Phase1!"));
}

// --- The earlier start ---

bool ShowJumpingThread::replaceStartIfEarlier(EventPtr& start, EventPtr& impulse)
{
    if (!start || !impulse || !start->Ticks())
        return false;
    // Only a strictly earlier time replaces the start. With a start at 10:00:05.00, an impulse at
    // 10:00:04.80 goes on, while one at exactly 10:00:05.00 is refused and the start stays.
    if (impulse->Ticks() && *impulse->Ticks() >= *start->Ticks())
        return false;
    // The display is switched off and given one pass to notice before the start it reads is taken
    // back.
    setDisplayFlags(false);
    QThread::msleep(SjOperations::DisplayPassMs);
    processKey(P::QKEY_F1, true, false);
    // Pushed only after the key has been processed: the old start must be taken back first, so
    // that the waiting status machine reads this impulse as the new start.
    RawEventsListModel::pushEvent(START_EVENTS_BUFFER, impulse);
    // Taken again in a later turn as the start: not confirmed now.
    m_takenImpulse.reset();
    return true;
}

} // namespace Kx::Qiv3::UI

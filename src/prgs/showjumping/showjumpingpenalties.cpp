// Penalties and time corrections of the show jumping worker: the quick
// entries of the timing screen add to the trial on course (or, before the
// start, to the penalty waiting for it), the memo screen replaces the
// value of an earlier trial. Each entry is printed; what follows depends on
// the status: the trial scored again, published, ranked, sent to the serial
// lines and to the boards.
//
// A start event is changed on the race file's own copy: a copy the worker
// held from before (the running display marks the limits on the listed one)
// would write the old marks back with the new penalty.
#include "prgs/showjumping/showjumpingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/showjumpingruns.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/displayboardcommand.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/showjumpingresult.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using P = Qiv3Enum;
using EventPtr = ShowJumpingThread::EventPtr;

// In these two states onAddPenalty leaves the events alone and adds to the trial state's pending
// penalty.
bool isWaitingForStart(SJEnum::Status status)
{
    return status == SJEnum::WAITING || status == SJEnum::WAITING_NO_COUNTDOWN;
}

// Asked by the time correction only. The countdown states are not among these, so a correction
// entered during a countdown is dropped, while a penalty entered then is taken if a start exists.
bool isOnCourse(SJEnum::Status status)
{
    return status == SJEnum::HORSE_RUNNING || status == SJEnum::HORSE_RUNNING_1 || status == SJEnum::HORSE_RUNNING_2;
}

} // namespace

// --- The start events of the trial ---

EventPtr ShowJumpingThread::changeTrialStart(const EventPtr& start, const StartChange& change)
{
    // Returns the event as it stands after the write, or null without a model, without a start or
    // when the model refuses the change. Callers treat null as "nothing happened" and neither
    // print nor score.
    EventsListModelEx* model = events();
    if (!model || !start)
        return {};
    // Held from reading the stored copy until the held events are replaced, so two entries made
    // through here cannot both start from the same old value: 4 and 4 give 8, not 4.
    QMutexLocker lock(&m_eventsMutex);
    const EventPtr before = storedCopy(start);
    EventPtr stored = before;
    EventsStore::EventChanges changes;
    change(stored, changes);
    if (!model->modifyEvent(stored, changes))
        return {};
    // The same event can sit in more than one of these members, so the loop goes through them all.
    // The match is by the id read before the write. A member left behind would keep the old
    // penalty or correction for later steps to read.
    for (EventPtr* held : {&m_startEvent, &m_phase2StartEvent, &m_stopEvent}) {
        if (*held && (*held)->idEvent() == before->idEvent())
            *held = stored;
    }
    return stored;
}

// Chooses the start that an entry changes: normally the current one, but the start of phase 1
// while the operator edits phase 1. Without a current start the result is null even in that view,
// and the entry is dropped.
EventPtr ShowJumpingThread::entryTarget() const
{
    const EventPtr current = getCurrentStartEvent();
    if (!current)
        return {};
    return uiStatus() == SJEnum::STATUS_EDIT_PHASE_1 ? startEvent() : current;
}

// Table C scores in seconds: decided by the start on course, else by the
// program's tables.
bool ShowJumpingThread::isTableCEntry() const
{
    // With a start present its flag decides alone, also when the answer is no. The tables are
    // asked only without one, as for a penalty entered while waiting, and one of the two being C
    // is enough.
    if (const EventPtr current = getCurrentStartEvent())
        return ShowJumpingResult::hasPhaseFlag(current);
    return m_prg
           && (m_prg->tableFISE() == QLatin1String("C") || m_prg->tableFISE2() == QLatin1String("C"));
}

// --- The quick entries ---

void ShowJumpingThread::onAddPenalty(double penalty, bool refused)
{
    // Every entry of the operator is in the log, taken or not.
    qCInfo(lcPrgs) << "Penalty entered:" << penalty << "refusal:" << refused;
    // Read once, before the write: the same value decides where the penalty goes and which branch
    // of afterPenalty follows, even if the status moves on in between.
    const SJEnum::Status current = status();
    // NaN compares unequal to 0.0 and so needs its own test; once added, it would turn the whole
    // sum into NaN. Negative values pass, which lets the operator take points back: 4 followed by
    // -4 leaves 0.
    if (!m_prg || current == SJEnum::RESET_STATE || penalty == 0.0 || std::isnan(penalty))
        return;
    if (isWaitingForStart(current)) {
        // No event is written here; entries add up in the trial state, so 4 and 4 wait as 8.
        updateTrial([penalty](TrialState& trial) { trial.pendingPenalty += penalty; });
    } else {
        const EventPtr target = entryTarget();
        if (!target)
            return;
        // The model is given the new sum, not the increment: a listed penalty of 4 and an entry of
        // 4 are written as 8. The old value comes from the stored copy, not from the target passed
        // in.
        const EventPtr stored = changeTrialStart(target, [penalty](const EventPtr& listed, auto& changes) {
            changes.penalty = PrgShowJumping::getEventPenalty(listed) + penalty;
        });
        // A refused write has told the operator; nothing is printed.
        if (!stored)
            return;
    }
    // Without an open race only the printed line is skipped; the entry is already taken and
    // afterPenalty still runs.
    const RunningRace* open = race();
    if (open) {
        const bool points = open->penaltyPointVisualizationMode() == P::PTS;
        const QString label = points ? tr(" Points   ") : tr(" Penalty  ");
        // Points are printed through the time format, so 4 points become the ticks of 4 seconds
        // and the suffix tells the two apart.
        const qint64 ticks = Utils::secondsToTicks(penalty);
        if (isTableCEntry())
            printEntry(refused, label, ticks, 's', uint(open->timePrecision()), open->isOnlySeconds());
        else
            printEntry(refused, label, ticks, 'p',
                       std::min(uint(open->timePrecision()), Utils::getPenaltyPrecision()), true);
    }
    afterPenalty(current);
}

void ShowJumpingThread::onAddTimeCorrection(int timeCorrection, bool refused)
{
    qCInfo(lcPrgs) << "Time correction entered:" << timeCorrection << "s, refusal:" << refused;
    const SJEnum::Status current = status();
    // In IDLE a correction is accepted only while phase 1 is being edited; afterTimeCorrection
    // relies on that and does not ask for the view again.
    const bool phase1View = current == SJEnum::IDLE && uiStatus() == SJEnum::STATUS_EDIT_PHASE_1;
    const bool taken = phase1View || current == SJEnum::BARRAGE_PAUSE || isOnCourse(current)
                       || current == SJEnum::HORSE_ARRIVED || current == SJEnum::RUNNING_STOPPED;
    if (!m_prg || !taken || timeCorrection == 0)
        return;
    // Widened before the multiplication, so that a large number of seconds cannot overflow int.
    const qint64 correction = qint64(timeCorrection) * TicksPerSecond;
    const EventPtr target = entryTarget();
    if (!target)
        return;
    // A start without a correction counts as 0, and the sum may become negative: 3 s followed by
    // -5 s is stored as -2 s.
    const EventPtr stored = changeTrialStart(target, [correction](const EventPtr& listed, auto& changes) {
        changes.timeCorrection = listed->TimeCorrection().value_or(0) + correction;
    });
    if (!stored)
        return;
    if (const RunningRace* open = race())
        printEntry(refused, tr(" T.Corr.  "), correction, 's', uint(open->timePrecision()), open->isOnlySeconds());
    // A trial beyond the time limit keeps its elimination: nothing to score.
    const EventPtr onCourse = getCurrentStartEvent();
    // The start is fetched again after the write. The correction itself stays stored and printed;
    // only the scoring below is left out.
    if (onCourse && onCourse->hasFlag(SJ_OVER_TIME_LIMIT_FLAG))
        return;
    afterTimeCorrection(current);
}

void ShowJumpingThread::loadPenaltyBoardTimer() const
{
    if (!m_prg || !m_prg->isShowPenaltyOnDisplayboard())
        return;
    // Without hooks, or with this one unset, the timer is not loaded and the entry goes on as
    // usual.
    if (const auto hooks = programWorkerHooks(); hooks && hooks->loadSoftwareTimer)
        hooks->loadSoftwareTimer(PenaltyBoardTimer, PenaltyBoardCount);
}

// Runs after the penalty is stored or added to the pending one, with the status read before that.
// The program must exist; onAddPenalty has checked it.
void ShowJumpingThread::afterPenalty(SJEnum::Status current)
{
    const bool boardsShowPenalty = m_prg->isShowPenaltyOnDisplayboard();
    const uint phase1Run = ShowJumpingRuns::fold(currentRun());
    // A copy taken after the entry, so the waiting branch below already sees the new pending sum.
    const TrialState trial = trialState();
    switch (current) {
    case SJEnum::IDLE: {
        // Outside the phase 1 view the entry has been stored and printed, and nothing further
        // follows.
        if (uiStatus() != SJEnum::STATUS_EDIT_PHASE_1)
            return;
        const EventPtr start = startEvent();
        sendRecord(start, '$');
        if (boardsShowPenalty) {
            sendBoardHeld();
            sendBoard(DisplayboardCommand::SHOW_JUMPING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::Half, 1, phase1Run);
            sendBoard(DisplayboardCommand::SHOW_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::Half, 1, phase1Run);
        }
        // The whole penalty of phase 1 decides, not the last entry: 4 ends the trial, while a
        // correction from 4 back to 0 only shows phase 1 again.
        if (m_prg->isDeletedAfterPhase1() && PrgShowJumping::getEventPenalty(start) > 0.0)
            endTrialAfterPhase1();
        else
            showPhase1Again(true);
        return;
    }
    case SJEnum::WAITING:
    case SJEnum::WAITING_NO_COUNTDOWN:
        // The published penalty includes the earlier one, the set penalty does not: 4 from before
        // and 8 pending are published as 12 and 8.
        publishPenalty(trial.previousPenalty + trial.pendingPenalty);
        publishSetPenalty(trial.pendingPenalty);
        sendBoard(DisplayboardCommand::SHOW_ATHLETE, P::QNO_LOGICAL_CHANNEL, Pauses::None);
        return;
    case SJEnum::BARRAGE_PAUSE:
        sendRecord(getCurrentStartEvent(), '$');
        loadPenaltyBoardTimer();
        // Scored before the board commands go out, since it renews the result and the current
        // penalty.
        recomputeCurrentTrial(current);
        if (boardsShowPenalty)
            sendBoard(DisplayboardCommand::SHOW_JUMPING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::Half);
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::Half, 1, phase1Run);
        refreshAfterEntry();
        // Comes last because ending the trial annuls the events of the current run and changes the
        // status that the steps above work with.
        if (m_prg->isDeletedAfterPhase1() && PrgShowJumping::getEventPenalty(startEvent()) > 0.0)
            endTrialAfterPhase1();
        return;
    case SJEnum::COUNTDOWN: {
        const double set = getSetPenalty(false, false);
        publishPenalty(set + trial.previousPenalty);
        publishSetPenalty(set);
        sendRecord(getCurrentStartEvent(), '$');
        loadPenaltyBoardTimer();
        return;
    }
    case SJEnum::COUNTDOWN_2: {
        const double set = getSetPenalty(true, false);
        // When points carry into phase 2, the total is built from its parts: 0 from before, 4 on
        // the phase 2 start and 4 carried from phase 1 are published as 8. A missing or annulled
        // phase 2 start adds 0. The carried part is the one showPhase1Again stores.
        if (m_prg->isTakePointForPhase2()) {
            const EventPtr phase2 = phase2StartEvent();
            const double phase2Penalty =
                phase2 && !phase2->hasFlag(ANN_FLAG) ? PrgShowJumping::getEventPenalty(phase2) : 0.0;
            publishPenalty(trial.previousPenalty + phase2Penalty + trial.carriedPhase1Penalty);
        } else {
            publishPenalty(set + trial.previousPenalty);
        }
        publishSetPenalty(set);
        sendRecord(getCurrentStartEvent(), '$');
        loadPenaltyBoardTimer();
        return;
    }
    case SJEnum::HORSE_RUNNING:
    case SJEnum::HORSE_RUNNING_1:
    case SJEnum::HORSE_RUNNING_2:
        // On course no result is computed here and no board command is sent directly; the record
        // goes out and the penalty timer is loaded.
        sendRecord(getCurrentStartEvent(), '$');
        loadPenaltyBoardTimer();
        return;
    case SJEnum::HORSE_ARRIVED:
        sendRecord(getCurrentStartEvent(), '$');
        loadPenaltyBoardTimer();
        // An arrived horse is ranked as well. RUNNING_STOPPED below scores without ranking and
        // keeps the returned penalty as the current one.
        recomputeFromStop(true);
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Zero);
        return;
    case SJEnum::RUNNING_STOPPED: {
        sendRecord(getCurrentStartEvent(), '$');
        setCurrentPenalty(recomputeFromStop(false));
        if (boardsShowPenalty) {
            sendBoard(DisplayboardCommand::SHOW_JUMPING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::Half);
            sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Zero);
        }
        return;
    }
    case SJEnum::COUNTDOWN_STOPPED: {
        // Scored against the present moment rather than against a stop event.
        qint64 now = 0;
        DateTime::getCurrentTicks(now);
        const double penalty = calcCurrentResult(now, false, nullptr);
        setCurrentPenalty(penalty);
        const EventPtr start = getCurrentStartEvent();
        sendRecord(start, '$');
        publishPenalty(penalty);
        publishSetPenalty(getSetPenalty(start && ShowJumpingRuns::isPhase2(uint(start->Run())), false));
        if (boardsShowPenalty) {
            sendBoard(DisplayboardCommand::SHOW_JUMPING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::Half);
            sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Zero);
        }
        return;
    }
    default: return;
    }
}

// Counterpart of afterPenalty for corrections. The on-course states reach the default branch:
// their correction is stored and printed, with no further step here.
void ShowJumpingThread::afterTimeCorrection(SJEnum::Status current)
{
    switch (current) {
    case SJEnum::IDLE:
        // Only a correction above 0 in total ends the trial: 3 s does, but 3 s taken back with -3
        // s gives 0 and shows phase 1 again.
        if (m_prg->isDeletedAfterPhase1() && startEvent() && startEvent()->TimeCorrection().value_or(0) > 0)
            endTrialAfterPhase1();
        else
            showPhase1Again(false);
        return;
    case SJEnum::BARRAGE_PAUSE:
        recomputeCurrentTrial(current);
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::Half, 1,
                  ShowJumpingRuns::fold(currentRun()));
        refreshAfterEntry();
        if (m_prg->isDeletedAfterPhase1() && startEvent() && startEvent()->TimeCorrection().value_or(0) > 0)
            endTrialAfterPhase1();
        return;
    case SJEnum::HORSE_ARRIVED:
        recomputeFromStop(true);
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Zero);
        return;
    case SJEnum::RUNNING_STOPPED:
        setCurrentPenalty(recomputeFromStop(false));
        sendBoard(DisplayboardCommand::SHOW_TIME, P::QSTOP, Pauses::Zero);
        return;
    default: return;
    }
}

void ShowJumpingThread::recomputeCurrentTrial(SJEnum::Status current)
{
    // Starts from bib and run and lets the scoring find the stop, for a trial whose stop is not at
    // hand. Unlike recomputeFromStop it neither shows the trial result nor ranks it.
    EventsListModelEx* model = events();
    const EventPtr onCourse = getCurrentStartEvent();
    if (!model || !onCourse)
        return;
    const uint run = uint(onCourse->Run());
    double penalty = 0.0;
    EventPtr start;
    const EventPtr stop = ShowJumpingResult(*model).calcRunResult(
        uint(onCourse->BibNumber()), run, P::QSTOP, EventPtr(), &m_result, true, nullptr, &penalty,
        m_prg->getAddPreviousRuns(run), false, current, false, nullptr, &start);
    followStoredEvents({start, stop});
    setCurrentPenalty(penalty);
}

double ShowJumpingThread::recomputeFromStop(bool rank)
{
    // Starts from the stop the worker holds, which is why bib, run and channel are passed as 0.
    // Returns the newly computed penalty, or 0 when there is no model or no stop.
    EventsListModelEx* model = events();
    EventPtr stop = stopEvent();
    if (!model || !stop)
        return 0.0;
    boost::optional<qint64> time;
    double penalty = 0.0;
    EventPtr start;
    const EventPtr found = ShowJumpingResult(*model).calcRunResult(
        0, 0, 0, stop, &m_result, true, &time, &penalty, m_prg->getAddPreviousRuns(uint(stop->Run())), false,
        status(), false, nullptr, &start);
    followStoredEvents({start});
    // Without a stop to score (taken back meanwhile) the last one stays.
    if (found) {
        stop = found;
        setStopEvent(stop);
    }
    showTrialResult(0, 0, 0, stop, m_result, penalty, time);
    if (rank)
        updateRank(m_result, stop, true);
    return penalty;
}

// The status display shows the new values at once: the refresh's memory
// would find nothing changed.
void ShowJumpingThread::refreshAfterEntry()
{
    forgetKeyRefresh();
    processKey(0, false, isAltPressed());
}

// --- Phase 1 corrected while phase 2 is the current run ---

void ShowJumpingThread::showPhase1Again(bool carryPenalty)
{
    EventsListModelEx* model = events();
    RunningRace* open = race();
    if (!model || !open)
        return;
    // A local result, so that the worker's own m_result is not overwritten by this look back at
    // phase 1.
    Result phase1;
    ShowJumpingResult(*model).calcShowJumpingResult(bibNumber(), currentRun(), &phase1);
    publishTime(phase1.phase1NetTime, boost::none);
    publishPenalty(phase1.phase1Penalty);
    publishSetPenalty(phase1.phase1EventPenalty);
    publishTimeCorrection(phase1.phase1TimeCorrection);
    // Only a penalty entry renews the carried value; a time correction passes false and leaves it
    // as it was. If the program takes no points into phase 2, 0 is stored, which also clears an
    // earlier value.
    if (carryPenalty) {
        const double carried = m_prg->isTakePointForPhase2() ? phase1.phase1Penalty.value_or(0.0) : 0.0;
        updateTrial([carried](TrialState& trial) { trial.carriedPhase1Penalty = carried; });
    }
    open->setRunningTimeFlag(true);
    sendBoard(DisplayboardCommand::START_RUNNING_TIME, P::QNO_LOGICAL_CHANNEL, Pauses::None);
    open->setRaceBoardFlag(true);
}

void ShowJumpingThread::printRunEndedAfterPhase1() const
{
    printLine(tr("Run ended") + QStringLiteral("\r\n"));
    printLine(tr("after phase 1") + QStringLiteral("\r\n"));
}

// The horse's phase 2 is taken back and its trial ends with phase 1.
void ShowJumpingThread::endTrialAfterPhase1()
{
    RunningRace* open = race();
    EventsListModelEx* model = events();
    if (!open || !model)
        return;
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    open->setRaceBoardFlag(false);
    publishTime(boost::none, boost::none);
    setStatus(SJEnum::IDLE, false, false);
    // Must run before the run number is folded below: the other way round it would annul the
    // events of phase 1, which have to survive.
    annulAllEvents(bibNumber(), currentRun());
    if (ShowJumpingRuns::isPhase2(currentRun()))
        open->setCurrentRun(ShowJumpingRuns::fold(currentRun()));
    // By now the current run is that of phase 1, so the filter reaches the horse's live events
    // there and leaves annulled ones without the flag.
    EventFilter filter;
    model->clearFilter(filter, false);
    filter.bibNumber = bibNumber();
    filter.run = currentRun();
    filter.nandMask = ANN_FLAG;
    EventStatus(*model).setAllFlags(filter, SJ_OUT_AFTER_PHASE1_FLAG, 0, boost::none);
    // The annulment and the new flag changed events the worker may hold, so fresh copies are read
    // for each of them.
    followStoredEvents({storedCopy(startEvent()), storedCopy(phase2StartEvent()), storedCopy(stopEvent())});
    printRunEndedAfterPhase1();
    // The status was IDLE while events were annulled and flagged; only now does the trial count as
    // arrived.
    setStatus(SJEnum::HORSE_ARRIVED, true, false);
    sendBoardHeld();
    // Leaves the phase 1 view, since entryTarget would otherwise keep sending entries to the phase
    // 1 start.
    setUiStatus(SJEnum::STATUS_DEFAULT);
    postCommand(RestoreRunCommand);
}

// --- The memo screen ---

EventPtr ShowJumpingThread::memoStart(const MemoTrial& trial) const
{
    EventsListModelEx* model = events();
    // A bib or run of 0 names no trial; the null result makes both memo setters return without a
    // change.
    if (!model || trial.bibNumber == 0 || trial.run == 0)
        return {};
    return EventSearch(*model, race()).findStart(QVariant(), trial.bibNumber, trial.run, EventPtr(), false, false,
                                                 nullptr, 0);
}

// The value replaces the stored one: 4 entered over 8 gives 4. Unlike in the quick entries, 0 is
// accepted and clears the penalty.
void ShowJumpingThread::memoSetPenalty(const MemoTrial& trial, double penalty)
{
    if (std::isnan(penalty))
        return;
    const EventPtr start = memoStart(trial);
    if (!start)
        return;
    const EventPtr stored =
        changeTrialStart(start, [penalty](const EventPtr&, auto& changes) { changes.penalty = penalty; });
    if (!stored)
        return;
    sendRecord(stored, '$');
    rescoreMemoTrial(trial);
}

void ShowJumpingThread::memoSetTimeCorrection(const MemoTrial& trial, int timeCorrection)
{
    const EventPtr start = memoStart(trial);
    if (!start)
        return;
    // Replaces the old correction instead of adding to it, so 0 takes it back.
    const qint64 correction = qint64(timeCorrection) * TicksPerSecond;
    const EventPtr stored = changeTrialStart(
        start, [correction](const EventPtr&, auto& changes) { changes.timeCorrection = correction; });
    if (!stored)
        return;
    rescoreMemoTrial(trial);
}

void ShowJumpingThread::rescoreMemoTrial(const MemoTrial& trial)
{
    EventsListModelEx* model = events();
    RunningRace* open = race();
    if (!model || !open || !m_prg)
        return;
    // Kept local because the memo trial may be another horse's than the one on course, whose
    // m_result must stay.
    Result result;
    EventPtr start;
    const EventPtr stop = ShowJumpingResult(*model).calcRunResult(
        trial.bibNumber, trial.run, P::QSTOP, EventPtr(), &result, true, nullptr, nullptr,
        m_prg->getAddPreviousRuns(trial.run), false, status(), false, nullptr, &start);
    followStoredEvents({start, stop});
    // The ranking is redone as a whole after the scoring and before the memo screen is told, so
    // that whoever answers the signal finds the new order.
    if (RankingsListModelEx* ranking = open->realTimeRankingModel())
        ranking->redoRanking(false, false);
    emit m_prg->memoDataChanged();
    sendRecord(stop, '@');
    printAllData(trial.bibNumber, trial.run);
}

} // namespace Kx::Qiv3::UI

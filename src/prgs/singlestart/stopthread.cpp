/*
 * Runs the finish side of a single-start race as a small state machine. A mailbox command sets the
 * athlete at the finish or takes an impulse and names a state; the state's handler then reviews a
 * stored finish, chooses the next athlete or redraws the finish area, and the redraw ends in IDLE.
 * The bib and run at the finish are also read by the user-interface thread, so paired changes are
 * made under the athlete mutex. The held start, its base time and the last lap share a second
 * mutex, and the finish under review has its own.
 */
#include "prgs/singlestart/stopthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "prgs/logcategories.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopimpulse.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"
#include "racedata/nexttoslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// The printer's line of a finish declared not arrived.

} // namespace

// The profile is built on the first call and then shared by reference. Its SIGNAL and SLOT entries
// are plain text to the compiler: after a rename the code still builds, and the connection fails
// only at run time.
const SingleStartWorker::Profile& StopThread::workerProfile()
{
    static const Profile profile{
        "StopThread",
        StopWorkerMailbox,
        1, // raw-event buffer
        {"txtStopNumber", "txtStopTime", "txtStopRun", "txtStopRank"},
        {SLOT(onStopNumberCheckFocus()), SLOT(onStopTimeCheckFocus()), SLOT(onStopRunCheckFocus())},
        Qt::QueuedConnection,
        SIEnum::STOP_EDIT_DISABLED,
        SIEnum::STATUS_STOP_SELECTED,
        29, // entry timer
        {NumberCommand, NumberEntryCommand, SettingsCommand, RefreshCommand, EventChangedCommand, NewEventCommand},
        {IDLE, NUMBER_ENTRY, EVENT_NUMBER_EDIT, NEXT_NUMBER, REFRESH},
        true, // an unknown state refreshes
        true, // entry timer stopped when idle
        false, // entry timer stopped on quit
        {{SIGNAL(stopRunChanged(QString)), Qt::AutoConnection},
         {SIGNAL(stopNumberChanged(QString)), Qt::AutoConnection},
         {SIGNAL(stopTimeChanged(QString, QString)), Qt::QueuedConnection},
         {SIGNAL(stopRankChanged(QString)), Qt::AutoConnection},
         {SIGNAL(stopGroupLabelVisibleChanged(bool)), Qt::AutoConnection},
         {SIGNAL(noTotalVisibleChanged(bool)), Qt::AutoConnection},
         {SIGNAL(uiStatusChanged(SIEnum::UiStatus)), Qt::AutoConnection},
         {SIGNAL(uiStatusRefresh()), Qt::AutoConnection},
         {SIGNAL(runningListChanged(QString)), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStopNumber()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStopRun()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStopTime()), Qt::AutoConnection}},
        {{{SIEnum::STATUS_STOP_NUMBER_EDIT, SIEnum::STATUS_STOP_NUMBER_NO_TIME_EDIT}, "forceFocusTxtStopNumber"},
         {{SIEnum::STATUS_STOP_TIME_EDIT, SIEnum::STATUS_STOP_TIME_EDIT_NO_EVENT}, "forceFocusTxtStopTime"},
         {{SIEnum::STATUS_STOP_RUN_EDIT, SIEnum::STATUS_STOP_RUN_NO_TIME_EDIT}, "forceFocusTxtStopRun"}},
        "********~StopThread********"};
    return profile;
}

StopThread::StopThread(PrgSingleStart* program, QObject* form, QObject* parent)
    : SingleStartWorker(workerProfile(), program, form, parent)
{
    // Called from this body, where virtual calls already reach the overrides of this class; inside
    // the base constructor they would not.
    construct();
}

StopThread::~StopThread() = default;

// The numbers travel as qint64 and are cast back to uint on loading. The functions capture this
// worker, so the list must not outlive it.
QVector<SingleStartWorker::SavedNumber> StopThread::savedNumbers()
{
    return {
        {"StopNumber", false, 0, [this] { return qint64(stopNumber()); }, [this](qint64 v) { setStopNumber(uint(v)); }},
        {"StopGroupNumber", false, 0, [this] { return qint64(stopGroupNumber()); },
         [this](qint64 v) { setStopGroupNumber(uint(v)); }},
        {"CurrentStopRun", false, 1, [this] { return qint64(stopRun()); }, [this](qint64 v) { setStopRun(uint(v)); }},
    };
}

// Both signals renew the list text, but only a change of the next at the finish can also post a
// refresh; a swap of items changes just the order shown. Without the list model there is nothing
// to connect.
void StopThread::makeExtraConnection()
{
    if (NextTosListModelEx* nextTo = raceObjects().nextTo) {
        recordConnection(connect(nextTo, &NextTosListModelEx::isNextToStopChanged, this,
                                 &StopThread::onFinishListChanged));
        recordConnection(connect(nextTo, &NextTosListModelEx::itemsSwapped, this, &StopThread::onRunningListChanged));
    }
}

void StopThread::finishConstruction()
{
    onRunningListChanged();
    const QSharedPointer<RunningRace> open = race();
    // Only a recalled race brings its saved numbers back; with any other race, or none, the worker
    // keeps the numbers it was constructed with.
    if (!open || open->isNewRace() != Qiv3Enum::RECALLED_RACE)
        return;
    loadSavedNumbers();
    // Must follow the loading, because the label's visibility is derived from the group number
    // just restored.
    emit stopGroupLabelVisibleChanged(stopGroupNumber() != 0);
}

void StopThread::onRunningListChanged()
{
    const NextTosListModelEx* nextTo = raceObjects().nextTo;
    // Without a list model an empty text is sent, so that an old list does not stay on the screen.
    emit runningListChanged(nextTo ? nextTo->getNextStopBibNumbers(RunningListLength) : QString());
}

// Semi-automatic skipping rules the search out: there a bib at the finish is what makes
// storesImpulses() true, so a bib filled in by the search would switch storing on. A true result
// also guarantees a program, and the callers use program() unchecked on the strength of it.
bool StopThread::searchesNextAthlete() const
{
    return program() && program()->isStopAutoSearch() && program()->autoSkip() != SIEnum::SKIP_SEMIAUTO;
}

// The finish list is computed apart from the start that changes it: an
// athlete who starts while nobody is expected at the finish reaches the
// list after the start worker has told this worker. Without a look at the
// list then, his finish would be stored without his number.
void StopThread::onFinishListChanged()
{
    onRunningListChanged();
    // Only an idle worker with neither bib nor group gets the refresh; an athlete or group already
    // at the finish is not disturbed by a change of the list. The refresh goes through the mailbox
    // and so takes its turn among the other commands.
    if (stopNumber() == 0 && stopGroupNumber() == 0 && !isGroupMode() && searchesNextAthlete()
        && workerState() == IDLE)
        postToOwnMailbox(RefreshCommand);
}

void StopThread::reinitialise()
{
    // The run of a held start wins over the race's current run, and with neither the run stays as
    // it is. With a start of run 2 held while the race stands at run 3, the finish is set to run
    // 2.
    const EventPtr start = startEvent();
    if (start)
        setStopRun(uint(start->Run()));
    else if (const uint current = raceCurrentRun(); current != 0)
        setStopRun(current);
    emit stopNumberChanged(QString::number(stopNumber()));
    postToOwnMailbox(RefreshCommand);
}

// --- Accessors of the review ---

StopThread::EventPtr StopThread::finishUnderReview() const
{
    // The lock covers the copying of the pointer, not the event behind it.
    QMutexLocker lock(&m_reviewMutex);
    return m_finishUnderReview;
}

void StopThread::setFinishUnderReview(const EventPtr& event)
{
    QMutexLocker lock(&m_reviewMutex);
    m_finishUnderReview = event;
}

void StopThread::goToState(int state)
{
    // The old state must be saved before it is overwritten. Going to the state already held makes
    // previous and current equal, which runEventNumberEdit() reads as a repeated review. Code that
    // has to keep the previous state calls setWorkerState() directly.
    setPreviousState(workerState());
    setWorkerState(state);
}

StopThread::EventPtr StopThread::stopOf(uint bibNumber, uint run, qint64 nandMask) const
{
    // Bib 0 means nobody at the finish, so it counts as not finished without a search. Most
    // callers only ask whether there is a result, that is, whether the athlete already has a
    // finish in this run.
    if (bibNumber == 0)
        return {};
    return findChannelEvent(bibNumber, run, Qiv3Enum::QSTOP, nandMask);
}

// Not the opposite of storesImpulses(): in semi-automatic skipping with bib 0 both are false. The
// impulse is then still offered to the start light, and a bib it carries can turn storesImpulses()
// true before that is asked.
bool StopThread::skipsEveryImpulse() const
{
    if (!program())
        return false;
    const SIEnum::SkipMode mode = program()->autoSkip();
    return mode == SIEnum::SKIP_AUTO || mode == SIEnum::SKIP_ALL || program()->isInEdit();
}

bool StopThread::storesImpulses() const
{
    // Without a program impulses are stored and not skipped, so no finish is lost for want of a
    // setting.
    if (!program())
        return true;
    const SIEnum::SkipMode mode = program()->autoSkip();
    return !program()->isInEdit()
           && (mode == SIEnum::NO_AUTOSKIP || (mode == SIEnum::SKIP_SEMIAUTO && stopNumber() != 0));
}

bool StopThread::isStopBufferEmpty() const
{
    return !RawEventsListModel::bufferHasEvents(profile().rawEventBuffer);
}

// --- The running time of the athlete on course ---

bool StopThread::isRunningTimeRefreshActive()
{
    return isCyclicEventActive(RunningTimeCyclicSlot);
}

// Stopping waits for a refresh pass under way, and the pass hands its text
// to the user-interface thread before it ends: the time field written after
// this returns receives its text after the pass's.
void StopThread::stopRunningTimeRefresh() const
{
    if (const auto hooks = applicationHooks(); hooks && hooks->stopCyclicEvent)
        hooks->stopCyclicEvent(RunningTimeCyclicSlot);
}

void StopThread::startRunningTimeRefresh() const
{
    if (const auto hooks = applicationHooks(); hooks && hooks->enableRunningTime)
        hooks->enableRunningTime(int(boardDisplayMode()));
    // The race's flag is raised even when there is no hook to start the refresh. StopImpulse
    // lowers it again when a radio impulse is let through.
    if (const QSharedPointer<RunningRace> open = race())
        open->setRunningTimeFlag(true);
}

// --- Start of processing and the commands ---

void StopThread::startProcessing()
{
    qCDebug(lcPrgs) << "********StopThread process********";
    setWorkerState(IDLE);
    setPreviousState(IDLE);
    const EventPtr start = startEvent();
    // Without a race run each athlete runs his own: the run kept stays.
    if (start)
        setStopRun(uint(start->Run()));
    else if (const uint current = raceCurrentRun(); current != 0)
        setStopRun(current);
    selectAthlete(stopNumber(), stopRun(), false, true);
    // If the athlete at the finish already has his finish, the worker begins by looking for the
    // next one. The state is set directly, so the previous state stays IDLE.
    if (stopOf(stopNumber(), stopRun(), EDIT_EXCLUDED_FLAGS))
        setWorkerState(NEXT_NUMBER);
}

void StopThread::handleCommand(const MailboxCommand& command)
{
    // A pending key or a same-number confirmation belongs to what was shown before this command;
    // both are dropped before the dispatch so that they cannot act on the event it brings.
    setPreviousState(IDLE);
    clearPendingKey();
    setIsSameNumberConfirmed(false);
    SingleStartWorker::handleCommand(command);
}

void StopThread::handleNumber(const MailboxCommand& command)
{
    const auto data = command.a.value<QSharedPointer<SetData>>();
    // A command without a bib is ignored, whereas bib 0 is a real value that empties the finish.
    if (!data || !data->bibNumber)
        return;
    const uint bib = *data->bibNumber;
    if (bib == 0) {
        setStopNumber(0);
    } else {
        // Without a run in the command the run at the finish applies: bib 12 sent while run 2 is
        // set is checked as 12 in run 2. If he already has a finish there, the command ends
        // without any change or refresh.
        const uint run = data->run.value_or(stopRun());
        if (stopOf(bib, run, VOID_EVENT_FLAGS))
            return;
        // Bib and run change together, so declareDNF(), which reads both under this mutex, cannot
        // pair the new bib with the old run. The lock ends with this block, before the refresh.
        QMutexLocker lock(athleteMutex());
        setStopNumber(bib);
        if (data->run)
            setStopRun(*data->run);
    }
    refreshAthleteAtFinish(true);
}

void StopThread::handleNewEvent()
{
    // The helper lives for one call and holds only a reference to this worker, so whatever must
    // last until the next impulse is kept here.
    StopImpulse(*this).handleNewEvent();
}

void StopThread::handleRefresh()
{
    refreshAthleteAtFinish(false);
}

void StopThread::refreshAthleteAtFinish(bool isNumberCommand)
{
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(stopNumber(), stopRun());
    // A group has no single start or finish to check, so the athlete checks and the running time
    // are passed over.
    if (stopGroupNumber() != 0) {
        goToState(REFRESH);
        return;
    }
    const uint bib = stopNumber();
    const EventPtr start = findChannelEvent(bib, stopRun(), Qiv3Enum::QSTART, VOID_EVENT_FLAGS);
    const bool hasFinished = bool(stopOf(bib, stopRun(), VOID_EVENT_FLAGS));
    const bool isNotStarted = start && start->hasFlag(NP_FLAG);
    // Without a usable start the athlete leaves the finish if he is marked NP or already has a
    // finish. If he has neither start nor finish, a typed number stays and only its result is
    // cleared, while a plain refresh changes nothing. With a usable start, only a plain refresh
    // removes a finished athlete; handleNumber() has already turned finished bibs away.
    if (!start || isNotStarted) {
        if (isNotStarted || hasFinished)
            resetAthlete();
        else if (isNumberCommand)
            clearResult(bib);
    } else if (!isNumberCommand && hasFinished) {
        resetAthlete();
    }
    if (searchesNextAthlete())
        followStartWorkerAthlete();
    else
        goToState(REFRESH);
    // Comes last, because it looks up the start of whichever athlete the steps above have left at
    // the finish.
    renewRunningTime();
}

// With automatic search: the athlete at the finish, or the next one; the
// first board follows the athlete the start worker expects.
void StopThread::followStartWorkerAthlete()
{
    const FinishEntry first = firstFinishEntry();
    goToState(stopNumber() != 0 ? REFRESH : NEXT_NUMBER);
    const StartThread* start = program()->startThread();
    if (!start)
        return;
    const uint startBib = start->startNumber();
    const uint startRun = start->startRun();
    // The finish, the start worker and the head of the finish list all name the same athlete, for
    // instance bib 12. The worker then chooses anew, and clearing the last finished number makes
    // that search begin from 0 and not from an earlier finisher.
    if (stopNumber() == startBib && stopRun() == startRun && first.bibNumber == startBib) {
        goToState(NEXT_NUMBER);
        setLastFinishedNumber(0);
        return;
    }
    BoardOutput* board = raceObjects().displayboard;
    if (!board)
        return;
    const BoardOutput::BoardAthlete held = board->boardAthlete();
    // The board is touched only while it holds the athlete the start worker expects.
    if (!held.bibNumber || *held.bibNumber != startBib)
        return;
    const DisplayboardCommand last = board->currentCommand(0);
    BoardOutput::QueuesLocker lock(board, 0);
    // A time running for someone else, or for another run, is stopped first. If the last command
    // was for bib 7 in run 1 and bib 12 is expected, a stop for run 1 goes in before the start for
    // 12; if it was already for 12 in the same run, only the start is queued. One lock keeps the
    // pair together.
    if (last.code != 0 && (last.bibNumber != boost::optional<uint>(startBib) || last.run != startRun))
        queueBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, boost::none, last.run,
                          Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(Qiv3Enum::NO_DISPLAY_MODE));
    queueBoardCommand(DisplayboardCommand::START_RUNNING_TIME, startBib, startRun, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                      boardDisplayMode());
}

// The running time shown follows the athlete's start (and the total of his
// earlier runs) when either changed.
void StopThread::renewRunningTime()
{
    EventsListModelEx* events = raceObjects().events;
    if (!events || !isRunningTimeRefreshActive() || isGroupMode())
        return;
    const uint bib = stopNumber();
    const uint run = stopRun();
    boost::optional<qint64> baseTime;
    const EventPtr start = events->findValidStart(bib, run, EventPtr(), &baseTime, false, false, nullptr, boost::none);
    const EventPtr held = startEvent();
    // Starts are compared by their id, and two missing starts count as the same. An unchanged
    // start with a new base time still goes on to the renewal.
    const bool isSameStart = (start && held) ? start->idEvent() == held->idEvent() : !start && !held;
    if (isSameStart && baseTime == startBaseTime())
        return;
    // The refresh is stopped before start and base time are exchanged, so that no pass is under
    // way while they change.
    stopRunningTimeRefresh();
    setStart(start, baseTime);
    // Run 1 has no earlier runs to add up, so a missing base time matters only from run 2 on.
    if (!baseTime && boardDisplayMode() == uint(Qiv3Enum::SHOW_TOTAL) && run > 1)
        emit noTotalVisibleChanged(true);
    // A waiting impulse may end this running time at once, so the refresh stays stopped for it. If
    // every impulse is skipped, none of them can, and the time is started again.
    if (!isStopBufferEmpty() && !skipsEveryImpulse())
        return;
    if (BoardOutput* board = raceObjects().displayboard; board && boardHoldsNoneOr(bib)) {
        {
            // The stop for the run last on the board and the start for this athlete are queued
            // under one lock; the inner block releases it before the race's flag is set.
            BoardOutput::QueuesLocker lock(board, 0);
            queueBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, boost::none, lastBoardRun(),
                              Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(Qiv3Enum::NO_DISPLAY_MODE));
            queueBoardCommand(DisplayboardCommand::START_RUNNING_TIME, bib, run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                              boardDisplayMode());
        }
        if (const QSharedPointer<RunningRace> open = race())
            open->setRaceBoardFlag(true);
    }
    startRunningTimeRefresh();
}

void StopThread::handleNumberEntry()
{
    goToState(NUMBER_ENTRY);
}

void StopThread::handleSettingsChanged()
{
    const uint current = raceCurrentRun();
    // A held start ties the finish to its own run. Without one, a race moved from run 1 to run 2
    // takes the finish along and clears the bib, which belonged to run 1. A current run of 0 means
    // no race run and changes nothing.
    if (!startEvent() && current != 0 && current != stopRun()) {
        QMutexLocker lock(athleteMutex());
        setStopRun(current);
        setStopNumber(0);
    }
    goToState(NEXT_NUMBER);
}

void StopThread::handleEventChanged(const MailboxCommand& command)
{
    const auto data = command.a.value<QSharedPointer<SetData>>();
    // declareDNF() posts this command without data, and this branch is where it arrives: the
    // worker then chooses the next athlete.
    if (!data || !data->bibNumber) {
        goToState(NEXT_NUMBER);
        return;
    }
    const uint bib = *data->bibNumber;
    const uint run = data->run.value_or(stopRun());
    EventPtr stop;
    // Only a finish of the athlete now at the finish is taken over. For another athlete, or when
    // his finish is no longer found, a refresh is enough.
    if (bib == stopNumber() && run == stopRun())
        stop = stopOf(bib, run, VOID_EVENT_FLAGS);
    if (!stop) {
        postToOwnMailbox(RefreshCommand);
        return;
    }
    takeFinishedAthlete(stop);
}

void StopThread::takeFinishedAthlete(EventPtr& stop)
{
    const uint bib = uint(stop->BibNumber());
    const uint run = uint(stop->Run());
    clearCurrentEvent();
    goToState(NEXT_NUMBER);
    // chooseNextAthlete() starts its search from this number on the next turn.
    setLastFinishedNumber(bib);
    // A finish flagged NP or NA has no time to show; it is taken out of the ranking and off the
    // board below.
    if (!stop->hasFlag(NP_FLAG) && !stop->hasFlag(NA_FLAG)) {
        EventTimes result;
        showStopEvent(stop, result);
        return;
    }
    // The ranking page's model may be filtered to anything: the real-time
    // ranking is the one that holds every finish.
    purgeRanking(bib, run);
    dropBoardCommands(bib, run);
    queueBoardCommand(DisplayboardCommand::CLEAR_ATHLETE, 0U, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                      uint(Qiv3Enum::NO_DISPLAY_MODE));
    resetAthlete();
    // The test uses the bib copied at the top, while the refresh reads the number left after the
    // reset, so the board changes from the old athlete to the current one.
    if (boardHoldsNoneOr(bib) || boardHoldsNoneOr(0))
        if (BoardOutput* board = raceObjects().displayboard)
            board->refreshAthlete(stopNumber(), stopRun());
}

// --- The states ---

void StopThread::runState(int state)
{
    // Each call runs one state once, and its handler names the state for the next turn. A state
    // not listed here falls back to a refresh, which leads to IDLE.
    switch (state) {
    case NUMBER_ENTRY:
        runNumberEntry();
        break;
    case EVENT_NUMBER_EDIT:
        runEventNumberEdit();
        break;
    case NEXT_NUMBER:
        chooseNextAthlete();
        break;
    case REFRESH:
        refreshFinishArea();
        break;
    default:
        goToState(REFRESH);
        break;
    }
}

void StopThread::runEventNumberEdit()
{
    Q_ASSERT(QThread::currentThread() == thread());
    EventPtr event = finishUnderReview();
    EventTimes result;
    if (!showStopEvent(event, result)) {
        // Nothing to review: the previous state stays as it was.
        setWorkerState(REFRESH);
        return;
    }
    takeTypedKeyBeforeEntry();
    const bool isFirstReview = previousState() != EVENT_NUMBER_EDIT;
    const bool isTimed = program() && (program()->isFastEditActive() || program()->isStopAutoStore());
    // The time limit applies only to the first review of a finish that has a bib; a finish without
    // one waits for the operator. isTimed is true only with a program, so program() can be used
    // here.
    setEntryTimeout(isFirstReview && event && event->BibNumber() != 0 && isTimed
                         ? boost::optional<uint>(program()->stopEditTime())
                         : boost::none);
    // Cleared right before the review, because a value left from an earlier finish would keep this
    // one's run from being taken over below.
    m_isMovedIntoNextRun = false;
    const EventPtr reviewed = reviewStopEvent(event, result, NEXT_NUMBER);
    // A null result is stored as well, so that a finish which has been dealt with is not reviewed
    // again.
    setFinishUnderReview(reviewed);
    if (!reviewed)
        return;
    const uint bib = uint(reviewed->BibNumber());
    if (workerState() == NEXT_NUMBER)
        setLastFinishedNumber(bib);
    QMutexLocker lock(athleteMutex());
    // An athlete the review moved on into his next run stays there: the
    // finish's run would take him back to the run he just finished.
    if (raceCurrentRun() == 0 && reviewed->Run() != 0 && !m_isMovedIntoNextRun) {
        setStopRun(uint(reviewed->Run()));
        showStopRun(stopRun());
    }
    setStopNumber(bib);
}

void StopThread::chooseNextAthlete()
{
    if (searchesNextAthlete()) {
        const uint last = lastFinishedNumber();
        const StartThread* start = program()->startThread();
        // The search direction turns round when the athlete at the finish is also the one at the
        // start.
        const bool backward = stopNumber() != 0 && start && stopNumber() == start->startNumber();
        FinishEntry found = finishEntryNextTo(last, stopRun(), backward);
        // The other direction is tried only from a known finisher: with 7 finished last and nobody
        // found on one side of 7, the other side is searched before giving up.
        if (found.bibNumber == 0 && last != 0)
            found = finishEntryNextTo(last, stopRun(), !backward);
        // The number serves one choice only; it is cleared after both searches have used it.
        setLastFinishedNumber(0);
        if (found.bibNumber != 0) {
            QMutexLocker lock(athleteMutex());
            setStopNumber(found.bibNumber);
            setStopRun(found.run);
        } else if (stopOf(stopNumber(), stopRun(), VOID_EVENT_FLAGS)) {
            resetAthlete();
        } else {
            // Nobody else was found and this athlete has not finished: he stays at the finish and
            // only the board is cleared.
            queueBoardCommand(DisplayboardCommand::CLEAR, 0U, stopRun(), Qiv3Enum::QNO_LOGICAL_CHANNEL,
                              uint(Qiv3Enum::NO_DISPLAY_MODE));
        }
    } else if (stopNumber() != 0) {
        if (stopOf(stopNumber(), stopRun(), VOID_EVENT_FLAGS))
            resetAthlete();
        else
            clearResult(stopNumber());
    } else if (stopGroupNumber() == 0) {
        resetAthlete();
        if (raceCurrentRun() == 0) {
            const FinishEntry first = firstFinishEntry();
            // With no race run the run follows the first athlete in the finish list; an empty
            // list, or an entry with run 0, gives run 1.
            setStopRun(first.bibNumber != 0 && first.run != 0 ? first.run : 1);
        }
    }
    // A group at the finish without a number stays as it is.
    goToState(REFRESH);
}

void StopThread::refreshFinishArea()
{
    // A bib takes precedence over the group: the group is selected only while no single athlete
    // has been named.
    if (isGroupMode() && stopGroupNumber() != 0 && stopNumber() == 0)
        selectGroup(stopGroupNumber(), stopRun(), true);
    else
        selectAthlete(stopNumber(), stopRun(), true, true);
    // Finishes in a burst are stored first; the status follows the last.
    if (storesImpulses() && !isStopBufferEmpty()) {
        goToState(IDLE);
        return;
    }
    const SIEnum::EditStatus status = editStatus();
    // The status is set before the signals go out, so a receiver that asks for it gets the new
    // one.
    setUiStatus(SIEnum::STATUS_STOP_SELECTED);
    if (status == SIEnum::STOP_EDIT_ACTIVE || status == SIEnum::STOP_EDIT_ENABLED) {
        emit uiStatusChanged(SIEnum::STATUS_STOP_SELECTED);
        emit editStatusChanged(SIEnum::STOP_EDIT_ENABLED);
    } else {
        if (status == SIEnum::STOP_EDIT_SUSPENDED)
            emit editStatusChanged(SIEnum::STOP_EDIT_DISABLED);
        emit uiStatusRefresh();
    }
    goToState(IDLE);
}

// --- Not arrived, skip and the fields' focus (user-interface thread) ---

void StopThread::declareDNF()
{
    const SIEnum::EditStatus status = editStatus();
    // While an entry is active or suspended the operator is in the middle of an edit, and the
    // request is ignored.
    if (status != SIEnum::STOP_EDIT_DISABLED && status != SIEnum::STOP_EDIT_ENABLED)
        return;
    EventsListModelEx* events = raceObjects().events;
    uint bib = 0;
    uint run = 0;
    {
        // Bib and run are copied as a pair; the lock is released before the event is searched,
        // stored and printed.
        QMutexLocker lock(athleteMutex());
        bib = stopNumber();
        run = stopRun();
    }
    if (!events || bib == 0 || stopOf(bib, run, IGNORED_START_FLAGS))
        return;
    const EventPtr stored =
        events->store(boost::none, bib, run, Qiv3Enum::QSTOP, 0, DateTime::getDateTime(), NA_FLAG | STOP_BIT_FLAG);
    // Sending, printing and clearing wait for a successful store, so a failed one leaves the
    // athlete at the finish.
    if (!stored)
        return;
    sendEvent(stored, 'A');
    printEvent(stored, PrintOutput::NotFinishedKind, false);
    queueBoardCommand(DisplayboardCommand::CLEAR_ATHLETE, 0U, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                      uint(Qiv3Enum::NO_DISPLAY_MODE));
    resetAthlete();
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(stopNumber(), stopRun());
    // The choice of the next athlete is left to the worker's own loop, which receives this command
    // without data.
    postToOwnMailbox(EventChangedCommand);
}

void StopThread::skipEvent()
{
    requestSkip(Qiv3Enum::QKEY_F);
}

void StopThread::onStopNumberCheckFocus()
{
    touchNumberField();
}

void StopThread::onStopRunCheckFocus()
{
    touchRunField();
}

void StopThread::onStopTimeCheckFocus()
{
    touchTimeField();
}

Entities::EntityPtr<Entities::Event> StopThread::currentEvent() const
{
    QMutexLocker lock(&m_athleteMutex);
    return m_currentEvent;
}

Entities::EntityPtr<Entities::Event> StopThread::startEvent() const
{
    QMutexLocker lock(&m_startMutex);
    return m_startEvent;
}

boost::optional<qint64> StopThread::startBaseTime() const
{
    // The start and its base time are read under separate locks, so two calls in a row can fall on
    // either side of a setStart().
    QMutexLocker lock(&m_startMutex);
    return m_startBaseTime;
}

namespace {

bool isOfAthlete(const Entities::EntityPtr<Entities::Event>& event, uint bibNumber, uint run)
{
    // A null event belongs to no athlete, so callers need no check of their own.
    return event && uint(event->BibNumber()) == bibNumber && uint(event->Run()) == run;
}

} // namespace

void StopThread::setStart(const Entities::EntityPtr<Entities::Event>& event, const boost::optional<qint64>& baseTime)
{
    QMutexLocker lock(&m_startMutex);
    m_startEvent = event;
    m_startBaseTime = baseTime;
    // A lap is kept only while the start is of the same bib and run: a lap of 12 in run 1 is
    // dropped when 12 starts run 2, and also when the start is removed.
    if (m_lastLapEvent && !isOfAthlete(event, uint(m_lastLapEvent->BibNumber()), uint(m_lastLapEvent->Run())))
        m_lastLapEvent = Entities::EntityPtr<Entities::Event>();
}

void StopThread::holdLastLapOf(uint bibNumber, uint run)
{
    const EventsListModelEx* events = raceObjects().events;
    if (!events || bibNumber == 0 || isGroupMode())
        return;
    const EventPtr lap = events->searchMaxLogicChLap(bibNumber, run, 0, EDIT_EXCLUDED_FLAGS);
    QMutexLocker lock(&m_startMutex);
    // The search runs without the lock, so the start may have changed meanwhile; the lap is kept
    // only if it still fits. A search without a result clears the old lap.
    if (isOfAthlete(m_startEvent, bibNumber, run))
        m_lastLapEvent = lap;
}

bool StopThread::computeResult(uint bibNumber, uint run, EventTimes* /*result*/)
{
    QMutexLocker lock(&m_resultMutex);
    m_resultRequests.append(ResultRequest{bibNumber, run});
    return false;
}

QVector<StopThread::ResultRequest> StopThread::resultRequests() const
{
    QMutexLocker lock(&m_resultMutex);
    // The caller receives a copy, which requests added later do not change.
    return m_resultRequests;
}

} // namespace Kx::Qiv3::UI

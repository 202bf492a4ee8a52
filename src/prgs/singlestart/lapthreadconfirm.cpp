// The lap worker's confirmation of a stored lap impulse: the lap shown on
// the lap line and the first board, its number confirmed automatically or
// by the operator, the keys of the number entry, and the lap that completes
// an athlete's lap count turned into his finish. Everything runs on the
// worker's thread; no lock is held across an entry, a box or a wait.
#include "prgs/singlestart/lapthread.h"

#include "core/entities/event.h"
#include "core/entities/nextto.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/nexttoslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

constexpr uint QGeneric = Qiv3Enum::QLAP_GENERIC;
constexpr uint QStop = Qiv3Enum::QSTOP;
constexpr uint AnyChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
constexpr uint NoMode = Qiv3Enum::NO_DISPLAY_MODE;

using Keys = WorkerKeypad;
// The keys A to F of the device that end the lap number entry as well.
constexpr quint64 LetterKeys = WorkerKeys::Letters | Keys::keyBits({TimeEntry::BitF11});
constexpr quint64 LapNumberKeys = WorkerKeys::NumberEntry | LetterKeys;
// The information bar's colour of the generic lap's messages.
const char* const GenericLapMessageColour = "#007743";
constexpr int GenericLapMessageMs = 3000;

} // namespace

// --- The lap event the two states confirm ---

LapThread::EventPtr LapThread::currentLapEvent() const
{
    QMutexLocker lock(&m_lapEventMutex);
    return m_currentLapEvent;
}

void LapThread::setCurrentLapEvent(const EventPtr& event)
{
    QMutexLocker lock(&m_lapEventMutex);
    m_currentLapEvent = event;
}

// --- AUTO_LAP and MANUAL_LAP ---

void LapThread::runAutoLap()
{
    Q_ASSERT(QThread::currentThread() == thread());
    EventPtr event = currentLapEvent();
    if (!hasLapToConfirm(event))
        return;
    if (event->BibNumber() == 0 && uint(event->LogicalChannel()) != QGeneric)
        takeExpectedAthlete(event, false);
    showLap(event, m_currentResult, AUTO_LAP);
    takeTypedKeyBeforeEntry();
    EventPtr confirmed = confirmLap(event, m_currentResult, boost::none, AUTO_LAP, NEXT_NUMBER);
    setCurrentLapEvent(confirmed);
    if (workerState() == REFRESH && confirmed && Entities::isStopEvent(*confirmed))
        setWorkerState(NEXT_NUMBER);
}

void LapThread::runManualLap()
{
    Q_ASSERT(QThread::currentThread() == thread());
    EventPtr event = currentLapEvent();
    if (!hasLapToConfirm(event))
        return;
    // A generic lap numbered on this turn goes back to generic when the
    // operator leaves it without taking the lap.
    const bool isGenericNumbered = event->BibNumber() != 0 && uint(event->LogicalChannel()) == QGeneric;
    if (isGenericNumbered)
        numberGenericLap(event);
    else if (event->BibNumber() == 0 && program() && program()->isLapAutoSearch())
        takeExpectedAthlete(event, true);
    showLap(event, m_currentResult, MANUAL_LAP);
    boost::optional<uint> autoStoreTime;
    const bool storesByItself = isFastEdit() || (program() && program()->isLapAutoStore());
    if (previousState() != MANUAL_LAP && event->BibNumber() != 0 && storesByItself)
        autoStoreTime = program() ? program()->lapEditTime() : 0u;
    takeTypedKeyBeforeEntry();
    const uint channelBefore = uint(event->LogicalChannel());
    EventPtr confirmed = confirmLap(event, m_currentResult, autoStoreTime, MANUAL_LAP, NEXT_NUMBER);
    setCurrentLapEvent(confirmed);
    if (!confirmed) {
        if (isGroupMode())
            endLapTimeNow();
        return;
    }
    if (workerState() == MANUAL_LAP && confirmed->BibNumber() != 0 && isGenericNumbered
        && uint(confirmed->LogicalChannel()) == channelBefore)
        makeGenericAgain(confirmed, channelBefore);
    if (workerState() == REFRESH && Entities::isStopEvent(*confirmed))
        setWorkerState(NEXT_NUMBER);
    setLapNumber(uint(confirmed->BibNumber()));
    if (workerState() == REFRESH || workerState() == NEXT_NUMBER) {
        const bool waitsForNext = program() && !program()->isLapAutoSearch() && !isLapBufferEmpty();
        const bool isSemiAutomatic = program() && program()->autoSkip() == SIEnum::SKIP_SEMIAUTO;
        if (isGroupMode() || waitsForNext || isSemiAutomatic)
            endLapTimeNow();
    }
}

// A lap whose store failed, or one on no channel, has nothing to confirm:
// the state would otherwise be met again on every turn.
bool LapThread::hasLapToConfirm(const EventPtr& event)
{
    if (event && event->LogicalChannel() != 0)
        return true;
    goToState(REFRESH);
    return false;
}

void LapThread::endLapTimeNow()
{
    if (!endHeldLapTime())
        lapTimeDisplayTimerEnd();
}

// The athlete the next-to list expects next on the lap's channel; in
// manual mode only one who has not passed there yet in the lap's run.
void LapThread::takeExpectedAthlete(EventPtr& event, bool isManual)
{
    NextTosListModelEx* nextTo = raceObjects().nextTo;
    EventsListModelEx* events = raceObjects().events;
    if (!nextTo || !events)
        return;
    const uint channel = uint(event->LogicalChannel());
    const auto expected = nextTo->getNextTo(channel, isManual, boost::none, boost::none);
    if (!expected || expected->BibNumber() == 0)
        return;
    const uint bib = uint(expected->BibNumber());
    EventsListModelEx::EventChanges changes;
    changes.bibNumber = bib;
    if (isManual) {
        if (events->findInDatabase(QVariant(), bib, uint(event->Run()), channel))
            return;
    } else {
        changes.run = uint(expected->Run());
    }
    if (events->modifyEvent(event, changes) && !isManual)
        calcResult(event, m_currentResult);
}

// A generic lap of a known athlete in manual mode takes the athlete's next
// lap, unless the athlete is past his last lap or not running.
void LapThread::numberGenericLap(EventPtr& event)
{
    const uint bib = uint(event->BibNumber());
    showLapBibNumber(bib);
    showLapChannel(QGeneric);
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return;
    const uint next = events->nextLogicalChannel(bib, uint(event->Run()));
    EventsListModelEx::EventChanges changes;
    switch (next) {
    case EventsListModelEx::PastLastLap:
        Utils::showInfoMessage(tr("Lap number overflow !!!!"), GenericLapMessageMs,
                               QLatin1String(GenericLapMessageColour));
        return;
    case EventsListModelEx::NotRunning:
        Utils::showInfoMessage(tr("N.%u not running!").replace(QLatin1String("%u"), QString::number(bib)),
                               GenericLapMessageMs, QLatin1String(GenericLapMessageColour));
        return;
    case EventsListModelEx::NoBibOrRun:
        changes.bibNumber = 0u;
        break;
    default:
        changes.logicalChannel = next;
        break;
    }
    events->modifyEvent(event, changes);
    if (uint(event->LogicalChannel()) != QGeneric)
        calcResult(event, m_currentResult);
}

// The operator left the confirmation of a numbered generic lap without
// taking it: the lap is generic again and its rank withdrawn.
void LapThread::makeGenericAgain(EventPtr& event, uint assignedLap)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return;
    EventsListModelEx::EventChanges changes;
    changes.logicalChannel = QGeneric;
    if (!events->modifyEvent(event, changes))
        return;
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    RankingsListModelEx* ranking = raceObjects().realTimeRanking;
    if (ranking && !ranking->rankingComputed()) {
        redoRanking();
        return;
    }
    purgeRanking(bib, run, assignedLap);
    showFurthestLapRank(bib, run);
}

// --- The lap on the lap line and the first board ---

void LapThread::showLap(EventPtr& event, EventTimes& result, int state)
{
    if (!event || event->LogicalChannel() == 0)
        return;
    emit lapRunChanged(QString::number(event->Run()));
    if (event->Run() == 0) {
        showLapChannel(uint(event->LogicalChannel()));
        showEventTime(event);
        return;
    }
    result.reset();
    EventsListModelEx* events = raceObjects().events;
    if (events) {
        events->alignForerunnerFlag(uint(event->BibNumber()), uint(event->Run()), event);
        if (event->BibNumber() != 0) {
            const EventPtr other = events->findPrevious(QVariant(), 0, 0, 0, event, 0, EDIT_EXCLUDED_FLAGS);
            // A lap the waiting window skipped has nothing left to show.
            if (other && !handleDuplicateLap(event, other))
                return;
        }
    }
    showLapBibNumber(uint(event->BibNumber()));
    showLapChannel(uint(event->LogicalChannel()));
    if (state != previousState())
        m_lastShownLap.reset();
    const bool isManual = isLapModeManual();
    if (event->BibNumber() == 0) {
        if (Entities::isStopEvent(*event) || isManual)
            showEventTime(event);
        return;
    }
    calcResult(event, result);
    if (!showLapTime(result, !isManual))
        showEventTime(event);
    if (m_lastShownLap.isSame(*event))
        return;
    queueLapOnBoard(*event, result);
    m_lastShownLap.remember(*event);
}

// A second event of the athlete on the lap's channel and run. False when
// the lap was skipped in the waiting window.
bool LapThread::handleDuplicateLap(EventPtr& event, const EventPtr& other)
{
    EventsListModelEx* events = raceObjects().events;
    if (!isLapModeManual() && !Entities::isStopEvent(*event)) {
        giveEventNumber(event, 0);
        return true;
    }
    // Only an event stored on this device is worth the operator's choice.
    if (!other->hasFlag(OWNER_FLAG))
        return true;
    waitStartWorker(event);
    if (workerState() == REFRESH && previousState() == SKIP_REQUESTED)
        return false;
    EventPtr previous = other;
    if (events->askAnnulEvent(previous))
        return true;
    giveEventNumber(event, 0);
    if (Entities::isStopEvent(*event))
        queueBoardCommand(DisplayboardCommand::CLEAR, 0u, uint(event->Run()), AnyChannel, NoMode);
    return true;
}

void LapThread::queueLapOnBoard(const Entities::Event& event, const EventTimes& result)
{
    if (Entities::isStopEvent(event)) {
        showLapRank(result);
        queueFinishResults(event);
        return;
    }
    if (uint(event.LogicalChannel()) == QGeneric || !isOfStopWorkerAthlete(event)) {
        showLapRank(result);
        return;
    }
    showLapRank(result);
    // The running time in the lap display mode counts from this lap now.
    if (StopThread* stop = program() ? program()->stopThread() : nullptr)
        stop->holdLastLapOf(uint(event.BibNumber()), uint(event.Run()));
    queueLapResults(event);
}

// Whether the stop worker shows this athlete (or, without a number, any
// athlete while it has no group either, or one of its group).
bool LapThread::isOfStopWorkerAthlete(const Entities::Event& event) const
{
    const StopThread* stop = program() ? program()->stopThread() : nullptr;
    if (!stop)
        return false;
    const uint bib = uint(event.BibNumber());
    const uint run = uint(event.Run());
    if (stop->stopNumber() != 0)
        return bib == stop->stopNumber() && run == stop->stopRun();
    const uint group = stop->stopGroupNumber();
    if (group == 0)
        return true;
    const GroupsListModelEx* groups = raceObjects().groups;
    return groups && groups->isOfGroup(bib, run, group).has_value();
}

// The lap result of the athlete the stop worker follows, then, unless it is
// his last lap, the board back on his running time.
void LapThread::queueLapResults(const Entities::Event& event)
{
    BoardOutput* board = raceObjects().displayboard;
    const QSharedPointer<RunningRace> open = race();
    const StopThread* stop = program() ? program()->stopThread() : nullptr;
    if (!board || !open || !stop)
        return;
    const uint bib = uint(event.BibNumber());
    const uint run = uint(event.Run());
    const uint lap = uint(event.LogicalChannel());
    const bool isLastLap = open->lapToBeStop() != 0 && lap == totalLaps(bib, run);
    const uint effectiveMode = boardDisplayMode();
    const uint mode = open->bestTimeOfRuns() != 0 ? uint(Qiv3Enum::SHOW_MANCHE) : effectiveMode;
    const uint stopPause = board->stopHold();
    const uint lapPause = board->lapHold();
    const auto lapResult = [&](uint pageMode, uint divisor) {
        board->sendCommand(0, DisplayboardCommand::SHOW_TIME, bib, run, lap, pageMode, stopPause / divisor,
                           lapPause / divisor, boost::none, false);
    };
    BoardOutput::QueuesLocker lock(board, 0);
    queueBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, bib, run, AnyChannel, NoMode);
    if (board->showLap() && lap >= 2 && mode != uint(Qiv3Enum::SHOW_LAP)) {
        lapResult(mode, 3);
        if (!isLastLap) {
            lapResult(Qiv3Enum::SHOW_LAP, 3);
            lapResult(mode, 3);
        }
    } else {
        lapResult(mode, 1);
    }
    if (isLastLap)
        return;
    if (stop->stopNumber() != 0)
        queueBoardCommand(DisplayboardCommand::START_RUNNING_TIME, stop->stopNumber(), stop->stopRun(), AnyChannel,
                          effectiveMode);
    else if (stop->stopGroupNumber() != 0)
        queueBoardCommand(DisplayboardCommand::START_RUNNING_TIME, stop->stopGroupNumber(), stop->stopRun(),
                          AnyChannel, Qiv3Enum::SHOW_GROUP);
}

// --- The confirmation ---

LapThread::EventPtr LapThread::confirmLap(EventPtr& event, EventTimes& result,
                                          const boost::optional<uint>& autoStoreTime, int state, int nextState)
{
    if (!event || event->LogicalChannel() == 0)
        return {};
    LapKey key{uint(event->BibNumber()), 0, false, false};
    if (event->BibNumber() != 0 && pendingKey() != 0) {
        key.key = pendingKey();
    } else if (!isLapModeManual() && !Entities::isStopEvent(*event)) {
        // The athlete running makes the lap his; otherwise it is skipped.
        key.key = result.netTime ? int(Qiv3Enum::QKEY_ENTER) : int(Qiv3Enum::QKEY_F2);
    } else if (!askLapNumber(event, autoStoreTime, key)) {
        return {};
    }
    return actOnLapKey(event, result, key, state, nextState);
}

// The operator's entry of the lap's number; false when the lap was skipped
// in the waiting window.
bool LapThread::askLapNumber(EventPtr& event, const boost::optional<uint>& autoStoreTime, LapKey& key)
{
    waitStartWorker(event);
    if (workerState() == REFRESH)
        return false;
    announceLapNumberEdit();
    const quint64 keys = isGroupMode() ? LapNumberKeys : LapNumberKeys | WorkerKeys::Arrows;
    for (;;) {
        const EntryAnswer answer =
            askEntry(0, uint(event->BibNumber()), 0, MaxAthleteNumber, keys, autoStoreTime);
        key = {answer.number, answer.key, answer.alt, false};
        if (isQuitRequested())
            break;
        if (isFastEdit()) {
            if (key.key == Qiv3Enum::QKEY_F3) {
                // The same impulse once more, as a skipped keyboard lap.
                if (EventsListModelEx* events = raceObjects().events)
                    events->skipRawEvent(event, uint(event->Run()), KEYB_FLAG);
                continue;
            }
            if (key.key == Qiv3Enum::QKEY_F4 || key.key == Qiv3Enum::QKEY_F5)
                continue;
        }
        if (isCopyPending() && isConfirmKey(key.key) && key.number == 0) {
            key.key = Qiv3Enum::QKEY_F3;
            key.isNoNumber = true;
            break;
        }
        if (key.number != 0 || endsLapNumberEntry(key))
            break;
    }
    announceLapNumberEdit();
    return true;
}

bool LapThread::endsLapNumberEntry(const LapKey& key)
{
    switch (key.key) {
    case Qiv3Enum::QKEY_F1:
    case Qiv3Enum::QKEY_F2:
    case Qiv3Enum::QKEY_F:
    case Qiv3Enum::QKEY_F5:
    case Qiv3Enum::QKEY_ARR_UP:
    case Qiv3Enum::QKEY_ARR_DOWN:
        return true;
    case Qiv3Enum::QKEY_F3:
        return key.alt;
    default:
        return false;
    }
}

void LapThread::announceLapNumberEdit()
{
    const SIEnum::EditStatus status = editStatus();
    announceUiStatus(SIEnum::STATUS_LAP_NUMBER_EDIT,
                     status == SIEnum::LAP_EDIT_ACTIVE || status == SIEnum::LAP_EDIT_ENABLED);
}

LapThread::EventPtr LapThread::actOnLapKey(EventPtr& event, EventTimes& result, const LapKey& key, int state,
                                           int nextState)
{
    const bool fastEdit = isFastEdit();
    switch (key.key) {
    case Qiv3Enum::QKEY_ENTER:
    case Qiv3Enum::QKEY_RETURN:
        return confirmLapNumber(event, result, key.number, state, nextState);
    case Qiv3Enum::QKEY_ARR_UP:
    case Qiv3Enum::QKEY_ARR_DOWN:
        return moveLapAlongList(event, key.key == Qiv3Enum::QKEY_ARR_UP, state);
    case Qiv3Enum::QKEY_F1:
        return annulLap(event, state);
    case Qiv3Enum::QKEY_F2:
        return skipLap(event, key.alt, state);
    case Qiv3Enum::QKEY_F3:
        if (key.alt && Entities::isStopEvent(*event))
            return requeueLap(event, state);
        if (key.isNoNumber) {
            if (EventsListModelEx* events = raceObjects().events)
                events->annulEvent(event, false);
            return endConfirmation(state, nextState, event);
        }
        if (key.number != uint(event->BibNumber()))
            return renumberThenActOn(event, key.number, Qiv3Enum::QKEY_F3, state);
        return storeLapAndCopy(event, result, state);
    case Qiv3Enum::QKEY_F4:
        if (fastEdit)
            return confirmAgain(state, event);
        if (key.number != uint(event->BibNumber()))
            return renumberThenActOn(event, key.number, Qiv3Enum::QKEY_F4, state);
        return correctLapTime(event, result, state, nextState);
    case Qiv3Enum::QKEY_F5:
        if (fastEdit)
            return confirmAgain(state, event);
        return enterLap(event, key.number, state);
    default:
        return confirmAgain(state, event);
    }
}

// The same event is shown and confirmed again on the next turn; the time
// of a first confirmation is not armed again.
LapThread::EventPtr LapThread::confirmAgain(int state, const EventPtr& event)
{
    setPreviousState(state);
    setPendingKey(0);
    return event;
}

LapThread::EventPtr LapThread::endConfirmation(int state, int nextState, const EventPtr& event)
{
    setPreviousState(state);
    setPendingKey(0);
    setWorkerState(nextState);
    return event;
}

// The lap moves to another athlete (and run); the outputs withdraw it from
// the one it had. False when the race file refused the move.
bool LapThread::renumberLap(EventPtr& event, uint number, const boost::optional<uint>& run)
{
    const EventPtr before = moveEventToNumber(event, number, run, uint(event->LogicalChannel()));
    if (!before)
        return false;
    if (before->BibNumber() != 0)
        showFurthestLapRank(uint(before->BibNumber()), uint(before->Run()));
    emit lapRankChanged(QString());
    return true;
}

// The lap takes the typed number, and the next turn acts on the key at
// once, without an entry.
LapThread::EventPtr LapThread::renumberThenActOn(EventPtr& event, uint number, int key, int state)
{
    renumberLap(event, number, boost::none);
    setPreviousState(state);
    setPendingKey(key);
    return event;
}

LapThread::EventPtr LapThread::confirmLapNumber(EventPtr& event, EventTimes& result, uint number, int state,
                                                int nextState)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return confirmAgain(state, event);
    const bool eachOwnRun = raceCurrentRun() == 0;
    const uint run = eachOwnRun && number != 0 ? impulseRun(number) : uint(event->Run());
    const uint bib = uint(event->BibNumber());
    if (number != bib && (bib != 0 || findChannelEvent(number, run, Qiv3Enum::QSTART, VOID_EVENT_FLAGS))) {
        boost::optional<uint> newRun;
        if (eachOwnRun) {
            setLapRun(run);
            newRun = run;
        }
        renumberLap(event, number, newRun);
        return confirmAgain(state, event);
    }
    bool isModified = false;
    if (bib == 0 && number != 0) {
        EventPtr existing = findChannelEvent(number, uint(event->Run()), uint(event->LogicalChannel()),
                                             VOID_EVENT_FLAGS);
        if (existing && !events->askAnnulPreviousEvent(existing))
            return confirmAgain(state, event);
        if (!giveEventNumber(event, number))
            return confirmAgain(state, event);
        isModified = true;
    } else if (bib != 0) {
        // Annulled meanwhile (from the list or a box): its twin that still
        // counts takes its place.
        const EventPtr listed = listedVersionOf(event);
        if (listed && listed->hasFlag(ANN_FLAG)) {
            EventPtr twin = findChannelEvent(bib, uint(event->Run()), uint(event->LogicalChannel()),
                                             VOID_EVENT_FLAGS);
            if (!twin)
                return confirmAgain(state, event);
            event = twin;
        }
    }
    const uint total = totalLaps(uint(event->BibNumber()), uint(event->Run()));
    if (!isGroupMode() && total != 0 && isGenericLapWithoutStart(*event))
        return makeStartOfGenericLap(event, state);
    LapCount count = applyLapCount(event, result, total, false);
    if (count == LapCount::KeptStop)
        return confirmAgain(state, event);
    if (count != LapCount::BecameStop && isModified)
        calcResult(event, result);
    sendEvent(event, SerialStored);
    printEvent(event, PrintOutput::TimeOfDayKind, false);
    printLapTimes(event, result);
    if (!m_lastShownLap.isSame(*event))
        showLap(event, result, state);
    return endConfirmation(state, nextState, event);
}

bool LapThread::isGenericLapWithoutStart(const Entities::Event& event)
{
    EventsListModelEx* events = raceObjects().events;
    return events && uint(event.LogicalChannel()) == QGeneric && event.BibNumber() != 0
           && !events->existStart(uint(event.BibNumber()), lapRun());
}

// Outside group mode with a lap count, the first passage of an athlete
// without start is his start.
LapThread::EventPtr LapThread::makeStartOfGenericLap(EventPtr& event, int state)
{
    EventsListModelEx::EventChanges changes;
    changes.logicalChannel = uint(Qiv3Enum::QSTART);
    changes.andMask = ~LAP_BIT_FLAG;
    changes.orMask = START_BIT_FLAG;
    if (!raceObjects().events->modifyEvent(event, changes))
        return confirmAgain(state, event);
    setLapNumber(0);
    sendEvent(event, SerialStored);
    printEvent(event, PrintOutput::TimeOfDayKind, false);
    RunningRace::notifyEventChanged(event, false, true);
    setPreviousState(state);
    setPendingKey(0);
    setWorkerState(REFRESH);
    return event;
}

// The lap that completes the athlete's lap count is his finish, when his
// earlier finish does not stand and the finish makes a run time.
LapThread::LapCount LapThread::applyLapCount(EventPtr& event, EventTimes& result, uint total, bool newRunIfUndone)
{
    const uint lap = uint(event->LogicalChannel());
    if (total == 0 || lap != total)
        return LapCount::StaysLap;
    EventsListModelEx* events = raceObjects().events;
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    EventPtr existing = findChannelEvent(bib, run, QStop, VOID_EVENT_FLAGS);
    if (existing && !events->askAnnulPreviousEvent(existing)) {
        giveEventNumber(event, 0);
        setPendingKey(0);
        return LapCount::KeptStop;
    }
    EventsListModelEx::EventChanges toStop;
    toStop.logicalChannel = QStop;
    toStop.andMask = ~LAP_BIT_FLAG;
    toStop.orMask = STOP_BIT_FLAG;
    if (!events->modifyEvent(event, toStop))
        return LapCount::StaysLap;
    calcResult(event, result);
    if (!result.netTime) {
        // No valid start: the lap stays a lap.
        EventsListModelEx::EventChanges back;
        back.logicalChannel = lap;
        back.andMask = ~STOP_BIT_FLAG;
        back.orMask = LAP_BIT_FLAG;
        if (newRunIfUndone && bib != 0) {
            const uint nextRun = impulseRun(bib);
            setLapRun(nextRun);
            back.run = nextRun;
        }
        events->modifyEvent(event, back);
        calcResult(event, result);
        return LapCount::Undone;
    }
    // Told only once the finish stands: the stop worker takes it at once.
    Utils::postMailboxCommand(StopThread::workerProfile().mailbox, EventChangedCommand, setDataOf(bib, run));
    if (PrintOutput* printer = raceObjects().printer)
        printer->printText(0, 0, EventsListModelEx::lapBecameStopLine(bib, lap));
    showLapRank(result);
    return LapCount::BecameStop;
}

void LapThread::printLapTimes(const EventPtr& event, const EventTimes& result) const
{
    PrintOutput* printer = raceObjects().printer;
    if (!printer || !result.netTime)
        return;
    if (Entities::isStopEvent(*event)) {
        printFinishResult(event, result);
        return;
    }
    if (!program() || !program()->isPrintAllNetTimesAtStop())
        printer->printEventTimes(uint(event->BibNumber()), false, &result);
}

// Along the list of the lap's own lap: without a lap the list query answers
// the athlete's own entry, and the arrows would never move.
LapThread::EventPtr LapThread::moveLapAlongList(EventPtr& event, bool upwards, int state)
{
    NextTosListModelEx* nextTo = raceObjects().nextTo;
    const uint channel = uint(event->LogicalChannel());
    const bool isLap = channel >= 1 && channel <= uint(Qiv3Enum::QMAX_LAP_NUMBER);
    const boost::optional<uint> list = isLap ? boost::optional<uint>(channel) : boost::none;
    const auto entry = nextTo ? nextTo->getNextTo(list, true, int(event->BibNumber()), !upwards) : nullptr;
    if (entry && entry->BibNumber() != 0)
        renumberLap(event, uint(entry->BibNumber()), uint(entry->Run()));
    return confirmAgain(state, event);
}

// The athlete's lap went away: his rank is shown from what remains of his
// run.
void LapThread::showRankAfterLapWentAway(uint bibNumber, uint run)
{
    if (bibNumber != 0)
        showFurthestLapRank(bibNumber, run);
}

LapThread::EventPtr LapThread::annulLap(EventPtr& event, int state)
{
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    if (!annulWithOutputs(event, uint(event->LogicalChannel())))
        return confirmAgain(state, event);
    showRankAfterLapWentAway(bib, run);
    return endConfirmation(state, REFRESH, EventPtr());
}

LapThread::EventPtr LapThread::skipLap(EventPtr& event, bool withWaiting, int state)
{
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    const boost::optional<uint> waitingRun = withWaiting ? boost::optional<uint>(run) : boost::none;
    if (!skipWithOutputs(event, uint(event->LogicalChannel()), waitingRun, LAP_BIT_FLAG))
        return confirmAgain(state, event);
    showRankAfterLapWentAway(bib, run);
    return endConfirmation(state, REFRESH, EventPtr());
}

// A finish taken back: the impulse goes back to the head of the lap buffer
// for another athlete, and the event stays without number.
LapThread::EventPtr LapThread::requeueLap(EventPtr& event, int state)
{
    emit lapRankChanged(QString());
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    if (requeueImpulse(event, uint(event->LogicalChannel()), LAP_BIT_FLAG))
        showRankAfterLapWentAway(bib, run);
    return confirmAgain(state, event);
}

// Two athletes on one impulse: this lap stands, and the impulse is stored
// once more, without number, for the second, which is confirmed next.
LapThread::EventPtr LapThread::storeLapAndCopy(EventPtr& event, EventTimes& result, int state)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return confirmAgain(state, event);
    const uint total = totalLaps(uint(event->BibNumber()), uint(event->Run()));
    if (applyLapCount(event, result, total, true) == LapCount::KeptStop)
        return confirmAgain(state, event);
    sendEvent(event, SerialStored);
    printEvent(event, PrintOutput::TimeOfDayKind, false);
    setIsCopyPending(true);
    printLapTimes(event, result);
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(uint(event->BibNumber()), uint(event->Run()));
    EventPtr made = impulseOf(*event, uint(event->LogicalChannel()));
    const EventPtr copy =
        events->storeRawEvent(0, made, uint(event->Run()), event->Flag() & ~(ANN_FLAG | CONFIRMED_FLAG));
    emit lapRankChanged(QString());
    // Only the copy may be annulled by a confirmation without number: the
    // lap just stored stays whatever is typed.
    return confirmAgain(state, copy ? copy : event);
}

LapThread::EventPtr LapThread::correctLapTime(EventPtr& event, EventTimes& result, int state, int nextState)
{
    const uint total = totalLaps(uint(event->BibNumber()), uint(event->Run()));
    if (applyLapCount(event, result, total, false) == LapCount::KeptStop)
        return confirmAgain(state, event);
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    sendEvent(event, SerialStored);
    printEvent(event, PrintOutput::TimeOfDayKind, false);
    announceUiStatus(SIEnum::STATUS_LAP_TIME_EDIT);
    showEventTime(event);
    if (correctTimeByEntry(event, bib, run, uint(event->LogicalChannel()), event->Flag() & KIND_FLAGS))
        Utils::processEvents(HandOverMs, 0);
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(bib, run);
    return endConfirmation(state, nextState, listedVersionOf(event));
}

LapThread::EventPtr LapThread::enterLap(EventPtr& event, uint number, int state)
{
    EventsListModelEx* events = raceObjects().events;
    giveEventNumber(event, number);
    waitStartWorker(event);
    if (workerState() == REFRESH)
        return EventPtr();
    announceUiStatus(SIEnum::STATUS_LAP_EDIT);
    const uint channel = uint(event->LogicalChannel());
    const uint initial = channel == QGeneric ? 0u : channel;
    const EntryAnswer lap = askEntry(2, initial, 1, Qiv3Enum::QMAX_LAP_NUMBER, LapEntryKeys, boost::none);
    if (events && lap.number >= 1 && lap.number != channel) {
        EventsListModelEx::EventChanges changes;
        changes.logicalChannel = lap.number;
        // A finish given a lap number is a lap again.
        changes.andMask = ~STOP_BIT_FLAG;
        changes.orMask = LAP_BIT_FLAG;
        events->modifyEvent(event, changes);
    }
    if (!isConfirmKey(lap.key)) {
        if (WorkerKeypad* pad = keypad())
            pad->putBackTypedKey(lap.key);
    }
    return confirmAgain(state, event);
}

// --- The waiting window and the lap count ---

void LapThread::waitStartWorker(EventPtr& event)
{
    if (!waitWhileStartWorkerEdits() || !event)
        return;
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    if (skipWithOutputs(event, uint(event->LogicalChannel()), boost::none, 0))
        showRankAfterLapWentAway(bib, run);
}

uint LapThread::totalLaps(uint bibNumber, uint run) const
{
    const QSharedPointer<RunningRace> open = race();
    const GroupsListModelEx* groups = raceObjects().groups;
    if (!open || !groups || open->lapToBeStop() == 0)
        return 0;
    return groups->getTotalLaps(bibNumber, run, boost::none, open->lapToBeStop());
}

} // namespace Kx::Qiv3::UI

// The start impulse and what follows it: the bib it is stored for, the
// window in which the operator may still change or skip it, the outputs, the
// next number and the refreshed start area.
#include "prgs/singlestart/startthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// Handed to Utils::processEvents on each turn of both waiting loops, so it sets how often they
// look again at the edit status, the worker state and the annulled flag.
constexpr int WindowStepMs = 50;

} // namespace

// --- One impulse ---

void StartThread::handleNewEvent()
{
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return;
    EventPtr raw;
    if (!takeRawEvent(raw))
        return;
    // Kept before the early returns below, so that requeueLastImpulse can put back even an impulse
    // that was skipped or taken by the start light.
    m_lastRawEvent = raw;
    // In these modes the impulse is skipped under the current run, and neither the worker state
    // nor the start number changes.
    if (isProgramInEditOrSkipAll()) {
        events->skipRawEvent(raw, startRun(), START_BIT_FLAG);
        return;
    }
    const QSharedPointer<RunningRace> open = race();
    // An impulse that already carries QWAS_LOCKED does not lock the line again.
    if (open && program() && program()->isBreakLineAfterEvent() && !raw->hasFlag(QWAS_LOCKED))
        open->setLineLocked(true, Qiv3Enum::QSTART);
    raw->setRun(startRun());
    if (open && open->sema() && open->sema()->checkEvent(raw) == 1) {
        // The start light's running sequence took it: nothing is stored,
        // and the loop confirms the held raw event on its next turn.
        setPreviousState(workerState());
        setWorkerState(REFRESH);
        return;
    }
    // Has to come before the group entry and the store, because both read the start number and run
    // settled here. The run set on the raw event above may be outdated by now, so storeRawEvent is
    // given startRun() afresh.
    decideBib(raw);
    addToCurrentGroup(startNumber(), int(startRun()));
    EventPtr stored = events->storeRawEvent(startNumber(), raw, startRun(), START_BIT_FLAG);
    if (!stored) {
        // The raw event went back to its buffer unconfirmed; the next
        // announcement brings it again.
        holdRawEvent(EventPtr());
        return;
    }
    // A copy is taken because the waiting windows process events, during which the selected number
    // can change; the steps below must keep to the bib this impulse was stored for.
    const uint storedNumber = startNumber();
    if (storedNumber != 0 && events->isRunning(storedNumber, startRun(), stored)
        && !isCyclicEventActive(BoardRefreshCyclicSlot))
        showStartedAthlete();
    emit startNumberChanged(QString::number(storedNumber));
    setCurrentEvent(stored, false);
    continueAfterStore(stored, storedNumber);
}

// Settles start number and run for one impulse. A bib carried by the impulse wins over the
// selected one; a race run of 0 means that the run is searched for each bib, any other value fixes
// it for all. The caller must have checked the events list, since nextRunOf uses it unchecked.
void StartThread::decideBib(const EventPtr& rawEvent)
{
    EventsListModelEx* events = raceObjects().events;
    const uint carried = uint(rawEvent->BibNumber());
    const uint current = raceCurrentRun();
    const auto nextRunOf = [events](uint bib) {
        return events->searchNextRun(bib, 1, EventPtr(), Qiv3Enum::QSTART);
    };
    // Without a bib of its own the impulse goes to the selected number, unless that one already
    // has a start in this run. Then the number falls to 0 and the impulse is stored without a bib,
    // so the earlier start is not doubled.
    if (carried == 0) {
        if (startNumber() != 0 && hasStart(startNumber(), startRun(), VOID_EVENT_FLAGS))
            setStartNumber(0);
        return;
    }
    // With 12 selected and an impulse carrying 15, the number becomes 15 and the run is whatever
    // the search gives for 15. The run selected for 12 says nothing about 15, so it is not tested.
    if (current == 0 && carried != startNumber()) {
        setStartNumber(carried);
        setStartRun(nextRunOf(carried));
        emit startRunChanged(QString::number(startRun()));
        return;
    }
    setStartNumber(carried);
    if (!hasStart(carried, startRun(), VOID_EVENT_FLAGS))
        return;
    // The bib has already started in this run. If race run 2 is fixed and 15 has its start there,
    // the impulse is stored under 0; if the run is free, 15 keeps the impulse and moves on to its
    // next run.
    if (current != 0) {
        setStartNumber(0);
    } else {
        setStartRun(nextRunOf(carried));
        emit startRunChanged(QString::number(startRun()));
    }
}

// The edit status decides what follows: an enabled or active edit opens the entry straight away,
// any other status goes through a waiting window first. Within each, a stored number of 0 takes
// its own path, and the start is not put out until a number is known.
void StartThread::continueAfterStore(EventPtr& event, uint storedNumber)
{
    switch (editStatus()) {
    case SIEnum::START_EDIT_ENABLED:
        emit editStatusChanged(SIEnum::START_EDIT_ACTIVE);
        [[fallthrough]];
    case SIEnum::START_EDIT_ACTIVE:
        if (storedNumber == 0) {
            setWorkerState(EVENT_NO_NUMBER_EDIT);
            return;
        }
        // Put out before the entry opens, so serial line and printer do not wait for the operator.
        outputStartEvent(event);
        refreshStopAndLap();
        setEntryTimeout(program() ? boost::optional<uint>(program()->startEditTime()) : boost::none);
        setEntryNumber(storedNumber);
        setWorkerState(EVENT_NUMBER_EDIT);
        return;
    default:
        if (storedNumber == 0)
            runWaitWindowWithoutNumber(event);
        else
            runWaitWindowWithNumber(event);
        return;
    }
}

// Sends a start to the serial output and the printer, each only if present. Called for events that
// have a bib, either right before the entry or at the opening of the timed window.
void StartThread::outputStartEvent(const EventPtr& event)
{
    if (!event)
        return;
    if (SerialOutput* serial = raceObjects().serial)
        serial->serialOutEvent(true, true, event, '0', false);
    PrintOutput* printer = raceObjects().printer;
    if (!printer)
        return;
    const QSharedPointer<RunningRace> open = race();
    printer->printEventLine(event, open && open->isGroupMode() ? PrintOutput::GroupStartKind : PrintOutput::TimeOfDayKind, 0);
    EventsListModelEx* events = raceObjects().events;
    // The extra line of times is printed only for an event with a radio speed, and not when the
    // program prints all net times at the stop.
    if (!events || !event->RadioSpeed() || !program() || program()->isPrintAllNetTimesAtStop())
        return;
    EventTimes record;
    const uint bib = uint(event->BibNumber());
    events->calcTimes(event->idEvent(), bib, uint(event->Run()), Qiv3Enum::QSTART, event, 0, &record);
    printer->printEventTimes(bib, false, &record);
}

// --- The waiting windows ---

bool StartThread::isAnnulled(const EventPtr& event) const
{
    // The row is read again from the list, so an annulment made since the store is seen even if
    // the list now holds another object for it. If there is no list or no such row, the flag of
    // the passed event counts; that event must not be null.
    EventsListModelEx* events = raceObjects().events;
    const EventPtr now = events ? events->getEventByRowIndex(event->RowIndex()) : EventPtr();
    return (now ? now : event)->hasFlag(ANN_FLAG);
}

// No time limit: the operator ends it, or the event is annulled. The close
// of the race ends it too, so that the worker is never deleted under it.
void StartThread::runWaitWindowWithoutNumber(EventPtr& event)
{
    setIsInWaitWindow(true);
    setWorkerState(WAIT_WINDOW);
    while (!isQuitRequested() && editStatus() != SIEnum::START_EDIT_ACTIVE && workerState() == WAIT_WINDOW
           && !isAnnulled(event)) {
        Utils::processEvents(WindowStepMs, 0);
        // Leaves at once when the operator enables the edit; the switch to active is made after
        // the loop.
        if (editStatus() == SIEnum::START_EDIT_ENABLED)
            break;
    }
    setIsInWaitWindow(false);
    // The order of these tests matters: closing wins over an annulment, an annulment over a skip,
    // and whatever remains leads to the entry of the missing number.
    if (isQuitRequested()) {
        setWorkerState(IDLE);
        return;
    }
    if (isAnnulled(event)) {
        setWorkerState(REFRESH);
    } else if (workerState() == SKIP_REQUESTED) {
        skipStoredEvent(event);
    } else {
        if (editStatus() == SIEnum::START_EDIT_ENABLED)
            emit editStatusChanged(SIEnum::START_EDIT_ACTIVE);
        setWorkerState(EVENT_NO_NUMBER_EDIT);
    }
}

// The start is put out first, then the operator has the program's start edit time to change or
// skip it. Without timer hooks the loop does not run at all, and the worker goes straight on to
// the next number.
void StartThread::runWaitWindowWithNumber(EventPtr& event)
{
    outputStartEvent(event);
    const auto hooks = applicationHooks();
    const int timer = profile().entryTimer;
    if (hooks && hooks->loadSoftwareTimer && program())
        hooks->loadSoftwareTimer(timer, program()->startEditTime());
    refreshStopAndLap();
    setWorkerState(WAIT_WINDOW);
    const auto isTimerRunning = [&hooks, timer] {
        return hooks && hooks->isSoftwareTimerRunning && hooks->isSoftwareTimerRunning(timer);
    };
    while (isTimerRunning() && !isQuitRequested() && workerState() == WAIT_WINDOW && !isAnnulled(event)) {
        Utils::processEvents(WindowStepMs, 0);
        // While fast edit is active, an enabled edit does not open the entry and the window runs
        // on.
        if (editStatus() == SIEnum::START_EDIT_ENABLED && !(program() && program()->isFastEditActive())) {
            emit editStatusChanged(SIEnum::START_EDIT_ACTIVE);
            setEntryTimeout(boost::none);
            setEntryNumber(uint(event->BibNumber()));
            setWorkerState(EVENT_NUMBER_EDIT);
            break;
        }
    }
    // A state of EVENT_NUMBER_EDIT set in the loop matches neither of the later branches and so
    // survives; only an untouched WAIT_WINDOW moves on to the next number.
    if (isAnnulled(event))
        setWorkerState(REFRESH);
    else if (workerState() == SKIP_REQUESTED)
        skipStoredEvent(event);
    else if (workerState() == WAIT_WINDOW)
        setWorkerState(NEXT_NUMBER);
    // Reached on every way out of the loop, so a window left early does not leave its timer
    // running into the next one.
    if (hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(timer);
}

void StartThread::skipStoredEvent(EventPtr& event)
{
    if (SerialOutput* serial = raceObjects().serial)
        serial->serialOutEvent(true, true, event, 'a', false);
    if (PrintOutput* printer = raceObjects().printer)
        printer->printEventLine(event, PrintOutput::AnnulledKind, PrintOutput::PrintAlways);
    // Read before skipEvent, so the displayboard step works with the bib and run the event had on
    // entry.
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    if (EventsListModelEx* events = raceObjects().events)
        events->skipEvent(event);
    clearAthleteOnDisplayboard(bib, run, false);
    setWorkerState(REFRESH);
}

// Only passes the request on. The stored event itself is skipped by the waiting window, once it
// finds the worker state at SKIP_REQUESTED.
void StartThread::skipEvent()
{
    requestSkip(Qiv3Enum::QKEY_D);
}

// --- The displayboard ---

void StartThread::showStartedAthlete()
{
    BoardOutput* board = raceObjects().displayboard;
    const QSharedPointer<RunningRace> open = race();
    if (!board || !open || !program())
        return;
    const BoardOutput::BoardAthlete held = board->boardAthlete();
    // No held bib at all ends the matter, while a held bib of 0 goes on: below it lets the stop
    // side decide whose time is shown.
    if (!held.bibNumber)
        return;
    const StopThread* stop = program()->stopThread();
    const uint heldBib = *held.bibNumber;
    boost::optional<uint> shownBib;
    uint shownRun = startRun();
    if (!open->isGroupMode()) {
        const bool isHeld = heldBib == startNumber() && held.run == startRun();
        // With 0 on the board, the running time starts if the stop expects this very bib and run,
        // or if it has no number yet and searches for it by itself.
        const bool stopAwaits = heldBib == 0 && stop
                                && ((stop->stopNumber() == startNumber() && stop->stopRun() == startRun())
                                    || (stop->stopNumber() == 0 && program()->isStopAutoSearch()));
        if (isHeld || stopAwaits)
            shownBib = startNumber();
    } else if (GroupsListModelEx* groups = raceObjects().groups; groups && stop && startNumber() != 0) {
        // In group mode the start number counts groups from 1, but isOfGroup is asked with one
        // less: start number 3 tests group 2. The check for 0 above keeps this unsigned
        // subtraction from wrapping.
        const uint group = startNumber() - 1;
        const bool isOfStartedGroup =
            heldBib != 0
                ? held.run == startRun() && groups->isOfGroup(heldBib, held.run, group)
                : stop->stopRun() == startRun() && groups->isOfGroup(stop->stopNumber(), stop->stopRun(), group);
        if (isOfStartedGroup) {
            shownBib = stop->stopNumber();
            shownRun = stop->stopRun();
        }
    }
    if (!shownBib)
        return;
    board->sendCommand(0, DisplayboardCommand::START_RUNNING_TIME, shownBib, shownRun, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                       uint(program()->effectiveDisplayMode()), boost::none, boost::none, boost::none, false);
    open->setRaceBoardFlag(true);
}

// Touches the board only if it holds this bib, so another athlete's display stays as it is. Unless
// onlyClear is set, the athlete is shown again after the clear.
void StartThread::clearAthleteOnDisplayboard(uint bibNumber, uint run, bool onlyClear)
{
    BoardOutput* board = raceObjects().displayboard;
    if (!board)
        return;
    const BoardOutput::BoardAthlete held = board->boardAthlete();
    if (!held.bibNumber || *held.bibNumber != bibNumber)
        return;
    board->sendCommand(0, DisplayboardCommand::CLEAR, bibNumber, run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                       uint(Qiv3Enum::NO_DISPLAY_MODE), boost::none, boost::none, boost::none, false);
    if (onlyClear || !program())
        return;
    board->sendCommand(0, DisplayboardCommand::SHOW_ATHLETE, bibNumber, run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                       uint(program()->effectiveDisplayMode()), boost::none, boost::none, boost::none, false);
}

// --- The next number, the refresh, the impulse put back ---

void StartThread::chooseNextNumber()
{
    const uint current = raceCurrentRun();
    if (current != 0)
        setStartRun(current);
    const uint before = startNumber();
    const uint answer = nextStartAfter(before, true, false);
    const bool isSearched = program() && program()->isStartAutoSearch()
                            && program()->autoSkip() != SIEnum::SKIP_SEMIAUTO;
    // With no automatic search, or none found, the number is 0, and an impulse that carries no bib
    // is then stored without one unless a number is selected in the meantime.
    if (!isSearched || answer == 0) {
        setStartNumber(0);
    } else {
        // From 12 to 13 the serial devices are told 13; an answer equal to the number before sends
        // nothing.
        if (answer != before) {
            setStartNumber(answer);
            // The devices on the bib line follow the number now expected,
            // as they do after the arrows and the entry.
            if (SerialOutput* serial = raceObjects().serial)
                serial->sendSetBibNumber(answer);
        }
        // Only a free run is searched, and only after the number is set, because the search reads
        // startNumber().
        if (current == 0)
            if (EventsListModelEx* events = raceObjects().events)
                setStartRun(events->searchNextRun(startNumber(), 1, EventPtr(), Qiv3Enum::QSTART));
    }
    setPreviousState(NEXT_NUMBER);
    setWorkerState(REFRESH);
}

// The status is always set, but the signals go out only on request; refreshShownStart sends
// uiStatusRefresh instead when it asks for none.
void StartThread::announceSelected(bool withSignals)
{
    setUiStatus(SIEnum::STATUS_START_SELECTED);
    if (!withSignals)
        return;
    emit uiStatusChanged(SIEnum::STATUS_START_SELECTED);
    emit editStatusChanged(SIEnum::START_EDIT_ENABLED);
}

void StartThread::refreshShownStart()
{
    emit startNumberChanged(QString::number(startNumber()));
    emit startRunChanged(QString::number(startRun()));
    setCurrentEvent(EventPtr(), false);
    // An impulse still waiting keeps the status as it is: the next turn
    // takes it.
    if (!RawEventsListModel::bufferHasEvents(profile().rawEventBuffer) || isProgramInEditOrSkipAll()) {
        // An active edit drops back to enabled here, and a suspended one to disabled, so the next
        // start does not begin inside the previous entry.
        const SIEnum::EditStatus status = editStatus();
        if (status == SIEnum::START_EDIT_ACTIVE || status == SIEnum::START_EDIT_ENABLED) {
            announceSelected(true);
        } else {
            announceSelected(false);
            if (status == SIEnum::START_EDIT_SUSPENDED)
                emit editStatusChanged(SIEnum::START_EDIT_DISABLED);
            emit uiStatusRefresh();
        }
    }
    refreshStopAndLap();
    setIsRequeued(false);
    setPreviousState(REFRESH);
    setWorkerState(IDLE);
}

void StartThread::requeueLastImpulse()
{
    // Raised before the impulse is back in its buffer and lowered by refreshShownStart. If no
    // impulse has been taken yet, nothing is put back, but number and state are still reset.
    setIsRequeued(true);
    if (EventPtr raw = m_lastRawEvent)
        RawEventsListModel::putEvent(profile().rawEventBuffer, raw);
    // Clears the selection so that the returning impulse, if it carries no bib, is not given the
    // same number again by decideBib.
    setStartNumber(0);
    if (editStatus() == SIEnum::START_EDIT_ACTIVE)
        announceSelected(true);
    setPreviousState(REQUEUE);
    setWorkerState(IDLE);
}

} // namespace Kx::Qiv3::UI

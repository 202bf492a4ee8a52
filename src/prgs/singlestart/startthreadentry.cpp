// The start worker's interactive number entry: the number typed while no
// start waits (NUMBER_ENTRY), the number of a start just stored confirmed or
// corrected (EVENT_NUMBER_EDIT), a number given to a start stored without one
// (EVENT_NO_NUMBER_EDIT), and the substitute dialog. Each state is one turn
// of the loop: one blocking entry on the worker's keypad, then the number and
// the key that ended it decide what is stored and the next state.
#include "prgs/singlestart/startthread.h"

#include "core/datetime.h"
#include "core/entities/baseentity.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "events/timeentry.h"
#include "prgs/logcategories.h"
#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QThread>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// A stop that counts for a reprint: not void, not a speed impulse, not
// marked as not arrived.
constexpr qint64 CountingStopExcluded = EDIT_EXCLUDED_FLAGS | NA_FLAG;
// How long an entry without a keypad waits before it ends.
constexpr ulong NoKeypadStepMs = 50;

// Serial record kinds and printed line kinds of the start events.
constexpr char SerialNotStarted = 'P';

// The keys that end the entries, as TimeEntry key bits.
using Keys = WorkerKeypad;
constexpr quint64 NumberEntryKeys =
    Keys::keyBits({TimeEntry::BitEscape, TimeEntry::BitF12, TimeEntry::BitUp, TimeEntry::BitDown, TimeEntry::BitF1,
             TimeEntry::BitF2, TimeEntry::BitF3, TimeEntry::BitF4, TimeEntry::BitF5});
constexpr quint64 EventNumberEditKeys =
    Keys::keyBits({TimeEntry::BitF12, TimeEntry::BitUp, TimeEntry::BitDown, TimeEntry::BitF1, TimeEntry::BitF2,
             TimeEntry::BitF3, TimeEntry::BitF4, TimeEntry::BitF5});
constexpr quint64 EventNoNumberEditKeys =
    Keys::keyBits({TimeEntry::BitEscape, TimeEntry::BitF12, TimeEntry::BitUp, TimeEntry::BitDown, TimeEntry::BitF1,
             TimeEntry::BitF2, TimeEntry::BitF3});

} // namespace

// --- The entry ---

StartThread::EntryAnswer StartThread::askNumber(int state)
{
    SIEnum::UiStatus status = SIEnum::STATUS_START_NUMBER_NO_TIME_EDIT;
    WorkerKeypad::NumberEntry entry;
    entry.initial = entryNumber();
    entry.min = 0u;
    entry.max = MaxAthleteNumber;
    entry.exitKeys = NumberEntryKeys;
    if (state == EVENT_NUMBER_EDIT) {
        status = SIEnum::STATUS_START_NUMBER_EDIT;
        entry.min = 1u;
        entry.exitKeys = EventNumberEditKeys;
        entry.timeout = entryTimeout();
        entry.timeoutKey = Qiv3Enum::QKEY_ENTER;
        entry.timer = profile().entryTimer;
    } else if (state == EVENT_NO_NUMBER_EDIT) {
        status = SIEnum::STATUS_START_NUMBER_EVENT_NO_NUMBER_EDIT;
        entry.initial = 0;
        entry.exitKeys = EventNoNumberEditKeys;
    }
    setUiStatus(status);
    emit uiStatusChanged(status);
    if (state != NUMBER_ENTRY)
        emit startNumberChanged(QString::number(entryNumber()));
    takeTypedKeyBeforeEntry();
    entry.field = field(0);
    entry.isFocused = entryTakesFocus();

    EntryAnswer answer;
    answer.number = entry.initial;
    if (WorkerKeypad* pad = keypad()) {
        const WorkerKeypad::NumberResult result = pad->getNumber(entry);
        answer = {result.number, result.key, result.isAltPressed};
    } else {
        // Without a keypad nobody can type: the entry ends as its window
        // would, after a step that keeps a state waiting for the operator
        // from spinning.
        Utils::processEvents(NoKeypadStepMs, 0);
        answer.key = state == EVENT_NUMBER_EDIT ? int(Qiv3Enum::QKEY_ENTER) : int(Qiv3Enum::QKEY_ESCAPE);
    }
    if (state == EVENT_NUMBER_EDIT) {
        if (const auto hooks = applicationHooks(); hooks && hooks->stopSoftwareTimer)
            hooks->stopSoftwareTimer(profile().entryTimer);
    }
    // An entry ended from outside without a key is left as with Escape.
    if (answer.key == 0)
        answer.key = Qiv3Enum::QKEY_ESCAPE;
    return answer;
}

StartThread::EntryAnswer StartThread::askRun(int state, uint runAtEntry)
{
    const SIEnum::UiStatus status =
        state == EVENT_NUMBER_EDIT ? SIEnum::STATUS_START_RUN_EDIT : SIEnum::STATUS_START_RUN_NO_TIME_EDIT;
    setUiStatus(status);
    emit uiStatusChanged(status);
    WorkerKeypad::NumberEntry entry;
    entry.field = field(2);
    entry.isFocused = entryTakesFocus();
    entry.initial = runAtEntry;
    entry.min = 1u;
    entry.max = MaxRunNumber;
    entry.exitKeys = state == EVENT_NUMBER_EDIT ? EventNumberEditKeys : NumberEntryKeys;
    EntryAnswer answer{runAtEntry, Qiv3Enum::QKEY_ESCAPE, false};
    if (WorkerKeypad* pad = keypad()) {
        const WorkerKeypad::NumberResult result = pad->getNumber(entry);
        answer = {result.number, result.key == 0 ? int(Qiv3Enum::QKEY_ESCAPE) : result.key, result.isAltPressed};
    }
    // A run outside the runs the race can have keeps the run it had.
    if (answer.number < 1 || answer.number > MaxRunNumber)
        answer.number = runAtEntry;
    return answer;
}

// --- Shared steps ---

StartThread::EventPtr StartThread::startOf(uint bibNumber, uint run) const
{
    if (bibNumber == 0)
        return {};
    return findChannelEvent(bibNumber, run, Qiv3Enum::QSTART, EDIT_EXCLUDED_FLAGS);
}

uint StartThread::nextRunOf(uint bibNumber) const
{
    const EventsListModelEx* events = raceObjects().events;
    const uint next = events ? events->searchNextRun(bibNumber, 0, EventPtr(), EventFilter::AnyLogicalChannel) : 0;
    // Past the last run number the athlete keeps the run it has.
    return next == 0 ? startRun() : next;
}

uint StartThread::startLineType() const
{
    return isGroupMode() ? PrintOutput::GroupStartKind : PrintOutput::TimeOfDayKind;
}

// The results of an athlete whose start went away leave the real-time
// ranking: they are the rows at the finish. The rule asks for the rows of
// the start's own channel, which hold no result, so the finish is purged.
void StartThread::purgeRanking(uint bibNumber, uint run, uint runTested) const
{
    RankingsListModelEx* ranking = raceObjects().realTimeRanking;
    const QSharedPointer<RunningRace> open = race();
    if (!ranking || !open || !program())
        return;
    const bool countsForTotal = program()->effectiveDisplayMode() == Qiv3Enum::SHOW_TOTAL
                                && open->getRunsForTotal(int(runTested));
    if (countsForTotal || runTested == ranking->rankRun())
        ranking->rankPurge(bibNumber, run, Qiv3Enum::QSTOP, true, false);
}

void StartThread::keepRunOfRace()
{
    if (const uint current = raceCurrentRun(); current != 0)
        setStartRun(current);
}

void StartThread::refreshNextStartingList() const
{
    if (StartingListsListModelEx* next = raceObjects().nextStartingList)
        next->refresh();
}

// After an entry that stored something: the next number when the stored one
// was the number offered, else a refresh of what is shown.
void StartThread::chooseAfterEntry(uint number)
{
    setPreviousState(NUMBER_ENTRY);
    if (entryNumber() == number) {
        setWorkerState(NEXT_NUMBER);
        return;
    }
    refreshNextStartingList();
    setWorkerState(REFRESH);
}

void StartThread::goToRefresh(int previous)
{
    setPreviousState(previous);
    setWorkerState(REFRESH);
}

void StartThread::disarmEntryTimeout()
{
    setEntryTimeout(boost::none);
}

// --- NUMBER_ENTRY ---

void StartThread::runNumberEntry()
{
    Q_ASSERT(QThread::currentThread() == thread());
    const uint runAtEntry = startRun();
    const EntryAnswer answer = askNumber(NUMBER_ENTRY);
    handleNumberEntryKey(answer.number, answer.key, answer.alt, runAtEntry);
}

void StartThread::handleNumberEntryKey(uint number, int key, bool alt, uint runAtEntry)
{
    // The Up arrow at number 1 or below leaves the number as it is, 0
    // included: the entry goes on.
    if (key == Qiv3Enum::QKEY_ARR_UP && number <= 1)
        return;
    if (number == 0) {
        setStartNumber(0);
        setEntryNumber(0);
        goToRefresh(NUMBER_ENTRY);
        return;
    }
    const bool fastEdit = program() && program()->isFastEditActive();
    switch (key) {
    case Qiv3Enum::QKEY_ESCAPE:
        setWorkerState(REFRESH);
        return;
    case Qiv3Enum::QKEY_ENTER:
    case Qiv3Enum::QKEY_RETURN:
        confirmNumber(number, runAtEntry);
        return;
    case Qiv3Enum::QKEY_ARR_UP:
        offerNumber(number - 1);
        return;
    case Qiv3Enum::QKEY_ARR_DOWN:
        if (number < MaxAthleteNumber)
            offerNumber(number + 1);
        return;
    case Qiv3Enum::QKEY_F1:
        annulChosenStart(number, alt);
        return;
    case Qiv3Enum::QKEY_F2:
        substituteOrDuplicate(number, alt);
        return;
    case Qiv3Enum::QKEY_F3:
        declareNumberNotStarted(number);
        return;
    case Qiv3Enum::QKEY_F4:
        if (!fastEdit)
            editStartTime(number, alt);
        return;
    case Qiv3Enum::QKEY_F5:
        if (!fastEdit) {
            const EntryAnswer run = askRun(NUMBER_ENTRY, runAtEntry);
            setStartRun(run.number);
            setEntryNumber(number);
            handleNumberEntryKey(number, run.key, run.alt, runAtEntry);
        }
        return;
    default:
        return;
    }
}

void StartThread::offerNumber(uint number)
{
    setEntryNumber(number);
    emit startNumberChanged(QString::number(number));
    setCurrentEvent(startOf(number, startRun()), false);
}

void StartThread::confirmNumber(uint number, uint runAtEntry)
{
    EventsListModelEx* events = raceObjects().events;
    EventPtr start = startOf(number, startRun());
    if (!start) {
        const uint run = raceCurrentRun() == 0 ? nextRunOf(number) : startRun();
        if (events && events->isRunning(number, run)) {
            showWorkerMessage(tr("This athlete is already running"));
        } else {
            setStartRun(run);
            setStartNumber(number);
            setEntryNumber(number);
            boost::optional<qint64> planned;
            if (events)
                events->nextStart(false, number, false, true, &planned);
            setPlannedStartTime(planned);
            sendBibNumber(number);
        }
        setWorkerState(REFRESH);
        return;
    }
    if (raceCurrentRun() == 0 && startRun() == runAtEntry) {
        // Runs are counted per athlete: the athlete who started goes on
        // to the next run, unless that one is the run at entry again.
        const uint next = nextRunOf(number);
        if (next != runAtEntry) {
            setStartRun(next);
            confirmNumber(number, runAtEntry);
            return;
        }
    }
    setCurrentEvent(start, false);
    if (events && events->askAnnulPreviousEvent(start)) {
        setStartNumber(number);
        sendBibNumber(number);
        purgeAnnulledStart(start, startRun());
        clearAthleteOnDisplayboard(uint(start->BibNumber()), uint(start->Run()), false);
    }
    setCurrentEvent(EventPtr(), false);
    setWorkerState(REFRESH);
}

void StartThread::purgeAnnulledStart(const EventPtr& start, uint runTested)
{
    if (start)
        purgeRanking(uint(start->BibNumber()), uint(start->Run()), runTested);
}

void StartThread::annulChosenStart(uint number, bool alt)
{
    EventPtr start = startOf(number, startRun());
    if (!start) {
        if (!alt)
            Utils::bibNumberNotFound(number);
        else if (program())
            program()->setManualCategory(number, startRun());
    } else if (alt) {
        if (program())
            program()->setManualCategory(number, uint(start->Run()));
    } else {
        setCurrentEvent(start, false);
        EventsListModelEx* events = raceObjects().events;
        if (events && events->askAnnulPreviousEvent(start)) {
            purgeAnnulledStart(start, startRun());
            clearAthleteOnDisplayboard(uint(start->BibNumber()), uint(start->Run()), false);
        }
    }
    keepRunOfRace();
    setWorkerState(REFRESH);
}

void StartThread::substituteOrDuplicate(uint number, bool alt)
{
    const EventPtr start = startOf(number, startRun());
    if (!start || start->hasFlag(NP_FLAG) || start->hasFlag(NA_FLAG)) {
        Utils::bibNumberNotFound(number);
        keepRunOfRace();
        setWorkerState(REFRESH);
        return;
    }
    if (alt) {
        if (EventsListModelEx* events = raceObjects().events)
            events->duplicateEvent(start);
        return;
    }
    setCurrentEvent(start, false);
    runSubstituteDialog(number, start);
}

void StartThread::declareNumberNotStarted(uint number)
{
    if (!isDnsAllowed(number, startRun())) {
        goToRefresh(workerState());
        return;
    }
    EventsListModelEx* events = raceObjects().events;
    EventPtr start = startOf(number, startRun());
    const bool agreed = !start || (events && events->askAnnulPreviousEvent(start));
    if (!agreed) {
        keepRunOfRace();
        refreshNextStartingList();
        goToRefresh(NUMBER_ENTRY);
        return;
    }
    if (events) {
        // Made without a kind of its own: were the store refused, the event
        // would otherwise wait in the start buffer as a start impulse.
        auto made = EventPtr::create();
        made->setTicks(DateTime::getDateTime());
        made->setLogicalChannel(Qiv3Enum::QSTART);
        made->setPhysicalChannel(0);
        const EventPtr stored = events->storeRawEvent(number, made, startRun(), START_BIT_FLAG | NP_FLAG);
        if (stored) {
            sendEvent(stored, SerialNotStarted);
            printEvent(stored, PrintOutput::NotStartedKind, true);
        }
    }
    // The annulled start's finish leaves the real-time ranking whatever it
    // shows: the athlete did not start.
    if (start && hasStop(uint(start->BibNumber()), uint(start->Run()))) {
        if (RankingsListModelEx* ranking = raceObjects().realTimeRanking)
            ranking->rankPurge(start->BibNumber(), uint(start->Run()), Qiv3Enum::QSTOP, true, false);
        clearAthleteOnDisplayboard(uint(start->BibNumber()), uint(start->Run()), true);
    }
    setPreviousState(NUMBER_ENTRY);
    const uint current = raceCurrentRun();
    if (current != 0 && current != startRun()) {
        setStartRun(current);
        refreshNextStartingList();
        setWorkerState(REFRESH);
        return;
    }
    chooseAfterEntry(number);
}

bool StartThread::hasStop(uint bibNumber, uint run, qint64 nandMask) const
{
    return bool(findChannelEvent(bibNumber, run, Qiv3Enum::QSTOP, nandMask));
}

void StartThread::editStartTime(uint number, bool alt)
{
    if (!alt) {
        const EventPtr start = startOf(number, startRun());
        if (start && start->hasFlag(NP_FLAG) && !start->hasFlag(ANN_FLAG)) {
            showWorkerMessage(tr("Can't edit DNS event"));
            goToRefresh(workerState());
            return;
        }
        correctStartTime(start, number, startRun());
    } else {
        resendStart(number);
    }
    keepRunOfRace();
    chooseAfterEntry(number);
}

void StartThread::correctStartTime(const EventPtr& start, uint number, uint run)
{
    const SIEnum::UiStatus status = start ? SIEnum::STATUS_START_TIME_EDIT : SIEnum::STATUS_START_TIME_EDIT_NO_EVENT;
    setUiStatus(status);
    emit uiStatusChanged(status);
    setCurrentEvent(start, true);
    if (!correctTimeByEntry(start, number, run, Qiv3Enum::QSTART, START_BIT_FLAG))
        return;
    Utils::processEvents(HandOverMs, 0);
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(number, run);
}

// The start goes out again as a plain record. The record is a copy: the
// listed event itself never changes in place, and its flags stay as stored.
void StartThread::resendStart(uint number)
{
    const EventPtr start = startOf(number, startRun());
    if (!start)
        return;
    const EventPtr record = Entities::copyOf(*start);
    record->setFlag(record->Flag() & TIMING_MARK_FLAGS);
    sendEvent(record, SerialStored);
    printEvent(record, startLineType(), false);
}

// --- The substitute dialog ---

void StartThread::runSubstituteDialog(uint number, const EventPtr& start)
{
    const boost::optional<uint> typed = askSubstituteNumber(number);
    if (!typed)
        return;
    const uint substitute = *typed;
    if (substitute != number) {
        moveStartToNumber(start, substitute);
        if (!isGroupMode()) {
            reprintAfterSubstitute(number);
            reprintAfterSubstitute(substitute);
        }
        if (RankingsListModelEx* ranking = raceObjects().realTimeRanking)
            ranking->redoRanking(false, false);
    }
    keepRunOfRace();
    setPreviousState(NUMBER_ENTRY);
    const uint offered = entryNumber();
    if (offered == number || offered == substitute) {
        setWorkerState(NEXT_NUMBER);
    } else {
        refreshNextStartingList();
        setWorkerState(REFRESH);
    }
}

void StartThread::moveStartToNumber(const EventPtr& start, uint substitute)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events || !start)
        return;
    EventPtr moved = start;
    EventPtr other = startOf(substitute, startRun());
    if (!other) {
        const uint replaced = uint(start->BibNumber());
        if (!events->changeEvent(moved, substitute, startRun(), Qiv3Enum::QSTART, true, true))
            return;
        setStartNumber(substitute);
        setEntryNumber(substitute);
        followStopWorkerToSubstitute(replaced, substitute);
        return;
    }
    if (!other->hasFlag(NP_FLAG) && !other->hasFlag(NA_FLAG)) {
        events->annulOrSwapBibNumber(moved, other);
        return;
    }
    if (events->annulEvent(other, false))
        events->changeEvent(moved, substitute, startRun(), Qiv3Enum::QSTART, true, true);
}

void StartThread::followStopWorkerToSubstitute(uint replaced, uint substitute)
{
    const StopThread* stop = program() ? program()->stopThread() : nullptr;
    if (!stop || stop->stopNumber() != replaced || stop->stopRun() != startRun()
        || stop->editStatus() == SIEnum::STOP_EDIT_SUSPENDED)
        return;
    if (isGroupMode())
        Utils::postMailboxCommand(StopThread::workerProfile().mailbox, RefreshCommand);
    else
        Utils::postMailboxCommand(StopThread::workerProfile().mailbox, NumberCommand,
                                  setDataOf(substitute, boost::none));
    Utils::postMailboxCommand(LapThread::workerProfile().mailbox, RefreshCommand);
    Utils::processEvents(HandOverMs, 0);
}

// The athlete's finish, which now belongs to another start, is printed again
// and shown again where the boards show it.
void StartThread::reprintAfterSubstitute(uint bibNumber)
{
    const uint run = startRun();
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return;
    const EventPtr stop =
        events->findPrevious(QVariant(), bibNumber, run, Qiv3Enum::QSTOP, EventPtr(), 0, CountingStopExcluded);
    if (stop) {
        SerialOutput* serial = raceObjects().serial;
        const bool wasSending = serial && serial->isOutputEnabled();
        if (serial)
            serial->setIsOutputEnabled(false);
        EventTimes record;
        events->calcTimes(QVariant(), bibNumber, run, Qiv3Enum::QSTOP, stop, 0, &record);
        if (PrintOutput* printer = raceObjects().printer)
            printer->printEventTimes(bibNumber, true, &record);
        if (serial)
            serial->setIsOutputEnabled(wasSending);
    }
    showResultAgain(bibNumber, run);
}

void StartThread::showResultAgain(uint bibNumber, uint run)
{
    BoardOutput* board = raceObjects().displayboard;
    const QSharedPointer<RunningRace> open = race();
    if (!board || !open || !program())
        return;
    const DisplayboardCommand shown = board->currentCommand(0);
    if (shown.bibNumber != bibNumber || shown.run != run)
        return;
    constexpr uint ResultCommandBit = 32;
    constexpr uint BoardPauseTimer = 0;
    if (shown.code == DisplayboardCommand::START_RUNNING_TIME) {
        board->sendCommand(0, DisplayboardCommand::STOP_RUNNING_TIME, boost::none, run,
                           Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE, boost::none, boost::none,
                           boost::none, false);
    } else if (shown.code & ResultCommandBit) {
        if (const auto hooks = applicationHooks(); hooks && hooks->stopSoftwareTimer)
            hooks->stopSoftwareTimer(BoardPauseTimer);
        board->sendCommand(0, DisplayboardCommand::CLEAR, 0u, 0, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                           Qiv3Enum::NO_DISPLAY_MODE, boost::none, boost::none, boost::none, false);
    } else {
        return;
    }
    const uint mode =
        open->bestTimeOfRuns() == 0 ? uint(program()->effectiveDisplayMode()) : uint(Qiv3Enum::SHOW_MANCHE);
    board->sendCommand(0, DisplayboardCommand::SHOW_TIME, bibNumber, run, Qiv3Enum::QSTOP, mode, board->stopHold(),
                       board->lapHold(), boost::none, false);
}

// --- EVENT_NUMBER_EDIT ---

void StartThread::runEventNumberEdit()
{
    Q_ASSERT(QThread::currentThread() == thread());
    EventPtr event = currentEvent();
    if (!event) {
        // The start went away meanwhile (annulled from the list): nothing
        // is left to number.
        goToRefresh(EVENT_NUMBER_EDIT);
        return;
    }
    const uint runAtEntry = startRun();
    const EntryAnswer answer = askNumber(EVENT_NUMBER_EDIT);
    const bool fastEdit = program() && program()->isFastEditActive();
    switch (answer.key) {
    case Qiv3Enum::QKEY_ENTER:
    case Qiv3Enum::QKEY_RETURN:
        assignNumber(event, answer.number, NEXT_NUMBER, runAtEntry);
        return;
    case Qiv3Enum::QKEY_F3:
        if (fastEdit) {
            // The same impulse once more, as a skipped keyboard start.
            if (EventsListModelEx* events = raceObjects().events)
                events->skipRawEvent(event, uint(event->Run()), KEYB_FLAG);
            return;
        }
        assignNumber(event, answer.number, REQUEUE, runAtEntry);
        return;
    case Qiv3Enum::QKEY_ARR_UP:
    case Qiv3Enum::QKEY_ARR_DOWN:
        moveEntryNumber(answer.key == Qiv3Enum::QKEY_ARR_UP);
        return;
    case Qiv3Enum::QKEY_F1:
        annulCurrentEvent(event, answer.number);
        return;
    case Qiv3Enum::QKEY_F2:
    case Qiv3Enum::QKEY_D:
        skipCurrentEvent(event, answer.alt);
        return;
    case Qiv3Enum::QKEY_F4:
        if (!fastEdit) {
            correctStartTime(event, answer.number, startRun());
            setEntryNumber(answer.number);
            setPreviousState(EVENT_NO_NUMBER_EDIT);
        }
        return;
    case Qiv3Enum::QKEY_F5:
        if (!fastEdit) {
            setStartRun(askRun(EVENT_NUMBER_EDIT, runAtEntry).number);
            setEntryNumber(answer.number);
            disarmEntryTimeout();
            setPreviousState(EVENT_NO_NUMBER_EDIT);
        }
        return;
    default:
        return;
    }
}

// The entry runs again: the number is not assigned yet.
void StartThread::retryEntry(int marker)
{
    disarmEntryTimeout();
    setPreviousState(marker);
}

void StartThread::acceptAssignment(int target)
{
    setPreviousState(EVENT_NUMBER_EDIT);
    setWorkerState(target);
}

void StartThread::assignNumber(EventPtr& event, uint number, int target, uint runAtEntry)
{
    const int previous = previousState();
    const bool checked = previous == EVENT_NO_NUMBER_EDIT || previous == NUMBER_CHANGED_IN_ENTRY;
    if (number == entryNumber() && !checked) {
        acceptAssignment(target);
        return;
    }
    EventPtr start = startOf(number, startRun());
    const bool changedInEntry = previous == NUMBER_CHANGED_IN_ENTRY && number != entryNumber();
    if (start || changedInEntry) {
        if (uint(event->BibNumber()) == number && uint(event->Run()) == startRun()) {
            acceptAssignment(target);
            return;
        }
        if (raceCurrentRun() != 0 || startRun() != runAtEntry) {
            // A number changed in the entry that has no start of its own
            // has nothing to annul: it is assigned as any free number.
            if (start) {
                resolveTakenNumber(event, number, start, target);
                return;
            }
        } else {
            setStartRun(start ? nextRunOf(uint(start->BibNumber())) : 1u);
            if (startRun() == runAtEntry) {
                acceptAssignment(target);
                return;
            }
            emit startRunChanged(QString::number(startRun()));
            setEntryNumber(number);
            retryEntry(NUMBER_CHANGED_IN_ENTRY);
            return;
        }
    } else if (raceCurrentRun() == 0 && number != entryNumber()) {
        setStartRun(nextRunOf(number));
        if (uint(event->Run()) != startRun()) {
            emit startRunChanged(QString::number(startRun()));
            setEntryNumber(number);
            retryEntry(NUMBER_CHANGED_IN_ENTRY);
            return;
        }
    }
    EventsListModelEx* events = raceObjects().events;
    if (events && events->isRunning(number, startRun())) {
        showWorkerMessage(tr("This athlete is already running"));
        retryEntry(NUMBER_CHANGED_IN_ENTRY);
        return;
    }
    // The record withdrawn carries the number the start had; it goes out
    // only once the start has taken the new one.
    const EventPtr before = Entities::copyOf(*event);
    if (!giveEventNumber(event, number))
        return;
    if (before->BibNumber() != 0) {
        sendEvent(before, SerialAnnulled);
        printEvent(before, PrintOutput::AnnulledKind, true);
    }
    if (number != 0) {
        sendEvent(event, SerialStored);
        printEvent(event, startLineType(), false);
    }
    if (number != entryNumber())
        followStopWorker(number, runAtEntry);
    acceptAssignment(target);
}

// The number typed has a start of its own in the run: that start is annulled
// when the operator agrees, else the entry begins again with no number.
void StartThread::resolveTakenNumber(EventPtr& event, uint number, EventPtr& start, int target)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events || !events->askAnnulPreviousEvent(start)) {
        setEntryNumber(0);
        retryEntry(EVENT_NUMBER_EDIT);
        return;
    }
    purgeAnnulledStart(start, startRun());
    if (!giveEventNumber(event, number))
        return;
    sendEvent(event, SerialStored);
    printEvent(event, startLineType(), false);
    acceptAssignment(target);
}

// The start takes the number in startRun. A refused write leaves the entry
// open, so that the operator sees the start unchanged and tries again.
bool StartThread::giveEventNumber(EventPtr& event, uint number)
{
    addToCurrentGroup(number, int(startRun()));
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return false;
    EventsListModelEx::EventChanges changes;
    changes.bibNumber = number;
    changes.run = startRun();
    if (!events->modifyEvent(event, changes)) {
        qCWarning(lcPrgs) << "The start could not take number" << number << "in run" << startRun();
        retryEntry(EVENT_NUMBER_EDIT);
        return false;
    }
    setCurrentEvent(event, false);
    return true;
}

// When the stop worker waits for the number the start had, it follows the
// new one; in group mode the stop and lap workers look again.
void StartThread::followStopWorker(uint number, uint runAtEntry)
{
    const StopThread* stop = program() ? program()->stopThread() : nullptr;
    if (!stop || stop->stopRun() != runAtEntry || stop->editStatus() == SIEnum::STOP_EDIT_SUSPENDED)
        return;
    if (isGroupMode()) {
        refreshStopAndLap();
        return;
    }
    if (stop->stopNumber() != entryNumber())
        return;
    setStartNumber(number);
    Utils::postMailboxCommand(StopThread::workerProfile().mailbox, NumberCommand, setDataOf(number, startRun()));
    Utils::postMailboxCommand(LapThread::workerProfile().mailbox, RefreshCommand);
    Utils::processEvents(HandOverMs, 0);
}

void StartThread::moveEntryNumber(bool upwards)
{
    if (EventsListModelEx* events = raceObjects().events) {
        if (const uint candidate = events->nextStart(false, entryNumber(), upwards, false, nullptr); candidate != 0)
            setEntryNumber(candidate);
    }
    disarmEntryTimeout();
    setPreviousState(EVENT_NO_NUMBER_EDIT);
}

void StartThread::annulCurrentEvent(EventPtr& event, uint number)
{
    EventsListModelEx* events = raceObjects().events;
    if (events) {
        EventsListModelEx::EventChanges changes;
        changes.bibNumber = number;
        events->modifyEvent(event, changes);
        events->annulEvent(event, false);
    }
    purgeRanking(number, uint(event->Run()), startRun());
    clearAthleteOnDisplayboard(number, uint(event->Run()), false);
    goToRefresh(EVENT_NUMBER_EDIT);
}

void StartThread::skipCurrentEvent(EventPtr& event, bool alt)
{
    sendEvent(event, SerialAnnulled);
    printEvent(event, PrintOutput::AnnulledKind, true);
    const uint bibNumber = uint(event->BibNumber());
    const uint run = uint(event->Run());
    EventsListModelEx* events = raceObjects().events;
    if (events)
        events->skipEvent(event);
    purgeRanking(bibNumber, run, run);
    clearAthleteOnDisplayboard(bibNumber, run, false);
    if (alt && events)
        events->skipRawEvents(profile().rawEventBuffer, startRun(), START_BIT_FLAG);
    goToRefresh(EVENT_NUMBER_EDIT);
}

// --- EVENT_NO_NUMBER_EDIT ---

void StartThread::runEventNoNumberEdit()
{
    EventPtr event = currentEvent();
    if (!event) {
        goToRefresh(EVENT_NO_NUMBER_EDIT);
        return;
    }
    const EntryAnswer answer = askNumber(EVENT_NO_NUMBER_EDIT);
    EventsListModelEx* events = raceObjects().events;
    switch (answer.key) {
    case Qiv3Enum::QKEY_ENTER:
    case Qiv3Enum::QKEY_RETURN:
    case Qiv3Enum::QKEY_F3:
        confirmNumberless(event, answer.number, answer.key);
        return;
    case Qiv3Enum::QKEY_ARR_UP:
    case Qiv3Enum::QKEY_ARR_DOWN:
        moveEntryNumber(answer.key == Qiv3Enum::QKEY_ARR_UP);
        setWorkerState(EVENT_NUMBER_EDIT);
        return;
    case Qiv3Enum::QKEY_F1:
        if (events)
            events->annulEvent(event, false);
        goToRefresh(EVENT_NO_NUMBER_EDIT);
        return;
    case Qiv3Enum::QKEY_F2:
    case Qiv3Enum::QKEY_D:
        if (events) {
            events->skipEvent(event);
            if (answer.alt)
                events->skipRawEvents(profile().rawEventBuffer, startRun(), START_BIT_FLAG);
        }
        goToRefresh(EVENT_NO_NUMBER_EDIT);
        return;
    default:
        setPreviousState(EVENT_NO_NUMBER_EDIT);
        if (answer.number != 0)
            setWorkerState(REFRESH);
        else if (isRequeued())
            setWorkerState(NEXT_NUMBER);
        return;
    }
}

void StartThread::confirmNumberless(EventPtr& event, uint number, int key)
{
    EventsListModelEx* events = raceObjects().events;
    setPreviousState(EVENT_NO_NUMBER_EDIT);
    if (number != 0) {
        // The key goes to the event entry of the next turn, which drops a
        // confirmation and keeps F3.
        if (WorkerKeypad* pad = keypad())
            pad->putBackTypedKey(key);
        disarmEntryTimeout();
        if (events && event->BibNumber() != 0) {
            EventsListModelEx::EventChanges changes;
            changes.bibNumber = 0u;
            events->modifyEvent(event, changes);
        }
        setEntryNumber(number);
        setWorkerState(EVENT_NUMBER_EDIT);
        return;
    }
    setEntryNumber(0);
    if (!isRequeued())
        return;
    // The second start of a put-back impulse that nobody wants.
    if (events) {
        if (event->BibNumber() != 0) {
            EventsListModelEx::EventChanges changes;
            changes.bibNumber = 0u;
            events->modifyEvent(event, changes);
        }
        events->annulEvent(event, false);
    }
    setWorkerState(NEXT_NUMBER);
}

} // namespace Kx::Qiv3::UI

// The stop worker's interactive side: the finish number typed without an
// impulse, the review of a finish just stored, the "exists" box and the
// waiting window before a duplicate finish is handled. Each runs on the
// worker's thread and blocks it while the operator types; the athlete lock is
// only taken for the short changes of the athlete at the finish, never across
// an entry, a box or a wait.
#include "prgs/singlestart/stopthread.h"

#include "core/datetime.h"
#include "core/entities/baseentity.h"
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
#include "events/timeentry.h"
#include "prgs/logcategories.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// A finish that counts for a reprint: not void, not a speed impulse, not
// marked as not started or not arrived.
constexpr qint64 StopEntryCountingExcluded = EDIT_EXCLUDED_FLAGS | NP_FLAG | NA_FLAG;

// Serial record kinds of the finishes.
constexpr char SerialNotArrived = 'A';

using Keys = WorkerKeypad;
// The keys that end the finish-number entries (Enter and Return always do).
constexpr quint64 StopNumberEntryKeys = WorkerKeys::NumberEntry;
// The arrows end an entry as well, so that the caller can step to a neighbouring number or finish
// and then ask again.
constexpr quint64 ArrowKeys = WorkerKeys::Arrows;
constexpr quint64 SideKeys = WorkerKeys::Letters;
// The review of a stored finish accepts the most keys: besides those of the number entry also the
// arrows and the side keys, because it can move, skip or annul the finish directly.
constexpr quint64 ReviewKeys = StopNumberEntryKeys | ArrowKeys | SideKeys;
constexpr quint64 RunEntryKeys = StopNumberEntryKeys;

// Decides in runNumberEntry() whether the entry loop goes round again or the pass ends with the
// key.
bool isArrowKey(int key)
{
    return key == Qiv3Enum::QKEY_ARR_UP || key == Qiv3Enum::QKEY_ARR_DOWN;
}

} // namespace

// --- Shared steps ---



void StopThread::dropGroupAtFinish()
{
    {
        // The lock ends with this block, so the signal goes out with the mutex free and a directly
        // connected slot may take it without a deadlock.
        QMutexLocker lock(athleteMutex());
        setStopGroupNumber(0);
    }
    emit stopGroupLabelVisibleChanged(false);
}


// Asks in field 0 with limits from 0 to MaxAthleteNumber. The 0 is a valid answer and means "no
// number", so callers have to handle it; boost::none as timeout hands over no time limit.
SingleStartWorker::EntryAnswer StopThread::askStopNumber(uint initial, quint64 exitKeys,
                                                         const boost::optional<uint>& timeout)
{
    return askEntry(0, initial, 0, MaxAthleteNumber, exitKeys, timeout);
}

// Asks in field 2 with a lower limit of 1, unlike the number entry: run 0 stands for "no run yet"
// in this code and is not something to type.
SingleStartWorker::EntryAnswer StopThread::askStopRun(uint initial)
{
    return askEntry(2, initial, 1, MaxRunNumber, RunEntryKeys, boost::none);
}

// The fallback goes into the search and is also the answer when the search gives 0 or there is no
// events list. The result is therefore 0 only if the fallback is 0: a search giving 0 with
// fallback 2 yields 2.
uint StopThread::nextRunAtFinish(uint bibNumber, uint fallback) const
{
    const EventsListModelEx* events = raceObjects().events;
    const uint next = events ? events->searchNextRun(bibNumber, fallback, EventPtr(), Qiv3Enum::QSTOP) : 0;
    return next == 0 ? fallback : next;
}







// --- NUMBER_ENTRY ---

void StopThread::endNumberEntryPass(int state)
{
    // Set even when the next state is NUMBER_ENTRY again. runNumberEntry() tells by it that the
    // pass is a repeated one and then keeps the number in m_entryNumber.
    setPreviousState(NUMBER_ENTRY);
    setWorkerState(state);
}

// One pass of the entry without an impulse: the loop asks for a number and goes round on each
// arrow, then actOnNumberEntryKey() acts on the key that ended it and sets the state that follows.
void StopThread::runNumberEntry()
{
    // The entry blocks the calling thread and changes worker states, so it has to run on the
    // worker's own thread.
    Q_ASSERT(QThread::currentThread() == thread());
    clearCurrentEvent();
    // With nobody at the finish there is no run to keep, so the entry starts from the run the race
    // is in, which may be 0 and is then looked up per number below.
    if (stopNumber() == 0) {
        {
            QMutexLocker lock(athleteMutex());
            setStopRun(raceCurrentRun());
        }
        showStopRun(stopRun());
    }
    announceUiStatus(SIEnum::STATUS_STOP_NUMBER_NO_TIME_EDIT);
    takeTypedKeyBeforeEntry();
    if (stopGroupNumber() != 0)
        dropGroupAtFinish();
    // The first pass starts from the athlete at the finish, a pass after
    // another from the number the last one left.
    if (previousState() != NUMBER_ENTRY)
        m_entryNumber.store(stopNumber());

    // The run follows the typed number when the race has no current run or the program raises the
    // run at the finish. Otherwise the run at the finish stays as it is, whatever number is typed.
    const bool runIsLookedUp = raceCurrentRun() == 0 || (program() && program()->stopToIncreaseRun() != 0);
    // In group mode the arrows are not among the exit keys, so stepping through neighbouring
    // numbers is not offered there.
    const quint64 keys = isGroupMode() ? StopNumberEntryKeys : StopNumberEntryKeys | ArrowKeys;
    // Taken before the loop can change the run. confirmTypedNumber() compares against it to notice
    // that the same number was confirmed in another run.
    const uint runBefore = stopRun();
    bool afterArrow = false;
    EntryAnswer answer;
    for (;;) {
        answer = askStopNumber(m_entryNumber.load(), keys, boost::none);
        if (runIsLookedUp && answer.number != 0) {
            // After an arrow the number is new to the finish list: its run
            // is the next one it has.
            const uint run =
                afterArrow ? nextRunAtFinish(answer.number, stopRun()) : finishRunOf(answer.number);
            // A run of 0 means the lookup found none; the run at the finish then stays unchanged.
            if (run != 0) {
                {
                    QMutexLocker lock(athleteMutex());
                    setStopRun(run);
                }
                showStopRun(run);
            }
        }
        // A quit request ends the loop even after an arrow. The arrow key then reaches the default
        // case of actOnNumberEntryKey(), which changes no event.
        if (!isArrowKey(answer.key) || isQuitRequested())
            break;
        // Up lowers the number and down raises it, from 7 to 6 or to 8. At the ends it stays put:
        // 1 and 0 are not lowered, MaxAthleteNumber is not raised, and the entry is simply asked
        // again.
        uint number = answer.number;
        if (answer.key == Qiv3Enum::QKEY_ARR_UP && number > 1)
            --number;
        else if (answer.key == Qiv3Enum::QKEY_ARR_DOWN && number < MaxAthleteNumber)
            ++number;
        m_entryNumber.store(number);
        showStopNumber(number);
        // Shows what the list already holds for the number stepped to, so the operator sees an
        // existing finish before choosing a key. Without one the display is cleared, or the
        // previous number's finish would remain.
        if (const EventPtr finish = stopOf(number, stopRun(), EDIT_EXCLUDED_FLAGS)) {
            EventTimes result;
            calcResult(finish, result);
            if (!showStopTime(result))
                setCurrentEvent(finish, false);
            showRank(result);
        } else {
            clearCurrentEvent();
        }
        // Stays set for the rest of the pass, so each later lookup in this loop uses
        // nextRunAtFinish() instead of finishRunOf().
        afterArrow = true;
    }
    // Keeps the number beyond this pass: an action that ends in NUMBER_ENTRY makes the next pass
    // start from it instead of from the athlete at the finish.
    m_entryNumber.store(answer.number);
    actOnNumberEntryKey(answer.number, answer, runBefore);
}

// Works on the number and the current stopRun(). Each branch ends the pass through
// endNumberEntryPass(), directly or in a helper. F5 calls this method again with the key that
// closed the run entry, passing runBefore on unchanged so that the comparison still refers to the
// start of the pass.
void StopThread::actOnNumberEntryKey(uint number, const EntryAnswer& answer, uint runBefore)
{
    // Number 0 clears the finish and the board whatever the key was, so the branches below can
    // rely on a real number.
    if (number == 0) {
        {
            QMutexLocker lock(athleteMutex());
            setStopNumber(0);
        }
        queueBoardCommand(DisplayboardCommand::CLEAR, 0u, stopRun(), Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE);
        endNumberEntryPass(REFRESH);
        return;
    }
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(number, stopRun());
    // Looked up here and not handed in, because a call coming from the F5 branch has a new run and
    // so possibly another finish.
    EventPtr finish = stopOf(number, stopRun(), EDIT_EXCLUDED_FLAGS);
    // Fast editing turns off the entries for time and run, F4 and F5; both then lead back to the
    // number entry. Alt+F4 on an existing finish still works.
    const bool fastEdit = isFastEdit();
    switch (answer.key) {
    case Qiv3Enum::QKEY_ESCAPE:
        endNumberEntryPass(REFRESH);
        return;
    case Qiv3Enum::QKEY_ENTER:
    case Qiv3Enum::QKEY_RETURN:
        confirmTypedNumber(number, finish, runBefore);
        return;
    // F1 has three outcomes: with Alt it sets the manual category for the finish's number and run,
    // without Alt it annuls the finish, and with no finish it reports the number as not found.
    case Qiv3Enum::QKEY_F1:
        if (finish && answer.alt) {
            if (program())
                program()->setManualCategory(number, uint(finish->Run()));
            endNumberEntryPass(REFRESH);
        } else if (finish) {
            annulTypedFinish(number, finish);
        } else {
            Utils::bibNumberNotFound(number);
            endNumberEntryPass(REFRESH);
        }
        return;
    // A finish marked NP_FLAG or NA_FLAG is treated as not found here: it is a status, not a time
    // that could be duplicated or handed to another number.
    case Qiv3Enum::QKEY_F2:
        if (!finish || finish->hasFlag(NP_FLAG) || finish->hasFlag(NA_FLAG)) {
            Utils::bibNumberNotFound(number);
            endNumberEntryPass(REFRESH);
        } else if (answer.alt) {
            if (EventsListModelEx* events = raceObjects().events)
                events->duplicateEvent(finish);
            endNumberEntryPass(NUMBER_ENTRY);
        } else {
            substituteNumber(number, finish);
        }
        return;
    case Qiv3Enum::QKEY_F3:
        declareTypedNotArrived(number, finish);
        return;
    // Alt+F4 sends the stored finish out again and changes nothing. Without a finish Alt makes no
    // difference, and the key opens the time entry unless fast editing is on.
    case Qiv3Enum::QKEY_F4:
        if (answer.alt && finish) {
            resendPlainRecord(*finish);
            endNumberEntryPass(REFRESH);
        } else if (!fastEdit) {
            correctTypedFinish(number, finish);
        } else {
            endNumberEntryPass(NUMBER_ENTRY);
        }
        return;
    case Qiv3Enum::QKEY_F5:
        if (fastEdit) {
            endNumberEntryPass(NUMBER_ENTRY);
            return;
        }
        {
            announceUiStatus(SIEnum::STATUS_STOP_RUN_EDIT);
            // For example number 12 in run 1, F5, then 2 and Enter: the method runs again as if 12
            // had been confirmed with Enter in run 2. A further F5 starts a new pass instead,
            // which asks for the number again.
            const EntryAnswer run = askStopRun(stopRun());
            {
                QMutexLocker lock(athleteMutex());
                // Has to be set before the method calls itself, because that call reads stopRun()
                // for its lookup of the finish.
                setStopRun(run.number);
            }
            showStopRun(run.number);
            // The pass goes on with the same number in the new run, acting
            // on the key that ended the run entry.
            if (run.key == Qiv3Enum::QKEY_F5)
                endNumberEntryPass(NUMBER_ENTRY);
            else
                actOnNumberEntryKey(number, EntryAnswer{number, run.key, run.alt}, runBefore);
        }
        return;
    default:
        endNumberEntryPass(NUMBER_ENTRY);
        return;
    }
}

// Without a finish the typed number becomes the athlete at the finish. With one, the finish is
// shown and the "exists" box decides; if the box answers false, the former number comes back. Both
// ways end in REFRESH.
void StopThread::confirmTypedNumber(uint number, const EventPtr& finish, uint runBefore)
{
    const uint run = stopRun();
    if (!finish) {
        // The same number in the same run is already at the finish, so nothing is sent. Number 12
        // confirmed again after its run went from 1 to 2 does count as a change.
        if (number != stopNumber() || run != runBefore) {
            {
                QMutexLocker lock(athleteMutex());
                setStopNumber(number);
            }
            sendBibNumber(number);
            const EventsListModelEx* events = raceObjects().events;
            const bool hasStart = bool(findChannelEvent(number, run, Qiv3Enum::QSTART, VOID_EVENT_FLAGS));
            // Needs both a start in this run and the list reporting the athlete as running. Such
            // an athlete is not put on the board with SHOW_ATHLETE below.
            const bool isOnCourse = hasStart && events && events->isRunning(number, run);
            // Held over both commands, so that no other thread can queue one between stopping the
            // old clock and showing the athlete.
            BoardOutput::QueuesLocker lock(raceObjects().displayboard, 0);
            queueBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, boost::none, lastBoardRun(),
                              Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE);
            if (!isOnCourse)
                queueBoardCommand(DisplayboardCommand::SHOW_ATHLETE, number, run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                                  boardDisplayMode());
        }
        endNumberEntryPass(REFRESH);
        return;
    }
    // The box takes the pointer by reference and may change it, so it gets a copy and the caller's
    // finish stays as it was.
    EventPtr existing = finish;
    EventTimes result;
    calcResult(existing, result);
    if (!showStopTime(result))
        setCurrentEvent(existing, false);
    showRank(result);
    // Remembered before the typed number replaces it: the box runs with the new number at the
    // finish, and a refusal has to restore the old one.
    const uint before = stopNumber();
    {
        QMutexLocker lock(athleteMutex());
        setStopNumber(number);
    }
    sendBibNumber(number);
    // After a yes the finish may no longer appear anywhere, so the queued board commands and the
    // ranking entry of this number and run are withdrawn.
    if (askEventExists(existing)) {
        dropBoardCommands(number, run);
        sendBibNumber(number);
        purgeRanking(number, run);
    } else {
        {
            QMutexLocker lock(athleteMutex());
            setStopNumber(before);
        }
        sendBibNumber(before);
    }
    endNumberEntryPass(REFRESH);
}

void StopThread::annulTypedFinish(uint number, EventPtr& finish)
{
    setCurrentEvent(finish, false);
    EventsListModelEx* events = raceObjects().events;
    // The finish's own run, read before the question, so that the clean-up afterwards applies to
    // the run the finish was annulled in.
    const uint run = uint(finish->Run());
    // A refusal, or no events list, leaves the outputs untouched and just ends the pass.
    if (events && events->askAnnulEvent(finish)) {
        dropBoardCommands(number, run);
        purgeRanking(number, run);
        // If the board holds this athlete, its clock has to run again, since the run no longer has
        // the finish that stopped it. Another athlete on the board is not disturbed; the annulled
        // one is just refreshed.
        if (boardHolds(number, run)) {
            queueBoardCommand(DisplayboardCommand::START_RUNNING_TIME, number, run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                              boardDisplayMode());
            if (const QSharedPointer<RunningRace> open = race())
                open->setRaceBoardFlag(true);
        } else if (BoardOutput* board = raceObjects().displayboard) {
            board->refreshAthlete(number, run);
        }
    }
    endNumberEntryPass(REFRESH);
}

// Stores a finish with NA_FLAG for the number. A finish already there must be given up first, and
// the outputs follow only after the store has succeeded.
void StopThread::declareTypedNotArrived(uint number, EventPtr finish)
{
    EventsListModelEx* events = raceObjects().events;
    // A missing events list counts as a refusal here: without it the old finish cannot be
    // annulled, and a second one must not be stored beside it.
    if (finish && (!events || !events->askAnnulPreviousEvent(finish))) {
        endNumberEntryPass(NUMBER_ENTRY);
        return;
    }
    const uint run = stopRun();
    EventPtr stored;
    if (events) {
        // Made without a kind of its own: were the store refused, the event
        // would otherwise wait in the stop buffer as a finish impulse.
        auto made = EventPtr::create();
        // No impulse lies behind this event, so it carries the moment at which the key is handled.
        made->setTicks(DateTime::getDateTime());
        made->setLogicalChannel(Qiv3Enum::QSTOP);
        made->setPhysicalChannel(0);
        stored = events->storeRawEvent(number, made, run, STOP_BIT_FLAG | NA_FLAG);
    }
    if (!stored) {
        endNumberEntryPass(REFRESH);
        return;
    }
    purgeRanking(number, run);
    dropBoardCommands(number, run);
    // If the declared athlete is the one at the finish, the place becomes free and the worker goes
    // on to the next number. For another number the athlete at the finish stays.
    if (number == stopNumber() && run == stopRun()) {
        queueBoardCommand(DisplayboardCommand::CLEAR_ATHLETE, 0u, run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                          Qiv3Enum::NO_DISPLAY_MODE);
        resetAthlete();
        endNumberEntryPass(NEXT_NUMBER);
    } else {
        endNumberEntryPass(REFRESH);
    }
    // Reads number and run afresh, because resetAthlete() above may have changed who is at the
    // finish.
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(stopNumber(), stopRun());
    sendEvent(stored, SerialNotArrived);
    printEvent(stored, PrintOutput::NotFinishedKind, true);
}

// The finish may be null: the operator then enters a time for a number that has none, and the
// status line says so. The empty pointer is passed on to correctEvent() together with number and
// run.
void StopThread::correctTypedFinish(uint number, EventPtr finish)
{
    // A status finish has no time to correct, so these two checks come before the entry is opened.
    if (finish && finish->hasFlag(NP_FLAG)) {
        showWorkerMessage(tr("Can't edit DNS event"));
        endNumberEntryPass(REFRESH);
        return;
    }
    if (finish && finish->hasFlag(NA_FLAG)) {
        showWorkerMessage(tr("Can't edit DNF event"));
        endNumberEntryPass(REFRESH);
        return;
    }
    const uint run = stopRun();
    announceUiStatus(finish ? SIEnum::STATUS_STOP_TIME_EDIT : SIEnum::STATUS_STOP_TIME_EDIT_NO_EVENT);
    setCurrentEvent(finish, true);
    EventsListModelEx* events = raceObjects().events;
    WorkerKeypad* pad = keypad();
    // Without a list or a keypad nothing is asked and the result is "not changed", just as when
    // correctEvent() itself returns false; ranking and board then stay as they are.
    const bool changed = events && pad
                         && events->correctEvent(pad->timeEntry(), field(1), finish, number, run, 0, Qiv3Enum::QSTOP,
                                                 STOP_BIT_FLAG, false, true, false);
    if (!changed) {
        endNumberEntryPass(REFRESH);
        return;
    }
    // Ranking first, then the pending events, then the board, so that the refresh below works with
    // the corrected order.
    redoRanking();
    Utils::processEvents(HandOverMs, 0);
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(number, run);
    // Correcting the athlete at the finish settles that athlete, so the next number follows. If 12
    // is at the finish and 15 was corrected, 12 stays there.
    endNumberEntryPass(number == stopNumber() ? NEXT_NUMBER : REFRESH);
}

// --- The substitute box ---

void StopThread::substituteNumber(uint number, EventPtr finish)
{
    setCurrentEvent(finish, false);
    showStopNumber(number);
    // No answer leads back to the number entry, the same number ends the pass without a change,
    // and another number moves the finish.
    const boost::optional<uint> typed = askSubstituteNumber(number);
    if (!typed) {
        endNumberEntryPass(NUMBER_ENTRY);
        return;
    }
    const uint substitute = *typed;
    if (substitute == number) {
        endNumberEntryPass(REFRESH);
        return;
    }
    // Read before the move, which may alter the finish; the lookups and refreshes below need the
    // run for both numbers.
    const uint run = uint(finish->Run());
    moveFinishToNumber(finish, substitute, run);
    redoRanking();
    EventsListModelEx* events = raceObjects().events;
    PrintOutput* printer = raceObjects().printer;
    // The old number can still have a counting finish, for instance after the two finishes were
    // swapped. Its times have then changed too, so its record is printed again.
    if (const EventPtr left = findChannelEvent(number, run, Qiv3Enum::QSTOP, StopEntryCountingExcluded);
        left && events && printer) {
        EventTimes record;
        events->calcTimes(QVariant(), number, run, Qiv3Enum::QSTOP, left, 0, &record);
        printer->printEventTimes(number, true, &record);
    }
    showFinishAfterSubstitute(substitute, run);
    if (BoardOutput* board = raceObjects().displayboard) {
        board->refreshAthlete(number, run);
        board->refreshAthlete(substitute, run);
    }
    endNumberEntryPass(REFRESH);
}

// Handles three cases for the target number: no finish there, a finish that is just a status, and
// a finish with a time. In each the run stays the same and the number alone changes.
void StopThread::moveFinishToNumber(EventPtr& finish, uint substitute, uint run)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return;
    // Must be read before changeEvent(), after which the finish carries the substitute number.
    const uint replaced = uint(finish->BibNumber());
    EventPtr other = findChannelEvent(substitute, run, Qiv3Enum::QSTOP, EDIT_EXCLUDED_FLAGS);
    if (!other) {
        if (events->changeEvent(finish, substitute, run, Qiv3Enum::QSTOP, true, true)) {
            QMutexLocker lock(athleteMutex());
            // The number that lost the finish becomes the athlete at the finish. If the finish of
            // 12 goes to 15, 12 is there again and still has to arrive.
            setStopNumber(replaced);
        }
        return;
    }
    // A status finish of the target number gives way; a finish with a time
    // is the operator's to decide.
    if (other->hasFlag(NP_FLAG) || other->hasFlag(NA_FLAG)) {
        // The move depends on the annulment: if that is refused, the finish keeps its number and
        // the target does not end up with two.
        if (events->annulEvent(other, false))
            events->changeEvent(finish, substitute, run, Qiv3Enum::QSTOP, true, true);
        return;
    }
    events->annulOrSwapBibNumber(finish, other);
}

// Looks the target's finish up again instead of assuming the move worked. If there is none that
// counts, neither board nor printer gets anything.
void StopThread::showFinishAfterSubstitute(uint substitute, uint run)
{
    const EventPtr stop = findChannelEvent(substitute, run, Qiv3Enum::QSTOP, StopEntryCountingExcluded);
    if (!stop)
        return;
    const QSharedPointer<RunningRace> open = race();
    if (BoardOutput* board = raceObjects().displayboard) {
        // Covers both reading the current command and queueing the reply, so that the board cannot
        // move on to another athlete in between.
        BoardOutput::QueuesLocker lock(board, 0);
        const DisplayboardCommand last = board->currentCommand(0);
        // The result interrupts the board only when the clock of exactly this number and run is
        // running on it; any other display is left alone.
        if (last.code == DisplayboardCommand::START_RUNNING_TIME && last.bibNumber == substitute && last.run == run) {
            queueBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, boost::none, last.run,
                              Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE);
            const uint mode = open && open->bestTimeOfRuns() != 0 ? uint(Qiv3Enum::SHOW_MANCHE) : boardDisplayMode();
            queueFinishResult(*stop, mode, board->stopHold(), board->lapHold());
        }
    }
    if (EventsListModelEx* events = raceObjects().events; events && raceObjects().printer) {
        EventTimes record;
        events->calcTimes(QVariant(), substitute, run, Qiv3Enum::QSTOP, stop, 0, &record);
        raceObjects().printer->printEventTimes(substitute, true, &record);
    }
}

// --- The "exists" box ---

bool StopThread::askEventExists(EventPtr& event)
{
    // The box is shared, so it receives the way to show a finish's result as a callback. The event
    // goes in by reference, and the caller continues with whatever it then points to.
    return askExistingEvent(event, true, [this](const Entities::Event& finish) { queueStopResults(finish); });
}

// The finish's result pages on the first board, which the "exists" box
// has reset for it.
void StopThread::queueStopResults(const Entities::Event& finish)
{
    BoardOutput* board = raceObjects().displayboard;
    const QSharedPointer<RunningRace> open = race();
    if (!board || !open)
        return;
    const uint mode = boardDisplayMode();
    // The hold times are split among the pages queued below, so that a sequence of pages lasts
    // about as long as a single one. The division is in whole numbers: a hold of 10 gives 5 and 5
    // for two pages, but 3, 3 and 3 for three.
    const uint stopPause = board->stopHold();
    const uint lapPause = board->lapHold();
    // A total differs from the run time from the second run on. A finish in run 1 therefore takes
    // one of the other branches even if the board is set to totals.
    const bool showsTotal = finish.Run() >= 2 && mode == uint(Qiv3Enum::SHOW_TOTAL);
    // Read before the lock: the list may first have to be computed.
    const bool isFinishListEmpty = showsTotal && firstFinishEntry().bibNumber == 0;
    BoardOutput::QueuesLocker lock(board, 0);
    if (showsTotal) {
        // Decides the order of the pages: with a best-time setting the run's time comes before the
        // total, without it the total comes first.
        if (open->bestTimeOfRuns() != 0) {
            // The finish's own channel first, as the boards show it.
            for (int page = 0; page < 2; ++page)
                board->sendCommand(0, DisplayboardCommand::SHOW_TIME, uint(finish.BibNumber()),
                                   uint(finish.Run()), uint(finish.LogicalChannel()), mode, stopPause, lapPause,
                                   boost::none, false);
            queueFinishResult(finish, Qiv3Enum::SHOW_MANCHE, stopPause / 2, lapPause / 2);
            queueFinishResult(finish, Qiv3Enum::SHOW_TOTAL, stopPause / 2, lapPause / 2);
        } else {
            queueFinishResult(finish, Qiv3Enum::SHOW_TOTAL, stopPause / 2, lapPause / 2);
            queueFinishResult(finish, Qiv3Enum::SHOW_MANCHE, stopPause / 2, lapPause / 2);
        }
        // With no entry in the finish list the total is queued once more, with hold times of 0, as
        // the last page.
        if (isFinishListEmpty)
            queueFinishResult(finish, Qiv3Enum::SHOW_TOTAL, 0, 0);
    } else if (board->showLap() && mode != uint(Qiv3Enum::SHOW_LAP)) {
        // The lap page stands between two showings of the run's time, so the sequence ends on the
        // finish result.
        queueFinishResult(finish, Qiv3Enum::SHOW_MANCHE, stopPause / 3, lapPause / 3);
        queueFinishResult(finish, Qiv3Enum::SHOW_LAP, stopPause / 3, lapPause / 3);
        queueFinishResult(finish, Qiv3Enum::SHOW_MANCHE, stopPause / 3, lapPause / 3);
    } else {
        queueFinishResult(finish, Qiv3Enum::SHOW_MANCHE, stopPause, lapPause);
    }
}

// --- The waiting window ---

void StopThread::waitStartWorker(EventPtr& event)
{
    // Only a true answer from the wait goes on to skip the finish; in the other case the finish is
    // left as it is and the caller continues.
    if (!waitWhileStartWorkerEdits() || !event)
        return;
    // Number and run are read before the skip, since the rank display afterwards needs them and
    // the event may have changed by then.
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    if (skipWithOutputs(event, Qiv3Enum::QSTOP, boost::none, 0) && bib != 0)
        showRankOfRemainingEvent(bib, run);
}

// --- The review ---

StopThread::EventPtr StopThread::reviewStopEvent(EventPtr& event, EventTimes& result, int nextState)
{
    // Returns the finish to go on with, or null when there is nothing left to handle. The state
    // set on the way tells the worker what comes next.
    if (!event || event->LogicalChannel() == 0)
        return {};
    // Preset with the finish's own number, so that a key chosen without an entry acts on the
    // finish as it stands.
    EntryAnswer answer{uint(event->BibNumber()), 0, false};
    const bool manualLaps = !program() || program()->lapMode() == SIEnum::LAP_MODE_MANUAL;
    // A pending key comes from reassignThenActOn(): the operator has already typed it, so the
    // entry is left out once. A finish without number still gets an entry.
    if (event->BibNumber() != 0 && isKeyPending()) {
        answer.key = pendingKey();
    } else if (!manualLaps && event->LogicalChannel() != Qiv3Enum::QSTOP) {
        // A lap line's impulse stored as a finish is confirmed at once when
        // it makes a run time, and skipped when it does not.
        answer.key = result.netTime ? int(Qiv3Enum::QKEY_ENTER) : int(Qiv3Enum::QKEY_F2);
    } else if (!reviewEntry(event, answer)) {
        return {};
    }
    return actOnReviewKey(event, result, answer, nextState);
}

// The operator's entry of the review; false when the finish was skipped in
// the waiting window.
bool StopThread::reviewEntry(EventPtr& event, EntryAnswer& answer)
{
    if (SerialOutput* serial = raceObjects().serial)
        serial->updateDynamicOutput(1, uint(event->BibNumber()), uint(event->LogicalChannel()), uint(event->Run()),
                                    SerialStored, event->Ticks());
    waitStartWorker(event);
    // The wait reports a skipped finish through this pair of states, not through a return value.
    // Without the check the operator would be asked about a finish that is gone.
    if (workerState() == REFRESH && previousState() == SKIP_REQUESTED)
        return false;
    dropGroupAtFinish();
    const SIEnum::EditStatus status = editStatus();
    announceUiStatus(SIEnum::STATUS_STOP_NUMBER_EDIT,
                     status == SIEnum::STOP_EDIT_ENABLED || status == SIEnum::STOP_EDIT_ACTIVE);
    // Read before it is cleared in the next statement; the local copy serves this review, and a
    // repeated one finds none.
    const boost::optional<uint> timeout = entryTimeout();
    // The time-out belongs to the first showing of a new finish only.
    setEntryTimeout(boost::none);
    // The loop lets an entry out when it has a number, or when its key makes sense without one.
    // Enter on number 0, for example, asks again unless a second finish is under review.
    for (;;) {
        answer = askStopNumber(uint(event->BibNumber()), ReviewKeys, timeout);
        // On quit the answer does not matter any more; true lets the method end without another
        // entry.
        if (isQuitRequested())
            return true;
        const int key = answer.key;
        // In fast editing F3 copies the impulse, and F4 and F5 are swallowed, all without leaving
        // the entry. The check comes before that of the number, so it also applies when a number
        // was typed.
        if (isFastEdit()) {
            if (key == Qiv3Enum::QKEY_F3) {
                // The same impulse once more, as a skipped keyboard finish.
                if (EventsListModelEx* events = raceObjects().events)
                    events->skipRawEvent(event, uint(event->Run()), KEYB_FLAG);
                continue;
            }
            if (key == Qiv3Enum::QKEY_F4 || key == Qiv3Enum::QKEY_F5)
                continue;
        }
        // Confirming without a number while a second finish is under review means that there was
        // no second athlete. It is turned into F3, which actOnReviewKey() then takes as the order
        // to annul that finish.
        if (isSameNumberConfirmed() && isConfirmKey(key) && answer.number == 0)
            answer.key = Qiv3Enum::QKEY_F3;
        if (answer.number != 0)
            return true;
        switch (answer.key) {
        case Qiv3Enum::QKEY_ARR_UP:
        case Qiv3Enum::QKEY_ARR_DOWN:
        case Qiv3Enum::QKEY_F1:
        case Qiv3Enum::QKEY_F2:
        case Qiv3Enum::QKEY_F5:
        case Qiv3Enum::QKEY_F:
            return true;
        // Without a number F3 has two meanings: with Alt the impulse goes back to the buffer, and
        // for a second finish it annuls. A plain F3 on any other finish has no athlete to keep and
        // is ignored.
        case Qiv3Enum::QKEY_F3:
            if (answer.alt || isSameNumberConfirmed())
                return true;
            continue;
        default:
            continue;
        }
    }
}

// Keeps the worker in EVENT_NUMBER_EDIT with this finish, so that the next review asks about it
// again. Refused changes end here as well, which gives the operator another try.
StopThread::EventPtr StopThread::reviewAgain(const EventPtr& event)
{
    setFinishUnderReview(event);
    return endReview(EVENT_NUMBER_EDIT, event);
}

// The common exit of the review. It also clears the pending key, so that a key applies to one
// review; whoever wants to leave one for the next must set it after this call.
StopThread::EventPtr StopThread::endReview(int state, const EventPtr& event)
{
    setPreviousState(EVENT_NUMBER_EDIT);
    setWorkerState(state);
    clearPendingKey();
    return event;
}

StopThread::EventPtr StopThread::actOnReviewKey(EventPtr& event, EventTimes& result, const EntryAnswer& answer,
                                               int nextState)
{
    const uint number = answer.number;
    // F3 and F4 act on a finish that already has the typed number. If 12 was stored and 15 typed
    // with F4, the finish first moves to 15, and the next review, finding the numbers equal, opens
    // the time entry.
    const bool sameNumber = number == uint(event->BibNumber());
    const bool fastEdit = isFastEdit();
    switch (answer.key) {
    case Qiv3Enum::QKEY_ENTER:
    case Qiv3Enum::QKEY_RETURN:
        return confirmFinish(event, result, number, nextState);
    case Qiv3Enum::QKEY_ARR_UP:
    case Qiv3Enum::QKEY_ARR_DOWN:
        return moveFinishAlongList(event, answer.key == Qiv3Enum::QKEY_ARR_UP);
    case Qiv3Enum::QKEY_F1:
        return annulFinish(event);
    case Qiv3Enum::QKEY_F2:
    case Qiv3Enum::QKEY_F:
        return skipFinish(event, answer.alt);
    case Qiv3Enum::QKEY_F3:
        // Checked before the number, so Alt+F3 returns the impulse to the buffer whatever was
        // typed.
        if (answer.alt)
            return requeueFinish(event);
        // Reached after storeSecondFinish(): the extra finish is annulled and null returned, since
        // the first finish was already sent out.
        if (number == 0 && isSameNumberConfirmed()) {
            if (EventsListModelEx* events = raceObjects().events)
                events->annulEvent(event, false);
            return endReview(NEXT_NUMBER, EventPtr());
        }
        if (sameNumber)
            return storeSecondFinish(event);
        return reassignThenActOn(event, number, Qiv3Enum::QKEY_F3);
    case Qiv3Enum::QKEY_F4:
        if (fastEdit)
            return reviewAgain(event);
        if (sameNumber)
            return correctFinishTime(event);
        return reassignThenActOn(event, number, Qiv3Enum::QKEY_F4);
    case Qiv3Enum::QKEY_F5:
        if (fastEdit)
            return reviewAgain(event);
        return enterFinishRun(event, number);
    default:
        return reviewAgain(event);
    }
}

// The finish takes the typed number, and the next review acts on the key at
// once, without an entry.
StopThread::EventPtr StopThread::reassignThenActOn(EventPtr& event, uint number, int key)
{
    reassignFinish(event, number, boost::none);
    reviewAgain(event);
    // Has to come after reviewAgain(), which clears the pending key through endReview().
    setPendingKey(key);
    return event;
}

// The finish moves to another athlete (and run); the outputs withdraw it
// from the one it had. False when the race file refused the move.
bool StopThread::reassignFinish(EventPtr& event, uint number, const boost::optional<uint>& run)
{
    // A run given by the caller, as from the finish list, is used as it is. Otherwise it is looked
    // up for the new number, and if the race has a fixed run it stays unset and is passed on so.
    if (!raceObjects().events)
        return false;
    boost::optional<uint> newRun = run;
    if (!run && (raceCurrentRun() == 0 || (program() && program()->stopToIncreaseRun() != 0))) {
        // The finish's present run is the fallback, so a number for which the list knows no next
        // run keeps that one.
        const uint next = nextRunAtFinish(number, uint(event->Run()));
        newRun = next;
        {
            QMutexLocker lock(athleteMutex());
            setStopRun(next);
        }
        showStopRun(next);
    }
    // The labels below belong to the athlete the finish had, so they are cleared only after the
    // move has succeeded.
    if (!moveEventToNumber(event, number, newRun, Qiv3Enum::QSTOP))
        return false;
    emit noTotalVisibleChanged(false);
    emit stopRankChanged(QString());
    return true;
}

// Settles the number first, then the finish's validity, then sends and prints. A step that is
// refused returns to the review; a finish that passes goes to nextState or, if the program raises
// runs, into the next run.
StopThread::EventPtr StopThread::confirmFinish(EventPtr& event, EventTimes& result, uint number, int nextState)
{
    EventsListModelEx* events = raceObjects().events;
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    // The typed number's start matters only for a finish without number.
    const auto typedHasStart = [&] {
        return number != 0 && bool(findChannelEvent(number, run, Qiv3Enum::QSTART, VOID_EVENT_FLAGS));
    };
    // A finish of 12 with 15 typed is moved and shown again, so a second Enter confirms it as 15.
    // A finish without number takes this way only if the typed number has a start in this run;
    // otherwise it receives the number directly below.
    if (run == 0 || (number != bib && (bib != 0 || typedHasStart()))) {
        reassignFinish(event, number, boost::none);
        return reviewAgain(event);
    }
    bool numberChanged = false;
    if (bib == 0 && number != 0) {
        // The number may already have a finish on this channel. It has to be given up first, or
        // both would count for the same run.
        EventPtr existing = findChannelEvent(number, run, uint(event->LogicalChannel()), VOID_EVENT_FLAGS);
        if (existing && (!events || !events->askAnnulPreviousEvent(existing)))
            return reviewAgain(event);
        EventsListModelEx::EventChanges changes;
        changes.bibNumber = number;
        if (!events || !events->modifyEvent(event, changes))
            return reviewAgain(event);
        // The result handed in was computed while the finish had no number, so it must be computed
        // again before it is printed or shown.
        numberChanged = true;
    } else if (bib != 0) {
        // Annulled meanwhile (from the list or the "exists" box): its twin
        // that still counts takes its place.
        const EventPtr listed = listedVersionOf(event);
        // The list's version is checked because the event in hand may still lack the annulment.
        // Without a counting twin there is nothing to confirm, and the review goes on.
        if (listed && listed->hasFlag(ANN_FLAG)) {
            EventPtr twin = findChannelEvent(bib, run, uint(event->LogicalChannel()), VOID_EVENT_FLAGS);
            if (!twin)
                return reviewAgain(event);
            event = twin;
        }
    }
    if (event->hasFlag(FORERUNNER_FLAG))
        return replaceForerunnerFinish(event);
    if (numberChanged)
        calcResult(event, result);
    const uint increaseAt = program() ? program()->stopToIncreaseRun() : 0u;
    // With run raising on, a finish in run 1 without a net time is not sent here; increaseRun()
    // sends the start it makes from it instead. In later runs, or without raising, it goes out
    // even if no time could be computed.
    if (result.netTime || increaseAt == 0 || run != 1) {
        sendEvent(event, SerialStored);
        printEvent(event, PrintOutput::TimeOfDayKind, false);
        if (result.netTime) {
            printFinishResult(event, result);
            // Avoids showing a result again that is already the last one shown.
            if (!isLastShown(*event))
                showStopEvent(event, result);
        }
    }
    // With a limit of 3, finishes in runs 1 and 2 also open the next run, and the one in run 3
    // ends the review normally. A limit of 0 means that runs are not raised.
    if (increaseAt == 0 || run >= increaseAt)
        return endReview(nextState, event);
    return increaseRun(event, result);
}

// A forerunner's finish is not a result: it becomes the start of the
// athlete's first run at the time of the finish.
StopThread::EventPtr StopThread::replaceForerunnerFinish(EventPtr& event)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return endReview(REFRESH, EventPtr());
    const uint bib = uint(event->BibNumber());
    EventsListModelEx::EventChanges annul;
    // The mask adds the annulled flag and leaves the event's other flags in place, so the finish
    // stays in the list as annulled.
    annul.orMask = ANN_FLAG;
    events->modifyEvent(event, annul);
    EventPtr made = impulseOf(*event, Qiv3Enum::QSTART);
    const EventPtr start = events->storeRawEvent(bib, made, 1, START_BIT_FLAG);
    {
        QMutexLocker lock(athleteMutex());
        setStopNumber(bib);
        setStopRun(1);
    }
    selectAthlete(stopNumber(), stopRun(), true, false);
    // While the cyclic refresh is active it keeps the board up to date, and a start command from
    // here would come on top of it.
    const bool boardRefreshes = isCyclicEventActive(BoardRefreshCyclicSlot);
    if (BoardOutput* board = raceObjects().displayboard; board && !boardRefreshes) {
        const BoardOutput::BoardAthlete held = board->boardAthlete();
        const bool holdsAthlete = held.bibNumber && *held.bibNumber == bib && held.run == 1;
        // The clock also starts on a board that holds number 0, that is, one showing nobody. A
        // board with another athlete is left alone.
        const bool holdsNoNumber = held.bibNumber && *held.bibNumber == 0 && bib != 0;
        if (holdsAthlete || holdsNoNumber)
            queueBoardCommand(DisplayboardCommand::START_RUNNING_TIME, bib, 1, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                              boardDisplayMode());
    }
    // The store may be refused; then there is no start to send or print.
    if (start) {
        sendEvent(start, SerialStored);
        printEvent(start, PrintOutput::TimeOfDayKind, false);
    }
    // Returns null because the finish is annulled: the caller has no finish to go on with.
    return endReview(REFRESH, EventPtr());
}

// The finish of one run is the start of the next at the same time: a finish in run 1 gives the
// start of run 2 with identical ticks.
StopThread::EventPtr StopThread::increaseRun(EventPtr& event, EventTimes& result)
{
    Q_ASSERT(QThread::currentThread() == thread());
    EventsListModelEx* events = raceObjects().events;
    const uint bib = uint(event->BibNumber());
    const uint nextRun = uint(event->Run()) + 1;
    {
        QMutexLocker lock(athleteMutex());
        setStopRun(nextRun);
    }
    m_isMovedIntoNextRun = true;
    // A start already in the next run is given the new time instead of storing another, so that
    // the run keeps a single start.
    EventPtr start = findChannelEvent(bib, nextRun, Qiv3Enum::QSTART, VOID_EVENT_FLAGS);
    if (events && start) {
        EventsListModelEx::EventChanges changes;
        changes.ticks = event->Ticks();
        events->modifyEvent(start, changes);
    } else if (events) {
        EventPtr made = impulseOf(*event, Qiv3Enum::QSTART);
        start = events->storeRawEvent(bib, made, nextRun, START_BIT_FLAG);
        QMutexLocker lock(athleteMutex());
        setStopNumber(bib);
    }
    // The rank belongs to the run just finished, so it is shown from the result computed for it,
    // before the selection switches to the new run.
    showRank(result);
    selectAthlete(stopNumber(), stopRun(), true, false);
    if (start) {
        sendEvent(start, SerialStored);
        printEvent(start, PrintOutput::TimeOfDayKind, false);
    }
    // Unlike a forerunner's, this finish still counts and is handed back.
    return endReview(REFRESH, event);
}

// Moves the finish to the entry above or below its own in the finish list, taking over both number
// and run. Each way out leads back to the review, so the operator can press the arrow again.
StopThread::EventPtr StopThread::moveFinishAlongList(EventPtr& event, bool upwards)
{
    const uint oldBib = uint(event->BibNumber());
    const uint oldRun = uint(event->Run());
    // Number 0 means that there is no neighbour in this direction; the finish then stays where it
    // is.
    const FinishEntry entry = finishEntryNextTo(oldBib, oldRun, upwards);
    if (entry.bibNumber == 0)
        return reviewAgain(event);
    // After the move the old athlete may have another finish that counts now, so that rank is
    // shown again. A finish that had no number leaves nobody behind.
    if (reassignFinish(event, entry.bibNumber, entry.run) && oldBib != 0)
        showRankOfRemainingEvent(oldBib, oldRun);
    return reviewAgain(event);
}

StopThread::EventPtr StopThread::annulFinish(EventPtr& event)
{
    // Number and run are kept before the annulment, because the rank of whatever finish remains is
    // looked up with them afterwards.
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    if (!annulWithOutputs(event, Qiv3Enum::QSTOP))
        return reviewAgain(event);
    if (bib != 0)
        showRankOfRemainingEvent(bib, run);
    return endReview(REFRESH, EventPtr());
}

StopThread::EventPtr StopThread::skipFinish(EventPtr& event, bool withWaiting)
{
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    // With Alt the run at the finish is passed along; without it the skip gets no run to wait in.
    const boost::optional<uint> waitingRun = withWaiting ? boost::optional<uint>(stopRun()) : boost::none;
    if (!skipWithOutputs(event, Qiv3Enum::QSTOP, waitingRun, STOP_BIT_FLAG))
        return reviewAgain(event);
    if (bib != 0)
        showRankOfRemainingEvent(bib, run);
    return endReview(REFRESH, EventPtr());
}

// Two athletes on one impulse: this finish stands, and the impulse is
// stored once more, without number, for the second.
StopThread::EventPtr StopThread::storeSecondFinish(EventPtr& event)
{
    EventsListModelEx* events = raceObjects().events;
    // The first finish is sent and printed now, since from here on the review deals with the
    // second one and does not return to it.
    sendEvent(event, SerialStored);
    printEvent(event, PrintOutput::TimeOfDayKind, false);
    EventTimes record;
    calcResult(event, record);
    printFinishResult(event, record);
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(uint(event->BibNumber()), uint(event->Run()));
    EventPtr made = impulseOf(*event, uint(event->LogicalChannel()));
    // The copy takes the flags of the first finish except the annulled and confirmed ones, which
    // describe that finish and not the impulse. Number 0 leaves the athlete open for the next
    // entry.
    const EventPtr second =
        events ? events->storeRawEvent(0, made, uint(event->Run()), event->Flag() & ~(ANN_FLAG | CONFIRMED_FLAG))
               : EventPtr();
    emit noTotalVisibleChanged(false);
    emit stopRankChanged(QString());
    // Only a second finish stored may be annulled by a confirmation without
    // number: the first one stays whatever is typed.
    if (!second)
        return reviewAgain(event);
    // Set only once the second finish exists; reviewEntry() and actOnReviewKey() read it to treat
    // a confirmation without number as "no second athlete".
    setIsSameNumberConfirmed(true);
    return reviewAgain(second);
}

// The impulse goes back to the head of the stop buffer for another athlete;
// the finish stays as a finish without number.
StopThread::EventPtr StopThread::requeueFinish(EventPtr& event)
{
    emit noTotalVisibleChanged(false);
    emit stopRankChanged(QString());
    requeueImpulse(event, Qiv3Enum::QSTOP, STOP_BIT_FLAG);
    return reviewAgain(event);
}

StopThread::EventPtr StopThread::correctFinishTime(EventPtr& event)
{
    // A status finish has no time to correct, so the entry is not opened for it.
    if (event->hasFlag(NP_FLAG) || event->hasFlag(NA_FLAG)) {
        showWorkerMessage(event->hasFlag(NP_FLAG) ? tr("Can't edit DNS event") : tr("Can't edit DNF event"));
        return endReview(REFRESH, event);
    }
    const uint bib = uint(event->BibNumber());
    const uint run = uint(event->Run());
    // Sent and printed before the correction, so the outputs first receive the time as it was
    // measured.
    sendEvent(event, SerialStored);
    printEvent(event, PrintOutput::TimeOfDayKind, false);
    announceUiStatus(SIEnum::STATUS_STOP_TIME_EDIT);
    setCurrentEvent(event, true);
    correctTimeByEntry(event, bib, run, Qiv3Enum::QSTOP, STOP_BIT_FLAG);
    if (BoardOutput* board = raceObjects().displayboard)
        board->refreshAthlete(bib, run);
    // The correction may leave another version of the finish in the list, so the caller gets that
    // one and not the pointer from before the entry.
    return endReview(NEXT_NUMBER, listedVersionOf(event));
}

StopThread::EventPtr StopThread::enterFinishRun(EventPtr& event, uint number)
{
    EventsListModelEx* events = raceObjects().events;
    // The number is settled first, so that the waiting window and the run entry already deal with
    // the right athlete.
    giveEventNumber(event, number);
    waitStartWorker(event);
    // The same pair of states as in reviewEntry(): the finish was skipped during the wait, and
    // null ends the handling.
    if (workerState() == REFRESH && previousState() == SKIP_REQUESTED)
        return EventPtr();
    announceUiStatus(SIEnum::STATUS_STOP_RUN_NO_TIME_EDIT);
    const EntryAnswer run = askStopRun(uint(event->Run()));
    // The list is changed only for a different run; confirming the offered one leaves the event
    // untouched.
    if (events && run.number != uint(event->Run())) {
        EventsListModelEx::EventChanges changes;
        changes.run = run.number;
        events->modifyEvent(event, changes);
    }
    // A key other than Enter or Return was meant for the finish itself, so it goes back to the
    // keypad for the number entry of the next review. F1 typed in the run field, for instance, is
    // not lost.
    if (!isConfirmKey(run.key)) {
        if (WorkerKeypad* pad = keypad())
            pad->putBackTypedKey(run.key);
    }
    return reviewAgain(event);
}

} // namespace Kx::Qiv3::UI

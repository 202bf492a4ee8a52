// The athlete at the finish and the finish area: which athlete (or group)
// the stop worker expects, and how a stored finish is shown on the screen
// and the displayboards.
#include "prgs/singlestart/stopthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/nextto.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/nexttoslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QSet>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// The times of a finish with the earlier runs' total.
constexpr int WithEarlierRuns = 1;
// A time in whole seconds has its ninth character blank; the boards' font
// shows the character 255 there instead.
constexpr int SecondsBlankPosition = 8;
constexpr ushort SecondsBlankCode = 255;
// A group's start: neither void nor marked not started.
constexpr qint64 GroupStartExcluded = EDIT_EXCLUDED_FLAGS | NP_FLAG;
constexpr uint QStop = Qiv3Enum::QSTOP;
constexpr uint AnyChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;

// A null row becomes an entry with bib 0, which the callers read as "nobody". The braces fill
// bibNumber, run and logicalChannel in the order FinishEntry declares them.
StopThread::FinishEntry finishEntryOf(const Entities::EntityPtr<Entities::NextTo>& row)
{
    if (!row)
        return {};
    return {uint(row->BibNumber()), uint(row->Run()), uint(row->LogicalChannel())};
}

} // namespace

// --- A stored finish ---

bool StopThread::showStopEvent(EventPtr& event, EventTimes& result, bool useLastShown)
{
    // Run 0 is accepted only while the race itself has no current run; with the race in run 2,
    // say, a finish of run 0 is refused.
    if (!event || event->LogicalChannel() == 0 || (event->Run() == 0 && raceCurrentRun() != 0))
        return false;
    const QSharedPointer<RunningRace> open = race();
    if (!open || !open->isExitProgram())
        showStopRun(uint(event->Run()));
    // Emptied before any later return, so a finish without a number hands back an empty result and
    // not the times of an earlier call.
    result.reset();
    EventsListModelEx* events = raceObjects().events;
    if (events && event->BibNumber() != 0) {
        const EventPtr other = events->findPrevious(QVariant(), 0, 0, 0, event, 0, EDIT_EXCLUDED_FLAGS);
        // A finish the waiting window skipped has nothing left to show.
        if (other && !handleDuplicateFinish(event, other))
            return false;
    }
    // Read only after the duplicate check, because that check may have taken the number off the
    // finish; it then goes the way of a finish with bib 0.
    const uint bib = uint(event->BibNumber());
    showStopNumber(bib);
    // After a change of state the remembered finish is dropped, so that the same finish goes to
    // the boards once more. This has to come before the isLastShown test below.
    if (useLastShown && workerState() != previousState())
        resetLastShownEvent();
    // Without a bib there are no times and no rank to work out: the field gets the finish's own
    // time of day, and nothing is sent to the boards.
    if (bib == 0) {
        setCurrentEvent(event, false);
        return true;
    }
    if (events)
        events->calcTimes(QVariant(), 0, 0, 0, event, WithEarlierRuns, &result, nullptr,
                          open ? open->bestTimeOfRuns() : 0);
    // When the display mode has no time for this finish, showStopTime has already emptied the
    // current event and blanked the field. Storing the finish afterwards puts its time of day, or
    // DNF, DNS or DSQ, there instead.
    if (!showStopTime(result))
        setCurrentEvent(event, false);
    showRank(result);
    // The screen has been renewed by now; only the sending to the boards is left out for a finish
    // they already got.
    if (useLastShown && isLastShown(*event))
        return true;
    queueFinishResults(*event);
    if (useLastShown)
        rememberShown(*event);
    return true;
}

// A second finish of the bib in the run and channel.
bool StopThread::handleDuplicateFinish(EventPtr& event, const EventPtr& other)
{
    // Returns true when the finish is still to be shown, with or without its number. It needs the
    // events model, which showStopEvent tests before it calls.
    const bool isStopChannel = uint(event->LogicalChannel()) == QStop;
    const bool isManualLapMode = program() && program()->lapMode() == SIEnum::LAP_MODE_MANUAL;
    // Outside the manual lap mode a repeated impulse on a channel other than the stop loses its
    // number without a question; the earlier one keeps the bib.
    if (!isManualLapMode && !isStopChannel) {
        takeNumberOff(event);
        return true;
    }
    // Only a finish stored on this device is worth the operator's choice.
    if (!other->hasFlag(OWNER_FLAG))
        return true;
    // A channel other than the stop gets this far only in the manual lap mode.
    const QSharedPointer<RunningRace> open = race();
    if (open && !isStopChannel && boardHoldsNoneOr(uint(event->BibNumber())))
        open->setRaceBoardFlag(true);
    // The state is looked at only after the wait, since a skip during the window shows itself as
    // REFRESH reached from SKIP_REQUESTED.
    waitStartWorker(event);
    // Skipped: the earlier finish stands and is not to be annulled.
    if (workerState() == REFRESH && previousState() == SKIP_REQUESTED)
        return false;
    EventPtr previous = other;
    if (raceObjects().events->askAnnulPreviousEvent(previous))
        return true;
    // The earlier finish was not given up, so the new one loses the number, and the board is
    // cleared of what it shows for that run.
    takeNumberOff(event);
    queueBoardCommand(DisplayboardCommand::CLEAR, 0U, uint(event->Run()), AnyChannel,
                      uint(Qiv3Enum::NO_DISPLAY_MODE));
    return true;
}

void StopThread::takeNumberOff(EventPtr& event)
{
    // Number 0 means "no athlete"; the finish itself stays stored and can be given a number later.
    giveEventNumber(event, 0);
}

StopThread::EventPtr StopThread::lastShownEvent() const
{
    return m_lastShown.get();
}

void StopThread::resetLastShownEvent()
{
    m_lastShown.reset();
}

bool StopThread::isLastShown(const Entities::Event& event) const
{
    return m_lastShown.isSame(event);
}

void StopThread::rememberShown(const Entities::Event& event)
{
    m_lastShown.remember(event);
}

uint StopThread::lastBoardRun() const
{
    const BoardOutput* board = raceObjects().displayboard;
    return board ? board->currentCommand(0).run : 0;
}

// --- The athlete at the finish ---

void StopThread::selectAthlete(uint bibNumber, uint run, bool send, bool onBoard)
{
    {
        // An athlete and a group are not expected together: choosing an athlete sets the group to
        // 0 here, and selectGroup sets the athlete to 0 in turn.
        QMutexLocker lock(athleteMutex());
        setStopGroupNumber(0);
    }
    emit stopGroupLabelVisibleChanged(false);
    if (bibNumber != 0) {
        showStopNumber(bibNumber);
        emit noTotalVisibleChanged(false);
        emit stopRankChanged(QString());
        // The athlete already has a valid finish in this run, so no running time is started and
        // the time field is left blank.
        if (stopOf(bibNumber, run, EDIT_EXCLUDED_FLAGS)) {
            clearCurrentEvent();
        } else {
            boost::optional<qint64> baseTime;
            EventsListModelEx* events = raceObjects().events;
            const EventPtr start = events ? events->findValidStart(bibNumber, run, EventPtr(), &baseTime, true, false,
                                                                   nullptr, boost::none)
                                          : EventPtr();
            // The start has to be held before the lap is looked up, because holdLastLapOf takes a
            // lap only for the athlete whose start is held.
            setStart(start, baseTime);
            holdLastLapOf(bibNumber, run);
            if (start)
                showAthleteWithStart(bibNumber, run);
            else
                showAthleteWithoutStart(bibNumber, run, onBoard);
        }
    } else {
        // resetAthlete sets the run to the race's current one. Taking it over here keeps the lines
        // below from showing and storing the run the caller passed.
        resetAthlete();
        run = stopRun();
    }
    showStopRun(run);
    bool isNewNumber = false;
    {
        QMutexLocker lock(athleteMutex());
        // Compared before the number is overwritten. Changing from bib 7 to 8 counts as new and
        // may be sent; for bib 0, resetAthlete has already stored 0, so the comparison finds no
        // change and nothing is sent.
        isNewNumber = bibNumber != stopNumber();
        setStopNumber(bibNumber);
        setStopRun(run);
    }
    if (isNewNumber && send)
        sendBibNumber(bibNumber);
}

// The running time of the athlete, on the first board while it holds no
// one else, unless finishes wait to be stored.
void StopThread::showAthleteWithStart(uint bibNumber, uint run)
{
    // In run 1 there are no earlier runs to add up, so the hint about a missing total appears from
    // run 2 on.
    if (!startBaseTime() && boardDisplayMode() == uint(Qiv3Enum::SHOW_TOTAL) && run > 1)
        emit noTotalVisibleChanged(true);
    if (!isStopBufferEmpty() && !skipsEveryImpulse())
        return;
    BoardOutput* board = raceObjects().displayboard;
    // The board is compared with the athlete that was at the finish.
    if (board && boardHoldsNoneOr(stopNumber())) {
        {
            // The queues stay locked from reading the last command to queueing the new ones, so
            // that no other command gets in between and makes the decision out of date.
            BoardOutput::QueuesLocker lock(board, 0);
            // If the board last got bib 7 in run 1 and bib 8 is now expected, the running time of
            // run 1 is stopped first and then started for 8. If it already shows this athlete and
            // run, only the start command is queued.
            const DisplayboardCommand last = board->currentCommand(0);
            const bool showsAthlete = last.bibNumber == bibNumber && last.run == run;
            if (isCyclicEventActive(BoardRefreshCyclicSlot) && !showsAthlete)
                queueBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, boost::none, last.run,
                                  AnyChannel, uint(Qiv3Enum::NO_DISPLAY_MODE));
            queueBoardCommand(DisplayboardCommand::START_RUNNING_TIME, bibNumber, run, AnyChannel, boardDisplayMode());
        }
        if (const QSharedPointer<RunningRace> open = race())
            open->setRaceBoardFlag(true);
    }
    // With the refresh already active the field carries a running time and is left as it is;
    // blanking it is needed only when something else stands there.
    if (!isCyclicEventActive(RunningTimeCyclicSlot))
        setCurrentEvent(EventPtr(), false);
    startRunningTimeRefresh();
}

void StopThread::showAthleteWithoutStart(uint bibNumber, uint run, bool onBoard)
{
    // The refresh is stopped first, or it could write a running time over the total of the earlier
    // runs shown next. Without such a total the field goes blank.
    stopRunningTimeRefresh();
    showTime(startBaseTime());
    // selectAthlete stores the new number only after this call, so stopNumber() is normally still
    // the athlete expected before: the board may be taken over from him but not from a third one.
    if (onBoard && boardHoldsNoneOr(stopNumber()))
        queueBoardCommand(DisplayboardCommand::SHOW_ATHLETE, bibNumber, run, AnyChannel, boardDisplayMode());
}

void StopThread::selectGroup(uint group, uint run, bool onBoard)
{
    bool isNewGroup = false;
    {
        QMutexLocker lock(athleteMutex());
        setStopNumber(0);
        setStopRun(run);
        // Has to be compared before the group is overwritten in the next line.
        isNewGroup = group != stopGroupNumber();
        setStopGroupNumber(group);
    }
    if (isNewGroup)
        emit stopGroupLabelVisibleChanged(group != 0);
    // Drops the total of earlier runs, which belongs to an athlete. With group 0, resetAthlete
    // passes on the base time it finds, so it must be gone by then.
    setStart(startEvent(), boost::none);
    if (group != 0) {
        showStopNumber(group);
        emit stopRankChanged(QString());
        // The group number takes the place of the bib in the search for the start event.
        const EventPtr start = findChannelEvent(group, run, Qiv3Enum::QSTART, GroupStartExcluded);
        setStart(start, boost::none);
        if (start)
            showGroupWithStart(group, run);
        else
            showGroupWithoutStart(group, onBoard);
    } else {
        resetAthlete();
        run = stopRun();
    }
    showStopRun(run);
    // The label says the number is a group's; there is none to label
    // without a group.
    if (group != 0)
        emit stopGroupLabelVisibleChanged(true);
}

void StopThread::showGroupWithStart(uint group, uint run)
{
    constexpr uint GroupMode = Qiv3Enum::SHOW_GROUP;
    BoardOutput* board = raceObjects().displayboard;
    if (board) {
        bool isBoardOurs = false;
        {
            BoardOutput::QueuesLocker lock(board, 0);
            // A group and an athlete can have the same number. If the board holds number 3, it
            // counts as this group's in the race board flag below only when the last command was
            // in group mode.
            const boost::optional<uint> held = board->boardAthlete().bibNumber;
            const DisplayboardCommand last = board->currentCommand(0);
            const bool holdsNone = !held || *held == 0;
            const bool holdsGroup = held && *held == group;
            if (holdsNone || holdsGroup) {
                queueBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, boost::none, last.run,
                                  AnyChannel, GroupMode);
                queueBoardCommand(DisplayboardCommand::START_RUNNING_TIME, group, run, AnyChannel, GroupMode);
            }
            // Uses the display mode read before the two commands above were queued, so it tells
            // what the board showed until now.
            isBoardOurs = holdsNone || (holdsGroup && last.displayMode == GroupMode);
        }
        const QSharedPointer<RunningRace> open = race();
        if (open && isBoardOurs)
            open->setRaceBoardFlag(true);
    }
    if (!isCyclicEventActive(RunningTimeCyclicSlot))
        setCurrentEvent(EventPtr(), false);
    startGroupRunningTime();
}

void StopThread::showGroupWithoutStart(uint group, bool onBoard)
{
    stopRunningTimeRefresh();
    // selectGroup has set the start with no base time, so this blanks the time field.
    showTime(startBaseTime());
    BoardOutput* board = raceObjects().displayboard;
    if (!board || !boardHoldsNoneOr(group))
        return;
    // The lock keeps the stop and the show command next to each other in the queue. The running
    // time is stopped even if the group is not to be put on the board.
    BoardOutput::QueuesLocker lock(board, 0);
    queueBoardCommand(DisplayboardCommand::STOP_RUNNING_TIME, boost::none, lastBoardRun(), AnyChannel,
                      uint(Qiv3Enum::SHOW_GROUP));
    if (onBoard)
        queueBoardCommand(DisplayboardCommand::SHOW_ATHLETE, group, stopRun(), AnyChannel,
                          uint(Qiv3Enum::SHOW_GROUP));
}

void StopThread::startGroupRunningTime() const
{
    // The hook is an optional function, so both the hooks and the function in them are tested
    // before the call.
    if (const auto hooks = applicationHooks(); hooks && hooks->enableRunningTime)
        hooks->enableRunningTime(int(Qiv3Enum::SHOW_GROUP));
    if (const QSharedPointer<RunningRace> open = race())
        open->setRunningTimeFlag(true);
}

void StopThread::resetAthlete()
{
    {
        QMutexLocker lock(athleteMutex());
        setStopNumber(0);
        setStopGroupNumber(0);
        setStopRun(raceCurrentRun());
    }
    emit stopGroupLabelVisibleChanged(false);
    // Only the start is let go; the base time held is handed back unchanged. Callers who want it
    // gone clear it beforehand, as selectGroup does.
    setStart(EventPtr(), startBaseTime());
    // Comes after the run was set above, because clearResult shows stopRun().
    clearResult(0);
}

void StopThread::clearResult(uint bibNumber)
{
    clearCurrentEvent();
    showStopNumber(bibNumber);
    emit noTotalVisibleChanged(false);
    emit stopRankChanged(QString());
    showStopRun(stopRun());
}

// --- The arrow keys and the list (user-interface thread) ---

void StopThread::onArrUp()
{
    onArrow(true);
}

void StopThread::onArrDown()
{
    onArrow(false);
}

void StopThread::onArrow(bool backward)
{
    // In group mode the arrows move through the groups, unless a single athlete is expected and no
    // group is; then they move through the athletes as in single start.
    if (isGroupMode() && (stopGroupNumber() != 0 || stopNumber() == 0)) {
        selectGroup(groupReachedBy(backward), stopRun(), true);
        QMutexLocker lock(athleteMutex());
        setStopNumber(0);
        return;
    }
    // With no start held there is no athlete on course to move on from, so either arrow goes to
    // the first entry of the list.
    const FinishEntry entry =
        startEvent() ? finishEntryNextTo(stopNumber(), stopRun(), backward) : firstFinishEntry();
    // Bib 0 means the list has nobody in that direction, and the athlete at the finish stays.
    if (entry.bibNumber != 0)
        selectAthlete(entry.bibNumber, entry.run, entry.logicalChannel != 0, true);
}

// Groups that have started and finished are passed over; past the end of
// the list the group at the finish stays.
uint StopThread::groupReachedBy(bool backward)
{
    const uint current = stopGroupNumber();
    GroupsListModelEx* groups = raceObjects().groups;
    EventsListModelEx* events = raceObjects().events;
    if (!groups || !events)
        return current;
    const uint run = stopRun();
    uint group = current;
    for (;;) {
        const uint next = backward ? groups->previousGroupNumber(group, run) : groups->nextGroupNumber(group, run);
        // Returns the group the search began with, not the last one looked at: from group 2, with
        // 3 and 4 finished and nothing after them, the answer is 2.
        if (next == 0 || next == group)
            return current;
        group = next;
        // A group's start is asked about as the group's: its athletes still
        // on course keep it running.
        const EventPtr start = findChannelEvent(group, run, Qiv3Enum::QSTART, VOID_EVENT_FLAGS);
        // A group that has not started yet can be chosen as well as one still on course.
        if (!start || events->isRunning(0, 0, start))
            return group;
    }
}

void StopThread::onNextItemSelected(int bibNumber, int run, int logicalChannel)
{
    // The casts to uint below rely on this check; a negative bib or a run outside 1 to
    // QMAX_RUN_NUMBER goes no further.
    if (logicalChannel != int(QStop) || bibNumber < 0 || run <= 0 || run > int(Qiv3Enum::QMAX_RUN_NUMBER))
        return;
    const bool isEntryOpen = isKeypadEntryOpen();
    // An athlete who already has a finish in that run is not taken; an open entry merely gets the
    // focus back.
    if (!stopOf(uint(bibNumber), uint(run), EDIT_EXCLUDED_FLAGS)) {
        {
            QMutexLocker lock(athleteMutex());
            setStopRun(uint(run));
            setStopNumber(uint(bibNumber));
        }
        showStopRun(uint(run));
        showStopNumber(uint(bibNumber));
        if (isEntryOpen)
            keypad()->resetTimeout();
        // This slot only stores and shows the choice. The start, the running time and the boards
        // are left to the worker, which picks up the refresh from its mailbox.
        postToOwnMailbox(RefreshCommand);
    }
    if (isEntryOpen)
        keypad()->setActiveFocus();
}

// While the finish list is being recomputed it answers as it was before the
// latest finishes: an athlete who has finished since is passed over.
StopThread::FinishEntry StopThread::unfinishedFrom(FinishEntry entry, bool backward) const
{
    NextTosListModelEx* nextTo = raceObjects().nextTo;
    // A bib listed in several runs is looked past from its last row: it is
    // passed over once.
    QSet<uint> passedOver;
    // With 5, 8 and 9 in the list and a finish already stored for 5, the loop goes on to 8 and
    // returns it if 8 has none. Each turn adds a new bib to the set or returns, so the loop ends
    // even if the list leads back to a bib.
    while (nextTo && entry.bibNumber != 0 && stopOf(entry.bibNumber, entry.run, VOID_EVENT_FLAGS)) {
        if (passedOver.contains(entry.bibNumber))
            return FinishEntry();
        passedOver.insert(entry.bibNumber);
        entry = finishEntryOf(nextTo->getNextTo(QStop, false, int(entry.bibNumber), !backward));
    }
    return entry;
}

// What the last complete lists cannot answer for sure (nobody, or an athlete
// of another run than the race's) waits for the lists being recomputed.
StopThread::FinishEntry StopThread::settledFinishEntry(const std::function<FinishEntry()>& ask) const
{
    FinishEntry entry = ask();
    NextTosListModelEx* nextTo = raceObjects().nextTo;
    const uint run = raceCurrentRun();
    // With the race in run 2, an entry of run 1 is doubtful. A race without a current run cannot
    // be compared, so there only an empty answer is.
    const bool isDoubtful = entry.bibNumber == 0 || (run != 0 && entry.run != run);
    if (nextTo && isDoubtful && !nextTo->isListsReady()) {
        nextTo->waitForLists();
        // Asked just once more; this second answer stands even if it is empty or of another run.
        entry = ask();
    }
    return entry;
}

StopThread::FinishEntry StopThread::firstFinishEntry() const
{
    NextTosListModelEx* nextTo = raceObjects().nextTo;
    if (!nextTo)
        return FinishEntry();
    // The question is passed as a function so that a repeat reads the list afresh and passes over
    // finished athletes again, not just the first row.
    return settledFinishEntry([this, nextTo] {
        return unfinishedFrom(finishEntryOf(nextTo->getNextTo(QStop, false, boost::none, boost::none)), false);
    });
}

StopThread::FinishEntry StopThread::finishEntryNextTo(uint bibNumber, uint run, bool backward) const
{
    // The place in the list is found by the bib alone.
    Q_UNUSED(run)
    NextTosListModelEx* nextTo = raceObjects().nextTo;
    if (!nextTo)
        return FinishEntry();
    return settledFinishEntry([this, nextTo, bibNumber, backward] {
        return unfinishedFrom(finishEntryOf(nextTo->getNextTo(QStop, false, int(bibNumber), !backward)), backward);
    });
}

uint StopThread::finishRunOf(uint bibNumber) const
{
    NextTosListModelEx* nextTo = raceObjects().nextTo;
    // Without a direction the list is asked for the bib's own row, not for a neighbour.
    const FinishEntry own =
        nextTo ? finishEntryOf(nextTo->getNextTo(QStop, false, int(bibNumber), boost::none)) : FinishEntry();
    if (own.bibNumber != 0 && own.run != 0)
        return own.run;
    const EventsListModelEx* events = raceObjects().events;
    return events ? events->searchNextRun(bibNumber, 1, EventPtr(), QStop) : 1;
}

// --- The finish area's texts ---

void StopThread::setCurrentEvent(const Entities::EntityPtr<Entities::Event>& event, bool forceTime)
{
    {
        // The lock covers only the storing. The display reads the event again afterwards, so if
        // another thread stores a newer one in between, the newer one is shown.
        QMutexLocker lock(athleteMutex());
        m_currentEvent = event;
    }
    showCurrentEventStatus(forceTime);
}

void StopThread::clearCurrentEvent()
{
    // The refresh has to stop before the field is blanked, or its next turn could write a running
    // time into it again.
    stopRunningTimeRefresh();
    setCurrentEvent(EventPtr(), false);
}

void StopThread::showCurrentEventStatus(bool forceTime)
{
    const EventPtr event = currentEvent();
    if (!event) {
        emit stopTimeChanged(QString(), QString());
        return;
    }
    // The marks are tested in this order and the first one found is shown: a finish marked both
    // NA_FLAG and SQ_FLAG reads DNF.
    if (!forceTime) {
        if (event->hasFlag(NA_FLAG)) {
            emit stopTimeChanged(tr("DNF", "DID NOT FINISHED"), QString());
            return;
        }
        if (event->hasFlag(NP_FLAG)) {
            emit stopTimeChanged(tr("DNS", "DID NOT STARTED"), QString());
            return;
        }
        if (event->hasFlag(SQ_FLAG)) {
            emit stopTimeChanged(tr("DSQ", "DISQUALIFIED"), QString());
            return;
        }
    }
    const QSharedPointer<RunningRace> open = race();
    const uint precision = open ? open->timePrecision() : 0;
    // This is a time of day, so the second text, which showTime uses for the number of days, stays
    // empty.
    emit stopTimeChanged(DateTime::displayTime(event->Ticks(), precision | uint(Qiv3Enum::QFMT_CRONO)), QString());
}

// The time the display mode asks for; false (and the field showing the
// finish's status) when there is none.
bool StopThread::showStopTime(const EventTimes& result)
{
    boost::optional<qint64> time;
    // A display mode not listed here leaves the time empty and so ends in the false return, like a
    // finish whose time is missing.
    switch (boardDisplayMode()) {
    case Qiv3Enum::SHOW_MANCHE:
    case Qiv3Enum::SHOW_COUNTDOWN:
    case Qiv3Enum::SHOW_FORERUNNER:
        time = result.netTime;
        break;
    case Qiv3Enum::SHOW_TOTAL: {
        const QSharedPointer<RunningRace> open = race();
        // Where the race counts the best runs, no running total is shown even if one was worked
        // out: the net time takes its place, with the hint from run 2 on.
        if (result.totalTime && !(open && open->bestTimeOfRuns() != 0)) {
            time = result.totalTime;
        } else {
            time = result.netTime;
            if (result.run > 1)
                emit noTotalVisibleChanged(true);
        }
        break;
    }
    case Qiv3Enum::SHOW_LAP:
        // A finish without a lap time falls back to its net time.
        time = result.lapTime ? result.lapTime : result.netTime;
        break;
    default:
        break;
    }
    if (!time) {
        {
            QMutexLocker lock(athleteMutex());
            m_currentEvent.reset();
        }
        showCurrentEventStatus(false);
        return false;
    }
    showTime(time);
    return true;
}

void StopThread::showTime(const boost::optional<qint64>& ticks)
{
    if (!ticks) {
        emit stopTimeChanged(QString(), QString());
        return;
    }
    const QSharedPointer<RunningRace> open = race();
    const uint precision = open ? open->timePrecision() : 0;
    const uint format =
        precision | uint(Qiv3Enum::QFMT_RUNNING) | uint(Qiv3Enum::QLEFT_OVERWRITE) | uint(Qiv3Enum::QRIGHT_OVERWRITE);
    QString text = DateTime::displayTime(*ticks, format, open && open->isOnlySeconds());
    // The length is tested first, since a shorter text has no ninth character to read.
    if (precision == uint(Qiv3Enum::TIME_PRECISION_SEC) && text.size() > SecondsBlankPosition
        && text.at(SecondsBlankPosition) == QLatin1Char(' '))
        text[SecondsBlankPosition] = QChar(SecondsBlankCode);
    // Whole days go into the second text: a time of one and a half days gives "1", and a time
    // under a day leaves it empty.
    const qint64 days = *ticks / TicksPerDay;
    emit stopTimeChanged(text, days != 0 ? QString::number(days) : QString());
}

// The rank comes from the real-time ranking, which holds every finish: the
// ranking page's model may be filtered or show another run.
void StopThread::showRank(const EventTimes& result)
{
    RankingsListModelEx* ranking = raceObjects().realTimeRanking;
    // Rank 0 stands for "no rank", also when there is no ranking model, and leaves the field blank
    // and not at "0".
    const int rank = ranking ? ranking->rankDisplay(result, int(boardDisplayMode())) : 0;
    emit stopRankChanged(rank != 0 ? QString::number(rank) : QString());
}

void StopThread::showRankOfRemainingEvent(uint bibNumber, uint run)
{
    EventsListModelEx* events = raceObjects().events;
    const EventPtr furthest =
        events && bibNumber != 0 ? events->searchMaxLogicCh(bibNumber, run, 0, EDIT_EXCLUDED_FLAGS) : EventPtr();
    // No event of the run is left for the athlete, so the rank of the finish that went away must
    // not stay on the screen.
    if (!furthest) {
        emit stopRankChanged(QString());
        return;
    }
    const QSharedPointer<RunningRace> open = race();
    EventTimes result;
    // The excluded flags are passed here too, so that voided events are left out of the times as
    // they are out of the search. Only the rank is renewed; the time field is not touched.
    events->calcTimes(QVariant(), 0, 0, 0, furthest, WithEarlierRuns, &result, nullptr,
                      open ? open->bestTimeOfRuns() : 0, EDIT_EXCLUDED_FLAGS);
    showRank(result);
}

void StopThread::showStopRun(uint run)
{
    emit stopRunChanged(QString::number(run));
}

void StopThread::showStopNumber(uint bibNumber)
{
    // Takes group numbers as well as bibs; with nobody expected the text is "0", not empty.
    emit stopNumberChanged(QString::number(bibNumber));
}

} // namespace Kx::Qiv3::UI

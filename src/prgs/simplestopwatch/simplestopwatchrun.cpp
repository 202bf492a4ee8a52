// The run maintenance of the simple stopwatch's worker: the state rebuilt
// from the stored events, a new timing, the numbering after a deletion, the
// lap that is the finish, the hippodrome check and the recalled numbers.
#include "prgs/simplestopwatch/simplestopwatchthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/stopwatchnames.h"
#include "race/runningrace.h"
#include "ranking/resultslistmodel.h"

#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

namespace {

using namespace StopwatchNames;

// The kinds of event the run's numbering follows.
constexpr qint64 NumberedKinds = EventFlags::QPISTA_R | EventFlags::STOP_BIT_FLAG | EventFlags::LAP_BIT_FLAG;

bool isUsable(const Entities::Event& event)
{
    return !event.hasFlag(EventFlags::ANN_FLAG) && !event.hasFlag(EventFlags::SPEED_BIT_FLAG);
}

bool isBox(const Entities::Event& event)
{
    return event.hasFlag(EventFlags::QPISTA_R);
}

} // namespace

QVector<SimpleStopwatchThread::EventPtr> SimpleStopwatchThread::usableEventsOfRun(uint bib, uint run) const
{
    QVector<EventPtr> found;
    const EventsListModelEx* model = events();
    if (!model)
        return found;
    for (const EventPtr& event : model->events()) {
        if (event && event->BibNumber() == qlonglong(bib) && event->Run() == qlonglong(run) && isUsable(*event))
            found.append(event);
    }
    return found;
}

void SimpleStopwatchThread::removeResultsRow(const EventPtr& event)
{
    if (event)
        onResultsList([event](ResultsListModel& results) { results.removeEvent(event); });
}

// The serial lines may keep what they were given: the withdrawn record
// keeps the event as it was before the change that follows.
void SimpleStopwatchThread::sendWithdrawn(const EventPtr& event) const
{
    if (event)
        sendEvent(RawEventsListModel::copyOf(*event), SerialWithdrawn);
}

QString SimpleStopwatchThread::baseTimeText() const
{
    const qint64 baseTime = m_program ? m_program->baseTime() : 0;
    return DateTime::displayTime(qlonglong(baseTime), displayFormat());
}

uint SimpleStopwatchThread::displayFormat() const
{
    return (race() ? race()->timePrecision() : 0) | Qiv3Enum::QFMT_RUNNING | Qiv3Enum::QLEFT_OVERWRITE
           | Qiv3Enum::QRIGHT_OVERWRITE;
}

// --- A new timing ---

void SimpleStopwatchThread::clearRun()
{
    RunningRace* open = race();
    const uint lapToBeStop = open ? open->lapToBeStop() : 0;
    if (open)
        open->setIsNewRaceEntry(false);
    if (m_program)
        m_program->setCurrentLapToBeStop(int(lapToBeStop));
    storeSetting(CurrentLapToBeStopKey, QString::number(lapToBeStop));
    clearRunningTime();
    sendBoardAthlete(1);
    clearBoard(0);
    clearBoard(1);
    setStatus(SSEnum::RESET_STATE);
    stopLapBlock();
    setBoardFlag(true);
    forgetTiming();
    emit startTimeChanged(QString());
    emit allTimesChanged(baseTimeText(), zeroTimeText());
    announceBibAndRun();
    emit lapNumberChanged(QStringLiteral("0"), QString::number(lapToBeStop));
    if (bibNumber() == 0) {
        emit runChanged(QString());
    } else if (m_program && !m_program->isHandleBibNumber()) {
        const uint run = freeRunOf(bibNumber(), tr("No race available!"));
        if (run == 0)
            setBibNumber(0);
        else if (open)
            open->setCurrentRun(run);
        emit runChanged(QString::number(currentRun()));
    }
    storeCurrentBib();
    sendBoard(0, DisplayboardCommand::SHOW_ATHLETE, Qiv3Enum::QNO_LOGICAL_CHANNEL);
    sendBoard(1, DisplayboardCommand::SHOW_ATHLETE, Qiv3Enum::QNO_LOGICAL_CHANNEL);
}

void SimpleStopwatchThread::clearBoard(int board) const
{
    const RunningRace* open = race();
    if (BoardOutput* boards = open ? open->displayboard() : nullptr)
        boards->sendCommand(board, DisplayboardCommand::CLEAR, 0u, 0u, Qiv3Enum::QNO_LOGICAL_CHANNEL, Qiv3Enum::NO_DISPLAY_MODE,
                            boards->stopHold() / 2, boards->lapHold() / 2, boost::none, true);
}

// --- The state from the stored events ---

// What the walk through the stored events of the run found.
struct SimpleStopwatchThread::RunScan
{
    EventPtr start;
    EventPtr lastBox;
    EventPtr lastLap;
    EventPtr stop;
    EventPtr current;
    EventPtr afterStart;
    int stops = 0;
};

void SimpleStopwatchThread::reloadRunState(bool printAll, const EventPtr& changedEvent, bool printChanged)
{
    RunningRace* open = race();
    if (!open)
        return;
    open->setIsExitProgram(false);
    const uint bib = bibNumber();
    const uint run = currentRun();
    EventPtr changed = changedEvent;
    if (changed && (changed->BibNumber() != qlonglong(bib) || changed->Run() != qlonglong(run))) {
        showChangedElsewhere(changed);
        return;
    }
    emit runChanged(QString::number(run));
    emit bibNumberChanged(QString::number(bib));
    if (changed && changed->hasFlag(EventFlags::ANN_FLAG) && changed->LogicalChannel() != Qiv3Enum::QSTART) {
        removeResultsRow(changed);
        changed.reset();
    }
    const RunScan scan = scanRun(bib, run, changed, printChanged);
    const SSEnum::Status status = statusOf(scan);
    SSEnum::Status oldStatus;
    {
        // The status goes with the events, as a reader of the current
        // athlete takes both under this lock.
        QMutexLocker lock(&m_dataMutex);
        oldStatus = SSEnum::Status(m_state.exchange(status));
        m_currentEvent = scan.current;
        if (pauseTicks() == 0 && scan.current && scan.current->TicksAux())
            setPauseTicks(*scan.current->TicksAux());
        m_startEvent = scan.start;
        m_lastBoxEvent = scan.lastBox;
        m_lastLapEvent = scan.lastLap;
        m_lastAcquiredEvent = scan.stop ? scan.stop : scan.lastLap;
    }
    emit statusChanged(status, oldStatus);
    emit startTimeChanged(startTimeText(scan.start));
    refreshLapNumber();
    if (scan.stop || !scan.lastLap || !scan.lastLap->Ticks())
        stopLapBlock();
    else
        loadLapBlock(*scan.lastLap->Ticks());
    showReloadedState(scan, printAll);
    enableRunningTime();
}

void SimpleStopwatchThread::showChangedElsewhere(const EventPtr& changed)
{
    if (changed->hasFlag(EventFlags::ANN_FLAG)) {
        removeResultsRow(changed);
        sendEvent(changed, SerialWithdrawn);
        return;
    }
    updateResultsRow(resultOf(changed));
    sendEvent(changed, SerialStored);
}

SimpleStopwatchThread::RunScan SimpleStopwatchThread::scanRun(uint bib, uint run, const EventPtr& changed,
                                                              bool printChanged)
{
    RunScan scan;
    const bool printsEach = m_program && !m_program->isPrintAllNetTimesAtStop();
    for (const EventPtr& event : usableEventsOfRun(bib, run)) {
        const qint64 flag = event->Flag();
        const bool isStart = (flag & EventFlags::START_BIT_FLAG) != 0;
        if (scan.start && !scan.afterStart)
            scan.afterStart = event;
        if (isStart)
            scan.start = event;
        if (isBox(*event))
            scan.lastBox = event;
        if (flag & EventFlags::LAP_BIT_FLAG)
            scan.lastLap = event;
        if (flag & EventFlags::STOP_BIT_FLAG) {
            if (!scan.stop)
                scan.stop = event;
            ++scan.stops;
        }
        if (!isBox(*event))
            scan.current = event;
        if (isStart)
            continue;
        const Result result = resultOf(event);
        updateResultsRow(result);
        if (printChanged && EventsListModelEx::isSameEventRow(event, changed)) {
            sendEvent(event, SerialStored);
            if (printsEach)
                printResult(result, true);
        }
    }
    return scan;
}

SSEnum::Status SimpleStopwatchThread::statusOf(const RunScan& scan) const
{
    if (scan.stop) {
        const int pauseAfter = m_program ? m_program->stopTimeAfterArrival() : 0;
        return pauseAfter != 0 && scan.stops >= pauseAfter ? SSEnum::PAUSE_STATE : SSEnum::STOPPED_STATE;
    }
    return scan.start ? SSEnum::RUNNING_STATE : SSEnum::RESET_STATE;
}

void SimpleStopwatchThread::showReloadedState(const RunScan& scan, bool printAll)
{
    const uint bib = bibNumber();
    const uint run = currentRun();
    switch (status()) {
    case SSEnum::RESET_STATE:
        emit allTimesChanged(baseTimeText(), zeroTimeText());
        break;
    case SSEnum::RUNNING_STATE: {
        if (printAll)
            printAllData(bib, run, scan.afterStart, false, false);
        setRaceFlags(true, true);
        const EventPtr last = lastAcquiredEvent();
        sendBoard(0, DisplayboardCommand::SHOW_STOPWATCH_TIME, last ? uint(last->LogicalChannel()) : 0u);
        sendBoard(0, DisplayboardCommand::START_RUNNING_TIME, Qiv3Enum::QSTART);
        break;
    }
    case SSEnum::STOPPED_STATE:
        if (printAll)
            printAllData(bib, run, scan.afterStart, false, false);
        setRaceFlags(true, true);
        if (stopsBoardAfterFirstArrival())
            sendBoard(0, DisplayboardCommand::SHOW_TIME, Qiv3Enum::QSTOP);
        else
            sendBoard(0, DisplayboardCommand::START_RUNNING_TIME, Qiv3Enum::QSTART);
        sendBoard(1, DisplayboardCommand::START_RUNNING_TIME, Qiv3Enum::QSTOP);
        break;
    case SSEnum::PAUSE_STATE: {
        const Result result = resultOf(scan.stop ? scan.stop : scan.lastLap);
        setBoardFlag(false);
        setRunningTimeFlag(true);
        showResult(result);
        break;
    }
    }
}

// --- A deleted event ---

void SimpleStopwatchThread::renumberAfterDeletion(int eventIndex)
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    const EventPtr deleted = model->getEventByRowIndex(eventIndex);
    if (!deleted)
        return;
    const bool isStop = deleted->hasFlag(EventFlags::STOP_BIT_FLAG);
    if (isStop && deleted->Aux())
        printDeletedStop(uint(*deleted->Aux()));
    const qint64 kinds = deleted->Flag() & NumberedKinds;
    const qlonglong channel = deleted->LogicalChannel();
    const qint64 stopNumber = deleted->Aux().value_or(0);
    for (EventPtr event : usableEventsOfRun(uint(deleted->BibNumber()), uint(deleted->Run()))) {
        if ((event->Flag() & kinds) == 0)
            continue;
        EventsListModelEx::EventChanges changes;
        const bool isLapOrBox = isBox(*event) || event->hasFlag(EventFlags::LAP_BIT_FLAG);
        if (isLapOrBox && event->LogicalChannel() > channel)
            changes.logicalChannel = uint(event->LogicalChannel() - 1);
        else if (event->hasFlag(EventFlags::STOP_BIT_FLAG) && event->Aux() && *event->Aux() > stopNumber)
            changes.aux = *event->Aux() - 1;
        else
            continue;
        sendWithdrawn(event);
        if (model->modifyEvent(event, changes))
            sendEvent(event, SerialStored);
    }
    reloadRunState(false, deleted, false);
}

void SimpleStopwatchThread::printDeletedStop(uint stopNumber) const
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr) {
        const QString line = QString::asprintf(qPrintable(tr("# %u deleted")), stopNumber) + QStringLiteral("\r\n");
        printer->printText(PrintMode, PrintAttribute, line);
    }
}

// --- The lap that is the finish ---

void SimpleStopwatchThread::setLapToBeStop(int lapToBeStop)
{
    RunningRace* open = race();
    const uint laps = uint(qMax(lapToBeStop, 0));
    const uint old = open ? open->lapToBeStop() : 0;
    if (open)
        open->setLapToBeStop(laps);
    if (m_program)
        m_program->setCurrentLapToBeStop(int(laps));
    storeSetting(CurrentLapToBeStopKey, QString::number(laps));
    if (!open || laps == old)
        return;
    if (laps == 0) {
        if (BoardOutput* boards = open->displayboard())
            boards->reenable(true, true);
    }
    open->saveLapToBeStop();
    open->sendNetData(false, true);
    if (laps == 0)
        return;
    const EventPtr last = lastAcquiredEvent();
    if (!last)
        return;
    if (laps > old && last->hasFlag(EventFlags::STOP_BIT_FLAG)) {
        if (EventsListModelEx::askSure(tr("ATTENTION: STOP already present in memory. Delete STOP")))
            takeAgain(StopsTakenAgain, laps);
    } else if (laps <= old && uint(last->LogicalChannel()) >= laps) {
        if (EventsListModelEx::askSure(tr("ATTENTION: change LAP to STOP")))
            takeAgain(LapsTakenAgain, laps);
    }
}

// The event annulled in the race file, its row gone from the results and
// its record withdrawn on the serial lines; false when the file refused it.
bool SimpleStopwatchThread::annulAndWithdraw(EventPtr& event)
{
    EventsListModelEx* model = events();
    EventsListModelEx::EventChanges annul;
    annul.orMask = EventFlags::ANN_FLAG;
    if (!model || !model->modifyEvent(event, annul))
        return false;
    removeResultsRow(event);
    sendEvent(event, SerialWithdrawn);
    return true;
}

// A walk started on another thread while the worker times would race the
// worker's storing: a lap stored as the walk reads the run escapes it, and
// the impulses put back behind it are refused as earlier than that lap.
void SimpleStopwatchThread::takeAgain(TakenAgain what, uint laps)
{
    if (QThread::currentThread() == thread())
        takeAgainAsImpulses(what);
    else
        postCommand(TakeAgainCommand, int(what), laps);
}

// Between two of the worker's steps the run is walked backward, each event
// annulled, and the state rebuilt from what is left before any impulse goes
// back: each is then taken against the run without the annulled events,
// never as a second stop nor refused as earlier than the last (annulled)
// lap. Each impulse goes to the front of the stop buffer, so that the buffer
// holds them again in time order.
int SimpleStopwatchThread::takeAgainAsImpulses(TakenAgain what)
{
    RunningRace* open = race();
    if (!events() || !open)
        return 0;
    // The count as it is now, not as it was when the walk was asked for: a
    // later change may have come meanwhile, and the impulses are taken again
    // under the count of now, so the walk bounds them by the same one.
    const uint laps = open->lapToBeStop();
    const auto step = [what, laps](const Entities::Event& event) {
        if (what == StopsTakenAgain)
            return event.hasFlag(EventFlags::STOP_BIT_FLAG) ? TakeAgain : PassOver;
        constexpr qint64 notTaken =
            EventFlags::START_BIT_FLAG | EventFlags::SPEED_BIT_FLAG | EventFlags::ANN_FLAG | EventFlags::QPISTA_R;
        if (event.Flag() & notTaken)
            return PassOver;
        return uint(event.LogicalChannel()) >= laps ? TakeAgain : EndWalk;
    };
    QVector<EventPtr> impulses;
    const QVector<EventPtr> run = usableEventsOfRun(bibNumber(), currentRun());
    for (auto it = run.crbegin(); it != run.crend(); ++it) {
        EventPtr event = *it;
        const WalkStep next = step(*event);
        if (next == EndWalk)
            break;
        if (next == PassOver)
            continue;
        // An event the race file keeps stays the last acquired one: any older
        // impulse put back would be refused as earlier than it, so the walk
        // ends there and only what is later than every kept event comes back.
        if (!annulAndWithdraw(event))
            break;
        auto impulse = EventPtr::create();
        impulse->setPhysicalChannel(event->PhysicalChannel());
        impulse->setLogicalChannel(Qiv3Enum::QSTOP);
        impulse->setRadioSpeed(event->RadioSpeed());
        impulse->setTicks(event->Ticks());
        impulses << impulse;
    }
    if (impulses.isEmpty())
        return 0;
    reloadRunState(false, EventPtr(), false);
    for (EventPtr& impulse : impulses)
        RawEventsListModel::pushEvent(StopBuffer, impulse);
    return impulses.size();
}

// --- The hippodrome sequence ---

bool SimpleStopwatchThread::checkHippodromeEvent(EventPtr& event, const PrgSimpleStopwatch& program) const
{
    if (program.configuration() != SSEnum::CRONO_IPPODROMI)
        return true;
    // An index that selects no loaded sequence counts as none chosen.
    const boost::optional<HippodromeSequence> sequence = program.currentSequence();
    if (!sequence)
        return true;
    if (!event || !event->Ticks())
        return false;
    // One consistent copy of what the worker replaces while it times.
    struct
    {
        qint64 startTicks = 0;
        qint64 startTicksAux = 0;
        bool hasStart = false;
        bool hasCurrent = false;
        bool currentEnds = false;
        qlonglong currentChannel = 0;
        qint64 pause = 0;
    } seen;
    {
        QMutexLocker lock(&m_dataMutex);
        if (m_startEvent && m_startEvent->Ticks()) {
            seen.hasStart = true;
            seen.startTicks = *m_startEvent->Ticks();
            seen.startTicksAux = m_startEvent->TicksAux().value_or(0);
        }
        if (m_currentEvent) {
            seen.hasCurrent = true;
            seen.currentChannel = m_currentEvent->LogicalChannel();
            seen.currentEnds = m_currentEvent->hasFlag(EventFlags::ANN_FLAG) || seen.currentChannel == Qiv3Enum::QSTOP;
        }
        seen.pause = pauseTicks();
    }
    // Once the finish is taken, or the current passage annulled, nothing
    // more belongs to the sequence.
    if (!seen.hasStart || seen.currentEnds)
        return false;
    const qint64 elapsed = (*event->Ticks() - seen.pause) - seen.startTicks + seen.startTicksAux;
    const int next = seen.hasCurrent ? int(seen.currentChannel) + 1 : 1;
    const int stopPosition = program.currentLapToBeStop();
    for (int position = 1; position <= sequence->Items.size(); ++position) {
        const HippodromeItem& item = sequence->Items.at(position - 1);
        const bool inWindow =
            (item.FromTime == 0 || item.FromTime <= elapsed) && (item.ToTime == 0 || item.ToTime >= elapsed);
        if (qlonglong(item.PhysicalChannel) == event->PhysicalChannel() && position >= next && inWindow) {
            event->setLogicalChannel(position == stopPosition ? qlonglong(Qiv3Enum::QSTOP) : qlonglong(position));
            return true;
        }
    }
    return false;
}

// --- A recalled race ---

void SimpleStopwatchThread::loadCurrentNumbers()
{
    RunningRace* open = race();
    if (!open)
        return;
    const QVariant idRace = open->idRace();
    setBibNumber(open->loadUIntValue(idRace, CurrentBibNumberKey, 1));
    // The race's own setter would redo the ranking and store the run again.
    open->restoreCurrentRun(open->loadUIntValue(idRace, RunningRace::CurrentRunKey, 1));
    if (m_program)
        m_program->setCurrentLapToBeStop(open->loadIntValue(idRace, CurrentLapToBeStopKey, 1));
}

} // namespace Kx::Qiv3::UI

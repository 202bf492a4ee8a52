// The treatment of one impulse of the simple stopwatch by its buffer and the
// worker's status: starts, laps and stops of the stop line, box events and
// splits of the lap line, and what each step shows and sends.
#include "prgs/simplestopwatch/simplestopwatchthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "events/boardoutput.h"
#include "events/displayboardcommand.h"
#include "events/eventqueries.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/nettimes.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/stopwatchnames.h"
#include "race/runningrace.h"
#include "ranking/resultslistmodel.h"

#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

namespace {

using EventPtr = SimpleStopwatchThread::EventPtr;
using namespace StopwatchNames;

} // namespace

// --- The START buffer ---

void SimpleStopwatchThread::treatStartImpulse(EventPtr& event)
{
    const RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    if (light && light->checkEvent(event) == 1) {
        confirmImpulse(event);
        return;
    }
    switch (status()) {
    case SSEnum::RESET_STATE:
        startTiming(event);
        break;
    case SSEnum::RUNNING_STATE:
    case SSEnum::STOPPED_STATE:
        answerStartDuringTiming(event);
        break;
    case SSEnum::PAUSE_STATE:
        resumeFromPause(event);
        break;
    }
}

void SimpleStopwatchThread::startTiming(EventPtr& event)
{
    EventsListModelEx* model = events();
    RunningRace* open = race();
    const uint carried = uint(qMax<qlonglong>(event->BibNumber(), 0));
    if (carried != 0) {
        uint bib = carried;
        setBibNumber(bib);
        emit bibNumberChanged(QString::number(bib));
        bool isDropped = false;
        if (m_program && m_program->isHandleBibNumber()) {
            while (bib < Qiv3Enum::QMAX_ATHLETE_NUMBER && model->existStart(bib, currentRun()))
                ++bib;
            setBibNumber(bib);
        } else {
            const uint run = freeRunOf(bib, tr("No trial available!"));
            isDropped = run == 0;
            if (!isDropped) {
                open->setCurrentRun(run);
                emit runChanged(QString::number(run));
            }
        }
        storeCurrentBib();
        if (isDropped) {
            confirmImpulse(event);
            return;
        }
    }
    event->setTicks(startTicksOf(*event->Ticks()));
    const EventPtr start = storeImpulse(event, EventFlags::START_BIT_FLAG);
    if (!start)
        return;
    {
        QMutexLocker lock(&m_dataMutex);
        m_currentEvent = start;
        m_startEvent = start;
        m_lastAcquiredEvent = start;
    }
    enableRunningTime();
    setRaceFlags(true, true);
    sendBoard(0, DisplayboardCommand::START_RUNNING_TIME, Qiv3Enum::QNO_LOGICAL_CHANNEL);
    sendEvent(start, SerialStored);
    printRunHeader(bibNumber(), currentRun(), true);
    emit startTimeChanged(startTimeText(start));
    const bool printsStartTime = m_program && m_program->isPrintStartTime();
    printEvent(start, printsStartTime || configuration() == SSEnum::AUTOMOBILISMO);
    setStatus(SSEnum::RUNNING_STATE);
}

// A start while a timing runs is either dropped, starts the next athlete's
// timing, or is stored aside for another athlete.
void SimpleStopwatchThread::answerStartDuringTiming(EventPtr& event)
{
    const QString none;
    const int answer = EventsListModelEx::askQuestion(tr("Event START acquired\nDelete event?"),
                                                      {none, none, none, tr("Delete"), tr("Manage")},
                                                      Qiv3Enum::QKEY_ESCAPE);
    if (answer != Qiv3Enum::QKEY_F5) {
        confirmImpulse(event);
        postCommand(ReloadRunCommand);
        return;
    }
    const int newRace = EventsListModelEx::askQuestion(tr("Go to the new race?"), {none, none, none, tr("Yes"), tr("No")},
                                                       Qiv3Enum::QKEY_ESCAPE);
    if (newRace != Qiv3Enum::QKEY_F4) {
        storeStartAside(event);
        return;
    }
    EventsListModelEx* model = events();
    if (m_program && m_program->isPrintAllNetTimesAtStop())
        printAllData(bibNumber(), currentRun(), EventSearch(*model, race()).move(currentEvent(), 1), false, false);
    setBibNumber(nextBib(false));
    if (m_program && !m_program->isHandleBibNumber()) {
        if (const uint run = freeRunOf(bibNumber(), tr("No race available!")); run != 0)
            race()->setCurrentRun(run);
    }
    storeCurrentBib();
    clearRun();
    // The start waits again, as it arrived, behind what came after it, and
    // starts the next athlete's timing; it is stored (and consumed) then.
    EventPtr arrived = m_taken.isHeld() ? m_taken.arrived() : event;
    RawEventsListModel::putEvent(StartBuffer, arrived);
}

void SimpleStopwatchThread::storeStartAside(EventPtr& event)
{
    EventsListModelEx* model = events();
    const uint carried = uint(qMax<qlonglong>(event->BibNumber(), 0));
    uint bib = carried != 0 ? carried : nextBib(false);
    uint run = currentRun();
    if (m_program && m_program->isHandleBibNumber()) {
        if (carried != 0) {
            while (bib < Qiv3Enum::QMAX_ATHLETE_NUMBER && model->existStart(bib, run))
                ++bib;
        }
    } else {
        run = freeRunOf(bib, tr("No trial available!"));
        if (run == 0) {
            confirmImpulse(event);
            return;
        }
    }
    event->setTicks(startTicksOf(*event->Ticks()));
    // The start is another athlete's: the pause of the worker's own timing
    // is none of its time.
    event->setTicksAux(0);
    const EventPtr start = storeImpulseFor(bib, run, event, EventFlags::START_BIT_FLAG);
    if (!start)
        return;
    sendEvent(start, SerialStored);
    printRunHeader(bib, run, true);
    emit startTimeChanged(startTimeText(startEvent()));
    const bool printsStartTime = m_program && m_program->isPrintStartTime();
    printEvent(start, printsStartTime || configuration() == SSEnum::AUTOMOBILISMO);
}

// A start after a pause goes on with the timing; the impulse itself is not
// stored. The time frozen at the pause stays what it was: the pause taken
// now adds to the pauses before it. The status, the pause and a moved start
// change together under the data lock, so that a reader never counts the
// pause as running time.
void SimpleStopwatchThread::resumeFromPause(EventPtr& event)
{
    const qint64 impulseTicks = *event->Ticks();
    const EventPtr current = currentEvent();
    const EventPtr start = startEvent();
    EventPtr movedStart;
    qint64 pause = pauseTicks();
    if (current && current->LogicalChannel() == Qiv3Enum::QSTART) {
        EventsListModelEx::EventChanges changes;
        changes.ticks = startTicksOf(impulseTicks);
        movedStart = writeStartChange(changes);
        if (!movedStart) {
            // The stopwatch stays paused until the race file takes the move.
            retryImpulse(event);
            return;
        }
        pause = 0;
    } else {
        EventPtr reference = lastAcquiredEvent();
        if (!reference)
            reference = start;
        if (reference && reference->Ticks())
            pause = impulseTicks - *reference->Ticks() + reference->TicksAux().value_or(0);
    }
    if (current && current->hasFlag(EventFlags::LAP_BIT_FLAG) && current->Ticks())
        loadLapBlock(*current->Ticks());
    else
        stopLapBlock();
    const SSEnum::Status resumed = current && Entities::isStopEvent(*current) ? SSEnum::STOPPED_STATE : SSEnum::RUNNING_STATE;
    SSEnum::Status before = SSEnum::PAUSE_STATE;
    {
        QMutexLocker lock(&m_dataMutex);
        if (movedStart)
            followStart(start, movedStart);
        setPauseTicks(pause);
        before = storeStatus(resumed);
    }
    emit statusChanged(resumed, before);
    if (movedStart)
        sendEvent(movedStart, SerialStored);
    enableRunningTime();
    setRaceFlags(true, true);
    sendBoard(0, DisplayboardCommand::START_RUNNING_TIME, Qiv3Enum::QSTART);
    if (pause != 0)
        printLabelledTime(tr(" PauseT   "), pause, false);
    confirmImpulse(event);
}

// --- The STOP buffer ---

// A stop right after a lap is a bounce of the stop line, unless the line's
// hold-off is switched off.
bool SimpleStopwatchThread::refusesStopInLapBlock(const Entities::Event& event) const
{
    const EventPtr last = lastAcquiredEvent();
    if (!last || Entities::isStopEvent(*last) || last->LogicalChannel() == Qiv3Enum::QSTART)
        return false;
    const bool isInBlock =
        !event.Ticks() || !last->Ticks() || *event.Ticks() < *last->Ticks() + lapBlockTicks();
    if (!isInBlock)
        return false;
    const auto hooks = programWorkerHooks();
    return !(hooks && hooks->isStopHoldoffSwitchedOff && hooks->isStopHoldoffSwitchedOff());
}

void SimpleStopwatchThread::treatStopImpulse(EventPtr& event, const boost::optional<qint64>& arrivedTicksAux)
{
    switch (status()) {
    case SSEnum::RUNNING_STATE:
        if (isFinalStop(*event))
            takeFinalStop(event);
        else
            takeStopLap(event);
        break;
    case SSEnum::STOPPED_STATE:
        takeFurtherStop(event, arrivedTicksAux);
        break;
    case SSEnum::RESET_STATE:
    case SSEnum::PAUSE_STATE:
        confirmImpulse(event);
        break;
    }
}

bool SimpleStopwatchThread::isFinalStop(const Entities::Event& event) const
{
    if (configuration() == SSEnum::CRONO_IPPODROMI)
        return Entities::isStopEvent(event);
    const int lapToBeStop = m_program ? m_program->currentLapToBeStop() : 1;
    if (lapToBeStop == 0)
        return false;
    QMutexLocker lock(&m_dataMutex);
    if (!m_lastAcquiredEvent)
        return lapToBeStop == 1;
    return m_lastAcquiredEvent->LogicalChannel() >= lapToBeStop - 1;
}

void SimpleStopwatchThread::takeFinalStop(EventPtr& event)
{
    event->setAux(1);
    event->setLogicalChannel(Qiv3Enum::QSTOP);
    const EventPtr stop = storeImpulse(event, EventFlags::STOP_BIT_FLAG);
    if (!stop)
        return;
    setCurrentEvent(stop);
    stopLapBlock();
    sendBoardAthlete(0);
    for (const uint code : {DisplayboardCommand::SHOW_TIME, DisplayboardCommand::SHOW_TIME_2, DisplayboardCommand::SHOW_TIME_3})
        sendBoard(0, code, Qiv3Enum::QSTOP);
    if (m_program && m_program->stopTimeAfterArrival() == 1) {
        setRaceFlags(false, false);
        setStatus(SSEnum::PAUSE_STATE);
        setLastAcquiredEvent(stop);
        const Result result = resultOf(stop);
        showResult(result);
        if (configuration() == SSEnum::CRONO_IPPODROMI && m_program->isPrintStartTime())
            printEvent(stop, true);
        updateResultsRow(result);
        emit m_program->addedNewStop();
    } else {
        setStatus(SSEnum::STOPPED_STATE);
    }
    if (!m_program || !m_program->isNewRaceAfterStop()) {
        endLapOrStop(true);
        return;
    }
    // The next athlete's timing begins at once.
    setLastAcquiredEvent(stop);
    for (const uint code : {DisplayboardCommand::SHOW_TIME, DisplayboardCommand::SHOW_TIME_2})
        sendBoard(0, code, Qiv3Enum::QSTOP, stop->Aux());
    sendBoardAthlete(1);
    sendEvent(stop, SerialStored);
    printEvent(stop, false);
    if (m_program->isPrintAllNetTimesAtStop())
        printAllData(bibNumber(), currentRun(), EventSearch(*events(), race()).move(stop, 1), false, false);
    else
        printResult(resultOf(stop), false);
    setStatus(SSEnum::RESET_STATE);
    setBibNumber(nextBib(false));
    if (!m_program->isHandleBibNumber()) {
        if (const uint run = freeRunOf(bibNumber(), tr("No race available!")); run != 0)
            race()->setCurrentRun(run);
    }
    storeCurrentBib();
    // Cleared now, not on a later command: a start already announced would
    // be taken first and then wiped with the run.
    clearRun();
}

void SimpleStopwatchThread::takeStopLap(EventPtr& event)
{
    if (m_program && m_program->timeLapBlocked() != 0)
        loadLapBlock(*event->Ticks());
    setBoardFlag(false);
    EventPtr replaced;
    if (configuration() != SSEnum::CRONO_IPPODROMI) {
        uint lap = m_lastLapEvent ? uint(m_lastLapEvent->LogicalChannel()) + 1 : 1;
        if (lap > Qiv3Enum::QMAX_LAP_NUMBER) {
            // The lap count is full: the last lap gives way to the new one.
            replaced = m_lastLapEvent;
            lap = Qiv3Enum::QMAX_LAP_NUMBER;
        }
        event->setLogicalChannel(lap);
    }
    const EventPtr stored = storeImpulse(event, EventFlags::LAP_BIT_FLAG);
    if (!stored)
        return;
    giveWay(replaced);
    m_lastLapEvent = stored;
    setCurrentEvent(stored);
    sendBoardAthlete(0);
    for (const uint code : {DisplayboardCommand::SHOW_TIME, DisplayboardCommand::SHOW_TIME_2})
        sendBoard(0, code, uint(stored->LogicalChannel()), stored->Aux());
    endLapOrStop(false);
}

// What a lap and a final stop (without the next athlete at once) share.
void SimpleStopwatchThread::endLapOrStop(bool isStopEvent)
{
    const EventPtr current = currentEvent();
    setLastAcquiredEvent(current);
    if (isStopEvent) {
        sendBoardAthlete(1);
        sendBoard(1, DisplayboardCommand::START_RUNNING_TIME, Qiv3Enum::QSTOP);
    }
    sendEvent(current, SerialStored);
    const Result result = resultOf(current);
    if (status() != SSEnum::PAUSE_STATE) {
        enableRunningTime();
        setRunningTimeFlag(true);
        if (!(isStopEvent && stopsBoardAfterFirstArrival())) {
            sendBoard(0, DisplayboardCommand::START_RUNNING_TIME, Qiv3Enum::QSTOP);
            setBoardFlag(true);
        }
        showResult(result);
        if (m_program && m_program->isHandleBibNumber())
            emit goToFirstStop();
    }
    printEvent(current, false);
    if (m_program && !m_program->isPrintAllNetTimesAtStop())
        printResult(result, false);
}

// Stops after the arrival are numbered on; the one that reaches the
// arrival limit freezes the timing.
void SimpleStopwatchThread::takeFurtherStop(EventPtr& event, const boost::optional<qint64>& arrivedTicksAux)
{
    const int stopNumber = EventQueries(*events()).getMaxAuxValue(currentRun(), bibNumber(), 0, 0);
    event->setAux(stopNumber);
    event->setLogicalChannel(Qiv3Enum::QSTOP);
    const EventPtr stop = storeImpulse(event, EventFlags::STOP_BIT_FLAG);
    if (!stop)
        return;
    // Printed once the stop is taken: a refused one comes again.
    if (arrivedTicksAux)
        printLabelledTime(tr("   GAP GR."), *arrivedTicksAux, true);
    setCurrentEvent(stop);
    sendEvent(stop, SerialStored);
    const Result result = resultOf(stop);
    const int limit = m_program ? m_program->stopTimeAfterArrival() : 0;
    if (limit != 0 && stopNumber >= limit) {
        setRaceFlags(false, false);
        showResult(result);
        setStatus(SSEnum::PAUSE_STATE);
        for (const int board : {0, 1}) {
            sendBoardAthlete(board);
            sendBoard(board, DisplayboardCommand::SHOW_TIME, Qiv3Enum::QSTOP, stopNumber, boost::none, false);
        }
        showResult(resultOf(lastAcquiredEvent()));
    } else {
        setRunningTimeFlag(true);
        showResult(result);
        printEvent(stop, false);
    }
    if (m_program && !m_program->isPrintAllNetTimesAtStop())
        printResult(result, false);
}

// --- The LAP buffer ---

void SimpleStopwatchThread::treatLapImpulse(EventPtr& event)
{
    const EventPtr start = startEvent();
    const bool isBeforeStart = start && start->Ticks() && *event->Ticks() < *start->Ticks();
    switch (status()) {
    case SSEnum::RESET_STATE:
        setRaceFlags(false, false);
        confirmImpulse(event);
        break;
    case SSEnum::STOPPED_STATE:
        setRaceFlags(true, true);
        confirmImpulse(event);
        break;
    case SSEnum::RUNNING_STATE:
        setRunningTimeFlag(true);
        if (event->LogicalChannel() == Qiv3Enum::QLAP2)
            takeBoxEvent(event);
        else if (isBeforeStart)
            moveFutureStart(event, false);
        else
            sendSplit(event);
        break;
    case SSEnum::PAUSE_STATE:
        if (isBeforeStart)
            moveFutureStart(event, true);
        else
            confirmImpulse(event);
        break;
    }
}

// The event that a new one replaced on the last channel is annulled only
// once the new one is stored: a refused store loses neither.
void SimpleStopwatchThread::giveWay(EventPtr& replaced)
{
    if (!replaced)
        return;
    EventsListModelEx::EventChanges annul;
    annul.orMask = EventFlags::ANN_FLAG;
    EventsListModelEx* model = events();
    if (!model || !model->modifyEvent(replaced, annul))
        qCWarning(lcPrgs) << "The race file did not annul the event that the new one replaced";
}

void SimpleStopwatchThread::takeBoxEvent(EventPtr& event)
{
    // Box events are numbered on the split channels above the laps.
    uint channel = m_lastBoxEvent ? uint(m_lastBoxEvent->LogicalChannel()) + 1 : uint(Qiv3Enum::QMAX_LAP_NUMBER) + 1;
    EventPtr replaced;
    if (channel > Qiv3Enum::LastSplitChannel) {
        // The split channels are full: the last box event gives way.
        replaced = m_lastBoxEvent;
        channel = Qiv3Enum::LastSplitChannel;
    }
    event->setLogicalChannel(channel);
    const EventPtr box = storeImpulse(event, EventFlags::QPISTA_R);
    if (!box)
        return;
    giveWay(replaced);
    m_lastBoxEvent = box;
    setCurrentEvent(box);
    for (const uint code : {DisplayboardCommand::SHOW_TIME, DisplayboardCommand::SHOW_TIME_2})
        sendBoard(0, code, channel);
    sendEvent(box, SerialStored);
    const Result result = resultOf(box);
    showResult(result);
    printEvent(box, false);
    if (m_program && !m_program->isPrintAllNetTimesAtStop())
        printResult(result, false);
}

// A negative base time puts the start in the future; a lap impulse before
// it starts the timing there and then. While paused the start is annulled
// instead and the timing stays frozen.
void SimpleStopwatchThread::moveFutureStart(EventPtr& event, bool isPaused)
{
    const EventPtr oldStart = startEvent();
    const qint64 left = *oldStart->Ticks() - *event->Ticks();
    EventsListModelEx::EventChanges changes;
    changes.ticks = *event->Ticks();
    if (isPaused)
        changes.orMask = EventFlags::ANN_FLAG;
    const EventPtr start = writeStartChange(changes);
    if (!start) {
        // The start stays where it was until the race file takes the move.
        retryImpulse(event);
        return;
    }
    {
        QMutexLocker lock(&m_dataMutex);
        followStart(oldStart, start);
    }
    if (isPaused) {
        setRaceFlags(false, false);
        emit timeChanged(zeroTimeText());
    } else {
        enableRunningTime();
        sendBoardAthlete(0);
        sendBoard(0, DisplayboardCommand::START_RUNNING_TIME, Qiv3Enum::QNO_LOGICAL_CHANNEL);
        setBoardFlag(true);
    }
    sendEvent(start, SerialStored);
    printLabelledTime(tr("   RESET  "), left, false);
    printEvent(start, false);
    confirmImpulse(event);
}

// A split of the lap line: shown, sent and printed, never stored.
void SimpleStopwatchThread::sendSplit(EventPtr& event)
{
    const EventPtr start = startEvent();
    if (!start || !start->Ticks()) {
        confirmImpulse(event);
        return;
    }
    // The impulse carries the pause as its auxiliary ticks, so the split is
    // the running time shown at that moment: the time paused is not in it,
    // as it is in no lap or stop of the timing.
    const qint64 split = NetTimes::getTimeDifference(*event, *start);
    RunningRace* open = race();
    if (SerialOutput* serial = open->serial()) {
        SerialOutput::OutputRecord record;
        record.time = split;
        record.bibNumber = bibNumber();
        record.run = currentRun();
        record.logicalChannel = SplitRecordChannel;
        record.stopwatchEvents = SerialOutput::OutputRecord::StopwatchEvents{start, lastAcquiredEvent()};
        serial->serialOutRecord(record, QStringLiteral("a"), QStringLiteral("0"), 0, 1, false);
    }
    setBoardFlag(true);
    if (SerialOutput* serial = open->serial())
        serial->formatEventLine(serial->getOnlineMask(), split, 0.0, bibNumber(), boost::none, currentRun(),
                                uint(event->PhysicalChannel()), Qiv3Enum::QSTOP, SplitLineKind, event->Aux(), 0);
    printLabelledTime(tr("   LAP    "), split, false);
    confirmImpulse(event);
}

// --- What the steps share ---

// The write to the race file takes no data lock, so readers are not held up
// by it; a countdown's lap reset also holds the countdown's start lock, which
// keeps the running-time pass's period move out.
EventPtr SimpleStopwatchThread::writeStartChange(const EventsStore::EventChanges& changes) const
{
    EventPtr start = startEvent();
    if (!start || !events()->modifyEvent(start, changes)) {
        qCWarning(lcPrgs) << "The race file refused the change of the stopwatch's start";
        return {};
    }
    return start;
}

bool SimpleStopwatchThread::isCountingFrom(const EventPtr& start) const
{
    QMutexLocker lock(&m_dataMutex);
    return start && m_startEvent == start && status() == SSEnum::RUNNING_STATE;
}

void SimpleStopwatchThread::followCountdownStart(const EventPtr& start, const EventPtr& moved)
{
    QMutexLocker lock(&m_dataMutex);
    followStart(start, moved);
}

void SimpleStopwatchThread::followStart(const EventPtr& old, const EventPtr& changed)
{
    for (EventPtr* held : {&m_startEvent, &m_currentEvent, &m_lastAcquiredEvent}) {
        if (*held == old)
            *held = changed;
    }
}

EventPtr SimpleStopwatchThread::storeImpulse(EventPtr& event, qint64 flag)
{
    return storeImpulseFor(bibNumber(), currentRun(), event, flag);
}

EventPtr SimpleStopwatchThread::storeImpulseFor(uint bib, uint run, EventPtr& event, qint64 flag)
{
    const EventPtr stored = events()->storeRawEvent(bib, event, run, flag);
    if (!stored)
        retryImpulse(event);
    return stored;
}

void SimpleStopwatchThread::retryImpulse(const EventPtr& event)
{
    m_taken.putBack(event);
}

void SimpleStopwatchThread::confirmImpulse(EventPtr& event)
{
    if (EventsListModelEx* model = events())
        model->setConfirmed(event);
}

qint64 SimpleStopwatchThread::startTicksOf(qint64 impulseTicks) const
{
    if (m_program && m_program->isFollowTimeOfDay())
        return impulseTicks / TicksPerDay * TicksPerDay;
    return impulseTicks - (m_program ? m_program->baseTime() : 0);
}

Result SimpleStopwatchThread::resultOf(const EventPtr& event)
{
    Result result;
    if (EventsListModelEx* model = events(); model && event)
        model->calcTimes(QVariant(), 0, 0, 0, event, 0, &result);
    return result;
}

void SimpleStopwatchThread::updateResultsRow(const Result& result)
{
    onResultsList([result](ResultsListModel& results) { results.update(result); });
}

void SimpleStopwatchThread::onResultsList(const std::function<void(ResultsListModel&)>& change)
{
    const RunningRace* open = race();
    ResultsListModel* results = open ? open->resultsModel() : nullptr;
    if (!results)
        return;
    if (results->thread() == QThread::currentThread())
        change(*results);
    else
        QMetaObject::invokeMethod(
            results, [results, change] { change(*results); }, Qt::QueuedConnection);
}

void SimpleStopwatchThread::sendEvent(const EventPtr& event, char kind) const
{
    const RunningRace* open = race();
    if (SerialOutput* serial = open ? open->serial() : nullptr; serial && event)
        serial->serialOutEvent(true, true, event, kind, false);
}

void SimpleStopwatchThread::printEvent(const EventPtr& event, bool option) const
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr; printer && event)
        printer->printEventLine(event, uint(PrintOutput::TimeOfDayKind), option ? PrintOutput::PrintAlways : 0u);
}

// The cars end their time lines as ordinary text, the others with a paper
// feed; plainLineEnd asks for the paper feed in every configuration.
void SimpleStopwatchThread::printLabelledTime(const QString& label, qint64 ticks, bool plainLineEnd) const
{
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    QMutexLocker lock(&printer->mutex());
    const bool isCrLf = !plainLineEnd && configuration() == SSEnum::AUTOMOBILISMO;
    printer->printText(PrintMode, PrintAttribute, label);
    printer->printTime(PrintMode, PrintAttribute, open->timePrecision() | Qiv3Enum::QFMT_RUNNING, ticks, 0, 0,
                       isCrLf);
    if (!isCrLf)
        printer->printLineFeed(1);
}

void SimpleStopwatchThread::sendBoard(int board, uint code, uint logicalChannel,
                                      const boost::optional<qint64>& number, const boost::optional<uint>& bib,
                                      bool withPauses) const
{
    const RunningRace* open = race();
    BoardOutput* boards = open ? open->displayboard() : nullptr;
    if (!boards)
        return;
    const boost::optional<uint> stopPause = withPauses ? boards->stopHold() / 2 : 0u;
    const boost::optional<uint> lapPause = withPauses ? boards->lapHold() / 2 : 0u;
    boards->sendCommand(board, code, bib ? bib : boost::optional<uint>(bibNumber()), currentRun(), logicalChannel,
                        displayMode(), stopPause, lapPause, number, true);
}

void SimpleStopwatchThread::sendBoardAthlete(int board) const
{
    const RunningRace* open = race();
    BoardOutput* boards = open ? open->displayboard() : nullptr;
    if (!boards)
        return;
    const BoardOutput::BoardAthlete athlete = boards->boardAthlete();
    boards->sendCommand(board, DisplayboardCommand::STOP_RUNNING_TIME, athlete.bibNumber, athlete.run, Qiv3Enum::QNO_LOGICAL_CHANNEL,
                        Qiv3Enum::NO_DISPLAY_MODE, boards->stopHold() / 2, boards->lapHold() / 2, boost::none, true);
}

bool SimpleStopwatchThread::stopsBoardAfterFirstArrival() const
{
    const RunningRace* open = race();
    const BoardOutput* boards = open ? open->displayboard() : nullptr;
    return boards && boards->property("stopAfterFirstArrival").toBool();
}

QString SimpleStopwatchThread::startTimeText(const EventPtr& start) const
{
    if (!start || !start->Ticks() || !m_program || !m_program->isPrintStartTime()
        || start->hasFlag(EventFlags::ANN_FLAG))
        return QString();
    return DateTime::displayCronoTime(qlonglong(*start->Ticks()));
}

} // namespace Kx::Qiv3::UI

// The countdown configuration of the stopwatch worker: each repetition is a
// trial of its own number (the worker's bib) that a start impulse starts
// against the countdown's length, stop impulses stop, a later start resumes
// (the pause is accounted) and a lap impulse moves to zero. The counting
// itself and the end at zero are the program's running-time refresh.
#include "prgs/simplestopwatch/simplestopwatchthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/stopwatchnames.h"
#include "race/runningrace.h"
#include "ranking/resultslistmodel.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

namespace {

using K = Qiv3Enum;
using namespace StopwatchNames;

// The board commands of a countdown: the repetition shown, the boards
// blanked, a stop, the start shown running and the shown athlete's end.
constexpr uint cdShowNumberCommand = 37;
constexpr uint cdBlankCommand = 64;
constexpr uint cdStopCommand = 128;
constexpr uint cdRunningCommand = 512;
constexpr uint cdEndCommand = 513;
constexpr uint cdAnyChannel = K::QNO_LOGICAL_CHANNEL;
// Upper limit of a typed repetition number: editRepetition accepts 1 to 59999.
constexpr uint cdMaxRepetition = 59999;
// A stopped trial is shown once the running time has settled.
constexpr int cdStoppedSettleMs = 100;
constexpr int cdFeedMode = 0;
constexpr int cdFeedAttribute = 0;

bool isCountdownDigit(int key)
{
    // Relies on the ten digit key codes lying next to each other in ascending order.
    return key >= K::QKEY_0 && key <= K::QKEY_9;
}

} // namespace

// --- Entry and one turn ---

void SimpleStopwatchThread::startCountdown()
{
    RunningRace* open = race();
    if (!open)
        return;
    // Both entry flags are dropped by the method they trigger, so each acts once. If both are set,
    // the cleared trial is then rebuilt from the stored events.
    if (open->isNewRaceEntry())
        newCountdownTrial();
    if (open->isExitProgram())
        restoreCountdown();
    // A turn takes at most one impulse, so each impulse already buffered needs its own command:
    // three waiting impulses post three commands.
    for (int waiting = RawEventsListModel::countBufferedEvents(); waiting > 0; --waiting)
        postCommand(NewEventCommand);
}

void SimpleStopwatchThread::crnCountdown(const MailboxCommand& command)
{
    try {
        switch (command.id) {
        case NextBibCommand:
            selectNextRepetition();
            break;
        case NewEventCommand:
        // Both commands only say that an impulse may be waiting. If none is there, the turn ends
        // without a change.
        case WakeCommand:
            takeCountdownImpulse();
            break;
        case ClearRunCommand:
            newCountdownTrial();
            break;
        case ReloadRunCommand:
            restoreCountdown();
            break;
        default:
            break;
        }
    } catch (const std::exception& failure) {
        // The countdown goes on with its next turn.
        Exceptions::inlineExceptionHandler(failure.what(), "Kx::Qiv3::UI::SimpleStopwatchThread::crnCountdown",
                                           __FILE__, __LINE__);
    }
}

// A start list arrived: the next repetition waits for its start. Without a
// free run the operator is told and the countdown goes on as it is, so that
// no later impulse is lost.
void SimpleStopwatchThread::selectNextRepetition()
{
    // A trial that is counting or stopped keeps its number; only a cleared one may move on to the
    // next repetition.
    if (status() != SSEnum::RESET_STATE)
        return;
    const uint next = bibNumber() + 1;
    const uint run = freeRunOf(next, tr("No race available!"));
    if (run == 0)
        return;
    // Number and run change only after a free run is found, so the two stay a matching pair when
    // the search fails.
    setBibNumber(next);
    race()->setCurrentRun(run);
    emit bibNumberChanged(QString::number(next));
    sendCountdownBoard(cdShowNumberCommand, cdAnyChannel);
    storeCurrentBib();
}

void SimpleStopwatchThread::takeCountdownImpulse()
{
    // Sorts one impulse by its buffer and by the status, which is read once so that the whole
    // decision rests on the same value. An impulse that no branch can use is still confirmed,
    // which marks it as dealt with.
    EventPtr event;
    boost::optional<qint64> arrivedTicksAux;
    const boost::optional<int> buffer = takeTimedImpulse(event, arrivedTicksAux);
    if (!buffer)
        return;
    const SSEnum::Status now = status();
    if (now == SSEnum::PAUSE_STATE) {
        confirmImpulse(event);
        return;
    }
    switch (*buffer) {
    case StartBuffer:
        // The same start impulse has three meanings: it begins a cleared trial, raises a question
        // while one is counting, and resumes a stopped one.
        if (now == SSEnum::RESET_STATE)
            startCountdownTrial(event);
        else if (now == SSEnum::RUNNING_STATE)
            answerStartWhileCounting(event);
        else
            resumeCountdown(event);
        break;
    case StopBuffer:
        if (now == SSEnum::RUNNING_STATE)
            stopCountdown(event);
        else
            confirmImpulse(event);
        break;
    case LapBuffer:
        // Before a start there is no zero to move, so a lap only switches the race flags off.
        if (now == SSEnum::RESET_STATE) {
            setRaceFlags(false, false);
            confirmImpulse(event);
        } else {
            resetCountdownZero(event);
        }
        break;
    default:
        confirmImpulse(event);
        break;
    }
}

// --- The impulses ---

void SimpleStopwatchThread::startCountdownTrial(EventPtr& event)
{
    // A negative number is taken as 0, and 0 means that the impulse names no repetition: the
    // worker's own number and run then stay in use.
    const uint carried = uint(qMax<qint64>(event->BibNumber(), 0));
    if (carried != 0) {
        const uint run = freeRunOf(carried, tr("No trial available!"));
        // Without a free run the impulse is dropped before anything is changed, and the countdown
        // keeps waiting for a start.
        if (run == 0) {
            confirmImpulse(event);
            return;
        }
        race()->setCurrentRun(run);
        setBibNumber(carried);
        emit bibNumberChanged(QString::number(carried));
        emit runChanged(QString::number(run));
        storeCurrentBib();
    }
    // The base time of a countdown is held as a negative length, so subtracting it puts the stored
    // start in the future, at the moment of zero. With a base time of -300, an impulse at 1000 is
    // stored as a start at 1300.
    const qint64 baseTime = m_program ? m_program->baseTime() : 0;
    event->setTicks(*event->Ticks() - baseTime);
    const EventPtr start = storeImpulse(event, EventFlags::START_BIT_FLAG);
    // A refused store has already handed the impulse back for another try. The status is still
    // RESET_STATE, so that try comes through here again.
    if (!start)
        return;
    {
        // The three references change under one lock, so that a reader holding it cannot see the
        // new start beside an old current event.
        QMutexLocker lock(&m_dataMutex);
        m_currentEvent = start;
        m_lastAcquiredEvent = start;
        m_startEvent = start;
    }
    enableRunningTime();
    setRaceFlags(true, true);
    sendCountdownBoard(cdRunningCommand, cdAnyChannel);
    sendEvent(start, SerialStored);
    printCountdownStart(start);
    // Set after the start is in place: isCountingFrom wants both the matching start and
    // RUNNING_STATE.
    setStatus(SSEnum::RUNNING_STATE);
}

void SimpleStopwatchThread::answerStartWhileCounting(EventPtr& event)
{
    const QString none;
    const int answer = EventsListModelEx::askQuestion(tr("Event START acquired\nDelete event?"),
                                                      {none, none, none, tr("Delete"), tr("Manage")}, 0);
    // F5 is the "Manage" answer. Every other answer drops the impulse, and the reload then
    // rebuilds the running trial from its stored events.
    if (answer != K::QKEY_F5) {
        confirmImpulse(event);
        postCommand(ReloadRunCommand);
        return;
    }
    // The impulse starts the next repetition: it waits at the head of its
    // buffer, as it arrived, for the trial that follows.
    setBibNumber(bibNumber() + 1);
    if (EventsListModelEx* model = events())
        race()->setCurrentRun(model->searchNextRun(bibNumber(), 0, EventPtr(), K::QSTART));
    storeCurrentBib();
    clearRun();
    // The impulse is put back in the form it arrived in where that is still held, because
    // startCountdownTrial will subtract the base time from it when it is taken again.
    EventPtr arrived = m_taken.isHeld() ? m_taken.arrived() : event;
    m_taken.clear();
    RawEventsListModel::pushEvent(StartBuffer, arrived);
}

void SimpleStopwatchThread::resumeCountdown(EventPtr& event)
{
    // Resuming keeps the old stop in the race file but moves it to the auxiliary channel, then
    // stores the resume impulse there too, carrying the sum of all pauses.
    EventsListModelEx* model = events();
    EventFilter filter;
    EventSearch search(*model, race());
    search.clearFilter(filter, false);
    filter.bibNumber = bibNumber();
    filter.run = currentRun();
    filter.logicalChannel = K::QSTOP;
    // Leaves annulled stops out of the search, so that a deleted stop adds no pause.
    filter.nandMask = EventFlags::ANN_FLAG;
    EventPtr stop = search.find(filter, false);
    qint64 paused = 0;
    if (stop) {
        EventsStore::EventChanges changes;
        changes.logicalChannel = K::QAUX;
        // Nothing of the trial has changed yet at this point, so the impulse can simply come
        // again.
        if (!model->modifyEvent(stop, changes)) {
            retryImpulse(event);
            return;
        }
        // The pause runs from the stop to this start: a stop at 5000 and a resume at 8000 give
        // 3000. A stop without ticks gives 0.
        paused = *event->Ticks() - stop->Ticks().value_or(*event->Ticks());
    }
    // Pauses add up over the trial: 1000 from an earlier one and 3000 now make 4000.
    setPauseTicks(pauseTicks() + paused);
    event->setLogicalChannel(K::QAUX);
    // The sum travels with the stored event, which is where restoreCountdown reads it back from.
    event->setTicksAux(pauseTicks());
    // When this store is refused, the stop has already left the stop channel and its pause is in
    // the sum. The repeated impulse therefore finds no stop, adds 0 and does not count the pause
    // twice.
    if (!storeImpulse(event, EventFlags::AUX_BIT_FLAG))
        return;
    setStatus(SSEnum::RUNNING_STATE);
    enableRunningTime();
    setRaceFlags(true, true);
    sendCountdownBoard(cdRunningCommand, K::QSTART);
    if (paused != 0)
        printCountdownTime(QStringLiteral("   PAUSE  "), paused);
}

void SimpleStopwatchThread::stopCountdown(EventPtr& event)
{
    // No period move between the stop and its time against the start.
    QMutexLocker startHeld(m_program ? &m_program->countdownStartMutex() : nullptr);
    const EventPtr start = startEvent();
    // The check applies to single countdowns only, and stops on the dummy channel pass it whatever
    // their time.
    if (m_program && m_program->isSingleCountdown() && event->PhysicalChannel() != K::QDUMMY_PHYSICAL_CHANNEL) {
        // A real stop after zero comes too late: the countdown ended itself.
        const qint64 startTicks = start ? start->Ticks().value_or(0) : 0;
        const qint64 startAux = start ? start->TicksAux().value_or(0) : 0;
        // The left side is the counter at the impulse, negative before zero. With zero at 1300 and
        // pauses of 200, a stop at 1450 gives -50 and is taken, while one at 1550 gives 50 and is
        // dropped. Exactly 0 is still taken.
        if (*event->Ticks() - pauseTicks() - startTicks + startAux > 0) {
            confirmImpulse(event);
            return;
        }
    }
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    event->setAux(1);
    event->setLogicalChannel(K::QSTOP);
    const EventPtr stop = storeImpulse(event, EventFlags::STOP_BIT_FLAG);
    // The early return also releases the countdown's start lock, as the locker goes out of scope.
    if (!stop)
        return;
    setCurrentEvent(stop);
    sendBoardAthleteEnd();
    sendBoard(0, cdStopCommand, uint(stop->LogicalChannel()));
    setStatus(SSEnum::STOPPED_STATE);
    // Held until the status is STOPPED_STATE, from when isCountingFrom answers false. The result,
    // the printing and the sending below do not need the lock.
    startHeld.unlock();
    {
        QMutexLocker lock(&m_dataMutex);
        m_lastAcquiredEvent = stop;
    }
    const Result result = resultOf(stop);
    // With this option the trial is closed at once. Sending and printing come before the number
    // moves on, because sendBoard takes the worker's current number and run.
    if (m_program && m_program->isNewRaceAfterStop()) {
        sendBoard(0, cdStopCommand, uint(stop->LogicalChannel()), stop->Aux());
        sendEvent(stop, SerialStored);
        printEvent(stop, false);
        printCountdownSplit(result);
        setBibNumber(bibNumber() + 1);
        if (EventsListModelEx* model = events())
            race()->setCurrentRun(model->searchNextRun(bibNumber(), 0, EventPtr(), K::QSTART));
        // The clearing runs as a later turn of its own, where newCountdownTrial looks up a free
        // run for the new number.
        postCommand(ClearRunCommand);
        storeCurrentBib();
        return;
    }
    sendEvent(stop, SerialStored);
    showCountdownTime(result);
    printEvent(stop, false);
    printCountdownSplit(result);
}

void SimpleStopwatchThread::resetCountdownZero(EventPtr& event)
{
    setRunningTimeFlag(true);
    // No period move between the reading of the start and its change.
    QMutexLocker startHeld(m_program ? &m_program->countdownStartMutex() : nullptr);
    const EventPtr start = startEvent();
    // Without a start that has ticks there is no zero to move, so the impulse is dropped.
    if (!start || !start->Ticks()) {
        confirmImpulse(event);
        return;
    }
    // The counter is the time less the pauses less the start, so this start makes it 0 at the
    // impulse. With zero at 10000, pauses of 500 and a lap at 7000, the start moves to 6500.
    const qint64 newStart = *event->Ticks() - pauseTicks();
    // The time that was still to run, worked out before the start is changed: 10000 - 6500 = 3500
    // in the same example. It is negative if zero had already passed.
    const qint64 left = *start->Ticks() - newStart;
    EventsStore::EventChanges changes;
    changes.ticks = newStart;
    const EventPtr moved = writeStartChange(changes);
    // On a refused write the start stays where it was and the lap impulse is tried again.
    if (!moved) {
        retryImpulse(event);
        return;
    }
    {
        QMutexLocker lock(&m_dataMutex);
        // The start may also be held as the current or last acquired event; every reference to the
        // old one is moved along.
        followStart(start, moved);
    }
    startHeld.unlock();
    // The lap impulse itself is not kept: it only moved the zero.
    confirmImpulse(event);
    enableRunningTime();
    sendBoardAthleteEnd();
    sendCountdownBoard(cdRunningCommand, cdAnyChannel);
    setBoardFlag(true);
    sendEvent(moved, SerialStored);
    printCountdownTime(QStringLiteral("   RESET  "), left);
    printEvent(moved, m_program && m_program->isPrintStartTime());
}

// --- Trials ---

void SimpleStopwatchThread::newCountdownTrial()
{
    // Clears the display, the boards and the timing, then looks for a free run for the current
    // number. It leaves the countdown in RESET_STATE, waiting for a start.
    RunningRace* open = race();
    if (open)
        open->setIsNewRaceEntry(false);
    clearRunningTime();
    if (BoardOutput* boards = open ? open->displayboard() : nullptr)
        boards->sendCommand(0, cdBlankCommand, 0u, 0, cdAnyChannel, K::NO_DISPLAY_MODE, boost::none, boost::none,
                            boost::none, true);
    {
        // Status and timing are cleared under the countdown's start lock, so that no period move
        // can work on a half-cleared trial.
        QMutexLocker startHeld(m_program ? &m_program->countdownStartMutex() : nullptr);
        setStatus(SSEnum::RESET_STATE);
        forgetTiming();
    }
    emit timeChanged(baseTimeText());
    emit bibNumberChanged(QString::number(bibNumber()));
    // Number 0 stands for no repetition chosen. A number without a free run falls back to it too.
    if (bibNumber() != 0) {
        const uint run = freeRunOf(bibNumber(), tr("No race available!"));
        if (run != 0 && open)
            open->setCurrentRun(run);
        else
            setBibNumber(0);
        emit runChanged(QString::number(currentRun()));
    } else {
        emit runChanged(QString());
    }
    storeCurrentBib();
    storeSetting(RunningRace::CurrentRunKey, QString::number(currentRun()));
    sendCountdownBoard(cdShowNumberCommand, cdAnyChannel);
}

void SimpleStopwatchThread::restoreCountdown()
{
    // Rebuilds the trial from its stored events alone: the references, the pauses and the status
    // are all derived from them, whatever the worker held before.
    RunningRace* open = race();
    if (open)
        open->setIsExitProgram(false);
    emit bibNumberChanged(QString::number(bibNumber()));
    clearRunningTime();
    // A stop that a resume turned into an auxiliary event no longer stops
    // the trial: only the stop still on the stop channel does.
    EventPtr start;
    EventPtr stop;
    EventPtr current;
    // Later events overwrite earlier ones, so the last start, the last valid stop and the last
    // event of any kind remain.
    for (const EventPtr& event : usableEventsOfRun(bibNumber(), currentRun())) {
        if (event->hasFlag(EventFlags::START_BIT_FLAG))
            start = event;
        else if (event->hasFlag(EventFlags::STOP_BIT_FLAG) && event->LogicalChannel() == qlonglong(K::QSTOP))
            stop = event;
        current = event;
    }
    {
        QMutexLocker lock(&m_dataMutex);
        // The last event carries the pauses summed up to then; a trial without events has none.
        setPauseTicks(current ? current->TicksAux().value_or(0) : 0);
        m_startEvent = start;
        m_currentEvent = current;
        m_lastAcquiredEvent = stop ? stop : start;
    }
    // A stop outranks the start: both present means stopped, a start alone means still counting,
    // and neither means waiting.
    const SSEnum::Status restored = stop    ? SSEnum::STOPPED_STATE
                                    : start ? SSEnum::RUNNING_STATE
                                            : SSEnum::RESET_STATE;
    setStatus(restored);
    if (restored == SSEnum::RESET_STATE) {
        emit timeChanged(baseTimeText());
    } else if (restored == SSEnum::RUNNING_STATE) {
        setRaceFlags(true, true);
        enableRunningTime();
        sendCountdownBoard(cdRunningCommand, K::QSTART);
    } else {
        const Result result = resultOf(current);
        setRaceFlags(false, false);
        QThread::msleep(cdStoppedSettleMs);
        showCountdownTime(result);
        sendCountdownBoard(cdStopCommand, K::QSTOP);
    }
    enableRunningTime();
}

void SimpleStopwatchThread::showCountdownTime(const Result& result)
{
    // A start has no net time to show, so the full countdown length appears. For other events a
    // missing net time leaves the display as it is.
    if (result.logicalChannel == K::QSTART)
        emit timeChanged(baseTimeText());
    else if (result.netTime)
        emit timeChanged(DateTime::displayTime(qlonglong(*result.netTime), displayFormat()));
}

// --- Printouts ---

void SimpleStopwatchThread::printCountdownStart(const EventPtr& start) const
{
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    // Held over the whole heading, so that other printing that takes this lock cannot come between
    // its lines.
    QMutexLocker lock(&printer->mutex());
    printer->printText(PrintMode, PrintAttribute, QStringLiteral("************************"));
    QString number = tr("N %-5.1u ", "Number");
    // The number is put in after translation, so a translated text must keep this placeholder
    // exactly. Number 7 becomes a 7 followed by four spaces.
    number.replace(QLatin1String("%-5.1u"), QString::asprintf("%-5.1u", bibNumber()));
    printer->printText(cdFeedMode, cdFeedAttribute, number + QStringLiteral("\r\n"));
    printEvent(start, m_program && m_program->isPrintStartTime());
}

void SimpleStopwatchThread::printCountdownTime(const QString& label, qint64 ticks) const
{
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    QMutexLocker lock(&printer->mutex());
    printer->printText(cdFeedMode, cdFeedAttribute, label);
    // The last argument ends the line here. The split printout passes false instead, because its
    // days offset still follows on the same line.
    printer->printTime(cdFeedMode, cdFeedAttribute, open->timePrecision() | K::QFMT_RUNNING, ticks, 0, 0, true);
}

void SimpleStopwatchThread::printCountdownSplit(const Result& result)
{
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    // An event without a net time gets no split line.
    if (!printer || !result.netTime)
        return;
    QMutexLocker lock(&printer->mutex());
    printer->printText(cdFeedMode, cdFeedAttribute, QStringLiteral("   SPLIT  "));
    printer->printTime(PrintMode, PrintAttribute, open->timePrecision() | K::QFMT_RUNNING, result.netTime, 0, 0, false);
    printer->printDaysOffset(result.netTime, PrintOutput::CrLf);
}

void SimpleStopwatchThread::sendCountdownBoard(uint code, uint logicalChannel) const
{
    // Sends for the worker's own number and run, with both hold times set to 0.
    sendBoard(0, code, logicalChannel, boost::none, boost::none, false);
}

void SimpleStopwatchThread::sendBoardAthleteEnd() const
{
    const RunningRace* open = race();
    BoardOutput* boards = open ? open->displayboard() : nullptr;
    if (!boards)
        return;
    // The end is addressed to the athlete the board shows, which may differ from the worker's
    // current number.
    const BoardOutput::BoardAthlete athlete = boards->boardAthlete();
    boards->sendCommand(0, cdEndCommand, athlete.bibNumber, athlete.run, cdAnyChannel, K::NO_DISPLAY_MODE, boost::none,
                        boost::none, boost::none, true);
}

// --- The keys ---

void SimpleStopwatchThread::onKeyPressedCountdown(int key, int modifiers)
{
    Q_UNUSED(modifiers)
    const SSEnum::Status now = status();
    // Digits and Enter open the number entry only while the trial is cleared; in the other states
    // they are swallowed. During an entry the UI status is not the default, so the same keys do
    // not open a second one.
    if (uiStatus() == SSEnum::STATUS_DEFAULT && (isCountdownDigit(key) || key == K::QKEY_ENTER || key == K::QKEY_RETURN)) {
        if (now == SSEnum::RESET_STATE)
            editRepetition(key);
        return;
    }
    switch (key) {
    // F1 depends on the status: it edits the countdown length before a start and offers a new
    // trial once one is counting or stopped.
    case K::QKEY_F1:
        if (now == SSEnum::RESET_STATE)
            initCountdownTime();
        else if (now == SSEnum::RUNNING_STATE || now == SSEnum::STOPPED_STATE)
            askNewCountdownTrial();
        break;
    case K::QKEY_F2:
        if (m_program) {
            // F2 flips between a single and a repeating countdown and saves the choice.
            // stopCountdown reads it at the next stop.
            const bool single = !m_program->isSingleCountdown();
            m_program->setIsSingleCountdown(single);
            storeSetting(IsSingleCountdownKey, single ? QStringLiteral("1") : QStringLiteral("0"));
        }
        break;
    case K::QKEY_F3:
        if (now == SSEnum::STOPPED_STATE)
            deleteCountdownStop();
        break;
    default:
        break;
    }
}

void SimpleStopwatchThread::editRepetition(int key)
{
    // The digit that opened the entry is put back, so that it becomes the first digit of the
    // number typed.
    if (isCountdownDigit(key)) {
        if (WorkerKeypad* pad = keypad())
            pad->putBackTypedKey(key);
    }
    setUiStatus(SSEnum::STATUS_EDIT_BIB_NUMBER);
    const uint entered = enterNumber(m_txtBibNumber.data(), bibNumber(), 1, cdMaxRepetition).number;
    EventsListModelEx* model = events();
    const uint run = model ? model->searchNextRun(entered, 0, EventPtr(), K::QSTART) : 0;
    // Number and run are taken over only if a run is found. Otherwise the old number stays, and
    // the signal below shows it again.
    if (run != 0) {
        race()->setCurrentRun(run);
        setBibNumber(entered);
        storeCurrentBib();
    } else {
        showMessage(tr("No race available!"));
    }
    emit bibNumberChanged(QString::number(bibNumber()));
    setUiStatus(SSEnum::STATUS_DEFAULT);
}

void SimpleStopwatchThread::initCountdownTime()
{
    if (!m_program)
        return;
    setUiStatus(SSEnum::STATUS_EDIT_TIME);
    const qint64 before = m_program->baseTime();
    // The length is stored negative but edited as a positive time. A base time of -300 is offered
    // as 300, and entering 450 stores -450.
    const qint64 length = qAbs(before);
    emit timeChanged(DateTime::displayTime(qlonglong(length), displayFormat()));
    Utils::processEvents(50, 0);
    // Starts as Escape, so an entry that reports no key counts as cancelled.
    int key = K::QKEY_ESCAPE;
    const qint64 entered = enterTime(length, key);
    if (key == K::QKEY_ESCAPE) {
        m_program->setBaseTime(before);
    } else {
        m_program->setBaseTime(-entered);
        // A new length also clears the trial, so that the next start is set against it.
        postCommand(ClearRunCommand);
    }
    emit timeChanged(baseTimeText());
    storeSetting(BaseTimeKey, QString::number(m_program->baseTime()));
    setUiStatus(SSEnum::STATUS_DEFAULT);
}

void SimpleStopwatchThread::askNewCountdownTrial()
{
    // Refusing the question leaves the trial as it is, counting or stopped.
    if (!EventsListModelEx::askSure(tr("Set new trial")))
        return;
    setBibNumber(bibNumber() + 1);
    if (EventsListModelEx* model = events())
        race()->setCurrentRun(model->searchNextRun(bibNumber(), 0, EventPtr(), K::QSTART));
    postCommand(ClearRunCommand);
    storeCurrentBib();
}

void SimpleStopwatchThread::deleteCountdownStop()
{
    EventPtr current = currentEvent();
    EventsListModelEx* model = events();
    // The results row goes only if the stop was really annulled.
    if (current && model && model->askAnnulEvent(current))
        removeResultsRow(current);
    // Posted whatever the answer was. If no valid stop is left among the trial's events,
    // restoreCountdown finds the start alone and the trial counts on.
    postCommand(ReloadRunCommand);
}

} // namespace Kx::Qiv3::UI

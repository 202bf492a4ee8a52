#include "prgs/simplestopwatch/simplestopwatchthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/devicelink.h"
#include "events/displayboardcommand.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/stopwatchnames.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"
#include "ranking/resultslistmodel.h"

#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>

namespace Kx::Qiv3::UI {

namespace {

using namespace StopwatchNames;

// The worker's messages stay 3 s in the workers' colour.
constexpr int MessageTimeMs = 3000;
const QString MessageColour = QStringLiteral("#d29730");

// The running-time refresh runs on the scheduler's thread every 100 ms and
// gives no sign when a pass ends: told to stop, it may be in a pass that
// paints the time once more. The worker waits one period before clearing
// the time, so that the cleared display is the last one.
constexpr ulong RunningTimeSettleMs = 100;

} // namespace

SimpleStopwatchThread::SimpleStopwatchThread(PrgSimpleStopwatch* program, QObject* form, QObject* parent)
    : ProgramWorker(form, parent), m_program(program)
{
    qRegisterMetaType<SSEnum::Status>("SSEnum::Status");
    qRegisterMetaType<SSEnum::UiStatus>("SSEnum::UiStatus");
    connectForm(program, form);
}

SimpleStopwatchThread::~SimpleStopwatchThread()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
}

// --- Construction ---

void SimpleStopwatchThread::connectForm(PrgSimpleStopwatch* program, QObject* form)
{
    if (form) {
        m_txtBibNumber = form->findChild<QObject*>(QStringLiteral("txtBibNumber"));
        m_txtRun = form->findChild<QObject*>(QStringLiteral("txtRun"));
        m_txtMaxLapNumber = form->findChild<QObject*>(QStringLiteral("txtMaxLapNumber"));
        m_txtTime = form->findChild<QObject*>(QStringLiteral("txtTime"));
    }
    connectFieldFocus(m_txtBibNumber, SLOT(onBibNumberCheckFocus()));
    connectFieldFocus(m_txtTime, SLOT(onTimeCheckFocus()));
    connectFieldFocus(m_txtRun, SLOT(onRunCheckFocus()));
    connectFieldFocus(m_txtMaxLapNumber, SLOT(onMaxLapNumberCheckFocus()));
    connectToProgram(program);
    if (hasSignal(form, SIGNAL(keyPressed(int, int)))) {
        const bool isCountdown = program && program->configuration() == SSEnum::COUNTDOWN;
        m_connections << connect(form, SIGNAL(keyPressed(int, int)), this,
                                 isCountdown ? SLOT(onKeyPressedCountdown(int, int)) : SLOT(onKeyPressed(int, int)));
    }
    RunningRace* open = race();
    if (open && open->isNewRace() == Qiv3Enum::RECALLED_RACE)
        loadCurrentNumbers();
    emit timeChanged(QString());
    emit startTimeChanged(QString());
    emit runChanged(QString());
    emit lapTimeChanged(QString());
    emit bibNumberChanged(QString());
    if (program && program->configuration() == SSEnum::CRONO_IPPODROMI) {
        const boost::optional<HippodromeSequence> sequence = program->currentSequence();
        setLapToBeStop(sequence ? sequence->Items.size() : 1);
    }
}

void SimpleStopwatchThread::connectFieldFocus(QObject* field, const char* slot)
{
    if (hasSignal(field, SIGNAL(checkFocus())))
        m_connections << connect(field, SIGNAL(checkFocus()), this, slot, Qt::QueuedConnection);
}

// The program shows the worker's displays under the same names; the times
// come often and reach the page queued.
void SimpleStopwatchThread::connectToProgram(PrgSimpleStopwatch* program)
{
    if (!program)
        return;
    using W = SimpleStopwatchThread;
    using P = PrgSimpleStopwatch;
    m_connections << connect(this, &W::timeChanged, program, &P::timeChanged, Qt::QueuedConnection)
                  << connect(this, &W::allTimesChanged, program, &P::allTimesChanged, Qt::QueuedConnection)
                  << connect(this, &W::startTimeChanged, program, &P::startTimeChanged, Qt::QueuedConnection)
                  << connect(this, &W::runChanged, program, &P::runChanged)
                  << connect(this, &W::lapTimeChanged, program, &P::lapTimeChanged)
                  << connect(this, &W::bibNumberChanged, program, &P::bibNumberChanged)
                  << connect(this, &W::lapNumberChanged, program, &P::lapNumberChanged)
                  << connect(this, &W::uiStatusChanged, program, &P::uiStatusChanged)
                  << connect(this, &W::statusChanged, program, &P::statusChanged)
                  << connect(this, &W::uiStatusRefresh, program, &P::uiStatusRefresh)
                  << connect(this, &W::goToFirstStop, program, &P::goToFirstStop);
}

// --- Announcements and slots ---

void SimpleStopwatchThread::eventReceived()
{
    if (uiStatus() != SSEnum::STATUS_REVIEW)
        ProgramWorker::eventReceived();
}

void SimpleStopwatchThread::timeOutTimer()
{
    emit timeChanged(QString());
    emit bibNumberChanged(QStringLiteral("-----"));
}

// --- The loop ---

void SimpleStopwatchThread::startProcessing()
{
    RunningRace* open = race();
    if (!open)
        return;
    if (configuration() == SSEnum::COUNTDOWN) {
        startCountdown();
        return;
    }
    if (open->isNewRaceEntry())
        clearRun();
    if (open->isExitProgram())
        reloadRunState(false, EventPtr(), false);
    // Impulses put back before the thread ran (the lap count walk of the
    // constructor) lost their announcements when the mailbox was cleared
    // for this worker: each is announced again so that the loop takes it.
    for (int waiting = RawEventsListModel::countBufferedEvents(); waiting > 0; --waiting)
        postCommand(NewEventCommand);
}

// A lap count change the operator confirmed must not be dropped with the
// mailbox: its walk runs now, and the impulses it puts back are taken at
// once, as the loop would have taken them.
void SimpleStopwatchThread::finishProcessing()
{
    QVariant what;
    QVariant laps;
    while (Utils::findMailboxCommand(ProgramWorkerMailbox, TakeAgainCommand, what, laps, true)) {
        if (!events()) {
            qCWarning(lcPrgs) << "The lap count change to" << laps.toUInt()
                              << "was not applied to the run: the race was closed first";
            continue;
        }
        for (int putBack = takeAgainAsImpulses(TakenAgain(what.toInt())); putBack > 0; --putBack)
            takeEvent();
    }
}

void SimpleStopwatchThread::handleCommand(const MailboxCommand& command)
{
    if (configuration() == SSEnum::COUNTDOWN) {
        crnCountdown(command);
        return;
    }
    switch (command.id) {
    case NextBibCommand:
        selectNextBib();
        break;
    case NewEventCommand:
    case WakeCommand:
        takeEvent();
        break;
    case ClearRunCommand:
        clearRun();
        break;
    case ReloadRunCommand:
        reloadRunState(false, command.a.value<EventPtr>(), command.b.toBool());
        break;
    case TakeAgainCommand:
        takeAgainAsImpulses(TakenAgain(command.a.toInt()));
        break;
    case EventAnnulledCommand:
        renumberAfterDeletion(command.a.toInt());
        break;
    default:
        break;
    }
}

// A start list arrived: the next bib is offered for the next start. A bib
// without a free run leaves the stopwatch as it is, waiting for the
// operator's bib; the loop goes on taking commands and impulses.
void SimpleStopwatchThread::selectNextBib()
{
    if (status() != SSEnum::RESET_STATE)
        return;
    const uint bib = nextBib(true);
    if (m_program && !m_program->isHandleBibNumber()) {
        const uint run = freeRunOf(bib, tr("No race available!"));
        if (run == 0)
            return;
        setBibNumber(bib);
        race()->setCurrentRun(run);
    } else {
        setBibNumber(bib);
    }
    announceBibAndRun();
    sendBoard(0, DisplayboardCommand::SHOW_ATHLETE, Qiv3Enum::QNO_LOGICAL_CHANNEL);
    sendBoard(1, DisplayboardCommand::SHOW_ATHLETE, Qiv3Enum::QNO_LOGICAL_CHANNEL);
    storeCurrentBib();
}

void SimpleStopwatchThread::storeCurrentBib() const
{
    storeSetting(CurrentBibNumberKey, QString::number(bibNumber()));
}

void SimpleStopwatchThread::announceBibAndRun()
{
    emit bibNumberChanged(QString::number(bibNumber()));
    emit runChanged(QString::number(currentRun()));
}

uint SimpleStopwatchThread::nextBib(bool refresh)
{
    EventsListModelEx* model = events();
    RunningRace* open = race();
    if (!model || !open)
        return bibNumber();
    const DeviceLink* link = open->net();
    const bool skipStarted = m_program && !m_program->isHandleBibNumber() && !(link && link->isActive());
    return model->nextStart(refresh, bibNumber(), false, skipStarted);
}

uint SimpleStopwatchThread::freeRunOf(uint bib, const QString& message)
{
    EventsListModelEx* model = events();
    const uint run = model ? model->searchNextRun(bib, 0, EventPtr(), Qiv3Enum::QSTART) : 0;
    if (run == 0)
        showMessage(message);
    return run;
}

boost::optional<int> SimpleStopwatchThread::takeTimedImpulse(EventPtr& event,
                                                             boost::optional<qint64>& arrivedTicksAux)
{
    // A worker without its race leaves the impulses where they wait.
    if (!events())
        return boost::none;
    const boost::optional<int> buffer = RawEventsListModel::acquireEarliestEvent(event);
    if (!buffer || !event)
        return boost::none;
    m_taken.take(*buffer, event);
    arrivedTicksAux = event->TicksAux();
    event->setTicksAux(pauseTicks());
    // Without a bib nothing is timed; an impulse without a time stamp
    // cannot be timed either.
    if (bibNumber() == 0 || !event->Ticks()) {
        confirmImpulse(event);
        return boost::none;
    }
    return buffer;
}

void SimpleStopwatchThread::forgetTiming()
{
    QMutexLocker lock(&m_dataMutex);
    m_startEvent.reset();
    m_lastAcquiredEvent.reset();
    m_lastLapEvent.reset();
    m_lastBoxEvent.reset();
    m_currentEvent.reset();
    setPauseTicks(0);
}

// The earliest impulse waiting in the start, stop and lap buffers, treated
// by its buffer and the status. While there is no bib it is only consumed.
void SimpleStopwatchThread::takeEvent()
{
    EventPtr event;
    boost::optional<qint64> arrivedTicksAux;
    const boost::optional<int> buffer = takeTimedImpulse(event, arrivedTicksAux);
    if (!buffer)
        return;
    switch (*buffer) {
    case StartBuffer:
        treatStartImpulse(event);
        break;
    case StopBuffer:
        if (refusesStopInLapBlock(*event)) {
            confirmImpulse(event);
            const auto hooks = programWorkerHooks();
            if (!(hooks && hooks->isSoftwareTimerRunning && hooks->isSoftwareTimerRunning(BoardHoldTimer)))
                setBoardFlag(true);
            return;
        }
        treatStopImpulse(event, arrivedTicksAux);
        break;
    case LapBuffer:
        treatLapImpulse(event);
        break;
    default:
        confirmImpulse(event);
        break;
    }
}

// --- States and what the page shows ---

void SimpleStopwatchThread::setStatus(SSEnum::Status status)
{
    const SSEnum::Status old = storeStatus(status);
    emit statusChanged(status, old);
}

SSEnum::Status SimpleStopwatchThread::storeStatus(SSEnum::Status status)
{
    QMutexLocker lock(&m_dataMutex);
    return SSEnum::Status(m_state.exchange(status));
}

// The impulses that came during a review were not announced: once it ends
// each one waiting is announced again, so that all of them are taken.
void SimpleStopwatchThread::setUiStatus(SSEnum::UiStatus status)
{
    const SSEnum::UiStatus old = m_uiStatus.exchange(status);
    emit uiStatusChanged(status);
    if (old == SSEnum::STATUS_REVIEW && status != SSEnum::STATUS_REVIEW)
        RawEventsListModel::resendAllEventsMessages();
}

void SimpleStopwatchThread::clearRunningTime()
{
    if (const auto hooks = programFrameHooks(); hooks && hooks->stopRunningTime)
        hooks->stopRunningTime();
    QThread::msleep(RunningTimeSettleMs);
    setRunningTimeFlag(false);
    emit timeChanged(QString());
    emit lapTimeChanged(QString());
}

void SimpleStopwatchThread::refreshLapNumber()
{
    const EventPtr last = lastAcquiredEvent();
    const uint lapToBeStop = m_program ? uint(m_program->currentLapToBeStop()) : 0;
    uint lap = 0;
    if (last)
        lap = last->LogicalChannel() == Qiv3Enum::QSTOP ? lapToBeStop : uint(last->LogicalChannel());
    emit lapNumberChanged(QString::number(lap), QString::number(lapToBeStop));
}

void SimpleStopwatchThread::showResult(const Result& result)
{
    const uint format = displayFormat();
    const auto showTimes = [&] {
        if (result.netTime)
            emit timeChanged(DateTime::displayTime(result.netTime, format));
        if ((result.rankFlags & Qiv3Enum::QRANK_SPLIT) == 0)
            emit lapTimeChanged(result.lapTime ? DateTime::displayTime(result.lapTime, format) : QString());
    };
    if (result.logicalChannel == Qiv3Enum::QSTART) {
        emit allTimesChanged(zeroTimeText(), zeroTimeText());
    } else if (result.logicalChannel != Qiv3Enum::QNO_LOGICAL_CHANNEL) {
        const SSEnum::Status now = status();
        if (now == SSEnum::PAUSE_STATE) {
            showTimes();
        } else {
            updateResultsRow(result);
            if (now == SSEnum::RESET_STATE)
                showTimes();
            else if (result.logicalChannel == Qiv3Enum::QSTOP && m_program)
                emit m_program->addedNewStop();
        }
    }
    refreshLapNumber();
}

void SimpleStopwatchThread::saveCurrentNumbers()
{
    for (const auto& number : currentNumbers())
        storeSetting(number.first, number.second);
}

ProgramWorker::SavedNumbers SimpleStopwatchThread::currentNumbers() const
{
    return {{CurrentBibNumberKey, QString::number(bibNumber())},
            {RunningRace::CurrentRunKey, QString::number(currentRun())},
            {CurrentLapToBeStopKey, QString::number(m_program ? m_program->currentLapToBeStop() : 1)}};
}

// --- Printouts ---

StopwatchPrintout SimpleStopwatchThread::printout() const
{
    StopwatchPrintout::Settings settings;
    settings.configuration = configuration();
    if (m_program) {
        settings.isPrintOnlySplit = m_program->isPrintOnlySplit();
        settings.isHandleBibNumber = m_program->isHandleBibNumber();
        settings.isPrintStartTime = m_program->isPrintStartTime();
        if (const auto sequence = m_program->currentSequence())
            settings.sequenceName = sequence->Name;
    }
    return StopwatchPrintout(race(), settings);
}

void SimpleStopwatchThread::printRunHeader(uint bibNumber, uint run, bool isOffline)
{
    printout().printRunHeader(bibNumber, run, isOffline);
}

void SimpleStopwatchThread::printResult(const Result& result, bool isOffline)
{
    printout().printResult(result, isOffline);
}

void SimpleStopwatchThread::printAllData(uint bibNumber, uint run, const EventPtr& fromEvent, bool printHeader,
                                         bool isOffline)
{
    Q_UNUSED(fromEvent)
    // The job holds a turn on the race from now until it ends, so that a
    // race being closed waits for it before its printer and models go; a
    // race no longer open prints nothing. It takes the settings of now with
    // it: it needs nothing of the worker, which may finish before the
    // printer is free.
    auto turn = std::make_shared<const OpenRaceTurn>();
    if (!race() || turn->race().data() != race())
        return;
    QThreadPool::globalInstance()->start(
        [printout = printout(), turn = std::move(turn), bibNumber, run, printHeader, isOffline]() mutable {
            printout.printAllData(bibNumber, run, printHeader, isOffline);
            turn.reset();
        });
}

// --- The events other threads read ---

SimpleStopwatchThread::EventPtr SimpleStopwatchThread::startEvent() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_startEvent;
}

void SimpleStopwatchThread::setStartEvent(const EventPtr& event)
{
    QMutexLocker lock(&m_dataMutex);
    m_startEvent = event;
}

SimpleStopwatchThread::EventPtr SimpleStopwatchThread::currentEvent() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_currentEvent;
}

void SimpleStopwatchThread::setCurrentEvent(const EventPtr& event)
{
    QMutexLocker lock(&m_dataMutex);
    m_currentEvent = event;
}

SimpleStopwatchThread::EventPtr SimpleStopwatchThread::lastAcquiredEvent() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_lastAcquiredEvent;
}

void SimpleStopwatchThread::setLastAcquiredEvent(const EventPtr& event)
{
    QMutexLocker lock(&m_dataMutex);
    m_lastAcquiredEvent = event;
}

// --- What the steps share ---

RunningRace* SimpleStopwatchThread::race() const
{
    return m_program ? m_program->race() : nullptr;
}

EventsListModelEx* SimpleStopwatchThread::events() const
{
    const RunningRace* open = race();
    return open ? open->eventsModel() : nullptr;
}

SSEnum::Configuration SimpleStopwatchThread::configuration() const
{
    return m_program ? m_program->configuration() : SSEnum::NORMAL_MODE_CRONO_BASE;
}

uint SimpleStopwatchThread::currentRun() const
{
    const RunningRace* open = race();
    return open ? open->currentRun() : 0;
}

uint SimpleStopwatchThread::displayMode() const
{
    const RunningRace* open = race();
    return open ? uint(open->displayMode()) : uint(Qiv3Enum::SHOW_MANCHE);
}

void SimpleStopwatchThread::storeSetting(const QString& key, const QString& value) const
{
    if (RunningRace* open = race())
        open->saveValue(key, value);
}

QString SimpleStopwatchThread::zeroTimeText() const
{
    return DateTime::displayTime(qlonglong(0), displayFormat());
}

void SimpleStopwatchThread::showMessage(const QString& text) const
{
    Utils::showInfoMessage(text, MessageTimeMs, MessageColour);
}

void SimpleStopwatchThread::setRunningTimeFlag(bool raised) const
{
    if (RunningRace* open = race())
        open->setRunningTimeFlag(raised);
}

void SimpleStopwatchThread::setBoardFlag(bool raised) const
{
    if (RunningRace* open = race())
        open->setRaceBoardFlag(raised);
}

void SimpleStopwatchThread::setRaceFlags(bool runningTime, bool board) const
{
    setRunningTimeFlag(runningTime);
    setBoardFlag(board);
}

void SimpleStopwatchThread::enableRunningTime() const
{
    if (const auto hooks = programWorkerHooks(); hooks && hooks->enableRunningTime)
        hooks->enableRunningTime(int(displayMode()));
}

qint64 SimpleStopwatchThread::lapBlockTicks() const
{
    return qint64(m_program ? qMax(m_program->timeLapBlocked(), 0) : 0) * TicksPerHundredth;
}

void SimpleStopwatchThread::loadLapBlock(qint64 impulseTicks) const
{
    const qint64 left = impulseTicks + lapBlockTicks() - DateTime::getDateTime();
    const auto hooks = programWorkerHooks();
    if (left > 0 && hooks && hooks->loadSoftwareTimer)
        hooks->loadSoftwareTimer(PrgSimpleStopwatch::LapBlockTimer, uint(left / TicksPerHundredth));
    else
        stopLapBlock();
}

void SimpleStopwatchThread::stopLapBlock() const
{
    if (const auto hooks = programWorkerHooks(); hooks && hooks->stopSoftwareTimer)
        hooks->stopSoftwareTimer(PrgSimpleStopwatch::LapBlockTimer);
}

} // namespace Kx::Qiv3::UI

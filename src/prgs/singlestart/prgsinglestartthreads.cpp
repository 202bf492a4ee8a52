// The program object and its three workers: making them when the program
// screen is first shown, taking them up again when it is shown again,
// handing the keypad from one to the other, stopping them when the race
// closes, and the impulses they cannot take now or wait for.
#include "prgs/singlestart/prgsinglestart.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/ownedworker.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/programservices.h"
#include "prgs/singlestart/singlestartfiling.h"
#include "race/runningrace.h"

#include <QThread>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// The four edit statuses of an area follow its DISABLED value.
enum EditStep {
    Disabled = 0,
    Enabled = 1,
    Active = 2,
    Suspended = 3
};

SIEnum::EditStatus statusOf(const SingleStartWorker& worker, EditStep step)
{
    return SIEnum::EditStatus(int(worker.profile().disabledStatus) + step);
}

bool isAt(const SingleStartWorker& worker, EditStep step)
{
    return worker.editStatus() == statusOf(worker, step);
}

void post(WorkerMailbox mailbox, int command)
{
    Utils::postMailboxCommand(mailbox, command);
}

} // namespace

QVector<SingleStartWorker*> PrgSingleStart::workers() const
{
    return {m_startThread.get(), m_lapThread.get(), m_stopThread.get()};
}

// The order in which the workers are made, started, taken up again and
// resumed.
QVector<SingleStartWorker*> PrgSingleStart::workersInCreationOrder() const
{
    return {m_startThread.get(), m_stopThread.get(), m_lapThread.get()};
}

bool PrgSingleStart::hasWorkerThreads() const
{
    for (const SingleStartWorker* worker : workers()) {
        if (worker && worker->thread() != thread())
            return true;
    }
    return false;
}

// --- init ---

void PrgSingleStart::init(QObject* form)
{
    RunningRace* open = race();
    if (!open)
        return;
    open->setIsExitProgram(false);
    m_form = form;
    // (keys) What the status display showed belongs to the last showing.
    resetStatusCaches();
    const Qiv3Enum::RaceStatus status = open->isNewRace();
    if (status == Qiv3Enum::NEW_RACE || status == Qiv3Enum::RECALLED_RACE) {
        createWorkers(form);
        // The workers begin paused; left so until the operator picks an
        // area, they would keep every impulse of a new race in its buffer
        // unstored. The screen starts as it does when shown again, with its
        // status line (waiting impulses, board, light) kept current.
        selectStopAreaAndResume();
        registerStatusCallback();
        // Impulses that wait from before the workers were there (replayed
        // when the race opened, or given before the screen was first
        // shown) were announced to nobody: each is announced again, or it
        // would only move on when a later impulse is announced.
        RawEventsListModel::resendAllEventsMessages();
    } else {
        if (open->isRaceRecovery())
            RawEventsListModel::resendAllEventsMessages();
        else
            RawEventsListModel::isBufferedEvent(true, true);
        reinitialiseWorkers();
        selectStopAreaAndResume();
        // The lap worker takes no settings.
        post(StartWorkerMailbox, SingleStartWorker::SettingsCommand);
        post(StopWorkerMailbox, SingleStartWorker::SettingsCommand);
        emit uiStatusRefresh();
        registerStatusCallback();
    }
    open->setIsNewRace(Qiv3Enum::OLD_RACE);
}

void PrgSingleStart::selectStopAreaAndResume()
{
    selectStopEdit();
    for (SingleStartWorker* worker : workersInCreationOrder()) {
        if (worker)
            worker->resumeWorker();
    }
}

void PrgSingleStart::createWorkers(QObject* form)
{
    // Start, stop and lap, in this order; each worker names its thread
    // ("StartThread", "StopThread", "LapThread").
    m_startThread.reset(SingleStartWorker::createOnThread<StartThread>(this, form));
    m_stopThread.reset(SingleStartWorker::createOnThread<StopThread>(this, form));
    m_lapThread.reset(SingleStartWorker::createOnThread<LapThread>(this, form));
    connectForm(form);
    connectWorkerEditStatus();
    // (keys) The device's line locks reach the program while its screen is
    // bound.
    if (const std::shared_ptr<const ApplicationHooks> application = hooks();
        application && application->connectLineLocks)
        m_connections << application->connectLineLocks(*this);
    if (RunningRace* open = race())
        m_connections << connect(open, &RunningRace::currentRunChanged, this, &PrgSingleStart::onCurrentRunChanged);
    // The workers begin paused.
    for (SingleStartWorker* worker : workersInCreationOrder())
        worker->thread()->start(QThread::InheritPriority);
}

void PrgSingleStart::connectForm(QObject* form)
{
    m_connections << connectPageSignals(form, this,
                                        {
                                            {SIGNAL(destroyed(QObject*)), SLOT(onQmlDestroyed(QObject*))},
                                            {SIGNAL(keyPressed(int, int)), SLOT(onKeyPressed(int, int))},
                                            {SIGNAL(tableViewEventChanged(int)), SLOT(onTableViewEventChanged(int))},
                                            {SIGNAL(quitFromSettings()), SLOT(onQuitFromSettings())},
                                            {SIGNAL(handleBDispKey(bool)), SLOT(onHandleBDispKey(bool))},
                                            {SIGNAL(handleLampKey(bool)), SLOT(onHandleLampKey(bool))},
                                            {SIGNAL(isInMenu(bool)), SLOT(onIsInMenu(bool))},
                                        });
}

void PrgSingleStart::connectWorkerEditStatus()
{
    for (SingleStartWorker* worker : workers())
        m_connections << connect(worker, &SingleStartWorker::editStatusChanged, this,
                                 &PrgSingleStart::onSiEditStatusChanged);
}

void PrgSingleStart::reinitialiseWorkers()
{
    for (SingleStartWorker* worker : workersInCreationOrder()) {
        if (worker)
            worker->reinitialise();
    }
}

// The status display of the program (the memories, the displayboard and
// the start light) runs every 100 ms while the screen is shown.
void PrgSingleStart::registerStatusCallback()
{
    m_statusRegistration.start(hooks().get(), [this](uint slot) { onStatusCycle(slot); });
}

void PrgSingleStart::disconnectAll()
{
    ProgramServices::disconnectAll(m_connections);
}

// --- closeThreads ---

void PrgSingleStart::closeThreads()
{
    qCDebug(lcPrgs) << "********Init stopThread PrgSingleStart********";
    disconnectAll();
    saveCurrentNumbers();
    const std::shared_ptr<const ApplicationHooks> application = hooks();
    const RunningRace* open = race();
    m_statusRegistration.stopForClose(application.get(), hasWorkerThreads(), true, open && open->runningTimeFlag());

    struct Stopping
    {
        SingleStartWorker* worker;
        const char* resumeLog;
        const char* stopLog;
    };
    const Stopping order[] = {
        {m_startThread.get(), "********start resume********", "********stopThread StartThread********"},
        {m_lapThread.get(), "********lap resume********", "********stopThread LapThread********"},
        {m_stopThread.get(), "********stop resume********", "********stopThread StopThread********"},
    };
    for (const Stopping& stopping : order) {
        if (!stopping.worker)
            continue;
        qCDebug(lcPrgs) << stopping.resumeLog;
        emit stopping.worker->quit();
        stopping.worker->resumeWorker();
        withdrawWorkerBoxes(application.get(), stopping.worker);
    }
    qCDebug(lcPrgs) << order[0].stopLog;
    stopOwnedWorker(m_startThread);
    qCDebug(lcPrgs) << order[1].stopLog;
    stopOwnedWorker(m_lapThread);
    qCDebug(lcPrgs) << order[2].stopLog;
    stopOwnedWorker(m_stopThread);
    qCDebug(lcPrgs) << "********stopThread PrgSingleStart********";
}

// --- The edit status ---

void PrgSingleStart::onSiEditStatusChanged(SIEnum::EditStatus status)
{
    if (isApplicationClosing())
        return;
    SingleStartWorker* const byArea[] = {m_startThread.get(), m_lapThread.get(), m_stopThread.get()};
    constexpr int StepsPerArea = 4;
    const int area = int(status) / StepsPerArea;
    if (area < 0 || area > 2 || !byArea[area])
        return;
    SingleStartWorker* worker = byArea[area];
    switch (EditStep(int(status) % StepsPerArea)) {
    case Disabled:
    case Enabled:
        worker->setEditStatus(status);
        if (worker->isPaused())
            worker->resumeWorker();
        break;
    case Active:
        if (area == 0)
            selectStartEdit();
        else if (area == 1)
            selectLapEdit();
        else
            selectStopEdit();
        worker->setEditStatus(status);
        if (worker->isPaused())
            worker->resumeWorker();
        worker->focusEditField();
        break;
    case Suspended:
        return;
    }
    emit softKeysChanged();
}

void PrgSingleStart::selectStartEdit()
{
    selectEdit(m_startThread.get(), m_stopThread.get(), m_lapThread.get());
}

void PrgSingleStart::selectLapEdit()
{
    selectEdit(m_lapThread.get(), m_stopThread.get(), m_startThread.get());
}

void PrgSingleStart::selectStopEdit()
{
    selectEdit(m_stopThread.get(), m_startThread.get(), m_lapThread.get());
}

// An open entry of another area is set aside (its worker paused) and
// resumes when its area is selected again.
void PrgSingleStart::selectEdit(SingleStartWorker* selected, SingleStartWorker* first, SingleStartWorker* second)
{
    for (SingleStartWorker* other : {first, second}) {
        if (!other)
            continue;
        if (isAt(*other, Active)) {
            other->pauseWorker();
            other->setEditStatus(statusOf(*other, Suspended));
        } else if (!isAt(*other, Suspended)) {
            other->setEditStatus(statusOf(*other, Disabled));
        }
    }
    if (!selected)
        return;
    if (isAt(*selected, Suspended)) {
        selected->resumeWorker();
        selected->setEditStatus(statusOf(*selected, Active));
        emit uiStatusChanged(selected->uiStatus());
        return;
    }
    if (isAt(*selected, Disabled))
        emit uiStatusChanged(selected->uiStatus());
    if (selected->isPaused())
        selected->resumeWorker();
    selected->setEditStatus(statusOf(*selected, Enabled));
}

// --- The events table of the screen ---

void PrgSingleStart::onTableViewEventChanged(int row)
{
    if (row == -1) {
        post(StartWorkerMailbox, SingleStartWorker::RefreshCommand);
        post(StopWorkerMailbox, SingleStartWorker::EventChangedCommand);
        return;
    }
    RunningRace* open = race();
    EventsListModelEx* events = open ? open->eventsModel() : nullptr;
    const Entities::EntityPtr<Entities::Event> event = events ? events->get(row) : nullptr;
    if (!event)
        return;
    // The start worker shows its start time again and the stop worker the
    // status of its event, once their logic is there.
    switch (event->LogicalChannel()) {
    case Qiv3Enum::QSTART:
        post(StartWorkerMailbox, SingleStartWorker::RefreshCommand);
        post(StopWorkerMailbox, SingleStartWorker::EventChangedCommand);
        break;
    case Qiv3Enum::QSTOP:
        post(StopWorkerMailbox, SingleStartWorker::EventChangedCommand);
        break;
    default:
        post(LapWorkerMailbox, SingleStartWorker::EventChangedCommand);
        break;
    }
}

boost::optional<uint> PrgSingleStart::takeNumberInEdit(qint64 kindBit)
{
    if (!isInEdit() || numberInEditMenu() == 0)
        return boost::none;
    const qint64 allowed = flagInEditMenu();
    if (allowed != 0 && (allowed & ~kindBit) != 0)
        return boost::none;
    const uint number = numberInEditMenu();
    setNumberInEditMenu(0);
    return number;
}

bool PrgSingleStart::fileImpulseDirectly(HandleEvents& handler, RaceState& race,
                                         QSharedPointer<Entities::Event>& event, qint64 kindBit,
                                         QSharedPointer<Entities::Event>& stored)
{
    return fileSingleStartImpulse(handler, race, *this, event, kindBit, stored);
}

void PrgSingleStart::markImpulseBuffered(qint64 kindBit)
{
    if (kindBit == START_BIT_FLAG) {
        if (StartThread* start = startThread())
            start->setIsEventPending(true);
    } else if (kindBit == STOP_BIT_FLAG) {
        if (StopThread* stop = stopThread())
            stop->setIsEventPending(true);
    } else if (LapThread* lap = lapThread()) {
        lap->setIsEventPending(true);
    }
}

// A start waits at the start worker; a stop, and a lap numbered by hand, at
// the stop worker.
boost::optional<TimingProgram::AwaitedCompetitor> PrgSingleStart::awaitedCompetitor(qint64 kindBit) const
{
    const StartThread* start = startThread();
    const StopThread* stop = stopThread();
    const bool byStopWorker =
        kindBit == STOP_BIT_FLAG || (kindBit == LAP_BIT_FLAG && lapMode() == SIEnum::LAP_MODE_MANUAL);
    if (kindBit == START_BIT_FLAG && start)
        return AwaitedCompetitor{start->startNumber(), start->startRun()};
    if (byStopWorker && stop)
        return AwaitedCompetitor{stop->stopNumber(), stop->stopRun()};
    return boost::none;
}

bool PrgSingleStart::awaitsLapNumber() const
{
    const LapThread* lap = lapThread();
    return lapMode() == SIEnum::LAP_MODE_MANUAL && (!lap || lap->lapNumber() == 0);
}

} // namespace Kx::Qiv3::UI

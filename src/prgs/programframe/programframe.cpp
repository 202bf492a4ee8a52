#include "prgs/programframe/programframe.h"

#include "core/entities/configuration.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/utils.h"
#include "core/workerthread.h"
#include "events/boardoutput.h"
#include "events/raweventslistmodel.h"
#include "events/startlight.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/ownedworker.h"
#include "prgs/programframe/programservices.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QThread>

namespace Kx::Qiv3::UI {

ProgramFrame::ProgramFrame(RunningRace* race, QObject* parent) : LockedLinesProgram(parent), m_race(race) {}

ProgramFrame::~ProgramFrame()
{
    disconnectAll();
    if (isStatusRegistered())
        stopStatusCallback();
    // The programs stop their worker in their own destructor (the race
    // normally stopped it already); one left here is stopped without the
    // program's own steps, which are gone. One whose thread does not end
    // is left to it: deleting it would pull the worker from under its loop.
    if (!stopWorker()) {
        QMutexLocker lock(&m_workerMutex);
        leaveToItsThread(m_worker);
    }
}

void ProgramFrame::closeBeforeDerivedGoes()
{
    if (worker() || isStatusRegistered())
        closeThreads();
}

ProgramWorker* ProgramFrame::worker() const
{
    QMutexLocker lock(&m_workerMutex);
    return m_worker.get();
}

void ProgramFrame::setWorker(std::unique_ptr<ProgramWorker> worker)
{
    std::unique_ptr<ProgramWorker> before;
    {
        QMutexLocker lock(&m_workerMutex);
        before = std::move(m_worker);
        m_worker = std::move(worker);
    }
}

void ProgramFrame::showMessage(const QString& text) const
{
    ProgramServices::showMessage(programFrameHooks().get(), text);
}

QString ProgramFrame::raceConfigurationCode() const
{
    const Entities::EntityPtr<Entities::Race> entity = m_race ? m_race->race() : nullptr;
    const Entities::EntityPtr<Entities::Configuration> configuration = entity ? entity->idConfiguration() : nullptr;
    return configuration ? configuration->idConfiguration() : QString();
}

void ProgramFrame::postUiStateChanged()
{
    Utils::postMailboxCommand(ProgramWorkerMailbox, ProgramWorker::UiStateChangedCommand);
}

void ProgramFrame::toggleBoardsCleared()
{
    RunningRace* open = race();
    ProgramServices::toggleBoardsCleared(open ? open->displayboard() : nullptr);
}

// --- init ---

void ProgramFrame::init(QObject* form)
{
    RunningRace* open = race();
    if (!open)
        return;
    const Qiv3Enum::RaceStatus status = open->isNewRace();
    open->setIsExitProgram(marksExitUnlessNew() && status != Qiv3Enum::NEW_RACE);
    if (marksExitUnlessNew())
        open->setIsNewRaceEntry(status == Qiv3Enum::NEW_RACE);
    m_form = form;
    const bool isFirstEntry = status == Qiv3Enum::NEW_RACE || status == Qiv3Enum::RECALLED_RACE;
    // A worker that exists already is taken up again whatever the race
    // says: a second worker would take the first one's mailbox.
    if (isFirstEntry && !worker()) {
        createWorker();
        connectPage(form);
    } else {
        reenter();
    }
    forgetStatus();
    open->setIsNewRace(Qiv3Enum::OLD_RACE);
    finishInit();
}

void ProgramFrame::createWorker()
{
    ProgramWorker* made = createWorker(m_form.data());
    auto* thread = new QThread();
    const QString name = workerThreadName();
    if (!name.isEmpty())
        thread->setObjectName(name);
    wireWorkerThread(made, thread);
    // Commands left from the race before (or posted while no worker ran)
    // are not this worker's.
    Utils::clearMailbox(ProgramWorkerMailbox);
    {
        QMutexLocker lock(&m_workerMutex);
        m_worker.reset(made);
    }
    // The worker begins paused: it runs from the next showing of the page.
    thread->start(QThread::InheritPriority);
}

void ProgramFrame::connectPage(QObject* form)
{
    QVector<PageSignal> pageSignals{
        {SIGNAL(destroyed(QObject*)), SLOT(onQmlDestroyed(QObject*))},
        {SIGNAL(quitFromSettings()), SLOT(onQuitFromSettings())},
        {SIGNAL(setQuit()), SLOT(onSetQuit())},
    };
    pageSignals << ownPageSignals();
    pageSignals << PageSignal{SIGNAL(handleLampKey(bool)), SLOT(onHandleLampKey(bool))};
    m_connections << connectPageSignals(form, this, pageSignals);
    const std::shared_ptr<const ProgramFrameHooks> hooks = programFrameHooks();
    if (hooks && hooks->connectLineLocks)
        m_connections << hooks->connectLineLocks(*this);
}

void ProgramFrame::reenter()
{
    RunningRace* open = race();
    // Impulses that wait in the buffers are announced again (a recovered
    // race), or the operator says what becomes of them.
    if (open->isRaceRecovery())
        RawEventsListModel::resendAllEventsMessages();
    else
        RawEventsListModel::isBufferedEvent(true, true);
    if (ProgramWorker* running = worker())
        running->resumeWorker();
    reenterSteps();
    if (refreshesWorkerState()) {
        postUiStateChanged();
        emit uiStatusRefresh();
    }
    registerStatusCallback();
}

void ProgramFrame::registerStatusCallback()
{
    m_status.start(programFrameHooks().get(), [this](uint slot) { statusCallback(slot); });
}

void ProgramFrame::stopStatusCallback()
{
    m_status.stop(programFrameHooks().get());
}

void ProgramFrame::forgetStatus()
{
    m_lamps.forget();
    QMutexLocker lock(&m_gaugeMutex);
    m_lastGaugeValue = boost::none;
}

void ProgramFrame::disconnectAll()
{
    ProgramServices::disconnectAll(m_connections);
}

// --- The status callback ---

boost::optional<int> ProgramFrame::lastGaugeValue() const
{
    QMutexLocker lock(&m_gaugeMutex);
    return m_lastGaugeValue;
}

void ProgramFrame::setLastGaugeValue(int value)
{
    QMutexLocker lock(&m_gaugeMutex);
    m_lastGaugeValue = value;
}

void ProgramFrame::statusCallback(uint /*slot*/)
{
    showGauge();
    const RunningRace* open = race();
    if (const StartLight* light = open ? open->sema() : nullptr)
        StartLightLamps::publish(*this, m_lamps.read(*light));
}

// --- Leaving the program ---

bool ProgramFrame::refuseWhileInEdit()
{
    ProgramWorker* running = worker();
    if (!running || !running->isInEdit())
        return false;
    running->keypad()->setError();
    showMessage(tr("Please confirm the entered data"));
    return true;
}

bool ProgramFrame::checkQuit()
{
    return !refuseWhileInEdit();
}

void ProgramFrame::onSetQuit()
{
    if (refuseWhileInEdit())
        return;
    if (ProgramWorker* running = worker())
        running->pauseWorker();
    if (RunningRace* open = race())
        open->setIsExitProgram(true);
    saveCurrentNumbers();
    stopStatusCallback();
    emit closing();
}

void ProgramFrame::onQuitFromSettings()
{
    if (!refreshesWorkerState())
        return;
    quitFromSettingsSteps();
    postUiStateChanged();
}

void ProgramFrame::onQmlDestroyed(QObject* /*object*/) {}

void ProgramFrame::saveCurrentNumbers()
{
    ProgramWorker::SavedNumbers numbers;
    {
        QMutexLocker lock(&m_workerMutex);
        if (m_worker)
            numbers = m_worker->currentNumbers();
    }
    RunningRace* open = race();
    if (!open)
        return;
    for (const auto& number : qAsConst(numbers))
        open->saveValue(number.first, number.second);
}
void ProgramFrame::closeThreads()
{
    qCDebug(lcPrgs).noquote() << QStringLiteral("********Init stopThread %1********").arg(programClassName());
    disconnectAll();
    saveCurrentNumbers();
    const RunningRace* open = race();
    m_status.stopForClose(programFrameHooks().get(), worker() != nullptr, stopsRunningTimeOnClose(),
                          open && open->runningTimeFlag());
    stopWorker();
    qCDebug(lcPrgs).noquote() << QStringLiteral("********stopThread %1********").arg(programClassName());
}

// The worker leaves the slot first: no reader on another thread finds it
// any more while it stops. One whose thread does not end comes back to the
// slot, so that a later stop may try again.
bool ProgramFrame::stopWorker()
{
    std::unique_ptr<ProgramWorker> stopping;
    {
        QMutexLocker lock(&m_workerMutex);
        stopping = std::move(m_worker);
    }
    if (!stopping)
        return true;
    emit stopping->quit();
    stopping->resumeWorker();
    withdrawWorkerBoxes(programFrameHooks().get(), stopping.get());
    if (stopOwnedWorker(stopping)) {
        // What the ended worker did not take must not reach the next race's.
        Utils::clearMailbox(ProgramWorkerMailbox);
        return true;
    }
    QMutexLocker lock(&m_workerMutex);
    if (m_worker)
        leaveToItsThread(stopping);
    else
        m_worker = std::move(stopping);
    return false;
}

// --- The line locks and the lamp key ---

const RaceState* ProgramFrame::lockedLinesRace() const
{
    return m_race;
}

void ProgramFrame::onHandleLampKey(bool altPressed)
{
    RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    if (altPressed && light)
        light->modifyAutoSequence();
}

} // namespace Kx::Qiv3::UI

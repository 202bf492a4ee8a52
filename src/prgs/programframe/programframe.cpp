#include "prgs/programframe/programframe.h"

#include "core/entities/configuration.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/raweventslistmodel.h"
#include "events/startlight.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programservices.h"
#include "race/runningrace.h"

#include <QMutexLocker>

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
    // is left to it by the slot.
    m_worker.stop(programFrameHooks().get());
}

void ProgramFrame::closeBeforeDerivedGoes()
{
    if (worker() || isStatusRegistered())
        closeThreads();
}

ProgramWorker* ProgramFrame::worker() const
{
    return m_worker.worker();
}

void ProgramFrame::setWorker(std::unique_ptr<ProgramWorker> worker)
{
    m_worker.set(std::move(worker));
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

BoardOutput* ProgramFrame::boardsForAthleteKey(bool altPressed)
{
    RunningRace* open = race();
    BoardOutput* board = open ? open->displayboard() : nullptr;
    if (!board)
        return nullptr;
    if (altPressed) {
        toggleBoardsCleared();
        return nullptr;
    }
    return board->isCleared() ? nullptr : board;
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
        if (runsFromFirstShowing())
            startFromFirstShowing();
    } else {
        reenter();
    }
    forgetStatus();
    open->setIsNewRace(Qiv3Enum::OLD_RACE);
    finishInit();
}

void ProgramFrame::createWorker()
{
    // The worker begins paused: it runs from the next showing of the page.
    m_worker.start(createWorker(m_form.data()), workerThreadName());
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
    m_worker.resume();
    reenterSteps();
    if (refreshesWorkerState()) {
        postShownStateChanged();
        emit uiStatusRefresh();
    }
    registerStatusCallback();
}

void ProgramFrame::startFromFirstShowing()
{
    m_worker.resume();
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
    if (!m_worker.markEntryInEdit())
        return false;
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
    m_worker.pause();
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
    postShownStateChanged();
}

void ProgramFrame::onQmlDestroyed(QObject* /*object*/) {}

void ProgramFrame::saveCurrentNumbers()
{
    const ProgramWorker::SavedNumbers numbers = m_worker.currentNumbers();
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
    m_worker.stop(programFrameHooks().get());
    qCDebug(lcPrgs).noquote() << QStringLiteral("********stopThread %1********").arg(programClassName());
}

// --- The line locks and the lamp key ---

const RaceState* ProgramFrame::lockedLinesRace() const
{
    return m_race;
}

void ProgramFrame::onHandleLampKey(bool altPressed)
{
    RunningRace* open = race();
    ProgramServices::handleLampKey(open ? open->sema() : nullptr, altPressed);
}

} // namespace Kx::Qiv3::UI

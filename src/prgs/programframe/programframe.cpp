/*
 * Runs a program page from its first showing to the close of the race. init asks the session
 * whether this is a first entry: if so the worker is made and the page wired, otherwise the worker
 * is resumed and the status callback registered. From then on page signals drive the slots here,
 * while the callback reports gauge and lamps from its own thread. The session holds the state
 * these steps share, and the virtuals let each program vary them.
 */
#include "prgs/programframe/programframe.h"

#include "core/entities/configuration.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/startlight.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programservices.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

ProgramFrame::ProgramFrame(RunningRace* race, QObject* parent) : LockedLinesProgram(parent), m_race(race) {}

ProgramFrame::~ProgramFrame()
{
    // The connections are cut first, so that page and line-lock signals no longer reach an object
    // being taken down.
    ProgramServices::disconnectAll(m_session.connections());
    if (isStatusRegistered())
        stopStatusCallback();
    // The programs stop their worker in their own destructor (the race
    // normally stopped it already); one left here is stopped without the
    // program's own steps, which are gone, and waited for until its thread
    // has ended.
    m_session.worker().stopUntilEnded(programFrameHooks().get());
}

// Must run from the derived destructor: closeThreads calls virtuals, among them the pure
// programClassName, which can no longer be reached once ~ProgramFrame runs.
void ProgramFrame::closeBeforeDerivedGoes()
{
    if (worker() || isStatusRegistered())
        closeThreads();
}

ProgramWorker* ProgramFrame::worker() const
{
    return m_session.worker().worker();
}

void ProgramFrame::setWorker(std::unique_ptr<ProgramWorker> worker)
{
    m_session.worker().set(std::move(worker));
}

void ProgramFrame::showMessage(const QString& text) const
{
    // The temporary shared pointer lives until the call returns, so the raw hooks pointer is valid
    // during it even if other hooks are installed meanwhile.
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
    // The command goes to a mailbox by name, so no worker pointer has to be held here.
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
    // The status callback is registered on the reenter path only, so a first entry leaves it to
    // the next showing.
    if (m_session.enter(*open, form, marksExitUnlessNew())) {
        createWorker();
        connectPage(form);
    } else {
        reenter();
    }
    // Both paths drop the gauge value, so one from an earlier showing does not carry over.
    forgetStatus();
    m_session.finishEntry(*open);
    finishInit();
}

// Passes the program's own worker, from the virtual overload that takes the form, to the session's
// worker slot.
void ProgramFrame::createWorker()
{
    // The worker begins paused: it runs from the next showing of the page.
    m_session.worker().start(createWorker(m_session.form()), workerThreadName());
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
    // Kept in the session so that the destructor can cut them together with the line locks'
    // connections.
    m_session.connections() << connectPageSignals(form, this, pageSignals);
    const std::shared_ptr<const ProgramFrameHooks> hooks = programFrameHooks();
    if (hooks && hooks->connectLineLocks)
        m_session.connections() << hooks->connectLineLocks(*this);
}

void ProgramFrame::reenter()
{
    // The race is dereferenced unchecked: init, the one caller, has already returned when there is
    // none.
    m_session.resume(*race());
    reenterSteps();
    if (refreshesWorkerState()) {
        postUiStateChanged();
        emit uiStatusRefresh();
    }
    registerStatusCallback();
}

void ProgramFrame::registerStatusCallback()
{
    // The callback captures this, so the registration has to be stopped before the object goes.
    m_session.status().start(programFrameHooks().get(), [this](uint slot) { statusCallback(slot); });
}

void ProgramFrame::stopStatusCallback()
{
    m_session.status().stop(programFrameHooks().get());
}

void ProgramFrame::forgetStatus()
{
    QMutexLocker lock(&m_gaugeMutex);
    m_lastGaugeValue = boost::none;
}

// --- The status callback ---

boost::optional<int> ProgramFrame::lastGaugeValue() const
{
    // Returns a copy taken under the lock, since the callback's thread may set the value
    // meanwhile.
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
    // The gauge part runs even without a race or a start light; only the lamps need both.
    showGauge();
    const RunningRace* open = race();
    if (const StartLight* light = open ? open->sema() : nullptr)
        StartLightLamps::publish(*this, m_session.lamps().read(*light));
}

// --- Leaving the program ---

QString ProgramFrame::confirmEntryMessage() const
{
    return tr("Please confirm the entered data");
}

bool ProgramFrame::checkQuit()
{
    return !m_session.refuseWhileInEdit(confirmEntryMessage());
}

void ProgramFrame::onSetQuit()
{
    // closing is emitted only when the session agrees to leave.
    if (m_session.leave(race(), confirmEntryMessage()))
        emit closing();
}

void ProgramFrame::onQuitFromSettings()
{
    // A program that does not refresh its worker state also skips its own quitFromSettingsSteps.
    if (!refreshesWorkerState())
        return;
    quitFromSettingsSteps();
    postUiStateChanged();
}

// Kept although empty: connectPage names this slot as text, which is resolved at run time, so
// removing it would still compile but fail to connect.
void ProgramFrame::onQmlDestroyed(QObject* /*object*/) {}

void ProgramFrame::saveCurrentNumbers()
{
    m_session.saveNumbers(race());
}

void ProgramFrame::closeThreads()
{
    m_session.close(race(), programClassName(), stopsRunningTimeOnClose());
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

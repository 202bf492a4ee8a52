/*
 * Runs the life of a dual-lane program's screen around its single worker: showing either builds
 * the worker and connects the page or resumes what is there, leaving pauses it, and closing ends
 * it. The race's status picks the path in show, which then marks the race as old, so that the next
 * showing resumes. The connections made to the page are collected and dropped together. The steps
 * a program passes in are optional, and each is tested before it is called.
 */
#include "prgs/duallane/duallanescreen.h"

#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/raweventslistmodel.h"
#include "events/timingprogram.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/programworker.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

DualLaneScreen::DualLaneScreen(QObject& program, RunningRace* race, ProgramWorkerSlot& worker)
    : m_program(program), m_race(race), m_worker(worker)
{
}

DualLaneScreen::~DualLaneScreen()
{
    // Covers a screen destroyed without close having run.
    ProgramServices::disconnectAll(m_connections);
}

void DualLaneScreen::postUiStateChanged()
{
    Utils::postMailboxCommand(ProgramWorkerMailbox, ProgramWorker::UiStateChangedCommand);
}

void DualLaneScreen::show(QObject* form, const Steps& steps)
{
    if (!m_race)
        return;
    // Read once up front, because the end of this method overwrites the status that both flags and
    // the choice of path depend on.
    const Qiv3Enum::RaceStatus status = m_race->isNewRace();
    m_race->setIsExitProgram(status != Qiv3Enum::NEW_RACE);
    m_race->setIsNewRaceEntry(status == Qiv3Enum::NEW_RACE);
    // Held in a QPointer, so form() turns null by itself once the page is destroyed.
    m_form = form;
    const bool isFirstShowing = status == Qiv3Enum::NEW_RACE || status == Qiv3Enum::RECALLED_RACE;
    if (isFirstShowing && !m_worker.worker()) {
        // This path neither resumes the worker nor starts the status callback; takeUpAgain does
        // both at the next showing.
        if (steps.createWorker)
            steps.createWorker(form);
        connectForm(form);
    } else {
        takeUpAgain(steps);
    }
    m_race->setIsNewRace(Qiv3Enum::OLD_RACE);
}

void DualLaneScreen::connectForm(QObject* form)
{
    // Signals and slots are matched by their text at run time, so a slot renamed in a program
    // object still compiles but is no longer connected.
    m_connections << connectPageSignals(form, &m_program,
                                        {
                                            {SIGNAL(destroyed(QObject*)), SLOT(onQmlDestroyed(QObject*))},
                                            {SIGNAL(quitFromSettings()), SLOT(onQuitFromSettings())},
                                            {SIGNAL(setQuit()), SLOT(onSetQuit())},
                                            {SIGNAL(tableViewEventChanged(int)), SLOT(onTableViewEventChanged(int))},
                                            {SIGNAL(handleBDispKey(bool)), SLOT(onHandleBDispKey(bool))},
                                            {SIGNAL(handleLampKey(bool)), SLOT(onHandleLampKey(bool))},
                                        });
    // The local shared pointer keeps the hooks alive during the call. The program is known here
    // only as a QObject, hence the cast before its line locks can be connected.
    const std::shared_ptr<const ProgramFrameHooks> hooks = programFrameHooks();
    auto* program = qobject_cast<TimingProgram*>(&m_program);
    if (hooks && hooks->connectLineLocks && program)
        m_connections << hooks->connectLineLocks(*program);
}

void DualLaneScreen::takeUpAgain(const Steps& steps)
{
    // Impulses waiting in the buffers are announced again (a recovered
    // race), or the operator says what becomes of them.
    if (m_race->isRaceRecovery())
        RawEventsListModel::resendAllEventsMessages();
    else
        RawEventsListModel::isBufferedEvent(true, true);
    m_worker.resume();
    if (steps.beforeRefresh)
        steps.beforeRefresh();
    // Posted after beforeRefresh, so that the worker finds the recomputed values when it handles
    // the command.
    postUiStateChanged();
    if (steps.announceRefresh)
        steps.announceRefresh();
    if (steps.statusCallback)
        m_status.start(programFrameHooks().get(), steps.statusCallback);
}

bool DualLaneScreen::refuseWhileInEdit(const QString& message) const
{
    const bool inEdit = m_worker.markEntryInEdit();
    if (inEdit)
        ProgramServices::showMessage(programFrameHooks().get(), message);
    return inEdit;
}

void DualLaneScreen::leave(const std::function<void()>& saveValues)
{
    m_worker.pause();
    if (m_race)
        m_race->setIsExitProgram(true);
    if (saveValues)
        saveValues();
    m_status.stop(programFrameHooks().get());
}

void DualLaneScreen::close()
{
    // The connections go first, so that no signal of the page reaches the program while its worker
    // is being stopped.
    ProgramServices::disconnectAll(m_connections);
    const std::shared_ptr<const ProgramFrameHooks> hooks = programFrameHooks();
    // Comes before stopUntilEnded, while the slot can still tell whether there is a worker.
    // Without a race the running time is passed as off.
    m_status.stopForClose(hooks.get(), m_worker.worker() != nullptr, true, m_race && m_race->runningTimeFlag());
    m_worker.stopUntilEnded(hooks.get());
}

} // namespace Kx::Qiv3::UI

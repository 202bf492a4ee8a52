// The program screen: its keys and their labels, whether it may be left,
// the event editor (the edit menu) it opens, the category box with the
// race's groups to pick from, the device's line locks, and the two displays
// the scheduler runs: the status of memories, displayboard, entry gauges and
// start light, and the running time of the athlete the stop worker expects.
#include "prgs/singlestart/prgsinglestart.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/kxexception.h"
#include "core/semaenum.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "events/startlight.h"
#include "prgs/programframe/programservices.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QThreadPool>

#include <exception>
#include <memory>

namespace Kx::Qiv3::UI {

namespace {

// Number keys come at most one per this time: faster ones are dropped.
constexpr qint64 NumberKeyIntervalMs = 100;
// Wait of each round in which handleAltArrow serves its events until the show on the pool thread
// has ended.
constexpr ulong RankShowPollMs = 10;
// Time between two ranks. It is 100 ms longer than the 1000 ms given to each rank's message, so
// keep it the larger of the two.
constexpr ulong RankShowStepMs = 1100;
constexpr int RankMessageMs = 1000;
const QString RankMessageColor = QStringLiteral("#007743");
// The software timer that holds a result on the boards.
constexpr int BoardPauseTimer = 0;
// The scheduler's registrations the program follows.
constexpr int RunningTimeRegistration = 0;
// Decides whether the board status blinks: without this registration a started running time gets
// no "1" or "2" from showDisplayboardStatus.
constexpr int BoardRefreshRegistration = 3;
// "1" and "2" in turns of 4 passes while a board shows a running time.
const QString RunningTimeBlink = QStringLiteral("1111222211112222");
// Must equal the length of RunningTimeBlink, because the blink counter runs from 0 to 15 and is
// used as an index into that string.
constexpr uint BlinkCycle = 16;
// 8192 running + 32 right overwrite + 3 tenths.
constexpr uint StopTimeFormat = 8227;

// Lets the free functions here reach the hooks. The caller holds the shared pointer for as long as
// it uses them, so they stay alive during the call.
std::shared_ptr<const SingleStartWorker::ApplicationHooks> workerHooks()
{
    return SingleStartWorker::applicationHooks();
}

// False also when no hooks are installed or this hook is unset, so a caller then behaves as if the
// scheduler ran nothing.
bool isRegistrationActive(int slot)
{
    const auto hooks = workerHooks();
    return hooks && hooks->isCyclicEventActive && hooks->isCyclicEventActive(slot);
}

// Enter and Return count as number keys because an open entry reads them from the same key queue
// as its digits. The range test needs QKEY_0 to QKEY_9 to be consecutive.
bool isNumberKey(int key)
{
    return (key >= Qiv3Enum::QKEY_0 && key <= Qiv3Enum::QKEY_9) || key == Qiv3Enum::QKEY_ENTER
           || key == Qiv3Enum::QKEY_RETURN;
}

// A bib number of 0 means no athlete, just like an absent one.
bool holdsAthlete(const BoardOutput& board)
{
    const BoardOutput::BoardAthlete held = board.boardAthlete();
    return held.bibNumber && *held.bibNumber != 0;
}

} // namespace

// --- The keys ---

bool PrgSingleStart::isEntryActive() const
{
    // Each area has its own status value for an open entry, so each worker is compared with its
    // own. A worker that does not exist counts as having none open.
    return (m_startThread && m_startThread->editStatus() == SIEnum::START_EDIT_ACTIVE)
           || (m_stopThread && m_stopThread->editStatus() == SIEnum::STOP_EDIT_ACTIVE)
           || (m_lapThread && m_lapThread->editStatus() == SIEnum::LAP_EDIT_ACTIVE);
}

// Asks the application for the state of Alt at this moment rather than at the key press;
// showRanksOnDisplayboard polls it to notice the release.
bool PrgSingleStart::isAltPressed() const
{
    const std::shared_ptr<const ApplicationHooks> application = hooks();
    return application && application->isAltPressed && application->isAltPressed();
}

// Arrows and function keys work only while no number entry is open. Number and area keys are
// handled in either case, so with an entry open F2 does nothing, while A still selects the start
// area.
void PrgSingleStart::onKeyPressed(int key, int modifiers)
{
    if (!isEntryActive()) {
        const bool isArrow = key == Qiv3Enum::QKEY_ARR_UP || key == Qiv3Enum::QKEY_ARR_DOWN;
        if (isArrow && isAltPressed()) {
            if (!handleAltArrow())
                return;
        } else {
            handleFunctionKey(key);
        }
    }
    if (isNumberKey(key))
        handleNumberKey(key);
    handleAreaKey(key, modifiers);
}

// The ranking shown on the boards while the operator holds Alt; false when
// the boards cannot show it and the key ends.
bool PrgSingleStart::handleAltArrow()
{
    // The show needs a board that is not cleared and holds no athlete, since it would overwrite
    // what is held there.
    RunningRace* open = race();
    BoardOutput* board = open ? open->displayboard() : nullptr;
    if (!board || board->isCleared() || holdsAthlete(*board))
        return false;
    // The pool thread runs the show while this thread keeps serving its
    // events; the key waits for its end.
    const auto done = std::make_shared<std::atomic<bool>>(false);
    // The flag is shared, so it lives until both threads have let go of it. It is set after the
    // show has returned, which keeps this method, and the board it uses below, waiting until the
    // pool thread is done with them.
    QThreadPool::globalInstance()->start([this, done] {
        showRanksOnDisplayboard();
        done->store(true);
    });
    while (!done->load())
        Utils::processEvents(RankShowPollMs, 0);
    // Read after the wait, not before: events were served meanwhile, and the expected athlete may
    // have changed.
    const StopThread* stop = stopThread();
    // The show stopped the running time on the board. It is started again for the athlete now
    // expected, provided there is one and the scheduler still runs the running time.
    if (stop && stop->stopNumber() != 0 && isRegistrationActive(RunningTimeRegistration))
        board->sendCommand(0, DisplayboardCommand::START_RUNNING_TIME, stop->stopNumber(), stop->stopRun(),
                           Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(effectiveDisplayMode()), boost::none, boost::none,
                           boost::none, false);
    return true;
}

// Runs on a pool thread, started by handleAltArrow. It stops the running time, then adds one rank
// per step until Alt is released or the ranking becomes empty.
void PrgSingleStart::showRanksOnDisplayboard()
{
    RunningRace* open = race();
    BoardOutput* board = open ? open->displayboard() : nullptr;
    RankingsListModelEx* ranking = open ? open->realTimeRankingModel() : nullptr;
    if (board && ranking && !ranking->isEmpty()) {
        // The stop command repeats the bib number and run of the board's last command, so that it
        // addresses the athlete shown there.
        const DisplayboardCommand last = board->currentCommand(0);
        board->sendCommand(0, DisplayboardCommand::STOP_RUNNING_TIME, last.bibNumber, last.run,
                           Qiv3Enum::QNO_LOGICAL_CHANNEL, uint(Qiv3Enum::NO_DISPLAY_MODE), boost::none, boost::none,
                           boost::none, false);
        uint position = 1;
        while (isAltPressed() && !ranking->isEmpty()) {
            // Read again at each step, so a change of the filter takes effect during the show. A
            // missing or negative group means no filter by group.
            const boost::optional<int> filter = ranking->rankGroup();
            const boost::optional<uint> group =
                filter && *filter >= 0 ? boost::optional<uint>(uint(*filter)) : boost::none;
            RankingsListModelEx::RankingPtr row;
            // The position moves on only when a row was found. With three ranks, position 4 finds
            // none and is tried again at each step, so a rank added meanwhile still appears.
            if (ranking->getRankDataByPosition(position, group, &row) && row) {
                board->sendCommand(0, DisplayboardCommand::SHOW_TIME, uint(row->BibNumber()), uint(row->Run()),
                                   Qiv3Enum::QSTOP, uint(effectiveDisplayMode()), board->stopHold(),
                                   board->lapHold(), boost::none, false);
                Utils::showInfoMessage(tr("Added rank %1 on displayboard").arg(position), RankMessageMs,
                                       RankMessageColor);
                ++position;
            }
            // Placed outside the test for a row, so that the loop also waits when the position has
            // none instead of spinning.
            Utils::processEvents(RankShowStepMs, 0);
        }
    }
    // Qt ties a database connection to the thread that opened it, so this is done here on the pool
    // thread. It stands outside the conditions, so it is also reached without a board or a
    // ranking.
    Dal_QxORM::removeDatabaseByThread();
}

// Reached only while no number entry is open. F3, F4 and F5 change their meaning when the lap area
// is enabled; softKeyTexts repeats these conditions for the labels, so change both together.
void PrgSingleStart::handleFunctionKey(int key)
{
    const bool isLapEnabled = m_lapThread && m_lapThread->editStatus() == SIEnum::LAP_EDIT_ENABLED;
    switch (key) {
    case Qiv3Enum::QKEY_ARR_UP:
    case Qiv3Enum::QKEY_ARR_DOWN:
        sendArrowToEnabledWorker(key == Qiv3Enum::QKEY_ARR_UP);
        break;
    case Qiv3Enum::QKEY_F2:
        cycleAutoSkip();
        break;
    case Qiv3Enum::QKEY_F3:
        // The lap area has priority. The category is offered only outside group mode.
        if (isLapEnabled)
            m_lapThread->onDeclareSkippedLap();
        else if (m_startThread && race() && !race()->isGroupMode())
            m_startThread->editCategory();
        break;
    case Qiv3Enum::QKEY_F4:
        // Fast edit blocks F4 and F5 alone; the arrows, F2 and F3 go on working.
        if (isFastEditActive())
            break;
        if (isLapEnabled)
            m_lapThread->onDeclareDNF();
        else
            handleStartLightKey();
        break;
    case Qiv3Enum::QKEY_F5:
        if (!isFastEditActive() && isLapEnabled) {
            // Any mode other than manual turns to manual, and manual turns to automatic.
            setLapMode(lapMode() == SIEnum::LAP_MODE_MANUAL ? SIEnum::LAP_MODE_AUTO : SIEnum::LAP_MODE_MANUAL);
            emit uiStatusRefresh();
        }
        break;
    default:
        break;
    }
}

// Stop first, then start, then lap: the first area enabled moves on.
void PrgSingleStart::sendArrowToEnabledWorker(bool up)
{
    if (m_stopThread && m_stopThread->editStatus() == SIEnum::STOP_EDIT_ENABLED)
        up ? m_stopThread->onArrUp() : m_stopThread->onArrDown();
    else if (m_startThread && m_startThread->editStatus() == SIEnum::START_EDIT_ENABLED)
        up ? m_startThread->onArrUp() : m_startThread->onArrDown();
    else if (m_lapThread && m_lapThread->editStatus() == SIEnum::LAP_EDIT_ENABLED)
        up ? m_lapThread->onArrUp() : m_lapThread->onArrDown();
}

void PrgSingleStart::cycleAutoSkip()
{
    // Needs the modes to be numbered from 0 without gaps up to MAX_SKIP_MODE. With a maximum of 4,
    // mode 3 gives (3 + 1) % 4 = 0 and the cycle starts again.
    setAutoSkip(SIEnum::SkipMode((int(autoSkip()) + 1) % int(SIEnum::MAX_SKIP_MODE)));
    emit uiStatusRefresh();
}

void PrgSingleStart::handleStartLightKey()
{
    RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    if (!light)
        return;
    const SemaEnum::SemaSequenceMode mode = light->sequenceMode();
    // In manual mode the key simply switches the light on or off and needs no armed sequence; the
    // other modes go on below.
    if (mode == SemaEnum::SEQUENCE_MODE_MANUAL) {
        if (light->isOff())
            light->setActivationTime();
        else
            light->setSemaOff();
        return;
    }
    if (!light->isSequenceArmed())
        return;
    {
        // Held from reading the times to acting on them, so the light's pass cannot change them in
        // between. The block ends before the refresh signal, so its receivers do not run under the
        // lock.
        QMutexLocker lock(light->lightMutex());
        try {
            // A repetition time of 0 counts as none, and a repetition without a start time is not
            // usable either. Only with both is the sequence resynchronised, and only from a light
            // that is off in a mode other than autostart.
            const bool hasRepetition = light->startTime() && light->repetitionTime() && *light->repetitionTime() != 0;
            if (!light->isOff())
                light->setSemaOff();
            else if (mode == SemaEnum::SEQUENCE_MODE_AUTOSTART)
                light->startSequence(boost::none);
            else if (!hasRepetition)
                light->setSemaOff();
            else
                resynchroniseStartLight();
        } catch (const std::exception& failure) {
            // Logged as the key's failure: the key handler is where it began.
            Exceptions::inlineExceptionHandler(failure.what(), "Kx::Qiv3::UI::PrgSingleStart::onKeyPressed",
                                               __FILE__, __LINE__);
        }
    }
    emit uiStatusRefresh();
}

// The light stops its own pass while its start moves: stopping the pass
// from here would wait for it under the light's lock, which the pass takes.
void PrgSingleStart::resynchroniseStartLight()
{
    // Called with the light's mutex already held by handleStartLightKey, so it must not lock it
    // again here.
    if (StartLight* light = race() ? race()->sema() : nullptr)
        light->resynchroniseAutoSequence(DateTime::getDateTime());
}

// The first area enabled (start, stop, lap) opens its number entry with the
// key; an open entry reads it.
void PrgSingleStart::handleNumberKey(int key)
{
    const std::shared_ptr<const ApplicationHooks> application = hooks();
    // The hooks are tested before the interval is asked for, because the last condition already
    // calls one of them. Without these hooks number keys have no effect.
    if (!application || !application->isKeyTimeoutElapsed || !application->addKey
        || !application->isKeyTimeoutElapsed(NumberKeyIntervalMs))
        return;
    // The worker is already reading its entry, so the key only joins the queue; no command is
    // posted.
    if (isEntryActive()) {
        application->addKey(key);
        return;
    }
    struct Area
    {
        SingleStartWorker* worker;
        SIEnum::EditStatus enabled;
        SIEnum::EditStatus active;
    };
    // The order is the priority: when several areas are enabled, the key goes to the first one and
    // the others stay as they are.
    const Area areas[] = {
        {m_startThread.get(), SIEnum::START_EDIT_ENABLED, SIEnum::START_EDIT_ACTIVE},
        {m_stopThread.get(), SIEnum::STOP_EDIT_ENABLED, SIEnum::STOP_EDIT_ACTIVE},
        {m_lapThread.get(), SIEnum::LAP_EDIT_ENABLED, SIEnum::LAP_EDIT_ACTIVE},
    };
    for (const Area& area : areas) {
        if (!area.worker || area.worker->editStatus() != area.enabled)
            continue;
        // The status changes first, so the next number key finds an open entry. The key is queued
        // before the command is posted, so the worker finds the first digit waiting when it takes
        // up the entry.
        area.worker->setEditStatus(area.active);
        application->addKey(key);
        Utils::postMailboxCommand(area.worker->profile().mailbox, SingleStartWorker::NumberEntryCommand);
        return;
    }
}

// Runs for each key that reaches the end of onKeyPressed, so keys already handled there must fall
// through to the default. The letters match the order of sideKeyTexts.
void PrgSingleStart::handleAreaKey(int key, int modifiers)
{
    switch (key) {
    case Qiv3Enum::QKEY_A:
        selectArea(m_startThread.get(), &PrgSingleStart::selectStartEdit);
        break;
    case Qiv3Enum::QKEY_B:
        selectArea(m_lapThread.get(), &PrgSingleStart::selectLapEdit);
        break;
    case Qiv3Enum::QKEY_C:
        selectArea(m_stopThread.get(), &PrgSingleStart::selectStopEdit);
        break;
    case Qiv3Enum::QKEY_D:
        // Alt turns the skip into a declaration, here DNS for the start and below DNF for the
        // stop, as the side labels show.
        if (m_startThread)
            isAltPressed() ? m_startThread->declareDNS() : m_startThread->skipEvent();
        break;
    case Qiv3Enum::QKEY_F:
        if (m_stopThread)
            isAltPressed() ? m_stopThread->declareDNF() : m_stopThread->skipEvent();
        break;
    case Qiv3Enum::QKEY_MENU:
        // This test uses the modifiers delivered with the key, not the polled state of Alt. With
        // Alt held the key does not quit.
        if ((modifiers & Qt::AltModifier) == 0)
            requestQuit();
        break;
    default:
        break;
    }
}

// An area already selected only refreshes the screen; otherwise it is
// selected, and an entry set aside there takes the focus again.
void PrgSingleStart::selectArea(SingleStartWorker* worker, void (PrgSingleStart::*select)())
{
    if (!worker)
        return;
    // Derives the other two statuses from the profile, which needs each area's values to follow
    // one another as disabled, enabled, active. If disabled were 3, enabled would be 4 and active
    // 5.
    const int disabled = int(worker->profile().disabledStatus);
    const int status = int(worker->editStatus());
    const int enabled = disabled + 1;
    const int active = disabled + 2;
    if (status == enabled || status == active) {
        emit uiStatusRefresh();
        return;
    }
    (this->*select)();
    // The status is read again because the selection may have changed it since it was stored
    // above.
    if (int(worker->editStatus()) == active)
        worker->focusEditField();
}

// Expects checkQuit to have agreed already; requestQuit sees to that. The order matters: the
// workers are paused before the numbers are saved, and the closing signal comes last, when the
// status registration has been stopped.
void PrgSingleStart::quitProgram()
{
    // The casts give the three pointers one common type, without which the braced list could not
    // be looped over.
    for (SingleStartWorker* worker : {static_cast<SingleStartWorker*>(m_startThread.get()),
                                      static_cast<SingleStartWorker*>(m_lapThread.get()),
                                      static_cast<SingleStartWorker*>(m_stopThread.get())}) {
        if (worker)
            worker->pauseWorker();
    }
    // From here on onStatusCycle returns at once, even if the scheduler calls it before its
    // registration is stopped below.
    if (RunningRace* open = race())
        open->setIsExitProgram(true);
    saveCurrentNumbers();
    m_statusRegistration.stop(hooks().get());
    emit closing();
}

// --- The displayboard and light keys ---

void PrgSingleStart::onHandleLampKey(bool altPressed)
{
    // Acts only with Alt, a pending activation time and an automatic sequence. The change is then
    // either applied or, while a number entry is open, refused with a message and dropped.
    RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    if (!altPressed || !light || !light->pendingActivationTime())
        return;
    const SemaEnum::SemaSequenceMode mode = light->sequenceMode();
    if (mode != SemaEnum::SEQUENCE_MODE_AUTO && mode != SemaEnum::SEQUENCE_MODE_AUTOSTART)
        return;
    struct Pending
    {
        SingleStartWorker* worker;
        SIEnum::EditStatus active;
        const char* message;
    };
    // QT_TR_NOOP only marks the texts for translation; tr() translates the chosen one when it is
    // shown. The first open entry in this order gives the message.
    const Pending entries[] = {
        {m_startThread.get(), SIEnum::START_EDIT_ACTIVE, QT_TR_NOOP("Confirm bib number in start")},
        {m_stopThread.get(), SIEnum::STOP_EDIT_ACTIVE, QT_TR_NOOP("Confirm bib number at arrival")},
        {m_lapThread.get(), SIEnum::LAP_EDIT_ACTIVE, QT_TR_NOOP("Confirm bib number at intermediate")},
    };
    const char* message = nullptr;
    for (const Pending& entry : entries) {
        if (entry.worker && entry.worker->editStatus() == entry.active) {
            message = entry.message;
            break;
        }
    }
    // An open keypad entry is marked on its field: start, lap, then stop.
    for (SingleStartWorker* worker : workers()) {
        // Ends the loop as soon as there is a message, so at most one keypad is marked, and none
        // when an active entry was found above.
        if (message)
            break;
        if (worker && worker->isKeypadEntryOpen()) {
            if (WorkerKeypad* keypad = worker->keypad())
                keypad->setError();
            message = QT_TR_NOOP("Please confirm the entered data");
        }
    }
    // No entry is open, so the pending time may go into the sequence.
    if (!message) {
        light->modifyAutoSequence();
        emit uiStatusRefresh();
        return;
    }
    showMessage(tr(message));
    // Drops the refused change. The check at the top then ignores further presses until a new
    // activation time is pending.
    light->setPendingActivationTime(boost::none);
}

// With Alt the key toggles the clearing of the boards. Without it, a board that holds an athlete
// gets the lock key, and one that holds none shows the athlete expected at the stop, if there is
// one.
void PrgSingleStart::onHandleBDispKey(bool altPressed)
{
    RunningRace* open = race();
    BoardOutput* board = open ? open->displayboard() : nullptr;
    if (!board)
        return;
    if (altPressed) {
        ProgramServices::toggleBoardsCleared(board);
        return;
    }
    const StopThread* stop = stopThread();
    if (board->isCleared() || !stop)
        return;
    if (holdsAthlete(*board))
        board->handleLockKey(0, stop->stopNumber(), stop->stopRun(), Qiv3Enum::QSTOP);
    else if (stop->stopNumber() != 0)
        board->showCurrentAthlete(0, stop->stopNumber(), stop->stopRun(), Qiv3Enum::QSTOP);
}

// --- The line locks ---

const RaceState* PrgSingleStart::lockedLinesRace() const
{
    // Null while no race is open, so whoever uses the result has to allow for that.
    return race();
}

// --- The status display ---

void PrgSingleStart::resetStatusCaches()
{
    // The status pass uses the same caches under this mutex. After the reset, its next pass
    // compares with fresh values instead of what was last shown.
    QMutexLocker lock(&m_statusMutex);
    m_status = StatusCaches();
    m_startLightLamps.forget();
}

// Returns 0 when the hook is missing, which the displays cannot tell from a timer that has run
// out.
int PrgSingleStart::softwareTimerCount(int timer) const
{
    const std::shared_ptr<const ApplicationHooks> application = hooks();
    return application && application->softwareTimerCount ? application->softwareTimerCount(timer) : 0;
}

// One pass of the status display. The helpers it calls use race() without testing it and do not
// lock the caches themselves, so call them only from here or after the same checks and lock.
void PrgSingleStart::onStatusCycle(uint /*slot*/)
{
    RunningRace* open = race();
    if (!open || open->isExitProgram())
        return;
    QMutexLocker lock(&m_statusMutex);
    showMemories();
    // Counts 0 to 15 and then starts again, so it is always a valid index into RunningTimeBlink.
    m_status.blinkCounter = (m_status.blinkCounter + 1) % BlinkCycle;
    showDisplayboardStatus();
    showEntryGauges();
    showStartLight();
}

// Waiting impulses per area, and after "#" those its locked lines kept.
void PrgSingleStart::showMemories()
{
    struct Memory
    {
        bool isLocked;
        int buffer;
        int lockedBuffer;
        void (PrgSingleStart::*changed)(QString);
    };
    const RunningRace& open = *race();
    // The order must match m_status.memories, which is read with the same index. The lap area
    // counts as locked when any line is, while start and stop look at their own line.
    const Memory memories[] = {
        {open.isLineLocked(Qiv3Enum::QSTART), START_EVENTS_BUFFER, LOCKED_START_EVENTS_BUFFER,
         &PrgSingleStart::startMemoryChanged},
        {open.isAnyLineLocked(), LAP_EVENTS_BUFFER, LOCKED_LAP_EVENTS_BUFFER, &PrgSingleStart::lapMemoryChanged},
        {open.isLineLocked(Qiv3Enum::QSTOP), STOP_EVENTS_BUFFER, LOCKED_STOP_EVENTS_BUFFER,
         &PrgSingleStart::stopMemoryChanged},
    };
    for (int area = 0; area < 3; ++area) {
        const Memory& memory = memories[area];
        const int count = RawEventsListModel::bufferSize(memory.buffer);
        const int lockedCount = RawEventsListModel::bufferSize(memory.lockedBuffer);
        MemoryCache& shown = m_status.memories[area];
        // A signal goes out only when the lock or one of the counts has changed, so an idle pass
        // costs the screen nothing.
        if (shown.shownLocked == memory.isLocked && shown.shownCount == count && shown.shownLockedCount == lockedCount)
            continue;
        shown = {memory.isLocked, count, lockedCount};
        QString text = QString::number(count);
        // Three waiting impulses give "3" on an open line, "3#0" on a locked one, and "3#2" when
        // two are still kept after the line was unlocked.
        if (memory.isLocked || lockedCount != 0)
            text += QLatin1Char('#') + QString::number(lockedCount);
        emit(this->*memory.changed)(text);
    }
}

void PrgSingleStart::showDisplayboardStatus()
{
    BoardOutput* board = race()->displayboard();
    if (!board)
        return;
    const DisplayboardCommand last = board->currentCommand(0);
    QString status;
    // Passes 0 to 3 show "1", 4 to 7 show "2", and so on. If the refresh is not registered, the
    // command is judged like the other time commands below.
    if (last.code == DisplayboardCommand::START_RUNNING_TIME && isRegistrationActive(BoardRefreshRegistration))
        status = RunningTimeBlink.at(int(m_status.blinkCounter));
    else if (DisplayboardCommand::isTimeFamily(last.code))
        status = last.logicalChannel == Qiv3Enum::QSTOP ? QStringLiteral("T") : QStringLiteral("L");

    int gauge = 0;
    if (isSoftwareTimerRunning(BoardPauseTimer)) {
        const uint hold = last.logicalChannel == Qiv3Enum::QSTOP ? board->stopHold() : board->lapHold();
        const int remaining = softwareTimerCount(BoardPauseTimer);
        // The first test avoids a division by zero, and the limit to the hold keeps the gauge
        // between 0 and 100. With a hold of 5000 and 2500 remaining it shows 50; a remainder above
        // the hold leaves it at 0.
        if (hold != 0 && remaining >= 0 && uint(remaining) <= hold)
            gauge = int(uint(remaining) * 100 / hold);
    }

    // A code counts as a clear when it equals CLEAR or shares a bit with it. Without a bib number,
    // or with 0, the field is left empty too.
    const bool showsNoBib = last.code == DisplayboardCommand::CLEAR
                            || (last.code & DisplayboardCommand::CLEAR) != 0 || !last.bibNumber
                            || *last.bibNumber == 0;
    const QString number = showsNoBib ? QString() : QString::number(*last.bibNumber);

    // The three values are compared and sent separately, so a moving gauge does not send the
    // status and number again.
    if (m_status.boardStatus != status) {
        m_status.boardStatus = status;
        emit statusDisplayboardChanged(status);
    }
    if (m_status.boardNumber != number) {
        m_status.boardNumber = number;
        emit numberDisplayboardChanged(number);
    }
    if (m_status.boardGauge != gauge) {
        m_status.boardGauge = gauge;
        emit gaugeDisplayboardChanged(gauge);
    }
}

void PrgSingleStart::showEntryGauges()
{
    struct Gauge
    {
        int timer;
        uint maxValue;
        void (PrgSingleStart::*changed)(int, int);
    };
    // The order must match m_status.entryGauges, which the iterator below walks in step with this
    // list.
    const Gauge gauges[] = {
        {StartEntryTimer, startEditTime(), &PrgSingleStart::timerStartGaugeChanged},
        {LapEntryTimer, lapEditTime(), &PrgSingleStart::timerLapGaugeChanged},
        {StopEntryTimer, stopEditTime(), &PrgSingleStart::timerStopGaugeChanged},
    };
    auto shown = std::begin(m_status.entryGauges);
    for (const Gauge& gauge : gauges) {
        auto& last = *shown++;
        const int remaining = softwareTimerCount(gauge.timer);
        // Only the remaining count decides whether to send; the maximum goes along with it but is
        // not compared.
        if (last == remaining)
            continue;
        last = remaining;
        const auto changed = gauge.changed;
        emit(this->*changed)(remaining, int(gauge.maxValue));
    }
}

void PrgSingleStart::showStartLight()
{
    if (const StartLight* light = race()->sema())
        StartLightLamps::publish(*this, m_startLightLamps.read(*light));
}

// --- The running time ---

void PrgSingleStart::showRunningTime(uint /*slot*/)
{
    // Counted before the checks, so it also rises for calls that show nothing.
    ++m_runningTimeRefreshes;
    RunningRace* open = race();
    StopThread* stop = stopThread();
    if (!open || !stop || !open->runningTimeFlag())
        return;
    // Taken before the lock, so waiting for the mutex does not add to the time shown.
    const qint64 now = DateTime::getDateTime();
    boost::optional<qint64> elapsed;
    {
        // Keeps the start, the base time and the last lap of one athlete together while they are
        // read. It is released before the signal is sent.
        QMutexLocker lock(stop->athleteMutex());
        const Entities::EntityPtr<Entities::Event> start = stop->startEvent();
        if (!start || !start->Ticks())
            return;
        const qint64 startTicks = *start->Ticks();
        switch (effectiveDisplayMode()) {
        case Qiv3Enum::SHOW_MANCHE:
        case Qiv3Enum::SHOW_FORERUNNER:
            elapsed = now - startTicks;
            break;
        case Qiv3Enum::SHOW_TOTAL:
            // The base time is added to the current run, and a missing one counts as 0. With now
            // 1500, start 1000 and base 600 the total is 1100.
            elapsed = now + stop->startBaseTime().value_or(0) - startTicks;
            break;
        case Qiv3Enum::SHOW_LAP: {
            const Entities::EntityPtr<Entities::Event> lap = stop->lastLapEvent();
            // A lap runs from the last lap event, or from the start while there is none with a
            // time.
            elapsed = now - (lap && lap->Ticks() ? *lap->Ticks() : startTicks);
            break;
        }
        // Other display modes leave the time unset, and nothing is sent.
        default:
            break;
        }
    }
    if (!elapsed)
        return;
    // Whole days go into a text of their own, by integer division: two and a half days give "2",
    // and less than one day gives an empty text.
    const qint64 days = *elapsed / DateTime::QH24;
    const QString dateText = days != 0 ? QString::number(days) : QString();
    emit stopTimeChanged(DateTime::displayTime(qlonglong(*elapsed), StopTimeFormat, open->isOnlySeconds()),
                         dateText);
}


// --- What the screen asks beyond its keys ---

// --- Leaving the screen ---

bool PrgSingleStart::requestQuit()
{
    // A refusal leaves the program untouched. The menu key comes through here too, so both ways
    // out ask the same question.
    if (!checkQuit())
        return false;
    quitProgram();
    return true;
}

// An open keypad entry alone is not enough: its worker must also be in one of the four number edit
// statuses listed. One such worker makes the result true.
bool PrgSingleStart::isReviewOpen() const
{
    for (const SingleStartWorker* worker : workersInCreationOrder()) {
        if (!worker || !worker->isKeypadEntryOpen())
            continue;
        switch (worker->uiStatus()) {
        case SIEnum::STATUS_START_NUMBER_EDIT:
        case SIEnum::STATUS_START_NUMBER_EVENT_NO_NUMBER_EDIT:
        case SIEnum::STATUS_LAP_NUMBER_EDIT:
        case SIEnum::STATUS_STOP_NUMBER_EDIT:
            return true;
        default:
            break;
        }
    }
    return false;
}

// --- The edit menu ---

bool PrgSingleStart::requestEditMenu()
{
    // Opening the editor needs the same consent as leaving the program.
    if (!checkQuit())
        return false;
    enterInEditMenu();
    emit softKeysChanged();
    return true;
}

void PrgSingleStart::leaveEditMenu()
{
    // Comes first, because takeNumberInEdit hands out the typed number only while this flag is
    // set; from here on impulses no longer receive it.
    setIsInEdit(false);
    onQuitFromSettings();
    RunningRace* open = race();
    // Events may have changed in the editor, so the ranking is redone on the way out, if the race
    // has one.
    if (RankingsListModelEx* ranking = open ? open->realTimeRankingModel() : nullptr)
        ranking->redoRanking(true);
    emit softKeysChanged();
}

// --- The labels of the keys ---

QStringList PrgSingleStart::softKeyTexts() const
{
    // The list has five places, and each branch adds exactly one text. A key without a use gets an
    // empty one, since leaving it out would shift the labels after it.
    const bool isLapEnabled = m_lapThread && m_lapThread->editStatus() == SIEnum::LAP_EDIT_ENABLED;
    RunningRace* open = race();
    QStringList texts;
    texts << tr("Edit events");
    switch (autoSkip()) {
    case SIEnum::SKIP_AUTO:
        texts << tr("Autoskip");
        break;
    case SIEnum::SKIP_SEMIAUTO:
        texts << tr("Semi-autoskip");
        break;
    case SIEnum::SKIP_ALL:
        texts << tr("Skip all");
        break;
    default:
        texts << tr("No autoskip");
        break;
    }
    if (isLapEnabled)
        texts << tr("Skipped lap");
    else if (m_startThread && open && !open->isGroupMode())
        texts << tr("Category");
    else
        texts << QString();
    // Follows the F4 case of handleFunctionKey: no label in fast edit, then the lap area, then the
    // start light, provided the race has one.
    if (isFastEditActive())
        texts << QString();
    else if (isLapEnabled)
        texts << tr("Lap DNF");
    else if (open && open->sema())
        texts << tr("Start light");
    else
        texts << QString();
    if (!isFastEditActive() && isLapEnabled)
        texts << (lapMode() == SIEnum::LAP_MODE_MANUAL ? tr("Laps: manual") : tr("Laps: auto"));
    else
        texts << QString();
    return texts;
}

// Six texts in the order A to F, matching handleAreaKey. The caller passes the state of Alt, so it
// has to ask again when Alt changes.
QStringList PrgSingleStart::sideKeyTexts(bool altPressed) const
{
    // E has no use of the program's: the screen gives it one of its own.
    return {tr("START"),
            tr("LAP"),
            tr("STOP"),
            altPressed ? tr("DNS") : tr("Skip START"),
            QString(),
            altPressed ? tr("DNF") : tr("Skip STOP")};
}

// --- The category box ---

QVariantMap PrgSingleStart::categoryChoices(uint run) const
{
    // The map is empty without a race or its groups. Otherwise each key is the number to type, one
    // above the group's index: index 0 is offered as "1". The map sorts its keys as text, so "10"
    // comes before "2".
    QVariantMap choices;
    RunningRace* open = race();
    const GroupsListModelEx* groups = open ? open->groupsModel() : nullptr;
    if (!groups)
        return choices;
    const int count = groups->count(run);
    for (int index = 0; index < count; ++index)
        choices.insert(QString::number(index + 1), groups->getGroupName(run, uint(index)));
    return choices;
}

// The text is passed by reference to whichever dialog is used, and that dialog's result is
// returned unchanged.
int PrgSingleStart::askCategory(const QString& title, QString& text, const QStringList& softKeys,
                                const QVariantMap& choices)
{
    constexpr int MaxDigits = 3;
    const std::shared_ptr<const ApplicationHooks> application = hooks();
    // The application's own dialog is preferred because it can offer the groups; the fallback asks
    // for the same digits but is not given the choices.
    if (application && application->askWithChoices)
        return application->askWithChoices(title, text, softKeys, Qt::ImhDigitsOnly, MaxDigits, choices);
    return EventsListModelEx::askInput(title, text, softKeys, Qt::ImhDigitsOnly, MaxDigits, QString());
}

} // namespace Kx::Qiv3::UI

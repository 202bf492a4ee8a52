/*
 * Queues commands for the display boards, one queue per board set, and runs them through the page
 * functions of the board lines. A command passes the athlete lock, is merged with what already
 * waits and is then executed on the thread that queued it; a pool task per board set runs the same
 * executor whenever the set is woken. A command with a hold time stops the draining, and the rest
 * stays queued until a later command or wake finds the hold timer no longer running. Each set's
 * recursive mutex guards its queue and its current and locked commands, while separate mutexes
 * guard the wake flag, the active pages and the record of calls. The tasks start last in the
 * constructor and must have ended before the object goes.
 */
#include "displayboard/runningdisplayboard.h"

#include "core/raceparameters.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "displayboard/displayboardslistmodelex.h"
#include "displayboard/logcategories.h"
#include "displayboard/runningboardset.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

namespace Kx::Qiv3::UI {

using Command = DisplayboardCommand;

namespace {

// Shared by all instances and reached only through the atomic load and store functions; a plain
// read next to a store from another thread would be a data race.
std::shared_ptr<const RunningDisplayboard::HoldTimers> installedHoldTimers;

// Hands out a reference of its own, so the timers stay alive for the caller even if another set is
// installed meanwhile. It is null as long as none is installed, and each caller tests for that.
std::shared_ptr<const RunningDisplayboard::HoldTimers> holdTimers()
{
    return std::atomic_load(&installedHoldTimers);
}

bool isDualLaneOrJudgedProgram(int programType)
{
    // Their time commands come in groups that belong together: a backlog is
    // not worked off faster.
    return programType >= RaceParameters::ParallelSlalomProgram && programType <= RaceParameters::DualTimerProgram;
}

bool isSingleStartProgram(int programType)
{
    return programType == RaceParameters::SingleStartProgram || programType == RaceParameters::GroupStartProgram;
}

// An unset filter lets every value through.
bool matches(const boost::optional<uint>& filter, uint value)
{
    return !filter || *filter == value;
}

// Once the filter is set, an unset value does not match: a filter for bib 5 passes over a command
// that has no bib.
bool matches(const boost::optional<uint>& filter, const boost::optional<uint>& value)
{
    return !filter || value == filter;
}

} // namespace

void RunningDisplayboard::setHoldTimers(std::shared_ptr<const HoldTimers> timers)
{
    // A call already under way on another thread finishes with the old timers, which go when its
    // reference does. With null installed no hold is ever kept, and a backlog runs straight
    // through.
    std::atomic_store(&installedHoldTimers, std::move(timers));
}

RunningDisplayboard::RunningDisplayboard(RunningRace* race, QObject* parent)
    : AvailableDisplayboards(race, parent), m_boardSets(std::make_unique<std::array<BoardSet, BoardSetCount>>())
{
    buildBdispFunctions();
    for (uint index = 0; index < uint(BoardSetCount); ++index) {
        BoardSet& set = boardSet(index);
        set.queue.clear();
        set.currentCommand.reset();
        // CLEAR stands for nothing being shown, so the first running-time start is not taken for a
        // repeat and no lap time seems to be held.
        set.currentCommand.code = Command::CLEAR;
        resetBoard(int(index));
    }
    // Comes last because the tasks use the board sets from another thread as soon as they are
    // woken.
    startExecuteCommandsThread();
}

RunningDisplayboard::~RunningDisplayboard()
{
    stopRefreshes();
    // Waits for the tasks to end. They use this object and its board sets, so no member may be
    // destroyed before.
    stopExecuteCommandsThreads();
}

// The index is not checked here: callers test isBoardSet first or count up to BoardSetCount. The
// const method still gives out a modifiable set, since the constness does not reach through the
// pointer.
RunningDisplayboard::BoardSet& RunningDisplayboard::boardSet(uint index) const
{
    return (*m_boardSets)[index];
}

// --- Settings ---

void RunningDisplayboard::setPauseScroll(uint seconds)
{
    storeSeconds(m_pauseScrollHundredths, seconds);
}

void RunningDisplayboard::setPauseScrollHundredths(uint hundredths)
{
    // Relaxed order is enough because the value stands alone and no other data is published with
    // it.
    m_pauseScrollHundredths.store(hundredths, std::memory_order_relaxed);
}

void RunningDisplayboard::setSpotOnOff(bool on)
{
    // Test and change are one step, so of two threads that switch to the same state only one sends
    // the frame and the signal.
    if (m_spotOnOff.exchange(on) == on)
        return;
    QByteArray frame;
    // Five bytes with no terminating zero, as the array is built from single characters; sizeof
    // therefore gives exactly the length to send.
    const char command[] = {'\x1B', ' ', 'P', '0', on ? '1' : '0'};
    sendBoardFrame(frame, int(sizeof command), command, true);
    emit spotOnOffChanged();
}

void RunningDisplayboard::setIsCleared(bool value)
{
    if (m_isCleared.exchange(value) != value)
        emit isClearedChanged();
}

// Board set 0 answers for the whole displayboard; a lock on another set alone does not show here.
bool RunningDisplayboard::isLocked() const
{
    const boost::optional<uint> bib = lockedCommand(0).bibNumber;
    return bib && *bib != 0;
}

// --- Commands and queues ---

void RunningDisplayboard::sendCommand(int boardSet, uint code, const boost::optional<uint>& bibNumber, uint run,
                                      uint logicalChannel, uint displayMode, const boost::optional<uint>& stopHold,
                                      const boost::optional<uint>& lapHold,
                                      const boost::optional<qint64>& programState, bool programFlag)
{
    {
        // Recorded before the board set is checked, so even a command for an invalid set is
        // listed. The block releases m_mutex before queueCommand takes the set's mutex, so neither
        // lock is awaited here while the other is held.
        QMutexLocker lock(&m_mutex);
        m_sentCommands.add(BoardCommand{boardSet, code, bibNumber, run, logicalChannel, displayMode, stopHold,
                                             lapHold, programState, programFlag});
    }
    if (!isBoardSet(boardSet))
        return;
    queueCommand(uint(boardSet), code, bibNumber, run, logicalChannel, displayMode, stopHold, lapHold, boost::none,
                 boost::none, boost::none, boost::none, programState, programFlag);
}

void RunningDisplayboard::queueCommand(uint boardIndex, uint code, const boost::optional<uint>& bibNumber, uint run,
                                       uint logicalChannel, uint displayMode, const boost::optional<uint>& stopHold,
                                       const boost::optional<uint>& lapHold, const boost::optional<uint>& status1,
                                       const boost::optional<uint>& status2,
                                       const boost::optional<uint>& bibNumber1,
                                       const boost::optional<uint>& bibNumber2,
                                       const boost::optional<qint64>& programState, bool programFlag)
{
    if (!isBoardSet(int(boardIndex)))
        return;
    auto command = DisplayboardCommandPtr::create();
    BoardSet& set = boardSet(boardIndex);
    QMutexLocker lock(&set.mutex);
    if (isCleared() || isClosing())
        return;
    // The finish channel takes the stop hold, every other channel the lap hold. With a stop hold
    // of 500 and a lap hold of 200, a lap time is held for 200.
    const boost::optional<uint>& hold = logicalChannel == Qiv3Enum::QSTOP ? stopHold : lapHold;
    if (!passesLock(set, bibNumber, run))
        return;
    command->code = code;
    command->bibNumber = bibNumber;
    command->logicalChannel = logicalChannel;
    command->run = run;
    command->displayMode = displayMode;
    command->holdTime = hold;
    command->boardIndex = boardIndex;
    command->status1 = status1;
    command->status2 = status2;
    command->bibNumber1 = bibNumber1;
    command->bibNumber2 = bibNumber2;
    command->programState = programState;
    command->programFlag = programFlag;
    command->boardType = Command::BOARD_TYPE_NOT_SET;
    // A refused command is a running-time start that is already showing; nothing was queued, so
    // there is nothing to run.
    if (!enqueue(set, boardIndex, command))
        return;
    // A held time is followed by a SHOW_TIME_HALF copy with half the hold, rounded down: 501 gives
    // 250. A hold of 1 gives 0, which the executor treats as no hold. The first command keeps its
    // full time.
    if (isSecondShowing() && code == Command::SHOW_TIME && hold) {
        auto second = DisplayboardCommandPtr::create(*command);
        second->code = Command::SHOW_TIME_HALF;
        second->holdTime = *hold >> 1;
        enqueue(set, boardIndex, second);
    }
    // Runs with the set's mutex still held, so no other thread can get in between queueing and
    // running. If a hold is counting, the call returns and the command stays in the queue.
    executeCommands(boardIndex);
}

// The caller must hold the set's mutex, as the queue and the current command are both read and
// changed here. Returns false if the command was left out.
bool RunningDisplayboard::enqueue(BoardSet& set, uint boardIndex, const DisplayboardCommandPtr& command)
{
    if (Command::isTimeFamily(command->code) && command->logicalChannel == Qiv3Enum::QSTOP)
        mergeFinishTime(set, boardIndex);
    else if (isRepeatedRunningTime(set, *command))
        return false;
    // The group is worked out now, on the queueing thread, and travels with the command; the
    // executor does not look it up again.
    command->groupIndex = groupOf(*command);
    set.queue.push(command);
    return true;
}

bool RunningDisplayboard::passesLock(const BoardSet& set, const boost::optional<uint>& bibNumber, uint run) const
{
    const DisplayboardCommand& locked = set.lockedCommand;
    if (!locked.bibNumber || *locked.bibNumber == 0)
        return true;
    // Under this program a lock lets nothing through, not even commands for the locked athlete.
    if (raceProgramType() == RaceParameters::SimpleStopwatchProgram)
        return false;
    // Bib and run must both agree. Locked on bib 12 in run 2, the set refuses bib 12 in run 1 and
    // also any command without a bib.
    return bibNumber == locked.bibNumber && run == locked.run;
}

// A finish time makes the lap times still waiting pointless, and cuts short
// a lap time being held.
void RunningDisplayboard::mergeFinishTime(BoardSet& set, uint boardIndex)
{
    const auto isLapTime = [](const DisplayboardCommand& command) {
        return Command::isTimeFamily(command.code) && command.logicalChannel != Qiv3Enum::QSTOP;
    };
    // Finish times already waiting stay, so the half-hold copy of a finish time does not push out
    // the one queued just before it.
    set.queue.removeIf(isLapTime);
    if (!isLapTime(set.currentCommand))
        return;
    set.currentCommand.reset();
    set.currentCommand.code = Command::CLEAR;
    // With the timer left running, the executeCommands call at the end of queueCommand would
    // return at once and the finish time would wait out the lap time's hold.
    stopHoldTimer(boardIndex);
}

// The start is a repeat only if nothing waits in the queue. A waiting command may replace what is
// shown, and the start is then needed again after it.
bool RunningDisplayboard::isRepeatedRunningTime(const BoardSet& set, const DisplayboardCommand& command) const
{
    const DisplayboardCommand& current = set.currentCommand;
    return isSingleStartProgram(raceProgramType()) && command.code == Command::START_RUNNING_TIME
           && current.code == Command::START_RUNNING_TIME && current.bibNumber == command.bibNumber
           && current.run == command.run && set.queue.isEmpty();
}

boost::optional<uint> RunningDisplayboard::groupOf(const DisplayboardCommand& command) const
{
    const bool showsAthlete = Command::isTimeFamily(command.code) || command.code == Command::SHOW_ATHLETE
                              || command.code == Command::START_RUNNING_TIME;
    // Without an athlete, or for a command that shows none, there is no group to give. Ruling out
    // bib 0 here also keeps the subtraction below from wrapping around.
    if (!command.bibNumber || *command.bibNumber == 0 || !showsAthlete)
        return boost::none;
    const RunningRace* open = race();
    const GroupsListModelEx* groups = open ? open->groupsModel() : nullptr;
    if (!groups || !groups->exist(command.run))
        return boost::none;
    // In this mode the bib field carries a group number counted from 1, so 3 gives group index 2.
    if (command.displayMode == Qiv3Enum::SHOW_GROUP)
        return *command.bibNumber - 1;
    return groups->getGroup(*command.bibNumber, command.run);
}

// Called by producers and by the set's task alike. The mutex is held while the pages run, so two
// threads never work on the same set's queue at once, and a slow page delays whoever queues for
// that set.
void RunningDisplayboard::executeCommands(uint boardIndex)
{
    if (!isBoardSet(int(boardIndex)))
        return;
    BoardSet& set = boardSet(boardIndex);
    QMutexLocker lock(&set.mutex);
    const int size = set.queue.size();
    if (size == 0)
        return;
    // Commands before this position are not shown. They are removed together with the first
    // command that runs, or all at once if nothing is left to run.
    int first = firstCommandToRun(set, size);
    if (first >= size) {
        // Every waiting command is superseded: none is left behind for
        // later, where it would keep the queue from ever being empty.
        set.queue.remove(0, size);
        return;
    }
    // Counted before the first command is taken out, so it is included in the number.
    const int times = countTimes(set, first);
    while (first < set.queue.size()) {
        // Returns without removing anything. What may be passed over is judged again on the next
        // call, when more commands may be waiting.
        if (isHoldTimerRunning(boardIndex))
            return;
        const DisplayboardCommandPtr command = set.queue.at(first);
        const bool isHeld = command->holdTime && *command->holdTime != 0;
        // Loaded before the pages run, so the time they take to send counts towards the hold.
        if (isHeld)
            loadHoldTimer(boardIndex, *command->holdTime);
        runPages(*command);
        // The two ranking commands leave the current command as it was, so the lock-step tests on
        // it, such as that for a repeated start, still see the command before them.
        if (command->code != Command::SCROLL_RANKING && command->code != Command::REFRESH_RANKING)
            set.currentCommand = *command;
        // Whatever a page did, the command has been shown: left at the head
        // it would run again, and fail again, at every later wake.
        set.queue.remove(0, first + 1);
        if (isHeld) {
            // More than three waiting times, this one included, shorten the hold so that the
            // boards catch up. With four waiting and 290 left on the timer, 145 is loaded.
            if (times > 3)
                halveHoldTimer(boardIndex, *command->holdTime);
            return;
        }
        // Passing over applies only to the start of a call; from here on the commands run one
        // after another in queue order.
        first = 0;
    }
}

// The running-time commands that a later one makes pointless are passed
// over: a start and its stop both waiting show nothing worth seeing.
int RunningDisplayboard::firstCommandToRun(const BoardSet& set, int size) const
{
    const DisplayboardCommandPtr first = set.queue.at(0);
    const DisplayboardCommandPtr second = set.queue.at(1);
    // The second command is tested first because a queue of one has nothing at position 1.
    const bool startThenStop = second && first->code == Command::START_RUNNING_TIME
                               && second->code == Command::STOP_RUNNING_TIME;
    // Something else follows, so the pair itself need not be seen: start, stop, time gives 2 and
    // the time runs first. If the first two are not a start and its stop, only the first is passed
    // over.
    if (size >= 3 && Command::isRunningTimePair(first->code))
        return startThenStop ? 2 : 1;
    // Position 2 is past the end, which tells the executor to drop both.
    if (size == 2 && startThenStop)
        return 2;
    // The running time on show is about to be replaced by the command behind the stop, so the stop
    // is passed over.
    if (size == 2 && first->code == Command::STOP_RUNNING_TIME
        && set.currentCommand.code == Command::START_RUNNING_TIME)
        return 1;
    return 0;
}

int RunningDisplayboard::countTimes(const BoardSet& set, int first) const
{
    // Zero keeps the executor's backlog test from ever passing, so these programs keep their full
    // holds.
    if (isDualLaneOrJudgedProgram(raceProgramType()))
        return 0;
    int times = 0;
    for (int position = first; position < set.queue.size(); ++position) {
        const DisplayboardCommandPtr command = set.queue.at(position);
        if (command && Command::isTimeFamily(command->code))
            ++times;
    }
    return times;
}

void RunningDisplayboard::runPages(const DisplayboardCommand& command)
{
    runTickPage(command);
    runActivePages(command);
}

void RunningDisplayboard::runActivePages(const DisplayboardCommand& command)
{
    // Works on a copy, so m_activePagesMutex is not held while the pages run and a page may itself
    // ask for the active pages.
    const DisplayFunctionMap pages = activeBdispFunctions();
    for (auto page = pages.cbegin(); page != pages.cend(); ++page)
        runPage(page.value(), command, page.key());
}

// The running-time tick of the serial lines passes every command of a
// board set first, the clears included.
void RunningDisplayboard::runTickPage(const DisplayboardCommand& command)
{
    runPage([this](DisplayboardCommand tick, uint line) { return pageTick(tick, line); }, command, 0);
}

void RunningDisplayboard::runPage(const DisplayFunction& page, const DisplayboardCommand& command, uint line)
{
    // One board's page that fails leaves the other boards served.
    try {
        page(command, line);
    } catch (const std::exception& failure) {
        qCCritical(lcDisplayBoard) << "Displayboard page of line" << line << "failed on command" << command.code
                                   << ":" << failure.what();
    } catch (...) {
        qCCritical(lcDisplayBoard) << "Displayboard page of line" << line << "failed on command" << command.code;
    }
}

// Empties only what waits. The current command stays, and so does a hold that is counting for it.
void RunningDisplayboard::clearCommands(int boardSet)
{
    {
        QMutexLocker lock(&m_mutex);
        m_clearedQueues.add(boardSet);
    }
    if (!isBoardSet(boardSet))
        return;
    BoardSet& set = this->boardSet(uint(boardSet));
    QMutexLocker lock(&set.mutex);
    set.queue.clear();
}

void RunningDisplayboard::dropQueuedCommands(int boardSet, uint code)
{
    {
        QMutexLocker lock(&m_mutex);
        m_droppedCommands.add({boardSet, code});
    }
    if (!isBoardSet(boardSet))
        return;
    BoardSet& set = this->boardSet(uint(boardSet));
    QMutexLocker lock(&set.mutex);
    // A command with this code that is already on show is not affected.
    set.queue.removeIf([code](const DisplayboardCommand& command) { return command.code == code; });
}

// True does not mean that the boards are idle: a held command leaves the queue as soon as its
// pages have run, while its hold goes on counting.
bool RunningDisplayboard::isQueueEmpty(int boardSet) const
{
    if (!isBoardSet(boardSet))
        return true;
    const BoardSet& set = this->boardSet(uint(boardSet));
    QMutexLocker lock(&set.mutex);
    return set.queue.isEmpty();
}

void RunningDisplayboard::wakeBoard(int boardSet)
{
    if (!isBoardSet(boardSet))
        return;
    BoardSet& set = this->boardSet(uint(boardSet));
    // Uses the wait mutex rather than the set's own, so a wake does not have to wait for running
    // pages and can come from code that holds the set. Setting the flag under it means the task
    // cannot miss a wake between its test and its wait.
    QMutexLocker lock(&set.waitMutex);
    set.isWakePending = true;
    set.wait.wakeAll();
}

void RunningDisplayboard::removeCommands(const boost::optional<uint>& bibNumber, const boost::optional<uint>& run,
                                         const boost::optional<uint>& logicalChannel, bool stopHold)
{
    {
        QMutexLocker lock(&m_mutex);
        m_removedCommands.add(AthleteCommands{bibNumber, run, logicalChannel, stopHold});
    }
    // The filters are combined, and an unset one lets everything through; with none set, every
    // queue is emptied.
    const auto isMatching = [&](const DisplayboardCommand& command) {
        return matches(bibNumber, command.bibNumber) && matches(run, command.run)
               && matches(logicalChannel, command.logicalChannel);
    };
    for (uint index = 0; index < uint(BoardSetCount); ++index) {
        BoardSet& set = boardSet(index);
        QMutexLocker lock(&set.mutex);
        set.queue.removeIf(isMatching);
        // Done after the removal, so the woken task no longer finds the removed commands. The
        // current command itself is not reset.
        if (stopHold && isMatching(set.currentCommand))
            endHold(index);
    }
}

void RunningDisplayboard::removeEventCommands(uint bibNumber, uint run, uint logicalChannel)
{
    {
        QMutexLocker lock(&m_mutex);
        m_removedEventCommands.add(EventCommands{bibNumber, run, logicalChannel});
    }
    // Bib 0 names no athlete: the call is recorded, but queues and holds stay as they are.
    if (bibNumber == 0)
        return;
    const auto isOfEvent = [&](const DisplayboardCommand& command) {
        // Here all three values must agree, unlike the open filters of removeCommands; a command
        // without a bib never matches.
        return command.bibNumber == bibNumber && command.run == run && command.logicalChannel == logicalChannel;
    };
    for (uint index = 0; index < uint(BoardSetCount); ++index) {
        BoardSet& set = boardSet(index);
        QMutexLocker lock(&set.mutex);
        if (set.queue.isEmpty()) {
            stopHoldTimer(index);
            return;
        }
        set.queue.removeIf(isOfEvent);
        if (isOfEvent(set.currentCommand))
            endHold(index);
    }
}

DisplayboardCommand RunningDisplayboard::currentCommand(int boardSet) const
{
    if (!isBoardSet(boardSet))
        return {};
    const BoardSet& set = this->boardSet(uint(boardSet));
    QMutexLocker lock(&set.mutex);
    return set.currentCommand;
}

// Changes only what later commands are compared with. No page runs, and the queue and the hold
// timer are left alone.
void RunningDisplayboard::setCurrentCommand(int boardSet, const DisplayboardCommand& command)
{
    if (!isBoardSet(boardSet))
        return;
    BoardSet& set = this->boardSet(uint(boardSet));
    QMutexLocker lock(&set.mutex);
    set.currentCommand = command;
}

// The mutex belongs to this object and must not be used after it. Null for an index that is no
// board set.
QMutex* RunningDisplayboard::boardSetMutex(int boardSet) const
{
    return isBoardSet(boardSet) ? &this->boardSet(uint(boardSet)).mutex : nullptr;
}

// BoardSetCount as index means all sets, locked in rising order; any other way round could
// deadlock with replaceActiveBdispFunctions. An index outside the range locks nothing.
void RunningDisplayboard::lockQueues(int index)
{
    for (int set = 0; set < BoardSetCount; ++set) {
        if (index == set || index == BoardSetCount)
            boardSet(uint(set)).mutex.lock();
    }
}

// Must be called by the thread that locked, with the same index, once for each lockQueues call,
// because the mutexes are recursive.
void RunningDisplayboard::unlockQueues(int index)
{
    for (int set = BoardSetCount - 1; set >= 0; --set) {
        if (index == set || index == BoardSetCount)
            boardSet(uint(set)).mutex.unlock();
    }
}

QVector<DisplayboardCommandPtr> RunningDisplayboard::queuedCommands(int boardSet) const
{
    if (!isBoardSet(boardSet))
        return {};
    const BoardSet& set = this->boardSet(uint(boardSet));
    QMutexLocker lock(&set.mutex);
    return set.queue.toArray();
}

DisplayboardCommand RunningDisplayboard::lockedCommand(int boardSet) const
{
    if (!isBoardSet(boardSet))
        return {};
    const BoardSet& set = this->boardSet(uint(boardSet));
    QMutexLocker lock(&set.mutex);
    return set.lockedCommand;
}

void RunningDisplayboard::setLockedCommand(int boardSet, const DisplayboardCommand& command)
{
    if (!isBoardSet(boardSet))
        return;
    const bool wasLocked = isLocked();
    {
        BoardSet& set = this->boardSet(uint(boardSet));
        QMutexLocker lock(&set.mutex);
        set.lockedCommand = command;
        if (!command.bibNumber)
            set.secondCommand.reset();
    }
    // Compared and emitted after the set's mutex is released, so receivers do not run under it. As
    // isLocked looks at set 0, a change on another set gives no signal.
    if (isLocked() != wasLocked)
        emit isDisplayboardLockedChanged();
}

// Lists what was asked for rather than what was shown: commands refused by a lock or for an
// invalid set are in it too.
QVector<RunningDisplayboard::BoardCommand> RunningDisplayboard::sentCommands() const
{
    QMutexLocker lock(&m_mutex);
    return m_sentCommands.toVector();
}

QVector<int> RunningDisplayboard::clearedQueues() const
{
    QMutexLocker lock(&m_mutex);
    return m_clearedQueues.toVector();
}

QVector<QPair<int, uint>> RunningDisplayboard::droppedCommands() const
{
    QMutexLocker lock(&m_mutex);
    return m_droppedCommands.toVector();
}

QVector<RunningDisplayboard::AthleteCommands> RunningDisplayboard::removedCommands() const
{
    QMutexLocker lock(&m_mutex);
    return m_removedCommands.toVector();
}

QVector<bool> RunningDisplayboard::selectedDisplayboardChecks() const
{
    QMutexLocker lock(&m_mutex);
    return m_selectedDisplayboardChecks.toVector();
}

QVector<RunningDisplayboard::EventCommands> RunningDisplayboard::removedEventCommands() const
{
    QMutexLocker lock(&m_mutex);
    return m_removedEventCommands.toVector();
}

// --- Execution tasks ---

void RunningDisplayboard::startExecuteCommandsThread()
{
    // Has to come before the tasks are started, or they would read an old stop mark and leave at
    // once.
    m_stopExecution.store(false);
    for (uint index = 0; index < uint(BoardSetCount); ++index) {
        // Each task occupies a thread of the global pool until the stop mark is set, as it mostly
        // sleeps there waiting for a wake.
        boardSet(index).task =
            QtConcurrent::run(QThreadPool::globalInstance(), [this, index] { executeCommandsByThread(index); });
    }
}

void RunningDisplayboard::executeCommandsByThread(uint boardIndex)
{
    // The pool's thread goes back to the pool under its own name.
    const QString poolName = QThread::currentThread()->objectName();
    Utils::setCurrentThreadName(QStringLiteral("ExecuteCommandsByThread%1").arg(boardIndex));
    BoardSet& set = boardSet(boardIndex);
    // The flag is cleared before the executor runs, so a wake that arrives during the run gives
    // one more turn. Several such wakes become a single turn, which is enough because a turn
    // drains the queue up to the next hold. The wait mutex is released first; otherwise a thread
    // holding the set and calling wakeBoard could deadlock with this one.
    forever {
        {
            QMutexLocker lock(&set.waitMutex);
            while (!set.isWakePending && !m_stopExecution.load())
                set.wait.wait(&set.waitMutex);
            set.isWakePending = false;
        }
        if (m_stopExecution.load())
            break;
        try {
            executeCommands(boardIndex);
        } catch (const std::exception& failure) {
            qCCritical(lcDisplayBoard).noquote()
                << "****Exception**** RunningDisplayboard::startExecuteCommandsThread: " << failure.what()
                << ", file " << __FILE__ << " line " << __LINE__;
        }
    }
    // A Qt database connection belongs to the thread that opened it, so it is removed here, before
    // the thread returns to the pool.
    Dal_QxORM::removeDatabaseByThread();
    Utils::setCurrentThreadName(poolName);
}

void RunningDisplayboard::stopExecuteCommandsThreads()
{
    m_stopExecution.store(true);
    for (uint index = 0; index < uint(BoardSetCount); ++index) {
        BoardSet& set = boardSet(index);
        // Taken after the stop mark is set: the task either sees the mark in its test or is
        // already waiting and gets the wake.
        QMutexLocker lock(&set.waitMutex);
        set.wait.wakeAll();
    }
    for (uint index = 0; index < uint(BoardSetCount); ++index) {
        QFuture<void>& task = boardSet(index).task;
        while (!task.isFinished()) {
            // Events are handled while waiting, so a task that depends on this thread's event loop
            // can still finish. Slots may therefore run during the destructor.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            QThread::msleep(10);
        }
    }
}

// --- Hold timers ---

// A stopped timer never runs out, so nothing else would show what waits
// behind the hold until the next command comes.
void RunningDisplayboard::endHold(uint boardIndex)
{
    stopHoldTimer(boardIndex);
    // The wake has to follow the stop: the other way round, the task could find the hold still
    // running, return and leave the queue waiting.
    wakeBoard(int(boardIndex));
}

void RunningDisplayboard::loadHoldTimer(uint boardIndex, uint count) const
{
    if (const auto timers = holdTimers())
        timers->load(boardIndex, count);
}

// The hold just loaded may already have run out meanwhile: a timer that is
// no longer counting is left alone rather than loaded with half of its stop
// mark.
void RunningDisplayboard::halveHoldTimer(uint boardIndex, uint loaded) const
{
    // One reference serves all the calls below, so they speak to the same timers even if others
    // are installed in between.
    const auto timers = holdTimers();
    if (!timers)
        return;
    const uint remaining = timers->remaining(boardIndex);
    // With 300 loaded and 280 remaining, 140 is loaded. A value of 0 or above 300 is not a count
    // of this hold.
    if (remaining != 0 && remaining <= loaded && timers->isRunning(boardIndex))
        timers->load(boardIndex, remaining / 2);
}

// Without installed timers nothing counts as held, and the executor goes on to the next command.
bool RunningDisplayboard::isHoldTimerRunning(uint boardIndex) const
{
    const auto timers = holdTimers();
    return timers && timers->isRunning(boardIndex);
}

// A field left blank ends the hold of board set 0, whatever set shows it:
// the set takes its next command at the scheduler's next tick.
void RunningDisplayboard::endChannelHold()
{
    loadHoldTimer(0, 0);
}

// Loads zero instead of stopping the timer, so it still runs out by itself; stopHoldTimer needs a
// separate wake.
void RunningDisplayboard::endBoardSetHold(uint boardSet)
{
    loadHoldTimer(boardSet, 0);
}

void RunningDisplayboard::stopHoldTimer(uint boardIndex) const
{
    if (const auto timers = holdTimers())
        timers->stop(boardIndex);
}

// --- Pages of the board lines ---

DisplayFunctionMap RunningDisplayboard::activeBdispFunctions() const
{
    QMutexLocker lock(&m_activePagesMutex);
    return m_activeBdispFunctions;
}

QVariant RunningDisplayboard::executeBdispFunction(int line, DisplayboardCommand command)
{
    if (line < 0)
        return {};
    // A line without a page gives an empty function, and calling that would throw. The page runs
    // on the caller's thread, outside the set's mutex and without the catch of runPage, so its
    // exceptions reach the caller.
    const DisplayFunction page = activeBdispFunctions().value(uint(line));
    if (!page)
        return {};
    return page(command, uint(line));
}

bool RunningDisplayboard::hasActiveFunction(uint line) const
{
    return activeBdispFunctions().contains(line);
}

QList<uint> RunningDisplayboard::activeLines() const
{
    return activeBdispFunctions().keys();
}

void RunningDisplayboard::replaceActiveBdispFunctions(const DisplayFunctionMap& pages)
{
    // Waits until sets 0 and 1 have finished the commands they are running, so the pages do not
    // change in the middle of one. The order, set mutexes first and page mutex last, is also the
    // executor's.
    QMutexLocker set0(&boardSet(0).mutex);
    QMutexLocker set1(&boardSet(1).mutex);
    QMutexLocker lock(&m_activePagesMutex);
    m_activeBdispFunctions = pages;
}

void RunningDisplayboard::recreateBdispFunctions()
{
    // Built apart and swapped in whole, so no executor sees a half-filled map. Without an open
    // race or a fitting model it stays empty, and every line loses its page.
    DisplayFunctionMap pages;
    RunningRace* open = race();
    auto* boards = open ? qobject_cast<DisplayboardsListModelEx*>(open->displayboardsModel()) : nullptr;
    if (boards) {
        for (const auto& board : boards->rows()) {
            const qint64 line = board->RowIndex();
            if (line < 0 || line >= BoardLineCount)
                continue;
            const auto page = bdispFunctions().constFind(uint(board->DisplayboardIndex()));
            // The negative test is needed because the cast to uint turns -1 into a large number,
            // which is looked up like any other.
            if (board->DisplayboardIndex() < 0 || page == bdispFunctions().cend()) {
                qCWarning(lcDisplayBoard) << "Displayboard line" << line << "shows no page: there is no page"
                                          << board->DisplayboardIndex();
                // If several rows name the same line the last one decides, so an unknown page also
                // removes what an earlier row put there.
                pages.remove(uint(line));
                continue;
            }
            pages.insert(uint(line), page.value());
        }
    }
    replaceActiveBdispFunctions(pages);
    ++m_bdispFunctionRebuilds;
}

// A page that throws answers with an empty value. As text that is an empty string, which equals
// none of the board types asked for.
QVariant RunningDisplayboard::askActivePage(const DisplayFunction& page, uint code, uint argument) const
{
    DisplayboardCommand query;
    query.code = code;
    try {
        return page(query, argument);
    } catch (const std::exception& failure) {
        qCCritical(lcDisplayBoard) << "Displayboard page failed on query" << code << ":" << failure.what();
        return {};
    }
}

void RunningDisplayboard::checkSelectedDisplayboards(bool resetSpeed)
{
    {
        QMutexLocker lock(&m_mutex);
        m_selectedDisplayboardChecks.add(resetSpeed);
        m_rankScroll = RankScroll();
    }
    const DisplayFunctionMap pages = activeBdispFunctions();
    // All pages are reset before the first one is asked for its layout, so no layout is checked
    // next to a page still in its old state.
    for (auto page = pages.cbegin(); page != pages.cend(); ++page)
        askActivePage(page.value(), Command::CHECK_RESET, page.key());
    for (auto page = pages.cbegin(); page != pages.cend(); ++page)
        askActivePage(page.value(), Command::CHECK_LAYOUT, page.key());
    setIsSecondShowing(false);
    // Zeroed before the pages get CHECK_COUNT; done afterwards, it would wipe out whatever they
    // counted.
    m_pageCount.store(0);
    for (const DisplayFunction& page : pages)
        askActivePage(page, Command::CHECK_COUNT, 0);
    m_isTavicor.store(false);
    for (const DisplayFunction& page : pages) {
        const QString type = askActivePage(page, Command::GET_BOARD_TYPE, 0).toString();
        // If the active pages answer with different types, the last one that has a speed of its
        // own decides.
        if (resetSpeed)
            resetSerialSpeedForType(type);
        if (type == QLatin1String("Tavicor"))
            m_isTavicor.store(true);
    }
    m_isReenabled.store(false);
}

void RunningDisplayboard::sendStartClockFrame(const QByteArray& frame)
{
    if (!isTavicor())
        return;
    // sendBoardFrame takes a byte array it may change, so it gets a copy of the caller's.
    QByteArray bytes = frame;
    sendBoardFrame(bytes, 0, nullptr, true);
}

// Asks the active pages anew on every call, stopping at the first that answers with the type, so
// the result follows the pages without anything stored.
bool RunningDisplayboard::hasBoardType(const QString& type) const
{
    const DisplayFunctionMap pages = activeBdispFunctions();
    for (const DisplayFunction& page : pages) {
        if (askActivePage(page, Command::GET_BOARD_TYPE, 0).toString() == type)
            return true;
    }
    return false;
}

bool RunningDisplayboard::hasAlge() const
{
    return hasBoardType(QStringLiteral("ALGE"));
}

bool RunningDisplayboard::hasOSM6() const
{
    return hasBoardType(QStringLiteral("OSM6"));
}

// A type not named here leaves the speed as it is.
void RunningDisplayboard::resetSerialSpeedForType(const QString& boardType)
{
    if (boardType == QLatin1String("ALGE"))
        setSerialSpeed(SerialEnum::SER_SPEED_2400);
    else if (boardType == QLatin1String("OSM6"))
        setSerialSpeed(SerialEnum::SER_SPEED_9600);
}

// Blocks the calling thread for at least 600 ms. The pauses separate the mode change from the
// speed setting and that from whatever is sent next.
void RunningDisplayboard::autoConfig()
{
    tab_autocfg_mode(0);
    QThread::msleep(100);
    tab_autocfg_setspeed();
    QThread::msleep(500);
}

// --- Athletes the boards hold ---

RunningDisplayboard::BoardAthlete RunningDisplayboard::slotAthlete(uint slot)
{
    // Bib and run are read under one lock, so they belong together. Bib 0 becomes no bib, but the
    // run is still given.
    QMutexLocker board(&boardMutex());
    const BoardPageState& state = boardPageState(slot);
    if (state.bibNumber == 0)
        return BoardAthlete{boost::none, state.run};
    return BoardAthlete{state.bibNumber, state.run};
}

bool RunningDisplayboard::getRunningTime(uint slot, qint64* ticks)
{
    if (!slotAthlete(slot).bibNumber)
        return false;
    qint64 time = 0;
    getRunningTime(slot, &time, nullptr, nullptr, nullptr, nullptr, nullptr, true, nullptr, nullptr, nullptr);
    // The caller may pass null to learn only whether the slot holds an athlete.
    if (ticks)
        *ticks = time;
    return true;
}

// A dual-lane program's command goes the way of every other: recorded as
// asked for, then through the board set's queue with its lock and merges.
void RunningDisplayboard::queueCommand(const DisplayboardCommand& command)
{
    // Without a lap hold of its own the command uses its general hold on either channel: a hold of
    // 300 and no lap hold gives 300 for a lap time too.
    const boost::optional<uint> lapHold = command.lapHoldTime ? command.lapHoldTime : command.holdTime;
    {
        QMutexLocker lock(&m_mutex);
        const BoardCommand asked{int(command.boardIndex), command.code,     command.bibNumber,
                                 command.run,            command.logicalChannel, command.displayMode,
                                 command.holdTime,       lapHold,           command.programState,
                                 command.programFlag};
        m_sentCommands.add(asked);
        // Kept in both records; only this one also carries the two status values and the two
        // further bibs.
        m_dualLaneCommands.add(
            DualLaneCommand{asked, command.status1, command.status2, command.bibNumber1, command.bibNumber2});
    }
    queueCommand(command.boardIndex, command.code, command.bibNumber, command.run, command.logicalChannel,
                 command.displayMode, command.holdTime, lapHold, command.status1, command.status2,
                 command.bibNumber1, command.bibNumber2, command.programState, command.programFlag);
}

QVector<RunningDisplayboard::DualLaneCommand> RunningDisplayboard::dualLaneCommands() const
{
    QMutexLocker lock(&m_mutex);
    return m_dualLaneCommands.toVector();
}

} // namespace Kx::Qiv3::UI

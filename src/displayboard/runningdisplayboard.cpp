#include "displayboard/runningdisplayboard.h"

#include <QMutexLocker>

#include <stdexcept>
#include <string>

namespace Kx::Qiv3::UI {

RunningDisplayboard::RunningDisplayboard(RunningRace* race, QObject* parent) : AvailableDisplayboards(race, parent) {}

RunningDisplayboard::BoardAthlete RunningDisplayboard::boardAthlete() const
{
    QMutexLocker lock(&m_mutex);
    return m_boardAthlete;
}

void RunningDisplayboard::setBoardAthlete(const boost::optional<uint>& bibNumber, uint run)
{
    QMutexLocker lock(&m_mutex);
    m_boardAthlete = BoardAthlete{bibNumber, run};
}

RunningDisplayboard::BoardAthlete RunningDisplayboard::lockRequest() const
{
    QMutexLocker lock(&m_mutex);
    return m_lockRequest;
}

void RunningDisplayboard::setLockRequest(const boost::optional<uint>& bibNumber, uint run)
{
    QMutexLocker lock(&m_mutex);
    m_lockRequest = BoardAthlete{bibNumber, run};
}

RunningDisplayboard::BoardAthlete RunningDisplayboard::slotAthlete(uint slot) const
{
    QMutexLocker lock(&m_mutex);
    return m_slots.value(slot).athlete;
}

void RunningDisplayboard::setSlotAthlete(uint slot, const boost::optional<uint>& bibNumber, uint run,
                                         qint64 runningTicks)
{
    QMutexLocker lock(&m_mutex);
    m_slots.insert(slot, SlotState{BoardAthlete{bibNumber, run}, runningTicks});
}

bool RunningDisplayboard::getRunningTime(uint slot, qint64* ticks) const
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_slots.constFind(slot);
    if (found == m_slots.constEnd() || !found->athlete.bibNumber)
        return false;
    if (ticks)
        *ticks = found->runningTicks;
    return true;
}

void RunningDisplayboard::showCurrentAthleteQueued(int boardSet, const boost::optional<uint>& bibNumber, uint run)
{
    if (boardSet == 0)
        setBoardAthlete(bibNumber, run);
}

void RunningDisplayboard::rankScrollStep()
{
    ++m_rankScrollSteps;
}

void RunningDisplayboard::wakeCommandWorker(int board)
{
    if (board < 0 || board >= BoardCount)
        return;
    CommandWorkerWake& worker = m_commandWorkerWakes[size_t(board)];
    QMutexLocker lock(&worker.mutex);
    ++worker.wakeUps;
    worker.condition.wakeAll();
}

int RunningDisplayboard::commandWorkerWakeUps(int board) const
{
    if (board < 0 || board >= BoardCount)
        return 0;
    const CommandWorkerWake& worker = m_commandWorkerWakes[size_t(board)];
    QMutexLocker lock(&worker.mutex);
    return worker.wakeUps;
}

bool RunningDisplayboard::hasNoPendingCommand(int board) const
{
    Q_UNUSED(board);
    return true;
}

void RunningDisplayboard::removeEventCommands(uint bibNumber, uint run, uint logicalChannel)
{
    QMutexLocker lock(&m_mutex);
    m_removedEventCommands.append(EventCommands{bibNumber, run, logicalChannel});
}

QVector<RunningDisplayboard::EventCommands> RunningDisplayboard::removedEventCommands() const
{
    QMutexLocker lock(&m_mutex);
    return m_removedEventCommands;
}

void RunningDisplayboard::dropAthleteCommands(const boost::optional<uint>& bibNumber, const boost::optional<uint>& run,
                                              const boost::optional<uint>& logicalChannel, bool resetShown)
{
    QMutexLocker lock(&m_mutex);
    m_droppedAthleteCommands.append(AthleteCommands{bibNumber, run, logicalChannel, resetShown});
}

QVector<RunningDisplayboard::AthleteCommands> RunningDisplayboard::droppedAthleteCommands() const
{
    QMutexLocker lock(&m_mutex);
    return m_droppedAthleteCommands;
}

void RunningDisplayboard::refreshAthlete(uint bibNumber, uint run)
{
    QMutexLocker lock(&m_mutex);
    m_refreshedAthletes.append(BoardAthlete{bibNumber, run});
}

QVector<RunningDisplayboard::BoardAthlete> RunningDisplayboard::refreshedAthletes() const
{
    QMutexLocker lock(&m_mutex);
    return m_refreshedAthletes;
}

// (C)
void RunningDisplayboard::clearCommands(int board)
{
    QMutexLocker lock(&m_mutex);
    m_clearedQueues.append(board);
}

QVector<int> RunningDisplayboard::clearedQueues() const
{
    QMutexLocker lock(&m_mutex);
    return m_clearedQueues;
}

bool RunningDisplayboard::isShowingRunningTime(uint bibNumber, uint run) const
{
    const DisplayboardCommand last = lineCommand(0);
    return last.code == DisplayboardCommand::START_RUNNING_TIME && last.bibNumber && *last.bibNumber == bibNumber
           && last.run == run;
}

namespace {

size_t lineIndex(int line)
{
    if (line < 0 || line >= RunningDisplayboard::LineCount)
        throw std::out_of_range("no displayboard line " + std::to_string(line));
    return size_t(line);
}

} // namespace

DisplayboardCommand RunningDisplayboard::lineCommand(int line) const
{
    QMutexLocker lock(&m_mutex);
    return m_lineCommands[lineIndex(line)];
}

void RunningDisplayboard::setLineCommand(int line, const DisplayboardCommand& command)
{
    QMutexLocker lock(&m_mutex);
    m_lineCommands[lineIndex(line)] = command;
}

QMutex* RunningDisplayboard::lineMutex(int line) const
{
    return &m_lineMutexes[lineIndex(line)];
}

void RunningDisplayboard::executeBdispFunction(int function, DisplayboardCommand command)
{
    QMutexLocker lock(&m_mutex);
    m_functionRuns.append(FunctionRun{function, command});
}

QVector<RunningDisplayboard::FunctionRun> RunningDisplayboard::functionRuns() const
{
    QMutexLocker lock(&m_mutex);
    return m_functionRuns;
}

void RunningDisplayboard::sendCommand(int board, uint code, const boost::optional<uint>& bibNumber, uint run,
                                      uint logicalChannel, uint displayMode, const boost::optional<uint>& stopPause,
                                      const boost::optional<uint>& lapPause, const boost::optional<uint>& value,
                                      bool flag)
{
    if (isDisabled())
        return;
    QMutexLocker lock(&m_mutex);
    m_sentCommands.append(
        BoardCommand{board, code, bibNumber, run, logicalChannel, displayMode, stopPause, lapPause, value, flag});
    if (board < 0 || board >= LineCount)
        return;
    DisplayboardCommand& shown = m_lineCommands[size_t(board)];
    shown.code = code;
    shown.bibNumber = bibNumber;
    shown.run = run;
    shown.logicalChannel = logicalChannel;
    shown.groupIndex = boost::none;
    shown.displayMode = displayMode;
    shown.boardIndex = uint(board);
}

QVector<RunningDisplayboard::BoardCommand> RunningDisplayboard::sentCommands() const
{
    QMutexLocker lock(&m_mutex);
    return m_sentCommands;
}

void RunningDisplayboard::lockQueues(int index)
{
    for (int board = 0; board < BoardCount; ++board) {
        if (index == board || index == BoardCount)
            m_commandMutexes[size_t(board)].lock();
    }
}

void RunningDisplayboard::unlockQueues(int index)
{
    for (int board = 0; board < BoardCount; ++board) {
        if (index == board || index == BoardCount)
            m_commandMutexes[size_t(board)].unlock();
    }
}

void RunningDisplayboard::clear(bool setCleared, bool /*isClearNoName*/)
{
    if (isDisabled())
        return;
    if (setCleared)
        m_isCleared.store(true);
    ++m_clearRequests;
}

void RunningDisplayboard::reenable(bool /*refresh*/, bool /*resendLastCommand*/)
{
    m_isDisabled.store(false);
    m_isCleared.store(false);
    m_isReenabled.store(true);
    ++m_reenableRequests;
}

void RunningDisplayboard::handleLockKey(int board, uint bibNumber, uint run, uint logicalChannel)
{
    QMutexLocker lock(&m_mutex);
    m_lockKeyRequests.append({board, bibNumber, run, logicalChannel});
}

QVector<RunningDisplayboard::AthleteRequest> RunningDisplayboard::lockKeyRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_lockKeyRequests;
}

void RunningDisplayboard::showCurrentAthlete(int board, uint bibNumber, uint run, uint logicalChannel)
{
    QMutexLocker lock(&m_mutex);
    m_currentAthleteRequests.append({board, bibNumber, run, logicalChannel});
}

QVector<RunningDisplayboard::AthleteRequest> RunningDisplayboard::currentAthleteRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentAthleteRequests;
}

QMutex* RunningDisplayboard::commandMutex(int board)
{
    if (board < 0 || board >= BoardCount)
        return nullptr;
    return &m_commandMutexes[size_t(board)];
}

void RunningDisplayboard::handleLockKey()
{
    if (m_isLocked.exchange(false))
        ++m_lockKeyReleases;
}

void RunningDisplayboard::recreateBdispFunctions()
{
    ++m_bdispFunctionRebuilds;
}

void RunningDisplayboard::checkSelectedDisplayboards(bool resetSpeed)
{
    QMutexLocker lock(&m_mutex);
    m_selectedDisplayboardChecks.append(resetSpeed);
    m_isReenabled.store(false);
}

QVector<bool> RunningDisplayboard::selectedDisplayboardChecks() const
{
    QMutexLocker lock(&m_mutex);
    return m_selectedDisplayboardChecks;
}

} // namespace Kx::Qiv3::UI

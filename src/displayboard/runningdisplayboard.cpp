#include "displayboard/runningdisplayboard.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

RunningDisplayboard::RunningDisplayboard(QObject* parent) : QObject(parent) {}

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

void RunningDisplayboard::clear(bool /*setCleared*/, bool /*isClearNoName*/)
{
    ++m_clearRequests;
}

void RunningDisplayboard::reenable(bool /*refresh*/, bool /*resendLastCommand*/)
{
    ++m_reenableRequests;
}

} // namespace Kx::Qiv3::UI

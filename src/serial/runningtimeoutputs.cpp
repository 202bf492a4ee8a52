#include "serial/serial.h"

namespace Kx::Qiv3::UI {

namespace {

bool isRunningOutputLine(int line)
{
    return line >= 1 && line <= Serial::RunningOutputLines;
}

} // namespace

Serial::RunningTimeOutput Serial::runningOutput(int line) const
{
    if (!isRunningOutputLine(line))
        return RunningTimeOutput();
    QMutexLocker lock(&m_runningOutputMutexes[size_t(line)]);
    return m_runningOutputs[size_t(line)];
}

void Serial::setRunningOutput(int line, const RunningTimeOutput& output)
{
    if (!isRunningOutputLine(line))
        return;
    QMutexLocker lock(&m_runningOutputMutexes[size_t(line)]);
    m_runningOutputs[size_t(line)] = output;
}

bool Serial::editRunningOutput(int line, const std::function<bool(RunningTimeOutput&)>& edit)
{
    if (!isRunningOutputLine(line) || !edit)
        return false;
    QMutexLocker lock(&m_runningOutputMutexes[size_t(line)]);
    return edit(m_runningOutputs[size_t(line)]);
}

bool Serial::startRunningTimeOutput(int serRunning)
{
    Q_UNUSED(serRunning)
    return false;
}

void Serial::scheduleRunningTimeOutput(int serRunning)
{
    Q_UNUSED(serRunning)
}

void Serial::updateDynamicOutput(int viaSignal, uint bibNumber, uint logicalChannel, uint run, char kind,
                                 const boost::optional<qint64>& ticks)
{
    Q_UNUSED(viaSignal)
    Q_UNUSED(bibNumber)
    Q_UNUSED(logicalChannel)
    Q_UNUSED(run)
    Q_UNUSED(kind)
    Q_UNUSED(ticks)
}

void Serial::formatRunningRecord(int serRunning)
{
    Q_UNUSED(serRunning)
}

} // namespace Kx::Qiv3::UI

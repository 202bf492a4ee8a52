#include "serial/serial.h"

#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

Serial::Serial(QObject* parent) : SerialOutput(parent) {}

void Serial::setPcOnlineOn(int port, bool value)
{
    PortTables tables = portTables();
    tables.pcOnlineOn.insert(port, value);
    setPortTables(tables);
}

void Serial::loadSettings() {}

void Serial::serialOutEvent(bool first, bool second, const Entities::EntityPtr<Entities::Event>& event, char kind,
                            bool last)
{
    if (!event || !isOutputEnabled())
        return;
    QMutexLocker lock(&m_mutex);
    m_sentEvents.append(EventOutput{event, kind, first, second, last});
}

void Serial::sendSetBibNumber(uint bibNumber)
{
    QMutexLocker lock(&m_mutex);
    m_sentBibNumbers.append(bibNumber);
}

void Serial::serialOutRecord(const OutputRecord& record, const QString& firstText, const QString& secondText,
                             char trackLetter, int mode, bool group)
{
    QMutexLocker lock(&m_mutex);
    // The running time sends one every tick: only the latest are kept.
    if (m_sentRecords.size() >= RecordsKept)
        m_sentRecords.removeFirst();
    m_sentRecords.append(RecordOutput{record, firstText, secondText, trackLetter, mode, group});
}

QVector<Serial::RecordOutput> Serial::sentRecords() const
{
    QMutexLocker lock(&m_mutex);
    return m_sentRecords;
}

QVector<uint> Serial::sentBibNumbers() const
{
    QMutexLocker lock(&m_mutex);
    return m_sentBibNumbers;
}

void Serial::serialOutEventAsync(const Entities::EntityPtr<Entities::Event>& event, char kind)
{
    if (!event)
        return;
    QMutexLocker lock(&m_mutex);
    m_sentEventsAsync.append(EventOutput{event, kind});
}

QVector<Serial::EventOutput> Serial::sentEventsAsync() const
{
    QMutexLocker lock(&m_mutex);
    return m_sentEventsAsync;
}

QVector<Serial::EventOutput> Serial::sentEvents() const
{
    QMutexLocker lock(&m_mutex);
    return m_sentEvents;
}

namespace {

bool isRunningOutputLine(int line)
{
    return line >= 1 && line <= Serial::RunningOutputLines;
}

} // namespace

Serial::RunningOutput Serial::runningOutput(int line) const
{
    QMutexLocker lock(&m_mutex);
    return isRunningOutputLine(line) ? m_runningOutputs[size_t(line - 1)] : RunningOutput();
}

void Serial::setRunningOutput(int line, const RunningOutput& output)
{
    QMutexLocker lock(&m_mutex);
    if (isRunningOutputLine(line))
        m_runningOutputs[size_t(line - 1)] = output;
}

bool Serial::editRunningOutput(int line, const std::function<bool(RunningOutput&)>& edit)
{
    QMutexLocker lock(&m_mutex);
    return isRunningOutputLine(line) && edit && edit(m_runningOutputs[size_t(line - 1)]);
}

void Serial::restartRunningOutput(int line)
{
    QMutexLocker lock(&m_mutex);
    m_runningOutputRestarts.append(line);
}

QVector<int> Serial::runningOutputRestarts() const
{
    QMutexLocker lock(&m_mutex);
    return m_runningOutputRestarts;
}

void Serial::updateDynamicOutput(int viaSignal, uint bibNumber, uint logicalChannel, uint run, char kind,
                                 const boost::optional<qint64>& ticks)
{
    QMutexLocker lock(&m_mutex);
    m_dynamicOutputUpdates.append(DynamicOutputUpdate{viaSignal, bibNumber, logicalChannel, run, kind, ticks});
}

QVector<Serial::DynamicOutputUpdate> Serial::dynamicOutputUpdates() const
{
    QMutexLocker lock(&m_mutex);
    return m_dynamicOutputUpdates;
}

// Set and read in the user-interface thread, as the race opens and closes.
void Serial::setRunningRace(RunningRace* race)
{
    m_runningRace = race;
}

RunningRace* Serial::runningRace() const
{
    return static_cast<RunningRace*>(m_runningRace.data());
}

uint Serial::outputAssignment(int output) const
{
    if (output < FirstOutput || output > LastOutput)
        return 0;
    return m_outputAssignments.at(size_t(output - FirstOutput)).load();
}

void Serial::setOutputAssignment(int output, uint assignment)
{
    if (output >= FirstOutput && output <= LastOutput)
        m_outputAssignments.at(size_t(output - FirstOutput)).store(assignment);
}

} // namespace Kx::Qiv3::UI

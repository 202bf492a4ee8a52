/*
 * Holds the settings and shared state behind the serial outputs, from start-up through each change
 * of race. init sets the line defaults and the saved protocol; setRunningRace ends the tasks of
 * the old race before it swaps the pointer and resets the race's settings. The settings of each
 * line sit in PortTables, which the setters copy, change and store back whole. The counter and the
 * kept records sit behind mutexes, the protocol and the output assignments in atomics.
 * channelMaskOf turns a line into the channel bits that senders use.
 */
#include "serial/serial.h"

#include "race/runningrace.h"
#include "serial/logcategories.h"

#include <QCoreApplication>

namespace Kx::Qiv3::UI {

namespace {

const QString OutputProtocolKey = QStringLiteral("SerialOutputProtocol");

// The lines with settings, in the order their defaults are assigned.
constexpr SerialEnum::SerialType DefaultedLines[] = {SerialEnum::SER_PCA, SerialEnum::SER_PCB, SerialEnum::SER_USB,
                                                      SerialEnum::BLUETOOTH, SerialEnum::SERVER_TCP};
// The other lines get no default speed, and getSerialSpeed answers the enum value 0 for a line
// without an entry.
constexpr SerialEnum::SerialType SpeedLines[] = {SerialEnum::SER_PCA, SerialEnum::SER_PCB, SerialEnum::SER_USB};

template<typename Value, typename Table>
Value tableValue(const Table& table, int line)
{
    return Value(table.value(line, 0));
}

boost::optional<uint> optionalFromVariant(const QVariant& value)
{
    // Empty text clears the filter. Text that is no number becomes 0, since toUInt answers 0 when
    // it fails.
    if (value.isNull() || value.toString().isEmpty())
        return boost::none;
    return value.toUInt();
}

QVariant variantFromOptional(const boost::optional<uint>& value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

Serial::Serial(QObject* parent) : SerialOutput(parent)
{
    // Queued, so that a thread which asks for a record does not wait for its sending; the slot
    // runs later in this object's thread.
    connect(this, &SerialOutput::serialOutDynamicAsync, this, &Serial::onSerialOutDynamicAsync,
            Qt::QueuedConnection);
}

Serial::~Serial()
{
    qCDebug(lcSerial) << "********~Serial Init********";
    close();
    qCDebug(lcSerial) << "********~Serial********";
}

void Serial::init()
{
    m_channelCodes.build();
    applyLineDefaults();
    QSettings settings;
    // Without a saved value the protocol is 1. Listening comes after it, so clients meet the lines
    // with their settings in place.
    setOutputProtocol(SerialEnum::ProtocolType(settings.value(OutputProtocolKey, 1).toInt()));
    listenOnServerAddress();
}

void Serial::applyLineDefaults()
{
    // Entries of other lines are kept, but a second call would undo changes made to the listed
    // ones.
    PortTables tables = portTables();
    for (const SerialEnum::SerialType line : DefaultedLines) {
        tables.tickType.insert(line, SerialEnum::SER_TICK_DISABLED);
        tables.pcOnlineOn.insert(line, true);
        tables.pcOfflineOn.insert(line, true);
        tables.dataType.insert(line, SerialEnum::STANDARD_DATA_TYPE);
    }
    for (const SerialEnum::SerialType line : SpeedLines)
        tables.speed.insert(line, SerialEnum::SER_SPEED_9600);
    setPortTables(tables);
}

// Set and read in the user-interface thread, as the race opens and closes.
// The tasks read the race's models and modem, which go after this returns.
void Serial::setRunningRace(RunningRace* race)
{
    // The flag asks the tasks to end and the wait lets them finish. It is cleared after the wait,
    // since clearing it sooner could let an old task run on into the new race.
    m_stopTasks.store(true);
    waitForGroupStartTasks();
    m_stopTasks.store(false);
    m_runningRace = race;
    // The output threads compare this atomic copy with the open race in attachedRace; null, as the
    // race closes, matches no open race there.
    m_attachedRace.store(race);
    resetRaceState();
}

void Serial::resetRaceState()
{
    // Runs on opening and on closing, so each race starts from record number 0 and the same
    // switches: time, total and run time on, laps, skipped events and speed off.
    setSerialCounter(0);
    setIsTimeOnline(true);
    setIsTotalTimeOnline(true);
    setIsRunTimeOnline(true);
    setIsLapTimeOnline(false);
    setIsSkippedOnline(false);
    setIsSpeedOnline(false);
    setIsTimeOffline(true);
    setIsTotalTimeOffline(true);
    setIsRunTimeOffline(true);
    setIsLapTimeOffline(false);
    setIsNpNaSqOffline(true);
    setIsSkippedOffline(false);
    setIsSpeedOffline(false);
    m_runOffline.set(boost::none);
    m_groupOffline.set(boost::none);
    setDownloadInProgress(false);
    for (int line = 1; line <= RunningOutputLines; ++line) {
        editRunningOutput(line, [](RunningTimeOutput& output) {
            // The scheduler entries are not stopped here; a pass that still comes finds state 0
            // and sends nothing.
            output.state = 0;
            output.running = false;
            return true;
        });
    }
}

RunningRace* Serial::runningRace() const
{
    return static_cast<RunningRace*>(m_runningRace.data());
}

// --- Record number ---

uint Serial::serialCounter() const
{
    QMutexLocker lock(&m_counterMutex);
    return m_serialCounter;
}

void Serial::setSerialCounter(uint counter)
{
    QMutexLocker lock(&m_counterMutex);
    m_serialCounter = counter;
}

void Serial::writeNumberedRecord(const boost::optional<uint>& startFrom, const std::function<void(uint)>& write)
{
    // The lock is held through the write, so records leave in the order of their numbers. The
    // write must not call serialCounter or setSerialCounter, which take the same lock.
    QMutexLocker lock(&m_counterMutex);
    if (startFrom)
        m_serialCounter = *startFrom;
    const uint number = m_serialCounter;
    write(number);
    // After MaxSerialCounter comes 0; with startFrom 5 this record is 5 and the next 6.
    m_serialCounter = number >= MaxSerialCounter ? 0 : number + 1;
}

// --- Offline filters ---

void Serial::setRunOffline(const boost::optional<uint>& run)
{
    m_runOffline.set(run);
    emit runOfflineChanged();
}

void Serial::setGroupOffline(const boost::optional<uint>& group)
{
    m_groupOffline.set(group);
    emit groupOfflineChanged();
}

QVariant Serial::runOfflineValue() const
{
    return variantFromOptional(runOffline());
}

void Serial::setRunOfflineValue(const QVariant& value)
{
    setRunOffline(optionalFromVariant(value));
}

QVariant Serial::groupOfflineValue() const
{
    return variantFromOptional(groupOffline());
}

void Serial::setGroupOfflineValue(const QVariant& value)
{
    setGroupOffline(optionalFromVariant(value));
}

void Serial::setDownloadInProgress(bool inProgress)
{
    // Stored before the signal, so a listener that reads it back sees the new value.
    m_downloadInProgress.store(inProgress);
    emit downloadInProgressChanged();
}

// --- Output protocol ---

void Serial::setOutputProtocol(SerialEnum::ProtocolType protocol)
{
    // The exchange stores and compares in one step, so of two threads setting the same protocol
    // just one signals and saves.
    if (m_outputProtocol.exchange(protocol) == protocol)
        return;
    emit outputProtocolChanged();
    QSettings().setValue(OutputProtocolKey, QString::number(int(protocol)));
}

QString Serial::getOutputProtocolName() const
{
    return outputProtocolName(outputProtocol());
}

QString Serial::outputProtocolName(int protocol)
{
    switch (protocol) {
    case SerialEnum::CORVANTIS_PROTOCOL:
        // The context must stay as written here, as the translations are looked up by it and the
        // source text.
        return QCoreApplication::translate("Kx::Qiv3::UI::Serial", "CORVANTIS EXTENDED PROTOCOL");
    case SerialEnum::CORVANTIS_QIV2_PROTOCOL:
        return QCoreApplication::translate("Kx::Qiv3::UI::Serial", "CORVANTIS STANDARD PROTOCOL");
    case SerialEnum::ALGE_PROTOCOL:
        return QStringLiteral("ALGE");
    case SerialEnum::RADIO_MODEM_PROTOCOL:
        return QStringLiteral("RADIO MODEM");
    case SerialEnum::FINISHLYNX_PROTOCOL:
        return QStringLiteral("FINISH LYNX");
    case SerialEnum::ALGE_TIMY_PROTOCOL:
        return QStringLiteral("ALGE TIMY");
    case SerialEnum::ALGE_8001_PROTOCOL:
        return QStringLiteral("ALGE 8001");
    default:
        return QString();
    }
}

bool Serial::isAlgeProtocol(int protocol)
{
    // These three take the ALGE form of the running-time record in sendRunningRecord.
    return protocol == SerialEnum::ALGE_PROTOCOL || protocol == SerialEnum::ALGE_TIMY_PROTOCOL
           || protocol == SerialEnum::ALGE_8001_PROTOCOL;
}

// --- Per-line settings ---

bool Serial::getPcOnlineOn(SerialEnum::SerialType line) const
{
    return portTables().pcOnlineOn.value(line, false);
}

void Serial::setPcOnlineOn(SerialEnum::SerialType line, bool value)
{
    PortTables tables = portTables();
    tables.pcOnlineOn.insert(line, value);
    setPortTables(tables);
}

bool Serial::getPcOfflineOn(SerialEnum::SerialType line) const
{
    return portTables().pcOfflineOn.value(line, false);
}

void Serial::setPcOfflineOn(SerialEnum::SerialType line, bool value)
{
    PortTables tables = portTables();
    tables.pcOfflineOn.insert(line, value);
    setPortTables(tables);
}

SerialEnum::SerialDataType Serial::getSerialDataType(SerialEnum::SerialType line) const
{
    return tableValue<SerialEnum::SerialDataType>(portTables().dataType, line);
}

void Serial::setSerialDataType(SerialEnum::SerialType line, SerialEnum::SerialDataType value)
{
    PortTables tables = portTables();
    tables.dataType.insert(line, value);
    setPortTables(tables);
}

SerialEnum::SerialTickType Serial::getSerialTickType(SerialEnum::SerialType line) const
{
    return tableValue<SerialEnum::SerialTickType>(portTables().tickType, line);
}

void Serial::setSerialTickType(SerialEnum::SerialType line, SerialEnum::SerialTickType value)
{
    PortTables tables = portTables();
    tables.tickType.insert(line, value);
    setPortTables(tables);
}

SerialEnum::SerialSpeedType Serial::getSerialSpeed(SerialEnum::SerialType line) const
{
    return tableValue<SerialEnum::SerialSpeedType>(portTables().speed, line);
}

void Serial::setSerialSpeed(SerialEnum::SerialType line, SerialEnum::SerialSpeedType value)
{
    PortTables tables = portTables();
    // An unchanged speed stores nothing. contains is needed because a missing entry also reads as
    // 0, and a first value of 0 must still be stored.
    if (tables.speed.contains(line) && tables.speed.value(line) == value)
        return;
    tables.speed.insert(line, value);
    setPortTables(tables);
}

bool Serial::checkSerialSpeedMoreThan9600() const
{
    for (const SerialEnum::SerialType line : {SerialEnum::SER_PCA, SerialEnum::SER_PCB}) {
        // Tenth ticks on PCA or PCB need more than 9600; USB is not tested. The comparison relies
        // on the speed enum rising with the speed.
        if (getSerialTickType(line) == SerialEnum::SER_TICK_DEC && getSerialSpeed(line) <= SerialEnum::SER_SPEED_9600)
            return false;
    }
    return true;
}

uint Serial::channelMaskOf(int line)
{
    switch (line) {
    case SerialEnum::SER_PCB:
        return SerialEnum::SERIAL_CHANNEL_PCB;
    case SerialEnum::SER_USB:
        return SerialEnum::SERIAL_CHANNEL_USB;
    case SerialEnum::SERVER_TCP:
        return SerialEnum::SERIAL_CHANNEL_SERVER_TCP;
    case SerialEnum::BLUETOOTH:
        return SerialEnum::SERIAL_CHANNEL_BLUETOOTH;
    case SerialEnum::MODEM:
        return SerialEnum::SERIAL_CHANNEL_MODEM;
    case SerialEnum::SER_ALL:
        return SerialEnum::SERIAL_CHANNEL_ALL;
    case SerialEnum::SER_VIRTUAL:
    case SerialEnum::SER_NONE:
        return SerialEnum::SERIAL_CHANNEL_NONE;
    default:
        // PCA and any line number not named above end here, so an unknown line maps to PCA.
        return SerialEnum::SERIAL_CHANNEL_PCA;
    }
}

namespace {

uint maskOfLinesOn(const QMap<int, bool>& switches)
{
    uint mask = 0;
    // MAX_SERIAL_TYPE is the end of the range and not visited; PCA and USB on give their two
    // channel bits joined.
    for (int line = SerialEnum::SER_PCA; line < SerialEnum::MAX_SERIAL_TYPE; ++line) {
        if (switches.value(line, false))
            mask |= Serial::channelMaskOf(line);
    }
    return mask;
}

} // namespace

uint Serial::getOnlineMask() const
{
    return maskOfLinesOn(portTables().pcOnlineOn);
}

uint Serial::getOfflineMask() const
{
    return maskOfLinesOn(portTables().pcOfflineOn);
}

bool Serial::tickTypeForPeriod(qint64* period)
{
    if (!period)
        return false;
    // The same variable goes in as milliseconds and comes out as a tick type: 250 becomes
    // SER_TICK_DEC, 1500 becomes SER_TICK_SEC, and 99 becomes 0 with a false answer.
    if (*period < 100) {
        *period = 0;
        return false;
    }
    *period = *period >= 1000 ? SerialEnum::SER_TICK_SEC : SerialEnum::SER_TICK_DEC;
    return true;
}

// --- Output assignments ---

uint Serial::outputAssignment(int output) const
{
    if (output < FirstOutput || output > LastOutput)
        return 0;
    // Outputs are numbered from FirstOutput and stored from index 0; a number outside the range
    // reads as 0.
    return m_outputAssignments.at(size_t(output - FirstOutput)).load();
}

void Serial::setOutputAssignment(int output, uint assignment)
{
    if (output >= FirstOutput && output <= LastOutput)
        m_outputAssignments.at(size_t(output - FirstOutput)).store(assignment);
}

// --- Records kept for the tests of their senders ---

void Serial::sendBluetoothData(const QByteArray& data, const QString& deviceType, const QString& address)
{
    Q_UNUSED(data)
    Q_UNUSED(deviceType)
    Q_UNUSED(address)
}

QVector<uint> Serial::sentBibNumbers() const
{
    // The copy is made under the lock, so the caller can walk it while the kept list changes.
    QMutexLocker lock(&m_keptMutex);
    return m_sentBibNumbers;
}

QVector<Serial::RecordOutput> Serial::sentRecords() const
{
    QMutexLocker lock(&m_keptMutex);
    return m_sentRecords;
}

} // namespace Kx::Qiv3::UI

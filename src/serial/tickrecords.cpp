#include "serial/serial.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/racestate.h"
#include "ranking/rankingslistmodelex.h"
#include "serial/algerecords.h"
#include "serial/serialrecords.h"

namespace Kx::Qiv3::UI {

namespace {

constexpr uint StopChannel = Qiv3Enum::QSTOP;
constexpr uint FirstReservedChannel = 0xF000;
constexpr int FirstLine = SerialEnum::SER_PCA;
constexpr int LastLine = SerialEnum::BLUETOOTH;

uint tenthsDigit(qint64 ticks)
{
    uint tenThousandths = 0;
    uint seconds = 0;
    uint minutes = 0;
    uint hours = 0;
    DateTime::ticksToTime(ticks, tenThousandths, seconds, minutes, hours);
    return tenThousandths / 1000;
}

// The result line's letter of the tick output: none for a channel that has
// none.
boost::optional<char> resultLetter(const boost::optional<uint>& logicalChannel, char status)
{
    if (!logicalChannel)
        return boost::none;
    if (*logicalChannel == StopChannel)
        return status == 'a' ? 'C' : 'D';
    if (*logicalChannel == 1)
        return 'A';
    if (*logicalChannel <= FirstReservedChannel)
        return 'B';
    return boost::none;
}

boost::optional<qint64> secondsAsTicks(const boost::optional<double>& seconds)
{
    if (!seconds)
        return boost::none;
    return Utils::secondsToTicks(seconds);
}

} // namespace

void Serial::serialOutRecord(const OutputRecord& record, const QString& firstText, const QString& secondText,
                             char trackLetter, int mode, bool group)
{
    {
        QMutexLocker lock(&m_keptMutex);
        // The running time sends one every tick: only the latest are kept.
        if (m_sentRecords.size() >= RecordsKept)
            m_sentRecords.removeFirst();
        m_sentRecords.append(RecordOutput{record, firstText, secondText, trackLetter, mode, group});
    }
    const QSharedPointer<RaceState> race = attachedRace();
    if (!race || !record.time)
        return;
    const bool forced = mode != 0;
    // The swimming workers mark the moments whose ticks the lines show.
    if (race->isSwimming() && !forced && !race->raceBoardFlag())
        return;
    QByteArray status = firstText.toLatin1().left(1);
    const qint64 ticks = *record.time;
    char dayLetter = SerialRecords::runningDayLetter(ticks);
    if (race->isParallelOrDualTimer()) {
        dayLetter = trackLetter == 0 ? ' ' : trackLetter;
        if (ticks < 0 && status == "T")
            status = "S";
        else if (ticks < 0 && status == "t")
            status = "s";
    }
    const RankingsListModelEx* rankings = race->rankingModel();
    const bool isRanked = rankings && rankings->rankingComputed();
    if (isAlgeProtocol(outputProtocol())) {
        sendAlgeTicks(record, status, race->timePrecision());
        return;
    }
    SerialRecords::TickFields fields;
    fields.bibNumber = record.bibNumber.value_or(0);
    fields.status = status;
    fields.ticks = ticks;
    fields.dayLetter = dayLetter;
    fields.run = record.run.value_or(0);
    fields.extraNumber = record.lap.value_or(0);
    fields.numberField = SerialRecords::numberField(isRanked ? record.rank : boost::none);
    const bool tenthsZero = tenthsDigit(ticks) == 0;
    uint mask = 0;
    for (int line = FirstLine; line <= LastLine; ++line) {
        const int tickType = getSerialTickType(SerialEnum::SerialType(line));
        if (tickType == SerialEnum::SER_TICK_DISABLED)
            continue;
        if (forced || tickType == SerialEnum::SER_TICK_DEC || tenthsZero)
            mask |= channelMaskOf(line);
    }
    if (mask == 0)
        return;
    serialOutBytes(mask, SerialRecords::tickRecord(fields, race->isOnlySeconds(), group));
    if (secondText != QLatin1String("p") && secondText != QLatin1String("P"))
        return;
    const bool upper = secondText == QLatin1String("P");
    const auto letter = [upper](char lower) { return upper ? char(lower - 'a' + 'A') : lower; };
    serialOutBytes(mask, SerialRecords::extraTickRecord(fields, letter('p'), secondsAsTicks(record.penalty)));
    if (!(forced || tenthsZero || checkSerialSpeedMoreThan9600()))
        return;
    serialOutBytes(mask, SerialRecords::extraTickRecord(fields, letter('k'), record.furtherTime));
    // The third value is never negative.
    const boost::optional<qint64> third = secondsAsTicks(record.timePenalty);
    serialOutBytes(mask, SerialRecords::extraTickRecord(fields, letter('x'), third ? qAbs(*third) : third));
    serialOutBytes(mask, SerialRecords::extraTickRecord(fields, letter('j'), secondsAsTicks(record.runPenalty)));
}

void Serial::sendAlgeTicks(const OutputRecord& record, const QByteArray& status, uint precision)
{
    const uint bibNumber = record.bibNumber.value_or(0);
    const qint64 ticks = *record.time;
    if (status == "a" || status == "b") {
        const boost::optional<char> letter = resultLetter(record.logicalChannel, status.at(0));
        if (letter)
            serialOutBytes(SerialEnum::SERIAL_CHANNEL_ALL,
                           SerialRecords::algeResultRecord(bibNumber, *letter, ticks, precision,
                                                           record.rank.value_or(0), true));
        return;
    }
    if (status != "A" && status != "B")
        return;
    for (int line = FirstLine; line <= LastLine; ++line) {
        const int tickType = getSerialTickType(SerialEnum::SerialType(line));
        if (tickType == SerialEnum::SER_TICK_DISABLED)
            continue;
        serialOutBytes(channelMaskOf(line), SerialRecords::algeRunningRecord(
                                                bibNumber, ticks, tickType == SerialEnum::SER_TICK_DEC, true));
    }
}

void Serial::sendBibCommand(const boost::optional<quint8>& firstOption, const boost::optional<quint8>& secondOption,
                            uint logicalChannel, const boost::optional<uint>& bibNumber,
                            const boost::optional<quint16>& lastValue)
{
    if (!bibNumber)
        return;
    uint mask = 0;
    for (int line = SerialEnum::SER_PCA; line <= SerialEnum::SER_USB; ++line) {
        if (getSerialDataType(SerialEnum::SerialType(line)) == SerialEnum::MODEM_OUT)
            mask |= channelMaskOf(line);
    }
    if (mask == 0)
        return;
    SerialRecords::BibCommand command;
    command.firstOption = firstOption;
    command.secondOption = secondOption;
    command.logicalChannel = logicalChannel;
    command.bibNumber = *bibNumber;
    command.lastValue = lastValue;
    serialOutBytes(mask, SerialRecords::bibCommandRecord(command));
}

void Serial::sendSetBibNumber(uint bibNumber)
{
    {
        QMutexLocker lock(&m_keptMutex);
        if (m_sentBibNumbers.size() >= RecordsKept)
            m_sentBibNumbers.removeFirst();
        m_sentBibNumbers.append(bibNumber);
    }
    if (getSerialDataType(SerialEnum::BLUETOOTH) == SerialEnum::MODEM_OUT)
        emit bluetoothBibNumber(bibNumber);
    sendBibCommand(boost::none, boost::none, SerialRecords::BibCommand::NoChannel, bibNumber, boost::none);
}

} // namespace Kx::Qiv3::UI

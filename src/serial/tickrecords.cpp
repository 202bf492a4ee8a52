/*
 * Sends the times of a race to the serial lines as tick records, and bib numbers as commands to
 * the lines set for modem output. serialOutRecord keeps each record, hands its time to
 * sendTickRecords, and may send a stopwatch result after it; sendTickRecords picks the lines and
 * the format, or leaves both to sendAlgeTicks. Their bool results decide whether that stopwatch
 * result still follows. The lists of kept records and bib numbers share m_keptMutex, which is
 * released before anything is sent.
 */
#include "serial/serial.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "core/entities/event.h"
#include "events/boardoutput.h"
#include "events/racestate.h"
#include "events/stopwatchrules.h"
#include "events/timingprogram.h"
#include "ranking/rankingslistmodelex.h"
#include "serial/algerecords.h"
#include "serial/serialrecords.h"

namespace Kx::Qiv3::UI {

namespace {

constexpr uint StopChannel = Qiv3Enum::QSTOP;
constexpr uint FirstReservedChannel = 0xF000;
constexpr int FirstLine = SerialEnum::SER_PCA;
constexpr int LastLine = SerialEnum::BLUETOOTH;

// The first decimal of the seconds: 3456 ten-thousandths give 3, and 456 give 0.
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
    // The stop is tested before the ranges, so it gets C or D whatever its number. Otherwise
    // channel 1 gives A and an ordinary channel such as 5 gives B.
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

// None stays none, so a missing penalty remains distinct from one of zero.
boost::optional<qint64> secondsAsTicks(const boost::optional<double>& seconds)
{
    if (!seconds)
        return boost::none;
    return Utils::secondsToTicks(seconds);
}

} // namespace

// The record is kept even when nothing is sent for it, as without an attached race or a time. A
// mode other than 0 forces the output, past both the swimming flag and the whole-second limit of
// the lines.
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
    // The shared pointer keeps the race alive through both sends below.
    const QSharedPointer<RaceState> race = attachedRace();
    if (!race || !record.time)
        return;
    const bool forced = mode != 0;
    // The swimming workers mark the moments whose ticks the lines show.
    if (race->isSwimming() && !forced && !race->raceBoardFlag())
        return;
    const TickCall call{secondText, trackLetter, group};
    // Only the first character of firstText serves as status. False means that no line took the
    // tick or that an ALGE result has already gone out; no stopwatch result follows then.
    if (!sendTickRecords(*race, record, firstText.toLatin1().left(1), forced, call))
        return;
    // A board that stops at the first arrival shows the stopwatch's result
    // once the stop is in: the lines follow it with the same result, once.
    const boost::optional<qint64> result = firstArrivalResult(*race, record);
    if (!result)
        return;
    // The result goes out as a forced stop with status a, so lines that show whole seconds get it
    // at any tenth. Under the ALGE protocol it becomes a result line with the letter C.
    OutputRecord resultRecord = record;
    resultRecord.time = *result;
    resultRecord.logicalChannel = StopChannel;
    sendTickRecords(*race, resultRecord, QByteArrayLiteral("a"), true, call);
}

// Gives the net time only for a simple stopwatch whose board stops after the first arrival and
// whose last acquired event is the stop; none in every other case.
boost::optional<qint64> Serial::firstArrivalResult(const RaceState& race, const OutputRecord& record)
{
    if (!race.isSimpleStopwatch())
        return boost::none;
    // A board without this property yields an invalid QVariant, which reads as false.
    const QObject* boards = race.displayboard();
    if (!boards || !boards->property("stopAfterFirstArrival").toBool())
        return boost::none;
    // The events the record carries take precedence; the stopwatch's worker clock is asked only
    // when it carries none.
    boost::optional<OutputRecord::StopwatchEvents> events = record.stopwatchEvents;
    if (!events) {
        const StopwatchRules* stopwatch = stopwatchRulesOf(&race);
        if (const boost::optional<StopwatchRules::WorkerClock> clock = stopwatch ? stopwatch->workerClock() : boost::none)
            events = OutputRecord::StopwatchEvents{clock->startEvent, clock->lastAcquiredEvent};
    }
    if (!events || !events->start || !events->lastAcquired)
        return boost::none;
    const Entities::Event& stop = *events->lastAcquired;
    const Entities::Event& start = *events->start;
    if (uint(stop.LogicalChannel()) != StopChannel || !stop.Ticks() || !start.Ticks())
        return boost::none;
    // With start 1000, stop 5000 and TicksAux 500 the net time is 3500 ticks, before rounding.
    qint64 net = *stop.Ticks() - *start.Ticks() - stop.TicksAux().value_or(0);
    DateTime::roundNetTime(net);
    return net;
}

// The record must have a time, as it is read unchecked here; serialOutRecord tests it first.
// Returns true when the tick was handled and a stopwatch result may follow.
bool Serial::sendTickRecords(const RaceState& race, const OutputRecord& record, QByteArray status, bool forced,
                             const TickCall& call)
{
    const qint64 ticks = *record.time;
    char dayLetter = SerialRecords::runningDayLetter(ticks);
    // With parallel or dual timers the day letter's place carries the track letter, or a space
    // when there is none. A time below zero turns status T into S and t into s.
    if (race.isParallelOrDualTimer()) {
        dayLetter = call.trackLetter == 0 ? ' ' : call.trackLetter;
        if (ticks < 0 && status == "T")
            status = "S";
        else if (ticks < 0 && status == "t")
            status = "s";
    }
    // This branch comes before the lines are chosen, as sendAlgeTicks chooses its own.
    if (isAlgeProtocol(outputProtocol()))
        return sendAlgeTicks(record, status, race.timePrecision());
    const RankingsListModelEx* rankings = race.rankingModel();
    // A rank goes out only once the ranking is computed; until then the number field is built from
    // none.
    const bool isRanked = rankings && rankings->rankingComputed();
    SerialRecords::TickFields fields;
    fields.bibNumber = record.bibNumber.value_or(0);
    fields.status = status;
    fields.ticks = ticks;
    fields.dayLetter = dayLetter;
    fields.run = record.run.value_or(0);
    fields.extraNumber = record.lap.value_or(0);
    fields.numberField = SerialRecords::numberField(isRanked ? record.rank : boost::none);
    // Lines set to decimals take every tick. The other enabled lines take an unforced one only
    // while the tenths digit is 0, so 12.04 s passes and 12.30 s does not.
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
        return false;
    serialOutBytes(mask, SerialRecords::tickRecord(fields, race.isOnlySeconds(), call.group));
    // A second text of p or P asks for the extra values after the tick, and its case sets the case
    // of their letters. They go to the same lines.
    if (call.secondText != QLatin1String("p") && call.secondText != QLatin1String("P"))
        return true;
    const bool upper = call.secondText == QLatin1String("P");
    const auto letter = [upper](char lower) { return upper ? char(lower - 'a' + 'A') : lower; };
    serialOutBytes(mask, SerialRecords::extraTickRecord(fields, letter('p'), secondsAsTicks(record.penalty)));
    // The penalty above goes with each such tick. The other three records are sent at every tenth
    // only on a fast line; otherwise they wait for a zero tenth or a forced call.
    if (!(forced || tenthsZero || checkSerialSpeedMoreThan9600()))
        return true;
    serialOutBytes(mask, SerialRecords::extraTickRecord(fields, letter('k'), record.furtherTime));
    // The third value is never negative.
    const boost::optional<qint64> third = secondsAsTicks(record.timePenalty);
    serialOutBytes(mask, SerialRecords::extraTickRecord(fields, letter('x'), third ? qAbs(*third) : third));
    serialOutBytes(mask, SerialRecords::extraTickRecord(fields, letter('j'), secondsAsTicks(record.runPenalty)));
    return true;
}

// Status a or b sends one result to all channels, whatever their tick settings, and A or B sends
// the running time line by line. Other statuses send nothing but return true.
bool Serial::sendAlgeTicks(const OutputRecord& record, const QByteArray& status, uint precision)
{
    const uint bibNumber = record.bibNumber.value_or(0);
    const qint64 ticks = *record.time;
    if (status == "a" || status == "b") {
        // A channel without a letter sends no result, yet the call still returns false.
        const boost::optional<char> letter = resultLetter(record.logicalChannel, status.at(0));
        if (letter)
            serialOutBytes(SerialEnum::SERIAL_CHANNEL_ALL,
                           SerialRecords::algeResultRecord(bibNumber, *letter, ticks, precision,
                                                           record.rank.value_or(0), true));
        // The result has gone out: nothing follows it.
        return false;
    }
    // A board stopped at the first arrival sends another status: the tick
    // lines show nothing for it, yet the result line must still follow.
    if (status != "A" && status != "B")
        return true;
    for (int line = FirstLine; line <= LastLine; ++line) {
        const int tickType = getSerialTickType(SerialEnum::SerialType(line));
        if (tickType == SerialEnum::SER_TICK_DISABLED)
            continue;
        // Built anew for each line, because whether decimals are shown depends on the line's own
        // tick type.
        serialOutBytes(channelMaskOf(line), SerialRecords::algeRunningRecord(
                                                bibNumber, ticks, tickType == SerialEnum::SER_TICK_DEC, true));
    }
    return true;
}

// Does nothing without a bib number or when no line from A to USB is set to modem output.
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

// Keeps the latest RecordsKept numbers. Bluetooth gets the number through a signal, and the serial
// lines get a command that names no channel and no options.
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

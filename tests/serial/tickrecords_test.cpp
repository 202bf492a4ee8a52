// The tick records on the lines with tick output, chosen by tick type, line
// speed and protocol, and the bib command of the modem outputs.
#include "eventoutputfixture.h"
#include "../events/standinstopwatch.h"

#include "core/datetime.h"
#include "core/raceparameters.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "displayboard/runningdisplayboard.h"
#include "events/stopwatchrules.h"
#include "events/timingprogram.h"
#include "serial/algerecords.h"
#include "serial/serialrecords.h"

#include <QSignalSpy>

#include <functional>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test::SerialEventOutput {
namespace {

using Record = UI::SerialOutput::OutputRecord;

// Builds a time in ticks from seconds and ten-thousandths: at(83, 4567) is 1:23.4567.
qint64 at(qint64 seconds, qint64 tenThousandths)
{
    return seconds * TicksPerSecond + tenThousandths * TicksPerTenThousandth;
}

// Bib 7 and run 1 are what the expected records show as 00007 or 007 and as 001; a test sets
// further fields itself.
Record tickOf(qint64 ticks)
{
    Record record;
    record.time = ticks;
    record.bibNumber = 7;
    record.run = 1;
    return record;
}

// The status letters of the records the clients got, in order.
std::string statuses(const QList<QByteArray>& blocks)
{
    // The status letter is byte 8 of a record: one control byte, then seven places for the bib. A
    // shorter block gives '?', so it still counts in the comparison.
    std::string letters;
    for (const QByteArray& block : blocks)
        letters += block.size() > 8 ? block.at(8) : '?';
    return letters;
}

class TickRecordsTest : public EventOutputTest
{
protected:
    void SetUp() override
    {
        EventOutputTest::SetUp();
        // With each line switched off first, what a test receives comes only from the line it
        // switches on.
        for (int line = SerialEnum::SER_PCA; line <= SerialEnum::BLUETOOTH; ++line)
            serial.setSerialTickType(SerialEnum::SerialType(line), SerialEnum::SER_TICK_DISABLED);
    }
};

struct TickCase
{
    const char* name;
    SerialEnum::SerialTickType tickType;
    SerialEnum::SerialSpeedType speed;
    qint64 ticks;
    // The status of the extra record to send after the tick; "0" asks for none.
    const char* second;
    // 1 forces the records out whatever the digits of the time, but not on a disabled line.
    int mode;
    // The status letters sent, empty for nothing.
    const char* expected;
};

class TickSelection : public TickRecordsTest, public testing::WithParamInterface<TickCase>
{};

TEST_P(TickSelection, SendsTheRecordsOfTheLinesTickTypeAndSpeed)
{
    const TickCase& row = GetParam();
    serial.setSerialTickType(SerialEnum::SER_PCA, row.tickType);
    serial.setSerialSpeed(SerialEnum::SER_PCA, row.speed);
    Record record = tickOf(row.ticks);
    // Gives the extra record a value to carry; only the status letters are compared here.
    record.penalty = -2.5;
    serial.serialOutRecord(record, QStringLiteral("a"), QString::fromLatin1(row.second), 0, row.mode, false);
    EXPECT_EQ(statuses(sent()), std::string(row.expected));
}

// At 9600 a tick with tenths digit 3 brings only the requested extra record, while digit 0 or a
// forced call brings K, X and J too. At 19200 they all follow at digit 3 as well. A lower-case
// request gives lower-case letters throughout.
INSTANTIATE_TEST_SUITE_P(
    Rows, TickSelection,
    testing::Values(
        TickCase{"tenths_at_9600_digit_3", SerialEnum::SER_TICK_DEC, SerialEnum::SER_SPEED_9600, at(12, 3000), "P", 0,
                 "aP"},
        TickCase{"tenths_at_9600_digit_0", SerialEnum::SER_TICK_DEC, SerialEnum::SER_SPEED_9600, at(12, 0), "P", 0,
                 "aPKXJ"},
        TickCase{"tenths_at_9600_forced", SerialEnum::SER_TICK_DEC, SerialEnum::SER_SPEED_9600, at(12, 3000), "p", 1,
                 "apkxj"},
        TickCase{"tenths_at_19200", SerialEnum::SER_TICK_DEC, SerialEnum::SER_SPEED_19200, at(12, 3000), "P", 0,
                 "aPKXJ"},
        TickCase{"seconds_line_whole_second", SerialEnum::SER_TICK_SEC, SerialEnum::SER_SPEED_9600, at(12, 0), "0", 0,
                 "a"},
        TickCase{"seconds_line_in_between", SerialEnum::SER_TICK_SEC, SerialEnum::SER_SPEED_9600, at(12, 3000), "0", 0,
                 ""},
        TickCase{"seconds_line_forced", SerialEnum::SER_TICK_SEC, SerialEnum::SER_SPEED_9600, at(12, 3000), "0", 1,
                 "a"},
        TickCase{"disabled_line", SerialEnum::SER_TICK_DISABLED, SerialEnum::SER_SPEED_9600, at(12, 0), "P", 1, ""}),
    [](const testing::TestParamInfo<TickCase>& param) { return std::string(param.param.name); });

TEST_F(TickRecordsTest, TheExtraRecordCarriesTheValueAndItsSign)
{
    serial.setSerialTickType(SerialEnum::SER_PCA, SerialEnum::SER_TICK_DEC);
    Record record = tickOf(at(12, 0));
    record.penalty = -2.5;
    serial.serialOutRecord(record, QStringLiteral("a"), QStringLiteral("P"), 0, 1, false);
    // The second record is read below, so the test must stop here if it is not there.
    ASSERT_GE(sent().size(), 2);
    // The time has two digits each for hours, minutes and seconds and four for the fraction: 12
    // seconds read 0000120000. The place behind it holds '0' for a plain tick.
    EXPECT_EQ(sent().at(0), QByteArray("\x14  00007a0000120000" "0001000---  \r\n"));
    // The value -2.5 is written as 2.5000 in the time digits, with its sign in the place behind
    // them.
    EXPECT_EQ(sent().at(1), QByteArray("\x14  00007P0000025000-001000---  \r\n"));
}

TEST_F(TickRecordsTest, TheShortBibFormAndTheDualProgramsDayLetter)
{
    serial.setSerialTickType(SerialEnum::SER_PCA, SerialEnum::SER_TICK_DEC);
    serial.serialOutRecord(tickOf(at(12, 0)), QStringLiteral("a"), QStringLiteral("0"), 0, 1, true);
    // The short form has four blanks and three digits instead of two and five, so the fields
    // behind the bib keep their places.
    EXPECT_EQ(sent().value(0), QByteArray("\x14    007a0000120000" "0001000---  \r\n"));
    clearSent();
    useProgram(UI::RaceParameters::DualTimerProgram);
    serial.serialOutRecord(tickOf(-at(1, 0)), QStringLiteral("T"), QStringLiteral("0"), 'R', 1, false);
    // A negative time is written without a sign and turns the status T into S. The day letter R
    // takes the place between time and run.
    EXPECT_EQ(sent().value(0), QByteArray("\x14  00007S000001" "0000R001000---  \r\n"));
}

TEST_F(TickRecordsTest, TheTimingEquipmentsTickLinesAndResultLine)
{
    serial.setOutputProtocol(SerialEnum::ALGE_TIMY_PROTOCOL);
    serial.setSerialTickType(SerialEnum::SER_PCA, SerialEnum::SER_TICK_DEC);
    serial.serialOutRecord(tickOf(at(83, 4567)), QStringLiteral("A"), QStringLiteral("0"), 0, 0, false);
    // 1:23.4567 is cut to tenths, not rounded, which would give 1:23.5.
    EXPECT_EQ(sent().value(0), QByteArray("007.        1:23.4    \r"));
    clearSent();
    serial.setSerialTickType(SerialEnum::SER_PCA, SerialEnum::SER_TICK_SEC);
    serial.serialOutRecord(tickOf(at(3600 + 83, 4567)), QStringLiteral("B"), QStringLiteral("0"), 0, 0, false);
    // 3683 seconds are 1:01:23. The line is sent although the time lies between two seconds, and
    // the fraction is left out.
    EXPECT_EQ(sent().value(0), QByteArray("007.     1:01:23      \r"));
    clearSent();
    race->setTimePrecision(Qiv3Enum::TIME_PRECISION_MIL);
    Record result = tickOf(at(83, 4567));
    // The stop channel gives the C behind the bib; a result without a channel is not written.
    result.logicalChannel = Qiv3Enum::QSTOP;
    result.rank = 2;
    serial.serialOutRecord(result, QStringLiteral("a"), QStringLiteral("0"), 0, 1, false);
    // The time is cut to thousandths, 1:23.456, and the rank follows directly as 02.
    EXPECT_EQ(sent().value(0), QByteArray("007C        1:23.45602\r"));
    clearSent();
    // Another status, or a result without a channel, writes nothing.
    serial.serialOutRecord(tickOf(at(83, 0)), QStringLiteral("x"), QStringLiteral("0"), 0, 1, false);
    serial.serialOutRecord(tickOf(at(83, 0)), QStringLiteral("b"), QStringLiteral("0"), 0, 1, false);
    EXPECT_TRUE(sent().isEmpty());
}

// Gives the race a program whose stopwatch rules hold a clock the test fills itself.
class StandInStopwatchProgram : public UI::TimingProgram
{
public:
    QStringList contextNames() const override { return {QStringLiteral("standInStopwatch")}; }
    const UI::StopwatchRules* stopwatchRules() const override { return &rules; }

    StandInStopwatch rules;
};

// The stopwatch's race: its last start at 10:00:00 and, as its last event,
// a stop 1:23.4567 later of which 2 s were paused (the stop's aux ticks).
struct FirstArrivalCase
{
    const char* name;
    int programType = UI::RaceParameters::SimpleStopwatchProgram;
    bool boardStopsAfterArrival = true;
    bool hasWorker = true;
    bool hasStart = true;
    // The stop channel makes the last event a stop, another value a lap.
    qlonglong lastChannel = Qiv3Enum::QSTOP;
    SerialEnum::ProtocolType protocol = SerialEnum::CORVANTIS_QIV2_PROTOCOL;
    SerialEnum::SerialTickType tickType = SerialEnum::SER_TICK_DEC;
    const char* status = "T";
    const char* second = "0";
    // The caller gives the start and the last event with the record (as the
    // stopwatch's own worker does), and the worker's clock has none.
    bool eventsWithRecord = false;
    // The records the clients got from one call, and from a second one.
    std::vector<std::string> expected;
};

class FirstArrival : public TickRecordsTest, public testing::WithParamInterface<FirstArrivalCase>
{
protected:
    void SetUp() override
    {
        // The base class switches the lines off, so it must run before the tick type is set below.
        TickRecordsTest::SetUp();
        const FirstArrivalCase& row = GetParam();
        race->setProgramType(row.programType);
        auto program = std::make_unique<StandInStopwatchProgram>();
        constexpr qint64 StartTicks = RaceDay + 10 * 3600 * TicksPerSecond;
        UI::StopwatchRules::WorkerClock clock;
        if (row.hasStart)
            clock.startEvent = rawEvent(Start, 0, StartTicks);
        // The last event is at 10:01:23.4567, and the paused 2 seconds set below bring the net
        // time to 1:21.4567.
        clock.lastAcquiredEvent = rawEvent(row.lastChannel == Qiv3Enum::QSTOP ? Stop : Lap, row.lastChannel,
                                           StartTicks + at(83, 4567));
        clock.lastAcquiredEvent->setTicksAux(at(2, 0));
        // Checked before the worker: with events in the record the program's clock stays empty, so
        // a result can only come from the record.
        if (row.eventsWithRecord)
            givenEvents = Record::StopwatchEvents{clock.startEvent, clock.lastAcquiredEvent};
        else if (row.hasWorker)
            program->rules.clock = clock;
        // The program is moved into the race, so its clock has to be filled before this.
        race->setProgram(std::move(program));
        auto board = std::make_unique<UI::RunningDisplayboard>();
        board->setStopAfterFirstArrival(row.boardStopsAfterArrival);
        race->setDisplayboard(std::move(board));
        serial.setOutputProtocol(row.protocol);
        serial.setSerialTickType(SerialEnum::SER_PCA, row.tickType);
        // At this speed the running time 1:30.3000, with tenths digit 3, is followed only by the
        // requested extra record.
        serial.setSerialSpeed(SerialEnum::SER_PCA, SerialEnum::SER_SPEED_9600);
    }

    // Stays none unless the row hands its events over with the record.
    boost::optional<Record::StopwatchEvents> givenEvents;
};

// The running time the board sends is 1:30.3000; the second record, when
// there is one, carries the net time from the start to the stop, 1:21.4567
// cut to the race's hundredths.
TEST_P(FirstArrival, TheLinesFollowTheRunningTimeWithTheResultOncePerCall)
{
    const FirstArrivalCase& row = GetParam();
    std::vector<std::string> got;
    // The second call shows that sending the result leaves nothing behind that would suppress or
    // repeat it.
    for (int call = 0; call < 2; ++call) {
        clearSent();
        Record record = tickOf(at(90, 3000));
        record.stopwatchEvents = givenEvents;
        serial.serialOutRecord(record, QString::fromLatin1(row.status), QString::fromLatin1(row.second), 0, 0, false);
        std::string records;
        // The mark behind each block makes the number of records and their borders part of the
        // comparison.
        for (const QByteArray& block : sent())
            records += block.toStdString() + "|";
        got.push_back(records);
    }
    EXPECT_EQ(got.at(0), got.at(1)) << "every call sends the same";
    EXPECT_EQ(got.at(0), [&] {
        std::string joined;
        for (const std::string& record : row.expected)
            joined += record + "|";
        return joined;
    }());
}

const std::string RunningTick = "\x14  00007T0001303000" "0001000---  \r\n";
// The net time 1:21.4567 cut to hundredths, with the last two of its four fraction digits zero.
const std::string ResultTick = "\x14  00007a0001214500" "0001000---  \r\n";

// What follows the status letter of an extra record without a value: zero time, a plus sign and
// run 1.
const std::string ZeroExtra = "0000000000+001000---  \r\n";

// Starts from the defaults and sets the expected records, then lets the change adjust the row.
// Without a change the function is empty and is not called.
FirstArrivalCase arrival(const char* name, std::vector<std::string> expected,
                         const std::function<void(FirstArrivalCase&)>& change = {})
{
    FirstArrivalCase row;
    row.name = name;
    row.expected = std::move(expected);
    if (change)
        change(row);
    return row;
}

// In the timing equipment's result lines hundredths leave the third decimal blank, and the missing
// rank reads 00: "1:21.45 00".
INSTANTIATE_TEST_SUITE_P(
    Rows, FirstArrival,
    testing::Values(
        arrival("the_stop_is_in", {RunningTick, ResultTick}),
        arrival("board_keeps_running", {RunningTick}, [](FirstArrivalCase& c) { c.boardStopsAfterArrival = false; }),
        arrival("last_event_a_lap", {RunningTick}, [](FirstArrivalCase& c) { c.lastChannel = 1; }),
        arrival("no_start", {RunningTick}, [](FirstArrivalCase& c) { c.hasStart = false; }),
        arrival("no_worker", {RunningTick}, [](FirstArrivalCase& c) { c.hasWorker = false; }),
        arrival("events_with_the_record", {RunningTick, ResultTick},
                [](FirstArrivalCase& c) { c.eventsWithRecord = true; }),
        arrival("lap_with_the_record", {RunningTick}, [](FirstArrivalCase& c) {
            // The start is handed over too, so only the lap keeps the result out.
            c.eventsWithRecord = true;
            c.lastChannel = 1;
        }),
        arrival("another_program", {RunningTick},
                [](FirstArrivalCase& c) { c.programType = UI::RaceParameters::SingleStartProgram; }),
        // No line takes the running time: no result either.
        arrival("seconds_line_between_seconds", {},
                [](FirstArrivalCase& c) { c.tickType = SerialEnum::SER_TICK_SEC; }),
        // The result counts as forced: its extra records all follow.
        arrival("with_extra_records",
                {RunningTick, "\x14  00007P" + ZeroExtra, ResultTick, "\x14  00007P" + ZeroExtra,
                 "\x14  00007K" + ZeroExtra, "\x14  00007X" + ZeroExtra, "\x14  00007J" + ZeroExtra},
                [](FirstArrivalCase& c) { c.second = "P"; }),
        // The timing equipment: the tick line, then the result line of the
        // stop.
        arrival("timing_equipment_tick_line", {"007.        1:30.3    \r", "007C        1:21.45 00\r"},
                [](FirstArrivalCase& c) {
                    c.protocol = SerialEnum::ALGE_TIMY_PROTOCOL;
                    // Status A asks for the tick line; with the default T only the result line
                    // comes.
                    c.status = "A";
                }),
        // The board stopped at the first arrival: no tick line, but the
        // result line of the stop.
        arrival("timing_equipment_stop_in", {"007C        1:21.45 00\r"},
                [](FirstArrivalCase& c) { c.protocol = SerialEnum::ALGE_TIMY_PROTOCOL; }),
        arrival("timing_equipment_stop_in_ranked_family", {"007C        1:21.45 00\r"},
                [](FirstArrivalCase& c) { c.protocol = SerialEnum::ALGE_8001_PROTOCOL; }),
        // After a result line nothing follows.
        arrival("timing_equipment_result_line", {},
                [](FirstArrivalCase& c) {
                    c.protocol = SerialEnum::ALGE_TIMY_PROTOCOL;
                    // The record has no channel, so its own result line is not written either and
                    // nothing at all is expected.
                    c.status = "b";
                })),
    [](const testing::TestParamInfo<FirstArrivalCase>& param) { return std::string(param.param.name); });

TEST_F(TickRecordsTest, TheBibCommandGoesOnlyToModemOutputs)
{
    serial.sendSetBibNumber(123);
    EXPECT_TRUE(sent().isEmpty());
    serial.setSerialDataType(SerialEnum::SER_PCA, SerialEnum::MODEM_OUT);
    serial.sendSetBibNumber(123);
    // The literal is split because a hex escape takes in all hex digits that follow it. The bib
    // 123 is the 7B in the text.
    EXPECT_EQ(sent().value(0), QByteArray("\x19" "020000007B0000FD" "\x03"));
    clearSent();
    // A command with a channel but no bib sends nothing here.
    serial.sendBibCommand(boost::none, boost::none, Qiv3Enum::QSTOP, boost::none, boost::none);
    EXPECT_TRUE(sent().isEmpty());
    // The first call counts although no line took it, and the command without a bib adds nothing.
    EXPECT_EQ(serial.sentBibNumbers(), (QVector<uint>{123, 123}));
}

// The Bluetooth devices get the bib only while the Bluetooth line works as
// a modem output; the command record goes out either way.
TEST_F(TickRecordsTest, TheBibGoesToTheBluetoothDevicesOnlyWhenTheirLineIsAModemOutput)
{
    QSignalSpy bluetooth(&serial, &UI::Serial::bluetoothBibNumber);
    // This line stays a modem output in both rows, so the command record is expected whatever the
    // Bluetooth line does.
    serial.setSerialDataType(SerialEnum::SER_PCA, SerialEnum::MODEM_OUT);
    const struct
    {
        const char* name;
        int dataType;
        bool handedOn;
    } rows[] = {
        {"standard", SerialEnum::STANDARD_DATA_TYPE, false},
        {"modem_out", SerialEnum::MODEM_OUT, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Spy and sent blocks are emptied for each row, so the count belongs to one call.
        bluetooth.clear();
        clearSent();
        serial.setSerialDataType(SerialEnum::BLUETOOTH, SerialEnum::SerialDataType(row.dataType));
        serial.sendSetBibNumber(123);
        // Stops the test before the first signal is read if none came.
        ASSERT_EQ(bluetooth.count(), row.handedOn ? 1 : 0);
        if (row.handedOn) {
            EXPECT_EQ(bluetooth.at(0).at(0).toUInt(), 123U);
        }
        EXPECT_EQ(sent().value(0), QByteArray("\x19" "020000007B0000FD" "\x03"));
    }
}

// A long day of bib commands keeps only the latest bibs, in order.
TEST_F(TickRecordsTest, OnlyTheLatestBibsAreKept)
{
    // Enough bibs to pass the limit; the test does not fix the limit itself.
    constexpr uint LastBib = 10000;
    for (uint bib = 1; bib <= LastBib; ++bib)
        serial.sendSetBibNumber(bib);
    const QVector<uint> kept = serial.sentBibNumbers();
    // first() and last() need a vector that is not empty.
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_LT(uint(kept.size()), LastBib);
    EXPECT_EQ(kept.last(), LastBib);
    // If 100 bibs were kept, the first would be 9901, and 9901 + 100 - 1 is 10000.
    EXPECT_EQ(kept.first() + uint(kept.size()) - 1, LastBib) << "the latest, one after another";
}

} // namespace
} // namespace Kx::Qiv3::Test::SerialEventOutput

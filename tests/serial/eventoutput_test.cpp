/*
 * Sends stored timing events through the serial output and reads back the bytes written to the
 * lines. A test sets the protocol, switches, program or modem, sends an event, then looks at
 * sent(), written() or summary(), which gives each record as "kind bib/group/channel".
 * serialOutEvent() can add result records to the event's own record, while formatEventLine()
 * builds a record straight from values. Records, serial number and switches persist within a test,
 * so loops clear or set again what the next case depends on.
 */
#include "eventoutputfixture.h"

#include "core/raceparameters.h"
#include "core/swenum.h"
#include "events/timingprogram.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "serial/algerecords.h"

#include <QFile>
#include <QTemporaryDir>

namespace Kx::Qiv3::Test::SerialEventOutput {
namespace {



constexpr qint64 Second = TicksPerSecond;

// --- The event's own record ---

TEST_F(EventOutputTest, OwnRecordFollowsTheProtocolsLayout)
{
    struct Case
    {
        SerialEnum::ProtocolType protocol;
        bool sent;
        uint channel;
        // The extended layout writes the logical channel with five digits instead of three, which
        // makes the record 54 bytes long instead of 52.
        bool extended;
    };
    const Case cases[] = {
        {SerialEnum::CORVANTIS_QIV2_PROTOCOL, true, 255, false},
        {SerialEnum::FINISHLYNX_PROTOCOL, true, 255, false},
        {SerialEnum::CORVANTIS_PROTOCOL, true, 65535, true},
        {SerialEnum::RADIO_MODEM_PROTOCOL, true, 65535, true},
        // The timing equipment's protocols write records of their own
        // (a time of day has none in the plain one).
        {SerialEnum::ALGE_PROTOCOL, false, 0, false},
        {SerialEnum::ProtocolType(7), false, 0, false},
    };
    const EventPtr stop = add(123, 1, Qiv3Enum::QSTOP, Stop);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.protocol));
        serial.setOutputProtocol(c.protocol);
        // Each record sent advances the counter, so it is set back for every case; 12 must appear
        // in the record and 13 must be left behind.
        serial.setSerialCounter(12);
        clearSent();
        serial.serialOutEvent(true, true, stop, '0', false);
        if (!c.sent) {
            EXPECT_TRUE(sent().isEmpty());
            continue;
        }
        ASSERT_EQ(sent().size(), 1);
        const QByteArray record = sent().first();
        EXPECT_EQ(record.size(), c.extended ? 54 : 52);
        EXPECT_EQ(record.left(2), QByteArray("\x10R"));
        EXPECT_TRUE(record.endsWith("  \r\n"));
        const ReadRecord read = readRecord(record, c.extended);
        EXPECT_EQ(read.program, 'S');
        EXPECT_EQ(read.number, 12U);
        EXPECT_EQ(read.bib, 123U);
        EXPECT_EQ(read.group, 0U);
        EXPECT_EQ(read.run, 1U);
        // The event is stored without naming a physical channel, and the record shows "015", the
        // code of channel 3 in the channel-code table.
        EXPECT_EQ(read.code, QByteArray("015"));
        EXPECT_EQ(read.channel, c.channel);
        EXPECT_EQ(read.kind, '0');
        // The payload is 18 characters wide: here ten digits of time, 10 23 45 6789, followed by
        // eight more digits.
        EXPECT_EQ(read.payload, QByteArray("102345678910122026"));
        EXPECT_EQ(serial.serialCounter(), 13U);
    }
}

TEST_F(EventOutputTest, KindsOfTheOwnRecord)
{
    struct Case
    {
        char kind;
        qint64 flag;
        // Only the two 'S' cases differ by this switch alone: the same event and kind give no
        // record when it is off and one when it is on.
        bool skippedOnline;
        // Bib 9 has no start stored, so the own record is all that is expected. An empty text
        // means that nothing may go out.
        const char* expected;
    };
    const Case cases[] = {
        {'0', Stop, false, "0 9/0/255"},
        {'K', Stop | KEYB_FLAG, false, "K 9/0/255"},
        {'P', Stop | NP_FLAG, false, "P 9/0/255"},
        {'A', Stop | NA_FLAG, false, "A 9/0/255"},
        {'Q', Stop | SQ_FLAG, false, "Q 9/0/255"},
        {'C', Stop, false, "C 9/0/255"},
        {'a', Stop | ANN_FLAG, false, "a 9/0/255"},
        // Skipped impulses go out only when asked for.
        {'S', Stop | SKIPPED_FLAG, false, ""},
        {'S', Stop | SKIPPED_FLAG, true, "S 9/0/255"},
        // An annulled skip changes nothing for the lines.
        {'a', Stop | ANN_FLAG | SKIPPED_FLAG, true, ""},
        {'a', Stop | ANN_FLAG | SKIPPED_LAP_FLAG, true, ""},
        // Neither aux impulses nor forerunners are reported.
        {'0', Stop | AUX_BIT_FLAG, false, ""},
        {'0', Stop | FORERUNNER_FLAG, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + " " + std::to_string(c.flag));
        serial.setIsSkippedOnline(c.skippedOnline);
        clearSent();
        // Every case stores a new event, because the flags under test belong to the event while
        // the kind is passed beside it.
        serial.serialOutEvent(true, true, add(9, 1, Qiv3Enum::QSTOP, c.flag), c.kind, false);
        EXPECT_EQ(summary(), c.expected);
    }
}

TEST_F(EventOutputTest, TimeOfDayOffSendsNoOwnRecord)
{
    serial.setIsTimeOnline(false);
    serial.serialOutEventAsync(add(9, 1, Qiv3Enum::QSTOP, Stop), '0');
    EXPECT_TRUE(sent().isEmpty());
    // Nor does an event without a time, or a channel without a record.
    serial.setIsTimeOnline(true);
    // The time is passed as none here. The switch is on again, so the missing time alone has to
    // stop the record.
    serial.serialOutEventAsync(add(9, 1, Qiv3Enum::QSTOP, Stop, boost::none), '0');
    serial.serialOutEventAsync(add(9, 1, Qiv3Enum::QLAP_GENERIC - 10, Lap), '0');
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(EventOutputTest, LogicalChannelsOfBothLayouts)
{
    struct Case
    {
        uint channel;
        const char* standard;
        // The two columns are the same channel in the three-digit and the five-digit layout; a
        // null pointer means that the layout has no record for it. Channel 240 still fits the
        // standard layout and 241 no longer does, while 0xFFF1 becomes 247 there and keeps its own
        // value, 65521, in the extended one.
        const char* extended;
    };
    const Case cases[] = {
        {Qiv3Enum::QSTART, "000", "00000"},
        {3, "003", "00003"},
        {240, "240", "00240"},
        {241, nullptr, "00241"},
        {Qiv3Enum::QLAP_GENERIC, "250", "65526"},
        {0xFFF1, "247", "65521"},
        {Qiv3Enum::QSTOP, "255", "65535"},
        // The aux channel only in the stopwatch that keeps bibs.
        {Qiv3Enum::QAUX, nullptr, "65534"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // Both layouts are tried for every channel, so the protocol is set anew inside the inner
        // loop.
        for (const bool extended : {false, true}) {
            serial.setOutputProtocol(extended ? SerialEnum::CORVANTIS_PROTOCOL : SerialEnum::CORVANTIS_QIV2_PROTOCOL);
            clearSent();
            serial.formatEventLine(1, StopTicks, 0.0, 4, boost::none, 1, 2, c.channel, '0', boost::none, 0);
            const char* expected = extended ? c.extended : c.standard;
            if (!expected) {
                EXPECT_TRUE(sent().isEmpty());
                continue;
            }
            ASSERT_EQ(sent().size(), 1);
            // The channel field starts at offset 26 in both layouts; only its width differs.
            EXPECT_EQ(sent().first().mid(26, extended ? 5 : 3), QByteArray(expected));
        }
    }
}

TEST_F(EventOutputTest, RecordNumberWrapsAfterSixDigits)
{
    // Starting two below the limit makes three records cross it: 999998, 999999, then 0.
    serial.setSerialCounter(999998);
    for (int i = 0; i < 3; ++i)
        serial.formatEventLine(1, StopTicks, 0.0, 4, boost::none, 1, 3, Qiv3Enum::QSTOP, '0', boost::none, 0);
    ASSERT_EQ(sent().size(), 3);
    QList<uint> numbers;
    for (const QByteArray& record : sent())
        numbers.append(readRecord(record, false).number);
    EXPECT_EQ(numbers, QList<uint>({999998, 999999, 0}));
    // The number field is six digits from offset 6 and is padded with zeros, so the wrapped number
    // still fills it and the later fields keep their place.
    EXPECT_EQ(sent().last().mid(6, 6), QByteArray("000000"));
    EXPECT_EQ(serial.serialCounter(), 1U);
}

// --- Result records ---

TEST_F(EventOutputTest, ResultRecordsFollowTheSwitches)
{
    struct Case
    {
        // Kind '1' is the run time, '2' the total time and '0' the event's own record. Each has
        // its own switch, and turning one off leaves the others and their order alone.
        bool run;
        bool total;
        bool time;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, true, "0 5/0/255, 1 5/0/255, 2 5/0/255"},
        {false, true, true, "0 5/0/255, 2 5/0/255"},
        {true, false, true, "0 5/0/255, 1 5/0/255"},
        {true, true, false, "1 5/0/255, 2 5/0/255"},
        {false, false, false, ""},
    };
    // A finish needs a start of the same bib and run before it to have a net time, so the start is
    // stored first, 83 seconds earlier.
    add(5, 1, Qiv3Enum::QSTART, Start, StopTicks - 83 * Second, 1);
    const EventPtr stop = add(5, 1, Qiv3Enum::QSTOP, Stop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        serial.setIsRunTimeOnline(c.run);
        serial.setIsTotalTimeOnline(c.total);
        serial.setIsTimeOnline(c.time);
        clearSent();
        // The same stored finish is sent for every case; only the switches change between the
        // calls.
        serial.serialOutEvent(true, true, stop, '0', false);
        EXPECT_EQ(summary(), c.expected);
    }
}

TEST_F(EventOutputTest, RunTimeRecordCarriesTheNetTime)
{
    // The start lies 83 seconds and 22500 ticks before the finish. The 22500 ticks are the .45 in
    // the expected digits 00 01 23 4500.
    add(5, 1, Qiv3Enum::QSTART, Start, StopTicks - 83 * Second - 22500, 1);
    serial.setIsTotalTimeOnline(false);
    // With the second argument false the own record stays out, and with the total switched off
    // just the run time remains.
    serial.serialOutEvent(true, false, add(5, 1, Qiv3Enum::QSTOP, Stop), '0', false);
    ASSERT_EQ(sent().size(), 1);
    const ReadRecord read = readRecord(sent().first(), false);
    EXPECT_EQ(read.kind, '1');
    // 1:23.45 at the race's precision.
    EXPECT_EQ(read.payload, QByteArray("0001234500+0000000"));
}

TEST_F(EventOutputTest, StateKindsAndExcludedEventsSendNoResults)
{
    // This start makes a run time of 60 seconds possible, so an empty result comes from the kind
    // or flag and not from a missing start.
    add(5, 1, Qiv3Enum::QSTART, Start, StopTicks - 60 * Second, 1);
    struct Case
    {
        char kind;
        qint64 flag;
    };
    // 'F' and 'S' come with the plain finish flag, which shows that the kind alone is enough to
    // hold the results back.
    const Case cases[] = {{'A', Stop | NA_FLAG}, {'P', Stop | NP_FLAG}, {'Q', Stop | SQ_FLAG}, {'a', Stop | ANN_FLAG},
                          {'F', Stop}, {'S', Stop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        clearSent();
        serial.serialOutEvent(true, false, add(5, 1, Qiv3Enum::QSTOP, c.flag), c.kind, false);
        EXPECT_EQ(summary(), "");
    }
}

TEST_F(EventOutputTest, KeyboardStartResendsTheLaterResultsOfItsBib)
{
    serial.setIsLapTimeOnline(true);
    // Net times count from the start, so a start typed in later alters the results of its bib that
    // follow it. Bib 7 has a lap 40 seconds and a finish 90 seconds after this start.
    const EventPtr start = add(7, 1, Qiv3Enum::QSTART, Start | KEYB_FLAG, StopTicks - 90 * Second, 1);
    add(8, 1, Qiv3Enum::QSTART, Start, StopTicks - 80 * Second, 1);
    add(7, 1, 1, Lap, StopTicks - 50 * Second, 2);
    add(8, 1, Qiv3Enum::QSTOP, Stop, StopTicks - 10 * Second);
    // This is the same bib in another run. It lies between the lap and the finish of run 1, so a
    // search by bib alone would pick it up.
    add(7, 2, Qiv3Enum::QSTOP, Stop, StopTicks - 5 * Second);
    add(7, 1, Qiv3Enum::QSTOP, Stop);
    serial.serialOutEvent(true, true, start, 'K', false);
    const std::string records = summary();
    // Its own record, then the lap's and the finish's results of bib 7 in
    // run 1, in list order; bib 8 and run 2 stay out.
    EXPECT_EQ(records.rfind("K 7/0/0", 0), 0U) << records;
    EXPECT_NE(records.find("1 7/0/1"), std::string::npos) << records;
    // The lap has to come before the finish, which keeps the order in which the events are stored.
    EXPECT_LT(records.find("7/0/1"), records.find("1 7/0/255")) << records;
    // The leading space ties the match to the start of the bib field, since the summary puts a
    // space between kind and bib.
    EXPECT_EQ(records.find(" 8/"), std::string::npos) << records;
    for (const QByteArray& record : sent())
        EXPECT_EQ(readRecord(record, false).run, 1U);
}

TEST_F(EventOutputTest, GroupStartGoesToEveryBibOfTheGroup)
{
    race->setIsGroupMode(true);
    race->setIsSendStartGroupForAll(true);
    // The second number of a range counts groups from zero: 2 here is group 3 in the records. The
    // last two numbers are the first and last bib, both included, so the ranges give 10, 11, 12
    // and 20.
    storeGroupRanges(*race, {{1, 2, 10, 12}, {1, 2, 20, 20}});
    // For a group start the bib field of the event holds the group number, 3.
    serial.serialOutEvent(true, true, add(3, 1, Qiv3Enum::QSTART, Start, StopTicks, 1), '0', false);
    // The records of the group are not all written when the call returns, so the test keeps
    // serving until four have arrived or the time limit ends. Should more than four arrive by
    // then, the joined text below no longer matches.
    ASSERT_TRUE(serveUntil([this] { return serial.written().size() >= 4; }, 10000));
    QStringList records;
    for (const RecordSerial::Written& written : serial.written()) {
        const ReadRecord read = readRecord(written.record, false);
        records.append(QStringLiteral("%1/%2/%3").arg(read.bib).arg(read.group).arg(read.channel));
    }
    EXPECT_EQ(records.join(QLatin1Char(' ')).toStdString(), "10/3/0 11/3/0 12/3/0 20/3/0");
}

TEST_F(EventOutputTest, GroupModeNumbersRecordsByTheBibsGroup)
{
    race->setIsGroupMode(true);
    // Bib 31 lies in the range 30 to 39 and gets group 2, again one more than the stored 1. Bib 50
    // lies in no range and gets 0.
    storeGroupRanges(*race, {{1, 1, 30, 39}});
    serial.serialOutEvent(true, true, add(31, 1, Qiv3Enum::QSTOP, Stop), '0', false);
    serial.serialOutEvent(true, true, add(50, 1, Qiv3Enum::QSTOP, Stop), '0', false);
    EXPECT_EQ(summary(), "0 31/2/255, 0 50/0/255");
}

// --- Programs ---

TEST_F(EventOutputTest, PcOnlineSendsTheRunTimeOnly)
{
    useProgram(UI::RaceParameters::PcOnlineProgram);
    struct Case
    {
        bool onlyWithBib;
        qlonglong bib;
        bool immediate;
        const char* expected;
    };
    // When only events with a bib are wanted, bib 0 sends nothing, not even its own record.
    // Otherwise the third field decides whether the own record precedes the run time. No case
    // expects a total time.
    const Case cases[] = {
        {false, 0, false, "1 0/0/255"},
        {true, 0, true, ""},
        {true, 5, false, "1 5/0/255"},
        {true, 5, true, "0 5/0/255, 1 5/0/255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Qt stores an unknown property name as a dynamic property without an error, so this text
        // must match the program's property exactly or the switch has no effect.
        race->program()->setProperty("sendOnlyEventsWithBibNumber", c.onlyWithBib);
        clearSent();
        serial.serialOutEvent(true, c.immediate, add(c.bib, 1, Qiv3Enum::QSTOP, Stop), '0', false);
        EXPECT_EQ(summary(), c.expected);
    }
}

TEST_F(EventOutputTest, PcOnlineOwnRecordIsNumberedByItsRow)
{
    useProgram(UI::RaceParameters::PcOnlineProgram);
    add(1, 1, Qiv3Enum::QSTOP, Stop);
    const EventPtr second = add(2, 1, Qiv3Enum::QSTOP, Stop);
    serial.setIsRunTimeOnline(false);
    serial.serialOutEvent(true, true, second, '0', false);
    ASSERT_EQ(sent().size(), 1);
    // In this program the number comes from the event's row plus one and not from the running
    // serial counter.
    EXPECT_EQ(readRecord(sent().first(), false).number, uint(second->RowIndex() + 1));
    // An automatic tube impulse is not reported.
    serial.serialOutEvent(true, true, add(3, 1, Qiv3Enum::QSTOP, Stop | PC_ONLINE_AUTO_TUBE_FLAG), '0', false);
    // Nothing was cleared since the last send, so a count that is still one means that no record
    // was added.
    EXPECT_EQ(sent().size(), 1);
}

TEST_F(EventOutputTest, TrainingStartCarriesItsInformation)
{
    useProgram(UI::RaceParameters::TrainingLightProgram);
    race->program()->setProperty("isShowInfo", true);
    // The event is built by hand because its extra text has to be filled in before store(); from
    // then on the stored event that store() returns is used.
    EventPtr start = rawEvent(Start, Qiv3Enum::QSTART, StopTicks);
    start->setBibNumber(4);
    start->setRun(1);
    start->setExtra(QStringLiteral("{\"Info\":\"Lap record\"}"));
    start = store(start);
    // With the time switched off there is no own record, yet the information record of kind 'O'
    // still goes out.
    serial.setIsTimeOnline(false);
    serial.serialOutEvent(true, true, start, '0', false);
    ASSERT_EQ(sent().size(), 1);
    const ReadRecord read = readRecord(sent().first(), false);
    EXPECT_EQ(read.kind, 'O');
    // The text takes the place of the time in the 18-character payload: "Lap record" has 10
    // characters, so 8 spaces fill up the left side.
    EXPECT_EQ(read.payload, QByteArray("        Lap record"));
}

TEST_F(EventOutputTest, StopwatchNumbersRecordsByItsSequence)
{
    useProgram(UI::RaceParameters::SimpleStopwatchProgram);
    // A counter far from the sequence value shows which one is used: the record takes 41 from the
    // event, and the counter follows to 42, dropping 500.
    serial.setSerialCounter(500);
    EventPtr stop = rawEvent(Stop, Qiv3Enum::QSTOP, StopTicks);
    stop->setRun(1);
    stop->setAux(41);
    serial.serialOutEventAsync(store(stop), '0');
    ASSERT_EQ(sent().size(), 1);
    EXPECT_EQ(readRecord(sent().first(), false).number, 41U);
    EXPECT_EQ(serial.serialCounter(), 42U);
}

TEST_F(EventOutputTest, ShowJumpingResultGoesOutOffline)
{
    useProgram(UI::RaceParameters::ShowJumpingProgram);
    add(3, 1, Qiv3Enum::QSTART, Start, StopTicks - 70 * Second, 1);
    const EventPtr stop = add(3, 1, Qiv3Enum::QSTOP, Stop);
    // Offline: the result records alone.
    serial.serialOutEvent(false, true, stop, '@', false);
    QByteArray kinds;
    for (const QByteArray& record : sent()) {
        const ReadRecord read = readRecord(record, false);
        kinds.append(read.kind);
        EXPECT_EQ(read.bib, 3U);
        EXPECT_EQ(read.channel, 255U);
    }
    // The order is part of the expectation, including 'J' before 'I'.
    EXPECT_EQ(kinds, QByteArray("GHJIp"));
    // Online: no record of the event itself, the run and total records.
    clearSent();
    serial.serialOutEvent(true, true, stop, '@', false);
    EXPECT_EQ(summary(), "1 3/0/255, 2 3/0/255");
}

// --- Modem ---

TEST_F(EventOutputTest, TextMessageModemTakesItsLineOutOfTheRecords)
{
    modem().setModemType(ModemEnum::MODEM_TYPE_SMS);
    modem().setModemSerialType(ModemEnum::SER_PCB);
    struct Case
    {
        bool lineA;
        bool lineB;
        // Each element is the line mask of one expected write. The modem sits on the second line,
        // so a record never goes there: with both lines on only mask 1 is written, and with the
        // second line alone nothing is.
        QVector<uint> masks;
    };
    const Case cases[] = {{true, true, {1}}, {false, true, {}}, {true, false, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lineA) + std::to_string(c.lineB));
        // All lines are switched off first, so that just the two lines of the case can receive a
        // record.
        for (int line = SerialEnum::SER_PCA; line <= SerialEnum::BLUETOOTH; ++line)
            serial.setPcOnlineOn(SerialEnum::SerialType(line), false);
        serial.setPcOnlineOn(SerialEnum::SER_PCA, c.lineA);
        serial.setPcOnlineOn(SerialEnum::SER_PCB, c.lineB);
        // Remembering the count separates this case's writes from those of the earlier cases.
        const int before = serial.written().size();
        serial.serialOutEventAsync(add(6, 1, Qiv3Enum::QSTOP, Stop), '0');
        QVector<uint> masks;
        for (const RecordSerial::Written& written : serial.written().mid(before))
            masks.append(written.mask);
        EXPECT_EQ(masks, c.masks);
    }
}

TEST_F(EventOutputTest, TheTimingEquipmentsRecordsCarryTheEventsFields)
{
    // The time text comes from the program's own function, so the cases check where the time
    // stands in the record and not how it is formed.
    const QByteArray time = UI::SerialRecords::algeTimeText(StopTicks, false);
    struct Case
    {
        SerialEnum::ProtocolType protocol;
        bool groupMode;
        char kind;
        QByteArray expected;
    };
    const Case cases[] = {
        {SerialEnum::ALGE_8001_PROTOCOL, false, '0', " 0123 C1  " + time + " 00\r"},
        {SerialEnum::ALGE_TIMY_PROTOCOL, false, '0', " 0123 C1  " + time + " 00    \r"},
        {SerialEnum::ALGE_TIMY_PROTOCOL, false, 'K', "i0123 C1  " + time + " 00    \r"},
        // Without the start sent to the whole group the bib is not written.
        {SerialEnum::ALGE_8001_PROTOCOL, true, '0', "      C1  " + time + " 00\r"},
        {SerialEnum::ALGE_PROTOCOL, false, '0', QByteArray()},
    };
    const EventPtr stop = add(123, 1, Qiv3Enum::QSTOP, Stop);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.protocol));
        serial.setOutputProtocol(c.protocol);
        // The race keeps this setting, so it is set for every case and not just for the one that
        // needs it.
        race->setIsGroupMode(c.groupMode);
        clearSent();
        serial.serialOutEventAsync(stop, c.kind);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(sent().isEmpty());
            continue;
        }
        ASSERT_EQ(sent().size(), 1);
        EXPECT_EQ(sent().first(), c.expected);
    }
}

// The radio modem's line gets the short record, the other lines the
// extended record with the radio record's kind.
TEST_F(EventOutputTest, RadioModemRecordGoesToTheModemsLineAndTheKindChangesForAll)
{
    serial.setOutputProtocol(SerialEnum::RADIO_MODEM_PROTOCOL);
    modem().setModemSerialType(ModemEnum::SER_PCB);
    for (int line = SerialEnum::SER_PCA; line <= SerialEnum::BLUETOOTH; ++line)
        serial.setPcOnlineOn(SerialEnum::SerialType(line), false);
    serial.setPcOnlineOn(SerialEnum::SER_PCA, true);
    serial.setPcOnlineOn(SerialEnum::SER_PCB, true);
    const EventPtr start = add(5, 1, Qiv3Enum::QSTART, START_BIT_FLAG, StopTicks, 2);
    const int before = serial.written().size();
    serial.serialOutEventAsync(start, 'K');
    const QVector<RecordSerial::Written> written = serial.written().mid(before);
    // The count must be certain before the two elements are read by index below.
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0].mask, uint(SerialEnum::SERIAL_CHANNEL_PCB));
    // Kind 'K' went in and '0' is expected here, with "001" as the code of physical channel 2. The
    // extended record for the other line carries '0' too.
    EXPECT_EQ(written[0].record, UI::SerialRecords::radioModemRecord('0', 5, 0, "001", 1, StopTicks));
    EXPECT_EQ(written[1].mask, uint(SerialEnum::SERIAL_CHANNEL_PCA));
    const ReadRecord read = readRecord(written[1].record, true);
    EXPECT_EQ(read.kind, '0');
    EXPECT_EQ(read.channel, 0U);
    // A channel the short record cannot carry: no line gets a record.
    const EventPtr lap = add(5, 1, 300, 0, StopTicks, 2);
    const int beforeLap = serial.written().size();
    serial.serialOutEventAsync(lap, '0');
    EXPECT_EQ(serial.written().size(), beforeLap);
}

TEST_F(EventOutputTest, ModemQueuesTheEventsOfItsKinds)
{
    modem().setModemType(ModemEnum::MODEM_TYPE_SMS);
    // With one number stored, each accepted event gives one queued message, so the queue can be
    // compared kind by kind.
    modem().setPhoneNumbers({QStringLiteral("+390461000001")});
    // The loop runs to the terminating zero of the text. 'S' comes last and is the one kind
    // missing from the queue at the end.
    const char kinds[] = "0aKCQPAS";
    for (const char* kind = kinds; *kind; ++kind)
        serial.serialOutEventAsync(add(6, 2, Qiv3Enum::QSTOP, Stop, StopTicks, 3), *kind);
    QByteArray queued;
    for (const UI::Modem::SmsItem& item : modem().queuedSms()) {
        const UI::Modem::SmsRequest& request = item.event;
        EXPECT_EQ(item.phoneNumber, QStringLiteral("+390461000001"));
        queued.append(request.kind);
        EXPECT_EQ(request.bibNumber, 6U);
        EXPECT_EQ(request.run, 2U);
        EXPECT_EQ(request.physicalChannel, 3U);
        EXPECT_EQ(request.logicalChannel, uint(Qiv3Enum::QSTOP));
        EXPECT_TRUE(request.ticks && *request.ticks == StopTicks);
        // The finish flag is the same for all kinds, so the request has to carry the kind
        // separately.
        EXPECT_EQ(request.flags, Stop);
    }
    EXPECT_EQ(queued, QByteArray("0aKCQPA"));
}

// A record received as a text message reaches line 7 with its mark: the
// input worker stores it as an event of the text-message channel, and such
// an event is never texted on again. Bytes from a text file carry no mark.
TEST_F(EventOutputTest, AReceivedTextMessageRecordKeepsItsChannelThroughLineSeven)
{
    const QString number = QStringLiteral("+390461000001");
    // The race's lines, as the application gives them, receive it.
    race->setOutputs(nullptr, &serial);
    modem().setModemType(ModemEnum::MODEM_TYPE_SMS);
    modem().setPhoneNumbers({number});
    modem().setForceDisplayboardOnStopModem(true);
    UI::Modem::SmsRequest stop;
    stop.bibNumber = 12;
    stop.run = 1;
    stop.physicalChannel = 3;
    stop.logicalChannel = Qiv3Enum::QSTOP;
    stop.ticks = StopTicks;
    stop.flags = Stop;
    const QByteArray record = UI::Modem::smsRecord(stop, "015");
    // The text imitates a modem's listing of stored messages: a line with index, state, sender and
    // time, then a line with the message. The 72 characters of message become the 36 bytes
    // expected below.
    QByteArray listing = "1,\"REC UNREAD\",\"" + number.toLatin1() + "\",,\"24/03/05,10:15:31+04\"\r\n"
        + UI::Modem::scrambleRecord(record).left(72) + "\r\n";
    uint index = 0;
    modem().checkSms(listing, &index, false);

    const boost::optional<UI::Serial::ReceivedTextRecord> mark = serial.takeTextMessageRecord();
    ASSERT_TRUE(mark);
    // The event was sent with physical channel 3; the mark replaces it with the text-message
    // channel.
    EXPECT_EQ(mark->physicalChannel, uint(Qiv3Enum::QSMS_CODE));
    EXPECT_EQ(mark->forceDisplay, race->programType() <= 1);
    ASSERT_EQ(mark->length, 36);
    QByteArray lineSeven;
    // The loop ends when the marked length is reached or the line has no more input, so a short
    // record fails the comparison instead of hanging the test.
    for (char byte = 0; lineSeven.size() < mark->length && serial.takeInput(SerialEnum::SER_VIRTUAL, &byte);)
        lineSeven.append(byte);
    EXPECT_EQ(lineSeven.left(35), record.left(35));
    // Taking the mark also removes it; otherwise the next bytes on this line would be treated as a
    // text message too.
    EXPECT_FALSE(serial.takeTextMessageRecord()) << "one mark per record";

    // The event stored from it is not queued again; typed in, it would be.
    UI::Modem::SmsRequest received = stop;
    received.physicalChannel = mark->physicalChannel;
    modem().enqueueSms(received);
    EXPECT_TRUE(modem().queuedSms().empty());
    // The same request with the keyboard flag is queued. This also proves that the empty queue
    // before came from the channel and not from a modem that was not set up.
    received.flags |= KEYB_FLAG;
    modem().enqueueSms(received);
    EXPECT_EQ(modem().queuedSms().size(), 1U);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("records.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(record);
    // Closing writes the buffered bytes to disk, so the reader finds the whole record.
    file.close();
    ASSERT_TRUE(serial.readTextFile(file.fileName()));
    EXPECT_FALSE(serial.takeTextMessageRecord()) << "a text file's bytes";
}

// --- Requested records ---

TEST_F(EventOutputTest, RequestedRecordGoesToItsLineAndLeavesTheNumber)
{
    serial.setSerialCounter(41);
    UI::SerialOutput::SerialChannel target;
    target.id = 1;
    target.type = SerialEnum::SER_PCA;
    // The letter and the number 17 come from the request, so the running counter has no part in
    // this record.
    serial.formatRequestLine('A', 17, target, StopTicks, 0.0, 9, boost::none, 1, 3, Qiv3Enum::QSTOP, '0', 'E', 0,
                             boost::none, 0);
    target.type = SerialEnum::SER_PCB;
    serial.formatRequestLine('B', 18, target, StopTicks, 0.0, 9, boost::none, 1, 3, Qiv3Enum::QSTOP, '0', 'E', 0,
                             boost::none, 0);
    ASSERT_EQ(sent().size(), 1);
    // A requested record starts with byte 0x12 where the event's own record has 0x10, and the
    // request's letter 'A' stands before the number.
    EXPECT_EQ(sent().first().left(10), QByteArray("\x12R SFEA000"));
    const QVector<RecordSerial::Written> written = serial.written();
    ASSERT_EQ(written.size(), 2);
    // sent() holds just the first of the two records, so the one for the second line is checked
    // through written(), by mask 2.
    EXPECT_EQ(written.at(1).mask, 2U);
    EXPECT_EQ(serial.serialCounter(), 41U);
}

// --- Swimming lanes ---

// Run 1's heat: bib 7 present in lane 4, bib 8 drawn to lane 5 but absent.
class SwimmingLaneOutputTest : public EventOutputTest
{
protected:
    void SetUp() override
    {
        EventOutputTest::SetUp();
        race->setProgramType(UI::RaceParameters::SwimmingProgram);
        auto program = std::make_unique<UI::PrgSwimming>();
        program->setSwimmingThread(std::make_unique<UI::SwimmingThread>());
        // The pointer is taken before the program is moved into the race, because the local
        // unique_ptr is null afterwards. The race then owns the program, and the worker is still
        // used below.
        UI::SwimmingThread* worker = program->swimmingThread();
        race->setProgram(std::move(program));
        // The heat is changed in a local variable and has to be handed back with setHeat(). Index
        // 3 is lane 4.
        UI::SwimmingThread::Heat lanes = worker->heat(1);
        lanes[3].bibNumber = 7;
        lanes[3].flags = SWEnum::FLAG_LANE_PRESENTE;
        lanes[4].bibNumber = 8;
        worker->setHeat(1, lanes);
    }
};

TEST_F(SwimmingLaneOutputTest, RecordsCarryTheLaneAndTheFinishLineCameraTakesItAsChannel)
{
    struct Case
    {
        const char* name;
        SerialEnum::ProtocolType protocol;
        uint bib;
        uint channel;
        // "kind bib/lane/channel" of the record; empty: no record.
        const char* expected;
    };
    // The lane fills the group field. With the camera protocol a finish takes the lane as its
    // channel, so bib 7 gives 4/4, while a start keeps channel 0. A bib in no lane has lane 0,
    // which becomes the finish's channel as well. A bib whose lane is not marked present gives no
    // record.
    const Case cases[] = {
        {"finish, camera protocol", SerialEnum::FINISHLYNX_PROTOCOL, 7, Qiv3Enum::QSTOP, "0 7/4/4"},
        {"start, camera protocol", SerialEnum::FINISHLYNX_PROTOCOL, 7, Qiv3Enum::QSTART, "0 7/4/0"},
        {"finish, standard protocol", SerialEnum::CORVANTIS_QIV2_PROTOCOL, 7, Qiv3Enum::QSTOP, "0 7/4/255"},
        {"absent lane", SerialEnum::FINISHLYNX_PROTOCOL, 8, Qiv3Enum::QSTOP, ""},
        {"bib in no lane", SerialEnum::FINISHLYNX_PROTOCOL, 9, Qiv3Enum::QSTOP, "0 9/0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serial.setOutputProtocol(c.protocol);
        clearSent();
        serial.formatEventLine(1, StopTicks, 0.0, c.bib, boost::none, 1, 3, c.channel, '0', boost::none, 0);
        EXPECT_EQ(summary(), std::string(c.expected));
    }
}

} // namespace
} // namespace Kx::Qiv3::Test::SerialEventOutput

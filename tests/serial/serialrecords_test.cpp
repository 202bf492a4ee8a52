// The records of the device's own protocols, byte for byte: the event
// record in both layouts with every payload form, the replies to serial
// requests, the running-time record and its number field, and the mapping
// of logical channels for the standard layout.
#include "serial/serialrecords.h"

#include "core/datetime.h"
#include "core/timingconstants.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <string>

namespace serialrecords_test {

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::UI::SerialRecords;
using UI::DateTime;

// The two lengths count the whole record, from the control byte to the CR LF. In the standard
// layout the kind letter is at byte 29 and the payload at 30 to 47, then come two blanks and CR
// LF: 30 + 18 + 4 = 52. The extended layout writes the logical channel in five digits instead of
// three, so the kind and what follows it move by two. The fixed offsets in the tests rest on this.
constexpr int StandardLength = 52;
constexpr int ExtendedLength = 54;
// The time payloads carry four decimals of a second, so this is the smallest step the expected
// strings can show.
constexpr qint64 TenThousandth = TicksPerTenThousandth;

// Builds ticks from clock parts without range checks, so 25 hours gives a time beyond one day. For
// a negative time, negate the result.
qint64 clockTicks(qint64 hours, qint64 minutes, qint64 seconds, qint64 tenThousandths)
{
    return hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond
        + tenThousandths * TenThousandth;
}

// The stop of the worked example: 10:23:45.6789 on 10 December 2026.
qint64 exampleStop()
{
    // Day, month and year are passed in that order. Each clock part differs from its neighbours,
    // so a swapped field in the payload 10 23 45 6789 10 12 2026 shows up.
    return DateTime::dateToTicks(10, 12, 2026) + clockTicks(10, 23, 45, 6789);
}

// The common starting point: tests copy it and change the fields they are about. The value and the
// text stay at their defaults here, as kind '0' writes its ticks.
EventFields exampleFields()
{
    EventFields fields;
    fields.programCharacter = 'S';
    fields.recordNumber = 12;
    fields.bibNumber = 123;
    fields.groupOrLane = 0;
    fields.run = 1;
    fields.channelCode = "001";
    fields.logicalChannel = 255;
    fields.kind = '0';
    fields.ticks = exampleStop();
    return fields;
}

// The default style. The expectations built on it show times as hours, minutes and seconds, and
// speeds in kmh.
TimeStyle clockStyle()
{
    return TimeStyle();
}

// With this style a duration is written as total seconds: 1:23.4560 becomes 000083 4560 instead of
// 00 01 23 4560. Times of day keep their form.
TimeStyle secondsStyle()
{
    TimeStyle style;
    style.isOnlySeconds = true;
    return style;
}

// The 18 bytes after the kind letter of a standard record.
QByteArray payloadOf(const QByteArray& record)
{
    // Counts from the front and drops the last four bytes, two blanks and CR LF, so a payload of
    // the wrong length shows as such. The offset 30 fits the standard layout; an extended payload
    // starts at 32.
    return record.mid(30, record.size() - 30 - 4);
}

TEST(SerialEventRecord, TheExampleStopIsWrittenByteForByte)
{
    const QByteArray standard = eventRecord(exampleFields(), Layout::Standard, clockStyle());
    EXPECT_EQ(standard, QByteArray("\x10R  SO00001200123000001001255" "0" "102345678910122026  \r\n"));
    EXPECT_EQ(standard.size(), StandardLength);

    // 65535 needs all five digits of the extended channel field, where the standard record above
    // has 255 in three.
    EventFields extended = exampleFields();
    extended.logicalChannel = 65535;
    const QByteArray extendedRecord = eventRecord(extended, Layout::Extended, clockStyle());
    EXPECT_EQ(extendedRecord, QByteArray("\x10R  SO00001200123000001001" "65535" "0102345678910122026  \r\n"));
    EXPECT_EQ(extendedRecord.size(), ExtendedLength);
}

// The widths are six digits for the record number, five for the bib, and three each for group or
// lane, run and logical channel; the last has five in the extended layout. Bib 7, group 3, run 12
// thus give 00007 003 012.
TEST(SerialEventRecord, TheFieldsLeadingThePayloadAreZeroPadded)
{
    EventFields fields = exampleFields();
    fields.programCharacter = 'G';
    fields.recordNumber = 999999;
    fields.bibNumber = 7;
    fields.groupOrLane = 3;
    fields.run = 12;
    fields.channelCode = "900";
    fields.logicalChannel = 4;
    fields.kind = 'K';
    // The first 30 bytes end with the kind letter, so the payload plays no part here. The extended
    // check takes 32 for the same reason.
    EXPECT_EQ(eventRecord(fields, Layout::Standard, clockStyle()).left(30),
              QByteArray("\x10R  GO999999000070030129000" "04K"));
    EXPECT_EQ(eventRecord(fields, Layout::Extended, clockStyle()).left(32),
              QByteArray("\x10R  GO999999000070030129000" "0004K"));
}

// The code is text, not a number: an empty one becomes three blanks, not zeros, and a longer one
// loses its tail. The length of the record therefore holds in both cases.
TEST(SerialEventRecord, AChannelCodeIsWrittenInThreeCharacters)
{
    EventFields fields = exampleFields();
    fields.channelCode = "";
    QByteArray record = eventRecord(fields, Layout::Standard, clockStyle());
    EXPECT_EQ(record.mid(23, 3), QByteArray("   "));
    EXPECT_EQ(record.size(), StandardLength);

    fields.channelCode = "5161";
    record = eventRecord(fields, Layout::Standard, clockStyle());
    EXPECT_EQ(record.mid(23, 3), QByteArray("516"));
    EXPECT_EQ(record.size(), StandardLength);
}

// Unlike the channel code, a bib is not cut. The sixth digit pushes each later field one byte
// back, so the fixed offsets used elsewhere do not fit such a record.
TEST(SerialEventRecord, ABibOfMoreThanFiveDigitsLengthensTheRecord)
{
    EventFields fields = exampleFields();
    fields.bibNumber = 123456;
    const QByteArray record = eventRecord(fields, Layout::Standard, clockStyle());
    EXPECT_EQ(record.mid(12, 6), QByteArray("123456"));
    EXPECT_EQ(record.size(), StandardLength + 1);
}

// One kind with its input and the 18 characters expected. Either ticks or value matters, depending
// on the kind; the other is left at 0 in the table.
struct PayloadCase
{
    const char* name;
    char kind;
    qint64 ticks;
    double value;
    TimeStyle style;
    QByteArray payload;
};

TimeStyle twelveHourStyle()
{
    TimeStyle style;
    style.isTwelveHour = true;
    return style;
}

// The unit goes into the payload as given. The units used here have three characters, which with
// the seven of the number fill ten; the sign and seven digits bring it to 18.
TimeStyle speedUnitStyle(const char* unit)
{
    TimeStyle style;
    style.speedUnit = unit;
    return style;
}

// Longer than a minute, so the clock form (0001234560) and the seconds form (0000834560) differ.
const qint64 RunTime = clockTicks(0, 1, 23, 4560);
// Negative durations are written as their absolute value, followed by '-' and 0000001 instead of
// '+' and 0000000.
const qint64 MinusTwoAndAHalf = -clockTicks(0, 0, 2, 5000);
// An hour past noon shows the twelve-hour form, where 13:05 becomes 0105, and the single
// ten-thousandth checks the padding of the decimals.
const qint64 AfternoonStop = DateTime::dateToTicks(10, 12, 2026) + clockTicks(13, 5, 0, 1);

class SerialEventPayload : public ::testing::TestWithParam<PayloadCase>
{
};

// Runs each case through both layouts, since the payload must not depend on the layout; just its
// offset changes, from 30 to 32.
TEST_P(SerialEventPayload, FillsEighteenCharactersInBothLayouts)
{
    const PayloadCase& payloadCase = GetParam();
    EventFields fields = exampleFields();
    fields.kind = payloadCase.kind;
    fields.ticks = payloadCase.ticks;
    fields.value = payloadCase.value;

    const QByteArray standard = eventRecord(fields, Layout::Standard, payloadCase.style);
    EXPECT_EQ(standard.size(), StandardLength);
    EXPECT_EQ(standard.at(29), payloadCase.kind);
    EXPECT_EQ(payloadOf(standard), payloadCase.payload);
    EXPECT_TRUE(standard.endsWith("  \r\n"));

    // The widest channel number fills the five-digit field. It is set after the standard record
    // has been made, because that one has three digits for it.
    fields.logicalChannel = 65535;
    const QByteArray extended = eventRecord(fields, Layout::Extended, payloadCase.style);
    EXPECT_EQ(extended.size(), ExtendedLength);
    EXPECT_EQ(extended.mid(26, 5), QByteArray("65535"));
    EXPECT_EQ(extended.mid(32, 18), payloadCase.payload);
}

// The kind letter picks the form. Some kinds write time of day and date, whatever the seconds
// style; '1' and '2' write a duration in the race's style; I, j, p, $ and E write seconds even in
// clock style. A duration of 25 hours shows as 01, without its day. Speeds follow the style's unit
// and stop at 999.000, while wind, temperature, humidity and percentage have units of their own.
// Case names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, SerialEventPayload,
    ::testing::Values(
        PayloadCase{"impulse", '0', exampleStop(), 0, clockStyle(), "102345678910122026"},
        PayloadCase{"annulled", 'a', exampleStop(), 0, clockStyle(), "102345678910122026"},
        PayloadCase{"skipped_in_seconds_race", 'S', exampleStop(), 0, secondsStyle(), "102345678910122026"},
        PayloadCase{"keyboard", 'K', exampleStop(), 0, clockStyle(), "102345678910122026"},
        PayloadCase{"other_letter_s", 's', exampleStop(), 0, clockStyle(), "102345678910122026"},
        PayloadCase{"other_letter_F", 'F', exampleStop(), 0, clockStyle(), "102345678910122026"},
        PayloadCase{"impulse_twelve_hour", '0', AfternoonStop, 0, twelveHourStyle(), "010500000110122026"},
        PayloadCase{"run_time_clock", '1', RunTime, 0, clockStyle(), "0001234560+0000000"},
        PayloadCase{"run_time_seconds", '1', RunTime, 0, secondsStyle(), "0000834560+0000000"},
        PayloadCase{"negative_clock", '1', MinusTwoAndAHalf, 0, clockStyle(), "0000025000-0000001"},
        PayloadCase{"negative_seconds", '1', MinusTwoAndAHalf, 0, secondsStyle(), "0000025000-0000001"},
        PayloadCase{"positive_clock", '2', -MinusTwoAndAHalf, 0, clockStyle(), "0000025000+0000000"},
        PayloadCase{"duration_ignores_twelve_hour", '2', clockTicks(13, 0, 0, 0), 0, twelveHourStyle(),
                    "1300000000+0000000"},
        PayloadCase{"duration_beyond_a_day", '2', clockTicks(25, 0, 0, 7), 0, clockStyle(), "0100000007+0000000"},
        PayloadCase{"seconds_kind_I", 'I', RunTime, 0, clockStyle(), "0000834560+0000000"},
        PayloadCase{"seconds_kind_j", 'j', RunTime, 0, clockStyle(), "0000834560+0000000"},
        PayloadCase{"seconds_kind_p", 'p', RunTime, 0, clockStyle(), "0000834560+0000000"},
        PayloadCase{"seconds_kind_dollar", '$', -RunTime, 0, clockStyle(), "0000834560-0000001"},
        PayloadCase{"seconds_kind_E", 'E', RunTime, 0, clockStyle(), "0000834560+0000000"},
        PayloadCase{"clock_kind_G", 'G', RunTime, 0, clockStyle(), "0001234560+0000000"},
        PayloadCase{"speed_capped", '4', 0, 1234.5, clockStyle(), "999.000kmh+0000000"},
        PayloadCase{"speed", '9', 0, 45.678, speedUnitStyle("m/s"), "045.678m/s+0000000"},
        PayloadCase{"speed_T", 'T', 0, 7.5, speedUnitStyle("knt"), "007.500knt+0000000"},
        PayloadCase{"wind_speed", 'W', 0, 3.4, clockStyle(), "003.400m/s+0000000"},
        PayloadCase{"wind_direction", 'w', 0, 270, clockStyle(), "270.000Deg+0000000"},
        PayloadCase{"air_temperature_negative", '6', 0, -5.2, clockStyle(), "005.200Deg-0000001"},
        PayloadCase{"snow_temperature", '7', 0, 12.3, clockStyle(), "012.300Deg+0000000"},
        PayloadCase{"humidity", '8', 0, 55, clockStyle(), "055.000%RU+0000000"},
        PayloadCase{"percentage", 'X', 0, 42, clockStyle(), "042.000%  +0000000"}),
    [](const ::testing::TestParamInfo<PayloadCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Short text is filled with blanks on the left. A longer one is not cut: the 22 characters here
// make the extended record four bytes longer than usual.
TEST(SerialEventRecord, ATextIsRightAlignedInEighteenCharactersAndALongerOneSentWhole)
{
    EventFields fields = exampleFields();
    fields.kind = 'O';
    fields.text = QStringLiteral("Info");
    const QByteArray record = eventRecord(fields, Layout::Standard, clockStyle());
    EXPECT_EQ(payloadOf(record), QByteArray(14, ' ') + "Info");
    EXPECT_EQ(record.size(), StandardLength);

    fields.text = QStringLiteral("A text of twenty-two c");
    const QByteArray longer = eventRecord(fields, Layout::Extended, clockStyle());
    EXPECT_EQ(longer.mid(32), QByteArray("A text of twenty-two c  \r\n"));
}

// The cap at 999.000 seen for speed kind '4' does not apply to wind speed: all digits are written,
// and the sign part and line end must still follow intact.
TEST(SerialEventRecord, AWeatherValueFarOutOfRangeWidensItsFieldWhole)
{
    EventFields fields = exampleFields();
    fields.kind = 'W';
    fields.value = 1e80;
    const QByteArray record = eventRecord(fields, Layout::Standard, clockStyle());
    // std::to_string writes six decimals, the record three. The six zeros are cut to one, then two
    // are added with the unit, which gives the digits followed by .000m/s.
    const QByteArray expected = QByteArray::fromStdString(std::to_string(1e80)).replace(".000000", ".0") + "00m/s";
    // Guards the test itself: the expected field has to be longer than 64 characters for the case
    // to mean anything.
    ASSERT_GT(expected.size(), 64);
    EXPECT_EQ(record.mid(30, expected.size()), expected);
    EXPECT_TRUE(record.endsWith("m/s+0000000  \r\n"));
}

// An empty optional means that the channel has no number in the standard layout.
struct ChannelCase
{
    uint logicalChannel;
    bool auxAllowed;
    boost::optional<uint> standard;
};

class StandardLogicalChannel : public ::testing::TestWithParam<ChannelCase>
{
};

TEST_P(StandardLogicalChannel, MapsTheChannelOrDropsIt)
{
    EXPECT_EQ(standardLogicalChannel(GetParam().logicalChannel, GetParam().auxAllowed), GetParam().standard);
}

// Numbers up to 240 pass unchanged and 241 is dropped. The high ones are not simply cut to their
// low byte: 0xFFF6 gives 250, though its low byte is 246. 0xFFFE depends on the flag and, when
// allowed, shares 255 with 0xFFFF; the flag does not help 0xFFF4.
INSTANTIATE_TEST_SUITE_P(
    Channels, StandardLogicalChannel,
    ::testing::Values(ChannelCase{0, false, 0u}, ChannelCase{1, false, 1u}, ChannelCase{240, false, 240u},
                      ChannelCase{241, false, boost::none}, ChannelCase{0xFFFF, false, 255u},
                      ChannelCase{0xFFF6, false, 250u}, ChannelCase{0xFFF1, false, 247u},
                      ChannelCase{0xFFFE, false, boost::none}, ChannelCase{0xFFFE, true, 255u},
                      ChannelCase{0xFFF4, true, boost::none}, ChannelCase{0xF000, false, boost::none}));

// The position in the string is the program type, so the order of the letters matters. Types just
// outside 0 to 9 must give a blank rather than read past a table.
TEST(SerialProgramCharacter, NamesEachProgramTypeAndBlanksOthers)
{
    const char expected[] = "SGBPINTORV";
    for (int type = 0; type < 10; ++type)
        EXPECT_EQ(programCharacter(type), expected[type]) << type;
    EXPECT_EQ(programCharacter(10), ' ');
    EXPECT_EQ(programCharacter(-1), ' ');
}

EventFields requestFields(char kind)
{
    EventFields fields = exampleFields();
    fields.kind = kind;
    return fields;
}

// The request's letters and five-digit number take up as many bytes as the event record's header
// with its six-digit number. The bib therefore starts at byte 12 in both, and the later offsets
// and total lengths agree.
TEST(SerialRequestedRecord, CarriesTheRequestInPlaceOfTheRecordNumber)
{
    struct Case
    {
        char continuation;
        Layout layout;
        uint logicalChannel;
        QByteArray expected;
    };
    // The continuation character stands at byte 5, before the channel letter and the number: 'R',
    // 'A' and 7 give RA00007. The last case also covers the wider channel field.
    const Case cases[] = {
        {'R', Layout::Standard, 255, "\x12R SFRA00007" "00123000001001255" "0" "102345678910122026  \r\n"},
        {'E', Layout::Standard, 255, "\x12R SFEA00007" "00123000001001255" "0" "102345678910122026  \r\n"},
        {'Z', Layout::Extended, 65535, "\x12R SFZA00007" "00123000001001" "65535" "0" "102345678910122026  \r\n"},
    };
    for (const Case& requested : cases) {
        EventFields fields = requestFields('0');
        fields.logicalChannel = requested.logicalChannel;
        const QByteArray record = requestedRecord(fields, requested.layout, clockStyle(), 'A', 7,
                                                  requested.continuation, 0);
        EXPECT_EQ(record, requested.expected) << requested.continuation;
        EXPECT_EQ(record.size(), requested.layout == Layout::Standard ? StandardLength : ExtendedLength);
    }
}

// The seconds style applies here as in an event record: 1:23.4560 is written as 83.4560 seconds.
// The request number 12345 fills its five digits, so the payload still starts at 30.
TEST(SerialRequestedRecord, TakesThePayloadFormOfItsKind)
{
    EventFields fields = requestFields('1');
    fields.ticks = RunTime;
    EXPECT_EQ(requestedRecord(fields, Layout::Standard, secondsStyle(), 'B', 12345, 'E', 0).mid(30, 18),
              QByteArray("0000834560+0000000"));
}

// For this kind the last argument, 42, replaces the time, and the ticks in the fields go unused.
// Five digits and 13 blanks fill the payload; the two blanks before CR LF make it fifteen.
TEST(SerialRequestedRecord, KindRCarriesTheNumberAndFifteenBlanks)
{
    EventFields fields = requestFields('R');
    const QByteArray standard = requestedRecord(fields, Layout::Standard, clockStyle(), 'A', 3, 'Z', 42);
    EXPECT_EQ(standard, QByteArray("\x12R SFZA00003" "00123000001001255" "R" "00042" "               \r\n"));
    EXPECT_EQ(standard.size(), StandardLength);

    fields.logicalChannel = 65535;
    const QByteArray extended = requestedRecord(fields, Layout::Extended, clockStyle(), 'A', 3, 'Z', 42);
    EXPECT_EQ(extended.mid(26), QByteArray("65535" "R" "00042" "               \r\n"));
    EXPECT_EQ(extended.size(), ExtendedLength);
}

// The expected text is ten digits of time plus one character for the day.
struct RunningCase
{
    const char* name;
    qint64 ticks;
    TimeStyle style;
    QByteArray timeAndDay;
};

class SerialRunningTimeRecord : public ::testing::TestWithParam<RunningCase>
{
};

// The time sits between a fixed head and tail, so a change in its width would fail the comparison.
// The tail is run 001, then 000, then the number field 005.
TEST_P(SerialRunningTimeRecord, WritesTheTimeAndItsDayLetter)
{
    const QByteArray record =
        runningTimeRecord('A', 12, 'D', GetParam().ticks, 1, 0, numberField(5u), GetParam().style);
    EXPECT_EQ(record, QByteArray("\x14 A00012D") + GetParam().timeAndDay + "001000005  \r\n");
}

// The last character counts whole days, 0 to 9, and is '+' from ten days on; a negative time has
// '-' there instead. The digits hold the rest of the day in both styles, so nine full days in
// seconds are ten zeros and a 9.
INSTANTIATE_TEST_SUITE_P(
    Times, SerialRunningTimeRecord,
    ::testing::Values(RunningCase{"clock", RunTime, clockStyle(), "00012345600"},
                      RunningCase{"seconds", RunTime, secondsStyle(), "00008345600"},
                      RunningCase{"negative", MinusTwoAndAHalf, clockStyle(), "0000025000-"},
                      RunningCase{"negative_seconds", MinusTwoAndAHalf, secondsStyle(), "0000025000-"},
                      RunningCase{"three_days", 3 * TicksPerDay + clockTicks(1, 2, 3, 4), clockStyle(),
                                  "01020300043"},
                      RunningCase{"nine_days", 9 * TicksPerDay, secondsStyle(), "00000000009"},
                      RunningCase{"ten_days", 10 * TicksPerDay, clockStyle(), "0000000000+"},
                      RunningCase{"twelve_days", 12 * TicksPerDay + RunTime, clockStyle(), "0001234560+"}),
    [](const ::testing::TestParamInfo<RunningCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Bib 0 is written as 00000, not blank. The values 123 and 45 show that the two fields before the
// number field have three digits each, and the total is 9 + 11 + 9 + 4 = 33 bytes.
TEST(SerialRunningTimeRecordFields, CarriesLetterBibStatusRunExtraAndNumberField)
{
    const QByteArray record = runningTimeRecord('B', 0, 'd', 0, 123, 45, numberField(boost::none), clockStyle());
    EXPECT_EQ(record, QByteArray("\x14 B00000d00000000000123045---  \r\n"));
    EXPECT_EQ(record.size(), 33);
}

// Zero is a real value, 000, and differs from no value, ---. 999 is the last number that fits;
// from 1000 the mark +++ keeps the field at three characters.
TEST(SerialNumberField, ThreeDigitsOrAMark)
{
    EXPECT_EQ(numberField(boost::none), QByteArray("---"));
    EXPECT_EQ(numberField(0u), QByteArray("000"));
    EXPECT_EQ(numberField(7u), QByteArray("007"));
    EXPECT_EQ(numberField(999u), QByteArray("999"));
    EXPECT_EQ(numberField(1000u), QByteArray("+++"));
}

} // namespace serialrecords_test

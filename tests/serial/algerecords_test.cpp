// The records of the timing-equipment family, the radio modem's record, the
// modems' event text, the tick records and the bib command, byte for byte.
#include "serial/algerecords.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "serial/serialrecords.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <string>

namespace algerecords_test {

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::UI::SerialRecords;
using UI::DateTime;

// The logical channel that stands for the finish. The start is 0 and laps count from 1, so the
// stop takes the highest 16-bit value and cannot be mistaken for a lap in these rows.
constexpr uint Stop = 0xFFFF;

// Adds the four parts without checking their ranges. The last one counts ten-thousandths of a
// second and is not a decimal fraction: 6789 gives .6789, but 2 gives .0002, as the twelve-hour
// row relies on.
qint64 clockTicks(qint64 hours, qint64 minutes, qint64 seconds, qint64 tenThousandths)
{
    return hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond
        + tenThousandths * TicksPerTenThousandth;
}

// A date and a time of day in one tick count. The timing-equipment rows show just the time,
// 10:23:45.6789, while the radio modem's record also ends with the date, 10122026. The digits of
// the time all differ, so a swapped or dropped digit shows.
qint64 exampleStop()
{
    return DateTime::dateToTicks(10, 12, 2026) + clockTicks(10, 23, 45, 6789);
}

// Folds a missing record into text, so that one comparison covers both outcomes and a failure
// prints readably. An empty record would give an empty string and so stays distinct from a missing
// one.
std::string shown(const boost::optional<QByteArray>& record)
{
    return record ? record->toStdString() : std::string("<none>");
}

// The rows fill this struct by position, so a new member or another order of members means
// changing each row.
struct AlgeCase
{
    // Becomes the last part of the test's name. GoogleTest accepts letters, digits and underscores
    // there, and each name must be unique within the table.
    const char* name;
    AlgeModel model;
    AlgeFields fields;
    // "<none>" when no record is sent.
    const char* expected;
};

// Sets what the rows usually vary and leaves the other members at their defaults. By the expected
// records, those defaults print group 00, no course letter and no rank.
AlgeFields fieldsOf(char kind, uint bibNumber, uint logicalChannel, qint64 ticks)
{
    AlgeFields fields;
    // The rows use '0' and letters for times of day, '1' for run time, '2' for total time, '3' for
    // lap time, '4' for speed and '6' for weather.
    fields.kind = kind;
    fields.bibNumber = bibNumber;
    // For times of day the printed channel is one above the lap number, because C0 is the start
    // and C1 the stop: lap 3 prints C4.
    fields.logicalChannel = logicalChannel;
    fields.ticks = ticks;
    return fields;
}

// Works on its own copy, so a row can adjust fields inline without touching another row. The
// change is a plain function pointer, which a lambda converts to only if it captures nothing.
AlgeFields with(AlgeFields fields, void (*change)(AlgeFields&))
{
    change(fields);
    return fields;
}

// Empty, since each row brings all its data. The instantiated suite is called
// Rows/AlgeFamilyRecord, which keeps it apart from the plain TEST further down that uses the same
// suite name.
class AlgeFamilyRecord : public testing::TestWithParam<AlgeCase>
{};

TEST_P(AlgeFamilyRecord, IsWrittenByteForByteOrNotAtAll)
{
    const AlgeCase& row = GetParam();
    EXPECT_EQ(shown(algeFamilyRecord(row.model, row.fields)), std::string(row.expected));
}

// 83.4567 seconds. The digits after the point tell cutting from rounding: to thousandths, cutting
// gives .456 and rounding would give .457. The plain rows expect .456.
const qint64 RunTime = clockTicks(0, 1, 23, 4567);

// Rows come in pairs around each limit. Laps end where the channel digit does: 8001 takes lap 8 as
// C9 and refuses lap 9, TIMY takes lap 7 as C8 and refuses lap 8. Bib 9999 fills the four digits
// and 10000 gives no record. The twelve-hour setting turns 15:00:01 into 03:00:01 but leaves a
// 13-hour run time alone, and a negative run time loses its sign. A course letter appears in 8001
// records but not in TIMY ones.
INSTANTIATE_TEST_SUITE_P(
    Rows, AlgeFamilyRecord,
    testing::Values(
        // ---- 8001: 27 bytes ----
        AlgeCase{"e8001_stop", AlgeModel::Model8001, fieldsOf('0', 12, Stop, exampleStop()),
                 " 0012 C1  10:23:45.6789 00\r"},
        AlgeCase{"e8001_start", AlgeModel::Model8001, fieldsOf('0', 12, 0, exampleStop()),
                 " 0012 C0  10:23:45.6789 00\r"},
        AlgeCase{"e8001_annulled_lap3", AlgeModel::Model8001, fieldsOf('a', 7, 3, exampleStop()),
                 "c0007 C4  10:23:45.6789 00\r"},
        AlgeCase{"e8001_lap8_last", AlgeModel::Model8001, fieldsOf('0', 7, 8, exampleStop()),
                 " 0007 C9  10:23:45.6789 00\r"},
        AlgeCase{"e8001_lap9_none", AlgeModel::Model8001, fieldsOf('0', 7, 9, exampleStop()), "<none>"},
        AlgeCase{"e8001_generic_lap_none", AlgeModel::Model8001, fieldsOf('0', 7, 0xFFF6, exampleStop()),
                 "<none>"},
        AlgeCase{"e8001_info_letters_Q", AlgeModel::Model8001, fieldsOf('Q', 1, Stop, exampleStop()),
                 "d0001 C1  10:23:45.6789 00\r"},
        AlgeCase{"e8001_info_letters_S", AlgeModel::Model8001, fieldsOf('S', 1, Stop, exampleStop()),
                 "?0001 C1  10:23:45.6789 00\r"},
        AlgeCase{"e8001_info_letters_K", AlgeModel::Model8001, fieldsOf('K', 1, Stop, exampleStop()),
                 "i0001 C1  10:23:45.6789 00\r"},
        AlgeCase{"e8001_changed_C_blank_info", AlgeModel::Model8001, fieldsOf('C', 1, Stop, exampleStop()),
                 " 0001 C1  10:23:45.6789 00\r"},
        AlgeCase{"e8001_bib_9999", AlgeModel::Model8001, fieldsOf('0', 9999, Stop, exampleStop()),
                 " 9999 C1  10:23:45.6789 00\r"},
        AlgeCase{"e8001_bib_10000_none", AlgeModel::Model8001, fieldsOf('0', 10000, Stop, exampleStop()), "<none>"},
        AlgeCase{"e8001_group_blank_bib", AlgeModel::Model8001,
                 with(fieldsOf('0', 3, 0, exampleStop()),
                      [](AlgeFields& f) {
                          // Bib 3 is still set in the fields, so the four blanks in the record
                          // come from this flag and not from a missing number.
                          f.blankBib = true;
                          f.groupOrLane = 3;
                      }),
                 "      C0  10:23:45.6789 03\r"},
        AlgeCase{"e8001_course_r", AlgeModel::Model8001,
                 with(fieldsOf('0', 4, Stop, exampleStop()), [](AlgeFields& f) { f.courseLetter = 'r'; }),
                 " 0004rC1  10:23:45.6789 00\r"},
        AlgeCase{"e8001_run_time_at_stop", AlgeModel::Model8001,
                 with(fieldsOf('1', 4, Stop, RunTime), [](AlgeFields& f) { f.courseLetter = 'b'; }),
                 " 0004bRT  00:01:23.4567 00\r"},
        AlgeCase{"e8001_total_time", AlgeModel::Model8001, fieldsOf('2', 4, Stop, RunTime),
                 " 0004 TT  00:01:23.4567 00\r"},
        AlgeCase{"e8001_lap_time_at_stop", AlgeModel::Model8001, fieldsOf('3', 4, Stop, RunTime),
                 " 0004 SQ  00:01:23.4567 00\r"},
        AlgeCase{"e8001_run_time_at_lap_none", AlgeModel::Model8001, fieldsOf('1', 4, 2, RunTime), "<none>"},
        AlgeCase{"e8001_speed", AlgeModel::Model8001,
                 with(fieldsOf('4', 4, Stop, 0), [](AlgeFields& f) { f.value = 45.67; }),
                 " 0004 kmh           46  00\r"},
        AlgeCase{"e8001_weather_none", AlgeModel::Model8001, fieldsOf('6', 4, Stop, 0), "<none>"},
        AlgeCase{"e8001_twelve_hour_time_of_day", AlgeModel::Model8001,
                 with(fieldsOf('0', 4, Stop, clockTicks(15, 0, 1, 2)), [](AlgeFields& f) { f.isTwelveHour = true; }),
                 " 0004 C1  03:00:01.0002 00\r"},
        AlgeCase{"e8001_twelve_hour_keeps_durations", AlgeModel::Model8001,
                 with(fieldsOf('1', 4, Stop, clockTicks(13, 0, 0, 0)), [](AlgeFields& f) { f.isTwelveHour = true; }),
                 " 0004 RT  13:00:00.0000 00\r"},
        AlgeCase{"e8001_negative_time_without_sign", AlgeModel::Model8001, fieldsOf('1', 4, Stop, -RunTime),
                 " 0004 RT  00:01:23.4567 00\r"},
        // ---- TIMY: 31 bytes ----
        AlgeCase{"timy_stop_with_rank", AlgeModel::Timy,
                 with(fieldsOf('0', 12, Stop, exampleStop()), [](AlgeFields& f) { f.rank = 5; }),
                 " 0012 C1  10:23:45.6789 000005\r"},
        AlgeCase{"timy_lap7_last", AlgeModel::Timy, fieldsOf('0', 12, 7, exampleStop()),
                 " 0012 C8  10:23:45.6789 00    \r"},
        AlgeCase{"timy_lap8_none", AlgeModel::Timy, fieldsOf('0', 12, 8, exampleStop()), "<none>"},
        AlgeCase{"timy_speed_rank_2", AlgeModel::Timy,
                 with(fieldsOf('4', 12, Stop, 0),
                      [](AlgeFields& f) {
                          // Speeds are written with two significant digits, right-aligned in 13
                          // characters: 45.67 becomes 46, and 123.4 in the next row becomes
                          // 1.2e+02.
                          f.value = 45.67;
                          f.rank = 2;
                      }),
                 " 0012 kmh           46  000002\r"},
        AlgeCase{"timy_speed_exponent", AlgeModel::Timy,
                 with(fieldsOf('4', 12, Stop, 0), [](AlgeFields& f) { f.value = 123.4; }),
                 " 0012 kmh      1.2e+02  00    \r"},
        AlgeCase{"timy_run_time_four_blank_tail", AlgeModel::Timy,
                 with(fieldsOf('1', 12, Stop, RunTime),
                      [](AlgeFields& f) {
                          // Set although it must not appear: TIMY run times keep the last four
                          // characters blank, while the group still prints as 02. The time-of-day
                          // and speed rows do show their rank there.
                          f.rank = 3;
                          f.groupOrLane = 2;
                      }),
                 " 0012 RT  00:01:23.4567 02    \r"},
        AlgeCase{"timy_rank_10000_blank", AlgeModel::Timy,
                 with(fieldsOf('0', 12, Stop, exampleStop()), [](AlgeFields& f) { f.rank = 10000; }),
                 " 0012 C1  10:23:45.6789 00    \r"},
        AlgeCase{"timy_no_course_letter", AlgeModel::Timy,
                 with(fieldsOf('a', 12, 0, exampleStop()), [](AlgeFields& f) { f.courseLetter = 'r'; }),
                 "c0012 C0  10:23:45.6789 00    \r"},
        // ---- plain: result records only ----
        AlgeCase{"plain_run_time_milli_rank3", AlgeModel::Plain,
                 with(fieldsOf('1', 12, Stop, RunTime),
                      [](AlgeFields& f) {
                          // Thousandths fill the third decimal, so the rank follows without a gap:
                          // 23.456 and 03 read as 23.45603. With hundredths that place is a blank,
                          // ten-thousandths are cut to three decimals, tenths still print two, and
                          // whole seconds print .00.
                          f.precision = Qiv3Enum::TIME_PRECISION_MIL;
                          f.rank = 3;
                      }),
                 "012C     0:01:23.45603\r"},
        AlgeCase{"plain_run_time_tenthousandths", AlgeModel::Plain,
                 with(fieldsOf('1', 12, 1, RunTime), [](AlgeFields& f) { f.precision = Qiv3Enum::TIME_PRECISION_DMIL; }),
                 "012A     0:01:23.45600\r"},
        AlgeCase{"plain_lap2_hundredths", AlgeModel::Plain,
                 with(fieldsOf('1', 12, 2, RunTime), [](AlgeFields& f) { f.precision = Qiv3Enum::TIME_PRECISION_CEN; }),
                 "012B     0:01:23.45 00\r"},
        AlgeCase{"plain_tenths_as_hundredths", AlgeModel::Plain,
                 with(fieldsOf('1', 12, Stop, RunTime), [](AlgeFields& f) { f.precision = Qiv3Enum::TIME_PRECISION_DEC; }),
                 "012C     0:01:23.45 00\r"},
        AlgeCase{"plain_seconds_zero_fraction", AlgeModel::Plain,
                 with(fieldsOf('2', 1234, Stop, clockTicks(11, 2, 3, 4567)),
                      [](AlgeFields& f) { f.precision = Qiv3Enum::TIME_PRECISION_SEC; }),
                 "1234D    11:02:03.00 00\r"},
        AlgeCase{"plain_total_at_lap_none", AlgeModel::Plain, fieldsOf('2', 12, 1, RunTime), "<none>"},
        AlgeCase{"plain_run_time_lap3_none", AlgeModel::Plain, fieldsOf('1', 12, 3, RunTime), "<none>"},
        AlgeCase{"plain_time_of_day_none", AlgeModel::Plain, fieldsOf('0', 12, Stop, exampleStop()), "<none>"}),
    [](const testing::TestParamInfo<AlgeCase>& param) { return std::string(param.param.name); });

// Checks the lengths apart from the contents, so a table row with a miscounted expected string
// cannot hide a change of length.
TEST(AlgeFamilyRecord, RecordsHaveTheirFixedLengths)
{
    // The arrow reads the optional without checking it, so these fields must be ones that yield a
    // record.
    EXPECT_EQ(algeFamilyRecord(AlgeModel::Model8001, fieldsOf('0', 1, Stop, exampleStop()))->size(), 27);
    EXPECT_EQ(algeFamilyRecord(AlgeModel::Timy, fieldsOf('0', 1, Stop, exampleStop()))->size(), 31);
    // A huge speed must not push the tail along. Two significant digits turn 1e30 into the five
    // characters 1e+30, which fit the field, where plain notation would need 31 digits.
    EXPECT_EQ(algeFamilyRecord(AlgeModel::Timy, with(fieldsOf('4', 1, Stop, 0), [](AlgeFields& f) {
                                   f.value = 1e30;
                               }))->size(),
              31);
}

struct RunningLineCase
{
    const char* name;
    qint64 ticks;
    // When false, two blanks take the place of the point and the tenth, so the line keeps its
    // length.
    bool withTenths;
    // Drops the hours only when they are zero: 2:12:03 stays whole even with this set.
    bool withoutZeroHours;
    const char* expected;
};

class AlgeRunningLine : public testing::TestWithParam<RunningLineCase>
{};

// The bib is 7 in each row, hence the common 007. at the start. Unlike the family record, this
// call returns the bytes directly, so there is no missing case to fold in.
TEST_P(AlgeRunningLine, ShowsTenthsAndHoursAsAsked)
{
    const RunningLineCase& row = GetParam();
    EXPECT_EQ(algeRunningRecord(7, row.ticks, row.withTenths, row.withoutZeroHours).toStdString(),
              std::string(row.expected));
}

// Tenths are cut, not rounded: 3.4567 seconds shows 3.4. When zero hours go, the minutes lose
// their leading zero too, and blanks keep the remaining digits in their columns: 0:02:03.4 becomes
// 2:03.4 with three more blanks before it.
INSTANTIATE_TEST_SUITE_P(
    Rows, AlgeRunningLine,
    testing::Values(RunningLineCase{"tenths", clockTicks(1, 2, 3, 4567), true, false, "007.     1:02:03.4    \r"},
                    RunningLineCase{"seconds", clockTicks(1, 2, 3, 4567), false, false, "007.     1:02:03      \r"},
                    RunningLineCase{"hours_kept_when_running", clockTicks(0, 2, 3, 4567), true, false,
                                    "007.     0:02:03.4    \r"},
                    RunningLineCase{"tick_without_hours_tenths", clockTicks(0, 2, 3, 4567), true, true,
                                    "007.        2:03.4    \r"},
                    RunningLineCase{"tick_without_hours_seconds", clockTicks(0, 12, 3, 0), false, true,
                                    "007.       12:03      \r"},
                    RunningLineCase{"tick_with_hours", clockTicks(2, 12, 3, 0), false, true,
                                    "007.     2:12:03      \r"}),
    [](const testing::TestParamInfo<RunningLineCase>& param) { return std::string(param.param.name); });

// The last argument asks for zero hours to be dropped in all three calls. The run time of 0:01:23
// loses them; one full hour keeps its 1.
TEST(AlgeResultLine, DropsZeroHoursOnlyWhenAsked)
{
    EXPECT_EQ(algeResultRecord(5, 'C', RunTime, Qiv3Enum::TIME_PRECISION_MIL, 2, true).toStdString(),
              "005C        1:23.45602\r");
    // With hundredths the third decimal is a blank, which separates the time from rank 12.
    EXPECT_EQ(algeResultRecord(5, 'D', RunTime, Qiv3Enum::TIME_PRECISION_CEN, 12, true).toStdString(),
              "005D        1:23.45 12\r");
    EXPECT_EQ(algeResultRecord(5, 'A', clockTicks(1, 0, 0, 0), Qiv3Enum::TIME_PRECISION_CEN, 0, true).toStdString(),
              "005A     1:00:00.00 00\r");
}

// The kind asked for and the kind that goes on air, or none when that kind is not sent at all.
struct RadioCase
{
    char kind;
    boost::optional<char> sent;
};

TEST(RadioModemRecord, KindsChangeAndOthersHaveNoRecord)
{
    // Three outcomes: '0', 'A', 'P', 'Q' and 'a' pass unchanged; 'F' becomes 'a', and 'K', 'C' and
    // 's' become '0'; the rest have no kind to send.
    const RadioCase rows[] = {{'0', '0'}, {'A', 'A'}, {'P', 'P'}, {'Q', 'Q'}, {'a', 'a'}, {'F', 'a'},
                              {'K', '0'}, {'C', '0'}, {'s', '0'}, {'S', boost::none}, {'1', boost::none},
                              {'@', boost::none}, {'O', boost::none}};
    // The loop stops at no failure, and the kind is added to the message because the line number
    // alone would not tell which row failed.
    for (const RadioCase& row : rows)
        EXPECT_EQ(radioModemKind(row.kind), row.sent) << row.kind;
}

TEST(RadioModemRecord, IsThirtySixBytesWithoutLineEnd)
{
    // After the six digits ending in the bib come 000, 001 and the run as 001, then the time
    // 1023456789 and the date 10122026. The R can follow the escape directly because it is not a
    // hexadecimal digit.
    const QByteArray record = radioModemRecord('0', 5, 0, "001", 1, exampleStop());
    EXPECT_EQ(record, QByteArray("\x17R 000005000001001102345678910122026"));
    EXPECT_EQ(record.size(), 36);
    // A run of 1000 or more lengthens the record.
    EXPECT_EQ(radioModemRecord('0', 5, 255, "001", 1000, exampleStop()).size(), 37);
}

TEST(ModemEventText, CarriesTheStopOfTheWorkedExample)
{
    const qint64 stop = DateTime::dateToTicks(5, 3, 2024) + clockTicks(10, 15, 30, 1234);
    EXPECT_EQ(modemEventText('0', 12, 255, "015", 1, stop), QByteArray("R 000012255015001101530123405032024"));
}

struct BibCommandCase
{
    const char* name;
    BibCommand command;
    // The 16 hexadecimal digits between the first and last byte, which the test adds itself.
    const char* expected;
};

// The change is optional, so a row that needs just a bib can leave it out; the null pointer is
// then skipped, as calling it would be undefined.
BibCommand bibCommand(uint bib, void (*change)(BibCommand&) = nullptr)
{
    BibCommand command;
    command.bibNumber = bib;
    if (change)
        change(command);
    return command;
}

class BibCommandRecord : public testing::TestWithParam<BibCommandCase>
{};

// The length is checked by itself: one leading byte, eight bytes written as 16 hexadecimal digits,
// and one closing byte make 18.
TEST_P(BibCommandRecord, CarriesItsFieldsAndChecksum)
{
    const BibCommandCase& row = GetParam();
    const QByteArray record = bibCommandRecord(row.command);
    EXPECT_EQ(record.size(), 18);
    // The leading byte is a literal of its own because a hexadecimal escape takes in all the
    // hexadecimal digits that follow, and the expected text starts with such digits.
    EXPECT_EQ(record.toStdString(), "\x19" + std::string(row.expected) + "\x03");
}

// The last two digits are the low byte of the sum of the seven bytes before, with its top bit set.
// For bib 123, 02 + 7B = 7D gives FD; in the options row the sum 9F has that bit already and
// stays; in the last row 3FF wraps to FF. The first byte tells what is set: 02 in each row, 04
// added for a channel and 01 for a last value. A channel keeps its low four bits, so 0x25 becomes
// 05 and 0xFFFF becomes 0F.
INSTANTIATE_TEST_SUITE_P(
    Rows, BibCommandRecord,
    testing::Values(BibCommandCase{"bib_123", bibCommand(123), "020000007B0000FD"},
                    BibCommandCase{"bib_high_byte", bibCommand(0x1234), "02000012340000C8"},
                    BibCommandCase{"stop_channel_15", bibCommand(1, [](BibCommand& c) { c.logicalChannel = 0xFFFF; }),
                                   "06000F0001000096"},
                    BibCommandCase{"lap_channel_masked",
                                   bibCommand(1, [](BibCommand& c) { c.logicalChannel = 0x25; }),
                                   "060005000100008C"},
                    BibCommandCase{"options_and_last_value", bibCommand(2,
                                                                        [](BibCommand& c) {
                                                                            // Together the two options add 18 to the first byte,
                                                                            // making it 1B with the last value's bit, and give
                                                                            // 7F as the second byte.
                                                                            c.firstOption = 0xFF;
                                                                            c.secondOption = 1;
                                                                            // Written high byte first, as 0102, like the bib
                                                                            // number.
                                                                            c.lastValue = 0x0102;
                                                                        }),
                                   "1B7F00000201029F"},
                    BibCommandCase{"checksum_wraps", bibCommand(0xFFFF, [](BibCommand& c) { c.lastValue = 0xFFFF; }),
                                   "030000FFFFFFFFFF"}),
    [](const testing::TestParamInfo<BibCommandCase>& param) { return std::string(param.param.name); });

struct TickCase
{
    const char* name;
    TickFields fields;
    // Selects how the time's whole part is written: 1 minute 2.3456 seconds is 0001023456 as a
    // clock time and 0000623456 as seconds. Both take ten digits.
    bool inSeconds;
    // Narrows the bib from five digits to three and pads with blanks, so 00012 becomes 012 and the
    // later fields stay in place.
    bool shortBib;
    const char* expected;
};

// The fixed values are visible in each expected record: run 1 as 001 after the day letter, and the
// three dashes near the end.
TickFields tickFields(uint bib, const char* status, qint64 ticks, char day = '0')
{
    TickFields fields;
    fields.bibNumber = bib;
    fields.status = status;
    fields.ticks = ticks;
    fields.dayLetter = day;
    fields.run = 1;
    fields.numberField = "---";
    return fields;
}

class TickRecord : public testing::TestWithParam<TickCase>
{};

TEST_P(TickRecord, IsWrittenByteForByte)
{
    const TickCase& row = GetParam();
    EXPECT_EQ(tickRecord(row.fields, row.inSeconds, row.shortBib).toStdString(), "\x14" + std::string(row.expected));
}

// The expected strings are split after the time, so that the second part starts with the day
// letter.
INSTANTIATE_TEST_SUITE_P(
    Rows, TickRecord,
    testing::Values(TickCase{"clock", tickFields(12, "a", clockTicks(0, 1, 2, 3456)), false, false,
                             "  00012a0001023456" "0001000---  \r\n"},
                    TickCase{"seconds", tickFields(12, "a", clockTicks(0, 1, 2, 3456)), true, false,
                             "  00012a0000623456" "0001000---  \r\n"},
                    TickCase{"short_bib", tickFields(12, "a", clockTicks(0, 1, 2, 3456)), false, true,
                             "    012a0001023456" "0001000---  \r\n"},
                    TickCase{"short_bib_seconds", tickFields(12, "a", clockTicks(0, 1, 2, 3456)), true, true,
                             "    012a0000623456" "0001000---  \r\n"},
                    // An empty letter still takes its one-character field.
                    TickCase{"no_status", tickFields(12, "", clockTicks(0, 1, 2, 3456)), false, false,
                             "  00012 0001023456" "0001000---  \r\n"},
                    TickCase{"blank_day_letter", tickFields(12, "T", clockTicks(0, 1, 2, 3456), ' '), false, false,
                             "  00012T0001023456" " 001000---  \r\n"}),
    [](const testing::TestParamInfo<TickCase>& param) { return std::string(param.param.name); });

// The letter passed in replaces the status of the fields, and the sign of the value replaces their
// day letter.
TEST(TickRecord, ExtraRecordsCarryTheValueInSecondsAndItsSign)
{
    const TickFields fields = tickFields(3, "a", 0);
    // Minus two and a half seconds: the digits hold the magnitude, 0000025000, and the minus
    // stands after them.
    EXPECT_EQ(extraTickRecord(fields, 'P', -TicksPerSecond * 5 / 2).toStdString(),
              "\x14  00003P0000025000-001000---  \r\n");
    // A missing value is written as zero with a plus, so the record keeps its shape.
    EXPECT_EQ(extraTickRecord(fields, 'x', boost::none).toStdString(), "\x14  00003x0000000000+001000---  \r\n");
    // Beyond a day only the time within the day is written.
    EXPECT_EQ(extraTickRecord(fields, 'k', TicksPerDay + TicksPerSecond).toStdString(),
              "\x14  00003k0000010000+001000---  \r\n");
}

// A single character has to do for any number of days, so ten or more become a plus. Here the plus
// means many days, whereas in the extra records it is the sign of the value. One tick below zero
// is enough for the minus.
TEST(RunningDayLetter, NamesDaysSignAndTenDaysOrMore)
{
    EXPECT_EQ(runningDayLetter(-1), '-');
    EXPECT_EQ(runningDayLetter(0), '0');
    EXPECT_EQ(runningDayLetter(3 * TicksPerDay), '3');
    EXPECT_EQ(runningDayLetter(12 * TicksPerDay), '+');
}

} // namespace algerecords_test

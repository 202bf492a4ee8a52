/*
 * Checks how DateTime turns typed text into ticks and back, and how it rounds and compares tick
 * counts; a second is 50000 ticks and day zero is 1 January 1970. Most groups are tables: a row
 * struct, a PrintTo that names the row in failure output, a parameterized body, and INSTANTIATE
 * lists that feed it. The bodies start their output variables at marker values, so a test can tell
 * whether a failed parse cleared, part-filled or left them alone. Date order, separator and
 * rounding rule are not arguments but state held by CoreContext and the open race, so a test has
 * to set them before it calls the parser or the rounding.
 */
#include "datetimefixture.h"

#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using UI::DateTime;

// Can't be mistaken for an expected time: one ten-thousandth of a second is 5 ticks, so every time
// in the tables, negative ones included, is a multiple of 5.
constexpr qint64 Failed = -1;

// Rows are filled by position, so a seconds-only row has to spell out outAfterFailure, even when
// it is 0, to reach onlySeconds.
struct TimeTextCase
{
    const char* text;
    qint64 expected;  // Failed: the parse fails
    // A failed parse normally leaves 0 behind. Seconds-only texts may instead leave the whole
    // seconds that were read before the failure.
    qint64 outAfterFailure = 0;
    bool onlySeconds = false;
};

// googletest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const TimeTextCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"' << (c.onlySeconds ? " seconds only" : "");
}

class TimeEntries : public ::testing::TestWithParam<TimeTextCase>
{
};

TEST_P(TimeEntries, ParseToTicks)
{
    const TimeTextCase& c = GetParam();
    // No row expects 12345, so a parse that fails without writing to out is caught by the
    // comparison with outAfterFailure.
    qint64 out = 12345;
    const bool ok = DateTime::stringToTimeWithPoint(QLatin1String(c.text), out, c.onlySeconds, ':', '.');
    if (c.expected == Failed) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(out, c.outAfterFailure);
    } else {
        EXPECT_TRUE(ok);
        EXPECT_EQ(out, c.expected);
    }
    // checkTime gets no separators here, so this also ties its defaults to the ':' and '.' passed
    // above.
    EXPECT_EQ(DateTime::checkTime(QLatin1String(c.text), c.onlySeconds), ok);
    // The QML form returns only the ticks and no success flag. After a failure it gives the same
    // leftover value as out, such as 6150000 for the seconds-only text "123".
    EXPECT_EQ(DateTime::stringToTimeWithPointQML(QLatin1String(c.text), c.onlySeconds), out);

    // Starts filled, so a failed parse has to empty it. Unlike the plain form, the optional form
    // never hands back a partial value.
    boost::optional<qint64> optional = qint64(1);
    EXPECT_EQ(DateTime::stringToTimeWithPoint(QLatin1String(c.text), optional, c.onlySeconds, ':', '.'), ok);
    EXPECT_EQ(optional, ok ? boost::optional<qint64>(out) : boost::none);
}

// With two digits in every field the parser is lenient about the rest: "12.34.56,5" passes
// although ':' and '.' were given. Decimals are scaled by their position, so .7 gives 7000
// ten-thousandths and .78 gives 7800, and a fifth decimal is cut off without rounding. Mask
// underscores and blanks are skipped, so .45_67 reads as 4567.
INSTANTIATE_TEST_SUITE_P(
    FixedLayout, TimeEntries,
    ::testing::Values(TimeTextCase{"12:34:56.78912", clockTicks(12, 34, 56, 7891)},
                      TimeTextCase{"12:34:56.7891", clockTicks(12, 34, 56, 7891)},
                      TimeTextCase{"12:34:56.789", clockTicks(12, 34, 56, 7890)},
                      TimeTextCase{"12:34:56.78", clockTicks(12, 34, 56, 7800)},
                      TimeTextCase{"12:34:56.7", clockTicks(12, 34, 56, 7000)},
                      TimeTextCase{"12:34:56.", clockTicks(12, 34, 56)},
                      TimeTextCase{"12:34:56", clockTicks(12, 34, 56)},
                      TimeTextCase{"12.34.56,5", clockTicks(12, 34, 56, 5000)},
                      // The texts of the masks and of the formatter.
                      TimeTextCase{"01:02:03.45_67", clockTicks(1, 2, 3, 4567)},
                      TimeTextCase{"01:02:03_.4567", clockTicks(1, 2, 3, 4567)},
                      TimeTextCase{"01:02:03.4567 ", clockTicks(1, 2, 3, 4567)},
                      TimeTextCase{" 1:02:03.45", clockTicks(1, 2, 3, 4500)},
                      TimeTextCase{"23:59:59.9999", clockTicks(23, 59, 59, 9999)},
                      TimeTextCase{"24:00:00", Failed}, TimeTextCase{"12:60:00", Failed},
                      TimeTextCase{"12:00:60", Failed}, TimeTextCase{"1a:00:00", Failed},
                      TimeTextCase{"12:34:56.7x", Failed}));

// Shorter texts are split at the separators and the fields count from the right: "5" is seconds,
// "2:05" is 2 minutes 5 seconds and "12:34.5" is 12 minutes 34.5 seconds. This layout is stricter
// about the end of the text: "1." fails for want of decimals, while "12:34:56." passes in the
// fixed layout.
INSTANTIATE_TEST_SUITE_P(
    FreeLayout, TimeEntries,
    ::testing::Values(TimeTextCase{"1:02:03.5", clockTicks(1, 2, 3, 5000)},
                      TimeTextCase{"9:30:00", clockTicks(9, 30, 0)}, TimeTextCase{"105", clockTicks(0, 0, 5)},
                      TimeTextCase{"5", clockTicks(0, 0, 5)}, TimeTextCase{"2:05", clockTicks(0, 2, 5)},
                      TimeTextCase{"12:34.5", clockTicks(0, 12, 34, 5000)},
                      TimeTextCase{"x12:00:00", clockTicks(12, 0, 0)},
                      TimeTextCase{"12.00005", clockTicks(0, 0, 12, 5)}, TimeTextCase{"12.12345", Failed},
                      TimeTextCase{"12:3x", Failed}, TimeTextCase{"__:__:12.3_", Failed},
                      TimeTextCase{"1.", Failed}, TimeTextCase{"", Failed}, TimeTextCase{"___", Failed},
                      TimeTextCase{"5:61", Failed}, TimeTextCase{"24:00:00.5", Failed},
                      TimeTextCase{"1-02:03", Failed}));

// A sign counts only in front of the whole text, where it negates the time.
INSTANTIATE_TEST_SUITE_P(
    Signs, TimeEntries,
    ::testing::Values(TimeTextCase{"00:-1:00", Failed}, TimeTextCase{"-1:-2:03", Failed},
                      TimeTextCase{"1:-2:03", Failed}, TimeTextCase{"12:34:56.-5", Failed},
                      TimeTextCase{"12:34:+5", Failed}, TimeTextCase{"0:0-1", Failed},
                      TimeTextCase{"-1:02:03.45", -clockTicks(1, 2, 3, 4500)},
                      TimeTextCase{"-01:02:03.4567", -clockTicks(1, 2, 3, 4567)},
                      TimeTextCase{"+00:00:05", clockTicks(0, 0, 5)}, TimeTextCase{"-05", -clockTicks(0, 0, 5)},
                      TimeTextCase{"-", Failed}, TimeTextCase{"--1", Failed}));

// The seconds may exceed 59, so 3723 becomes 1:02:03, but the decimals are required. "123"
// therefore fails and leaves 123 * 50000 = 6150000 in out, and "12.12345" leaves 12 * 50000 =
// 600000. When the seconds themselves can't be read, as in "12a.5", out is 0. The row "0.0005"
// pins the scale: 5 ten-thousandths are 25 ticks. A leading minus, accepted in the other layouts,
// fails here.
INSTANTIATE_TEST_SUITE_P(
    SecondsOnly, TimeEntries,
    ::testing::Values(TimeTextCase{"123.45", clockTicks(0, 0, 123, 4500), 0, true},
                      TimeTextCase{"3723,4567", clockTicks(1, 2, 3, 4567), 0, true},
                      TimeTextCase{"0.0005", 25, 0, true}, TimeTextCase{"  12.5_", clockTicks(0, 0, 12, 5000), 0, true},
                      // The whole seconds are stored before the decimals fail.
                      TimeTextCase{"123", Failed, 6150000, true}, TimeTextCase{"123.", Failed, 6150000, true},
                      TimeTextCase{"12.12345", Failed, 600000, true}, TimeTextCase{"12.-5", Failed, 600000, true},
                      TimeTextCase{"12a.5", Failed, 0, true}, TimeTextCase{".5", Failed, 0, true},
                      TimeTextCase{"-12.5", Failed, 0, true}));

// Runs as a plain test under the bare suite name, next to the parameterized cases, whose suite
// names carry the instantiation prefix.
TEST(TimeEntries, FreeLayoutUsesTheGivenSeparators)
{
    qint64 out = 0;
    EXPECT_TRUE(DateTime::stringToTimeWithPoint(QStringLiteral("1h02h03,5"), out, false, 'h', ','));
    EXPECT_EQ(out, clockTicks(1, 2, 3, 5000));
    EXPECT_EQ(DateTime::stringToTimeWithPointQML(QStringLiteral("2-03"), false, QLatin1Char('-')),
              clockTicks(0, 2, 3));
    // With the default separators a comma is refused in this one-digit-hour text, although the
    // fixed layout takes it in "12.34.56,5".
    EXPECT_FALSE(DateTime::checkTime(QStringLiteral("1:02:03,5")));
}

// Has no field for the output after a failure, because this parser leaves the output untouched
// when it fails.
struct SerialTimeCase
{
    const char* text;
    qint64 expected;
};

void PrintTo(const SerialTimeCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class SerialTimeTexts : public ::testing::TestWithParam<SerialTimeCase>
{
};

TEST_P(SerialTimeTexts, ParseWithoutSeparators)
{
    const SerialTimeCase& c = GetParam();
    qint64 out = 77;
    const bool ok = DateTime::stringToTime(QLatin1String(c.text), out);
    EXPECT_EQ(ok, c.expected != Failed);
    // 77 must survive a failure. This differs from stringToTimeWithPoint, which overwrites its
    // output even when it returns false, so callers can't treat the two alike.
    EXPECT_EQ(out, ok ? c.expected : 77);
}

// The length decides the meaning: six places for the time, then one to four decimals scaled by
// position, so "1234567" ends in 7000 ten-thousandths. With five decimals the whole fraction is
// dropped, not just the last digit: "12345678912" gives plain 12:34:56. A blank may stand for the
// leading zero of the hour, as in " 93045", but four digits are too few.
INSTANTIATE_TEST_SUITE_P(
    Lengths, SerialTimeTexts,
    ::testing::Values(SerialTimeCase{"123456", clockTicks(12, 34, 56)},
                      SerialTimeCase{"1234567", clockTicks(12, 34, 56, 7000)},
                      SerialTimeCase{"12345678", clockTicks(12, 34, 56, 7800)},
                      SerialTimeCase{"123456789", clockTicks(12, 34, 56, 7890)},
                      SerialTimeCase{"1234567891", clockTicks(12, 34, 56, 7891)},
                      SerialTimeCase{"12345678912", clockTicks(12, 34, 56)},
                      SerialTimeCase{"123456    ", clockTicks(12, 34, 56)},
                      SerialTimeCase{" 93045", clockTicks(9, 30, 45)}, SerialTimeCase{"246000", Failed},
                      SerialTimeCase{"126000", Failed}, SerialTimeCase{"12-100", Failed},
                      SerialTimeCase{"12+100", Failed}, SerialTimeCase{"1234", Failed}, SerialTimeCase{"", Failed},
                      SerialTimeCase{"      ", Failed}, SerialTimeCase{"1234567x", Failed}));

// --- Dates ---

struct DateTextCase
{
    // Handed to CoreContext as a number. In these tables 1 reads the month first, while 0, 2 and 3
    // read the day first.
    int dateFormat;
    char separator;
    const char* text;
    bool valid;
    qint64 expected;  // the date, corrected or not; 0 when nothing was assembled
    // The repaired date in the layout of the entry. It stays empty both for a valid date and for a
    // text that can't be repaired.
    const char* corrected = "";
};

void PrintTo(const DateTextCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" date format " << c.dateFormat;
}

// WithCoreContext is already a googletest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class DateEntries : public WithCoreContext, public ::testing::WithParamInterface<DateTextCase>
{
};

TEST_P(DateEntries, ParseToMidnightWithCorrections)
{
    const DateTextCase& c = GetParam();
    // The parser takes the order of day and month from here, while the separator is passed to it
    // directly. This has to come before the first parse.
    UI::CoreContext::setDateFormat(c.dateFormat);
    qint64 out = 1;
    QString corrected;
    // A false result can still come with a usable date: for "31/02/2023" out holds 28 February and
    // corrected holds "28/02/2023".
    EXPECT_EQ(DateTime::stringToDateWithPoint(QLatin1String(c.text), out, c.separator, &corrected), c.valid);
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(corrected, QLatin1String(c.corrected));
    // The QML form returns the corrected date for an invalid entry too, so its result alone
    // doesn't show that the entry was wrong.
    EXPECT_EQ(DateTime::stringToDateWithPointQML(QLatin1String(c.text), QLatin1Char(c.separator)), c.expected);
    EXPECT_EQ(DateTime::checkDate(QLatin1String(c.text), QLatin1Char(c.separator)), c.valid);

    boost::optional<qint64> optional = qint64(1);
    EXPECT_EQ(DateTime::stringToDateWithPoint(QLatin1String(c.text), optional, c.separator), c.valid);
    // The optional form keeps no correction: an entry that fails gives none, even where the plain
    // form offers a repaired date.
    EXPECT_EQ(optional, c.valid ? boost::optional<qint64>(c.expected) : boost::none);
}

// A day beyond the end of its month drops to the last day, 31/04 to 30/04, and "00/13/2024" is
// pulled to 01/12. Two-digit years belong to 2000 and later, so 69 is 2069. Years before 1970 are
// refused without a correction. "01/01/1970" is valid and also gives 0, so only the returned flag
// tells it from a text that yielded no date.
INSTANTIATE_TEST_SUITE_P(
    DayFirst, DateEntries,
    ::testing::Values(DateTextCase{0, '/', "31/02/2023", false, DateTime::dateToTicks(28, 2, 2023), "28/02/2023"},
                      DateTextCase{0, '/', "29/02/2024", true, DateTime::dateToTicks(29, 2, 2024)},
                      DateTextCase{0, '/', "29/02/2023", false, DateTime::dateToTicks(28, 2, 2023), "28/02/2023"},
                      DateTextCase{0, '/', "00/13/2024", false, DateTime::dateToTicks(1, 12, 2024), "01/12/2024"},
                      DateTextCase{0, '/', "31/04/2024", false, DateTime::dateToTicks(30, 4, 2024), "30/04/2024"},
                      DateTextCase{0, '/', "15/-3/2024", false, DateTime::dateToTicks(15, 12, 2024), "15/12/2024"},
                      DateTextCase{0, '/', "1/1/69", true, DateTime::dateToTicks(1, 1, 2069)},
                      DateTextCase{0, '/', "01/01/1970", true, 0},
                      DateTextCase{0, '/', "1/1/1969", false, 0}, DateTextCase{0, '/', "1/1/", false, 0},
                      DateTextCase{0, '/', "1/1", false, 0}, DateTextCase{0, '/', "11", false, 0},
                      DateTextCase{0, '/', "__/__/____", false, 0}, DateTextCase{0, '/', "a/1/2024", false, 0},
                      DateTextCase{0, '/', "1/1/2024/5", false, 0}, DateTextCase{0, '/', "1/1/12345", false, 0},
                      DateTextCase{0, '/', "", false, 0},
                      DateTextCase{0, '/', "05/04/2024", true, DateTime::dateToTicks(5, 4, 2024)}));

// The same "05/04/2024" is 4 May under format 1 and 5 April under format 0. Corrected texts keep
// the field order and separator of the entry, as in "02/28/2023" and "30.04.2024".
INSTANTIATE_TEST_SUITE_P(
    OtherFormats, DateEntries,
    ::testing::Values(DateTextCase{1, '/', "05/04/2024", true, DateTime::dateToTicks(4, 5, 2024)},
                      DateTextCase{1, '/', "02/31/2023", false, DateTime::dateToTicks(28, 2, 2023), "02/28/2023"},
                      DateTextCase{2, '.', "31.04.2024", false, DateTime::dateToTicks(30, 4, 2024), "30.04.2024"},
                      DateTextCase{3, '-', "00-01-2024", false, DateTime::dateToTicks(1, 1, 2024), "01-01-2024"},
                      DateTextCase{3, '-', "05-04-2024", true, DateTime::dateToTicks(5, 4, 2024)}));

// Without a separator argument checkDate takes the one of the current date format, so changing the
// format makes a text that passed before fail.
TEST_F(WithCoreContext, CheckDateUsesTheSeparatorOfTheDateFormat)
{
    EXPECT_TRUE(DateTime::checkDate(QStringLiteral("05/04/2024")));
    UI::CoreContext::setDateFormat(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_POINT);
    EXPECT_TRUE(DateTime::checkDate(QStringLiteral("05.04.2024")));
    EXPECT_FALSE(DateTime::checkDate(QStringLiteral("05/04/2024")));
    UI::CoreContext::setDateFormat(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_LINE);
    EXPECT_TRUE(DateTime::checkDate(QStringLiteral("05-04-2024")));
}

struct SerialDateCase
{
    int dateFormat;
    const char* text;
    qint64 expected;
};

void PrintTo(const SerialDateCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" date format " << c.dateFormat;
}

class SerialDateTexts : public WithCoreContext, public ::testing::WithParamInterface<SerialDateCase>
{
};

// Here an impossible date is a plain failure: nothing is moved to the nearest valid day, and out
// is set to 0 instead of keeping its starting value of 1.
TEST_P(SerialDateTexts, ParseWithoutCorrection)
{
    const SerialDateCase& c = GetParam();
    UI::CoreContext::setDateFormat(c.dateFormat);
    qint64 out = 1;
    EXPECT_EQ(DateTime::stringToDate(QLatin1String(c.text), out), c.expected != Failed);
    EXPECT_EQ(out, c.expected == Failed ? 0 : c.expected);
}

// Eight digits carry a full year and six a two-digit one, so "290224" is 29 February 2024.
// "31042024" fails, although "31/04/2024" would be corrected to the 30th. "13012024" fails under
// format 1 because 13 is read as the month.
INSTANTIATE_TEST_SUITE_P(
    Texts, SerialDateTexts,
    ::testing::Values(SerialDateCase{0, "24022024", DateTime::dateToTicks(24, 2, 2024)},
                      SerialDateCase{0, "290224", DateTime::dateToTicks(29, 2, 2024)},
                      SerialDateCase{1, "02292024", DateTime::dateToTicks(29, 2, 2024)},
                      SerialDateCase{0, "29022023", Failed}, SerialDateCase{0, "31042024", Failed},
                      SerialDateCase{0, "00012024", Failed}, SerialDateCase{0, "01132024", Failed},
                      SerialDateCase{1, "13012024", Failed}, SerialDateCase{0, "01011969", Failed},
                      SerialDateCase{0, "+1012024", Failed}, SerialDateCase{0, "0101", Failed},
                      SerialDateCase{0, "", Failed}));

// --- Date and time together ---

TEST_F(WithCoreContext, StringToDateTimeReplacesTheGivenParts)
{
    const qint64 start = DateTime::dateToTicks(5, 4, 2024) + clockTicks(13, 14, 15);
    qint64 value = start;
    // An empty text means "keep this part": here the date stays and only the time of day changes.
    // The next block does the reverse.
    EXPECT_TRUE(DateTime::stringToDateTime(value, QStringLiteral("08:00:00.5"), QString()));
    EXPECT_EQ(value, DateTime::dateToTicks(5, 4, 2024) + clockTicks(8, 0, 0, 5000));

    value = start;
    EXPECT_TRUE(DateTime::stringToDateTime(value, QString(), QStringLiteral("01/06/2024")));
    EXPECT_EQ(value, DateTime::dateToTicks(1, 6, 2024) + clockTicks(13, 14, 15));

    // Starts from the result of the previous step, not from start, and replaces both parts at
    // once.
    EXPECT_TRUE(DateTime::stringToDateTime(value, QStringLiteral("1:00:00"), QStringLiteral("02/06/2024")));
    EXPECT_EQ(value, DateTime::dateToTicks(2, 6, 2024) + clockTicks(1, 0, 0));

    // At least one text must be given, and each given text must parse. In the last row the date is
    // good but the time is not, so the date isn't applied either. "31/02/2023" is refused here,
    // not corrected.
    const struct
    {
        const char* time;
        const char* date;
    } refused[] = {{"", ""}, {"xx", ""}, {"", "31/02/2023"}, {"10:00:00", "1/1/1969"}, {"00:-1:00", "01/06/2024"}};
    for (const auto& texts : refused) {
        value = start;
        EXPECT_FALSE(DateTime::stringToDateTime(value, QLatin1String(texts.time), QLatin1String(texts.date)));
        // The update is all or nothing: after any refusal the caller still has the original date
        // and time.
        EXPECT_EQ(value, start);
    }
}

struct CalculatorCase
{
    int sign;
    const char *timeA, *daysA, *timeB, *daysB;
    const char *time, *days;
};

void PrintTo(const CalculatorCase& c, std::ostream* os)
{
    *os << c.daysA << ' ' << c.timeA << (c.sign < 0 ? " - " : " + ") << c.daysB << ' ' << c.timeB;
}

class Calculator : public ::testing::TestWithParam<CalculatorCase>
{
};

TEST_P(Calculator, AddsAndSubtractsDaysAndTimes)
{
    const CalculatorCase& c = GetParam();
    // Passes the same four texts to both functions in the order time, days, time, days. The
    // parameter type is deduced from the function's address, so adding an overload of resultTime
    // or resultDate would stop this from compiling.
    const auto args = [&](auto operation) {
        return operation(c.sign, QLatin1String(c.timeA), QLatin1String(c.daysA), QLatin1String(c.timeB),
                         QLatin1String(c.daysB));
    };
    EXPECT_EQ(args(&DateTime::resultTime), QLatin1String(c.time));
    EXPECT_EQ(args(&DateTime::resultDate), QLatin1String(c.days));
}

// Days and time are joined into one total before it is split again. 20:00 plus 2 days 05:30 is
// 73.5 hours, which gives 3 days and 01:30. 1 day 10:00 minus 12:00 is 22 hours, so the day count
// falls to 0. Zero minus 2 days 01:00 is -49 hours, shown as -2 days and 01:00.
INSTANTIATE_TEST_SUITE_P(
    Sums, Calculator,
    ::testing::Values(CalculatorCase{1, "10:00:00", "1", "12:00:00.5", "0", "22:00:00.5000", "1"},
                      CalculatorCase{-1, "10:00:00", "1", "12:00:00", "0", "22:00:00.0000", "0"},
                      CalculatorCase{1, "20:00:00", "0", "05:30:00", "2", "01:30:00.0000", "3"},
                      // A negative total shows its magnitude; the days truncate toward zero.
                      CalculatorCase{-1, "01:00:00", "0", "03:00:00", "0", "02:00:00.0000", "0"},
                      CalculatorCase{-1, "00:00:00", "0", "01:00:00", "2", "01:00:00.0000", "-2"},
                      // Texts that do not parse count as zero.
                      CalculatorCase{1, "junk", "x", "00:00:01", "", "00:00:01.0000", "0"}));

// Century years are leap years only when divisible by 400, hence 2000 passes while 1900 and 2100
// fail. Day 0 and month 0 are invalid.
TEST(DateChecks, FollowTheGregorianCalendar)
{
    const struct
    {
        int day, month, year;
        bool valid;
    } cases[] = {{29, 2, 1900, false}, {29, 2, 2000, true}, {29, 2, 2024, true}, {29, 2, 2023, false},
                 {31, 4, 2024, false}, {30, 4, 2024, true},  {0, 1, 2024, false}, {1, 0, 2024, false},
                 {1, 13, 2024, false}, {31, 12, 2099, true}, {29, 2, 2100, false}};
    for (const auto& c : cases)
        EXPECT_EQ(DateTime::isDateValid(c.day, c.month, c.year), c.valid) << c.day << "/" << c.month << "/" << c.year;
}

// Only digits count as input; separators, underscores and blanks are ignored. A single typed 0 is
// enough to make the field non-empty.
TEST(DateChecks, EmptyMaskedFieldsHoldNoDigit)
{
    EXPECT_TRUE(DateTime::isEmptyDateTime(QStringLiteral("__:__:__.__")));
    EXPECT_TRUE(DateTime::isEmptyDateTime(QStringLiteral("  /  /    ")));
    EXPECT_TRUE(DateTime::isEmptyDateTime(QString()));
    EXPECT_FALSE(DateTime::isEmptyDateTime(QStringLiteral("__:_0:__")));
    EXPECT_FALSE(DateTime::isEmptyDateTime(QStringLiteral("9")));
}

// --- Rounding and comparison ---

struct RoundCase
{
    qint64 ticks;
    qint64 unit;
    qint64 threshold;
    bool roundingUp;
    qint64 expected;
};

void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << c.ticks << " unit " << c.unit << " threshold " << c.threshold << (c.roundingUp ? " rounding up" : "");
}

class Rounding : public WithCoreContext, public ::testing::WithParamInterface<RoundCase>
{
};

TEST_P(Rounding, TruncatesAndRoundsPositiveRemaindersUp)
{
    const RoundCase& c = GetParam();
    // roundTime has no parameter for this rule and reads it from the open race, so the race must
    // be opened and set before the call.
    openRace()->setIsIaafRule(c.roundingUp);
    qint64 ticks = c.ticks;
    DateTime::roundTime(ticks, c.unit, c.threshold);
    EXPECT_EQ(ticks, c.expected);

    boost::optional<qint64> optional = c.ticks;
    DateTime::roundTime(optional, c.unit, c.threshold);
    EXPECT_EQ(optional, boost::optional<qint64>(c.expected));
}

// 617285 leaves 285 over a unit of 500, which reaches 250 and gives 617500; 617249 leaves 249 and
// falls to 617000. A threshold of 0 switches rounding up off instead of always applying it.
// Negative times are cut toward zero, -617285 to -617000, and a unit of 0 leaves the value
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Threshold, Rounding,
    ::testing::Values(RoundCase{617285, 500, 250, false, 617500}, RoundCase{617200, 500, 250, false, 617000},
                      RoundCase{617250, 500, 250, false, 617500}, RoundCase{617249, 500, 250, false, 617000},
                      RoundCase{-617285, 500, 250, false, -617000}, RoundCase{617285, 500, 0, false, 617000},
                      RoundCase{617000, 500, 250, false, 617000}, RoundCase{123456, 50000, 25000, false, 100000},
                      RoundCase{123, 0, 0, false, 123}));

// The threshold plays no part here: 617005 goes to 617500 with a remainder of only 5, even against
// a threshold of 400. Exact multiples stay put, and negative times are still cut toward zero.
INSTANTIATE_TEST_SUITE_P(
    RoundingUp, Rounding,
    ::testing::Values(RoundCase{617005, 500, 0, true, 617500}, RoundCase{617005, 500, 400, true, 617500},
                      RoundCase{617000, 500, 250, true, 617000}, RoundCase{-617285, 500, 250, true, -617000},
                      RoundCase{617499, 500, 1, true, 617500}));

// With no race open, roundTime falls back to its threshold argument, while roundNetTime has no
// precision to work with and returns the value unchanged. Empty optionals stay empty in both.
TEST(RoundingWithoutRace, UsesTheThreshold)
{
    qint64 ticks = 617285;
    DateTime::roundTime(ticks, 500, 250);
    EXPECT_EQ(ticks, 617500);
    ticks = 617285;
    DateTime::roundNetTime(ticks);
    EXPECT_EQ(ticks, 617285);
    boost::optional<qint64> empty;
    DateTime::roundTime(empty, 500, 250);
    DateTime::roundNetTime(empty);
    EXPECT_EQ(empty, boost::none);
}

TEST_F(WithCoreContext, NetTimesRoundByTheOpenRacesRule)
{
    const auto race = openRace(Qiv3Enum::TIME_PRECISION_CEN);
    race->setTimeRounding(5);
    qint64 ticks = 617285;
    DateTime::roundNetTime(ticks);
    EXPECT_EQ(ticks, 617500);

    // Half a tenth still rounds up once the unit is a tenth.
    race->setTimePrecision(Qiv3Enum::TIME_PRECISION_DEC);
    // At tenths the unit is 5000 ticks. 617285 leaves 2285, below half, and falls to 615000,
    // though the same time went up at hundredths. 617500 leaves exactly 2500 and rises to 620000.
    boost::optional<qint64> optional = qint64(617285);
    DateTime::roundNetTime(optional);
    EXPECT_EQ(optional, boost::optional<qint64>(615000));
    optional = qint64(617500);
    DateTime::roundNetTime(optional);
    EXPECT_EQ(optional, boost::optional<qint64>(620000));

    // A rounding of 0 always truncates: 619999 is one tick short of the next tenth and still falls
    // to 615000.
    race->setTimeRounding(0);
    optional = qint64(619999);
    DateTime::roundNetTime(optional);
    EXPECT_EQ(optional, boost::optional<qint64>(615000));
}

// The sign of the order is in the return value only; diff is the absolute distance, 2 both ways
// round. The diff pointer may be left out.
TEST(CompareTime, OrdersValuesAndGivesTheirDistance)
{
    qint64 diff = 0;
    EXPECT_EQ(DateTime::compareTime(5, 7, &diff), -1);
    EXPECT_EQ(diff, 2);
    EXPECT_EQ(DateTime::compareTime(7, 5, &diff), 1);
    EXPECT_EQ(diff, 2);
    EXPECT_EQ(DateTime::compareTime(-3, -3, &diff), 0);
    EXPECT_EQ(diff, 0);
    EXPECT_EQ(DateTime::compareTime(-3, 4), -1);
}

// An empty value sorts before any time, even a negative one, and two empty values are equal. There
// is no distance when either side is empty, so diff becomes none instead of 0.
TEST(CompareTime, EmptyValuesComeFirst)
{
    using Optional = boost::optional<qint64>;
    boost::optional<qint64> diff = qint64(99);
    EXPECT_EQ(DateTime::compareTime(Optional(), Optional(), &diff), 0);
    EXPECT_EQ(diff, boost::none);
    EXPECT_EQ(DateTime::compareTime(Optional(), Optional(-5), &diff), -1);
    EXPECT_EQ(DateTime::compareTime(Optional(-5), Optional(), &diff), 1);
    EXPECT_EQ(diff, boost::none);
    EXPECT_EQ(DateTime::compareTime(Optional(5), Optional(7), &diff), -1);
    EXPECT_EQ(diff, Optional(2));
    EXPECT_EQ(DateTime::compareTime(Optional(5), Optional(7)), -1);
}

} // namespace
} // namespace Kx::Qiv3::Test

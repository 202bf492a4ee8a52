// The text forms of the per-race settings: the readers of single values and
// the integer-keyed tables, at their edges.
#include "race/settingtext.h"

#include <QJsonValue>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <limits>

namespace Kx::Qiv3::Test {
namespace {

namespace Text = UI::SettingText;

TEST(SettingText, FlagsReadFalseOnlyForZeroFalseAndNothing)
{
    // The word is compared without regard to case, and blanks around the text do not count: " 0 "
    // is false like "0".
    for (const char* text : {"0", "false", "FALSE", "False", "", " 0 "})
        EXPECT_FALSE(Text::toBool(QLatin1String(text))) << text;
    for (const char* text : {"1", "yes", "true", "2", "abc"})
        EXPECT_TRUE(Text::toBool(QLatin1String(text))) << text;
    EXPECT_EQ(Text::fromBool(true), QStringLiteral("1"));
    EXPECT_EQ(Text::fromBool(false), QStringLiteral("0"));
}

// One text and what each of the four readers makes of it, so that the readers can be compared side
// by side.
struct NumberCase
{
    const char* text;
    int asInt;
    uint asUInt;
    qlonglong asLongLong;
    int asLong32;
};

// GoogleTest finds this function through the namespace of the type and uses it to show the text in
// a failure instead of the raw bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class SettingNumbers : public ::testing::TestWithParam<NumberCase>
{
};

// A text that is no number of the reader's range reads as 0; a 64-bit value
// read as 32 bits keeps its low bits, as enumerations are stored.
TEST_P(SettingNumbers, ReadAsEachReaderReadsThem)
{
    const NumberCase& c = GetParam();
    const QString text = QLatin1String(c.text);
    EXPECT_EQ(Text::toInt(text), c.asInt);
    EXPECT_EQ(Text::toUInt(text), c.asUInt);
    EXPECT_EQ(Text::toLongLong(text), c.asLongLong);
    EXPECT_EQ(Text::toLong32(text), c.asLong32);
}

// The readers part ways at their ranges. 4294967295 is too large for toInt, which gives 0, fits
// toUInt, and has all of its low 32 bits set, which toLong32 reads as -1. A negative number is out
// of range for toUInt, and "1.5" reads as 0, not as 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingNumbers,
    ::testing::Values(NumberCase{"42", 42, 42, 42, 42}, NumberCase{" 7 ", 7, 7, 7, 7}, NumberCase{"-3", -3, 0, -3, -3},
                      NumberCase{"abc", 0, 0, 0, 0}, NumberCase{"", 0, 0, 0, 0}, NumberCase{"1.5", 0, 0, 0, 0},
                      NumberCase{"4294967295", 0, 4294967295U, 4294967295LL, -1},
                      // Ticks of 15 March 2026, 10:00: beyond 32 bits.
                      NumberCase{"88565976000000", 0, 0, 88565976000000LL, int(quint32(88565976000000ULL))},
                      NumberCase{"99999999999999999999", 0, 0, 0, 0}));

TEST(SettingText, DoublesAreWrittenWithSixSignificantDigits)
{
    EXPECT_EQ(Text::fromDouble(1.0), QStringLiteral("1"));
    EXPECT_EQ(Text::fromDouble(4.25), QStringLiteral("4.25"));
    // Digits after the sixth are lost: 1234567 is written as 1.23457e+06 and comes back as
    // 1234570.
    EXPECT_EQ(Text::fromDouble(1234567.0), QStringLiteral("1.23457e+06"));
    EXPECT_DOUBLE_EQ(Text::toDouble(QStringLiteral("1.23457e+06")), 1234570.0);
    EXPECT_EQ(Text::toDouble(QStringLiteral("x")), 0.0);
}

TEST(SettingText, OptionalNumbersAreEmptyWhenThereIsNone)
{
    EXPECT_EQ(Text::fromOptional(boost::optional<qlonglong>()), QString());
    EXPECT_EQ(Text::fromOptional(boost::optional<qlonglong>(5000000000LL)), QStringLiteral("5000000000"));
}

TEST(SettingTables, AreWrittenInKeyOrderWithoutTheSkippedValue)
{
    // The second argument of writeTable names the value to leave out, here 0, so keys 2 and 3 are
    // dropped. Without it, as for the flags below, each entry is written, and false appears as 0.
    const QMap<int, qint64> holdoffs{{3, 0}, {1, 2500}, {2, 0}};
    EXPECT_EQ(Text::writeTable(holdoffs, boost::make_optional(qint64(0))), QStringLiteral(R"({"1":2500})"));
    const QMap<int, qint64> allZero{{1, 0}, {2, 0}};
    EXPECT_EQ(Text::writeTable(allZero, boost::make_optional(qint64(0))), QStringLiteral("{}"));
    const QMap<int, bool> lines{{65535, true}, {1, false}};
    EXPECT_EQ(Text::writeTable(lines), QStringLiteral(R"({"1":0,"65535":1})"));
}

// Reference times hold their date: they read back whole, not cut to 32
// bits.
TEST(SettingTables, SixtyFourBitValuesReadBackWhole)
{
    const qint64 ticks = 88565976000000LL;
    // Max / 1024 is 9007199254740991, or 2^53 - 1, the end of the range in which a double holds
    // every whole number. JSON numbers kept as doubles still carry it exactly.
    const QMap<int, qint64> times{{1, ticks}, {2, -ticks}, {3, std::numeric_limits<qint64>::max() / 1024}};
    QMap<int, qint64> read;
    Text::readTable(Text::writeTable(times), read);
    EXPECT_EQ(read, times);
}

struct TableCase
{
    const char* name;
    const char* text;
    QMap<int, uint> expected;
};

void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingTableTexts : public ::testing::TestWithParam<TableCase>
{
};

// The table holds {9: 9} before each text is read.
TEST_P(SettingTableTexts, ReplaceTheTableOrLeaveIt)
{
    const TableCase& c = GetParam();
    // The entry under 9 tells the outcomes apart: it survives when the text is refused as a whole
    // and is gone once a table was read, even an empty one.
    QMap<int, uint> table{{9, 9}};
    Text::readTable(QLatin1String(c.text), table);
    EXPECT_EQ(table, c.expected);
}

// An unusable value keeps its key and reads as 0, whereas an unusable key drops its entry.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingTableTexts,
    ::testing::Values(TableCase{"empty text leaves the table", "", {{9, 9}}},
                      TableCase{"empty object empties it", "{}", {}},
                      TableCase{"entries replace it", R"({"1":5,"65535":7})", {{1, 5}, {65535, 7}}},
                      TableCase{"text that is no table leaves it", "{\"1\":", {{9, 9}}},
                      TableCase{"a list is no table", "[1,2]", {{9, 9}}},
                      TableCase{"a member that is no key is passed over", R"({"x":1,"2":3})", {{2, 3}}},
                      TableCase{"fraction, text and out-of-range read as 0",
                                R"({"1":1.5,"2":"4","3":-1,"4":4294967295})",
                                {{1, 0}, {2, 0}, {3, 0}, {4, 4294967295U}}}),
    [](const ::testing::TestParamInfo<TableCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so all else
        // becomes an underscore. The names must still differ after that.
        QString name = QLatin1String(param.param.name);
        name.replace(QRegExp(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST(SettingTables, FlagsReadNonZeroNumbersAndJsonBooleansAsTrue)
{
    // A text is no flag inside a table: "1" in quotes gives false here, while toBool reads the
    // same text as true.
    QMap<int, bool> table;
    Text::readTable(QStringLiteral(R"({"1":1,"2":0,"3":7,"4":true,"5":false,"6":"1"})"), table);
    const QMap<int, bool> expected{{1, true}, {2, false}, {3, true}, {4, true}, {5, false}, {6, false}};
    EXPECT_EQ(table, expected);
}

TEST(SettingTables, IntegersComeOnlyFromWholeNumbers)
{
    // 2.0 counts as whole because JSON does not tell it from 2. A boolean is refused here although
    // a table of flags accepts it, and 1e300 is whole but beyond 64 bits.
    EXPECT_EQ(Text::integerOf(QJsonValue(qint64(88565976000000LL))), boost::make_optional(qint64(88565976000000LL)));
    EXPECT_EQ(Text::integerOf(QJsonValue(2.0)), boost::make_optional(qint64(2)));
    EXPECT_FALSE(Text::integerOf(QJsonValue(2.5)));
    EXPECT_FALSE(Text::integerOf(QJsonValue(QStringLiteral("2"))));
    EXPECT_FALSE(Text::integerOf(QJsonValue(true)));
    EXPECT_FALSE(Text::integerOf(QJsonValue(1e300)));
}

} // namespace
} // namespace Kx::Qiv3::Test

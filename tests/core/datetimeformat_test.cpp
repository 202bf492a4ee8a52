/*
 * Pins down the texts that the time and date functions produce, column by column. timeFormatter
 * comes first, mostly through tables of format words, then the display functions, several of which
 * take precision and settings from the open race. Placeholders and input masks have to line up
 * with the same layouts. Times are cut to the shown decimals, not rounded: 12.3457 s reads 12.34.
 * The race, the date format and the time zone shift live in the core context, which the
 * WithCoreContext fixture resets before and after each of its tests.
 */
#include "datetimefixture.h"
#include "testsupport.h"

#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>

#include <cstring>
#include <string>

namespace Kx::Qiv3::Test {
namespace {

using UI::DateTime;

// The low part of a format word is the number of characters cut from the right of a fraction such
// as .4567: 2 leaves .45, 3 leaves .4, and 5 takes the dot as well. The forms and flags are added
// to that number.
constexpr uint RUN = Qiv3Enum::QFMT_RUNNING;
constexpr uint GAP = Qiv3Enum::QFMT_GAP;
constexpr uint CRONO = Qiv3Enum::QFMT_CRONO;
constexpr uint RIGHT_OVERWRITE = Qiv3Enum::QRIGHT_OVERWRITE;
constexpr uint LEFT_OVERWRITE = Qiv3Enum::QLEFT_OVERWRITE;
constexpr uint RIGHT_SPACES = Qiv3Enum::QRIGHT_SPACES;
// The number of leading columns to blank starts at bit 8; 3 covers the hours and the colon after
// them.
constexpr uint Blanks3 = 3u << 8;

// 1 h 2 min 3.4567 s, 1 min 2.8234 s, 12.3457 s and 0.0567 s.
constexpr qint64 H1M2S3 = 186172835;
constexpr qint64 M1S2 = 3141170;
constexpr qint64 S12 = 617285;
constexpr qint64 S0 = 2835;

struct FormatCase
{
    qint64 ticks;
    uint format;
    const char* expected;
    uint result = 0;
    bool onlySeconds = false;
    bool noDots = false;
    char prefix = 0;
    bool proportionalFont = false;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.ticks << " format " << c.format << " -> \"" << c.expected << '"';
}

std::string formatted(const FormatCase& c)
{
    char out[18];
    std::memset(out, 'Z', sizeof out);
    DateTime::timeFormatter(c.ticks, out, int(sizeof out), c.format, c.onlySeconds, c.noDots, c.prefix,
                            c.proportionalFont);
    return out;
}

class TimeFormatterTable : public WithCoreContext, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P(TimeFormatterTable, WritesTheLayoutOfTheFormatWord)
{
    const FormatCase& c = GetParam();
    char out[18];
    // The Z fill makes a column that the formatter leaves unwritten show up as a Z in the
    // comparison.
    std::memset(out, 'Z', sizeof out);
    const uint result = DateTime::timeFormatter(c.ticks, out, int(sizeof out), c.format, c.onlySeconds, c.noDots,
                                                c.prefix, c.proportionalFont);
    EXPECT_STREQ(out, c.expected);
    EXPECT_EQ(result, c.result);
}

// Without a form bit the text is zero-padded, and RIGHT_SPACES keeps the columns of the cut
// decimals as blanks. With onlySeconds the hours and minutes go into one number of eight digits:
// 3600 + 120 + 3 = 3723. A blank count of 2 also blanks the colon in column 2, yet 2 is returned.
INSTANTIATE_TEST_SUITE_P(
    PlainForm, TimeFormatterTable,
    ::testing::Values(FormatCase{H1M2S3, 0, "01:02:03.4567"}, FormatCase{H1M2S3, 2, "01:02:03.45"},
                      FormatCase{H1M2S3, 5, "01:02:03"}, FormatCase{H1M2S3, 2 + RIGHT_SPACES, "01:02:03.45  "},
                      FormatCase{H1M2S3, 2, "00003723.45", 0, true},
                      FormatCase{H1M2S3, 2 + RIGHT_SPACES, "00003723.45   ", 0, true},
                      // Negative values have no sign in this form.
                      FormatCase{-H1M2S3, 2, "01:02:03.45"},
                      // Right overwrite is for the other forms only.
                      FormatCase{H1M2S3, 2 + RIGHT_OVERWRITE, "01:02:03.45"},
                      FormatCase{H1M2S3, 2 + Blanks3, "   02:03.45", 3},
                      FormatCase{H1M2S3, 2 + (2u << 8), "   02:03.45", 2},
                      // A prefix brings the sign step along.
                      FormatCase{-S12, 2 + Blanks3, " X-00:12.34", 3, false, false, 'X'}));

// Leading zeros become blanks and a minus goes right before the first digit; one zero stays before
// the dot. Twelve hours leave no free column, so -12 h shows no sign. Whole days drop out, though
// a negative day keeps its minus. With noDots the digits move right by the separators taken out,
// so the text keeps its 11 columns and its right edge.
INSTANTIATE_TEST_SUITE_P(
    RunningForm, TimeFormatterTable,
    ::testing::Values(FormatCase{H1M2S3, RUN, " 1:02:03.4567"}, FormatCase{H1M2S3, RUN + 2, " 1:02:03.45"},
                      FormatCase{M1S2, RUN + 2, "    1:02.82"}, FormatCase{S12, RUN + 2, "      12.34"},
                      FormatCase{S0, RUN + 2, "       0.05"}, FormatCase{0, RUN + 5, "       0"},
                      FormatCase{clockTicks(20, 0, 0), RUN + 2, "20:00:00.00"},
                      FormatCase{clockTicks(0, 10, 5), RUN + 2, "   10:05.00"},
                      FormatCase{-H1M2S3, RUN + 2, "-1:02:03.45"}, FormatCase{-S12, RUN + 2, "     -12.34"},
                      FormatCase{-DateTime::QH12, RUN + 2, "12:00:00.00"},
                      FormatCase{DateTime::QH24, RUN, "       0.0000"},
                      FormatCase{-DateTime::QH24, RUN, "      -0.0000"},
                      FormatCase{H1M2S3, RUN + 2, "    3723.45", 0, true},
                      FormatCase{H1M2S3, RUN + 2, "   01020345", 0, false, true},
                      FormatCase{H1M2S3, RUN + 2 + Blanks3, "    1020345", 3, false, true},
                      FormatCase{H1M2S3, RUN + 2, " 0000372345", 0, true, true},
                      FormatCase{H1M2S3, RUN + 2 + RIGHT_SPACES, " 1:02:03.4 "},
                      FormatCase{H1M2S3, RUN + 2 + RIGHT_OVERWRITE, " 1:02:03.45   "},
                      FormatCase{H1M2S3, RUN + 2 + Blanks3, "   02:03.45", 3},
                      FormatCase{H1M2S3, RUN + 2 + LEFT_OVERWRITE + Blanks3, "   02:03.45", 0},
                      FormatCase{-H1M2S3, RUN + 2 + Blanks3, "  -02:03.45", 3}));

// A gap carries a plus when positive and no sign when zero. Twelve hours fill the hour columns, so
// the plus is left out.
INSTANTIATE_TEST_SUITE_P(
    GapForm, TimeFormatterTable,
    ::testing::Values(FormatCase{S12, GAP + 2, "     +12.34"}, FormatCase{0, GAP + 2, "       0.00"},
                      FormatCase{-S12, GAP + 2, "     -12.34"},
                      FormatCase{DateTime::QH12, GAP + 2, "12:00:00.00"}));

// A time of day keeps the decimals beyond the precision, set off by an underscore: 2 gives .45_67.
// With nothing cut, a blank at the end takes the place of the underscore, so the text stays 14
// columns wide. The right-overwrite variant drops the tail.
INSTANTIATE_TEST_SUITE_P(
    CronoForm, TimeFormatterTable,
    ::testing::Values(FormatCase{H1M2S3, CRONO, "01:02:03.4567 "}, FormatCase{H1M2S3, CRONO + 2, "01:02:03.45_67"},
                      FormatCase{H1M2S3, CRONO + 5, "01:02:03_.4567"},
                      FormatCase{H1M2S3, Qiv3Enum::QFMT_CRONO_RIGHT_OVERWRITE + 2, "01:02:03.45"},
                      FormatCase{H1M2S3, CRONO + 2, "   01020345_67", 0, false, true},
                      FormatCase{-H1M2S3, CRONO + 2, "01:02:03.45_67"},
                      // onlySeconds does not apply to a time of day.
                      FormatCase{H1M2S3, CRONO + 2, "01:02:03.45_67", 0, true}));

INSTANTIATE_TEST_SUITE_P(
    SignAndPrefix, TimeFormatterTable,
    ::testing::Values(FormatCase{S12, RUN + 2, "     X12.34", 0, false, false, 'X'},
                      FormatCase{-S12, RUN + 2, "    X-12.34", 0, false, false, 'X'},
                      FormatCase{S12, GAP + 2, "     +12.34", 0, false, false, '-'},
                      FormatCase{-S12, RUN + 2, "     -12.34", 0, false, false, '+'},
                      FormatCase{S12, RUN + 2, "     +12.34", 0, false, false, '+'},
                      FormatCase{S12, RUN + 2, "    X 12.34", 0, false, false, 'X', true},
                      FormatCase{-S12, RUN + 2, "    - 12.34", 0, false, false, 0, true},
                      // No room before ten hours: the prefix takes column 0.
                      FormatCase{-DateTime::QH12, RUN + 2, "X2:00:00.00", 0, false, false, 'X'},
                      FormatCase{H1M2S3, 2, "01:02:03.45", 0, false, false, 'X'},
                      // The proportional shift applies to the full layout only.
                      FormatCase{-S12, RUN + 2, "-0000001234", 0, true, true, 0, true}));

TEST_F(WithCoreContext, TimeFormatterShowsAllDecimalsOfATimeOfDayInAPcOnlineRace)
{
    // For this program type a time of day shows its four decimals without underscore or trailing
    // blank, although the word asks for two. The right-overwrite variant still cuts to the
    // precision.
    openRace()->setProgramType(UI::RaceParameters::PcOnlineProgram);
    EXPECT_EQ(formatted({H1M2S3, CRONO + 2, ""}), "01:02:03.4567");
    EXPECT_EQ(formatted({H1M2S3, Qiv3Enum::QFMT_CRONO_RIGHT_OVERWRITE + 2, ""}), "01:02:03.45");
}

TEST(TimeFormatter, RefusesABufferBelowFifteenCharacters)
{
    LogCapture log;
    char out[14];
    std::memset(out, 'Z', sizeof out);
    // The longest layout has 14 columns and a terminator, hence the minimum of 15. One character
    // less gives an empty text, result 0 and a log entry, which LogCapture has to be in place to
    // see.
    EXPECT_EQ(DateTime::timeFormatter(H1M2S3, out, int(sizeof out), RUN), 0u);
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(log.messages().contains(QStringLiteral("timeFormatter size < 15")));
}

TEST(TimeFormatter, WritesAnEmptyTextForAnEmptyValue)
{
    char out[18] = "previous";
    EXPECT_EQ(DateTime::timeFormatter(boost::optional<qint64>(), out, int(sizeof out), RUN + Blanks3), 0u);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(DateTime::timeFormatter(boost::optional<qint64>(S12), out, int(sizeof out), RUN + 2), 0u);
    EXPECT_STREQ(out, "      12.34");
}

TEST(TimeFormatter, ReportsTheFirstChangedColumnAndKeepsTheNewText)
{
    // Holds the text now on display. The new one differs in column 10, the last decimal, so 10 is
    // returned and the buffer is brought up to date; the same call again finds no difference and
    // returns 14, one past the last column.
    char shown[15] = " 1:02:03.44";
    char out[18];
    EXPECT_EQ(DateTime::timeFormatter(H1M2S3, out, int(sizeof out), RUN + 2, false, false, 0, false, shown), 10u);
    EXPECT_STREQ(shown, " 1:02:03.45");
    EXPECT_EQ(DateTime::timeFormatter(H1M2S3, out, int(sizeof out), RUN + 2, false, false, 0, false, shown), 14u);

    // A shorter text differs at its terminator.
    EXPECT_EQ(DateTime::timeFormatter(H1M2S3, out, int(sizeof out), RUN + 5, false, false, 0, false, shown), 8u);
    EXPECT_STREQ(shown, " 1:02:03");
}

TEST(TimeFormatter, ComparesFromTheLeadingBlanksOn)
{
    char shown[15] = {};
    char out[18];
    // Nothing shown yet: everything from the start column changes.
    EXPECT_EQ(DateTime::timeFormatter(H1M2S3, out, int(sizeof out), RUN + 2 + Blanks3, false, false, 0, false, shown),
              3u);
    EXPECT_STREQ(shown + 3, "02:03.45");
    // LEFT_OVERWRITE moves the start back to column 0, since the blanks are then drawn too.
    EXPECT_EQ(DateTime::timeFormatter(H1M2S3, out, int(sizeof out), RUN + 2 + Blanks3 + LEFT_OVERWRITE, false, false,
                                      0, false, shown),
              0u);

    // A blank count of 14 leaves no column to draw, so the buffer must stay as it is.
    char untouched[15] = "untouched";
    EXPECT_EQ(DateTime::timeFormatter(H1M2S3, out, int(sizeof out), RUN + (14u << 8), false, false, 0, false,
                                      untouched),
              14u);
    EXPECT_STREQ(untouched, "untouched");
}

TEST(TimeFormatter, StaysInsideTheLayoutForOutOfRangeCounts)
{
    char out[18];
    std::memset(out, 'Z', sizeof out);
    // Both counts are 31, beyond the 14 columns of the layout. The buffer is three characters
    // longer than the text and its terminator need, so the Z in the last one shows that nothing
    // was written there.
    DateTime::timeFormatter(-H1M2S3, out, int(sizeof out), RUN + 31 + (31u << 8), false, false, 'X', true);
    EXPECT_LE(std::strlen(out), 14u);
    DateTime::timeFormatter(H1M2S3, out, int(sizeof out), CRONO + 31);
    EXPECT_LE(std::strlen(out), 14u);
    EXPECT_EQ(out[17], 'Z');
}

// --- Display operations ---

TEST_F(WithCoreContext, DisplayOperationsFollowTheOpenRacesPrecision)
{
    // Two decimals now come from the race, as the calls below pass none. In displayNetTime the
    // third argument turns on seconds only.
    openRace(Qiv3Enum::TIME_PRECISION_CEN);
    EXPECT_EQ(DateTime::displayNetTime(S12), QStringLiteral("      12.34"));
    EXPECT_EQ(DateTime::displayNetTime(H1M2S3, 0u, true), QStringLiteral("    3723.45"));
    EXPECT_EQ(DateTime::displayTimeGap(S12), QStringLiteral("     +12.34"));
    EXPECT_EQ(DateTime::displayRunningTime(H1M2S3, RUN), QStringLiteral(" 1:02:03.45"));
    EXPECT_EQ(DateTime::displayCronoTime(H1M2S3), QStringLiteral("01:02:03.45_67"));

    UI::CoreContext::openRace()->setTimePrecision(Qiv3Enum::TIME_PRECISION_DEC);
    EXPECT_EQ(DateTime::displayNetTime(S12), QStringLiteral("      12.3"));
    EXPECT_EQ(DateTime::displayRunningTime(H1M2S3, RUN), QStringLiteral(" 1:02:03.4"));
}

TEST_F(WithCoreContext, NetTimeFollowsTheRacesSecondsOnlySettingUnlessTold)
{
    // The race's setting counts as long as the third argument is left empty; an explicit false
    // overrides it.
    openRace()->setIsOnlySeconds(true);
    EXPECT_EQ(DateTime::displayNetTime(H1M2S3), QStringLiteral("    3723.45"));
    EXPECT_EQ(DateTime::displayNetTime(H1M2S3, 0u, false), QStringLiteral(" 1:02:03.45"));
    EXPECT_EQ(DateTime::displayNetTime(boost::optional<qint64>(), 0u, boost::none), QString());
}

TEST_F(WithCoreContext, GapsOfADayOrMoreAreCountedInDays)
{
    openRace();
    EXPECT_EQ(DateTime::displayTimeGap(DateTime::QH24 + S12), QStringLiteral("+1 Day"));
    EXPECT_EQ(DateTime::displayTimeGap(DateTime::QH24), QStringLiteral("+1 Day"));
    EXPECT_EQ(DateTime::displayTimeGap(2 * DateTime::QH24), QStringLiteral("+2 Days"));
    EXPECT_EQ(DateTime::displayTimeGap(-2 * DateTime::QH24), QStringLiteral("      -0.00"));
    // A zero gap gives no text unless the fourth argument asks for it.
    EXPECT_EQ(DateTime::displayTimeGap(0), QString());
    EXPECT_EQ(DateTime::displayTimeGap(0, 0u, false, true), QStringLiteral("       0.00"));
}

TEST_F(WithCoreContext, RaceDependentTextsWithoutARace)
{
    // Net time and gap take their precision from the race and give no text without one, even with
    // the flag for zero gaps set. The time of day instead shows its four decimals.
    EXPECT_EQ(DateTime::displayNetTime(S12), QString());
    EXPECT_EQ(DateTime::displayTimeGap(S12), QString());
    EXPECT_EQ(DateTime::displayTimeGap(S12, 0u, false, true), QString());
    EXPECT_EQ(DateTime::displayCronoTime(H1M2S3), QStringLiteral("01:02:03.4567 "));
    // The running time and the crono mask fall back to the default precision.
    EXPECT_EQ(DateTime::displayRunningTime(H1M2S3, RUN), QStringLiteral(" 1:02:03.45"));
    EXPECT_EQ(DateTime::getCronoTimeMask(), QStringLiteral("99:99:99.99_99;_"));
}

TEST(DisplayOperations, WorkWithoutAnApplicationObject)
{
    // No fixture is used, so this relies on the context being at its defaults, as WithCoreContext
    // leaves it after each of its tests. A missing race then gives an empty net time, while the
    // running time still appears.
    EXPECT_EQ(DateTime::displayRunningTime(H1M2S3, RUN), QStringLiteral(" 1:02:03.45"));
    EXPECT_EQ(DateTime::displayNetTime(S12), QString());
    EXPECT_EQ(DateTime::displayDate(DateTime::dateToTicks(5, 4, 2024)), QStringLiteral("05/04/2024"));
}

TEST(DisplayOperations, DisplayTimePassesTheWordUnchanged)
{
    EXPECT_EQ(DateTime::displayTime(S12, RUN + 2), QStringLiteral("      12.34"));
    EXPECT_EQ(DateTime::displayTime(-S12, RUN + 2, false, false, 'X', true), QStringLiteral("   X- 12.34"));
    EXPECT_EQ(DateTime::displayTime(boost::optional<qint64>(), RUN), QString());
    char shown[15] = "      12.33";
    EXPECT_EQ(DateTime::displayTime(S12, RUN + 2, false, false, 0, false, shown), QStringLiteral("      12.34"));
    EXPECT_STREQ(shown, "      12.34");
    EXPECT_EQ(DateTime::displayCronoTime(H1M2S3, 2, true), QStringLiteral("   01020345_67"));
    EXPECT_EQ(DateTime::displayCronoTime(H1M2S3, 3), QStringLiteral("01:02:03.4_567"));
}

struct PenaltyCase
{
    // 0 stands for no open race, in which case four decimals appear.
    int pointPrecision;
    double penalty;
    const char* trimmed;
    const char* untrimmed;
};

void PrintTo(const PenaltyCase& c, std::ostream* os)
{
    *os << c.penalty << " at " << c.pointPrecision;
}

class PenaltyTexts : public WithCoreContext, public ::testing::WithParamInterface<PenaltyCase>
{
};

TEST_P(PenaltyTexts, UseThePenaltyPrecisionInSeconds)
{
    const PenaltyCase& c = GetParam();
    if (c.pointPrecision)
        openRace()->setPointPrecision(Qiv3Enum::PointPrecision(c.pointPrecision));
    EXPECT_EQ(DateTime::displayPenalty(c.penalty), QLatin1String(c.trimmed));
    EXPECT_EQ(DateTime::displayPenaltyNoTrimmed(c.penalty), QLatin1String(c.untrimmed));
    EXPECT_EQ(DateTime::displayPenalty(boost::optional<double>(c.penalty)), QLatin1String(c.trimmed));
}

// The precisions work as tick counts: 5000 ticks are a tenth of a second and give one decimal, 500
// give two and 50 three, while 50000, a whole second, drops the dot. 125.5 stays in seconds
// instead of becoming 2:05.5.
INSTANTIATE_TEST_SUITE_P(Penalties, PenaltyTexts,
                         ::testing::Values(PenaltyCase{5000, 4.0, "4.0", "       4.0"},
                                           PenaltyCase{50000, 4.0, "4", "       4"},
                                           PenaltyCase{500, 3.0, "3.00", "       3.00"},
                                           PenaltyCase{50, 125.5, "125.500", "     125.500"},
                                           PenaltyCase{500, -2.5, "-2.50", "      -2.50"},
                                           PenaltyCase{0, 4.0, "4.0000", "       4.0000"}));

TEST(DisplayOperations, PenaltyOfAnEmptyValueIsEmpty)
{
    EXPECT_EQ(DateTime::displayPenalty(boost::optional<double>()), QString());
}

struct DashCase
{
    uint format;
    bool onlySeconds;
    bool noDots;
    const char* expected;
};

void PrintTo(const DashCase& c, std::ostream* os)
{
    *os << '"' << c.expected << '"';
}

class DashPlaceholders : public ::testing::TestWithParam<DashCase>
{
};

TEST_P(DashPlaceholders, FollowTheLayoutOfTheFormatter)
{
    const DashCase& c = GetParam();
    EXPECT_EQ(DateTime::emptyTimeString(c.format, c.onlySeconds, c.noDots), QLatin1String(c.expected));
}

// The hour and minute columns keep their dashes even in the running form, where a number would
// lose its leading zeros. A blank count still clears columns, and noDots shifts the dashes right
// by the separators taken out: GAP + 3 leaves six digits and one decimal after three blanks.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DashPlaceholders,
    ::testing::Values(DashCase{RUN + 2, false, false, "--:--:--.--"}, DashCase{RUN + 2, true, false, "--------.--"},
                      DashCase{CRONO + 2, false, false, "--:--:--.--_--"},
                      DashCase{RUN + 2 + Blanks3, false, false, "   --:--.--"},
                      DashCase{RUN + 2 + (2u << 8), false, false, "   --:--.--"},
                      DashCase{0, false, false, "--:--:--.----"}, DashCase{5, true, false, "--------"},
                      DashCase{2 + RIGHT_SPACES, false, false, "--:--:--.--  "},
                      DashCase{CRONO + 2, false, true, "   --------_--"},
                      DashCase{RUN + 2, true, true, " ----------"},
                      DashCase{RUN + 2 + RIGHT_OVERWRITE, false, false, "--:--:--.--   "},
                      DashCase{GAP + 3, false, true, "   -------"}));

struct MaskCase
{
    uint precision;
    bool onlySeconds;
    const char* expected;
};

void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << '"' << c.expected << '"';
}

class TimeMasks : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(TimeMasks, AreTheZeroTextWithNines)
{
    const MaskCase& c = GetParam();
    // These are Qt input masks: 9 stands for a required digit, and the character after the
    // semicolon fills the places still empty.
    EXPECT_EQ(DateTime::getTimeMask(c.precision, QStringLiteral("_"), c.onlySeconds), QLatin1String(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Precisions, TimeMasks,
                         ::testing::Values(MaskCase{2, false, "99:99:99.99;_"}, MaskCase{5, false, "99:99:99;_"},
                                           MaskCase{0, false, "99:99:99.9999;_"},
                                           MaskCase{2, true, "99999999.99;_"}));

TEST_F(WithCoreContext, CronoAndPointMasks)
{
    EXPECT_EQ(DateTime::getCronoTimeMask(QStringLiteral("_"), 2), QStringLiteral("99:99:99.99_99;_"));
    EXPECT_EQ(DateTime::getCronoTimeMask(QStringLiteral("_"), 0), QStringLiteral("99:99:99.9999 ;_"));
    // In a Qt mask 0 is an optional digit, so one to four digits may stand before the dot.
    EXPECT_EQ(DateTime::getPointMask(), QStringLiteral("0009.9999; "));

    const auto race = openRace(Qiv3Enum::TIME_PRECISION_DEC);
    EXPECT_EQ(DateTime::getCronoTimeMask(QStringLiteral("*")), QStringLiteral("99:99:99.9_999;*"));
    race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
    EXPECT_EQ(DateTime::getPointMask(), QStringLiteral("0009.99; "));
    race->setPointPrecision(Qiv3Enum::POINT_PRECISION_UNIT);
    EXPECT_EQ(DateTime::getPointMask(), QStringLiteral("0009; "));
    race->setProgramType(UI::RaceParameters::PcOnlineProgram);
    EXPECT_EQ(DateTime::getCronoTimeMask(QStringLiteral("_"), 2), QStringLiteral("99:99:99.9999;_"));
}

// --- Dates ---

struct DateFormatCase
{
    int dateFormat;
    const char* date;
    const char* dateMask;
};

void PrintTo(const DateFormatCase& c, std::ostream* os)
{
    *os << "date format " << c.dateFormat;
}

class DateTexts : public WithCoreContext, public ::testing::WithParamInterface<DateFormatCase>
{
};

TEST_P(DateTexts, FollowTheDateFormat)
{
    const DateFormatCase& c = GetParam();
    UI::CoreContext::setDateFormat(c.dateFormat);
    const qint64 fifthOfApril = DateTime::dateToTicks(5, 4, 2024) + clockTicks(13, 14, 15);
    EXPECT_EQ(DateTime::displayDate(fifthOfApril), QLatin1String(c.date));
    EXPECT_EQ(DateTime::getDateMask(), QLatin1String(c.dateMask));
    EXPECT_EQ(DateTime::displayDate(boost::optional<qint64>(fifthOfApril), true),
              QString::fromLatin1(c.date).remove(QLatin1Char('/')));
    EXPECT_EQ(DateTime::displayDate(boost::optional<qint64>(fifthOfApril), false), QLatin1String(c.date));
    EXPECT_EQ(DateTime::displayDate(boost::optional<qint64>(), false), QString());
}

// The month-first format changes the order of the date; the dot and dash formats change the mask,
// not the date text.
INSTANTIATE_TEST_SUITE_P(Formats, DateTexts,
                         ::testing::Values(DateFormatCase{0, "05/04/2024", "99/99/9999;_"},
                                           DateFormatCase{1, "04/05/2024", "99/99/9999;_"},
                                           DateFormatCase{2, "05/04/2024", "99.99.9999;_"},
                                           DateFormatCase{3, "05/04/2024", "99-99-9999;_"}));

TEST_F(WithCoreContext, DateAndTimeTextIsInUtcWithTheZone)
{
    const qint64 local = DateTime::dateToTicks(1, 6, 2024) + clockTicks(10, 30, 0);
    // The shift is in minutes east of UTC: 120 takes 10:30 back to 08:30 and is written as +02:00.
    // With false the local time stands as it is, without a zone.
    UI::CoreContext::setTimeZoneShift(120);
    EXPECT_EQ(DateTime::displayDateTime(local), QStringLiteral("08:30:00T01/06/2024+02:00"));
    EXPECT_EQ(DateTime::displayDateTime(local, false), QStringLiteral("10:30:00T01/06/2024"));

    UI::CoreContext::setTimeZoneShift(-330);
    // West of UTC the clock moves forward: 20:00 plus 5 h 30 min is 01:30 on the next day, so the
    // date changes as well.
    EXPECT_EQ(DateTime::displayDateTime(DateTime::dateToTicks(1, 6, 2024) + clockTicks(20, 0, 0)),
              QStringLiteral("01:30:00T02/06/2024-05:30"));

    UI::CoreContext::setTimeZoneShift(0);
    UI::CoreContext::setDateFormat(Qiv3Enum::DATE_FORMAT_MM_DD_YYYY);
    EXPECT_EQ(DateTime::displayDateTime(local), QStringLiteral("10:30:00T06/01/2024+00:00"));
}

} // namespace
} // namespace Kx::Qiv3::Test

/*
 * Checks the controllable clock, the conversions between dates, clock readings and ticks, and the
 * records that a time synchronisation leaves. Expected values are mostly built from dateToTicks
 * and clockTicks, at 50 ticks to the millisecond, with midnight of 1 January 1970 as tick 0. The
 * clock and the core context are shared by the whole process, so the fixtures put them back after
 * each test. In the synchronisation tests a record travels from DateTime through the sink of the
 * core context into the fixture, where the test reads it back.
 */
#include "datetimefixture.h"
#include "localzone.h"

#include <QThread>

#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using UI::Clock;
using UI::DateTime;
using UI::TimeSynchronization;

// 1 June 2024, 10:30:00.123 at UTC+2.
QDateTime juneMorning()
{
    return QDateTime(QDate(2024, 6, 1), QTime(10, 30, 0, 123), Qt::OffsetFromUTC, 7200);
}

// The wall clock counts, not UTC: 10:30 goes in as read, without taking off the two hours of
// offset. The 123 ms are 1230 ten-thousandths, or 6150 ticks.
qint64 juneMorningTicks()
{
    return DateTime::dateToTicks(1, 6, 2024) + clockTicks(10, 30, 0, 1230);
}

class ClockControl : public ::testing::Test
{
protected:
    void TearDown() override { Clock::reset(); }
};

TEST_F(ClockControl, AFixedClockGivesTheLocalWallClockInTicks)
{
    Clock::setFixed(juneMorning());
    EXPECT_EQ(DateTime::getDateTime(), juneMorningTicks());
    EXPECT_EQ(DateTime::getDate(), DateTime::dateToTicks(1, 6, 2024));
    EXPECT_EQ(DateTime::getTime(), clockTicks(10, 30, 0, 1230));
    EXPECT_EQ(DateTime::getDebugTime(), QStringLiteral("2024-06-01 10:30:00.123"));
    EXPECT_EQ(Clock::currentDateTime(), juneMorning());

    qint64 out = 0;
    EXPECT_EQ(DateTime::getCurrentTicks(out), juneMorningTicks());
    EXPECT_EQ(out, juneMorningTicks());
    boost::optional<qint64> optional;
    DateTime::getCurrentTicks(optional);
    EXPECT_EQ(optional, boost::optional<qint64>(juneMorningTicks()));
}

TEST_F(ClockControl, AdvanceAndOffsetMoveTheClock)
{
    Clock::setFixed(juneMorning());
    // The step is in milliseconds: 1500 of them are 75,000 ticks and take 10:30:00.123 to
    // 10:30:01.623.
    Clock::advance(1500);
    EXPECT_EQ(DateTime::getDateTime(), juneMorningTicks() + 1500 * 50);
    EXPECT_EQ(DateTime::getDebugTime(), QStringLiteral("2024-06-01 10:30:01.623"));

    Clock::reset();
    EXPECT_FALSE(Clock::isControlled());
    Clock::setOffset(qint64(3600) * 24 * 1000);
    const qint64 shifted = DateTime::getDateTime();
    Clock::reset();
    const qint64 plain = DateTime::getDateTime();
    EXPECT_NEAR(double(shifted - plain), double(DateTime::QH24), 60.0 * DateTime::QSEC1);
}

TEST_F(ClockControl, FixedTicksAreCutToWholeMilliseconds)
{
    Clock::setFixedTicks(juneMorningTicks() + 37);
    EXPECT_EQ(DateTime::getDateTime(), juneMorningTicks());
    EXPECT_TRUE(Clock::isControlled());
}

TEST(TimeBase, TheSystemClockGivesWholeMillisecondsOfTheLocalWallClock)
{
    // The reading under test is bracketed by two direct ones. The lower bound is cut to a whole
    // millisecond like the reading itself, so the cut cannot push the reading below it.
    const qint64 before = DateTime::qDateTimeToTicks(QDateTime::currentDateTime()) / 50 * 50;
    const qint64 now = DateTime::getDateTime();
    const qint64 after = DateTime::qDateTimeToTicks(QDateTime::currentDateTime());
    EXPECT_EQ(now % DateTime::QMIL1, 0);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST(TimeBase, DateTimeConversionFoldsTheOffsetIn)
{
    EXPECT_EQ(DateTime::qDateTimeToTicks(juneMorning()), juneMorningTicks());
    // Tick 0 is midnight of 1 January 1970, so one millisecond later is 50. An invalid QDateTime
    // gives 0 too, which a caller cannot tell from that midnight.
    EXPECT_EQ(DateTime::qDateTimeToTicks(QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0, 1), Qt::UTC)), 50);
    EXPECT_EQ(DateTime::qDateTimeToTicks(QDateTime()), 0);
}

// A wall-clock reading is the local date and time it reads; one in the hour
// that the clocks skip when daylight saving begins is the reading after the
// jump; the hour repeated in autumn reads as it is.
TEST(TimeBase, AWallClockReadingTheClocksSkippedIsTheReadingAfterTheJump)
{
    // Has to come before the table, whose QDateTime values are built in local time. In this zone
    // the clocks jump from 2:00 to 3:00 on 31 March 2024.
    const LocalZone rome("Europe/Rome");
    struct Case
    {
        QDateTime reading;
        QDateTime local;
    };
    const Case cases[] = {
        {QDateTime(QDate(2024, 3, 31), QTime(2, 30)), QDateTime(QDate(2024, 3, 31), QTime(3, 30))},
        {QDateTime(QDate(2024, 3, 31), QTime(2, 0)), QDateTime(QDate(2024, 3, 31), QTime(3, 0))},
        {QDateTime(QDate(2024, 3, 31), QTime(1, 59, 59)), QDateTime(QDate(2024, 3, 31), QTime(1, 59, 59))},
        {QDateTime(QDate(2024, 3, 31), QTime(3, 0)), QDateTime(QDate(2024, 3, 31), QTime(3, 0))},
        {QDateTime(QDate(2024, 10, 27), QTime(2, 30)), QDateTime(QDate(2024, 10, 27), QTime(2, 30))},
        {QDateTime(QDate(2024, 7, 15), QTime(9, 30)), QDateTime(QDate(2024, 7, 15), QTime(9, 30))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading.toString(Qt::ISODate).toStdString());
        // Taking the fields as UTC adds no offset, so the ticks hold the bare wall clock, even
        // 2:30 on the day that has no such hour. ticksToWallClock then has to find the local time
        // for it.
        const QDateTime local = DateTime::ticksToWallClock(
            DateTime::qDateTimeToTicks(QDateTime(c.reading.date(), c.reading.time(), Qt::UTC)));
        ASSERT_TRUE(local.isValid());
        EXPECT_EQ(local.timeSpec(), Qt::LocalTime);
        // The ISO text of a local time has no offset in it, so the check does not tell which of
        // the two 2:30s on 27 October came back.
        EXPECT_EQ(local.toString(Qt::ISODate).toStdString(), c.local.toString(Qt::ISODate).toStdString());
    }
}

TEST(TimeBase, DayAndTimeSplitTruncateTowardZero)
{
    // The division cuts toward zero: one tick before the epoch is day 0 with a time of -1, not day
    // -1. getOnlyDate gives a count of days, unlike getDate, which gives the ticks of midnight.
    EXPECT_EQ(DateTime::getOnlyDate(-1), 0);
    EXPECT_EQ(DateTime::getOnlyTime(-1), -1);
    EXPECT_EQ(DateTime::getOnlyDate(3 * DateTime::QH24 + 7), 3);
    EXPECT_EQ(DateTime::getOnlyTime(3 * DateTime::QH24 + 7), 7);
    EXPECT_EQ(DateTime::roundTimeLowPrecision(12349), 12345);
    EXPECT_EQ(DateTime::roundTimeLowPrecision(-12349), -12345);
    EXPECT_EQ(DateTime::roundTimeLowPrecision(boost::optional<qint64>(9)), boost::optional<qint64>(5));
    EXPECT_EQ(DateTime::roundTimeLowPrecision(boost::optional<qint64>()), boost::none);
}

TEST(TimeBase, TickConstants)
{
    EXPECT_EQ(DateTime::QSEC1, 10 * DateTime::QDEC1);
    EXPECT_EQ(DateTime::QMIN1, 60 * DateTime::QSEC1);
    EXPECT_EQ(DateTime::QH1, 60 * DateTime::QMIN1);
    // An hour is 180,000,000 ticks, so twelve make 2,160,000,000, more than a 32-bit int holds;
    // the LL keeps the product in 64 bits.
    EXPECT_EQ(DateTime::QH12, 12LL * DateTime::QH1);
    EXPECT_EQ(DateTime::QH24, 2 * DateTime::QH12);
    EXPECT_EQ(DateTime::QDMIL1 * 10000, DateTime::QSEC1);
}

struct ClockCase
{
    qint64 ticks;
    // Nonzero asks for hours past 12 to be folded back: 13:05 reads 1:05, while 12:30 and 0:30
    // keep their hours.
    int twelveHour;
    uint hours, minutes, seconds, tenThousandths;
};

void PrintTo(const ClockCase& c, std::ostream* os)
{
    *os << c.ticks << (c.twelveHour ? " 12 h" : "");
}

class ClockComponents : public ::testing::TestWithParam<ClockCase>
{
};

TEST_P(ClockComponents, SplitTheTimeOfDayOfTheMagnitude)
{
    const ClockCase& c = GetParam();
    uint f = 99, s = 99, m = 99, h = 99;
    DateTime::ticksToTime(c.ticks, f, s, m, h, c.twelveHour);
    EXPECT_EQ(h, c.hours);
    EXPECT_EQ(m, c.minutes);
    EXPECT_EQ(s, c.seconds);
    EXPECT_EQ(f, c.tenThousandths);
}

// The sign is dropped, so -186172835 reads 1:02:03.4567. Whole days are dropped too: a day plus 5
// ticks is one ten-thousandth of a second.
INSTANTIATE_TEST_SUITE_P(
    Values, ClockComponents,
    ::testing::Values(ClockCase{-186172835, 0, 1, 2, 3, 4567}, ClockCase{DateTime::QH24 + 5, 0, 0, 0, 0, 1},
                      ClockCase{clockTicks(23, 59, 59, 9999), 0, 23, 59, 59, 9999},
                      ClockCase{clockTicks(13, 5, 0), 1, 1, 5, 0, 0}, ClockCase{clockTicks(12, 30, 0), 1, 12, 30, 0, 0},
                      ClockCase{clockTicks(0, 30, 0), 1, 0, 30, 0, 0}, ClockCase{clockTicks(13, 5, 0), 0, 13, 5, 0, 0}));

TEST(TimeBase, ClockComponentsOfAnEmptyValueAreZero)
{
    uint f = 9, s = 9, m = 9, h = 9;
    DateTime::ticksToTime(boost::optional<qint64>(), f, s, m, h);
    EXPECT_EQ(f + s + m + h, 0u);
    DateTime::ticksToTime(boost::optional<qint64>(clockTicks(13, 5, 0)), f, s, m, h);
    EXPECT_EQ(h, 13u);
}

struct DateCase
{
    qint64 days;
    int day, month, year;
};

void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.day << '/' << c.month << '/' << c.year;
}

class Calendar : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(Calendar, ConvertsDaysToDatesAndBack)
{
    const DateCase& c = GetParam();
    int day = 0, month = 0, year = 0;
    DateTime::ticksToDate(c.days * DateTime::QH24 + clockTicks(23, 59, 59), day, month, year);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(DateTime::dateToTicks(c.day, c.month, c.year), c.days * DateTime::QH24);
}

// The dates sit around leap days and year ends. For instance, 29 February 1972 is 730 days for two
// years, 31 for January and 28 more: 789.
INSTANTIATE_TEST_SUITE_P(Dates, Calendar,
                         ::testing::Values(DateCase{0, 1, 1, 1970}, DateCase{59, 1, 3, 1970},
                                           DateCase{789, 29, 2, 1972}, DateCase{790, 1, 3, 1972},
                                           DateCase{1095, 31, 12, 1972}, DateCase{1096, 1, 1, 1973},
                                           DateCase{11016, 29, 2, 2000}, DateCase{47481, 31, 12, 2099}));

TEST(Calendar, MatchesTheGregorianCalendarEveryDayFrom1970To2099)
{
    const QDate epoch(1970, 1, 1);
    const qint64 lastDay = epoch.daysTo(QDate(2099, 12, 31));
    for (qint64 days = 0; days <= lastDay; ++days) {
        const QDate expected = epoch.addDays(days);
        int day = 0, month = 0, year = 0;
        DateTime::ticksToDate(days * DateTime::QH24 + DateTime::QH12, day, month, year);
        ASSERT_EQ(QDate(year, month, day), expected) << days;
        ASSERT_EQ(DateTime::dateToTicks(day, month, year), days * DateTime::QH24) << days;
    }
}

TEST(Calendar, CountsTheYear2100AsALeapYear)
{
    // 2100 is divisible by 100 but not by 400, so its Gregorian February has 28 days. These
    // conversions count a 29th, which puts 1 March one day further than QDate does, and
    // ticksToDate agrees with dateToTicks on it.
    const qint64 gregorian = QDate(1970, 1, 1).daysTo(QDate(2100, 3, 1));
    EXPECT_EQ(DateTime::dateToTicks(1, 3, 2100), (gregorian + 1) * DateTime::QH24);
    int day = 0, month = 0, year = 0;
    DateTime::ticksToDate(DateTime::dateToTicks(29, 2, 2100), day, month, year);
    EXPECT_EQ(QString::asprintf("%d/%d/%d", day, month, year), QStringLiteral("29/2/2100"));
}

TEST(Calendar, DisplayDateOrderFollowsTheDateFormat)
{
    int first = 0, second = 0, year = 0;
    const qint64 ticks = DateTime::dateToTicks(5, 4, 2024);
    DateTime::ticksToDisplayDate(ticks, first, second, year, Qiv3Enum::DATE_FORMAT_MM_DD_YYYY);
    EXPECT_EQ(QString::asprintf("%d %d %d", first, second, year), QStringLiteral("4 5 2024"));
    DateTime::ticksToDisplayDate(ticks, first, second, year, Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_LINE);
    EXPECT_EQ(QString::asprintf("%d %d %d", first, second, year), QStringLiteral("5 4 2024"));
}

// --- Synchronisation records ---

// The synchronisations reach the core context's sink; the last one is kept.
class Synchronization : public WithCoreContext
{
protected:
    void SetUp() override
    {
        // The base class resets the core context, so the sink goes in afterwards. It captures this
        // fixture, and the context is reset again in TearDown, before the fixture is destroyed.
        WithCoreContext::SetUp();
        UI::CoreContext::setSynchronizationSink(
            [this](const TimeSynchronization& synchronization) { m_recorded = synchronization; });
    }

    TimeSynchronization recorded() const { return m_recorded; }
    static TimeSynchronization record(int origin, qint64 timestamp, boost::optional<qint64> offset)
    {
        return TimeSynchronization{origin, timestamp, offset, boost::none};
    }

private:
    TimeSynchronization m_recorded;
};

TEST_F(Synchronization, SetSynchronizationRecordsTheTickWithoutOffset)
{
    EXPECT_TRUE(DateTime::setSynchronization(Qiv3Enum::NO_SYNCH_ORIGIN, 123450));
    EXPECT_EQ(recorded(), record(0, 123450, boost::none));
}

TEST_F(Synchronization, SetDateTimeRecordsTheEnteredDateAndTime)
{
    const qint64 entered = DateTime::dateToTicks(1, 6, 2024) + clockTicks(10, 30, 0, 1200);
    // The entered time is 5 seconds ahead of the clock reading. The record takes the entered time
    // as its timestamp and entered minus reading, +250,000 ticks, as its offset.
    const qint64 clockReading = entered - 5 * DateTime::QSEC1;
    EXPECT_TRUE(DateTime::setDateTime(Qiv3Enum::SYNC_BUTTON_ORIGIN, clockReading, QStringLiteral("10:30:00.12"),
                                      QStringLiteral("01/06/2024")));
    EXPECT_EQ(recorded(), record(Qiv3Enum::SYNC_BUTTON_ORIGIN, entered, 5 * DateTime::QSEC1));
}

TEST_F(Synchronization, SetDateTimeTakesACorrectedDate)
{
    EXPECT_TRUE(DateTime::setDateTime(Qiv3Enum::SYNC_BUTTON_ORIGIN, 0, QStringLiteral("00:00:00"),
                                      QStringLiteral("31/02/2023")));
    EXPECT_EQ(recorded().timestamp, DateTime::dateToTicks(28, 2, 2023));
}

TEST_F(Synchronization, SetDateTimeRefusesTextsThatDoNotParse)
{
    // A known record goes in first, so that the loop can tell a refused call, which must leave it
    // as it was, from one that records something.
    DateTime::setSynchronization(Qiv3Enum::NO_SYNCH_ORIGIN, 777);
    const struct
    {
        const char* time;
        const char* date;
    } refused[] = {{"xx", "01/06/2024"}, {"10:30:00", "01/01/1969"}, {"", ""}, {"25:00:00", "01/06/2024"},
                   {"10:30:00", "junk"}, {"00:-1:00", "01/06/2024"}};
    for (const auto& texts : refused) {
        EXPECT_FALSE(DateTime::setDateTime(Qiv3Enum::SYNC_BUTTON_ORIGIN, 5000, QLatin1String(texts.time),
                                           QLatin1String(texts.date)))
            << texts.time << " " << texts.date;
        EXPECT_EQ(recorded(), record(0, 777, boost::none));
    }
}

TEST_F(Synchronization, ModifySynchroTimeRecordsAnOffsetAtTheCurrentTime)
{
    Clock::setFixed(juneMorning());
    // The arguments are the sign, a time and a number of days: minus 2 days 1 h 0.5 s is
    // -8,820,025,000 ticks.
    DateTime::modifySynchroTime(Qiv3Enum::SYNC_NET_ORIGIN, -1, QStringLiteral("01:00:00.5"), QStringLiteral("2"));
    EXPECT_EQ(recorded(), record(Qiv3Enum::SYNC_NET_ORIGIN, juneMorningTicks(),
                                 -(2 * DateTime::QH24 + clockTicks(1, 0, 0, 5000))));

    // A day count that is not a number counts as 0 instead of stopping the call, which leaves 2 s,
    // or 100,000 ticks.
    DateTime::modifySynchroTime(Qiv3Enum::SYNC_NET_ORIGIN, 1, QStringLiteral("00:00:02"), QStringLiteral("days"));
    EXPECT_EQ(recorded().offset, boost::optional<qint64>(2 * DateTime::QSEC1));

    DateTime::modifySynchroTime(Qiv3Enum::SYNC_LINE_ORIGIN, qlonglong(-250));
    EXPECT_EQ(recorded(), record(Qiv3Enum::SYNC_LINE_ORIGIN, juneMorningTicks(), -250));
}

TEST(SynchronizationWithoutApplication, IsQuietlyDropped)
{
    // This test installs no sink, yet the setters return true: the result tells that the values
    // were accepted, not that a record arrived anywhere.
    UI::CoreContext::reset();
    EXPECT_TRUE(DateTime::setSynchronization(0, 5));
    EXPECT_TRUE(DateTime::setDateTime(0, 0, QStringLiteral("00:00:01"), QStringLiteral("01/01/2024")));
    DateTime::modifySynchroTime(0, 5);
}

} // namespace
} // namespace Kx::Qiv3::Test

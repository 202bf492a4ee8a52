/*
 * Converts between tick counts, clock and calendar fields and QDateTime values, and reports clock
 * synchronisations. Readings of the present moment in ticks go through getDateTime, so they share
 * its local wall-clock base. Dates are worked out by integer arithmetic on four-year cycles
 * counted from 1970, without Qt's calendar. The synchronisation methods turn their input into a
 * timestamp and an optional offset and hand both to CoreContext; nothing here adjusts the clock
 * itself.
 */
#include "core/datetime.h"

#include "core/clock.h"
#include "core/corecontext.h"
#include "core/raceparameters.h"

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

namespace {

constexpr int DaysInFourYears = 1461;
// Days before each year of the four-year cycle that starts with 1970.
constexpr int DaysBeforeYearOfCycle[4] = {0, 365, 730, 1096};
// The third year of each cycle (1972, 1976, ...) is the leap year.
constexpr int LeapYearOfCycle = 2;
constexpr int MonthLengths[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                     {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Takes the place within the cycle, 0 to 3, not a calendar year.
int yearLength(int yearOfCycle)
{
    return yearOfCycle == LeapYearOfCycle ? 366 : 365;
}

// An empty offset stays distinct from an offset of 0: boost::none is passed on as it is.
void recordSynchronization(int origin, qint64 timestamp, const boost::optional<qint64>& offset)
{
    CoreContext::recordSynchronization(TimeSynchronization{origin, timestamp, offset, boost::none});
}

} // namespace

DateTime::DateTime(QObject* parent) : QObject(parent) {}

QSharedPointer<RaceParameters> DateTime::openRace()
{
    return CoreContext::openRace();
}

int DateTime::dateFormatSetting()
{
    return CoreContext::dateFormat();
}

// --- Time base ---

qlonglong DateTime::getDateTime()
{
    const qint64 ticks = Clock::localMSecsSinceEpoch() * TicksPerMillisecond;
    return ticks / QDMIL1 * QDMIL1;
}

qlonglong DateTime::getDate()
{
    return getDateTime() / QH24 * QH24;
}

// Takes a clock reading of its own, so a getDate and a getTime on either side of midnight belong
// to different days; splitting one getDateTime value keeps them together.
qlonglong DateTime::getTime()
{
    return getDateTime() % QH24;
}

qlonglong DateTime::getOnlyDate(qlonglong dateTime)
{
    return dateTime / QH24;
}

qlonglong DateTime::getOnlyTime(qlonglong dateTime)
{
    return dateTime % QH24;
}

qlonglong DateTime::qDateTimeToTicks(const QDateTime& time)
{
    if (!time.isValid())
        return 0;
    // Adding the offset turns the UTC count into the wall-clock reading: local midnight of
    // 1970-01-01 at UTC+1 is -3600000 ms, plus 3600 s gives 0 ticks.
    return (time.toMSecsSinceEpoch() + qint64(time.offsetFromUtc()) * 1000) * TicksPerMillisecond;
}

QDateTime DateTime::ticksToWallClock(qint64 ticks)
{
    // UTC serves only as a zone without jumps, to split the ticks into date and time fields; those
    // fields are then read again as local time. Ticks below a millisecond are dropped.
    const QDateTime reading = QDateTime::fromMSecsSinceEpoch(ticks / QMIL1, Qt::UTC);
    const QDateTime local(reading.date(), reading.time(), Qt::LocalTime);
    if (local.isValid())
        return local;
    // A reading that the clocks skipped when they were put forward: the
    // moment it names at the offset before the jump, which the clocks read
    // later by the jump (02:30 is 03:30), so that no time is lost.
    const int offsetBefore = QDateTime(reading.date().addDays(-1), reading.time(), Qt::LocalTime).offsetFromUtc();
    return QDateTime::fromMSecsSinceEpoch(reading.toMSecsSinceEpoch() - qint64(offsetBefore) * 1000, Qt::LocalTime);
}

boost::optional<qint64> DateTime::enteredDateAndTime(const QString& time, const QString& date)
{
    qint64 timeTicks = 0;
    qint64 dateTicks = 0;
    // The date parser also returns false for a date it had to correct, so 31/02 gives none here,
    // whereas setDateTime accepts the corrected date.
    if (!stringToTimeWithPoint(time, timeTicks, false, ':', '.') || !stringToDateWithPoint(date, dateTicks, '/'))
        return boost::none;
    return dateTicks + timeTicks;
}

qlonglong DateTime::roundTimeLowPrecision(qlonglong dateTime)
{
    return dateTime / QDMIL1 * QDMIL1;
}

boost::optional<qint64> DateTime::roundTimeLowPrecision(const boost::optional<qint64>& dateTime)
{
    if (!dateTime)
        return boost::none;
    return roundTimeLowPrecision(qlonglong(*dateTime));
}

QString DateTime::getDebugTime()
{
    return Clock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

qint64 DateTime::getCurrentTicks(qint64& out)
{
    out = getDateTime();
    return out;
}

qint64 DateTime::getCurrentTicks(boost::optional<qint64>& out)
{
    out = qint64(getDateTime());
    return *out;
}

void DateTime::ticksToTime(qint64 ticks, uint& tenThousandths, uint& seconds, uint& minutes, uint& hours,
                           int twelveHour)
{
    // The remainder is taken before the sign is dropped, so even the lowest 64-bit value can be
    // negated without overflow. The sign is lost: -1 s and 1 s give the same fields.
    qint64 rest = ticks % QH24;
    if (rest < 0)
        rest = -rest;
    hours = uint(rest / QH1);
    minutes = uint((rest - qint64(hours) * QH1) / QMIN1);
    seconds = uint((rest % QMIN1) / QSEC1);
    tenThousandths = uint((rest % QSEC1) / QDMIL1);
    // Only 13 to 23 change, to 1 to 11; noon stays 12 and midnight stays 0.
    if (twelveHour == Qiv3Enum::TIME_FORMAT_12_H && hours > 12)
        hours -= 12;
}

void DateTime::ticksToTime(const boost::optional<qint64>& ticks, uint& tenThousandths, uint& seconds,
                           uint& minutes, uint& hours)
{
    if (!ticks) {
        tenThousandths = seconds = minutes = hours = 0;
        return;
    }
    ticksToTime(*ticks, tenThousandths, seconds, minutes, hours, Qiv3Enum::TIME_FORMAT_24_H);
}

void DateTime::ticksToDate(qint64 ticks, int& day, int& month, int& year)
{
    qint64 rest = ticks / QH24;
    year = 1970;
    if (rest >= 0) {
        // Whole four-year cycles at once, then year by year within the cycle.
        year += int(rest / DaysInFourYears) * 4;
        rest %= DaysInFourYears;
        // The remainder is below 1461, the sum of the four lengths, so the loop ends within the
        // cycle. Day 789 loses 365 twice, leaving 59 in 1972; January takes 31, and the 28 left is
        // below 29, giving 29 February.
        for (int yearOfCycle = 0; rest >= yearLength(yearOfCycle); ++yearOfCycle) {
            rest -= yearLength(yearOfCycle);
            ++year;
        }
    }
    const int* lengths = MonthLengths[(year - 1970) % 4 == LeapYearOfCycle ? 1 : 0];
    month = 1;
    while (month < 12 && rest >= lengths[month - 1]) {
        rest -= lengths[month - 1];
        ++month;
    }
    day = int(rest) + 1;
}

qint64 DateTime::dateToTicks(int day, int month, int year)
{
    // Years before 1970 and months outside 1 to 12 are outside the calendar;
    // floor division and the clamp keep such values from reading outside the
    // tables.
    const int y = year - 1970;
    // Rounds down for years before 1970, which keeps yearOfCycle within 0 to 3: 1969 gives y = -1,
    // cycles = -1 and yearOfCycle = 3.
    const int cycles = y >= 0 ? y / 4 : -((-y + 3) / 4);
    const int yearOfCycle = y - cycles * 4;
    month = qBound(1, month, 12);
    const int* lengths = MonthLengths[yearOfCycle == LeapYearOfCycle ? 1 : 0];
    qint64 days = qint64(DaysInFourYears) * cycles + DaysBeforeYearOfCycle[yearOfCycle];
    for (int m = 1; m < month; ++m)
        days += lengths[m - 1];
    // The day is not clamped, so a surplus runs into the next month: 31/02/1970 gives 31 + 30 = 61
    // days, which is 3 March.
    days += day - 1;
    return days * QH24;
}

void DateTime::ticksToDisplayDate(qint64 ticks, int& first, int& second, int& year, int dateFormat)
{
    ticksToDate(ticks, first, second, year);
    if (dateFormat == Qiv3Enum::DATE_FORMAT_MM_DD_YYYY)
        std::swap(first, second);
}

// --- Synchronisation ---

bool DateTime::setSynchronization(int origin, qint64 tick)
{
    recordSynchronization(origin, tick, boost::none);
    return true;
}

bool DateTime::setDateTime(int origin, qlonglong tick, const QString& timeString, const QString& dateString)
{
    qint64 time = 0;
    if (!stringToTimeWithPoint(timeString, time, false, ':', '.'))
        return false;
    // A corrected date (31/02 becomes 28/02) is the operator's date, brought
    // into the calendar; only a text that yields no date at all is refused.
    qint64 date = 0;
    QString correctedDate;
    if (!stringToDateWithPoint(dateString, date, '/', &correctedDate) && correctedDate.isEmpty())
        return false;
    const qint64 newTicks = date + time;
    // The offset is positive when the replaced reading was behind: 10:00:05 entered against a
    // reading of 10:00:03 gives 100000 ticks.
    recordSynchronization(origin, newTicks, newTicks - tick);
    return true;
}

void DateTime::modifySynchroTime(int origin, int sign, const QString& timeString, const QString& dateString)
{
    // Here the text is a number of days, not a calendar date; one that is no integer counts as 0.
    const qint64 days = dateString.toInt();
    qint64 time = 0;
    if (!stringToTimeWithPoint(timeString, time, false, ':', '.'))
        time = 0;
    // The sign covers days and time together: -1 with "1" and one second gives -4320050000 ticks.
    // A record is made even when both texts counted as 0.
    recordSynchronization(origin, getDateTime(), sign * (days * QH24 + time));
}

void DateTime::modifySynchroTime(int origin, qlonglong value)
{
    recordSynchronization(origin, getDateTime(), value);
}

} // namespace Kx::Qiv3::UI

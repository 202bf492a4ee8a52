#pragma once

#include "core/qiv3enum.h"
#include "core/timingconstants.h"

#include <QChar>
#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <boost/optional/optional_fwd.hpp>

namespace Kx::Qiv3::UI {

class RaceParameters;

// The time base and the time texts. Every time value is a tick count: a
// signed 64-bit number of 20 us units (TicksPerSecond). A date-and-time
// value counts ticks since 1970-01-01 00:00:00 of the local wall clock, so
// midnight is local midnight. Durations are ticks as well and may be
// negative.
//
// Only the formatter and the parsers here turn ticks into texts and back.
// The class keeps no state: every operation is static and may run on any
// thread. The user interface reaches the invokable ones through an instance
// registered as "DateTimeUtil". "Now" comes from Clock (core/clock.h), which
// tests can pin.
class DateTime : public QObject
{
    Q_OBJECT

public:
    // The units of core/timingconstants.h under the names the user
    // interface reads.
    enum TimeConst {
        QDMIL1 = TicksPerTenThousandth,
        QMIL1 = TicksPerMillisecond,
        QCEN1 = TicksPerHundredth,
        QDEC1 = TicksPerTenth,
        QSEC1 = TicksPerSecond,
        QMIN1 = TicksPerMinute,
        QH1 = TicksPerHour
    };
    Q_ENUM(TimeConst)
    // Half a day and a day do not fit the 32-bit enumeration that the user
    // interface sees; every computation uses them as 64-bit values.
    static constexpr qint64 QH12 = TicksPerHalfDay;
    static constexpr qint64 QH24 = TicksPerDay;

    // The formatter's texts are at most 14 characters; a caller's buffer
    // holds at least this many characters, terminator included.
    static constexpr int FormatterBufferSize = 15;
    // A time of day to the second ("hh:mm:ss"): the clock form with the
    // five places of the fraction hidden.
    static constexpr uint TimeOfDayFormat = Qiv3Enum::QFMT_CRONO | Qiv3Enum::QRIGHT_OVERWRITE | 5;

    explicit DateTime(QObject* parent = nullptr);

    // --- Time base ---

    // Now, in ticks of the local wall clock, whole milliseconds.
    Q_INVOKABLE static qlonglong getDateTime();
    // Today's local midnight in ticks.
    Q_INVOKABLE static qlonglong getDate();
    // Ticks since today's midnight.
    Q_INVOKABLE static qlonglong getTime();
    // The day number (not ticks) of a date-and-time value.
    Q_INVOKABLE static qlonglong getOnlyDate(qlonglong dateTime);
    // The remainder after whole days, with the sign of dateTime.
    Q_INVOKABLE static qlonglong getOnlyTime(qlonglong dateTime);
    Q_INVOKABLE static qlonglong qDateTimeToTicks(const QDateTime& time);
    // The local date and time whose wall-clock reading is the ticks: the
    // inverse of qDateTimeToTicks. A reading that the clocks skip when
    // daylight saving begins is taken as they read it after the jump.
    static QDateTime ticksToWallClock(qint64 ticks);
    // A date ("dd/mm/yyyy" as the date format orders it) and a time of day
    // ("hh:mm:ss.ffff") entered together, in ticks; none unless both parse.
    static boost::optional<qint64> enteredDateAndTime(const QString& time, const QString& date);
    // Truncates toward zero to a multiple of 5 ticks.
    Q_INVOKABLE static qlonglong roundTimeLowPrecision(qlonglong dateTime);
    static boost::optional<qint64> roundTimeLowPrecision(const boost::optional<qint64>& dateTime);
    // Now as "yyyy-MM-dd hh:mm:ss.zzz".
    Q_INVOKABLE static QString getDebugTime();

    // Records a synchronisation to an entered date ("dd/mm/yyyy" ordered by
    // the date format) and time ("hh:mm:ss.ffff"); tick is the clock reading
    // it replaces. False, and nothing recorded, when a text does not parse.
    Q_INVOKABLE static bool setDateTime(int origin, qlonglong tick, const QString& timeString,
                                        const QString& dateString);
    // Records a synchronisation offset of sign x (days + time).
    Q_INVOKABLE static void modifySynchroTime(int origin, int sign, const QString& timeString,
                                              const QString& dateString);
    Q_INVOKABLE static void modifySynchroTime(int origin, qlonglong value);
    // Records a synchronisation at tick with no offset; always true.
    static bool setSynchronization(int origin, qint64 tick);

    static qint64 getCurrentTicks(qint64& out);
    static qint64 getCurrentTicks(boost::optional<qint64>& out);

    // Clock components of the time of day of |ticks % QH24|. With
    // Qiv3Enum::TIME_FORMAT_12_H hours above 12 lose 12 (no morning or
    // afternoon marker).
    static void ticksToTime(qint64 ticks, uint& tenThousandths, uint& seconds, uint& minutes, uint& hours,
                            int twelveHour = Qiv3Enum::TIME_FORMAT_24_H);
    // All zero for an empty value.
    static void ticksToTime(const boost::optional<qint64>& ticks, uint& tenThousandths, uint& seconds,
                            uint& minutes, uint& hours);

    // Calendar of the tick values: every year divisible by 4 is a leap year,
    // which is exact from 1970 to 2099. Defined for ticks >= 0 and years from
    // 1970 on.
    static void ticksToDate(qint64 ticks, int& day, int& month, int& year);
    static qint64 dateToTicks(int day, int month, int year);
    // As ticksToDate, with day and month exchanged for
    // Qiv3Enum::DATE_FORMAT_MM_DD_YYYY so that first is the field written first.
    static void ticksToDisplayDate(qint64 ticks, int& first, int& second, int& year, int dateFormat);

    // --- Time texts: formatting ---

    // Renders the time of day of ticks into out (at least FormatterBufferSize
    // characters) under the format word (Qiv3Enum::QTimeFormatMode flags, the
    // hidden digits in bits 0 to 4 and the leading blanks in bits 8 to 12).
    // prefix is written before the first digit (0: none). With updateCheck
    // (15 characters holding the text shown before) the result is the first
    // column that changed, 14 for none, and updateCheck takes the new text;
    // without it the result is the first column the text may differ from.
    // Allocates nothing.
    static uint timeFormatter(qint64 ticks, char* out, int size, uint format, bool onlySeconds = false,
                              bool noDots = false, char prefix = 0, bool proportionalFont = false,
                              char* updateCheck = nullptr);
    // An empty value gives an empty text and 0.
    static uint timeFormatter(const boost::optional<qint64>& ticks, char* out, int size, uint format,
                              bool onlySeconds = false, bool noDots = false, char prefix = 0,
                              bool proportionalFont = false, char* updateCheck = nullptr);

    Q_INVOKABLE static QString displayTime(qlonglong dateTime, uint format = 0, bool onlySeconds = false,
                                           bool noDots = false, char prefix = 0, bool proportionalFont = false);
    static QString displayTime(qint64 dateTime, uint format, bool onlySeconds, bool noDots, char prefix,
                               bool proportionalFont, char* updateCheck);
    static QString displayTime(const boost::optional<qint64>& dateTime, uint format = 0, bool onlySeconds = false,
                               bool noDots = false, char prefix = 0, bool proportionalFont = false);

    // displayTime with the right part blanked, less the digits the open race
    // hides (the default precision while no race is open).
    Q_INVOKABLE static QString displayRunningTime(qlonglong dateTime, uint format = 0, bool onlySeconds = false,
                                                  bool noDots = false, char prefix = 0,
                                                  bool proportionalFont = false);
    static QString displayRunningTime(qint64 dateTime, uint format, bool onlySeconds, bool noDots, char prefix,
                                      bool proportionalFont, char* updateCheck);

    // A net time at the open race's precision; empty while no race is open.
    // Without onlySeconds the race's own setting applies.
    Q_INVOKABLE static QString displayNetTime(qlonglong dateTime);
    Q_INVOKABLE static QString displayNetTime(qlonglong dateTime, uint format);
    Q_INVOKABLE static QString displayNetTime(qlonglong dateTime, uint format, bool onlySeconds);
    static QString displayNetTime(const boost::optional<qint64>& dateTime, uint format,
                                  const boost::optional<bool>& onlySeconds);

    // A gap with its sign at the open race's precision, "+n Day(s)" from one
    // day on; empty while no race is open, and for 0 unless forceShow.
    Q_INVOKABLE static QString displayTimeGap(qlonglong dateTime);
    Q_INVOKABLE static QString displayTimeGap(qlonglong dateTime, uint format);
    Q_INVOKABLE static QString displayTimeGap(qlonglong dateTime, uint format, bool onlySeconds,
                                              bool forceShow = false);
    static QString displayTimeGap(qint64 dateTime, uint format, const boost::optional<bool>& onlySeconds,
                                  bool forceShow);

    // A time of day at the open race's precision; all four decimals while no
    // race is open.
    Q_INVOKABLE static QString displayCronoTime(qlonglong dateTime);
    Q_INVOKABLE static QString displayCronoTime(qlonglong dateTime, uint precision, bool no_dots = false);

    // A penalty in seconds at the open race's penalty precision, seconds only.
    Q_INVOKABLE static QString displayPenalty(double penalty, uint format = Qiv3Enum::QFMT_RUNNING);
    static QString displayPenalty(const boost::optional<double>& penalty, uint format = Qiv3Enum::QFMT_RUNNING);
    Q_INVOKABLE static QString displayPenaltyNoTrimmed(double penalty, uint format = Qiv3Enum::QFMT_RUNNING);

    // The dash placeholder of the layout the formatter would use.
    Q_INVOKABLE static QString emptyTimeString(uint format, bool onlySeconds = false, bool noDots = false);

    // "dd/mm/yyyy", or "mm/dd/yyyy" for Qiv3Enum::DATE_FORMAT_MM_DD_YYYY.
    Q_INVOKABLE static QString displayDate(qlonglong dateTime);
    // Empty for an empty value; "ddmmyyyy" (ordered alike) with noSeparator.
    static QString displayDate(const boost::optional<qint64>& dateTime, bool noSeparator);
    // "hh:mm:ssTdd/mm/yyyy+hh:mm" in UTC, by the GPS time-zone shift.
    Q_INVOKABLE static QString displayDateTime(qlonglong dateTime, bool showTimeZone = true);

    // Input masks of time, time-of-day, points and date fields.
    Q_INVOKABLE static QString getTimeMask(uint precision = 0, const QString& maskChar = QStringLiteral("_"),
                                           bool onlySeconds = false);
    // precision 255: the open race's (the default precision while none is open).
    Q_INVOKABLE static QString getCronoTimeMask(const QString& maskChar = QStringLiteral("_"), uint precision = 255);
    Q_INVOKABLE static QString getPointMask(const QString& maskChar = QStringLiteral(" "));
    Q_INVOKABLE static QString getDateMask(const QString& maskChar = QStringLiteral("_"));

    // --- Time texts: parsing and rounding ---

    // A typed time ("hh:mm:ss.ffff", shorter free forms, mask texts with '_'
    // and blanks; seconds-only "sss.ff"). A sign is accepted only as the
    // first character of a clock text and negates the whole time.
    static bool stringToTimeWithPoint(const QString& text, qint64& out, bool onlySeconds, char timeSeparator,
                                      char decimalSeparator);
    static bool stringToTimeWithPoint(const QString& text, boost::optional<qint64>& out, bool onlySeconds,
                                      char timeSeparator, char decimalSeparator);
    Q_INVOKABLE static qlonglong stringToTimeWithPointQML(const QString& origText, bool onlySeconds = false,
                                                          QChar timeSeparator = QLatin1Char(':'),
                                                          QChar decimalSeparator = QLatin1Char('.'));
    Q_INVOKABLE static bool checkTime(const QString& input, bool onlySeconds = false,
                                      QChar timeSeparator = QLatin1Char(':'),
                                      QChar decimalSeparator = QLatin1Char('.'));

    // A typed date, day and month ordered by the date format. An impossible
    // day or month is corrected: the result is then false, out holds the
    // corrected date and resultText (when given) its text.
    static bool stringToDateWithPoint(const QString& text, qint64& out, char separator,
                                      QString* resultText = nullptr);
    static bool stringToDateWithPoint(const QString& text, boost::optional<qint64>& out, char separator);
    Q_INVOKABLE static qlonglong stringToDateWithPointQML(const QString& origText,
                                                          QChar dateSeparator = QLatin1Char('/'));
    // With the separator of the date format.
    Q_INVOKABLE static bool checkDate(const QString& input);
    Q_INVOKABLE static bool checkDate(const QString& input, QChar dateSeparator);

    // Separator-less "ddmmyyyy" (or "ddmmyy") and "hhmmss[ffff]", as serial
    // lines send them; nothing is corrected.
    static bool stringToDate(const QString& text, qint64& out);
    static bool stringToTime(const QString& text, qint64& out);
    // Replaces the time of day, the date or both of dateTime; unchanged on
    // failure.
    static bool stringToDateTime(qint64& dateTime, const QString& timeText, const QString& dateText);

    // Calculator: (days A, time A) + sign x (days B, time B).
    Q_INVOKABLE static QString resultTime(int sign, const QString& timeStringA, const QString& dateStringA,
                                          const QString& timeStringB, const QString& dateStringB);
    Q_INVOKABLE static QString resultDate(int sign, const QString& timeStringA, const QString& dateStringA,
                                          const QString& timeStringB, const QString& dateStringB);

    // Gregorian check, century rule included.
    Q_INVOKABLE static bool isDateValid(int day, int month, int year);
    // True when the text holds no digit (a masked field left empty).
    Q_INVOKABLE static bool isEmptyDateTime(const QString& text);

    // Truncates ticks toward zero to a multiple of unit, then rounds a
    // positive remainder up: any remainder under the open race's rounding-up
    // rule, else one of at least threshold (threshold 0: never).
    static void roundTime(qint64& ticks, qint64 unit, qint64 threshold);
    static void roundTime(boost::optional<qint64>& ticks, qint64 unit, qint64 threshold);
    // roundTime with the open race's unit and threshold; nothing without one.
    static void roundNetTime(qint64& ticks);
    static void roundNetTime(boost::optional<qint64>& ticks);

    // 1, 0 or -1 as a is above, equal to or below b; diff takes |a - b|. An
    // empty value is below any other; diff stays empty unless both are set.
    static int compareTime(qint64 a, qint64 b, qint64* diff = nullptr);
    static int compareTime(const boost::optional<qint64>& a, const boost::optional<qint64>& b,
                           boost::optional<qint64>* diff = nullptr);

private:
    static QSharedPointer<RaceParameters> openRace();
    static int dateFormatSetting();
    static char dateSeparatorOfFormat(int dateFormat);
    static QString formatDate(int first, int second, int year, char separator);
    static uint runningRacePrecision();
    static QString displayFormatted(qint64 ticks, uint format, bool onlySeconds, bool noDots, char prefix,
                                    bool proportionalFont, char* updateCheck);
    static QString displayPenaltyText(double penalty, uint format);
};

} // namespace Kx::Qiv3::UI

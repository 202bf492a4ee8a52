// Typed and received time and date texts back to ticks, the rounding rule of
// the open race and the comparison of optional times.
#include "core/datetime.h"

#include "core/raceparameters.h"

#include <QStringView>

#include <boost/optional.hpp>

#include <cstdio>

namespace Kx::Qiv3::UI {

namespace {

// More digits would overflow the tick arithmetic.
constexpr int MaxFieldDigits = 13;
// Highest count of ten-thousandths that still stays below one full second.
constexpr qint64 MaxDecimals = 9999;
constexpr int MaxHours = 23;
constexpr int MaxMinutesOrSeconds = 59;
constexpr int FirstYear = 1970;
// The masks hold four year digits; later years would overflow the ticks.
constexpr int LastYear = 9999;

// A field of decimal digits only. A sign makes it no number: "00:-1:00" is
// not a time.
bool digitsValue(QStringView field, qint64& value)
{
    // An empty field is no number. Thirteen digits reach 9,999,999,999,999, and that many seconds
    // times 50,000 ticks still fits a qint64.
    if (field.isEmpty() || field.size() > MaxFieldDigits)
        return false;
    // Written digit by digit, so value counts only when the result is true; after a refused
    // character it holds the digits read so far.
    value = 0;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    return true;
}

bool boundedValue(QStringView field, qint64 maximum, qint64& value)
{
    // The order matters: value is compared only after digitsValue has filled it.
    return digitsValue(field, value) && value <= maximum;
}

// Received fields may be padded with blanks around their digits.
bool paddedValue(QStringView field, qint64 maximum, qint64& value)
{
    // A field of blanks alone is trimmed to nothing and refused, not read as zero.
    return boundedValue(field.trimmed(), maximum, value);
}

qint64 clockTicks(qint64 hours, qint64 minutes, qint64 seconds, qint64 decimals)
{
    // Works from the largest unit down: 01:02:03.5 is 62 minutes, 3723 seconds, then 37,230,000 +
    // 5000 = 37,235,000 ten-thousandths, which the last factor turns into ticks.
    return (((hours * 60 + minutes) * 60 + seconds) * 10000 + decimals) * DateTime::QDMIL1;
}

// Mask texts: unfilled positions '_' vanish and blanks count as zeros.
QString cleanedText(const QString& text)
{
    QString cleaned = text;
    // Removing '_' shortens the text, and its length later picks the layout: "12:30:45.__" becomes
    // "12:30:45.", which the fixed layout still takes. A blank keeps its column as '0', so "
    // 1:05:00" becomes "01:05:00".
    cleaned.remove(QLatin1Char('_'));
    cleaned.replace(QLatin1Char(' '), QLatin1Char('0'));
    return cleaned;
}

bool isOneOf(QChar c, char a, char b)
{
    return c == QLatin1Char(a) || c == QLatin1Char(b);
}

// Decimals written with count digits, in ten-thousandths of a second.
qint64 scaledDecimals(qint64 value, int count)
{
    // The number of digits gives their weight: ".5" is 5 * 1000 = 5000, but ".05" is 5 * 100 =
    // 500. Four digits are already in the unit.
    switch (count) {
    case 1:
        return value * 1000;
    case 2:
        return value * 100;
    case 3:
        return value * 10;
    default:
        return value;
    }
}

// "sss.ffff": whole seconds are stored in out before the decimals are read.
bool parseSecondsOnly(QStringView text, qint64& out)
{
    // Either a point or a comma ends the whole seconds; the separators passed by the caller play
    // no part in this form.
    int separator = 0;
    while (separator < text.size() && !isOneOf(text[separator], '.', ','))
        ++separator;
    qint64 seconds = 0;
    if (!digitsValue(text.left(separator), seconds))
        return false;
    out = seconds * DateTime::QSEC1;
    const QStringView decimalsText = text.mid(separator + 1);
    qint64 decimals = 0;
    // "12" and "12." return false here, yet out already holds twelve seconds. The method for QML
    // passes that value on, while the overload with an optional drops it.
    if (separator >= text.size() || decimalsText.size() > 4 || !digitsValue(decimalsText, decimals))
        return false;
    out += scaledDecimals(decimals, int(decimalsText.size())) * DateTime::QDMIL1;
    return true;
}

bool isFixedLayout(QStringView text)
{
    // The length is tested first, as the columns 2 and 5 are read after it. Column 8 exists only
    // from nine characters on, hence the separate case for length 8.
    const int length = int(text.size());
    return length >= 8 && length <= 14 && isOneOf(text[2], ':', '.') && isOneOf(text[5], ':', '.')
           && (length == 8 || isOneOf(text[8], '.', ','));
}

bool parseFixedLayout(QStringView text, qint64& out)
{
    qint64 hours, minutes, seconds;
    if (!boundedValue(text.mid(0, 2), MaxHours, hours) || !boundedValue(text.mid(3, 2), MaxMinutesOrSeconds, minutes)
        || !boundedValue(text.mid(6, 2), MaxMinutesOrSeconds, seconds))
        return false;
    qint64 decimals = 0;
    const int length = int(text.size());
    // Nine characters mean a decimal mark with nothing after it, as in "12:30:45.", and the
    // decimals stay zero.
    if (length >= 10) {
        const QStringView decimalsText = text.mid(9);
        if (!digitsValue(decimalsText, decimals))
            return false;
        // Fourteen characters carry five decimals, one more than a time stores. The last is cut,
        // not rounded: "12:30:45.12345" gives 12345 / 10 = 1234.
        decimals = length == 14 ? decimals / 10 : scaledDecimals(decimals, int(decimalsText.size()));
        if (decimals > MaxDecimals)
            return false;
    }
    out = clockTicks(hours, minutes, seconds, decimals);
    return true;
}

// One or two characters ending at column end (two when there is room).
QStringView fieldEndingAt(QStringView text, int end)
{
    // At column 0 there is room for one character only, which is how a leading single digit is
    // read, as the minute in "1:23".
    const int start = end >= 1 ? end - 1 : 0;
    return text.mid(start, end - start + 1);
}

// Shorter forms read from the right: [[h]h:][m]m:]ss[.f...].
bool parseFreeLayout(QStringView text, char timeSeparator, char decimalSeparator, qint64& out)
{
    // Traced for "1:23.5": the point is at column 4, the decimals become 5000 and end moves to 3.
    // The seconds are "23" and start at column 2, column 1 holds the separator, and "1" is left as
    // the minutes, in all 83.5 seconds.
    qint64 decimals = 0;
    int end = int(text.size()) - 1;
    const int point = int(text.lastIndexOf(QLatin1Char(decimalSeparator)));
    // A mark at column 0 does not start decimals. ".5" then fails as a seconds field, since the
    // point is no digit.
    if (point > 0) {
        const QStringView decimalsText = text.mid(point + 1);
        if (!digitsValue(decimalsText, decimals))
            return false;
        decimals = scaledDecimals(decimals, int(decimalsText.size()));
        if (decimals > MaxDecimals)
            return false;
        end = point - 1;
    }

    const QStringView secondsText = fieldEndingAt(text, end);
    qint64 seconds = 0;
    if (!boundedValue(secondsText, MaxMinutesOrSeconds, seconds))
        return false;
    qint64 hours = 0, minutes = 0;
    const int beforeSeconds = end - int(secondsText.size()) + 1;
    // From here each further field needs at least two columns to its left, one for the separator
    // and one for a digit. Fields that are not there keep their zero.
    if (beforeSeconds >= 2) {
        if (text[beforeSeconds - 1] != QLatin1Char(timeSeparator))
            return false;
        const QStringView minutesText = fieldEndingAt(text, beforeSeconds - 2);
        if (!boundedValue(minutesText, MaxMinutesOrSeconds, minutes))
            return false;
        const int beforeMinutes = beforeSeconds - 1 - int(minutesText.size());
        if (beforeMinutes >= 2) {
            if (text[beforeMinutes - 1] != QLatin1Char(timeSeparator))
                return false;
            // The column of the hours follows from the widths already used: in "1:23:45" the
            // minutes start at column 2, so the hours end at column 0.
            if (!boundedValue(fieldEndingAt(text, beforeMinutes - 2), MaxHours, hours))
                return false;
        }
    }
    out = clockTicks(hours, minutes, seconds, decimals);
    return true;
}

// The month must lie in 1 to 12, because it indexes the table directly; callers check or correct
// it before they call. February stands with 29 days and is shortened for other years.
int monthLength(int month, bool leap)
{
    static constexpr int Lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && !leap)
        return 28;
    return Lengths[month - 1];
}

// Only the format with the month first swaps the fields: there "03/04" is the 4th of March, in the
// others the 3rd of April.
void orderByDateFormat(qint64 first, qint64 second, int dateFormat, qint64& day, qint64& month)
{
    if (dateFormat == Qiv3Enum::DATE_FORMAT_MM_DD_YYYY) {
        month = first;
        day = second;
    } else {
        day = first;
        month = second;
    }
}

// The text is taken by value because two digits get their century here: "24" becomes "2024". An
// empty text fails in toInt, so a date without a year is refused.
bool yearValue(QString yearText, qint64& year)
{
    if (yearText.size() == 2)
        yearText.prepend(QLatin1String("20"));
    bool ok = false;
    year = yearText.toInt(&ok);
    return ok && year >= FirstYear && year <= LastYear;
}

// Corrected means that the date can be used but differs from what was typed; callers decide
// whether to accept it.
enum class DateParse { Valid, Corrected, Invalid };

struct ParsedDate
{
    // Starts as Invalid, so each early return of the parser reports failure without setting
    // anything.
    DateParse result = DateParse::Invalid;
    int day = 0;
    int month = 0;
    int year = 0;
};

// Brings a zero or too large day or month to the nearest allowed value instead of refusing it.
// Text that is no number, and a year out of range, make the whole date Invalid.
ParsedDate parseDateWithPoint(const QString& text, QChar separator, int dateFormat)
{
    ParsedDate date;
    const QString cleaned = cleanedText(text);
    if (cleaned.isEmpty())
        return date;
    const QStringList fields = cleaned.split(separator);
    const QString secondText = fields.size() > 1 ? fields[1] : QString();
    // Takes everything from the third field on, so surplus fields stay in the year text and make
    // it unreadable: "1/2/2024/5" leaves "2024/5".
    const QString yearText = fields.size() > 2 ? cleaned.section(separator, 2) : QString();
    bool firstOk = false, secondOk = false;
    const int first = fields[0].toInt(&firstOk);
    const int second = secondText.toInt(&secondOk);
    if (!firstOk || !secondOk)
        return date;

    qint64 day, month;
    orderByDateFormat(first, second, dateFormat, day, month);
    // Compared without sign: a negative month or day counts as too large.
    bool corrected = false;
    // The month is corrected before the day, whose limit depends on it. Read with the day first,
    // "00/13/2023" becomes month 12 and then day 1.
    if (month == 0 || uint(month) > 12) {
        month = month == 0 ? 1 : 12;
        corrected = true;
    }
    // The year is not known yet, so 29 days are allowed for February here and checked again below.
    if (day == 0 || uint(day) > uint(monthLength(int(month), true))) {
        day = day == 0 ? 1 : monthLength(int(month), true);
        corrected = true;
    }
    qint64 year;
    if (!yearValue(yearText, year))
        return date;
    // Second check of the 29th of February: 29/02/2023 turns into 28/02/2023 and is reported as
    // corrected.
    if (year % 4 != 0 && month == 2 && day > 28) {
        day = 28;
        corrected = true;
    }
    date = ParsedDate{corrected ? DateParse::Corrected : DateParse::Valid, int(day), int(month), int(year)};
    return date;
}

// Writes the fields in the order that orderByDateFormat reads them, so the text gives the same
// date when parsed again. The separator comes from the format, not from the one the caller parsed
// with. With years up to 9999 the text has ten characters, well within the buffer.
QString correctedDateText(const ParsedDate& date, int dateFormat)
{
    char text[32];
    switch (dateFormat) {
    case Qiv3Enum::DATE_FORMAT_MM_DD_YYYY:
        std::snprintf(text, sizeof text, "%02u/%02u/%04u", uint(date.month), uint(date.day), uint(date.year));
        break;
    case Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_POINT:
        std::snprintf(text, sizeof text, "%02u.%02u.%04u", uint(date.day), uint(date.month), uint(date.year));
        break;
    case Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_LINE:
        std::snprintf(text, sizeof text, "%02u-%02u-%04u", uint(date.day), uint(date.month), uint(date.year));
        break;
    default:
        std::snprintf(text, sizeof text, "%02u/%02u/%04u", uint(date.day), uint(date.month), uint(date.year));
        break;
    }
    return QString::fromLatin1(text);
}

char toSeparator(QChar c)
{
    return c.toLatin1();
}

// An operand is a number of days plus a time of day, not a calendar date. An unreadable time or
// day count adds zero.
qint64 calculatorOperand(const QString& timeText, const QString& daysText)
{
    qint64 time = 0;
    if (!DateTime::stringToTimeWithPoint(timeText, time, false, ':', '.'))
        time = 0;
    // Widened before the multiplication: one day is 4,320,000,000 ticks, more than an int holds.
    return qint64(daysText.toInt()) * DateTime::QH24 + time;
}

} // namespace

// --- Times ---

bool DateTime::stringToTimeWithPoint(const QString& text, qint64& out, bool onlySeconds, char timeSeparator,
                                     char decimalSeparator)
{
    // Cleared first, so a caller that ignores the result gets 0 for a refused text; only the form
    // with seconds alone may leave a value with a false result.
    out = 0;
    const QString cleaned = cleanedText(text);
    if (cleaned.isEmpty())
        return false;
    // Decided before the sign is looked at, so this form takes no '+' or '-'.
    if (onlySeconds)
        return parseSecondsOnly(cleaned, out);

    // The view points into cleaned, which must therefore live as long as clock does.
    QStringView clock(cleaned);
    // The sign is cut off here because the digit fields refuse one. It applies to the whole time:
    // "-00:01:30" is minus 90 seconds. A sign alone is no time.
    const bool negative = clock.front() == QLatin1Char('-');
    if (negative || clock.front() == QLatin1Char('+')) {
        clock = clock.mid(1);
        if (clock.isEmpty())
            return false;
    }
    qint64 value = 0;
    // The shape alone picks the parser, with no second try: "25:00:00" has the fixed shape, fails
    // on its hours and is refused.
    const bool ok = isFixedLayout(clock) ? parseFixedLayout(clock, value)
                                         : parseFreeLayout(clock, timeSeparator, decimalSeparator, value);
    if (!ok)
        return false;
    out = negative ? -value : value;
    return true;
}

// Failure empties the optional, including the whole seconds that the form without decimals may
// have left in value.
bool DateTime::stringToTimeWithPoint(const QString& text, boost::optional<qint64>& out, bool onlySeconds,
                                     char timeSeparator, char decimalSeparator)
{
    qint64 value = 0;
    if (!stringToTimeWithPoint(text, value, onlySeconds, timeSeparator, decimalSeparator)) {
        out = boost::none;
        return false;
    }
    out = value;
    return true;
}

// The returned 0 may be midnight or a refused text; checkTime tells the two apart.
qlonglong DateTime::stringToTimeWithPointQML(const QString& origText, bool onlySeconds, QChar timeSeparator,
                                             QChar decimalSeparator)
{
    qint64 out = 0;
    stringToTimeWithPoint(origText, out, onlySeconds, toSeparator(timeSeparator), toSeparator(decimalSeparator));
    return out;
}

bool DateTime::checkTime(const QString& input, bool onlySeconds, QChar timeSeparator, QChar decimalSeparator)
{
    qint64 out = 0;
    return stringToTimeWithPoint(input, out, onlySeconds, toSeparator(timeSeparator), toSeparator(decimalSeparator));
}

// Reads times without separators by column, "123045" as 12:30:45. Unlike stringToTimeWithPoint it
// leaves out untouched on failure.
bool DateTime::stringToTime(const QString& text, qint64& out)
{
    QStringView view(text);
    // Only trailing blanks go, since the length decides about decimals below; leading blanks keep
    // the columns in place.
    while (!view.isEmpty() && view.back() == QLatin1Char(' '))
        view.chop(1);
    if (view.isEmpty())
        return false;
    qint64 hours, minutes, seconds;
    if (!paddedValue(view.mid(0, 2), MaxHours, hours) || !paddedValue(view.mid(2, 2), MaxMinutesOrSeconds, minutes)
        || !paddedValue(view.mid(4, 2), MaxMinutesOrSeconds, seconds))
        return false;
    qint64 decimals = 0;
    const int length = int(view.size());
    if (length >= 7 && length <= 10) {
        const QStringView decimalsText = view.mid(6);
        if (!paddedValue(decimalsText, MaxDecimals, decimals))
            return false;
        // The width before trimming sets the scale, so a blank holds its place: " 5" has two
        // columns and gives 5 * 100 = 500, just like "05".
        decimals = scaledDecimals(decimals, int(decimalsText.size()));
    }
    out = clockTicks(hours, minutes, seconds, decimals);
    return true;
}

// --- Dates ---

bool DateTime::stringToDateWithPoint(const QString& text, qint64& out, char separator, QString* resultText)
{
    // Has three outcomes. A valid date returns true; a corrected one returns false but leaves its
    // ticks in out and its text in resultText; an unreadable one returns false with out at 0 and
    // resultText untouched.
    out = 0;
    // Read once, so that parsing and the corrected text use the same format.
    const int dateFormat = dateFormatSetting();
    const ParsedDate date = parseDateWithPoint(text, QLatin1Char(separator), dateFormat);
    if (date.result == DateParse::Invalid)
        return false;
    out = dateToTicks(date.day, date.month, date.year);
    if (date.result == DateParse::Valid)
        return true;
    if (resultText)
        *resultText = correctedDateText(date, dateFormat);
    return false;
}

// Stricter than the overload above: a date that needed correction also ends as none.
bool DateTime::stringToDateWithPoint(const QString& text, boost::optional<qint64>& out, char separator)
{
    qint64 value = 0;
    if (!stringToDateWithPoint(text, value, separator, nullptr)) {
        out = boost::none;
        return false;
    }
    out = value;
    return true;
}

// Hands on the ticks of a corrected date without a sign of the change: with the day first,
// "31/04/2024" gives the 30th of April. An unreadable text gives 0.
qlonglong DateTime::stringToDateWithPointQML(const QString& origText, QChar dateSeparator)
{
    qint64 out = 0;
    stringToDateWithPoint(origText, out, toSeparator(dateSeparator), nullptr);
    return out;
}

bool DateTime::checkDate(const QString& input)
{
    return checkDate(input, QLatin1Char(dateSeparatorOfFormat(dateFormatSetting())));
}

// A date that would have to be corrected counts as wrong here.
bool DateTime::checkDate(const QString& input, QChar dateSeparator)
{
    qint64 out = 0;
    return stringToDateWithPoint(input, out, toSeparator(dateSeparator), nullptr);
}

// Reads dates without separators by column and corrects nothing: a day or month out of range is
// refused and out stays 0.
bool DateTime::stringToDate(const QString& text, qint64& out)
{
    out = 0;
    if (text.isEmpty())
        return false;
    const QStringView view(text);
    qint64 first, second, year;
    // 99 is merely what two digits can hold. Which field is the month depends on the format, so
    // the real limits are tested after the ordering.
    if (!paddedValue(view.mid(0, 2), 99, first) || !paddedValue(view.mid(2, 2), 99, second))
        return false;
    const QStringView yearText = view.mid(4, 4);
    if (!paddedValue(yearText, LastYear, year))
        return false;
    // Six characters carry a short year: "010224" gives 24 + 2000 = 2024.
    if (yearText.size() == 2)
        year += 2000;
    qint64 day, month;
    orderByDateFormat(first, second, dateFormatSetting(), day, month);
    const bool leap = year % 4 == 0;
    // The month is tested before monthLength, which uses it as an index.
    if (month < 1 || month > 12 || year < FirstYear || day < 1 || day > monthLength(int(month), leap))
        return false;
    out = dateToTicks(int(day), int(month), int(year));
    return true;
}

// dateTime is input and output: an empty text keeps that part of the old value, and a failure
// leaves it unchanged. The date must use '/' between its fields.
bool DateTime::stringToDateTime(qint64& dateTime, const QString& timeText, const QString& dateText)
{
    if (timeText.isEmpty() && dateText.isEmpty())
        return false;
    qint64 time = 0;
    if (!timeText.isEmpty() && !stringToTimeWithPoint(timeText, time, false, ':', '.'))
        return false;
    qint64 date = 0;
    if (!dateText.isEmpty() && !stringToDateWithPoint(dateText, date, '/', nullptr))
        return false;
    // With three days and five hours stored, a new date keeps the five hours, and a new time keeps
    // the three days.
    if (timeText.isEmpty())
        dateTime = dateTime % QH24 + date;
    else if (dateText.isEmpty())
        dateTime = dateTime / QH24 * QH24 + time;
    else
        dateTime = date + time;
    return true;
}

// --- Calculator and checks ---

QString DateTime::resultTime(int sign, const QString& timeStringA, const QString& dateStringA,
                             const QString& timeStringB, const QString& dateStringB)
{
    // A sign of 1 adds the second operand, -1 subtracts it.
    const qint64 total = calculatorOperand(timeStringA, dateStringA) + sign * calculatorOperand(timeStringB, dateStringB);
    return displayTime(qlonglong(total));
}

QString DateTime::resultDate(int sign, const QString& timeStringA, const QString& dateStringA,
                             const QString& timeStringB, const QString& dateStringB)
{
    const qint64 total = calculatorOperand(timeStringA, dateStringA) + sign * calculatorOperand(timeStringB, dateStringB);
    // The division drops the part of a day towards zero: one day and 02:00 less 03:00 leaves 23
    // hours, shown as 0 days.
    return QString::number(total / QH24);
}

bool DateTime::isDateValid(int day, int month, int year)
{
    if (month < 1 || month > 12)
        return false;
    // Centuries are leap years only when 400 divides them: 2000 is one, 1900 is not. The year
    // itself has no limits here.
    const bool leap = year % 4 == 0 && (year % 400 == 0 || year % 100 != 0);
    return day >= 1 && day <= monthLength(month, leap);
}

// Looks for digits only, so an unfilled mask such as "__:__:__" is empty, while "00:00:00" is not.
bool DateTime::isEmptyDateTime(const QString& text)
{
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return false;
    }
    return true;
}

// --- Rounding and comparison ---

void DateTime::roundTime(qint64& ticks, qint64 unit, qint64 threshold)
{
    // Leaves the time as it is and keeps the modulo below from dividing by zero.
    if (unit <= 0)
        return;
    // Cuts to the unit first and then perhaps adds one. With 1234 ticks and a unit of 500 the
    // remainder is 234 and 1000 stay; a threshold of 250 keeps 1000, one of 200 gives 1500.
    const qint64 remainder = ticks % unit;
    ticks -= remainder;
    // The race may be closed by another thread meanwhile: the copy keeps it.
    const QSharedPointer<RaceParameters> race = openRace();
    // Under this rule any positive remainder goes up and the threshold is ignored, so 1001 ticks
    // become 1500 with a unit of 500. Otherwise a threshold of 0 means plain cutting.
    if (race && race->isIaafRule()) {
        if (remainder > 0)
            ticks += unit;
    } else if (threshold != 0 && remainder >= threshold) {
        ticks += unit;
    }
}

void DateTime::roundTime(boost::optional<qint64>& ticks, qint64 unit, qint64 threshold)
{
    if (ticks)
        roundTime(*ticks, unit, threshold);
}

void DateTime::roundNetTime(qint64& ticks)
{
    // Unit and threshold come from the open race; without one the time stays unrounded.
    if (const QSharedPointer<RaceParameters> race = openRace())
        roundTime(ticks, race->precisionTicks(), race->roundingTicks());
}

void DateTime::roundNetTime(boost::optional<qint64>& ticks)
{
    if (ticks)
        roundNetTime(*ticks);
}

// The difference is given without sign, as the result already tells which time is larger. diff may
// be null.
int DateTime::compareTime(qint64 a, qint64 b, qint64* diff)
{
    if (diff)
        *diff = a > b ? a - b : b - a;
    return a > b ? 1 : (a < b ? -1 : 0);
}

// A missing time sorts before any present one, and two missing times are equal. A difference
// exists only when both are present; otherwise diff is set to none.
int DateTime::compareTime(const boost::optional<qint64>& a, const boost::optional<qint64>& b,
                          boost::optional<qint64>* diff)
{
    if (a && b) {
        qint64 difference = 0;
        const int result = compareTime(*a, *b, &difference);
        if (diff)
            *diff = difference;
        return result;
    }
    if (diff)
        *diff = boost::none;
    if (!a && !b)
        return 0;
    return a ? 1 : -1;
}

} // namespace Kx::Qiv3::UI

// The time formatter and the display operations built on it.
#include "core/datetime.h"

#include "core/corecontext.h"
#include "core/logcategories.h"
#include "core/raceparameters.h"
#include "core/utils.h"

#include <QDebug>

#include <boost/optional.hpp>

#include <cstdio>
#include <cstring>

namespace Kx::Qiv3::UI {

namespace {

// Columns of the fixed layouts: every text fits in 14 characters.
constexpr int LayoutWidth = 14;
// The decimals stand in columns 9 to 12 in every layout, with or without separators, so hiding
// digits from the right works the same way for all of them.
constexpr int LastDecimalColumn = 12;
constexpr int DecimalPointColumn = 8;
// The 14 columns and the terminating null.
constexpr int ChangeBufferSize = 15;

// Five bits each for two counts: bits 0 to 4 hold the digits hidden on the right, bits 8 to 12 the
// columns blanked on the left. A format of (4 << 8) | 1 blanks four columns and hides one digit.
constexpr uint HiddenDigitsMask = 31;
constexpr uint LeadingBlanksShift = 8;

// The enumerator's number is the index into DashTexts, so a new layout needs its dash text at the
// same position.
enum class Layout { Full, Plain, Compact, Seconds, CompactSeconds };
enum class Form { Plain, Crono, Running };

// The dash placeholders, one per layout, in the order of Layout.
constexpr const char* DashTexts[] = {"--:--:--.---- ", "--:--:--.----", "   ---------- ", "--------.---- ",
                                     " ------------ "};

struct ClockParts
{
    uint hours;
    uint minutes;
    uint seconds;
    uint tenThousandths;
    uint secondsOfDay;
};

ClockParts clockParts(qint64 ticks)
{
    ClockParts parts;
    DateTime::ticksToTime(ticks, parts.tenThousandths, parts.seconds, parts.minutes, parts.hours,
                          Qiv3Enum::TIME_FORMAT_24_H);
    // 01:02:03 gives 3600 + 120 + 3 = 3723, which the two seconds layouts print in place of hours,
    // minutes and seconds.
    parts.secondsOfDay = parts.hours * 3600 + parts.minutes * 60 + parts.seconds;
    return parts;
}

// Running and gap flags win over QFMT_CRONO. The crono flag still counts when both are set,
// because runningLayoutOf then ignores onlySeconds.
Form formOf(uint format)
{
    if (format & (Qiv3Enum::QFMT_RUNNING | Qiv3Enum::QFMT_GAP))
        return Form::Running;
    if (format & Qiv3Enum::QFMT_CRONO)
        return Form::Crono;
    return Form::Plain;
}

// Values above 13 reach past the layouts; they are held to the layout so
// that no column outside the text is ever touched.
int hiddenDigits(uint format)
{
    // With the result held to 0 to 13, the first hidden column, 13 - n, stays between 13 (nothing
    // hidden) and 0 (everything hidden).
    return int(qMin(format & HiddenDigitsMask, uint(LastDecimalColumn + 1)));
}

int leadingBlanks(uint format)
{
    // This may be as much as 31, beyond the text; the functions that use it stop at the text's
    // length themselves.
    return int((format >> LeadingBlanksShift) & HiddenDigitsMask);
}

bool hasFlag(uint format, uint flag)
{
    return (format & flag) != 0;
}

// Fills the field from its right end, padding with zeros and dropping digits that do not fit: 3723
// in width 8 gives 00003723, 123 in width 2 gives 23. Returns the position after the field, and
// writes no terminator.
char* putDigits(char* p, uint value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        p[i] = char('0' + value % 10);
        value /= 10;
    }
    return p + width;
}

// Writes the layout's text and returns its length.
int writeLayout(char* text, Layout layout, const ClockParts& parts)
{
    char* p = text;
    // For 01:02:03.4567 the layouts give "01:02:03.4567 ", the same without the last blank, "
    // 0102034567 ", "00003723.4567 " and " 000037234567 ". Each is 14 characters long except Plain
    // with 13, so the buffer needs 15 bytes.
    switch (layout) {
    case Layout::Full:
    case Layout::Plain:
        p = putDigits(p, parts.hours, 2);
        *p++ = ':';
        p = putDigits(p, parts.minutes, 2);
        *p++ = ':';
        p = putDigits(p, parts.seconds, 2);
        *p++ = '.';
        p = putDigits(p, parts.tenThousandths, 4);
        if (layout == Layout::Full)
            *p++ = ' ';
        break;
    case Layout::Compact:
        *p++ = ' ';
        *p++ = ' ';
        *p++ = ' ';
        p = putDigits(p, parts.hours, 2);
        p = putDigits(p, parts.minutes, 2);
        p = putDigits(p, parts.seconds, 2);
        p = putDigits(p, parts.tenThousandths, 4);
        *p++ = ' ';
        break;
    case Layout::Seconds:
        p = putDigits(p, parts.secondsOfDay, 8);
        *p++ = '.';
        p = putDigits(p, parts.tenThousandths, 4);
        *p++ = ' ';
        break;
    case Layout::CompactSeconds:
        *p++ = ' ';
        p = putDigits(p, parts.secondsOfDay, 8);
        p = putDigits(p, parts.tenThousandths, 4);
        *p++ = ' ';
        break;
    }
    *p = '\0';
    return int(p - text);
}

int writeDashLayout(char* text, Layout layout)
{
    const char* dashes = DashTexts[int(layout)];
    const int length = int(std::strlen(dashes));
    // The extra byte copies the terminator along with the dashes.
    std::memcpy(text, dashes, size_t(length) + 1);
    return length;
}

void endTextAt(char* text, int& length, int column)
{
    // The text can only get shorter here: a column at or past its end changes nothing.
    if (column < length) {
        text[column] = '\0';
        length = column;
    }
}

void blankColumns(char* text, int length, int from, int to)
{
    // Both ends are included. When no digit is hidden the range is 13 to 12, which is empty, so
    // callers need no check of their own.
    for (int column = qMax(from, 0); column <= to && column < length; ++column)
        text[column] = ' ';
}

// The first b columns become blanks, and a separator right after them too.
void applyLeadingBlanks(char* text, int length, int b)
{
    // With b = 2, "01:02:03" becomes "   02:03": the separator in column 2 goes as well, since it
    // would otherwise lead the text.
    blankColumns(text, length, 0, b - 1);
    if (b < length && text[b] == ':')
        text[b] = ' ';
}

// Suppresses what precedes the first significant character: the first b
// columns, then separators (and zeros for a value) below the limit.
void suppressLeadingColumns(char* text, int length, int b, int limit, bool zerosToo)
{
    // The loop ends at the first character it keeps, so zeros further right survive. With limit 4,
    // "00:01:03.4567 " loses columns 0 to 3 and becomes "    1:03.4567 ".
    for (int column = 0; column < length; ++column) {
        if (column < b) {
            text[column] = ' ';
            continue;
        }
        const char c = text[column];
        if (column < limit && (c == ':' || (zerosToo && c == '0')))
            text[column] = ' ';
        else
            break;
    }
}

void applyPlainRight(char* text, int& length, uint format, int n)
{
    // For n = 1 this is column 12, so "12:34:56.7891" ends as "12:34:56.789", or with a blank in
    // place of the 1 under QRIGHT_SPACES. The decimal point goes only from n = 5 on.
    const int firstHidden = LastDecimalColumn + 1 - n;
    if (hasFlag(format, Qiv3Enum::QRIGHT_SPACES))
        blankColumns(text, length, firstHidden, LastDecimalColumn);
    else
        endTextAt(text, length, firstHidden);
}

bool isPcOnlineRaceOpen()
{
    // The open race is looked up on each call, so the answer follows a change of race. No open
    // race counts as not online.
    const QSharedPointer<RaceParameters> race = CoreContext::openRace();
    return race && race->isPcOnline();
}

// A time of day keeps its hidden digits behind a '_' so that a mask can
// offer them for editing; a PC-online race shows them all.
void applyCronoRight(char* text, int& length, uint format, int n)
{
    const int firstHidden = LastDecimalColumn + 1 - n;
    // This flag is tested first, so it cuts the hidden digits even in a PC-online race.
    if (hasFlag(format, Qiv3Enum::QRIGHT_OVERWRITE)) {
        endTextAt(text, length, firstHidden);
    } else if (isPcOnlineRaceOpen()) {
        // Cutting at column 13 keeps all four decimals and drops only the trailing blank.
        endTextAt(text, length, LastDecimalColumn + 1);
    } else if (n > 0) {
        // The hidden digits move one column right, over the trailing blank, to make room for the
        // mark: with n = 1, "12:34:56.7891 " becomes "12:34:56.789_1". Both crono layouts are 14
        // columns wide, so the moved digits end in the last column. memmove is needed because the
        // two ranges overlap.
        std::memmove(text + firstHidden + 1, text + firstHidden, size_t(n));
        text[firstHidden] = '_';
        length = LayoutWidth;
        text[length] = '\0';
    }
}

void applyRunningRight(char* text, int& length, uint format, int n)
{
    const int firstHidden = LastDecimalColumn + 1 - n;
    if (hasFlag(format, Qiv3Enum::QRIGHT_SPACES))
        blankColumns(text, length, 10, LastDecimalColumn);
    else
        blankColumns(text, length, firstHidden, LastDecimalColumn);
    // QRIGHT_OVERWRITE has the opposite effect to the crono form: here it keeps the text at its
    // full 14 columns with blanks at the end, and without it the text is cut. displayRunningTime
    // counts on the full width.
    if (!hasFlag(format, Qiv3Enum::QRIGHT_OVERWRITE))
        endTextAt(text, length, firstHidden);
}

struct RunningLayout
{
    Layout layout;
    // Columns before this one may lose their leading zeros and separators; the column itself is
    // kept even when it holds a zero.
    int limit;
};

RunningLayout runningLayoutOf(uint format, bool onlySeconds, bool noDots, const ClockParts& parts)
{
    // Limits 7 and 8 are the columns of the last seconds digit in the two layouts, so a value
    // below one second still shows a 0 in front of its decimals.
    if (onlySeconds && !hasFlag(format, Qiv3Enum::QFMT_CRONO))
        return noDots ? RunningLayout{Layout::CompactSeconds, 8} : RunningLayout{Layout::Seconds, 7};
    if (noDots)
        return {Layout::Compact, 8};
    // The limit is the column of the first significant digit. It matters when the caller blanks
    // columns too: 10:00:05 with three leading blanks keeps "00:05", because limit 0 forbids
    // trimming the zeros that follow.
    if (parts.hours >= 10)
        return {Layout::Full, 0};
    if (parts.hours >= 1)
        return {Layout::Full, 1};
    if (parts.minutes >= 10)
        return {Layout::Full, 3};
    if (parts.minutes >= 1)
        return {Layout::Full, 4};
    // Below one minute the columns up to 6 may go, so 5.25 seconds gives "       5.2500 ".
    return {Layout::Full, 7};
}

// Writes the sign of the value and the prefix in front of the first digit.
void applySignAndPrefix(char* text, int length, qint64 ticks, uint format, int start, Form form, Layout layout,
                        char prefix, bool proportionalFont)
{
    if (length == 0)
        return;
    const bool isGap = hasFlag(format, Qiv3Enum::QFMT_GAP);
    // A negative value is due a minus in any format, a positive one a plus only as a gap, and zero
    // has no sign.
    const bool signDue = ticks < 0 || (ticks > 0 && isGap);
    const char sign = ticks < 0 ? '-' : '+';
    // The value's own sign replaces a sign passed as prefix, so that two never stand side by side.
    // With a value of zero the passed sign stays.
    if (signDue && (prefix == '+' || prefix == '-'))
        prefix = 0;

    // The start may lie past the end of a short text, so it is held to the length before the
    // search for the first visible character.
    int i = qMin(start, length);
    while (i < length && text[i] == ' ')
        ++i;
    const bool proportionalLayout = form != Form::Running || layout == Layout::Full;
    // In the layout with separators, columns 3, 6 and 9 follow a separator column. Stepping back
    // onto it puts the sign one column further left: with the first digit in column 3 the sign
    // goes to column 1, not 2.
    if (proportionalFont && proportionalLayout && (i == 3 || i == 6 || i == 9))
        --i;

    // The sign may take only a blank column, so a text that begins in column 0 has no room for it.
    const bool roomBefore = i > 1 || (i == 1 && text[0] == ' ');
    bool written = false;
    if (prefix == 0) {
        if (signDue && roomBefore) {
            text[i - 1] = sign;
            written = true;
        }
    } else if (signDue) {
        if (i < 2) {
            text[0] = prefix;
            i = 1;
        } else {
            // The prefix comes before the sign: with the first digit in column 4 they take columns
            // 2 and 3.
            text[i - 2] = prefix;
            text[i - 1] = sign;
        }
        written = true;
    } else if (roomBefore) {
        text[i - 1] = prefix;
        written = true;
    }
    // A separator can be the first visible character when the leading blanks end right before it;
    // it must not follow the sign directly.
    if (written && i < length && text[i] == ':')
        text[i] = ' ';
}

// Compares the new text with the one shown before from start on, and keeps
// the new one there for the next call.
uint reportChange(const char* text, int length, int start, char* shown)
{
    // A return value of 14 means that nothing changed, and it also covers a start beyond the
    // layout.
    if (start >= LayoutWidth)
        return LayoutWidth;
    // Columns past the end read as null, so a text that became shorter differs from the old one at
    // the column where it now ends.
    const auto newChar = [&](int column) { return column < length ? text[column] : '\0'; };
    uint result = LayoutWidth;
    for (int column = start; column < LayoutWidth; ++column) {
        const char c = newChar(column);
        if (c != shown[column]) {
            // With "12:34:56" shown before and "12:34:57" now, the result is 7.
            result = uint(column);
            break;
        }
        if (c == '\0')
            break;
    }
    // The copy includes the terminator and can reach index 14, so the caller's buffer needs 15
    // characters. It must also hold defined contents before the first call, because the comparison
    // reads it.
    for (int column = start; column < ChangeBufferSize; ++column) {
        shown[column] = newChar(column);
        if (shown[column] == '\0')
            break;
    }
    return result;
}

// Writes the complete layout, hides columns on the left, then on the right, and sets the sign
// last, because the sign goes into a column that the earlier steps left blank. Returns the start
// column, or the first changed column when updateCheck is given.
uint formatTicks(qint64 ticks, char* out, uint format, bool onlySeconds, bool noDots, char prefix,
                 bool proportionalFont, char* updateCheck)
{
    const int n = hiddenDigits(format);
    const int b = leadingBlanks(format);
    const ClockParts parts = clockParts(ticks);
    const Form form = formOf(format);
    Layout layout;
    int length;

    switch (form) {
    case Form::Plain:
        layout = onlySeconds ? Layout::Seconds : Layout::Plain;
        length = writeLayout(out, layout, parts);
        applyLeadingBlanks(out, length, b);
        applyPlainRight(out, length, format, n);
        break;
    case Form::Crono:
        layout = noDots ? Layout::Compact : Layout::Full;
        length = writeLayout(out, layout, parts);
        applyLeadingBlanks(out, length, b);
        applyCronoRight(out, length, format, n);
        break;
    case Form::Running:
    default: {
        const RunningLayout running = runningLayoutOf(format, onlySeconds, noDots, parts);
        layout = running.layout;
        length = writeLayout(out, layout, parts);
        suppressLeadingColumns(out, length, b, running.limit, true);
        applyRunningRight(out, length, format, n);
        break;
    }
    }

    // QLEFT_OVERWRITE makes the text count from column 0, leading blanks included; otherwise the
    // blanked columns are left out of the result and of the comparison.
    const int start = hasFlag(format, Qiv3Enum::QLEFT_OVERWRITE) ? 0 : b;
    // Plain and crono texts show a sign only when a prefix is passed, running and gap texts also
    // without one.
    if (form == Form::Running || prefix != 0)
        applySignAndPrefix(out, length, ticks, format, start, form, layout, prefix, proportionalFont);

    if (!updateCheck)
        return uint(start);
    return reportChange(out, length, start, updateCheck);
}

QString toText(const char* buffer)
{
    return QString::fromLatin1(buffer);
}

} // namespace

uint DateTime::timeFormatter(qint64 ticks, char* out, int size, uint format, bool onlySeconds, bool noDots,
                             char prefix, bool proportionalFont, char* updateCheck)
{
    // The layouts are written without further bounds checks, so this test must come first. A
    // buffer that is too small gets an empty text if it has room for one, and updateCheck stays as
    // it was.
    if (size < FormatterBufferSize) {
        if (out && size > 0)
            out[0] = '\0';
        qCDebug(lcCore) << "timeFormatter size < 15";
        return 0;
    }
    return formatTicks(ticks, out, format, onlySeconds, noDots, prefix, proportionalFont, updateCheck);
}

uint DateTime::timeFormatter(const boost::optional<qint64>& ticks, char* out, int size, uint format,
                             bool onlySeconds, bool noDots, char prefix, bool proportionalFont, char* updateCheck)
{
    // A missing value gives an empty text, not dashes, which come from emptyTimeString.
    // updateCheck is not touched, so it still holds the last text shown.
    if (!ticks) {
        if (out && size > 0)
            out[0] = '\0';
        return 0;
    }
    return timeFormatter(*ticks, out, size, format, onlySeconds, noDots, prefix, proportionalFont, updateCheck);
}

QString DateTime::displayFormatted(qint64 ticks, uint format, bool onlySeconds, bool noDots, char prefix,
                                   bool proportionalFont, char* updateCheck)
{
    char buffer[18];
    timeFormatter(ticks, buffer, int(sizeof buffer), format, onlySeconds, noDots, prefix, proportionalFont,
                  updateCheck);
    return toText(buffer);
}

uint DateTime::runningRacePrecision()
{
    const QSharedPointer<RaceParameters> race = openRace();
    // Without an open race the default precision applies, so callers need no check for a race.
    return race ? race->timePrecision() : RaceParameters::DefaultTimePrecision;
}

QString DateTime::displayTime(qlonglong dateTime, uint format, bool onlySeconds, bool noDots, char prefix,
                              bool proportionalFont)
{
    return displayFormatted(dateTime, format, onlySeconds, noDots, prefix, proportionalFont, nullptr);
}

QString DateTime::displayTime(qint64 dateTime, uint format, bool onlySeconds, bool noDots, char prefix,
                              bool proportionalFont, char* updateCheck)
{
    return displayFormatted(dateTime, format, onlySeconds, noDots, prefix, proportionalFont, updateCheck);
}

QString DateTime::displayTime(const boost::optional<qint64>& dateTime, uint format, bool onlySeconds, bool noDots,
                              char prefix, bool proportionalFont)
{
    if (!dateTime)
        return QString();
    return displayFormatted(*dateTime, format, onlySeconds, noDots, prefix, proportionalFont, nullptr);
}

QString DateTime::displayRunningTime(qlonglong dateTime, uint format, bool onlySeconds, bool noDots, char prefix,
                                     bool proportionalFont)
{
    return displayRunningTime(qint64(dateTime), format, onlySeconds, noDots, prefix, proportionalFont, nullptr);
}

QString DateTime::displayRunningTime(qint64 dateTime, uint format, bool onlySeconds, bool noDots, char prefix,
                                     bool proportionalFont, char* updateCheck)
{
    // In the running form this flag turns hidden digits into blanks and keeps the width at 14, so
    // that the cut below removes a known number of characters.
    QString text = displayFormatted(dateTime, format | Qiv3Enum::QRIGHT_OVERWRITE, onlySeconds, noDots, prefix,
                                    proportionalFont, updateCheck);
    // One more than the hidden digits, for the trailing blank: a precision of 1 cuts 2 of 14
    // characters and leaves the text up to the third decimal. updateCheck has already stored the
    // text before this cut.
    const int cut = int(runningRacePrecision()) + 1;
    if (text.size() >= cut)
        text.chop(cut);
    return text;
}

QString DateTime::displayNetTime(qlonglong dateTime)
{
    return displayNetTime(boost::optional<qint64>(dateTime), 0, boost::none);
}

QString DateTime::displayNetTime(qlonglong dateTime, uint format)
{
    return displayNetTime(boost::optional<qint64>(dateTime), format, boost::none);
}

QString DateTime::displayNetTime(qlonglong dateTime, uint format, bool onlySeconds)
{
    return displayNetTime(boost::optional<qint64>(dateTime), format, boost::optional<bool>(onlySeconds));
}

QString DateTime::displayNetTime(const boost::optional<qint64>& dateTime, uint format,
                                 const boost::optional<bool>& onlySeconds)
{
    const QSharedPointer<RaceParameters> race = openRace();
    // The precision comes from the race, so without one there is nothing to format by.
    if (!race || !dateTime)
        return QString();
    // The race's precision is merged into the low bits of the format. The caller should leave
    // those bits at zero, because OR does not replace them: 1 and 2 would give 3.
    return displayFormatted(*dateTime, format | race->timePrecision() | Qiv3Enum::QFMT_RUNNING,
                            onlySeconds.value_or(race->isOnlySeconds()), false, 0, false, nullptr);
}

QString DateTime::displayTimeGap(qlonglong dateTime)
{
    return displayTimeGap(qint64(dateTime), 0, boost::none, false);
}

QString DateTime::displayTimeGap(qlonglong dateTime, uint format)
{
    return displayTimeGap(qint64(dateTime), format, boost::none, false);
}

QString DateTime::displayTimeGap(qlonglong dateTime, uint format, bool onlySeconds, bool forceShow)
{
    return displayTimeGap(qint64(dateTime), format, boost::optional<bool>(onlySeconds), forceShow);
}

QString DateTime::displayTimeGap(qint64 dateTime, uint format, const boost::optional<bool>& onlySeconds,
                                 bool forceShow)
{
    const QSharedPointer<RaceParameters> race = openRace();
    // A zero gap is left empty unless the caller forces it to show.
    if (!race || (dateTime == 0 && !forceShow))
        return QString();
    // Negative gaps take this branch whatever their size, so only positive ones are ever given in
    // days.
    if (dateTime < QH24)
        return displayFormatted(dateTime, format | race->timePrecision() | Qiv3Enum::QFMT_GAP,
                                onlySeconds.value_or(race->isOnlySeconds()), false, 0, false, nullptr);
    // Whole days only, the rest is dropped: two and a half days read "+2 Days".
    const qint64 days = dateTime / QH24;
    return QStringLiteral("+") + QString::number(days) + QLatin1Char(' ') + (days < 2 ? tr("Day") : tr("Days"));
}

QString DateTime::displayCronoTime(qlonglong dateTime)
{
    const QSharedPointer<RaceParameters> race = openRace();
    const uint precision = race ? race->timePrecision() : uint(Qiv3Enum::TIME_PRECISION_DMIL);
    return displayFormatted(dateTime, precision | Qiv3Enum::QFMT_CRONO, false, false, 0, false, nullptr);
}

QString DateTime::displayCronoTime(qlonglong dateTime, uint precision, bool no_dots)
{
    // The precision is the caller's, but the open race still has a say: if it is PC-online,
    // applyCronoRight shows all four decimals.
    return displayFormatted(dateTime, precision | Qiv3Enum::QFMT_CRONO, false, no_dots, 0, false, nullptr);
}

QString DateTime::displayPenaltyText(double penalty, uint format)
{
    // The value is laid out as seconds only. Without a running flag in the format its leading
    // zeros stay, so 5 seconds begin as 00000005.
    return displayFormatted(Utils::secondsToTicks(penalty), format | Utils::getPenaltyPrecision(), true, false, 0,
                            false, nullptr);
}

QString DateTime::displayPenalty(double penalty, uint format)
{
    // Trimming removes the blanks left by suppressed zeros; displayPenaltyNoTrimmed keeps them,
    // and with them the column positions.
    return displayPenaltyText(penalty, format).trimmed();
}

QString DateTime::displayPenalty(const boost::optional<double>& penalty, uint format)
{
    if (!penalty)
        return QString();
    return displayPenalty(*penalty, format);
}

QString DateTime::displayPenaltyNoTrimmed(double penalty, uint format)
{
    return displayPenaltyText(penalty, format);
}

// Takes the same steps as formatTicks with dashes for digits, so that a missing time fills the
// same columns as a real one. A crono text gets its mark here too: with n = 1 it reads
// "--:--:--.---_-" unless a PC-online race is open.
QString DateTime::emptyTimeString(uint format, bool onlySeconds, bool noDots)
{
    char text[FormatterBufferSize + 1];
    const int n = hiddenDigits(format);
    const int b = leadingBlanks(format);
    int length;
    switch (formOf(format)) {
    case Form::Plain:
        length = writeDashLayout(text, onlySeconds ? Layout::Seconds : Layout::Plain);
        applyLeadingBlanks(text, length, b);
        applyPlainRight(text, length, format, n);
        break;
    case Form::Crono:
        length = writeDashLayout(text, noDots ? Layout::Compact : Layout::Full);
        applyLeadingBlanks(text, length, b);
        applyCronoRight(text, length, format, n);
        break;
    case Form::Running:
    default: {
        RunningLayout running{noDots ? Layout::Compact : Layout::Full, noDots ? 8 : 4};
        if (onlySeconds && !hasFlag(format, Qiv3Enum::QFMT_CRONO))
            running = noDots ? RunningLayout{Layout::CompactSeconds, 8} : RunningLayout{Layout::Seconds, 7};
        length = writeDashLayout(text, running.layout);
        // Dashes are no zeros, so after the blanked columns only a separator directly behind them
        // goes.
        suppressLeadingColumns(text, length, b, running.limit, false);
        applyRunningRight(text, length, format, n);
        break;
    }
    }
    return toText(text);
}

// --- Dates ---

char DateTime::dateSeparatorOfFormat(int dateFormat)
{
    switch (dateFormat) {
    case Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_POINT:
        return '.';
    case Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_LINE:
        return '-';
    default:
        return '/';
    }
}

QString DateTime::formatDate(int first, int second, int year, char separator)
{
    char text[32];
    // A null separator stands for none: 5, 3 and 2024 give 05032024 instead of 05/03/2024.
    if (separator)
        std::snprintf(text, sizeof text, "%02u%c%02u%c%04u", uint(first), separator, uint(second), separator,
                      uint(year));
    else
        std::snprintf(text, sizeof text, "%02u%02u%04u", uint(first), uint(second), uint(year));
    return QString::fromLatin1(text);
}

QString DateTime::displayDate(qlonglong dateTime)
{
    int first, second, year;
    ticksToDisplayDate(dateTime, first, second, year, dateFormatSetting());
    return formatDate(first, second, year, '/');
}

QString DateTime::displayDate(const boost::optional<qint64>& dateTime, bool noSeparator)
{
    if (!dateTime)
        return QString();
    int first, second, year;
    ticksToDisplayDate(*dateTime, first, second, year, dateFormatSetting());
    return formatDate(first, second, year, noSeparator ? '\0' : '/');
}

QString DateTime::displayDateTime(qlonglong dateTime, bool showTimeZone)
{
    QString zone;
    if (showTimeZone) {
        const qint64 shift = CoreContext::timeZoneShift();
        // The sign is written separately, because division and remainder of a negative shift would
        // each carry a minus of their own. A shift of -90 minutes gives -01:30.
        const qint64 magnitude = shift < 0 ? -shift : shift;
        char text[24];
        std::snprintf(text, sizeof text, "%c%02lld:%02lld", shift >= 0 ? '+' : '-', magnitude / 60,
                      magnitude % 60);
        zone = QString::fromLatin1(text);
        dateTime -= shift * QMIN1;
    }
    char time[FormatterBufferSize + 3];
    timeFormatter(dateTime, time, int(sizeof time), Qiv3Enum::TIME_PRECISION_SEC);
    return toText(time) + QLatin1Char('T') + displayDate(dateTime) + zone;
}

// --- Masks ---

namespace {

QString digitsToMask(QString text)
{
    // The masks are built from a formatted zero, in which every digit is a 0, so this replaces
    // them all. In a Qt input mask 9 stands for a required digit.
    return text.replace(QLatin1Char('0'), QLatin1Char('9'));
}

} // namespace

QString DateTime::getTimeMask(uint precision, const QString& maskChar, bool onlySeconds)
{
    // With one hidden digit and "_" as maskChar the result is "99:99:99.999;_"; Qt takes the
    // character after the semicolon to show empty positions.
    const QString zero = displayFormatted(0, precision, onlySeconds, false, 0, false, nullptr).trimmed();
    return digitsToMask(zero) + QLatin1Char(';') + maskChar;
}

QString DateTime::getCronoTimeMask(const QString& maskChar, uint precision)
{
    // 255 asks for the precision of the open race. It must be replaced before formatting, where
    // its low bits would hide every column.
    if (precision == 255)
        precision = runningRacePrecision();
    // The text is not trimmed, so the mask keeps the layout's columns, including the mark before
    // the hidden digits.
    const QString zero = displayFormatted(0, precision | Qiv3Enum::QFMT_CRONO, false, false, 0, false, nullptr);
    return digitsToMask(zero) + QLatin1Char(';') + maskChar;
}

QString DateTime::getPointMask(const QString& maskChar)
{
    // Four leading columns are blanked and then cut off by mid(4), which leaves four of the eight
    // seconds digits.
    const uint format = Utils::getPenaltyPrecision() | Qiv3Enum::QFMT_RUNNING | (4u << LeadingBlanksShift);
    QString mask = digitsToMask(displayFormatted(0, format, true, false, 0, false, nullptr).mid(4));
    // This must follow digitsToMask, or these zeros would become nines. In a Qt mask 0 is an
    // optional digit, so "   9.999" becomes "0009.999": one digit before the point is required,
    // three more may be typed.
    mask.replace(QLatin1Char(' '), QLatin1Char('0'));
    return mask.trimmed() + QLatin1Char(';') + maskChar;
}

QString DateTime::getDateMask(const QString& maskChar)
{
    const char separator = dateSeparatorOfFormat(dateFormatSetting());
    return QLatin1String("99") + QLatin1Char(separator) + QLatin1String("99") + QLatin1Char(separator)
           + QLatin1String("9999;") + maskChar;
}

} // namespace Kx::Qiv3::UI

#include "displayboard/boardtimetext.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "displayboard/boardtextfit.h"

#include <QByteArray>

namespace Kx::Qiv3::UI {

namespace {

constexpr int TimeBufferSize = 32;
constexpr uint MaxTrailingBlanks = 9;
constexpr char TimeTextBlank = char(0xFF);
// Where the formatter puts the hours', minutes' and seconds' separators.
constexpr int SeparatorColumns[] = {2, 5, 8};

// The fixed-width fonts space digits and separators alike; the others are
// proportional.
bool isProportionalFont(uint font)
{
    return font != 1 && font != 5 && font <= 6;
}

bool hasFormatFlag(uint format, uint flag)
{
    return (format & flag) != 0;
}

void markIfBlank(QByteArray& text, int column)
{
    if (column >= 0 && column < text.size() && text.at(column) == ' ')
        text[column] = TimeTextBlank;
}

// The separators that the formatter blanked show the board blank, so that
// the columns keep their places in a proportional font.
void markSeparators(QByteArray& text, uint format, bool onlySeconds)
{
    if (hasFormatFlag(format, Qiv3Enum::QLEFT_OVERWRITE)) {
        for (const int column : SeparatorColumns)
            markIfBlank(text, column);
    } else if (onlySeconds) {
        for (int column = 0; column < 2 && column < text.size(); ++column)
            text[column] = TimeTextBlank;
    } else {
        const int leading = int((format >> 8) & 0xF);
        for (const int column : SeparatorColumns) {
            if (column - leading >= 1)
                markIfBlank(text, column - leading);
        }
    }
}

// Reads and writes inside the text only.
QChar charAt(const QString& text, int i)
{
    return i >= 0 && i < text.size() ? text.at(i) : QChar();
}

void putAt(QString& text, int i, QChar c)
{
    if (i >= 0 && i < text.size())
        text[i] = c;
}

bool isSeparatorMark(QChar c)
{
    return c == QChar(uchar(TimeTextBlank)) || c == QLatin1Char(':');
}

bool isBlankOrMark(QChar c)
{
    return c == QLatin1Char(' ') || isSeparatorMark(c);
}

int firstSignificant(const QString& text)
{
    int i = 0;
    while (i < text.size() && isBlankOrMark(text.at(i)))
        ++i;
    return i;
}

// A separator mark where the sign goes turns into a blank column first.
void skipSeparatorMark(QString& text, int& n)
{
    if (isSeparatorMark(charAt(text, n))) {
        putAt(text, n, QChar(uchar(TimeTextBlank)));
        ++n;
    }
}

void blankSeparatorAt(QString& text, int i)
{
    if (charAt(text, i) == QLatin1Char(':'))
        putAt(text, i, QChar(uchar(TimeTextBlank)));
}

// Writes the sign character, and for a gap the gap's own sign after it (when
// fitting cut the formatter's off), in the blank columns in front of the
// first digit.
void placeSigns(QString& text, const BoardTimeText::Field& field)
{
    const bool isGap = hasFormatFlag(field.timeFormat, Qiv3Enum::QFMT_GAP);
    const bool isNegative = field.ticks && *field.ticks < 0;
    const bool formatterSigned = isNegative || (field.ticks && *field.ticks > 0 && isGap);
    if (!formatterSigned && field.sign == 0)
        return;
    char sign = field.sign;
    // The formatter wrote the time's own sign already.
    if (formatterSigned && (sign == '+' || sign == '-'))
        sign = 0;
    int extra = isGap && sign != 0 ? 1 : 0;

    const int first = firstSignificant(text);
    // The formatter signs a gap itself; a second sign in front of it would
    // show the time as "++3.45".
    const QChar firstShown = charAt(text, first);
    const bool showsOwnSign = firstShown == QLatin1Char('+') || firstShown == QLatin1Char('-');
    int n = first;
    if (n > 0)
        --n;
    while (n > 0) {
        const QChar c = charAt(text, n);
        if (isSeparatorMark(c)) {
            --n;
        } else if (c == QLatin1Char(' ') && extra > 0) {
            --extra;
            --n;
        } else {
            break;
        }
    }
    if (sign != 0) {
        skipSeparatorMark(text, n);
        putAt(text, n, QLatin1Char(sign));
        ++n;
        blankSeparatorAt(text, n);
    }
    if (isGap) {
        skipSeparatorMark(text, n);
        if (field.ticks && !showsOwnSign)
            putAt(text, n, isNegative ? QLatin1Char('-') : QLatin1Char('+'));
        blankSeparatorAt(text, n + 1);
    }
}

} // namespace

QString BoardTimeText::compose(const Field& field)
{
    char buffer[TimeBufferSize] = {};
    const char prefix = field.width == 0 ? field.sign : 0;
    const uint start = DateTime::timeFormatter(field.ticks, buffer, TimeBufferSize, field.timeFormat,
                                               field.onlySeconds, false, prefix, isProportionalFont(field.font),
                                               field.updateCheck);
    QByteArray bytes(buffer);
    bytes.append(QByteArray(int(qMin(field.trailingBlanks, MaxTrailingBlanks)), ' '));
    markSeparators(bytes, field.timeFormat, field.onlySeconds);
    QString text = QString::fromLatin1(bytes.mid(int(start)));
    if (field.width == 0)
        return text;
    int width = field.width;
    BoardTextFit::fitTextToWidth(field.boardType, text, width, field.font, true);
    placeSigns(text, field);
    return text;
}

} // namespace Kx::Qiv3::UI

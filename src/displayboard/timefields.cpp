// The time fields of the boards: how a time becomes the text of a field on
// the text boards, the graphic boards and the Quarn boards.
#include "displayboard/functiondisplayboard.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/boardfontmetrics.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardgeometry.h"
#include "race/runningrace.h"

#include <algorithm>
#include <cstring>

namespace Kx::Qiv3::UI {

namespace {

// The formatter's buffer of a field: the time and up to nine blanks.
constexpr int TimeFieldBufferSize = 24;
constexpr uint FieldMaxTrailingBlanks = 9;
// The time fields of a page line are nine characters wide.
constexpr uint TimeFieldLength = 9 * 256;
const char NineBlanksFormat[] = "%9s";

// The leading part of the full layout "hh:mm:ss.ffff" that a field of each
// precision shows, with the digits it hides; a field length drops as many
// leading characters as it is shorter than the layout.
constexpr uint WordTenThousandths = 0x0D00;
constexpr uint WordThousandths = 0x0C01;
constexpr uint WordHundredths = 0x0B02;
constexpr uint WordTenths = 0x0A03;
constexpr uint WordSeconds = 0x0905;
// A time of hundredths one column to the right of its blank.
constexpr uint WordHundredthsShifted = 0x0C02;
// Running times hide three digits, four without their decimal.
constexpr uint RunningHidden = 3;
constexpr uint RunningTenThousandths = 0x0D03;
constexpr uint RunningThousandths = 0x0C03;
constexpr uint RunningHundredths = 0x0B03;
constexpr uint RunningTenths = 0x0A03;
constexpr uint RunningHundredthsShifted = 0x0C03;

constexpr uint PrecisionTenThousandths = Qiv3Enum::TIME_PRECISION_DMIL;
constexpr uint PrecisionThousandths = Qiv3Enum::TIME_PRECISION_MIL;
constexpr uint PrecisionHundredths = Qiv3Enum::TIME_PRECISION_CEN;
constexpr uint PrecisionTenths = Qiv3Enum::TIME_PRECISION_DEC;
constexpr uint PrecisionSeconds = Qiv3Enum::TIME_PRECISION_SEC;

// Font 2 draws whole seconds 4 pixels further left.
constexpr uint SecondsShiftFont = 2;
constexpr int SecondsShiftPixels = 4;
constexpr uint TimeLineFont = 4;
constexpr int NarrowFieldWidth = 90;
constexpr int WideFieldWidth = 180;
constexpr int TimeLineRowHeight = BoardGeometry::GridRowHeight;

// The Quarn boards: one line of 16 pixels per address on the LED board.
constexpr int LedLineHeight = BoardGeometry::LedLineHeight;
constexpr int LedLineWidth = BoardGeometry::LedLineWidth;
constexpr uint LedClearOperation = 0x80;
constexpr uint LedFont = 3;
constexpr uint LedLastColumn = 12;
constexpr uint LedMaxNumber = 999;
constexpr char LedBlank = char(0xFF);
constexpr char LedColon = char(0xFE);
constexpr char LedPoint = char(BoardFontMetrics::kBoardDot);

bool isTimeFieldPrecision(uint precision)
{
    return precision <= PrecisionTenths || precision == PrecisionSeconds;
}

uint lengthOr(const boost::optional<uint>& length, uint withLength, uint without)
{
    return length ? withLength - *length : without;
}

bool isPositiveTime(const boost::optional<qint64>& ticks)
{
    return ticks && *ticks >= 0;
}

// Keeps the field's width and puts its visible part in the middle.
void centreFieldText(QByteArray& text)
{
    const int width = text.size();
    int leading = 0;
    while (leading < width && text.at(leading) == ' ')
        ++leading;
    int trailing = 0;
    while (trailing < width - leading && text.at(width - 1 - trailing) == ' ')
        ++trailing;
    const int visible = width - leading - trailing;
    if (visible <= 0)
        return;
    QByteArray centred(width, ' ');
    centred.replace((leading + trailing) / 2, visible, text.mid(leading, visible));
    text = centred;
}

void blankLeadingColumn(char* text, uint column)
{
    text[column] = text[column] == ':' ? LedBlank : ' ';
}

// The hours and minutes the line leaves out, and the leading zeros of what
// it shows.
void blankLedStart(char* text, uint count, uint limit)
{
    uint column = 0;
    for (; column < count; ++column)
        blankLeadingColumn(text, column);
    for (; column < limit && (text[column] == '0' || text[column] == ':'); ++column)
        blankLeadingColumn(text, column);
}

// The boards' own characters for the separators; after the point the
// decimals beyond the one kept go when the line is cut there.
void markLedSeparators(char* text, uint count, bool cutAfterPoint, uint noDecimal)
{
    const uint length = uint(std::strlen(text));
    for (uint column = count; column <= LedLastColumn && column < length; ++column) {
        if (text[column] == ':') {
            text[column] = LedColon;
        } else if (text[column] == '.') {
            text[column] = LedPoint;
            if (cutAfterPoint) {
                const uint kept = noDecimal == 0 ? 1 : 0;
                for (uint after = column + 1 + kept; after < length; ++after)
                    text[after] = ' ';
            }
            return;
        }
    }
}

// The marker takes the first blank left of the time's last character.
void placeLedMarker(char* text, uint count, char marker)
{
    const int length = int(std::strlen(text));
    int column = std::min(int(LedLastColumn), length - 1);
    while (column >= int(count) && text[column] == ' ')
        --column;
    while (column >= int(count) && text[column] != ' ')
        --column;
    if (column >= int(count))
        text[column] = marker;
}

// The number part of the line: three characters wide, "---" for a number
// that would push the time out of its place.
QByteArray ledNumberText(uint number)
{
    if (number > LedMaxNumber)
        return QByteArrayLiteral("---");
    return QByteArray::number(number).leftJustified(3, ' ');
}

} // namespace

char FunctionDisplayboard::signChar(qint64 value)
{
    if (value > 0)
        return '+';
    if (value < 0)
        return '-';
    return '\0';
}

bool FunctionDisplayboard::isOnlySecondsField(const boost::optional<bool>& onlySeconds) const
{
    if (onlySeconds)
        return *onlySeconds;
    const RunningRace* running = race();
    return running && running->isOnlySeconds();
}

char FunctionDisplayboard::penaltyPrefix()
{
    // A field holds bytes: a translation that is not one byte long gives
    // the first byte of its UTF-8 form.
    const QByteArray letter = tr("P", "Penalty").toUtf8();
    return letter.isEmpty() ? '\0' : letter.at(0);
}

uint FunctionDisplayboard::fieldPrecision(uint precision) const
{
    return raceProgramType() == RaceParameters::PcOnlineProgram ? PrecisionSeconds : precision;
}

uint FunctionDisplayboard::runningNoDecimal() const
{
    return isRunningTimeWithDecimal() && serialSpeed() != SerialEnum::SER_SPEED_1200 ? 0 : 1;
}

void FunctionDisplayboard::writeBlankTextField(int position)
{
    tab_printf(position, NineBlanksFormat, "");
}

boost::optional<uint> FunctionDisplayboard::graphicFieldPrecision(uint boardType, int& x, int y, uint operation,
                                                                 uint font, uint precision,
                                                                 const boost::optional<bool>& onlySeconds)
{
    if (isOnlySecondsField(onlySeconds) && font == SecondsShiftFont)
        x -= SecondsShiftPixels;
    const uint shown = fieldPrecision(precision);
    if (isTimeFieldPrecision(shown))
        return shown;
    tab_g_printf_px(int(boardType), x, y, operation, font, NineBlanksFormat, "");
    return boost::none;
}

void FunctionDisplayboard::tab_time(int position, uint timeFormat, uint trailingBlanks,
                                    const boost::optional<qint64>& ticks, char* updateCheck, char prefix,
                                    const boost::optional<bool>& onlySeconds, bool centre)
{
    char buffer[TimeFieldBufferSize] = {};
    const uint start = DateTime::timeFormatter(ticks, buffer, TimeFieldBufferSize, timeFormat,
                                               isOnlySecondsField(onlySeconds), isTimeWithoutPoint(), prefix, false,
                                               updateCheck);
    const size_t length = std::strlen(buffer);
    QByteArray text(buffer + std::min(size_t(start), length));
    text.append(int(std::min(trailingBlanks, FieldMaxTrailingBlanks)), ' ');
    if (centre)
        centreFieldText(text);
    QByteArray frame = BoardFrames::textHeader(position, BoardFrames::TextKind);
    sendBoardFrame(frame, text.size(), text.constData(), true);
}

void FunctionDisplayboard::writeTextField(int position, const boost::optional<qint64>& ticks,
                                          const boost::optional<uint>& length, uint precision, char prefix,
                                          const boost::optional<bool>& onlySeconds,
                                          const boost::optional<uint>& mode, bool centre)
{
    const uint flags = mode ? *mode : visualizationMode();
    const auto show = [&](int at, uint word) {
        tab_time(at, word | flags, 0, ticks, nullptr, prefix, onlySeconds, centre);
    };
    const auto showShifted = [&](uint word) {
        tab_printf(position, " ");
        show(position + 1, word);
    };
    switch (fieldPrecision(precision)) {
    case PrecisionTenThousandths:
        show(position, lengthOr(length, WordTenThousandths, WordTenThousandths & 0xFF));
        break;
    case PrecisionThousandths:
        show(position, lengthOr(length, WordThousandths, WordThousandths & 0xFF));
        break;
    case PrecisionTenths:
        show(position, lengthOr(length, WordTenths, WordTenths & 0xFF));
        break;
    case PrecisionHundredths:
        // A time that may grow a sign keeps a column for it.
        if (!isOnlySecondsField(onlySeconds) && length && isPositiveTime(ticks))
            showShifted(WordHundredthsShifted - *length);
        else
            show(position, lengthOr(length, WordHundredths, WordHundredths & 0xFF));
        break;
    case PrecisionSeconds:
        if (isTimeWithoutPoint() || !length)
            show(position, lengthOr(length, WordSeconds, WordSeconds & 0xFF));
        else
            showShifted(WordSeconds - *length);
        break;
    default:
        writeBlankTextField(position);
        break;
    }
}

void FunctionDisplayboard::writeTextRunningField(int position, const boost::optional<qint64>& ticks,
                                                 const boost::optional<uint>& length, uint precision, char prefix,
                                                 const boost::optional<bool>& onlySeconds)
{
    const uint n = runningNoDecimal();
    const uint flags = visualizationMode();
    // The blanks after the time keep the field as wide as a full time of
    // the precision.
    const auto show = [&](int at, uint word, uint trailingBlanks) {
        tab_time(at, word | flags, trailingBlanks, ticks, nullptr, prefix, onlySeconds, false);
    };
    const uint hidden = RunningHidden + n;
    switch (fieldPrecision(precision)) {
    case PrecisionTenThousandths:
        show(position, lengthOr(length, RunningTenThousandths + n, hidden), 3 + n);
        break;
    case PrecisionThousandths:
        show(position, lengthOr(length, RunningThousandths + n, hidden), 2 + n);
        break;
    case PrecisionHundredths:
        if (!isOnlySecondsField(onlySeconds) && length && isPositiveTime(ticks))
            show(position + 1, RunningHundredthsShifted + n - *length, 1 + n);
        else
            show(position, lengthOr(length, RunningHundredths + n, hidden), 1 + n);
        break;
    case PrecisionTenths:
        show(position, lengthOr(length, RunningTenths + n, hidden), n);
        break;
    case PrecisionSeconds:
        show(length && !isTimeWithoutPoint() ? position + 1 : position,
             lengthOr(length, WordSeconds, WordSeconds & 0xFF), 0);
        break;
    default:
        writeBlankTextField(position);
        break;
    }
}

void FunctionDisplayboard::writeField(uint boardType, int x, int y, uint operation, uint precision, uint font,
                                      int width, const boost::optional<qint64>& ticks, char sign,
                                      const boost::optional<bool>& onlySeconds)
{
    if (BoardGeometry::isPixelBoard(int(boardType)))
        gridToPixel(x, y);
    writeFieldPx(boardType, x, y, operation, precision, font, width, ticks, sign, onlySeconds);
}

void FunctionDisplayboard::writeFieldPx(uint boardType, int x, int y, uint operation, uint precision, uint font,
                                        int width, const boost::optional<qint64>& ticks, char sign,
                                        const boost::optional<bool>& onlySeconds)
{
    const boost::optional<uint> shown = graphicFieldPrecision(boardType, x, y, operation, font, precision,
                                                              onlySeconds);
    if (!shown)
        return;
    tab_g_time_px(int(boardType), x, y, operation, font, width, visualizationMode() | *shown, 0, ticks, nullptr, sign,
                  onlySeconds);
}

void FunctionDisplayboard::writeRunningField(uint boardType, int x, int y, uint operation, uint precision,
                                             uint font, int width, const boost::optional<qint64>& ticks, char sign,
                                             const boost::optional<bool>& onlySeconds)
{
    if (BoardGeometry::isPixelBoard(int(boardType)))
        gridToPixel(x, y);
    writeRunningFieldPx(boardType, x, y, operation, precision, font, width, ticks, sign, onlySeconds);
}

void FunctionDisplayboard::writeRunningFieldPx(uint boardType, int x, int y, uint operation, uint precision,
                                               uint font, int width, const boost::optional<qint64>& ticks,
                                               char sign, const boost::optional<bool>& onlySeconds)
{
    const boost::optional<uint> shown = graphicFieldPrecision(boardType, x, y, operation, font, precision,
                                                              onlySeconds);
    if (!shown)
        return;
    const uint n = runningNoDecimal();
    // Tenths hide no more than the three digits after them; the blanks
    // after the time keep the width of a full time of the precision.
    const bool isSeconds = *shown == PrecisionSeconds;
    const uint word = isSeconds ? PrecisionSeconds : RunningHidden + n;
    const uint trailingBlanks = isSeconds ? 0 : PrecisionTenths - *shown + n;
    tab_g_time_px(int(boardType), x, y, operation, font, width, visualizationMode() | word, trailingBlanks, ticks,
                  nullptr, sign, onlySeconds);
}

void FunctionDisplayboard::writeTimeField(const TimeLine& line)
{
    const char sign = line.sign ? signChar(line.ticks) : '\0';
    switch (line.boardType) {
    case DisplayboardCommand::PANNERO_TEXT_BOARD: {
        const int position = int(line.row * 256);
        const bool onlySeconds = isOnlySecondsField(boost::none);
        if (line.running)
            writeTextRunningField(position, line.ticks, TimeFieldLength, line.precision, sign, onlySeconds);
        else
            writeTextField(position, line.ticks, TimeFieldLength, line.precision, sign, onlySeconds);
        break;
    }
    case DisplayboardCommand::PELORA_BOARD:
    case DisplayboardCommand::ZINTEL_BOARD: {
        int width = 0;
        if (line.fontKind == 1)
            width = NarrowFieldWidth;
        else if (line.fontKind == 2)
            width = WideFieldWidth;
        else
            return;
        const int y = int(line.row) * TimeLineRowHeight;
        if (line.running)
            writeRunningField(line.boardType, 0, y, 0, line.precision, TimeLineFont, width, line.ticks, sign,
                              boost::none);
        else
            writeField(line.boardType, 0, y, 0, line.precision, TimeLineFont, width, line.ticks, sign, boost::none);
        break;
    }
    case DisplayboardCommand::ALGE_BOARD:
        // The line boards of other makers take the time in their own line.
    default:
        break;
    }
}

QByteArray FunctionDisplayboard::ledTimeText(const boost::optional<qint64>& ticks, uint precision, bool onlySeconds,
                                             bool cutAfterPoint, char marker) const
{
    const uint count = precision <= 6 ? 6 - precision : 0;
    const uint form = !onlySeconds && marker == '\0' ? uint(Qiv3Enum::QFMT_CRONO) : uint(Qiv3Enum::QFMT_RUNNING);
    char buffer[TimeFieldBufferSize] = {};
    DateTime::timeFormatter(ticks, buffer, TimeFieldBufferSize, precision | form | Qiv3Enum::QRIGHT_OVERWRITE,
                            onlySeconds);
    if (std::strlen(buffer) <= count)
        return QByteArray();
    uint limit = 7;
    if (onlySeconds) {
        buffer[count] = LedBlank;
        if (precision == PrecisionSeconds)
            buffer[count + 1] = LedBlank;
        limit = 8;
    } else if (precision == PrecisionTenThousandths || precision == PrecisionThousandths) {
        buffer[count] = LedBlank;
    }
    blankLedStart(buffer, count, limit);
    markLedSeparators(buffer, count, cutAfterPoint, runningNoDecimal());
    if (marker != '\0' && !cutAfterPoint)
        placeLedMarker(buffer, count, marker);
    return QByteArray(buffer + count);
}

void FunctionDisplayboard::formatLedTime(uint boardType, uint address, const boost::optional<qint64>& ticks,
                                         uint number, uint precision, bool onlySeconds, bool cutAfterPoint,
                                         char marker)
{
    const bool isLedBoard = boardType == DisplayboardCommand::QUARN_LED_BOARD;
    if (!ticks) {
        endChannelHold();
        if (isLedBoard)
            tab_g_resetrect_px(int(boardType), 0, int(address) * LedLineHeight, LedLineWidth, LedLineHeight,
                               LedClearOperation);
        else
            writeBlankTextField(int(address * 256));
        return;
    }
    const QByteArray time = ledTimeText(ticks, fieldPrecision(precision), onlySeconds, cutAfterPoint, marker);
    // The text between the number and the time, in the boards' 8-bit
    // encoding (0xFF is their blank).
    QByteArray line = ledNumberText(number);
    if (marker != '\0')
        line.append(LedBlank);
    else if (isLedBoard)
        line.append(' ').append(LedBlank);
    else
        line.append(LedBlank).append(LedBlank);
    line.append(time);
    // The writers expand "%s" from UTF-8 and send it in the boards' 8-bit
    // encoding again.
    const QByteArray utf8 = QString::fromLatin1(line).toUtf8();
    if (isLedBoard)
        tab_g_printf_px(int(boardType), 0, int(address) * LedLineHeight, 0, LedFont, "%s", utf8.constData());
    else
        tab_printf(int(address * 256), "%s", utf8.constData());
}

} // namespace Kx::Qiv3::UI

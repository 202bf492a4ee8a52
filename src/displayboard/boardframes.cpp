/*
 * Builds the byte frames sent to the boards and turns such frames back into text lines for the
 * emulator. A builder starts with a header, whose layout fixes the offsets the reader uses, and
 * appends its payload. Graphic commands come back open and need closeFrame before they are
 * complete, while a UTF-16 line already carries its own end and check. Reading tests the frame
 * shapes one after the other, and both readers decode their text through readText. Nothing is kept
 * between calls.
 */
#include "displayboard/boardframes.h"

#include <QImage>
#include <QTextCodec>

#include <cstring>

namespace Kx::Qiv3::UI {

namespace {

constexpr char Tab = 0x09;
// A Unicode line closes with '$' and two ETX before its check.
const QByteArray UnicodeLineEnd("$\x03\x03", 3);
const QByteArray StartClockPrefix("$CST>");
const QByteArray VendorRacePrefix("\x01\x13R F$\x02\x10", 8);
const QByteArray VendorNamePrefix("\x01\x13N F$\x02\x10", 8);

uint byteSum(const QByteArray& bytes)
{
    uint sum = 0;
    for (const char byte : bytes)
        sum += uchar(byte);
    return sum;
}

// The mask makes the width of the sum irrelevant: a sum of 303 gives 47, the same as its low byte
// would.
char sevenBitCheck(uint sum)
{
    return char(sum & 0x7F);
}

// The bytes of [from, to) that lie inside the frame; none when the frame is
// too short to hold any.
QByteArray bytesBetween(const QByteArray& frame, int from, int to)
{
    to = qMin(to, frame.size());
    // A negative end, as from size - 3 on a two-byte frame, also gives an empty result here.
    return to > from ? frame.mid(from, to - from) : QByteArray();
}

// The byte is not checked for being a digit, so '<' reads as 12; a byte past the end counts as 0.
int digitAt(const QByteArray& frame, int index)
{
    return index < frame.size() ? uchar(frame.at(index)) - '0' : 0;
}

// Low byte first, so 300 goes out as 0x2C 0x01; only the low 16 bits of the value are kept.
void appendWord(QByteArray& frame, int value)
{
    frame.append(char(value & 0xFF));
    frame.append(char((value >> 8) & 0xFF));
}

// ESC, the graphic mark, the command's letter, the position and the
// operation.
QByteArray graphicHeader(char kind, int x, int y, uint operation)
{
    QByteArray header;
    header.append(BoardFrames::Escape);
    header.append(char(BoardFrames::GraphicMark));
    header.append(kind);
    appendWord(header, x);
    appendWord(header, y);
    header.append(char(operation & 0xFF));
    return header;
}

// The header of the commands that cover a rectangle: a zero after the
// operation, then its width and height.
QByteArray rectangleHeader(char kind, int x, int y, int width, int height, uint operation)
{
    QByteArray header = graphicHeader(kind, x, y, operation);
    header.append('\0');
    appendWord(header, width);
    appendWord(header, height);
    return header;
}

// High byte first, the opposite of appendWord; a character outside the basic plane goes out as its
// two surrogates.
void appendUtf16(QByteArray& frame, const QString& text)
{
    for (const QChar unit : text) {
        frame.append(char(unit.unicode() >> 8));
        frame.append(char(unit.unicode() & 0xFF));
    }
}

bool isLit(const QImage& image, int column, int row)
{
    // The bounds test comes first because a command's rectangle may be larger than its image; the
    // rest is sent unlit.
    return image.valid(column, row) && (image.pixel(column, row) & 0xFF) != 0;
}

// Bits below the last row stay 0: with a height of 12, the byte that starts at row 8 fills only
// bits 0 to 3.
char columnByte(const QImage& image, int column, int firstRow, int height)
{
    uchar byte = 0;
    for (int bit = 0; bit < 8 && firstRow + bit < height; ++bit) {
        if (isLit(image, column, firstRow + bit))
            byte |= uchar(1U << bit);
    }
    return char(byte);
}

} // namespace

char BoardFrames::checkByte(const QByteArray& frame)
{
    return sevenBitCheck(byteSum(frame) + uchar(EndOfText));
}

void BoardFrames::closeFrame(QByteArray& frame)
{
    // The check is taken before ETX is appended, since checkByte already adds the ETX; the other
    // order would count it twice.
    const char check = checkByte(frame);
    frame.append(EndOfText);
    frame.append(check);
}

char BoardFrames::addressCharacter(int address)
{
    // AllBoards has to be tested before the mask, which would turn 0xFF into 15 and so into 'P'.
    // Address 17 wraps to 'B'.
    return address == AllBoards ? ' ' : char('A' + (address & (AddressCount - 1)));
}

// Position 549 is address 2 and column 37, giving ESC, 'C', the kind, '3', '7'. From column 100
// the tens no longer fit a digit: 120 is sent as '<' and '0', which emulatorLine reads back as
// 120.
QByteArray BoardFrames::textHeader(int position, char kind)
{
    const int address = (position >> 8) & 0xFF;
    const int column = position & 0xFF;
    QByteArray header;
    header.append(Escape);
    header.append(addressCharacter(address));
    header.append(kind);
    header.append(char('0' + column / 10));
    header.append(char('0' + column % 10));
    return header;
}

bool BoardFrames::expandsFormat(const char* format)
{
    // The format is decoded as UTF-8, so 'ÿ' is found as its two-byte sequence, not as a raw 0xFF
    // byte. A lone "%%" also counts, as it must be reduced to one '%'.
    return format
           && (std::strchr(format, '%') != nullptr || QString::fromUtf8(format).contains(QChar(BoardBlank)));
}

QByteArray BoardFrames::lineText(const char* format, va_list arguments)
{
    if (!format)
        return QByteArray();
    if (!expandsFormat(format))
        return QByteArray(format);
    // This consumes the arguments; the caller must not read them again without restarting the
    // list.
    return QString::vasprintf(format, arguments).toLatin1();
}

QByteArray BoardFrames::unicodeLine(int position, const QString& text)
{
    QByteArray frame = textHeader(position, UnicodeKind);
    appendUtf16(frame, text);
    // closeFrame does not fit here: it would add a third ETX. The check covers the '$' and both
    // ETX.
    const uint sum = byteSum(frame) + byteSum(UnicodeLineEnd);
    frame.append(UnicodeLineEnd);
    frame.append(sevenBitCheck(sum));
    return frame;
}

QByteArray BoardFrames::ledParameters(uint row, uint column, uint directionUp)
{
    // Row 7, column 3 and direction 1 give "0731"; row 16 gives "00" in the first two places.
    return QString::asprintf("%02u%u%i", row < 16 ? row : 0, column < 5 ? column : 0, directionUp == 1 ? 1 : 0)
        .toLatin1();
}

QByteArray BoardFrames::clearRectangle(int x, int y, int width, int height, uint operation)
{
    return rectangleHeader(ClearKind, x, y, width, height, operation);
}

QByteArray BoardFrames::drawText(int x, int y, uint operation, uint font, const QString& text, bool isUnicode)
{
    QByteArray frame = graphicHeader(isUnicode ? UnicodeKind : TextKind, x, y, operation);
    frame.append(char(font & 0xFF));
    if (isUnicode)
        appendUtf16(frame, text);
    else
        frame.append(text.toLatin1());
    return frame;
}

QByteArray BoardFrames::image(int x, int y, int width, int height, uint operation, const QImage& image)
{
    QByteArray frame = rectangleHeader(ImageKind, x, y, width, height, operation);
    // Rounded up to whole bytes: a height of 12 takes 2 bytes per column.
    const int bytesPerColumn = (height + 7) / 8;
    // The two extra bytes leave room for the ETX and check that closeFrame appends.
    frame.reserve(frame.size() + width * bytesPerColumn + 2);
    for (int column = 0; column < width; ++column) {
        for (int j = 0; j < bytesPerColumn; ++j)
            frame.append(columnByte(image, column, 8 * j, height));
    }
    return frame;
}

boost::optional<BoardFrames::EmulatorLine> BoardFrames::emulatorLine(const QByteArray& frame, FeedShapes shapes)
{
    const int size = frame.size();
    if (size >= 2 && frame.at(0) == Escape && uchar(frame.at(1)) != GraphicMark) {
        const int x = 10 * digitAt(frame, 3) + digitAt(frame, 4);
        // The text starts after the five header bytes and stops before ETX and the check. The
        // blank that addresses every board comes out as address 32 - 65 = -33.
        return EmulatorLine{uchar(frame.at(1)) - 'A', x, readText(bytesBetween(frame, 5, size - 2))};
    }
    if (size >= 2 && frame.at(0) == Tab && frame.at(1) == Escape)
        return EmulatorLine{0, 0, readText(bytesBetween(frame, 2, size - 3))};
    if (shapes == FeedShapes::TextLines)
        return boost::none;
    if (size >= 16 && frame.startsWith(StartClockPrefix))
        return EmulatorLine{0, 0, readText(frame.mid(8, 6))};
    // The prefix only promises nine bytes: the text is what of its twelve
    // bytes the frame holds.
    if (size >= 9 && (frame.startsWith(VendorRacePrefix) || frame.startsWith(VendorNamePrefix)))
        return EmulatorLine{0, 0, readText(bytesBetween(frame, 12, 24))};
    return boost::none;
}

namespace {

constexpr char CarriageReturn = '\r';
// These lengths include the first byte and the closing carriage return.
constexpr int AlgeShortLine = 20;
constexpr int AlgeRankLine = 22;
constexpr int AlgeLine = 24;
constexpr char AlgeClearAll = 'L';
constexpr int AlgeClearWidth = 21;
const QByteArray SwimmingLinePrefix("\x01\x14", 2);
constexpr char SwimmingLineEnd = 0x04;
constexpr char SwimmingLineFeed = 0x0A;
constexpr int SwimmingTextStart = 7;
const QByteArray SwimmingFieldMark(" \x02", 2);

bool endsWithCarriageReturn(const QByteArray& line)
{
    return line.endsWith(CarriageReturn);
}

QVector<BoardFrames::EmulatorLine> algeEmulatorLines(const QByteArray& line)
{
    const int size = line.size();
    const char first = line.at(0);
    QByteArray text = line.mid(1, size - 2);
    if (size == AlgeLine) {
        // In this length 'A' is address 1, while the shorter lines below count 'A' as 0.
        if (first >= 'A' && first <= 'Z')
            return {{first - 0x40, 0, BoardFrames::readText(text)}};
        text = line.left(size - 1);
        text[3] = ' ';
        return {{0, 0, BoardFrames::readText(text)}};
    }
    // Tested before the address is taken, as 'L' would otherwise be address 11. In a 24-byte line
    // 'L' has already been read as address 12.
    if (first == AlgeClearAll)
        return QVector<BoardFrames::EmulatorLine>(BoardFrames::AddressCount,
                                                  {0, 0, QString(AlgeClearWidth, QLatin1Char(' '))});
    // Pads the 18 characters to the 20 of the longer rank line.
    if (size == AlgeShortLine)
        text.append("  ");
    return {{first - 'A', 0, BoardFrames::readText(text)}};
}

QVector<BoardFrames::EmulatorLine> swimmingEmulatorLines(const QByteArray& line)
{
    if (!line.startsWith(SwimmingLinePrefix) || !line.endsWith(SwimmingLineEnd))
        return {};
    QByteArray text = line.mid(SwimmingTextStart);
    // The line feeds carry the address, two of them meaning address 2, so they are counted before
    // they are removed.
    const int address = text.count(SwimmingLineFeed);
    text.replace(SwimmingLineFeed, QByteArray());
    text.replace(SwimmingLineEnd, QByteArray());
    text.replace(SwimmingFieldMark, QByteArray());
    return {{address, 0, BoardFrames::readText(text)}};
}

} // namespace

QVector<BoardFrames::EmulatorLine> BoardFrames::vendorEmulatorLines(const QByteArray& line)
{
    const int size = line.size();
    // Length alone does not decide: a 24-byte swimming line ends in 0x04 and still goes to the
    // other reader, which returns nothing for a line it does not recognise.
    const bool algeShape = (size == AlgeShortLine || size == AlgeRankLine || size == AlgeLine)
                           && endsWithCarriageReturn(line);
    return algeShape ? algeEmulatorLines(line) : swimmingEmulatorLines(line);
}

QString BoardFrames::readText(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    // MIB 106 is UTF-8. Remaining characters mean a sequence cut off at the end, as with a single
    // 0xE9, which is then read as 'é' in Latin-1. A board blank 0xFF is never valid UTF-8 and
    // forces the same fallback for the whole text.
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    return QString::fromLatin1(bytes);
}

} // namespace Kx::Qiv3::UI

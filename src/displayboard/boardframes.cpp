#include "displayboard/boardframes.h"

#include <QTextCodec>

#include <cstring>

namespace Kx::Qiv3::UI {

namespace {

constexpr uchar GraphicFrameMark = 0x40;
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

char sevenBitCheck(uint sum)
{
    return char(sum & 0x7F);
}

// The bytes of [from, to) that lie inside the frame; none when the frame is
// too short to hold any.
QByteArray bytesBetween(const QByteArray& frame, int from, int to)
{
    to = qMin(to, frame.size());
    return to > from ? frame.mid(from, to - from) : QByteArray();
}

int digitAt(const QByteArray& frame, int index)
{
    return index < frame.size() ? uchar(frame.at(index)) - '0' : 0;
}

} // namespace

char BoardFrames::checkByte(const QByteArray& frame)
{
    return sevenBitCheck(byteSum(frame) + uchar(EndOfText));
}

void BoardFrames::closeFrame(QByteArray& frame)
{
    const char check = checkByte(frame);
    frame.append(EndOfText);
    frame.append(check);
}

char BoardFrames::addressCharacter(int address)
{
    return address == AllBoards ? ' ' : char('A' + (address & (AddressCount - 1)));
}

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

QByteArray BoardFrames::lineText(const char* format, va_list arguments)
{
    if (!format)
        return QByteArray();
    const bool expands =
        std::strchr(format, '%') != nullptr || QString::fromUtf8(format).contains(QChar(BoardBlank));
    if (!expands)
        return QByteArray(format);
    return QString::vasprintf(format, arguments).toLatin1();
}

QByteArray BoardFrames::unicodeLine(int position, const QString& text)
{
    QByteArray frame = textHeader(position, UnicodeKind);
    for (const QChar unit : text) {
        frame.append(char(unit.unicode() >> 8));
        frame.append(char(unit.unicode() & 0xFF));
    }
    const uint sum = byteSum(frame) + byteSum(UnicodeLineEnd);
    frame.append(UnicodeLineEnd);
    frame.append(sevenBitCheck(sum));
    return frame;
}

QByteArray BoardFrames::ledParameters(uint row, uint column, uint directionUp)
{
    return QString::asprintf("%02u%u%i", row < 16 ? row : 0, column < 5 ? column : 0, directionUp == 1 ? 1 : 0)
        .toLatin1();
}

boost::optional<BoardFrames::EmulatorLine> BoardFrames::emulatorLine(const QByteArray& frame, FeedShapes shapes)
{
    const int size = frame.size();
    if (size >= 2 && frame.at(0) == Escape && uchar(frame.at(1)) != GraphicFrameMark) {
        const int x = 10 * digitAt(frame, 3) + digitAt(frame, 4);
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

QString BoardFrames::readText(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    return QString::fromLatin1(bytes);
}

} // namespace Kx::Qiv3::UI

#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

class QImage;

#include <boost/optional.hpp>

#include <cstdarg>

namespace Kx::Qiv3::UI {

// The bytes of the board protocol. A frame starts with ESC and an address
// character and ends with ETX and a 7-bit check byte; a text line carries the
// board address and the column its text starts at. The emulator windows are
// fed by reading the frames back.
class BoardFrames
{
public:
    static constexpr char Escape = 0x1B;
    static constexpr char EndOfText = 0x03;
    // The address of a text line for every board at once.
    static constexpr int AllBoards = 0xFF;
    // The text boards' addresses run from 0 to 15.
    static constexpr int AddressCount = 16;
    // A text position: the board address times 256 plus the column.
    static constexpr int TextLineWidth = 256;
    static constexpr int textPosition(uint address, uint column)
    {
        return int(address) * TextLineWidth + int(column);
    }
    // The byte the boards show as a blank: 'ÿ' in their 8-bit encoding.
    static constexpr uchar BoardBlank = 0xFF;
    // The kinds of text line: 8-bit text and UTF-16 text.
    static constexpr char TextKind = 'S';
    static constexpr char UnicodeKind = 'H';
    // The graphic commands of the pixel boards: after ESC their second byte
    // is this mark instead of an address character, and their letter says
    // what they do.
    static constexpr uchar GraphicMark = 0x40;
    static constexpr char ClearKind = 'Q';
    static constexpr char ImageKind = 'I';

    // The check of a frame: the 8-bit sum of its bytes and of the ETX that
    // follows them, kept to 7 bits.
    static char checkByte(const QByteArray& frame);
    // Appends ETX and the check byte.
    static void closeFrame(QByteArray& frame);

    // A blank for every board, 'A' to 'P' for the sixteen addresses (only
    // the low four bits of the address count).
    static char addressCharacter(int address);
    // ESC, the address character, the kind and the start column as two
    // digits, from a text position (address * 256 + column).
    static QByteArray textHeader(int position, char kind);
    // The text of a text line: a format with a conversion or the board
    // blank 'ÿ' is expanded and sent in the boards' 8-bit encoding, where
    // 'ÿ' is the byte 0xFF; any other format goes out as its bytes are.
    static QByteArray lineText(const char* format, va_list arguments);
    // Whether a format is expanded: it holds a conversion or the board
    // blank.
    static bool expandsFormat(const char* format);
    // A whole UTF-16 text line, closed by '$', two ETX and its own check.
    static QByteArray unicodeLine(int position, const QString& text);
    // The parameters of an LED board's automatic configuration: two digits
    // of row (0 to 15), one of column (0 to 4) and the direction (0 or 1);
    // a value out of range is sent as 0.
    static QByteArray ledParameters(uint row, uint column, uint directionUp);

    // The graphic commands, without ETX and the check (the sender adds
    // them). Coordinates and sizes are pixels, each sent as two bytes, low
    // byte first.
    // Clears a rectangle.
    static QByteArray clearRectangle(int x, int y, int width, int height, uint operation);
    // Draws a text in a board font from its top left corner: 8-bit text,
    // or UTF-16 text (high byte first) in the board's Unicode font.
    static QByteArray drawText(int x, int y, uint operation, uint font, const QString& text, bool isUnicode);
    // Sends a one-bit image column by column, ceil(height / 8) bytes per
    // column; bit b of a column's byte j is row 8j + b, so the least
    // significant bit is the top row of its group. A pixel counts as lit
    // when the low byte of its colour is not 0.
    static QByteArray image(int x, int y, int width, int height, uint operation, const QImage& image);

    // What the text emulator shows of a frame: a line of text for an
    // address and a column.
    struct EmulatorLine
    {
        int address = 0;
        int x = 0;
        QString text;
    };
    // Raw frames feed only the text-line shapes; the other senders feed the
    // start clock's shapes too.
    enum class FeedShapes { TextLines, All };
    static boost::optional<EmulatorLine> emulatorLine(const QByteArray& frame, FeedShapes shapes);
    // What the text emulator shows of another maker's line, by its length,
    // first byte and end: the ALGE lines, the swimming boards' lines, or
    // nothing. The ALGE board's clear line blanks the emulator.
    static QVector<EmulatorLine> vendorEmulatorLines(const QByteArray& line);
    // Frame bytes as text: UTF-8 when they are valid UTF-8, otherwise the
    // boards' 8-bit encoding, which the expanded texts are sent in.
    static QString readText(const QByteArray& bytes);
};

} // namespace Kx::Qiv3::UI

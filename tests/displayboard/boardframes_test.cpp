// Reading frames back for the text emulator: which shapes feed it, what
// address, column and text they give, and that no frame is read past its
// end.
#include "displayboard/boardframes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kx::Qiv3::UI::BoardFrames;
using Shapes = BoardFrames::FeedShapes;

// The bytes of a literal, zeros included.
template <size_t N>
QByteArray bytes(const char (&text)[N])
{
    // The explicit length keeps embedded zeros and drops only the terminator the compiler appends:
    // bytes("\x1B") has N = 2 and gives one byte.
    return QByteArray(text, int(N - 1));
}

// One frame and the line expected from it. Address, column and text are compared only when fed is
// true, so the rows that feed nothing carry placeholders there.
struct FeedCase
{
    const char* name;
    QByteArray frame;
    // The shapes the reader may accept. The same start clock status gives a line under All and
    // none under TextLines.
    Shapes shapes;
    bool fed;
    int address;
    int x;
    QString text;
};

TEST(BoardFramesFeed, EachShapeGivesItsLineAndNothingOutsideTheFrame)
{
    const QString blank;
    // In a text line the address is the letter's distance from 'A' and the two digits are the
    // column: "CS12hello" gives 2, 12 and "hello". A space or '*' gives a negative address, -33 or
    // -23. The last two bytes are not text, so "raw" gives "r". The literals are split after an
    // escape such as \x1B because a following hex digit, the C of "CS12", would otherwise be read
    // as part of it.
    const std::vector<FeedCase> cases{
        {"text line", bytes("\x1B" "CS12hello\x03\x7F"), Shapes::All, true, 2, 12, QStringLiteral("hello")},
        {"text line for all boards", bytes("\x1B S03x\x03\x7F"), Shapes::All, true, ' ' - 'A', 3,
         QStringLiteral("x")},
        {"configuration command", bytes("\x1B*b1541\x03\x75"), Shapes::All, true, '*' - 'A', 15,
         QStringLiteral("41")},
        {"graphic command", bytes("\x1B@Q\x01\x02\x03\x04"), Shapes::All, false, 0, 0, blank},
        {"start clock text", bytes("\t\x1B" "12:00\x02\x03\x7F"), Shapes::All, true, 0, 0,
         QStringLiteral("12:00")},
        {"start clock status", QByteArray("$CST>xyz123456789"), Shapes::All, true, 0, 0, QStringLiteral("123456")},
        {"start clock status too short", QByteArray("$CST>xyz1234567"), Shapes::All, false, 0, 0, blank},
        {"race line of another maker", bytes("\x01\x13R F$\x02\x10" "abcdABCDEFGHIJKLMN"), Shapes::All, true, 0,
         0, QStringLiteral("ABCDEFGHIJKL")},
        {"name line of another maker", bytes("\x01\x13N F$\x02\x10" "abcdABCDEFGHIJKL"), Shapes::All, true, 0, 0,
         QStringLiteral("ABCDEFGHIJKL")},
        // Nine bytes announce the shape; the text is what the frame holds.
        {"line of another maker cut short", bytes("\x01\x13R F$\x02\x10" "abcdAB"), Shapes::All, true, 0, 0,
         QStringLiteral("AB")},
        {"line of another maker without text", bytes("\x01\x13R F$\x02\x10" "a"), Shapes::All, true, 0, 0,
         blank},
        {"raw frame of the start clock", QByteArray("$CST>xyz123456789"), Shapes::TextLines, false, 0, 0, blank},
        {"raw text line", bytes("\x1B" "AS00raw"), Shapes::TextLines, true, 0, 0, QStringLiteral("r")},
        {"escape alone", bytes("\x1B"), Shapes::All, false, 0, 0, blank},
        {"address without position", bytes("\x1B" "D"), Shapes::All, true, 3, 0, blank},
        {"position tens only", bytes("\x1B" "DS4"), Shapes::All, true, 3, 40, blank},
        {"header without text", bytes("\x1B" "DS42\x03"), Shapes::All, true, 3, 42, blank},
        {"tab and escape alone", bytes("\t\x1B"), Shapes::All, true, 0, 0, blank},
        {"empty frame", QByteArray(), Shapes::All, false, 0, 0, blank},
        // Expanded texts go out in the boards' 8-bit encoding.
        {"8-bit text", bytes("\x1B" "AS00\xE9t\xFF\x03\x7F"), Shapes::All, true, 0, 0,
         QStringLiteral("\u00E9t\u00FF")},
        {"UTF-8 text", bytes("\x1B" "AS00\xC3\xA9\x03\x7F"), Shapes::All, true, 0, 0, QStringLiteral("\u00E9")},
    };
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = BoardFrames::emulatorLine(c.frame, c.shapes);
        // A mismatch ends the whole test here, so the line is never dereferenced when the reader
        // gave none.
        ASSERT_EQ(bool(line), c.fed);
        if (!line)
            continue;
        EXPECT_EQ(line->address, c.address);
        EXPECT_EQ(line->x, c.x);
        EXPECT_EQ(line->text, c.text);
    }
}

TEST(BoardFramesFeed, EveryPrefixOfAFrameIsReadInsideItsBytes)
{
    // Under the address sanitizer a read past a prefix's end is reported.
    const QList<QByteArray> frames{bytes("\x1B" "CS12hello\x03\x7F"), bytes("\t\x1B" "12:00\x02\x03\x7F"),
                                   QByteArray("$CST>xyz123456789"),
                                   bytes("\x01\x13R F$\x02\x10" "abcdABCDEFGHIJKLMN")};
    // The four frames cover a text line, a start clock text, a start clock status and a line of
    // another maker; each is cut at every length from zero to the full frame.
    for (const QByteArray& frame : frames) {
        for (int size = 0; size <= frame.size(); ++size) {
            // This constructor copies the bytes, so the prefix has a buffer of its own. A view
            // into the full frame would leave the cut bytes readable behind it, and an overrun
            // would go unnoticed.
            const QByteArray prefix(frame.constData(), size);
            if (const auto line = BoardFrames::emulatorLine(prefix, Shapes::All)) {
                // Decoding never yields more characters than the frame has bytes, so a longer text
                // must have come from outside the prefix.
                EXPECT_LE(line->text.size(), size);
            }
        }
    }
}

} // namespace

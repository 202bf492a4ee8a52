// The graphic boards' commands: where the pages' grid positions land on the
// pixel boards and how positions wrap per board type, the texts of fitted
// texts and times as the emulator receives them, and the bytes the boards
// receive for texts, cleared rectangles and images, down to the names drawn
// in any script that a real board reads off the socket.
#include "boardclient.h"
#include "testsupport.h"

#include "core/qiv3enum.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardunicodeimage.h"
#include "displayboard/devicedisplayboard.h"
#include "displayboard/runningdisplayboard.h"
#include "race/runningrace.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QSignalSpy>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace Kx::Qiv3;
using Test::BoardClient;
using Test::pumpUntil;
using UI::BoardFrames;
using UI::BoardUnicodeImage;
using UI::DeviceDisplayboard;
using GraphicBoard = UI::RunningDisplayboard;

// The board's blank as it stands in a text. In a UTF-8 literal it takes two bytes, but the frame
// carries it as the single byte FF, which the case "board blank as one byte" checks.
const QChar Blank(0xFF);
constexpr int ReadWaitMs = Kx::Qiv3::Test::WaitMs;

QByteArray hexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// Works on its own copy, so callers can pass a temporary. Closing adds the last two bytes of a
// frame, ETX (03) and the check byte, which is why the hex strings given to this helper stop
// before them.
QByteArray closedFrame(QByteArray frame)
{
    BoardFrames::closeFrame(frame);
    return frame;
}

// A board with the emulator's signals and the boards' frames recorded.
class GraphicCommands : public ::testing::Test
{
protected:
    // Empty when nothing was sent, so a comparison fails instead of reading past the list. A call
    // that sends nothing leaves the frame of an earlier call here, so tests of silence must
    // compare the number of frames.
    QByteArray lastFrame() const { return frames.isEmpty() ? QByteArray() : frames.last().at(0).toByteArray(); }
    QVariantList lastDraw() const { return drawn.isEmpty() ? QVariantList() : drawn.last(); }
    // The signal carries type, x, y, text, operation, font and a flag that is true for
    // tab_g_utext; the text is argument 3. With no signal recorded, value() gives an invalid
    // variant and this an empty string.
    QString lastDrawnText() const { return lastDraw().value(3).toString(); }
    QVariantList lastRectangle() const { return cleared.isEmpty() ? QVariantList() : cleared.last(); }

    // Must be declared before the spies: members are built in this order and the spies connect to
    // the board. It is built without a race, so seconds only is off unless a call asks for it.
    GraphicBoard board;
    QSignalSpy frames{&board, &DeviceDisplayboard::sendSocketData};
    QSignalSpy drawn{&board, &DeviceDisplayboard::drawText};
    QSignalSpy cleared{&board, &DeviceDisplayboard::resetRect};
};

// --- Grid and pixels ---

struct GridCase
{
    int x, y;
    int pixelX, pixelY;
};

// x is scaled by 128/90 and cut to whole pixels: 89 gives 126 and 809 gives 1150. y is split into
// rows of 24 that become rows of 32; inside a row the offsets 8, 12 and 16 move to 11, 16 and 22,
// while 5 and 23 stay. So 40 is row 1 with offset 16, 32 + 22 = 54, and 383 is row 15 with offset
// 23, 480 + 23 = 503.
TEST(GraphicGridToPixel, GridRowsBecomePixelRowsWithTheirTextOffsetsMoved)
{
    const std::vector<GridCase> cases{
        {90, 24, 128, 32},  {810, 384, 1152, 512}, {45, 8, 64, 11}, {0, 16, 0, 22}, {0, 5, 0, 5},
        {0, 12, 0, 16},     {0, 0, 0, 0},          {1, 23, 1, 23},  {89, 32, 126, 43}, {0, 36, 0, 48},
        {0, 40, 0, 54},     {809, 383, 1150, 503}, {180, 48, 256, 64},
    };
    for (const GridCase& c : cases) {
        // gridToPixel overwrites its arguments, so it gets copies and the case stays readable for
        // the failure message.
        int x = c.x;
        int y = c.y;
        DeviceDisplayboard::gridToPixel(x, y);
        EXPECT_EQ(x, c.pixelX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.pixelY) << c.x << "," << c.y;
    }
}

struct RectangleCase
{
    const char* name;
    bool grid;
    int type;
    // Grid units when grid is set, otherwise pixels; the wanted values below are what is sent
    // after conversion, wrapping and cutting.
    int x, y, width, height;
    int wantX, wantY, wantWidth, wantHeight;
};

TEST_F(GraphicCommands, RectanglesAreConvertedWrappedAndCutPerBoardType)
{
    // Positions wrap, sizes are cut. Type 15 turns grid x 810 into 1152 and then wraps at 810,
    // which leaves 342, while its width 900 becomes 1280 and is cut to 810. The size is cut to the
    // board's limit, not to the room right of x: 810 wide at x 810 stays. A height of 8 normally
    // becomes 11, but at offset 22 it becomes 10, so that 22 + 10 ends on the row's 32.
    const std::vector<RectangleCase> cases{
        {"the third row offset ends with the row", true, 13, 0, 16, 8, 8, 0, 22, 11, 10},
        {"the same in a lower row", true, 13, 90, 40, 90, 8, 128, 54, 128, 10},
        {"another offset keeps its height", true, 13, 0, 8, 8, 8, 0, 11, 11, 11},
        {"the third offset with another height", true, 13, 0, 16, 8, 12, 0, 22, 11, 16},
        {"pixel board 15 converts but keeps the grid's limits", true, 15, 810, 0, 900, 24, 342, 0, 810, 32},
        {"graphic board: grid used as it is, beyond the limits", true, 1, 811, 385, 900, 400, 1, 1, 810, 384},
        {"graphic board: the limits themselves stay", true, 1, 810, 384, 810, 384, 810, 384, 810, 384},
        {"other type: the grid's limits", true, 7, 1000, 0, 10, 10, 190, 0, 10, 10},
        {"type 13 pixels wrap at 1152 x 512", false, 13, 1153, 513, 2000, 600, 1, 1, 1152, 512},
        {"type 13 pixels at the limits stay", false, 13, 1152, 512, 1152, 512, 1152, 512, 1152, 512},
        {"type 15 pixels wrap at 810 x 384", false, 15, 811, 400, 5, 5, 1, 16, 5, 5},
    };
    for (const RectangleCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.grid)
            board.tab_g_resetrect(c.type, c.x, c.y, c.width, c.height, 0x80);
        else
            board.tab_g_resetrect_px(c.type, c.x, c.y, c.width, c.height, 0x80);
        EXPECT_EQ(lastRectangle(), (QVariantList{c.wantX, c.wantY, c.wantWidth, c.wantHeight, 0x80U}));
        // Built from the same wanted numbers as the signal above, so the emulator and the boards
        // are held to one rectangle.
        EXPECT_EQ(lastFrame(), closedFrame(BoardFrames::clearRectangle(c.wantX, c.wantY, c.wantWidth,
                                                                      c.wantHeight, 0x80)));
    }
}

struct TextPositionCase
{
    const char* name;
    int type;
    bool grid;
    int x, y;
    int wantX, wantY;
};

TEST_F(GraphicCommands, TextPositionsWrapByTheTextLimitsOfTheBoardType)
{
    // Texts have limits of their own: 864 x 256 on type 15, where rectangles wrap at 810 x 384. A
    // position equal to the limit stays and one beyond it becomes the remainder. The grid corner
    // 810, 384 is pixel 1152, 512, which gives 288 and 0; taking the limit off just once would
    // leave y at 256.
    const std::vector<TextPositionCase> cases{
        {"13 at its limits", 13, false, 1152, 512, 1152, 512},
        {"13 beyond them", 13, false, 1153, 600, 1, 88},
        {"15 at its limits", 15, false, 864, 256, 864, 256},
        {"15 beyond them", 15, false, 865, 257, 1, 1},
        {"15 from the grid's corner", 15, true, 810, 384, 288, 0},
        {"1 at its limits", 1, false, 810, 384, 810, 384},
        {"1 beyond them, grid not converted", 1, true, 811, 385, 1, 1},
        {"other type", 0, false, 1000, 400, 190, 16},
    };
    for (const TextPositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.grid)
            board.tab_g_printf(c.type, c.x, c.y, 0, 2, "%s", "x");
        else
            board.tab_g_printf_px(c.type, c.x, c.y, 0, 2, "%s", "x");
        EXPECT_EQ(lastDraw(), (QVariantList{c.type, c.wantX, c.wantY, QStringLiteral("x"), 0U, 2U, false}));
    }
}

// --- The frames the boards receive ---

struct GraphicFrameCase
{
    const char* name;
    std::function<void(DeviceDisplayboard&)> send;
    // The whole frame with ETX and check byte written out, so that closeFrame is tested here too
    // and not only used.
    const char* bytes;
};

// A text frame is 1B 40 53, x and y as words with the low byte first, the operation, the font, the
// text, ETX and the check. A cleared rectangle has 51 as its third byte and, after the operation
// and a 00, width and height as words: 300 is 2C 01.
TEST_F(GraphicCommands, TextsAndClearedRectanglesReachTheBoardsAsTheEmulatorDrawsThem)
{
    // The check is the low seven bits of the sum of the bytes before it, ETX included. For the
    // empty text 1B + 40 + 53 + 01 + 03 is B2, which gives 32. Changing any byte of a row
    // therefore means working out its last byte again.
    const std::vector<GraphicFrameCase> cases{
        {"formatted text in pixels",
         [](DeviceDisplayboard& b) { b.tab_g_printf_px(13, 0x123, 0x45, 0x80, 2, "%d", 42); },
         "1B 40 53 23 01 45 00 80 02 34 32 03 02"},
        {"grid position converted",
         [](DeviceDisplayboard& b) { b.tab_g_printf(13, 90, 24, 0, 3, "%s", "A"); },
         "1B 40 53 80 00 20 00 00 03 41 03 15"},
        {"board blank as one byte", [](DeviceDisplayboard& b) { b.tab_g_printf_px(1, 0, 0, 0, 1, "1\u00FF2"); },
         "1B 40 53 00 00 00 00 00 01 31 FF 32 03 14"},
        {"other bytes as they are", [](DeviceDisplayboard& b) { b.tab_g_printf_px(1, 0, 0, 0, 1, "Z\u00E9"); },
         "1B 40 53 00 00 00 00 00 01 5A C3 A9 03 78"},
        {"empty text that publishes", [](DeviceDisplayboard& b) { b.tab_g_printf_px(13, 0, 0, 0, 1, "%s", ""); },
         "1B 40 53 00 00 00 00 00 01 03 32"},
        {"unicode text high byte first",
         [](DeviceDisplayboard& b) { b.tab_g_utext(13, 90, 8, 0, 1, QStringLiteral("A\u00E9\u20AC")); },
         "1B 40 48 80 00 0B 00 00 01 00 41 00 E9 20 AC 03 28"},
        {"cleared rectangle", [](DeviceDisplayboard& b) { b.tab_g_resetrect_px(1, 10, 20, 300, 2, 0x80); },
         "1B 40 51 0A 00 14 00 80 00 2C 01 02 00 03 7C"},
    };
    for (const GraphicFrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = frames.size();
        c.send(board);
        // Stops the test when no frame or more than one came, because lastFrame() would otherwise
        // show the frame of another case.
        ASSERT_EQ(frames.size(), before + 1);
        EXPECT_EQ(lastFrame().toHex(' '), hexBytes(c.bytes).toHex(' '));
    }
}

TEST_F(GraphicCommands, TheEmulatorGetsTheTextItDrawsAndTheTextWindowNothing)
{
    QSignalSpy textWindow(&board, &DeviceDisplayboard::displayboardData);
    board.tab_g_printf_px(13, 0, 0, 0x80, 2, "%02d:%s", 7, "\u00FF");
    // The formatted text reaches the emulator with the blank as one character, though the literal
    // holds it as two bytes.
    EXPECT_EQ(lastDrawnText(), QStringLiteral("07:") + Blank);
    board.tab_g_utext(13, 0, 0, 0, 1, QStringLiteral("\u738B"));
    EXPECT_EQ(lastDraw().value(6).toBool(), true);
    board.tab_g_resetrect_px(13, 0, 0, 10, 10, 0);
    QImage image(8, 8, QImage::Format_MonoLSB);
    image.fill(1);
    board.tab_image(13, 0, 0, 8, 8, 0, image);
    EXPECT_EQ(frames.size(), 4);
    // The condition never holds, so this uses up its 100 ms and gives a late displayboardData
    // signal the time to arrive before its absence is checked. The four drawing calls above
    // account for the four frames.
    pumpUntil([] { return false; }, 100);
    EXPECT_EQ(textWindow.size(), 0);
}

TEST_F(GraphicCommands, AnEmptyRectangleOrImageSendsNothing)
{
    // The image itself is a full 8 x 8, so it is the width or height passed to the call that makes
    // it empty. The last rectangle goes through the grid conversion, where 0 has to stay 0.
    QImage image(8, 8, QImage::Format_MonoLSB);
    image.fill(1);
    board.tab_image(13, 0, 0, 0, 8, 0, image);
    board.tab_image(13, 0, 0, 8, 0, 0, image);
    board.tab_g_resetrect_px(13, 0, 0, 0, 10, 0);
    board.tab_g_resetrect(13, 0, 0, 10, 0, 0);
    EXPECT_EQ(frames.size(), 0);
}

// One lit pixel per column shows where each row lands in the column's bytes.
TEST_F(GraphicCommands, AnImageIsSentColumnByColumnWithTheTopRowInTheLowBit)
{
    QImage image(20, 20, QImage::Format_MonoLSB);
    // Index 1 needs a colour whose low byte is not 0, since that byte and not the index decides
    // whether a pixel is lit.
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(0);
    image.setPixel(0, 19, 1);
    image.setPixel(7, 0, 1);
    image.setPixel(19, 8, 1);
    // 811, 385 wraps to 1, 1 on type 1, as the words after 49 in the header show.
    board.tab_image(1, 811, 385, 20, 20, 0x80, image);
    const QByteArray frame = lastFrame();
    // 20 rows need three bytes per column, so 20 columns make 60 bytes between the 13 of the
    // header and the two that close the frame.
    ASSERT_EQ(frame.size(), 13 + 60 + 2);
    EXPECT_EQ(frame.left(13).toHex(' '), hexBytes("1B 40 49 01 00 01 00 80 00 14 00 14 00").toHex(' '));
    EXPECT_EQ(frame.at(13 + 60), '\x03');
    EXPECT_TRUE(Kx::Qiv3::Test::hasValidCheck(frame));
    // The byte is column * 3 + row / 8 and the bit is row % 8. The pixel in column 19, row 8 is
    // thus bit 0 of byte 58.
    QByteArray bitmap(60, '\0');
    bitmap[0 * 3 + 2] = 0x08; // row 19: bit 3 of the third byte
    bitmap[7 * 3 + 0] = 0x01;
    bitmap[19 * 3 + 1] = 0x01;
    EXPECT_EQ(frame.mid(13, 60).toHex(' '), bitmap.toHex(' '));
}

TEST_F(GraphicCommands, AnImagePixelIsLitWhenTheLowByteOfItsColourIsNot0)
{
    QImage image(2, 9, QImage::Format_RGB32);
    // Yellow is bright but its blue, the low byte, is 0, so these pixels count as dark; the nearly
    // black 0, 0, 1 below is the lit one. Nine rows take two bytes per column, which puts row 8 of
    // column 1 in the fourth and last bitmap byte.
    image.fill(qRgb(255, 255, 0));
    image.setPixel(1, 8, qRgb(0, 0, 1));
    // The pixel boards wrap at 1152 x 512.
    board.tab_image(13, 1153, 512, 2, 9, 0, image);
    EXPECT_EQ(lastFrame().toHex(' '),
              closedFrame(hexBytes("1B 40 49 01 00 00 02 00 00 02 00 09 00 00 00 00 01")).toHex(' '));
}

// --- Fitting a text to a width ---

struct FitCase
{
    const char* name;
    int type;
    uint font;
    // Type 13 reads it as a grid width and turns 45 into 64 pixels; in the cases of types 1 and 15
    // it comes back unchanged.
    int width;
    // True drops characters from the front and keeps the end, false the reverse.
    bool keepRight;
    QString text;
    QString kept;
    int widthAfter;
};

TEST_F(GraphicCommands, TextsAreFittedByTheAdvancesOfTheirFont)
{
    const QString digits = QStringLiteral("1234567890");
    // Characters are kept while the sum of their advances does not pass the width. Font 2 on type
    // 13 has digits of 10 pixels, so 64 pixels hold six of them and 60 would too. On type 15 a
    // width of 38 keeps :34.5, with 30 pixels for three digits and 8 for the two separators; the
    // next digit would need 48.
    const std::vector<FitCase> cases{
        {"font 2 on 13 from the left: six digits of ten pixels", 13, 2, 45, false, digits,
         QStringLiteral("123456"), 64},
        {"font 2 on 13 from the right", 13, 2, 45, true, digits, QStringLiteral("567890"), 64},
        {"a sum equal to the width is kept", 15, 2, 60, false, digits, QStringLiteral("123456"), 60},
        {"one pixel less drops a digit", 15, 2, 59, false, digits, QStringLiteral("12345"), 59},
        {"font 2 elsewhere: seven pixels", 1, 2, 21, false, digits, QStringLiteral("123"), 21},
        {"separators are narrow", 15, 2, 38, true, QStringLiteral("12:34.5"), QStringLiteral(":34.5"), 38},
        {"font 1 on 15: seven pixels each", 15, 1, 21, false, QStringLiteral("ABCDE"), QStringLiteral("ABC"), 21},
        {"font 1 elsewhere: six pixels each", 1, 1, 23, false, QStringLiteral("ABCDE"), QStringLiteral("ABC"), 23},
        {"font 1 on 13 after conversion", 13, 1, 45, true, digits, QStringLiteral("234567890"), 64},
        {"font 3 on 13", 13, 3, 45, false, digits, QStringLiteral("123"), 64},
        {"font 3 elsewhere", 1, 3, 45, false, digits, QStringLiteral("123"), 45},
        {"font 4 on 15", 15, 4, 50, false, QStringLiteral("12:34"), QStringLiteral("12:"), 50},
        {"font 6 on 15 with the board's separators", 15, 6, 46, true,
         QStringLiteral("1") + QChar(0xFE) + QStringLiteral("5") + QChar(0xFF), QChar(0xFE) + QStringLiteral("5") + QChar(0xFF), 46},
        {"font 4 elsewhere", 1, 4, 37, false, QStringLiteral("1.5:"), QStringLiteral("1.5"), 37},
        {"font 6 elsewhere", 1, 6, 31, false, QStringLiteral("1.5:"), QStringLiteral("1.5"), 31},
        {"a font kept whole", 13, 7, 45, false, digits, digits, 64},
        {"a narrow width keeps nothing", 1, 2, 6, false, digits, QString(), 6},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // fitTextToWidth shortens the text and converts the width in place and returns the number
        // of characters kept, so all three are checked.
        QString text = c.text;
        int width = c.width;
        EXPECT_EQ(board.fitTextToWidth(c.type, text, width, c.font, c.keepRight), c.kept.size());
        EXPECT_EQ(text, c.kept);
        EXPECT_EQ(width, c.widthAfter);
    }
    // The width is converted even when there is no text to fit, so a caller can rely on it being
    // in pixels afterwards.
    QString empty;
    int width = 45;
    EXPECT_EQ(board.fitTextToWidth(13, empty, width, 2, false), 0);
    EXPECT_EQ(width, 64);
}

// --- Times ---

constexpr qint64 TicksPerSecond = 50000;

struct TimeCase
{
    const char* name;
    uint format;
    boost::optional<qint64> ticks;
    // 0 draws the time whole; with another value the text is fitted, and 800 is wide enough here
    // that nothing is cut.
    int width;
    uint trailingBlanks;
    char sign;
    // Left unset, the open race decides; this fixture has no race, so the time is then not seconds
    // only.
    boost::optional<bool> onlySeconds;
    QString text;
};

// 0xFF written as a readable mark.
QString withBlanks(const char* text)
{
    return QString::fromLatin1(text).replace(QLatin1Char('#'), Blank);
}

TEST_F(GraphicCommands, TimeTextsMarkTheirBlankSeparatorsAndPlaceTheirSigns)
{
    const qint64 time = 3 * TicksPerSecond + 22500; // 3.4500 s
    const uint running = Qiv3Enum::QFMT_RUNNING;
    const uint gap = Qiv3Enum::QFMT_GAP;
    const uint leftOverwrite = Qiv3Enum::QLEFT_OVERWRITE;
    // A whole time has 13 columns. A leading blank count of 0x200 shortens it to 11 and 0x300 to
    // 10, but with left overwrite 0x300 keeps all 13. Seconds only turns 00:00:03.4500 into two
    // board blanks and 000003.4500, the colons giving way to digits. A '-' on a negative time does
    // not double its minus, while a '*' is placed in front of the minus that the time shows
    // itself.
    const std::vector<TimeCase> cases{
        {"blank separators in front of the digits", running, time, 0, 0, 0, false, withBlanks("  #  # 3.4500")},
        {"left overwrite marks the separator columns", running | leftOverwrite | 0x300, time, 0, 0, 0, false,
         withBlanks("  #  # 3.4500")},
        {"leading blanks move the marks and the start", running | 0x200, time, 0, 0, 0, false,
         withBlanks(" #  #3.4500")},
        {"leading blanks beyond the separators", running | 0x300, time, 0, 0, 0, false,
         withBlanks("  # 3.4500")},
        {"seconds only: the first two columns", 0, time, 0, 0, 0, true, withBlanks("##000003.4500")},
        {"no race: not seconds only", 0, time, 0, 0, 0, boost::none, QStringLiteral("00:00:03.4500")},
        {"trailing blanks", running, time, 0, 2, 0, false, withBlanks("  #  # 3.4500  ")},
        {"trailing blanks capped at nine", running, time, 0, 12, 0, false,
         withBlanks("  #  # 3.4500         ")},
        {"negative time with '-' drawn whole: one sign", running, -time, 0, 0, '-', false,
         withBlanks("  #  #-3.4500")},
        {"negative time with '-' fitted: one sign", running, -time, 800, 0, '-', false,
         withBlanks("  #  #-3.4500")},
        {"another sign character goes before the time's own", running, -time, 800, 0, '*', false,
         withBlanks("  # *#-3.4500")},
        {"a sign character on a positive time", running, time, 800, 0, '*', false, withBlanks("  #  #*3.4500")},
        {"a gap shows its own sign once", gap, time, 800, 0, 0, false, withBlanks("  #  #+3.4500")},
        {"a negative gap shows its own sign once", gap, -time, 800, 0, 0, false, withBlanks("  #  #-3.4500")},
        {"a gap keeps a column between the sign character and its own sign", gap, time, 800, 0, '*', false,
         withBlanks("  #* #+3.4500")},
        {"a gap without a time: only the sign character", gap, boost::none, 800, 3, '*', false,
         withBlanks("* #")},
        {"no time, no sign", gap, boost::none, 800, 3, 0, false, withBlanks("  #")},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        board.tab_g_time_px(1, 5, 6, 0x80, 2, c.width, c.format, c.trailingBlanks, c.ticks, nullptr, c.sign,
                            c.onlySeconds);
        EXPECT_EQ(lastDrawnText(), c.text) << lastDrawnText().toStdString();
    }
}

TEST(GraphicTimes, SecondsOnlyComesFromTheOpenRaceUnlessGiven)
{
    UI::RunningRace race;
    race.setIsOnlySeconds(true);
    // Needed for the spy to see anything: with a race open, the texts are handed over only while
    // the graphic emulator is the one shown.
    race.setEmulatorDisplayboardType(Qiv3Enum::EMULATOR_DISP_TYPE_GRAPHIC);
    // The board is given a pointer to the race, which is declared first and so outlives it.
    GraphicBoard board(&race);
    QSignalSpy drawn(&board, &DeviceDisplayboard::drawText);
    const qint64 time = 3 * TicksPerSecond + 22500;
    // Leaves out the last argument, so the race's setting applies; the next call passes false and
    // overrides it.
    board.tab_g_time_px(1, 0, 0, 0, 2, 0, 0, 0, time, nullptr, 0);
    board.tab_g_time_px(1, 0, 0, 0, 2, 0, 0, 0, time, nullptr, 0, false);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn.at(0).at(3).toString(), withBlanks("##000003.4500"));
    EXPECT_EQ(drawn.at(1).at(3).toString(), QStringLiteral("00:00:03.4500"));
}

// The pixel emulator is handed texts only while it is the emulator shown;
// the boards get the frame either way.
TEST(GraphicTimes, ThePixelEmulatorGetsTextsOnlyWhileItIsShown)
{
    // The alpha emulator must get no text and the graphic one exactly one, yet each round sends
    // one frame to the boards.
    for (const auto type : {Qiv3Enum::EMULATOR_DISP_TYPE_ALPHA, Qiv3Enum::EMULATOR_DISP_TYPE_GRAPHIC}) {
        SCOPED_TRACE(int(type));
        UI::RunningRace race;
        race.setEmulatorDisplayboardType(type);
        GraphicBoard board(&race);
        QSignalSpy drawn(&board, &DeviceDisplayboard::drawText);
        QSignalSpy frames(&board, &DeviceDisplayboard::sendSocketData);
        board.tab_g_printf(1, 0, 0, 0x80, 2, "%s", "12");
        EXPECT_EQ(drawn.size(), type == Qiv3Enum::EMULATOR_DISP_TYPE_GRAPHIC ? 1 : 0);
        EXPECT_EQ(frames.size(), 1);
    }
}

TEST_F(GraphicCommands, ATimeIsFittedFromTheRightAndPlacedLikeARectangle)
{
    const qint64 time = 3 * TicksPerSecond + 22500;
    // Font 2 on type 13: digits and blanks 10 pixels, '.' 4; the grid width
    // 45 is 64 pixels, just enough for the blank in front of the digits.
    board.tab_g_time(13, 90, 16, 0, 2, 45, Qiv3Enum::QFMT_RUNNING, 0, time, nullptr, 0, false);
    // 3.4500 is five digits of 10 pixels and a point of 4, 54 in all; one blank brings it to
    // exactly 64. The position 90, 16 becomes 128, 22.
    EXPECT_EQ(lastDraw(), (QVariantList{13, 128, 22, QStringLiteral(" 3.4500"), 0U, 2U, false}));
    // Elsewhere digits are 7 pixels and '.' 3.
    board.tab_g_time_px(1, 0, 0, 0, 2, 40, Qiv3Enum::QFMT_RUNNING, 0, time, nullptr, 0, false);
    // Five digits of 7 and a point of 3 make 38. A blank would need 45, more than the width of 40,
    // so the text starts with its first digit.
    EXPECT_EQ(lastDrawnText(), QStringLiteral("3.4500"));
    // Type 15 wraps times at 810, as rectangles.
    board.tab_g_time_px(15, 864, 0, 0, 2, 0, Qiv3Enum::QFMT_RUNNING, 0, time, nullptr, 0, false);
    // 864 - 810 = 54. A text printed at 864 on type 15 would stay there, since its limit is 864.
    EXPECT_EQ(lastDraw().value(1).toInt(), 54);
}

// --- Names in any script ---

struct UnicodeHeightCase
{
    int type;
    uint font;
    // 0 marks a type and font in which no name is drawn.
    int height;
};

TEST_F(GraphicCommands, NamesAreDrawnInTheRowsOfTheBoardsFont)
{
    const std::vector<UnicodeHeightCase> cases{
        {1, 1, 8},  {1, 2, 12}, {1, 5, 12}, {1, 3, 24}, {13, 1, 10}, {13, 2, 16}, {13, 5, 16}, {13, 3, 32},
        {0, 9, 16}, {15, 3, 16}, {1, 4, 0},  {13, 6, 0}, {7, 1, 0},
    };
    for (const UnicodeHeightCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " font " << c.font);
        const int before = frames.size();
        board.tab_g_unicode(c.type, 0, 0, 0, c.font, QStringLiteral("Ab"), false, 100);
        // Nothing may be sent for these, and the count shows it; lastFrame() would still hold the
        // frame of the case before.
        if (c.height == 0) {
            EXPECT_EQ(frames.size(), before);
            continue;
        }
        ASSERT_EQ(frames.size(), before + 1);
        const QByteArray frame = lastFrame();
        // The height is the word at bytes 11 and 12, low byte first. The casts keep a byte above
        // 7F from turning negative.
        EXPECT_EQ(uchar(frame.at(11)) | uchar(frame.at(12)) << 8, c.height);
    }
}

struct ScriptFontCase
{
    const char* script;
    QString text;
    QString family;
};

// The names' font stands for DejaVu Sans, and for Unifont in the scripts
// DejaVu Sans lacks.
TEST(GraphicUnicodeFont, EachScriptIsDrawnFromTheFontThatHasIt)
{
    ASSERT_TRUE(BoardUnicodeImage::render(13, 3, QStringLiteral("A"), false, 50, false));
    const std::vector<ScriptFontCase> cases{
        {"Latin", QStringLiteral("Zo\u00EB"), QStringLiteral("dejavu sans")},
        {"Cyrillic", QStringLiteral("\u041F\u0451\u0442\u0440"), QStringLiteral("dejavu sans")},
        {"Arabic", QStringLiteral("\u0645\u062D\u0645\u062F"), QStringLiteral("dejavu sans")},
        {"CJK", QStringLiteral("\u738B\u5C0F\u660E"), QStringLiteral("unifont")},
    };
    QFont font(QStringLiteral("arialuni"));
    font.setPixelSize(32);
    for (const ScriptFontCase& c : cases) {
        SCOPED_TRACE(c.script);
        QTextLayout layout(c.text, font);
        // glyphRuns() collects the glyphs of laid-out lines, so without this one line it would
        // return no runs.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // Qt starts a new run when the font changes, so a single run means the whole text came
        // from one font. The raw font below names the font really used, not the family asked for.
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs.first().rawFont().familyName().toLower(), c.family);
        // One glyph per character: none was dropped or joined with its neighbour.
        EXPECT_EQ(runs.first().glyphIndexes().size(), c.text.size());
    }
}

struct NameCase
{
    const char* name;
    QString text;
    QString language;
    // The side the test expects for the language. It goes only to the reference rendering; the
    // board has to find it from the interface language.
    bool elidedFromLeft;
};

// What a board reads of an image frame: header, then the bitmap.
struct ReceivedImage
{
    int x = 0, y = 0, width = 0, height = 0;
    uint operation = 0;
    QByteArray bitmap;

    bool isLit(int column, int row) const
    {
        // Each column starts on a new byte, so its bytes are the height divided by 8, rounded up.
        // At 32 rows that is 4, and column 2, row 19 is bit 3 of byte 2 * 4 + 2 = 10.
        const int perColumn = (height + 7) / 8;
        return (uchar(bitmap.at(column * perColumn + row / 8)) >> (row % 8)) & 1;
    }
};

int littleEndianWord(const QByteArray& frame, int at)
{
    // at() returns a char, which may be signed; without the casts a low byte such as FF would
    // spoil the whole word.
    return uchar(frame.at(at)) | uchar(frame.at(at + 1)) << 8;
}

// Takes one complete frame of at least 15 bytes: 13 of header, where byte 8 is skipped, then the
// bitmap, then ETX and check, which are left out of the bitmap. The caller checks the size first.
ReceivedImage decodeImage(const QByteArray& frame)
{
    ReceivedImage image;
    image.x = littleEndianWord(frame, 3);
    image.y = littleEndianWord(frame, 5);
    image.operation = uchar(frame.at(7));
    image.width = littleEndianWord(frame, 9);
    image.height = littleEndianWord(frame, 11);
    image.bitmap = frame.mid(13, frame.size() - 15);
    return image;
}

// The frame that starts the stream, read whole.
QByteArray readImageFrame(BoardClient& client, int from)
{
    // Offsets count from the start of the stream, so the earlier frames are skipped with mid().
    // The header comes first because it alone tells the frame's length; if it does not arrive in
    // time, the short rest goes back and fails the caller's size check.
    const QByteArray header = client.readAtLeast(from + 13, ReadWaitMs).mid(from);
    if (header.size() < 13)
        return header;
    const int width = littleEndianWord(header, 9);
    const int height = littleEndianWord(header, 11);
    // An image 100 wide and 32 high, for example, takes 13 + 100 * 4 + 2 = 415 bytes.
    const int size = 13 + width * ((height + 7) / 8) + 2;
    return client.readAtLeast(from + size, ReadWaitMs).mid(from, size);
}

TEST(GraphicUnicodeNames, ABoardReadsEachScriptPixelForPixelAsItIsRendered)
{
    const QString longLatin = QStringLiteral("Maximilian Alexander von Hohenberg-Schwarzenfeld");
    const std::vector<NameCase> cases{
        {"Latin with accents", QStringLiteral("Zo\u00EB \u00C5g\u00E5rd-N\u00FA\u00F1ez"), QString(), false},
        {"Cyrillic", QStringLiteral("\u041F\u0451\u0442\u0440 \u0418\u043B\u044C\u0438\u0447"), QString(), false},
        {"Arabic", QStringLiteral("\u0645\u062D\u0645\u062F \u0639\u0644\u064A"), QString(), false},
        {"CJK", QStringLiteral("\u738B\u5C0F\u660E"), QString(), false},
        {"long name elided from the right", longLatin, QStringLiteral("it_IT"), false},
        {"long name in an Arabic interface elided from the left", longLatin, QStringLiteral("ar"), true},
    };
    constexpr int Width = 300;
    GraphicBoard board;
    const int before = board.clientCount();
    BoardClient client(board.serverPort());
    ASSERT_TRUE(client.isConnected());
    // Drawing waits until the board counts the client, because the reads below expect the stream
    // to start with the frame of the first name.
    ASSERT_TRUE(pumpUntil([&] { return board.clientCount() > before; }, ReadWaitMs));
    // The language is static, not held by this board, so the old value is kept and put back after
    // the loop for the tests that follow.
    const QString previousLanguage = DeviceDisplayboard::userInterfaceLanguage();
    int read = 0;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceDisplayboard::setUserInterfaceLanguage(c.language);
        board.tab_g_unicode(13, 100, 40, 0x80, 3, c.text, false, Width);
        const auto rendered = BoardUnicodeImage::render(13, 3, c.text, false, Width, c.elidedFromLeft);
        ASSERT_TRUE(rendered);
        const QByteArray frame = readImageFrame(client, read);
        // Moves past this frame, so the next case reads its own bytes.
        read += frame.size();
        ASSERT_GE(frame.size(), 15);
        EXPECT_EQ(frame.left(3), QByteArray("\x1B@I"));
        EXPECT_TRUE(Kx::Qiv3::Test::hasValidCheck(frame));
        const ReceivedImage image = decodeImage(frame);
        EXPECT_EQ(image.x, 100);
        EXPECT_EQ(image.y, 40);
        EXPECT_EQ(image.operation, 0x80U);
        EXPECT_EQ(image.height, 32);
        // The frame is as wide as the drawn text, not as the 300 pixels allowed.
        ASSERT_EQ(image.width, rendered->textWidth);
        EXPECT_GT(image.width, 0);
        int lit = 0;
        int differences = 0;
        for (int column = 0; column < image.width; ++column) {
            for (int row = 0; row < image.height; ++row) {
                const bool expected = (rendered->image.pixel(column, row) & 0xFF) != 0;
                lit += image.isLit(column, row) ? 1 : 0;
                differences += image.isLit(column, row) != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(differences, 0);
        // Two empty images would show no differences either; this makes sure that a name was
        // really drawn.
        EXPECT_GT(lit, 20);
    }
    DeviceDisplayboard::setUserInterfaceLanguage(previousLanguage);
    // The two sides of the long name differ.
    const auto right = BoardUnicodeImage::render(13, 3, longLatin, false, Width, false);
    const auto left = BoardUnicodeImage::render(13, 3, longLatin, false, Width, true);
    // If both sides gave the same image, the two cases of the long name would pass whichever side
    // the board had chosen.
    EXPECT_NE(right->image, left->image);
}

// The image frames of a stream, each as long as its header says (their
// bitmaps may hold any byte, ETX too).
QList<QByteArray> splitImageFrames(const QByteArray& stream)
{
    QList<QByteArray> frames;
    int start = 0;
    // A rest shorter than a header ends the loop. Each step moves on by at least 15 bytes, so it
    // cannot hang. A frame cut off by the end of the stream is still added, and then fails the
    // comparison with the expected ones.
    while (stream.size() - start >= 13) {
        const QByteArray header = stream.mid(start, 13);
        const int size = 13 + littleEndianWord(header, 9) * ((littleEndianWord(header, 11) + 7) / 8) + 2;
        frames.append(stream.mid(start, size));
        start += size;
    }
    return frames;
}

// Pages draw names on the command thread and on the cyclic tasks at once.
TEST(GraphicUnicodeNames, NamesDrawnOnSeveralThreadsAtOnceReachTheBoardWhole)
{
    constexpr int Threads = 4;
    constexpr int NamesEach = 10;
    // One name per thread, picked by the thread's number, so the list must not be shorter than
    // Threads.
    const QStringList names{QStringLiteral("Zo\u00EB"), QStringLiteral("\u041F\u0451\u0442\u0440"),
                            QStringLiteral("\u0645\u062D\u0645\u062F"), QStringLiteral("\u738B\u5C0F")};
    QVector<QByteArray> expected;
    for (const QString& name : names) {
        // Font 2 on type 13 is 16 rows high, which is the height the expected frames are built
        // with.
        const auto rendered = BoardUnicodeImage::render(13, 2, name, true, 120, false);
        ASSERT_TRUE(rendered);
        expected.append(
            closedFrame(BoardFrames::image(0, 0, rendered->textWidth, 16, 0x80, rendered->image)));
    }
    GraphicBoard board;
    const int before = board.clientCount();
    BoardClient client(board.serverPort());
    ASSERT_TRUE(client.isConnected());
    ASSERT_TRUE(pumpUntil([&] { return board.clientCount() > before; }, ReadWaitMs));
    std::vector<std::thread> painters;
    for (int t = 0; t < Threads; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run; board
        // and names are shared and outlive the threads, which are joined below.
        painters.emplace_back([&board, &names, t] {
            for (int i = 0; i < NamesEach; ++i)
                board.tab_g_unicode(13, 0, 0, 0x80, 2, names.at(t), true, 120);
        });
    }
    int total = 0;
    for (const QByteArray& frame : expected)
        total += frame.size() * NamesEach;
    // The stream is read while the threads draw. No ASSERT may be put between their start and the
    // join: leaving the test with unjoined threads would end the whole program.
    const QByteArray stream = client.readAtLeast(total, 30000);
    for (std::thread& painter : painters)
        painter.join();
    // If the bytes of two frames were mixed, the lengths read from the headers would no longer
    // fit, and the count or the comparison below would fail.
    const QList<QByteArray> frames = splitImageFrames(stream);
    EXPECT_EQ(frames.size(), Threads * NamesEach);
    // The order between the threads is free, so each frame only has to be one of the expected
    // four.
    for (const QByteArray& frame : frames)
        EXPECT_TRUE(expected.contains(frame));
}

TEST(GraphicUnicodeNames, ABoardReadsTheTextAndClearCommandsOfAPage)
{
    GraphicBoard board;
    const int before = board.clientCount();
    BoardClient client(board.serverPort());
    ASSERT_TRUE(client.isConnected());
    ASSERT_TRUE(pumpUntil([&] { return board.clientCount() > before; }, ReadWaitMs));
    board.tab_g_resetrect(13, 0, 16, 90, 8, 0x80);
    board.tab_g_printf(13, 45, 8, 0, 2, "%02d", 7);
    // The grid rectangle 0, 16, 90, 8 becomes 0, 22, 128, 10 and the text position 45, 8 becomes
    // 64, 11, the words 40 00 and 0B 00. Joining both frames also checks that they arrive in the
    // order of the calls.
    const QByteArray expected = closedFrame(BoardFrames::clearRectangle(0, 22, 128, 10, 0x80))
                                + closedFrame(hexBytes("1B 40 53 40 00 0B 00 00 02 30 37"));
    EXPECT_EQ(client.readAtLeast(expected.size(), ReadWaitMs).toHex(' '), expected.toHex(' '));
}

} // namespace

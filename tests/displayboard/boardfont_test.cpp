// The pixel boards' faces: which face a board draws a font with, how codes
// find their glyphs, that the glyph bits are read in the boards' order, and
// that fitting a text measures characters as the faces draw them.
#include "displayboard/boardfont.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace {

using Kx::Qiv3::UI::BoardFont;
namespace BoardFonts = Kx::Qiv3::UI::BoardFonts;

// Checks the glyph tables behind BoardFonts::select and the widths given by BoardFonts::fitAdvance
// for numeric board types and font numbers. The tests start from a face returned by select, turn a
// code into a glyph with glyphIndex and read it pixel by pixel through isPixelSet. Helpers render
// glyphs as rows of '#' and '.', so a face can be compared with another face or with Unifont's hex
// file, which must be installed for that one test. The last tests tie the fitting widths to the
// drawn widths. The tests share no mutable state and can run in any order.
constexpr quint32 kUnicodeLast = 0x9FFF;
const char* const kUnifontHex = "/usr/share/unifont/unifont.hex";

// Stops at the first lit pixel. A glyph of zero width also yields false, so callers that expect a
// real blank must check its width separately.
bool hasLitPixel(const BoardFont& face, int glyph)
{
    for (int row = 0; row < face.height; ++row)
        for (int column = 0; column < face.glyphWidth(glyph); ++column)
            if (face.isPixelSet(glyph, row, column))
                return true;
    return false;
}

// Widths are compared first because the loop runs over the first glyph's width and would otherwise
// read the second one outside its own columns. Two blanks of different width therefore count as
// different.
bool drawSame(const BoardFont& face, int glyph, int other)
{
    if (face.glyphWidth(glyph) != face.glyphWidth(other))
        return false;
    for (int row = 0; row < face.height; ++row)
        for (int column = 0; column < face.glyphWidth(glyph); ++column)
            if (face.isPixelSet(glyph, row, column) != face.isPixelSet(other, row, column))
                return false;
    return true;
}

// The glyph of a code as Unifont's hex file gives it, one string of '#' and
// '.' per row.
std::vector<std::string> unifontRows(quint32 code)
{
    QFile file(QString::fromLatin1(kUnifontHex));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Code 0x41 becomes "0041:". The padding and the upper case matter because startsWith compares
    // bytes exactly, and the colon ends the code field.
    const QByteArray prefix = QByteArray::number(code, 16).toUpper().rightJustified(4, '0') + ':';
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.startsWith(prefix))
            continue;
        const QByteArray bits = QByteArray::fromHex(line.mid(prefix.size()));
        // Every glyph has 16 rows, so the data length gives the width: 16 bytes mean one byte or 8
        // pixels per row, 32 bytes mean two bytes or 16 pixels.
        const int rowBytes = bits.size() / 16;
        std::vector<std::string> rows;
        for (int row = 0; row < 16; ++row) {
            std::string text;
            // The highest bit is the leftmost pixel. Column 10 of a 16-pixel glyph is read from
            // the row's second byte, shifted right by 5.
            for (int column = 0; column < rowBytes * 8; ++column)
                text += (uchar(bits[row * rowBytes + column / 8]) >> (7 - column % 8)) & 1 ? '#' : '.';
            rows.push_back(text);
        }
        return rows;
    }
    // An unlisted code gives the same empty result as a file that can't be opened; the caller
    // tells either from a real glyph by the row count.
    return {};
}

// Samples every scale-th row and column, starting at 0. A 32-row face read with scale 2 gives 16
// strings, directly comparable with unifontRows; the skipped pixels go unchecked here.
std::vector<std::string> faceRows(const BoardFont& face, quint32 code, int scale)
{
    const int glyph = face.glyphIndex(code);
    std::vector<std::string> rows;
    for (int row = 0; row < face.height; row += scale) {
        std::string text;
        for (int column = 0; column < face.glyphWidth(glyph); column += scale)
            text += face.isPixelSet(glyph, row, column) ? '#' : '.';
        rows.push_back(text);
    }
    return rows;
}

// One call of select and what it must return. With height 0 the remaining expectations are
// ignored, since no face is expected.
struct FaceCase
{
    int boardType;
    bool isUnicode;
    uint font;
    int height; // 0: no face
    quint32 lastCode;
    int glyphCount;
};

// Covers both flags, because the same font number can mean different faces: on type 13, font 1 has
// 16 rows as Unicode but 10 as 8-bit. The two Unicode glyph counts differ by 336, the number of
// codes from 0x100 to 0x24F.
TEST(BoardFontSelect, EachBoardFontAndFlagGetsItsFace)
{
    const std::vector<FaceCase> cases{
        {13, true, 1, 16, kUnicodeLast, 22768},  {13, true, 2, 16, kUnicodeLast, 22768},
        {13, true, 7, 16, kUnicodeLast, 22768},  {13, true, 6, 32, kUnicodeLast, 22768},
        {13, true, 8, 32, kUnicodeLast, 22768},  {13, true, 0, 0, 0, 0},
        {13, true, 3, 0, 0, 0},                  {13, true, 5, 0, 0, 0},
        {13, true, 9, 0, 0, 0},                  {13, false, 1, 10, 0xFF, 193},
        {13, false, 2, 16, 0xFF, 193},           {13, false, 3, 32, 0xFF, 192},
        {13, false, 4, 32, 0xFF, 191},           {13, false, 5, 16, 0xFF, 193},
        {13, false, 6, 32, 0xFF, 191},           {13, false, 0, 0, 0, 0},
        {13, false, 7, 0, 0, 0},                 {15, true, 0, 16, kUnicodeLast, 22432},
        {15, true, 3, 16, kUnicodeLast, 22432},  {15, true, 9, 16, kUnicodeLast, 22432},
        {15, false, 3, 16, 0xFF, 193},           {15, false, 1, 16, 0xFF, 193},
        {15, false, 0, 16, 0xFF, 193},           {15, false, 9, 16, 0xFF, 193},
        {1, false, 2, 0, 0, 0},                  {1, true, 2, 0, 0, 0},
        {0, false, 1, 0, 0, 0},                  {14, false, 3, 0, 0, 0},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.boardType << (c.isUnicode ? " Unicode" : " 8-bit")
                                        << " font " << c.font);
        const BoardFont* face = BoardFonts::select(c.boardType, c.font, c.isUnicode);
        if (!c.height) {
            EXPECT_EQ(face, nullptr);
            continue;
        }
        // Must be an ASSERT, since the lines below dereference the face. A failure ends the whole
        // test, leaving later cases unchecked.
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->height, c.height);
        EXPECT_EQ(face->firstCode, 0x20u);
        EXPECT_EQ(face->lastCode, c.lastCode);
        EXPECT_EQ(face->glyphCount, c.glyphCount);
        // The ranges must add up to exactly the glyph count, so a range added or resized without
        // updating the count shows up here.
        int counted = 0;
        for (int i = 0; i < face->rangeCount; ++i)
            counted += int(face->ranges[i].count);
        EXPECT_EQ(counted, face->glyphCount);
    }
}

// Compares pointers, because height and glyph count can't tell these faces apart: fonts 2 and 5
// both have 16 rows and 193 glyphs, fonts 4 and 6 both 32 rows and 191 glyphs.
TEST(BoardFontSelect, TheType15BoardDrawsWithTheType13Faces)
{
    EXPECT_EQ(BoardFonts::select(15, 3, false), BoardFonts::select(13, 2, false));
    EXPECT_EQ(BoardFonts::select(15, 1, false), BoardFonts::select(13, 5, false));
    EXPECT_NE(BoardFonts::select(13, 2, false), BoardFonts::select(13, 5, false));
    EXPECT_NE(BoardFonts::select(13, 4, false), BoardFonts::select(13, 6, false));
    // Its Unicode face leaves out Latin Extended but draws the same glyphs.
    const BoardFont& narrow = *BoardFonts::select(15, 0, true);
    const BoardFont& wide = *BoardFonts::select(13, 1, true);
    EXPECT_EQ(narrow.data, wide.data);
    // Sharing the data isn't enough, as each face maps codes by itself. The codes lie on both
    // sides of the omitted block, so a wrong offset after the gap would show.
    for (const quint32 code : {0x41u, 0xFFu, 0x416u, 0x4E2Du, 0x9FFFu})
        EXPECT_EQ(faceRows(narrow, code, 1), faceRows(wide, code, 1)) << std::hex << code;
}

// Index i holds font i + 1, an order the blank width table relies on.
std::vector<const BoardFont*> byteFaces()
{
    std::vector<const BoardFont*> faces;
    for (uint font = 1; font <= 6; ++font)
        faces.push_back(BoardFonts::select(13, font, false));
    return faces;
}

std::vector<const BoardFont*> unicodeFaces()
{
    return {BoardFonts::select(13, 1, true), BoardFonts::select(13, 6, true), BoardFonts::select(15, 0, true)};
}

// Glyph 0 doubles as the fallback, so a code without a glyph draws as an empty cell.
TEST(BoardFontGlyphs, LettersHaveInkAndCodesWithoutGlyphDrawGlyphZero)
{
    for (const BoardFont* face : byteFaces()) {
        SCOPED_TRACE(testing::Message() << face->height << "-row 8-bit face of " << face->glyphCount);
        EXPECT_FALSE(hasLitPixel(*face, 0)) << "glyph 0 is the blank";
        for (const uchar letter : std::initializer_list<uchar>{'A', 'g', '0', '9', 0xC4})
            EXPECT_TRUE(hasLitPixel(*face, face->glyphIndex(letter))) << letter;
        // 0x81 and 0x9F fall in a gap inside the face's code span, 0x1F and 0x100 just outside its
        // two ends. 0x21 must be glyph 1, directly after the blank.
        EXPECT_EQ(face->glyphIndex(0x81), 0);
        EXPECT_EQ(face->glyphIndex(0x9F), 0);
        EXPECT_EQ(face->glyphIndex(0x1F), 0);
        EXPECT_EQ(face->glyphIndex(0x100), 0);
        EXPECT_EQ(face->glyphIndex(0x21), 1);
    }
    const BoardFont& font3 = *BoardFonts::select(13, 3, false);
    EXPECT_EQ(font3.glyphIndex(0x7F), 0);
    EXPECT_TRUE(hasLitPixel(font3, font3.glyphIndex(0x80))) << "the euro sign";
    EXPECT_EQ(BoardFonts::select(13, 4, false)->glyphIndex(0x80), 0);

    for (const BoardFont* face : unicodeFaces()) {
        SCOPED_TRACE(testing::Message() << face->height << "-row Unicode face of " << face->glyphCount);
        for (const quint32 code : {0x41u, 0x416u, 0x4E2Du, 0x20ACu, 0x30A2u, 0x0628u})
            EXPECT_TRUE(hasLitPixel(*face, face->glyphIndex(code))) << std::hex << code;
        // These probe the edges of the gaps: 0x250 follows the last Latin Extended code, 0x4DFF
        // precedes the ideographs at 0x4E00, and 0xA000 is one past the last code.
        for (const quint32 code : {0x250u, 0x36Fu, 0x700u, 0x4DFFu, 0xA000u, 0x1Fu})
            EXPECT_EQ(face->glyphIndex(code), 0) << std::hex << code;
    }
    EXPECT_EQ(BoardFonts::select(15, 0, true)->glyphIndex(0x100), 0);
    EXPECT_NE(BoardFonts::select(13, 1, true)->glyphIndex(0x100), 0);
}

TEST(BoardFontGlyphs, TheBoardsOwnDotColonAndBlankDrawAsTheirCharacters)
{
    // The blank of fonts 4 and 6 is narrower than their space.
    const std::vector<int> blankWidths{7, 10, 20, 10, 0, 10};
    const std::vector<const BoardFont*> faces = byteFaces();
    for (size_t i = 0; i < faces.size(); ++i) {
        const BoardFont& face = *faces[i];
        SCOPED_TRACE(testing::Message() << "font " << i + 1);
        EXPECT_TRUE(drawSame(face, face.glyphIndex(0xFD), face.glyphIndex('.')));
        EXPECT_TRUE(drawSame(face, face.glyphIndex(0xFE), face.glyphIndex(':')));
        // Without this, a face lacking both codes would pass, since both would fall back to glyph
        // 0 and compare equal.
        EXPECT_TRUE(hasLitPixel(face, face.glyphIndex(0xFD)));
        const int blank = face.glyphIndex(0xFF);
        // The blank needs a glyph of its own. The fallback has no ink either, so the ink check
        // alone couldn't tell them apart.
        EXPECT_NE(blank, 0);
        EXPECT_FALSE(hasLitPixel(face, blank));
        const int expected = blankWidths[i] ? blankWidths[i] : face.glyphWidth(face.glyphIndex(' '));
        EXPECT_EQ(face.glyphWidth(blank), expected);
        EXPECT_GT(expected, 0);
    }
}

TEST(BoardFontGlyphs, UnicodeGlyphsKeepUnifontsBitsAndTheBigFaceDoublesThem)
{
    const BoardFont& small = *BoardFonts::select(13, 1, true);
    const BoardFont& big = *BoardFonts::select(13, 6, true);
    // An 8-pixel and a 16-pixel glyph, their leftmost column lit.
    for (const quint32 code : {0x416u, 0x4E2Du, 0x41u}) {
        SCOPED_TRACE(testing::Message() << std::hex << code);
        // Empty when the file or the code is missing, so the size check below stops the test with
        // a clear message.
        const std::vector<std::string> expected = unifontRows(code);
        ASSERT_EQ(expected.size(), 16u) << "no glyph in " << kUnifontHex;
        EXPECT_EQ(faceRows(small, code, 1), expected);
        EXPECT_EQ(big.glyphWidth(big.glyphIndex(code)), 2 * small.glyphWidth(small.glyphIndex(code)));
        EXPECT_EQ(faceRows(big, code, 2), expected);
        // Every pixel is doubled, not only the even ones.
        const int glyph = big.glyphIndex(code);
        for (int row = 0; row < big.height; ++row)
            for (int column = 0; column < big.glyphWidth(glyph); ++column)
                ASSERT_EQ(big.isPixelSet(glyph, row, column),
                          small.isPixelSet(small.glyphIndex(code), row / 2, column / 2))
                    << row << ", " << column;
    }
}

// Expands to every combination of its lists: two types, two fonts and nine codes make 36 checks
// against one advance.
struct AdvanceCase
{
    std::vector<int> boardTypes;
    std::vector<uint> fonts;
    std::vector<uchar> codes;
    int advance;
};

// The last case expects 0 for fonts without a fitting width. Font 5 is among them although type 13
// has an 8-bit face for it.
TEST(BoardFontAdvance, TimeCharactersAdvanceByTheBoardsTable)
{
    const std::vector<int> pixel{13, 15};
    const std::vector<int> other{1, 0, 14};
    const std::vector<uchar> blankAndDigits{' ', 0xFF, '0', '1', '5', '9'};
    const std::vector<AdvanceCase> cases{
        {pixel, {1}, {'A', '0', '.', 'W', 0xFF}, 7},
        {other, {1}, {'A', '0', '.', 'W', 0xFF}, 6},
        {pixel, {2}, blankAndDigits, 10},
        {pixel, {2}, {'.', ':', 0xFD, 0xFE}, 4},
        {other, {2}, blankAndDigits, 7},
        {other, {2}, {'.', ':', 0xFD, 0xFE}, 3},
        {pixel, {3}, blankAndDigits, 20},
        {pixel, {3}, {'.', ':', 0xFD, 0xFE}, 6},
        {other, {3}, blankAndDigits, 15},
        {other, {3}, {'.', ':', 0xFD, 0xFE}, 5},
        {pixel, {4, 6}, {'+', '-', '0', '9', 'A', 'W', 'i', ' ', 0xC4}, 18},
        {pixel, {4, 6}, {',', '.', ':', ';', 0xFD, 0xFE, 0xFF}, 10},
        {pixel, {4, 6}, {'/'}, 17},
        {other, {4}, {'.', ':', 0xFF}, 7},
        {other, {4}, {'0', 'A', ',', 0xFD}, 15},
        {other, {6}, {'.', ':', 0xFF}, 5},
        {other, {6}, {'0', 'A', ',', 0xFD}, 13},
        {{13, 15, 1}, {0, 5, 7, 9}, {'0', 'A', '.'}, 0},
    };
    for (const AdvanceCase& c : cases)
        for (const int type : c.boardTypes)
            for (const uint font : c.fonts)
                for (const uchar code : c.codes)
                    EXPECT_EQ(BoardFonts::fitAdvance(type, font, code), c.advance)
                        << "type " << type << " font " << font << " code 0x" << std::hex << int(code);
}

// Compares the full code range with the face itself, so codes without a glyph must measure as wide
// as glyph 0. Font 5 is left out because its advance is 0.
TEST(BoardFontAdvance, TheFittingMeasuresWhatTheFacesDraw)
{
    for (const uint font : {1u, 2u, 3u, 4u, 6u}) {
        const BoardFont& face = *BoardFonts::select(13, font, false);
        // The counter is an int because a uchar would wrap from 255 to 0 and never end the loop.
        for (int code = 32; code <= 255; ++code)
            ASSERT_EQ(BoardFonts::fitAdvance(13, font, uchar(code)), face.glyphWidth(face.glyphIndex(quint32(code))))
                << "font " << font << " code 0x" << std::hex << code;
    }
    // The other boards' proportional fonts are measured per character too.
    EXPECT_GT(BoardFonts::fitAdvance(1, 2, 'W'), BoardFonts::fitAdvance(1, 2, 'i'));
    // Type 1 has no face to compare with, so only the order of a wide and a narrow letter is
    // checked.
    EXPECT_GT(BoardFonts::fitAdvance(1, 3, 'W'), BoardFonts::fitAdvance(1, 3, 'i'));
    EXPECT_GT(BoardFonts::fitAdvance(13, 2, 'W'), BoardFonts::fitAdvance(13, 2, 'i'));
}

} // namespace

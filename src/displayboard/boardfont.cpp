/*
 * Finds and reads the glyphs of the bitmap faces and decides which face a board type uses for a
 * font code. A character code is turned into a glyph number, and that number gives the width and
 * the pixels. Drawing and fitting are separate paths: one selects a face, the other returns a pen
 * advance even for boards that have no face here. All of it reads constant tables and keeps no
 * state.
 */
#include "displayboard/boardfont.h"

#include "displayboard/boardfaces.h"

namespace Kx::Qiv3::UI {

int BoardFont::glyphIndex(quint32 code) const
{
    if (code < firstCode || code > lastCode || !ranges)
        return 0;
    // Counts the glyphs of the runs passed so far, which requires the runs in ascending order.
    // With runs of 95 codes from 32 and 96 codes from 160, code 161 gives 95 + 1 = 96, and code
    // 130 lies in the gap and gives 0.
    int before = 0;
    for (int i = 0; i < rangeCount; ++i) {
        const BoardFontRange& range = ranges[i];
        if (code < range.firstCode)
            return 0; // between two runs: the face has no glyph for it
        if (code < range.firstCode + range.count)
            return before + int(code - range.firstCode);
        before += int(range.count);
    }
    return 0;
}

int BoardFont::glyphWidth(int glyph) const
{
    return glyph >= 0 && glyph < glyphCount ? widths[glyph] : 0;
}

bool BoardFont::isPixelSet(int glyph, int row, int column) const
{
    // An invalid glyph has width 0, so every column fails the test below and the tables are not
    // read.
    const int width = glyphWidth(glyph);
    if (column < 0 || column >= width || row < 0 || row >= height)
        return false;
    // Rows are padded to whole bytes. At width 10 a row takes 2 bytes, so row 3, column 9 is in
    // byte 3 * 2 + 1 = 7 of the glyph, at bit 6.
    const int rowBytes = (width + 7) / 8;
    const uchar byte = data[offsets[glyph] + quint32(row * rowBytes + column / 8)];
    return (byte >> (7 - column % 8)) & 1;
}

namespace BoardFonts {

namespace {

bool isPixelBoard(int boardType)
{
    return boardType == 13 || boardType == 15;
}

const BoardFont* type13UnicodeFace(uint font)
{
    switch (font) {
    case 1:
    case 2:
    case 7:
        return &BoardFaces::unicode16;
    case 6:
    case 8:
        return &BoardFaces::unicode32;
    default:
        return nullptr;
    }
}

const BoardFont* type13ByteFace(uint font)
{
    switch (font) {
    case 1:
        return &BoardFaces::font1Rows10;
    case 2:
        return &BoardFaces::font2Rows16;
    case 3:
        return &BoardFaces::font3Rows32;
    case 4:
        return &BoardFaces::font4Rows32;
    case 5:
        return &BoardFaces::font5Rows16;
    case 6:
        return &BoardFaces::font6Rows32;
    default:
        return nullptr;
    }
}

// The type-15 board has 16 rows: its font 3 is the type-13 board's 16-row
// face and every other font the second 16-row face.
const BoardFont* type15Face(uint font, bool isUnicode)
{
    if (isUnicode)
        return &BoardFaces::unicodeLatin1Rows16;
    return font == 3 ? &BoardFaces::font2Rows16 : &BoardFaces::font5Rows16;
}

// Fonts 2 and 3 advance by the widths of the type-13 board's faces, on
// both pixel boards: a character the face lacks advances as the glyph it
// is drawn with.
int proportionalAdvance(int boardType, uint font, uchar code)
{
    if (isPixelBoard(boardType)) {
        const BoardFont& face = font == 2 ? BoardFaces::font2Rows16 : BoardFaces::font3Rows32;
        return face.glyphWidth(face.glyphIndex(code));
    }
    const uchar* advances = font == 2 ? BoardFaces::font2OtherBoardAdvances : BoardFaces::font3OtherBoardAdvances;
    const int index = code - BoardFontMetrics::kAdvanceTableFirstCode;
    // Codes below the table's first one share its first entry.
    return advances[index < 0 ? 0 : index];
}

} // namespace

const BoardFont* select(int boardType, uint font, bool isUnicode)
{
    switch (boardType) {
    case 13:
        return isUnicode ? type13UnicodeFace(font) : type13ByteFace(font);
    case 15:
        return type15Face(font, isUnicode);
    default:
        return nullptr;
    }
}

int fitAdvance(int boardType, uint font, uchar code)
{
    switch (font) {
    case 1:
        return isPixelBoard(boardType) ? BoardFontMetrics::kFont1PixelBoardCell
                                       : BoardFontMetrics::kFont1OtherBoardCell;
    case 2:
    case 3:
        return proportionalAdvance(boardType, font, code);
    case 4:
    case 6:
        return isPixelBoard(boardType) ? BoardFontMetrics::wideFontPixelBoardWidth(code)
                                       : BoardFontMetrics::wideFontOtherBoardAdvance(font == 6, code);
    default:
        return 0;
    }
}

} // namespace BoardFonts

} // namespace Kx::Qiv3::UI

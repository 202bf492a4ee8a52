#include "displayboard/boardfont.h"

namespace Kx::Qiv3::UI {

int BoardFont::glyphIndex(quint32 code) const
{
    if (code < firstCode || code > lastCode || !ranges)
        return 0;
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
    const int width = glyphWidth(glyph);
    if (column < 0 || column >= width || row < 0 || row >= height)
        return false;
    const int rowBytes = (width + 7) / 8;
    const uchar byte = data[offsets[glyph] + quint32(row * rowBytes + column / 8)];
    return (byte >> (7 - column % 8)) & 1;
}

namespace BoardFonts {

const BoardFont* select(int, uint, bool)
{
    return nullptr;
}

int fitAdvance(int, uint, uchar)
{
    return 0;
}

} // namespace BoardFonts

} // namespace Kx::Qiv3::UI

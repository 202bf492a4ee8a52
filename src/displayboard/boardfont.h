#pragma once

#include <QtGlobal>

namespace Kx::Qiv3::UI {

// A run of consecutive codes that have glyphs; a face numbers its glyphs
// across its runs, in order.
struct BoardFontRange
{
    quint32 firstCode;
    quint32 count;
};

// One bitmap face of the pixel boards, as constant data generated when the
// program is built. A glyph row takes (width + 7) / 8 bytes; the leftmost
// pixel of a row is the most significant bit of its first byte.
struct BoardFont
{
    int height;
    quint32 firstCode;
    quint32 lastCode;
    int glyphCount;
    const uchar* data;
    // Per glyph: where its rows start in data, and its width in pixels.
    const quint32* offsets;
    const quint16* widths;
    const BoardFontRange* ranges;
    int rangeCount;

    // The glyph of a code; glyph 0 for a code the face has no glyph for.
    int glyphIndex(quint32 code) const;
    int glyphWidth(int glyph) const;
    bool isPixelSet(int glyph, int row, int column) const;
};

namespace BoardFonts {

// The face a board of that type draws a font code with, Unicode or 8-bit;
// null when that board draws nothing in that font.
const BoardFont* select(int boardType, uint font, bool isUnicode);

// How far a character moves the pen when a text is fitted to a width, in
// pixels; 0 when the font is not measured per character (the text is then
// kept whole).
int fitAdvance(int boardType, uint font, uchar code);

} // namespace BoardFonts

} // namespace Kx::Qiv3::UI

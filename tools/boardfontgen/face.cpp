/*
 * Stores and reads glyph pixels as one-bit rows padded to whole bytes, and numbers a face's codes
 * by counting through its ranges in order.
 */
#include "face.h"

namespace BoardFontGen {

Glyph Glyph::blank(int width, int rows)
{
    return Glyph{width, QByteArray(rowBytes(width) * rows, '\0')};
}

bool Glyph::pixel(int row, int column) const
{
    const uchar byte = uchar(bits.at(row * rowBytes(width) + column / 8));
    return (byte >> (7 - column % 8)) & 1;
}

void Glyph::setPixel(int row, int column)
{
    // Column 10 sets 0x20 in the row's second byte; the other pixels keep their state.
    bits.data()[row * rowBytes(width) + column / 8] |= char(0x80 >> (column % 8));
}

QVector<uint> Face::codes() const
{
    QVector<uint> codes;
    for (const CodeRange& range : ranges)
        for (uint i = 0; i < range.count; ++i)
            codes.append(range.firstCode + i);
    return codes;
}

int Face::glyphIndex(uint code) const
{
    int before = 0;
    for (const CodeRange& range : ranges) {
        if (code >= range.firstCode && code < range.firstCode + range.count)
            return before + int(code - range.firstCode);
        // Behind a first range of 3 codes, the second range starts at glyph 3.
        before += int(range.count);
    }
    return -1;
}

} // namespace BoardFontGen

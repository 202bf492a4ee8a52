#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace BoardFontGen {

// A run of consecutive codes of a face.
struct CodeRange
{
    uint firstCode;
    uint count;
};

// One glyph as the boards store it: `rows` lines of (width + 7) / 8 bytes,
// the leftmost pixel in the most significant bit of a line's first byte.
struct Glyph
{
    int width = 0;
    QByteArray bits;

    static Glyph blank(int width, int rows);
    static int rowBytes(int width) { return (width + 7) / 8; }
    bool pixel(int row, int column) const;
    void setPixel(int row, int column);
};

// A face: its glyphs numbered across its ranges in order. A face that
// borrows another's glyph bitmaps names it in `sharesDataWith`; its glyphs
// then are those of the same codes in that face.
struct Face
{
    QString name;
    int rows = 0;
    QVector<CodeRange> ranges;
    QVector<Glyph> glyphs;
    const Face* sharesDataWith = nullptr;

    uint firstCode() const { return ranges.first().firstCode; }
    uint lastCode() const { return ranges.last().firstCode + ranges.last().count - 1; }
    QVector<uint> codes() const;
    // The glyph number of a code of the face's ranges; -1 for any other code.
    int glyphIndex(uint code) const;
};

} // namespace BoardFontGen

/*
 * Reads one-bit glyphs from a Unifont hex file and arranges them into faces. The glyphs go first
 * into a hash keyed by code, then into a list in the order of the face's codes, with blanks
 * filling the gaps. Doubling works on a finished face and keeps its ranges, so both faces number
 * their glyphs alike.
 */
#include "unifontfaces.h"

#include <QFile>
#include <stdexcept>

namespace BoardFontGen {

namespace {

constexpr int kUnifontRows = 16;
constexpr int kMissingGlyphWidth = 8;

} // namespace

QHash<uint, Glyph> readUnifontHex(const QString& path, uint lastCode)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QHash<uint, Glyph> glyphs;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        bool isNumber = false;
        const uint code = line.left(colon).toUInt(&isNumber, 16);
        // Codes past the limit are dropped before their bitmap is decoded, so the size check below
        // does not apply to them.
        if (!isNumber || code > lastCode)
            continue;
        const QByteArray bits = QByteArray::fromHex(line.mid(colon + 1));
        // A byte holds 8 pixels of a row: 16 bytes give 16 / 16 * 8 = 8 pixels, 32 bytes give 16.
        const int width = bits.size() / kUnifontRows * 8;
        if (width != 8 && width != 16)
            throw std::runtime_error("unexpected glyph size in " + path.toStdString() + ": " + line.toStdString());
        glyphs.insert(code, Glyph{width, bits});
    }
    return glyphs;
}

Face unifontFace(const QString& name, const QVector<CodeRange>& ranges, const QHash<uint, Glyph>& glyphs)
{
    Face face{name, kUnifontRows, ranges, {}, nullptr};
    for (const uint code : face.codes())
        face.glyphs.append(glyphs.value(code, Glyph::blank(kMissingGlyphWidth, kUnifontRows)));
    return face;
}

Face doubledFace(const QString& name, const Face& face)
{
    Face doubled{name, face.rows * 2, face.ranges, {}, nullptr};
    for (const Glyph& glyph : face.glyphs) {
        Glyph big = Glyph::blank(glyph.width * 2, doubled.rows);
        // A lit pixel at row 3, column 5 lights rows 6-7 in columns 10-11.
        for (int row = 0; row < face.rows; ++row)
            for (int column = 0; column < glyph.width; ++column)
                if (glyph.pixel(row, column))
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            big.setPixel(row * 2 + dy, column * 2 + dx);
        doubled.glyphs.append(big);
    }
    return doubled;
}

} // namespace BoardFontGen

#pragma once

#include "face.h"

#include <QHash>

namespace BoardFontGen {

// The glyphs of a Unifont hex file ("code:bitmap" lines, 16 rows of 8 or 16
// pixels) whose codes lie within `lastCode`.
QHash<uint, Glyph> readUnifontHex(const QString& path, uint lastCode);

// A 16-row face of those glyphs over the ranges; a code the file lacks gets a
// blank glyph 8 pixels wide, so that the glyphs stay numbered by range.
Face unifontFace(const QString& name, const QVector<CodeRange>& ranges, const QHash<uint, Glyph>& glyphs);

// The face with every pixel doubled in both directions.
Face doubledFace(const QString& name, const Face& face);

} // namespace BoardFontGen

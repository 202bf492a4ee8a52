#pragma once

#include "face.h"

#include <QFont>
#include <functional>

namespace BoardFontGen {

// A font of a file, at the largest pixel size whose ascent and descent fit
// in the rows, drawn without antialiasing so that each pixel is on or off.
QFont boardFont(const QString& fontFile, int rows);

// The width a code's cell gets from its glyph's own advance.
using CellWidth = std::function<int(uchar code, int advance)>;

// An 8-bit face over the ranges (the codes of Windows-1252, the boards' own
// '.', ':' and blank at 0xFD-0xFF), each glyph drawn into its cell: centred
// when narrower, cut on both sides when wider.
Face renderedFace(const QString& name, const QFont& font, int rows, const QVector<CodeRange>& ranges,
                  const CellWidth& cellWidth);

// The advance of every code 32-255 in the font, for boards that draw it
// themselves; a code without a glyph advances as the blank does.
QVector<int> advanceTable(const QFont& font, const CellWidth& cellWidth);

} // namespace BoardFontGen

#pragma once

#include <QString>

namespace Kx::Qiv3::UI {

// Fits a text of a board font into a pixel width by the advances of its
// characters, keeping its left or its right part.
class BoardTextFit
{
public:
    // For type 13 the width is given on the layout grid: it is converted to
    // pixels and the converted width stored back. The text keeps the
    // characters whose advances add up to at most the width; a font whose
    // characters are not measured keeps the text whole. Returns the number
    // of characters kept.
    static int fitTextToWidth(int boardType, QString& text, int& width, uint font, bool keepRight);
};

} // namespace Kx::Qiv3::UI

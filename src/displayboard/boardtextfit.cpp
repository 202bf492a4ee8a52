#include "displayboard/boardtextfit.h"

#include "displayboard/boardfont.h"
#include "displayboard/boardgeometry.h"

namespace Kx::Qiv3::UI {

namespace {

// The boards' fonts hold 8-bit codes only; anything else is drawn as '?'.
uchar boardCode(QChar character)
{
    return character.unicode() <= 0xFF ? uchar(character.unicode()) : uchar('?');
}

// A font that is measured per character gives every character an advance,
// the blank included.
bool isMeasured(int boardType, uint font)
{
    return BoardFonts::fitAdvance(boardType, font, uchar(' ')) != 0;
}

// The number of characters, taken from the first (or from the last), whose
// advances add up to at most the width.
int countWithin(int boardType, const QString& text, int width, uint font, bool fromEnd)
{
    const int length = text.size();
    int used = 0;
    int count = 0;
    for (int i = 0; i < length; ++i) {
        const QChar character = text.at(fromEnd ? length - 1 - i : i);
        used += BoardFonts::fitAdvance(boardType, font, boardCode(character));
        if (used > width)
            break;
        ++count;
    }
    return count;
}

} // namespace

int BoardTextFit::fitTextToWidth(int boardType, QString& text, int& width, uint font, bool keepRight)
{
    if (boardType == BoardGeometry::ZintelBoard)
        width = BoardGeometry::gridColumnToPixel(width);
    if (text.isEmpty())
        return 0;
    if (!isMeasured(boardType, font))
        return text.size();
    const int count = countWithin(boardType, text, width, font, keepRight);
    text = keepRight ? text.right(count) : text.left(count);
    return count;
}

} // namespace Kx::Qiv3::UI

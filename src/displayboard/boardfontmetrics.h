#pragma once

// The widths the board faces are cut to and the advances a text is fitted
// with. The face generator (tools/boardfontgen) builds its glyph cells from
// these rules and the fitting reads them back, so what is measured is what
// is drawn. Plain constexpr without Qt: the generator compiles it too.

namespace Kx::Qiv3::UI::BoardFontMetrics {

// The 8-bit faces' codes of the board's own '.', ':' and blank of the time
// texts.
constexpr unsigned char kBoardDot = 0xFD;
constexpr unsigned char kBoardColon = 0xFE;
constexpr unsigned char kBoardBlank = 0xFF;

// Font 1 is a monospace cell on every board.
constexpr int kFont1PixelBoardCell = 7;
constexpr int kFont1OtherBoardCell = 6;

// The proportional fonts 2 and 3 keep their glyphs' own widths except for
// the characters of a time, which line up in columns.
struct TimeCharacterWidths
{
    int blankAndDigit;
    int dot;
    int colon;
};

constexpr TimeCharacterWidths kFont2PixelBoard{10, 4, 4};
constexpr TimeCharacterWidths kFont3PixelBoard{20, 6, 6};
constexpr TimeCharacterWidths kFont2OtherBoard{7, 3, 3};
constexpr TimeCharacterWidths kFont3OtherBoard{15, 5, 5};

// The width a time character is given; 0 for a character that keeps its
// glyph's own width.
constexpr int timeCharacterWidth(const TimeCharacterWidths& widths, unsigned char code)
{
    if (code == ' ' || code == kBoardBlank || (code >= '0' && code <= '9'))
        return widths.blankAndDigit;
    if (code == '.' || code == kBoardDot)
        return widths.dot;
    if (code == ':' || code == kBoardColon)
        return widths.colon;
    return 0;
}

// Fonts 4 and 6 on the pixel boards: an 18-pixel cell, narrower for the
// punctuation of times and numbers.
constexpr int kWideFontCell = 18;

constexpr int wideFontPixelBoardWidth(unsigned char code)
{
    switch (code) {
    case ',':
    case '.':
    case ':':
    case ';':
    case kBoardDot:
    case kBoardColon:
    case kBoardBlank:
        return 10;
    case '/':
        return 17;
    default:
        return kWideFontCell;
    }
}

// Fonts 4 and 6 on the other graphic boards.
constexpr int wideFontOtherBoardAdvance(bool isFont6, unsigned char code)
{
    const bool isNarrow = code == '.' || code == ':' || code == kBoardBlank;
    if (isFont6)
        return isNarrow ? 5 : 13;
    return isNarrow ? 7 : 15;
}

// The other boards' advance tables of fonts 2 and 3 cover codes 32-255.
constexpr int kAdvanceTableFirstCode = 32;
constexpr int kAdvanceTableSize = 224;

// The rows the other boards' fonts 2 and 3 are measured at.
constexpr int kFont2OtherBoardRows = 12;
constexpr int kFont3OtherBoardRows = 24;

} // namespace Kx::Qiv3::UI::BoardFontMetrics

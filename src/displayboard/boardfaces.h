#pragma once

#include "displayboard/boardfont.h"
#include "displayboard/boardfontmetrics.h"

// The faces of the pixel boards, generated from the build machine's fonts when
// the program is built (tools/boardfontgen); BoardFonts::select tells which
// board draws which font with which face.
namespace Kx::Qiv3::UI::BoardFaces {

// The Unicode faces: 16 rows, the same doubled to 32, and the 16-row face
// without Latin Extended (the type-15 board), which shares the 16-row glyphs.
extern const BoardFont unicode16;
extern const BoardFont unicode32;
extern const BoardFont unicodeLatin1Rows16;

// The 8-bit faces by the font code that draws them on the type-13 board.
extern const BoardFont font1Rows10;
extern const BoardFont font2Rows16;
extern const BoardFont font3Rows32;
extern const BoardFont font4Rows32;
extern const BoardFont font5Rows16;
extern const BoardFont font6Rows32;

// The other graphic boards draw their fonts 2 and 3 themselves; a text for
// them is fitted with these advances of the codes 32-255.
extern const uchar font2OtherBoardAdvances[BoardFontMetrics::kAdvanceTableSize];
extern const uchar font3OtherBoardAdvances[BoardFontMetrics::kAdvanceTableSize];

} // namespace Kx::Qiv3::UI::BoardFaces

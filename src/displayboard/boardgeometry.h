#pragma once

namespace Kx::Qiv3::UI {

// Where things go on the graphic boards: the pages lay their fields out on
// an 810 x 384 grid of 24-pixel text rows, which the pixel boards (types 13
// and 15) stretch to 1152 x 512 with 32-pixel rows; a coordinate beyond what
// a board holds wraps around instead of failing.
class BoardGeometry
{
public:
    struct Limits
    {
        int width;
        int height;
    };

    // The board types drawn in pixels: the graphic board, and the pixel
    // boards that take their positions from the layout grid.
    static constexpr int GraphicBoard = 1;
    static constexpr int ZintelBoard = 13;
    static constexpr int QuarnBoard = 15;

    static constexpr int GridWidth = 810;
    static constexpr int GridHeight = 384;
    // A text row of the grid, and the width of one board module on it.
    static constexpr int GridRowHeight = 24;
    static constexpr int GridModuleWidth = 90;
    // The Quarn LED board: one band of 16 pixels per line address, 96
    // pixels across.
    static constexpr int LedLineHeight = 16;
    static constexpr int LedLineWidth = 96;

    // Whether the board's positions are converted from the layout grid.
    static bool isPixelBoard(int boardType);
    // A grid position on the pixel boards.
    static void gridToPixel(int& x, int& y);
    // A grid x coordinate or width on the pixel boards.
    static int gridColumnToPixel(int x);
    // A grid rectangle on the pixel boards: position and size are converted
    // alike, and a rectangle that starts at the third of a row's offsets
    // ends with the row instead of one pixel into the next.
    static void gridRectangleToPixel(int& x, int& y, int& width, int& height);

    // What a board holds of a text, of a cleared rectangle and of an image.
    static Limits textLimits(int boardType);
    static Limits rectangleLimits(int boardType);
    static Limits imageLimits(int boardType);

    // A position beyond the limits wraps around (a value equal to the limit
    // stays); a size beyond them is cut to them.
    static void wrapPosition(const Limits& limits, int& x, int& y);
    static void cutSize(const Limits& limits, int& width, int& height);
};

} // namespace Kx::Qiv3::UI

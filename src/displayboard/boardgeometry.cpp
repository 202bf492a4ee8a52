#include "displayboard/boardgeometry.h"

namespace Kx::Qiv3::UI {

namespace {

constexpr int PixelRowHeight = 32;
// A module's 90 grid units are 128 pixels across.
constexpr int GridColumnUnits = BoardGeometry::GridModuleWidth;
constexpr int PixelColumnUnits = 128;
// The offset within a row at which a rectangle is stretched one pixel too
// far, and the height that would reach into the next row.
constexpr int ThirdRowOffset = 16;
constexpr int HeightIntoNextRow = 11;

constexpr BoardGeometry::Limits GridLimits{BoardGeometry::GridWidth, BoardGeometry::GridHeight};
constexpr BoardGeometry::Limits PixelLimits{1152, 512};
constexpr BoardGeometry::Limits QuarnTextLimits{864, 256};

// Where the text offsets of a grid row land in a pixel row: the rows keep
// their tops, and the offsets the pages use move with the taller glyphs.
int pixelRowOffset(int gridOffset)
{
    switch (gridOffset) {
    case 8:
        return 11;
    case 12:
        return 16;
    case 16:
        return 22;
    default:
        return gridOffset;
    }
}

int gridYToPixel(int y)
{
    return y / BoardGeometry::GridRowHeight * PixelRowHeight + pixelRowOffset(y % BoardGeometry::GridRowHeight);
}

int wrappedCoordinate(int value, int limit)
{
    return value > limit ? value % limit : value;
}

} // namespace

bool BoardGeometry::isPixelBoard(int boardType)
{
    return boardType == ZintelBoard || boardType == QuarnBoard;
}

int BoardGeometry::gridColumnToPixel(int x)
{
    return x * PixelColumnUnits / GridColumnUnits;
}

void BoardGeometry::gridToPixel(int& x, int& y)
{
    x = gridColumnToPixel(x);
    y = gridYToPixel(y);
}

void BoardGeometry::gridRectangleToPixel(int& x, int& y, int& width, int& height)
{
    const bool startsAtThirdOffset = y % BoardGeometry::GridRowHeight == ThirdRowOffset;
    gridToPixel(x, y);
    gridToPixel(width, height);
    if (startsAtThirdOffset && height == HeightIntoNextRow)
        height = HeightIntoNextRow - 1;
}

BoardGeometry::Limits BoardGeometry::textLimits(int boardType)
{
    if (boardType == ZintelBoard)
        return PixelLimits;
    if (boardType == QuarnBoard)
        return QuarnTextLimits;
    return GridLimits;
}

BoardGeometry::Limits BoardGeometry::rectangleLimits(int boardType)
{
    return boardType == ZintelBoard ? PixelLimits : GridLimits;
}

BoardGeometry::Limits BoardGeometry::imageLimits(int boardType)
{
    return boardType == GraphicBoard ? GridLimits : PixelLimits;
}

void BoardGeometry::wrapPosition(const Limits& limits, int& x, int& y)
{
    x = wrappedCoordinate(x, limits.width);
    y = wrappedCoordinate(y, limits.height);
}

void BoardGeometry::cutSize(const Limits& limits, int& width, int& height)
{
    if (width > limits.width)
        width = limits.width;
    if (height > limits.height)
        height = limits.height;
}

} // namespace Kx::Qiv3::UI

#pragma once

#include <QColor>
#include <QImage>
#include <QVector>

namespace Kx::Qiv3::UI {

// One LED of the emulated pixel board: a disc the painter draws once, with
// pen and brush of its colour, and whose pixels are then copied wherever an
// LED changes, which is many times cheaper than painting each LED and gives
// the same pixels.
class LedDisc
{
public:
    LedDisc(const QColor& colour, int diameter);

    // The disc whose bounding square starts at (left, top), into a 32-bit
    // picture; what falls outside the picture is left out.
    void paint(QImage& image, int left, int top) const;

private:
    // The pixels of one row of the disc, relative to the bounding square.
    struct Span
    {
        int row;
        int first;
        int last;
    };

    QVector<Span> m_spans;
    QRgb m_pixel = 0;
};

} // namespace Kx::Qiv3::UI

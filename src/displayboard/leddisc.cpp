/*
 * Paints one filled disc off screen, records it as horizontal runs of pixels, and replays those
 * runs into a picture row by row. The constructor does the painting and scanning; paint only
 * shifts, clips and fills.
 */
#include "displayboard/leddisc.h"

#include <QPainter>

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

// The pen may reach a pixel beyond the bounding square on each side.
constexpr int DiscMargin = 2;

void paintLedDiscWithPainter(QImage& image, const QColor& colour, int diameter, int left, int top)
{
    QPainter painter(&image);
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawEllipse(left, top, diameter, diameter);
}

} // namespace

LedDisc::LedDisc(const QColor& colour, int diameter)
{
    const int side = diameter + 2 * DiscMargin;
    QImage stamp(side, side, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    paintLedDiscWithPainter(stamp, colour, diameter, DiscMargin, DiscMargin);
    for (int y = 0; y < side; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(stamp.constScanLine(y));
        int first = -1;
        // Runs one step past the row so that a run touching the right edge is still closed. The
        // bounds test comes first, so line[side] is not read.
        for (int x = 0; x <= side; ++x) {
            const bool covered = x < side && qAlpha(line[x]) != 0;
            if (covered) {
                m_pixel = line[x];
                if (first < 0)
                    first = x;
            } else if (first >= 0) {
                // With x, y and first at 6, 2 and 2, this stores {0, 0, 3}: margin removed, last
                // pixel inclusive.
                m_spans.append({y - DiscMargin, first - DiscMargin, x - 1 - DiscMargin});
                first = -1;
            }
        }
    }
}

void LedDisc::paint(QImage& image, int left, int top) const
{
    const int width = image.width();
    const int height = image.height();
    for (const Span& span : m_spans) {
        const int y = top + span.row;
        const int first = qMax(left + span.first, 0);
        const int last = qMin(left + span.last, width - 1);
        if (y < 0 || y >= height || first > last)
            continue;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The + 1 is needed because std::fill excludes its end.
        std::fill(line + first, line + last + 1, m_pixel);
    }
}

} // namespace Kx::Qiv3::UI

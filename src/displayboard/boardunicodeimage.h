#pragma once

#include <QImage>
#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// A text in any script (an athlete's name) drawn into a one-bit image of a
// board font's height, for the boards that show images: the outline font
// "arialuni" is drawn without smoothing and sized so that its letters fill
// the font's rows, and a text too wide for the width is elided.
class BoardUnicodeImage
{
public:
    struct Rendering
    {
        // Colour-table entry 1 (white) is a lit pixel, entry 0 (black) an
        // unlit one.
        QImage image;
        // How much of the image's width the drawn text takes.
        int textWidth = 0;
    };

    // The rows a board of that type shows a font in; 0 when it shows none.
    static int textHeight(int boardType, uint font);

    // None when the board shows no such font or the width is not positive.
    // Right-to-left languages elide from the left.
    static boost::optional<Rendering> render(int boardType, uint font, const QString& text, bool measureByHeight,
                                             int width, bool elideFromLeft);
};

} // namespace Kx::Qiv3::UI

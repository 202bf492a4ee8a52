#include "displayboard/boardunicodeimage.h"

#include "displayboard/boardgeometry.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace Kx::Qiv3::UI {

namespace {

const QString OutlineFamily = QStringLiteral("arialuni");
constexpr int StartPixelSize = 6;
constexpr QRgb UnlitColour = 0xFF000000;
constexpr QRgb LitColour = 0xFFFFFFFF;
const QChar Ellipsis(0x2026);

// The font the boards' images are drawn in does not exist on this system:
// Latin, Cyrillic, Greek and Arabic come from DejaVu Sans, the scripts it
// lacks (CJK) from Unifont. Qt's substitution table is not guarded, so it is
// filled once, before the first drawing.
void installOutlineFamily()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(OutlineFamily, {QStringLiteral("DejaVu Sans"), QStringLiteral("Unifont")});
        return true;
    }();
    Q_UNUSED(installed);
}

// The small font of the graphic board and of the pixel board is drawn one
// row higher, with its letters filling one row more than the font has.
bool isRaisedSmallFont(int boardType, uint font)
{
    return font == 1 && (boardType == BoardGeometry::GraphicBoard || boardType == BoardGeometry::ZintelBoard);
}

QFont outlineFont(int textHeight, int margin, bool measureByHeight)
{
    QFont font(OutlineFamily);
    font.setStyleStrategy(QFont::NoAntialias);
    const int wanted = textHeight - margin;
    // A font that never grows (none installed at all) must not hold the
    // board up.
    const int largest = 4 * wanted + StartPixelSize;
    for (int size = StartPixelSize; size <= largest; ++size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if ((measureByHeight ? metrics.height() : metrics.ascent()) >= wanted)
            break;
    }
    return font;
}

QString elided(const QFontMetrics& metrics, const QString& text, int width, bool fromLeft)
{
    QString result = metrics.elidedText(text, fromLeft ? Qt::ElideLeft : Qt::ElideRight, width);
    // The boards' fonts have no ellipsis.
    if (result.size() > 1 && result.endsWith(Ellipsis))
        result[result.size() - 1] = QLatin1Char('.');
    return result;
}

} // namespace

int BoardUnicodeImage::textHeight(int boardType, uint font)
{
    switch (boardType) {
    case BoardGeometry::GraphicBoard:
    case BoardGeometry::ZintelBoard: {
        const bool graphic = boardType == BoardGeometry::GraphicBoard;
        if (font == 1)
            return graphic ? 8 : 10;
        if (font == 2 || font == 5)
            return graphic ? 12 : 16;
        if (font == 3)
            return graphic ? 24 : 32;
        return 0;
    }
    case 0:
    case BoardGeometry::QuarnBoard:
        return 16;
    default:
        return 0;
    }
}

boost::optional<BoardUnicodeImage::Rendering> BoardUnicodeImage::render(int boardType, uint font, const QString& text,
                                                                        bool measureByHeight, int width,
                                                                        bool elideFromLeft)
{
    const int height = textHeight(boardType, font);
    if (height == 0 || width <= 0)
        return boost::none;
    int margin = 0;
    if (isRaisedSmallFont(boardType, font)) {
        measureByHeight = false;
        margin = -1;
    }
    installOutlineFamily();

    Rendering rendering;
    rendering.image = QImage(width, height, QImage::Format_MonoLSB);
    rendering.image.setColorTable({UnlitColour, LitColour});
    rendering.image.fill(0);

    const QFont drawn = outlineFont(height, margin, measureByHeight);
    const QFontMetrics metrics(drawn);
    const int top = measureByHeight ? margin : margin + metrics.ascent() - metrics.height();
    QPainter painter(&rendering.image);
    // Smoothing is asked for as the boards' images always were; the font's
    // own strategy keeps the letters' edges hard. (High-quality smoothing is
    // no longer a separate hint.)
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setFont(drawn);
    painter.setPen(QColor::fromRgba(rendering.image.color(1)));
    QRect bounding;
    painter.drawText(QRect(0, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                     elided(metrics, text, width, elideFromLeft), &bounding);
    painter.end();
    rendering.textWidth = qBound(0, bounding.width(), width);
    return rendering;
}

} // namespace Kx::Qiv3::UI

#include "renderedfaces.h"

#include "displayboard/boardfontmetrics.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <stdexcept>

namespace BoardFontGen {

namespace Metrics = Kx::Qiv3::UI::BoardFontMetrics;

namespace {

constexpr int kSmallestPixelSize = 4;
constexpr int kLitThreshold = 128;

// Whether a byte of the boards' 8-bit texts has a character of its own.
bool hasOwnCharacter(uchar code)
{
    return (code >= 0x20 && code <= 0x7E) || code == 0x80 || code >= 0xA0;
}

// The character a byte stands for: Windows-1252, with the boards' own '.',
// ':' and blank at 0xFD-0xFF.
QChar sourceCharacter(uchar code)
{
    switch (code) {
    case 0x80:
        return QChar(0x20AC);
    case Metrics::kBoardDot:
        return QLatin1Char('.');
    case Metrics::kBoardColon:
        return QLatin1Char(':');
    case Metrics::kBoardBlank:
        return QLatin1Char(' ');
    default:
        return QChar(code);
    }
}

// The code drawn for a byte: the byte itself, or the blank for a byte
// without a character or whose character the font lacks.
uchar drawnCode(const QFontMetrics& metrics, uchar code)
{
    return hasOwnCharacter(code) && metrics.inFont(sourceCharacter(code)) ? code : uchar(' ');
}

Glyph renderGlyph(const QFont& font, int rows, QChar character, int width)
{
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(character);
    // Room on both sides for ink that reaches beyond the advance.
    const int margin = rows;
    QImage image(width + 2 * margin, rows, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const int top = (rows - metrics.ascent() - metrics.descent()) / 2;
        painter.drawText(QPoint(margin + (width - advance) / 2, top + metrics.ascent()), QString(character));
    }
    Glyph glyph = Glyph::blank(width, rows);
    for (int row = 0; row < rows; ++row) {
        const uchar* line = image.constScanLine(row);
        for (int column = 0; column < width; ++column)
            if (line[margin + column] >= kLitThreshold)
                glyph.setPixel(row, column);
    }
    return glyph;
}

} // namespace

QFont boardFont(const QString& fontFile, int rows)
{
    const int id = QFontDatabase::addApplicationFont(fontFile);
    if (id < 0)
        throw std::runtime_error("cannot load the font " + fontFile.toStdString());
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    for (int pixelSize = rows; pixelSize >= kSmallestPixelSize; --pixelSize) {
        QFont font(family);
        font.setBold(fontFile.contains(QLatin1String("Bold")));
        font.setPixelSize(pixelSize);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        const QFontMetrics metrics(font);
        if (metrics.ascent() + metrics.descent() > rows)
            continue;
        // Another font of the machine standing in would change the faces
        // without a word.
        const QFontInfo drawn(font);
        if (drawn.family() != family || drawn.bold() != font.bold())
            throw std::runtime_error(fontFile.toStdString() + " is drawn with " + drawn.family().toStdString());
        return font;
    }
    throw std::runtime_error("no size of " + fontFile.toStdString() + " fits in " + std::to_string(rows) + " rows");
}

Face renderedFace(const QString& name, const QFont& font, int rows, const QVector<CodeRange>& ranges,
                  const CellWidth& cellWidth)
{
    const QFontMetrics metrics(font);
    Face face{name, rows, ranges, {}, nullptr};
    for (const uint code : face.codes()) {
        const uchar drawn = drawnCode(metrics, uchar(code));
        const QChar character = sourceCharacter(drawn);
        const int width = cellWidth(drawn, metrics.horizontalAdvance(character));
        face.glyphs.append(renderGlyph(font, rows, character, width));
    }
    return face;
}

QVector<int> advanceTable(const QFont& font, const CellWidth& cellWidth)
{
    const QFontMetrics metrics(font);
    QVector<int> advances;
    for (int i = 0; i < Metrics::kAdvanceTableSize; ++i) {
        const uchar code = uchar(Metrics::kAdvanceTableFirstCode + i);
        const uchar drawn = drawnCode(metrics, code);
        advances.append(cellWidth(drawn, metrics.horizontalAdvance(sourceCharacter(drawn))));
    }
    return advances;
}

} // namespace BoardFontGen

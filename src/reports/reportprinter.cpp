/*
 * Paints a report straight into a PDF with one QPainter whose translation serves as the print
 * position: rows and table headers draw at the origin and then move it down. The constructor opens
 * the writer and draws the first page's header and footer; printTable then draws a column header
 * and its rows, asking newPageIfNeeded before each row. A page break resets the transform and
 * redraws the frame, so an indented table must set up its indent, pen and font again. When
 * painting could not begin, m_failed stops tables, moves and page breaks. Destroying the printer
 * ends the painting.
 */
#include "reports/reportprinter.h"

#include "reports/reportfonts.h"
#include "reports/reporthost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Kx::Qiv3::UI {

namespace {

const QColor TitleColor(96, 103, 109);
const QColor LabelColor(139, 138, 138);
const QColor TitleBandColor(56, 56, 55);
const QColor StripeColor(232, 232, 232);

// The pixel measures here and in the class suit this resolution and are not scaled: an A4 page is
// about 2480 pixels wide, so another value would need all of them changed.
constexpr int Resolution = 300;
constexpr int TitleY = 146;
constexpr int TitleHeight = 94;
constexpr int TitlePixelSize = 75;
constexpr int LabelPixelSize = 33;
constexpr int ValuePixelSize = 50;
constexpr int SectionTitlePixelSize = 50;
constexpr int BlockLabelY = 380;
constexpr int BlockValueY = 432;
constexpr int BlockHeight = 200;
constexpr int DateBlockRightInset = 180;
constexpr int FooterTextY = 46;
constexpr int DeviceGap = 34;
constexpr int VersionLabelGap = 71;
constexpr int VersionGap = 35;
// These three are distances from the page's right edge to the right edge of a text: on a page 2480
// wide, the page label ends at 2480 - 200 = 2280.
constexpr int PageLabelRight = 200;
constexpr int PrintDateRight = 401;
constexpr int DateLabelRight = 778;
constexpr int SectionTitleInset = 37;

const char* const LogoPath = ":/resources/Corvantis_Grey_CMYK.png";

QString frameText(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("ReportPrinter", text, disambiguation);
}

// Measures with the painter's device, so the result is in the PDF's pixels and can be added to
// drawing positions.
int textWidth(const QPainter& painter, const QFont& font, const QString& text)
{
    return QFontMetrics(font, painter.device()).horizontalAdvance(text);
}

// Leaves its font and pen set on the painter, so later drawing must set its own or be shielded by
// save and restore.
void drawText(QPainter& painter, const QFont& font, const QColor& color, const QRect& rect, int flags,
              const QString& text)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, flags, text);
}

// The prefix of text that fits width without any mark.
QString cutToWidth(const QString& text, int width, const QFontMetrics& metrics)
{
    QString cut = text;
    // Measures again after each character taken off the end; the result is empty when not even one
    // character fits.
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut) > width)
        cut.chop(1);
    return cut;
}

} // namespace

ReportPrinter::ReportPrinter(const QString& path, const QString& title, const QString& caption,
                             const QString& subtitle, const QString& raceName, const QString& raceDate,
                             const QString& deviceName, const QString& serialNumber, const QString& version,
                             QObject* parent)
    : QObject(parent),
      m_writer(QSharedPointer<QPdfWriter>::create(path)),
      m_painter(QSharedPointer<QPainter>::create()),
      m_title(title),
      m_caption(caption),
      m_subtitle(subtitle),
      m_raceName(raceName),
      m_raceDate(raceDate),
      m_deviceName(deviceName),
      m_version(version),
      m_serialNumber(serialNumber)
{
    ReportFonts::registerFonts();
    // Resolution, page size and margins come before begin, since the first page and the viewport
    // read below depend on them. With no margins, the painter's origin is the corner of the sheet
    // and the layout's own margins apply.
    m_writer->setResolution(Resolution);
    m_writer->setPageSize(QPageSize(QPageSize::A4));
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer->setCreator(QCoreApplication::applicationName());
    m_writer->setTitle(title);
    if (!m_painter->begin(m_writer.data())) {
        // The page sizes stay 0 and no header or footer is drawn; later calls rely on this flag to
        // keep off the inactive painter.
        m_failed = true;
        return;
    }
    m_painter->setRenderHint(QPainter::Antialiasing);
    m_painter->setRenderHint(QPainter::TextAntialiasing);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Kept before the header changes the pen, so that new pages and tables can start from the same
    // one.
    m_defaultPen = m_painter->pen();
    m_pageWidth = m_painter->viewport().width();
    m_pageHeight = m_painter->viewport().height();
    // Taken once, so every page's footer shows the same print time.
    m_printDateTime = QDateTime::currentDateTime().toString(ReportHost::dateTimeFormat());
    m_headerFont = ReportFonts::tableFont(true, LabelPixelSize);
    m_cellFont = ReportFonts::tableFont(false, LabelPixelSize);
    printPageHeader();
    printPageFooter();
}

// The painter ends the painting before the writer that completes the file
// goes.
ReportPrinter::~ReportPrinter()
{
    if (m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_writer.reset();
}

QString ReportPrinter::webAddress()
{
    return QStringLiteral("www.corvantis.com");
}

// While painting, the font is measured for the PDF device, the same way printCell does it, so row
// heights agree with the lines drawn. Without an active painter only the device-independent
// metrics are left.
int ReportPrinter::lineHeight() const
{
    return m_painter->isActive() ? QFontMetrics(m_cellFont, m_painter->device()).height()
                                 : QFontMetrics(m_cellFont).height();
}

// Spacing goes between lines only, the insets above and below. With a line height of 40, one line
// gives 35 + 35 + 40 = 110 and two give 58 + 70 + 40 = 168.
int ReportPrinter::rowHeight(int linesPerRow) const
{
    const int line = lineHeight();
    return (line + LineSpacing) * (linesPerRow - 1) + CellTopInset + CellBottomInset + line;
}

// Reads the position from the painter's vertical translation; there is no separate counter to keep
// in step. Right after the page header it is 468 + 146 = 614.
int ReportPrinter::currentY() const
{
    return int(m_painter->transform().dy());
}

// Expects the origin at the top left corner of the page, as the positions here are absolute. The
// closing translate is deliberately not undone: it puts the origin where the page's content
// starts.
void ReportPrinter::printPageHeader()
{
    QPainter& painter = *m_painter;
    const int width = m_pageWidth;
    drawText(painter, ReportFonts::tableFont(true, TitlePixelSize), TitleColor, QRect(0, TitleY, width, TitleHeight),
             Qt::AlignCenter, m_title);
    // Scaling by height keeps the logo's proportions, so its width follows from the image.
    const QImage logo = QImage(QString::fromLatin1(LogoPath)).scaledToHeight(TitleHeight, Qt::SmoothTransformation);
    painter.drawImage(QPoint(LeftMargin, TitleY), logo);

    const QFont label = ReportFonts::typeface(ReportFonts::Regular, LabelPixelSize);
    const QFont value = ReportFonts::typeface(ReportFonts::Medium, ValuePixelSize);
    const auto block = [&](const QString& labelText, const QString& valueText, int x, int blockWidth, int align) {
        drawText(painter, label, LabelColor, QRect(x, BlockLabelY, blockWidth, BlockHeight), align | Qt::AlignTop,
                 labelText);
        // An empty value still leaves its label printed, which matters for the date: that block is
        // drawn without a check.
        if (!valueText.isEmpty())
            drawText(painter, value, Qt::black, QRect(x, BlockValueY, blockWidth, BlockHeight), align | Qt::AlignTop,
                     valueText);
    };
    if (!m_caption.isEmpty())
        block(m_caption, m_subtitle, LeftMargin, width, Qt::AlignLeft);
    if (!m_raceName.isEmpty())
        block(frameText("Race Name"), m_raceName, 0, width, Qt::AlignHCenter);
    // Starting at 0 and 180 narrower than the page, the right-aligned date ends 180 pixels before
    // the page's right edge.
    block(frameText("Date"), m_raceDate, 0, width - DateBlockRightInset, Qt::AlignRight);
    painter.translate(0, HeaderBlockHeight + TopMargin);
}

// Drawn as soon as a page starts, not when it is full. Save and restore bring back the content
// position that printPageHeader set, so it has to run after the header and may leave the origin
// anywhere meanwhile.
void ReportPrinter::printPageFooter()
{
    QPainter& painter = *m_painter;
    painter.save();
    painter.resetTransform();
    painter.translate(LeftMargin, m_pageHeight - BottomMargin - FooterHeight);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine));
    painter.drawLine(0, 0, usableWidth(), 0);
    painter.translate(0, FooterTextY);

    const QFont label = ReportFonts::typeface(ReportFonts::Regular, LabelPixelSize);
    const QFont value = ReportFonts::typeface(ReportFonts::Medium, LabelPixelSize);
    const int top = Qt::AlignTop;
    // Returns the x just behind the drawn text, so that the device and version texts can be
    // chained whatever their translated lengths; the gaps are added by the caller.
    const auto leftText = [&](int x, const QFont& font, const QColor& color, const QString& text) {
        drawText(painter, font, color, QRect(x, 0, usableWidth(), FooterHeight), Qt::AlignLeft | top, text);
        return x + textWidth(painter, font, text);
    };
    // The version belongs to the device group: without a device name neither of them is printed.
    if (!m_deviceName.isEmpty()) {
        int x = leftText(0, label, LabelColor, frameText("Device")) + DeviceGap;
        QString device = m_deviceName;
        if (!m_serialNumber.isEmpty())
            device += QStringLiteral(" / ") + m_serialNumber;
        x = leftText(x, value, Qt::black, device) + VersionLabelGap;
        x = leftText(x, label, LabelColor, frameText("Ver.", "Version")) + VersionGap;
        leftText(x, value, Qt::black, m_version);
    }
    drawText(painter, ReportFonts::typeface(ReportFonts::ExtraBold, LabelPixelSize), Qt::black,
             QRect(0, 0, usableWidth(), FooterHeight), Qt::AlignHCenter | top, webAddress());
    drawText(painter, value, Qt::black, QRect(0, 0, usableWidth(), FooterHeight), Qt::AlignRight | top,
             QString::number(m_pageNumber));
    // The labels' right edges are given on the page: back to its left edge.
    const auto rightText = [&](int right, const QFont& font, const QColor& color, const QString& text) {
        // The origin stands at LeftMargin here, so the rectangle starts at -LeftMargin to reach
        // the page's edge; its width then puts the right end exactly right pixels before the other
        // edge.
        drawText(painter, font, color, QRect(-LeftMargin, 0, m_pageWidth - right, FooterHeight),
                 Qt::AlignRight | top, text);
    };
    rightText(PageLabelRight, label, LabelColor, frameText("Page"));
    rightText(PrintDateRight, value, Qt::black, m_printDateTime);
    rightText(DateLabelRight, label, LabelColor, frameText("Date"));
    painter.restore();
    // Counted up after drawing, so the number is ready for the next page; each footer drawn uses
    // up one number.
    ++m_pageNumber;
}

bool ReportPrinter::newPageIfNeeded(int height)
{
    // Content that ends exactly on the footer's top still fits. The failure test comes first, so
    // the position is not asked of a painter that never started.
    if (m_failed || currentY() + height <= footerTop())
        return false;
    newPage();
    return true;
}

void ReportPrinter::moveDown(int pixels)
{
    if (!m_failed)
        m_painter->translate(0, pixels);
}

void ReportPrinter::newPage()
{
    if (m_failed)
        return;
    m_writer->newPage();
    // The painter keeps its transform and pen across pages. Without the reset the header would be
    // drawn at the old content position, far down the new page. The reset also drops a table's
    // left indent.
    m_painter->resetTransform();
    m_painter->setPen(m_defaultPen);
    printPageHeader();
    printPageFooter();
}

// Draws the optional title band and the column titles at the current position, with the origin at
// the page's left edge. The indent is undone by restore, and only the height is then moved: 72 +
// 96 = 168 with a title, 96 without.
void ReportPrinter::printTableHeader(const QList<ReportColumn>& columns)
{
    QPainter& painter = *m_painter;
    painter.save();
    painter.translate(LeftMargin, 0);
    int band = 0;
    if (!m_sectionTitle.isEmpty()) {
        band = TitleBandHeight;
        painter.fillRect(QRect(0, 0, usableWidth(), band), TitleBandColor);
        drawText(painter, ReportFonts::typeface(ReportFonts::Bold, SectionTitlePixelSize), Qt::white,
                 QRect(SectionTitleInset, 0, usableWidth(), band), Qt::AlignLeft | Qt::AlignVCenter, m_sectionTitle);
        painter.translate(0, band);
    }
    painter.setFont(m_headerFont);
    painter.setPen(Qt::black);
    for (const ReportColumn& column : columns) {
        if (column.isHidden())
            continue;
        // For a right-aligned column x is the right edge: at x 1101 with the default width of 200
        // the title is drawn from 901 to 1101.
        const int width = column.hasWidth ? column.width : DefaultColumnWidth;
        if (column.isRightAligned())
            painter.drawText(QRect(column.x - width, 0, width, ColumnHeaderHeight), Qt::AlignRight | Qt::AlignVCenter,
                             column.text);
        else
            painter.drawText(QRect(column.x, 0, width, ColumnHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             column.text);
    }
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine));
    painter.drawLine(0, ColumnHeaderHeight, usableWidth(), ColumnHeaderHeight);
    painter.restore();
    painter.translate(0, band + ColumnHeaderHeight);
    // The first row under each header is plain, also after a page break, and the shading
    // alternates from there.
    m_stripe = false;
}

// Leaves the indent in force for the rows that follow; printTable takes it back at its end, and a
// page break loses it, so this runs again after each one.
void ReportPrinter::startRows()
{
    m_painter->translate(LeftMargin, 0);
    m_painter->setPen(m_defaultPen);
    m_painter->setFont(m_cellFont);
}

void ReportPrinter::printTable(const QString& sectionTitle, const ReportCells& cells, int rowCount,
                               const QList<ReportColumn>& columns, int linesPerRow)
{
    if (m_failed)
        return;
    m_painter->setPen(m_defaultPen);
    m_painter->setFont(m_cellFont);
    // One height serves all rows of the table, whatever number of lines their cells really have.
    const int height = rowHeight(linesPerRow);
    // Remembered because printTableHeader repeats the title band on each page the table runs on
    // to.
    m_sectionTitle = sectionTitle;
    if (!sectionTitle.isEmpty()) {
        m_painter->translate(0, SectionGap);
        // Keeps the title band, the column header and the first row together. If this breaks the
        // page, the section gap just added vanishes with the old transform.
        newPageIfNeeded(ColumnHeaderHeight + TitleBandHeight + height);
    }
    printTableHeader(columns);
    startRows();
    for (int row = 0; row < rowCount; ++row) {
        // A new page starts at its left edge, where the header is drawn.
        if (newPageIfNeeded(height)) {
            printTableHeader(columns);
            startRows();
        }
        printRow(cells, row, columns, height);
    }
    // Takes back the indent of the last startRows, so the next table starts at the left edge
    // again; this also holds when there were no rows.
    m_painter->translate(-LeftMargin, 0);
}

void ReportPrinter::printRow(const ReportCells& cells, int row, const QList<ReportColumn>& columns, int height)
{
    QPainter& painter = *m_painter;
    painter.save();
    // Filled before the top inset is applied, so that the shading covers the row's full height.
    if (m_stripe)
        painter.fillRect(QRect(0, 0, usableWidth(), height), StripeColor);
    painter.translate(0, CellTopInset);
    m_stripe = !m_stripe;
    for (int c = 0; c < columns.size(); ++c) {
        // The same index picks the cell and its column, so cells must be given in the order of the
        // columns.
        const QList<ReportCellText> lines = reportCellLines(cells, row, c);
        if (lines.isEmpty())
            continue;
        const int width = reportCellWidth(columns, c);
        if (width > 0)
            printCell(lines, columns.at(c), width);
    }
    painter.restore();
    // Comes after restore, which has undone the top inset; the origin thus moves by exactly one
    // row height.
    painter.translate(0, height);
}

void ReportPrinter::printCell(const QList<ReportCellText>& lines, const ReportColumn& column, int width)
{
    QPainter& painter = *m_painter;
    const QFontMetrics metrics(m_cellFont, painter.device());
    const int line = metrics.height();
    const int x = column.isRightAligned() ? column.x - width : column.x;
    const int flags = (column.isRightAligned() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    for (int k = 0; k < lines.size(); ++k) {
        painter.setPen(QPen(lines.at(k).color));
        painter.drawText(QRect(x, k * (line + LineSpacing), width, line), flags,
                         fitReportText(lines.at(k).text, width, column.kind, metrics));
    }
}

// A gap column takes the space between its x and that of the time column before it: with the time
// at 1101 and the gap at 1228, the width is 127, so a right-aligned gap cannot run into the time.
// A gap column placed at x 0 behind a time gets a negative width, and printRow then leaves its
// cells out.
int reportCellWidth(const QList<ReportColumn>& columns, int c)
{
    const ReportColumn& column = columns.at(c);
    if (column.hasWidth)
        return column.width;
    if (c > 0 && column.kind == ReportColumn::GapKind) {
        const ReportColumn& previous = columns.at(c - 1);
        if (previous.kind != ReportColumn::TimeKind)
            return ReportPrinter::DefaultColumnWidth;
        return column.x - previous.x;
    }
    return ReportPrinter::DefaultColumnWidth;
}

QString fitReportText(const QString& text, int width, int kind, const QFontMetrics& metrics)
{
    if (kind == ReportColumn::TextKind)
        return metrics.elidedText(text, Qt::ElideRight, width);
    QString fitted = cutToWidth(text, width, metrics);
    // A time cut right behind its seconds would end in a bare point: 1:23. becomes 1:23.
    if ((kind == ReportColumn::TimeKind || kind == ReportColumn::GapKind) && fitted.endsWith(QLatin1Char('.')))
        fitted.chop(1);
    return fitted;
}

} // namespace Kx::Qiv3::UI

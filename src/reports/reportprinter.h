#pragma once

#include "reports/reportcells.h"
#include "reports/reportcolumn.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPen>
#include <QSharedPointer>
#include <QString>

class QPainter;
class QPdfWriter;

namespace Kx::Qiv3::UI {

// Writes one A4 report page by page: every page gets the header (logo,
// title, program and race, date) and the footer (device, version, web
// address, print date, page number); tables of striped multi-line rows
// break to a new page whenever a row no longer fits above the footer. All
// sizes are device pixels at 300 dpi. The file is complete when the printer
// is destroyed.
class ReportPrinter : public QObject
{
    Q_OBJECT

public:
    ReportPrinter(const QString& path, const QString& title, const QString& caption, const QString& subtitle,
                  const QString& raceName, const QString& raceDate, const QString& deviceName,
                  const QString& serialNumber, const QString& version, QObject* parent = nullptr);
    ~ReportPrinter() override;

    // Set when painting could not begin on the path; nothing is drawn then.
    bool failed() const { return m_failed; }

    // Prints rowCount rows of the cells under the columns at the current
    // position; a non-empty section title puts a title band above the
    // column header.
    void printTable(const QString& sectionTitle, const ReportCells& cells, int rowCount,
                    const QList<ReportColumn>& columns, int linesPerRow);
    // Starts a new page when height more pixels do not fit above the
    // footer; true when it did.
    bool newPageIfNeeded(int height);
    void newPage();
    // The subtitle of the page headers from the next page on.
    void setSubtitle(const QString& subtitle) { m_subtitle = subtitle; }
    // Leaves pixels of space below what was printed (no page break).
    void moveDown(int pixels);

    // The line height of the cell font and the height of a row of so many
    // lines.
    int lineHeight() const;
    int rowHeight(int linesPerRow) const;
    // The drawable page, from the painter's viewport.
    int pageWidth() const { return m_pageWidth; }
    int pageHeight() const { return m_pageHeight; }
    // Where the footer begins; a row may reach it but not pass it.
    int footerTop() const { return m_pageHeight - FooterHeight - BottomMargin; }
    // The vertical position the next content starts at on the current page.
    int currentY() const;

    // The layout's measures.
    static constexpr int TopMargin = 146;
    static constexpr int BottomMargin = 0;
    static constexpr int LeftMargin = 141;
    static constexpr int RightMargin = 142;
    static constexpr int HeaderBlockHeight = 468;
    static constexpr int FooterHeight = 227;
    static constexpr int CellTopInset = 35;
    static constexpr int CellBottomInset = 35;
    static constexpr int LineSpacing = 18;
    static constexpr int TitleBandHeight = 72;
    static constexpr int ColumnHeaderHeight = 96;
    static constexpr int SectionGap = 60;
    static constexpr int DefaultColumnWidth = 200;

    // The maker's web address of the footer.
    static QString webAddress();

private:
    void printPageHeader();
    void printPageFooter();
    void printTableHeader(const QList<ReportColumn>& columns);
    void startRows();
    void printRow(const ReportCells& cells, int row, const QList<ReportColumn>& columns, int height);
    void printCell(const QList<ReportCellText>& lines, const ReportColumn& column, int width);
    int usableWidth() const { return m_pageWidth - LeftMargin - RightMargin; }

    bool m_failed = false;
    QSharedPointer<QPdfWriter> m_writer;
    QSharedPointer<QPainter> m_painter;
    QPen m_defaultPen;
    QFont m_headerFont;
    QFont m_cellFont;
    int m_pageNumber = 1;
    bool m_stripe = false;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    QString m_title;
    QString m_caption;
    QString m_subtitle;
    QString m_raceName;
    QString m_raceDate;
    QString m_deviceName;
    QString m_version;
    QString m_serialNumber;
    QString m_printDateTime;
    QString m_sectionTitle;
};

// The width a cell of column c is drawn in: its own width, the distance
// from the column before for an unsized gap column after an unsized
// column, else the default width. 0 leaves the cell out.
int reportCellWidth(const QList<ReportColumn>& columns, int c);

// The text shortened to width as a column of the kind shows it: text
// columns with an ellipsis, the others cut without a mark, and time and gap
// columns without a final point.
QString fitReportText(const QString& text, int width, int kind, const QFontMetrics& metrics);

} // namespace Kx::Qiv3::UI

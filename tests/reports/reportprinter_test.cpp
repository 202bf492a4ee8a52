/*
 * Drives the report printer without a race and checks the pages it writes: header and footer, page
 * breaks, repeated titles, hidden columns, lines of a cell and stripes. The fixture's open()
 * starts a printer on a path and finish() destroys it before reading the text back, so measures
 * such as rowHeight() have to be taken in between. Rows are named by number, which lets rowsOn()
 * tell what landed on which page. The last two tests call the functions for shortening texts and
 * finding cell widths directly, without a PDF.
 */
#include "pdfreading.h"

#include "reports/reportfonts.h"
#include "reports/reportprinter.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace reportprinter_test {

using namespace Kx::Qiv3::UI;

// These go to the constructor in this order. The texts differ from each other and from the row
// texts, so finding one on a page shows that the page's frame printed it.
const QString Title = QStringLiteral("Ranking");
const QString Caption = QStringLiteral("Single start");
const QString Subtitle = QStringLiteral("Alpine skiing");
const QString RaceName = QStringLiteral("Valley Cup");
const QString RaceDate = QStringLiteral("14/02/2026");
const QString Device = QStringLiteral("QivPro");
const QString Serial = QStringLiteral("SN-4711");
const QString Version = QStringLiteral("3.2.1");

// Two columns: the row's name on the left, a value on the right.
QList<ReportColumn> twoColumns()
{
    ReportColumn name;
    name.text = QStringLiteral("Name");
    // With a width of 650 the name ends at 889, before the value's x of 1101. The value column
    // sets no width of its own.
    name.x = 239;
    name.hasWidth = true;
    name.width = 650;
    ReportColumn value;
    value.text = QStringLiteral("FINISH");
    value.alignment = Qt::AlignRight;
    value.x = 1101;
    value.kind = ReportColumn::TimeKind;
    return {name, value};
}

// Rows "row-0", "row-1" ... with a value each.
ReportCells numberedRows(int count)
{
    ReportCells cells;
    for (int row = 0; row < count; ++row) {
        addReportCell(cells, row, 0, QStringLiteral("row-%1").arg(row));
        // The number is padded to two digits and starts again after 60 rows: row 7 gives 1:07.5
        // and row 61 gives 1:01.5. Rows are told apart by name, not by this value.
        addReportCell(cells, row, 1, QStringLiteral("1:%1.5").arg(row % 60, 2, 10, QLatin1Char('0')));
    }
    return cells;
}

// The numbers of the rows a page's text shows, in order.
QList<int> rowsOn(const QString& page)
{
    QList<int> rows;
    // The digits are matched greedily, so row-12 counts as 12 and not as 1. A row printed twice is
    // listed twice, so comparing the list or its size also catches repeats.
    QRegularExpressionMatchIterator match = QRegularExpression(QStringLiteral("row-(\\d+)")).globalMatch(page);
    while (match.hasNext())
        rows.append(match.next().captured(1).toInt());
    return rows;
}

class ReportPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp() keeps the test body from running. The fonts are registered
        // before a printer exists, because row heights are measured with them.
        ASSERT_TRUE(folder.isValid());
        ReportFonts::registerFonts();
    }

    std::unique_ptr<ReportPrinter> open(const QString& name, const QString& device = Device,
                                        const QString& serial = Serial)
    {
        // finish() and renderPage() use the path of the latest open(), so a printout has to be
        // finished before the next one is opened.
        path = folder.filePath(name);
        return std::make_unique<ReportPrinter>(path, Title, Caption, Subtitle, RaceName, RaceDate, device, serial,
                                               Version);
    }

    QStringList finish(std::unique_ptr<ReportPrinter>& printer)
    {
        // The printer is destroyed first so that the file is complete when pdftotext opens it. The
        // caller's pointer is null afterwards.
        printer.reset();
        return reports_pdf::pageTexts(path);
    }

    // Where the rows of a table without title start on a fresh page.
    static int firstRowY() { return ReportPrinter::TopMargin + ReportPrinter::HeaderBlockHeight + ReportPrinter::ColumnHeaderHeight; }

    // The folder goes with its files when the test ends; pictures are written to QIV_PRINTOUTS_DIR
    // and stay.
    QTemporaryDir folder;
    QString path;
};

TEST_F(ReportPrinterTest, EveryPageHasHeaderAndFooterWithItsNumber)
{
    auto printer = open(QStringLiteral("pages.pdf"));
    ASSERT_FALSE(printer->failed());
    // This is the number of whole rows between column header and footer. If it were 40, the 83
    // rows would fill two pages and leave rows 80 to 82 for a third.
    const int perPage = (printer->footerTop() - firstRowY()) / printer->rowHeight(1);
    printer->printTable(QString(), numberedRows(2 * perPage + 3), 2 * perPage + 3, twoColumns(), 1);
    const QStringList pages = finish(printer);
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < pages.size(); ++page) {
        const QString& text = pages.at(page);
        for (const QString& expected :
             {Title, Caption, Subtitle, QStringLiteral("Race Name"), RaceName, QStringLiteral("Date"), RaceDate,
              QStringLiteral("Device"), Device + QStringLiteral(" / ") + Serial, QStringLiteral("Ver."), Version,
              ReportPrinter::webAddress(), QStringLiteral("Page")})
            EXPECT_TRUE(text.contains(expected)) << "page " << page + 1 << " lacks " << expected.toStdString() << ":\n"
                                                 << text.toStdString();
        // The number has to be the last word of the page and share a line with "Page", since the
        // dot does not match a line break. The blank before it keeps 1 from being found at the end
        // of 11.
        const QRegularExpression number(QStringLiteral("Page.*\\s%1\\s*$").arg(page + 1));
        EXPECT_TRUE(number.match(text.trimmed()).hasMatch()) << text.toStdString();
        // The column header comes again on every page.
        EXPECT_TRUE(text.contains(QStringLiteral("FINISH"))) << "page " << page + 1;
    }
    EXPECT_EQ(rowsOn(pages.at(0)).size(), perPage);
    // Rows count from 0, so the first row of page two has the number of rows on page one, and none
    // is lost or repeated at the break.
    EXPECT_EQ(rowsOn(pages.at(1)).value(0), perPage);
    EXPECT_EQ(rowsOn(pages.at(2)), QList<int>({2 * perPage, 2 * perPage + 1, 2 * perPage + 2}));
    for (int page = 0; page < pages.size(); ++page)
        reports_pdf::renderPage(path, page + 1, 40, QStringLiteral(QIV_PRINTOUTS_DIR "/reports/frame-page-%1").arg(page + 1));
}

TEST_F(ReportPrinterTest, FooterWithoutDeviceOrSerial)
{
    struct Case
    {
        QString device;
        QString serial;
        QString shown;
        QString absent;
    };
    // Without a device the whole entry goes, version included, even though a serial is given.
    // Without a serial the device stays and the slash goes.
    const Case cases[] = {
        {QString(), Serial, QString(), QStringLiteral("Device")},
        {Device, QString(), Device, QStringLiteral(" / ")},
    };
    for (const Case& c : cases) {
        auto printer = open(QStringLiteral("footer.pdf"), c.device, c.serial);
        // No table is printed: opening and finishing alone gives one page with its header and
        // footer.
        const QStringList pages = finish(printer);
        ASSERT_EQ(pages.size(), 1);
        const QString& text = pages.first();
        EXPECT_FALSE(text.contains(c.absent)) << c.absent.toStdString();
        EXPECT_TRUE(text.contains(c.shown));
        EXPECT_TRUE(text.contains(ReportPrinter::webAddress()));
        EXPECT_TRUE(text.contains(QStringLiteral("Page")));
        EXPECT_EQ(text.contains(QStringLiteral("Ver.")), !c.device.isEmpty());
    }
}

// The rows of a table are sized from the cell font; space above the table
// brings its last row exactly onto the footer, or one pixel beyond it.
TEST_F(ReportPrinterTest, RowReachingTheFooterStaysAndOneMorePixelMoves)
{
    for (const int beyond : {0, 1}) {
        auto printer = open(QStringLiteral("boundary-%1.pdf").arg(beyond));
        const int height = printer->rowHeight(2);
        const int room = printer->footerTop() - firstRowY();
        const int rows = room / height;
        // Moving down by the remainder puts the end of the last row on the footer. With a room of
        // 100 and rows of 30, three rows fit and 10 is left: 10 + 90 = 100 stays, 11 + 90 = 101
        // moves the last row.
        printer->moveDown(room % height + beyond);
        printer->printTable(QString(), numberedRows(rows), rows, twoColumns(), 2);
        // When the last row moves, the new page holds the column header and that one row, so the
        // position is one row below firstRowY().
        EXPECT_EQ(printer->currentY(), beyond ? firstRowY() + height : printer->footerTop());
        const QStringList pages = finish(printer);
        ASSERT_EQ(pages.size(), 1 + beyond) << beyond;
        EXPECT_EQ(rowsOn(pages.at(0)).size(), rows - beyond) << beyond;
        if (beyond) {
            EXPECT_EQ(rowsOn(pages.at(1)), QList<int>({rows - 1}));
            EXPECT_LT(int(pages.at(1).indexOf(QStringLiteral("Race Name"))),
                      int(pages.at(1).indexOf(QStringLiteral("FINISH"))));
            EXPECT_LT(int(pages.at(1).indexOf(QStringLiteral("FINISH"))),
                      int(pages.at(1).indexOf(QStringLiteral("row-"))));
        }
    }
    auto printer = open(QStringLiteral("room.pdf"));
    const int room = printer->footerTop() - printer->currentY();
    // Needing exactly the room that is left keeps the page, and one unit more begins a new one.
    // The position is then just below the header block.
    EXPECT_FALSE(printer->newPageIfNeeded(room));
    EXPECT_TRUE(printer->newPageIfNeeded(room + 1));
    EXPECT_EQ(printer->currentY(), ReportPrinter::TopMargin + ReportPrinter::HeaderBlockHeight);
    EXPECT_EQ(finish(printer).size(), 2);
}

TEST_F(ReportPrinterTest, TitledSectionRepeatsBandAndHeaderAfterABreak)
{
    auto printer = open(QStringLiteral("sections.pdf"));
    // The title band is not counted here, so page one holds at most this many rows and two or more
    // go over to page two.
    const int perPage = (printer->footerTop() - firstRowY()) / printer->rowHeight(2);
    printer->printTable(QStringLiteral("Group Juniors"), numberedRows(perPage + 2), perPage + 2, twoColumns(), 2);
    printer->printTable(QStringLiteral("Group Seniors"), numberedRows(1), 1, twoColumns(), 2);
    const QStringList pages = finish(printer);
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Group Juniors")));
        const int band = int(page.indexOf(QStringLiteral("Group Juniors")));
        EXPECT_LT(band, int(page.indexOf(QStringLiteral("FINISH"))));
        EXPECT_LT(int(page.indexOf(QStringLiteral("FINISH"))), int(page.indexOf(QStringLiteral("row-"))));
    }
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Group Seniors")));
    // Page two goes on with the row after the last one of page one. The row of "Group Seniors" is
    // a row-0 too, but it stands further down and first() does not reach it.
    EXPECT_EQ(rowsOn(pages.at(1)).first(), rowsOn(pages.at(0)).size());
}

TEST_F(ReportPrinterTest, ZeroWidthColumnIsAbsent)
{
    QList<ReportColumn> columns = twoColumns();
    ReportColumn hidden;
    hidden.text = QStringLiteral("HIDDENTITLE");
    hidden.x = 1400;
    // The 0 hides the column because hasWidth marks it as given. A column without hasWidth gets a
    // width worked out for it instead.
    hidden.hasWidth = true;
    hidden.width = 0;
    columns.append(hidden);
    ReportCells cells = numberedRows(2);
    addReportCell(cells, 0, 2, QStringLiteral("hiddencell"));
    auto printer = open(QStringLiteral("hidden.pdf"));
    printer->printTable(QString(), cells, 2, columns, 1);
    const QStringList pages = finish(printer);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages.first().contains(QStringLiteral("HIDDENTITLE")));
    EXPECT_FALSE(pages.first().contains(QStringLiteral("hiddencell")));
    EXPECT_EQ(rowsOn(pages.first()), QList<int>({0, 1}));
}

TEST_F(ReportPrinterTest, LinesOfACellKeepTheirOrder)
{
    ReportCells cells;
    // Adding to the same row and column again appends a line to the cell and does not replace it.
    // The 3 passed to printTable() makes the row tall enough for three lines.
    addReportCell(cells, 0, 0, QStringLiteral("first-line"));
    addReportCell(cells, 0, 0, QStringLiteral("second-line"));
    addReportCell(cells, 0, 0, QStringLiteral("third-line"));
    auto printer = open(QStringLiteral("lines.pdf"));
    printer->printTable(QString(), cells, 1, twoColumns(), 3);
    const QString text = finish(printer).value(0);
    const int first = int(text.indexOf(QStringLiteral("first-line")));
    const int second = int(text.indexOf(QStringLiteral("second-line")));
    const int third = int(text.indexOf(QStringLiteral("third-line")));
    EXPECT_GE(first, 0);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

// The first row after every column header is white, the next grey, also on
// a page that a break began.
TEST_F(ReportPrinterTest, StripesStartWhiteAfterEveryColumnHeader)
{
    auto printer = open(QStringLiteral("stripes.pdf"));
    const int height = printer->rowHeight(1);
    const int perPage = (printer->footerTop() - firstRowY()) / height;
    // A spot 20 units inside the right margin, to sample the row's background and not its text.
    const int right = printer->pageWidth() - ReportPrinter::RightMargin - 20;
    printer->printTable(QString(), numberedRows(perPage + 2), perPage + 2, twoColumns(), 1);
    // Read now, because the printer is gone when the pictures are rendered.
    const int pageHeight = printer->pageHeight();
    printer.reset();
    constexpr int Dpi = 60;
    // Report units are 300 to the inch, so at 60 dpi one unit is 0.2 pixels and y 1000 lands on
    // pixel row 200. The check of the picture's height catches a wrong scale before shades are
    // read in the wrong places.
    const double scale = Dpi / 300.0;
    for (int page = 1; page <= 2; ++page) {
        const QImage picture =
            reports_pdf::renderPage(path, page, Dpi, QStringLiteral(QIV_PRINTOUTS_DIR "/reports/stripes-%1").arg(page));
        ASSERT_FALSE(picture.isNull());
        ASSERT_NEAR(picture.height(), pageHeight * scale, 2);
        // Samples the middle of a row, counted from the column header of that page, away from the
        // edges where two shades meet.
        const auto shade = [&](int row) {
            const int y = firstRowY() + row * height + height / 2;
            return qGray(picture.pixel(int(right * scale), int(y * scale)));
        };
        // The stripe follows the row's place on the page and not its number in the table.
        // Otherwise page two would begin grey if perPage were odd.
        EXPECT_EQ(shade(0), 255) << "page " << page;
        EXPECT_NEAR(shade(1), 232, 3) << "page " << page;
    }
}

TEST_F(ReportPrinterTest, UnwritablePathFails)
{
    // The folders in this path do not exist, and the printer is expected to fail and not to create
    // them.
    ReportPrinter printer(folder.filePath(QStringLiteral("missing/folder/report.pdf")), Title, Caption, Subtitle,
                          RaceName, RaceDate, Device, Serial, Version);
    EXPECT_TRUE(printer.failed());
    // Calls on a failed printer have to do nothing: even a need far beyond the height of a page
    // begins no new page.
    printer.printTable(QString(), numberedRows(3), 3, twoColumns(), 1);
    EXPECT_FALSE(printer.newPageIfNeeded(100000));
}

TEST(ReportTextFit, ShortenedByColumnKind)
{
    // There is no fixture here, so the test registers the fonts itself before it takes their
    // metrics.
    ReportFonts::registerFonts();
    const QFontMetrics metrics(ReportFonts::tableFont(false, 33));
    const QString longText = QStringLiteral("1:23:45.6789 and more");
    // Exactly as wide as the first seven characters of the long text, so a cut has to stop right
    // there.
    const int width = metrics.horizontalAdvance(QStringLiteral("1:23:45"));
    struct Case
    {
        int kind;
        QString text;
        int width;
        QString expected;
    };
    // Times and gaps lose a dot at the end even when they fit, so a lone dot becomes empty, while
    // names and numbers keep theirs. Times and numbers that are too wide are cut without a mark.
    const Case cases[] = {
        {ReportColumn::TimeKind, QStringLiteral("12.5."), 400, QStringLiteral("12.5")},
        {ReportColumn::GapKind, QStringLiteral("+0.3."), 400, QStringLiteral("+0.3")},
        {ReportColumn::TextKind, QStringLiteral("Smith J."), 400, QStringLiteral("Smith J.")},
        {ReportColumn::NumberKind, QStringLiteral("12."), 400, QStringLiteral("12.")},
        {ReportColumn::TimeKind, longText, width, QStringLiteral("1:23:45")},
        {ReportColumn::NumberKind, longText, width, QStringLiteral("1:23:45")},
        {ReportColumn::TimeKind, QStringLiteral("."), 400, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitReportText(c.text, c.width, c.kind, metrics).toStdString(), c.expected.toStdString())
            << "kind " << c.kind << " " << c.text.toStdString();
    const QString elided = fitReportText(longText, width, ReportColumn::TextKind, metrics);
    // Names are shortened with an ellipsis, which has to fit into the width as well.
    EXPECT_TRUE(elided.endsWith(QChar(0x2026))) << elided.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(elided), width);
}

TEST(ReportCellWidth, FromTheColumnOrItsNeighbour)
{
    ReportColumn sized;
    sized.hasWidth = true;
    sized.width = 650;
    ReportColumn value;
    value.kind = ReportColumn::TimeKind;
    value.x = 1101;
    ReportColumn gap;
    gap.kind = ReportColumn::GapKind;
    gap.x = 1328;
    // As a copy of the sized column it keeps hasWidth, so its 0 is taken as given and not replaced
    // by the default.
    ReportColumn hidden = sized;
    hidden.width = 0;
    ReportColumn text;
    text.x = 1400;
    EXPECT_EQ(reportCellWidth({sized}, 0), 650);
    EXPECT_EQ(reportCellWidth({hidden}, 0), 0);
    // A gap column after a time column is as wide as the distance between the two: 1328 - 1101 =
    // 227. After a text column, or with no column before it, it gets the default width.
    EXPECT_EQ(reportCellWidth({value, gap}, 1), 227);
    EXPECT_EQ(reportCellWidth({text, gap}, 1), ReportPrinter::DefaultColumnWidth);
    EXPECT_EQ(reportCellWidth({gap}, 0), ReportPrinter::DefaultColumnWidth);
    EXPECT_EQ(reportCellWidth({value}, 0), ReportPrinter::DefaultColumnWidth);
}

} // namespace reportprinter_test

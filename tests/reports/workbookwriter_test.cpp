/*
 * Checks WorkbookWriter by writing workbooks into a temporary folder and reading them back with
 * readWorkbook(), so that openpyxl judges the result and not the writer's own code. gtest builds a
 * new fixture, and with it a new folder, for each test, so no file carries over. The failure cases
 * look at what save() returns and at what is left on disk.
 */
#include "workbookreading.h"

#include "core/kxexception.h"
#include "reports/workbookwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace workbookwriter_test {

using Kx::Qiv3::UI::WorkbookWriter;
using Format = WorkbookWriter::Format;

class WorkbookWriterTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path() const { return folder.filePath(QStringLiteral("book.xlsx")); }
    QTemporaryDir folder;
};

TEST_F(WorkbookWriterTest, TimeFormulaPutsTheLocaleMarkInPlaceOfPointsAndCommas)
{
    // MID(1/2,2,1) takes the second character of one half as the program shows it, which is the
    // locale's decimal mark: with a comma locale 1:02.35 becomes 1:02,35, with a point locale 12,5
    // becomes 12.5.
    const struct
    {
        QString time;
        // The text as it stands inside the formula: outer blanks cut, and a quote doubled so that
        // it does not end the string literal.
        QString quoted;
    } cases[] = {{" 1:02.35 ", "1:02.35"}, {"12,5", "12,5"}, {"   ", ""}, {"a\"b", "a\"\"b"}};
    for (const auto& c : cases)
        EXPECT_EQ(WorkbookWriter::timeFormula(c.time),
                  QStringLiteral("=SUBSTITUTE(SUBSTITUTE(\"%1\",\",\",MID(1/2,2,1)),\".\",MID(1/2,2,1))").arg(c.quoted))
            << c.time.toStdString();
}

TEST_F(WorkbookWriterTest, CellsFormatsAndWidthsReadBack)
{
    {
        WorkbookWriter book(path());
        // The text written next to the same cell has to win: A1 must read "Results".
        book.writeBlank(1, 1);
        book.writeText(1, 1, QStringLiteral("Results"), Format::Title);
        book.writeText(2, 1, QStringLiteral("Bib"), Format::Header);
        book.writeText(2, 2, QStringLiteral("Näme ✓"));
        book.writeNumber(3, 1, 42.5);
        book.writeTime(3, 2, QStringLiteral(" 1:02.35 "));
        // Column D gets just an empty and a blank time, so its width below shows what a time
        // column without visible text receives.
        book.writeTime(3, 4, QString());
        book.writeTime(4, 4, QStringLiteral("  "));
        book.writeText(3, 5, QString());
        book.writeText(5, 6, QStringLiteral("a rather long text in a column"));
        book.fitColumnsToContent();
        book.sizeTimeColumns();
        ASSERT_TRUE(book.save());
    }
    const reports_xlsx::Workbook book = reports_xlsx::readWorkbook(path());
    ASSERT_TRUE(book.read) << book.error.toStdString();
    EXPECT_EQ(book.sheets, QStringList{QStringLiteral("Sheet1")});
    EXPECT_EQ(book.cells.value("A1"), "Results");
    EXPECT_TRUE(book.styles.value("A1").bold);
    EXPECT_EQ(book.styles.value("A1").size, 14);
    EXPECT_TRUE(book.styles.value("A2").bold);
    EXPECT_EQ(book.styles.value("A2").size, 12);
    EXPECT_EQ(book.styles.value("A2").align, "center");
    EXPECT_FALSE(book.styles.value("B2").bold);
    EXPECT_EQ(book.cells.value("B2"), QStringLiteral("Näme ✓"));
    EXPECT_EQ(book.cells.value("A3"), "42.5");
    EXPECT_EQ(book.cells.value("B3"), WorkbookWriter::timeFormula(QStringLiteral("1:02.35")));
    EXPECT_EQ(book.styles.value("B3").align, "right");
    EXPECT_FALSE(book.cells.contains("D3")) << "an empty time writes no cell";
    EXPECT_EQ(book.cells.value("D4"), WorkbookWriter::timeFormula(QString())) << "blanks are a time of no text";
    EXPECT_FALSE(book.cells.contains("E3"));
    // Time columns get their width, also the one whose only time was empty;
    // the others fit their longest text.
    // The file keeps a width with the cell margins added, as spreadsheet
    // programs write it.
    EXPECT_GE(book.widths.value("D"), WorkbookWriter::TimeColumnWidth);
    EXPECT_LT(book.widths.value("D"), WorkbookWriter::TimeColumnWidth + 1);
    // The text has 30 characters, so F must be at least 30 wide.
    EXPECT_GE(book.widths.value("F"), QStringLiteral("a rather long text in a column").size());
}

TEST_F(WorkbookWriterTest, CellOutsideTheSheetFailsAndNothingIsSaved)
{
    {
        WorkbookWriter book(path());
        book.writeText(1, 1, QStringLiteral("kept in memory"));
        // Rows and columns count from 1, and an xlsx sheet ends at column 16384 and row 1048576,
        // so each call is one step outside.
        EXPECT_THROW(book.writeText(0, 1, QStringLiteral("x")), std::exception);
        EXPECT_THROW(book.writeText(1, 16385, QStringLiteral("x")), std::exception);
        EXPECT_THROW(book.writeText(1048577, 1, QStringLiteral("x")), std::exception);
    }
    EXPECT_FALSE(QFileInfo::exists(path())) << "a writer dropped without saving leaves no file";
}

TEST_F(WorkbookWriterTest, SaveTakesNoMoreCells)
{
    WorkbookWriter book(path());
    book.writeText(1, 1, QStringLiteral("x"));
    ASSERT_TRUE(book.save());
    // A second save returns false while a late write throws; neither may damage the file already
    // written, which is read last.
    EXPECT_FALSE(book.save());
    EXPECT_THROW(book.writeText(2, 1, QStringLiteral("y")), std::exception);
    EXPECT_EQ(reports_xlsx::readWorkbook(path()).cells.value("A1"), "x");
}

TEST_F(WorkbookWriterTest, UnwritablePathFailsToSaveAndLeavesNoFile)
{
    // The folder "missing" is not created; the constructor and writeText() still go through, and
    // the failure shows in save().
    const QString blocked = folder.filePath(QStringLiteral("missing/book.xlsx"));
    WorkbookWriter book(blocked);
    book.writeText(1, 1, QStringLiteral("x"));
    EXPECT_FALSE(book.save());
    EXPECT_FALSE(QFileInfo::exists(blocked));
}

TEST_F(WorkbookWriterTest, FailedSaveKeepsTheWorkbookThatWasThere)
{
    {
        WorkbookWriter earlier(path());
        earlier.writeText(1, 1, QStringLiteral("earlier"));
        ASSERT_TRUE(earlier.save());
    }
    // Whatever stops the new workbook from being written (here: a folder
    // where its file would go), the earlier one must not be cut short.
    QDir(folder.path()).mkpath(QFileInfo(path()).fileName() + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid()));
    // The blocking folder must bear the name the writer gives its unfinished file, for process
    // 4711 "book.xlsx.4711.part". If the writer's naming changes, nothing blocks it, save()
    // succeeds and this test fails.
    WorkbookWriter later(path());
    later.writeText(1, 1, QStringLiteral("later"));
    EXPECT_FALSE(later.save());
    EXPECT_EQ(reports_xlsx::readWorkbook(path()).cells.value("A1"), "earlier");
}

} // namespace workbookwriter_test

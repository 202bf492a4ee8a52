/*
 * Checks that WorkbookReader gives each cell of an xlsx file back with the right type and value,
 * and that it refuses what it cannot read. Some workbooks are written by openpyxl or saved again
 * by LibreOffice, others are put together from XML parts with archive() to reach details those
 * programs may not produce. Each file lands in the fixture's temporary folder, is opened by a
 * reader and is compared cell by cell through shown(). A refused file must leave an error text and
 * no cells.
 */
#include "workbookreading.h"
#include "workbookwriting.h"

#include "reports/workbookreader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

namespace workbookreader_test {

using Kx::Qiv3::UI::WorkbookReader;
using namespace reports_xlsx;

// JSON has no dates or times, so they travel as an object whose single key names the kind, such as
// {"date": "2021-12-25"}, and writeWorkbook() can tell them from plain texts.
QJsonObject special(const char* kind, const char* text)
{
    return QJsonObject{{QLatin1String(kind), QString::fromUtf8(text)}};
}

// The sheet both programs write (openpyxl its texts as inline strings,
// LibreOffice as shared strings): numbers, truth values, dates and times,
// empty cells, and a row whose first cell is missing before a last row.
QJsonArray sampleRows()
{
    return QJsonArray{
        QJsonArray{"Bib", "Surname", "Start time", "Start date", "Planned", "Present", "Share"},
        QJsonArray{12, "Rossi", special("time", "09:30:00"), special("date", "2021-12-25"),
                   special("datetime", "2021-12-25T09:30:15"), true, 12.5},
        QJsonArray{7, QJsonValue(), QStringLiteral("Müller & Söhne"), QJsonValue(), QJsonValue(), false, -3},
        QJsonArray{QJsonValue(), "no first cell"},
        QJsonArray{99, "after the gap"},
    };
}

struct ExpectedCell
{
    // Rows and columns count from 1, so row 1 holds the titles and cell (2, 1) is the first bib.
    int row;
    int column;
    // An invalid QVariant stands for a cell without a value.
    QVariant value;
};

// Whole numbers are expected as doubles, because 12 in the sheet comes back as 12.0. The last two
// entries lie just below and just right of the sheet, where the reader must answer with no value.
const ExpectedCell SampleCells[] = {
    {1, 1, QStringLiteral("Bib")},
    {1, 7, QStringLiteral("Share")},
    {2, 1, 12.0},
    {2, 2, QStringLiteral("Rossi")},
    {2, 3, QTime(9, 30, 0)},
    {2, 4, QDate(2021, 12, 25)},
    {2, 5, QDateTime(QDate(2021, 12, 25), QTime(9, 30, 15))},
    {2, 6, true},
    {2, 7, 12.5},
    {3, 1, 7.0},
    {3, 2, QVariant()},
    {3, 3, QStringLiteral("Müller & Söhne")},
    {3, 4, QVariant()},
    {3, 6, false},
    {3, 7, -3.0},
    {4, 1, QVariant()},
    {4, 2, QStringLiteral("no first cell")},
    {5, 1, 99.0},
    {5, 2, QStringLiteral("after the gap")},
    {6, 1, QVariant()},
    {1, 8, QVariant()},
};

// The value as the test compares it: its type and its text.
std::string shown(const QVariant& value)
{
    // A cell without a value must differ from one holding an empty text, which would show its type
    // name.
    if (!value.isValid())
        return "(none)";
    // The type name keeps values apart that read alike: the number 12 gives "double 12" and the
    // text gives "QString 12".
    return std::string(value.typeName()) + " " + value.toString().toStdString();
}

// A template so that the array arrives with its length and the loop can run over tables of
// different sizes.
template <typename Cells>
void expectCells(const WorkbookReader& book, const Cells& cells)
{
    // Stops only this helper when the workbook was not read; the calling test goes on.
    ASSERT_TRUE(book.isRead()) << book.error().toStdString();
    for (const ExpectedCell& cell : cells) {
        SCOPED_TRACE(testing::Message() << "row " << cell.row << ", column " << cell.column);
        EXPECT_EQ(shown(book.cellAt(cell.row, cell.column)), shown(cell.value));
    }
}

void expectSampleCells(const WorkbookReader& book)
{
    expectCells(book, SampleCells);
}

class WorkbookReaderTest : public ::testing::Test
{
protected:
    // A failed write is reported with the writer's own message, but the path is returned all the
    // same, so the reader's checks then fail too.
    QString written(const QString& name, const QJsonArray& rows, bool from1904 = false)
    {
        const QString path = folder.filePath(name);
        QString error;
        EXPECT_TRUE(writeWorkbook(path, rows, from1904, &error)) << error.toStdString();
        return path;
    }
    QString archive(const QString& name, const ArchiveEntries& entries)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when the function returns, so the reader finds all the bytes on disk.
        file.write(zipArchive(entries));
        return path;
    }

    // Each test gets its own folder, which is deleted with its files when the test ends, so names
    // can repeat between tests.
    QTemporaryDir folder;
};

TEST_F(WorkbookReaderTest, ReadsTheCellsOpenpyxlWrites)
{
    expectSampleCells(WorkbookReader(written(QStringLiteral("openpyxl.xlsx"), sampleRows())));
}

// The same sheet saved again by a spreadsheet program, with its own number
// formats, styles and string table.
TEST_F(WorkbookReaderTest, ReadsTheCellsLibreOfficeWrites)
{
    // The conversion needs an installed program, so a machine without it skips this test and does
    // not fail.
    if (officeProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString source = written(QStringLiteral("source.xlsx"), sampleRows());
    const QString out = folder.filePath(QStringLiteral("office"));
    QString output;
    ASSERT_TRUE(convertWithOffice({source}, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), QStringLiteral("en-US"),
                                  out, &output))
        << output.toStdString();
    // The converter keeps the base name of its input, so the result is source.xlsx again, this
    // time in the output folder.
    expectSampleCells(WorkbookReader(out + QStringLiteral("/source.xlsx")));
}

// A workbook that counts its days from 1904 gives the same dates.
TEST_F(WorkbookReaderTest, ReadsDatesOfTheNineteenOFourDateSystem)
{
    // The two date systems lie 1462 days apart. A reader that ignored the workbook's setting would
    // return dates four years and a day too early.
    const WorkbookReader book(written(
        QStringLiteral("mac.xlsx"),
        QJsonArray{QJsonArray{special("date", "2021-12-25"), special("datetime", "1999-03-01T06:05:04")}}, true));
    ASSERT_TRUE(book.isRead()) << book.error().toStdString();
    EXPECT_EQ(shown(book.cellAt(1, 1)), shown(QDate(2021, 12, 25)));
    EXPECT_EQ(shown(book.cellAt(1, 2)), shown(QDateTime(QDate(1999, 3, 1), QTime(6, 5, 4))));
}

// Number formats tell dates and times from numbers: built-in and custom
// codes, quoted texts and colours that only look like date letters, the
// days before the 1900 system's missing leap day.
TEST_F(WorkbookReaderTest, RecognisesDatesAndTimesByTheirNumberFormats)
{
    // A cell's s attribute is a position in cellXfs counted from 0, not a format number: s="4"
    // selects the fifth xf and so format 164. The xf in cellStyleXfs must not be counted. If it
    // were, each position would shift by one and the plain number in A1 would turn into a date.
    const QByteArray styles =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts>"
        "<numFmt numFmtId=\"164\" formatCode=\"DD/MM/YYYY\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"[$-409]h:mm:ss\\ AM/PM\"/>"
        "<numFmt numFmtId=\"166\" formatCode=\"0.00&quot; days&quot;\"/>"
        "<numFmt numFmtId=\"167\" formatCode=\"[Red]0.0\"/>"
        "<numFmt numFmtId=\"168\" formatCode=\"[h]:mm\"/>"
        "<numFmt numFmtId=\"169\" formatCode=\"mm:ss\"/>"
        "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>"
        "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"21\"/><xf numFmtId=\"22\"/>"
        "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/>"
        "<xf numFmtId=\"168\"/><xf numFmtId=\"169\"/></cellXfs></styleSheet>";
    // The whole part of a value counts days and the fraction is the time of day: 44555.75 is 25
    // December 2021 at 18:00, and 0.000694 is 1/1440 of a day, one minute. K1 and L1 lie on both
    // sides of day 60, the 29 February 1900 that never was. M1 names a style that does not exist.
    const QByteArray sheet = "<worksheet><sheetData><row r=\"1\">"
                             "<c r=\"A1\" s=\"0\"><v>44555</v></c>"
                             "<c r=\"B1\" s=\"1\"><v>44555</v></c>"
                             "<c r=\"C1\" s=\"2\"><v>0.5</v></c>"
                             "<c r=\"D1\" s=\"3\"><v>44555.75</v></c>"
                             "<c r=\"E1\" s=\"4\"><v>44555</v></c>"
                             "<c r=\"F1\" s=\"5\"><v>0.25</v></c>"
                             "<c r=\"G1\" s=\"6\"><v>2.5</v></c>"
                             "<c r=\"H1\" s=\"7\"><v>2.5</v></c>"
                             "<c r=\"I1\" s=\"8\"><v>0.75</v></c>"
                             "<c r=\"J1\" s=\"9\"><v>0.0006944444444444445</v></c>"
                             "<c r=\"K1\" s=\"1\"><v>59</v></c>"
                             "<c r=\"L1\" s=\"1\"><v>61</v></c>"
                             "<c r=\"M1\" s=\"42\"><v>1</v></c>"
                             "</row></sheetData></worksheet>";
    ArchiveEntries entries = minimalWorkbook(sheet);
    entries.append({QStringLiteral("xl/styles.xml"), styles});
    // G1 and H1 stay numbers although "days" and "Red" contain date letters. Formats with only
    // hours, minutes or seconds give a QTime, and the unknown style of M1 leaves a plain number.
    const ExpectedCell cells[] = {
        {1, 1, 44555.0},
        {1, 2, QDate(2021, 12, 25)},
        {1, 3, QTime(12, 0)},
        {1, 4, QDateTime(QDate(2021, 12, 25), QTime(18, 0))},
        {1, 5, QDate(2021, 12, 25)},
        {1, 6, QTime(6, 0)},
        {1, 7, 2.5},
        {1, 8, 2.5},
        {1, 9, QTime(18, 0)},
        {1, 10, QTime(0, 1)},
        {1, 11, QDate(1900, 2, 28)},
        {1, 12, QDate(1900, 3, 1)},
        {1, 13, 1.0},
    };
    expectCells(WorkbookReader(archive(QStringLiteral("formats.xlsx"), entries)), cells);
}

// Cells without a reference follow the one before; rows without a number
// follow the row before; formula results, errors and rich texts read as
// their texts; a shared string that the table lacks is no value.
TEST_F(WorkbookReaderTest, ReadsCellsAsTheSheetPlacesThem)
{
    // Entry 1 is split into two runs that must join to "rich", without the phonetic text in rPh.
    // Entry 2 holds a tab in the escaped form _x0009_.
    const QByteArray strings =
        "<sst><si><t>plain</t></si><si><r><rPr><b/></rPr><t>ri</t></r><r><t>ch</t></r><rPh><t>x</t></rPh></si>"
        "<si><t>tab_x0009_here</t></si></sst>";
    // The first row has no references, so its cells fall on A1 to C1, and C1 asks for entry 9 of a
    // table of three. The second row starts at C2 and the next cells follow as D2 to G2; G2 holds
    // letters where a number belongs.
    const QByteArray sheet = "<worksheet><sheetData>"
                             "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>9</v></c></row>"
                             "<row><c r=\"C2\" t=\"str\"><f>A1</f><v>plain</v></c><c t=\"e\"><v>#N/A</v></c>"
                             "<c t=\"s\"><v>2</v></c><c><v></v></c><c><v>text</v></c></row>"
                             "</sheetData></worksheet>";
    ArchiveEntries entries = minimalWorkbook(sheet);
    entries.append({QStringLiteral("xl/sharedStrings.xml"), strings});
    const WorkbookReader book(archive(QStringLiteral("placed.xlsx"), entries));
    ASSERT_TRUE(book.isRead()) << book.error().toStdString();
    EXPECT_EQ(book.cellAt(1, 1), QVariant(QStringLiteral("plain")));
    EXPECT_EQ(book.cellAt(1, 2), QVariant(QStringLiteral("rich")));
    EXPECT_FALSE(book.cellAt(1, 3).isValid());
    EXPECT_FALSE(book.cellAt(2, 1).isValid());
    EXPECT_EQ(book.cellAt(2, 3), QVariant(QStringLiteral("plain")));
    EXPECT_EQ(book.cellAt(2, 4), QVariant(QStringLiteral("#N/A")));
    EXPECT_EQ(book.cellAt(2, 5), QVariant(QStringLiteral("tab\there")));
    EXPECT_FALSE(book.cellAt(2, 6).isValid());
    EXPECT_FALSE(book.cellAt(2, 7).isValid());
    // Only cells with a value count: A1, B1, C2, D2 and E2.
    EXPECT_EQ(book.cellCount(), 5);
}

// What is no workbook reads as no cells and says why.
TEST_F(WorkbookReaderTest, AFileThatIsNoWorkbookReadsAsNoCells)
{
    const auto file = [this](const QString& name, const QByteArray& content) {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    };
    const QString sample = written(QStringLiteral("sample.xlsx"), sampleRows());
    QFile sampleFile(sample);
    ASSERT_TRUE(sampleFile.open(QIODevice::ReadOnly));
    // A zip archive keeps its directory at the end, so the first bytes alone start like a workbook
    // but cannot be opened as one.
    const QByteArray cut = sampleFile.readAll().left(1500);
    // The paths fail at different stages: no file, no archive, an archive without a workbook, a
    // sheet whose XML breaks off and a workbook that lists no sheet.
    const QString paths[] = {
        folder.filePath(QStringLiteral("missing.xlsx")),
        file(QStringLiteral("text.xlsx"), "Bib;Surname\n12;Rossi\n"),
        file(QStringLiteral("empty.xlsx"), QByteArray()),
        file(QStringLiteral("cut.xlsx"), cut),
        archive(QStringLiteral("other.zip"), {{QStringLiteral("readme.txt"), "not a workbook"}}),
        archive(QStringLiteral("badxml.xlsx"), minimalWorkbook("<worksheet><sheetData><row><c><v>1</v></c>")),
        archive(QStringLiteral("nosheet.xlsx"), {{QStringLiteral("xl/workbook.xml"), "<workbook/>"}}),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const WorkbookReader book(path);
        EXPECT_FALSE(book.isRead());
        EXPECT_FALSE(book.error().isEmpty());
        // The broken sheet holds a complete cell before its XML ends. That value must be dropped
        // too, so a refused file never gives half a sheet.
        EXPECT_EQ(book.cellCount(), 0);
        EXPECT_FALSE(book.cellAt(1, 1).isValid());
    }
}

// A small archive whose sheet would inflate beyond the bound is refused
// before it is held whole.
TEST_F(WorkbookReaderTest, RefusesAnEntryThatInflatesBeyondTheBound)
{
    QByteArray sheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    // The spaces alone reach the bound and the tags around them go past it. White space between
    // elements is valid XML, so the size is the only reason to refuse the sheet.
    sheet.append(QByteArray(int(WorkbookReader::MaxEntryBytes), ' '));
    sheet.append("</sheetData></worksheet>");
    const QString path = archive(QStringLiteral("bomb.xlsx"), minimalWorkbook(sheet));
    // Equal bytes pack to almost nothing, so the file stays below 1 MiB and its size on disk gives
    // no hint of what it holds.
    EXPECT_LT(QFile(path).size(), 1024 * 1024);
    const WorkbookReader book(path);
    EXPECT_FALSE(book.isRead());
    // The wording shows that the bound stopped the reading and not some other error.
    EXPECT_TRUE(book.error().contains(QStringLiteral("inflates beyond"))) << book.error().toStdString();
    EXPECT_EQ(book.cellCount(), 0);
}

} // namespace workbookreader_test

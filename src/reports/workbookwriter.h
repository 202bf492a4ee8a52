#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace Kx::Qiv3::UI {

// One xlsx workbook being written: sheets filled cell by cell, one after
// the other, and saved once. Rows and columns count from 1 (row 1, column 1
// is A1); cells go to the sheet added last.
// Nothing reaches the disk before save(); a writer destroyed without saving
// leaves no file, so that an export that fails half way leaves nothing that
// looks like a finished workbook.
class WorkbookWriter
{
public:
    // The cell formats the exports use.
    enum class Format {
        Plain,  // no properties
        Title,  // bold, 14 points
        Header, // bold, 12 points, centred
        Time    // right-aligned
    };

    // The width given to every column that holds times.
    static constexpr double TimeColumnWidth = 12;

    // The workbook starts with one sheet, named firstSheet (the library's
    // default name when empty).
    explicit WorkbookWriter(const QString& path, const QString& firstSheet = QString());
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // A cell without a value; the sheet exists from the first write on.
    void writeBlank(int row, int column, Format format = Format::Plain);
    // A text cell; an empty text leaves the cell without a value.
    void writeText(int row, int column, const QString& text, Format format = Format::Plain);
    void writeNumber(int row, int column, double value, Format format = Format::Plain);
    // A time shown with the decimal mark of the spreadsheet program's locale
    // wherever the file is opened: a formula that puts that mark in place of
    // the points and commas of the time text (trimmed). An empty text writes
    // nothing; the column still counts as a time column.
    void writeTime(int row, int column, const QString& timeText);

    // The time formula for a time text, as written into the cell.
    static QString timeFormula(const QString& timeText);

    // Every column that received a time gets the time column width.
    void sizeTimeColumns();
    // Every column written so far gets a width that fits its longest text
    // or number.
    void fitColumnsToContent();
    void setColumnWidth(int column, double width);

    // A new sheet after the others; the cells, widths and time columns from
    // now on are its own. A name a spreadsheet cannot take is refused.
    void addSheet(const QString& name);
    // The sheet the workbook opens on.
    void activateSheet(const QString& name);

    // Writes the workbook to its path; false when the file cannot be
    // written (nothing is left there then). The writer takes no cells
    // afterwards.
    bool save();

private:
    lxw_format* format(Format format);
    void noteWidth(int column, const QString& text);
    void check(int error, const char* what) const;
    void checkOpen() const;
    void checkCell(int row, int column) const;
    lxw_worksheet* newSheet(const QString& name);

    QString partPath() const;

    QString m_path;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_formats[4] = {};
    QList<int> m_timeColumns;
    // The longest text per column (1-based), for fitting the widths.
    QHash<int, int> m_textLengths;
};

} // namespace Kx::Qiv3::UI

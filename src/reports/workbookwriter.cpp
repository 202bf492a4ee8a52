#include "reports/workbookwriter.h"

#include "core/kxexception.h"

#include <QCoreApplication>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

namespace Kx::Qiv3::UI {

namespace {

// Excel's limits: rows and columns of a sheet, characters of a cell.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
constexpr double MaxColumnWidth = 255;
// Room beside the longest text of a fitted column, in characters.
constexpr double FitPadding = 2;

} // namespace

// The workbook is written beside its path and put in place once complete,
// so that a save that fails half way (a full disk) leaves a workbook that
// was already there as it was.
QString WorkbookWriter::partPath() const
{
    return QStringLiteral("%1.%2.part").arg(m_path).arg(QCoreApplication::applicationPid());
}

WorkbookWriter::WorkbookWriter(const QString& path, const QString& firstSheet) : m_path(path)
{
    m_workbook = workbook_new(QFile::encodeName(partPath()).constData());
    if (!m_workbook)
        throw Exceptions::KxException(QStringLiteral("no memory for a workbook"));
    try {
        m_sheet = newSheet(firstSheet);
    } catch (...) {
        lxw_workbook_free(m_workbook);
        throw;
    }
}

lxw_worksheet* WorkbookWriter::newSheet(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    const lxw_error refused =
        name.isEmpty() ? LXW_NO_ERROR : workbook_validate_sheet_name(m_workbook, utf8.constData());
    if (refused != LXW_NO_ERROR)
        throw Exceptions::KxException(QStringLiteral("the sheet name \"%1\" cannot be used in %2: %3")
                                          .arg(name, m_path, QString::fromUtf8(lxw_strerror(refused))));
    lxw_worksheet* sheet = workbook_add_worksheet(m_workbook, name.isEmpty() ? nullptr : utf8.constData());
    if (!sheet)
        throw Exceptions::KxException(QStringLiteral("no memory for a worksheet"));
    return sheet;
}

void WorkbookWriter::addSheet(const QString& name)
{
    checkOpen();
    m_sheet = newSheet(name);
    m_timeColumns.clear();
    m_textLengths.clear();
}

void WorkbookWriter::activateSheet(const QString& name)
{
    checkOpen();
    lxw_worksheet* sheet = workbook_get_worksheet_by_name(m_workbook, name.toUtf8().constData());
    if (!sheet)
        throw Exceptions::KxException(QStringLiteral("the workbook %1 has no sheet %2").arg(m_path, name));
    worksheet_activate(sheet);
}

WorkbookWriter::~WorkbookWriter()
{
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

lxw_format* WorkbookWriter::format(Format which)
{
    const auto index = static_cast<size_t>(which);
    if (which == Format::Plain || m_formats[index])
        return m_formats[index];
    lxw_format* added = workbook_add_format(m_workbook);
    if (!added)
        throw Exceptions::KxException(QStringLiteral("no memory for a cell format"));
    switch (which) {
    case Format::Title:
        format_set_bold(added);
        format_set_font_size(added, 14);
        break;
    case Format::Header:
        format_set_bold(added);
        format_set_font_size(added, 12);
        format_set_align(added, LXW_ALIGN_CENTER);
        break;
    case Format::Time:
        format_set_align(added, LXW_ALIGN_RIGHT);
        break;
    case Format::Plain:
        break;
    }
    m_formats[index] = added;
    return added;
}

void WorkbookWriter::check(int error, const char* what) const
{
    if (error != LXW_NO_ERROR)
        throw Exceptions::KxException(QStringLiteral("%1 of %2: %3")
                                          .arg(QLatin1String(what), m_path,
                                               QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error)))));
}

void WorkbookWriter::checkOpen() const
{
    if (!m_workbook)
        throw Exceptions::KxException(QStringLiteral("the workbook %1 is already saved").arg(m_path));
}

void WorkbookWriter::checkCell(int row, int column) const
{
    checkOpen();
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
        throw Exceptions::KxException(
            QStringLiteral("cell at row %1, column %2 is outside a sheet").arg(row).arg(column));
}

void WorkbookWriter::noteWidth(int column, const QString& text)
{
    int& longest = m_textLengths[column];
    longest = std::max(longest, int(text.size()));
}

void WorkbookWriter::writeBlank(int row, int column, Format which)
{
    checkCell(row, column);
    check(worksheet_write_blank(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), format(which)), "blank cell");
}

void WorkbookWriter::writeText(int row, int column, const QString& text, Format which)
{
    checkCell(row, column);
    noteWidth(column, text);
    const QByteArray utf8 = text.toUtf8();
    check(worksheet_write_string(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), utf8.constData(), format(which)),
          "text cell");
}

void WorkbookWriter::writeNumber(int row, int column, double value, Format which)
{
    checkCell(row, column);
    noteWidth(column, QString::number(value));
    check(worksheet_write_number(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), value, format(which)),
          "number cell");
}

QString WorkbookWriter::timeFormula(const QString& timeText)
{
    // MID(1/2,2,1) is the second character of the text of one half: the
    // decimal mark of the locale the sheet is opened in.
    // A quote of the text is doubled, so that it cannot end the formula's
    // string early.
    const QString text = timeText.trimmed().replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("=SUBSTITUTE(SUBSTITUTE(\"%1\",\",\",MID(1/2,2,1)),\".\",MID(1/2,2,1))")
        .arg(text, 0, QLatin1Char(' '));
}

void WorkbookWriter::writeTime(int row, int column, const QString& timeText)
{
    checkCell(row, column);
    m_timeColumns.append(column);
    if (timeText.isEmpty())
        return;
    const QByteArray formula = timeFormula(timeText).toUtf8();
    // No result is stored with the formula: a spreadsheet program that does
    // not recalculate on opening would show a stored result (a 0) in place
    // of the time; without one it computes the cell.
    check(worksheet_write_formula_str(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), formula.constData(),
                                      format(Format::Time), ""),
          "time cell");
}

void WorkbookWriter::sizeTimeColumns()
{
    for (const int column : qAsConst(m_timeColumns))
        check(worksheet_set_column(m_sheet, lxw_col_t(column - 1), lxw_col_t(column - 1), TimeColumnWidth, nullptr),
              "time column width");
}

void WorkbookWriter::setColumnWidth(int column, double width)
{
    checkCell(1, column);
    check(worksheet_set_column(m_sheet, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr),
          "column width");
}

void WorkbookWriter::fitColumnsToContent()
{
    for (auto column = m_textLengths.cbegin(); column != m_textLengths.cend(); ++column) {
        const double width = std::min(MaxColumnWidth, std::max(LXW_DEF_COL_WIDTH, column.value() + FitPadding));
        check(worksheet_set_column(m_sheet, lxw_col_t(column.key() - 1), lxw_col_t(column.key() - 1), width,
                                   nullptr),
              "column width");
    }
}

bool WorkbookWriter::save()
{
    if (!m_workbook)
        return false;
    lxw_workbook* workbook = m_workbook;
    m_workbook = nullptr;
    // Closing writes the file and frees the workbook, whatever the outcome.
    const QString written = partPath();
    if (workbook_close(workbook) == LXW_NO_ERROR
        && std::rename(QFile::encodeName(written).constData(), QFile::encodeName(m_path).constData()) == 0)
        return true;
    // A file cut short is no workbook.
    QFile::remove(written);
    return false;
}

} // namespace Kx::Qiv3::UI

#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

class QIODevice;

namespace Kx::Qiv3::UI {

// The cells of the first sheet of an xlsx workbook, read once when the
// reader is made. A cell's value is text (QString), a number (double), a
// truth value (bool) or, where the cell's number format shows a date or a
// time, a date (QDate), a time of day (QTime) or both (QDateTime, local
// wall clock), counted in the workbook's own date system (1900 or 1904).
// Rows and columns count from 1 (row 1, column 1 is A1).
//
// A file that is no workbook, is damaged or goes beyond a bound below is
// not read: the reader then has no cells and says why. Nothing of such a
// file is kept. The bounds keep what a crafted file of a few kilobytes
// makes of itself far below what the application can hold.
class WorkbookReader
{
public:
    // What each entry of the archive may inflate to: far above any sheet of
    // athletes or starting lists.
    static constexpr qint64 MaxEntryBytes = 32 * 1024 * 1024;
    // The file itself: its entries packed hold no more than they unpack to.
    static constexpr qint64 MaxFileBytes = MaxEntryBytes;
    // The cells of the sheet with a value; as many strings in the string
    // table and formats in the styles. Fifty thousand athletes of ten
    // columns fit.
    static constexpr int MaxCells = 500000;
    // The text of all cells together, a string the sheet names in many
    // cells counted in each: no more than a sheet of the largest entry
    // could spell out.
    static constexpr qint64 MaxSheetCharacters = MaxEntryBytes;
    // A cell's text is at most SheetLimits::MaxCellCharacters long.

    explicit WorkbookReader(const QString& path);
    // The archive read from a device open for reading (a file, a buffer).
    explicit WorkbookReader(QIODevice* archive);

    bool isRead() const { return m_error.isEmpty(); }
    // Why the workbook could not be read; empty when it was.
    QString error() const { return m_error; }

    // The cell's value; an invalid value where the sheet has no cell or the
    // cell no value.
    QVariant cellAt(int row, int column) const;
    int cellCount() const { return int(m_cells.size()); }

private:
    void read(QIODevice* device);

    QHash<qint64, QVariant> m_cells;
    QString m_error;
};

} // namespace Kx::Qiv3::UI

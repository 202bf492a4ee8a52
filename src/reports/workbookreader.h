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
// A file that is no workbook, is damaged, is larger than MaxEntryBytes or
// holds an entry that would inflate beyond it is not read: the reader then has no cells
// and says why. Nothing of such a file is kept.
class WorkbookReader
{
public:
    // What one entry of the archive may inflate to: far above any sheet of
    // athletes or starting lists, far below what a crafted archive would
    // make of a few kilobytes.
    static constexpr qint64 MaxEntryBytes = 32 * 1024 * 1024;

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

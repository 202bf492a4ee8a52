#pragma once

#include <QColor>
#include <QMultiMap>
#include <QPair>
#include <QString>

namespace Kx::Qiv3::UI {

// One line of a report cell.
struct ReportCellText
{
    QString text;
    QColor color;
};

// The cells of a report table by (row, column); several values under one
// key are the lines of that cell, in the order they were added.
using ReportCellKey = QPair<int, int>;
using ReportCells = QMultiMap<ReportCellKey, ReportCellText>;

// Adds one line to the cell (row, column).
void addReportCell(ReportCells& cells, int row, int column, const QString& text, const QColor& color = Qt::black);

// The lines of a cell in the order they were added.
QList<ReportCellText> reportCellLines(const ReportCells& cells, int row, int column);

} // namespace Kx::Qiv3::UI

#include "reports/reportcells.h"

#include <algorithm>

namespace Kx::Qiv3::UI {

void addReportCell(ReportCells& cells, int row, int column, const QString& text, const QColor& color)
{
    cells.insert(ReportCellKey(row, column), ReportCellText{text, color});
}

// The map gives the values of a key newest first.
QList<ReportCellText> reportCellLines(const ReportCells& cells, int row, int column)
{
    QList<ReportCellText> lines = cells.values(ReportCellKey(row, column));
    std::reverse(lines.begin(), lines.end());
    return lines;
}

} // namespace Kx::Qiv3::UI

#pragma once

#include "reports/reportcolumn.h"

#include <QList>

namespace Kx::Qiv3::UI {

// The columns of a result table of the PDF reports: position, number, the
// athlete (when asked), three columns per lap, three for the finish and a
// penalty or a total with its gap at the end, placed by the race's layout
// for that many laps. Reads the open race (penalty titles, vintage cars,
// show jumping); columns is cleared first.
void buildResultColumns(QList<ReportColumn>& columns, bool showPenalty, bool showName, bool showInfo, int lapCount,
                        bool showTotal, bool runHeader);

// How many lap groups (the finish's not counted) buildResultColumns places
// for lapCount laps: fewer than lapCount where the penalty or the total
// takes the place of the last one.
int resultColumnLapGroups(bool showPenalty, int lapCount, bool showTotal);

} // namespace Kx::Qiv3::UI

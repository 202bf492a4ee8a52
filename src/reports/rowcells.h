#pragma once

#include "reports/reportcells.h"
#include "reports/reportlapcache.h"

#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class ProxyRow;
class RaceState;
class SortFilterProxyModel;

// The lap blocks a report table has room for.
constexpr int MaxReportLapBlocks = 4;

// How the rows of one report table are filled.
struct RowCellOptions
{
    bool showAthlete = false;
    bool showExtra = false;
    // The run beside the bib.
    bool runVisible = false;
    bool vintageCars = false;
    bool noSplitPosition = false;
    int lapCount = 0;
    // The bib column shows the run alone.
    bool runOnly = false;
};

// The values of one result row; an invalid or empty value is absent.
struct RowCellValues
{
    QVariant position;
    QVariant extraText;
    QVariant surname;
    QVariant name;
    QVariant run;
    QVariant bib;
    // Rank flags (Qiv3Enum::RankFlag).
    QVariant flags;
    // Lap positions are ranked within this group only.
    boost::optional<uint> group;
    // A finish split equal to it is marked.
    QVariant referenceTime;
};

// The values every report row reads alike: the athlete's names, the run,
// the bib and the rank flags (under flagsRole).
RowCellValues rowCellValuesOf(const ProxyRow& row, const char* flagsRole);

// The split and lap ranking of one lap of a row among the other rows.
struct LapRank
{
    int splitPosition = 1;
    qint64 splitGap = 0;
    int lapPosition = 1;
    qint64 lapGap = 0;
};

// Fills the cells of report row `row` from the running column index
// `column` on: position, bib (and run), athlete, three columns per lap and
// three for the finish (or its status); advances `column` past them. The
// gaps and positions compare the same lap of the other rows of model.
void addRowCells(const SortFilterProxyModel& model, ReportCells& cells, int row, int& column,
                 ReportLapCache& lapCache, const RowCellOptions& options, const RowCellValues& values);

// The three columns of one lap entry (lap number lap; 65535 for the
// finish); column advances by 3.
void addLapCells(const SortFilterProxyModel& model, ReportCells& cells, const QVariantMap& entry,
                 const RowCellOptions& options, int lap, ReportLapCache& lapCache, int& column, int row,
                 const boost::optional<uint>& group, bool marked, const QVariant& referenceTime);

// The split and lap positions and gaps of the entry's times among lap
// number lap of the model's rows (of the group when given).
LapRank rankLap(const SortFilterProxyModel& model, ReportLapCache& lapCache, int lap,
                const boost::optional<qint64>& mySplit, const boost::optional<qint64>& myLap,
                const boost::optional<uint>& group);

// How many lines a row of the race's report holds with so many lap blocks:
// the split, the lap (with laps), or the athlete's information in a
// training-light race that shows it, then the average speeds and the radio
// speed where the race measures them.
int rowLineCount(RaceState& race, int lapCount);
// The same with the athlete's information line decided by the caller.
int rowLineCount(RaceState& race, int lapCount, bool infoLine);

// Whether a row value is present: valid, not null and not empty text.
bool isPresent(const QVariant& value);

// A row's group number; none when the value is absent or no number.
boost::optional<uint> groupOf(const QVariant& value);
// A value as ticks, or as a decimal number; none when it is absent or no
// number.
boost::optional<qint64> ticksIn(const QVariant& value);
boost::optional<double> decimalIn(const QVariant& value);

} // namespace Kx::Qiv3::UI

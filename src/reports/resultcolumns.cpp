/*
 * Works out which columns a result table has and where they stand. The lap count and the wish for
 * a penalty or total choose one of five fixed layouts; its places are then turned into columns,
 * moved left by a shift when the athlete column is narrower or left out. The open race decides on
 * titles and on the variants for vintage cars and show jumping. resultColumnLapGroups uses the
 * same choice of layout, so both functions agree on the number of laps that fit.
 */
#include "reports/resultcolumns.h"

#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "events/racestate.h"

#include "reports/reporttexts.h"

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

// One group of a layout: a value column, its gap and an untitled column;
// -1 marks a column the group does not have.
struct GroupPlace
{
    int value;
    int gap;
    int untitled;
};

// The places of a layout's groups, left to right; the last is the
// finish's when the table ends with laps.
struct Layout
{
    // The athlete column's width depends on whether the name is shown; information alone gets the
    // narrower one where the layout has two.
    int athleteWidthWithName;
    int athleteWidthInfoOnly;
    // How far the groups move left when the name, or the whole athlete column, is missing: in the
    // first layout a value at 1101 goes to 751 or 451.
    int shiftInfoOnly;
    int shiftNoAthlete;
    QList<GroupPlace> lapsVariant;
    QList<GroupPlace> closingVariant;
    // Right edges of the penalty or total that follows closingVariant and of the total's gap; -1
    // in the first layout, which has no such columns.
    int lastValue;
    int totalGap;
};

const Layout& layoutOf(unsigned index)
{
    static const Layout layouts[] = {
        {650, 350, 350, 650, {{1101, 1328, -1}}, {{1101, 1328, -1}}, -1, -1},
        {650, 350, 350, 650, {{1101, 1228, 1260}, {1537, 1656, 1685}}, {{1101, 1228, 1260}}, 1537, 1656},
        {650,
         350,
         350,
         650,
         {{1101, 1228, 1260}, {1537, 1656, 1685}, {1970, 2096, 2127}},
         {{1101, 1228, 1260}, {1537, 1656, 1685}},
         1970,
         2096},
        {400,
         200,
         200,
         400,
         {{797, 924, 986}, {1199, 1325, 1388}, {1598, 1724, 1787}, {1970, 2110, 2160}},
         {{797, 924, 986}, {1199, 1325, 1388}, {1598, 1724, 1787}},
         1970,
         2110},
        {203,
         203,
         0,
         203,
         {{603, 712, 775}, {951, 1060, 1122}, {1299, 1408, 1470}, {1649, 1758, 1821}, {1969, 2078, 2126}},
         {{603, 712, 775}, {951, 1060, 1122}, {1299, 1408, 1470}, {1649, 1758, 1821}},
         1969,
         2078},
    };
    // Index 4 and everything above share the last layout, which caps the table at five groups with
    // the finish, or four before a penalty or total.
    return layouts[index < 4 ? index : 4];
}

ReportColumn column(const QString& text, int kind, int alignment, int x)
{
    ReportColumn c;
    c.text = text;
    c.kind = kind;
    c.alignment = alignment;
    c.x = x;
    return c;
}

// The printer takes only left or right from the alignment and centres vertically itself.
constexpr int LeftTop = Qt::AlignLeft | Qt::AlignTop;
constexpr int Right = Qt::AlignRight;

ReportColumn valueColumn(const QString& text, int x)
{
    return column(text, ReportColumn::TimeKind, Right, x);
}

ReportColumn gapColumn(const QString& text, int x)
{
    return column(text, ReportColumn::GapKind, Right, x);
}

ReportColumn untitledColumn(int x)
{
    return column(QString(), ReportColumn::NumberKind, LeftTop, x);
}

// The order matters: the printer derives a gap's width from the column just before it, so the
// value has to come first. Places of -1 add no column at all.
void appendGroup(QList<ReportColumn>& columns, const QString& value, const QString& gap, const GroupPlace& place,
                 int shift)
{
    columns.append(valueColumn(value, place.value - shift));
    if (place.gap >= 0)
        columns.append(gapColumn(gap, place.gap - shift));
    if (place.untitled >= 0)
        columns.append(untitledColumn(place.untitled - shift));
}

// Needs at least one of the two flags, as neither would still give an Info column. Its width is
// set explicitly, so the printer does not use the default.
void appendAthleteColumn(QList<ReportColumn>& columns, const Layout& layout, bool showName, bool showInfo)
{
    QString text;
    if (showName && showInfo)
        text = ReportTexts::text("Name") + QLatin1Char('/') + ReportTexts::text("Info");
    else if (showName)
        text = ReportTexts::text("Name");
    else
        text = ReportTexts::text("Info");
    ReportColumn athlete = column(text, ReportColumn::TextKind, LeftTop, 239);
    athlete.hasWidth = true;
    athlete.width = showName ? layout.athleteWidthWithName : layout.athleteWidthInfoOnly;
    columns.append(athlete);
}

// A vintage-cars race shows penalties where the gaps would be.
void showPenaltiesForGaps(QList<ReportColumn>& columns, int firstGroupColumn)
{
    for (int c = firstGroupColumn; c < columns.size(); ++c) {
        ReportColumn& entry = columns[c];
        // The entry becomes a value column at the same x, so it gets the default width instead of
        // the distance to its neighbour. Columns are changed in place and not removed, which keeps
        // the indices that cells are looked up by.
        if (entry.kind == ReportColumn::GapKind)
            entry = valueColumn(ReportTexts::text("PEN"), entry.x);
        else if (entry.kind == ReportColumn::NumberKind)
            entry.x = 0;
    }
}

// Show jumping with one group: its first phase stands where the finish is.
void appendShowJumpingLayout(QList<ReportColumn>& columns, bool penaltyVariant, const QString& penaltyTitle,
                             int shift)
{
    const QString firstPhase = ReportTexts::text("FIRST PHASE");
    if (penaltyVariant) {
        appendGroup(columns, firstPhase, QString(), {1101, -1, 1260}, shift);
        columns.append(valueColumn(penaltyTitle, 1537 - shift));
        return;
    }
    appendGroup(columns, firstPhase, QString(), {1101, 1228, 1260}, shift);
    columns.append(valueColumn(ReportTexts::text("TOTAL"), 1300 - shift));
    columns.append(gapColumn(QString(), 1656 - shift));
}

// A penalty or total takes up one more group's place: two laps use layout 2 alone, but layout 3
// with a total.
unsigned layoutIndex(bool showPenalty, int lapCount, bool showTotal)
{
    return unsigned(showPenalty || showTotal ? lapCount + 1 : lapCount);
}

const QList<GroupPlace>& groupPlaces(const Layout& layout, bool showPenalty, bool showTotal)
{
    return showPenalty || showTotal ? layout.closingVariant : layout.lapsVariant;
}

} // namespace

// The last group is the finish, hence the - 1. Six laps give min(6, 5 - 1) = 4, and with a penalty
// min(6, 4 - 1) = 3.
int resultColumnLapGroups(bool showPenalty, int lapCount, bool showTotal)
{
    const unsigned index = layoutIndex(showPenalty, lapCount, showTotal);
    if (index == 0)
        return 0;
    return std::min(lapCount, int(groupPlaces(layoutOf(index), showPenalty, showTotal).size()) - 1);
}

void buildResultColumns(QList<ReportColumn>& columns, bool showPenalty, bool showName, bool showInfo, int lapCount,
                        bool showTotal, bool runHeader)
{
    const QSharedPointer<RaceState> race = RaceState::current();
    // Each question to the race first checks that one is open; without it the table gets the
    // ordinary titles and layout.
    const bool points = race && race->penaltyPointVisualizationMode() == Qiv3Enum::PTS;
    const QString penaltyTitle = points ? ReportTexts::text("POINTS") : ReportTexts::text("PENALTY");
    const bool vintageCars = race && race->isVintageCarsRace();
    const bool showJumping = race && race->programType() == RaceParameters::ShowJumpingProgram;

    columns.clear();
    columns.append(column(QStringLiteral("#"), ReportColumn::TextKind, LeftTop, 35));
    columns.append(column(runHeader ? ReportTexts::text("Run") : ReportTexts::text("No", "Number"), ReportColumn::NumberKind,
                          LeftTop, 127));

    const unsigned index = layoutIndex(showPenalty, lapCount, showTotal);
    const Layout& layout = layoutOf(index);
    int shift = layout.shiftNoAthlete;
    if (showName || showInfo) {
        appendAthleteColumn(columns, layout, showName, showInfo);
        shift = showName ? 0 : layout.shiftInfoOnly;
    }
    const int firstGroupColumn = columns.size();

    if (index == 0) {
        appendGroup(columns, ReportTexts::text("FINISH"), ReportTexts::text("GAP"), layout.lapsVariant.first(), shift);
        // The gap keeps its place in the list, but at x 0 its width comes out negative, so its
        // cells are not printed.
        if (vintageCars)
            columns[firstGroupColumn + 1].x = 0;
        return;
    }
    const bool penaltyVariant = showPenalty;
    // When both are asked for, the penalty wins and no total is added.
    const bool totalVariant = !showPenalty && showTotal;
    // With a penalty or total, index 1 means that there are no laps.
    if (showJumping && index == 1 && (penaltyVariant || totalVariant)) {
        appendShowJumpingLayout(columns, penaltyVariant, penaltyTitle, shift);
        return;
    }
    // With two laps, a total and names shown, layout 3 gives LAP1 at 797, LAP2 at 1199 and FINISH
    // at 1598; the total follows at 1970 and its gap at 2110.
    const QList<GroupPlace>& groups = groupPlaces(layout, penaltyVariant, totalVariant);
    for (int g = 0; g < groups.size(); ++g) {
        const bool finish = g == groups.size() - 1;
        const QString lap = QString::number(g + 1);
        appendGroup(columns, finish ? ReportTexts::text("FINISH") : ReportTexts::text("LAP%1").arg(lap),
                    finish ? ReportTexts::text("GAP") : ReportTexts::text("GAP%1").arg(lap), groups.at(g), shift);
    }
    if (penaltyVariant) {
        columns.append(valueColumn(penaltyTitle, layout.lastValue - shift));
        // Runs after the penalty column is added, which it leaves as it is, being neither a gap
        // nor a number column.
        if (vintageCars)
            showPenaltiesForGaps(columns, firstGroupColumn);
    } else if (totalVariant) {
        columns.append(valueColumn(ReportTexts::text("TOTAL"), layout.lastValue - shift));
        columns.append(gapColumn(ReportTexts::text("GAP"), layout.totalGap - shift));
    }
}

} // namespace Kx::Qiv3::UI

/*
 * Checks which columns buildResultColumns() lays out for each kind of race and set of options.
 * Each row of the table holds the call's arguments and the whole column list it should give as one
 * string; openRace() puts a race of the wanted kind into CoreContext, the call fills a list, and
 * describe() turns that list into text to compare. The kind is no argument of the call, so a race
 * must be opened first, and the fixture takes it away after each test. A second test sweeps the
 * lap counts for vintage cars with penalties.
 */
#include "core/corecontext.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "events/racestate.h"
#include "reports/resultcolumns.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace resultcolumns_test {

using namespace Kx::Qiv3;
using UI::ReportColumn;

// A column as "title@x kind align" (align L or R); a sized column adds
// "wN".
std::string describe(const QList<ReportColumn>& columns)
{
    QStringList parts;
    for (const ReportColumn& c : columns) {
        // The kind appears as its number, so "FINISH@1101 0R" is a right-aligned FINISH column at
        // x 1101 of kind 0. A column without a title starts with the "@".
        QString part = QStringLiteral("%1@%2 %3%4").arg(c.text).arg(c.x).arg(c.kind).arg(c.isRightAligned() ? "R" : "L");
        if (c.hasWidth)
            part += QStringLiteral(" w%1").arg(c.width);
        // Colour and alignment have no place in the text, so they are checked here for each
        // column, and the text built so far tells which one failed.
        EXPECT_EQ(c.color, QColor(Qt::black)) << part.toStdString();
        // Right-aligned columns carry AlignRight alone, without a vertical flag, while the others
        // need AlignTop as well. The comparison is exact, so an added flag fails it.
        EXPECT_EQ(c.alignment, c.isRightAligned() ? int(Qt::AlignRight) : int(Qt::AlignLeft | Qt::AlignTop))
            << part.toStdString();
        parts.append(part);
    }
    // The separator must stay the same as the one written in LEAD and in the expected strings.
    return parts.join(QStringLiteral(" | ")).toStdString();
}

enum class Race {
    Plain,
    // The same program as Plain but with penalty points shown as PTS. With equal arguments the
    // last column is then titled POINTS and not PENALTY.
    Points,
    // With the penalty option the gap after each split becomes a PEN column of kind 0 and the
    // untitled column after it moves to x 0. Without that option, laps or a total, GAP itself
    // stands at x 0.
    VintageCars,
    // Differs from Plain only where layout 1 is reached without a lap: the first split is titled
    // FIRST PHASE and the gap columns lose their title or drop out. With one lap the columns are
    // those of Plain.
    ShowJumping
};

// The rows of the table are filled by position, so the order of these fields must match the order
// of the values in each row.
struct Case
{
    const char* name;
    Race race;
    // Wins over the total: with both set, the row "layout 1 penalty and total" ends in PENALTY and
    // has no TOTAL column.
    bool penalty;
    // Name and info share one column. With both the title is Name/Info; with neither the column is
    // left out and the splits move left, in layout 0 from x 1101 to 451.
    bool showName;
    bool showInfo;
    // The layout number is the lap count plus one for a penalty or a total, at most 4. Two laps
    // with a penalty give layout 3; four laps with a penalty stay in layout 4 and show only LAP1
    // to LAP3 before the finish. A negative count also gives layout 4.
    int laps;
    bool total;
    // Titles the second column Run in place of No; its place stays the same.
    bool runHeader;
    const char* expected;
};

// The leading columns with a name column of the layout's width.
#define LEAD(width) "#@35 2L | No@127 3L | Name@239 2L w" #width " | "

// LEAD turns its argument into text and neighbouring literals join, so LEAD(650) followed by
// "FINISH@1101 0R" reads "#@35 2L | No@127 3L | Name@239 2L w650 | FINISH@1101 0R". The name
// column narrows as splits are added: 650 up to layout 2, 400 in layout 3 and 203 in layout 4.
const Case Cases[] = {
    // Layout 0 and its athlete columns.
    {"no laps", Race::Plain, false, true, false, 0, false, false, LEAD(650) "FINISH@1101 0R | GAP@1328 1R"},
    {"no laps, info only", Race::Plain, false, false, true, 0, false, false,
     "#@35 2L | No@127 3L | Info@239 2L w350 | FINISH@751 0R | GAP@978 1R"},
    {"no laps, no athlete", Race::Plain, false, false, false, 0, false, false,
     "#@35 2L | No@127 3L | FINISH@451 0R | GAP@678 1R"},
    {"no laps, name and info, run header", Race::Plain, false, true, true, 0, false, true,
     "#@35 2L | Run@127 3L | Name/Info@239 2L w650 | FINISH@1101 0R | GAP@1328 1R"},
    {"no laps, vintage cars", Race::VintageCars, false, true, false, 0, false, false,
     LEAD(650) "FINISH@1101 0R | GAP@0 1R"},
    // Layout 1.
    {"layout 1 penalty", Race::Plain, true, true, false, 0, false, false,
     LEAD(650) "FINISH@1101 0R | GAP@1228 1R | @1260 3L | PENALTY@1537 0R"},
    {"layout 1 points", Race::Points, true, true, false, 0, false, false,
     LEAD(650) "FINISH@1101 0R | GAP@1228 1R | @1260 3L | POINTS@1537 0R"},
    {"layout 1 total", Race::Plain, false, true, false, 0, true, false,
     LEAD(650) "FINISH@1101 0R | GAP@1228 1R | @1260 3L | TOTAL@1537 0R | GAP@1656 1R"},
    {"layout 1 laps", Race::Plain, false, true, false, 1, false, false,
     LEAD(650) "LAP1@1101 0R | GAP1@1228 1R | @1260 3L | FINISH@1537 0R | GAP@1656 1R | @1685 3L"},
    {"layout 1 penalty and total", Race::Plain, true, true, false, 0, true, false,
     LEAD(650) "FINISH@1101 0R | GAP@1228 1R | @1260 3L | PENALTY@1537 0R"},
    {"layout 1 vintage cars penalty", Race::VintageCars, true, true, false, 0, false, false,
     LEAD(650) "FINISH@1101 0R | PEN@1228 0R | @0 3L | PENALTY@1537 0R"},
    {"layout 1 vintage cars total", Race::VintageCars, false, true, false, 0, true, false,
     LEAD(650) "FINISH@1101 0R | GAP@1228 1R | @1260 3L | TOTAL@1537 0R | GAP@1656 1R"},
    {"layout 1 show jumping penalty", Race::ShowJumping, true, true, false, 0, false, false,
     LEAD(650) "FIRST PHASE@1101 0R | @1260 3L | PENALTY@1537 0R"},
    {"layout 1 show jumping total", Race::ShowJumping, false, true, false, 0, true, false,
     LEAD(650) "FIRST PHASE@1101 0R | @1228 1R | @1260 3L | TOTAL@1300 0R | @1656 1R"},
    {"layout 1 show jumping laps", Race::ShowJumping, false, true, false, 1, false, false,
     LEAD(650) "LAP1@1101 0R | GAP1@1228 1R | @1260 3L | FINISH@1537 0R | GAP@1656 1R | @1685 3L"},
    // Layout 2.
    {"layout 2 penalty", Race::Plain, true, true, false, 1, false, false,
     LEAD(650) "LAP1@1101 0R | GAP1@1228 1R | @1260 3L | FINISH@1537 0R | GAP@1656 1R | @1685 3L | "
               "PENALTY@1970 0R"},
    {"layout 2 total", Race::Plain, false, true, false, 1, true, false,
     LEAD(650) "LAP1@1101 0R | GAP1@1228 1R | @1260 3L | FINISH@1537 0R | GAP@1656 1R | @1685 3L | "
               "TOTAL@1970 0R | GAP@2096 1R"},
    {"layout 2 laps", Race::Plain, false, true, false, 2, false, false,
     LEAD(650) "LAP1@1101 0R | GAP1@1228 1R | @1260 3L | LAP2@1537 0R | GAP2@1656 1R | @1685 3L | "
               "FINISH@1970 0R | GAP@2096 1R | @2127 3L"},
    {"layout 2 laps, no athlete", Race::Plain, false, false, false, 2, false, false,
     "#@35 2L | No@127 3L | LAP1@451 0R | GAP1@578 1R | @610 3L | LAP2@887 0R | GAP2@1006 1R | @1035 3L | "
     "FINISH@1320 0R | GAP@1446 1R | @1477 3L"},
    {"layout 2 show jumping penalty", Race::ShowJumping, true, true, false, 1, false, false,
     LEAD(650) "LAP1@1101 0R | GAP1@1228 1R | @1260 3L | FINISH@1537 0R | GAP@1656 1R | @1685 3L | "
               "PENALTY@1970 0R"},
    // Layout 3.
    {"layout 3 penalty", Race::Plain, true, true, false, 2, false, false,
     LEAD(400) "LAP1@797 0R | GAP1@924 1R | @986 3L | LAP2@1199 0R | GAP2@1325 1R | @1388 3L | "
               "FINISH@1598 0R | GAP@1724 1R | @1787 3L | PENALTY@1970 0R"},
    {"layout 3 penalty, info only", Race::Plain, true, false, true, 2, false, false,
     "#@35 2L | No@127 3L | Info@239 2L w200 | LAP1@597 0R | GAP1@724 1R | @786 3L | LAP2@999 0R | "
     "GAP2@1125 1R | @1188 3L | FINISH@1398 0R | GAP@1524 1R | @1587 3L | PENALTY@1770 0R"},
    {"layout 3 total", Race::Plain, false, true, false, 2, true, false,
     LEAD(400) "LAP1@797 0R | GAP1@924 1R | @986 3L | LAP2@1199 0R | GAP2@1325 1R | @1388 3L | "
               "FINISH@1598 0R | GAP@1724 1R | @1787 3L | TOTAL@1970 0R | GAP@2110 1R"},
    {"layout 3 laps", Race::Plain, false, true, false, 3, false, false,
     LEAD(400) "LAP1@797 0R | GAP1@924 1R | @986 3L | LAP2@1199 0R | GAP2@1325 1R | @1388 3L | "
               "LAP3@1598 0R | GAP3@1724 1R | @1787 3L | FINISH@1970 0R | GAP@2110 1R | @2160 3L"},
    {"layout 3 vintage cars penalty", Race::VintageCars, true, true, false, 2, false, false,
     LEAD(400) "LAP1@797 0R | PEN@924 0R | @0 3L | LAP2@1199 0R | PEN@1325 0R | @0 3L | "
               "FINISH@1598 0R | PEN@1724 0R | @0 3L | PENALTY@1970 0R"},
    // Layout 4 and beyond.
    {"layout 4 penalty", Race::Plain, true, true, false, 4, false, false,
     LEAD(203) "LAP1@603 0R | GAP1@712 1R | @775 3L | LAP2@951 0R | GAP2@1060 1R | @1122 3L | "
               "LAP3@1299 0R | GAP3@1408 1R | @1470 3L | FINISH@1649 0R | GAP@1758 1R | @1821 3L | "
               "PENALTY@1969 0R"},
    {"layout 4 total", Race::Plain, false, true, false, 3, true, false,
     LEAD(203) "LAP1@603 0R | GAP1@712 1R | @775 3L | LAP2@951 0R | GAP2@1060 1R | @1122 3L | "
               "LAP3@1299 0R | GAP3@1408 1R | @1470 3L | FINISH@1649 0R | GAP@1758 1R | @1821 3L | "
               "TOTAL@1969 0R | GAP@2078 1R"},
    {"layout 4 laps", Race::Plain, false, true, false, 4, false, false,
     LEAD(203) "LAP1@603 0R | GAP1@712 1R | @775 3L | LAP2@951 0R | GAP2@1060 1R | @1122 3L | "
               "LAP3@1299 0R | GAP3@1408 1R | @1470 3L | LAP4@1649 0R | GAP4@1758 1R | @1821 3L | "
               "FINISH@1969 0R | GAP@2078 1R | @2126 3L"},
    {"five laps stay four", Race::Plain, false, true, false, 5, false, false,
     LEAD(203) "LAP1@603 0R | GAP1@712 1R | @775 3L | LAP2@951 0R | GAP2@1060 1R | @1122 3L | "
               "LAP3@1299 0R | GAP3@1408 1R | @1470 3L | LAP4@1649 0R | GAP4@1758 1R | @1821 3L | "
               "FINISH@1969 0R | GAP@2078 1R | @2126 3L"},
    {"layout 4 laps, no athlete", Race::Plain, false, false, false, 4, false, false,
     "#@35 2L | No@127 3L | LAP1@400 0R | GAP1@509 1R | @572 3L | LAP2@748 0R | GAP2@857 1R | @919 3L | "
     "LAP3@1096 0R | GAP3@1205 1R | @1267 3L | LAP4@1446 0R | GAP4@1555 1R | @1618 3L | "
     "FINISH@1766 0R | GAP@1875 1R | @1923 3L"},
    {"layout 4 laps, info only", Race::Plain, false, false, true, 4, false, false,
     "#@35 2L | No@127 3L | Info@239 2L w203 | LAP1@603 0R | GAP1@712 1R | @775 3L | LAP2@951 0R | "
     "GAP2@1060 1R | @1122 3L | LAP3@1299 0R | GAP3@1408 1R | @1470 3L | LAP4@1649 0R | GAP4@1758 1R | "
     "@1821 3L | FINISH@1969 0R | GAP@2078 1R | @2126 3L"},
    {"negative lap count takes the widest layout", Race::Plain, false, true, false, -1, false, false,
     LEAD(203) "LAP1@603 0R | GAP1@712 1R | @775 3L | LAP2@951 0R | GAP2@1060 1R | @1122 3L | "
               "LAP3@1299 0R | GAP3@1408 1R | @1470 3L | LAP4@1649 0R | GAP4@1758 1R | @1821 3L | "
               "FINISH@1969 0R | GAP@2078 1R | @2126 3L"},
    {"layout 4 vintage cars penalty", Race::VintageCars, true, true, false, 3, false, false,
     LEAD(203) "LAP1@603 0R | PEN@712 0R | @0 3L | LAP2@951 0R | PEN@1060 0R | @0 3L | "
               "LAP3@1299 0R | PEN@1408 0R | @0 3L | FINISH@1649 0R | PEN@1758 0R | @0 3L | PENALTY@1969 0R"},
};

class ResultColumnsTest : public ::testing::Test
{
protected:
    // The open race outlives a test because CoreContext holds it, so it is reset here and the next
    // test starts without one.
    void TearDown() override { UI::CoreContext::setOpenRace(nullptr); }

    static void openRace(Race kind)
    {
        // A new race for each call keeps the PTS mode of a Points row from reaching the rows after
        // it.
        auto race = QSharedPointer<UI::RaceState>::create();
        // There is no default branch, so a new Race value needs its own case here, or the race
        // would open with the program type it was created with.
        switch (kind) {
        case Race::Plain:
            race->setProgramType(UI::RaceParameters::SingleStartProgram);
            break;
        case Race::Points:
            race->setProgramType(UI::RaceParameters::SingleStartProgram);
            race->setPenaltyPointVisualizationMode(Qiv3Enum::PTS);
            break;
        case Race::VintageCars:
            race->setProgramType(UI::RaceParameters::VintageCarsTrainingProgram);
            break;
        case Race::ShowJumping:
            race->setProgramType(UI::RaceParameters::ShowJumpingProgram);
            break;
        }
        UI::CoreContext::setOpenRace(race);
    }
};

TEST_F(ResultColumnsTest, EveryLayoutAndVariant)
{
    for (const Case& c : Cases) {
        openRace(c.race);
        // The list starts with a leftover column. No expected string has room for it, so a row
        // passes only if the call replaces what the list held.
        QList<ReportColumn> columns{ReportColumn()};
        UI::buildResultColumns(columns, c.penalty, c.showName, c.showInfo, c.laps, c.total, c.runHeader);
        // The left side is a std::string, so the characters are compared and not the pointers.
        EXPECT_EQ(describe(columns), c.expected) << c.name;
    }
}

TEST_F(ResultColumnsTest, VintageCarsPenaltyLeavesNoGapTitle)
{
    openRace(Race::VintageCars);
    // The table has this combination for 0, 2 and 3 laps only. The loop adds 1 lap and the counts
    // 4 and 5, which are more than the layout can show beside a penalty.
    for (int laps = 0; laps <= 5; ++laps) {
        QList<ReportColumn> columns;
        UI::buildResultColumns(columns, true, true, false, laps, false, false);
        // The prefix covers the plain GAP of the finish as well as the numbered GAP1, GAP2 and so
        // on.
        for (const ReportColumn& column : columns)
            EXPECT_FALSE(column.text.startsWith(QStringLiteral("GAP"))) << laps << " laps: " << describe(columns);
    }
}

} // namespace resultcolumns_test

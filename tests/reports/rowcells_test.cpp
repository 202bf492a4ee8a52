/*
 * Checks the cells addRowCells() writes for one athlete's row: split times, gaps, positions, their
 * colours and the extra lines below them. SetUp() stores the passages of four athletes as race
 * events and lists the same athletes in a proxy model. A test then takes a row's own values from
 * valuesOf(), changes them or the options, calls fill() and reads the result back with texts() and
 * colorOf(). The column constants hold only while the options show the athlete and two laps, as
 * SetUp() leaves them.
 */
#include "../events/timesfixture.h"
#include "../racedata/groupsfixture.h"
#include "proxysourcemodel.h"

#include "biz/sortfilterproxymodel.h"
#include "core/datetime.h"
#include "reports/rowcells.h"

#include <gtest/gtest.h>

namespace rowcells_test {

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using UI::ReportCells;
using UI::RowCellOptions;
using UI::RowCellValues;

// Green marks the gap of the leader and Red that of a slower athlete. Grey belongs to the lap
// lines, and Reference to a finish equal to the reference time.
const QColor Green(83, 148, 70);
const QColor Red(194, 38, 34);
const QColor Grey(139, 138, 138);
const QColor Reference(QStringLiteral("#e115e5"));

// The numbers tie the rows built in SetUp() to the role names "BibNumber" and "Run" that the
// source model is given below.
enum Role {
    BibRole = Qt::UserRole + 1,
    RunRole
};

// Columns of a row with the athlete column and two laps.
constexpr int Lap1 = 3;
// Position, bib and athlete take columns 0 to 2. Each split then takes three: time, gap and
// position. Lap 2 thus starts at 3 + 3 = 6, its gap is in 7 and its position in 8.
constexpr int Lap2 = 6;
constexpr int Finish = 9;
constexpr int AfterFinish = 12;

struct Passages
{
    qlonglong bib;
    // Split times in seconds of lap 1, lap 2 and the finish; 0: none.
    int lap1;
    int lap2;
    int finish;
};

// Four athletes of run 1: two tied on lap 1, one without lap 2, one fastest
// on lap 1 and at the finish.
const Passages Fixture[] = {
    {1, 60, 120, 180},
    {2, 60, 125, 190},
    {3, 62, 0, 200},
    {4, 55, 118, 175},
};

// All four athletes start at the same tick, so the gap between two of them is simply the
// difference of their seconds in the table.
constexpr qint64 StartTicks = 1000000;

class RowCellsTest : public TimesRaceTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the events below are added to the race it prepares.
        TimesRaceTest::SetUp();
        for (const Passages& p : Fixture) {
            add(p.bib, StartChannel, StartTicks);
            if (p.lap1)
                add(p.bib, 1, StartTicks + p.lap1 * Second);
            // A zero stores no event at all, which is how bib 3 comes to have no lap 2.
            if (p.lap2)
                add(p.bib, 2, StartTicks + p.lap2 * Second);
            add(p.bib, StopChannel, StartTicks + p.finish * Second);
        }
        QVector<ProxySourceModel::Row> rows;
        for (const Passages& p : Fixture)
            rows.append({{BibRole, p.bib}, {RunRole, 1}});
        source.reset(rows);
        // The source gets its rows before the proxy is attached, and the proxy is completed last.
        proxy.setSource(&source);
        proxy.componentComplete();
        options.showAthlete = true;
        options.lapCount = 2;
    }

    // The position is a fixed text that has nothing to do with the ranking, so column 0 reads "7"
    // for each bib. Split positions are worked out from the stored events. Group and reference
    // time stay unset.
    static RowCellValues valuesOf(qlonglong bib, qint64 flags = 0)
    {
        RowCellValues values;
        values.position = QStringLiteral("7");
        values.surname = QStringLiteral("Rossi");
        values.name = QStringLiteral("Anna");
        values.bib = bib;
        values.run = 1;
        values.flags = flags;
        return values;
    }

    // The row's cells and the column index after them.
    int fill(const RowCellValues& values)
    {
        // Each fill writes to row 0 again, so the cells of the previous one must go first; a test
        // that counts the cells relies on this.
        cells.clear();
        // The call moves this index past the columns it handles, and returning it lets a test see
        // how wide the row became.
        int column = 0;
        UI::addRowCells(proxy, cells, 0, column, lapCache, options, values);
        return column;
    }

    // Gives the lines of a cell from top to bottom. An empty list means the cell has no line,
    // which differs from a list holding one empty text.
    QStringList texts(int column) const
    {
        QStringList lines;
        for (const UI::ReportCellText& line : UI::reportCellLines(cells, 0, column))
            lines.append(line.text);
        return lines;
    }

    // Asking for a line that does not exist gives the colour of a default line and no access out
    // of range.
    QColor colorOf(int column, int line) const { return UI::reportCellLines(cells, 0, column).value(line).color; }

    // Builds the expected text with the program's own formatter, so the tests check the size of a
    // gap and not how it is written.
    static QString gap(int seconds) { return UI::DateTime::displayTimeGap(seconds * Second, 0, boost::none, true).trimmed(); }

    ProxySourceModel source{{{BibRole, "BibNumber"}, {RunRole, "Run"}}};
    // Declared after its source, so it is destroyed before the model it points to.
    UI::SortFilterProxyModel proxy;
    UI::ReportLapCache lapCache;
    ReportCells cells;
    RowCellOptions options;
};

TEST_F(RowCellsTest, SplitPositionsAndGapsCountOnlyFasterRows)
{
    struct Case
    {
        qlonglong bib;
        QString lap1Position;
        int lap1Gap;
        QColor lap1Color;
        QString finishPosition;
        int finishGap;
    };
    // A position is one more than the number of faster rows. On lap 1, 55 s leads; bibs 1 and 2
    // with 60 s both have one faster row and get (2) with a gap of 5; bib 3 with 62 s has three
    // and gets (4), so (3) is not given.
    const Case cases[] = {
        {4, "(1)", 0, Green, "(1)", 0},
        {1, "(2)", 5, Red, "(2)", 5},
        {2, "(2)", 5, Red, "(3)", 15},
        {3, "(4)", 7, Red, "(4)", 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fill(valuesOf(c.bib)), AfterFinish) << c.bib;
        EXPECT_EQ(texts(Lap1 + 1).value(0), gap(c.lap1Gap)) << c.bib;
        EXPECT_EQ(colorOf(Lap1 + 1, 0), c.lap1Color) << c.bib;
        EXPECT_EQ(texts(Lap1 + 2).value(0), c.lap1Position) << c.bib;
        EXPECT_EQ(texts(Finish + 1).value(0), gap(c.finishGap)) << c.bib;
        EXPECT_EQ(texts(Finish + 2).value(0), c.finishPosition) << c.bib;
        // Lap 1 has no lap line: one line per column.
        EXPECT_EQ(texts(Lap1).size(), 1) << c.bib;
    }
}

TEST_F(RowCellsTest, LapLinesRankTheLapTimesInGrey)
{
    // Lap 2 took 60 s for bib 1, 65 s for bib 2 and 63 s for bib 4.
    struct Case
    {
        qlonglong bib;
        QString position;
        int gapSeconds;
    };
    for (const Case& c : {Case{1, "(1)", 0}, Case{4, "(2)", 3}, Case{2, "(3)", 5}}) {
        fill(valuesOf(c.bib));
        ASSERT_EQ(texts(Lap2).size(), 2) << c.bib;
        EXPECT_EQ(colorOf(Lap2, 1), Grey);
        EXPECT_EQ(texts(Lap2 + 1).value(1), gap(c.gapSeconds)) << c.bib;
        EXPECT_EQ(texts(Lap2 + 2).value(1), c.position) << c.bib;
        EXPECT_EQ(colorOf(Lap2 + 2, 1), Grey);
    }
}

TEST_F(RowCellsTest, MissingLapLeavesItsColumnsEmpty)
{
    // The missing lap still takes its three columns, so the finish stays under its own heading.
    EXPECT_EQ(fill(valuesOf(3)), AfterFinish);
    for (int c = Lap2; c < Finish; ++c)
        EXPECT_TRUE(texts(c).isEmpty()) << c;
    EXPECT_FALSE(texts(Lap1).isEmpty());
    EXPECT_FALSE(texts(Finish).isEmpty());
}

TEST_F(RowCellsTest, FinishStatesReplaceTheFinish)
{
    // The last pair sets two states at once and expects DSQ, so a disqualification goes before a
    // missing start.
    const std::pair<qint64, QString> cases[] = {
        {Qiv3Enum::QRANK_SQ, QStringLiteral("DSQ")},
        {Qiv3Enum::QRANK_NA, QStringLiteral("DNF")},
        {Qiv3Enum::QRANK_NP, QStringLiteral("DNS")},
        {Qiv3Enum::QRANK_SQ | Qiv3Enum::QRANK_NP, QStringLiteral("DSQ")},
    };
    for (const auto& [flags, status] : cases) {
        EXPECT_EQ(fill(valuesOf(4, flags)), AfterFinish) << status.toStdString();
        // Bib 4 has a stored finish of 175 s, yet the cell holds the status alone, without the
        // time or its lap line.
        EXPECT_EQ(texts(Finish), QStringList({status}));
        EXPECT_TRUE(texts(Finish + 1).isEmpty());
        EXPECT_TRUE(texts(Finish + 2).isEmpty());
        // The laps still show.
        EXPECT_FALSE(texts(Lap1).isEmpty());
    }
}

TEST_F(RowCellsTest, MissedGateMarksEverySplit)
{
    fill(valuesOf(1, Qiv3Enum::QRANK_JG));
    for (int c : {Lap1, Lap2, Finish})
        EXPECT_TRUE(texts(c).value(0).startsWith(QLatin1Char('*'))) << c;
    // Lap times are not marked.
    EXPECT_FALSE(texts(Lap2).value(1).startsWith(QLatin1Char('*')));
    // The same row without the flag shows that the star comes from the flag.
    fill(valuesOf(1));
    EXPECT_FALSE(texts(Lap1).value(0).startsWith(QLatin1Char('*')));
}

TEST_F(RowCellsTest, GroupRanksAmongItsOwnAthletes)
{
    UI::RunningRace& running = *race;
    storeGroupRanges(running, {{1, 0, 1, 2}, {1, 1, 3, 4}});
    RowCellValues values = valuesOf(1);
    // Group 0 is a real group, not a sign for none; leaving the field unset ranks among all
    // athletes.
    values.group = 0u;
    fill(values);
    // Bib 4's faster lap 1 is of the other group.
    EXPECT_EQ(texts(Lap1 + 2).value(0), QStringLiteral("(1)"));
    EXPECT_EQ(colorOf(Lap1 + 1, 0), Green);
    EXPECT_EQ(texts(Finish + 2).value(0), QStringLiteral("(1)"));
    values = valuesOf(2);
    values.group = 0u;
    fill(values);
    EXPECT_EQ(texts(Finish + 2).value(0), QStringLiteral("(2)"));
    // Within the group bib 1 leads with 180 s, so bib 2 with 190 s is 10 s behind. Among all
    // athletes it would be 15 s behind bib 4.
    EXPECT_EQ(texts(Finish + 1).value(0), gap(10));
}

TEST_F(RowCellsTest, ReferenceTimeMarksTheEqualFinish)
{
    RowCellValues values = valuesOf(4);
    values.referenceTime = 175 * Second;
    fill(values);
    EXPECT_EQ(colorOf(Finish + 1, 0), Reference);
    // Only the finish compares with it.
    values.referenceTime = 55 * Second;
    fill(values);
    EXPECT_EQ(colorOf(Lap1 + 1, 0), Green);
    EXPECT_EQ(colorOf(Finish + 1, 0), Green);
}

TEST_F(RowCellsTest, BibColumnAndRowsWithoutBibOrRun)
{
    struct Case
    {
        const char* name;
        QVariant bib;
        QVariant run;
        bool runVisible;
        bool runOnly;
        QString bibText;
        int columnAfter;
    };
    // A row lacking its bib or its run ends after the three leading columns. Bib 12 with run 2 has
    // no stored passages but still runs to the full width, because the values of the row decide
    // and not its events.
    const Case cases[] = {
        {"bib alone", 1, 1, false, false, "1", AfterFinish},
        {"bib and run", 12, 2, true, false, "12/R2", AfterFinish},
        {"run only", 12, 2, false, true, "2", AfterFinish},
        {"run only without run", 12, QVariant(), false, true, "", 3},
        {"without bib", QVariant(), 1, true, false, "/R1", 3},
        {"run visible without run", 12, QVariant(), true, false, "12", 3},
    };
    for (const Case& c : cases) {
        RowCellValues values = valuesOf(1);
        values.bib = c.bib;
        values.run = c.run;
        options.runVisible = c.runVisible;
        options.runOnly = c.runOnly;
        EXPECT_EQ(fill(values), c.columnAfter) << c.name;
        EXPECT_EQ(texts(0), QStringList({"7"})) << c.name;
        EXPECT_EQ(texts(1), QStringList({c.bibText})) << c.name;
        EXPECT_EQ(texts(2), QStringList({"Rossi Anna"})) << c.name;
        if (c.columnAfter == 3) {
            EXPECT_EQ(cells.size(), 3) << c.name;
        }
    }
}

TEST_F(RowCellsTest, AthleteLinesAndMissingPosition)
{
    RowCellValues values = valuesOf(1);
    values.position = QVariant();
    values.surname = QVariant();
    values.extraText = QStringLiteral("  Club Nord ");
    options.showExtra = true;
    EXPECT_EQ(fill(values), AfterFinish);
    EXPECT_TRUE(texts(0).isEmpty());
    // The missing surname leaves no space before the name, and the extra text is trimmed and put
    // on a line of its own.
    EXPECT_EQ(texts(2), QStringList({"Anna", "Club Nord"}));
    options.showAthlete = false;
    options.showExtra = false;
    // With the athlete and the extra text both off the column disappears, and all the splits move
    // one to the left.
    EXPECT_EQ(fill(values), AfterFinish - 1);
}

TEST_F(RowCellsTest, FinishHasALapLineOnlyWithLapBlocks)
{
    options.lapCount = 0;
    // Without lap blocks the finish takes the columns where lap 1 would be.
    EXPECT_EQ(fill(valuesOf(1)), Lap1 + 3);
    EXPECT_EQ(texts(Lap1).size(), 1);
    options.lapCount = 2;
    fill(valuesOf(1));
    EXPECT_EQ(texts(Finish).size(), 2);
}

TEST_F(RowCellsTest, NoSplitPositionLeavesThePositionEmpty)
{
    options.noSplitPosition = true;
    fill(valuesOf(1));
    EXPECT_EQ(texts(Lap1 + 2), QStringList({QString()}));
    // The lap positions stay.
    EXPECT_EQ(texts(Lap2 + 2).value(1), QStringLiteral("(1)"));
}

// The row is as high as its fullest cell: the split, the lap, the average
// speeds and the radio speed each take a line.
TEST_F(RowCellsTest, RowsHoldEveryLineOfTheirCells)
{
    struct Case
    {
        int laps;
        bool averageSpeed;
        bool radioSpeed;
        int lines;
    };
    // Average speed adds one line without laps and two with them, radio speed always one. Two laps
    // with both give 1 + 1 + 2 + 1 = 5.
    const Case cases[] = {
        {0, false, false, 1}, {2, false, false, 2}, {0, true, false, 2}, {2, true, false, 4},
        {0, false, true, 2},  {2, false, true, 3},  {2, true, true, 5},
    };
    for (const Case& c : cases) {
        race->setAverageSpeedLength(int(StopChannel), c.averageSpeed ? 100 : 0);
        race->setRadioSpeedLength(int(StopChannel), c.radioSpeed ? 100 : 0);
        options.lapCount = c.laps;
        EXPECT_EQ(UI::rowLineCount(*race, c.laps), c.lines) << c.laps << c.averageSpeed << c.radioSpeed;
        // Not each athlete fills each line, so the highest count over all rows and columns is
        // compared with what rowLineCount() predicts.
        int fullest = 0;
        for (const Passages& p : Fixture) {
            fill(valuesOf(p.bib));
            for (int column = 0; column < AfterFinish; ++column)
                fullest = qMax(fullest, int(texts(column).size()));
        }
        EXPECT_EQ(fullest, c.lines) << c.laps << c.averageSpeed << c.radioSpeed;
    }
}

} // namespace rowcells_test

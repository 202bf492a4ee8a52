#include "pdfreading.h"
#include "resultsfixture.h"
#include "testsupport.h"
#include "workbooksheets.h"

#include "core/datetime.h"
#include "devices/clima.h"
#include "reports/excel.h"
#include "reports/pdfprinter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

namespace excelresults_test {

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using reports_xlsx::Sheet;
using reports_xlsx::Sheets;

// The cell reference of a column (from 1) and a row: column 11 of row 2
// is K2.
QString at(int column, int row)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar('A' + (c - 1) % 26));
    return letters + QString::number(row);
}

QString letterOf(int column)
{
    return at(column, 1).chopped(1);
}

// A column width as set: the file keeps the width with the room the
// spreadsheet adds beside the characters (12 is kept as 12.71).
bool isWidth(double stored, double width)
{
    return stored >= width && stored < width + 1;
}

// The time text a time cell's formula shows.
QString timeIn(const QString& formula)
{
    static const QRegularExpression text(QStringLiteral("^=SUBSTITUTE\\(SUBSTITUTE\\(\"([^\"]*)\""));
    const QRegularExpressionMatch match = text.match(formula);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("(no time: %1)").arg(formula);
}

QString gap(int seconds)
{
    return UI::DateTime::displayTimeGap(seconds * Second, 0, boost::none, false).trimmed();
}

QString net(int seconds)
{
    return UI::DateTime::displayNetTime(seconds * Second).trimmed();
}

class ExcelResultsTest : public ResultsRaceTest
{
protected:
    Sheets exportWorkbook(const QString& name)
    {
        path = folder.filePath(name + QStringLiteral(".xlsx"));
        // The user interface reaches the export by name.
        bool exported = false;
        EXPECT_TRUE(QMetaObject::invokeMethod(&excel, "exportToExcelResults", Q_RETURN_ARG(bool, exported),
                                              Q_ARG(QString, path)));
        EXPECT_TRUE(exported);
        EXPECT_EQ(waitsShown, 1);
        EXPECT_EQ(waitsHidden, 1);
        const Sheets book = reports_xlsx::readSheets(path);
        EXPECT_TRUE(book.read) << book.error.toStdString();
        return book;
    }

    // The sheet row of bib and run: column 2 the bib, runColumn the run.
    static int rowOf(const Sheet& sheet, int bib, int run, int firstRow = 2, int bibColumn = 2, int runColumn = 3)
    {
        for (int row = firstRow; row < firstRow + 200; ++row) {
            if (sheet.value(at(bibColumn, row)) == QString::number(bib)
                && (runColumn == 0 || sheet.value(at(runColumn, row)) == QString::number(run)))
                return row;
        }
        return -1;
    }

    // The captions of a header row from column 1 up to the first empty one.
    static QStringList headerRow(const Sheet& sheet, int row)
    {
        QStringList captions;
        for (int column = 1; sheet.has(at(column, row)); ++column)
            captions.append(sheet.value(at(column, row)));
        return captions;
    }

    QString path;
    UI::Excel excel;
};

const QStringList LapHeadersOfTwoLaps{"Lap 1",        "Lap Rank 1", "Lap Gap 1",  "Split 2",      "Split Rank 2",
                                      "Split Gap 2",  "Lap 2",      "Lap Rank 2", "Lap Gap 2",    "Split 3",
                                      "Split Rank 3", "Split Gap 3", "Lap 3",     "Lap Rank 3",   "Lap Gap 3"};

// Two runs with two laps: the ranked list of all results, a block per run
// and a block per athlete, each ranking its laps and gaps within itself.
TEST_F(ExcelResultsTest, ThreeSheetsRankAndGapWithinEachBlock)
{
    storeRace(true);
    openResults();
    const Sheets book = exportWorkbook(QStringLiteral("results"));
    EXPECT_EQ(book.names, (QStringList{"Times", "Runs", "Athletes"}));
    EXPECT_EQ(book.active, QStringLiteral("Times")) << "the workbook opens on the ranked list";

    // --- Times ---
    const Sheet times = book.sheets.value(QStringLiteral("Times"));
    EXPECT_EQ(headerRow(times, 1),
              QStringList({"Rank", "Bib", "Run", "Surame", "Name", "Info", "Group Name", "Missed Gate", "Time", "Gap"})
                  + LapHeadersOfTwoLaps);
    EXPECT_TRUE(times.cells.value(QStringLiteral("A1")).style.bold);
    EXPECT_EQ(times.cells.value(QStringLiteral("A1")).style.size, 12);
    EXPECT_EQ(times.cells.value(QStringLiteral("A1")).style.align, QStringLiteral("center"));
    // In run time order; every result of every run once.
    const int r41 = rowOf(times, 4, 1), r12 = rowOf(times, 1, 2), r11 = rowOf(times, 1, 1), r42 = rowOf(times, 4, 2),
              r21 = rowOf(times, 2, 1), r31 = rowOf(times, 3, 1), r51 = rowOf(times, 5, 1);
    EXPECT_EQ((QList<int>{r41, r12, r11, r42, r21}), (QList<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(QSet<int>({r31, r51}), QSet<int>({7, 8}));
    EXPECT_EQ(times.cells.value(at(1, r11)).type, QStringLiteral("n")) << "ranks are numbers";
    EXPECT_EQ(times.value(at(1, r11)), QStringLiteral("3"));
    EXPECT_EQ(times.cells.value(at(2, r11)).type, QStringLiteral("n"));
    EXPECT_EQ(times.value(at(4, r11)), QStringLiteral("Rossi"));
    EXPECT_EQ(times.value(at(5, r11)), QStringLiteral("Anna"));
    EXPECT_EQ(timeIn(times.value(at(9, r41))), net(175));
    EXPECT_EQ(times.cells.value(at(9, r41)).style.align, QStringLiteral("right"));
    // The leader's gap is 0 and shows nothing; the others' gaps to it.
    EXPECT_FALSE(times.has(at(10, r41)));
    EXPECT_EQ(timeIn(times.value(at(10, r11))), gap(5));
    EXPECT_EQ(timeIn(times.value(at(10, r21))), gap(15));
    // Out of the ranking: the status instead of the time, no gap; one
    // who did not start has no laps, one who did not arrive keeps them.
    EXPECT_EQ(timeIn(times.value(at(9, r31))), QStringLiteral("DNF"));
    EXPECT_FALSE(times.has(at(10, r31)));
    EXPECT_EQ(timeIn(times.value(at(11, r31))), net(62));
    EXPECT_EQ(times.value(at(12, r31)), QStringLiteral("6"));
    EXPECT_EQ(timeIn(times.value(at(9, r51))), QStringLiteral("DNS"));
    for (int column = 10; column <= 25; ++column)
        EXPECT_FALSE(times.has(at(column, r51))) << letterOf(column).toStdString();
    // Lap 1 among all results: 55, 57, 58, 60, 60, 62.
    EXPECT_EQ(timeIn(times.value(at(11, r41))), net(55));
    EXPECT_EQ(times.value(at(12, r41)), QStringLiteral("1"));
    EXPECT_FALSE(times.has(at(13, r41))) << "the best lap has no gap";
    EXPECT_EQ(times.value(at(12, r11)), QStringLiteral("4"));
    EXPECT_EQ(times.value(at(12, r21)), QStringLiteral("4")) << "equal times share a rank";
    EXPECT_EQ(timeIn(times.value(at(13, r11))), gap(5));
    // Lap 2 of 4/R1: split 1:58 first of 118, 119, 120, 121, 125; lap 63
    // third of 60, 61, 63, 64, 65.
    EXPECT_EQ(timeIn(times.value(at(14, r41))), net(118));
    EXPECT_EQ(times.value(at(15, r41)), QStringLiteral("1"));
    EXPECT_EQ(timeIn(times.value(at(17, r41))), net(63));
    EXPECT_EQ(times.value(at(18, r41)), QStringLiteral("3"));
    EXPECT_EQ(timeIn(times.value(at(19, r41))), gap(3));
    // The finish is the last lap group: split 2:55, lap 57, both first.
    EXPECT_EQ(timeIn(times.value(at(20, r41))), net(175));
    EXPECT_EQ(times.value(at(21, r41)), QStringLiteral("1"));
    EXPECT_EQ(timeIn(times.value(at(23, r41))), net(57));
    EXPECT_EQ(times.value(at(24, r41)), QStringLiteral("1"));
    EXPECT_EQ(times.value(at(21, r21)), QStringLiteral("5"));
    EXPECT_EQ(timeIn(times.value(at(22, r21))), gap(15));
    // Time columns are 12 wide, whatever their texts.
    for (const int column : {9, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 25})
        EXPECT_TRUE(isWidth(times.widths.value(letterOf(column)), 12)) << letterOf(column).toStdString();

    // --- Runs: a titled block per run, ranked within the run ---
    const Sheet runs = book.sheets.value(QStringLiteral("Runs"));
    EXPECT_EQ(runs.value(QStringLiteral("A1")), QStringLiteral("Run 1"));
    EXPECT_TRUE(runs.cells.value(QStringLiteral("A1")).style.bold);
    EXPECT_EQ(runs.cells.value(QStringLiteral("A1")).style.size, 14);
    EXPECT_FALSE(runs.has(QStringLiteral("A2")));
    EXPECT_EQ(headerRow(runs, 3),
              QStringList({"Rank", "Bib", "Surame", "Name", "Info", "Group Name", "Missed Gate", "Time", "Gap"})
                  + LapHeadersOfTwoLaps);
    EXPECT_EQ(runs.value(QStringLiteral("B4")), QStringLiteral("4"));
    EXPECT_EQ(runs.value(QStringLiteral("B5")), QStringLiteral("1"));
    EXPECT_EQ(runs.value(QStringLiteral("B6")), QStringLiteral("2"));
    EXPECT_EQ(runs.value(QStringLiteral("A8")), QStringLiteral("5"));
    EXPECT_FALSE(runs.has(QStringLiteral("A9")));
    EXPECT_FALSE(runs.has(QStringLiteral("A10")));
    EXPECT_EQ(runs.value(QStringLiteral("A11")), QStringLiteral("Run 2"));
    EXPECT_EQ(runs.value(QStringLiteral("A13")), QStringLiteral("Rank"));
    EXPECT_EQ(runs.value(QStringLiteral("B14")), QStringLiteral("1"));
    EXPECT_EQ(runs.value(QStringLiteral("A14")), QStringLiteral("1"));
    EXPECT_FALSE(runs.has(QStringLiteral("I14"))) << "the run's leader";
    EXPECT_EQ(timeIn(runs.value(QStringLiteral("I15"))), gap(7));
    // Lap 1 of run 2: 57 (bib 4) beats 58 (bib 1), whatever run 1 did.
    EXPECT_EQ(runs.value(QStringLiteral("K14")), QStringLiteral("2"));
    EXPECT_EQ(runs.value(QStringLiteral("K15")), QStringLiteral("1"));
    EXPECT_FALSE(runs.has(QStringLiteral("A16")));

    // --- Athletes: a block per bib, ascending, its runs ranked ---
    const Sheet athletes = book.sheets.value(QStringLiteral("Athletes"));
    EXPECT_EQ(athletes.value(QStringLiteral("A1")), QStringLiteral("#1 Rossi Anna"));
    EXPECT_EQ(athletes.cells.value(QStringLiteral("A1")).style.size, 14);
    EXPECT_EQ(headerRow(athletes, 3),
              QStringList({"Rank", "Run", "Info", "Group Name", "Missed Gate", "Time", "Gap"}) + LapHeadersOfTwoLaps);
    EXPECT_EQ(athletes.value(QStringLiteral("B4")), QStringLiteral("2"));
    EXPECT_EQ(athletes.value(QStringLiteral("B5")), QStringLiteral("1"));
    EXPECT_EQ(athletes.value(QStringLiteral("A5")), QStringLiteral("2"));
    EXPECT_EQ(timeIn(athletes.value(QStringLiteral("G5"))), gap(2));
    EXPECT_EQ(athletes.value(QStringLiteral("A8")), QStringLiteral("#2 Bianchi Carla"));
    EXPECT_EQ(athletes.value(QStringLiteral("A10")), QStringLiteral("Rank"));
    EXPECT_EQ(athletes.value(QStringLiteral("A14")), QStringLiteral("#3 Verdi Dario"));
    EXPECT_EQ(athletes.value(QStringLiteral("A20")), QStringLiteral("#4 Neri Elena"));
    EXPECT_EQ(athletes.value(QStringLiteral("A27")), QStringLiteral("#5 Gallo Franco"));
    // An athlete alone in a block is first everywhere.
    EXPECT_EQ(athletes.value(QStringLiteral("I11")), QStringLiteral("1"));
    EXPECT_TRUE(isWidth(athletes.widths.value(QStringLiteral("A")), 5));
    EXPECT_EQ(race->resultsModel()->rowCount(), 0) << "the results are let go at the end";
}

// A car out of the ranking keeps its identity and time cells but has no
// penalty and no gap; it comes after the ranked ones, which are measured
// from the first.
TEST_F(ExcelResultsTest, AResultOutOfTheRankingHasNoPenaltyNorGap)
{
    race->setProgramType(UI::RunningRace::VintageCarsTrainingProgram);
    EventExtras disqualified = flagged(Flags::SQ_FLAG);
    disqualified.penalty = 1;
    EventExtras middle;
    middle.penalty = 3;
    EventExtras last;
    last.penalty = 5;
    addPassages({1, 1, {}, 120, disqualified});
    addPassages({2, 1, {}, 121, middle});
    addPassages({3, 1, {}, 122, last});
    openResults();
    const Sheets book = exportWorkbook(QStringLiteral("out"));
    const Sheet times = book.sheets.value(QStringLiteral("Times"));
    EXPECT_EQ(headerRow(times, 1).size(), 9) << "no lap, no lap group";
    EXPECT_EQ(times.value(QStringLiteral("B2")), QStringLiteral("2"));
    EXPECT_EQ(times.value(QStringLiteral("G2")), QStringLiteral("3"));
    EXPECT_EQ(times.value(QStringLiteral("I2")), QStringLiteral("0"));
    EXPECT_EQ(times.value(QStringLiteral("I3")), QStringLiteral("2"));
    EXPECT_EQ(times.value(QStringLiteral("B4")), QStringLiteral("1"));
    EXPECT_EQ(times.value(QStringLiteral("A4")), QStringLiteral("3"));
    EXPECT_EQ(timeIn(times.value(QStringLiteral("H4"))), QStringLiteral("DSQ"));
    EXPECT_FALSE(times.has(QStringLiteral("G4")));
    EXPECT_FALSE(times.has(QStringLiteral("I4")));
}

// An athlete who missed lap 1: its columns stay empty, and the later laps
// keep their own columns.
TEST_F(ExcelResultsTest, AMissedLapLeavesItsColumnsEmpty)
{
    addPassages({1, 1, {60, 120}, 180});
    addPassages({2, 1, {0, 121}, 181});
    openResults();
    const Sheet times = exportWorkbook(QStringLiteral("missed-lap")).sheets.value(QStringLiteral("Times"));
    EXPECT_EQ(headerRow(times, 1).mid(10), LapHeadersOfTwoLaps);
    EXPECT_EQ(times.value(QStringLiteral("B3")), QStringLiteral("2"));
    for (int column = 11; column <= 13; ++column)
        EXPECT_FALSE(times.has(at(column, 3))) << letterOf(column).toStdString();
    EXPECT_EQ(timeIn(times.value(at(14, 3))), net(121));
    EXPECT_EQ(times.value(at(15, 3)), QStringLiteral("2"));
    EXPECT_EQ(timeIn(times.value(at(20, 3))), net(181));
}

// While a weather station is in use every finish carries the weather of
// its moment: seven columns after the gap, and the laps move right.
TEST_F(ExcelResultsTest, WeatherOfEachFinishStandsBeforeTheLaps)
{
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    UI::Clima clima;
    clima.setIsUsingClimaProbe(true);
    clima.setRunningRace(race.data());
    race->setClima(&clima);
    weather = &clima;
    ASSERT_TRUE(clima.addClimaLine("\x02Q,090,3.52,000,1013.6,60,-2.54,-5.0,0,0,0,0\r\n"));
    storeRace(false);
    openResults();
    const Sheets book = exportWorkbook(QStringLiteral("weather"));
    clima.setRunningRace(nullptr);
    race->setClima(nullptr);
    const Sheet times = book.sheets.value(QStringLiteral("Times"));
    EXPECT_EQ(headerRow(times, 1).mid(10, 8),
              QStringList({"Air temperature", "Snow temperature", "Dewpoint", "Wind speed", "Wind direction",
                           "Humidity", "Pressure", "Lap 1"}));
    const int r4 = rowOf(times, 4, 1);
    EXPECT_EQ(times.value(at(11, r4)), QStringLiteral("-2.5"));
    EXPECT_FALSE(times.has(at(12, r4))) << "no snow probe";
    EXPECT_EQ(times.value(at(13, r4)), QStringLiteral("-5.0"));
    EXPECT_EQ(times.value(at(14, r4)), QStringLiteral("3.5"));
    EXPECT_EQ(times.value(at(15, r4)), QStringLiteral("90"));
    EXPECT_EQ(times.value(at(16, r4)), QStringLiteral("60"));
    EXPECT_EQ(times.value(at(17, r4)), QStringLiteral("1014"));
    EXPECT_EQ(timeIn(times.value(at(18, r4))), net(55));
    // Did not arrive: its weather and laps; did not start: neither.
    const int r3 = rowOf(times, 3, 1);
    EXPECT_EQ(times.value(at(11, r3)), QStringLiteral("-2.5"));
    EXPECT_EQ(timeIn(times.value(at(18, r3))), net(62));
    const int r5 = rowOf(times, 5, 1);
    EXPECT_FALSE(times.has(at(11, r5)));
    const Sheet athletes = book.sheets.value(QStringLiteral("Athletes"));
    EXPECT_EQ(athletes.value(QStringLiteral("H3")), QStringLiteral("Air temperature"));
    EXPECT_EQ(athletes.value(QStringLiteral("O3")), QStringLiteral("Lap 1"));
}

// Vintage cars rank by penalty points: their own result columns, gaps in
// points, and lap groups of reference, penalty and lap ranked by the
// points of the lap.
TEST_F(ExcelResultsTest, VintageCarsRankByPenaltyPoints)
{
    race->setProgramType(UI::RunningRace::VintageCarsTrainingProgram);
    ASSERT_TRUE(race->isVintageCarsRace());
    storeAthlete(1, QStringLiteral("Rossi"), QStringLiteral("Anna"));
    EventExtras small;
    small.penalty = 2;
    EventExtras large;
    large.penalty = 7;
    addPassages({1, 1, {20}, 120, large, -3});
    addPassages({2, 1, {21}, 121, small, 3});
    addPassages({3, 1, {22}, 122, small, 5});
    struct Case
    {
        bool average;
        const char* name;
    };
    for (const Case& c : {Case{false, "vintage"}, Case{true, "vintage-average"}}) {
        race->setUseAveragePenalty(c.average);
        openResults();
        waitsShown = waitsHidden = 0;
        const Sheets book = exportWorkbook(QLatin1String(c.name));
        const Sheet times = book.sheets.value(QStringLiteral("Times"));
        EXPECT_EQ(headerRow(times, 1),
                  QStringList({"Rank", "Num", "Run", "Surame", "Name", "Group Name", "Penalty", "Time", "Gap",
                               "Reference T. 1", "Penalty 1", "Lap 1", "Lap Rank 1", "Lap Gap 1", "Reference T. 2",
                               "Penalty 2", "Lap 2", "Lap Rank 2", "Lap Gap 2"}))
            << c.name;
        // Ascending penalties; the leader's gap in points is 0, the others'
        // the difference.
        for (int row = 2; row <= 4; ++row) {
            EXPECT_EQ(times.cells.value(at(9, row)).type, QStringLiteral("n")) << c.name << row;
            EXPECT_DOUBLE_EQ(times.value(at(9, row)).toDouble(),
                             times.value(at(7, row)).toDouble() - times.value(QStringLiteral("G2")).toDouble())
                << c.name << row;
        }
        EXPECT_LT(times.value(QStringLiteral("G2")).toDouble(), times.value(QStringLiteral("G3")).toDouble()) << c.name;
        EXPECT_LT(times.value(QStringLiteral("G3")).toDouble(), times.value(QStringLiteral("G4")).toDouble()) << c.name;
        const int r1 = rowOf(times, 1, 1);
        EXPECT_EQ(timeIn(times.value(at(8, r1))), net(120));
        // Lap 1 points -3, 3 and 5: -3 and +3 tie by their size.
        EXPECT_EQ(times.value(at(13, r1)), QStringLiteral("1")) << c.name;
        EXPECT_EQ(times.value(at(13, rowOf(times, 2, 1))), QStringLiteral("1")) << c.name;
        const int r3 = rowOf(times, 3, 1);
        EXPECT_EQ(times.value(at(13, r3)), QStringLiteral("3")) << c.name;
        EXPECT_EQ(times.value(at(14, r3)), QStringLiteral("2")) << c.name;
        EXPECT_EQ(times.cells.value(at(11, r3)).style.align, QStringLiteral("right"));
        EXPECT_EQ(timeIn(times.value(at(12, r3))), net(22));
    }
}

// Every row's laps take part in the lap ranks, whatever its rank flag: a
// disqualified athlete's lap 1 is still the best lap 1 of the block.
TEST_F(ExcelResultsTest, DisqualifiedLapsTakePartInTheLapRanks)
{
    storeAthlete(1, QStringLiteral("Rossi"), QStringLiteral("Anna"));
    storeAthlete(2, QStringLiteral("Bianchi"), QStringLiteral("Carla"));
    storeAthlete(3, QStringLiteral("Verdi"), QStringLiteral("Dario"));
    addPassages({1, 1, {50}, 170, flagged(Flags::SQ_FLAG)});
    addPassages({2, 1, {60}, 180});
    addPassages({3, 1, {65}, 190});
    openResults();
    const Sheets book = exportWorkbook(QStringLiteral("disqualified-laps"));
    const Sheet times = book.sheets.value(QStringLiteral("Times"));
    // Lap 1's lap part starts after the ten identity and result columns.
    EXPECT_EQ(headerRow(times, 1).mid(10, 3), QStringList({"Lap 1", "Lap Rank 1", "Lap Gap 1"}));
    const int r1 = rowOf(times, 1, 1), r2 = rowOf(times, 2, 1), r3 = rowOf(times, 3, 1);
    ASSERT_GT(r2, 0);
    ASSERT_GT(r3, 0);
    EXPECT_FALSE(times.has(at(11, r1))) << "a disqualified row shows no laps of its own";
    EXPECT_EQ(times.value(at(12, r2)), QStringLiteral("2"));
    EXPECT_EQ(timeIn(times.value(at(13, r2))), gap(10));
    EXPECT_EQ(times.value(at(12, r3)), QStringLiteral("3"));
    EXPECT_EQ(timeIn(times.value(at(13, r3))), gap(15));
}

// The first row of a block leads it only when it is in the ranking. The
// rows out of the ranking come last, so a block that starts with one has
// no other: it has no leader and no gaps, while the laps of the athletes
// who did not arrive are still ranked within it.
TEST_F(ExcelResultsTest, ABlockStartingWithAResultOutOfTheRankingHasNoLeader)
{
    storeAthlete(1, QStringLiteral("Rossi"), QStringLiteral("Anna"));
    storeAthlete(2, QStringLiteral("Bianchi"), QStringLiteral("Carla"));
    addPassages({1, 1, {60}, 0, flagged(Flags::NA_FLAG)});
    addPassages({1, 2, {55}, 0, flagged(Flags::NA_FLAG)});
    addPassages({2, 1, {58}, 180});
    openResults();
    const Sheets book = exportWorkbook(QStringLiteral("no-leader"));
    const Sheet athletes = book.sheets.value(QStringLiteral("Athletes"));
    ASSERT_EQ(athletes.value(QStringLiteral("A1")), QStringLiteral("#1 Rossi Anna"));
    EXPECT_EQ(headerRow(athletes, 3).mid(5, 5),
              QStringList({"Time", "Gap", "Lap 1", "Lap Rank 1", "Lap Gap 1"}));
    // Column 2 of "Athletes" holds the run.
    const int run1 = rowOf(athletes, 1, 0, 4, 2, 0), run2 = rowOf(athletes, 2, 0, 4, 2, 0);
    ASSERT_EQ(QSet<int>({run1, run2}), QSet<int>({4, 5}));
    for (const int row : {run1, run2}) {
        EXPECT_EQ(timeIn(athletes.value(at(6, row))), QStringLiteral("DNF")) << row;
        EXPECT_FALSE(athletes.has(at(7, row))) << "no leader, no gap: row " << row;
    }
    EXPECT_EQ(athletes.value(at(9, run2)), QStringLiteral("1"));
    EXPECT_FALSE(athletes.has(at(10, run2)));
    EXPECT_EQ(athletes.value(at(9, run1)), QStringLiteral("2"));
    EXPECT_EQ(timeIn(athletes.value(at(10, run1))), gap(5));
    EXPECT_EQ(athletes.value(QStringLiteral("A8")), QStringLiteral("#2 Bianchi Carla"));
    EXPECT_EQ(timeIn(athletes.value(QStringLiteral("F11"))), net(180));
}

// A report lets the user interface turn while it runs; a results
// workbook or report asked for meanwhile is refused, so that it cannot
// empty the first one's results half way.
TEST_F(ExcelResultsTest, OneReportAtATime)
{
    storeRace(false);
    openResults();
    const QString inner = folder.filePath(QStringLiteral("inner.xlsx"));
    const QString innerReport = folder.filePath(QStringLiteral("inner.pdf"));
    UI::PDFPrinter printer;
    boost::optional<bool> innerExported;
    boost::optional<bool> innerPrinted;
    UI::ReportHost host = UI::ReportHost::installed();
    const auto shown = host.showWaitPlease;
    host.showWaitPlease = [&](bool showEsc, bool showGauge) {
        shown(showEsc, showGauge);
        if (innerExported)
            return;
        innerExported = excel.exportToExcelResults(inner);
        innerPrinted = printer.printResults(innerReport);
    };
    UI::ReportHost::install(host);
    const Sheets book = exportWorkbook(QStringLiteral("outer"));
    ASSERT_TRUE(innerExported);
    EXPECT_FALSE(*innerExported);
    EXPECT_FALSE(QFileInfo::exists(inner));
    ASSERT_TRUE(innerPrinted);
    EXPECT_FALSE(*innerPrinted);
    EXPECT_FALSE(QFileInfo::exists(innerReport));
    const Sheet times = book.sheets.value(QStringLiteral("Times"));
    for (int bib = 1; bib <= 5; ++bib)
        EXPECT_GT(rowOf(times, bib, 1), 0) << "the first workbook keeps all its rows: bib " << bib;

    // Once the first is done the next one runs.
    EXPECT_TRUE(excel.exportToExcelResults(inner));
    EXPECT_TRUE(QFileInfo::exists(inner));
}

// LibreOffice opens the workbook and shows every sheet with its times
// computed; a picture of each is kept for a person to look at.
TEST_F(ExcelResultsTest, LibreOfficeShowsEverySheet)
{
    if (reports_xlsx::officeProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    storeRace(true);
    storeGroupRanges(*race, {{1, 0, 1, 2}});
    openResults();
    exportWorkbook(QStringLiteral("results-workbook"));
    QString output;
    // Each sheet on one page, so that its picture shows it whole.
    const QString singlePageSheets =
        QStringLiteral("pdf:calc_pdf_Export:{\"SinglePageSheets\":{\"type\":\"boolean\",\"value\":\"true\"}}");
    ASSERT_TRUE(reports_xlsx::convertWithOffice({path}, singlePageSheets, QStringLiteral("en-US"), folder.path(),
                                                &output))
        << output.toStdString();
    const QString pdf = folder.filePath(QStringLiteral("results-workbook.pdf"));
    const QStringList pages = reports_pdf::pageTexts(pdf);
    ASSERT_EQ(pages.size(), 3) << "a page per sheet";
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Run 1")));
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("#1 Rossi Anna")));
    const QString all = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Rossi")));
    EXPECT_TRUE(all.contains(net(175))) << "the time formulas show their times";
    EXPECT_TRUE(all.contains(QStringLiteral("Run 2")));
    EXPECT_TRUE(all.contains(QStringLiteral("#4 Neri Elena")));
    for (int page = 1; page <= pages.size(); ++page) {
        const QString stem = QStringLiteral(QIV_PRINTOUTS_DIR "/reports/results-workbook-%1")
                                 .arg(QStringList({"times", "runs", "athletes"}).value(page - 1));
        EXPECT_FALSE(reports_pdf::renderPage(pdf, page, 90, stem).isNull()) << page;
    }
}

TEST_F(ExcelResultsTest, AnEmptyRaceAndAWorkbookThatCannotBeWritten)
{
    openResults();
    Sheets book = exportWorkbook(QStringLiteral("empty"));
    EXPECT_EQ(book.names, (QStringList{"Times", "Runs", "Athletes"}));
    EXPECT_EQ(headerRow(book.sheets.value(QStringLiteral("Times")), 1),
              QStringList(
                  {"Rank", "Bib", "Run", "Surame", "Name", "Info", "Group Name", "Missed Gate", "Time", "Gap"}));
    EXPECT_FALSE(book.sheets.value(QStringLiteral("Times")).has(QStringLiteral("A2")));
    EXPECT_TRUE(book.sheets.value(QStringLiteral("Runs")).cells.isEmpty());
    EXPECT_TRUE(book.sheets.value(QStringLiteral("Athletes")).cells.isEmpty());
    EXPECT_TRUE(isWidth(book.sheets.value(QStringLiteral("Athletes")).widths.value(QStringLiteral("A")), 5));

    // A folder in the way of the workbook stays as it was: false.
    storeRace(false);
    const QString taken = folder.filePath(QStringLiteral("taken.xlsx"));
    ASSERT_TRUE(QDir().mkpath(taken + QStringLiteral("/inside")));
    waitsShown = waitsHidden = 0;
    {
        LogCapture log;
        EXPECT_FALSE(excel.exportToExcelResults(taken));
        // The log says what failed: the workbook was not written; nothing
        // was to be removed.
        EXPECT_EQ(log.messages().filter(QStringLiteral("Failed to write")).size(), 1)
            << log.messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log.messages().filter(QStringLiteral("remove")).isEmpty());
    }
    EXPECT_TRUE(QFileInfo(taken + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(waitsShown, waitsHidden);
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList())
        << "nothing half written is left";
    EXPECT_FALSE(excel.exportToExcelResults(folder.filePath(QStringLiteral("missing/results.xlsx"))));
    EXPECT_EQ(waitsShown, waitsHidden);

    // No open race: false, nothing written.
    UI::CoreContext::setOpenRace(nullptr);
    const QString closed = folder.filePath(QStringLiteral("closed.xlsx"));
    EXPECT_FALSE(excel.exportToExcelResults(closed));
    EXPECT_FALSE(QFileInfo::exists(closed));
    EXPECT_EQ(waitsShown, waitsHidden);
}

} // namespace excelresults_test

/*
 * Prints race results to PDF and checks the text read back: order and numbering of rows, titles,
 * page breaks, penalties, and the cases that write no file. A test stores a race, opens its
 * results and calls print(), which sets the answer to the type question, runs the printer and
 * returns the text by page. lineOf() and positionOf() then look up rows in that text, and
 * keepPictures() renders the same file. The member path ties a printout to its pictures, so
 * keepPictures() has to follow the print() it belongs to.
 */
#include "pdfreading.h"
#include "resultsfixture.h"
#include "../racedata/groupsfixture.h"

#include "core/datetime.h"
#include "reports/pdfprinter.h"
#include "reports/reportprinter.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace pdfresults_test {

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

// The numbers are the answer to the type question, the index in the offered list and the choice
// that gets stored. The first test checks the list's wording in this order, so a new type has to
// take the same place in both.
enum ReportType { Combined = 0, OnlyGeneral = 1, OnlyByRuns = 2, OnlyByAthletes = 3 };

class PDFResultsTest : public ResultsRaceTest
{
protected:
    // The EXPECTs do not stop the test. A printout that failed gives an empty list, which the
    // callers catch with an ASSERT on the number of pages.
    QStringList print(int type, const QString& name)
    {
        // The answer has to be in place before printResults() runs, because the question is asked
        // during that call.
        answer = type;
        path = folder.filePath(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(printer.printResults(path));
        // An overlay that was shown has to be taken down again by the time the call returns.
        EXPECT_EQ(waitsShown, waitsHidden);
        return reports_pdf::pageTexts(path);
    }

    // Every page kept as a picture for a person to look at.
    void keepPictures(const QString& name, int pages)
    {
        // Pages count from 1, as pdftoppm does. A page that cannot be rendered is reported and the
        // loop goes on with the next.
        for (int page = 1; page <= pages; ++page) {
            const QString stem = QStringLiteral(QIV_PRINTOUTS_DIR "/reports/results-%1-%2").arg(name).arg(page);
            EXPECT_FALSE(reports_pdf::renderPage(path, page, 60, stem).isNull()) << name.toStdString();
        }
    }

    // The table line that holds the bib (with its run) after the position.
    static QString lineOf(const QString& page, const QString& bib)
    {
        // The pattern wants one word, the position, then blanks and the bib followed by a blank,
        // so bib 1 does not match the row of a bib 12 or a time such as 1:00. The multiline option
        // lets ^ and $ match at the line ends inside the page.
        const QRegularExpression line(
            QStringLiteral("^[ \\t]*\\S+[ \\t]+%1[ \\t].*$").arg(QRegularExpression::escape(bib)),
            QRegularExpression::MultilineOption);
        // This is the first match on the page. Without a match the result is empty, and indexOf()
        // of an empty text is 0, so a missing row looks as if it stood at the top of the page.
        return line.match(page).captured(0);
    }
    static QString positionOf(const QString& page, const QString& bib)
    {
        // Trimming comes first, because a leading blank would make the first section empty. A row
        // "  2   1  Rossi" gives "2"; a missing row gives an empty text, which equals no expected
        // position.
        return lineOf(page, bib).trimmed().section(QLatin1Char(' '), 0, 0);
    }

    // A finish with that many penalty points.
    static EventExtras penalised(double points)
    {
        EventExtras extras;
        extras.penalty = points;
        return extras;
    }

    // Set by print(), or by hand in the test that calls the printer directly. It names the latest
    // printout.
    QString path;
    UI::PDFPrinter printer;
};

TEST_F(PDFResultsTest, GeneralResultsListEveryResultInTimeOrderWithLapsAndStatus)
{
    storeRace(false);
    openResults();
    // Type 3 is stored beforehand and type 1 is answered, which tells the preselected type apart
    // from the choice saved afterwards.
    storedType = 3;
    const QStringList pages = print(OnlyGeneral, QStringLiteral("general"));
    ASSERT_EQ(pages.size(), 1);
    keepPictures(QStringLiteral("general"), 1);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first().index, 3) << "the type chosen last is offered";
    EXPECT_EQ(offered.first().title, QStringLiteral("Report type"));
    EXPECT_EQ(offered.first().list, (QStringList{"Combined", "Only General", "Only By runs", "Only By athletes"}));
    EXPECT_EQ(storedType, OnlyGeneral);

    const QString& page = pages.first();
    for (const char* text : {"Results", "General", "Valley Cup", "14/02/2026", "LAP1", "LAP2", "FINISH", "GAP"})
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(page.contains(QStringLiteral("LAP3")));
    // Positions are the running number of the row in its table.
    EXPECT_EQ(positionOf(page, "4"), QStringLiteral("1"));
    EXPECT_EQ(positionOf(page, "1"), QStringLiteral("2"));
    EXPECT_EQ(positionOf(page, "2"), QStringLiteral("3"));
    // Offsets in the text stand for the order down the page, since pdftotext runs with -layout.
    EXPECT_LT(page.indexOf(lineOf(page, "4")), page.indexOf(lineOf(page, "1")));
    EXPECT_LT(page.indexOf(lineOf(page, "1")), page.indexOf(lineOf(page, "2")));
    EXPECT_TRUE(lineOf(page, "4").contains(QStringLiteral("Neri Elena")));
    EXPECT_TRUE(lineOf(page, "4").contains(QStringLiteral("2:55.00"))) << lineOf(page, "4").toStdString();
    // Bibs 3 and 5 still get a row, with their status in it.
    EXPECT_TRUE(lineOf(page, "3").contains(QStringLiteral("DNF")));
    EXPECT_TRUE(lineOf(page, "5").contains(QStringLiteral("DNS")));
    EXPECT_FALSE(page.contains(QStringLiteral("By runs")));
    EXPECT_EQ(race->resultsModel()->rowCount(), 0) << "the results are let go at the end";
}

TEST_F(PDFResultsTest, EveryGroupGetsItsOwnTableNumberedFromOne)
{
    storeRace(false);
    // In run 1 bibs 1 to 2 form the first group and bibs 3 to 4 the second. Bib 5 lies outside
    // both ranges and has to come out under "No group".
    storeGroupRanges(*race, {{1, 0, 1, 2}, {1, 1, 3, 4}});
    openResults();
    const QStringList pages = print(OnlyGeneral, QStringLiteral("groups"));
    ASSERT_EQ(pages.size(), 1);
    keepPictures(QStringLiteral("groups"), 1);
    const QString& page = pages.first();
    EXPECT_TRUE(page.contains(QStringLiteral("By groups")));
    const int first = int(page.indexOf(QStringLiteral("Group 1")));
    const int second = int(page.indexOf(QStringLiteral("Group 2")));
    const int none = int(page.indexOf(QStringLiteral("No group")));
    // These stop the test, because a missing title has offset -1 and the comparisons below would
    // then pass even for a missing row, whose offset is 0.
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    ASSERT_GT(none, first);
    // Two groups and the rows without one make three tables.
    EXPECT_EQ(page.count(QStringLiteral("FINISH")), 3) << "each table has its column header";
    EXPECT_GT(int(page.indexOf(lineOf(page, "1"))), first);
    EXPECT_EQ(positionOf(page, "1"), QStringLiteral("1"));
    EXPECT_EQ(positionOf(page, "2"), QStringLiteral("2"));
    EXPECT_GT(int(page.indexOf(lineOf(page, "4"))), second);
    // Bib 1 and bib 4 both have position 1, which shows that the count starts again with the next
    // table.
    EXPECT_EQ(positionOf(page, "4"), QStringLiteral("1"));
    EXPECT_EQ(positionOf(page, "3"), QStringLiteral("2"));
    EXPECT_GT(int(page.indexOf(lineOf(page, "5"))), none);
    EXPECT_EQ(positionOf(page, "5"), QStringLiteral("1"));
}

// The proxy sorts rows without a group among those of the first group;
// still every group, and all rows without one, get one table each.
TEST_F(PDFResultsTest, RowsWithoutGroupFormOneTableWhateverTheirTimes)
{
    storeRace(false);
    storeGroupRanges(*race, {{1, 0, 1, 2}, {1, 1, 3, 4}});
    // Bib 6 lies outside both ranges, so this athlete has no group, although the finish of 185
    // seconds, 3:05, falls between two rows of Group 1.
    storeAthlete(6, QStringLiteral("Conti"), QStringLiteral("Gino"));
    // Between bib 1 (3:00) and bib 2 (3:10) of Group 1.
    addPassages({6, 1, {61, 122}, 185});
    openResults();
    const QStringList pages = print(OnlyGeneral, QStringLiteral("groups-mixed"));
    ASSERT_EQ(pages.size(), 1);
    keepPictures(QStringLiteral("groups-mixed"), 1);
    const QString& page = pages.first();
    // A title found twice would mean that a table was split where a row of another group came in
    // between.
    for (const char* group : {"Group 1", "Group 2", "No group"})
        EXPECT_EQ(page.count(QLatin1String(group)), 1) << group;
    EXPECT_EQ(page.count(QStringLiteral("FINISH")), 3);
    const QString group1 = page.mid(page.indexOf(QStringLiteral("Group 1")));
    const QString none = page.mid(page.indexOf(QStringLiteral("No group")));
    // Finds the table a row stands in by the nearest title above it. A row above the first title
    // gives an empty text.
    const auto tableOf = [&page](const char* bib) {
        const int line = int(page.indexOf(lineOf(page, bib)));
        QString title;
        int best = -1;
        for (const char* group : {"Group 1", "Group 2", "No group"}) {
            const int at = int(page.indexOf(QLatin1String(group)));
            // Keeps the lowest title that is still above the row. With titles at 100, 400 and 700
            // and a row at 450, best goes from -1 to 100 to 400, and 700 is refused. A missing
            // title has offset -1, which is not greater than best, so it is passed over.
            if (at < line && at > best) {
                best = at;
                title = QLatin1String(group);
            }
        }
        return title;
    };
    EXPECT_EQ(tableOf("1"), QStringLiteral("Group 1"));
    EXPECT_EQ(tableOf("2"), QStringLiteral("Group 1"));
    EXPECT_EQ(tableOf("6"), QStringLiteral("No group"));
    EXPECT_EQ(tableOf("5"), QStringLiteral("No group"));
    EXPECT_EQ(positionOf(page, "1"), QStringLiteral("1"));
    EXPECT_EQ(positionOf(page, "2"), QStringLiteral("2"));
    EXPECT_EQ(positionOf(page, "6"), QStringLiteral("1"));
    EXPECT_EQ(positionOf(page, "5"), QStringLiteral("2"));
    EXPECT_EQ(positionOf(page, "4"), QStringLiteral("1"));
}

// With groups, "Combined" prints the general part by groups, every run's
// groups under "Run n - group" and the athletes as without groups.
TEST_F(PDFResultsTest, CombinedWithGroupsTitlesEveryRunsGroups)
{
    storeRace(true);
    // Groups are stored by run, so the second run needs entries of its own even though its bib
    // ranges are the same.
    storeGroupRanges(*race, {{1, 0, 1, 2}, {1, 1, 3, 4}, {2, 0, 1, 2}, {2, 1, 3, 4}});
    openResults();
    const QStringList pages = print(Combined, QStringLiteral("combined-groups"));
    // The general part, the runs and the athletes begin on pages of their own, so fewer than three
    // pages means that a part or a break is missing.
    ASSERT_GE(pages.size(), 3);
    keepPictures(QStringLiteral("combined-groups"), int(pages.size()));
    const QString all = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("By groups")));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Group 1")));
    EXPECT_FALSE(pages.first().contains(QStringLiteral("Run 1 -")));
    for (const char* title : {"Run 1 - Group 1", "Run 1 - Group 2", "Run 1 - No group", "Run 2 - Group 1",
                              "Run 2 - Group 2"})
        EXPECT_EQ(all.count(QLatin1String(title)), 1) << title;
    EXPECT_FALSE(all.contains(QStringLiteral("Run 2 - No group")));
    // Each run's group table numbers from 1.
    const QString run2group2 = all.mid(all.indexOf(QStringLiteral("Run 2 - Group 2")));
    EXPECT_EQ(positionOf(run2group2, "4"), QStringLiteral("1"));
    const QString run1group2 = all.mid(all.indexOf(QStringLiteral("Run 1 - Group 2")));
    EXPECT_EQ(positionOf(run1group2, "4"), QStringLiteral("1"));
    EXPECT_EQ(positionOf(run1group2, "3"), QStringLiteral("2"));
    // From the first athlete's title to the end there are just the athletes' tables, and these
    // must not name a group.
    const QString athletes = all.mid(all.indexOf(QStringLiteral("#1 Rossi Anna")));
    EXPECT_FALSE(athletes.contains(QStringLiteral("Group")));
    EXPECT_TRUE(athletes.contains(QStringLiteral("#4 Neri Elena")));
}

// The report ends letting go of the results and closing the overlay;
// closing it gives the user interface a turn in which the race may close
// and take its results with it.
TEST_F(PDFResultsTest, TheRaceMayCloseWhileTheOverlayCloses)
{
    storeRace(false);
    openResults();
    UI::ReportHost host = UI::ReportHost::installed();
    // A copy of the callback is kept because host gets a new one next. Calling it through host
    // inside the new one would make it call itself without end.
    const auto hidden = host.hideWaitPlease;
    host.hideWaitPlease = [&] {
        // The overlay is closed first, as print() still compares the shown and hidden counts. The
        // results are then gone before the printer gets control back.
        hidden();
        race->setResultsModel(nullptr);
    };
    UI::ReportHost::install(host);
    const QStringList pages = print(OnlyGeneral, QStringLiteral("closing"));
    ASSERT_EQ(pages.size(), 1);
    // The rows were written before the results went, so the file still has them.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Neri Elena")));
    EXPECT_EQ(race->resultsModel(), nullptr);
}

TEST_F(PDFResultsTest, CombinedStartsTheRunsAndTheAthletesOnPagesOfTheirOwn)
{
    storeRace(true);
    openResults();
    const QStringList pages = print(Combined, QStringLiteral("combined"));
    ASSERT_GE(pages.size(), 3);
    keepPictures(QStringLiteral("combined"), int(pages.size()));
    // Gives the index of the first page with the text, or -1. Since pages.value(-1) is an empty
    // text, a missing page fails the checks for its content instead of reading outside the list.
    const auto pageWith = [&pages](const QString& text) {
        for (int i = 0; i < pages.size(); ++i) {
            if (pages.at(i).contains(text))
                return i;
        }
        return -1;
    };
    const QString& general = pages.first();
    EXPECT_TRUE(general.contains(QStringLiteral("General")));
    // Several runs: the run stands beside the bib.
    EXPECT_EQ(positionOf(general, "4/R1"), QStringLiteral("1"));
    EXPECT_EQ(positionOf(general, "1/R2"), QStringLiteral("2"));
    EXPECT_FALSE(general.contains(QStringLiteral("Run 1")));

    const int runs = pageWith(QStringLiteral("Run 1"));
    // Index 1 is the second page: the general part takes one page and the runs follow at once.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(pages.value(runs).contains(QStringLiteral("By runs")));
    const QString runPage = pages.value(pageWith(QStringLiteral("Run 2")));
    // Run 2 may share its page with run 1. Without the cut at its title, bib 1 could be found in
    // the table of run 1.
    const QString run2 = runPage.mid(runPage.indexOf(QStringLiteral("Run 2")));
    EXPECT_EQ(positionOf(run2, "1"), QStringLiteral("1"));
    EXPECT_EQ(positionOf(run2, "4"), QStringLiteral("2"));

    const int athletes = pageWith(QStringLiteral("#1 Rossi Anna"));
    EXPECT_GT(athletes, runs);
    const QString athletePage = pages.value(athletes);
    EXPECT_TRUE(athletePage.contains(QStringLiteral("By athletes")));
    EXPECT_FALSE(athletePage.contains(QStringLiteral("By runs"))) << "the athletes start on a page of their own";
    const QString rossi = athletePage.mid(athletePage.indexOf(QStringLiteral("#1 Rossi Anna")));
    // In an athlete's table the run number stands where other tables have the bib, so positionOf()
    // is given run numbers below.
    EXPECT_TRUE(rossi.contains(QRegularExpression(QStringLiteral("#\\s+Run\\s"))));
    // Rossi's runs, numbered from 1 in the run column: run 2 was faster.
    EXPECT_EQ(positionOf(rossi, "2"), QStringLiteral("1"));
    EXPECT_EQ(positionOf(rossi, "1"), QStringLiteral("2"));
    EXPECT_LT(int(athletePage.indexOf(QStringLiteral("#1 Rossi"))),
              int(athletePage.indexOf(QStringLiteral("#2 Bianchi"))));
}

TEST_F(PDFResultsTest, APartAloneStartsOnTheFirstPage)
{
    storeRace(false);
    openResults();
    // A single run has no run part: the page keeps its header and footer.
    QStringList pages = print(OnlyByRuns, QStringLiteral("runs-single"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Valley Cup")));
    EXPECT_TRUE(pages.first().contains(UI::ReportPrinter::webAddress()));
    EXPECT_FALSE(pages.first().contains(QStringLiteral("FINISH")));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("By runs")));

    // With no general part before it, the athletes' part has to use page one and not leave it
    // empty.
    pages = print(OnlyByAthletes, QStringLiteral("athletes"));
    ASSERT_GE(pages.size(), 1);
    keepPictures(QStringLiteral("athletes"), 1);
    EXPECT_TRUE(pages.first().contains(QStringLiteral("By athletes")));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("#1 Rossi Anna")));
    EXPECT_FALSE(pages.first().contains(QStringLiteral("General")));
    EXPECT_EQ(storedType, OnlyByAthletes);
}

TEST_F(PDFResultsTest, CancellingOrNothingToPrintWritesNoFile)
{
    storedType = 2;
    // No answer stands for a cancelled question.
    answer = boost::none;
    path = folder.filePath(QStringLiteral("cancelled.pdf"));
    // The user interface reaches the report by name.
    bool printed = false;
    // The call finds the method by its name and argument types, so renaming printResults or
    // changing its signature shows up at run time, not when compiling. As printed starts out
    // false, a true can come from the method alone.
    ASSERT_TRUE(QMetaObject::invokeMethod(&printer, "printResults", Q_RETURN_ARG(bool, printed), Q_ARG(QString, path)));
    // Cancelling is no failure: the call returns true, and neither an overlay nor a message
    // appears.
    EXPECT_TRUE(printed);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(storedType, 2) << "the stored choice stays";
    EXPECT_EQ(waitsShown, 0);
    EXPECT_TRUE(messages.isEmpty());

    // No result rows: a message that goes by itself, no file.
    openResults();
    answer = OnlyGeneral;
    path = folder.filePath(QStringLiteral("empty.pdf"));
    EXPECT_TRUE(printer.printResults(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first().text, QStringLiteral("No data"));
    EXPECT_EQ(messages.first().timeoutMs, 1500);
    EXPECT_EQ(waitsShown, waitsHidden);

    // A race without a date ends with "No data" while it has no rows, and
    // with no report once it has some.
    raceEntity->setRaceDate(boost::none);
    // The missing rows count before the missing date. Without rows the call succeeds with a second
    // "No data"; once storeRace() has added some, the same call returns false.
    EXPECT_TRUE(printer.printResults(path));
    EXPECT_EQ(messages.size(), 2);
    storeRace(false);
    EXPECT_FALSE(printer.printResults(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(waitsShown, waitsHidden);
}

// Vintage cars rank by penalty: every row ends with its penalty in the
// penalty column, beside at most three lap blocks; the laps' gaps make
// place for their penalties.
TEST_F(PDFResultsTest, VintageCarsRowsEndWithTheirPenaltyUnderItsTitle)
{
    race->setProgramType(UI::RunningRace::VintageCarsTrainingProgram);
    ASSERT_TRUE(race->isVintageCarsRace());
    storeAthlete(1, QStringLiteral("Rossi"), QStringLiteral("Anna"));
    storeAthlete(2, QStringLiteral("Bianchi"), QStringLiteral("Carla"));
    storeAthlete(3, QStringLiteral("Verdi"), QStringLiteral("Dario"));
    // A penalty of 1 is the smallest of the three, yet a disqualified row must show DSQ and not
    // end with that penalty.
    EventExtras disqualified = flagged(Flags::SQ_FLAG);
    disqualified.penalty = 1;
    // Times and penalties disagree: bib 1 finishes in 120 with 7 points, bib 2 in 121 with 2.
    // Ranking by time would put bib 1 first. Five laps are stored, two more than the table has
    // blocks for.
    addPassages({1, 1, {20, 40, 60, 80, 100}, 120, penalised(7)});
    addPassages({2, 1, {21, 41, 61, 81, 101}, 121, penalised(2)});
    addPassages({3, 1, {22, 42, 62, 82, 102}, 122, disqualified});
    openResults();
    const QStringList pages = print(OnlyGeneral, QStringLiteral("vintage"));
    ASSERT_EQ(pages.size(), 1);
    keepPictures(QStringLiteral("vintage"), 1);
    const QString& page = pages.first();
    for (const char* text : {"LAP1", "LAP2", "LAP3", "FINISH", "PEN", "PENALTY"})
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(page.contains(QStringLiteral("LAP4")));
    EXPECT_FALSE(page.contains(QStringLiteral("GAP")));
    EXPECT_EQ(positionOf(page, "2"), QStringLiteral("1")) << "the smaller penalty first";
    EXPECT_EQ(positionOf(page, "1"), QStringLiteral("2"));
    // A section index of -1 counts from the end and gives the row's last word. Trimming keeps
    // blanks at the end from making that section empty.
    const auto lastOf = [&](const char* bib) { return lineOf(page, bib).trimmed().section(QLatin1Char(' '), -1); };
    // The expected text comes from displayPenalty() and not from a literal, so the test fixes
    // where the penalty stands but not its format.
    EXPECT_EQ(lastOf("2"), UI::DateTime::displayPenalty(2, Qiv3Enum::QFMT_RUNNING).trimmed())
        << lineOf(page, "2").toStdString();
    EXPECT_EQ(lastOf("1"), UI::DateTime::displayPenalty(7, Qiv3Enum::QFMT_RUNNING).trimmed());
    EXPECT_TRUE(lineOf(page, "3").contains(QStringLiteral("DSQ")));
    const QString disqualifiedPenalty = UI::DateTime::displayPenalty(1, Qiv3Enum::QFMT_RUNNING).trimmed();
    EXPECT_FALSE(lineOf(page, "3").trimmed().endsWith(disqualifiedPenalty));
}

// The athletes' tables of a vintage-cars race end their rows with the
// penalty too.
TEST_F(PDFResultsTest, VintageCarsAthleteTablesEndWithThePenalty)
{
    race->setProgramType(UI::RunningRace::VintageCarsTrainingProgram);
    storeAthlete(1, QStringLiteral("Rossi"), QStringLiteral("Anna"));
    storeAthlete(2, QStringLiteral("Bianchi"), QStringLiteral("Carla"));
    addPassages({1, 1, {20, 40, 60, 80}, 120, penalised(7)});
    addPassages({2, 1, {21, 41, 61, 81}, 121, penalised(2)});
    // This second run gives Bianchi's table two rows with different penalties, 2 and 7, so a
    // mixed-up row would be noticed.
    addPassages({2, 2, {22, 42, 62, 82}, 122, penalised(7)});
    openResults();
    const QStringList pages = print(Combined, QStringLiteral("vintage-combined"));
    ASSERT_GE(pages.size(), 3);
    keepPictures(QStringLiteral("vintage-combined"), int(pages.size()));
    const QString all = pages.join(QLatin1Char('\n'));
    for (const char* title : {"Run 1", "Run 2", "#1 Rossi Anna", "#2 Bianchi Carla"})
        EXPECT_TRUE(all.contains(QLatin1String(title))) << title;
    const QString bianchi = all.mid(all.indexOf(QStringLiteral("#2 Bianchi Carla")));
    // lineOf() is static, so the lambda needs no capture. The argument first is the second word of
    // the row: the run in an athlete's table, the bib in a run's table.
    const auto lastOf = [](const QString& text, const char* first) {
        return lineOf(text, QLatin1String(first)).trimmed().section(QLatin1Char(' '), -1);
    };
    // Bianchi's runs: run 1 (2 points) first, run 2 (7 points) second.
    EXPECT_EQ(lastOf(bianchi, "1"), UI::DateTime::displayPenalty(2, Qiv3Enum::QFMT_RUNNING).trimmed())
        << bianchi.toStdString();
    EXPECT_EQ(lastOf(bianchi, "2"), UI::DateTime::displayPenalty(7, Qiv3Enum::QFMT_RUNNING).trimmed());
    const QString run2 = all.mid(all.indexOf(QStringLiteral("Run 2")));
    // Here 2 is Bianchi's bib. The 7 points show that the row belongs to run 2, as the one in run
    // 1 ends with 2 points.
    EXPECT_EQ(lastOf(run2, "2"), UI::DateTime::displayPenalty(7, Qiv3Enum::QFMT_RUNNING).trimmed());
}

} // namespace pdfresults_test

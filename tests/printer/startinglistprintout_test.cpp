// The starting list read off the paper, printed from the page's proxy over
// rows of the starting-list roles: run headings, positions, column
// headings, dates, group names, gaps and start times in the ordinary
// layout; runs, bracket phases, challenges and tracks in the two-track
// layout.
#include "listprintoutsfixture.h"
#include "proxysourcemodel.h"

#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programof.h"
#include "racedata/startinglistsproxymodel.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace startinglistprintout_test {

using namespace listprintouts_fixture;
using Kx::Qiv3::Test::ProxySourceModel;

// Offsets from Qt::UserRole, used both in the role table and in the rows that printed() builds;
// inserting a value shifts the later roles in both places alike.
enum Column { RunColumn, BibColumn, SurnameColumn, NameColumn, NationColumn, StartColumn, GapColumn, ReferenceColumn };

const QHash<int, QByteArray> Roles = {
    {Qt::UserRole + RunColumn, "Run"},         {Qt::UserRole + BibColumn, "BibNumber"},
    {Qt::UserRole + SurnameColumn, "Surname"}, {Qt::UserRole + NameColumn, "Name"},
    {Qt::UserRole + NationColumn, "Nation"},   {Qt::UserRole + StartColumn, "StartTime"},
    {Qt::UserRole + GapColumn, "Gap"},         {Qt::UserRole + ReferenceColumn, "Reference"}};

// One entry of the list; absent values stay null.
struct Entry
{
    QVariant run;
    // A variant rather than a number, because the tests also pass a missing bib, 0 and a text.
    QVariant bib;
    QString surname;
    QString name;
    QString nation;
    QVariant start;
    // The gap is the time of day of a date and time: at(15, 0, 5) is five minutes past midnight
    // and prints as +5:00.
    QVariant gap;
    QVariant reference;
};

// A moment in February 2026. The day matters for start times, where a date line is printed from
// it; for gaps it is just filler.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 2, day), QTime(hour, minute, second));
}

class StartingListPrintoutTest : public ListPrintoutsTest
{
protected:
    void SetUp() override
    {
        ListPrintoutsTest::SetUp();
        UI::CoreContext::setDateFormat(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY);
    }

    // Prints the entries through the page's proxy; the lines after the
    // header block.
    QStringList printed(const QString& name, const std::vector<Entry>& entries, bool printGap)
    {
        QVector<ProxySourceModel::Row> rows;
        for (const Entry& e : entries) {
            // Tests for null, not for empty, so an empty text still reaches the model as a value
            // while an unset one is absent.
            const auto textOrNull = [](const QString& text) { return text.isNull() ? QVariant() : QVariant(text); };
            rows.append({{Qt::UserRole + RunColumn, e.run},
                         {Qt::UserRole + BibColumn, e.bib},
                         {Qt::UserRole + SurnameColumn, textOrNull(e.surname)},
                         {Qt::UserRole + NameColumn, textOrNull(e.name)},
                         {Qt::UserRole + NationColumn, textOrNull(e.nation)},
                         {Qt::UserRole + StartColumn, e.start},
                         {Qt::UserRole + GapColumn, e.gap},
                         {Qt::UserRole + ReferenceColumn, e.reference}});
        }
        // Declared before the proxy, so the proxy that refers to it is destroyed first.
        ProxySourceModel source(Roles, rows);
        UI::StartingListsProxyModel proxy;
        proxy.setSource(&source);
        // No QML engine creates this proxy, so the test itself makes the call that ends its setup.
        proxy.componentComplete();
        // A test may print several times; without this the earlier list would still be on the
        // paper.
        paper.clear();
        printer.printStartingList(&proxy, printGap);
        const QStringList body = bodyLines(name);
        // value() gives an empty text when the list is too short, so a blank paper fails the check
        // instead of reading out of range.
        EXPECT_EQ(body.value(0).toStdString(), "Starting List");
        // The first empty line ends the header block. If there is none the index is -1, the check
        // below reports it, and mid(0) returns the whole body.
        const int blank = body.indexOf(QString());
        EXPECT_GT(blank, 0) << joined(body);
        return body.mid(blank + 1);
    }

    // Nations appear only together with names, so this switches names on in both cases.
    void names(bool withNations)
    {
        printer.setIsNamePrintoutEnabled(true);
        printer.setIsNationPrintoutEnabled(withNations);
    }
};

TEST_F(StartingListPrintoutTest, OrdinaryLayoutOfOneGroupedRow)
{
    openFixture("SI_AS");
    // Run 1, group index 0, bibs 1 to 9: bib 7 falls in it, and index 0 prints as "Group 1".
    Kx::Qiv3::Test::storeGroupRanges(*race, {{1, 0, 1, 9}});
    const Entry vale{1, 7, "Vale", "ann", "ITA", at(15, 9, 30), QVariant(), 1};
    names(true);
    // The surname is printed in capitals and the name with a capital first letter, "ann" becoming
    // "Ann". The start time stands on a line of its own below the names.
    EXPECT_EQ(joined(printed(QStringLiteral("startinglist_grouped_row"), {vale}, false)),
              joined({"Run 1", "", "Group 1", "", "#Sta Num. Nat Name", "", "Date: 15/02/2026",
                      "1    7    ITA VALE Ann", "", "            9:30:00", "", "Total: 1"}));
    // The nation setting stays on from names(true), yet the Nat column goes with the names, and
    // the start time moves up beside the bib.
    printer.setIsNamePrintoutEnabled(false);
    EXPECT_EQ(joined(printed(QStringLiteral("startinglist_grouped_row_no_names"), {vale}, false)),
              joined({"Run 1", "", "Group 1", "", "#Sta Num.", "", "Date: 15/02/2026", "1    7      9:30:00", "",
                      "Total: 1"}));
}

TEST_F(StartingListPrintoutTest, OrdinaryLayoutOfRunsDatesGapsAndSkippedRows)
{
    openFixture("SI_AS");
    Kx::Qiv3::Test::storeGroupRanges(*race, {{1, 0, 1, 9}, {1, 1, 10, 19}});
    const std::vector<Entry> entries = {
        // The row that opens group 2 carries its gap of 5 minutes.
        {1, 10, "Neri", "Li", "SUI", at(15, 9, 30), at(15, 0, 5), 10},
        {1, 11, "Orsi", "Giovanna", "AUT", at(15, 9, 31), QVariant(), 10},
        // No bib: neither printed nor counted.
        {1, QVariant(), "Nobody", "", "", at(15, 9, 32), QVariant(), QVariant()},
        // No reference: neither group name nor gap.
        {2, 3, "Pace", "Al", "", at(16, 10, 0), at(16, 0, 1), QVariant()},
        // No run: no heading, the positions go on.
        {QVariant(), 4, "Quadri", "Ed", "", QVariant(), QVariant(), QVariant()},
    };
    names(false);
    // Positions restart at 1 with Run 2 but run on across the Group 2 heading. The total is 4 from
    // five entries, as the one without a bib is skipped. Quadri has no start time, so an empty
    // line stands in its place.
    EXPECT_EQ(joined(printed(QStringLiteral("startinglist_runs_and_gaps"), entries, true)),
              joined({"Run 1", "", "#Sta Num. Gap", "Name", "", "Date: 15/02/2026", "1    10   NERI Li", "",
                      "              +5:00", "            9:30:00", "", "Group 2", "", "#Sta Num. Gap", "Name",
                      "2    11   ORSI Giovanna", "", "            9:31:00", "", "Run 2", "", "#Sta Num. Gap", "Name",
                      "", "Date: 16/02/2026", "1    3    PACE Al", "", "           10:00:00", "2    4    QUADRI Ed", "",
                      "", "Total: 4"}));
}

TEST_F(StartingListPrintoutTest, EmptyListAnotherModelAndNoRace)
{
    openFixture("SI_AS");
    EXPECT_EQ(joined(printed(QStringLiteral("startinglist_empty"), {}, false)), joined({"", "Total: 0"}));
    // The empty list still printed its header and total, so the paper has to be cleared before
    // checking that another model prints nothing.
    paper.clear();
    printer.printStartingList(race->eventsModel(), false);
    EXPECT_TRUE(paper.lines().isEmpty()) << "not a starting list";
    // Takes the race away from the printer; the proxy below is of the right type, so the missing
    // race is what keeps the paper empty.
    closeFixture();
    UI::StartingListsProxyModel proxy;
    printer.printStartingList(&proxy, false);
    EXPECT_TRUE(paper.lines().isEmpty()) << "no race";
}

TEST_F(StartingListPrintoutTest, DualLayoutCountsChallengesOverTheWholeList)
{
    openFixture("DT_CY");
    auto* dual = UI::programOf<UI::PrgDualTimer>(*race);
    // The program is used through this pointer from here on, so a race of another kind must end
    // the test now.
    ASSERT_TRUE(dual);
    // Track 0 red, track 1 blue.
    dual->setTrackColor({{QStringLiteral("0"), 1}, {QStringLiteral("1"), 2}});
    // The position in the whole list gives both challenge and track: rows 0 and 1 are challenge 1,
    // rows 2 and 3 challenge 2, row 4 challenge 3, with even rows on red and odd ones on blue. The
    // bibs 64999, 0 and "x" all print as not assigned.
    const std::vector<Entry> entries = {
        {21, 12, "", "", "", QVariant(), QVariant(), QVariant()},
        {21, 64999, "", "", "", QVariant(), QVariant(), QVariant()},
        {21, 0, "", "", "", QVariant(), QVariant(), QVariant()},
        {163, "x", "", "", "", QVariant(), QVariant(), QVariant()},
        {35, 8, "Neri", "li", "", QVariant(), QVariant(), QVariant()},
    };
    // Colour names are right-aligned to six columns, so RED gets three leading blanks and BLUE
    // two.
    const QString red = QStringLiteral("   RED");
    const QString blue = QStringLiteral("  BLUE");
    dual->setIsUsePhaseBracket(true);
    printer.setIsNamePrintoutEnabled(false);
    // With brackets the last digit of these runs is printed as the run and the rest picks the
    // phase: 21 is run 1 of the semifinals, 163 run 3 of the sixteenths, while 35 is run 5 with an
    // empty line for its phase. Challenge 2 is headed twice because its two rows belong to
    // different runs. The total counts all five rows, unassigned ones included.
    EXPECT_EQ(joined(printed(QStringLiteral("startinglist_dual_brackets"), entries, false)),
              joined(QStringList{"", "Run 1", "Semifinals", "Challenge 1", red + ": 12", blue + ": Not assigned", "",
                                 "Challenge 2", red + ": Not assigned", "", "Run 3", "Sixteenths", "Challenge 2",
                                 blue + ": Not assigned", "", "Run 5", "", "Challenge 3", red + ": 8", "",
                                 "Total: 5"}));

    // Without brackets the run is printed as it is; names stand under the
    // tracks, a short name keeping its case.
    dual->setIsUsePhaseBracket(false);
    printer.setIsNamePrintoutEnabled(true);
    printer.setIsNationPrintoutEnabled(false);
    // The second row has no athlete, so the line under its track stays empty, yet it counts in the
    // total of 2.
    const std::vector<Entry> named = {{21, 12, "Neri", "li", "", QVariant(), QVariant(), QVariant()},
                                      {21, 0, "", "", "", QVariant(), QVariant(), QVariant()}};
    EXPECT_EQ(joined(printed(QStringLiteral("startinglist_dual_names"), named, false)),
              joined(QStringList{"", "Run 21", "", "Challenge 1", red + ": 12", "NERI li", "",
                                 blue + ": Not assigned", "", "", "", "Total: 2"}));
}

// The parallel slalom names its tracks by their courses.
TEST_F(StartingListPrintoutTest, DualLayoutOfAParallelSlalom)
{
    // No track colours are set here, unlike in the dual timer test; the red and blue labels come
    // without them.
    openFixture("PS_SN");
    printer.setIsNamePrintoutEnabled(false);
    const std::vector<Entry> entries = {{1, 5, "", "", "", QVariant(), QVariant(), QVariant()},
                                        {1, 6, "", "", "", QVariant(), QVariant(), QVariant()}};
    EXPECT_EQ(joined(printed(QStringLiteral("startinglist_parallel_slalom"), entries, false)),
              joined({"", "Run 1", "", "Challenge 1", "   RED: 5", "  BLUE: 6", "", "Total: 2"}));
}

} // namespace startinglistprintout_test

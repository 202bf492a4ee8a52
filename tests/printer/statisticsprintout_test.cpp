// The race statistics read off the paper: the counters and bib lists of a
// run, of one group and of every group in turn, of all runs and of an empty
// run; the first and last arrived and the first place of the full printout;
// and a race in forerunner mode, whose forerunners are neither counted nor
// disturbed.
#include "../prgs/stopworkerfixture.h"
#include "listprintoutsfixture.h"

namespace statisticsprintout_test {

using namespace listprintouts_fixture;
using namespace Kx::Qiv3::EventFlags;

class StatisticsPrintoutTest : public ListPrintoutsTest
{
protected:
    // Run 1: bibs 1 to 3 at the start, 3 not started; 2 arrives after 50 s
    // disqualified, 1 after 61 s; 4 not arrived and disqualified. Run 2:
    // bib 5 started and arrived.
    void storeRun()
    {
        storeAthlete(1, QStringLiteral("Alba"));
        storeAthlete(2, QStringLiteral("Bruni"));
        addEvent(1, 1, Start, START_BIT_FLAG, 0);
        addEvent(2, 1, Start, START_BIT_FLAG, 10);
        addEvent(3, 1, Start, START_BIT_FLAG | NP_FLAG, 20);
        addEvent(2, 1, Stop, STOP_BIT_FLAG | SQ_FLAG, 60);
        addEvent(1, 1, Stop, STOP_BIT_FLAG, 61);
        addEvent(4, 1, Stop, STOP_BIT_FLAG | NA_FLAG | SQ_FLAG, 70);
        addEvent(5, 2, Start, START_BIT_FLAG, 100);
        addEvent(5, 2, Stop, STOP_BIT_FLAG, 130);
    }

    static QStringList counters(int registered, int notStarted, int notArrived, int arrived, int disqualified)
    {
        return {QString::asprintf("%3d Registered", registered),
                QString::asprintf("%3d Not started", notStarted),
                QString::asprintf("%3d Started", registered - notStarted),
                QString::asprintf("%3d Not arrived", notArrived),
                QString::asprintf("%3d Arrived", arrived),
                QString::asprintf("%3d Disqualified", disqualified),
                QString::asprintf("%3d Classified", arrived - disqualified),
                QString()};
    }

    // A full line of 24 columns wraps: its line end prints an empty line.
    static QStringList separator()
    {
        return {QString(24, QLatin1Char('_')), QString(), QString()};
    }

    // The full printout of the run of storeRun, from the run line on.
    QStringList fullPrintout(uint run, const QString& name)
    {
        openFixture("SI_AS");
        storeRun();
        printer.printRaceStatistics(run, 0, true);
        return afterHeader(name);
    }

    // The lines from the run line on.
    QStringList afterHeader(const QString& name)
    {
        const QStringList body = bodyLines(name);
        const int run = body.indexOf(QRegExp(QStringLiteral("^Run .*")));
        EXPECT_GE(run, 1) << joined(body);
        EXPECT_EQ(body.value(0).toStdString(), "RACE STATISTICS");
        return body.mid(run);
    }
};

TEST_F(StatisticsPrintoutTest, CountsAndListsOfRunsAndGroups)
{
    openFixture("SI_AS");
    storeRun();
    Kx::Qiv3::Test::storeGroupRanges(*race, {{1, 0, 1, 2}, {1, 1, 3, 3}, {1, 2, 4, 9}});
    const QStringList run1Lists = {"Not started (1):", "  3", "Not arrived (1):", "  4", "Disqualified (1):", "  2"};
    const struct
    {
        const char* name;
        uint run;
        uint group;
        QStringList expected;
    } cases[] = {
        {"statistics_run1", 1, 0, QStringList{"Run 1", ""} + counters(3, 1, 1, 2, 1) + run1Lists},
        {"statistics_all_runs", 0, 0,
         QStringList{"Run All", ""} + counters(4, 1, 1, 3, 1) + run1Lists},
        {"statistics_empty_run", 7, 0,
         QStringList{"Run 7", ""} + counters(0, 0, 0, 0, 0)
             + QStringList{"Not started (0):", "", "Not arrived (0):", "", "Disqualified (0):"}},
        {"statistics_group2", 1, 2,
         QStringList{"Run 1", "Group: Group 2", ""} + counters(1, 1, 0, 0, 0)
             + QStringList{"Not started (1):", "  3", "Not arrived (0):", "", "Disqualified (0):"}},
        {"statistics_every_group", 1, 999,
         QStringList{"Run 1", "Group: Group 1", ""} + counters(2, 0, 0, 2, 1)
             + QStringList{"Not started (0):", "", "Not arrived (0):", "", "Disqualified (1):", "  2"}
             + separator() + QStringList{"Group: Group 2", ""}
             + counters(1, 1, 0, 0, 0)
             + QStringList{"Not started (1):", "  3", "Not arrived (0):", "", "Disqualified (0):", ""}
             + separator() + QStringList{"Group: Group 3", ""}
             + counters(0, 0, 1, 0, 0)
             + QStringList{"Not started (0):", "", "Not arrived (1):", "  4", "Disqualified (0):"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        paper.clear();
        printer.printRaceStatistics(c.run, c.group, false);
        EXPECT_EQ(joined(afterHeader(QString::fromLatin1(c.name))), joined(c.expected));
    }
}

TEST_F(StatisticsPrintoutTest, EveryGroupOfARaceWithoutGroupsIsOneEmptyBlock)
{
    openFixture("SI_AS");
    storeRun();
    printer.printRaceStatistics(1, 999, false);
    EXPECT_EQ(joined(afterHeader(QStringLiteral("statistics_no_groups"))),
              joined(QStringList{"Run 1", "Group:", ""} + counters(0, 0, 0, 0, 0)
                     + QStringList{"Not started (0):", "", "Not arrived (0):", "", "Disqualified (0):"}));
}

TEST_F(StatisticsPrintoutTest, ListsRunOnOneLineJoinedByDashes)
{
    openFixture("SI_AS");
    for (uint bib : {12, 7, 105})
        addEvent(bib, 1, Start, START_BIT_FLAG | NP_FLAG, 0);
    printer.printRaceStatistics(1);
    const QStringList lines = afterHeader(QStringLiteral("statistics_list_of_three"));
    EXPECT_TRUE(lines.contains(QStringLiteral(" 12-  7-105"))) << joined(lines);
}

TEST_F(StatisticsPrintoutTest, FullPrintoutShowsFirstAndLastArrivedAndTheFirstPlace)
{
    const QStringList lines = fullPrintout(1, QStringLiteral("statistics_full"));
    const QString text = lines.join(QLatin1Char('|'));
    const int first = lines.indexOf(QStringLiteral("First arrived:"));
    const int last = lines.indexOf(QStringLiteral("Last arrived:"));
    const int place = lines.indexOf(QStringLiteral("First place:"));
    ASSERT_TRUE(first > 0 && last > first && place > last) << text.toStdString();
    // Bib 2 arrived first (10:01:00 after its start at 10:00:10, 50 s), bib
    // 1 last (61 s); the first place goes to bib 1, as 2 is disqualified.
    const QStringList firstBlock = lines.mid(first + 1, last - first - 1);
    const QStringList lastBlock = lines.mid(last + 1, place - last - 1);
    const QStringList placeBlock = lines.mid(place + 1);
    EXPECT_TRUE(firstBlock.value(0).startsWith(QStringLiteral("N 2 "))) << text.toStdString();
    EXPECT_TRUE(lastBlock.value(0).startsWith(QStringLiteral("N 1 "))) << text.toStdString();
    EXPECT_TRUE(placeBlock.value(0).startsWith(QStringLiteral("N 1 "))) << text.toStdString();
    EXPECT_EQ(firstBlock.size(), 7) << "number line, two lines each of start and stop, net time, empty line";
    const auto netLine = [](const QStringList& block) {
        for (const QString& line : block)
            if (line.startsWith(QStringLiteral("   STOP R ")))
                return line.mid(10).trimmed();
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(netLine(firstBlock).toStdString(), "50.00");
    EXPECT_EQ(netLine(lastBlock).toStdString(), "1:01.00");
    EXPECT_EQ(netLine(placeBlock).toStdString(), "1:01.00");
    // The rankings model is left with the printout's choice.
    EXPECT_EQ(race->rankingModel()->rankResultType(), Qiv3Enum::RANK_RUN);
}

TEST_F(StatisticsPrintoutTest, FullPrintoutOfAnEmptyRunHasHeadingsOnly)
{
    const QStringList lines = fullPrintout(7, QStringLiteral("statistics_full_empty"));
    const int first = lines.indexOf(QStringLiteral("First arrived:"));
    ASSERT_GT(first, 1) << joined(lines);
    EXPECT_EQ(joined(lines.mid(first - 2)), joined({"Disqualified (0):", "", "First arrived:", "", "Last arrived:"}));
}

// A finish without a time is the first arrived, and its line or its net
// time cannot be printed: the printout stops with the message and still
// prints the footer.
TEST_F(StatisticsPrintoutTest, AFinishWithoutATimeStopsThePrintoutBeforeTheFooter)
{
    openFixture("SI_AS");
    QStringList messages;
    UI::CoreContext::setInfoMessageSink(
        [&messages](const QString& text, int, const QString& color) { messages << color + QLatin1Char(' ') + text; });
    addEvent(1, 1, Start, START_BIT_FLAG, 0);
    addEvent(1, 1, Stop, STOP_BIT_FLAG, boost::none);
    race->setIsForerunnerEnabled(true);
    printer.printRaceStatistics(1, 0, true);
    UI::CoreContext::setInfoMessageSink({});
    const QStringList lines = bodyLines(QStringLiteral("statistics_failure"));
    ASSERT_EQ(messages.size(), 1) << joined(lines);
    EXPECT_TRUE(messages.at(0).startsWith(QStringLiteral("#d12f2f Error printing statistics: ")))
        << messages.at(0).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("First arrived:"))) << joined(lines);
    EXPECT_FALSE(lines.contains(QStringLiteral("Last arrived:"))) << joined(lines);
    EXPECT_TRUE(race->isForerunnerEnabled());
}

// Forerunners on the course while the race is in forerunner mode: they are
// not counted, the race stays in the mode, and no event of the race file
// changes.
TEST_F(StatisticsPrintoutTest, ForerunnerModeIsLeftAloneAndForerunnersAreNotCounted)
{
    openFixture("SI_AS");
    storeRun();
    addEvent(90, 1, Start, START_BIT_FLAG | FORERUNNER_FLAG, 200);
    addEvent(90, 1, Stop, STOP_BIT_FLAG | FORERUNNER_FLAG, 230);
    addEvent(91, 1, Start, START_BIT_FLAG | FORERUNNER_FLAG, 210);
    race->setIsForerunnerEnabled(true);
    const QString flags = QStringLiteral("SELECT RowIndex, Flag FROM Events ORDER BY RowIndex");
    const std::string before = sqlite3(flags);
    printer.printRaceStatistics(1, 0, true);
    EXPECT_EQ(sqlite3(flags), before);
    EXPECT_TRUE(race->isForerunnerEnabled());
    const QStringList lines = afterHeader(QStringLiteral("statistics_forerunner_mode"));
    EXPECT_EQ(joined(lines.mid(0, 10)), joined(QStringList{"Run 1", ""} + counters(3, 1, 1, 2, 1)));
}

} // namespace statisticsprintout_test

namespace statisticsprintout_timing_test {

using Kx::Qiv3::Test::StoredStop;
using Kx::Qiv3::Test::StopWorkerTest;
namespace Flags = Kx::Qiv3::EventFlags;

// A single-start race as the application opens it, its stop worker taking
// finish impulses from the stop buffer as the event handler leaves them.
class StatisticsWhileAForerunnerRunsTest : public StopWorkerTest
{
};

// Printing the statistics while a forerunner is on the course changes no
// event of the race file, and the forerunner's finish impulse is still
// assigned to its start afterwards.
TEST_F(StatisticsWhileAForerunnerRunsTest, TheForerunnersFinishStillFindsItsStart)
{
    constexpr qint64 Second = 50000;
    open(1);
    storeAthletes({1});
    storeStart(1, 1, ticksAt(10, 0));
    storeStop(1, 1, ticksAt(10, 1));
    race().setIsForerunnerEnabled(true);
    storeStart(50, 1, ticksAt(10, 5), Flags::START_BIT_FLAG | Flags::FORERUNNER_FLAG);
    worker(50, 1);
    const QString flags = QStringLiteral("SELECT RowIndex, BibNumber, Flag FROM Events ORDER BY RowIndex");
    const std::string before = sqlite3(flags);

    paper.clear();
    printer.printRaceStatistics(1, 0, true);

    EXPECT_EQ(sqlite3(flags), before);
    EXPECT_TRUE(race().isForerunnerEnabled());
    const QStringList lines = paper.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("  1 Registered"))) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("  1 Arrived"))) << lines.join(QLatin1Char('|')).toStdString();

    finishImpulse(ticksAt(10, 5, 30));
    takeImpulse();
    const std::vector<StoredStop> stops = storedStops();
    ASSERT_EQ(stops.size(), 2U);
    EXPECT_EQ(stops.back().bib, 50);
    EXPECT_EQ(stops.back().run, 1);
    const boost::optional<qint64> net = netTime(50, 1);
    ASSERT_TRUE(net) << "the finish found no start";
    EXPECT_EQ(*net / Second, 30);
}

} // namespace statisticsprintout_timing_test

// The events printouts read off the paper: the events list with its run
// line, reduced override and total, the numbers list with athletes' and
// groups' names, and the event lines of a time window printed from the
// thread pool.
#include "listprintoutsfixture.h"

#include "events/eventslistsproxymodel.h"

#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace eventsprintouts_test {

using namespace listprintouts_fixture;
using namespace Kx::Qiv3::EventFlags;

class EventsPrintoutsTest : public ListPrintoutsTest
{
protected:
    // The page's list: the race's events of a run (0: all), in list order.
    std::unique_ptr<UI::EventsListsProxyModel> eventsList(uint run)
    {
        auto proxy = std::make_unique<UI::EventsListsProxyModel>();
        proxy->setSource(race->eventsModel());
        proxy->setSortRoleName("RowIndex");
        proxy->componentComplete();
        proxy->setSortOrder(Qt::AscendingOrder);
        if (run != 0)
            proxy->setRun(run);
        return proxy;
    }

    // The lines each event prints on its own, in a printout of that
    // reduction.
    QStringList eventLinesOf(const QVector<EventPtr>& events, bool reduced)
    {
        const bool before = printer.isReducedPrintout();
        printer.setIsReducedPrintout(reduced);
        paper.clear();
        for (const EventPtr& event : events)
            printer.printEventLine(event, boost::none, 1);
        printer.setIsReducedPrintout(before);
        const QStringList lines = rightTrimmed(paper.lines());
        paper.clear();
        return lines;
    }
};

TEST_F(EventsPrintoutsTest, EventsListPrintsTheLineOfEachRowBetweenTitleAndTotal)
{
    openFixture("SI_AS");
    const EventPtr start1 = addEvent(7, 1, Start, START_BIT_FLAG, 0);
    const EventPtr stop1 = addEvent(7, 1, Stop, STOP_BIT_FLAG, 65);
    const EventPtr start2 = addEvent(7, 2, Start, START_BIT_FLAG, 300);
    const EventPtr stop2 = addEvent(7, 2, Stop, STOP_BIT_FLAG, 371);
    // Listed lines are printed even with the times of day off.
    printer.setIsPrintCrono(false);
    const struct
    {
        const char* name;
        uint listRun;
        int runArgument;
        bool reduced;
        QVector<EventPtr> rows;
        QStringList head;
    } cases[] = {
        {"events_all_runs", 0, 0, false, {start1, stop1, start2, stop2}, {"***Events***", ""}},
        {"events_run2_reduced", 2, 2, true, {start2, stop2}, {"***Events***", "", "Run 2"}},
        {"events_empty", 9, 9, false, {}, {"***Events***", "", "Run 9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = eventLinesOf(c.rows, c.reduced);
        ASSERT_EQ(lines.size() >= c.rows.size(), true);
        auto list = eventsList(c.listRun);
        printer.printEvents(list.get(), QStringLiteral("Events"), c.reduced, c.runArgument);
        const QStringList expected = QStringList(c.head) << lines << QString()
                                                         << QStringLiteral("Total: %1").arg(c.rows.size());
        EXPECT_EQ(joined(bodyLines(QString::fromLatin1(c.name))), joined(expected));
        EXPECT_FALSE(printer.isReducedPrintout()) << "the option is left as it was";
        paper.clear();
    }
}

// Event lines that timing threads print while a list prints wait for its
// end: none falls between its title and its total, and each comes whole.
TEST_F(EventsPrintoutsTest, LinesOfOtherThreadsWaitForTheWholeList)
{
    openFixture("SI_AS");
    for (uint i = 0; i < 300; ++i)
        addEvent(100 + i % 50, 1, Stop, STOP_BIT_FLAG, i);
    const EventPtr foreign = addEvent(999, 2, Stop, STOP_BIT_FLAG, 400);
    auto list = eventsList(1);
    paper.clear();
    std::atomic<bool> listing{true};
    std::atomic<int> printedMeanwhile{0};
    std::thread timing([&] {
        while (listing.load()) {
            printer.printEventLine(foreign, boost::none, 1);
            ++printedMeanwhile;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // The list starts while the other thread prints (on a loaded machine
    // it may not have had its first turn yet).
    while (printedMeanwhile.load() == 0)
        std::this_thread::yield();
    printer.printEvents(list.get(), QStringLiteral("Events"), false, 1);
    listing = false;
    timing.join();
    paper.save(QStringLiteral("events_with_other_threads"));
    const QStringList lines = paper.lines();
    const int title = lines.indexOf(QStringLiteral("***Events***"));
    const int total = lines.indexOf(QStringLiteral("Total: 300"));
    ASSERT_TRUE(title >= 0 && total > title) << joined(lines);
    for (int i = title; i <= total; ++i)
        EXPECT_FALSE(lines.at(i).contains(QStringLiteral("999"))) << "line " << i << ": " << lines.at(i).toStdString();
    EXPECT_GT(printedMeanwhile.load(), 0);
}

TEST_F(EventsPrintoutsTest, NumbersListNamesAthletesAndTheGroupsOfAGroupStart)
{
    openFixture("GS_MA");
    Kx::Qiv3::Test::storeGroupRanges(*race, {{1, 0, 1, 5}, {1, 1, 6, 9}, {1, 2, 10, 20}});
    storeAthlete(7, QStringLiteral("Vale"), QStringLiteral("Ann"));
    storeAthlete(8, QStringLiteral("Castelnuovo Berardenga"), QStringLiteral("Maria"));
    addEvent(3, 1, Start, START_BIT_FLAG | NP_FLAG, 0);
    addEvent(7, 1, Stop, STOP_BIT_FLAG | NA_FLAG, 10);
    addEvent(8, 2, Stop, STOP_BIT_FLAG | NA_FLAG, 20);
    // A start marked not started of an athlete is an athlete's row on a
    // lap channel only: a lap is never a group.
    addEvent(9, 1, 1, LAP_BIT_FLAG | NP_FLAG, 30);
    auto list = eventsList(0);
    printer.printEventsNumbers(list.get(), QStringLiteral("Not arrived"), 0);
    EXPECT_EQ(joined(bodyLines(QStringLiteral("numbers_group_start"))),
              joined({"***Not arrived***", "", "Run All", "Gr  3 Group 3", "    7 VALE Ann", "    8 CASTELNUOVO BERA.",
                      "    9", "", "Total: 4"}));
}

TEST_F(EventsPrintoutsTest, NumbersListOfARunInASingleStartNamesEveryRowByItsAthlete)
{
    openFixture("SI_AS");
    storeAthlete(3, QStringLiteral("Rossi"), QStringLiteral("Li"));
    addEvent(3, 2, Start, START_BIT_FLAG | NP_FLAG, 0);
    auto list = eventsList(2);
    printer.printEventsNumbers(list.get(), QStringLiteral("Not started"), 2);
    EXPECT_EQ(joined(bodyLines(QStringLiteral("numbers_single_start"))),
              joined({"***Not started***", "", "Run 2", "    3 ROSSI Li", "", "Total: 1"}));
}

TEST_F(EventsPrintoutsTest, TimeWindowPrintsTheLastEventsWhoseTimeLiesInsideFromThePool)
{
    openFixture("SI_AS");
    // Bibs 101 to 110 at 10:00:00 to 10:00:09.
    for (uint i = 0; i < 10; ++i)
        addEvent(101 + i, 1, Stop, STOP_BIT_FLAG, i);
    const QString day = QStringLiteral("01/01/1970");
    const struct
    {
        int count;
        const char* from;
        const char* to;
        QVector<uint> printed;
    } cases[] = {
        {3, "09:00:00.0000", "11:00:00.0000", {108, 109, 110}},
        {0, "09:00:00.0000", "11:00:00.0000", {101, 102, 103, 104, 105, 106, 107, 108, 109, 110}},
        {12, "09:00:00.0000", "11:00:00.0000", {101, 102, 103, 104, 105, 106, 107, 108, 109, 110}},
        // Both ends belong to the window.
        {0, "10:00:04.0000", "10:00:06.0000", {105, 106, 107}},
        {5, "10:00:00.0000", "10:00:06.0000", {106, 107}},
        {0, "", "11:00:00.0000", {}},
        {0, "10:00:00.0000", "", {}},
        {0, "ten", "11:00:00.0000", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.from << " " << c.to);
        paper.clear();
        printer.printLastEventsWithTimeLimits(c.count, QString::fromLatin1(c.from), day, QString::fromLatin1(c.to),
                                              day);
        QThreadPool::globalInstance()->waitForDone();
        const QString text = paper.text();
        QVector<uint> printed;
        for (uint bib = 101; bib <= 110; ++bib)
            if (text.contains(QString::number(bib)))
                printed.append(bib);
        EXPECT_EQ(printed, c.printed) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Total"))) << "no title, total or footer";
    }
    paper.save(QStringLiteral("events_time_window"));
}

} // namespace eventsprintouts_test

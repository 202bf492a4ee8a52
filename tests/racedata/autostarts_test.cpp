// Planned starts of a starting list: a run filled with interval starts, and
// planned starts moved by a duration, as the starting-list page asks for
// them.
#include "groupsfixture.h"
#include "startinglistsfixture.h"

#include "core/corecontext.h"
#include "paperrecorder.h"
#include "printer/printer.h"
#include "race/runningrace.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <climits>

namespace Kx::Qiv3::Test {
namespace {

// Runs a starting list's two bulk operations, filling a run with starts at an interval and
// shifting planned starts by a duration, and checks the outcome in the race file as well as in the
// list. The tests store entries, open the list model on them, call insertAutoStart or
// addTimeAutoStart, then compare the rows read back by SQL with what the model shows. The fixture
// gathers two kinds of refusal separately: arguments turned down at once arrive as information
// messages, entries that could not be written arrive as printed lines. Cases of one test share a
// race file, so where a case changes entries the loop first empties StartingLists.
QDateTime at(int hour, int minute, int second = 0)
{
    // The date is the same day as the "15/06/2024" the fills are given, so a result can be
    // compared with at() directly.
    return QDateTime(QDate(2024, 6, 15), QTime(hour, minute, second));
}

// A race whose starting list the test fills, with a printer for the
// refusals and the information bar's messages kept.
class AutoStarts : public StartingListsRaceTest
{
protected:
    // The base fixture is set up first because running is used right after it. Both outputs must
    // be connected before a test acts, or its refusals would not be recorded.
    void SetUp() override
    {
        StartingListsRaceTest::SetUp();
        running->setOutputs(&printer, nullptr);
        UI::CoreContext::setInfoMessageSink(
            [this](const QString& text, int, const QString&) { infoMessages << text; });
    }

    // Runs in the reverse order of SetUp. The sink captures this and running points to the printer
    // member, so both are detached before the base fixture is taken down and the members are
    // destroyed.
    void TearDown() override
    {
        UI::CoreContext::setInfoMessageSink({});
        running->setOutputs(nullptr, nullptr);
        StartingListsRaceTest::TearDown();
    }

    // The receipt's lines.
    std::string printed() const { return paper.lines().join(QLatin1Char('|')).toStdString(); }

    // The stored entries with their planned start.
    std::string plannedEntries() const
    {
        // The columns of an entry are joined by a bar, the entries by a space, and a missing value
        // reads NULL: bib 99 in run 1 at index 4 without a plan gives "99|1|4|NULL". The expected
        // texts are in order of run, then row index.
        return storedEntries(QStringLiteral("BibNumber, Run, RowIndex, StartTime"));
    }

    // The stored entries refuse changes of the bib from now on.
    static void refuseUpdatesOf(qint64 bib)
    {
        // ABORT undoes only the statement that failed, so entries updated by earlier statements
        // keep their new values. The trigger belongs to the race file and stays active until it is
        // dropped.
        exec(QStringLiteral("CREATE TRIGGER refuseBib BEFORE UPDATE ON StartingLists WHEN NEW.BibNumber = %1 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(bib));
    }

    // Must be declared before paper, which is constructed with a reference to it.
    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
    QStringList infoMessages;
};

// Every fill starts from bib 99 at row index 4 of run 1 and bib 98 at row
// index 9 of run 2.
TEST_F(AutoStarts, IntervalFillAppendsPlannedEntriesAfterTheRunsHighestIndex)
{
    // A from above to counts downwards, while increment stays positive in both directions. The
    // interval is in seconds; an invalid QVariant means none, and empty texts mean no start time
    // or date.
    struct Case
    {
        const char* name;
        int from, to, run, increment;
        QVariant interval;
        QString startTime, startDate;
        std::string stored;
        std::string listed;
    };
    const QString ten = QStringLiteral("10:00:00");
    const QString day = QStringLiteral("15/06/2024");
    // In the first case bibs 1, 3 and 5 start 0, 30 and 60 seconds after 10:00 at indexes 5 to 7.
    // With 6 as the end, the step after 5 gives 7, so the fill ends at 5. In the last case
    // 2147483646 plus 4 does not fit an int, so the end has to be noticed without the sum wrapping
    // round to a low bib.
    const Case cases[] = {
        {"upwards by 2, 30 s apart", 1, 5, 1, 2, 30, ten, day,
         "99|1|4|NULL 1|1|5|2024-06-15T10:00:00.000 3|1|6|2024-06-15T10:00:30.000 "
         "5|1|7|2024-06-15T10:01:00.000 98|2|9|NULL",
         "99,98,1,3,5"},
        {"downwards without times", 5, 1, 1, 2, QVariant(), QString(), QString(),
         "99|1|4|NULL 5|1|5|NULL 3|1|6|NULL 1|1|7|NULL 98|2|9|NULL", "99,98,5,3,1"},
        {"the step passes over the end", 1, 6, 1, 2, QVariant(), QString(), QString(),
         "99|1|4|NULL 1|1|5|NULL 3|1|6|NULL 5|1|7|NULL 98|2|9|NULL", "99,98,1,3,5"},
        {"a time without a date plans nothing", 1, 2, 1, 1, 30, ten, QString(),
         "99|1|4|NULL 1|1|5|NULL 2|1|6|NULL 98|2|9|NULL", "99,98,1,2"},
        {"a date without a time plans nothing", 1, 2, 1, 1, 30, QString(), day,
         "99|1|4|NULL 1|1|5|NULL 2|1|6|NULL 98|2|9|NULL", "99,98,1,2"},
        {"no interval: the same start for all", 1, 3, 1, 1, QVariant(), ten, day,
         "99|1|4|NULL 1|1|5|2024-06-15T10:00:00.000 2|1|6|2024-06-15T10:00:00.000 "
         "3|1|7|2024-06-15T10:00:00.000 98|2|9|NULL",
         "99,98,1,2,3"},
        {"downwards, a minute apart, past midnight", 3, 1, 2, 1, 60, QStringLiteral("23:59:00"), day,
         "99|1|4|NULL 98|2|9|NULL 3|2|10|2024-06-15T23:59:00.000 2|2|11|2024-06-16T00:00:00.000 "
         "1|2|12|2024-06-16T00:01:00.000",
         "99,98,3,2,1"},
        {"a run without entries starts at index 1", 7, 8, 3, 1, QVariant(), QString(), QString(),
         "99|1|4|NULL 98|2|9|NULL 7|3|1|NULL 8|3|2|NULL", "99,98,7,8"},
        {"one bib", 4, 4, 1, 5, QVariant(), QString(), QString(), "99|1|4|NULL 4|1|5|NULL 98|2|9|NULL",
         "99,98,4"},
        {"the largest bib ends the range", INT_MAX - 1, INT_MAX, 1, 4, QVariant(), QString(), QString(),
         "99|1|4|NULL 2147483646|1|5|NULL 98|2|9|NULL", "99,98,2147483646"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM StartingLists"));
        storeEntry({99, 1, 4});
        // Run 2 holds the higher index, which shows that the next index comes from the chosen run
        // alone: a fill of run 1 goes on at 5, not at 10.
        storeEntry({98, 2, 9});
        StartingListsListModelEx& list = openAll();

        EXPECT_TRUE(list.insertAutoStart(c.from, c.to, c.run, c.increment, c.interval, c.startTime, c.startDate));
        EXPECT_EQ(plannedEntries(), c.stored);
        EXPECT_EQ(bibs(list), c.listed) << "the new entries are listed after the others";
    }
    // The paper is not cleared between the cases, so this one check covers them all.
    EXPECT_EQ(printed(), "");
}

// The planned start keeps its wall-clock reading in the list as stored.
TEST_F(AutoStarts, IntervalFillShowsThePlannedStartsInTheList)
{
    // No entry is stored beforehand, so the two new ones are rows 0 and 1. Their starts are 90
    // seconds apart: 09:30:15 and 09:31:45.
    StartingListsListModelEx& list = openAll();
    ASSERT_TRUE(list.insertAutoStart(1, 2, 1, 1, 90, QStringLiteral("09:30:15"), QStringLiteral("15/06/2024")));
    const int startTime = StartingListsListModelEx::roleOf("StartTime");
    EXPECT_EQ(list.data(list.index(0), startTime).toDateTime(), at(9, 30, 15));
    EXPECT_EQ(list.data(list.index(1), startTime).toDateTime(), at(9, 31, 45));
    // The same plan seen from the side that looks for the next start: it yields bib 1, the earlier
    // of the two.
    const EntryPtr nextStart = openNext(1u).getNextAutoStart();
    ASSERT_TRUE(nextStart);
    EXPECT_EQ(nextStart->BibNumber_(), 1);
    EXPECT_EQ(nextStart->StartTime_(), at(9, 30, 15));
}

// A step of 0 or less never reaches the end of the range: refused at once,
// with a message, before anything is stored.
TEST_F(AutoStarts, IntervalFillRefusesAnIncrementBelowOne)
{
    storeEntry({99, 1, 4});
    StartingListsListModelEx& list = openAll();
    // Both directions are tried. The range from 1 to 1 would be complete after one entry, yet a
    // step of 0 is refused there too. INT_MIN has no positive counterpart in an int, so it cannot
    // simply be negated.
    const struct
    {
        int from, to, increment;
    } cases[] = {{1, 5, 0}, {5, 1, 0}, {1, 5, -1}, {5, 1, -2}, {1, 1, 0}, {1, 5, INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " by " << c.increment);
        // Emptied for each case, so that the comparison below proves exactly one message per call.
        infoMessages.clear();
        EXPECT_FALSE(list.insertAutoStart(c.from, c.to, 1, c.increment, 30, QStringLiteral("10:00:00"),
                                          QStringLiteral("15/06/2024")));
        EXPECT_EQ(infoMessages, QStringList{QStringLiteral("The increment must be at least 1")});
        EXPECT_EQ(plannedEntries(), "99|1|4|NULL");
        EXPECT_EQ(bibs(list), "99");
    }
    EXPECT_EQ(printed(), "") << "nothing was refused by the race file";
}

// The race file holds a bib once per run: a fill over a bib the run has
// already stops there.
TEST_F(AutoStarts, IntervalFillStopsAtTheEntryTheRaceFileRefuses)
{
    storeEntry({3, 1, 1});
    StartingListsListModelEx& list = openAll();
    // The fill takes indexes 2 and 3 for bibs 1 and 2, then meets bib 3. It returns false although
    // two entries were stored, and bibs 4 and 5 are not added.
    EXPECT_FALSE(list.insertAutoStart(1, 5, 1, 1, 10, QStringLiteral("10:00:00"), QStringLiteral("15/06/2024")));
    EXPECT_EQ(plannedEntries(), "3|1|1|NULL 1|1|2|2024-06-15T10:00:00.000 2|1|3|2024-06-15T10:00:10.000")
        << "the entries before it stay";
    EXPECT_EQ(bibs(list), "3,1,2");
    EXPECT_EQ(printed(), "Error to add N.3");
}

// Run 1: bibs 1, 2, 3 and 12 planned at 10:00, 10:01, 10:02 and 10:03, bib
// 4 without plan; run 2: bib 1 at 10:00.
TEST_F(AutoStarts, ShiftMovesThePlannedStartsOfTheChosenEntries)
{
    // An invalid from or to leaves that end of the bib range open. addTime is a duration as hours,
    // minutes and seconds; addDate is a number of days and may be negative. Either may be empty if
    // the other is given.
    struct Case
    {
        const char* name;
        QVariant from, to;
        int run;
        QString addTime, addDate;
        std::string stored;
    };
    // Bibs are compared as numbers: up to bib 10 takes in 2 and 3, which would sort after "10" as
    // text, and leaves out 12. In the last case 10:03 plus 13:57 is 24:00, which has to become
    // 00:00 of the next day.
    const Case cases[] = {
        {"a day later", QVariant(), QVariant(), 1, QString(), QStringLiteral("1"),
         "1|1|2024-06-16T10:00:00.000 2|1|2024-06-16T10:01:00.000 3|1|2024-06-16T10:02:00.000 4|1|NULL "
         "12|1|2024-06-16T10:03:00.000 1|2|2024-06-15T10:00:00.000"},
        {"five minutes later", QVariant(), QVariant(), 1, QStringLiteral("00:05:00"), QString(),
         "1|1|2024-06-15T10:05:00.000 2|1|2024-06-15T10:06:00.000 3|1|2024-06-15T10:07:00.000 4|1|NULL "
         "12|1|2024-06-15T10:08:00.000 1|2|2024-06-15T10:00:00.000"},
        {"a day earlier and five minutes later", QVariant(), QVariant(), 1, QStringLiteral("00:05:00"),
         QStringLiteral("-1"),
         "1|1|2024-06-14T10:05:00.000 2|1|2024-06-14T10:06:00.000 3|1|2024-06-14T10:07:00.000 4|1|NULL "
         "12|1|2024-06-14T10:08:00.000 1|2|2024-06-15T10:00:00.000"},
        {"0 days adds the time only", QVariant(), QVariant(), 1, QStringLiteral("00:00:30"), QStringLiteral("0"),
         "1|1|2024-06-15T10:00:30.000 2|1|2024-06-15T10:01:30.000 3|1|2024-06-15T10:02:30.000 4|1|NULL "
         "12|1|2024-06-15T10:03:30.000 1|2|2024-06-15T10:00:00.000"},
        {"up to bib 10", QVariant(), 10, 1, QStringLiteral("00:05:00"), QString(),
         "1|1|2024-06-15T10:05:00.000 2|1|2024-06-15T10:06:00.000 3|1|2024-06-15T10:07:00.000 4|1|NULL "
         "12|1|2024-06-15T10:03:00.000 1|2|2024-06-15T10:00:00.000"},
        {"from bib 2 to bib 3", 2, 3, 1, QStringLiteral("00:05:00"), QString(),
         "1|1|2024-06-15T10:00:00.000 2|1|2024-06-15T10:06:00.000 3|1|2024-06-15T10:07:00.000 4|1|NULL "
         "12|1|2024-06-15T10:03:00.000 1|2|2024-06-15T10:00:00.000"},
        {"the other run", QVariant(), QVariant(), 2, QStringLiteral("01:00:00"), QString(),
         "1|1|2024-06-15T10:00:00.000 2|1|2024-06-15T10:01:00.000 3|1|2024-06-15T10:02:00.000 4|1|NULL "
         "12|1|2024-06-15T10:03:00.000 1|2|2024-06-15T11:00:00.000"},
        {"to midnight", 12, 12, 1, QStringLiteral("13:57:00"), QString(),
         "1|1|2024-06-15T10:00:00.000 2|1|2024-06-15T10:01:00.000 3|1|2024-06-15T10:02:00.000 4|1|NULL "
         "12|1|2024-06-16T00:00:00.000 1|2|2024-06-15T10:00:00.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM StartingLists"));
        storeEntry({1, 1, 1, boost::none, boost::none, at(10, 0)});
        storeEntry({2, 1, 2, boost::none, boost::none, at(10, 1)});
        storeEntry({3, 1, 3, boost::none, boost::none, at(10, 2)});
        // An entry without a plan inside the chosen range is passed over: it stays NULL and the
        // call still returns true.
        storeEntry({4, 1, 4});
        storeEntry({12, 1, 5, boost::none, boost::none, at(10, 3)});
        // The same bib in another run, to show that a shift of run 1 leaves it alone.
        storeEntry({1, 2, 1, boost::none, boost::none, at(10, 0)});
        StartingListsListModelEx& list = openAll();

        EXPECT_TRUE(list.addTimeAutoStart(c.from, c.to, c.run, QVariant(), c.addTime, c.addDate));
        EXPECT_EQ(storedEntries(QStringLiteral("BibNumber, Run, StartTime")), c.stored);
        // The list shows what is stored.
        QStringList shown;
        // Written in the format of the stored text, so that one expected value serves for the race
        // file and the model.
        for (int row = 0; row < list.rowCount(); ++row) {
            const QDateTime start = list.data(list.index(row), StartingListsListModelEx::roleOf("StartTime")).toDateTime();
            shown << QStringLiteral("%1|%2|%3")
                         .arg(list.data(list.index(row), StartingListsListModelEx::roleOf("BibNumber")).toString(),
                              list.data(list.index(row), StartingListsListModelEx::roleOf("Run")).toString(),
                              start.isValid() ? start.toString(Qt::ISODateWithMs) : QStringLiteral("NULL"));
        }
        EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), c.stored);
    }
    EXPECT_EQ(printed(), "");
}

// Group 1 holds bibs 1 and 2, group 2 bib 3 and bib 12; bib 4 is in no
// group.
TEST_F(AutoStarts, ShiftMovesThePlannedStartsOfAGroup)
{
    // The last two numbers of a range are its first and last bib. Group 2 is made of two separate
    // ranges, so a shift has to consider both.
    storeGroupRanges(*running, {{1, 0, 1, 2}, {1, 1, 3, 3}, {1, 1, 12, 12}});
    // Group 0 and the unknown group 3 choose nobody, whereas an invalid QVariant means no
    // restriction by group and also moves bib 4.
    const struct
    {
        QVariant group;
        std::string moved;
    } cases[] = {{1, "1 2"}, {2, "3 12"}, {3, ""}, {0, ""}, {QVariant(), "1 2 3 4 12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group.toString().toStdString());
        exec(QStringLiteral("DELETE FROM StartingLists"));
        for (const qint64 bib : {1, 2, 3, 4, 12})
            storeEntry({bib, 1, bib, boost::none, boost::none, at(10, 0)});
        StartingListsListModelEx& list = openAll();

        // Returns true even if the group chooses no entry. All entries start at 10:00, so those
        // moved are exactly the ones that read 10:01 afterwards.
        EXPECT_TRUE(list.addTimeAutoStart(QVariant(), QVariant(), 1, c.group, QStringLiteral("00:01:00"), QString()));
        QSqlQuery query = exec(QStringLiteral("SELECT BibNumber FROM StartingLists WHERE StartTime LIKE '%10:01%' "
                                              "ORDER BY RowIndex"));
        QStringList movedBibs;
        while (query.next())
            movedBibs << query.value(0).toString();
        EXPECT_EQ(movedBibs.join(QLatin1Char(' ')).toStdString(), c.moved);
    }
}

// A shift goes entry by entry and stops at the first it cannot move: it prints that bib and
// returns false, while entries moved before it keep their new start.
TEST_F(AutoStarts, ShiftPrintsTheEntryItCannotMove)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        QVariant from;
        QString addTime, addDate;
        bool result;
        std::string stored;
        std::string printed;
    };
    const std::string unmoved = "1|2024-06-15T10:00:00.000 2|2024-06-15T10:01:00.000 5|NULL";
    // A duration that does not parse fails like an empty one, at bib 1, the first entry with a
    // plan. From bib 3 on there is only bib 5, which has no plan, so even an empty duration
    // succeeds. In the refused case bib 1 moves to 10:01 and bib 2 stays at its own 10:01, hence
    // the two equal times.
    const Case cases[] = {
        {"nothing to add", [] {}, QVariant(), QString(), QString(), false, unmoved, "Error to update N.1"},
        {"a time that does not parse", [] {}, QVariant(), QStringLiteral("1x:00"), QString(), false, unmoved,
         "Error to update N.1"},
        {"nothing to add, nothing chosen", [] {}, 3, QString(), QString(), true, unmoved, ""},
        {"the race file refuses the second", [] { refuseUpdatesOf(2); }, QVariant(), QStringLiteral("00:01:00"),
         QString(), false, "1|2024-06-15T10:01:00.000 2|2024-06-15T10:01:00.000 5|NULL", "Error to update N.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropped before the entries are stored again, so that a refusal arranged by one case
        // cannot reach into another.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS refuseBib"));
        exec(QStringLiteral("DELETE FROM StartingLists"));
        storeEntry({1, 1, 1, boost::none, boost::none, at(10, 0)});
        storeEntry({2, 1, 2, boost::none, boost::none, at(10, 1)});
        storeEntry({5, 1, 3});
        c.arrange();
        // Unlike the tests above, these cases expect printed lines, so the paper starts empty for
        // each.
        paper.clear();
        StartingListsListModelEx& list = openAll();

        EXPECT_EQ(list.addTimeAutoStart(c.from, QVariant(), 1, QVariant(), c.addTime, c.addDate), c.result);
        EXPECT_EQ(storedEntries(QStringLiteral("BibNumber, StartTime")), c.stored);
        EXPECT_EQ(printed(), c.printed);
    }
}

} // namespace
} // namespace Kx::Qiv3::Test

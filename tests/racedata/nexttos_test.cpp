// The next-to lists of a race: the bibs expected at each lap channel and at
// the finish, computed from the events of the race file by the lists' job,
// the order inside a list, the finish-list lookups and the filter proxy.
#include "nexttosfixture.h"
#include "groupsfixture.h"

#include "racedata/nexttolistsproxymodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using namespace EventFlags;
using UI::NextTosListModelEx;

constexpr qint64 Stop = NextTosListModelEx::StopChannel;

struct Passage
{
    qint64 bib;
    qint64 channel;
    qint64 ticks;
    qint64 extraFlags = 0;
    qint64 run = 1;
};

// The events of a race and the lists they give.
struct ListsCase
{
    const char* name;
    std::vector<Passage> passages;
    std::string lists;
};

class NextTos : public NextTosRaceTest
{
protected:
    // Each case from an empty list and its own events.
    void expectListsOf(const std::vector<ListsCase>& cases)
    {
        for (const ListsCase& c : cases) {
            startAfresh();
            storePassages(c.passages);
            ASSERT_TRUE(recompute()) << c.name;
            EXPECT_EQ(lists(), c.lists) << c.name;
        }
    }

    // No events, no lists. (An event's next-to rows go with it.)
    void startAfresh()
    {
        closeLists();
        exec(QStringLiteral("DELETE FROM Events"));
        exec(QStringLiteral("DELETE FROM NextTos"));
        openLists();
    }

    QString keysOfStoredRows() const
    {
        QSqlQuery query = exec(QStringLiteral("SELECT group_concat(idNextTo) FROM (SELECT idNextTo FROM NextTos "
                                              "ORDER BY idNextTo)"));
        return query.next() ? query.value(0).toString() : QString();
    }

    void storePassages(const std::vector<Passage>& passages) const
    {
        for (const Passage& p : passages)
            storePassage(p.bib, p.run, p.channel, p.ticks, p.extraFlags);
    }
};

// Each case starts from an empty list and the events given; run 1 is timed.
TEST_F(NextTos, ExpectedBibsOfAnIndividualRace)
{
    const std::vector<ListsCase> cases = {
        {"no events", {}, ""},
        {"two starts", {{5, 0, 100}, {7, 0, 200}}, "1:5,7 65535:5,7"},
        {"ordered by start time, not bib", {{7, 0, 100}, {5, 0, 200}}, "1:7,5 65535:7,5"},
        {"same start time: by bib", {{7, 0, 100}, {5, 0, 100}}, "1:5,7 65535:5,7"},
        {"a lap passed", {{5, 0, 100}, {7, 0, 200}, {5, 1, 300}}, "1:7 2:5 65535:5,7"},
        {"lap lists follow the lap times", {{5, 0, 100}, {7, 0, 200}, {7, 1, 300}, {5, 1, 400}}, "2:7,5 65535:5,7"},
        {"finished", {{5, 0, 100}, {7, 0, 200}, {5, Stop, 900}}, "1:7 65535:7"},
        {"did not finish", {{5, 0, 100}, {7, 0, 200}, {7, Stop, 900, NA_FLAG}}, "1:5 65535:5"},
        {"lap 1 skipped", {{5, 0, 100}, {7, 0, 200}, {7, 2, 400}}, "1:5 3:7 65535:5,7"},
        {"annulled lap counts as not passed", {{5, 0, 100}, {5, 1, 300, ANN_FLAG}}, "1:5 65535:5"},
        {"annulled start", {{5, 0, 100}, {7, 0, 200, ANN_FLAG}}, "1:5 65535:5"},
        {"not started", {{5, 0, 100}, {7, 0, 200, NP_FLAG}}, "1:5 65535:5"},
        {"another run", {{5, 0, 100}, {7, 0, 200, 0, 2}}, "1:5 65535:5"},
        {"forerunner outside forerunner mode", {{5, 0, 100}, {9, 0, 50, FORERUNNER_FLAG}}, "1:5 65535:5"},
        {"start without bib", {{0, 0, 100}, {5, 0, 200}}, "1:5 65535:5"},
    };
    expectListsOf(cases);
}

// A group start stands for every bib of the group's ranges.
TEST_F(NextTos, ExpectedBibsOfAGroupRace)
{
    reopenAs(QStringLiteral("GS_MA"));
    running->setIsGroupMode(true);
    storeGroupRanges(*running, {{1, 0, 1, 3}, {1, 1, 4, 5}});
    const std::vector<ListsCase> cases = {
        {"first group started", {{1, 0, 100}}, "1:1,2,3 65535:1,2,3"},
        {"both groups, one bib finished", {{1, 0, 100}, {2, 0, 200}, {2, Stop, 900}}, "1:1,3,4,5 65535:1,3,4,5"},
        {"a lap of a group's bib", {{1, 0, 100}, {3, 1, 300}}, "1:1,2 2:3 65535:1,2,3"},
        {"annulled group start", {{1, 0, 100, ANN_FLAG}, {2, 0, 200}}, "1:4,5 65535:4,5"},
    };
    expectListsOf(cases);
}

// A race file holds the lists of each of its races: another race's rows are
// neither taken for this race's lists nor changed by their passes.
TEST_F(NextTos, AnotherRaceOfTheFileKeepsItsListsApart)
{
    const auto rowsOf = [this](const QVariant& idRace) {
        QSqlQuery query = exec(QStringLiteral("SELECT LogicalChannel, RowIndex, BibNumber, Flag FROM NextTos "
                                              "WHERE idRace = ? ORDER BY LogicalChannel, RowIndex"),
                               {idRace});
        QStringList rows;
        while (query.next())
            rows << QStringLiteral("%1/%2/%3/%4").arg(query.value(0).toString(), query.value(1).toString(),
                                                      query.value(2).toString(), query.value(3).toString());
        return rows.join(QLatin1Char(' ')).toStdString();
    };
    storePassages({{1, 0, 100}, {2, 0, 200}, {3, 0, 300}});
    ASSERT_TRUE(recompute());
    const QVariant firstRace = race->idRace();
    const std::string firstRaceRows = rowsOf(firstRace);
    ASSERT_EQ(lists(), "1:1,2,3 65535:1,2,3");

    reopenAs(QStringLiteral("SI_AS"));
    EXPECT_EQ(lists(), "");
    // The first athlete starts at the same time as in the first race.
    storePassages({{1, 0, 100}});
    ASSERT_TRUE(recompute());

    EXPECT_EQ(lists(), "1:1 65535:1");
    EXPECT_EQ(rowsOf(race->idRace()), "1/0/1/0 65535/0/1/0");
    EXPECT_EQ(rowsOf(firstRace), firstRaceRows);
}

// A row whose bib passed stays, marked; only the changed kinds of list are
// announced at the end of a pass; a corrected start replaces its rows.
TEST_F(NextTos, ListsFollowTheRaceAsItGoes)
{
    QSignalSpy completed(nextTos.get(), &NextTosListModelEx::isNextToCompletedChanged);
    QSignalSpy lap(nextTos.get(), &NextTosListModelEx::isNextToLapChanged);
    QSignalSpy stop(nextTos.get(), &NextTosListModelEx::isNextToStopChanged);
    storePassages({{5, 0, 100}, {7, 0, 200}});
    ASSERT_TRUE(recompute());
    EXPECT_EQ(lists(), "1:5,7 65535:5,7");
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(stop.count(), 1);

    storePassage(5, 1, 1, 300);
    ASSERT_TRUE(recompute());
    EXPECT_EQ(lists(), "1:5*,7 2:5 65535:5,7");
    EXPECT_EQ(lap.count(), 2);
    EXPECT_EQ(stop.count(), 1) << "the finish list did not change";

    // Nothing changed: no write, no announcement; nor after the lists are
    // opened again on the rows of the race file.
    const std::string stored = storedRows();
    const QString keys = keysOfStoredRows();
    ASSERT_TRUE(recompute());
    EXPECT_EQ(storedRows(), stored);
    EXPECT_EQ(completed.count(), 2);
    closeLists();
    openLists();
    ASSERT_TRUE(recompute());
    EXPECT_EQ(keysOfStoredRows(), keys);
    EXPECT_EQ(lists(), "1:5*,7 2:5 65535:5,7");
    QSignalSpy completedAfterReopening(nextTos.get(), &NextTosListModelEx::isNextToCompletedChanged);
    QSignalSpy lapAfterReopening(nextTos.get(), &NextTosListModelEx::isNextToLapChanged);
    QSignalSpy stopAfterReopening(nextTos.get(), &NextTosListModelEx::isNextToStopChanged);

    storePassage(5, 1, Stop, 900);
    ASSERT_TRUE(recompute());
    EXPECT_EQ(lists(), "1:5*,7 2:5* 65535:5*,7");
    EXPECT_EQ(completedAfterReopening.count(), 1);
    EXPECT_EQ(lapAfterReopening.count(), 1);
    EXPECT_EQ(stopAfterReopening.count(), 1);

    // Bib 7's start corrected to before bib 5's.
    const QString oldKey =
        scalar(QStringLiteral("SELECT idNextTo FROM NextTos WHERE BibNumber = 7 AND LogicalChannel = 1")).toString();
    exec(QStringLiteral("UPDATE Events SET Ticks = 50 WHERE BibNumber = 7"));
    ASSERT_TRUE(recompute());
    EXPECT_EQ(lists(), "1:7,5* 2:5* 65535:7,5*");
    const QString newKey =
        scalar(QStringLiteral("SELECT idNextTo FROM NextTos WHERE BibNumber = 7 AND LogicalChannel = 1")).toString();
    EXPECT_NE(newKey, oldKey);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Ticks FROM NextTos WHERE idNextTo = ?"), {newKey}).toLongLong(), 50);

    // Nobody left on the course: the lists are emptied.
    storePassage(7, 1, Stop, 950);
    ASSERT_TRUE(recompute());
    EXPECT_EQ(lists(), "");
    EXPECT_EQ(storedRows(), "");
}

TEST_F(NextTos, ForerunnerModeSwitchRecomputesForTheForerunners)
{
    storePassages({{5, 0, 100}, {9, 0, 150, FORERUNNER_FLAG}});
    ASSERT_TRUE(recompute());
    EXPECT_EQ(lists(), "1:5 65535:5");
    running->setIsForerunnerEnabled(true);
    ASSERT_TRUE(settle());
    // No row of the athletes is expected any more: the lists start over.
    EXPECT_EQ(lists(), "1:F9 65535:F9");
    EXPECT_EQ(nextTos->getNextStopBibNumbers(5).toStdString(), "F9");
}

TEST_F(NextTos, RunChangeRecomputesForTheNewRun)
{
    storePassages({{5, 0, 100}, {7, 0, 200, 0, 2}});
    ASSERT_TRUE(recompute());
    EXPECT_EQ(lists(), "1:5 65535:5");
    running->setCurrentRun(2);
    nextTos->refresh();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lists(), "1:7 65535:7");
}

// Requests made while a pass runs coalesce; the lists end as the last data
// make them.
TEST_F(NextTos, QuickChangesLeaveTheResultOfTheLast)
{
    for (int bib = 1; bib <= 40; ++bib)
        storePassage(bib, 1, 0, 100 * bib);
    running->eventsModel()->refresh();
    nextTos->refresh();
    storePassage(1, 1, Stop, 9000);
    nextTos->refresh();
    exec(QStringLiteral("UPDATE Events SET Flag = Flag | ? WHERE BibNumber = 2 AND LogicalChannel = 0"),
         {ANN_FLAG});
    nextTos->refresh();
    ASSERT_TRUE(settle());
    const std::string settled = lists(false);
    EXPECT_EQ(settled.substr(0, 8), "1:3,4,5,");
    EXPECT_NE(settled.find(" 65535:3,4,5,"), std::string::npos);
    // The same data computed afresh give the same lists.
    nextTos->recreate();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lists(false), settled);
}

// Requests that come faster than a pass ends cut each pass short; the job
// then waits for them to pause rather than starting a pass for each one
// (which a burst of finishes would pay for once per finish), and one pass
// after them brings the lists up to date.
TEST_F(NextTos, RequestsInQuickSuccessionAreServedByOnePassAfterThem)
{
    constexpr int Athletes = 200;
    constexpr int Finished = 100;
    for (int bib = 1; bib <= Athletes; ++bib)
        storePassage(bib, 1, 0, 100 * bib);
    ASSERT_TRUE(recompute());
    for (int bib = 1; bib <= Finished; ++bib)
        storePassage(bib, 1, Stop, 90000 + bib);
    running->eventsModel()->refresh();
    int changes = 0;
    const auto count = [&changes] { ++changes; };
    QObject::connect(nextTos.get(), &QAbstractItemModel::dataChanged, nextTos.get(), count);
    QObject::connect(nextTos.get(), &QAbstractItemModel::rowsInserted, nextTos.get(), count);
    QObject::connect(nextTos.get(), &QAbstractItemModel::rowsRemoved, nextTos.get(), count);
    QObject::connect(nextTos.get(), &QAbstractItemModel::modelReset, nextTos.get(), count);
    // A request every 2 ms, the model's changes served in between; the first
    // pass may change rows before the second request cuts it short.
    QElapsedTimer stream;
    stream.start();
    int changesBefore = -1;
    while (stream.elapsed() < 400) {
        nextTos->refresh();
        UI::Utils::processEvents(2, 0);
        if (changesBefore < 0 && stream.elapsed() >= 100)
            changesBefore = changes;
    }
    // Every finished athlete leaves both his lists: 200 rows to change, one
    // or two of them by each pass that started during the requests.
    EXPECT_LT(changes - changesBefore, 20) << "passes kept starting while the requests came";
    EXPECT_FALSE(nextTos->isListsReady());
    ASSERT_TRUE(settle());
    QStringList expected;
    for (int bib = Finished + 1; bib <= Athletes; ++bib)
        expected << QString::number(bib);
    const std::string stillOnCourse = expected.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(lists(false), "1:" + stillOnCourse + " 65535:" + stillOnCourse);
}

// getNextTo answers from the stored lists once they are computed.
TEST_F(NextTos, GetNextToAnswersFromTheComputedLists)
{
    storePassages({{5, 0, 200}, {7, 0, 100}});
    ASSERT_TRUE(recompute());
    const NextToPtr first = nextTos->getNextTo(boost::none, false, boost::none, boost::none);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->BibNumber(), 7);
    EXPECT_EQ(first->LogicalChannel(), 1);
    const NextToPtr after = nextTos->getNextTo(1u, true, 7, true);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->BibNumber(), 5);
    EXPECT_EQ(nextTos->getNextTo(Stop, true, boost::none, boost::none), nullptr) << "the finish is no timing channel";

    nextTos->stopCalcLists();
    EXPECT_TRUE(nextTos->isCalculationStopped());
    nextTos->refresh();
    EXPECT_EQ(nextTos->getNextTo(boost::none, false, boost::none, boost::none), nullptr);
}

// While a recalculation is due, getNextTo answers at once from the lists the
// last complete pass left, as the race file answered for them; the pass here
// cannot end, as this thread does not serve the model's changes.
TEST_F(NextTos, GetNextToAnswersFromTheLastCompleteListsWhileARecalculationIsDue)
{
    struct Query
    {
        boost::optional<uint> channel;
        bool onlyRealChannels;
        boost::optional<int> bib;
        boost::optional<bool> forward;
    };
    const std::vector<Query> queries{
        {boost::none, false, boost::none, boost::none}, {1u, true, 7, true},   {uint(Stop), false, 7, true},
        {uint(Stop), false, 5, false},                  {uint(Stop), false, 8, true}, {uint(Stop), false, 5, boost::none},
        {boost::none, false, 8, boost::none},           {uint(Stop), true, boost::none, boost::none},
        {uint(Stop), false, 99, true}};
    const auto answers = [&] {
        std::vector<std::string> found;
        for (const Query& q : queries) {
            const NextToPtr row = nextTos->getNextTo(q.channel, q.onlyRealChannels, q.bib, q.forward);
            found.push_back(row ? QStringLiteral("%1/%2").arg(row->BibNumber()).arg(row->LogicalChannel()).toStdString()
                                : "none");
        }
        return found;
    };
    storePassages({{5, 0, 200}, {7, 0, 100}, {8, 0, 300}});
    ASSERT_TRUE(recompute());
    const std::vector<std::string> fromFile = answers();
    EXPECT_EQ(fromFile, (std::vector<std::string>{"7/1", "5/1", "5/65535", "7/65535", "none", "5/65535", "8/1",
                                                  "none", "none"}));

    // Bib 7 finishes and bib 9 starts: the pass must change rows.
    storePassage(7, 1, Stop, 900);
    storePassage(9, 1, 0, 400);
    running->eventsModel()->refresh();
    nextTos->refresh();
    EXPECT_EQ(answers(), fromFile);
    EXPECT_FALSE(nextTos->isListsReady()) << "the answers did not wait for the pass";

    ASSERT_TRUE(settle());
    const NextToPtr first = nextTos->getNextTo(uint(Stop), false, boost::none, boost::none);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->BibNumber(), 5) << "the finished bib is no longer expected";
}

// The views see a consistent model while the job changes it from its
// thread.
TEST_F(NextTos, ViewsStayConsistentWhileTheJobRuns)
{
    QAbstractItemModelTester tester(nextTos.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int bib = 1; bib <= 30; ++bib)
        storePassage(bib, 1, 0, 1000 - 10 * bib);
    ASSERT_TRUE(recompute());
    for (int bib = 1; bib <= 30; bib += 3)
        storePassage(bib, 1, 1, 2000 + bib);
    ASSERT_TRUE(recompute());
    nextTos->swap(nextTos->index(0), nextTos->index(1));
    for (int bib = 2; bib <= 30; bib += 2)
        storePassage(bib, 1, Stop, 5000 + bib);
    running->eventsModel()->refresh();
    nextTos->refresh();
    nextTos->recreate();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(lists().empty());
}

// --- The model's own operations ---

TEST_F(NextTos, AddPutsARowAtItsPlaceInItsChannel)
{
    ASSERT_NE(nextTos->add(newRow(1, 2, 100)), nullptr);
    ASSERT_NE(nextTos->add(newRow(3, 2, 300)), nullptr);
    ASSERT_NE(nextTos->add(newRow(8, Stop, 150)), nullptr);
    ASSERT_NE(nextTos->add(newRow(2, 2, 200)), nullptr);
    EXPECT_EQ(storedRows(), "2/0/1 2/1/2 2/2/3 65535/0/8");
    EXPECT_EQ(lists(), "2:1,2,3 65535:8");
    // Without Ticks a row goes after every row of its channel.
    ASSERT_NE(nextTos->add(newRow(4, 2, boost::none)), nullptr);
    EXPECT_EQ(storedRows(), "2/0/1 2/1/2 2/2/3 2/3/4 65535/0/8");
    EXPECT_EQ(nextTos->data(nextTos->index(0), NextTosListModelEx::IndexRole).toInt(), 1);
    EXPECT_FALSE(nextTos->setData(nextTos->index(0), 5, NextTosListModelEx::IndexRole));
    EXPECT_TRUE(nextTos->setData(nextTos->index(0), 11, role("BibNumber")));
}

TEST_F(NextTos, FinishListLookups)
{
    for (const auto& [bib, flag] : std::vector<std::pair<qint64, qint64>>{
             {12, 0},
             {15, FORERUNNER_FLAG | NextTosListModelEx::CompletedFlag},
             {17, 0},
             {18, FORERUNNER_FLAG},
             {20, 0}})
        ASSERT_NE(nextTos->add(newRow(bib, Stop, 100 + bib, flag)), nullptr);
    EXPECT_EQ(nextTos->getNextStopBibNumbers(3).toStdString(), "12,17,F18");
    EXPECT_EQ(nextTos->getNextStopBibNumbers(0).toStdString(), "12");
    EXPECT_EQ(nextTos->getPendingStopEntries().size(), 4);
    ASSERT_NE(nextTos->getNextStopEntry(12, 1), nullptr);
    EXPECT_EQ(nextTos->getNextStopEntry(12, 1)->BibNumber(), 17) << "the completed forerunner is skipped";
    EXPECT_EQ(nextTos->getPreviousStopEntry(17, 0)->BibNumber(), 12);
    EXPECT_EQ(nextTos->getNextStopEntry(0, 1)->BibNumber(), 12);
    EXPECT_EQ(nextTos->getPreviousStopEntry(0, 1)->BibNumber(), 20);
    EXPECT_EQ(nextTos->getNextStopEntry(20, 1), nullptr) << "the last pending bib";
    EXPECT_EQ(nextTos->getNextStopEntry(99, 1), nullptr) << "a bib not in the list";
    EXPECT_EQ(nextTos->getNextStopEntry(12, 2), nullptr) << "another run";
}

TEST_F(NextTos, SwapExchangesOrderAndPlaces)
{
    ASSERT_NE(nextTos->add(newRow(1, 1, 100)), nullptr);
    ASSERT_NE(nextTos->add(newRow(2, 1, 200)), nullptr);
    QSignalSpy swapped(nextTos.get(), &NextTosListModelEx::itemsSwapped);
    nextTos->swap(nextTos->index(0), nextTos->index(1));
    EXPECT_EQ(swapped.count(), 1);
    EXPECT_EQ(storedRows(), "1/0/2 1/1/1");
    EXPECT_EQ(nextTos->index(0).data(role("BibNumber")).toInt(), 2);
    nextTos->swap(nextTos->index(0), nextTos->index(5));
    EXPECT_EQ(swapped.count(), 1);
    EXPECT_EQ(storedRows(), "1/0/2 1/1/1");
}

TEST_F(NextTos, ProxyShowsOneListsPendingRows)
{
    ASSERT_NE(nextTos->add(newRow(1, 1, 100)), nullptr);
    ASSERT_NE(nextTos->add(newRow(2, Stop, 100, 0, 2)), nullptr);
    ASSERT_NE(nextTos->add(newRow(3, Stop, 200, NextTosListModelEx::CompletedFlag, 2)), nullptr);
    ASSERT_NE(nextTos->add(newRow(4, Stop, 300, 0, 1)), nullptr);
    auto noFlag = newRow(5, Stop, 400, 0, 2);
    noFlag->setFlag(boost::none);
    ASSERT_NE(nextTos->add(noFlag), nullptr);

    UI::NextToListsProxyModel proxy;
    proxy.setSource(nextTos.get());
    proxy.componentComplete();
    const auto shownBibs = [&proxy] {
        QStringList bibs;
        for (int row = 0; row < proxy.rowCount(); ++row)
            bibs << proxy.index(row, 0).data(role("BibNumber")).toString();
        return bibs.join(QLatin1Char(',')).toStdString();
    };
    EXPECT_EQ(shownBibs(), "1,2,4,5");
    proxy.setLogicalChannel(Stop);
    proxy.setRun(2);
    EXPECT_EQ(shownBibs(), "2,5");
    proxy.setBibNumber(5);
    EXPECT_EQ(shownBibs(), "5");
    proxy.setBibNumber(QVariant());
    proxy.swapRowIndex(0, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT RowIndex FROM NextTos WHERE BibNumber = 5")).toInt(), 0);
}

} // namespace
} // namespace Kx::Qiv3::Test

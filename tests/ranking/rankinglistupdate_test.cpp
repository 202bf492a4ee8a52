// The rankings model brings its visible rows to a new ranking with the
// fewest row changes, reloads them from its ranking set on any thread
// (its reload job included) and keeps its athlete table; redoRanking asks
// for a computation.

#include "rankingfixture.h"

#include "../biz/bizfixture.h"

#include "biz/rankingsbiz.h"
#include "core/corecontext.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "displayboard/runningdisplayboard.h"
#include "madeoutputs.h"

#include <QSignalSpy>
#include <QThread>

#include <atomic>

namespace Kx::Qiv3::Test {
namespace {

using Entities::Ranking;
using RankingPtr = UI::RankingsListModelEx::RankingPtr;
using RankingList = Entities::EntityList<Ranking>;

// A row of a set: bib b finished in b seconds, so that equal bibs are equal
// rows.
RankingPtr rankRow(const QVariant& set, qlonglong bib, qlonglong channel = StopChannel)
{
    auto row = RankingPtr::create(QVariant(newEventKey()));
    row->setidRankingSet(set);
    row->setBibNumber(bib);
    row->setRun(1);
    row->setLogicalChannel(channel);
    row->setNetTime(bib * Second);
    row->setRankingNetTime(bib * Second);
    return row;
}

// Rows from "bib" texts; "bib+pen", "bib+cat" and "bib+sex" change the
// penalty used for ranking, the category or the sex of that row.
RankingList rowsOf(const QVariant& set, const char* text)
{
    RankingList rows;
    for (const QString& token : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const RankingPtr row = rankRow(set, token.section(QLatin1Char('+'), 0, 0).toLongLong());
        const QString change = token.section(QLatin1Char('+'), 1);
        if (change == QLatin1String("pen"))
            row->setRankingPenalty(2.5);
        else if (change == QLatin1String("cat"))
            row->setCategory(QStringLiteral("U20"));
        else if (change == QLatin1String("sex"))
            row->setSex(QStringLiteral("F"));
        rows.append(row);
    }
    return rows;
}

RankingList shownRows(const UI::RankingsListModelEx& model)
{
    RankingList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.at(row));
    return rows;
}

QList<qlonglong> shownBibs(const UI::RankingsListModelEx& model)
{
    QList<qlonglong> bibs;
    for (const RankingPtr& row : shownRows(model))
        bibs.append(row->BibNumber());
    return bibs;
}

// The race of RankingRaceTest with the application's signal semaphores, on
// which the reload jobs wait.
class ListUpdateTest : public RankingRaceTest
{
protected:
    void SetUp() override
    {
        RankingRaceTest::SetUp();
        UI::CoreContext::setMailboxes(&mailboxes);
        set = ranking->idRankingSet();
    }

    void TearDown() override
    {
        ranking.reset();
        realTime.reset();
        UI::CoreContext::setMailboxes(nullptr);
        RankingRaceTest::TearDown();
    }

    UI::RankingsListModelEx& openRealTime()
    {
        realTime = makeModel(race->idRace().toString(), true);
        return *realTime;
    }

    UI::RunningDisplayboard& boards()
    {
        if (!UI::boardsOf(*race))
            race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>());
        return *UI::boardsOf(*race);
    }

    // The bibs of the set as its ranking lists them (all times differ).
    static QList<qlonglong> storedBibs(const QVariant& set)
    {
        QSqlQuery query = exec(
            QStringLiteral("SELECT BibNumber FROM Rankings WHERE idRankingSet = ? ORDER BY RankingNetTime"), {set});
        QList<qlonglong> bibs;
        while (query.next())
            bibs.append(query.value(0).toLongLong());
        return bibs;
    }

    static void waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(done());
    }

    // Runs `meanwhile` while the reload job is busy with a first request (it
    // waits for the rows, which the test holds), lets the job settle and
    // stops it; the reloads it made.
    static int reloadsWhileTheJobIsBusy(UI::RankingsListModelEx& live, const std::function<void()>& meanwhile)
    {
        std::atomic<int> reloads{0};
        const QMetaObject::Connection counting =
            QObject::connect(&live, &UI::RankingsListModelEx::refreshAfterRank, [&] { ++reloads; });
        live.startRefreshJob();
        live.lock();
        live.requestRefresh();
        waitFor([] { return !UI::Utils::isSemaSignalled(UI::SIGNAL_SEMA_ONLINE_RANKING); });
        meanwhile();
        live.unlock();
        waitFor([&] { return reloads.load() >= 2; });
        QThread::msleep(300);
        EXPECT_FALSE(UI::Utils::isSemaSignalled(UI::SIGNAL_SEMA_ONLINE_RANKING));
        live.stopRefreshJob();
        QObject::disconnect(counting);
        processPostedEvents();
        return reloads.load();
    }

    UI::WorkerMailboxes mailboxes;
    QVariant set;
    std::unique_ptr<UI::RankingsListModelEx> realTime;
};

// --- Row diff ---

TEST_F(ListUpdateTest, ANewRankingReplacesOnlyTheRowsThatDifferAtTheirPosition)
{
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        QStringList byUpdateList;
        QStringList bySwimmingList;
    };
    const QStringList none;
    const Case cases[] = {
        {"an equal ranking", "1 2 3", "1 2 3", none, none},
        {"longer by two", "1 2 3", "1 2 3 4 5", {"insert 3-3", "insert 4-4"}, {"insert 3-3", "insert 4-4"}},
        {"empty", "1 2 3", "", {"remove 2-2", "remove 1-1", "remove 0-0"}, {"remove 2-2", "remove 1-1", "remove 0-0"}},
        {"positions 3 and 4 swapped", "1 2 3 4 5 6", "1 2 3 5 4 6", {"changed 3-4"}, {"changed 3-4"}},
        {"rows 2 and 9 changed", "1 2 3 4 5 6 7 8 9 10", "1 2 11 4 5 6 7 8 9 12", {"changed 2-9"}, {"changed 2-9"}},
        {"only the ranking penalty changed", "1 2 3", "1 2+pen 3", {"changed 1-1"}, none},
        {"only the category changed", "1 2 3", "1 2 3+cat", {"changed 2-2"}, none},
        {"the sex changed", "1 2 3", "1+sex 2 3", {"changed 0-0"}, {"changed 0-0"}},
        {"a row replaced and one added", "1 2 3", "1 7 3 8", {"insert 3-3", "changed 1-1"},
         {"insert 3-3", "changed 1-1"}},
    };
    for (const Case& c : cases) {
        for (const bool swimming : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (swimming ? " (swimming)" : ""));
            ranking->updateList(RankingList());
            ranking->updateList(rowsOf(set, c.before));
            CheckedModel checked(ranking.get());
            const RankingList before = shownRows(*ranking);
            const RankingList after = rowsOf(set, c.after);
            ModelSignals announced(*ranking);

            if (swimming)
                ranking->updateSwimmingList(after, StopChannel, 4);
            else
                ranking->updateList(after);

            const QStringList& expected = swimming ? c.bySwimmingList : c.byUpdateList;
            EXPECT_EQ(announced.seen, expected);
            ASSERT_EQ(ranking->rowCount(), after.size());
            // Inside the announced span the rows that differ are the new
            // objects; every other row keeps its object.
            const QStringList span = expected.filter(QStringLiteral("changed"));
            const int first = span.isEmpty() ? -1 : span.first().section(' ', 1).section('-', 0, 0).toInt();
            const int last = span.isEmpty() ? -1 : span.first().section('-', 1).toInt();
            for (int row = 0; row < before.size() && row < after.size(); ++row) {
                const bool replaced = row >= first && row <= last
                                      && UI::RankingsListModelEx::isRankingRowChanged(*before.at(row), *after.at(row));
                EXPECT_EQ(ranking->at(row), replaced ? after.at(row) : before.at(row)) << "row " << row;
            }
        }
    }
}

TEST_F(ListUpdateTest, CopiedRankingsMarkTheRankingComputedAndTheHeatSetsThePlainFilter)
{
    ranking->setRankBibNumber(7);
    ranking->setRankRun(3);
    ranking->copyRank(rowsOf(set, "3 1 2"));
    EXPECT_TRUE(ranking->rankingComputed());
    EXPECT_EQ(shownBibs(*ranking), QList<qlonglong>({3, 1, 2}));
    EXPECT_EQ(ranking->rankBibNumber(), 7u);

    // From the swimming worker's thread, while the model's thread does not
    // serve its events: the rows change without waiting for it.
    ranking->setRankingUpdated(false);
    QThread* worker = QThread::create([&] { ranking->copySwimmingRank(rowsOf(set, "4 5"), 2, 6); });
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    EXPECT_TRUE(ranking->rankingComputed());
    EXPECT_EQ(ranking->laneOfFirst(), 6u);
    EXPECT_EQ(ranking->rankLogicalChannel(), 2u);
    EXPECT_EQ(ranking->rankBibNumber(), 0u);
    EXPECT_EQ(ranking->rankRun(), 0u);
    EXPECT_EQ(ranking->rankNandbit(), 0u);
    processPostedEvents();
    EXPECT_EQ(shownBibs(*ranking), QList<qlonglong>({4, 5}));
}

// --- Reload ---

TEST_F(ListUpdateTest, AReloadBringsTheSetsRowsAndKeepsTheUnchangedOnes)
{
    finish(1, 20);
    finish(2, 30);
    finish(3, 40);
    ranking->calcRanking(true);
    ASSERT_EQ(describe(*ranking), "1:1 | 2:2 | 3:3");
    CheckedModel checked(ranking.get());
    RankingList before = shownRows(*ranking);
    ModelSignals announced(*ranking);

    Biz::RankingsBiz().add(rankRow(set, 50));
    EXPECT_TRUE(ranking->refresh());
    EXPECT_EQ(announced.seen, QStringList({"insert 3-3"}));
    EXPECT_EQ(shownRows(*ranking).mid(0, 3), before);

    // A faster row moves every row down one place.
    announced.seen.clear();
    before = shownRows(*ranking);
    Biz::RankingsBiz().add(rankRow(set, 10));
    EXPECT_TRUE(ranking->refresh());
    EXPECT_EQ(announced.seen, QStringList({"insert 4-4", "changed 0-3"}));
    EXPECT_EQ(describe(*ranking), "10:1 | 1:2 | 2:3 | 3:4 | 50:5");

    // Nothing new: nothing announced, every row keeps its object.
    announced.seen.clear();
    before = shownRows(*ranking);
    EXPECT_TRUE(ranking->refresh());
    EXPECT_TRUE(announced.seen.isEmpty()) << announced.seen.join(", ").toStdString();
    EXPECT_EQ(shownRows(*ranking), before);
}

// The rank is no column of a row: a row whose columns stay the same may
// still rank otherwise after a reload, and must not go on showing its old
// rank.
struct RerankCase {
    Qiv3Enum::RankType type;
    const char* retimedRanks;   // after bib 2 is re-timed to bib 1's time
    const char* untiedRanks;    // after the tie goes away again
    Qiv3Enum::RankType nextType;
    const char* retypedRanks;   // the tie kept, the race's rank type changed
};

class RerankedReloadTest : public ListUpdateTest, public ::testing::WithParamInterface<RerankCase>
{
protected:
    std::string shownRanks() const
    {
        QStringList ranks;
        for (int row = 0; row < ranking->rowCount(); ++row)
            ranks << ranking->data(ranking->index(row), UI::RankingsListModelEx::RankingPositionRole).toString();
        return ranks.join(QLatin1Char(' ')).toStdString();
    }

    static void retime(const QVariant& set, qlonglong bib, qint64 net)
    {
        exec(QStringLiteral("UPDATE Rankings SET NetTime = ?, RankingNetTime = ? WHERE idRankingSet = ? "
                            "AND BibNumber = ?"),
             {net, net, set, bib});
    }
};

TEST_P(RerankedReloadTest, RowsWhoseColumnsStayShowTheirNewRank)
{
    const RerankCase& c = GetParam();
    race->setRankType(c.type);
    Biz::RankingsBiz().addRankingRows(rowsOf(set, "1 2 3 4"));
    ASSERT_TRUE(ranking->refresh());
    ASSERT_EQ(shownRanks(), "1 2 3 4");

    retime(set, 2, 1 * Second);
    ASSERT_TRUE(ranking->refresh());
    EXPECT_EQ(shownBibs(*ranking), QList<qlonglong>({1, 2, 3, 4}));
    EXPECT_EQ(shownRanks(), c.retimedRanks);

    retime(set, 2, 2 * Second);
    ASSERT_TRUE(ranking->refresh());
    EXPECT_EQ(shownRanks(), c.untiedRanks);

    retime(set, 2, 1 * Second);
    ASSERT_TRUE(ranking->refresh());
    ModelSignals announced(*ranking);
    race->setRankType(c.nextType);
    ranking->askWholeReload();
    ASSERT_TRUE(ranking->refresh());
    EXPECT_EQ(shownRanks(), c.retypedRanks);
    EXPECT_FALSE(announced.seen.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    RankTypes, RerankedReloadTest,
    ::testing::Values(RerankCase{Qiv3Enum::DENSE, "1 1 2 3", "1 2 3 4", Qiv3Enum::COMPETITION, "1 1 3 4"},
                      RerankCase{Qiv3Enum::COMPETITION, "1 1 3 4", "1 2 3 4", Qiv3Enum::ORDINAL, "1 2 3 4"},
                      RerankCase{Qiv3Enum::ORDINAL, "1 2 3 4", "1 2 3 4", Qiv3Enum::DENSE, "1 1 2 3"}));

TEST_F(ListUpdateTest, OnlyTheRealTimeRankingRedrawsTheBoardsAfterAReload)
{
    UI::RankingsListModelEx& live = openRealTime();
    struct Case {
        const char* name;
        UI::RankingsListModelEx* model;
        int redraws;
    };
    const Case cases[] = {{"the ranking page's model", ranking.get(), 0}, {"the real-time model", &live, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int redrawsBefore = boards().boardRedraws();
        QSignalSpy refreshed(c.model, &UI::RankingsListModelEx::refreshAfterRank);
        Biz::RankingsBiz().add(rankRow(c.model->idRankingSet(), 4));

        EXPECT_TRUE(c.model->refresh());

        EXPECT_EQ(shownBibs(*c.model), QList<qlonglong>({4}));
        EXPECT_EQ(boards().boardRedraws() - redrawsBefore, c.redraws);
        EXPECT_EQ(refreshed.count(), c.redraws);
    }
}

TEST_F(ListUpdateTest, TheRealTimeRankingOfASwimmingRaceIsNotReloadedFromItsSet)
{
    race->setProgramType(UI::RunningRace::SwimmingProgram);
    UI::RankingsListModelEx& live = openRealTime();
    live.copySwimmingRank(rowsOf(live.idRankingSet(), "5 6"), StopChannel, 3);
    Biz::RankingsBiz().add(rankRow(live.idRankingSet(), 1));
    const int redrawsBefore = boards().boardRedraws();
    QSignalSpy refreshed(&live, &UI::RankingsListModelEx::refreshAfterRank);

    EXPECT_FALSE(live.refresh());
    EXPECT_EQ(shownBibs(live), QList<qlonglong>({5, 6}));
    EXPECT_EQ(boards().boardRedraws(), redrawsBefore);
    EXPECT_EQ(refreshed.count(), 0);

    // The ranking page of the same race reloads as ever.
    Biz::RankingsBiz().add(rankRow(set, 2));
    EXPECT_TRUE(ranking->refresh());
    EXPECT_EQ(shownBibs(*ranking), QList<qlonglong>({2}));
}

// --- Reload job ---

TEST_F(ListUpdateTest, RequestsMadeWhileTheJobReloadsCollapseIntoOneMoreReload)
{
    UI::RankingsListModelEx& live = openRealTime();
    EXPECT_EQ(reloadsWhileTheJobIsBusy(live,
                                       [&] {
                                           live.requestRefresh();
                                           live.requestRefresh();
                                           live.requestRefresh();
                                       }),
              2);
}

// A burst of finishes while the job is busy: each writes its athlete's row
// at once, and the rows are brought to all of them by one more reload,
// the rows and ranks a full computation gives.
TEST_F(ListUpdateTest, FinishesArrivingWhileTheJobReloadsAreShownByOneMoreReload)
{
    UI::RankingsListModelEx& live = openRealTime();
    for (qlonglong bib = 1; bib <= 4; ++bib)
        finish(bib, 30 + bib);
    live.calcRanking(true);
    ASSERT_EQ(describe(live), "1:1 | 2:2 | 3:3 | 4:4");

    // Each new finish is the fastest so far.
    EXPECT_EQ(reloadsWhileTheJobIsBusy(live,
                                       [&] {
                                           for (qlonglong bib = 5; bib <= 7; ++bib)
                                               EXPECT_EQ(live.rankDisplay(timesOfEvent(finish(bib, 30 - bib)), 1), 1)
                                                   << bib;
                                       }),
              2);
    const std::string shown = describe(live);
    EXPECT_EQ(shown, "7:1 | 6:2 | 5:3 | 1:4 | 2:5 | 3:6 | 4:7");
    live.calcRanking(true);
    EXPECT_EQ(describe(live), shown);
}

// A reload on the model's thread while the job reloads again and again:
// neither waits for the other's thread, and the views end with the set.
TEST_F(ListUpdateTest, AReloadOnTheModelThreadWhileTheJobReloadsEndsWithTheSet)
{
    CheckedModel checked(ranking.get());
    ranking->startRefreshJob();
    std::atomic<bool> asking{true};
    QThread* asker = QThread::create([&] {
        while (asking.load())
            ranking->requestRefresh();
    });
    asker->start();

    for (int bib = 1; bib <= 30; ++bib) {
        // Each new row is the fastest: every reload moves the rows.
        Biz::RankingsBiz().add(rankRow(set, 100 - bib));
        EXPECT_TRUE(ranking->refresh());
        QCoreApplication::processEvents();
    }
    asking = false;
    asker->wait();
    delete asker;
    ranking->stopRefreshJob();
    processPostedEvents();

    EXPECT_EQ(shownBibs(*ranking), storedBibs(set));
    EXPECT_EQ(ranking->rowCount(), 30);
}

TEST_F(ListUpdateTest, TheForerunnerSettingEmptiesAndRefillsTheRowsOnceTheJobRuns)
{
    finish(1, 20);
    finish(2, 30);
    ranking->calcRanking(true);
    ranking->startRefreshJob();

    race->setIsForerunnerEnabled(true);
    EXPECT_EQ(ranking->rowCount(), 0);
    race->setIsForerunnerEnabled(false);
    EXPECT_EQ(shownBibs(*ranking), QList<qlonglong>({1, 2}));
    ranking->stopRefreshJob();
}

// --- Athletes, visible rows, recomputation ---

TEST_F(ListUpdateTest, TheAthleteTableKeepsTheLaterAthleteOfABibAndNoneWithoutABib)
{
    const auto storeAthlete = [&](const QVariant& bib, const char* surname) {
        exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname) VALUES (?, ?, ?, ?)"),
             {newEventKey(), raceEntity->Key(), bib, QString::fromLatin1(surname)});
    };
    storeAthlete(5, "Adams");
    storeAthlete(5, "Zola");
    storeAthlete(7, "Seven");
    storeAthlete(QVariant(), "Nobody");

    ranking->refreshAthleteTable();
    ASSERT_TRUE(ranking->athleteOfBib(5));
    EXPECT_EQ(ranking->athleteOfBib(5)->Surname_(), "Zola");
    EXPECT_EQ(ranking->athleteOfBib(7)->Surname_(), "Seven");
    EXPECT_FALSE(ranking->athleteOfBib(0));

    // A store that cannot be read: the failure reaches the caller and the
    // table stays.
    LogCapture log;
    exec(QStringLiteral("ALTER TABLE Athletes RENAME TO AthletesGone"));
    EXPECT_ANY_THROW(ranking->refreshAthleteTable());
    ASSERT_TRUE(ranking->athleteOfBib(5));
    EXPECT_EQ(ranking->athleteOfBib(5)->Surname_(), "Zola");
}

TEST_F(ListUpdateTest, AVisibleRowIsFoundBySetAndBibInRowOrder)
{
    const QVariant otherSet = newSet();
    const RankingList rows = {rankRow(set, 3), rankRow(set, 5, 1), rankRow(set, 5), rankRow(otherSet, 8)};
    ranking->updateList(rows);

    EXPECT_EQ(ranking->findVisibleRow(set, 5), rows.at(1));
    EXPECT_EQ(ranking->findVisibleRow(otherSet, 8), rows.at(3));
    EXPECT_FALSE(ranking->findVisibleRow(set, 8));
    EXPECT_FALSE(ranking->findVisibleRow(set, 9));
}

TEST_F(ListUpdateTest, ARecomputationOfAPcOnlineRaceOnlyResetsTheFilter)
{
    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    UI::RankingsListModelEx withWorker(race.data(), newSet(), false, false);
    QSignalSpy computed(&withWorker, &UI::RankingsListModelEx::rankingThreadFinished);
    withWorker.setRankRun(3);
    withWorker.setRankBibNumber(7);
    withWorker.setRankGroup(QVariant(2));
    withWorker.setRankingUpdated(true);

    withWorker.redoRanking(true, true);

    EXPECT_FALSE(withWorker.rankingComputed());
    EXPECT_EQ(withWorker.rankRun(), 1u);
    EXPECT_EQ(withWorker.rankBibNumber(), 0u);
    EXPECT_FALSE(withWorker.rankGroupValue().isValid());
    EXPECT_FALSE(computed.wait(500));
    ASSERT_FALSE(withWorker.redoRequests().isEmpty());
    EXPECT_TRUE(withWorker.redoRequests().last().isRefreshAthletes);
    EXPECT_TRUE(withWorker.redoRequests().last().isResetFilters);
}

TEST_F(ListUpdateTest, TheRequestLogKeepsTheLatestRequestsOnly)
{
    for (int i = 0; i < 300; ++i)
        ranking->redoRanking(i == 299, false);
    const auto requests = ranking->redoRequests();
    ASSERT_EQ(requests.size(), 256);
    EXPECT_TRUE(requests.last().isRefreshAthletes);
    EXPECT_FALSE(requests.at(requests.size() - 2).isRefreshAthletes);
}

} // namespace
} // namespace Kx::Qiv3::Test

#include "rankingfixture.h"

#include "core/corecontext.h"
#include "core/entities/athlete.h"
#include "core/workermailboxes.h"
#include "ranking/handlerankingthread.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace Kx::Qiv3::Test {
namespace {

using Model = UI::RankingsListModelEx;
using RankingPtr = Model::RankingPtr;
using UI::HandleRankingThread;

// The race of the ranking tests with the application's semaphores, on which
// the reload jobs wait, and models that have their workers: the ranking
// worker computes, the reload job brings the rows to the views.
class RankingThreadsTest : public RankingRaceTest
{
protected:
    void SetUp() override
    {
        RankingRaceTest::SetUp();
        UI::CoreContext::setMailboxes(&m_mailboxes);
    }

    void TearDown() override
    {
        worked.reset();
        UI::CoreContext::setMailboxes(nullptr);
        RankingRaceTest::TearDown();
    }

    // A model with its workers, filtered as the fixture's model is; the
    // announcements of finished computations are counted.
    void makeWorkedModel(const QVariant& set, bool realTime = false)
    {
        worked = std::make_unique<Model>(race.data(), set, realTime, false);
        worked->setRankNandbit(StatusNandMask);
        QObject::connect(worked.get(), &Model::rankingThreadFinished, worked.get(), [this] { ++finishedCount; });
    }

    HandleRankingThread& rankingWorker() { return *worked->rankingWorker(); }

    // Athletes with distinct times, in an order that is not their rank.
    void finishes(int count, int firstBib = 1)
    {
        for (int bib = firstBib; bib < firstBib + count; ++bib)
            finish(bib, 30 + (bib * 7919 % 1000) / 10.0);
    }

    // The ranking as a fresh computation on the fixture's model (no
    // workers) makes it, once every request made so far has been served.
    std::string freshRanking(int requests)
    {
        EXPECT_TRUE(serveUntil([&] { return finishedCount == requests; }));
        return ranked();
    }

    // The worked model's rows once its reload job has brought them.
    bool showsRanking(const std::string& expected)
    {
        return serveUntil([&] { return describe(*worked) == expected; });
    }

    std::unique_ptr<Model> worked;
    int finishedCount = 0;

private:
    UI::WorkerMailboxes m_mailboxes;
};

// A burst of requests: each ends the computation before it, only the last
// runs to its end, and every request is announced as finished once.
TEST_F(RankingThreadsTest, BurstOfRequestsEndsInOneComputationOfTheLatestState)
{
    finishes(300);
    makeWorkedModel(newSet());
    worked->redoRanking();
    worked->redoRanking();
    worked->redoRanking();
    ASSERT_TRUE(showsRanking(freshRanking(3)));
    EXPECT_EQ(rankingWorker().computationsCompleted(), 1);
    EXPECT_EQ(rankingWorker().mostComputationsAtOnce(), 1);
    EXPECT_TRUE(worked->rankingComputed());
    // Once the rows are reloaded, nothing else is announced.
    serveUntil([] { return false; }, 200);
    EXPECT_EQ(finishedCount, 3);
}

// Only a request that asks for it reloads the athlete table first.
TEST_F(RankingThreadsTest, AthleteTableIsReloadedWhenAsked)
{
    exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname) VALUES (?, ?, ?, ?)"),
         {newSet(), race->idRace(), 7, QStringLiteral("Rossi")});
    finishes(3, 6);
    makeWorkedModel(newSet());

    worked->redoRanking(false);
    ASSERT_TRUE(showsRanking(freshRanking(1)));
    EXPECT_EQ(worked->athleteOfBib(7), nullptr);

    worked->redoRanking(true);
    ASSERT_TRUE(showsRanking(freshRanking(2)));
    const auto athlete = worked->athleteOfBib(7);
    ASSERT_NE(athlete, nullptr);
    EXPECT_EQ(athlete->Surname().value_or(QString()).toStdString(), "Rossi");
}

// An idle worker's quit wakes its loop, which ends; afterwards a request
// has nowhere to go and changes nothing.
TEST_F(RankingThreadsTest, QuitWhileIdleEndsTheWorker)
{
    makeWorkedModel(newSet());
    HandleRankingThread* worker = worked->rankingWorker();
    ASSERT_NE(worker, nullptr);
    QPointer<QThread> thread = worker->thread();
    EXPECT_EQ(thread->objectName(), QStringLiteral("HandleRanking thread"));
    std::atomic<bool> finished{false};
    QObject::connect(worker, &HandleRankingThread::finished, [&] { finished = true; });
    ASSERT_TRUE(serveUntil([&] { return thread->isRunning(); }));

    worked->closeThread();
    EXPECT_TRUE(finished);
    EXPECT_EQ(worked->rankingWorker(), nullptr);
    EXPECT_TRUE(thread.isNull());
    finishes(2);
    worked->redoRanking();
    serveUntil([] { return false; }, 200);
    EXPECT_EQ(finishedCount, 0);
    EXPECT_EQ(storedRows(worked->idRankingSet()), 0);
}

// Closing the model's threads waits for the computation in progress: once
// the model is gone, nothing writes its set any more.
TEST_F(RankingThreadsTest, ClosingWaitsForTheComputationInProgress)
{
    finishes(300);
    const QString set = newSet();
    makeWorkedModel(set);
    worked->redoRanking(true);
    ASSERT_TRUE(serveUntil([&] { return rankingWorker().computationsStarted() == 1; }));
    worked->closeThread();
    worked.reset();
    EXPECT_EQ(storedRows(set), 0);
    serveUntil([] { return false; }, 300);
    EXPECT_EQ(storedRows(set), 0);
}

// The real-time model seen by a view while its rows are recomputed and
// reloaded again and again: every change is announced consistently.
TEST_F(RankingThreadsTest, ViewOfTheRealTimeModelStaysConsistentWhileRecomputing)
{
    makeWorkedModel(race->idRace(), true);
    QAbstractItemModelTester tester(worked.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    constexpr int Rounds = 20;
    for (int round = 0; round < Rounds; ++round) {
        finishes(10, 1 + round * 10);
        worked->redoRanking();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(showsRanking(freshRanking(Rounds)));
    EXPECT_EQ(rankingWorker().mostComputationsAtOnce(), 1);
}

// Events stored in quick succession, each followed by a request as the
// program workers make it, while a view and a board read the ranking: the
// ranking ends as a fresh computation makes it, no two computations of
// the set ever ran at once, and nothing waits for ever.
TEST_F(RankingThreadsTest, StressOfStoredEventsEndsInTheFreshRanking)
{
    makeWorkedModel(newSet());
    QAbstractItemModelTester tester(worked.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    constexpr int Athletes = 500;
    std::atomic<bool> writing{true};
    TestThread board([&] {
        while (writing) {
            const int count = worked->rowCount();
            for (int index = 0; index < count; ++index) {
                RankingPtr row;
                if (worked->getRankData(index, row)) {
                    EXPECT_GT(row->BibNumber(), 0);
                }
            }
            QThread::msleep(1);
        }
    });
    TestThread writer([&] {
        qint64 start = 36000 * Second;
        for (int bib = 1; bib <= Athletes; ++bib) {
            start += 10 * Second;
            add(bib, StartChannel, start);
            worked->redoRanking();
            add(bib, StopChannel, start + qint64((30 + (bib * 7919 % 1000) / 10.0) * Second));
            worked->redoRanking();
        }
    });
    const bool written = serveUntil([&] {
        for (int row = 0; row < worked->rowCount(); ++row)
            worked->data(worked->index(row), Model::RankingPositionRole);
        return writer.done();
    });
    writing = false;
    ASSERT_TRUE(written);

    EXPECT_TRUE(showsRanking(freshRanking(2 * Athletes)));
    EXPECT_EQ(worked->rowCount(), Athletes);
    EXPECT_EQ(rankingWorker().mostComputationsAtOnce(), 1);
    EXPECT_GE(rankingWorker().computationsCompleted(), 1);
}

// --- The rankings page ---

struct ChoicesCase
{
    const char* name;
    // The runs in which athletes finished.
    std::vector<qlonglong> runs;
    std::vector<std::string> texts;
};

// The page offers every run up to the last one timed (run 1 before any),
// and the total once there is more than one run.
TEST_F(RankingThreadsTest, ThePageOffersEachRunTimedAndTheTotalOverThem)
{
    const ChoicesCase cases[] = {
        {"nothing timed", {}, {"Run 1"}},
        {"run 1", {1, 1}, {"Run 1"}},
        {"runs 1 and 3", {1, 3}, {"Run 1", "Run 2", "Run 3", "Total"}},
    };
    makeWorkedModel(newSet());
    qlonglong bib = 0;
    for (const ChoicesCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const qlonglong run : c.runs)
            finish(++bib, 30, {}, run);
        std::vector<std::string> texts;
        for (const QVariant& choice : worked->rankingChoices())
            texts.push_back(choice.toMap().value(QStringLiteral("text")).toString().toStdString());
        EXPECT_EQ(texts, c.texts);
    }
    const QVariantMap total = worked->rankingChoices().last().toMap();
    EXPECT_EQ(total.value(QStringLiteral("type")).toInt(), int(Qiv3Enum::RANK_TOTAL));
    EXPECT_EQ(total.value(QStringLiteral("run")).toUInt(), 3u);
}

// Shown on the page, the model ranks each finish as it comes in; once the
// page is left it no longer follows the events.
TEST_F(RankingThreadsTest, TheModelOfAPageRanksTheFinishesAsTheyComeIn)
{
    makeWorkedModel(newSet());
    worked->showRanking({{QStringLiteral("type"), int(Qiv3Enum::RANK_RUN)}, {QStringLiteral("run"), 1u}});
    ASSERT_TRUE(serveUntil([&] { return finishedCount == 1; }));
    worked->setIsFollowingEvents(true);
    EXPECT_TRUE(worked->isFollowingEvents());

    finish(1, 30);
    EXPECT_TRUE(showsRanking("1:1"));
    finish(2, 20);
    EXPECT_TRUE(showsRanking("2:1 | 1:2"));

    worked->setIsFollowingEvents(false);
    // A computation the last finish asked for may still be on its way (a
    // slow machine spreads one finish's changes over two follow delays):
    // it lands before the count is taken.
    serveUntil([] { return false; }, 3 * Model::FollowDelayMs);
    ASSERT_TRUE(serveUntil([&] { return rankingWorker().computationsRunning() == 0; }));
    const int computed = finishedCount;
    finish(3, 10);
    serveUntil([] { return false; }, 3 * Model::FollowDelayMs);
    EXPECT_EQ(finishedCount, computed);
    EXPECT_EQ(describe(*worked), "2:1 | 1:2");
}

} // namespace
} // namespace Kx::Qiv3::Test

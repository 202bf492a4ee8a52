// Cost of bringing the real-time ranking up to date after one finish, on a
// race of 10,000 athletes with one run (a start and a finish each) whose
// ranking has been computed.
//
// Project: a new finish of an athlete, with a time that moves the athlete
// to another place, is stored through the events model (not timed); then,
// as the workers do, the events model computes its result (calcTimes), the
// real-time model writes the athlete's row and returns the rank
// (rankDisplay) and the visible rows are reloaded with their row diff
// (refresh).
//
// Floor: a bare UPDATE of that athlete's row of the ranking set and one
// bare rank query for the bib (the better rows counted) on a connection of
// its own with the pool's pragmas, then an in-memory sort of the 10,000
// (time, bib) pairs, the least a reload of the rows costs.
//
// The sides alternate; the counters give the medians and their ratio.
#include "benchdatabase.h"
#include "benchsupport.h"
#include "core/corecontext.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/workermailboxes.h"
#include "db/dbmaintenance.h"
#include "db/openpool.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

using BenchDatabase::execOrAbort;
using BenchDatabase::newKey;

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::EventFlags;

constexpr int AthleteCount = 10000;
constexpr qint64 Second = 50000;
constexpr qint64 StopChannel = Qiv3Enum::QSTOP;
// Net times on a grid of hundredths, distinct for every bib (the modulus is
// a prime above the number of athletes): 60 to 160 seconds.
constexpr qint64 GridModulus = 10007;
constexpr qint64 GridStep = Second / 100;
const QString RaceKey = QStringLiteral("5e2a9c4b-7d1f-4a3e-b6c8-1f0e9d8c7b6a");

qint64 gridSlotOf(int bib)
{
    return qint64(bib) * 7919 % GridModulus;
}

qint64 netOfSlot(qint64 slot)
{
    return 60 * Second + slot * GridStep;
}

qint64 startOf(int bib)
{
    return qint64(bib) * 10 * Second;
}

// The finish a timing worker just stored and the rank it took.
struct NewFinish {
    int bib = 0;
    qint64 net = 0;
    int rank = 0;
};

class RaceFile
{
public:
    RaceFile()
    {
        // The reload requests of a single-row update go to the semaphores
        // the application object holds.
        UI::CoreContext::setMailboxes(&m_mailboxes);
        BenchDatabase::openRaceFile(path(), RaceKey);
        BenchDatabase::withFloorConnection(path(), [](QSqlDatabase& database) { insertEvents(database); });
        m_race = std::make_unique<UI::RunningRace>(
            nullptr, Entities::EntityPtr<Entities::Race>::create(QVariant(RaceKey)), false);
        m_race->createProgramObject();
        m_race->setCurrentRun(1);
        m_race->setEventsModel(std::make_unique<UI::EventsListModelEx>(m_race.get()));
        m_ranking = std::make_unique<UI::RankingsListModelEx>(m_race.get(), QVariant(RaceKey), true, true);
        m_ranking->setRankRun(1);
        m_ranking->calcRanking(true);
        if (m_ranking->rowCount() != AthleteCount)
            std::abort();
        for (int bib = 1; bib <= AthleteCount; ++bib)
            m_unsortedTimes.emplace_back(netOfSlot(gridSlotOf(bib)), bib);
    }
    ~RaceFile()
    {
        m_ranking.reset();
        m_race.reset();
        Dal_QxORM::closeAllDatabases();
        UI::CoreContext::setMailboxes(nullptr);
    }

    QString path() const { return m_dir.filePath(QStringLiteral("QivProDB_rankdisplay.qdb")); }

    // A second finish for the next bib, with the mirrored place on the grid
    // (half a step off it): the athlete moves from the front to the back or
    // the other way round. Stored as the workers store one.
    void storeNewFinish()
    {
        m_nextBib = m_nextBib % AthleteCount + 1;
        const int bib = (m_nextBib * 37) % AthleteCount + 1;
        m_rankBefore = m_ranking->getRank(uint(bib), 1);
        m_finish.bib = bib;
        m_finish.net = netOfSlot(GridModulus - 1 - gridSlotOf(bib)) + GridStep / 2;
        auto event = Entities::EntityPtr<Entities::Event>::create(QVariant(newKey()));
        event->setidRace(Entities::EntityPtr<Entities::Race>::create(QVariant(RaceKey)));
        event->setBibNumber(bib);
        event->setRun(1);
        event->setTicks(startOf(bib) + m_finish.net);
        event->setPhysicalChannel(1);
        event->setLogicalChannel(StopChannel);
        event->setFlag(STOP_BIT_FLAG);
        m_event = m_race->eventsModel()->add(event);
        if (!m_event)
            std::abort();
    }

    // The result of the finish, the athlete's row and rank, the visible rows.
    void rankNewFinish()
    {
        UI::EventTimes record;
        m_race->eventsModel()->calcTimes(QVariant(), 0, 0, 0, m_event, 0, &record, nullptr,
                                         m_race->bestTimeOfRuns(), 0, true, true);
        m_finish.rank = m_ranking->rankDisplay(record, m_race->displayMode());
        if (!m_ranking->refresh())
            std::abort();
    }

    // The finish moved the athlete, and every athlete is still listed once.
    void checkRanked() const
    {
        if (m_finish.rank <= 0 || m_finish.rank == m_rankBefore || m_ranking->rowCount() != AthleteCount)
            std::abort();
    }

    // The same row written, the same rank asked for, the times sorted.
    void bareRankAndSort(QSqlDatabase& database)
    {
        QSqlQuery update(database);
        update.prepare(QStringLiteral("UPDATE Rankings SET NetTime = ?, RankingNetTime = ? "
                                      "WHERE idRankingSet = ? AND BibNumber = ? AND Run = 1 AND LogicalChannel = ?"));
        update.addBindValue(m_finish.net);
        update.addBindValue(m_finish.net);
        update.addBindValue(RaceKey);
        update.addBindValue(m_finish.bib);
        update.addBindValue(StopChannel);
        execOrAbort(update);
        QSqlQuery rank(database);
        rank.prepare(QStringLiteral("SELECT COUNT(*) + 1 FROM Rankings "
                                    "WHERE idRankingSet = ? AND LogicalChannel = ? AND RankingNetTime < ?"));
        rank.addBindValue(RaceKey);
        rank.addBindValue(StopChannel);
        rank.addBindValue(m_finish.net);
        execOrAbort(rank);
        if (update.numRowsAffected() != 1 || !rank.next() || rank.value(0).toInt() <= 0)
            std::abort();
        std::vector<std::pair<qint64, int>> times = m_unsortedTimes;
        std::sort(times.begin(), times.end());
        benchmark::DoNotOptimize(times.data());
    }

private:
    static void insertEvents(QSqlDatabase& database)
    {
        database.transaction();
        BenchDatabase::EventInsert insert(database, RaceKey);
        for (int bib = 1; bib <= AthleteCount; ++bib) {
            insert.add(bib, 1, 0, startOf(bib), START_BIT_FLAG);
            insert.add(bib, 1, StopChannel, startOf(bib) + netOfSlot(gridSlotOf(bib)), STOP_BIT_FLAG);
        }
        database.commit();
    }

    UI::WorkerMailboxes m_mailboxes;
    QTemporaryDir m_dir;
    std::unique_ptr<UI::RunningRace> m_race;
    std::unique_ptr<UI::RankingsListModelEx> m_ranking;
    std::vector<std::pair<qint64, int>> m_unsortedTimes;
    UI::RankingsListModelEx::EventPtr m_event;
    NewFinish m_finish;
    int m_rankBefore = 0;
    int m_nextBib = 0;
};

std::unique_ptr<RaceFile> raceFile;

void BM_RankOneNewFinish(benchmark::State& state)
{
    BenchDatabase::withFloorConnection(raceFile->path(), [&](QSqlDatabase& database) {
        compareAlternately(
            state, benchRepetitions(15),
            [] {
                raceFile->storeNewFinish();
                const BenchSample sample = timed([] { raceFile->rankNewFinish(); });
                raceFile->checkRanked();
                return sample;
            },
            [&] { return timed([&] { raceFile->bareRankAndSort(database); }); });
    });
    state.counters["athletes"] = AthleteCount;
}
BENCHMARK(BM_RankOneNewFinish)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, raceFile);
}

// Cost of recomputing a ranking set on a race of 10,000 athletes with two
// runs (40,000 events: a start and a finish per athlete and run).
//
// Project: the ranking page's model computes the total after run 2 (both
// runs count) from the events model, writes its 10,000 rows into the race
// file and reloads them in rank order (calcRanking with an immediate
// reload).
//
// Floor: the same events read with one bare query on a connection of its
// own with the pool's pragmas, paired per bib and run in memory, the two
// runs added and the totals sorted; nothing is written.
//
// The sides alternate; the counters give the medians and their ratio.
#include "benchdatabase.h"
#include "benchsupport.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "db/dbmaintenance.h"
#include "db/dbsession.h"
#include "db/openpool.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using BenchDatabase::execOrAbort;
using BenchDatabase::newKey;

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::EventFlags;

constexpr int AthleteCount = 10000;
constexpr int RunCount = 2;
constexpr qint64 Second = 50000;
constexpr qint64 StopChannel = 65535;
const QString RaceKey = QStringLiteral("3b6f0d1e-2c4a-4e5b-9d7f-8a1c2b3d4e5f");

class RaceFile
{
public:
    RaceFile()
    {
        BenchDatabase::openRaceFile(path(), RaceKey);
        BenchDatabase::withFloorConnection(path(), [](QSqlDatabase& database) { insertEvents(database); });
        m_race = std::make_unique<UI::RunningRace>(
            nullptr, Entities::EntityPtr<Entities::Race>::create(QVariant(RaceKey)), false);
        m_race->createProgramObject();
        for (int run = 1; run <= RunCount; ++run)
            m_race->setRunsForTotal(run, true);
        m_race->setEventsModel(std::make_unique<UI::EventsListModelEx>(m_race.get()));
        m_ranking = std::make_unique<UI::RankingsListModelEx>(m_race.get(), newKey(), false, true);
        m_ranking->setRankRun(RunCount);
        m_ranking->setRankResultType(Qiv3Enum::RANK_TOTAL);
    }
    ~RaceFile()
    {
        m_ranking.reset();
        m_race.reset();
        Dal_QxORM::closeAllDatabases();
    }

    void recompute()
    {
        m_ranking->calcRanking(true);
        if (m_ranking->rowCount() != AthleteCount)
            std::abort();
    }

    // The totals as the bare events give them, best first.
    void bareTotals()
    {
        BenchDatabase::withFloorConnection(path(), [](QSqlDatabase& database) {
            QSqlQuery events(database);
            events.setForwardOnly(true);
            events.prepare(QStringLiteral("SELECT BibNumber, Run, LogicalChannel, Ticks FROM Events "
                                          "WHERE idRace = ? AND (Flag & ?) = 0 ORDER BY RowIndex"));
            events.addBindValue(RaceKey);
            events.addBindValue(ANN_FLAG | SKIPPED_FLAG | NP_FLAG | NA_FLAG | SQ_FLAG);
            execOrAbort(events);
            QHash<qint64, qint64> starts;
            QHash<qint64, qint64> totals;
            while (events.next()) {
                const qint64 key = events.value(0).toLongLong() * 1000 + events.value(1).toLongLong();
                const qint64 ticks = events.value(3).toLongLong();
                if (events.value(2).toLongLong() != StopChannel)
                    starts.insert(key, ticks);
                else if (starts.contains(key))
                    totals[events.value(0).toLongLong()] += ticks - starts.value(key);
            }
            std::vector<std::pair<qint64, qint64>> ranked;
            ranked.reserve(size_t(totals.size()));
            for (auto total = totals.cbegin(); total != totals.cend(); ++total)
                ranked.emplace_back(total.value(), total.key());
            std::sort(ranked.begin(), ranked.end());
            if (ranked.size() != size_t(AthleteCount))
                std::abort();
        });
    }

private:
    QString path() const { return m_dir.filePath(QStringLiteral("QivProDB_ranking.qdb")); }

    // Every athlete starts and finishes each run; net times between 60 and
    // 90 seconds, some equal.
    static void insertEvents(QSqlDatabase& database)
    {
        database.transaction();
        BenchDatabase::EventInsert insert(database, RaceKey);
        for (int run = 1; run <= RunCount; ++run) {
            for (int bib = 1; bib <= AthleteCount; ++bib) {
                const qint64 start = (run * 100000 + bib * 10) * Second;
                const qint64 net = (60 + (bib * 7919 + run * 104729) % 3000 / 100.0) * Second;
                insert.add(bib, run, 0, start, START_BIT_FLAG);
                insert.add(bib, run, StopChannel, start + net, STOP_BIT_FLAG);
            }
        }
        database.commit();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<UI::RunningRace> m_race;
    std::unique_ptr<UI::RankingsListModelEx> m_ranking;
};

std::unique_ptr<RaceFile> raceFile;

void BM_RecomputeRankingSet(benchmark::State& state)
{
    compareAlternately(
        state, benchRepetitions(3), [] { return timed([] { raceFile->recompute(); }); },
        [] { return timed([] { raceFile->bareTotals(); }); });
    state.counters["athletes"] = AthleteCount;
}
BENCHMARK(BM_RecomputeRankingSet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, raceFile);
}

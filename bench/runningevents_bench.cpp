// Cost of the questions every timing event asks of the race database: is
// this bib on the course, who is on the course, how many have passed a
// channel. One race of 2,000 athletes and 20,000 events: each athlete
// starts, passes channels 1 to 3 and stops in runs 1 and 2, except every
// tenth athlete, who is still on the course in run 2 (past channel 2, its
// passages of channel 3 annulled). For the group-mode forms run 2 also has 20 groups of 100 bibs,
// started by the start events of bibs 1 to 20 (group index + 1).
#include "benchdatabase.h"
#include "benchsupport.h"
#include "dal/eventsdal.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/dbsession.h"
#include "db/openpool.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using BenchDatabase::newKey;

using namespace Kx::Qiv3::Dal_QxORM;

// The sizes depend on each other: insertGroups() divides AthleteCount by GroupSize, so a count
// that is no multiple of 100 would leave the last bibs in no group.
constexpr int AthleteCount = 2000;
constexpr int RunCount = 2;
constexpr int GroupSize = 100;
constexpr int BusyRun = 2;
constexpr qlonglong StopChannel = 65535;
// The bit insertEvents() puts in Flag for an annulled passage; passages() hands the same 32 to
// getNumberOfPassages().
constexpr qlonglong Annulled = 32;

void execOrAbort(QSqlQuery& query)
{
    if (!query.exec())
        std::abort();
}

// Builds the race once in a temporary folder and keeps it for the benchmarks; after that this code
// changes only the pairing index, not the rows.
class RaceFile
{
public:
    RaceFile()
    {
        // instance() is dereferenced, so the application object must exist before a RaceFile is
        // made. The database name is in place before openPool() runs.
        QCoreApplication::instance()->setProperty("DATABASE_NAME", m_dir.filePath("QivProDB_bench.qdb"));
        QCoreApplication::instance()->setProperty("DATABASE_TRACE", false);
        openPool();
        m_race = newKey();
        // All inserts below share this session, and the one commit() at the end covers them.
        DbSession session;
        QSqlQuery race(session.database());
        race.prepare("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'GS_CY', 'Bench')");
        race.addBindValue(m_race);
        execOrAbort(race);
        insertAthletes(session);
        insertEvents(session);
        insertGroups(session);
        session.commit();
    }
    // Runs before m_dir is destroyed, so the databases are closed by the time the folder and its
    // files are removed.
    ~RaceFile() { closeAllDatabases(); }

    const QVariant& race() const { return m_race; }

    // The schema has no index on Events beyond its key; the argument
    // "eventIndex" of each benchmark measures the same query with one on
    // the columns that pair a start with its stop.
    void setEventIndex(bool present)
    {
        // A benchmark function is entered more than once while the library settles its iteration
        // count, and each entry calls prepare(). Without this return a second CREATE INDEX would
        // fail on the existing name.
        if (present == m_eventIndex)
            return;
        DbPool::callQuery(present ? QStringLiteral("CREATE INDEX idxEventsPairing ON Events "
                                                   "(idRace, BibNumber, Run, LogicalChannel)")
                                  : QStringLiteral("DROP INDEX idxEventsPairing"),
                          DbPool::instance().getDatabase());
        // Gathers the planner's statistics again after either change, so that its plans rest on
        // the indexes now present.
        DbPool::callQuery(QStringLiteral("ANALYZE"), DbPool::instance().getDatabase());
        m_eventIndex = present;
    }

private:
    void insertAthletes(DbSession& session) const
    {
        QSqlQuery athlete(session.database());
        athlete.prepare("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname) VALUES (?, ?, ?, ?)");
        for (int bib = 1; bib <= AthleteCount; ++bib) {
            athlete.bindValue(0, newKey());
            athlete.bindValue(1, m_race);
            athlete.bindValue(2, bib);
            athlete.bindValue(3, QStringLiteral("Athlete %1").arg(bib));
            execOrAbort(athlete);
        }
    }

    // Writes 2 runs x 2,000 bibs x 5 events = 20,000 rows, one athlete's five after another.
    // RowIndex and Ticks rise together across both runs: bib 1 has rows 1 to 5 in run 1 and 10,001
    // to 10,005 in run 2.
    void insertEvents(DbSession& session) const
    {
        QSqlQuery event(session.database());
        event.prepare("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                      "LogicalChannel, Flag) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?)");
        qlonglong rowIndex = 0;
        for (int run = 1; run <= RunCount; ++run) {
            for (int bib = 1; bib <= AthleteCount; ++bib) {
                // Still on the course: past channel 2, with two annulled
                // passages of channel 3.
                const bool stillRunning = run == BusyRun && bib % 10 == 0;
                // In run 2 bib 10 gets 0, 1, 2, 3, 3 and no stop, while bib 11 gets 0, 1, 2, 3,
                // 65535.
                const qlonglong channels[] = {0, 1, 2, 3, stillRunning ? 3 : StopChannel};
                for (int i = 0; i < 5; ++i) {
                    const qlonglong channel = channels[i];
                    event.bindValue(0, newKey());
                    event.bindValue(1, m_race);
                    event.bindValue(2, ++rowIndex);
                    event.bindValue(3, bib);
                    event.bindValue(4, run);
                    event.bindValue(5, 360000000LL + rowIndex * 1000);
                    event.bindValue(6, channel);
                    event.bindValue(7, stillRunning && i >= 3 ? Annulled : 0);
                    execOrAbort(event);
                }
            }
        }
    }

    // Group 0 takes bibs 1 to 100 and group 19 bibs 1901 to 2000, each as a single range. Each
    // group has ten bibs still on the course in run 2: 10, 20 and so on to 100 in group 0.
    void insertGroups(DbSession& session) const
    {
        QSqlQuery group(session.database());
        group.prepare("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex) VALUES (?, ?, ?, ?)");
        QSqlQuery range(session.database());
        range.prepare("INSERT INTO GroupBibs (idGroupBib, idGroup, BibFrom, BibTo) VALUES (?, ?, ?, ?)");
        for (int index = 0; index < AthleteCount / GroupSize; ++index) {
            const QString idGroup = newKey();
            group.bindValue(0, idGroup);
            group.bindValue(1, m_race);
            group.bindValue(2, BusyRun);
            group.bindValue(3, index);
            execOrAbort(group);
            range.bindValue(0, newKey());
            range.bindValue(1, idGroup);
            range.bindValue(2, index * GroupSize + 1);
            range.bindValue(3, (index + 1) * GroupSize);
            execOrAbort(range);
        }
    }

    QTemporaryDir m_dir;
    QVariant m_race;
    bool m_eventIndex = false;
};

// A pointer rather than an object, since RaceFile needs the application object, which does not
// exist during static initialization. race() and prepare() dereference it unchecked, so it must be
// filled before a benchmark starts.
std::unique_ptr<RaceFile> currentRaceFile;

const QVariant& race()
{
    return currentRaceFile->race();
}

// Each benchmark runs without (0) and with (1) the pairing index.
void prepare(const benchmark::State& state)
{
    currentRaceFile->setEventIndex(state.range(0) != 0);
}

void withAndWithoutIndex(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("eventIndex")->Arg(0)->Arg(1);
}

void isRunning(benchmark::State& state, bool isGroupMode)
{
    prepare(state);
    EventsDal events;
    int bib = 0;
    int running = 0;
    for (auto _ : state) {
        // Steps through bibs 1 to 2,000 and wraps to 1 (2000 % 2000 + 1), so that no single bib's
        // place in the table sets the result.
        bib = bib % AthleteCount + 1;
        running += events.isRunning(race(), bib, BusyRun, boost::none, isGroupMode, false, isGroupMode);
    }
    // Divided by the iterations: 200 yes answers in 2,000 calls show as 0.1.
    state.counters["running"] = benchmark::Counter(running, benchmark::Counter::kAvgIterations);
}

void BM_IsRunning(benchmark::State& state)
{
    isRunning(state, false);
}
BENCHMARK(BM_IsRunning)->Apply(withAndWithoutIndex)->Unit(benchmark::kMicrosecond);

void BM_IsRunning_GroupMode(benchmark::State& state)
{
    isRunning(state, true);
}
BENCHMARK(BM_IsRunning_GroupMode)->Apply(withAndWithoutIndex)->Unit(benchmark::kMicrosecond);

// The start worker's question after a group start: is anybody of the group
// whose start bib this is still on the course?
void BM_IsRunning_GroupStartBib(benchmark::State& state)
{
    prepare(state);
    EventsDal events;
    const int groupCount = AthleteCount / GroupSize;
    int startBib = 0;
    int running = 0;
    for (auto _ : state) {
        startBib = startBib % groupCount + 1;
        // Only bibs 1 to 20 start groups, so startBib wraps after 20. The fourth argument is the
        // value 0, where isRunning() passes boost::none.
        running += events.isRunning(race(), startBib, BusyRun, 0, true, false, true);
    }
    state.counters["running"] = benchmark::Counter(running, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IsRunning_GroupStartBib)->Apply(withAndWithoutIndex)->Unit(benchmark::kMicrosecond);

void listRunning(benchmark::State& state, bool isGroupMode, const boost::optional<int>& logicalChannel)
{
    prepare(state);
    EventsDal events;
    int rows = 0;
    for (auto _ : state) {
        // Each pass overwrites rows, so the counter shows the size of the last list and not a sum.
        // The index changes the time but not this number.
        rows = events.listRunningEvents(race(), isGroupMode, true, true, false, BusyRun, logicalChannel, boost::none)
                   .size();
    }
    state.counters["rows"] = rows;
}

void BM_ListRunningEvents(benchmark::State& state)
{
    listRunning(state, false, boost::none);
}
BENCHMARK(BM_ListRunningEvents)->Apply(withAndWithoutIndex)->Unit(benchmark::kMillisecond);

void BM_ListRunningEvents_Intermediate(benchmark::State& state)
{
    // Channel 3 is where the athletes still on the course have nothing but annulled passages.
    listRunning(state, false, 3);
}
BENCHMARK(BM_ListRunningEvents_Intermediate)->Apply(withAndWithoutIndex)->Unit(benchmark::kMillisecond);

void BM_ListRunningEvents_GroupMode(benchmark::State& state)
{
    listRunning(state, true, boost::none);
}
BENCHMARK(BM_ListRunningEvents_GroupMode)->Apply(withAndWithoutIndex)->Unit(benchmark::kMillisecond);

void passages(benchmark::State& state, int logicalChannel)
{
    prepare(state);
    EventsDal events;
    int count = 0;
    for (auto _ : state)
        count = events.getNumberOfPassages(race(), BusyRun, logicalChannel, 32, 0);
    state.counters["passages"] = count;
}

void BM_GetNumberOfPassages(benchmark::State& state)
{
    // Run 2 holds 2,200 rows of channel 3: 1,800 valid ones and 400 annulled, two for each of the
    // 200 athletes still on the course.
    passages(state, 3);
}
BENCHMARK(BM_GetNumberOfPassages)->Apply(withAndWithoutIndex)->Unit(benchmark::kMillisecond);

void BM_GetNumberOfPassages_AnyChannel(benchmark::State& state)
{
    // No stored event has the channel 65531; the rows carry 0 to 3 and 65535.
    passages(state, 65531);
}
BENCHMARK(BM_GetNumberOfPassages_AnyChannel)->Apply(withAndWithoutIndex)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, currentRaceFile);
}

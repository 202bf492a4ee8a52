// Cost of the mapping layer on the busiest write of a race, storing timing
// events, against the same inserts written with bare QtSql on the same
// connection: 10,000 events in one transaction, and 10,000 events each in
// its own (the layer's operations commit one by one outside a session).
// Every insert also runs the schema's change-log and history triggers.
#include "benchsupport.h"
#include "db/configurations.h"
#include "db/dao.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/dbsession.h"
#include "db/events.h"
#include "db/openpool.h"
#include "db/races.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace Kx::Qiv3::Dal_QxORM;

constexpr int EventCount = 10000;

// One race database for the whole run, with one race and the keys of the
// events to insert made in advance.
class RaceFile
{
public:
    RaceFile()
    {
        QCoreApplication::instance()->setProperty("DATABASE_NAME", m_dir.filePath("QivProDB_bench.qdb"));
        QCoreApplication::instance()->setProperty("DATABASE_TRACE", false);
        openPool();
        m_race = std::make_shared<Races>(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        m_race->setRaceName("Bench");
        m_race->setidConfiguration(std::make_shared<Configurations>(QString("SI_AS")));
        Dao::insert(*m_race);
        for (int i = 0; i < EventCount; ++i)
            m_keys.push_back(QUuid::createUuid().toString(QUuid::WithoutBraces));
    }
    ~RaceFile() { closeAllDatabases(); }

    const std::shared_ptr<Races>& race() const { return m_race; }
    const QString& key(int i) const { return m_keys[i]; }

    // Outside the timing: the next run inserts the same keys again, into a
    // file in the same state (write-ahead log emptied).
    void clearEvents() const
    {
        {
            DbSession session;
            for (const char* table : {"Events", "HistoricalEvents", "ChangeLogs"})
                session.callQuery(QStringLiteral("DELETE FROM %1").arg(table));
            session.commit();
        }
        DbPool::callQuery(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), DbPool::instance().getDatabase());
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<Races> m_race;
    std::vector<QString> m_keys;
};

std::unique_ptr<RaceFile> currentRaceFile;

RaceFile& raceFile()
{
    return *currentRaceFile;
}

// The values of event i, the same for both ways of inserting.
qint64 bibNumber(int i)
{
    return 1 + i % 500;
}
qint64 ticks(int i)
{
    return 360000000LL + qint64(i) * 1234;
}
const QString DeviceType = QStringLiteral("TIMER");

void insertThroughLayer(int i)
{
    Events event{QVariant(raceFile().key(i))};
    event.setRowIndex(i);
    event.setBibNumber(bibNumber(i));
    event.setRun(1);
    event.setTicks(ticks(i));
    event.setPhysicalChannel(1);
    event.setLogicalChannel(1);
    event.setFlag(0);
    event.setDeviceType(DeviceType);
    event.setidRace(raceFile().race());
    Dao::insert(event);
}

const QString BareInsert = QStringLiteral(
    "INSERT INTO Events (idEvent, LastModifiedDate, RowIndex, BibNumber, Run, Ticks, TicksAux, PhysicalChannel, "
    "LogicalChannel, Penalty, RadioSpeed, Aux, Flag, TimeCorrection, Extra, Aux2, DeviceId, X, Y, Z, idSync, "
    "SyncOrigin, DeviceType, DeviceSerialNumber, DeviceVersionNumber, idRace) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

void insertBare(QSqlQuery& query, int i)
{
    const QVariant null;
    const QVariant values[] = {raceFile().key(i), qlonglong(0), qlonglong(i), bibNumber(i), qlonglong(1), ticks(i),
                               null, qlonglong(1), qlonglong(1), null, null, null, qlonglong(0), null, null, null,
                               null, null, null, null, null, null, DeviceType, null, null,
                               raceFile().race()->getidRace()};
    for (int v = 0; v < int(std::size(values)); ++v)
        query.bindValue(v, values[v]);
    if (!query.exec())
        std::abort();
}

template <typename InsertAll>
void run(benchmark::State& state, InsertAll insertAll)
{
    raceFile().clearEvents();
    for (auto _ : state) {
        insertAll();
        state.PauseTiming();
        raceFile().clearEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * EventCount);
}

void BM_Layer_OneTransaction(benchmark::State& state)
{
    run(state, [] {
        DbSession session;
        for (int i = 0; i < EventCount; ++i)
            insertThroughLayer(i);
        session.commit();
    });
}
BENCHMARK(BM_Layer_OneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Bare_OneTransaction(benchmark::State& state)
{
    QSqlDatabase database = DbPool::instance().getDatabase();
    QSqlQuery query(database);
    query.prepare(BareInsert);
    run(state, [&] {
        database.transaction();
        for (int i = 0; i < EventCount; ++i)
            insertBare(query, i);
        database.commit();
    });
}
BENCHMARK(BM_Bare_OneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Layer_OneByOne(benchmark::State& state)
{
    run(state, [] {
        for (int i = 0; i < EventCount; ++i)
            insertThroughLayer(i);
    });
}
BENCHMARK(BM_Layer_OneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Bare_OneByOne(benchmark::State& state)
{
    QSqlQuery query(DbPool::instance().getDatabase());
    query.prepare(BareInsert);
    run(state, [&] {
        for (int i = 0; i < EventCount; ++i)
            insertBare(query, i);
    });
}
BENCHMARK(BM_Bare_OneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, currentRaceFile);
}

// Cost of opening the events list of a race of 100,000 events: the events
// model loads every stored event of the race, a page at a time on a thread
// of its own while the model's thread runs its event loop, as opening the
// race does; the floor reads the same rows with one plain forward-only
// QSqlQuery on a connection of its own, opened fresh for each reading, and
// keeps every value. The sides alternate; the counters give the medians and
// their ratio. What a side has read is freed after its clock stops.
//
// The schema has no index on the events of a race in list order; the
// argument "eventIndex" measures the same load with one (1) and without (0).
#include "benchdatabase.h"
#include "benchsupport.h"
#include "core/entities/race.h"
#include "db/dbmaintenance.h"
#include "db/dbsession.h"
#include "db/openpool.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using BenchDatabase::execOrAbort;

using namespace Kx::Qiv3;

constexpr int EventCount = 100000;
const QString RaceKey = QStringLiteral("0f6b1d2e-3c4a-4b5d-8e9f-a0b1c2d3e4f5");

// A race file with one race whose athletes start, pass four intermediates
// and stop, as a timed race leaves it.
class RaceFile
{
public:
    RaceFile()
    {
        BenchDatabase::openRaceFile(path(), RaceKey);
        Dal_QxORM::DbSession session;
        QSqlQuery event = session.prepareQuery(QStringLiteral(
            "INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, LogicalChannel, "
            "Flag, LastModifiedDate, DeviceType) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 'TIMER')"));
        for (int row = 0; row < EventCount; ++row) {
            const int passage = row % 6;
            const bool isStop = passage == 5;
            event.bindValue(0, QUuid::createUuid().toString(QUuid::WithoutBraces));
            event.bindValue(1, RaceKey);
            event.bindValue(2, row);
            event.bindValue(3, row / 6 + 1);
            event.bindValue(4, 360000000LL + row * 1234LL);
            event.bindValue(5, passage + 1);
            event.bindValue(6, isStop ? 65535 : passage);
            event.bindValue(7, isStop ? 4 : passage == 0 ? 1 : 2);
            event.bindValue(8, 360000000LL + row * 1234LL);
            session.callQuery(event);
        }
        session.commit();
        m_race = Entities::EntityPtr<Entities::Race>::create(QVariant(RaceKey));
        m_runningRace = std::make_unique<UI::RunningRace>(nullptr, m_race, false);
    }
    ~RaceFile()
    {
        m_runningRace.reset();
        Dal_QxORM::closeAllDatabases();
    }

    void setEventIndex(bool present)
    {
        if (present == m_eventIndex)
            return;
        Dal_QxORM::DbSession session;
        session.callQuery(present ? QStringLiteral("CREATE INDEX idxEventsRaceRow ON Events (idRace, RowIndex)")
                                  : QStringLiteral("DROP INDEX idxEventsRaceRow"));
        session.commit();
        m_eventIndex = present;
    }

    QString path() const { return m_dir.filePath(QStringLiteral("QivProDB_eventsmodel.qdb")); }
    UI::RunningRace* runningRace() const { return m_runningRace.get(); }

private:
    QTemporaryDir m_dir;
    Entities::EntityPtr<Entities::Race> m_race;
    std::unique_ptr<UI::RunningRace> m_runningRace;
    bool m_eventIndex = false;
};

std::unique_ptr<RaceFile> raceFile;

BenchSample loadEventsModel()
{
    std::unique_ptr<UI::EventsListModelEx> model;
    const BenchSample sample = timed([&] { model = std::make_unique<UI::EventsListModelEx>(raceFile->runningRace()); });
    if (model->rowCount() != EventCount)
        std::abort();
    return sample;
}

// The same rows and columns, in the same order, on a fresh connection.
BenchSample readForwardOnly()
{
    const QString connection = QStringLiteral("floor-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QVector<QVector<QVariant>> rows;
    BenchSample sample;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        sample = timed([&] {
            database.setDatabaseName(raceFile->path());
            if (!database.open())
                std::abort();
            QSqlQuery query(database);
            query.setForwardOnly(true);
            query.prepare(QStringLiteral("SELECT * FROM Events WHERE idRace = ? ORDER BY RowIndex"));
            query.addBindValue(RaceKey);
            execOrAbort(query);
            const int columns = query.record().count();
            rows.reserve(EventCount);
            while (query.next()) {
                QVector<QVariant> row;
                row.reserve(columns);
                for (int i = 0; i < columns; ++i)
                    row.append(query.value(i));
                rows.append(std::move(row));
            }
        });
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (rows.size() != EventCount)
        std::abort();
    return sample;
}

void BM_LoadEventsModel(benchmark::State& state)
{
    raceFile->setEventIndex(state.range(0) != 0);
    compareAlternately(state, benchRepetitions(5), loadEventsModel, readForwardOnly);
}
BENCHMARK(BM_LoadEventsModel)
    ->ArgName("eventIndex")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, raceFile);
}

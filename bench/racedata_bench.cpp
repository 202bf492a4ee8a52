// Cost of the race data models on a race of 10,000 athletes and its
// starting list.
//
// Filling: the athletes model stores 10,000 athletes one by one (add, and
// addQmlObject as the pages do), each stored at once as the model stores
// every row; the floor inserts the same rows with one prepared INSERT per
// row on a connection of its own with the pool's pragmas, each in its own
// transaction as the model's are. The race is emptied (untimed) before each
// side runs.
//
// Names by bib: the athletes model answers 10,000 names by bib, each with a
// query of the race file as every caller gets it (nothing is cached); the
// floor runs the same keyed SELECT with a prepared query on a connection of
// its own, reading on until it knows that no second athlete has the bib (a
// shared bib names nobody), and the counter map_ms gives a lookup in an
// in-memory map built once beforehand, for what a cache would cost. The
// athletes model adds the race file's lookup index on the athletes by race
// and bib, as opening a race does, so both sides search it.
//
// The sides alternate; the counters give the medians and their ratio.
#include "benchdatabase.h"
#include "benchsupport.h"
#include "core/entities/athlete.h"
#include "core/entities/race.h"
#include "core/entities/startinglist.h"
#include "db/dbmaintenance.h"
#include "db/dbsession.h"
#include "db/openpool.h"
#include "race/runningrace.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using BenchDatabase::execOrAbort;
using BenchDatabase::newKey;

using namespace Kx::Qiv3;

constexpr int AthleteCount = 10000;
const QString RaceKey = QStringLiteral("5d0c3a8e-6f1b-4c2d-9e7a-1b2c3d4e5f60");

QString surnameOf(int bib)
{
    return QStringLiteral("Surname%1").arg(bib);
}

QString nameOf(int bib)
{
    return QStringLiteral("Name%1").arg(bib);
}

// A race file with one race, open in the program as the running race.
class RaceFile
{
public:
    RaceFile()
    {
        BenchDatabase::openRaceFile(path(), RaceKey);
        m_race = Entities::EntityPtr<Entities::Race>::create(QVariant(RaceKey));
        m_runningRace = std::make_unique<UI::RunningRace>(nullptr, m_race, false);
    }
    ~RaceFile()
    {
        m_runningRace.reset();
        Dal_QxORM::closeAllDatabases();
    }

    void removeAthletes()
    {
        Dal_QxORM::DbSession session;
        session.callQuery(QStringLiteral("DELETE FROM Athletes"));
        session.commit();
    }

    // The race's athletes, bib 1 to AthleteCount, as the floor stores them.
    void fillAthletes()
    {
        removeAthletes();
        floorConnection([](QSqlDatabase& database) { insertAthletes(database, false); });
    }

    template <typename Work>
    void floorConnection(Work work)
    {
        BenchDatabase::withFloorConnection(path(), work);
    }

    // Every athlete by its own INSERT and, unless told, its own transaction.
    static void insertAthletes(QSqlDatabase& database, bool eachOnItsOwn = true)
    {
        if (!eachOnItsOwn)
            database.transaction();
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"));
        for (int bib = 1; bib <= AthleteCount; ++bib) {
            insert.bindValue(0, newKey());
            insert.bindValue(1, RaceKey);
            insert.bindValue(2, bib);
            insert.bindValue(3, surnameOf(bib));
            insert.bindValue(4, nameOf(bib));
            insert.bindValue(5, QStringLiteral("ITA"));
            execOrAbort(insert);
        }
        if (!eachOnItsOwn)
            database.commit();
    }

    QString path() const { return m_dir.filePath(QStringLiteral("QivProDB_racedata.qdb")); }
    UI::RunningRace* runningRace() const { return m_runningRace.get(); }
    Entities::EntityPtr<Entities::Race> race() const { return m_race; }

private:
    QTemporaryDir m_dir;
    Entities::EntityPtr<Entities::Race> m_race;
    std::unique_ptr<UI::RunningRace> m_runningRace;
};

std::unique_ptr<RaceFile> raceFile;

// --- The athletes ---

BenchSample fillThroughModel(bool fromMaps)
{
    raceFile->removeAthletes();
    UI::AthletesListModelEx model(raceFile->runningRace());
    const BenchSample sample = timed([&] {
        for (int bib = 1; bib <= AthleteCount; ++bib) {
            if (fromMaps) {
                model.addQmlObject({{QStringLiteral("idAthlete"), newKey()},
                                    {QStringLiteral("BibNumber"), bib},
                                    {QStringLiteral("Surname"), surnameOf(bib)},
                                    {QStringLiteral("Name"), nameOf(bib)},
                                    {QStringLiteral("Nation"), QStringLiteral("ITA")},
                                    {QStringLiteral("idRace"), RaceKey}});
                continue;
            }
            auto athlete = Entities::EntityPtr<Entities::Athlete>::create(QVariant(newKey()));
            athlete->setBibNumber(qint64(bib));
            athlete->setSurname(surnameOf(bib));
            athlete->setName(nameOf(bib));
            athlete->setNation(QStringLiteral("ITA"));
            athlete->setidRace(raceFile->race());
            model.add(athlete);
        }
    });
    if (model.rowCount() != AthleteCount)
        std::abort();
    return sample;
}

BenchSample fillBareInserts()
{
    raceFile->removeAthletes();
    BenchSample sample;
    raceFile->floorConnection(
        [&](QSqlDatabase& database) { sample = timed([&] { RaceFile::insertAthletes(database); }); });
    return sample;
}

void BM_FillRaceOfAthletes(benchmark::State& state)
{
    const bool fromMaps = state.range(0) != 0;
    compareAlternately(
        state, benchRepetitions(3), [fromMaps] { return fillThroughModel(fromMaps); }, fillBareInserts);
}
BENCHMARK(BM_FillRaceOfAthletes)
    ->ArgName("addQmlObject")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BenchSample namesThroughModel()
{
    UI::AthletesListModelEx model(raceFile->runningRace());
    int found = 0;
    const BenchSample sample = timed([&] {
        for (int bib = 1; bib <= AthleteCount; ++bib)
            found += model.getName(bib).isEmpty() ? 0 : 1;
    });
    if (found != AthleteCount)
        std::abort();
    return sample;
}

BenchSample namesByKeyedSelect()
{
    BenchSample sample;
    raceFile->floorConnection([&](QSqlDatabase& database) {
        QSqlQuery select(database);
        select.setForwardOnly(true);
        select.prepare(QStringLiteral("SELECT Surname, Name FROM Athletes WHERE idRace = ? AND BibNumber = ?"));
        int found = 0;
        sample = timed([&] {
            for (int bib = 1; bib <= AthleteCount; ++bib) {
                select.bindValue(0, RaceKey);
                select.bindValue(1, bib);
                execOrAbort(select);
                // A bib names an athlete only when no other has it: the
                // whole race is read, as the model's query reads it.
                QString name;
                int athletes = 0;
                while (athletes < 2 && select.next()) {
                    name = select.value(0).toString().toUpper() + QLatin1Char(' ') + select.value(1).toString();
                    ++athletes;
                }
                if (athletes == 1 && !name.isEmpty())
                    ++found;
                select.finish();
            }
        });
        if (found != AthleteCount)
            std::abort();
    });
    return sample;
}

void BM_NamesByBib(benchmark::State& state)
{
    raceFile->fillAthletes();
    compareAlternately(state, benchRepetitions(3), namesThroughModel, namesByKeyedSelect);
    // What a map built once would answer in.
    QHash<int, QString> names;
    for (int bib = 1; bib <= AthleteCount; ++bib)
        names.insert(bib, surnameOf(bib).toUpper() + QLatin1Char(' ') + nameOf(bib));
    int found = 0;
    const BenchSample map = timed([&] {
        for (int bib = 1; bib <= AthleteCount; ++bib)
            found += names.value(bib).isEmpty() ? 0 : 1;
    });
    benchmark::DoNotOptimize(found);
    state.counters["map_ms"] = map.seconds * 1e3;
    state.counters["ratio_to_map"] = state.counters["project_ms"].value / state.counters["map_ms"].value;
}
BENCHMARK(BM_NamesByBib)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// --- The starting list of the race ---
//
// Filling: the starting-list model ("StartingListModel") stores one entry
// per athlete of the race, bib 1 to 10,000 in run 1, each stored at once:
// by add with its row index given, or by addElement as the spreadsheet
// import and the serial upload add them, which asks the race file for the
// run's highest row index before each entry (searched in the lookup index
// the model adds on the starting lists by race, run and row index). The
// floor inserts the same rows with one prepared INSERT each, in its own
// transaction, into the same file and indexes.
//
// Names by bib: the surname role of every row, which the model answers from
// its table of the race's athletes by bib (read once per reload); the
// floor looks the bib up in a map built beforehand.

void removeStartingList()
{
    Dal_QxORM::DbSession session;
    session.callQuery(QStringLiteral("DELETE FROM StartingLists"));
    session.commit();
}

BenchSample fillStartingListThroughModel(bool asUploads)
{
    removeStartingList();
    UI::StartingListsListModelEx model(raceFile->runningRace(), false);
    const BenchSample sample = timed([&] {
        for (int bib = 1; bib <= AthleteCount; ++bib) {
            auto entry = Entities::EntityPtr<Entities::StartingList>::create(QVariant(newKey()));
            entry->setBibNumber(qint64(bib));
            entry->setRun(qint64(1));
            if (asUploads) {
                model.addElement(entry);
                continue;
            }
            entry->setRowIndex(qint64(bib));
            entry->setidRace(raceFile->race());
            model.add(entry);
        }
    });
    if (model.rowCount() != AthleteCount || model.maxStartListIndex(1) != AthleteCount)
        std::abort();
    return sample;
}

BenchSample fillStartingListBareInserts()
{
    removeStartingList();
    BenchSample sample;
    raceFile->floorConnection([&](QSqlDatabase& database) {
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral(
            "INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, RowIndex) VALUES (?, ?, ?, 1, ?)"));
        sample = timed([&] {
            for (int bib = 1; bib <= AthleteCount; ++bib) {
                database.transaction();
                insert.bindValue(0, newKey());
                insert.bindValue(1, RaceKey);
                insert.bindValue(2, bib);
                insert.bindValue(3, bib);
                execOrAbort(insert);
                database.commit();
            }
        });
    });
    return sample;
}

void BM_FillStartingList(benchmark::State& state)
{
    raceFile->fillAthletes();
    const bool asUploads = state.range(0) != 0;
    compareAlternately(
        state, benchRepetitions(3), [asUploads] { return fillStartingListThroughModel(asUploads); },
        fillStartingListBareInserts);
}
BENCHMARK(BM_FillStartingList)
    ->ArgName("addElement")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_StartingListNamesByBib(benchmark::State& state)
{
    raceFile->fillAthletes();
    fillStartingListBareInserts();
    UI::StartingListsListModelEx model(raceFile->runningRace(), false);
    QHash<int, QString> surnames;
    for (int bib = 1; bib <= AthleteCount; ++bib)
        surnames.insert(bib, surnameOf(bib));
    int found = 0;
    // A pass over the list takes well under a millisecond: the median of
    // many keeps a busy moment of the machine, or the race's own threads
    // still settling after the opening, from deciding the ratio.
    compareAlternately(
        state, benchRepetitions(1001),
        [&] {
            return timed([&] {
                for (int row = 0; row < AthleteCount; ++row)
                    found += model.data(model.index(row), UI::StartingListsListModelEx::SurnameRole).isValid();
            });
        },
        [&] {
            return timed([&] {
                for (int bib = 1; bib <= AthleteCount; ++bib)
                    found += surnames.value(bib).isEmpty() ? 0 : 1;
            });
        });
    if (found != 2 * AthleteCount * benchRepetitions(1001))
        std::abort();
}
BENCHMARK(BM_StartingListNamesByBib)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, raceFile);
}

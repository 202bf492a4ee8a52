// Cost of opening a large race through the data access objects: the
// athletes, the starting list and the events of a race of 10,000 athletes,
// 10,000 starting-list rows and 100,000 events, as the running race lists
// them, against reading the same rows (those the relations bring included)
// with plain forward-only QSqlQuery loops that keep every value.
//
// Each side runs in a fresh child process of this program, so that neither
// side's peak memory hides the other's; the child reports the time of the
// reads and the growth of its peak resident memory over them. What a side
// has read is freed after its clock stops, as closing the race frees it. The sides
// alternate; the counters give the medians, their ratio and the peak of the
// project against the size of the file.
#include "benchdatabase.h"
#include "benchsupport.h"
#include "dal/athletesdal.h"
#include "dal/eventsdal.h"
#include "dal/startinglistsdal.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/dbsession.h"
#include "db/openpool.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using BenchDatabase::execOrAbort;
using BenchDatabase::newKey;

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Dal_QxORM;

constexpr int AthleteCount = 10000;
constexpr int EventsPerAthlete = 10;
const QString SideOption = QStringLiteral("--side");
const QString RaceKey = QStringLiteral("5d0c1c6e-8a3b-4f51-9a55-0d6a3f3b2e01");

void useRaceFile(const QString& path)
{
    QCoreApplication::instance()->setProperty("DATABASE_NAME", path);
    QCoreApplication::instance()->setProperty("DATABASE_TRACE", false);
    openPool();
}

// The race file, made once by the parent and closed before the children
// open it. QIV_BENCH_RACE_FILE names a file to make once and keep, so that
// one side can be run again by hand ("--side project|floor <file>"), under
// a profiler for instance.
class RaceFile
{
public:
    RaceFile() : m_path(qEnvironmentVariable("QIV_BENCH_RACE_FILE"))
    {
        if (m_path.isEmpty())
            m_path = m_dir.filePath("QivProDB_openrace.qdb");
        else if (QFileInfo::exists(m_path))
            return;
        useRaceFile(m_path);
        DbSession session;
        QSqlQuery race(session.database());
        race.prepare("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'SI_AS', 'Bench')");
        race.addBindValue(RaceKey);
        execOrAbort(race);
        insertAthletesAndStartingList(session);
        insertEvents(session);
        session.commit();
        closeAllDatabases();
    }

    const QString& path() const { return m_path; }
    double megabytes() const { return QFileInfo(path()).size() / 1e6; }

private:
    void insertAthletesAndStartingList(DbSession& session)
    {
        QSqlQuery athlete(session.database());
        athlete.prepare("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation, Sex, BirthDate, "
                        "Category, Club) VALUES (?, ?, ?, ?, ?, 'ITA', ?, '2004-05-17', 'U20', ?)");
        QSqlQuery entry(session.database());
        entry.prepare("INSERT INTO StartingLists (idStartingList, idRace, idAthlete, BibNumber, Run, RowIndex) "
                      "VALUES (?, ?, ?, ?, 1, ?)");
        for (int bib = 1; bib <= AthleteCount; ++bib) {
            const QString idAthlete = newKey();
            athlete.bindValue(0, idAthlete);
            athlete.bindValue(1, RaceKey);
            athlete.bindValue(2, bib);
            athlete.bindValue(3, QStringLiteral("Surname %1").arg(bib));
            athlete.bindValue(4, QStringLiteral("Name %1").arg(bib));
            athlete.bindValue(5, bib % 2 ? QStringLiteral("M") : QStringLiteral("F"));
            athlete.bindValue(6, QStringLiteral("Club %1").arg(bib % 50));
            execOrAbort(athlete);
            entry.bindValue(0, newKey());
            entry.bindValue(1, RaceKey);
            entry.bindValue(2, idAthlete);
            entry.bindValue(3, bib);
            entry.bindValue(4, bib);
            execOrAbort(entry);
        }
    }

    // Each athlete starts, passes eight intermediates and stops; the schema's
    // triggers keep the history of every event, as in a timed race.
    void insertEvents(DbSession& session)
    {
        QSqlQuery event(session.database());
        event.prepare("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                      "LogicalChannel, Flag, DeviceType) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, 'TIMER')");
        qlonglong rowIndex = 0;
        for (int bib = 1; bib <= AthleteCount; ++bib) {
            for (int channel = 0; channel < EventsPerAthlete; ++channel) {
                event.bindValue(0, newKey());
                event.bindValue(1, RaceKey);
                event.bindValue(2, ++rowIndex);
                event.bindValue(3, bib);
                event.bindValue(4, 360000000LL + rowIndex * 1234);
                event.bindValue(5, channel + 1);
                event.bindValue(6, channel == EventsPerAthlete - 1 ? 65535 : channel);
                event.bindValue(7, channel == EventsPerAthlete - 1 ? 4 : channel == 0 ? 1 : 2);
                execOrAbort(event);
            }
        }
    }

    QTemporaryDir m_dir;
    QString m_path;
};

std::unique_ptr<RaceFile> raceFile;

// ---- Child side ----

// A value of /proc/self/status in kB, or -1.
qlonglong statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Sets the peak resident memory back to the current one, so that the peak
// read afterwards is that of the work alone.
void resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

struct PlainRows {
    QVector<QVector<QVariant>> rows;
};

// What a side has read; it is freed after the clock stops, as closing the
// race would free it.
std::shared_ptr<void> keptRows;

// One forward-only loop keeping every value of every row.
void readBare(const QString& statement, QVector<PlainRows>& kept)
{
    QSqlQuery query(DbPool::instance().getDatabase());
    query.setForwardOnly(true);
    query.prepare(statement);
    query.addBindValue(RaceKey);
    execOrAbort(query);
    PlainRows table;
    const int columns = query.record().count();
    while (query.next()) {
        QVector<QVariant> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        table.rows.append(std::move(row));
    }
    kept.append(std::move(table));
}

// The rows the three lists below read, relations included: the athletes
// with their race, relay rows and starting-list rows; the starting list
// with its race, relay rows and athletes; the events.
void openBare()
{
    auto held = std::make_shared<QVector<PlainRows>>();
    QVector<PlainRows>& kept = *held;
    readBare("SELECT * FROM Athletes WHERE idRace = ? ORDER BY BibNumber, Surname, Name", kept);
    readBare("SELECT * FROM Races WHERE idRace = ?", kept);
    readBare("SELECT * FROM StartingListRelays WHERE idAthlete IN (SELECT idAthlete FROM Athletes WHERE idRace = ?)",
             kept);
    readBare("SELECT * FROM StartingLists WHERE idAthlete IN (SELECT idAthlete FROM Athletes WHERE idRace = ?)",
             kept);
    readBare("SELECT * FROM StartingLists WHERE idRace = ? ORDER BY Run, Heat, Lane, RowIndex", kept);
    readBare("SELECT * FROM Races WHERE idRace = ?", kept);
    readBare("SELECT * FROM StartingListRelays WHERE idStartingList IN "
             "(SELECT idStartingList FROM StartingLists WHERE idRace = ?)",
             kept);
    readBare("SELECT * FROM Athletes WHERE idAthlete IN (SELECT idAthlete FROM StartingLists WHERE idRace = ?)",
             kept);
    readBare("SELECT * FROM Events WHERE idRace = ? ORDER BY RowIndex", kept);
    keptRows = held;
}

struct OpenRace {
    EntityList<Entities::Athlete> athletes;
    EntityList<Entities::StartingList> startingList;
    EntityList<Entities::Event> events;
};

void openThroughDataAccessObjects()
{
    auto race = std::make_shared<OpenRace>();
    race->athletes = AthletesDal().listFilter(RaceKey);
    race->startingList = StartingListsDal().listFilter(RaceKey, boost::none, boost::none, false);
    race->events = EventsDal().listFilter(RaceKey, boost::none, boost::none);
    if (race->athletes.size() != AthleteCount || race->startingList.size() != AthleteCount
        || race->events.size() != AthleteCount * EventsPerAthlete)
        std::abort();
    keptRows = race;
}

// Runs one side on the file and prints "seconds peak-megabytes".
int runSide(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    UI::initResources();
    const QStringList arguments = app.arguments();
    useRaceFile(arguments.value(3));
    const bool project = arguments.value(2) == QLatin1String("project");
    resetPeakMemory();
    const qlonglong before = statusKilobytes("VmRSS");
    const BenchSample sample = timed(project ? openThroughDataAccessObjects : openBare);
    const qlonglong peak = statusKilobytes("VmHWM");
    QTextStream(stdout) << sample.seconds << ' ' << (peak - before) / 1e3 << '\n';
    keptRows.reset();
    closeAllDatabases();
    return 0;
}

// ---- Parent side ----

BenchSample runChild(const char* side)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {SideOption, QLatin1String(side), raceFile->path()});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        std::abort();
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    return {fields.value(0).toDouble(), fields.value(1).toDouble()};
}

void BM_OpenRace(benchmark::State& state)
{
    compareAlternately(
        state, benchRepetitions(5), [] { return runChild("project"); }, [] { return runChild("floor"); });
    state.counters["file_MB"] = raceFile->megabytes();
    state.counters["project_peak_per_file"] = state.counters["project_peak_MB"] / raceFile->megabytes();
}
BENCHMARK(BM_OpenRace)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && SideOption == QLatin1String(argv[1]))
        return runSide(argc, argv);
    return runBenchmarks(argc, argv, raceFile);
}

// Cost of opening a recalled race as the operator opens it: the running
// race with its devices, program object, models (the events model reads
// every event) and time-to-beat worker, on a race of 10,000 athletes with
// their starting list and 100,000 events.
//
// Each opening runs in a fresh child process of this program, so that one
// opening's memory never hides another's; the child reports the wall time of
// openRace and its peak resident memory (the growth of the peak over the
// opening, and the peak of the whole process), which the counters put next to the size of the file. The
// goals: under 1 s, and a peak within twice the file plus 100 MB.
#include "benchsupport.h"
#include "biz/configurationsbiz.h"
#include "core/entities/configuration.h"
#include "core/entities/race.h"
#include "db/dbmaintenance.h"
#include "db/dbsession.h"
#include "db/openpool.h"
#include "race/runningrace.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace Kx::Qiv3;

constexpr int AthleteCount = 10000;
constexpr int EventCount = 100000;
const QString ChildOption = QStringLiteral("--open");
const QString RaceKey = QStringLiteral("7e1f0c2a-5b4d-4c3e-8f21-3a9d6b0c4e17");

void useRaceFile(const QString& path)
{
    QCoreApplication::instance()->setProperty("DATABASE_NAME", path);
    QCoreApplication::instance()->setProperty("DATABASE_TRACE", false);
    Dal_QxORM::openPool();
}

void runOrAbort(Dal_QxORM::DbSession& session, const QString& statement)
{
    QSqlQuery query(session.database());
    query.prepare(statement);
    if (statement.contains(QLatin1Char('?')))
        query.addBindValue(RaceKey);
    if (!query.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
        std::abort();
    }
}

// The numbers 1 to count as the rows of n.
QString numbersUpTo(int count)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count);
}

// The race file, made once by SQL that counts its own rows.
// QIV_BENCH_RACE_FILE names a file to make once and keep, so that one
// opening can be run again by hand ("--open <file>"), under a profiler for
// instance.
class LargeRace
{
public:
    LargeRace() : m_path(qEnvironmentVariable("QIV_BENCH_RACE_FILE"))
    {
        if (m_path.isEmpty())
            m_path = m_dir.filePath(QStringLiteral("QivProDB_openrunningrace.qdb"));
        else if (QFileInfo::exists(m_path))
            return;
        useRaceFile(m_path);
        fill();
        Dal_QxORM::closeAllDatabases();
    }

    const QString& path() const { return m_path; }
    double megabytes() const { return QFileInfo(m_path).size() / 1e6; }

private:
    static void fill()
    {
        Dal_QxORM::DbSession session;
        runOrAbort(session, QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName) "
                                           "VALUES (?, 'SI_AS', 'Bench')"));
        runOrAbort(session, numbersUpTo(AthleteCount)
                                + QStringLiteral(
                                    "INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation, Sex, "
                                    "BirthDate, Category, Club) SELECT printf('a0000000-0000-4000-8000-%012d', i), ?, "
                                    "i, 'Surname ' || i, 'Name ' || i, 'ITA', CASE i % 2 WHEN 1 THEN 'M' ELSE 'F' END, "
                                    "'2004-05-17', 'U20', 'Club ' || (i % 50) FROM n"));
        runOrAbort(session, QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, idAthlete, BibNumber, "
                                           "Run, RowIndex) SELECT 's' || substr(idAthlete, 2), idRace, idAthlete, "
                                           "BibNumber, 1, BibNumber FROM Athletes WHERE idRace = ?"));
        // Each athlete starts, passes eight intermediates and stops; the rows
        // are numbered from 0 by their place in the list, as the program
        // stores them.
        runOrAbort(session, numbersUpTo(EventCount)
                                + QStringLiteral(
                                    "INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, "
                                    "PhysicalChannel, LogicalChannel, Flag, DeviceType) "
                                    "SELECT printf('e0000000-0000-4000-8000-%012d', i), ?, i - 1, (i - 1) / 10 + 1, 1, "
                                    "360000000 + i * 1235, (i - 1) % 10 + 1, "
                                    "CASE (i - 1) % 10 WHEN 9 THEN 65535 ELSE (i - 1) % 10 END, "
                                    "CASE (i - 1) % 10 WHEN 0 THEN 1 WHEN 9 THEN 4 ELSE 2 END, 'TIMER' FROM n"));
        session.commit();
    }

    QTemporaryDir m_dir;
    QString m_path;
};

std::unique_ptr<LargeRace> largeRace;

// ---- Child side ----

// The peak resident memory of the process so far, in MB.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1e3;
}

// Opens the race, prints "seconds growth-MB peak-MB" and closes it again.
int openInChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    UI::initResources();
    UI::registerTimingPrograms();
    UI::RaceOutputs::install();
    useRaceFile(app.arguments().value(2));
    auto race = Entities::EntityPtr<Entities::Race>::create(QVariant(RaceKey));
    race->setRaceName(QStringLiteral("Bench"));
    race->setidConfiguration(Biz::ConfigurationsBiz().getSingle(QStringLiteral("SI_AS"), true));
    const double before = peakMegabytes();
    UI::RunningRace running(nullptr, race, false);
    const BenchSample sample = timed([&] { running.openRace(QString(), false); });
    const double peak = peakMegabytes();
    QTextStream(stdout) << sample.seconds << ' ' << peak - before << ' ' << peak << '\n';
    running.closeThreads();
    running.closeRace();
    Dal_QxORM::closeAllDatabases();
    return 0;
}

// ---- Parent side ----

struct Opening
{
    double seconds = 0;
    double growthMegabytes = 0;
    double peakMegabytes = 0;
};

Opening openOnce()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {ChildOption, largeRace->path()});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        std::abort();
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    return {fields.value(0).toDouble(), fields.value(1).toDouble(), fields.value(2).toDouble()};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_OpenRunningRace(benchmark::State& state)
{
    std::vector<double> seconds;
    std::vector<double> growth;
    std::vector<double> peak;
    for (auto _ : state) {
        for (int i = 0; i < benchRepetitions(5); ++i) {
            const Opening opening = openOnce();
            seconds.push_back(opening.seconds);
            growth.push_back(opening.growthMegabytes);
            peak.push_back(opening.peakMegabytes);
        }
    }
    const double file = largeRace->megabytes();
    state.counters["open_ms"] = median(seconds) * 1e3;
    state.counters["growth_MB"] = median(growth);
    state.counters["peak_MB"] = median(peak);
    state.counters["file_MB"] = file;
    state.counters["peak_goal_MB"] = 2 * file + 100;
}
BENCHMARK(BM_OpenRunningRace)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && ChildOption == QLatin1String(argv[1]))
        return openInChild(argc, argv);
    return runBenchmarks(argc, argv, largeRace);
}

// Cost of keeping the next-to lists current on a race of 2,000 athletes
// with 5 laps and 20,000 events: run 1 is over (start, 5 laps and the
// finish of every bib, 14,000 events), run 2 is being timed (every bib
// started, bib b has passed b % 5 laps, 6,000 events).
//
// Project: one new lap event of run 2 is stored through the events model
// (not timed), then the lists are recomputed as the events model's change
// asks for it (refresh) and the model's thread serves the job until the
// lists are ready: the job queries the expected bibs of every lap channel
// and of the finish, marks the row that passed and adds the new
// expectation.
//
// Floor: the bare SQL of the same expected-bibs queries (the highest lap,
// then one query per lap channel and one for the finish, each with the same
// pairing of reference and closing events) on a connection of its own with
// the pool's pragmas, rows read to the end; nothing is compared or stored.
//
// The sides alternate; the counters give the medians and their ratio.
#include "benchdatabase.h"
#include "benchsupport.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "db/dbsession.h"
#include "db/openpool.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"
#include "racedata/nexttoslistmodelex.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using BenchDatabase::execOrAbort;
using BenchDatabase::newKey;

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::EventFlags;

constexpr int AthleteCount = 2000;
constexpr int LapCount = 5;
constexpr qint64 Second = 50000;
constexpr qint64 StopChannel = 65535;
const QString RaceKey = QStringLiteral("7c1d2e3f-4a5b-4c6d-8e9f-0a1b2c3d4e5f");

qint64 kindOf(qint64 channel)
{
    return channel == 0 ? START_BIT_FLAG : channel == StopChannel ? STOP_BIT_FLAG : LAP_BIT_FLAG;
}

class RaceFile
{
public:
    RaceFile()
    {
        BenchDatabase::openRaceFile(path(), RaceKey);
        floorConnection([this](QSqlDatabase& database) { insertEvents(database); });
        m_runningRace = std::make_unique<UI::RunningRace>(
            nullptr, Entities::EntityPtr<Entities::Race>::create(QVariant(RaceKey)), false);
        m_runningRace->createProgramObject();
        m_runningRace->setCurrentRun(2);
        m_runningRace->setEventsModel(std::make_unique<UI::EventsListModelEx>(m_runningRace.get()));
        m_nextTos = std::make_unique<UI::NextTosListModelEx>(m_runningRace.get());
        recompute();
    }
    ~RaceFile()
    {
        m_nextTos->stopCalcLists();
        m_nextTos.reset();
        m_runningRace.reset();
        Dal_QxORM::closeAllDatabases();
    }

    // The next lap of the next bib of run 2 that has one to go, stored as
    // the timing workers store one: through the events model.
    void storeNextLap()
    {
        for (int tries = 0; tries < AthleteCount; ++tries) {
            m_nextBib = m_nextBib % AthleteCount + 1;
            const int passed = m_lapsPassed.value(m_nextBib, m_nextBib % 5);
            if (passed >= LapCount)
                continue;
            m_lapsPassed.insert(m_nextBib, passed + 1);
            auto event = Entities::EntityPtr<Entities::Event>::create(QVariant(newKey()));
            event->setidRace(Entities::EntityPtr<Entities::Race>::create(QVariant(RaceKey)));
            event->setBibNumber(m_nextBib);
            event->setRun(2);
            event->setTicks((100 + m_nextBib + 400 * (passed + 1)) * Second);
            event->setPhysicalChannel(1);
            event->setLogicalChannel(passed + 1);
            event->setFlag(LAP_BIT_FLAG);
            if (!m_runningRace->eventsModel()->add(event))
                std::abort();
            return;
        }
        std::abort();
    }

    // As the events model's change asks for it.
    void recompute()
    {
        m_nextTos->refresh();
        while (!m_nextTos->isListsReady()) {
            QCoreApplication::processEvents();
            QThread::yieldCurrentThread();
        }
    }

    // The expected bibs of every list, as the job asks for them.
    void bareExpectedBibs()
    {
        floorConnection([](QSqlDatabase& database) {
            QSqlQuery highest(database);
            highest.prepare(QStringLiteral(
                "SELECT MAX(LogicalChannel) FROM Events WHERE idRace = ? AND Run = 2 AND (Flag & ?) = ? "
                "AND (Flag & ?) = 0"));
            highest.addBindValue(RaceKey);
            highest.addBindValue(LAP_BIT_FLAG);
            highest.addBindValue(LAP_BIT_FLAG);
            highest.addBindValue(ANN_FLAG | NP_FLAG | NA_FLAG | SKIPPED_FLAG | FORERUNNER_FLAG);
            execOrAbort(highest);
            const int highestLap = highest.next() ? highest.value(0).toInt() : 0;
            QSqlQuery expected(database);
            expected.prepare(QStringLiteral(
                "SELECT ev.idEvent, ev.BibNumber, ev.Run, ev.Flag, ev.Ticks FROM Events ev "
                "LEFT OUTER JOIN Events ev2 ON ev.BibNumber = ev2.BibNumber AND ev.idRace = ev2.idRace "
                "AND ev.Run = ev2.Run AND (ev2.LogicalChannel = 65535 OR ev2.LogicalChannel >= ?) "
                "AND (ev2.Flag & ?) = 0 AND (ev2.Flag & ?) = 0 "
                "WHERE ev.idRace = ? AND ev.Run = 2 AND ev.LogicalChannel = ? AND (ev.Flag & ?) = 0 "
                "AND (ev.Flag & ?) = 0 AND ev2.BibNumber IS NULL ORDER BY ev.Ticks, ev.BibNumber"));
            for (int lap = 1; lap <= highestLap + 2; ++lap) {
                const bool finish = lap == highestLap + 2;
                expected.bindValue(0, finish ? StopChannel : qint64(lap));
                expected.bindValue(1, NOT_A_CLOSING_FLAGS);
                expected.bindValue(2, FORERUNNER_FLAG);
                expected.bindValue(3, RaceKey);
                expected.bindValue(4, finish ? 0 : lap - 1);
                expected.bindValue(5, NOT_A_START_FLAGS);
                expected.bindValue(6, FORERUNNER_FLAG);
                execOrAbort(expected);
                while (expected.next()) {
                }
            }
        });
    }

    UI::NextTosListModelEx& nextTos() { return *m_nextTos; }

private:
    QString path() const { return m_dir.filePath(QStringLiteral("QivProDB_nexttos.qdb")); }

    template <typename Work>
    void floorConnection(Work work)
    {
        BenchDatabase::withFloorConnection(path(), work);
    }

    // Run 1 over, run 2 under way: 14,000 + 6,000 events.
    void insertEvents(QSqlDatabase& database)
    {
        database.transaction();
        BenchDatabase::EventInsert insert(database, RaceKey);
        for (int bib = 1; bib <= AthleteCount; ++bib) {
            for (int lap = 0; lap <= LapCount + 1; ++lap) {
                const qint64 channel = lap > LapCount ? StopChannel : lap;
                insert.add(bib, 1, channel, (bib + 400 * lap) * Second, kindOf(channel));
            }
            insert.add(bib, 2, 0, (100 + bib) * Second, kindOf(0));
            for (int lap = 1; lap <= bib % 5; ++lap)
                insert.add(bib, 2, lap, (100 + bib + 400 * lap) * Second, kindOf(lap));
        }
        database.commit();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<UI::RunningRace> m_runningRace;
    std::unique_ptr<UI::NextTosListModelEx> m_nextTos;
    QHash<int, int> m_lapsPassed;
    int m_nextBib = 0;
};

std::unique_ptr<RaceFile> raceFile;

void BM_RecomputeAfterOneNewEvent(benchmark::State& state)
{
    compareAlternately(
        state, benchRepetitions(5),
        [] {
            raceFile->storeNextLap();
            return timed([] { raceFile->recompute(); });
        },
        [] { return timed([] { raceFile->bareExpectedBibs(); }); });
    state.counters["rows"] = raceFile->nextTos().rowCount();
}
BENCHMARK(BM_RecomputeAfterOneNewEvent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, raceFile);
}

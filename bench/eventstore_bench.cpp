// Cost per impulse of the whole road of a timing event: the generator's
// input message, the event handler (raw record, channel map, hold-off,
// buffer), the worker taking it, asking whether the bib is on the course and
// storing it through the events model into the race file (committed, with
// the table's change-log and history triggers), and the confirmation of the
// raw record. Next to it, the floor: a bare prepared INSERT of the same
// columns into the same table of the same file and connection (so the same
// pragmas and triggers). The race holds 20,000 events of 2,000 athletes in
// two runs before the first impulse.
//
// Each benchmark runs without (eventIndex 0) and with (1) the lookup index
// that opening a race adds; BM_IsRunning measures the running-event question
// alone on the 20,000 events.
#include "benchbuffers.h"
#include "benchdatabase.h"
#include "benchsupport.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/dbsession.h"
#include "db/openpool.h"
#include "events/eventgenerator.h"
#include "events/eventslistmodelex.h"
#include "events/handleevents.h"
#include "events/raweventslistmodel.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using BenchDatabase::newKey;

using namespace Kx::Qiv3;
using UI::EventsListModelEx;
using UI::RawEventsListModel;

constexpr int AthleteCount = 2000;
constexpr int RunCount = 2;
// Impulses per sample of each side.
constexpr int Batch = 500;
// The run the new impulses start in: nobody has started it yet.
constexpr uint ImpulseRun = 3;

void abortWith(const char* what)
{
    std::fprintf(stderr, "eventstore_bench: %s\n", what);
    std::abort();
}

void execOrAbort(QSqlQuery& query)
{
    if (!query.exec())
        abortWith(qPrintable(query.lastError().text()));
}

class EventRoad
{
public:
    EventRoad()
    {
        QCoreApplication* app = QCoreApplication::instance();
        app->setProperty("DATABASE_NAME", m_dir.filePath("QivProDB_bench.qdb"));
        app->setProperty("DATABASE_TRACE", false);
        app->setProperty("DATABASE_NAME_RAW_EVENTS", m_dir.filePath("RawEventsDB.db"));
        app->setProperty("DATABASE_SCRIPT_RAW_EVENTS", QStringLiteral(":/RawEventsDB.sql"));
        Dal_QxORM::openPool();
        const QString idRace = newKey();
        m_floorRace = newKey();
        {
            Dal_QxORM::DbSession session;
            QSqlQuery race(session.database());
            race.prepare("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'SI_AS', ?)");
            for (const QString& id : {idRace, m_floorRace}) {
                race.addBindValue(id);
                race.addBindValue(id == idRace ? QStringLiteral("Road") : QStringLiteral("Floor"));
                execOrAbort(race);
            }
            insertEvents(session, idRace);
            session.commit();
        }
        m_race = QSharedPointer<UI::RunningRace>::create(nullptr,
                                                         Entities::EntityPtr<Entities::Race>::create(idRace), false);
        m_race->setProgramType(UI::RunningRace::SingleStartProgram);
        QMap<int, int> channels;
        UI::Utils::setDefaultLogicalChannels(channels);
        m_race->setLogicalChannels(channels);
        UI::CoreContext::setOpenRace(m_race);
        m_race->setEventsModel(std::make_unique<EventsListModelEx>(m_race.data()));
        m_race->setProgram(std::make_unique<UI::PrgSingleStart>());

        auto hooks = std::make_shared<UI::HandleEvents::ApplicationHooks>();
        hooks->generator = [this] { return &m_generator; };
        // Impulses come faster than any hold-off lets through.
        hooks->isHoldoffSwitchedOff = [](int) { return true; };
        UI::HandleEvents::setApplicationHooks(hooks);
        m_handler = std::make_unique<UI::HandleEvents>();
        m_handler->startHandling();
        m_handler->onRaceIsOpen();

        m_floorInsert = QSqlQuery(Dal_QxORM::DbPool::instance().getDatabase());
        m_floorInsert.prepare("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                              "LogicalChannel, Flag, LastModifiedDate) VALUES (?, ?, ?, ?, ?, ?, 1, 0, ?, ?)");
    }

    ~EventRoad()
    {
        m_floorInsert = QSqlQuery();
        m_handler->stopHandling();
        m_handler.reset();
        UI::HandleEvents::setApplicationHooks(nullptr);
        m_race.reset();
        UI::CoreContext::setOpenRace(nullptr);
        Dal_QxORM::closeAllDatabases();
    }

    EventsListModelEx& model() { return *m_race->eventsModel(); }

    void setLookupIndex(bool present)
    {
        const QSqlDatabase database = Dal_QxORM::DbPool::instance().getDatabase();
        if (present)
            Dal_QxORM::addEventsLookupIndex();
        else
            Dal_QxORM::DbPool::callQuery(
                QStringLiteral("DROP INDEX IF EXISTS [%1]").arg(Dal_QxORM::EventsLookupIndexName), database);
        Dal_QxORM::DbPool::callQuery(QStringLiteral("ANALYZE"), database);
    }

    // One start impulse from the screen's key to the committed event.
    void impulse()
    {
        m_generator.generateEvent(UI::EventGenerator::EVT_GEN_TYPE_START_LINE, true);
        // The handler takes its inputs queued, as on its own thread.
        QCoreApplication::processEvents();
        EventsListModelEx::EventPtr raw;
        if (!RawEventsListModel::getEvent(UI::START_EVENTS_BUFFER, raw) || !raw)
            abortWith("the impulse did not reach the start buffer");
        const uint bib = nextBib();
        benchmark::DoNotOptimize(model().isRunning(bib, ImpulseRun));
        if (!model().storeRawEvent(bib, raw, ImpulseRun, EventFlags::START_BIT_FLAG))
            abortWith("the impulse was not stored");
        // The raw record's confirmation reaches the handler.
        QCoreApplication::processEvents();
    }

    void floorInsert()
    {
        m_floorInsert.bindValue(0, newKey());
        m_floorInsert.bindValue(1, m_floorRace);
        m_floorInsert.bindValue(2, m_floorRow++);
        m_floorInsert.bindValue(3, int(nextBib()));
        m_floorInsert.bindValue(4, ImpulseRun);
        m_floorInsert.bindValue(5, UI::DateTime::getDateTime());
        m_floorInsert.bindValue(6, EventFlags::START_BIT_FLAG | EventFlags::OWNER_FLAG);
        m_floorInsert.bindValue(7, UI::DateTime::getDateTime());
        execOrAbort(m_floorInsert);
    }

    uint nextBib()
    {
        m_bib = m_bib % AthleteCount + 1;
        return m_bib;
    }

private:
    // Each athlete starts, passes laps 1 to 3 and stops in both runs, except
    // every tenth, who is still on the course in run 2.
    static void insertEvents(Dal_QxORM::DbSession& session, const QString& idRace)
    {
        QSqlQuery event(session.database());
        event.prepare("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                      "LogicalChannel, Flag, LastModifiedDate) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, 0)");
        qlonglong rowIndex = 0;
        for (int run = 1; run <= RunCount; ++run) {
            for (int bib = 1; bib <= AthleteCount; ++bib) {
                const bool stillRunning = run == RunCount && bib % 10 == 0;
                const qlonglong channels[] = {0, 1, 2, 3, stillRunning ? 3 : 65535};
                const qint64 kinds[] = {EventFlags::START_BIT_FLAG, EventFlags::LAP_BIT_FLAG,
                                        EventFlags::LAP_BIT_FLAG, EventFlags::LAP_BIT_FLAG,
                                        stillRunning ? EventFlags::LAP_BIT_FLAG : EventFlags::STOP_BIT_FLAG};
                for (int i = 0; i < 5; ++i) {
                    event.bindValue(0, newKey());
                    event.bindValue(1, idRace);
                    event.bindValue(2, rowIndex);
                    event.bindValue(3, bib);
                    event.bindValue(4, run);
                    event.bindValue(5, 360000000LL + ++rowIndex * 1000);
                    event.bindValue(6, channels[i]);
                    event.bindValue(7, kinds[i]);
                    execOrAbort(event);
                }
            }
        }
    }

    QTemporaryDir m_dir;
    BenchBuffers m_buffers;
    QString m_floorRace;
    QSharedPointer<UI::RunningRace> m_race;
    UI::EventGenerator m_generator;
    std::unique_ptr<UI::HandleEvents> m_handler;
    QSqlQuery m_floorInsert;
    qlonglong m_floorRow = 0;
    uint m_bib = 0;
};

std::unique_ptr<EventRoad> road;

void withAndWithoutIndex(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("eventIndex")->Arg(0)->Arg(1);
}

void BM_ImpulseToCommittedEvent(benchmark::State& state)
{
    road->setLookupIndex(state.range(0) != 0);
    compareBatches(
        state, benchRepetitions(5), Batch, "impulse_us", "bare_insert_us", [] { road->impulse(); },
        [] { road->floorInsert(); });
}
BENCHMARK(BM_ImpulseToCommittedEvent)->Apply(withAndWithoutIndex)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IsRunning(benchmark::State& state)
{
    road->setLookupIndex(state.range(0) != 0);
    int running = 0;
    for (auto _ : state)
        running += road->model().isRunning(road->nextBib(), RunCount);
    state.counters["running"] = benchmark::Counter(running, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IsRunning)->Apply(withAndWithoutIndex)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, road);
}

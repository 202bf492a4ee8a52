// Cost per impulse of a training light arrival: one stop impulse taken by
// the worker from the stop buffer, matched to the row of the athlete on
// course, stored through the events model into the race file (committed,
// with the table's triggers), shown on its row (time, lap, speed and rank
// texts) and sent to the serial lines, the printer and the boards, as the
// worker does on its own thread. Each athlete's start is taken before its
// stop and is not timed. Next to it, the floor: a bare prepared INSERT of
// the same row into the same table of the same file and connection.
#include "benchbuffers.h"
#include "benchdatabase.h"
#include "benchsupport.h"

#include "biz/configurationsbiz.h"
#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/configuration.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/workermailboxes.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/dbsession.h"
#include "db/openpool.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/programof.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/traininglight/traininglightthread.h"
#include "printer/printer.h"
#include "race/runningrace.h"
#include "serial/serial.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using BenchDatabase::newKey;

using namespace Kx::Qiv3;
using EventPtr = Entities::EntityPtr<Entities::Event>;

// Arrivals per sample of each side.
constexpr int Batch = 300;
constexpr qint64 ImpulseSpacing = 5000;

[[noreturn]] void abortWith(const char* what)
{
    std::fprintf(stderr, "traininglightstop_bench: %s\n", what);
    std::abort();
}

// The worker with its commands taken on the benchmark's thread.
class BenchWorker : public UI::TrainingLightThread
{
public:
    using TrainingLightThread::TrainingLightThread;
    void takeImpulse() { handleCommand(UI::MailboxCommand{NewEventCommand, QVariant(), QVariant()}); }
};

class TrainingRace
{
public:
    TrainingRace()
    {
        QCoreApplication* app = QCoreApplication::instance();
        app->setProperty("DATABASE_NAME", m_dir.filePath("QivProDB_bench.qdb"));
        app->setProperty("DATABASE_TRACE", false);
        Dal_QxORM::openPool();
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
        const QString idRace = newKey();
        m_floorRace = newKey();
        {
            Dal_QxORM::DbSession session;
            QSqlQuery race(session.database());
            race.prepare("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'TL_TR', ?)");
            for (const QString& id : {idRace, m_floorRace}) {
                race.addBindValue(id);
                race.addBindValue(id == idRace ? QStringLiteral("Training") : QStringLiteral("Floor"));
                BenchDatabase::execOrAbort(race);
            }
            session.commit();
        }
        auto entity = Entities::EntityPtr<Entities::Race>::create(QVariant(idRace));
        entity->setidConfiguration(Biz::ConfigurationsBiz().getSingle(QStringLiteral("TL_TR"), true));
        m_race = QSharedPointer<UI::RunningRace>::create(nullptr, entity, true);
        m_race->setOutputs(&m_printer, &m_serial);
        UI::CoreContext::setOpenRace(m_race);
        m_race->openRace(QString(), false);
        UI::PrgTrainingLight* program = UI::programOf<UI::PrgTrainingLight>(*m_race);
        if (!program)
            abortWith("the race has no training light program");
        auto worker = std::make_unique<BenchWorker>(program, nullptr);
        m_worker = worker.get();
        program->setTrainingLightThread(std::move(worker));
        m_ticks = UI::DateTime::getDateTime() - 3600 * 50000LL;
        m_floorInsert = QSqlQuery(Dal_QxORM::DbPool::instance().getDatabase());
        m_floorInsert.prepare("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, "
                              "PhysicalChannel, LogicalChannel, Flag, LastModifiedDate) "
                              "VALUES (?, ?, ?, ?, 1, ?, 2, ?, ?, ?)");
    }

    ~TrainingRace()
    {
        m_floorInsert = QSqlQuery();
        UI::CoreContext::setOpenRace(nullptr);
        m_race->closeThreads();
        m_race->closeRace();
        m_race.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UI::CoreContext::setMailboxes(nullptr);
        Dal_QxORM::closeAllDatabases();
    }

    // One athlete started (not timed), then its stop impulse from its buffer
    // to the stored arrival, the row's texts and the outputs; the seconds of
    // the stop.
    double arrival()
    {
        putImpulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART);
        m_worker->takeImpulse();
        const int before = m_race->eventsModel()->count(false);
        putImpulse(UI::STOP_EVENTS_BUFFER, Qiv3Enum::QSTOP);
        QElapsedTimer timer;
        timer.start();
        m_worker->takeImpulse();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (m_race->eventsModel()->count(false) != before + 1)
            abortWith("the stop impulse was not stored");
        return seconds;
    }

    void floorInsert()
    {
        m_floorInsert.bindValue(0, newKey());
        m_floorInsert.bindValue(1, m_floorRace);
        m_floorInsert.bindValue(2, m_floorRow);
        m_floorInsert.bindValue(3, m_floorRow + 1);
        m_floorInsert.bindValue(4, m_ticks + m_floorRow * ImpulseSpacing);
        m_floorInsert.bindValue(5, Qiv3Enum::QSTOP);
        m_floorInsert.bindValue(6, EventFlags::STOP_BIT_FLAG | EventFlags::OWNER_FLAG);
        m_floorInsert.bindValue(7, UI::DateTime::getDateTime());
        BenchDatabase::execOrAbort(m_floorInsert);
        ++m_floorRow;
    }

private:
    void putImpulse(int buffer, qlonglong logicalChannel)
    {
        m_ticks += ImpulseSpacing;
        EventPtr raw = EventPtr::create(newKey());
        raw->setTicks(m_ticks);
        raw->setPhysicalChannel(2);
        raw->setLogicalChannel(logicalChannel);
        raw->setFlag(0);
        UI::RawEventsListModel::putEvent(buffer, raw);
    }

    QTemporaryDir m_dir;
    UI::WorkerMailboxes m_mailboxes;
    BenchBuffers m_buffers;
    UI::Printer m_printer;
    UI::Serial m_serial;
    QSharedPointer<UI::RunningRace> m_race;
    BenchWorker* m_worker = nullptr;
    QString m_floorRace;
    QSqlQuery m_floorInsert;
    qlonglong m_floorRow = 0;
    qint64 m_ticks = 0;
};

std::unique_ptr<TrainingRace> race;

void BM_StopImpulseToStoredArrivalAndOutputs(benchmark::State& state)
{
    compareAlternately(
        state, benchRepetitions(5),
        [] {
            BenchSample sample;
            for (int i = 0; i < Batch; ++i)
                sample.seconds += race->arrival();
            QCoreApplication::processEvents();
            return sample;
        },
        [] {
            return timed([] {
                for (int i = 0; i < Batch; ++i)
                    race->floorInsert();
            });
        });
    state.counters["arrival_us"] = state.counters["project_ms"] * 1e3 / Batch;
    state.counters["bare_insert_us"] = state.counters["floor_ms"] * 1e3 / Batch;
}
BENCHMARK(BM_StopImpulseToStoredArrivalAndOutputs)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}

// Cost per impulse of the show jumping worker: one countdown impulse taken
// by a turn of the worker from the lap buffer, classified, handed to the
// status machine, which interrupts the running horse or resumes it (the
// pause stop or the resume mark stored through the events model into the
// race file, the run result computed) and reports it to the boards, the
// serial lines and the printer, as the worker does on its own thread. Next
// to it, the floor: a bare prepared INSERT of the same row into the same
// table of the same file and connection.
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
#include "events/raweventslistmodel.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "printer/printer.h"
#include "race/runningrace.h"
#include "serial/serial.h"

#include <QCoreApplication>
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

// Impulses per sample of each side.
constexpr int Batch = 500;
constexpr qint64 ImpulseSpacing = 5000;

[[noreturn]] void abortWith(const char* what)
{
    std::fprintf(stderr, "showjumpingimpulse_bench: %s\n", what);
    std::abort();
}

// The worker with its turns taken on the benchmark's thread.
class BenchWorker : public UI::ShowJumpingThread
{
public:
    using ShowJumpingThread::ShowJumpingThread;
    void takeImpulse()
    {
        beginTurn();
        handleCommand(UI::MailboxCommand{NewEventCommand, QVariant(), QVariant()});
    }
};

class ShowJumpingRace
{
public:
    ShowJumpingRace()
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
            race.prepare("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'SJ_SJ', ?)");
            for (const QString& id : {idRace, m_floorRace}) {
                race.addBindValue(id);
                race.addBindValue(id == idRace ? QStringLiteral("Show jumping") : QStringLiteral("Floor"));
                BenchDatabase::execOrAbort(race);
            }
            session.commit();
        }
        auto entity = Entities::EntityPtr<Entities::Race>::create(QVariant(idRace));
        entity->setidConfiguration(Biz::ConfigurationsBiz().getSingle(QStringLiteral("SJ_SJ"), true));
        m_race = QSharedPointer<UI::RunningRace>::create(nullptr, entity, true);
        m_race->setOutputs(&m_printer, &m_serial);
        UI::CoreContext::setOpenRace(m_race);
        m_race->openRace(QString(), false);
        UI::PrgShowJumping* program = UI::programOf<UI::PrgShowJumping>(*m_race);
        if (!program)
            abortWith("the race has no show jumping program");
        program->setIsBreakLineAfterEvent(false);
        auto worker = std::make_unique<BenchWorker>(program, nullptr);
        m_worker = worker.get();
        program->setShowJumpingThread(std::move(worker));
        m_worker->setBibNumber(1);
        m_race->setCurrentRun(1);
        m_worker->setStatus(SJEnum::WAITING_NO_COUNTDOWN, false, true);
        m_ticks = UI::DateTime::getDateTime() - 3600 * 50000LL;
        putImpulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, 1);
        m_worker->takeImpulse();
        if (!m_worker->startEvent())
            abortWith("the start was not taken");
        m_floorInsert = QSqlQuery(Dal_QxORM::DbPool::instance().getDatabase());
        m_floorInsert.prepare("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, TicksAux, "
                              "PhysicalChannel, LogicalChannel, Flag, LastModifiedDate) "
                              "VALUES (?, ?, ?, 1, 1, ?, 0, 2, ?, ?, ?)");
    }

    ~ShowJumpingRace()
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

    // One countdown impulse from its buffer to the stored pause stop (or
    // resume mark) and its outputs.
    void countdownImpulse()
    {
        putImpulse(UI::LAP_EVENTS_BUFFER, Qiv3Enum::QLAP1, 6);
        const SJEnum::Status before = m_worker->status();
        m_worker->takeImpulse();
        if (m_worker->status() == before)
            abortWith("the countdown impulse was not taken");
    }

    void floorInsert()
    {
        m_floorInsert.bindValue(0, newKey());
        m_floorInsert.bindValue(1, m_floorRace);
        m_floorInsert.bindValue(2, m_floorRow);
        m_floorInsert.bindValue(3, m_ticks + m_floorRow * ImpulseSpacing);
        m_floorInsert.bindValue(4, m_floorRow + 1);
        m_floorInsert.bindValue(5, EventFlags::AUX_BIT_FLAG | EventFlags::OWNER_FLAG);
        m_floorInsert.bindValue(6, UI::DateTime::getDateTime());
        BenchDatabase::execOrAbort(m_floorInsert);
        ++m_floorRow;
    }

private:
    void putImpulse(int buffer, qlonglong logicalChannel, qlonglong physicalChannel)
    {
        m_ticks += ImpulseSpacing;
        EventPtr raw = EventPtr::create(newKey());
        raw->setTicks(m_ticks);
        raw->setPhysicalChannel(physicalChannel);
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

std::unique_ptr<ShowJumpingRace> race;

void BM_CountdownImpulseThroughATurn(benchmark::State& state)
{
    compareAlternately(
        state, benchRepetitions(5),
        [] {
            return timed([] {
                for (int i = 0; i < Batch; ++i)
                    race->countdownImpulse();
                QCoreApplication::processEvents();
            });
        },
        [] {
            return timed([] {
                for (int i = 0; i < Batch; ++i)
                    race->floorInsert();
            });
        });
    state.counters["impulse_us"] = state.counters["project_ms"] * 1e3 / Batch;
    state.counters["bare_insert_us"] = state.counters["floor_ms"] * 1e3 / Batch;
}
BENCHMARK(BM_CountdownImpulseThroughATurn)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}

// Cost per impulse of a PC-online passage with bib assignment: the worker
// takes the impulse from the start buffer, gives it the proposed bib and
// that bib's next run, and stores it through the events model into the race
// file (committed, with the table's change-log and history triggers); the
// raw event is confirmed and the next bib proposed. Next to it, the floor: a
// bare prepared INSERT of the same columns into the same table of the same
// file and connection. The race holds the passages of 2,000 athletes at
// two stations in two runs before the first impulse.
#include "benchbuffers.h"
#include "benchdatabase.h"
#include "benchrace.h"
#include "benchsupport.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/poenum.h"
#include "core/utils.h"
#include "db/dbpool.h"
#include "events/eventslistmodelex.h"
#include "prgs/pconline/pconlinethread.h"
#include "prgs/pconline/prgpconline.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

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

// The worker with its commands taken on the benchmark's thread.
class BenchWorker : public UI::PcOnlineThread
{
public:
    using UI::PcOnlineThread::PcOnlineThread;
    void take(int code) { handleCommand(UI::MailboxCommand{code, QVariant(), QVariant()}); }
};

class PassageRoad
{
public:
    PassageRoad()
        : m_floorRace(newKey()),
          m_raceKey(newKey()),
          m_open(
              QStringLiteral("QivProDB_pconline.qdb"), m_raceKey,
              [this](QSqlDatabase& database) { fill(database); },
              [this](UI::RunningRace& race) { prepare(race); })
    {
        m_floorInsert = QSqlQuery(Dal_QxORM::DbPool::instance().getDatabase());
        m_floorInsert.prepare("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                              "LogicalChannel, Flag, LastModifiedDate) VALUES (?, ?, ?, ?, ?, ?, 1, 0, ?, ?)");
    }

    ~PassageRoad()
    {
        m_floorInsert = QSqlQuery();
        m_program->setPcOnlineThread(nullptr);
    }

    // One impulse from the start buffer to its stored passage.
    void impulse()
    {
        EventsListModelEx::EventPtr raw = EventsListModelEx::EventPtr::create(newKey());
        raw->setLogicalChannel(0);
        raw->setPhysicalChannel(1);
        raw->setTicks(UI::DateTime::getDateTime());
        RawEventsListModel::putEvent(UI::START_EVENTS_BUFFER, raw);
        const int before = m_open.race().eventsModel()->count(false);
        m_worker->take(UI::ProgramWorker::NewEventCommand);
        if (m_open.race().eventsModel()->count(false) != before + 1)
            abortWith("the impulse was not stored");
        // The bibs go round the athletes.
        if (m_worker->currentBibNumber().value_or(0) > AthleteCount)
            m_worker->setCurrentBibNumber(1u);
    }

    void floorInsert()
    {
        m_floorInsert.bindValue(0, newKey());
        m_floorInsert.bindValue(1, m_floorRace);
        m_floorInsert.bindValue(2, m_floorRow++);
        m_floorInsert.bindValue(3, int(m_floorRow % AthleteCount + 1));
        m_floorInsert.bindValue(4, RunCount + 1);
        m_floorInsert.bindValue(5, UI::DateTime::getDateTime());
        m_floorInsert.bindValue(6, EventFlags::START_BIT_FLAG | EventFlags::OWNER_FLAG);
        m_floorInsert.bindValue(7, UI::DateTime::getDateTime());
        BenchDatabase::execOrAbort(m_floorInsert);
    }

private:
    static void abortWith(const char* what)
    {
        std::fprintf(stderr, "pconlinepassage_bench: %s\n", what);
        std::abort();
    }

    // Each athlete passed both stations in both runs; the floor's race
    // holds none.
    void fill(QSqlDatabase& database)
    {
        QSqlQuery race(database);
        race.prepare("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'PC_BI', 'Floor')");
        race.addBindValue(m_floorRace);
        BenchDatabase::execOrAbort(race);
        BenchDatabase::EventInsert events(database, m_raceKey);
        qint64 ticks = 360000000LL;
        for (int run = 1; run <= RunCount; ++run) {
            for (int bib = 1; bib <= AthleteCount; ++bib) {
                events.add(bib, run, 0, ticks += 1000, EventFlags::START_BIT_FLAG);
                events.add(bib, run, 1, ticks += 1000, EventFlags::LAP_BIT_FLAG);
            }
        }
    }

    void prepare(UI::RunningRace& race)
    {
        race.setProgramType(UI::RunningRace::PcOnlineProgram);
        race.setPcOnlineConfiguration(POEnum::ASSEGNAZIONE_PETTORALI);
        QMap<int, int> channels;
        UI::Utils::setDefaultLogicalChannels(channels);
        race.setLogicalChannels(channels);
        race.setEventsModel(std::make_unique<EventsListModelEx>(&race));
        auto program = std::make_unique<UI::PrgPcOnline>(&race);
        m_program = program.get();
        // Each passage closes at once and proposes the next bib.
        m_program->setTimeToConfirm(0);
        m_program->setBibMode(POEnum::BIB_MODE_INCREASE_BIB);
        race.setProgram(std::move(program));
        auto worker = std::make_unique<BenchWorker>(m_program, nullptr, nullptr);
        m_worker = worker.get();
        m_program->setPcOnlineThread(std::move(worker));
        m_worker->setCurrentBibNumber(1u);
    }

    const QString m_floorRace;
    const QString m_raceKey;
    BenchBuffers m_buffers;
    UI::PrgPcOnline* m_program = nullptr;
    BenchWorker* m_worker = nullptr;
    BenchOpenRace m_open;
    QSqlQuery m_floorInsert;
    qlonglong m_floorRow = 0;
};

std::unique_ptr<PassageRoad> road;

void BM_PassageFromBufferToStoredEvent(benchmark::State& state)
{
    compareBatches(
        state, benchRepetitions(5), Batch, "impulse_us", "bare_insert_us", [] { road->impulse(); },
        [] { road->floorInsert(); });
}
BENCHMARK(BM_PassageFromBufferToStoredEvent)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, road);
}

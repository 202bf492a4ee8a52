// Cost of one impulse from the event generator to a filed buffer entry, its
// raw record written to the raw-event database, next to the floor: a bare
// prepared insert into the raw-event table with the same pragmas. And the
// cost of a worker's takes from a buffer while the user-interface thread is
// busy, next to takes from a bare locked vector under the same load.
#include "benchsupport.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/utils.h"
#include "core/workerthread.h"
#include "events/eventgenerator.h"
#include "events/handleevents.h"
#include "events/raweventslistmodel.h"
#include "race/runningrace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <array>
#include <atomic>
#include <thread>

using namespace Kx::Qiv3;
using UI::RawEventsListModel;

namespace {

constexpr int ImpulsesPerSample = 500;
constexpr int TakesPerSample = 500;
// The user-interface thread paints and resets its models in pieces of this
// length and serves its events between them.
constexpr int BusyPieceMs = 2;

// The seconds until work, run on a thread of its own, is done while this
// thread (the buffers' thread) is busy as the user-interface thread is.
template <typename Work>
BenchSample doneWhileBusy(Work work)
{
    // Written by the worker and polled by this thread in both loops below, so it has to be atomic.
    std::atomic<bool> done{false};
    QElapsedTimer clock;
    clock.start();
    std::thread worker([&] {
        work();
        done = true;
    });
    // Each round blocks this thread for up to 2 ms without serving events and then serves them
    // once. A call the worker posts to this thread in the middle of a piece therefore waits for
    // the rest of that piece, which is the delay being measured.
    while (!done) {
        QElapsedTimer piece;
        piece.start();
        // Testing the flag here too ends the sample as soon as the work is done, instead of
        // rounding it up to the end of a 2 ms piece.
        while (!done && !piece.hasExpired(BusyPieceMs)) {
        }
        QCoreApplication::processEvents();
    }
    // Read before the join, so that ending the thread is not counted. The events served after the
    // join are leftovers of this sample, which would otherwise run inside the next one.
    const double seconds = clock.nsecsElapsed() / 1e9;
    worker.join();
    QCoreApplication::processEvents();
    return {seconds, 0};
}

// Both sides of the take comparison queue events made here, so they differ in the container and
// its locking but not in what is taken. The ticks are just the index.
UI::RawEventsListModel::EventPtr waitingEvent(int i)
{
    auto event = UI::RawEventsListModel::EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setTicks(qint64(i));
    event->setLogicalChannel(0);
    return event;
}

// The six buffers on the main thread, as the application owns them.
struct Buffers
{
    // Static because the owner table holds plain function pointers, which carry no object through
    // which the models could be reached.
    static inline std::array<std::unique_ptr<RawEventsListModel>, UI::EventBufferCount> models;
    // Null for an index outside the buffers, and also for a slot that Data's constructor has not
    // filled yet.
    static RawEventsListModel* buffer(int index)
    {
        return index >= 0 && index < UI::EventBufferCount ? models[size_t(index)].get() : nullptr;
    }
    static bool no() { return false; }
    static void nothing() {}
    static int noKey(const QString&, const QStringList&, int, int) { return 0; }
    static bool notSure(const QString&) { return false; }
    static QObject* noObject(const QString&) { return nullptr; }
    static void noPublish(const QString&, QObject*) {}
    static RawEventsListModel::BoxAnswer noBox(const QString&, const QString&, const QStringList&, int)
    {
        return {};
    }
    // The pointers are matched to the table's members by position, so their order matters. Apart
    // from the buffer lookup they are stubs that do nothing or answer false, zero, null or a
    // default value.
    static inline const RawEventsListModel::BufferOwner owner{&buffer, &no,      &nothing,   &nothing, &noKey,
                                                              &notSure, &nothing, &noObject, &noPublish, &noBox};
    // Sums over all the buffers, so the wait in impulses() need not know which buffer an impulse
    // ends up in.
    static int filed()
    {
        int count = 0;
        for (const auto& model : models)
            count += model->size();
        return count;
    }
};

// Members are destroyed in reverse order, so the temporary folder, declared first, goes after the
// floor's query and database that use a file in it.
struct Data
{
    QTemporaryDir dir;
    QSharedPointer<UI::RunningRace> race;
    UI::EventGenerator generator;
    UI::HandleEvents* handler = nullptr;
    QSqlDatabase floorDatabase;
    std::unique_ptr<QSqlQuery> floorInsert;

    Data()
    {
        QCoreApplication* application = QCoreApplication::instance();
        application->setProperty("DATABASE_NAME_RAW_EVENTS", dir.filePath(QStringLiteral("RawEvents.db")));
        application->setProperty("DATABASE_SCRIPT_RAW_EVENTS", QStringLiteral(":/RawEventsDB.sql"));
        // The index serves as slot and as buffer type, so a lookup by type finds the model made
        // for that type.
        for (int index = 0; index < UI::EventBufferCount; ++index)
            Buffers::models[size_t(index)] =
                std::make_unique<RawEventsListModel>(nullptr, UI::EventBufferType(index));
        RawEventsListModel::setBufferOwner(&Buffers::owner);

        race = QSharedPointer<UI::RunningRace>::create(
            nullptr, Entities::EntityPtr<Entities::Race>::create(QVariant(QUuid::createUuid().toString())), false);
        race->setProgramType(UI::RunningRace::SingleStartProgram);
        QMap<int, int> channels;
        UI::Utils::setDefaultLogicalChannels(channels);
        race->setLogicalChannels(channels);
        UI::CoreContext::setOpenRace(race);

        auto hooks = std::make_shared<UI::HandleEvents::ApplicationHooks>();
        hooks->generator = [this] { return &generator; };
        UI::HandleEvents::setApplicationHooks(hooks);
        handler = UI::createWorkerThread<UI::HandleEvents>(QStringLiteral("HandleEvents thread"));
        handler->thread()->start();
        // An empty blocking call returns once the worker's event loop has run it, so the first
        // sample does not pay for the thread's start. It must come from a thread other than the
        // handler's, or it would deadlock.
        QMetaObject::invokeMethod(
            handler, [] {}, Qt::BlockingQueuedConnection);
        openFloor();
    }

    ~Data()
    {
        // Fetched now because the thread is still needed after the handler is deleted.
        QThread* thread = handler->thread();
        emit handler->quit();
        // Waiting in slices of 10 ms and serving events in between lets the worker finish a call
        // that needs this thread. One unbroken wait would block both sides in that case.
        while (!thread->wait(10))
            QCoreApplication::processEvents();
        delete handler;
        delete thread;
        // Qt wants no query or database object left on a connection when it is removed: the query
        // goes first, then the member is replaced by an empty handle, then the name is removed.
        floorInsert.reset();
        floorDatabase.close();
        floorDatabase = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("floor"));
        // Withdrawn only after the worker has ended, since it may look up buffers until then.
        RawEventsListModel::setBufferOwner(nullptr);
        UI::CoreContext::setOpenRace(nullptr);
    }

    // The same schema and pragmas as the raw-event database, on a file of
    // its own.
    void openFloor()
    {
        floorDatabase = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
        floorDatabase.setDatabaseName(dir.filePath(QStringLiteral("Floor.db")));
        floorDatabase.open();
        QFile script(QStringLiteral(":/RawEventsDB.sql"));
        script.open(QIODevice::ReadOnly);
        // The script is cut at semicolons, and a caret stands for a semicolon inside a statement:
        // "a^ b; c" becomes the statements "a; b" and " c".
        for (QString statement : QString::fromUtf8(script.readAll()).split(QLatin1Char(';'))) {
            statement.replace(QLatin1Char('^'), QLatin1Char(';'));
            QSqlQuery(floorDatabase).exec(statement);
        }
        QSqlQuery(floorDatabase).exec(QStringLiteral("PRAGMA journal_mode = WAL;"));
        QSqlQuery(floorDatabase).exec(QStringLiteral("PRAGMA synchronous = NORMAL;"));
        floorInsert = std::make_unique<QSqlQuery>(floorDatabase);
        // Prepared once, so a sample pays for binding and executing but not for parsing. The three
        // placeholders are the record's id, the race and the ticks.
        floorInsert->prepare(QStringLiteral(
            "INSERT INTO RawEvents(idRawEvent, idRace, BibNumber, Ticks, TicksAux, PhysicalChannel, LogicalChannel, "
            "Penalty, RadioSpeed, Aux, Flag) VALUES (?, ?, 0, ?, NULL, 3, 65535, NULL, NULL, NULL, 1)"));
    }

    BenchSample impulses()
    {
        // Emptied outside the timing. With the 500 entries of an earlier sample still there, the
        // wait below would end at once.
        for (const auto& model : Buffers::models)
            model->clear();
        return timed([this] {
            for (int i = 0; i < ImpulsesPerSample; ++i)
                generator.generateEvent(1 + i % 3, true);
            // Serves this thread's events until the buffers hold 500 entries, so the time covers
            // the whole way and not just the generator's calls. This relies on each impulse adding
            // an entry.
            while (Buffers::filed() < ImpulsesPerSample)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
        });
    }

    BenchSample workerTakes()
    {
        RawEventsListModel& start = *Buffers::models[UI::START_EVENTS_BUFFER];
        start.clear();
        for (int i = 0; i < TakesPerSample; ++i)
            start.add(waitingEvent(i));
        // The buffer is filled before the clock starts, and the worker then asks as often as
        // events were added.
        return doneWhileBusy([] {
            for (int i = 0; i < TakesPerSample; ++i) {
                UI::RawEventsListModel::EventPtr event;
                RawEventsListModel::getEvent(UI::START_EVENTS_BUFFER, event);
            }
        });
    }

    BenchSample bareLockedTakes()
    {
        QMutex mutex;
        QVector<UI::RawEventsListModel::EventPtr> queue;
        for (int i = 0; i < TakesPerSample; ++i)
            queue.append(waitingEvent(i));
        // The lambda uses the local mutex and queue by reference, which holds because
        // doneWhileBusy joins the worker before it returns.
        return doneWhileBusy([&] {
            for (int i = 0; i < TakesPerSample; ++i) {
                // Locked anew for each take. The event is declared after the locker, so it is
                // released while the lock is still held.
                QMutexLocker locker(&mutex);
                const UI::RawEventsListModel::EventPtr event = queue.takeFirst();
                Q_UNUSED(event)
            }
        });
    }

    BenchSample bareInserts()
    {
        const QString idRace = race->idRace().toString();
        // No transaction is opened, so SQLite commits each insert by itself. The race id is turned
        // into text beforehand, outside the timing.
        return timed([&] {
            for (int i = 0; i < ImpulsesPerSample; ++i) {
                floorInsert->bindValue(0, QUuid::createUuid().toString(QUuid::WithoutBraces));
                floorInsert->bindValue(1, idRace);
                floorInsert->bindValue(2, qint64(i));
                floorInsert->exec();
            }
        });
    }
};

// A pointer, because Data's constructor needs the application object, which does not exist yet
// during static initialization.
std::unique_ptr<Data> data;

// project_ms and floor_ms are per 500 impulses; us_per_impulse and
// us_per_insert per one.
void BM_GeneratorToFiledBufferVersusBareInsert(benchmark::State& state)
{
    compareAlternately(state, benchRepetitions(9), [] { return data->impulses(); },
                       [] { return data->bareInserts(); });
    // Has to follow compareAlternately, which supplies the two medians. A median of 50 ms, for
    // example, gives 50 * 1000 / 500 = 100 microseconds per impulse.
    state.counters["us_per_impulse"] = state.counters["project_ms"] * 1e3 / ImpulsesPerSample;
    state.counters["us_per_insert"] = state.counters["floor_ms"] * 1e3 / ImpulsesPerSample;
}
// One iteration, because the repetitions are made inside compareAlternately.
BENCHMARK(BM_GeneratorToFiledBufferVersusBareInsert)->Iterations(1)->Unit(benchmark::kMillisecond);

// project_ms and floor_ms are per 500 takes of a worker while the
// user-interface thread is busy; us_per_take per one.
void BM_WorkerTakesWhileUserInterfaceBusyVersusBareLockedTakes(benchmark::State& state)
{
    compareAlternately(state, benchRepetitions(9), [] { return data->workerTakes(); },
                       [] { return data->bareLockedTakes(); });
    state.counters["us_per_take"] = state.counters["project_ms"] * 1e3 / TakesPerSample;
}
BENCHMARK(BM_WorkerTakesWhileUserInterfaceBusyVersusBareLockedTakes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, data);
}

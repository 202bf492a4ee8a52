/*
 * Checks that entity handles and lists can pass between threads through Qt's queued calls. The
 * fixture runs an EntityReader in a worker thread; one test sends it an event by signal and gets
 * the findings back through a promise and future, the other calls a slot by name and blocks for
 * its return value. The event is shared, not copied: the worker writes to the very object the test
 * created.
 */
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/entities/ranking.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QThread>

#include <chrono>
#include <future>

using namespace Kx::Qiv3::Entities;

namespace {

// What the worker saw of an event, taken in the worker's thread.
struct SeenEvent {
    QThread* thread = nullptr;
    QThread* changeSignalThread = nullptr;
    qlonglong bibNumber = 0;
    boost::optional<qint64> ticks;
    QString extra;
    QString raceName;
};

} // namespace

class EventSender : public QObject
{
    Q_OBJECT

signals:
    void eventTaken(EntityPtr<Event> event);
};

// A worker in its own thread that reads entities handed to it by handle.
class EntityReader : public QObject
{
    Q_OBJECT

public:
    // Can be fulfilled only once, so a reader handles one readEvent; each test gets a new reader
    // from the fixture.
    std::promise<SeenEvent> seen;

public slots:
    void readEvent(EntityPtr<Event> event)
    {
        SeenEvent result;
        result.thread = QThread::currentThread();
        result.bibNumber = event->BibNumber();
        result.ticks = event->Ticks();
        result.extra = event->Extra_();
        result.raceName = event->idRace() ? event->idRace()->RaceName() : QString();

        // A write here is announced in this thread.
        const QMetaObject::Connection watch = QObject::connect(
            event.data(), &Event::FlagChanged, [&result] { result.changeSignalThread = QThread::currentThread(); });
        // Adds a bit that the test's flag of 4 lacks, so the value really changes, to 2097156.
        event->setFlag(event->Flag() | 2097152);
        // The lambda refers to the local result and the event outlives this call, so the
        // connection must go first.
        QObject::disconnect(watch);
        // Comes last, as it releases the waiting test, which then reads the flag.
        seen.set_value(result);
    }

    // Returns the row with the lowest net time, the first one on a tie, or a null handle for an
    // empty list.
    EntityPtr<Ranking> fastest(EntityList<Ranking> rows)
    {
        EntityPtr<Ranking> best;
        for (const EntityPtr<Ranking>& row : rows) {
            if (!best || row->RankingNetTime() < best->RankingNetTime())
                best = row;
        }
        return best;
    }
};

class EntityThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reader.moveToThread(&worker);
        worker.start();
    }

    void TearDown() override
    {
        // Ends the event loop, then waits, because a QThread must not be destroyed while running.
        worker.quit();
        worker.wait();
    }

    QThread worker;
    EntityReader reader;
};

TEST_F(EntityThreads, EventTravelsByQueuedSignalAndIsReadInTheWorker)
{
    // A queued connection stores its arguments, so it needs their type registered under the name
    // used in the signature.
    qRegisterMetaType<EntityPtr<Event>>("EntityPtr<Event>");
    EventSender sender;
    ASSERT_TRUE(QObject::connect(&sender, SIGNAL(eventTaken(EntityPtr<Event>)), &reader,
                                 SLOT(readEvent(EntityPtr<Event>)), Qt::QueuedConnection));

    auto race = EntityPtr<Race>::create(QStringLiteral("0b1e3f3a-6d0c-4d0e-9a4f-2f1c5e7d9b21"));
    race->setRaceName(QStringLiteral("Night sprint"));
    auto event = EntityPtr<Event>::create(QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7"));
    event->setBibNumber(42);
    event->setTicks(qlonglong(3600LL * 50000));
    event->setExtra(QStringLiteral("{\"Temperature\":3}"));
    event->setFlag(4);
    event->setidRace(race);

    std::future<SeenEvent> seen = reader.seen.get_future();
    emit sender.eventTaken(event);
    // The timeout keeps a lost delivery from hanging the test in get().
    ASSERT_EQ(seen.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const SeenEvent result = seen.get();

    EXPECT_EQ(result.thread, &worker);
    EXPECT_EQ(result.bibNumber, 42);
    EXPECT_TRUE(result.ticks == boost::optional<qint64>(3600LL * 50000));
    EXPECT_EQ(result.extra.toStdString(), "{\"Temperature\":3}");
    EXPECT_EQ(result.raceName.toStdString(), "Night sprint");
    EXPECT_EQ(result.changeSignalThread, &worker);
    // The worker wrote through the same handle: the sender's entity holds it.
    EXPECT_EQ(event->Flag(), 4 | 2097152);
}

TEST_F(EntityThreads, ListAndHandleCrossABlockingQueuedCallByName)
{
    qRegisterMetaType<EntityPtr<Ranking>>("EntityPtr<Ranking>");
    qRegisterMetaType<EntityList<Ranking>>("EntityList<Ranking>");
    EntityList<Ranking> rows;
    for (qlonglong netTime : {5200, 4800, 5100}) {
        auto row = EntityPtr<Ranking>::create(QStringLiteral("row-%1").arg(netTime));
        row->setRankingNetTime(netTime);
        rows.append(row);
    }

    EntityPtr<Ranking> best;
    // Waits until the worker has run the slot, so best is filled on return. Called from the
    // reader's own thread, this would deadlock.
    ASSERT_TRUE(QMetaObject::invokeMethod(&reader, "fastest", Qt::BlockingQueuedConnection,
                                          Q_RETURN_ARG(EntityPtr<Ranking>, best),
                                          Q_ARG(EntityList<Ranking>, rows)));

    // The lowest time, 4800, is in the middle, so returning the first or last row would fail.
    EXPECT_EQ(best, rows.at(1));
}

#include "entitythreads_test.moc"

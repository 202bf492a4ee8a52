// The show jumping worker's loop on its own thread: impulses of the three
// buffers taken one per turn in time order, and a turn that fails.
#include "showjumpingworkerfixture.h"

#include "core/kxexception.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Kx::Qiv3::Test {
namespace {

using UI::ShowJumpingThread;

// The keys of the raw impulses confirmed, in order.
class ConfirmedKeys
{
public:
    // The keys live as long as the connection's slot: a confirmation the
    // worker is still sending when the test ends finds them there.
    explicit ConfirmedKeys(UI::EventsListModelEx& model) : m_state(std::make_shared<State>())
    {
        m_connection = QObject::connect(
            &model, &UI::EventsListModelEx::confirmRawEvent, &model,
            [state = m_state](const QVariant& idEvent) {
                QMutexLocker lock(&state->mutex);
                state->keys << idEvent.toString();
            },
            Qt::DirectConnection);
    }
    ~ConfirmedKeys() { QObject::disconnect(m_connection); }
    QStringList keys() const
    {
        QMutexLocker lock(&m_state->mutex);
        return m_state->keys;
    }

private:
    struct State
    {
        // The last confirmation's write is seen through the lock, not
        // through the connection's own bookkeeping.
        ~State() { QMutexLocker lock(&mutex); }
        QMutex mutex;
        QStringList keys;
    };
    std::shared_ptr<State> m_state;
    QMetaObject::Connection m_connection;
};

// The messages logged, kept while the test runs.
QMutex loggedMutex;
QStringList logged;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&loggedMutex);
    logged << message;
}

class ShowJumpingLoopTest : public ShowJumpingWorkerTest
{
protected:
    // The program's worker on its thread, running.
    ShowJumpingThread& runWorker()
    {
        m_program = &openSj();
        m_program->init(&m_page);
        ShowJumpingThread* worker = m_program->showJumpingThread();
        EXPECT_TRUE(worker);
        EXPECT_TRUE(waitFor([worker] { return worker->isRunning() && !worker->isPaused(); }));
        settleAfterStart(*worker);
        // The cases feed impulses to a worker that handles none unless they
        // set a status.
        worker->setStatus(S::RESET_STATE, false, true);
        return *worker;
    }

    void TearDown() override
    {
        m_program = nullptr;
        ShowJumpingWorkerTest::TearDown();
    }

    QObject m_page;
};

TEST_F(ShowJumpingLoopTest, TwoHundredImpulsesOfThreeBuffersAreTakenOnePerTurnInTicksOrder)
{
    ShowJumpingThread& worker = runWorker();
    worker.setBibNumber(0);
    ConfirmedKeys confirmed(*race().eventsModel());
    constexpr int Impulses = 200;
    // Each buffer in its own time order, the three interleaved at random.
    QRandomGenerator random(94);
    struct Made
    {
        qint64 ticks;
        QString key;
    };
    std::vector<Made> made;
    qint64 ticks = Base;
    const int buffersOf[] = {UI::START_EVENTS_BUFFER, UI::STOP_EVENTS_BUFFER, UI::LAP_EVENTS_BUFFER};
    const uint channelsOf[] = {P::QSTART, P::QSTOP, P::QLAP1};
    for (int i = 0; i < Impulses; ++i) {
        ticks += 1 + qint64(random.bounded(5000));
        const int which = int(random.bounded(3));
        EventPtr event = put(buffersOf[which], ticks, uint(which + 1), channelsOf[which]);
        made.push_back(Made{ticks, event->idEvent().toString()});
    }
    for (int i = 0; i < Impulses; ++i)
        UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, ShowJumpingThread::NewEventCommand);
    ASSERT_TRUE(waitFor([&] { return confirmed.keys().size() == Impulses; })) << confirmed.keys().size();
    QStringList expected;
    for (const Made& m : made)
        expected << m.key;
    EXPECT_EQ(confirmed.keys(), expected);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    const QVector<int> taken = worker.commandsTaken();
    EXPECT_EQ(std::count(taken.cbegin(), taken.cend(), 11), 64)
        << "the latest commands were all impulses";
}

TEST_F(ShowJumpingLoopTest, AFailedTurnIsLoggedOnceAndTheNextTurnGoesOnNormally)
{
    std::atomic<int> failures{1};
    auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
    workers->enableRunningTime = [&failures](int) {
        if (failures.fetch_sub(1) > 0)
            throw std::runtime_error("running time refused in the test");
    };
    UI::setProgramWorkerHooks(workers);
    ShowJumpingThread& worker = runWorker();
    worker.setBibNumber(7);
    race().setCurrentRun(1);
    worker.setStatus(S::WAITING_NO_COUNTDOWN, false, true);
    ConfirmedKeys confirmed(*race().eventsModel());
    {
        QMutexLocker lock(&loggedMutex);
        logged.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    const EventPtr start = put(UI::START_EVENTS_BUFFER, Base, 1, P::QSTART);
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, ShowJumpingThread::NewEventCommand);
    // The start was stored (which confirms it) before the failure.
    EXPECT_TRUE(waitFor([&] { return confirmed.keys().contains(start->idEvent().toString()); }));
    const EventPtr stop = put(UI::STOP_EVENTS_BUFFER, Base + 30 * Second, 3, P::QSTOP);
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, ShowJumpingThread::NewEventCommand);
    EXPECT_TRUE(waitFor([&] { return worker.status() == S::HORSE_ARRIVED; }));
    qInstallMessageHandler(previous);
    QMutexLocker lock(&loggedMutex);
    EXPECT_EQ(logged.filter(QStringLiteral("running time refused in the test")).size(), 1) << logged.join('\n').toStdString();
}

// A turn that fails before anything is stored: the loop itself confirms
// the impulse at the next turn, and the worker stays where it was.
TEST_F(ShowJumpingLoopTest, AnImpulseOfATurnThatFailedBeforeAnyStoreIsConfirmedAtTheNextTurn)
{
    std::atomic<int> failures{1};
    auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
    workers->eventBeep = [&failures] {
        if (failures.fetch_sub(1) > 0)
            throw std::runtime_error("beep refused in the test");
    };
    UI::setProgramWorkerHooks(workers);
    ShowJumpingThread& worker = runWorker();
    worker.setBibNumber(7);
    race().setCurrentRun(1);
    worker.setStatus(S::IDLE, false, true);
    ConfirmedKeys confirmed(*race().eventsModel());
    const EventPtr start = put(UI::START_EVENTS_BUFFER, Base, 1, P::QSTART);
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, ShowJumpingThread::NewEventCommand);
    EXPECT_TRUE(waitFor([&] { return confirmed.keys().contains(start->idEvent().toString()); }));
    EXPECT_EQ(storedEvents(), "");
    EXPECT_EQ(worker.status(), S::IDLE);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
}

// The worker asked to quit during the turn that took an impulse still
// confirms it as its loop ends: a raw record left unconfirmed would be
// filed again when the race is next opened.
TEST_F(ShowJumpingLoopTest, AnImpulseOfTheLastTurnIsConfirmedWhenTheLoopEnds)
{
    ShowJumpingThread* running = nullptr;
    auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
    workers->eventBeep = [&running] {
        running->quitHandler();
        throw std::runtime_error("the worker quits during the turn");
    };
    UI::setProgramWorkerHooks(workers);
    ShowJumpingThread& worker = runWorker();
    running = &worker;
    worker.setBibNumber(7);
    race().setCurrentRun(1);
    worker.setStatus(S::IDLE, false, true);
    ConfirmedKeys confirmed(*race().eventsModel());
    const EventPtr start = put(UI::START_EVENTS_BUFFER, Base, 1, P::QSTART);
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, ShowJumpingThread::NewEventCommand);
    ASSERT_TRUE(waitFor([&] { return !worker.isRunning(); }));
    EXPECT_TRUE(confirmed.keys().contains(start->idEvent().toString()));
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
}

} // namespace
} // namespace Kx::Qiv3::Test

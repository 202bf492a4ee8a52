// The simple stopwatch's worker among the other threads: what it waits for
// on the user interface's thread, what readers on other threads see of it,
// and the timing of many athletes with pauses and moved starts while they
// read.
#include "stopwatchworkerfixture.h"

#include "ranking/resultslistmodel.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>

namespace Kx::Qiv3::Test {

namespace {

using namespace StopwatchTestNames;

// Waits up to limitMs for the flag without serving this thread's events.
bool setWithoutServing(const std::atomic<bool>& flag, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!flag.load() && waited.elapsed() < limitMs)
        QThread::msleep(2);
    return flag.load();
}

// The results list's thread may be waiting for the worker (a close of the
// race): the worker's step does not wait for it, and the row arrives once
// that thread serves its events again.
TEST_F(StopwatchWorkerTest, AStepDoesNotWaitForTheResultsListsThread)
{
    start();
    impulse(Start, 0);
    EventPtr raw = rawEvent(0, P::QSTOP, ticksAt(10));
    UI::RawEventsListModel::putEvent(Stop, raw);
    std::atomic<bool> done{false};
    std::thread step([&] {
        worker->take(W::NewEventCommand);
        done = true;
    });
    const bool endedAlone = setWithoutServing(done, 3000);
    // Whatever happened, the step is let go before the thread is joined.
    waitFor([&] { return done.load(); });
    step.join();
    EXPECT_TRUE(endedAlone);
    EXPECT_EQ(stored(), "0/1/-/0/1/1 | 65535/4/1/0/1/1");
    waitFor([&] { return race().resultsModel()->rowCount() > 0; });
    EXPECT_GT(race().resultsModel()->rowCount(), 0);
}

// The page is looked up on its own thread only: the worker hands the key
// of a touched bib field over to it.
TEST_F(StopwatchWorkerTest, ATouchedBibFieldsKeyReachesThePageOnItsThread)
{
    QObject page;
    program = &open(QStringLiteral("SS_AT"));
    program->init(&page);
    QThread* keyThread = nullptr;
    int keys = 0;
    auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
    hooks->emitKey = [&](int key, QObject* receiver) {
        keyThread = QThread::currentThread();
        keys += key == P::QKEY_RETURN && receiver == &page ? 1 : 0;
    };
    UI::setProgramWorkerHooks(hooks);
    std::thread touch([&] { program->simpleStopwatchThread()->onBibNumberCheckFocus(); });
    touch.join();
    EXPECT_TRUE(waitFor([&] { return keys == 1; }));
    EXPECT_EQ(keyThread, QThread::currentThread());
}

// The start's move is written to the race file without the data lock: the
// program's readers are not held up while the file is slow.
TEST_F(StopwatchWorkerTest, ReadersAreNotHeldWhileTheStartsMoveIsWritten)
{
    start(QStringLiteral("SS_AT"), [](PrgSimpleStopwatch& p) { p.setBaseTime(-60 * TicksPerSecond); });
    impulse(Start, 0);
    // A change of an event takes the file a while.
    exec(QStringLiteral("CREATE TABLE Slow (x INTEGER)"));
    exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 4000) "
                        "INSERT INTO Slow SELECT x FROM c"));
    exec(QStringLiteral("CREATE TRIGGER slowChanges BEFORE UPDATE ON Events BEGIN "
                        "SELECT count(*) FROM Slow a, Slow b WHERE a.x + b.x > 0; END"));
    std::atomic<bool> done{false};
    std::atomic<qint64> longestReadMs{0};
    std::thread reader([&] {
        while (!done.load()) {
            QElapsedTimer read;
            read.start();
            static_cast<void>(program->getLastStartEvent());
            static_cast<void>(program->workerClock());
            longestReadMs = std::max<qint64>(longestReadMs.load(), read.elapsed());
        }
    });
    QElapsedTimer step;
    step.start();
    impulse(Lap, 20);
    const qint64 stepMs = step.elapsed();
    done = true;
    reader.join();
    EXPECT_EQ(firstStartAt(), "20");
    EXPECT_LT(longestReadMs.load(), stepMs / 2) << "the step took " << stepMs << " ms";
}

// Box events are numbered up to the last split channel; the next one takes
// the last one's place and annuls it.
TEST_F(StopwatchWorkerTest, BoxEventsTimedUpToTheirCap)
{
    start();
    impulse(Start, 0);
    constexpr int Channels = int(P::LastSplitChannel - P::QMAX_LAP_NUMBER);
    for (int i = 1; i <= Channels + 1; ++i)
        impulse(Lap, 0.001 * i, qlonglong(P::QLAP2));
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT count(*) || ' ' || min(LogicalChannel) || ' ' || max(LogicalChannel) || "
                                     "' ' || sum(Flag & %1 != 0) FROM Events WHERE idRace = '%2' AND Flag & %3")
                          .arg(EventFlags::ANN_FLAG)
                          .arg(m_entity->idRace().toString())
                          .arg(EventFlags::QPISTA_R)),
              std::to_string(Channels + 1) + " 61441 65280 1");
    EXPECT_EQ(worker->lastBoxEvent()->LogicalChannel(), qlonglong(P::LastSplitChannel));
    EXPECT_FALSE(worker->lastBoxEvent()->hasFlag(EventFlags::ANN_FLAG));
}

// Athlete after athlete on the worker's own thread: a start in the future
// moved by a lap (or annulled and moved while frozen), the arrival that
// freezes, resumes, a further stop, and a start that begins the next
// athlete; the program's getters and a running-time reader copy the
// worker's events meanwhile. Every copy holds one athlete's events.
TEST_F(StopwatchWorkerTest, ReadersWhileAthletesArePausedResumedAndTheirStartsMoved)
{
    constexpr int Athletes = 40;
    program = &open(QStringLiteral("SS_AT"));
    program->setTimeLapBlocked(0);
    program->setCurrentLapToBeStop(1);
    program->setStopTimeAfterArrival(1);
    program->setBaseTime(-60 * TicksPerSecond);
    for (int i = 0; i < Athletes; ++i)
        answers.insert(answers.end(), {P::QKEY_F5, P::QKEY_F4});
    buffers.onAnnounce = [] {
        UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, W::NewEventCommand, QVariant(), QVariant());
    };
    QObject page;
    program->init(&page);
    program->init(&page);
    std::atomic<bool> done{false};
    std::atomic<int> copies{0};
    const auto sameAthlete = [](const EventPtr& a, const EventPtr& b) {
        return !a || !b || (a->BibNumber() == b->BibNumber() && a->Run() == b->Run());
    };
    std::thread getters([&] {
        while (!done.load()) {
            const auto athlete = program->currentAthlete();
            if (athlete && (athlete->status < SSEnum::RESET_STATE || athlete->status > SSEnum::PAUSE_STATE))
                ADD_FAILURE() << "an unknown status " << athlete->status;
            static_cast<void>(program->getLastStartEvent());
        }
    });
    std::thread runningTime([&] {
        while (!done.load()) {
            const auto clock = program->workerClock();
            if (!clock)
                continue;
            if (!sameAthlete(clock->startEvent, clock->lastAcquiredEvent))
                ADD_FAILURE() << "a start and a last event of two athletes";
            if (clock->pauseTicks < 0)
                ADD_FAILURE() << "a negative pause";
            ++copies;
        }
    });
    const auto put = [&](int buffer, double at, qlonglong channel) {
        EventPtr raw = rawEvent(0, channel, ticksAt(at));
        UI::RawEventsListModel::putEvent(buffer, raw);
    };
    // Each athlete is started by the start put last for the one before, 60 s
    // after its impulse (an athlete whose start was annulled may come again).
    const auto startedAt = [&](double impulse) {
        const auto athlete = program->currentAthlete();
        const EventPtr start = program->getLastStartEvent();
        return athlete && athlete->status == SSEnum::RUNNING_STATE && start
               && start->Ticks() == boost::optional<qint64>(ticksAt(impulse) + 60 * Second);
    };
    put(Start, 0, P::QSTART);
    for (int a = 0; a < Athletes; ++a) {
        ASSERT_TRUE(waitFor([&] { return startedAt(a == 0 ? 0 : a - 1 + 0.6); })) << "athlete " << a + 1;
        const double t = a;
        if (a % 2 == 0) {
            put(Lap, t + 0.1, P::QLAP1); // moves the start, running
            put(Stop, t + 0.2, P::QSTOP); // the arrival freezes
        } else {
            put(Stop, t + 0.2, P::QSTOP); // the arrival freezes before the start
            put(Lap, t + 0.25, P::QLAP1); // annuls and moves the start, frozen
        }
        put(Start, t + 0.3, P::QSTART); // resumes
        put(Stop, t + 0.4, P::QSTOP); // a further stop freezes again
        put(Start, t + 0.5, P::QSTART); // resumes
        put(Start, t + 0.6, P::QSTART); // the next athlete's start
    }
    EXPECT_TRUE(waitFor([&] { return startedAt(Athletes - 1 + 0.6); }));
    done = true;
    getters.join();
    runningTime.join();
    buffers.onAnnounce = nullptr;
    EXPECT_GT(copies.load(), 0);
    EXPECT_EQ(UI::RawEventsListModel::countBufferedEvents(), 0);
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT sum(LogicalChannel = 0) || ' ' || sum(LogicalChannel = 0 AND Flag & %1) || "
                                     "' ' || sum(LogicalChannel = %2) FROM Events WHERE idRace = '%3'")
                          .arg(EventFlags::ANN_FLAG)
                          .arg(P::QSTOP)
                          .arg(m_entity->idRace().toString())),
              std::to_string(Athletes + 1) + " " + std::to_string(Athletes / 2) + " " + std::to_string(2 * Athletes));
}

} // namespace

} // namespace Kx::Qiv3::Test

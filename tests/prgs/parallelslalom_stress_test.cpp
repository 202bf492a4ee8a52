// The parallel slalom worker on its own thread under load: impulses of both
// tracks (starts, finishes and laps) announced from another thread while
// the scheduler's task threads run the running-time and start-light
// callbacks (the maximum gap giving its finishes) and the operator starts
// new heats and has the tracks rebuilt. Every impulse must be accounted for, either confirmed or waiting
// in its buffer, never both and never lost; the worker must stop cleanly.
#include "parallelslalomloopfixture.h"
#include "sanitizerscale.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSet>

#include <atomic>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace parallelslalom_stress_test {

using Worker = UI::ParallelSlalomThread;

constexpr int ImpulseCount = 1000;

TEST_F(ParallelSlalomLoopTest, ImpulsesHeatsRebuildsAndTheCallbacksTogether)
{
    UI::PrgParallelSlalom& program = openSlalom();
    program.setStartMode(PSEnum::START_SDOPPIATO);
    program.setMaxGap(Second);
    program.setIsAutoMaxGap(true);
    race().setLapToBeStop(0);
    race().restoreCurrentRun(1);
    // Track 1 runs, track 2 finished: the rebuilds give the running-time
    // callback a gap to watch.
    storeStart(10, 1, 1, 0);
    storeStart(20, 1, 2, 0);
    storeStop(20, 1, 2, 5);
    QObject page;
    program.init(&page);
    Worker* worker = program.parallelSlalomThread();
    ASSERT_NE(worker, nullptr);
    worker->setRunningTimeSettleMs(1);
    worker->setBibNumber(1, 10);
    worker->setBibNumber(2, 20);
    program.init(&page);
    ASSERT_TRUE(waitFor([worker] { return !worker->isPaused(); }));
    noteConfirmedImpulses();
    // Each new heat the worker starts says so, on the worker's thread.
    std::atomic<int> newHeats{0};
    QObject::connect(worker, &Worker::statusChanged, [&newHeats](PSEnum::Status) { ++newHeats; });

    std::atomic<bool> done{false};
    std::atomic<int> put{0};
    TestThread handler([&] {
        const struct
        {
            int buffer;
            uint channel;
        } kinds[] = {{StartBuffer, 0}, {StopBuffer, Qiv3Enum::QSTOP}, {LapBuffer, 1},
                     {LapBuffer, 2},   {LapBuffer, 3},                   {LapBuffer, 4}};
        for (int index = 0; index < ImpulseCount; ++index) {
            const auto& kind = kinds[index % 6];
            impulse(kind.buffer, kind.channel, 10.0 + index * 0.01, QStringLiteral("i%1").arg(index));
            worker->eventReceived();
            ++put;
            if (index % 4 == 0)
                QThread::usleep(500);
        }
    });
    const auto scheduler = [&] {
        while (!done) {
            program.showRunningTime(0);
            program.showStartLight(7);
            QThread::usleep(300);
        }
    };
    TestThread runningTimeTask(scheduler);
    TestThread statusTask(scheduler);
    TestThread operatorKeys([&] {
        for (int turn = 0; !done; ++turn) {
            UI::Utils::postMailboxCommand(Mailbox, turn % 2 == 0 ? Worker::NewHeatCommand : Worker::RebuildAgainCommand);
            // A sanitizer build rebuilds many times slower: commands as fast
            // as the normal build's would leave the worker only rebuilding.
            QThread::msleep(scaledLimit(3));
        }
    });
    EXPECT_TRUE(serveUntil([&] { return put.load() == ImpulseCount; }));
    QElapsedTimer settle;
    settle.start();
    serveUntil([&] { return settle.hasExpired(scaledLimit(300)); });
    done = true;
    serveUntil([&] { return handler.done() && runningTimeTask.done() && statusTask.done() && operatorKeys.done(); });
    EXPECT_TRUE(worker->UI::ProgramWorker::isRunning());
    // The operator's new heats were taken among the impulses (counted as
    // they are handled: the worker's list of the commands it took keeps
    // only the latest, which in a slow build are all impulses).
    EXPECT_GT(newHeats.load(), 0);
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.parallelSlalomThread(), nullptr);

    expectEveryImpulseAccountedFor(ImpulseCount);
    // Finishes were stored, the maximum gap gave some of them, and no
    // athlete holds two valid finishes of one heat's run from one impulse.
    EXPECT_NE(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE LogicalChannel = 65535 AND (Flag & "
                                             "32800) = 0")),
              "0");
    EXPECT_NE(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE LogicalChannel = 65535 AND "
                                             "PhysicalChannel = 0")),
              "0");
    // Laps were stored, each of its track.
    EXPECT_NE(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE (Flag & 2) <> 0")), "0");
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE (Flag & 2) <> 0 AND LogicalChannel "
                                             "NOT BETWEEN 1 AND 6")),
              "0");
    // One valid finish per athlete and run of a heat: no valid finish
    // follows another of the same athlete and run without a valid start
    // between them.
    EXPECT_EQ(sqlite3(path(), QStringLiteral(
                                  "SELECT count(*) FROM Events f WHERE f.LogicalChannel = 65535 AND (f.Flag & 32800) = 0 "
                                  "AND EXISTS (SELECT 1 FROM Events g WHERE g.BibNumber = f.BibNumber AND g.Run = f.Run "
                                  "AND g.LogicalChannel = 65535 AND (g.Flag & 32800) = 0 AND g.RowIndex < f.RowIndex "
                                  "AND NOT EXISTS (SELECT 1 FROM Events s WHERE s.BibNumber = f.BibNumber AND s.Run = "
                                  "f.Run AND s.LogicalChannel = 0 AND (s.Flag & 32800) = 0 AND s.RowIndex > g.RowIndex "
                                  "AND s.RowIndex < f.RowIndex))")),
              "0");
}

} // namespace parallelslalom_stress_test
} // namespace Kx::Qiv3::Test

// The operator types bibs on both tracks, exchanges and substitutions
// included, on the user-interface thread, while the parallel slalom worker
// times the impulses of a running heat on its own thread and the
// scheduler's task threads run the running-time and start-light callbacks.
// The worker must stop cleanly and every impulse be accounted for.
#include "parallelslalomloopfixture.h"

#include "core/corecontext.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSet>

#include <atomic>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace parallelslalom_bibentrystress_test {

using Worker = UI::ParallelSlalomThread;

constexpr int Rounds = 2000;
constexpr int ImpulseCount = 1000;

// Whether a correction of a challenge under way was asked for, and how
// often.
std::atomic<bool> correctionAsked{false};
std::atomic<int> correctionsAsked{0};

bool sureYes(const QString& title)
{
    if (title.startsWith(QLatin1String("Change bib number"))) {
        correctionAsked = true;
        ++correctionsAsked;
    }
    return true;
}
int goOn(const QString&, const QStringList&, int, int)
{
    return Qiv3Enum::QKEY_F1;
}
const UI::OperatorBoxes yesBoxes{&sureYes, &goOn};

TEST_F(ParallelSlalomLoopTest, BibsTypedWhileTheWorkerTimesAHeat)
{
    UI::PrgParallelSlalom& program = openSlalom();
    UI::EventsListModelEx::setOperatorBoxes(&yesBoxes);
    correctionAsked = false;
    correctionsAsked = 0;
    program.setStartMode(PSEnum::START_SDOPPIATO);
    race().setLapToBeStop(0);
    race().restoreCurrentRun(1);
    QObject page;
    program.init(&page);
    Worker* worker = program.parallelSlalomThread();
    ASSERT_NE(worker, nullptr);
    worker->setRunningTimeSettleMs(1);
    // The screen shown again: the worker runs.
    program.init(&page);
    ASSERT_TRUE(waitFor([worker] { return !worker->isPaused(); }));
    noteConfirmedImpulses();
    QMutex messageMutex;
    QStringList refusals;
    UI::CoreContext::setInfoMessageSink([&](const QString& text, int, const QString&) {
        QMutexLocker lock(&messageMutex);
        if (text.contains(QLatin1String("not changed")) || text.contains(QLatin1String("partly changed")))
            refusals << text;
    });

    std::atomic<bool> done{false};
    std::atomic<int> put{0};
    TestThread impulses([&] {
        const struct
        {
            int buffer;
            uint channel;
        } kinds[] = {{StartBuffer, 0}, {LapBuffer, 1}, {LapBuffer, 3}, {LapBuffer, 4}, {StopBuffer, Qiv3Enum::QSTOP},
                     {LapBuffer, 2}};
        for (int index = 0; index < ImpulseCount && !done; ++index) {
            const auto& kind = kinds[index % 6];
            impulse(kind.buffer, kind.channel, 10.0 + index * 0.01, QStringLiteral("i%1").arg(index));
            worker->eventReceived();
            ++put;
            QThread::usleep(2000);
        }
    });
    const auto scheduler = [&] {
        while (!done) {
            program.showRunningTime(0);
            program.showStartLight(7);
            // The boards read the tracks the worker publishes: a track
            // whose last result is its finish is a stopped track.
            const UI::DualLanes::TrackBoardState state = program.trackBoardState();
            for (const size_t index : {size_t(0), size_t(1)}) {
                const boost::optional<UI::Result>& last = state.results[index];
                if (last && last->logicalChannel == Qiv3Enum::QSTOP &&
                    state.statuses[index] != UI::DualLanes::TrackStopped)
                    ADD_FAILURE() << "track " << index + 1 << " shows its finish with status "
                                  << state.statuses[index];
            }
            QThread::usleep(300);
        }
    };
    TestThread runningTimeTask(scheduler);
    TestThread statusTask(scheduler);

    // The entries of the operator: new athletes, the other track's athlete
    // (an exchange while the heat runs), a new number (a substitution). A
    // slower build (the sanitizers') may type the rounds before a heat runs:
    // it types on until a correction of a heat under way was asked.
    QElapsedTimer typing;
    typing.start();
    for (int round = 0; round < Rounds || (!correctionAsked && !typing.hasExpired(scaledLimit(10000))); ++round) {
        const QString bib = QString::number(10 + round % 7);
        if (round % 2 == 0)
            program.setBibNumber1(bib);
        else
            program.setBibNumber2(bib);
        if (round % 50 == 0)
            UI::Utils::postMailboxCommand(Mailbox, Worker::NewHeatCommand);
        QCoreApplication::processEvents();
    }
    done = true;
    EXPECT_TRUE(serveUntil([&] { return impulses.done() && runningTimeTask.done() && statusTask.done(); }));
    EXPECT_TRUE(worker->UI::ProgramWorker::isRunning());
    // The worker took every correction handed on before it is stopped.
    EXPECT_TRUE(serveUntil([] {
        QVariant a;
        QVariant b;
        return !UI::Utils::findMailboxCommand(Mailbox, Worker::RebuildCommand, a, b, false);
    }));
    // Never one athlete on both tracks.
    EXPECT_TRUE(worker->bibNumber(1) != worker->bibNumber(2) || worker->bibNumber(1) == Worker::NoAthlete)
        << worker->bibNumber(1);
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.parallelSlalomThread(), nullptr);
    UI::EventsListModelEx::setOperatorBoxes(nullptr);
    UI::CoreContext::setInfoMessageSink(nullptr);

    expectEveryImpulseAccountedFor(put.load());
    // Corrections of a heat under way were handed to the worker meanwhile,
    // and not every one of them was refused.
    EXPECT_TRUE(correctionAsked.load());
    EXPECT_LT(refusals.size(), correctionsAsked.load()) << refusals.join(QLatin1Char('|')).toStdString();
    // The heat was timed meanwhile.
    EXPECT_NE(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE (Flag & 1) <> 0")), "0");
}

} // namespace parallelslalom_bibentrystress_test
} // namespace Kx::Qiv3::Test

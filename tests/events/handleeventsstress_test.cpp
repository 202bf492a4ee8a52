#include "eventhandlerfixture.h"
#include "sanitizerscale.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

constexpr int FeedingThreads = 4;
constexpr int ImpulsesPerThread = 2500;
constexpr int TotalImpulses = FeedingThreads * ImpulsesPerThread;
constexpr qint64 LongestWaitMs = scaledLimit(1000);

qint64 nowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// Stops the program with a message when the user-interface thread or the
// handler has made no step for longer than a second (longer in a sanitizer
// build): a wait for each other would otherwise hang the test for good.
class Watchdog
{
public:
    Watchdog() : m_thread([this] { watch(); }) {}
    ~Watchdog()
    {
        m_done = true;
        m_thread.join();
    }
    void uiStep() { m_uiStep = nowMs(); }
    void handlerStep() { m_handlerStep = nowMs(); }

private:
    void watch()
    {
        while (!m_done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const qint64 now = nowMs();
            if (now - m_uiStep > LongestWaitMs || now - m_handlerStep > LongestWaitMs) {
                std::fprintf(stderr, "Blocked for more than %lld ms: user interface %lld ms, handler %lld ms ago\n",
                             LongestWaitMs, now - m_uiStep.load(), now - m_handlerStep.load());
                std::abort();
            }
        }
    }

    std::atomic<bool> m_done{false};
    std::atomic<qint64> m_uiStep{nowMs()};
    std::atomic<qint64> m_handlerStep{nowMs()};
    std::thread m_thread;
};

// The handler on its own thread, fed from several threads, while the
// user-interface thread suspends and resumes it every few milliseconds and
// serves the buffers in between: every impulse is filed exactly once, those
// of a suspension when it ends, and neither thread waits for the other.
TEST_F(EventHandlerTest, SuspendAndResumeWhileImpulsesPourInNeverBlock)
{
    handler->stopHandling();
    handler.reset();
    HandleEvents* worker = UI::createWorkerThread<HandleEvents>(QStringLiteral("HandleEvents thread"));
    std::atomic<int> kept{0};
    Watchdog watchdog;
    QObject::connect(
        worker, &HandleEvents::rawRecordKept, worker,
        [&] {
            ++kept;
            watchdog.handlerStep();
        },
        Qt::DirectConnection);
    worker->thread()->start();
    QMetaObject::invokeMethod(
        worker, [] {}, Qt::BlockingQueuedConnection);

    std::vector<std::thread> feeders;
    for (int t = 0; t < FeedingThreads; ++t) {
        feeders.emplace_back([&, t] {
            for (int i = 0; i < ImpulsesPerThread; ++i)
                application.generator.generateEvent(1 + (t + i) % 3, true);
        });
    }
    const auto filed = [&] {
        int count = 0;
        for (int index = 0; index < UI::EventBufferCount; ++index)
            count += buffers.buffer(index).size();
        return count;
    };
    int lastSeen = -1;
    int rounds = 0;
    while (filed() < TotalImpulses) {
        watchdog.uiStep();
        const int seen = filed();
        if (seen != lastSeen)
            watchdog.handlerStep();
        lastSeen = seen;
        worker->suspend();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        worker->resume();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        ++rounds;
    }
    for (std::thread& feeder : feeders)
        feeder.join();
    watchdog.uiStep();

    EXPECT_EQ(filed(), TotalImpulses);
    EXPECT_EQ(kept.load(), filed());
    EXPECT_EQ(rawRecords().size(), filed());
    EXPECT_GT(worker->deferredInputs(), 0) << "the suspensions took part (" << rounds << " rounds)";

    QThread* thread = worker->thread();
    emit worker->quit();
    EXPECT_TRUE(serveUntil([thread] { return thread->wait(10); }, 10000));
    delete worker;
    delete thread;
}

} // namespace
} // namespace Kx::Qiv3::Test

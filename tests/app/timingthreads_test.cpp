#include "schedulerfixture.h"

#include "app/cyclichandlerex.h"
#include "testsupport.h"
#include "core/utils.h"
#include "core/workerthread.h"

#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using UI::CyclicHandler;

class TimingThreads : public SchedulerFixture
{
protected:
    // Ticks until the slot is woken once more; the number of ticks it took,
    // or -1.
    int ticksUntilWoken(uint slot, int maxTicks)
    {
        const quint64 target = handler.slotRecord(slot).wakeCount + 1;
        for (int ticks = 1; ticks <= maxTicks; ++ticks) {
            tick();
            if (handler.slotRecord(slot).wakeCount >= target)
                return ticks;
        }
        return -1;
    }
};

// The tick reads the local wall clock, which the operating system, a time
// correction or the end of daylight saving may set back while jobs run.
TEST_F(TimingThreads, AClockSetBackDoesNotHoldRunningJobs)
{
    const boost::optional<uint> slot = allocate(0, 100, 5000);
    ASSERT_TRUE(slot);
    ASSERT_GT(ticksUntilWoken(*slot, 20), 0);

    for (const qint64 backMs : {-1000, -3'600'000}) {
        tickAfter(backMs);
        EXPECT_GT(ticksUntilWoken(*slot, 11), 0) << "clock set back by " << -backMs << " ms";
        EXPECT_GT(ticksUntilWoken(*slot, 11), 0) << "and every 100 ms afterwards";
    }
}

// The stop repeats its quit request once a second; a pass that takes longer
// than that at shut-down must not have the scheduler stop its tasks twice
// over, one stop deleting the task the other still waits for.
TEST(TimingThreadsShutdown, ASlowPassAtShutdownStopsEachTaskOnce)
{
    OwnSettingsStore settings;
    QTemporaryDir dir;
    UI::applicationInstance = QSharedPointer<UI::Application>::create(qGuiApp, nullptr, dir.path(), nullptr);
    auto* handler = UI::createWorkerThread<UI::CyclicHandlerEx>(QStringLiteral("CyclicHandler thread"));
    handler->thread()->start();

    QSemaphore entered;
    QSemaphore proceed;
    boost::optional<uint> slot;
    ASSERT_TRUE(waitUntil([&] {
        slot = handler->allocCyclicEvent(
            0, 0, 20, 0,
            [&](uint) {
                entered.release();
                proceed.acquire();
            },
            1000);
        return bool(slot);
    }));
    ASSERT_TRUE(entered.tryAcquire(1, 3000));

    LogCapture log;
    // The pass ends once the scheduler has begun to stop its task and has
    // been asked to quit several times over, well before the stop gives up;
    // however long the stops of the idle tasks before it take.
    const auto stopOfThePassUnderWay = [&] {
        const QStringList messages = log.messages();
        const QString task = QStringLiteral("CyclicTask %1").arg(*slot);
        const QString scheduler = QStringLiteral("CyclicHandler thread");
        return !messages.filter(QStringLiteral("Stop thread")).filter(task).isEmpty()
               && messages.filter(QStringLiteral("sec thread->wait")).filter(scheduler).size() >= 3;
    };
    std::thread releaser([&] {
        waitUntil(stopOfThePassUnderWay, 5000);
        proceed.release(100);
    });
    // Quit requests every 100 ms, giving up after about a second.
    const bool stopped = UI::Utils::stopThread(&handler, true, boost::none, 10);
    releaser.join();

    EXPECT_TRUE(stopped);
    EXPECT_EQ(handler, nullptr);
    const QStringList taskStops =
        log.messages().filter(QStringLiteral("Stop thread")).filter(QStringLiteral("CyclicTask %1").arg(*slot));
    EXPECT_EQ(taskStops.size(), 1) << taskStops.join(QLatin1Char('\n')).toStdString();
    UI::applicationInstance.reset();
}

} // namespace
} // namespace Kx::Qiv3::Test

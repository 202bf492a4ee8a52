/*
 * Exercises the start, suspension, closing and restart of the application's workers on real
 * threads. SetUp starts six workers; five of them are suspended and closed as a group, while the
 * cyclic handler keeps running through closeThreads. Calls are made from the test's thread, and
 * what a worker then does on its own thread is polled for with waitFor. The worker pointers are a
 * large part of the state under test: null after a close, set again by startThreads, unchanged
 * where a worker was already running.
 */
#include "applicationfixture.h"

#include "app/cyclichandlerex.h"
#include "app/servicethread.h"
#include "devices/handleprotobufbtthread.h"
#include "events/handleevents.h"
#include "serial/serialpathfinder.h"
#include "serial/serialscheduler.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;

// Tests the condition about every 5 ms until it holds or timeoutMs has passed. It sleeps without
// running an event loop, so a condition that needs a queued call to the calling thread would not
// come true here.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        QThread::msleep(5);
    }
    return true;
}

// The names the operating system shows for the threads of this process.
QSet<QString> osThreadNames()
{
    QSet<QString> names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The comm entry holds the thread's name and a line end, hence the trim. A thread may end
        // between the listing and the open; it is then left out.
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names.insert(QString::fromUtf8(comm.readAll()).trimmed());
    }
    return names;
}

class ApplicationThreadsTest : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        create().workers().initThreads();
        Application& app = application();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // six pointers without checking them first.
        ASSERT_TRUE(app.workers().handleEventsThread() && app.workers().serialPathFinder() && app.workers().serialScheduler()
                    && app.workers().serviceThread() && app.workers().handleProtobufBTThread() && app.workers().cyclicHandler());
    }

    // The five workers that can be suspended, closed and started again.
    std::vector<std::pair<const char*, QObject*>> serviceWorkers()
    {
        Application& app = application();
        return {{"HandleEvents thread", app.workers().handleEventsThread()},
                {"SerialPathFinder thread", app.workers().serialPathFinder()},
                {"SerialScheduler thread", app.workers().serialScheduler()},
                {"Service thread", app.workers().serviceThread()},
                {"Handle Protobuf BT Thread", app.workers().handleProtobufBTThread()}};
    }

    // Same order as serviceWorkers. It reads through each worker's pointer, so it may be called
    // only while all five exist.
    std::vector<bool> suspendedFlags()
    {
        Application& app = application();
        return {app.workers().handleEventsThread()->isSuspended(), app.workers().serialPathFinder()->isSuspended(),
                app.workers().serialScheduler()->isSuspended(), app.workers().serviceThread()->isSuspended(),
                app.workers().handleProtobufBTThread()->isSuspended()};
    }
};

TEST_F(ApplicationThreadsTest, SixWorkersRunInTheirNamedThreads)
{
    auto workers = serviceWorkers();
    workers.emplace_back("CyclicHandler thread", application().workers().cyclicHandler());
    for (const auto& [name, worker] : workers) {
        EXPECT_EQ(worker->thread()->objectName(), QLatin1String(name));
        EXPECT_TRUE(worker->thread()->isRunning()) << name;
        EXPECT_NE(worker->thread(), QThread::currentThread()) << name;
    }
    EXPECT_EQ(contextObject("serialPathFinder"), application().workers().serialPathFinder());
#if defined(Q_OS_LINUX)
    for (const auto& [name, worker] : workers) {
        // Linux keeps 15 characters of a thread's name: "Handle Protobuf BT Thread" shows as
        // "Handle Protobuf" and "HandleEvents thread" as "HandleEvents th".
        const QString shown = QString::fromLatin1(name).left(15);
        // A new thread may show its name only a moment after its start, hence the polling.
        EXPECT_TRUE(waitFor([&] { return osThreadNames().contains(shown); })) << shown.toStdString();
    }
#endif
}

TEST_F(ApplicationThreadsTest, SuspendAndResumeReachEveryServiceWorker)
{
    application().suspendThreads();
    EXPECT_EQ(suspendedFlags(), std::vector<bool>(5, true));
    // The flags are expected as soon as suspendThreads returns, but the service worker reaches its
    // wait on its own thread, possibly later.
    EXPECT_TRUE(waitFor([&] { return application().workers().serviceThread()->isWaiting(); }));
    application().resumeThreads();
    EXPECT_EQ(suspendedFlags(), std::vector<bool>(5, false));
    EXPECT_TRUE(waitFor([&] { return !application().workers().serviceThread()->isWaiting(); }));
}

TEST_F(ApplicationThreadsTest, CloseThreadsAsksAllFiveThenStopsThem)
{
    {
        LogCapture log;
        application().closeThreads();
        const QStringList expected = {
            QStringLiteral("emit handleEventsThread->quit()"), QStringLiteral("emit serialPathFinder->quit()"),
            QStringLiteral("emit serialSchedulerFinder->quit()"), QStringLiteral("emit handleProtobufBTThread->quit()"),
            QStringLiteral("emit serviceThread->quit()")};
        // The workers log from their own threads meanwhile: only the quit
        // requests are in the order under test.
        QStringList quitRequests;
        for (const QString& message : log.messages()) {
            if (message.startsWith(QLatin1String("emit ")) && message.endsWith(QLatin1String("->quit()")))
                quitRequests.append(message);
        }
        // The service thread comes last here, after the protobuf one, unlike the order in
        // serviceWorkers. Only the first five requests are compared, so further ones don't matter.
        EXPECT_EQ(quitRequests.mid(0, 5), expected);
    }
    Application& app = application();
    EXPECT_FALSE(app.workers().handleEventsThread() || app.workers().serialPathFinder() || app.workers().serialScheduler() || app.workers().serviceThread()
                 || app.workers().handleProtobufBTThread());
    EXPECT_FALSE(app.workers().hasWorkersLeftRunning());
    // The property stays defined but holds a null object, so QML that uses the name finds null and
    // not an undefined name.
    EXPECT_TRUE(engine().rootContext()->contextProperty(QStringLiteral("serialPathFinder")).isValid());
    EXPECT_EQ(contextObject("serialPathFinder"), nullptr);
    ASSERT_NE(app.workers().cyclicHandler(), nullptr);
    EXPECT_TRUE(app.workers().cyclicHandler()->thread()->isRunning());

    // Nothing left to pause.
    app.suspendThreads();
    app.resumeThreads();

    app.startThreads();
    const auto workers = serviceWorkers();
    for (const auto& [name, worker] : workers)
        ASSERT_NE(worker, nullptr) << name;
    // After a restart this thread carries another name than initThreads gave it, so the label from
    // serviceWorkers serves above only to name a failure.
    EXPECT_EQ(app.workers().handleProtobufBTThread()->thread()->objectName(), QStringLiteral("Handle Bt Protobuf Thread"));
    EXPECT_EQ(contextObject("serialPathFinder"), app.workers().serialPathFinder());
}

TEST_F(ApplicationThreadsTest, StartThreadsLeavesRunningWorkersAlone)
{
    const auto before = serviceWorkers();
    application().startThreads();
    const auto after = serviceWorkers();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i].second, after[i].second) << before[i].first;
    // A worker started by startThreads would sit in a thread named "Handle Bt Protobuf Thread";
    // the name from initThreads shows that the first thread is still in use.
    EXPECT_EQ(application().workers().handleProtobufBTThread()->thread()->objectName(),
              QStringLiteral("Handle Protobuf BT Thread"));
}

TEST_F(ApplicationThreadsTest, EventHandlerCanBeReplaced)
{
    Application& app = application();
    // The close has to come first: restartHandleEventsThread puts in a new worker only when none
    // is there, as the second call below shows.
    app.closeHandleEventsThread();
    EXPECT_EQ(app.workers().handleEventsThread(), nullptr);
    app.restartHandleEventsThread();
    ASSERT_NE(app.workers().handleEventsThread(), nullptr);
    EXPECT_EQ(app.workers().handleEventsThread()->thread()->objectName(), QStringLiteral("HandleEvents thread"));
    EXPECT_TRUE(app.workers().handleEventsThread()->thread()->isRunning());

    // A second start beside the running one would orphan it.
    UI::HandleEvents* running = app.workers().handleEventsThread();
    app.restartHandleEventsThread();
    EXPECT_EQ(app.workers().handleEventsThread(), running);
}

TEST_F(ApplicationThreadsTest, CloseRaceThreadsWithoutRaceDoesNothing)
{
    application().closeRaceThreads();
    // The event handler stands for the workers here: its thread must still run after the call.
    EXPECT_TRUE(application().workers().handleEventsThread()->thread()->isRunning());
}

} // namespace
} // namespace Kx::Qiv3::Test

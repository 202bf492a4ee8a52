/*
 * Runs Application::aboutToQuit on an application whose worker threads have been started, and
 * checks what it leaves behind. The log gives the order of the steps, while pointers, mailboxes
 * and the saved ApplicationCorrectlyClosed setting give the result. Two cases let the shut-down
 * run freely; the third holds one worker on a semaphore, so that the stop gives up on it and the
 * mailboxes have to stay.
 */
#include "applicationfixture.h"

#include "events/handleevents.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;

// The markers of a shut-down, in the order they are to appear.
const QStringList ShutDownMarkers = {
    QStringLiteral("********Init Application::aboutToQuit********"),
    QStringLiteral("********delete componentObject********"),
    QStringLiteral("********closeRace********"),
    QStringLiteral("********Init closeRace********"),
    QStringLiteral("********stopThread cyclicHandler********"),
    QStringLiteral("********saveSettings********"),
    QStringLiteral("********Application::deleteVars********"),
    QStringLiteral("********Application::aboutToQuit********"),
};

// Keeps the order of the log and drops lines without the eight leading asterisks, so other
// messages don't disturb the comparison, while a missing, repeated or swapped marker does.
QStringList markersIn(const QStringList& messages)
{
    QStringList markers;
    for (const QString& message : messages) {
        if (message.startsWith(QLatin1String("********")))
            markers.append(message);
    }
    return markers;
}

class ApplicationShutDownTest : public ApplicationFixture
{
protected:
    Application& start()
    {
        Application& app = init();
        app.workers().initThreads();
        return app;
    }
};

TEST_F(ApplicationShutDownTest, ClosesEverythingInOrderAndMarksACleanEnd)
{
    Application& app = start();
    // QPointer turns null when its object is destroyed, so it can still be asked after the
    // shut-down, where a plain pointer would dangle.
    QPointer<QObject> mainDocument = app.mainDocument();
    ASSERT_FALSE(mainDocument.isNull());
    QSignalSpy closing(&app, &Application::isClosingChanged);
    LogCapture log;
    app.aboutToQuit();

    EXPECT_EQ(markersIn(log.messages()), ShutDownMarkers);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(app.isClosing());
    EXPECT_TRUE(mainDocument.isNull());
    EXPECT_EQ(app.mainWindow(), nullptr);
    EXPECT_EQ(app.workers().cyclicHandler(), nullptr);
    EXPECT_EQ(app.workers().handleEventsThread(), nullptr);
    EXPECT_FALSE(app.workers().hasWorkersLeftRunning());
    for (int index = 0; index < UI::WorkerMailboxes::MailboxCount; ++index)
        EXPECT_EQ(app.workerMailboxes().mailbox(index), nullptr) << index;
    EXPECT_EQ(settings.read(QStringLiteral("ApplicationCorrectlyClosed")).toString(), QStringLiteral("true"));
}

TEST_F(ApplicationShutDownTest, AnnouncesClosingOnlyOnce)
{
    Application& app = start();
    // Set before the spy is attached, so this change isn't counted and a count of 0 means
    // aboutToQuit emitted nothing more.
    app.setIsClosing(true);
    QSignalSpy closing(&app, &Application::isClosingChanged);
    LogCapture log;
    app.aboutToQuit();
    EXPECT_EQ(closing.count(), 0);
    EXPECT_EQ(markersIn(log.messages()), ShutDownMarkers);
}

// A worker that does not end within the stop's wait may still take from
// its mailbox, so the mailboxes stay.
TEST_F(ApplicationShutDownTest, MailboxesOutliveAWorkerThatDidNotEnd)
{
    Application& app = start();
    QSemaphore gate;
    std::atomic<bool> blocked{false};
    QMetaObject::invokeMethod(
        app.workers().handleEventsThread(),
        [&] {
            blocked = true;
            gate.acquire();
        },
        Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    // The worker has to be inside the lambda before aboutToQuit starts; otherwise it could end in
    // time and the case would not arise.
    while (!blocked && !clock.hasExpired(5000))
        QThread::msleep(1);
    ASSERT_TRUE(blocked);

    {
        LogCapture log;
        app.aboutToQuit();
        EXPECT_TRUE(log.messages().contains(QStringLiteral("A worker is still running: the mailboxes are kept")));
    }
    EXPECT_TRUE(app.workers().hasWorkersLeftRunning());
    ASSERT_NE(app.workers().handleEventsThread(), nullptr);
    for (int index = 0; index < UI::WorkerMailboxes::MailboxCount; ++index)
        EXPECT_NE(app.workerMailboxes().mailbox(index), nullptr) << index;
    // A worker left behind doesn't prevent the mark of a clean end.
    EXPECT_EQ(settings.read(QStringLiteral("ApplicationCorrectlyClosed")).toString(), QStringLiteral("true"));

    gate.release();
    QThread* thread = app.workers().handleEventsThread()->thread();
    // wait() asks nothing of the thread: that it ends shows it had already been told to quit and
    // needed just the gate. The lambda holds gate and blocked by reference, so the thread must be
    // done with them before the test returns.
    EXPECT_TRUE(thread->wait(5000));
    app.closeHandleEventsThread();
    EXPECT_EQ(app.workers().handleEventsThread(), nullptr);
}

} // namespace
} // namespace Kx::Qiv3::Test

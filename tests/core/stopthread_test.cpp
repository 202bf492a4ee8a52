#include "core/corecontext.h"
#include "core/signalsema.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "core/workerthread.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

#include <pthread.h>

namespace {

using Kx::Qiv3::UI::CoreContext;
using Kx::Qiv3::UI::createWorkerThread;
using Kx::Qiv3::UI::SIGNAL_SEMA_SERIAL_SCHEDULER;
using Kx::Qiv3::UI::Utils;
using Kx::Qiv3::UI::WorkerMailboxes;
using Kx::Qiv3::Test::LogCapture;

constexpr int WorkerMailbox = 3;

QString currentOsThreadName()
{
    char name[64] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return QString::fromUtf8(name);
}

// What a test worker did, kept outside the worker so that it can be read
// after the worker is gone.
struct Probe
{
    std::atomic<bool> processStarted{false};
    std::atomic<bool> processEnded{false};
    std::atomic<bool> destroyed{false};
    std::atomic<bool> destroyedWhileThreadRunning{false};
    std::atomic<int> quitRequests{0};
    std::atomic<int> commandsDone{0};
    std::atomic<bool> released{false};
    QMutex mutex;
    QThread* processThread = nullptr;
    QString osThreadName;
};

enum class Behaviour {
    HonoursQuit,      // ends on the first quit request after quitsToIgnore ignored ones
    EndsAtOnce,       // process returns as soon as it starts
    WaitsForSema,     // sleeps on the serial scheduler's semaphore, then ends
    EndsOnlyReleased, // ignores every quit request until the test releases it
    ThrowsOnQuit      // its quit handler throws; ends when released
};

// A worker in the usual shape: process() loops on its mailbox doing small
// jobs, quit() reaches quitHandler(), which sets the quit flag and wakes the
// loop.
class TestWorker : public QObject
{
    Q_OBJECT

public:
    explicit TestWorker(QObject* parent) : QObject(parent) {}
    ~TestWorker() override
    {
        if (!m_probe)
            return;
        m_probe->destroyedWhileThreadRunning = thread()->isRunning();
        m_probe->destroyed = true;
    }

    void configure(Probe* probe, Behaviour behaviour, int quitsToIgnore, bool queuedQuit)
    {
        m_probe = probe;
        m_behaviour = behaviour;
        m_quitsToIgnore = quitsToIgnore;
        m_queuedQuit = queuedQuit;
        if (!queuedQuit)
            connect(this, &TestWorker::quit, this, &TestWorker::quitHandler, Qt::DirectConnection);
    }

public slots:
    void process()
    {
        if (m_queuedQuit)
            connect(this, &TestWorker::quit, this, &TestWorker::quitHandler, Qt::QueuedConnection);
        {
            QMutexLocker lock(&m_probe->mutex);
            m_probe->processThread = QThread::currentThread();
            m_probe->osThreadName = currentOsThreadName();
        }
        m_probe->processStarted = true;
        if (m_behaviour == Behaviour::WaitsForSema)
            Utils::waitSema(SIGNAL_SEMA_SERIAL_SCHEDULER, -1);
        else if (m_behaviour != Behaviour::EndsAtOnce)
            runLoop();
        m_probe->processEnded = true;
        emit finished();
    }

    void quitHandler()
    {
        const int request = ++m_probe->quitRequests;
        if (m_behaviour == Behaviour::ThrowsOnQuit)
            throw std::runtime_error("quit refused");
        if (m_behaviour != Behaviour::HonoursQuit || request <= m_quitsToIgnore)
            return;
        m_quit = true;
        Utils::postMailboxCommand(WorkerMailbox, -1);
    }

signals:
    void quit();
    void finished();

private:
    void runLoop()
    {
        while (!m_quit && !m_probe->released) {
            const auto command = Utils::waitMailboxCommand(WorkerMailbox, 50);
            if (command && command->id != -1) {
                QThread::msleep(2);
                ++m_probe->commandsDone;
            }
        }
    }

    Probe* m_probe = nullptr;
    Behaviour m_behaviour = Behaviour::HonoursQuit;
    int m_quitsToIgnore = 0;
    bool m_queuedQuit = false;
    std::atomic<bool> m_quit{false};
};

// Longer than Linux keeps, so that every log line shows the whole name.
const QString ThreadName = QStringLiteral("Worker test thread");

class WorkerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_mailboxes = std::make_unique<WorkerMailboxes>();
        m_mailboxes->createMailboxes();
        CoreContext::setMailboxes(m_mailboxes.get());
    }

    void TearDown() override
    {
        // A failed test may leave its worker running; it must not outlive
        // the probe it writes to.
        release();
        if (thread)
            thread->wait(5000);
        CoreContext::setMailboxes(nullptr);
        m_mailboxes.reset();
    }

    // For tables of cases: fresh mailboxes, probe and worker per case.
    void startOver()
    {
        TearDown();
        probe = std::make_unique<Probe>();
        SetUp();
    }

    TestWorker* createWorker(const QString& name, Behaviour behaviour, int quitsToIgnore = 0,
                             bool queuedQuit = false)
    {
        TestWorker* worker = createWorkerThread<TestWorker>(name);
        worker->configure(probe.get(), behaviour, quitsToIgnore, queuedQuit);
        thread = worker->thread();
        return worker;
    }

    TestWorker* startWorker(Behaviour behaviour, int quitsToIgnore = 0, bool queuedQuit = false)
    {
        TestWorker* worker = createWorker(ThreadName, behaviour, quitsToIgnore, queuedQuit);
        thread->start();
        QElapsedTimer clock;
        clock.start();
        while (!probe->processStarted && !clock.hasExpired(5000))
            QThread::msleep(1);
        EXPECT_TRUE(probe->processStarted);
        return worker;
    }

    // Lets a worker that ignores quit requests end.
    void release()
    {
        probe->released = true;
        if (m_mailboxes)
            Utils::postMailboxCommand(WorkerMailbox, -1);
    }

    // Keeps the worker busy with small jobs when the stop comes.
    static void giveWork(int jobs)
    {
        for (int i = 0; i < jobs; ++i)
            Utils::postMailboxCommand(WorkerMailbox, 11);
    }

    static void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<Probe> probe = std::make_unique<Probe>();
    QPointer<QThread> thread;

private:
    std::unique_ptr<WorkerMailboxes> m_mailboxes;
};

// The stop's log lines after their leading quoted time of day.
QString stopLine() { return QStringLiteral(":  Stop thread  \"%1\"").arg(ThreadName); }
QString emitLine() { return QStringLiteral(":  emit (*worker)->quit()  \"%1\"").arg(ThreadName); }
QString secondsLine(int seconds)
{
    return QStringLiteral(":  %1  sec thread->wait  \"%2\"").arg(seconds).arg(ThreadName);
}

void expectLogLines(const QStringList& messages, const QStringList& expected)
{
    static const QRegularExpression timeOfDay(QStringLiteral("^\"\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\" "));
    ASSERT_EQ(messages.size(), expected.size()) << messages.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < messages.size(); ++i) {
        const QRegularExpressionMatch match = timeOfDay.match(messages.at(i));
        ASSERT_TRUE(match.hasMatch()) << messages.at(i).toStdString();
        EXPECT_EQ(messages.at(i).mid(match.capturedLength()), expected.at(i));
    }
}

class StopThreadTest : public WorkerFixture
{
};

// A busy worker asked to stop ends, and only then are it and its thread
// deleted; each request to quit is logged.
TEST_F(StopThreadTest, StopsABusyWorkerInOrderAndDeletesItWithItsThread)
{
    const struct
    {
        const char* name;
        bool emitQuit;
        int quitsToIgnore;
        bool queuedQuit;
        QStringList lines;
    } cases[] = {
        {"quit honoured at once", true, 0, false, {stopLine(), emitLine()}},
        {"quit served in the worker's own thread", true, 0, true, {stopLine(), emitLine()}},
        {"first repeated quit honoured", true, 1, false, {stopLine(), emitLine(), secondsLine(1)}},
        {"no quit of its own: the first repeat", false, 0, false, {stopLine(), secondsLine(1)}},
        {"no quit of its own: the second repeat", false, 1, false, {stopLine(), secondsLine(1), secondsLine(2)}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        startOver();

        TestWorker* worker = startWorker(Behaviour::HonoursQuit, entry.quitsToIgnore, entry.queuedQuit);
        giveWork(20);
        LogCapture log;
        // Steps long enough that a loaded machine still schedules the
        // worker before the first repeat is due.
        EXPECT_TRUE(Utils::stopThread(&worker, entry.emitQuit, boost::none, 50));

        expectLogLines(log.messages(), entry.lines);
        EXPECT_EQ(worker, nullptr);
        EXPECT_TRUE(probe->processEnded);
        EXPECT_TRUE(probe->destroyed);
        EXPECT_FALSE(probe->destroyedWhileThreadRunning);
        EXPECT_EQ(probe->quitRequests, entry.quitsToIgnore + 1);
        // Deleted at once after its own quit request, else on the next
        // turn of the owner's event loop.
        EXPECT_EQ(thread.isNull(), entry.emitQuit);
        processDeferredDeletes();
        EXPECT_TRUE(thread.isNull());
    }
}

TEST_F(StopThreadTest, RepeatsTheQuitRequestAfterOneSecondByDefault)
{
    TestWorker* worker = startWorker(Behaviour::HonoursQuit, 1);
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(Utils::stopThread(&worker, true, boost::none));

    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 5000);
    expectLogLines(log.messages(), {stopLine(), emitLine(), secondsLine(1)});
    EXPECT_EQ(worker, nullptr);
    EXPECT_TRUE(thread.isNull());
}

TEST_F(StopThreadTest, AWorkerWhoseThreadHasEndedIsDeletedAtOnceWithoutLogging)
{
    TestWorker* worker = startWorker(Behaviour::EndsAtOnce);
    ASSERT_TRUE(thread->wait(5000));
    LogCapture log;
    EXPECT_TRUE(Utils::stopThread(&worker, false, boost::none));

    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(worker, nullptr);
    EXPECT_TRUE(probe->destroyed);
    EXPECT_TRUE(thread.isNull());
    EXPECT_EQ(probe->quitRequests, 0);
}

TEST_F(StopThreadTest, SignalsTheGivenSemaphoreOnceBeforeTheFirstWait)
{
    TestWorker* worker = startWorker(Behaviour::WaitsForSema);
    LogCapture log;
    EXPECT_TRUE(Utils::stopThread(&worker, false, SIGNAL_SEMA_SERIAL_SCHEDULER, 50));

    expectLogLines(log.messages(), {stopLine()});
    EXPECT_EQ(worker, nullptr);
    EXPECT_EQ(probe->quitRequests, 0);
    EXPECT_FALSE(Utils::isSemaSignalled(SIGNAL_SEMA_SERIAL_SCHEDULER));
}

// Deleting a worker whose loop still runs, or its running QThread, would
// abort the process or let the loop use freed memory: the stop gives up and
// leaves both to their owner.
TEST_F(StopThreadTest, AWorkerThatDoesNotEndInTimeIsLeftRunningAndNotDeleted)
{
    TestWorker* worker = startWorker(Behaviour::EndsOnlyReleased);
    TestWorker* const started = worker;
    LogCapture log;
    EXPECT_FALSE(Utils::stopThread(&worker, true, boost::none, 3));
    processDeferredDeletes();

    EXPECT_EQ(worker, started);
    EXPECT_FALSE(probe->destroyed);
    ASSERT_FALSE(thread.isNull());
    EXPECT_TRUE(thread->isRunning());
    EXPECT_EQ(probe->quitRequests, 10);
    QStringList lines = log.messages();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(":  Thread did not end, worker left running  \"%1\"")
                                          .arg(ThreadName)))
        << lines.last().toStdString();
    EXPECT_EQ(log.types().last(), QtWarningMsg);
    lines.removeLast();
    QStringList expected{stopLine(), emitLine()};
    for (int seconds = 1; seconds <= 9; ++seconds)
        expected << secondsLine(seconds);
    expectLogLines(lines, expected);

    // Once it has ended, a second stop removes it quietly.
    release();
    ASSERT_TRUE(thread->wait(5000));
    LogCapture afterwards;
    EXPECT_TRUE(Utils::stopThread(&worker, true, boost::none, 3));
    EXPECT_TRUE(afterwards.messages().isEmpty());
    EXPECT_EQ(worker, nullptr);
    EXPECT_TRUE(probe->destroyed);
    EXPECT_FALSE(probe->destroyedWhileThreadRunning);
    EXPECT_TRUE(thread.isNull());
}

TEST_F(StopThreadTest, AnExceptionEndsTheStopAndKeepsTheWorker)
{
    TestWorker* worker = startWorker(Behaviour::ThrowsOnQuit);
    TestWorker* const started = worker;
    LogCapture log;
    EXPECT_FALSE(Utils::stopThread(&worker, true, boost::none, 10));

    EXPECT_EQ(worker, started);
    EXPECT_FALSE(probe->destroyed);
    ASSERT_EQ(log.types().size(), 2);
    EXPECT_EQ(log.types().last(), QtCriticalMsg);
    const QString report = log.messages().last();
    EXPECT_TRUE(report.contains(QStringLiteral("Kx::Qiv3::UI::Utils::stopThread")));
    EXPECT_TRUE(report.contains(QStringLiteral("quit refused")));

    release();
    ASSERT_TRUE(thread->wait(5000));
    EXPECT_TRUE(Utils::stopThread(&worker, true, boost::none));
    EXPECT_EQ(worker, nullptr);
}

class WorkerThreadTest : public WorkerFixture
{
};

// The worker runs on its own thread, which ends by itself when the worker
// finishes; the operating system sees at most the first 15 characters of the
// name, the QThread keeps all of it.
TEST_F(WorkerThreadTest, CreatesTheWorkerOnItsOwnNamedThread)
{
    const struct
    {
        QString name;
        QString osName;
    } cases[] = {
        {QStringLiteral("Service thread"), QStringLiteral("Service thread")},
        {QStringLiteral("Handle Protobuf BT Thread"), QStringLiteral("Handle Protobuf")},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name.toStdString());
        startOver();

        TestWorker* worker = createWorker(entry.name, Behaviour::EndsAtOnce);
        EXPECT_EQ(worker->parent(), nullptr);
        EXPECT_NE(thread.data(), QThread::currentThread());
        EXPECT_FALSE(thread->isRunning());
        EXPECT_EQ(thread->objectName(), entry.name);

        thread->start();
        ASSERT_TRUE(thread->wait(5000));
        EXPECT_EQ(probe->processThread, thread.data());
        EXPECT_EQ(probe->osThreadName, entry.osName);
        EXPECT_EQ(thread->objectName(), entry.name);
        EXPECT_TRUE(Utils::stopThread(&worker, true, boost::none));
    }
}

TEST(ThreadNameTest, NamesTheCallingThreadWholeAndTheOsThreadShortened)
{
    const struct
    {
        QString name;
        QString osName;
    } cases[] = {
        {QStringLiteral("Main thread"), QStringLiteral("Main thread")},
        {QStringLiteral("CalcListThread1"), QStringLiteral("CalcListThread1")},
        {QStringLiteral("OnlineRefreshByThread"), QStringLiteral("OnlineRefreshBy")},
        {QStringLiteral("Läufer-Zeitnahme"), QStringLiteral("Läufer-Zeitnah")},
        {QStringLiteral("ABCDEFGHIJKLMNä"), QStringLiteral("ABCDEFGHIJKLMN")},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name.toStdString());
        QString objectName;
        QString osName;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            Utils::setCurrentThreadName(entry.name);
            objectName = QThread::currentThread()->objectName();
            osName = currentOsThreadName();
        }));
        thread->start();
        ASSERT_TRUE(thread->wait(5000));
        EXPECT_EQ(objectName, entry.name);
        EXPECT_EQ(osName, entry.osName);
    }
}

// What the registered clean-up saw: the threads it ran on, in order.
struct CleanupRecord
{
    QMutex mutex;
    QList<QThread*> threads;
};

CleanupRecord& cleanupRecord()
{
    static CleanupRecord record;
    return record;
}

void recordCleanup()
{
    CleanupRecord& record = cleanupRecord();
    QMutexLocker lock(&record.mutex);
    record.threads.append(QThread::currentThread());
}

// A layer above registers what each worker's thread must give back; it runs
// once per worker, on the worker's own thread, however often it was
// registered.
TEST_F(StopThreadTest, ARegisteredCleanupRunsOnTheWorkersThreadAsTheWorkerEnds)
{
    Kx::Qiv3::UI::registerWorkerThreadCleanup(&recordCleanup);
    Kx::Qiv3::UI::registerWorkerThreadCleanup(&recordCleanup);
    Kx::Qiv3::UI::registerWorkerThreadCleanup(nullptr);
    {
        QMutexLocker lock(&cleanupRecord().mutex);
        cleanupRecord().threads.clear();
    }

    TestWorker* worker = startWorker(Behaviour::EndsAtOnce);
    ASSERT_TRUE(thread->wait(5000));
    QThread* const workerThread = probe->processThread;
    {
        QMutexLocker lock(&cleanupRecord().mutex);
        EXPECT_EQ(cleanupRecord().threads, QList<QThread*>{workerThread});
    }
    EXPECT_TRUE(Utils::stopThread(&worker, false, boost::none));
}

} // namespace

#include "stopthread_test.moc"

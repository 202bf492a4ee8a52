// The single-start workers inside the application: each gets a key control
// of its own, hears the application's impulse announcements, and leaves a
// number entry it is blocked in when the race closes.
#include "applicationfixture.h"

#include "app/application.h"
#include "app/timersoftware.h"
#include "core/corecontext.h"
#include "core/mailbox.h"
#include "core/workermailboxes.h"
#include "events/timeentry.h"
#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"
#include "prgs/programframe/workerkeypad.h"

#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::LapThread;
using UI::SingleStartWorker;
using UI::StartThread;
using UI::StopThread;

// A number field of the program screen as the key control drives it.
class EntryField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString displayText READ displayText CONSTANT)

public:
    using QObject::QObject;
    QString displayText() const { return QString(); }

public slots:
    void setEditActive(QVariant, QVariant, QVariant, QVariant, QVariant) {}
    void setText(QVariant) {}
    void setKeyFilter(QVariant) {}
    void selectAll() {}
    void setError() { ++errors; }
    void setActiveFocus() {}
    void setFocus(QVariant) {}

signals:
    void keyPressed(int key, int modifiers);

public:
    int errors = 0;
};

class SingleStartWorkersInApplication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UI::applicationInstance =
            QSharedPointer<UI::Application>::create(qGuiApp, nullptr, m_dir.path(), nullptr);
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
    }
    void TearDown() override
    {
        UI::CoreContext::setMailboxes(nullptr);
        UI::applicationInstance.reset();
    }

    int pending(int mailbox) const { return m_mailboxes.mailbox(mailbox)->count(); }

private:
    OwnSettingsStore m_settings;
    QTemporaryDir m_dir;
    UI::WorkerMailboxes m_mailboxes;
};

TEST_F(SingleStartWorkersInApplication, EachWorkerHearsTheApplicationsImpulsesOnItsOwnMailbox)
{
    const StartThread start;
    const StopThread stop;
    const LapThread lap;

    emit UI::applicationInstance->eventReceived();

    EXPECT_EQ(pending(0), 1);
    EXPECT_EQ(pending(1), 1);
    EXPECT_EQ(pending(2), 1);
    // The lap worker hears when its lap time has been shown long enough.
    EXPECT_TRUE(UI::applicationInstance->softwareTimers().timer(LapThread::LapDisplayTimer)->emitTimerEnd());
}

TEST_F(SingleStartWorkersInApplication, EachWorkerHasAKeyControlOfItsOwn)
{
    const StartThread start;
    const StopThread stop;
    ASSERT_NE(start.keypad(), nullptr);
    ASSERT_NE(stop.keypad(), nullptr);
    EXPECT_NE(&start.keypad()->timeEntry(), &stop.keypad()->timeEntry());
    EXPECT_FALSE(start.isKeypadEntryOpen());
}

// No entry window runs on for a worker that does not wait for an entry: the
// start worker's is stopped when it quits, the stop and lap workers' each
// time they are idle.
TEST_F(SingleStartWorkersInApplication, TheEntryTimersStopWhenTheirWorkerCannotUseThem)
{
    constexpr unsigned SixSeconds = 600;
    UI::TimerSoftware* startTimer = UI::applicationInstance->softwareTimers().timer(27);
    UI::TimerSoftware* stopTimer = UI::applicationInstance->softwareTimers().timer(29);
    UI::TimerSoftware* lapTimer = UI::applicationInstance->softwareTimers().timer(28);
    for (UI::TimerSoftware* timer : {startTimer, stopTimer, lapTimer})
        timer->setValue(SixSeconds);

    StartThread* start = SingleStartWorker::createOnThread<StartThread>(nullptr, nullptr);
    StopThread* stop = SingleStartWorker::createOnThread<StopThread>(nullptr, nullptr);
    LapThread* lap = SingleStartWorker::createOnThread<LapThread>(nullptr, nullptr);
    for (SingleStartWorker* worker : std::initializer_list<SingleStartWorker*>{start, stop, lap})
        worker->thread()->start();
    ASSERT_TRUE(QTest::qWaitFor([start] { return start->isWaiting(); }, WaitMs));
    EXPECT_TRUE(startTimer->isRunning()) << "a paused worker leaves the timer alone";

    emit start->quit();
    EXPECT_FALSE(startTimer->isRunning());

    stop->resumeWorker();
    lap->resumeWorker();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stopTimer->isRunning() && !lapTimer->isRunning(); }, WaitMs));

    EXPECT_TRUE(SingleStartWorker::stopAtClose(&start));
    EXPECT_TRUE(SingleStartWorker::stopAtClose(&stop));
    EXPECT_TRUE(SingleStartWorker::stopAtClose(&lap));
}

// A worker blocked in its number entry, paused or not, ends when the race
// closes: the quit ends the entry, and the loop sees the quit.
class QuitDuringEntry : public SingleStartWorkersInApplication, public ::testing::WithParamInterface<bool>
{
};

INSTANTIATE_TEST_SUITE_P(PausedOrNot, QuitDuringEntry, ::testing::Bool(),
                         [](const auto& param) { return std::string(param.param ? "Paused" : "Resumed"); });

TEST_P(QuitDuringEntry, TheQuitEndsTheEntryAndTheWorker)
{
    QObject screen;
    auto* field = new EntryField(&screen);
    StopThread* worker = SingleStartWorker::createOnThread<StopThread>(nullptr, &screen);
    QThread* thread = worker->thread();
    QSignalSpy finished(worker, &SingleStartWorker::finished);
    thread->start();
    worker->resumeWorker();
    // The entry runs on the worker's thread, as its own number entry does.
    QMetaObject::invokeMethod(
        worker,
        [worker, field] {
            int key = 0;
            worker->keypad()->timeEntry().getTime(field, true, false, boost::none, 0, false, &key);
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([worker] { return worker->isKeypadEntryOpen(); }, WaitMs));
    worker->keypad()->setError();
    QCoreApplication::processEvents();
    EXPECT_EQ(field->errors, 1);
    if (GetParam())
        worker->pauseWorker();

    emit worker->quit();

    EXPECT_TRUE(QTest::qWaitFor([thread] { return thread->isFinished(); }, WaitMs));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(worker->isKeypadEntryOpen());
    EXPECT_TRUE(SingleStartWorker::stopAtClose(&worker));
    EXPECT_EQ(worker, nullptr);
}

} // namespace
} // namespace Kx::Qiv3::Test

#include "singlestartworkers_test.moc"

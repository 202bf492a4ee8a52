#pragma once

// A simple stopwatch race on a real race file, opened as the application
// opens it: the mailboxes, the scheduler's registrations, the software timer
// of the lap block and the workers' keypads in the test's hands.
#include "programracefixture.h"
#include "sanitizerscale.h"

#include "core/corecontext.h"
#include "core/eventflags.h"
#include "core/entities/configuration.h"
#include "core/workermailboxes.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/workerkeypad.h"
#include "prgs/programof.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "printer/printer.h"
#include "ranking/handlerankingthread.h"
#include "ranking/rankingslistmodelex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QWaitCondition>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace Kx::Qiv3::Test {

// A keypad entry that blocks its worker until the entry is ended, as the
// operator's key entry does; the test opens it on the worker's thread.
class BlockingKeypad : public UI::WorkerKeypad
{
public:
    bool isEntryOpen() const override
    {
        QMutexLocker lock(&m_mutex);
        return m_open;
    }
    void quitEntry() override
    {
        QMutexLocker lock(&m_mutex);
        m_open = false;
        m_ended.wakeAll();
    }
    void setError() override { ++errors; }
    UI::TimeEntry& timeEntry() override { std::abort(); }
    NumberResult getNumber(const NumberEntry& entry) override
    {
        QMutexLocker lock(&m_mutex);
        m_open = true;
        while (m_open)
            m_ended.wait(&m_mutex);
        NumberResult result;
        result.number = entry.initial;
        return result;
    }
    // Marks an entry as in edit without blocking anyone.
    void setOpen(bool open)
    {
        QMutexLocker lock(&m_mutex);
        m_open = open;
    }
    std::atomic<int> errors{0};

private:
    mutable QMutex m_mutex;
    QWaitCondition m_ended;
    bool m_open = false;
};

// The operator's box as the application shows it: it stays open on the
// asking thread until the operator answers or the box is withdrawn from that
// thread; a withdrawn thread's later boxes end at once. Nobody answers here,
// so only a withdrawal ends it (or the 30 s the test gives it).
class HeldOpenBoxes
{
public:
    static HeldOpenBoxes& instance()
    {
        static HeldOpenBoxes boxes;
        return boxes;
    }
    // The box asked; false, as a cancelled box answers.
    static bool askSure(const QString& /*title*/)
    {
        HeldOpenBoxes& boxes = instance();
        QMutexLocker lock(&boxes.m_mutex);
        boxes.m_openCount += 1;
        QElapsedTimer held;
        held.start();
        while (!boxes.m_withdrawn.contains(QThread::currentThread()) && held.elapsed() < 30000)
            boxes.m_changed.wait(&boxes.m_mutex, 50);
        boxes.m_openCount -= 1;
        if (!boxes.m_withdrawn.contains(QThread::currentThread()))
            boxes.m_timedOut += 1;
        return false;
    }
    static int askQuestion(const QString& title, const QStringList&, int escKey, int)
    {
        askSure(title);
        return escKey;
    }
    void withdraw(QThread* asker)
    {
        QMutexLocker lock(&m_mutex);
        m_withdrawn << asker;
        m_changed.wakeAll();
    }
    int openCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_openCount;
    }
    bool isWithdrawn(QThread* asker) const
    {
        QMutexLocker lock(&m_mutex);
        return m_withdrawn.contains(asker);
    }
    // The boxes that ended only because the test's time ran out.
    int timedOutCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_timedOut;
    }
    void reset()
    {
        QMutexLocker lock(&m_mutex);
        m_withdrawn.clear();
        m_timedOut = 0;
    }

private:
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QSet<QThread*> m_withdrawn;
    int m_openCount = 0;
    int m_timedOut = 0;
};

// The lap block timer as the scheduler counts it: a count and whether it
// runs.
struct TestLapTimer
{
    mutable QMutex mutex;
    int count = -1;
    bool running = false;
    int stops = 0;

    void load(int value)
    {
        QMutexLocker lock(&mutex);
        count = value;
        running = value > 0;
    }
    // What a worker on its own thread left, read under the lock.
    int countNow() const
    {
        QMutexLocker lock(&mutex);
        return count;
    }
    int stopsNow() const
    {
        QMutexLocker lock(&mutex);
        return stops;
    }
};

// Notes the program's start-light signals as "red(1)", "time(00:10)", in the
// order they come.
template <typename Program>
void recordStartLight(Program& program, QStringList& emitted)
{
    const auto record = [&emitted](const char* name) {
        return [&emitted, name](bool on) { emitted << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(on); };
    };
    QObject::connect(&program, &Program::semaRedChanged, record("red"));
    QObject::connect(&program, &Program::semaYellowChanged, record("yellow"));
    QObject::connect(&program, &Program::semaGreenChanged, record("green"));
    QObject::connect(&program, &Program::semaTimeChanged,
                     [&emitted](const QString& text) { emitted << QStringLiteral("time(%1)").arg(text); });
}

class SimpleStopwatchTest : public ProgramRaceTest
{
protected:
    void SetUp() override
    {
        ProgramRaceTest::SetUp();
        // A hippodrome race reads and writes its sequences file under
        // Documents: HOME and the user folders' settings point into a
        // temporary folder, never at the developer's own.
        m_previousHome = qgetenv("HOME");
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
        auto frame = std::make_shared<UI::ProgramFrameHooks>();
        frame->showMessage = [this](const QString& text, int timeoutMs) {
            QMutexLocker lock(&m_recordMutex);
            messages << QStringLiteral("%1 (%2 ms)").arg(text).arg(timeoutMs);
        };
        frame->stopStatusRegistration = [this] {
            QMutexLocker lock(&m_recordMutex);
            ++statusStops;
            m_statusCallback = nullptr;
        };
        frame->startStatusRegistration = [this](std::function<void(uint)> callback) {
            QMutexLocker lock(&m_recordMutex);
            ++statusStarts;
            m_statusCallback = std::move(callback);
        };
        frame->stopRunningTime = [this] {
            QMutexLocker lock(&m_recordMutex);
            ++runningTimeStops;
        };
        frame->softwareTimerCount = [this](int index) {
            QMutexLocker lock(&lapTimer.mutex);
            return index == UI::PrgSimpleStopwatch::LapBlockTimer ? lapTimer.count : 0;
        };
        frame->withdrawBoxes = [](QThread* asker) { HeldOpenBoxes::instance().withdraw(asker); };
        UI::setProgramFrameHooks(frame);
        auto workers = std::make_shared<UI::ProgramWorkerHooks>();
        workers->createKeypad = [this]() -> std::unique_ptr<UI::WorkerKeypad> {
            auto pad = std::make_unique<BlockingKeypad>();
            keypad = pad.get();
            return pad;
        };
        workers->isSoftwareTimerRunning = [this](int index) {
            QMutexLocker lock(&lapTimer.mutex);
            return index == UI::PrgSimpleStopwatch::LapBlockTimer && lapTimer.running && lapTimer.count != 0;
        };
        workers->stopSoftwareTimer = [this](int index) {
            QMutexLocker lock(&lapTimer.mutex);
            if (index != UI::PrgSimpleStopwatch::LapBlockTimer)
                return;
            lapTimer.running = false;
            lapTimer.count = -1;
            ++lapTimer.stops;
        };
        workers->shortenSoftwareTimer = [this](int index, uint count) {
            QMutexLocker lock(&lapTimer.mutex);
            if (index == UI::PrgSimpleStopwatch::LapBlockTimer && lapTimer.running && lapTimer.count > int(count))
                lapTimer.count = int(count);
        };
        UI::setProgramWorkerHooks(workers);
    }

    void TearDown() override
    {
        closeAll();
        UI::CoreContext::setMailboxes(nullptr);
        UI::setProgramFrameHooks(nullptr);
        UI::setProgramWorkerHooks(nullptr);
        HeldOpenBoxes::instance().reset();
        RaceFileTest::TearDown();
        qputenv("HOME", m_previousHome);
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
    }

    QTemporaryDir m_home;
    QByteArray m_previousHome;
    QByteArray m_previousConfig;

    // A race of the configuration code opened as the application opens it
    // (new, or recalled from the file); code may be one no configuration
    // has ("SS_Z..."), which the race then carries as a simple stopwatch
    // code (or as a code of the program of knownCode). The race's program
    // object.
    UI::TimingProgram* openProgram(const QString& code, bool isNew = true,
                                   const QString& knownCode = QStringLiteral("SS_AT"))
    {
        return openRaceOfCode(code, knownCode, isNew);
    }

    UI::PrgSimpleStopwatch& open(const QString& code, bool isNew = true)
    {
        auto* program = qobject_cast<UI::PrgSimpleStopwatch*>(openProgram(code, isNew));
        if (!program)
            throw std::runtime_error("no simple stopwatch program");
        return *program;
    }

    // One pass of the status callback, as the scheduler runs it; false when
    // none is registered.
    bool runStatusCallback()
    {
        std::function<void(uint)> callback;
        {
            QMutexLocker lock(&m_recordMutex);
            callback = m_statusCallback;
        }
        if (!callback)
            return false;
        callback(7);
        return true;
    }

    // Serves this thread until the condition holds (at most 10 s, longer
    // in a sanitizer build).
    static bool waitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > scaledLimit(10000))
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        return true;
    }

    // The real-time ranking has made a computation of the events stored so
    // far and has no other one running or waiting, so that it ranks each
    // new result at once and a purge finds what is ranked, whatever the
    // ranking thread's timing. A case that needs a result ranked also waits
    // for the set to hold it (ranked).
    void waitForRanking(const std::function<bool()>& ranked = {})
    {
        UI::RankingsListModelEx* ranking = race().realTimeRankingModel();
        ASSERT_NE(ranking, nullptr);
        ranking->redoRanking(false, false);
        const UI::HandleRankingThread* worker = ranking->rankingWorker();
        ASSERT_TRUE(waitFor([ranking, worker, &ranked] {
            return (!worker || worker->requestsOpen() == 0) && ranking->rankingComputed() && (!ranked || ranked());
        }));
    }

    // The deletions the stop of a worker left to the event loop.
    static void runDeferredDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    static std::vector<std::string> texts(const QStringList& list)
    {
        std::vector<std::string> out;
        for (const QString& text : list)
            out.push_back(text.toStdString());
        return out;
    }

    // With the worker's keypad entry in edit, the check and the page's quit
    // both refuse: the entry is marked and the message shown each time, and
    // nothing else changes. The entry is closed again afterwards.
    void expectLeavingRefusedInEdit(UI::ProgramFrame& program)
    {
        QSignalSpy closing(&program, &UI::ProgramFrame::closing);
        ASSERT_NE(keypad, nullptr);
        ASSERT_NE(program.worker(), nullptr);
        keypad->setOpen(true);
        EXPECT_FALSE(program.checkQuit());
        program.onSetQuit();
        EXPECT_EQ(closing.count(), 0);
        EXPECT_FALSE(program.worker()->isPaused());
        EXPECT_TRUE(program.isStatusRegistered());
        EXPECT_EQ(keypad->errors.load(), 2);
        EXPECT_EQ(messages, (QStringList{"Please confirm the entered data (1500 ms)",
                                         "Please confirm the entered data (1500 ms)"}));
        keypad->setOpen(false);
    }

    // Each family's lock opens the box of the family's lines only when the
    // race asks for the popup and the lock is released; the operator's
    // request opens it always; the request for all lines opens one box.
    void expectLineLockBoxes(UI::LockedLinesProgram& program)
    {
        using Program = UI::LockedLinesProgram;
        const struct
        {
            void (Program::*changed)(bool);
            void (Program::*handle)();
            UI::RaceState::LineFamily family;
            const char* title;
        } cases[] = {
            {&Program::onLineStatusStartLockedChanged, &Program::onLineStatusStartLockedHandle,
             UI::RaceState::StartLines, "START LCK"},
            {&Program::onLineStatusLapLockedChanged, &Program::onLineStatusLapLockedHandle, UI::RaceState::LapLines,
             "LAP LCK"},
            {&Program::onLineStatusStopLockedChanged, &Program::onLineStatusStopLockedHandle,
             UI::RaceState::StopLines, "STOP LCK"},
            {&Program::onLineStatusAuxLockedChanged, &Program::onLineStatusAuxLockedHandle, UI::RaceState::AuxLines,
             "AUX LCK"},
        };
        auto locked = EventPtr::create();
        locked->setidEvent(QUuid::createUuid().toString(QUuid::WithoutBraces));
        locked->setLogicalChannel(7);
        locked->setTicks(qint64(500000));
        locked->setFlag(EventFlags::STOP_BIT_FLAG);
        UI::RawEventsListModel::putEvent(UI::LOCKED_STOP_EVENTS_BUFFER, locked);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.title);
            race().resetAllLineStatus();
            switch (c.family) {
            case UI::RaceState::StartLines: race().setLineStatusStart(7, true); break;
            case UI::RaceState::LapLines: race().setLineStatusLap(7, true); break;
            case UI::RaceState::StopLines: race().setLineStatusStop(7, true); break;
            case UI::RaceState::AuxLines: race().setLineStatusAux(7, true); break;
            }
            const std::vector<std::string> box{
                QStringLiteral("Handle 1 %1 events").arg(QLatin1String(c.title)).toStdString()};
            const struct
            {
                bool popup;
                bool isLocked;
                bool opens;
            } changes[] = {{false, false, false}, {false, true, false}, {true, true, false}, {true, false, true}};
            for (const auto& change : changes) {
                race().setIsDisplayEventLockedWithPopup(change.popup);
                buffers.asked.clear();
                (program.*c.changed)(change.isLocked);
                EXPECT_EQ(texts(buffers.asked), change.opens ? box : std::vector<std::string>{})
                    << "popup " << change.popup << " locked " << change.isLocked;
            }
            race().setIsDisplayEventLockedWithPopup(false);
            buffers.asked.clear();
            (program.*c.handle)();
            EXPECT_EQ(texts(buffers.asked), box);
        }
        buffers.asked.clear();
        program.onAllLineStatusLockedHandle();
        EXPECT_EQ(buffers.asked.size(), 1);
    }

    TestLapTimer lapTimer;
    BlockingKeypad* keypad = nullptr;
    QStringList messages;
    int statusStops = 0;
    int statusStarts = 0;
    int runningTimeStops = 0;

private:
    UI::WorkerMailboxes m_mailboxes;
    QMutex m_recordMutex;
    std::function<void(uint)> m_statusCallback;
};

} // namespace Kx::Qiv3::Test

#pragma once

// A swimming race on a real race file, opened as the application opens it,
// with the stopwatch tests' mailboxes, printer and serial lines, the
// program's two software timers (the rearm of the pads and the hold of a
// split) and the device's outputs in the test's hands. The worker is given
// to the program without a thread of its own unless a case starts one.
#include "simplestopwatchfixture.h"

#include "core/clock.h"
#include "core/entities/rundefinition.h"
#include "core/swenum.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "racedata/rundefinitionslistmodelex.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <map>

namespace Kx::Qiv3::Test {

class SwimmingTest : public SimpleStopwatchTest
{
protected:
    // A software timer as the scheduler counts it down.
    struct Timer
    {
        int count = 0;
        bool running = false;
        int stops = 0;
    };

    void SetUp() override
    {
        SimpleStopwatchTest::SetUp();
        auto frame = std::make_shared<UI::ProgramFrameHooks>(*UI::programFrameHooks());
        frame->softwareTimerCount = [this](int index) {
            QMutexLocker lock(&m_timerMutex);
            return m_timers[index].count;
        };
        frame->setOutputs = [this](uint first, uint second, uint setMask, uint clearMask) {
            QMutexLocker lock(&m_timerMutex);
            outputs << QStringLiteral("%1,%2,%3,%4").arg(first).arg(second).arg(setMask).arg(clearMask);
        };
        UI::setProgramFrameHooks(frame);
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        workers->isSoftwareTimerRunning = [this](int index) {
            QMutexLocker lock(&m_timerMutex);
            return m_timers[index].running;
        };
        workers->stopSoftwareTimer = [this](int index) {
            QMutexLocker lock(&m_timerMutex);
            m_timers[index].running = false;
            ++m_timers[index].stops;
        };
        workers->loadSoftwareTimer = [this](int index, uint count) {
            QMutexLocker lock(&m_timerMutex);
            m_timers[index].count = int(count);
            m_timers[index].running = true;
        };
        workers->stopCyclicEvent = [this](int slot) {
            QMutexLocker lock(&m_timerMutex);
            cyclicStops << slot;
        };
        UI::setProgramWorkerHooks(workers);
    }

    void TearDown() override
    {
        UI::Clock::reset();
        SimpleStopwatchTest::TearDown();
    }

    // The race of the code with its program; isNew false recalls it.
    UI::PrgSwimming& openSwimming(const QString& code = QStringLiteral("SW_MA"), bool isNew = true)
    {
        auto* program = qobject_cast<UI::PrgSwimming*>(openProgram(code, isNew, QStringLiteral("SW_MA")));
        if (!program)
            throw std::runtime_error("no swimming program");
        return *program;
    }

    // The program's worker, not on a thread of its own.
    static UI::SwimmingThread& giveWorker(UI::PrgSwimming& program)
    {
        program.setSwimmingThread(std::make_unique<UI::SwimmingThread>());
        return *program.swimmingThread();
    }

    void setTimer(int index, int count, bool running)
    {
        QMutexLocker lock(&m_timerMutex);
        m_timers[index].count = count;
        m_timers[index].running = running;
    }
    Timer timer(int index)
    {
        QMutexLocker lock(&m_timerMutex);
        return m_timers[index];
    }
    QStringList takeOutputs()
    {
        QMutexLocker lock(&m_timerMutex);
        const QStringList taken = outputs;
        outputs.clear();
        return taken;
    }

    // The run's definition with the race length stored.
    void storeRaceLength(UI::PrgSwimming& program, uint run, qint64 metres)
    {
        Entities::EntityPtr<Entities::RunDefinition> definition = program.ensureRunDefinition(run);
        definition->setRaceLength(metres);
        race().runDefinitionsModel()->addOrUpdate(definition);
    }

    QStringList outputs;
    QList<int> cyclicStops;

private:
    QMutex m_timerMutex;
    std::map<int, Timer> m_timers;
};

} // namespace Kx::Qiv3::Test

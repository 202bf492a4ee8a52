#pragma once

#include "applicationfixture.h"

#include "app/application.h"
#include "app/cyclichandler.h"
#include "core/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Kx::Qiv3::Test {

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        QThread::msleep(1);
    }
    return true;
}

// A scheduler with its 16 task threads whose ticks the test gives one by one
// (tick()), each 10 ms after the last on a clock the test holds; with the
// application object that the tick needs.
class SchedulerFixture : public ::testing::Test
{
public:
    // A whole multiple of every interval used, so that grid points are easy
    // to name.
    static constexpr qint64 T0 = qint64(1'700'000'000'000) * UI::CyclicHandler::TicksPerMs;
    static constexpr qint64 TickMs = 10;
    static constexpr qint64 TicksPerTick = TickMs * UI::CyclicHandler::TicksPerMs;

protected:
    void SetUp() override
    {
        UI::applicationInstance =
            QSharedPointer<UI::Application>::create(qGuiApp, nullptr, m_dir.path(), nullptr);
        UI::Clock::setFixedTicks(T0);
        handler.process();
    }

    void TearDown() override
    {
        handler.quitHandler();
        // The task threads are deleted through the event loop of the thread
        // that started them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UI::applicationInstance.reset();
        UI::Clock::reset();
    }

    UI::Application& application() { return *UI::applicationInstance; }

    qint64 now() const { return T0 + m_elapsedMs * UI::CyclicHandler::TicksPerMs; }

    // One timer expiry, 10 ms after the previous one.
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            UI::Clock::advance(TickMs);
            m_elapsedMs += TickMs;
            handler.cyclicTimerTick();
        }
    }

    // A tick that comes late, as when the scheduler's thread was blocked.
    void tickAfter(qint64 ms)
    {
        UI::Clock::advance(ms);
        m_elapsedMs += ms;
        handler.cyclicTimerTick();
    }

    boost::optional<uint> allocate(uint mode = 0, uint intervalMs = 100, qint64 windowTicks = 5000,
                                   const std::function<void(uint)>& callback = [](uint) {})
    {
        return handler.allocCyclicEvent(0, 0, intervalMs, mode, callback, windowTicks);
    }

    OwnSettingsStore settings;
    UI::CyclicHandler handler{nullptr, UI::CyclicHandler::TickSource::Manual};

private:
    QTemporaryDir m_dir;
    qint64 m_elapsedMs = 0;
};

} // namespace Kx::Qiv3::Test

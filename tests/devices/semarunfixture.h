/*
 * Time moves only when a test sets or advances the fixed clock, so runs are repeatable without
 * real waiting. Driver::install puts recording callbacks in place of the scheduler, the outputs
 * and the clock's transport. Each tick advances time, runs the stored pass and then answers the
 * start clock's messages. The callbacks and most accessors share one mutex, because tests may also
 * call the light from a second thread. SemaRun ties installation and removal to the test's set-up
 * and tear-down.
 */
#pragma once

// A start light whose time base the test sets and whose cyclic pass the
// test drives tick by tick: the scheduler keeps the pass's callback, the
// lamp outputs and tones are recorded with the time they were asked at, and
// the start clock records the messages it sends (each acknowledged at once).

#include "core/clock.h"
#include "core/datetime.h"
#include "core/semaenum.h"
#include "core/utils.h"
#include "devices/sema.h"
#include "devices/tavicordevice.h"
#include "devices/tavicorroutes.h"
#include "events/cyclicscheduler.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QVector>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace SemaRunFixture {

using Kx::Qiv3::UI::Clock;
using Kx::Qiv3::UI::CyclicScheduler;
using Kx::Qiv3::UI::DateTime;
using Kx::Qiv3::UI::Sema;
using Kx::Qiv3::UI::TavicorDevice;

// One tick is 20 microseconds, so a millisecond is 50 ticks and a day 86400 * 50000.
constexpr qint64 Second = 50000;
constexpr qint64 Day = 4320000000LL;
// 2026-03-02, a day well after the epoch.
constexpr qint64 Today = 20514 * Day;

// Absolute ticks on the fixed day: at(10, 0, 0, 400) is Today + 36000 * 50000 + 400 * 50.
constexpr qint64 at(int hours, int minutes, int seconds, int milliseconds = 0)
{
    return Today + ((hours * 60 + minutes) * 60 + seconds) * Second + milliseconds * 50;
}

struct LampCall
{
    // 0 means switch at once; other values are the absolute tick at which the change is due.
    qint64 atTicks;
    uint clearMask;
    uint setMask;
    qint64 askedAt;
};

struct ToneCall
{
    uint hz;
    uint ms;
    bool external;
    bool internal;
    qint64 askedAt;
};

struct ClockMessage
{
    QString section;
    QJsonObject data;
};

// Installs the scheduler and the links; a test fixture holds one.
class Driver
{
public:
    virtual ~Driver() = default;

    void install()
    {
        // Set before anything is installed, so each test starts at 10:00:00 whatever the previous
        // one left.
        Clock::setFixedTicks(at(10, 0, 0));
        auto scheduler = std::make_shared<CyclicScheduler>();
        // Only the callback and interval are kept; the fixed id 3 is the one eventId reports and
        // tick passes back.
        scheduler->alloc = [this](qint64, qint64, uint intervalMs, uint, const CyclicScheduler::Callback& callback,
                                  qint64) -> boost::optional<uint> {
            QMutexLocker lock(&m_mutex);
            m_intervalMs = intervalMs;
            m_pass = callback;
            ++m_allocations;
            return 3u;
        };
        scheduler->stop = [this](int) {
            QMutexLocker lock(&m_mutex);
            m_pass = nullptr;
        };
        scheduler->eventId = [this](int) -> boost::optional<uint> {
            QMutexLocker lock(&m_mutex);
            // The entry counts as present exactly as long as a callback is stored, so stop makes
            // it vanish here too.
            return m_pass ? boost::optional<uint>(3u) : boost::none;
        };
        scheduler->setEventId = [](int, const boost::optional<uint>&) {};
        CyclicScheduler::install(scheduler);

        auto links = std::make_shared<Sema::Links>();
        links->lampOutput = [this](qint64 atTicks, uint clearMask, uint setMask) {
            QMutexLocker lock(&m_mutex);
            lamps.append({atTicks, clearMask, setMask, DateTime::getDateTime()});
        };
        links->sound = [this](uint hz, uint ms, bool external, bool internal) {
            QMutexLocker lock(&m_mutex);
            tones.append({hz, ms, external, internal, DateTime::getDateTime()});
        };
        links->competitor = [this] {
            QMutexLocker lock(&m_mutex);
            return competitor;
        };
        // Looked up at each call, since the device is created only after the links are set.
        links->startClock = [this]() -> TavicorDevice* { return clockDevice.get(); };
        links->isSequenceStale = [this] {
            QMutexLocker lock(&m_mutex);
            return sequenceStale;
        };
        links->clearSequenceStale = [this] {
            QMutexLocker lock(&m_mutex);
            sequenceStale = false;
        };
        // Must come before setLinks so that a derived fixture's additions are in place when the
        // links are handed over. The override is reached because install runs from SetUp, not from
        // a constructor.
        extendLinks(*links);
        Sema::setLinks(links);

        clockDevice = std::make_unique<TavicorDevice>();
        Kx::Qiv3::UI::TavicorRoutes routes;
        routes.bluetoothRoute = [] { return boost::optional<bool>(true); };
        routes.sendBluetooth = [this](const QByteArray& bytes, const QString&, const QString&) {
            m_unacknowledged.append(bytes);
        };
        clockDevice->setRoutes(routes);
    }

    void uninstall()
    {
        // The links and scheduler hold callbacks that capture this object, so they are withdrawn
        // before the device is destroyed.
        Sema::setLinks(nullptr);
        CyclicScheduler::install(nullptr);
        clockDevice.reset();
        Clock::reset();
    }

    // What a test adds to the light's links.
    virtual void extendLinks(Sema::Links&) {}

    // One turn of the scheduler, 100 ms after the last.
    void tick()
    {
        Clock::advance(100);
        CyclicScheduler::Callback pass;
        {
            QMutexLocker lock(&m_mutex);
            // Copied under the lock but called outside it: the pass calls back into lambdas that
            // take the same non-recursive mutex and would deadlock. The copy also stays valid if
            // the pass stops its own entry.
            pass = m_pass;
        }
        if (pass)
            pass(3);
        acknowledgeClock();
    }

    void tickUntil(qint64 ticks)
    {
        // Stops at the first 100 ms step at or after the target: from 10:00:02.000, a target of
        // 10:00:02.050 ends at 10:00:02.100. A target already reached runs no pass.
        while (DateTime::getDateTime() < ticks)
            tick();
    }

    bool isPassArmed() const
    {
        QMutexLocker lock(&m_mutex);
        return bool(m_pass);
    }

    // Every message the clock sent so far, acknowledged as it leaves.
    void acknowledgeClock()
    {
        while (!m_unacknowledged.isEmpty()) {
            // Removed before it is acknowledged, so a message sent in response joins the queue and
            // is handled by the same loop.
            const QByteArray bytes = m_unacknowledged.takeFirst();
            QString type;
            QString section;
            QString id;
            // The first and last bytes frame the message and are cut off before parsing.
            QJsonArray data;
            Kx::Qiv3::UI::Utils::parseJsonData(QString::fromUtf8(bytes.mid(1, bytes.size() - 2)), type, section, id,
                                               data);
            clockMessages.append({section, data.first().toObject()});
            clockDevice->receivedAck(id, section, {});
        }
    }

    QStringList clockSections()
    {
        // Collects messages sent since the last tick, such as one caused by stopping the sequence
        // just before the check.
        acknowledgeClock();
        QStringList sections;
        for (const ClockMessage& message : clockMessages)
            sections << message.section;
        return sections;
    }

    QVector<ToneCall> tonesFrom(qint64 ticks) const
    {
        QMutexLocker lock(&m_mutex);
        QVector<ToneCall> found;
        for (const ToneCall& tone : tones) {
            if (tone.askedAt >= ticks)
                found.append(tone);
        }
        return found;
    }

    // Mutable so that const readers can lock it; not recursive, so no holder may call another
    // method that locks it.
    mutable QMutex m_mutex;
    QVector<LampCall> lamps;
    QVector<ToneCall> tones;
    Sema::Competitor competitor;
    bool sequenceStale = false;
    std::unique_ptr<TavicorDevice> clockDevice;
    QVector<ClockMessage> clockMessages;
    int m_allocations = 0;
    uint m_intervalMs = 0;

private:
    CyclicScheduler::Callback m_pass;
    QList<QByteArray> m_unacknowledged;
};

class SemaRun : public ::testing::Test, public Driver
{
protected:
    void SetUp() override { install(); }
    void TearDown() override { uninstall(); }
};

} // namespace SemaRunFixture

// The start light's pass runs on its own thread while other threads pause
// and resume the light, switch it off, activate it, change its mode and read
// and edit its steps and its sequence list at random moments: nothing is
// lost or corrupted (the sanitizer builds watch the memory), and afterwards
// the light is in a state its run-time allows.
#include "core/clock.h"
#include "core/datetime.h"
#include "core/semaenum.h"
#include "core/entities/event.h"
#include "devices/sema.h"
#include "events/cyclicscheduler.h"
#include "sanitizerscale.h"

#include <QMutex>
#include <QMutexLocker>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

namespace SemaStressTest {
namespace {

using Kx::Qiv3::UI::CyclicScheduler;
using Kx::Qiv3::UI::Sema;

// Fewer turns under a sanitizer, which runs each many times slower.
constexpr int Operations = 10000 / Kx::Qiv3::Test::SanitizerTimeScale;
constexpr int Workers = 3;
constexpr qint64 Second = 50000;
// The whole run takes well under a second; a light that deadlocks fails the
// test within this instead of holding the test run.
constexpr auto Deadline = std::chrono::seconds(Kx::Qiv3::Test::scaledLimit(60));

// Waits until count threads have said they are done, at most until the
// deadline; a thread still stuck then ends the test program with a clear
// message (it cannot be joined).
void awaitThreads(const std::atomic<int>& finished, int count, std::chrono::steady_clock::time_point deadline)
{
    while (finished.load() < count) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "SemaStress: %d of %d threads still running after the deadline: deadlock\n",
                         count - finished.load(), count);
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A scheduler whose one entry the test's own thread runs as fast as it can.
class TightScheduler
{
public:
    TightScheduler()
    {
        auto scheduler = std::make_shared<CyclicScheduler>();
        scheduler->alloc = [this](qint64, qint64, uint, uint, const CyclicScheduler::Callback& callback,
                                  qint64) -> boost::optional<uint> {
            QMutexLocker lock(&m_mutex);
            m_pass = callback;
            return 1u;
        };
        scheduler->stop = [this](int) {
            QMutexLocker lock(&m_mutex);
            m_pass = nullptr;
        };
        scheduler->eventId = [this](int) -> boost::optional<uint> {
            QMutexLocker lock(&m_mutex);
            return m_pass ? boost::optional<uint>(1u) : boost::none;
        };
        scheduler->setEventId = [](int, const boost::optional<uint>&) {};
        CyclicScheduler::install(scheduler);
    }

    ~TightScheduler() { CyclicScheduler::install(nullptr); }

    void runUntil(const std::atomic<bool>& done)
    {
        while (!done.load()) {
            CyclicScheduler::Callback pass;
            {
                QMutexLocker lock(&m_mutex);
                pass = m_pass;
            }
            if (pass) {
                pass(1);
                ++passes;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    std::atomic<int> passes{0};

private:
    QMutex m_mutex;
    CyclicScheduler::Callback m_pass;
};

// A short sequence, so that runs begin and end while the test runs.
void writeShortSequence(Sema& sema, int type)
{
    sema.resetListInterval(type);
    sema.setInterval(0, type, {-Second, SemaEnum::SEMA_SOUND_BIP, SemaEnum::SEMA_COLOR_RED, false});
    sema.setInterval(1, type, {0, SemaEnum::SEMA_SOUND_LONG_BIP, SemaEnum::SEMA_COLOR_GREEN, true});
    sema.setInterval(2, type, {0, SemaEnum::NO_SEMA_SOUND, SemaEnum::SEMA_COLOR_PIXEL, true});
    sema.setInterval(3, type, {Second / 2, SemaEnum::NO_SEMA_SOUND, SemaEnum::SEMA_COLOR_OFF, false});
}

void randomOperation(Sema& sema, std::mt19937& random)
{
    const int personal = SemaEnum::SEMA_SEQUENCE_PERSONAL_1;
    const int index = int(random() % 6);
    const int type = int(random() % 9);
    switch (random() % 16) {
    case 0:
        sema.setIsOff(random() % 2 == 0);
        break;
    case 1:
        sema.changePause();
        break;
    case 2:
        sema.setSemaOff();
        break;
    case 3:
        sema.setActivationTime();
        break;
    case 4:
        sema.setSequenceStatus(random() % 4 != 0);
        break;
    case 5:
        sema.getIntervalTime(index, type);
        sema.getIntervalColor(index, type);
        sema.getIntervalSound(index, type);
        sema.getIntervalIsFalseStartWindow(index, type);
        break;
    case 6:
        sema.setIntervalTime(index, personal, qint64(index) * Second / 4 - Second);
        break;
    case 7:
        sema.getSequenceType(int(random() % 3));
        break;
    case 8:
        sema.clearSequenceType();
        sema.getSequenceType(0);
        break;
    case 9:
        sema.setSequenceType(0, random() % 2 == 0 ? personal : SemaEnum::SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN);
        break;
    case 10: {
        QString text;
        int state = 0;
        sema.getDisplay(text, state);
        sema.numOfPixels();
        sema.lampState();
        break;
    }
    case 11:
        sema.setSequenceMode(random() % 3 == 0 ? SemaEnum::SEQUENCE_MODE_AUTO : SemaEnum::SEQUENCE_MODE_MANUAL);
        break;
    case 12:
        writeShortSequence(sema, personal);
        break;
    case 13:
        sema.getListIntervalTime(type);
        sema.getStringListSequenceType();
        break;
    case 14:
        sema.setOffMode(SemaEnum::SemaOffMode(random() % 3));
        break;
    default:
        sema.startSequenceCyclic();
        break;
    }
}

TEST(SemaStress, ThePassRunsWhileOtherThreadsDriveAndEditTheLight)
{
    TightScheduler scheduler;
    Sema sema;
    const int personal = SemaEnum::SEMA_SEQUENCE_PERSONAL_1;
    writeShortSequence(sema, personal);
    sema.setSequenceType(0, personal);
    // Automatic mode has its data: a start every few seconds from now on.
    const qint64 now = Kx::Qiv3::UI::DateTime::getDateTime();
    sema.setStartDate(now - now % Kx::Qiv3::UI::DateTime::QH24);
    sema.setStartTime(now % Kx::Qiv3::UI::DateTime::QH24);
    sema.changeRepetitionTimeWhenIsOff(QVariant(qlonglong(3 * Second)));
    sema.setSequenceStatus(true);

    const auto deadline = std::chrono::steady_clock::now() + Deadline;
    std::atomic<bool> done{false};
    std::atomic<int> cyclicFinished{0};
    std::thread cyclic([&] {
        scheduler.runUntil(done);
        cyclicFinished.store(1);
    });
    std::atomic<int> next{0};
    std::atomic<int> workersFinished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < Workers; ++w) {
        workers.emplace_back([&, w] {
            std::mt19937 random(1234u + uint(w));
            while (next.fetch_add(1) < Operations) {
                randomOperation(sema, random);
                if (random() % 8 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
            }
            workersFinished.fetch_add(1);
        });
    }
    awaitThreads(workersFinished, Workers, deadline);
    for (std::thread& worker : workers)
        worker.join();
    done.store(true);
    awaitThreads(cyclicFinished, 1, deadline);
    cyclic.join();
    EXPECT_GT(scheduler.passes.load(), 0);

    // A state the run-time allows.
    const boost::optional<int> step = sema.currentStep();
    if (!step)
        EXPECT_TRUE(sema.isOff()) << "a stopped light is off";
    else
        EXPECT_GE(*step, 0);
    EXPECT_GE(sema.numOfPixels(), 0);
    EXPECT_LE(sema.numOfPixels(), 5);
    const Sema::LampState lamps = sema.lampState();
    EXPECT_GE(lamps.pixels, 0);
    EXPECT_LE(lamps.pixels, 4);
    QString text;
    int state = -1;
    sema.getDisplay(text, state);
    EXPECT_GE(state, SemaEnum::NO_SEMA_COLOR);
    EXPECT_LE(state, SemaEnum::SEMA_COLOR_YELLOW_PIXEL);
    EXPECT_FALSE(sema.getListSequenceType().isEmpty());

    // Stopping it leaves it stopped, dark and silent.
    sema.setSequenceStatus(false);
    EXPECT_FALSE(sema.isSequenceRunning());
    EXPECT_TRUE(sema.isOff());
    sema.getDisplay(text, state);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(state, SemaEnum::NO_SEMA_COLOR);
}

// The single-start program's start-light key as the light sees it.
void pressStartLightKey(Sema& sema)
{
    if (sema.sequenceMode() == SemaEnum::SEQUENCE_MODE_MANUAL) {
        if (sema.isOff())
            sema.setActivationTime();
        else
            sema.setSemaOff();
        return;
    }
    if (!sema.isSequenceArmed())
        return;
    QMutexLocker lock(sema.lightMutex());
    const bool hasRepetition = sema.startTime() && sema.repetitionTime() && *sema.repetitionTime() != 0;
    if (!sema.isOff() || !hasRepetition)
        sema.setSemaOff();
    else
        sema.resynchroniseAutoSequence(Kx::Qiv3::UI::DateTime::getDateTime());
}

Kx::Qiv3::Entities::EntityPtr<Kx::Qiv3::Entities::Event> impulseOf(std::mt19937& random)
{
    static const qint64 channels[] = {0, 0, 1, 0xFFF7, 0xFFF8, 0xFFF9};
    auto event = Kx::Qiv3::Entities::EntityPtr<Kx::Qiv3::Entities::Event>::create(QVariant());
    event->setLogicalChannel(channels[random() % 6]);
    event->setPhysicalChannel(random() % 3 == 0 ? 5 : 1);
    event->setTicks(Kx::Qiv3::UI::DateTime::getDateTime() + qint64(random() % (4 * Second)) - 2 * Second);
    return event;
}

// A worker hands its impulses to the false-start check while other threads
// press the start-light key, switch the checks and the windows, and the pass
// runs: the check works on a copy of the run state taken under the lock, so
// the bib it sends to the clock and the started flag stay whole.
TEST(SemaStress, TheCheckRunsWhileThreadsPressTheStartLightKey)
{
    TightScheduler scheduler;
    std::atomic<int> tones{0};
    auto links = std::make_shared<Sema::Links>();
    links->competitor = [] { return Sema::Competitor{4u, 1}; };
    links->sound = [&tones](uint, uint, bool, bool) { tones.fetch_add(1); };
    Sema::setLinks(links);
    Sema sema;
    const int personal = SemaEnum::SEMA_SEQUENCE_PERSONAL_1;
    writeShortSequence(sema, personal);
    sema.setSequenceType(0, personal);
    const qint64 now = Kx::Qiv3::UI::DateTime::getDateTime();
    sema.setStartDate(now - now % Kx::Qiv3::UI::DateTime::QH24);
    sema.setStartTime(now % Kx::Qiv3::UI::DateTime::QH24);
    sema.changeRepetitionTimeWhenIsOff(QVariant(qlonglong(3 * Second)));
    sema.setSequenceStatus(true);

    const auto deadline = std::chrono::steady_clock::now() + Deadline;
    std::atomic<bool> done{false};
    std::atomic<int> cyclicFinished{0};
    std::thread cyclic([&] {
        scheduler.runUntil(done);
        cyclicFinished.store(1);
    });
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        std::mt19937 random(77u);
        while (next.fetch_add(1) < Operations) {
            sema.checkEvent(impulseOf(random));
        }
        finished.fetch_add(1);
    });
    for (int w = 0; w < Workers; ++w) {
        threads.emplace_back([&, w] {
            std::mt19937 random(4321u + uint(w));
            while (next.fetch_add(1) < Operations) {
                switch (random() % 8) {
                case 0:
                case 1:
                    pressStartLightKey(sema);
                    break;
                case 2:
                    sema.setStartChecks(random() % 2 == 0, random() % 2 == 0);
                    break;
                case 3:
                    sema.setFalseStartWindow({qlonglong(random() % 3) * 100, qlonglong(random() % 3) * 100, 1, 2});
                    break;
                case 4:
                    sema.setSequenceMode(random() % 2 == 0 ? SemaEnum::SEQUENCE_MODE_AUTO
                                                           : SemaEnum::SEQUENCE_MODE_MANUAL);
                    break;
                case 5:
                    // The service thread hears of the competitor's start.
                    sema.markCompetitorStarted(4u);
                    break;
                case 6:
                    // A dragster start takes the start moment away.
                    sema.clearStartRequest();
                    break;
                default:
                    sema.setSequenceStatus(random() % 4 != 0);
                    break;
                }
            }
            finished.fetch_add(1);
        });
    }
    awaitThreads(finished, Workers + 1, deadline);
    for (std::thread& thread : threads)
        thread.join();
    done.store(true);
    awaitThreads(cyclicFinished, 1, deadline);
    cyclic.join();
    Sema::setLinks(nullptr);

    EXPECT_TRUE(sema.currentStep() || sema.isOff()) << "a stopped light is off";
    sema.setSequenceStatus(false);
    EXPECT_FALSE(sema.isSequenceRunning());
    EXPECT_FALSE(sema.isCompetitorStarted()) << "a stopped light has no competitor started";
}

} // namespace
} // namespace SemaStressTest

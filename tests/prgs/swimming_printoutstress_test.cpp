// The all-heats ranking printout on the thread pool while the swimming
// worker, on its own thread, times the current heat: lane impulses arrive,
// are ranked and printed by the loop as the printouts rank and print the
// same heat. Every impulse is taken, every printout ends whole, and the
// worker stops cleanly. Run under both sanitizer builds.
#include "sanitizerscale.h"
#include "swimmingfixture.h"

#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "events/raweventslistmodel.h"

#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>

namespace Kx::Qiv3::Test {
namespace swimming_printoutstress_test {

using UI::LaneHeats;
using EventPtr = Entities::EntityPtr<Entities::Event>;
#ifdef QIV_TEST_UNDER_SANITIZER
constexpr int PrintoutImpulses = 200;
constexpr int PrintoutRuns = 6;
#else
constexpr int PrintoutImpulses = 600;
constexpr int PrintoutRuns = 20;
#endif
constexpr qint64 PrintoutSecond = 50000;
constexpr qint64 PrintoutBase = 36000 * PrintoutSecond;
constexpr uint PrintoutInhabited = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;

// Heat run ready to start with lanes 1 to 8 inhabited and armed (bibs 100
// on), many laps to swim.
void readyPrintedHeat(UI::SwimmingThread& worker, uint run)
{
    worker.editHeat(run, [](LaneHeats::SwimmingHeat& heat) {
        heat.flags = SWEnum::FLAG_RACE_READY | SWEnum::FLAG_RACE_SET;
        heat.totalLaps = 999;
        heat.rearmTime = 0;
        for (uint lane = 0; lane < 8; ++lane) {
            heat.lanes[lane].flags = PrintoutInhabited | SWEnum::FLAG_LANE_ARMATA;
            heat.lanes[lane].flags2 = PrintoutInhabited | SWEnum::FLAG_LANE_ARMATA;
            heat.lanes[lane].bibNumber = 100 + lane;
        }
    });
}

// Heat run already swum: two lanes at the finish of one lap, the other
// lanes of the pool empty.
void finishedPrintedHeat(UI::SwimmingThread& worker, uint run)
{
    auto start = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    start->setTicks(PrintoutBase);
    start->setRun(run);
    worker.editHeat(run, [&start, run](LaneHeats::SwimmingHeat& heat) {
        heat.flags = SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_SET;
        heat.startEvent = start;
        heat.totalLaps = 1;
        for (uint lane = 2; lane < 10; ++lane)
            heat.lanes[lane].flags = SWEnum::FLAG_LANE_PRESENTE;
        for (uint lane = 0; lane < 2; ++lane) {
            auto touch = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
            touch->setTicks(PrintoutBase + (30 + lane) * PrintoutSecond);
            touch->setRun(run);
            touch->setAux(lane + 1);
            touch->setLogicalChannel(Qiv3Enum::QSTOP);
            heat.lanes[lane].flags = PrintoutInhabited;
            heat.lanes[lane].bibNumber = 200 + lane;
            heat.lanes[lane].laps = {1, 0};
            heat.lanes[lane].touchEvent[0] = touch;
        }
    });
}

TEST_F(SwimmingTest, AllHeatsPrintoutsWhileTheLoopTimesTheCurrentHeat)
{
    UI::PrgSwimming& program = openSwimming(QStringLiteral("SW_A2"));
    program.setTotalSides(2);
    program.setIsUsingBibNumbers(true);
    race().setCurrentRun(1);
    QObject page;
    program.init(&page);
    UI::SwimmingThread* worker = program.swimmingThread();
    ASSERT_NE(worker, nullptr);
    readyPrintedHeat(*worker, 1);
    program.init(&page);
    // The loop's start rebuilds the heats from the stored events: the heat
    // already swum is laid out once it is done.
    ASSERT_TRUE(waitFor([worker] { return !worker->isPaused() && worker->isStartedUp(); }));
    finishedPrintedHeat(*worker, 2);

    std::atomic<int> put{0};
    TestThread handler([&] {
        for (int index = 0; index < PrintoutImpulses; ++index) {
            auto event = EventPtr::create(QStringLiteral("s%1").arg(index));
            event->setTicks(PrintoutBase + index * PrintoutSecond / 10);
            event->setPhysicalChannel(1 + index % 8);
            int buffer = UI::START_EVENTS_BUFFER;
            if (index == 0) {
                event->setLogicalChannel(Qiv3Enum::QSTART);
            } else {
                // Touch pads and manual buttons of lanes 1 to 8, both ends.
                event->setLogicalChannel((index % 2 == 0 ? 100 : 0) + (index % 3 == 0 ? 10 : 30) + 1 + index % 8);
                worker->classifyEvent(1, event);
                buffer = UI::LAP_EVENTS_BUFFER;
            }
            UI::RawEventsListModel::putEvent(buffer, event);
            worker->eventReceived();
            ++put;
            if (index % 4 == 0)
                QThread::usleep(300);
        }
    });
    for (int printout = 0; printout < PrintoutRuns; ++printout) {
        worker->startPrintRanking(1, SWEnum::STAMPA_CLASS_TUTTE);
        serveUntil([&] { return worker->rankingPrintoutsEnded() > printout || put.load() == PrintoutImpulses; });
    }
    EXPECT_TRUE(serveUntil([&] { return put.load() == PrintoutImpulses; }));
    EXPECT_TRUE(serveUntil([&] {
        return UI::RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER) == 0
               && UI::RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER) == 0;
    }));
    EXPECT_TRUE(serveUntil([&] { return worker->rankingPrintoutsEnded() == PrintoutRuns; }));
    serveUntil([&] { return handler.done(); });
    EXPECT_EQ(worker->rankingPrintouts().size(), PrintoutRuns);
    // The printouts printed standings (the heat swum is loaded again from
    // its definition once its printed mark is stored, so not every one
    // finds it).
    EXPECT_GE(paper.lines().count(QStringLiteral("Official Standing")), PrintoutRuns);
    EXPECT_TRUE(worker->swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED);
    EXPECT_TRUE(worker->isRunning());
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.swimmingThread(), nullptr);
}

} // namespace swimming_printoutstress_test
} // namespace Kx::Qiv3::Test

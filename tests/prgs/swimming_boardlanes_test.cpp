// A heat timed by the swimming worker on its own thread, its boards laid out
// by a swimming preset and read by a board on the loopback: after each touch
// the line of the lane (lane preset) or of its place (rank preset) shows the
// place and the time, and the running time of the rank preset moves to the
// line below the ranked swimmers.
#include "../displayboard/boardclient.h"
#include "../displayboard/graphicframes.h"
#include "../displayboard/passingscheduler.h"
#include "swimmingfixture.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "displayboard/boardframes.h"
#include "displayboard/functiondisplayboard.h"
#include "displayboard/runningdisplayboard.h"
#include "events/cyclicscheduler.h"
#include "events/raweventslistmodel.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace swimming_boardlanes_test {

using UI::LaneHeats;
using EventPtr = Entities::EntityPtr<Entities::Event>;
constexpr qint64 Second = 50000;
constexpr qint64 Base = 36000 * Second;
constexpr uint Lanes = 8;
constexpr uint Armed = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_ARMATA;
// The refresh channel of board set 1 and the scheduler entry that ticks it.
constexpr int RankingEntry = UI::FunctionDisplayboard::FirstChannelEvent + 1;

// A touch of a lane's pad, in hundredths of a second after the start.
struct Touch
{
    uint lane;
    int hundredths;
};

// Lanes 1 and 8 touch together: they share the third place.
const std::vector<Touch> Touches{{5, 5000}, {3, 5040}, {1, 5110}, {8, 5110},
                                 {2, 5200}, {7, 5275}, {4, 5300}, {6, 5490}};

class SwimmingBoardLanesTest : public SwimmingTest
{
protected:
    void SetUp() override
    {
        SwimmingTest::SetUp();
        m_installed = UI::CyclicScheduler::installed();
        UI::CyclicScheduler::install(scheduler.make());
    }

    void TearDown() override
    {
        if (m_program)
            m_program->closeThreads();
        runDeferredDeletes();
        client.reset();
        UI::CyclicScheduler::install(m_installed);
        SwimmingTest::TearDown();
    }

    // A swimming race of eight lanes timed to the hundredth, its boards laid
    // out by the preset and read on the loopback, heat 1 of one length
    // ready with every lane armed; its worker runs on its own thread.
    UI::SwimmingThread& timedHeat(void (UI::RunningDisplayboard::*preset)())
    {
        UI::PrgSwimming& program = openSwimming();
        m_program = &program;
        program.setTotalSides(1);
        program.setTotalLanes(Lanes);
        program.setIsUsingBibNumbers(true);
        race().setTimePrecision(Qiv3Enum::TIME_PRECISION_CEN);
        race().setCurrentRun(1);
        (board().*preset)();
        client = std::make_unique<BoardClient>(board().serverPort());
        if (!client->isConnected() || !serveUntil([this] { return board().clientCount() > 0; }))
            throw std::runtime_error("no board client");
        program.init(&m_page);
        UI::SwimmingThread* worker = program.swimmingThread();
        if (!worker)
            throw std::runtime_error("no worker");
        worker->editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
            heat.flags = SWEnum::FLAG_RACE_READY | SWEnum::FLAG_RACE_SET;
            heat.totalLaps = 1;
            heat.rearmTime = 0;
            for (uint lane = 0; lane < Lanes; ++lane) {
                heat.lanes[lane].flags = Armed;
                heat.lanes[lane].flags2 = Armed;
                heat.lanes[lane].bibNumber = 101 + lane;
            }
        });
        program.init(&m_page);
        if (!serveUntil([worker] { return !worker->isPaused() && worker->isStartedUp(); }))
            throw std::runtime_error("the worker was not let go on");
        settle(*worker);
        return *worker;
    }

    static void start(UI::SwimmingThread& worker)
    {
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(Base);
        event->setPhysicalChannel(1);
        event->setLogicalChannel(Qiv3Enum::QSTART);
        UI::RawEventsListModel::putEvent(UI::START_EVENTS_BUFFER, event);
        worker.eventReceived();
    }

    // The lane's touch pad, classified as the event handler classifies it.
    static void touch(UI::SwimmingThread& worker, const Touch& touched)
    {
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(Base + touched.hundredths * Second / 100);
        event->setLogicalChannel(30 + qint64(touched.lane));
        event->setPhysicalChannel(1);
        event->setFlag(EventFlags::OWNER_FLAG);
        ASSERT_EQ(worker.classifyEvent(1, event), 1u);
        UI::RawEventsListModel::putEvent(UI::LAP_EVENTS_BUFFER, event);
        worker.eventReceived();
    }

    // Waits until the worker found its mailbox empty twice: whatever it
    // sent the boards is out.
    static void settle(UI::SwimmingThread& worker)
    {
        const quint64 idle = worker.idleTurns();
        ASSERT_TRUE(serveUntil([&worker, idle] { return worker.idleTurns() > idle + 1; }));
    }

    // The text frames come so far, each "line.column:[text]"; the rest is
    // left out.
    std::vector<std::string> textFrames()
    {
        client->readAtLeast(0, 0);
        bool intact = false;
        std::vector<std::string> texts;
        for (const QByteArray& frame : splitFrames(client->received().mid(m_read), &intact)) {
            const std::string described = textFrameDescription(frame);
            if (!described.empty())
                texts.push_back(described);
        }
        return texts;
    }

    bool showsFrame(const std::string& wanted)
    {
        return serveUntil([&] {
            const std::vector<std::string> texts = textFrames();
            return std::find(texts.begin(), texts.end(), wanted) != texts.end();
        }, 5000);
    }

    // Forgets what was read so far.
    void forgetFrames()
    {
        client->readAtLeast(0, 0);
        m_read = client->received().size();
    }

    // The lines the running time was drawn on by one pass of board set 1's
    // refresh: its fields right of the place's head (from column 10), up to
    // a mark the test sends after.
    std::vector<uint> runningTimeLines()
    {
        forgetFrames();
        scheduler.pass(RankingEntry);
        constexpr int MarkPosition = 15 * 256 + 30;
        board().tab_printf(MarkPosition, "mark");
        EXPECT_TRUE(showsFrame("15.30:[mark]"));
        std::vector<uint> lines;
        for (const std::string& frame : textFrames()) {
            const size_t dot = frame.find('.');
            if (frame.compare(dot, 5, ".10:[") == 0)
                lines.push_back(uint(std::stoul(frame.substr(0, dot))));
        }
        return lines;
    }

    // The time field of a line: a blank at column 9, the time from 10.
    static std::string timeFrame(uint line, int hundredths)
    {
        return std::to_string(line) + ".10:[" +
               QString::asprintf("   %2d.%02d", hundredths / 100, hundredths % 100).toStdString() + "]";
    }

    PassingScheduler scheduler;
    std::unique_ptr<BoardClient> client;
    UI::PrgSwimming* m_program = nullptr;

private:
    std::shared_ptr<const UI::CyclicScheduler> m_installed;
    QObject m_page;
    int m_read = 0;
};

// "2 Pannero (rank)": line n shows the n-th arrival with its place, lane and
// time; the running time goes on the line below the ranked swimmers until
// the pool's last lane is in.
TEST_F(SwimmingBoardLanesTest, RankPresetShowsEachPlaceAndMovesTheRunningTimeDown)
{
    UI::SwimmingThread& worker = timedHeat(&UI::RunningDisplayboard::presetSwimming2PanneroForRank);
    start(worker);
    ASSERT_TRUE(serveUntil([&worker] { return bool(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED); }));
    settle(worker);
    ASSERT_NE(scheduler.armedIn(RankingEntry), nullptr);
    EXPECT_EQ(runningTimeLines(), std::vector<uint>{1});

    for (size_t index = 0; index < Touches.size(); ++index) {
        const Touch& touched = Touches[index];
        SCOPED_TRACE(touched.lane);
        forgetFrames();
        touch(worker, touched);
        const uint order = uint(index + 1);
        ASSERT_TRUE(serveUntil([&] { return worker.swimmingHeat(1).lanes[touched.lane - 1].arrival == order; }));
        const uint place = worker.swimmingHeat(1).lanes[touched.lane - 1].rank;
        EXPECT_EQ(place, touched.lane == 8 ? 3u : order);
        EXPECT_TRUE(showsFrame(timeFrame(order, touched.hundredths))) << ::testing::PrintToString(textFrames());
        EXPECT_TRUE(showsFrame(std::to_string(order) + ".0:[" +
                               QString::asprintf("R%2u L%2u  ", place, touched.lane).toStdString() + "]"))
            << ::testing::PrintToString(textFrames());
        settle(worker);
        const std::vector<uint> expected = order < Lanes ? std::vector<uint>{order + 1} : std::vector<uint>{};
        EXPECT_EQ(runningTimeLines(), expected);
    }
}

// "2 Pannero (lane)": line n is lane n; after its touch it shows the lane's
// place and time.
TEST_F(SwimmingBoardLanesTest, LanePresetShowsEachLanesPlaceAndTime)
{
    UI::SwimmingThread& worker = timedHeat(&UI::RunningDisplayboard::presetSwimming2PanneroForLane);
    start(worker);
    ASSERT_TRUE(serveUntil([&worker] { return bool(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_STARTED); }));
    settle(worker);
    for (size_t index = 0; index < Touches.size(); ++index) {
        const Touch& touched = Touches[index];
        SCOPED_TRACE(touched.lane);
        forgetFrames();
        touch(worker, touched);
        const uint place = touched.lane == 8 ? 3u : uint(index + 1);
        const std::string line = std::to_string(touched.lane);
        EXPECT_TRUE(showsFrame(timeFrame(touched.lane, touched.hundredths))) << ::testing::PrintToString(textFrames());
        EXPECT_TRUE(showsFrame(line + ".0:[" + QString::asprintf("L%2u R%2u  ", touched.lane, place).toStdString() +
                               "]"))
            << ::testing::PrintToString(textFrames());
        settle(worker);
    }
}

} // namespace swimming_boardlanes_test
} // namespace Kx::Qiv3::Test

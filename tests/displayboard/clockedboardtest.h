#pragma once

#include "../race/racefilefixture.h"
#include "boardclient.h"

#include "core/clock.h"
#include "core/corecontext.h"
#include "core/timingconstants.h"
#include "displayboard/cyclicdisplayboard.h"
#include "displayboard/runningdisplayboard.h"
#include "prgs/programof.h"
#include "race/runningrace.h"

#include <QSharedPointer>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace Kx::Qiv3::Test {

// A race of a real race file with its boards, on a clock the test holds
// and with the application's software timers the test has counting.
class ClockedBoardTest : public RaceFileTest
{
public:
    // The clock stands here; the athletes' starts lie before it.
    static constexpr qint64 ClockTicks = 36000 * TicksPerSecond;

    void SetUp() override
    {
        RaceFileTest::SetUp();
        UI::Clock::setFixedTicks(ClockTicks);
        UI::CyclicDisplayboard::setSoftwareTimerCheck(
            std::make_shared<const UI::CyclicDisplayboard::SoftwareTimerCheck>(
                [this](uint timer) { return runningTimers.count(timer) > 0; }));
    }

    void TearDown() override
    {
        closeBoardRace();
        UI::CyclicDisplayboard::setSoftwareTimerCheck(nullptr);
        UI::Clock::reset();
        RaceFileTest::TearDown();
    }

    void closeBoardRace()
    {
        client.reset();
        board.reset();
        UI::CoreContext::setOpenRace(nullptr);
        if (race)
            close(race);
        race.reset();
        runningTimers.clear();
    }

    template <typename Program>
    Program& program()
    {
        auto* found = UI::programOf<Program>(race);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    QSharedPointer<UI::RunningRace> race;
    std::unique_ptr<UI::RunningDisplayboard> board;
    std::unique_ptr<BoardClient> client;
    // The software timers the test has counting; read on the test's thread.
    std::set<uint> runningTimers;
};

} // namespace Kx::Qiv3::Test

#pragma once

#include "../race/racefilefixture.h"
#include "boardclient.h"

#include "core/clock.h"
#include "core/corecontext.h"
#include "core/timingconstants.h"
#include "displayboard/runningdisplayboard.h"
#include "prgs/programof.h"

#include <QSharedPointer>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace Kx::Qiv3::Test {

// A running race in a real race file with its boards and, when connected, a
// client reading them, on a clock the test holds at ClockedBoardTest::Now
// and with the application's software timers the test has counting.
class ClockedBoardTest : public RaceFileTest
{
public:
    static constexpr qint64 Now = 36000 * TicksPerSecond;

    void SetUp() override
    {
        RaceFileTest::SetUp();
        UI::Clock::setFixedTicks(Now);
        UI::CyclicDisplayboard::setSoftwareTimerCheck(
            std::make_shared<const UI::CyclicDisplayboard::SoftwareTimerCheck>(
                [this](uint timer) { return runningTimers.count(timer) > 0; }));
    }

    void TearDown() override
    {
        closeRace();
        UI::CyclicDisplayboard::setSoftwareTimerCheck(nullptr);
        UI::Clock::reset();
        RaceFileTest::TearDown();
    }

    // Closes the race and its boards; the timers stop counting.
    virtual void closeRace()
    {
        client.reset();
        board.reset();
        UI::CoreContext::setOpenRace(nullptr);
        if (race)
            close(race);
        race.reset();
        runningTimers.clear();
    }

    // The open race's program, which the case expects to be of that class.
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

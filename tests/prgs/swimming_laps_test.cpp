// The pool ends and lap numbers of a heat's lanes: where a lap ends, where a
// lane is, which lap its next touch counts and where its next impulse is
// expected, over one and two timed ends and odd and even lap counts.
#include "swimmingfixture.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "prgs/swimming/swimminglaps.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::LaneHeats;
using UI::SwimmingLaps;

constexpr uint Stop = Qiv3Enum::QSTOP;

// A heat of totalLaps whose lane 3 counted these laps (and manual laps).
LaneHeats::SwimmingHeat heatWith(uint totalLaps, std::array<uint, 2> laps, std::array<uint, 2> manualLaps = {})
{
    LaneHeats::SwimmingHeat heat;
    heat.totalLaps = totalLaps;
    heat.lanes[2].laps = laps;
    heat.lanes[2].manualLaps = manualLaps;
    return heat;
}

// The pool's timed ends, the race's laps and the laps lane 3 counted.
struct Counted
{
    uint sides, totalLaps;
    std::array<uint, 2> laps;

    std::string trace() const
    {
        return QStringLiteral("%1 sides, %2 laps, laps %3/%4").arg(sides).arg(totalLaps).arg(laps[0]).arg(laps[1])
            .toStdString();
    }
};

TEST(SwimmingLaps, TheSideALapEndsOn)
{
    struct Case
    {
        uint sides, totalLaps, lap;
        int side;
    };
    const std::vector<Case> cases{
        {1, 4, 3, 0},    {1, 3, 2, 0},                                  // one end: always the finish
        {2, 4, 4, 0},    {2, 4, 3, 1}, {2, 4, 2, 0}, {2, 4, 1, 1},      // even count
        {2, 3, 3, 0},    {2, 3, 2, 1}, {2, 3, 1, 0},                    // odd count: the last lap at the finish
        {2, 3, 0, 0},    {2, 4, Stop, 0}, {2, 3, Stop, 0},              // the start and the finish channel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sides << " sides, " << c.totalLaps << " laps, lap " << c.lap);
        EXPECT_EQ(SwimmingLaps::sideOfLap(heatWith(c.totalLaps, {}), c.lap, c.sides), c.side);
    }
}

TEST(SwimmingLaps, TheSideALaneIsAtAfterItsLatestLap)
{
    struct Case : Counted
    {
        uint lane;
        int expectedSide;
    };
    const std::vector<Case> cases{
        {{1, 3, {0, 0}}, 3, 0},   {{1, 4, {2, 0}}, 3, 0},
        {{2, 3, {0, 0}}, 3, 1},   {{2, 4, {0, 0}}, 3, 0},  // no lap yet: odd counts start away from the finish
        {{2, 4, {2, 1}}, 3, 0},   {{2, 4, {2, 3}}, 3, 1},  {{2, 3, {1, 2}}, 3, 1},
        {{2, 4, {Stop, 3}}, 3, 0},                         // finished
        {{2, 3, {0, 0}}, 0, 0},   {{2, 3, {0, 0}}, 11, 0}, // no such lane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace() + ", lane " + std::to_string(c.lane));
        EXPECT_EQ(SwimmingLaps::laneSide(heatWith(c.totalLaps, c.laps), c.lane, c.sides), c.expectedSide);
        EXPECT_EQ(SwimmingLaps::manualLaneSide(heatWith(c.totalLaps, {}, c.laps), c.lane, c.sides), c.expectedSide);
        // Each counter follows its own laps only.
        EXPECT_EQ(SwimmingLaps::manualLaneSide(heatWith(c.totalLaps, c.laps), c.lane, c.sides),
                  SwimmingLaps::laneSide(heatWith(c.totalLaps, {}), c.lane, c.sides));
    }
    EXPECT_EQ(SwimmingLaps::maxLaps(heatWith(4, {2, 3}), 3), 3u);
    EXPECT_EQ(SwimmingLaps::maxLaps(heatWith(4, {2, 3}), 11), 0u);
}

TEST(SwimmingLaps, TheLapTheNextTouchOfALaneSideCounts)
{
    struct Case : Counted
    {
        int side;
        uint lap;
    };
    const std::vector<Case> cases{
        {{1, 4, {0, 0}}, 0, 1},  {{1, 4, {2, 0}}, 0, 3},
        // Both ends without a lap: the first lap ends at the finish with an
        // odd count, at the far end with an even one.
        {{2, 3, {0, 0}}, 0, 1},  {{2, 3, {0, 0}}, 1, 2},  {{2, 2, {0, 0}}, 0, 2},  {{2, 2, {0, 0}}, 1, 1},
        // Own laps ahead of the other end's: two laps on; else one after the
        // other end's (a touch missed at the far end is caught up).
        {{2, 4, {0, 1}}, 1, 3},  {{2, 4, {2, 1}}, 0, 4},  {{2, 4, {2, 3}}, 0, 4},  {{2, 4, {1, 0}}, 1, 2},
        {{2, 5, {3, 3}}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace() + ", side " + std::to_string(c.side));
        LaneHeats::SwimmingHeat heat = heatWith(c.totalLaps, c.laps, c.laps);
        EXPECT_EQ(SwimmingLaps::nextLap(heat, 3, c.side, c.sides, false), c.lap);
        EXPECT_EQ(heat.lanes[2].laps, c.laps) << "asked without store";
        EXPECT_EQ(SwimmingLaps::nextManualLap(heat, 3, c.side, c.sides, false), c.lap);

        EXPECT_EQ(SwimmingLaps::nextLap(heat, 3, c.side, c.sides, true), c.lap);
        std::array<uint, 2> counted = c.laps;
        counted[size_t(c.side)] = c.lap;
        EXPECT_EQ(heat.lanes[2].laps, counted);
        EXPECT_EQ(heat.lanes[2].manualLaps, c.laps) << "the manual counter is its own";
        EXPECT_EQ(SwimmingLaps::nextManualLap(heat, 3, c.side, c.sides, true), c.lap);
        EXPECT_EQ(heat.lanes[2].manualLaps, counted);
    }
    LaneHeats::SwimmingHeat heat = heatWith(4, {1, 0});
    EXPECT_EQ(SwimmingLaps::nextLap(heat, 0, 0, 2, true), 0u);
    EXPECT_EQ(SwimmingLaps::nextLap(heat, 3, 2, 2, true), 0u);
    EXPECT_EQ(heat.lanes[2].laps, (std::array<uint, 2>{1, 0}));
}

TEST(SwimmingLaps, TheSideTheNextImpulseOfALaneIsExpectedAt)
{
    constexpr qint64 Side0 = SwimmingLaps::Side0Bit;
    constexpr qint64 Side1 = SwimmingLaps::Side1Bit;
    const LaneHeats::SwimmingHeat odd = heatWith(3, {0, 0});
    const LaneHeats::SwimmingHeat even = heatWith(4, {0, 0});
    const LaneHeats::SwimmingHeat evenAfterLap1 = heatWith(4, {0, 1});
    const LaneHeats::SwimmingHeat oddAfterLap2 = heatWith(3, {0, 2});
    const LaneHeats::SwimmingHeat finished = heatWith(4, {Stop, 3});
    struct Case
    {
        const char* name;
        qint64 flags;
        const LaneHeats::SwimmingHeat* heat;
        uint lane, sides;
        bool rowing;
        int side;
    };
    const std::vector<Case> cases{
        {"side 1 bit", Side1, &odd, 3, 1, false, 1},
        {"side 0 bit", Side0, &even, 3, 2, false, 0},
        {"rowing with a side 1 bit", Side1, &even, 3, 2, true, 0},
        {"no heat", 0, nullptr, 3, 2, false, 0},
        {"no lane", 0, &even, 0, 2, false, 0},
        {"one end", 0, &even, 3, 1, false, 0},
        {"odd count, no lap yet: the finish", 0, &odd, 3, 2, false, 0},
        {"even count, no lap yet: the far end", 0, &even, 3, 2, false, 1},
        {"even count after lap 1: the finish", 0, &evenAfterLap1, 3, 2, false, 0},
        {"odd count after lap 2: the finish", 0, &oddAfterLap2, 3, 2, false, 0},
        {"finished lane", 0, &finished, 3, 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SwimmingLaps::expectedSide(c.flags, c.heat, c.lane, c.sides, c.rowing), c.side);
    }
}

// The worker applies the rules to its race memory with the race's own pool
// ends and configuration, as the program has them now.
class SwimmingWorkerLapsTest : public SwimmingTest
{
protected:
    static Entities::EntityPtr<Entities::Event> impulse(qint64 flags)
    {
        auto event = Entities::EntityPtr<Entities::Event>::create(QVariant(QStringLiteral("impulse")));
        event->setFlag(flags);
        return event;
    }
};

TEST_F(SwimmingWorkerLapsTest, TheWorkerCountsItsHeatsLapsAtThePoolEndsTheRaceHas)
{
    UI::PrgSwimming& program = openSwimming();
    UI::SwimmingThread& worker = giveWorker(program);
    program.setTotalSides(2);
    worker.editHeat(4, [](LaneHeats::SwimmingHeat& heat) { heat.totalLaps = 4; });

    // An even count: the first lap ends at the far end; asking counts nothing.
    EXPECT_EQ(worker.expectedSide(impulse(0), 4u, 3u), 1);
    EXPECT_EQ(worker.nextLap(4, 3, 1, false), 1u);
    EXPECT_EQ(worker.maxLaps(4, 3), 0u);
    EXPECT_EQ(worker.nextLap(4, 3, 1, true), 1u);
    EXPECT_EQ(worker.swimmingHeat(4).lanes[2].laps, (std::array<uint, 2>{0, 1}));
    EXPECT_EQ(worker.getLaneSide(4, 3), 1);
    EXPECT_EQ(worker.expectedSide(impulse(0), 4u, 3u), 0);
    EXPECT_EQ(worker.sideOfLap(4, 2), 0);
    EXPECT_EQ(worker.nextLap(4, 3, 0, true), 2u);
    EXPECT_EQ(worker.nextManualLap(4, 3, 0, true), 2u);
    EXPECT_EQ(worker.swimmingHeat(4).lanes[2].manualLaps, (std::array<uint, 2>{2, 0}));
    EXPECT_EQ(worker.getManualLaneSide(4, 3), 0);
    // Without a run or a lane, or with the impulse's own side bit.
    EXPECT_EQ(worker.expectedSide(impulse(0), boost::none, 3u), 0);
    EXPECT_EQ(worker.expectedSide(impulse(0), 4u, boost::none), 0);
    EXPECT_EQ(worker.expectedSide(impulse(SwimmingLaps::Side1Bit), 4u, 3u), 1);

    // One timed end: every lap at the finish, counted on side 0.
    program.setTotalSides(1);
    EXPECT_EQ(worker.nextLap(4, 3, 0, false), 3u);
    EXPECT_EQ(worker.sideOfLap(4, 3), 0);
    EXPECT_EQ(worker.expectedSide(impulse(0), 4u, 3u), 0);

    // A rowing course has no far end.
    program.setTotalSides(2);
    program.setConfiguration(SWEnum::CONFIGURAZIONE_CANOTTAGGIO);
    EXPECT_EQ(worker.expectedSide(impulse(SwimmingLaps::Side1Bit), 4u, 3u), 0);
}

// A lane input's impulse turned into a lane impulse on the event handler's
// thread: its side, kind, lane and predicted lap stay on the event whatever
// the lane says; the lane side's flags decide whether it takes it.
TEST_F(SwimmingWorkerLapsTest, TheImpulseOfALaneInputIsClassifiedAndTakenByItsLaneSide)
{
    using C = SWEnum::Configuration;
    constexpr uint Present = SWEnum::FLAG_LANE_PRESENTE;
    constexpr uint Armed = Present | SWEnum::FLAG_LANE_ARMATA;
    constexpr uint Locked = Armed | SWEnum::FLAG_LANE_LOCKED;
    constexpr uint SecondImpulse = Present | SWEnum::FLAG_LANE_SECONDO_IMPULSO;
    constexpr qint64 Side0 = SwimmingLaps::Side0Bit;
    constexpr qint64 Side1 = SwimmingLaps::Side1Bit;
    constexpr qint64 Balance = qint64(1) << 32;
    constexpr qint64 Touch = qint64(8) << 32;
    constexpr qint64 Manual = qint64(16) << 32;
    struct Case
    {
        const char* name;
        C configuration;
        uint sides, totalLaps;
        bool inverted;
        // Lane 3's (or 10's) flags of both sides and its laps.
        std::array<uint, 2> flags;
        std::array<uint, 2> laps;
        qint64 channel;
        qint64 physicalChannel;
        // What the event carries then, and whether the lane takes it.
        qint64 addedFlags;
        qint64 lane;
        qint64 logicalChannel;
        uint taken;
    };
    const std::vector<Case> cases{
        {"armed pad", C::CONFIGURAZIONE_AUTOMATICO_1_LATO, 1, 4, false, {Armed, 0}, {0, 0}, 33, 1, Side0 | Touch, 3, 1, 1},
        {"pad before its rearm", C::CONFIGURAZIONE_AUTOMATICO_1_LATO, 1, 4, false, {Present, 0}, {1, 0}, 33, 1,
         Side0 | Touch, 3, 2, 0},
        {"lane not in the pool", C::CONFIGURAZIONE_AUTOMATICO_1_LATO, 1, 4, false, {0, 0}, {0, 0}, 33, 1,
         Side0 | Touch, 3, 1, 0},
        {"pad as the button of a finished lane", C::CONFIGURAZIONE_MANUALE, 2, 4, false, {Present, Present | 16},
         {0, 0}, 33, 1, Side0 | Touch, 3, 2, 1},
        {"locked lane's pad", C::CONFIGURAZIONE_AUTOMATICO_1_LATO, 1, 4, false, {Locked, 0}, {0, 0}, 33, 1,
         Side0 | Touch, 3, 1, 0},
        {"locked lane's manual button", C::CONFIGURAZIONE_AUTOMATICO_1_LATO, 1, 4, false, {Locked, 0}, {0, 0}, 13, 1,
         Side0 | Manual, 3, 1, 1},
        {"far end's pad, first lap", C::CONFIGURAZIONE_AUTOMATICO_2_LATI, 2, 2, false, {0, Armed}, {0, 0}, 133, 1,
         Side1 | Touch, 3, 1, 1},
        {"finish end's pad, first lap of two: the finish", C::CONFIGURAZIONE_AUTOMATICO_2_LATI, 2, 2, false,
         {Armed, 0}, {0, 0}, 33, 1, Side0 | Touch, 3, Stop, 1},
        {"pods mounted the other way round", C::CONFIGURAZIONE_AUTOMATICO_2_LATI, 2, 2, true, {0, Armed}, {0, 0}, 33,
         1, Side1 | Touch, 3, 1, 1},
        {"lane 10's code", C::CONFIGURAZIONE_AUTOMATICO_1_LATO, 1, 4, false, {Armed, 0}, {0, 0}, 40, 1,
         Side0 | Touch, 10, 1, 1},
        {"start pad: the lap before", C::CONFIGURAZIONE_AUTOMATICO_1_LATO, 1, 4, false, {Present, 0}, {2, 0}, 53, 1,
         Side0 | Balance, 3, 2, 1},
        {"start pad after the last lap", C::CONFIGURAZIONE_AUTOMATICO_1_LATO, 1, 4, false, {Present, 0}, {4, 0}, 53, 1,
         Side0 | Balance, 3, 53, 0},
        {"three timers: the first timer again", C::CONFIGURAZIONE_3_MANUALI_1_LATO, 1, 4, false, {SecondImpulse, 0},
         {0, 0}, 13, 5, Side0 | Manual, 3, 1, 1},
        {"three timers: another timer", C::CONFIGURAZIONE_3_MANUALI_1_LATO, 1, 4, false, {SecondImpulse, 0}, {0, 0},
         13, 6, Side0 | Manual, 3, 1, 0},
        // The second timer's impulse is the lap's official time: it is taken
        // once the side is armed, as a touch would be.
        {"three timers: another timer on an armed side", C::CONFIGURAZIONE_3_MANUALI_1_LATO, 1, 4, false,
         {SecondImpulse | SWEnum::FLAG_LANE_ARMATA, 0}, {0, 0}, 13, 6, Side0 | Manual, 3, 1, 1},
        {"three timers: the first impulse of the lap, any timer", C::CONFIGURAZIONE_3_MANUALI_1_LATO, 1, 4, false,
         {Present, 0}, {0, 0}, 13, 6, Side0 | Manual, 3, 1, 1},
        {"three timers, two sides: another timer at the far end", C::CONFIGURAZIONE_3_MANUALI_2_LATI, 2, 4, false,
         {0, SecondImpulse}, {0, 0}, 173, 6, Side1 | Manual, 3, 1, 0},
        {"three timers, two sides: another timer at the armed far end", C::CONFIGURAZIONE_3_MANUALI_2_LATI, 2, 4,
         false, {0, SecondImpulse | SWEnum::FLAG_LANE_ARMATA}, {0, 0}, 173, 6, Side1 | Manual, 3, 1, 1},
        {"three timers, two sides: the far end's first timer again", C::CONFIGURAZIONE_3_MANUALI_2_LATI, 2, 4, false,
         {0, SecondImpulse}, {0, 0}, 173, 5, Side1 | Manual, 3, 1, 1},
        {"one timer: the second-impulse mark means nothing", C::CONFIGURAZIONE_AUTOMATICO_1_LATO, 1, 4, false,
         {SecondImpulse, 0}, {0, 0}, 13, 6, Side0 | Manual, 3, 1, 1},
        // The generic lap of the AUX line belongs to no lane: left as it
        // came, with its own channel.
        {"generic lap", C::CONFIGURAZIONE_AUTOMATICO_2_LATI, 2, 4, false, {Armed, Armed}, {0, 0},
         Qiv3Enum::QLAP_GENERIC, 4, 0, -1, Qiv3Enum::QLAP_GENERIC, 0},
    };
    UI::PrgSwimming& program = openSwimming();
    UI::SwimmingThread& worker = giveWorker(program);
    constexpr uint Run = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.setConfiguration(c.configuration);
        program.setTotalSides(c.sides);
        // An impulse of no lane leaves lane 3's flags to the table.
        const uint lane = c.lane > 0 ? uint(c.lane) : 3U;
        auto firstTimer = impulse(0);
        firstTimer->setPhysicalChannel(5);
        worker.editHeat(Run, [&](LaneHeats::SwimmingHeat& heat) {
            heat = {};
            heat.totalLaps = c.totalLaps;
            heat.isQuellinInverted = c.inverted;
            LaneHeats::Lane& record = heat.lanes[lane - 1];
            record.flags = c.flags[0];
            record.flags2 = c.flags[1];
            record.laps = c.laps;
            record.manualEvent = {firstTimer, firstTimer};
        });
        auto event = impulse(0);
        event->setLogicalChannel(c.channel);
        event->setPhysicalChannel(c.physicalChannel);
        EXPECT_EQ(worker.classifyEvent(Run, event), c.taken);
        EXPECT_EQ(event->Flag(), c.addedFlags);
        EXPECT_EQ(event->Aux().value_or(-1), c.lane);
        EXPECT_EQ(event->LogicalChannel(), c.logicalChannel);
    }
}

// The arming of lane 3's side 0 after a start at 100 s with a rearm time of
// 10 s: armed (first manual impulse expected) once that passed since its
// last touch, the start before any, at once after a lap the operator
// inserted; coming in before its last lap; finished, and no longer armed,
// after it.
TEST(SwimmingLaps, ALaneSideIsArmedOnceItsRearmTimePassed)
{
    constexpr qint64 Second = 50000;
    constexpr uint Armed = SWEnum::FLAG_LANE_ARMATA | SWEnum::FLAG_LANE_PRIMO_IMPULSO;
    constexpr uint Coming = SWEnum::FLAG_LANE_IN_ARRIVO;
    constexpr uint Finished = SWEnum::FLAG_LANE_ARRIVATA;
    struct Case
    {
        const char* name;
        uint totalLaps, laps;
        // The side's last touch (seconds; none: no touch) and whether the
        // operator inserted it.
        double touch;
        bool inserted;
        double now;
        uint flagsBefore;
        uint flagsAfter;
        bool armedNow;
        bool inHoldOff;
    };
    const std::vector<Case> cases{
        {"first lap, before the rearm time", 4, 0, -1, false, 109.9, 0, 0, false, true},
        {"first lap, once the rearm time passed", 4, 0, -1, false, 110, 0, Armed, true, false},
        {"already armed", 4, 0, -1, false, 120, SWEnum::FLAG_LANE_ARMATA, SWEnum::FLAG_LANE_ARMATA, false, false},
        {"after a touch, before its rearm time", 4, 1, 130, false, 139, SWEnum::FLAG_LANE_ARMATA, 0, false, true},
        {"the next lap is the last", 4, 3, 130, false, 141, 0, Armed | Coming, true, false},
        {"an inserted lap arms at once", 4, 1, 130, true, 131, 0, Armed, true, false},
        {"after the last lap", 4, 4, 130, false, 200, Armed | Coming, Finished | SWEnum::FLAG_LANE_PRIMO_IMPULSO, false,
         true},
        {"a touch still to come", 4, 1, 130, false, 129, SWEnum::FLAG_LANE_ARMATA, SWEnum::FLAG_LANE_ARMATA, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaneHeats::SwimmingHeat heat = heatWith(c.totalLaps, {c.laps, 0});
        heat.rearmTime = 10;
        heat.startEvent = Entities::EntityPtr<Entities::Event>::create(QVariant(QStringLiteral("start")));
        heat.startEvent->setTicks(100 * Second);
        if (c.touch >= 0) {
            auto touch = Entities::EntityPtr<Entities::Event>::create(QVariant(QStringLiteral("touch")));
            touch->setTicks(qint64(c.touch * Second));
            touch->setFlag(c.inserted ? EventFlags::FORCE_WRITE_FLAG : 0);
            heat.lanes[2].touchEvent[0] = touch;
        }
        heat.lanes[2].flags = SWEnum::FLAG_LANE_PRESENTE | c.flagsBefore;
        const qint64 now = qint64(c.now * Second);
        EXPECT_EQ(SwimmingLaps::isInRearmTime(heat, 3, 0, now), c.inHoldOff);
        EXPECT_EQ(SwimmingLaps::rearmSide(heat, 3, 0, 1, now), c.armedNow);
        EXPECT_EQ(heat.lanes[2].flags, SWEnum::FLAG_LANE_PRESENTE | c.flagsAfter);
    }
    // Without a start nothing is armed, and every touch is held off.
    LaneHeats::SwimmingHeat unstarted = heatWith(4, {0, 0});
    EXPECT_FALSE(SwimmingLaps::rearmSide(unstarted, 3, 0, 1, 1000 * Second));
    EXPECT_EQ(unstarted.lanes[2].flags, 0u);
    EXPECT_TRUE(SwimmingLaps::isInRearmTime(unstarted, 3, 0, 1000 * Second));
}

// On the event handler's thread the impulse brings its lane side's arming
// up to its own time before the side judges it, and a finishing pad touch
// outside the hold-off stops the running time before the loop takes it; a
// touch inside the hold-off, a lap, or a manual button lets it run.
TEST_F(SwimmingWorkerLapsTest, AnImpulseArmsItsLaneSideAtItsTimeAndAFinishingTouchStopsTheRunningTime)
{
    constexpr qint64 Second = 50000;
    constexpr qint64 Base = 36000 * Second;
    constexpr uint Running = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_PARTITA;
    constexpr uint Armed = SWEnum::FLAG_LANE_ARMATA | SWEnum::FLAG_LANE_PRIMO_IMPULSO;
    struct Case
    {
        const char* name;
        uint totalLaps;
        qint64 channel;
        double seconds;
        uint taken;
        qint64 logicalChannel;
        uint flagsAfter;
        bool runningTime;
    };
    const std::vector<Case> cases{
        {"pad inside the rearm time", 4, 33, 9.9, 0, 1, Running, true},
        {"pad once the rearm time passed", 4, 33, 10, 1, 1, Running | Armed, true},
        {"finishing pad inside the hold-off", 1, 33, 9.9, 0, Stop, Running, true},
        {"finishing pad outside the hold-off", 1, 33, 10, 1, Stop, Running | Armed | SWEnum::FLAG_LANE_IN_ARRIVO,
         false},
        {"finishing manual button", 1, 13, 12, 1, Stop, Running | Armed | SWEnum::FLAG_LANE_IN_ARRIVO, true},
        {"pad before the start", 4, 33, -1, 0, 1, Running, true},
    };
    UI::PrgSwimming& program = openSwimming();
    UI::SwimmingThread& worker = giveWorker(program);
    program.setConfiguration(SWEnum::CONFIGURAZIONE_AUTOMATICO_1_LATO);
    program.setTotalSides(1);
    constexpr uint Run = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto start = Entities::EntityPtr<Entities::Event>::create(QVariant(QStringLiteral("start")));
        start->setTicks(Base);
        worker.editHeat(Run, [&](LaneHeats::SwimmingHeat& heat) {
            heat = {};
            heat.flags = SWEnum::FLAG_RACE_STARTED;
            heat.startEvent = start;
            heat.rearmTime = 10;
            heat.totalLaps = c.totalLaps;
            heat.lanes[2].flags = Running;
        });
        race().setRunningTimeFlag(true);
        race().setRaceBoardFlag(true);
        auto event = impulse(0);
        event->setTicks(Base + qint64(c.seconds * Second));
        event->setLogicalChannel(c.channel);
        event->setPhysicalChannel(1);
        EXPECT_EQ(worker.classifyEvent(Run, event), c.taken);
        EXPECT_EQ(event->LogicalChannel(), c.logicalChannel);
        EXPECT_EQ(worker.swimmingHeat(Run).lanes[2].flags, c.flagsAfter);
        EXPECT_EQ(race().runningTimeFlag(), c.runningTime);
        EXPECT_EQ(race().raceBoardFlag(), c.runningTime);
    }
}

// A lane under way, as the boards show it: started, at the side it is at,
// and not armed again yet.
TEST_F(SwimmingWorkerLapsTest, ALaneIsUnderWayFromItsStartOrTouchUntilItIsArmedAgain)
{
    constexpr uint Started = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_PARTITA;
    struct Case
    {
        const char* name;
        std::array<uint, 2> flags;
        std::array<uint, 2> laps;
        bool underWay;
    };
    const std::vector<Case> cases{
        {"not started", {SWEnum::FLAG_LANE_PRESENTE, SWEnum::FLAG_LANE_PRESENTE}, {0, 0}, false},
        // Three laps: before any, the lane is at the far end.
        {"started, far end not armed", {Started | SWEnum::FLAG_LANE_ARMATA, Started}, {0, 0}, true},
        {"started, far end armed", {Started, Started | SWEnum::FLAG_LANE_ARMATA}, {0, 0}, false},
        {"after lap 1, at the finish end", {Started, Started | SWEnum::FLAG_LANE_ARMATA}, {0, 1}, true},
    };
    UI::PrgSwimming& program = openSwimming();
    UI::SwimmingThread& worker = giveWorker(program);
    program.setTotalSides(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worker.editHeat(3, [&c](LaneHeats::SwimmingHeat& heat) {
            heat = heatWith(3, c.laps);
            heat.lanes[2].flags = c.flags[0];
            heat.lanes[2].flags2 = c.flags[1];
        });
        EXPECT_EQ(worker.getLaneRunState(3, 3), c.underWay);
    }
    EXPECT_FALSE(worker.getLaneRunState(3, 11));
}

} // namespace
} // namespace Kx::Qiv3::Test

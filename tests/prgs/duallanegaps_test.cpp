// Which runs of the two dual-lane programs are raced head to head, so that
// the boards and the printouts show the gap between the tracks: on real
// races opened from a real race file, as the open race.
#include "../race/racefilefixture.h"

#include "core/corecontext.h"
#include "core/psenum.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programof.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Kx::Qiv3::Test {
namespace duallanegaps_test {

using UI::PrgBaseDual;

// One row of the table below, filled by position: the order of the fields must match the
// initialisers there.
struct GapRunCase
{
    const char* name;
    const char* configuration;
    int run;
    // The settings beside ranking by challenges, which every case but one
    // turns on.
    bool rankingByChallenges = true;
    bool phaseBracket = false;
    uint bestTimeOfRuns = 0;
    // Left empty by the dual timer cases, which need nothing beyond the common settings.
    std::function<void(UI::RunningRace&)> setUp = {};
    bool showsGap = false;
};

class DualLaneGapsTest : public CurrentRaceTest
{
protected:
    // Gives the program as the base class both dual-lane programs share, so one table can drive
    // either. ASSERT_NE would not compile here, as it returns from a void function only.
    PrgBaseDual& openDualLanes(const char* configuration)
    {
        auto* program = UI::programOf<PrgBaseDual>(openCurrent(configuration));
        EXPECT_NE(program, nullptr);
        return *program;
    }
};

// A failed ASSERT_NE leaves only this function; the case that called it goes on to its own
// expectation.
void inSlalomConfiguration(UI::RunningRace& race, PSEnum::Configuration configuration, PSEnum::StartMode startMode)
{
    auto* slalom = UI::programOf<UI::PrgParallelSlalom>(race);
    ASSERT_NE(slalom, nullptr);
    slalom->setConfiguration(configuration);
    slalom->setStartMode(startMode);
}

TEST_F(DualLaneGapsTest, OnlyTheDuelRunsOfARaceRankedRunByRunShowTheGap)
{
    const auto slalom = [](PSEnum::Configuration configuration, PSEnum::StartMode startMode) {
        // Captures by copy, because the closure runs in the loop below, long after the parameters
        // of the outer lambda are gone.
        return [=](UI::RunningRace& opened) { inSlalomConfiguration(opened, configuration, startMode); };
    };
    const auto splitStart = slalom(PSEnum::CONFIGURAZIONE_SNOWBOARD, PSEnum::START_SDOPPIATO);
    const auto noStart = slalom(PSEnum::CONFIGURAZIONE_SNOWBOARD, PSEnum::START_NON_PRESENTE);
    const auto dragster = slalom(PSEnum::CONFIGURAZIONE_DRAGSTER, PSEnum::START_SDOPPIATO);
    // Neighbouring cases differ in as little as possible, so that a failure points at one
    // condition. With brackets on, run 11 shows the gap and run 24 does not, as 24 lies past 21 to
    // 23; with brackets off the same run 24 shows it. The slalom without start shows run 2 even
    // with brackets on, where the one with a split start does not.
    const std::vector<GapRunCase> cases{
        {"dual timer: a run ranked by challenges", "DT_CY", 1, true, false, 0, {}, true},
        {"dual timer: run 0 is none", "DT_CY", 0, true, false, 0, {}, false},
        {"dual timer: not ranked by challenges", "DT_CY", 1, false, false, 0, {}, false},
        {"dual timer: the best of the runs ranks", "DT_CY", 1, true, false, 2, {}, false},
        {"dual timer: brackets, a qualification run", "DT_CY", 2, true, true, 0, {}, false},
        {"dual timer: brackets, the first run of the finals", "DT_CY", 11, true, true, 0, {}, true},
        {"dual timer: brackets, the last run of the sixteenths", "DT_CY", 163, true, true, 0, {}, true},
        {"dual timer: brackets, past the runs of a phase", "DT_CY", 24, true, true, 0, {}, false},
        {"dual timer: no brackets, any run", "DT_CY", 24, true, false, 0, {}, true},
        {"slalom: a run ranked by challenges", "PS_SN", 1, true, false, 0, splitStart, true},
        {"slalom: not ranked by challenges", "PS_SN", 1, false, false, 0, splitStart, false},
        {"slalom: the best of the runs ranks", "PS_SN", 1, true, false, 1, splitStart, false},
        {"slalom: brackets, a qualification run", "PS_SN", 2, true, true, 0, splitStart, false},
        {"slalom: brackets, a run of the quarters", "PS_SN", 42, true, true, 0, splitStart, true},
        {"slalom without start: brackets do not count", "PS_SN", 2, true, true, 0, noStart, true},
        {"slalom without start: run 0 is none", "PS_SN", 0, true, true, 0, noStart, false},
        {"a drag race has no duels", "PS_DR", 1, true, false, 0, dragster, false},
    };
    for (const GapRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrgBaseDual& program = openDualLanes(c.configuration);
        // Each setting is written for every case, including the false and 0 ones, so that no
        // answer rests on what the race file holds.
        program.setIsRankingByChallenges(c.rankingByChallenges);
        program.setIsUsePhaseBracket(c.phaseBracket);
        race->setBestTimeOfRuns(c.bestTimeOfRuns);
        // Calling an empty std::function would throw, hence the test.
        if (c.setUp)
            c.setUp(*race);
        EXPECT_EQ(program.isShowGap(c.run), c.showsGap);
    }
}

TEST_F(DualLaneGapsTest, NoRunShowsTheGapWithoutAnOpenRace)
{
    PrgBaseDual& program = openDualLanes("DT_CY");
    program.setIsRankingByChallenges(true);
    // Shows first that this run has a gap while the race is open; otherwise the last expectation
    // could hold for another reason.
    ASSERT_TRUE(program.isShowGap(1));
    // Only the open race is taken away: the program and its settings stay as they were, and
    // program is still used afterwards.
    UI::CoreContext::setOpenRace(nullptr);
    EXPECT_FALSE(program.isShowGap(1));
}

// The rule is checked on its own, with no race opened. The bases are 10, 20, 40, 80 and 160, and a
// bracket run is a base plus 1 to 3: 13 is 10 + 3 and counts, 14 does not, nor does the base 10
// itself. Doubling stops at 160, so 321 is no bracket run.
TEST(DualLaneBracketRuns, AreTheThreeRunsAfterEachPhaseBase)
{
    const std::vector<std::pair<uint, bool>> runs{
        {0, false},  {1, false},   {10, false},  {11, true},   {13, true},   {14, false}, {21, true},
        {23, true},  {41, true},   {43, true},   {81, true},   {83, true},   {84, false}, {160, false},
        {161, true}, {163, true},  {164, false}, {320, false}, {321, false},
    };
    // The run is streamed so that a failure names the pair it came from.
    for (const auto& [run, bracket] : runs)
        EXPECT_EQ(UI::DualLanes::isBracketRun(run), bracket) << run;
}

} // namespace duallanegaps_test
} // namespace Kx::Qiv3::Test

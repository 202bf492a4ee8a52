// A lane heat received from a timing computer, taken into the swimming
// program's heats.
#include "swimmingfixture.h"

#include "core/swenum.h"
#include "events/receivedheat.h"

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgSwimming;
using UI::ReceivedHeat;

// Builds one received heat, applies it to a swimming program opened by the fixture, and reads the
// result back through the program's getters. The race number given to the heat is also the key for
// every read.
class SwimmingReceivedHeatTest : public SwimmingTest
{
protected:
    // Bibs are indexed from 0 but read back by lane from 1, so bibs[0] = 101 is lane 1. Heat 3 and
    // 4 laps differ, so swapped values would show.
    static ReceivedHeat heatOfRace(uint raceNumber)
    {
        ReceivedHeat heat;
        heat.raceNumber = raceNumber;
        heat.heat = 3;
        heat.totalLaps = 4;
        heat.event = SWEnum::EVENT_FINALI;
        heat.sex = SWEnum::SEX_MASCHI;
        heat.style = SWEnum::STYLE_LIBERO;
        heat.bibs[0] = 101;
        heat.bibs[1] = 102;
        return heat;
    }
};

TEST_F(SwimmingReceivedHeatTest, TheHeatsValuesAndLaneBibsAreTaken)
{
    PrgSwimming& program = openSwimming();
    program.setIsUsingBibNumbers(true);
    EXPECT_FALSE(program.applyReceivedHeat(heatOfRace(12), true)) << "no worker: nothing taken";
    giveWorker(program);
    ASSERT_TRUE(program.applyReceivedHeat(heatOfRace(12), true));
    EXPECT_EQ(program.getTotalLaps(12), 4U);
    EXPECT_EQ(program.getHeat(12), 3U);
    EXPECT_EQ(program.getEvent(12), int(SWEnum::EVENT_FINALI));
    EXPECT_EQ(program.getSex(12), int(SWEnum::SEX_MASCHI));
    EXPECT_EQ(program.getStyle(12), int(SWEnum::STYLE_LIBERO));
    EXPECT_EQ(program.getBibNumber(12, 1), QStringLiteral("101"));
    EXPECT_EQ(program.getBibNumber(12, 2), QStringLiteral("102"));
    // Lane 3 got no bib in heatOfRace and must read as an empty string, not "0".
    EXPECT_EQ(program.getBibNumber(12, 3), QString());
    // The same heat again changes nothing and is still taken.
    EXPECT_TRUE(program.applyReceivedHeat(heatOfRace(12), true));
    EXPECT_EQ(program.getBibNumber(12, 1), QStringLiteral("101"));
}

TEST_F(SwimmingReceivedHeatTest, WithoutLanesOnlyTheHeatsValuesAreTaken)
{
    PrgSwimming& program = openSwimming();
    // Set as in the test above, so the empty bib below comes from passing false, although the heat
    // carries 101 for lane 1.
    program.setIsUsingBibNumbers(true);
    giveWorker(program);
    ASSERT_TRUE(program.applyReceivedHeat(heatOfRace(7), false));
    EXPECT_EQ(program.getHeat(7), 3U);
    EXPECT_EQ(program.getBibNumber(7, 1), QString());
}

} // namespace
} // namespace Kx::Qiv3::Test

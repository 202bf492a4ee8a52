// What the two dual-lane programs call their tracks and their runs' phases,
// as the printouts and the boards read them through the program interface.
#include "core/dtenum.h"
#include "events/duallanes.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/prgparallelslalom.h"

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace dualtracknames_test {

TEST(DualTrackNamesTest, PhaseNamesFollowTheTensOfTheRunOnlyWithBrackets)
{
    const struct
    {
        int run;
        const char* phase;
    } cases[] = {
        {0, "Qualifications"}, {7, "Qualifications"}, {11, "Finals"},  {25, "Semifinals"}, {43, "Quarters"},
        {83, "Eights"},        {163, "Sixteenths"},    {35, ""},        {120, ""},          {999, ""},
    };
    UI::PrgDualTimer dualTimer;
    UI::PrgParallelSlalom slalom;
    UI::PrgBaseDual* const programs[] = {&dualTimer, &slalom};
    for (UI::PrgBaseDual* program : programs) {
        const UI::DualLanes& lanes = *program->dualLanes();
        program->setIsUsePhaseBracket(true);
        for (const auto& c : cases)
            EXPECT_EQ(lanes.getPhaseName(c.run).toStdString(), c.phase) << "run " << c.run;
        program->setIsUsePhaseBracket(false);
        for (const auto& c : cases)
            EXPECT_TRUE(lanes.getPhaseName(c.run).isEmpty()) << "run " << c.run << " without brackets";
    }
}

TEST(DualTrackNamesTest, DualTimerNamesTheColoursItsTracksHold)
{
    UI::PrgDualTimer program;
    program.setTrackColor(
        {{"0", int(DTEnum::WHITE)}, {"1", int(DTEnum::GREEN)}, {"2", 9}, {"3", int(DTEnum::NO_COLOR)}});
    const struct
    {
        int index;
        const char* name;
        char letter;
    } cases[] = {
        {0, "WHITE", 'W'}, {1, "GREEN", 'G'}, {2, "", ' '}, {3, "", ' '}, {7, "", ' '},
    };
    const UI::DualLanes& lanes = *program.dualLanes();
    for (const auto& c : cases) {
        EXPECT_EQ(lanes.getTrackColorString(c.index).toStdString(), c.name) << "track " << c.index;
        EXPECT_EQ(lanes.getTrackName(c.index).toStdString(), c.name) << "track " << c.index;
        EXPECT_EQ(program.getTrackColorLetter(uint(c.index)), c.letter) << "track " << c.index;
    }
    // The map is only read: no entry is added for the track asked about.
    EXPECT_FALSE(program.trackColor().contains(QStringLiteral("7")));
}

TEST(DualTrackNamesTest, ParallelSlalomRunsARedAndABlueCourse)
{
    UI::PrgParallelSlalom program;
    const UI::DualLanes& lanes = *program.dualLanes();
    EXPECT_EQ(lanes.getTrackColorString(0), QStringLiteral("RED"));
    EXPECT_EQ(lanes.getTrackName(1), QStringLiteral("BLUE"));
    EXPECT_TRUE(lanes.getTrackColorString(2).isEmpty());
    EXPECT_EQ(program.getTrackColorLetter(0), 'R');
    EXPECT_EQ(program.getTrackColorLetter(1), 'B');
    EXPECT_EQ(program.getTrackColorLetter(2), ' ');
}

} // namespace dualtracknames_test
} // namespace Kx::Qiv3::Test

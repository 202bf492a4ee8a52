// What the show jumping timing form reads of the program object: the names
// of the concourse types and the limits of the phase on screen.
#include "showjumpingfixture.h"

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

TEST(ShowJumpingFormTexts, EveryConcourseTypeHasItsNameOnTheForm)
{
    const struct
    {
        int type;
        const char* name;
    } cases[] = {{SJEnum::ONE_PHASE, "Single"},
                 {SJEnum::TWO_PHASES_CONS, "Two phases (single score)"},
                 {SJEnum::TWO_PHASES_SEP, "Two phases (two scores)"},
                 {SJEnum::BARRAGE, "Consecutive Barrage"},
                 {SJEnum::POINTS_RACE, "Race to point"},
                 {SJEnum::POINTS_RACE_WITH_CON_ELIMINATED, "Race to point (take delet.)"},
                 {6, ""},
                 {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(UI::PrgShowJumping::raceTypeName(c.type).toStdString(), c.name) << c.type;
}

TEST_F(ShowJumpingTest, TheFormShowsTheLimitsOfThePhaseOnScreen)
{
    UI::PrgShowJumping& program = openSj();
    program.setMaxTime(61);
    program.setTimeLimit(121);
    program.setMaxTime2(42);
    program.setTimeLimit2(84);
    const struct
    {
        const char* phase;
        qlonglong maxTime;
        qlonglong timeLimit;
    } cases[] = {{"1", 61, 121}, {"2", 42, 84}, {"", 61, 121}, {"One", 61, 121}};
    for (const auto& c : cases) {
        EXPECT_EQ(program.shownMaxTime(QString::fromLatin1(c.phase)), c.maxTime) << c.phase;
        EXPECT_EQ(program.shownTimeLimit(QString::fromLatin1(c.phase)), c.timeLimit) << c.phase;
    }
}

} // namespace
} // namespace Kx::Qiv3::Test

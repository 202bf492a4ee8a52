// What the show jumping timing form reads of the program object: the names
// of the concourse types, the limits of the phase on screen, the captions
// of the function keys and side buttons, and the quick entries' values.
#include "showjumpingfixture.h"

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

// Checks the texts and values that UI::PrgShowJumping hands to the form, mostly through tables
// whose rows run in a loop and name their inputs when they fail. The TEST cases call static
// functions that get the whole state as arguments. The TEST_F cases first set values on a program
// opened by openSj(), since the answers depend on them. In the last test the rows share one
// program, so their order matters.
TEST(ShowJumpingFormTexts, EveryConcourseTypeHasItsNameOnTheForm)
{
    const struct
    {
        // A plain int, so that numbers without a name can be passed too: 6 and -1 must give an
        // empty text.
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
    // The four limits all differ, so a mix-up of phases, or of maximum time and time limit, shows
    // as a wrong number.
    program.setMaxTime(61);
    program.setTimeLimit(121);
    program.setMaxTime2(42);
    program.setTimeLimit2(84);
    // Only the text "2" selects the second pair, 42 and 84. An empty or unknown text such as "One"
    // falls back to phase 1, 61 and 121.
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

// The captions F1 to F5 joined by '|'.
std::string captions(SJEnum::Status status, SJEnum::UiStatus ui, bool alt, bool forerunner, bool locked)
{
    // Empty captions keep their place between the separators, so "Memo||||Settings" means F1 and
    // F5 are labelled and F2 to F4 are blank.
    return UI::PrgShowJumping::softKeyTexts(status, ui, alt, forerunner, locked).join(QLatin1Char('|')).toStdString();
}

TEST(ShowJumpingFormTexts, TheFunctionKeysNameWhatTheyDoInTheStatus)
{
    using S = SJEnum;
    const struct
    {
        S::Status status;
        // STATUS_EDIT_PHASE_1 takes precedence over the race status: in HORSE_RUNNING_2 it leaves
        // only F4 and F5 labelled.
        S::UiStatus ui;
        // Alt matters only in some statuses: in HORSE_RUNNING_2 it turns F4 from "Correct Phase1"
        // into "Ins. Stop Time", while the BARRAGE_PAUSE row expects the same captions as
        // COUNTDOWN without Alt.
        bool alt;
        // Changes F3 in IDLE to "Dis. OutOfRace"; the arrived row with this flag still expects
        // "Out of Race".
        bool forerunner;
        // In IDLE this replaces "Settings" on F5, and Alt then chooses between the two locked
        // event captions.
        bool locked;
        const char* captions;
    } cases[] = {
        {S::IDLE, S::STATUS_DEFAULT, false, false, false, "Memo|Run|Out of Race|Confirm|Settings"},
        {S::IDLE, S::STATUS_DEFAULT, false, true, false, "Memo|Run|Dis. OutOfRace|Confirm|Settings"},
        {S::IDLE, S::STATUS_DEFAULT, true, false, true, "Memo|Run|Out of Race|Confirm|Handle LCK Ev."},
        {S::IDLE, S::STATUS_DEFAULT, false, false, true, "Memo|Run|Out of Race|Confirm|Handle Last LCK"},
        {S::WAITING, S::STATUS_DEFAULT, false, false, false, "Clear|Clear Run|Delete Athlete|Ins. Start Time|Settings"},
        {S::WAITING_NO_COUNTDOWN, S::STATUS_EDIT_BIB_NUMBER, false, true, false,
         "Clear|Clear Run|Delete Athlete|Ins. Start Time|Settings"},
        {S::COUNTDOWN, S::STATUS_DEFAULT, false, false, false,
         "Delete Event|Clear Run|Out of Race|Ins. Start Time|Settings"},
        {S::BARRAGE_PAUSE, S::STATUS_DEFAULT, true, false, false,
         "Delete Event|Clear Run|Out of Race|Ins. Start Time|Settings"},
        {S::HORSE_RUNNING, S::STATUS_DEFAULT, false, false, false,
         "Annul Event|Clear Run|Out of Race|Ins. Stop Time|Settings"},
        {S::HORSE_RUNNING_1, S::STATUS_DEFAULT, true, false, false,
         "Annul Event|Clear Run|Out of Race|Ins. Stop Time|Settings"},
        {S::HORSE_RUNNING_2, S::STATUS_DEFAULT, false, false, false,
         "Annul Event|Clear Run|Out of Race|Correct Phase1|Settings"},
        {S::HORSE_RUNNING_2, S::STATUS_DEFAULT, true, false, false,
         "Annul Event|Clear Run|Out of Race|Ins. Stop Time|Settings"},
        {S::HORSE_ARRIVED, S::STATUS_DEFAULT, false, false, false,
         "Delete Event|Clear Run|Out of Race|Confirm|Continue"},
        {S::HORSE_ARRIVED, S::STATUS_DEFAULT, true, true, false,
         "Delete Event|Clear Run|Out of Race|Mod. Stop Time|Continue"},
        {S::RUNNING_STOPPED, S::STATUS_DEFAULT, false, false, false, "Delete Event|Clear Run|Out of Race||Settings"},
        {S::HORSE_RUNNING_2, S::STATUS_EDIT_PHASE_1, false, false, false, "|||Correct Phase1|Back to race"},
        {S::RESET_STATE, S::STATUS_DEFAULT, false, false, false, "Memo||||Settings"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(captions(c.status, c.ui, c.alt, c.forerunner, c.locked), c.captions)
            << c.status << "/" << c.ui << "/" << c.alt << "/" << c.forerunner;
}

// While phase 1 is corrected the form labels F5 "Back to race", but the worker leaves the
// correction on F3, so the key is translated. Both conditions are needed: F5 in the default state
// and F1 during the correction pass through unchanged.
TEST(ShowJumpingFormTexts, LeavingThePhase1CorrectionIsF3ForTheWorker)
{
    using P = Qiv3Enum;
    EXPECT_EQ(UI::PrgShowJumping::workerKey(P::QKEY_F5, SJEnum::STATUS_EDIT_PHASE_1), int(P::QKEY_F3));
    EXPECT_EQ(UI::PrgShowJumping::workerKey(P::QKEY_F5, SJEnum::STATUS_DEFAULT), int(P::QKEY_F5));
    EXPECT_EQ(UI::PrgShowJumping::workerKey(P::QKEY_F1, SJEnum::STATUS_EDIT_PHASE_1), int(P::QKEY_F1));
}

TEST_F(ShowJumpingTest, TheSideButtonsCarryTheQuickEntriesWithTheirSign)
{
    UI::PrgShowJumping& program = openSj();
    program.setAvailablePenalty1(1.0);
    program.setAvailablePenalty2(4.0);
    program.setAvailablePenalty3(8.0);
    program.setAvailableTimeCorrection1(2);
    program.setAvailableTimeCorrection2(6);
    program.setAvailableTimeCorrection3(10);
    // The fifth button names the list it would switch to, so the mode must be set before the texts
    // are read: START_LIST gives "Locked Events".
    program.setRightMenuMode(SJEnum::START_LIST);
    const struct
    {
        SJEnum::UISelectionMode mode;
        int sign;
        // Changes only the sixth caption, from "Penalty" to "Points"; the amounts and their sign
        // stay the same.
        bool points;
        const char* texts;
        double second;
    } cases[] = {
        {SJEnum::UI_PENALTY, 1, false, "+ 1|+ 4|+ 8|+ / -|Locked\nEvents|Custom\nPenalty", 4.0},
        {SJEnum::UI_PENALTY, -1, true, "- 1|- 4|- 8|+ / -|Locked\nEvents|Custom\nPoints", -4.0},
        {SJEnum::UI_TIME_CORRECTION, -1, false, "- 2|- 6|- 10|+ / -|Locked\nEvents|Custom\nTime C.", -6.0},
    };
    for (const auto& c : cases) {
        QString texts = program.sideKeyTexts(c.mode, c.sign, c.points).join(QLatin1Char('|'));
        EXPECT_EQ(texts.toStdString(), c.texts) << c.mode << "/" << c.sign;
        // The index counts from zero, so 1 is the second button: 4 with sign -1 gives -4.0,
        // matching its caption "- 4".
        EXPECT_EQ(program.quickEntryValue(c.mode, 1, c.sign), c.second);
    }
    program.setRightMenuMode(SJEnum::LOCKED_EVENTS);
    EXPECT_EQ(program.sideKeyTexts(SJEnum::UI_PENALTY, 1, false).at(4).toStdString(), "Start\nList");
}

// A long press on a side button types its new available value.
TEST_F(ShowJumpingTest, ATypedAvailableValueIsStoredOnlyWhenItIsANumber)
{
    UI::PrgShowJumping& program = openSj();
    program.setAvailablePenalty2(4.0);
    program.setAvailableTimeCorrection2(6);
    // Each refused row expects the value left by the accepted row before it: "1.5" must leave 12,
    // not the initial 6. Reordering the rows would break these expectations.
    const struct
    {
        SJEnum::UISelectionMode mode;
        // Time corrections take whole numbers only, so "1.5" is refused there, while penalties
        // accept fractions and surrounding blanks.
        const char* typed;
        bool stored;
        const char* setting;
        const char* value;
    } cases[] = {
        {SJEnum::UI_TIME_CORRECTION, "12", true, "AvailableTimeCorrection2", "12"},
        {SJEnum::UI_TIME_CORRECTION, "1.5", false, "AvailableTimeCorrection2", "12"},
        {SJEnum::UI_PENALTY, " 2.5 ", true, "AvailablePenalty2", "2.5"},
        {SJEnum::UI_PENALTY, "abc", false, "AvailablePenalty2", "2.5"},
        {SJEnum::UI_PENALTY, "", false, "AvailablePenalty2", "2.5"},
        {SJEnum::UI_NO_SELECTION_MODE, "3", false, "AvailablePenalty2", "2.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(program.setAvailableValue(c.mode, 1, QString::fromLatin1(c.typed)), c.stored) << c.typed;
        // Reads the stored setting after refused input as well, to prove that nothing was
        // overwritten.
        EXPECT_EQ(storedSettings({c.setting}), std::string(c.setting) + "=" + c.value) << c.typed;
    }
    EXPECT_EQ(program.availableTimeCorrection2(), 12);
    EXPECT_EQ(program.availablePenalty2(), 2.5);
    // "1" is a valid number, but index 3 lies past the three buttons, 0 to 2, so it is refused.
    EXPECT_FALSE(program.setAvailableValue(SJEnum::UI_PENALTY, 3, QStringLiteral("1")));
}

} // namespace
} // namespace Kx::Qiv3::Test

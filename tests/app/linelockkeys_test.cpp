/*
 * Key codes are turned into lock and hold-off flags, and the flags are compared at three levels:
 * applyLineKey with Alt and the race kind given outright, handleLockedHoldoffKeys with keyboard
 * modifiers, and real key clicks in the main window. Each comparison of a Lines value covers all
 * eight flags, so a key that also touched a neighbouring line would fail the test. The flags live
 * in one SystemHw across the steps of a test, so a known state has to be set before each key.
 */
#include "racefilesfixture.h"

#include "app/systemhw.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "race/runningrace.h"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace Kx::Qiv3::Test {
namespace {

using UI::SystemHw;

// The lock and hold-off flags of the four lines, in the order start, stop,
// lap, aux: locks first, then hold-offs.
using Lines = std::array<bool, 8>;

// Reads the flags in the index order that setLines writes them; change the order in both, or every
// expected row in the tables shifts.
Lines linesOf(const SystemHw& hw)
{
    return {hw.lineStatusStartLocked(), hw.lineStatusStopLocked(), hw.lineStatusLapLocked(),
            hw.lineStatusAuxLocked(), hw.lineStatusStartHoldoff(), hw.lineStatusStopHoldoff(),
            hw.lineStatusLapHoldoff(), hw.lineStatusAuxHoldoff()};
}

// Overwrites all eight flags, so nothing left by an earlier case can reach the next one.
void setLines(SystemHw& hw, const Lines& lines)
{
    hw.setLineStatusStartLocked(lines[0]);
    hw.setLineStatusStopLocked(lines[1]);
    hw.setLineStatusLapLocked(lines[2]);
    hw.setLineStatusAuxLocked(lines[3]);
    hw.setLineStatusStartHoldoff(lines[4]);
    hw.setLineStatusStopHoldoff(lines[5]);
    hw.setLineStatusLapHoldoff(lines[6]);
    hw.setLineStatusAuxHoldoff(lines[7]);
}

// The empty braces value-initialise the array, so every flag is false.
constexpr Lines None{};
constexpr Lines AllOn{true, true, true, true, true, true, true, true};

class LineLockKeys : public ::testing::Test
{
protected:
    // Declared before hw, so it is constructed first and destroyed last.
    OwnSettingsStore settings;
    SystemHw hw;
};

TEST_F(LineLockKeys, EachKeyActsOnItsOwnLineAndTheLapFollowsTheStartInVintageCarRaces)
{
    struct Case
    {
        const char* name;
        int key;
        bool withAlt;
        bool vintage;
        Lines before;
        Lines after;
    };
    // In the rows, true and false mark the flags a case is about, 0 and 1 those that must stay. A
    // lock key sets and Alt clears, whereas a hold-off key switches over. The vintage hold-off row
    // shows that the lap is switched, not copied: the start goes from off to on while the lap goes
    // from on to off.
    const Case cases[] = {
        {"lock start", Qiv3Enum::QKEY_LK_START, false, false, None, {true, 0, 0, 0, 0, 0, 0, 0}},
        {"lock stop", Qiv3Enum::QKEY_LK_STOP, false, false, None, {0, true, 0, 0, 0, 0, 0, 0}},
        {"lock lap", Qiv3Enum::QKEY_LK_LAP, false, false, None, {0, 0, true, 0, 0, 0, 0, 0}},
        {"lock aux", Qiv3Enum::QKEY_LK_AUX, false, false, None, {0, 0, 0, true, 0, 0, 0, 0}},
        {"lock again stays locked", Qiv3Enum::QKEY_LK_STOP, false, false, AllOn, AllOn},
        {"Alt unlocks", Qiv3Enum::QKEY_LK_AUX, true, false, AllOn, {1, 1, 1, false, 1, 1, 1, 1}},
        {"Alt on an unlocked line", Qiv3Enum::QKEY_LK_START, true, false, None, None},
        {"hold-off on", Qiv3Enum::QKEY_TMP_START, false, false, None, {0, 0, 0, 0, true, 0, 0, 0}},
        {"hold-off off", Qiv3Enum::QKEY_TMP_STOP, false, false, AllOn, {1, 1, 1, 1, 1, false, 1, 1}},
        {"hold-off ignores Alt", Qiv3Enum::QKEY_TMP_LAP, true, false, None, {0, 0, 0, 0, 0, 0, true, 0}},
        {"hold-off aux", Qiv3Enum::QKEY_TMP_AUX, false, false, None, {0, 0, 0, 0, 0, 0, 0, true}},
        {"vintage: start locks the lap", Qiv3Enum::QKEY_LK_START, false, true, None, {true, 0, true, 0, 0, 0, 0, 0}},
        {"vintage: Alt unlocks both", Qiv3Enum::QKEY_LK_START, true, true, AllOn, {false, 1, false, 1, 1, 1, 1, 1}},
        {"vintage: start switches the lap's hold-off", Qiv3Enum::QKEY_TMP_START, false, true,
         {0, 0, 0, 0, 0, 0, true, 0}, {0, 0, 0, 0, true, 0, false, 0}},
        {"vintage: the lap key leaves the start", Qiv3Enum::QKEY_LK_LAP, false, true, None,
         {0, 0, true, 0, 0, 0, 0, 0}},
        {"vintage: stop stays alone", Qiv3Enum::QKEY_LK_STOP, false, true, None, {0, true, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        setLines(hw, c.before);
        // The result says that the key was taken, not that a flag changed: it is true for locking
        // a locked line as well.
        EXPECT_TRUE(hw.applyLineKey(c.key, c.withAlt, c.vintage)) << c.name;
        EXPECT_EQ(linesOf(hw), c.after) << c.name;
    }
}

TEST_F(LineLockKeys, OtherKeysAreNotTakenAndChangeNothing)
{
    // A mixed pattern, so that setting, clearing or switching any flag would show.
    setLines(hw, {true, 0, 1, 0, 1, 0, 0, 1});
    // The last two codes lie just outside the first lock key and the last hold-off key, where a
    // range check off by one would take them.
    for (int key : {int(Qiv3Enum::QKEY_F1), int(Qiv3Enum::QKEY_MENU), int(Qiv3Enum::QKEY_LK_START) - 1,
                    int(Qiv3Enum::QKEY_TMP_AUX) + 1}) {
        EXPECT_FALSE(hw.applyLineKey(key, false, true)) << key;
        EXPECT_FALSE(hw.handleLockedHoldoffKeys(key, Qt::NoModifier)) << key;
    }
    // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(linesOf(hw), (Lines{true, 0, 1, 0, 1, 0, 0, 1}));
}

// Alt comes with the key or is held on the keypad.
TEST_F(LineLockKeys, AltComesWithTheKeyOrIsHeldOnTheKeypad)
{
    struct Case
    {
        const char* name;
        int modifiers;
        bool altHeld;
        bool locked;
    };
    const Case cases[] = {{"plain", Qt::NoModifier, false, true},
                          {"Alt modifier", Qt::AltModifier, false, false},
                          {"Alt with others", Qt::AltModifier | Qt::ShiftModifier, false, false},
                          {"Shift alone", Qt::ShiftModifier, false, true},
                          {"Alt held on the keypad", Qt::NoModifier, true, false}};
    for (const Case& c : cases) {
        // Starts from the opposite of the expected state, so a key that did nothing would fail in
        // every row.
        hw.setLineStatusStopLocked(!c.locked);
        hw.setIsAltPressed(c.altHeld);
        EXPECT_TRUE(hw.handleLockedHoldoffKeys(Qiv3Enum::QKEY_LK_STOP, c.modifiers)) << c.name;
        EXPECT_EQ(hw.lineStatusStopLocked(), c.locked) << c.name;
    }
}

// The keys of the keypad reach the lines from the page on show, and the
// kind of the open race decides whether the lap follows the start.
class LineLockKeysInTheMainWindow : public RaceFilesFixture
{
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests may use
    // window and hw without checking them. The window must be active before a key is clicked, or
    // the key may not reach the item with the focus.
    void SetUp() override
    {
        RaceFilesFixture::SetUp();
        init();
        window = application().mainWindow();
        ASSERT_NE(window, nullptr);
        window->show();
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        hw = application().systemHw();
        setLines(*hw, None);
    }

    // The cast picks the overload that takes a Qt::Key instead of a character.
    void press(int key) { QTest::keyClick(window, Qt::Key(key)); }

    QQuickWindow* window = nullptr;
    SystemHw* hw = nullptr;
};

TEST_F(LineLockKeysInTheMainWindow, TheLapFollowsTheStartOnlyInAVintageCarRace)
{
    press(Qiv3Enum::QKEY_LK_START);
    EXPECT_EQ(linesOf(*hw), (Lines{true, 0, 0, 0, 0, 0, 0, 0})) << "no race open";

    createRace();
    const auto running = application().runningRace();
    ASSERT_TRUE(running);
    ASSERT_FALSE(running->isVintageCarsRace());
    setLines(*hw, None);
    press(Qiv3Enum::QKEY_LK_START);
    press(Qiv3Enum::QKEY_TMP_START);
    EXPECT_EQ(linesOf(*hw), (Lines{true, 0, 0, 0, true, 0, 0, 0})) << "a single-start race";

    // The open race changes its kind in place, so the next key press has to look at the kind as it
    // is then, not as it was when the race was created.
    running->setProgramType(UI::RaceParameters::VintageCarsTrainingProgram);
    setLines(*hw, None);
    press(Qiv3Enum::QKEY_LK_START);
    EXPECT_EQ(linesOf(*hw), (Lines{true, 0, true, 0, 0, 0, 0, 0})) << "a vintage-car race";
    application().closeRace();
}

} // namespace
} // namespace Kx::Qiv3::Test

// The key and caption rules of the dual timer's timing screen: what F1 to
// F5 do and read with the tracks reset, started, running or stopped, in
// each pending track action and with Alt, and the side button E's caption.
#include "dualtimerfixture.h"
#include "testsupport.h"

#include "core/dtenum.h"
#include "core/qiv3enum.h"

#include <gtest/gtest.h>

#include <array>

namespace Kx::Qiv3::Test {
namespace dualtimer_screenkeys_test {

using UI::PrgDualTimer;

// One letter per state makes each row of four states readable as a pattern: {S, G, R, R} is track
// 1 stopped, track 2 running, tracks 3 and 4 reset.
constexpr int R = DTEnum::RESET_STATE;
constexpr int G = DTEnum::RUNNING_STATE;
constexpr int S = DTEnum::STOPPED_STATE;

using DualStates = std::array<int, 4>;

// Turns the fixed array into the list form that functionKeyAction and softKeyTexts take; element 0
// stays track 1.
QVariantList dualStates(const DualStates& states)
{
    QVariantList list;
    for (int state : states)
        list << state;
    return list;
}

// One key press: the fields from key to alt are the input, and the last three are what the
// returned map must hold.
struct KeyCase
{
    // Becomes the suffix of the generated test's name, so it has to be unique within the table and
    // free of spaces and punctuation.
    const char* name;
    int key;
    DualStates states;
    int uiStatus;
    bool alt;
    // An empty string stands for a key that does nothing. A map without an "action" entry also
    // reads as empty and would pass.
    const char* action;
    // Zero-based track the action applies to, -1 when it concerns no single track: F4 with a
    // pending delete gives 3, that is track 4.
    int track;
    // The pending action after the key press: back to the default once an action was applied or
    // cancelled, unchanged when the key's track did not allow it.
    int chosenStatus;
};

// functionKeyAction is static and works from its arguments alone, so these cases need neither an
// open program nor a race file.
class DualTimerScreenKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(DualTimerScreenKeys, TheKeyDoesWhatTheTracksAndThePendingActionAllow)
{
    const KeyCase& c = GetParam();
    const QVariantMap action = PrgDualTimer::functionKeyAction(c.key, dualStates(c.states), c.uiStatus, c.alt);
    EXPECT_EQ(action.value(QStringLiteral("action")).toString().toStdString(), c.action);
    // A missing "track" entry would read as 0, which is track 1. The cases expecting -1 therefore
    // also prove that the entry is present.
    EXPECT_EQ(action.value(QStringLiteral("track")).toInt(), c.track);
    EXPECT_EQ(action.value(QStringLiteral("uiStatus")).toInt(), c.chosenStatus);
}

constexpr int F1 = Qiv3Enum::QKEY_F1, F2 = Qiv3Enum::QKEY_F2, F3 = Qiv3Enum::QKEY_F3, F4 = Qiv3Enum::QKEY_F4,
              F5 = Qiv3Enum::QKEY_F5;
constexpr int DEF = DTEnum::STATUS_DEFAULT, ADD = DTEnum::STATUS_ADD_LAP, REM = DTEnum::STATUS_REMOVE_LAP,
              DEL = DTEnum::STATUS_DELETE_ITEM, DNF = DTEnum::STATUS_DNF_ITEM;

// With an action pending, F1 to F4 stand for tracks 1 to 4. With {S, G, R, R} and add lap pending,
// F2 meets running track 2 and gives addLap on index 1, while F1 meets stopped track 1, so nothing
// happens and add lap stays pending.
INSTANTIATE_TEST_SUITE_P(
    Keys, DualTimerScreenKeys,
    ::testing::Values(
        // All tracks reset: the keys of the race.
        KeyCase{"ResetF1Forerunner", F1, DualStates{R, R, R, R}, DEF, false, "changeForerunnerMode", -1, DEF},
        KeyCase{"ResetF2Displayboard", F2, DualStates{R, R, R, R}, DEF, false, "displayboard", -1, DEF},
        KeyCase{"ResetF3StartingLists", F3, DualStates{R, R, R, R}, DEF, true, "startingLists", -1, DEF},
        KeyCase{"ResetF4Rankings", F4, DualStates{R, R, R, R}, DEF, false, "rankings", -1, DEF},
        KeyCase{"ResetF5Settings", F5, DualStates{R, R, R, R}, DEF, false, "settings", -1, DEF},
        KeyCase{"ResetAltF5Confirms", F5, DualStates{R, R, R, R}, DEF, true, "confirmRun", -1, DEF},
        // Started: the keys choose a track action.
        KeyCase{"StartedF1RemoveLap", F1, DualStates{G, G, R, R}, DEF, false, "chooseTrackAction", -1, REM},
        KeyCase{"StartedF2AddLap", F2, DualStates{G, R, R, R}, DEF, false, "chooseTrackAction", -1, ADD},
        KeyCase{"StartedF3Disqualify", F3, DualStates{G, G, R, R}, DEF, false, "chooseTrackAction", -1, DEL},
        KeyCase{"StartedAltF3Dnf", F3, DualStates{G, G, R, R}, DEF, true, "chooseTrackAction", -1, DNF},
        KeyCase{"StartedF4ClearsTheRun", F4, DualStates{S, G, R, R}, DEF, false, "clearRun", -1, DEF},
        KeyCase{"RunningF5Settings", F5, DualStates{S, G, R, R}, DEF, false, "settings", -1, DEF},
        KeyCase{"StoppedF5Confirms", F5, DualStates{S, S, R, R}, DEF, false, "confirmRun", -1, DEF},
        KeyCase{"OneStoppedOneResetF5Confirms", F5, DualStates{R, S, R, R}, DEF, false, "confirmRun", -1, DEF},
        // The confirmation looks at the first couple only.
        KeyCase{"SecondCoupleStoppedF5Settings", F5, DualStates{R, R, S, R}, DEF, false, "settings", -1, DEF},
        KeyCase{"SecondCoupleRunningF5Confirms", F5, DualStates{S, S, G, R}, DEF, false, "confirmRun", -1, DEF},
        // A pending action applies to the key's track when it may.
        KeyCase{"AddLapOnRunning", F2, DualStates{S, G, R, R}, ADD, false, "addLap", 1, DEF},
        KeyCase{"AddLapOnStoppedKeepsPending", F1, DualStates{S, G, R, R}, ADD, false, "", -1, ADD},
        KeyCase{"RemoveLapOnStopped", F1, DualStates{S, G, R, R}, REM, false, "removeLap", 0, DEF},
        KeyCase{"RemoveLapOnResetKeepsPending", F3, DualStates{S, G, R, R}, REM, false, "", -1, REM},
        KeyCase{"DeleteOnTrack4", F4, DualStates{G, G, G, S}, DEL, false, "deleteItem", 3, DEF},
        KeyCase{"DnfOnTrack3", F3, DualStates{G, G, G, G}, DNF, true, "dnfItem", 2, DEF},
        KeyCase{"PendingF5Cancels", F5, DualStates{G, G, R, R}, DEL, false, "cancelTrackAction", -1, DEF},
        // The worker's pending action with all tracks reset: F1 and F2
        // keep their race keys, F3 and F4 wait for a track.
        KeyCase{"ResetPendingF1Forerunner", F1, DualStates{R, R, R, R}, DEL, false, "changeForerunnerMode", -1, DEF},
        KeyCase{"ResetPendingF3KeepsPending", F3, DualStates{R, R, R, R}, DEL, false, "", -1, DEL},
        KeyCase{"OtherKeyNothing", Qiv3Enum::QKEY_E, DualStates{G, G, R, R}, DEF, false, "", -1, DEF}),
    [](const auto& param) { return std::string(param.param.name); });

struct CaptionCase
{
    const char* name;
    DualStates states;
    int uiStatus;
    bool alt;
    bool forerunner;
    // The five captions F1 to F5 joined by bars. A blank caption leaves nothing between its bars,
    // so "WHITE|||BLUE|Quit" has F2 and F3 blank.
    const char* captions;
};

// Unlike the key rules, the captions are asked of an opened program, hence the race fixture as
// base. It already is a gtest fixture, so only the parameter interface is added.
class DualTimerScreenCaptions : public DualTimerTest, public ::testing::WithParamInterface<CaptionCase>
{
};

TEST_P(DualTimerScreenCaptions, TheKeysNameWhatTheyDo)
{
    const CaptionCase& c = GetParam();
    PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"));
    const QStringList captions = program.softKeyTexts(dualStates(c.states), c.uiStatus, c.alt, c.forerunner);
    EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(), c.captions);
}

// A pending action turns F1 to F4 into track names where it can apply. Adding a lap with {G, S, R,
// G} names tracks 1 and 4 only, as track 2 has stopped; deleting with {G, S, R, R} also names the
// stopped track 2. F5 then reads Quit.
INSTANTIATE_TEST_SUITE_P(
    Captions, DualTimerScreenCaptions,
    ::testing::Values(
        CaptionCase{"Reset", DualStates{R, R, R, R}, DEF, false, false, "Forerunner|Displayboard|Starting Lists|Rankings|Settings"},
        CaptionCase{"ResetForerunner", DualStates{R, R, R, R}, DEF, false, true,
                    "Disable Forer.|Displayboard|Starting Lists|Rankings|Settings"},
        CaptionCase{"Running", DualStates{G, G, R, R}, DEF, false, false, "- Lap|+ Lap|Disqualify|Clear run|Settings"},
        CaptionCase{"RunningAlt", DualStates{G, S, R, R}, DEF, true, false, "- Lap|+ Lap|Set DNF|Clear run|Settings"},
        CaptionCase{"Stopped", DualStates{S, S, R, R}, DEF, false, false, "- Lap|+ Lap|Disqualify|Clear run|Confirm"},
        // The label looks at all four tracks, unlike the key.
        CaptionCase{"SecondCoupleStopped", DualStates{R, R, S, R}, DEF, false, false,
                    "- Lap|+ Lap|Disqualify|Clear run|Confirm"},
        CaptionCase{"AddLapNamesTheRunningTracks", DualStates{G, S, R, G}, ADD, false, false, "WHITE|||BLUE|Quit"},
        CaptionCase{"DeleteNamesTheStartedTracks", DualStates{G, S, R, R}, DEL, false, false, "WHITE|RED|||Quit"}),
    [](const auto& param) { return std::string(param.param.name); });

// With the second argument false the button names the mode passed in, with true the mode after it.
// The modes form a ring: fast edit, start list, locked events, then fast edit again.
TEST(DualTimerSideButtonE, ItNamesThePanelModeShownOrTheNextOne)
{
    EXPECT_EQ(PrgDualTimer::sideButtonEText(DTEnum::FAST_EDIT, false, false), QStringLiteral("Fast\nEdit"));
    EXPECT_EQ(PrgDualTimer::sideButtonEText(DTEnum::FAST_EDIT, true, false), QStringLiteral("Start\nList"));
    EXPECT_EQ(PrgDualTimer::sideButtonEText(DTEnum::START_LIST, false, false), QStringLiteral("Start\nList"));
    EXPECT_EQ(PrgDualTimer::sideButtonEText(DTEnum::START_LIST, true, false), QStringLiteral("LCK\nEvent"));
    // The third argument changes only how locked events are worded: "LCK\nEvent" in the case
    // above, "Locked\nEvents" here.
    EXPECT_EQ(PrgDualTimer::sideButtonEText(DTEnum::START_LIST, true, true), QStringLiteral("Locked\nEvents"));
    EXPECT_EQ(PrgDualTimer::sideButtonEText(DTEnum::LOCKED_EVENTS, false, true), QStringLiteral("Locked\nEvents"));
    EXPECT_EQ(PrgDualTimer::sideButtonEText(DTEnum::LOCKED_EVENTS, true, true), QStringLiteral("Fast\nEdit"));
    EXPECT_EQ(PrgDualTimer::nextRightMenuMode(DTEnum::LOCKED_EVENTS), int(DTEnum::FAST_EDIT));
}

// Tracks are numbered from 1 and a track is not compared with itself. The flag adds the other
// couple: track 1 is compared with track 2 alone, or with tracks 2, 3 and 4.
TEST(DualTimerDuplicateBibs, TheOtherCoupleIsComparedOnlyOnFourTracks)
{
    EXPECT_EQ(PrgDualTimer::duplicateBibTracks(1, false), QVariantList({2}));
    EXPECT_EQ(PrgDualTimer::duplicateBibTracks(2, false), QVariantList({1}));
    EXPECT_EQ(PrgDualTimer::duplicateBibTracks(1, true), QVariantList({2, 3, 4}));
    EXPECT_EQ(PrgDualTimer::duplicateBibTracks(2, true), QVariantList({1, 3, 4}));
    EXPECT_EQ(PrgDualTimer::duplicateBibTracks(3, true), QVariantList({1, 2, 4}));
    // For a track of the second couple the first couple is included even with the flag false.
    EXPECT_EQ(PrgDualTimer::duplicateBibTracks(4, false), QVariantList({1, 2, 3}));
}

} // namespace dualtimer_screenkeys_test
} // namespace Kx::Qiv3::Test

// The key and caption rules of the swimming timing screen: what F1 to F5 and
// the side buttons read and do before the start, while swimming and at the
// end, with and without a lane selected and Alt held; the printout choice;
// and which pod input each lane cell of the desktop screen stands for in
// the race's channel map of each configuration, at both pool ends, with
// the heat's pads the other way round too.
#include "swimmingfixture.h"

#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "prgs/swimming/swimmingscreenkeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace swimming_screenkeys_test {

using UI::SwimmingScreenKeys;
using Keys = SwimmingScreenKeys::Keys;

constexpr uint Started = SWEnum::FLAG_RACE_STARTED;
constexpr uint Finished = SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_FINISH_ALL;
constexpr uint Inhabited = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;
constexpr uint Swimming = Inhabited | SWEnum::FLAG_LANE_PARTITA;
constexpr uint Arrived = Swimming | SWEnum::FLAG_LANE_ARRIVATA;

std::vector<std::string> screenKeyCaptions(const Keys& keys)
{
    std::vector<std::string> captions;
    for (const SwimmingScreenKeys::Key& key : keys)
        captions.push_back(key.text.toStdString());
    return captions;
}

std::vector<std::string> screenKeyActions(const Keys& keys)
{
    std::vector<std::string> actions;
    for (const SwimmingScreenKeys::Key& key : keys)
        actions.push_back(key.action.toStdString());
    return actions;
}

struct SoftKeyCase
{
    const char* name;
    uint heatFlags;
    uint selectedLane;
    uint laneFlags;
    bool alt;
    int armedStart;
    bool onlyManual;
    std::vector<std::string> captions;
    std::vector<std::string> actions;
};

// clang-format off
const SoftKeyCase SoftKeyCases[] = {
    {"HeatBeforeTheStart", 0, 0, 0, false, SWEnum::ARMED_START_NOT_ENABLED, false,
     {"Settings", "Races List", "Edit", "Print", "Print Header"},
     {"settings", "racesList", "edit", "print", "printHeader"}},
    {"ArmedStartArmed", 0, 0, 0, false, SWEnum::START_ARMED, false,
     {"Settings", "Races List", "Edit", "Print", "Start armed"},
     {"settings", "racesList", "edit", "print", "toggleArmedStart"}},
    {"ArmedStartNotArmed", Started, 0, 0, false, SWEnum::START_NOT_ARMED, false,
     {"Settings", "Races List", "Edit", "Print", "Start not armed"},
     {"settings", "racesList", "edit", "print", "toggleArmedStart"}},
    {"AltBeforeTheStartNoStartToRecoverOrAnnul", 0, 0, 0, true, SWEnum::ARMED_START_NOT_ENABLED, false,
     {"Configure\nRace", "Configure\nSession", "", "Change Rearm T.", ""},
     {"configureRace", "configureSession", "", "changeRearm", ""}},
    {"AltWhileSwimmingTheSessionStays", Started, 0, 0, true, SWEnum::ARMED_START_NOT_ENABLED, false,
     {"Configure\nRace", "", "Recover Start", "Change Rearm T.", "Annul Race"},
     {"configureRace", "", "recoverStart", "changeRearm", "annulRace"}},
    {"LanePresentBeforeTheStart", 0, 3, Inhabited, false, SWEnum::ARMED_START_NOT_ENABLED, false,
     {"Absent", "Disqualify", "", "Lock", "Edit"},
     {"absentPresent", "disqualify", "", "lock", "edit"}},
    {"LaneAbsentBeforeTheStart", 0, 3, SWEnum::FLAG_LANE_PRESENTE, false, SWEnum::ARMED_START_NOT_ENABLED, false,
     {"Present", "Disqualify", "", "Lock", "Edit"},
     {"absentPresent", "disqualify", "", "lock", "edit"}},
    {"LaneSwimmingPresenceFixedAbandonOffered", Started, 2, Swimming, false, SWEnum::ARMED_START_NOT_ENABLED,
     false, {"", "Disqualify", "Abbandon", "Lock", "Edit"}, {"", "disqualify", "abandon", "lock", "edit"}},
    {"LaneDisqualifiedAndLocked", Started, 2, Swimming | SWEnum::FLAG_LANE_SQUALIFICATO | SWEnum::FLAG_LANE_LOCKED,
     false, SWEnum::ARMED_START_NOT_ENABLED, false,
     {"", "Re-qualify", "Abbandon", "Unlock", "Edit"}, {"", "disqualify", "abandon", "lock", "edit"}},
    {"LaneArrivedNoAbandon", Finished, 2, Arrived, false, SWEnum::ARMED_START_NOT_ENABLED, false,
     {"", "Disqualify", "", "Lock", "Edit"}, {"", "disqualify", "", "lock", "edit"}},
    {"AltOnALaneSwimmingWithPads", Started, 2, Swimming, true, SWEnum::ARMED_START_NOT_ENABLED, false,
     {"Ann. TouchPad", "Ann. Manual", "Assign\nBackup", "", ""},
     {"annulTouchPad", "annulManual", "assignBackup", "", ""}},
    {"AltOnALaneSwimmingManualButtonsOnly", Started, 2, Swimming, true, SWEnum::ARMED_START_NOT_ENABLED, true,
     {"Annul Event", "", "", "", ""}, {"annulTouchPad", "", "", "", ""}},
    {"AltOnALaneNotStartedNothingToAnnul", 0, 2, Inhabited, true, SWEnum::ARMED_START_NOT_ENABLED, false,
     {"", "", "", "", ""}, {"", "", "", "", ""}},
};
// clang-format on

class SwimmingSoftKeys : public ::testing::TestWithParam<SoftKeyCase>
{
};

TEST_P(SwimmingSoftKeys, TheKeysReadAndDoWhatTheHeatAndTheLaneAllow)
{
    const SoftKeyCase& c = GetParam();
    SwimmingScreenKeys::State state;
    state.heatFlags = c.heatFlags;
    state.selectedLane = c.selectedLane;
    state.laneFlags = c.laneFlags;
    state.altPressed = c.alt;
    state.armedStart = c.armedStart;
    state.onlyManual = c.onlyManual;
    const Keys keys = SwimmingScreenKeys::softKeys(state);
    EXPECT_EQ(screenKeyCaptions(keys), c.captions);
    EXPECT_EQ(screenKeyActions(keys), c.actions);
}

std::string softKeyCaseName(const ::testing::TestParamInfo<SoftKeyCase>& caseInfo)
{
    return caseInfo.param.name;
}

INSTANTIATE_TEST_SUITE_P(States, SwimmingSoftKeys, ::testing::ValuesIn(SoftKeyCases), softKeyCaseName);

// A names the list the right-hand panel shows next, round the three; D, the
// session, is gone while the heat runs and back once every lane arrived.
TEST(SwimmingSideKeys, TheFirstNamesTheNextListAndTheSessionWaitsForTheEndOfTheHeat)
{
    SwimmingScreenKeys::State state;
    const std::pair<int, const char*> lists[] = {{SWEnum::MISSING_LIST, "Time\nList"},
                                                 {SWEnum::TIME_LIST, "Time\nSeq."},
                                                 {SWEnum::TIME_SEQUENCE, "Miss\nList"}};
    for (const auto& [mode, caption] : lists) {
        state.rightMenuMode = mode;
        const Keys keys = SwimmingScreenKeys::sideKeys(state);
        EXPECT_EQ(keys.value(0).text.toStdString(), caption);
        EXPECT_EQ(keys.value(0).action, QStringLiteral("nextRightMenu"));
    }
    EXPECT_EQ(SwimmingScreenKeys::nextRightMenuMode(SWEnum::MISSING_LIST), SWEnum::TIME_LIST);
    EXPECT_EQ(SwimmingScreenKeys::nextRightMenuMode(SWEnum::TIME_LIST), SWEnum::TIME_SEQUENCE);
    EXPECT_EQ(SwimmingScreenKeys::nextRightMenuMode(SWEnum::TIME_SEQUENCE), SWEnum::MISSING_LIST);

    state.rightMenuMode = SWEnum::MISSING_LIST;
    const std::vector<std::string> before{"nextRightMenu", "newTrial", "configureRace", "configureSession",
                                          "racesList",     "print"};
    EXPECT_EQ(screenKeyActions(SwimmingScreenKeys::sideKeys(state)), before);
    state.heatFlags = Started;
    EXPECT_EQ(SwimmingScreenKeys::sideKeys(state).value(3).action, QString());
    EXPECT_EQ(screenKeyCaptions(SwimmingScreenKeys::sideKeys(state)),
              (std::vector<std::string>{"Time\nList", "Race\n+ 1", "Conf\nRace", "", "Race\nList", "Print"}));
    state.heatFlags = Finished;
    EXPECT_EQ(screenKeyActions(SwimmingScreenKeys::sideKeys(state)), before);
}

// Two boxes of five: "Other" leads to the second, whose empty keys and
// "Quit" choose nothing.
TEST(SwimmingPrintoutChoice, EachEntryGivesItsPrintoutType)
{
    const auto entries = [](int page) {
        std::vector<std::pair<std::string, int>> list;
        for (const QVariant& entry : SwimmingScreenKeys::printoutChoices(page)) {
            const QVariantMap map = entry.toMap();
            list.emplace_back(map.value(QStringLiteral("text")).toString().toStdString(),
                              map.value(QStringLiteral("printoutType")).toInt());
        }
        return list;
    };
    using Choice = std::pair<std::string, int>;
    EXPECT_EQ(entries(0), (std::vector<Choice>{{"Official", SWEnum::STAMPA_CLASS_UFFICIALE},
                                               {"Heats", SWEnum::STAMPA_CLASS_BATTERIE},
                                               {"All", SWEnum::STAMPA_CLASS_TUTTE},
                                               {"Official+Lap", SWEnum::STAMPA_CLASS_UFF_LAP},
                                               {"Other", SwimmingScreenKeys::OtherPrintouts}}));
    EXPECT_EQ(entries(1), (std::vector<Choice>{{"Copy", SWEnum::STAMPA_COPIA},
                                               {"Manuals", SWEnum::STAMPA_CLASS_MANUALI},
                                               {"", SwimmingScreenKeys::NoPrintout},
                                               {"", SwimmingScreenKeys::NoPrintout},
                                               {"Quit", SwimmingScreenKeys::NoPrintout}}));
}

// The lane cells of the real race's channel map: a pod input whose code is
// the cell's lane, end and kind.
class SwimmingLaneCells : public SwimmingTest
{
protected:
    // The logical code the race gives the channel of the cell; 0 for none.
    uint codeOfCell(const UI::PrgSwimming& program, uint lane, int side, int kind)
    {
        const int channel = program.laneInputChannel(lane, side, kind);
        if (channel < 0)
            return 0;
        EXPECT_GE(channel, int(Qiv3Enum::QPOD0_CODE)) << "lane " << lane;
        return race().getPhysic2Logic(channel);
    }
};

TEST_F(SwimmingLaneCells, EachCellIsThePodInputOfItsLaneEndAndKind)
{
    struct CellCase
    {
        const char* code;
        // The codes within the hundred of the manual and pad cells; 0: none.
        uint manualBase;
        uint padBase;
        bool twoEnds;
    };
    // The manual configuration has one button per lane, on the pad codes:
    // both cells give it.
    const CellCase cases[] = {
        {"SW_MA", 30, 30, false}, {"SW_A1", 10, 30, false}, {"SW_A2", 10, 30, true},
        {"SW_AS", 10, 30, true},  {"SW_M3", 10, 10, false}, {"SW_M6", 10, 10, true},
    };
    constexpr int Manual = SwimmingScreenKeys::ManualInput;
    constexpr int Pad = SwimmingScreenKeys::TouchPadInput;
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.code);
        const UI::PrgSwimming& program = openSwimming(QLatin1String(c.code), true);
        for (uint lane = 1; lane <= 10; ++lane) {
            const uint within = lane % 10;
            EXPECT_EQ(codeOfCell(program, lane, 0, Manual), c.manualBase + (within == 0 ? 10 : within)) << lane;
            EXPECT_EQ(codeOfCell(program, lane, 0, Pad), c.padBase + (within == 0 ? 10 : within)) << lane;
            const uint farManual = c.twoEnds ? 100 + c.manualBase + (within == 0 ? 10 : within) : 0;
            EXPECT_EQ(codeOfCell(program, lane, 1, Manual), farManual) << lane;
        }
        EXPECT_EQ(program.laneInputChannel(0, 0, Manual), -1);
        EXPECT_EQ(program.laneInputChannel(11, 0, Manual), -1);
        EXPECT_EQ(program.laneInputChannel(1, 2, Manual), -1);
    }
}

// With the heat's pads the other way round the left cells are the far
// end's inputs, as the indicators show them.
TEST_F(SwimmingLaneCells, InvertedPadsSwapTheEnds)
{
    UI::PrgSwimming& program = openSwimming(QStringLiteral("SW_A2"), true);
    giveWorker(program);
    program.setIsQuellinInverted(race().currentRun(), true);
    ASSERT_TRUE(program.isCurrentQuellinInverted());
    EXPECT_EQ(codeOfCell(program, 3, 0, SwimmingScreenKeys::TouchPadInput), 133u);
    EXPECT_EQ(codeOfCell(program, 3, 1, SwimmingScreenKeys::TouchPadInput), 33u);
}

// Without a channel map the cells give nothing.
TEST(SwimmingLaneCellRules, AMapWithoutLaneInputsGivesNoChannel)
{
    const QMap<int, int> map{{5, 0}, {7, 65535}, {Qiv3Enum::QPOD0_CODE, 1}};
    EXPECT_EQ(SwimmingScreenKeys::laneInputChannel(map, 1, 0, SwimmingScreenKeys::ManualInput), -1);
    EXPECT_EQ(SwimmingScreenKeys::laneInputChannel({}, 1, 0, SwimmingScreenKeys::TouchPadInput), -1);
}

} // namespace swimming_screenkeys_test
} // namespace Kx::Qiv3::Test

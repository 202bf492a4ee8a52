// The swimming program's configurations on a real race file (race and
// program values, special lengths, the lane inputs of the pods, what a new
// race stores and a recalled one keeps), its race header, the values of each
// heat in the race memory and the run definitions, the heat list, and the
// two race menus driven through a real QML main item.
#include "swimmingfixture.h"

#include "core/corecontext.h"
#include "core/qiv3enum.h"
#include "devices/sema.h"
#include "displayboard/runningdisplayboard.h"
#include "ranking/resultslistmodel.h"
#include "serial/serial.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

namespace Kx::Qiv3::Test {
namespace {

using UI::LaneHeats;
using UI::PrgSwimming;
using UI::SwimmingThread;
using P = Qiv3Enum;

// Logical codes used as values of the maps below. An idle input gets NotAssigned as an entry of
// its own, because the test checks the keys a map holds and nothing else: an input left out of the
// map would not be checked at all.
constexpr int NotAssigned = 65533;
constexpr int Stop = 65535;
constexpr int Start = 0;

// --- The lane inputs of the configurations ---

// The pod inputs' radio codes carry their first 8 inputs, the rest none.
void copyToRadio(std::map<int, int>& map)
{
    // Both sides use blocks of 16 codes per pod: the wired block starts at 16 * (pod + 1), the
    // radio block at 288 + 16 * pod. Pod 0, input 3 takes the value of 19 to 291, and the last
    // code written is 288 + 144 + 11 = 443. Codes 12 to 15 of each radio block are left as they
    // are. Since the copy reads the wired entries, it has to run after they are filled in.
    for (int pod = 0; pod < 10; ++pod) {
        for (int input = 0; input < 12; ++input) {
            const int physical = 16 * (pod + 1) + input;
            // The count() check comes before the read because operator[] would insert a missing
            // key with the value 0, which is Start. A wired input without an entry gives
            // NotAssigned instead.
            map[288 + 16 * pod + input] = input < 8 && map.count(physical) ? map[physical] : NotAssigned;
        }
    }
}

std::map<int, int> unassignedPods()
{
    std::map<int, int> map;
    // Ten blocks of 16 codes, 16 to 175. The builders below start from this map and overwrite the
    // inputs they use, so the unused ones are expected to be unassigned.
    for (int physical = 16; physical < 176; ++physical)
        map[physical] = NotAssigned;
    return map;
}

std::map<int, int> manualChannels()
{
    // The first pod has eight usable inputs, so ten buttons need a second one: codes 31 to 38 sit
    // on 16 to 23, and 39 and 40 on 32 and 33. The copy then repeats them on 288 to 295 and on 304
    // and 305.
    std::map<int, int> map = unassignedPods();
    for (int input = 0; input < 8; ++input)
        map[16 + input] = 31 + input;
    map[32] = 39;
    map[33] = 40;
    copyToRadio(map);
    return map;
}

std::map<int, int> padChannels(bool twoSides)
{
    std::map<int, int> map = unassignedPods();
    // Each pair is 10 + lane and 30 + lane, so 11 and 31 belong to lane 1. Eight lanes fill the 16
    // inputs of two pods; lanes 9 and 10 follow in lastLanes.
    const int firstSide[] = {11, 31, 12, 32, 13, 33, 14, 34, 15, 35, 16, 36, 17, 37, 18, 38};
    for (int input = 0; input < 16; ++input) {
        // Eight inputs per pod, then on to the next block of 16: input 7 is 23 with code 34, input
        // 8 is 32 with code 15, input 15 is 39 with code 38.
        const int physical = 16 * (input / 8 + 1) + input % 8;
        map[physical] = firstSide[input];
        // The second side repeats the first one three pods further on, with 100 added to the code:
        // 16 holds 11, so 64 holds 111.
        if (twoSides)
            map[physical + 48] = firstSide[input] + 100;
    }
    const int lastLanes[] = {19, 39, 20, 40};
    // Lanes 9 and 10 use the first four inputs of the third pod, 48 to 51. Their second side keeps
    // the same distance of 48, which gives 96 to 99.
    for (int input = 0; input < 4; ++input) {
        map[48 + input] = lastLanes[input];
        if (twoSides)
            map[96 + input] = lastLanes[input] + 100;
    }
    copyToRadio(map);
    return map;
}

// Two lanes per pod, three inputs each.
std::map<int, int> tripleChannels(int second, int third, bool twoSides)
{
    // The codes of a lane are 10, second and third, each plus the lane number. With 30 and 50 lane
    // 1 has 11, 31 and 51; with 70 and 90 it has 11, 71 and 91.
    std::map<int, int> map = unassignedPods();
    for (int lane = 1; lane <= 10; ++lane) {
        // Odd lanes start at input 0 of their pod and even lanes at input 4, so input 3 stays free
        // between them. Lane 9 starts at 16 * 5 = 80 and lane 10 at 84.
        const int physical = 16 * ((lane - 1) / 2 + 1) + (lane % 2 == 1 ? 0 : 4);
        const int codes[] = {10 + lane, second + lane, third + lane};
        for (int input = 0; input < 3; ++input) {
            // The second side lies five pods, or 80 codes, further on because one side already
            // fills five pods. The third input of lane 10 is 84 + 80 + 2 = 166 there, and with
            // third = 90 its code is 90 + 10 + 100 = 200.
            map[physical + input] = codes[input];
            if (twoSides)
                map[physical + 80 + input] = codes[input] + 100;
        }
    }
    copyToRadio(map);
    return map;
}

std::map<int, int> manual6Channels()
{
    // tripleChannels() has already made the radio copy, which ends at 299 for the first pod. Code
    // 300 is therefore outside it, and setting Start there replaces no copied value.
    std::map<int, int> map = tripleChannels(70, 90, true);
    // The finish codes of the radio block are covered by the pods' copy;
    // the start code after the block stays.
    map[300] = Start;
    return map;
}

std::map<int, int> rowingChannels()
{
    // The radio codes are written directly here instead of through copyToRadio(), because they are
    // no copy of the wired ones: ten inputs carry the finish code and inputs 10 and 11 the start.
    std::map<int, int> map = unassignedPods();
    const int finishes[] = {Stop, 3, 2, 1};
    // Every step covers two pods, beginning at 16, 48, 80 and 112. The first pair carries Stop and
    // the next ones 3, 2 and 1.
    for (int pair = 0; pair < 4; ++pair) {
        const int first = 16 * (2 * pair + 1);
        for (int input = 0; input < 8; ++input)
            map[first + input] = finishes[pair];
        // The second pod of a pair mixes both kinds. For the first pair 32 and 33 carry Stop,
        // while 34, 35 and 39 are Start; 36 to 38 keep NotAssigned from unassignedPods().
        map[first + 16] = map[first + 17] = finishes[pair];
        map[first + 18] = map[first + 19] = map[first + 23] = Start;
        for (int input = 0; input < 12; ++input)
            map[288 + 16 * pair + input] = input < 10 ? finishes[pair] : Start;
    }
    // The ninth pod and the tenth share the loop: 144 to 151 and 160 to 167 become Start, and the
    // gap from 152 to 159 is set to NotAssigned.
    for (int physical = 144; physical < 160 + 8; ++physical)
        map[physical] = physical < 152 || physical >= 160 ? Start : NotAssigned;
    // This is the first code of the fifth radio block, 288 + 64. The four pairs above end at 347,
    // so it checks that the finish and start codes do not run on into the next block.
    map[352] = NotAssigned;
    return map;
}

std::map<int, int> noNumberChannels()
{
    // Nothing is mapped in this configuration. The second range, 288 to 539, reaches well past
    // 443, where the radio copy of the other maps ends.
    std::map<int, int> map = unassignedPods();
    for (int physical = 288; physical < 540; ++physical)
        map[physical] = NotAssigned;
    return map;
}

std::map<int, int> climbingChannels()
{
    // Two groups of four share the first pod: 16 to 19 hold 1 to 4, and 20 to 23 hold 31 to 34.
    // All eight lie within the inputs that copyToRadio() carries over, so 288 to 295 repeat them.
    std::map<int, int> map = unassignedPods();
    for (int input = 0; input < 4; ++input) {
        map[16 + input] = 1 + input;
        map[20 + input] = 31 + input;
    }
    copyToRadio(map);
    return map;
}

QMap<int, uint> noLengths()
{
    // The ten slots are filled with zeros because whole maps are compared: a QMap without a key is
    // not equal to one that holds the key with the value 0.
    QMap<int, uint> lengths;
    for (int slot = 0; slot < 10; ++slot)
        lengths.insert(slot, 0);
    return lengths;
}

QMap<int, uint> usualLengths()
{
    // insert() replaces the zero already in the slot, so slots 0 to 5 get a length and 6 to 9 stay
    // 0. The printed header relies on this when it gathers the last four as "L.Lap7..10:0m".
    QMap<int, uint> lengths = noLengths();
    const uint usual[] = {50, 100, 200, 400, 800, 1500};
    for (int slot = 0; slot < 6; ++slot)
        lengths.insert(slot, usual[slot]);
    return lengths;
}

// One row per configuration code: what the program, the race and the settings table must hold
// after a new race is opened with it. A row is independent of the others, so a new configuration
// needs one more row and, if its inputs differ, one more map builder.
struct ConfigurationCase
{
    const char* code;
    int configuration;
    // Absent for a code of no configuration: the race keeps its own.
    boost::optional<uint> precision;
    // Size of the last printed digit, in ticks, with the rounding added below it. A tenth is 5000
    // with 2500, half a unit, which rounds up from .5; a hundredth is 500 with 0, which cuts the
    // rest off. Both are compared only when precision is present.
    qint64 unit;
    qint64 rounding;
    qlonglong autoManual;
    qlonglong autoTouchpad;
    qlonglong deltaManual;
    uint pool;
    // False in the rowing row SW_RO alone.
    bool rowingCurrentRun;
    QMap<int, uint> lengths;
    uint sides;
    // Selects two expectations at once, the mode of the results model and that of the right-hand
    // menu. SW_RN is the row that sets it.
    bool timeSequence;
    // Only the physical codes listed here are looked up. An empty map, as in the SW_ZZ row, checks
    // no channel.
    std::map<int, int> channels;
    // What the new race stores of the program's values.
    const char* stored;
};

// clang-format off
const ConfigurationCase ConfigurationCases[] = {
    {"SW_MA", 0, 3u, 5000, 2500, 0, 0, 0,  25,   true,  usualLengths(), 1, false, manualChannels(),
     "AutoManual=0 AutoTouchpad=0 DeltaManual=0 PoolLength=25 TotalSides=1"},
    {"SW_A1", 1, 2u, 500,  0,    5, 5, 3,  25,   true,  noLengths(),    1, false, padChannels(false),
     "AutoManual=5 AutoTouchpad=5 DeltaManual=3 PoolLength=25 TotalSides=1"},
    {"SW_A2", 2, 2u, 500,  0,    5, 5, 3,  25,   true,  noLengths(),    2, false, padChannels(true),
     "AutoManual=5 AutoTouchpad=5 DeltaManual=3 PoolLength=25 TotalSides=2"},
    {"SW_AS", 3, 2u, 500,  0,    5, 5, 3,  25,   true,  noLengths(),    2, false, tripleChannels(30, 50, true),
     "AutoManual=5 AutoTouchpad=5 DeltaManual=3 PoolLength=25 TotalSides=2"},
    {"SW_M3", 4, 3u, 5000, 2500, 0, 0, 20, 25,   true,  usualLengths(), 1, false, tripleChannels(70, 90, false),
     "AutoManual=0 AutoTouchpad=0 DeltaManual=20 PoolLength=25 TotalSides=1"},
    {"SW_M6", 5, 3u, 5000, 2500, 0, 0, 20, 25,   true,  usualLengths(), 2, false, manual6Channels(),
     "AutoManual=0 AutoTouchpad=0 DeltaManual=20 PoolLength=25 TotalSides=2"},
    {"SW_RO", 6, 1u, 50,   0,    0, 0, 0,  500,  false, usualLengths(), 1, false, rowingChannels(),
     "AutoManual=0 AutoTouchpad=0 DeltaManual=0 PoolLength=500 TotalSides=1"},
    {"SW_RN", 7, 2u, 500,  0,    5, 5, 3,  2000, true,  noLengths(),    1, true,  noNumberChannels(),
     "AutoManual=5 AutoTouchpad=5 DeltaManual=3 PoolLength=2000 TotalSides=1"},
    {"SW_CL", 8, 2u, 500,  0,    5, 5, 3,  25,   true,  noLengths(),    1, false, climbingChannels(),
     "AutoManual=5 AutoTouchpad=5 DeltaManual=3 PoolLength=25 TotalSides=1"},
    // A code of no configuration: the defaults of every swimming race only.
    {"SW_ZZ", 0, boost::none, 0, 0, 0, 0, 0, 25,   true,  noLengths(),    1, false, {},
     "AutoManual=0 AutoTouchpad=0 DeltaManual=0 PoolLength=25 TotalSides=1"},
};
// clang-format on

const QStringList StoredProgramKeys{"PoolLength", "TotalSides", "DeltaManual", "AutoManual", "AutoTouchpad"};

class SwimmingConfigurationTest : public SwimmingTest
{
protected:
    // What has to hold after opening with any of the codes, including the one that names no
    // configuration. A configuration that changes one of these values needs it moved into
    // ConfigurationCase.
    void expectRaceDefaults()
    {
        EXPECT_EQ(race().getPhysic2Logic(P::QAUX_LINE), uint(P::QLAP_GENERIC));
        // The whole table is compared, so a second line switched on would fail as well. The extra
        // parentheses are needed because the preprocessor would take the commas inside the braces
        // for separators of macro arguments.
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::StartLines), (QMap<int, bool>{{0, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::LapLines), (QMap<int, bool>{{1, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::StopLines), (QMap<int, bool>{{65535, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::AuxLines), (QMap<int, bool>{{2, true}}));
        for (const char* option :
             {"isTotalTimeOnline", "isSkippedOnline", "isTotalTimeOffline", "isNpNaSqOffline", "isSkippedOffline"})
            EXPECT_FALSE(serial.property(option).toBool()) << option;
        EXPECT_EQ(board().stopPause(), 2u);
        EXPECT_EQ(board().lapPause(), 2u);
        EXPECT_TRUE(board().property("stopAfterFirstArrival").toBool());
        EXPECT_EQ(board().tickDelayTicks(), 13000);
        EXPECT_FALSE(race().isMultibase());
        EXPECT_EQ(race().displayMode(), P::SHOW_MANCHE);
        EXPECT_TRUE(printer.isPrintCrono());
        EXPECT_EQ(race().rankType(), P::COMPETITION);
        EXPECT_EQ(race().tieMode(), P::TIE_ARRIVAL_ORDER);
        EXPECT_EQ(race().rankingSubTypeTime(), P::RANK_SUB_TYPE_RUN);
    }
};

TEST_F(SwimmingConfigurationTest, EveryCodeGivesItsValuesAndChannelsAndANewRaceStoresThem)
{
    // The cases run in one test body, one race after the other, so the trace with the code is what
    // tells which row failed.
    for (const ConfigurationCase& c : ConfigurationCases) {
        SCOPED_TRACE(c.code);
        const PrgSwimming& program = openSwimming(QLatin1String(c.code), true);
        EXPECT_EQ(int(program.configuration()), c.configuration);
        // Without a configuration the race keeps its own precision, so the zeros in the unit and
        // rounding columns of that row are not compared.
        if (c.precision) {
            EXPECT_EQ(race().timePrecision(), *c.precision);
            EXPECT_EQ(race().precisionTicks(), c.unit);
            EXPECT_EQ(race().roundingTicks(), c.rounding);
        }
        EXPECT_EQ(program.autoManual(), c.autoManual);
        EXPECT_EQ(program.autoTouchpad(), c.autoTouchpad);
        EXPECT_EQ(program.deltaManual(), c.deltaManual);
        EXPECT_EQ(program.poolLength(), c.pool);
        EXPECT_FALSE(program.isUsingSpecialLength());
        EXPECT_EQ(program.isAssignRowingEventsOnlyToCurrentRun(), c.rowingCurrentRun);
        EXPECT_EQ(program.specialLengths(), c.lengths);
        EXPECT_EQ(program.totalSides(), c.sides);
        EXPECT_EQ(race().resultsModel()->resultMode(),
                  c.timeSequence ? int(UI::ResultsListModel::MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX)
                                 : int(UI::ResultsListModel::MODE_SWIMMING_TIME_LIST));
        EXPECT_EQ(program.rightMenuMode(), c.timeSequence ? SWEnum::TIME_SEQUENCE : SWEnum::MISSING_LIST);
        // The maps hold plain int while the race answers with an unsigned value, hence the cast.
        // The physical code is added to the message because one row checks well over a hundred of
        // them.
        for (const auto& [physical, logical] : c.channels)
            EXPECT_EQ(race().getPhysic2Logic(physical), uint(logical)) << "physical " << physical;
        expectRaceDefaults();
        const QVector<UI::RunningDisplayboard::AppliedPreset> presets = board().appliedPresets();
        ASSERT_FALSE(presets.isEmpty());
        // The first preset is the same for each code. Climbing applies further ones after it,
        // which the next test reads from the other end of the list.
        EXPECT_EQ(presets.first().functions, QVector<int>{43});
        EXPECT_TRUE(presets.first().isNewRace);
        // The expected text names the settings alphabetically, which is not the order of
        // StoredProgramKeys: the order of the result does not follow the list passed in.
        EXPECT_EQ(storedSettings(StoredProgramKeys), c.stored);
        if (c.precision) {
            EXPECT_EQ(storedSettings({QStringLiteral("TimePrecision")}),
                      QStringLiteral("TimePrecision=%1").arg(*c.precision).toStdString());
        }
    }
}

// Climbing runs two boards and the start light's false-start window.
TEST_F(SwimmingConfigurationTest, ClimbingSetsTwoBoardsAndTheFalseStartWindow)
{
    openSwimming(QStringLiteral("SW_CL"), true);
    const QVector<UI::RunningDisplayboard::AppliedPreset> presets = board().appliedPresets();
    // At least two are required because the first entry is the preset common to the codes and the
    // last one is climbing's own. The check is a lower bound, so presets applied in between do not
    // disturb it.
    ASSERT_GE(presets.size(), 2);
    EXPECT_EQ(presets.last().functions, (QVector<int>{22, 22}));
    EXPECT_EQ(light().setTimeFalseStart(), 1000);
    EXPECT_EQ(light().legalTimeFalseStart(), 100);
    EXPECT_EQ(light().logicalChannelFalseStart(), 1u);
    EXPECT_EQ(light().logicalChannelBlueFalseStart(), 2u);
}

TEST_F(SwimmingConfigurationTest, ARecalledRaceKeepsItsStoredValuesOverThePreset)
{
    openSwimming(QStringLiteral("SW_A2"), true);
    // The race is closed before its rows are changed and opened again afterwards, so the second
    // opening has to take the values from the table.
    closeRace();
    // Each value differs from what SW_A2 sets by itself: 33 against 25, 7 against 3, 1 against 2
    // for the precision and 1 against 2 for the sides. If the preset won over the stored row, the
    // comparison would show it.
    for (const auto& [key, value] : std::map<QString, QString>{
             {"PoolLength", "33"}, {"DeltaManual", "7"}, {"TimePrecision", "1"}, {"TotalSides", "1"}})
        exec(QStringLiteral("UPDATE Settings SET DataValue = ? WHERE idRace = ? AND ParameterName = ?"),
             {value, m_entity->idRace(), key});
    const PrgSwimming& program = openSwimming(QStringLiteral("SW_A2"), false);
    EXPECT_EQ(int(program.configuration()), 2);
    EXPECT_EQ(program.poolLength(), 33u);
    EXPECT_EQ(program.deltaManual(), 7);
    EXPECT_EQ(program.totalSides(), 1u);
    EXPECT_EQ(race().timePrecision(), 1u);
    // What was not changed keeps the preset's value.
    EXPECT_EQ(program.autoManual(), 5);
    // Recalling still applies a board preset, but it is marked as not belonging to a new race. It
    // is the last entry that counts, since the opening before may have left its own.
    EXPECT_FALSE(board().appliedPresets().last().isNewRace);
}

// A preset chosen in the settings overwrites the values at once.
TEST_F(SwimmingConfigurationTest, APresetInvokedLaterOverwritesTheValuesAndTheChannels)
{
    // SW_MA is the starting point because it differs from the target in what is checked: one side,
    // a delta of 0, and code 31 on input 16.
    PrgSwimming& program = openSwimming(QStringLiteral("SW_MA"), true);
    QSignalSpy configuration(&program, &PrgSwimming::configurationChanged);
    QSignalSpy sides(&program, &PrgSwimming::isTwoSidesChanged);
    // The preset is called by its name through the meta-object system. invokeMethod() returns
    // false when no such invokable exists, so a renamed method stops the test here.
    ASSERT_TRUE(QMetaObject::invokeMethod(&program, "config3Manual2Side"));
    EXPECT_EQ(program.configuration(), SWEnum::CONFIGURAZIONE_3_MANUALI_2_LATI);
    EXPECT_GE(configuration.count(), 1);
    EXPECT_GE(sides.count(), 1);
    EXPECT_EQ(program.deltaManual(), 20);
    EXPECT_TRUE(program.isTwoSides());
    // Lane 10's third manual button on the second side.
    EXPECT_EQ(race().getPhysic2Logic(166), 200u);
    // Input 16 held 31 under the manual layout. Now it is the first input of lane 1, 10 + 1, which
    // shows that the old channels were replaced and not merely added to.
    EXPECT_EQ(race().getPhysic2Logic(16), 11u);
}

// --- The race header ---

TEST_F(SwimmingConfigurationTest, TheRaceHeaderReachesThePrinterExactly)
{
    struct HeaderCase
    {
        const char* code;
        bool printConfiguration;
        bool specialLengths;
        std::vector<std::string> printed;
        // True in a single row, because three conditions must meet: the configuration is printed,
        // special lengths are on and the pool is a manual one. The other rows each lack at least
        // one of them.
        bool printsLengths;
    };
    // The texts follow the precision and rounding of the configuration: tenths rounded up for the
    // manual codes, hundredths cut off for the automatic ones.
    const std::vector<std::string> manualLines{"1/2:Net times accuracy:\r\n", "1/2:1/10s\r\n",
                                               "1/2:Round up >=.5\r\n"};
    const std::vector<std::string> automaticLines{"1/2:Net times accuracy:\r\n", "1/2:1/100s\r\n",
                                                  "1/2:Cut off approximation\r\n"};
    // Puts the title line in front of the accuracy lines, as the header prints it. Without the
    // configuration printout the title is the whole header, so those rows are written out by hand.
    const auto with = [](const char* title, const std::vector<std::string>& lines) {
        std::vector<std::string> all{std::string("0/0:") + title + "\r\n"};
        all.insert(all.end(), lines.begin(), lines.end());
        return all;
    };
    const HeaderCase cases[] = {
        {"SW_MA", true, false, with("Manual", manualLines), false},
        {"SW_A1", true, false, with("Automatic 1 side", automaticLines), false},
        {"SW_M3", true, true, with("3 Manual 1 side", manualLines), true},
        // Special lengths are a manual pool's only.
        {"SW_A1", true, true, with("Automatic 1 side", automaticLines), false},
        {"SW_MA", false, false, {"0/0:Manual\r\n"}, false},
        {"SW_M3", false, true, {"0/0:3 Manual 1 side\r\n"}, false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.printConfiguration ? " configuration" : "") +
                     (c.specialLengths ? " special lengths" : ""));
        PrgSwimming& program = openSwimming(QLatin1String(c.code));
        // Both switches are set after opening, since a newly opened race starts without special
        // lengths.
        printer.setIsPrintConfiguration(c.printConfiguration);
        program.setIsUsingSpecialLength(c.specialLengths);
        // Drops what was printed while the race opened, so that the pieces read next come from the
        // header alone.
        paper.clear();
        program.printRaceHeader(true);
        const std::vector<std::string> header = printedPieces();
        // With the configuration printout the main lines follow, then the
        // special lengths of a manual pool.
        std::vector<std::string> expected = c.printed;
        // The main lines are taken from the printer itself rather than written out here. The
        // header was already copied into its own variable, so clearing the paper again loses
        // nothing.
        if (c.printConfiguration) {
            paper.clear();
            printer.printMainLines();
            const std::vector<std::string> mainLines = printedPieces();
            expected.insert(expected.end(), mainLines.begin(), mainLines.end());
        }
        if (c.printsLengths) {
            // The literal lines below depend on these lengths, so a different table stops the test
            // here instead of showing up as a long difference in the printout.
            ASSERT_EQ(program.specialLengths(), usualLengths());
            for (const char* line : {"1/2:Special length\r\n", "1/2:L.Lap1:50m\r\n", "1/2:L.Lap2:100m\r\n",
                                     "1/2:L.Lap3:200m\r\n", "1/2:L.Lap4:400m\r\n", "1/2:L.Lap5:800m\r\n",
                                     "1/2:L.Lap6:1500m\r\n", "1/2:L.Lap7..10:0m\r\n", "0/0:\r", "0/0:\n"})
                expected.push_back(line);
        }
        EXPECT_EQ(header, expected);
        // Each case opens a race of its own; without this the next one would open over a race
        // still in use.
        closeRace();
    }
}

TEST_F(SwimmingConfigurationTest, ANewRaceAsksForItsSessionsAgain)
{
    PrgSwimming& program = openSwimming(QStringLiteral("SW_MA"), true);
    EXPECT_FALSE(program.isSessionConfigured());
}

// --- The values of each heat ---

class SwimmingHeatValuesTest : public SwimmingTest
{
protected:
    // The value comes back as text, so numbers are compared as strings. QString::arg() fills the
    // lowest marker left, so an expression must not bring a %1 of its own: a caller that needs one
    // fills it in before the call. Asking for count(*) gives "0" when the heat has no row.
    std::string column(uint run, const QString& expression)
    {
        return sqlite3(QStringLiteral("SELECT %1 FROM RunDefinitions WHERE Run = %2 AND idRace = '%3'")
                           .arg(expression)
                           .arg(run)
                           .arg(m_entity->idRace().toString()));
    }
    // Waits until the background store wrote what the case expects.
    bool stored(uint run, const QString& expression, const std::string& expected)
    {
        // Polls, because a setter returns before its row is written; a single read right after it
        // could still see the old state.
        return waitFor([&] { return column(run, expression) == expected; });
    }
};

TEST_F(SwimmingHeatValuesTest, EachSetterWritesTheHeatAndItsRunDefinition)
{
    // A setter, the getter that must give the value back, and the SQL expression under which it is
    // stored. The getters differ in type and are brought to qlonglong so that one table can hold
    // them. Some values have a column of their own, others live as keys in the JSON of Extra.
    struct SetterCase
    {
        const char* name;
        std::function<void(PrgSwimming&, uint)> set;
        std::function<qlonglong(PrgSwimming&, uint)> get;
        qlonglong value;
        const char* expression;
        std::string stored;
    };
    const SetterCase cases[] = {
        {"event", [](PrgSwimming& p, uint r) { p.setEvent(r, 5); }, [](PrgSwimming& p, uint r) { return p.getEvent(r); },
         5, "EventName", "5"},
        {"heat", [](PrgSwimming& p, uint r) { p.setHeat(r, 4); }, [](PrgSwimming& p, uint r) { return qlonglong(p.getHeat(r)); },
         4, "Heat", "4"},
        {"sex", [](PrgSwimming& p, uint r) { p.setSex(r, 2); }, [](PrgSwimming& p, uint r) { return p.getSex(r); }, 2,
         "Sex", "2"},
        {"style", [](PrgSwimming& p, uint r) { p.setStyle(r, 12); }, [](PrgSwimming& p, uint r) { return p.getStyle(r); },
         12, "Style", "12"},
        {"step rule", [](PrgSwimming& p, uint r) { p.setStepHeat(r, 1); },
         [](PrgSwimming& p, uint r) { return p.getStepHeat(r); }, 1, "json_extract(Extra, '$.StepHeat')", "1"},
        {"pods swapped", [](PrgSwimming& p, uint r) { p.setIsQuellinInverted(r, true); },
         [](PrgSwimming& p, uint r) { return qlonglong(p.getIsQuellinInverted(r)); }, 1,
         "json_extract(Extra, '$.IsQuellinInverted')", "1"},
        {"length", [](PrgSwimming& p, uint r) { p.setLength(r, 125); },
         [](PrgSwimming& p, uint r) { return qlonglong(p.getLength(r)); }, 125, "RaceLength", "125"},
    };
    PrgSwimming& program = openSwimming();
    // The heats live in the worker. Without one the setters store nothing, as a later test shows.
    giveWorker(program);
    // Each case takes a heat of its own, from 10 upwards, so each setter has to create the row
    // itself and cannot lean on one left by the case before.
    uint run = 10;
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(program, run);
        EXPECT_EQ(c.get(program, run), c.value);
        EXPECT_TRUE(stored(run, QLatin1String(c.expression), c.stored)) << column(run, QLatin1String(c.expression));
        // The value and the count together show that the setter made exactly one row for the heat.
        EXPECT_EQ(column(run, QStringLiteral("count(*)")), "1");
        ++run;
    }
}

TEST_F(SwimmingHeatValuesTest, TheFirstSetterMakesTheRowWithTheHeatsEarlierValues)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    // Fills the heat in the worker's memory only. The assertion after it confirms that this alone
    // creates no row, so what is stored later was put there by setStyle().
    worker.editHeat(4, [](LaneHeats::SwimmingHeat& heat) {
        heat.heat = 7;
        heat.sex = 2;
        heat.event = 3;
        heat.length = 100;
        heat.rearmTime = 15;
        heat.stepHeat = 1;
        heat.isQuellinInverted = true;
        heat.flags = SWEnum::FLAG_RACE_PRINTED;
    });
    ASSERT_EQ(column(4, QStringLiteral("count(*)")), "0");
    program.setStyle(4, 5);
    // Joins the fields into one text so that the row is compared in one go. In SQL a NULL makes
    // the whole concatenation NULL, so a missing JSON key fails the comparison too.
    const QString all = QStringLiteral(
        "Heat || ',' || RaceLength || ',' || EventName || ',' || Sex || ',' || Style || ',' || "
        "json_extract(Extra, '$.RearmTime') || ',' || json_extract(Extra, '$.StepHeat') || ',' || "
        "json_extract(Extra, '$.IsQuellinInverted') || ',' || json_extract(Extra, '$.IsRunPrinted') || ',' || "
        "json_extract(Extra, '$.IsRaceFinishAll') || ',' || length(idRunDefinition) || ',' || "
        "(idRace = '%1')")
                            .arg(m_entity->idRace().toString());
    // In order: heat 7, length 100, event 3, sex 2, the style 5 just set, hold-off 15, step rule
    // 1, pods swapped 1, printed 1 from the heat's flag, finish-all 0, an id of 36 characters (a
    // UUID without braces) and 1 for the matching race.
    EXPECT_TRUE(stored(4, all, "7,100,3,2,5,15,1,1,1,0,36,1")) << column(4, all);
    // A heat never touched before gets the usual hold-off, not none.
    program.setStyle(8, 1);
    EXPECT_EQ(program.getRearmTime(8), 10);
    EXPECT_TRUE(stored(8, QStringLiteral("json_extract(Extra, '$.RearmTime')"), "10"))
        << column(8, QStringLiteral("json_extract(Extra, '$.RearmTime')"));
}

TEST_F(SwimmingHeatValuesTest, TheRearmTimeGoesToTheLaterHeatsAndTheirStoredRowsOnly)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    // Heats 4 and 6 get rows on either side of heat 5, which gets none. The wait makes sure that
    // row 6 already holds 10, so the 20 read later is a change to an existing row.
    program.ensureRunDefinition(4);
    program.ensureRunDefinition(6);
    ASSERT_TRUE(stored(6, QStringLiteral("json_extract(Extra, '$.RearmTime')"), "10"));
    program.setRearmTime(5, 20);
    EXPECT_EQ(program.getRearmTime(4), 10);
    EXPECT_EQ(program.getRearmTime(5), 20);
    // 999 is the highest heat these tests address; reading it shows that the value runs to the end
    // and not just to the next heat.
    EXPECT_EQ(program.getRearmTime(999), 20);
    EXPECT_TRUE(stored(6, QStringLiteral("json_extract(Extra, '$.RearmTime')"), "20"));
    // No wait is needed here: the row of heat 6 has already received its new value, and heat 4
    // must still have the old one.
    EXPECT_EQ(column(4, QStringLiteral("json_extract(Extra, '$.RearmTime')")), "10");
    // The one row is that of heat 6. Heat 5 itself and the others up to 999 take the new time in
    // memory without a row being made for them.
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT count(*) FROM RunDefinitions WHERE Run BETWEEN 5 AND 999")), "1");
    // The time reaches 995 heats, 5 to 999, yet the timer is restarted once for the call and not
    // once per heat.
    EXPECT_EQ(worker.rearmTimerRestarts(), 1);
}

TEST_F(SwimmingHeatValuesTest, LengthsAndLapsConvertBothWays)
{
    struct LengthCase
    {
        const char* name;
        const char* code;
        uint pool;
        uint sides;
        std::function<void(PrgSwimming&, uint)> set;
        uint laps;
        uint length;
    };
    // With one side a lap is there and back, twice the pool: 4 * 50 = 200 m. With two sides each
    // length counts: 3 * 50 = 150 m. In rowing a lap is the course of 500 m. Going from metres to
    // laps rounds up, 125 / 50 = 2.5 to 3, while the length keeps the 125 that was set.
    const LengthCase cases[] = {
        {"four laps of a 25 m pool, one side", "SW_MA", 25, 1, [](PrgSwimming& p, uint r) { p.setTotalLaps(r, 4); }, 4, 200},
        {"125 m in a 25 m pool, one side", "SW_MA", 25, 1, [](PrgSwimming& p, uint r) { p.setLength(r, 125); }, 3, 125},
        {"three laps of a 50 m pool, two sides", "SW_MA", 50, 2, [](PrgSwimming& p, uint r) { p.setTotalLaps(r, 3); }, 3, 150},
        {"120 m in a 50 m pool, two sides", "SW_MA", 50, 2, [](PrgSwimming& p, uint r) { p.setLength(r, 120); }, 3, 120},
        {"rowing: a lap is the course", "SW_RO", 500, 1, [](PrgSwimming& p, uint r) { p.setTotalLaps(r, 3); }, 3, 1500},
        {"rowing: 1000 m", "SW_RO", 500, 1, [](PrgSwimming& p, uint r) { p.setLength(r, 1000); }, 2, 1000},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrgSwimming& program = openSwimming(QLatin1String(c.code));
        giveWorker(program);
        // Set after opening, because the configuration brings its own pool and sides. The spy is
        // made after them, so it counts the signals of the setter under test only.
        program.setPoolLength(c.pool);
        program.setTotalSides(c.sides);
        QSignalSpy length(&program, &PrgSwimming::totalLengthChanged);
        c.set(program, 3);
        EXPECT_EQ(program.getTotalLaps(3), c.laps);
        EXPECT_EQ(program.getLength(3), c.length);
        // A setter changes the laps and the length together but announces the length once.
        EXPECT_EQ(length.count(), 1);
        EXPECT_TRUE(stored(3, QStringLiteral("RaceLength"), std::to_string(c.length))) << column(3, "RaceLength");
        closeRace();
    }
}

TEST_F(SwimmingHeatValuesTest, AHeatWithoutLengthTakesTheLengthOfItsLaps)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    program.setPoolLength(50);
    program.setTotalSides(2);
    // Laps without a length: two laps in a 50 m pool with two sides make 100 m.
    worker.editHeat(7, [](LaneHeats::SwimmingHeat& heat) {
        heat.length = 0;
        heat.totalLaps = 2;
    });
    // Reading is what triggers the calculation here. The getter also puts the result into the heat
    // and its stored row, so this call has to come before the two checks below.
    EXPECT_EQ(program.getLength(7), 100u);
    EXPECT_TRUE(stored(7, QStringLiteral("RaceLength"), "100")) << column(7, "RaceLength");
    EXPECT_EQ(worker.swimmingHeat(7).length, 100u);
}

TEST_F(SwimmingHeatValuesTest, WithoutAWorkerTheGettersGiveZeroAndNothingIsMade)
{
    // giveWorker() is left out, so there is no heat to read or change: the getters answer 0 or
    // false and the setters have no effect.
    PrgSwimming& program = openSwimming();
    EXPECT_EQ(program.getLength(2), 0u);
    EXPECT_EQ(program.getTotalLaps(2), 0u);
    EXPECT_EQ(program.getRearmTime(2), 0);
    EXPECT_EQ(program.getHeat(2), 0u);
    EXPECT_FALSE(program.getIsQuellinInverted(2));
    program.setEvent(2, 3);
    program.setRearmTime(2, 9);
    // A row stored by mistake would be written in the background.
    QThread::msleep(300);
    EXPECT_EQ(column(2, QStringLiteral("count(*)")), "0");
}

TEST_F(SwimmingHeatValuesTest, TheWorkersHeatOperationsAreHandedOn)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    // The lap number can be read back at once and is not among the recorded requests, which is why
    // two are expected after three calls.
    program.changeLapNumber(6, 8);
    EXPECT_EQ(program.getTotalLaps(6), 8u);
    program.initializeRaceConfig(5, 4);
    program.setTrial(9, true, false);
    const QVector<SwimmingThread::HeatRequest> requests = worker.heatRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].operation, QStringLiteral("initHeat"));
    EXPECT_EQ(requests[0].newRun, 5u);
    EXPECT_EQ(requests[0].oldRun, 4u);
    EXPECT_EQ(requests[0].mode, 2);
    EXPECT_EQ(requests[1].operation, QStringLiteral("setTrial"));
    EXPECT_EQ(requests[1].newRun, 9u);
    EXPECT_TRUE(requests[1].showRaceConfigMenu);
    EXPECT_FALSE(requests[1].forceDisplay);

    // A long race keeps only the latest requests.
    for (uint run = 1; run <= 200; ++run)
        program.setTrial(run, false, false);
    // The list drops its oldest entries. Of 200 trials the last N stay, so the first one kept is
    // 200 - N + 1; the two requests from above are gone as well.
    const QVector<SwimmingThread::HeatRequest> latest = worker.heatRequests();
    ASSERT_EQ(latest.size(), SwimmingThread::KeptRequests);
    EXPECT_EQ(latest.last().newRun, 200u);
    EXPECT_EQ(latest.first().newRun, uint(200 - SwimmingThread::KeptRequests + 1));
}

// --- The heat list ---

TEST_F(SwimmingHeatValuesTest, TheHeatListHoldsTheConfiguredHeatsWithTheirTexts)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    // Heat 5 is filled before heat 2, yet the list must come in order of the heat number. Heat 3
    // has been started and has a lap but lacks FLAG_RACE_SET, and that flag decides whether a heat
    // is listed.
    worker.editHeat(5, [](LaneHeats::SwimmingHeat& heat) {
        heat.flags = SWEnum::FLAG_RACE_SET | SWEnum::FLAG_RACE_PRINTED;
        heat.length = 100;
        heat.heat = 3;
        heat.event = SWEnum::EVENT_FINALI;
        heat.sex = SWEnum::SEX_FEMMINE;
        heat.style = SWEnum::STYLE_DORSO;
    });
    worker.editHeat(2, [](LaneHeats::SwimmingHeat& heat) {
        heat.flags = SWEnum::FLAG_RACE_SET;
        heat.length = 50;
    });
    // A heat with events that was never configured is not offered.
    worker.editHeat(3, [](LaneHeats::SwimmingHeat& heat) {
        heat.flags = SWEnum::FLAG_RACE_STARTED;
        heat.lanes[0].laps = {2, 1};
    });
    // Heat 2 shows how unset values appear: its number is 1, and event, sex and style are empty
    // texts. The flags are passed on as they are, without being translated.
    const QVariantList expected{
        QVariantMap{{"Trial", 2u}, {"Length", 50u}, {"Flag", uint(SWEnum::FLAG_RACE_SET)}, {"Heat", 1},
                    {"Event", QString()}, {"Sex", QString()}, {"Style", QString()}},
        QVariantMap{{"Trial", 5u}, {"Length", 100u}, {"Flag", uint(SWEnum::FLAG_RACE_SET | SWEnum::FLAG_RACE_PRINTED)},
                    {"Heat", 3}, {"Event", "Finals"}, {"Sex", "W"}, {"Style", "Backstroke"}},
    };
    EXPECT_EQ(program.getRacesList(), expected);
}

// --- The race menus ---

// The main item of the main window as far as the menus use it: it pushes a
// page per request (none while givesPage is off) and announces the
// application's closing.
const char* const MainItemDocument = R"(
import QtQuick 2.15
Item {
    objectName: "mainItem"
    property bool givesPage: true
    property var lastPage: null
    property string lastPath: ""
    property string lastMenuTitle: ""
    property int pushes: 0
    signal isClosingChanged()
    Component {
        id: pageComponent
        Item { signal popping() }
    }
    function pushMenu(formPath, formTitle, menuTitle) {
        lastPath = formPath
        lastMenuTitle = menuTitle
        pushes = pushes + 1
        if (!givesPage)
            return null
        lastPage = pageComponent.createObject(null)
        return lastPage
    }
}
)";

// Gives the menus a main item to push their page onto and a closing state the tests control. A
// menu call returns only once its page is left or the application closes, so a test arranges what
// happens on the page before it makes the call.
class SwimmingMenuTest : public SwimmingTest
{
protected:
    void SetUp() override
    {
        SwimmingTest::SetUp();
        QQmlComponent component(&m_engine);
        component.setData(MainItemDocument, QUrl());
        m_mainItem.reset(component.create());
        ASSERT_TRUE(m_mainItem) << component.errorString().toStdString();
        UI::CoreContext::setMainWindow(m_mainItem.get());
        // Works on a copy of the installed hooks and replaces two of them; the others keep their
        // behaviour. The closing state is read through m_closing and its change is announced by
        // the main item's signal.
        auto frame = std::make_shared<UI::ProgramFrameHooks>(*UI::programFrameHooks());
        frame->isClosing = [this] { return m_closing.load(); };
        frame->closingNotifier = [this]() -> QObject* { return m_mainItem.get(); };
        UI::setProgramFrameHooks(frame);
    }

    void TearDown() override
    {
        // The core gets rid of its pointer first and the item is destroyed last, so nothing
        // closing down in the base class can reach an item that no longer exists.
        UI::CoreContext::setMainWindow(nullptr);
        SwimmingTest::TearDown();
        m_mainItem.reset();
    }

    // Gives null as long as no page has been pushed, and again after a test has reset the
    // property.
    QObject* lastPage() const { return m_mainItem->property("lastPage").value<QObject*>(); }

    // What the operator does on the page once it is shown: act, then leave
    // the page, or let the application start closing.
    void onPageShown(std::function<void()> act, bool closeApplication = false)
    {
        // A timer of zero runs on the next turn of the event loop. That turn comes from inside the
        // menu call, after the page has been pushed, so this function has to be called before the
        // menu and on the same thread.
        QTimer::singleShot(0, m_mainItem.get(), [this, act, closeApplication] {
            if (act)
                act();
            // The flag is set before the signal because a receiver asks the hook whether the
            // application is closing. In this branch the page is not popped: the closing alone has
            // to end the wait.
            if (closeApplication) {
                m_closing.store(true);
                QMetaObject::invokeMethod(m_mainItem.get(), "isClosingChanged");
            } else if (QObject* page = lastPage()) {
                QMetaObject::invokeMethod(page, "popping");
            }
        });
    }

    // The call run on a thread of its own while this one serves the main
    // item; the page is left once, as soon as it is pushed: the page and
    // the wait for its end are made in the same turn of this thread.
    void runOnWorkerThread(std::function<void()> call)
    {
        // Taken before the thread starts, so a push made right away still counts as new.
        const int pushesBefore = pushes();
        QThread* thread = QThread::create(std::move(call));
        thread->start();
        bool left = false;
        // Waiting here also serves the events of this thread, which the worker thread needs: the
        // main item belongs to this thread and its page is pushed here.
        EXPECT_TRUE(waitFor([&] {
            if (!left && pushes() > pushesBefore) {
                if (QObject* page = lastPage())
                    QMetaObject::invokeMethod(page, "popping");
                left = true;
            }
            return thread->isFinished();
        }));
        // A thread still waiting for the page is let go by a closing.
        if (!thread->isFinished()) {
            m_closing.store(true);
            QMetaObject::invokeMethod(m_mainItem.get(), "isClosingChanged");
        }
        // A QThread must not be destroyed while it runs, so the wait comes before the delete even
        // when the polling above ended without success.
        thread->wait();
        delete thread;
    }

    int pushes() const { return m_mainItem->property("pushes").toInt(); }

    static void enableLanes(PrgSwimming& program, std::initializer_list<uint> lanes)
    {
        for (uint lane : lanes)
            program.enableDisableLane(lane, true);
    }

    static bool deletedLater(const QPointer<QObject>& page)
    {
        // Carries out the pending deleteLater() calls at once, as no event loop is running here to
        // do it. The QPointer turns null when its object is destroyed, and that shows the menu
        // gave its page up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page.isNull();
    }

    // Declared before the main item because members are destroyed in reverse order: an item must
    // not outlive the engine that made it.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_mainItem;
    // Atomic because a menu running on a worker thread may ask the hook while the test thread sets
    // the flag.
    std::atomic<bool> m_closing{false};
};

constexpr uint InUse = SWEnum::FLAG_LANE_PRESENTE;
constexpr uint Changed = SWEnum::FLAG_LANE_VARIATA;

TEST_F(SwimmingMenuTest, TheSessionMenuPrintsTheLanesNotInUseAndCopiesTheSessionIntoTheHeats)
{
    for (const bool initialize : {false, true}) {
        SCOPED_TRACE(initialize ? "initialize" : "keep the heats' own flags");
        PrgSwimming& program = openSwimming();
        SwimmingThread& worker = giveWorker(program);
        // Lane 6 of heat 7 has a flag of its own before the menu opens. It is what tells the two
        // rounds apart: initialize clears it, the other mode keeps it.
        worker.editHeat(7, [](LaneHeats::SwimmingHeat& heat) { heat.lanes[5].flags = SWEnum::FLAG_LANE_ABITATA; });
        paper.clear();
        QSignalSpy lanes(&program, &PrgSwimming::totalLanesChanged);
        // Lanes 1, 2, 4 and 6 are switched on, so the printout must list 3, 5, 7, 8, 9 and 10.
        onPageShown([&] { enableLanes(program, {1, 2, 4, 6}); });
        program.createSessionMenu(initialize);
        EXPECT_EQ(m_mainItem->property("lastPath").toString(), QStringLiteral("prgs/PrgSwimming/SessionConfigSwimming.qml"));
        EXPECT_EQ(m_mainItem->property("lastMenuTitle").toString(), QStringLiteral("Session configuration"));
        EXPECT_EQ(printedPieces(),
                  (std::vector<std::string>{"1/2:Lanes not in use:\r\n", "1/2:3", "1/2:-", "1/2:5", "1/2:-", "1/2:7",
                                            "1/2:-", "1/2:8", "1/2:-", "1/2:9", "1/2:-", "1/2:10", "1/2:\r\n"}));
        // The highest lane in use, not the number of lanes switched on, which is four.
        EXPECT_EQ(program.totalLanes(), 6u);
        EXPECT_EQ(lanes.count(), 1);
        // Samples the first heat, the one with its own flag and the last one. Lane 1 gets the use
        // and the change mark; lane 3, not in use, gets the change mark alone.
        for (const uint run : {1u, 7u, 999u}) {
            const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(run);
            EXPECT_EQ(heat.lanes[0].flags, InUse | Changed) << run;
            EXPECT_EQ(heat.lanes[0].flags2, InUse | Changed) << run;
            EXPECT_EQ(heat.lanes[2].flags, Changed) << run;
        }
        // Without initialize a heat keeps its own flags beside the lane's use.
        EXPECT_EQ(worker.swimmingHeat(7).lanes[5].flags,
                  initialize ? InUse | Changed : SWEnum::FLAG_LANE_ABITATA | InUse | Changed);
        EXPECT_TRUE(deletedLater(lastPage()));
        closeRace();
    }
}

TEST_F(SwimmingMenuTest, TheSessionMenuLeftWithoutAChangePrintsNothingAndLeavesTheHeats)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    paper.clear();
    // An empty action means that the page is just left again.
    onPageShown({});
    program.createSessionMenu(true);
    EXPECT_TRUE(printedPieces().empty());
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].flags, 0u);
    // Ten is the number before the menu; it stays because no lane was switched.
    EXPECT_EQ(program.totalLanes(), 10u);
    EXPECT_TRUE(deletedLater(lastPage()));
}

TEST_F(SwimmingMenuTest, TheMenusChangeNothingWhenTheApplicationStartsClosing)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    paper.clear();
    // Lanes are switched on the page before the closing starts, so there is a change that would be
    // copied and printed if the page were left normally.
    onPageShown([&] { enableLanes(program, {1, 2}); }, true);
    program.createSessionMenu(true);
    EXPECT_TRUE(printedPieces().empty());
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].flags, 0u);
    EXPECT_TRUE(deletedLater(lastPage()));

    // The closing is taken back and the worker let run, so that the pause found at the end can
    // only come from the race menu.
    m_closing.store(false);
    worker.resumeAfterEdit();
    const int commandsBefore = board().sentCommands().size();
    onPageShown({}, true);
    program.createRaceConfigMenu(false, true);
    EXPECT_EQ(worker.swimmingHeat(race().currentRun()).flags & SWEnum::FLAG_RACE_SET, 0u);
    EXPECT_EQ(board().sentCommands().size(), commandsBefore);
    EXPECT_TRUE(worker.printedHeaders().isEmpty());
    // The close stops the worker: it is not let run again.
    EXPECT_TRUE(worker.isPaused());
    EXPECT_TRUE(deletedLater(lastPage()));
}

TEST_F(SwimmingMenuTest, TheRaceMenuNormalisesTheBibsAndAnnouncesAHeatConfiguredTheFirstTime)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    worker.resumeAfterEdit();
    // One port has to have the PC online output switched on, or no record would be sent; the test
    // after this one covers that side.
    UI::SerialOutput::PortTables ports = serial.portTables();
    ports.pcOnlineOn.insert(SerialEnum::SER_USB, true);
    serial.setPortTables(ports);
    const uint run = race().currentRun();
    // Four starting points: lane 1 is in use with a bib, lane 2 is occupied but given no bib here,
    // lane 3 has bib 44 but is not in use, and lane 4 already carries 30004.
    worker.editHeat(run, [](LaneHeats::SwimmingHeat& heat) {
        heat.lanes[0] = {};
        heat.lanes[0].bibNumber = 12;
        heat.lanes[0].flags = heat.lanes[0].flags2 = InUse | SWEnum::FLAG_LANE_ABITATA;
        heat.lanes[1].flags = heat.lanes[1].flags2 = InUse | SWEnum::FLAG_LANE_ABITATA;
        heat.lanes[2].bibNumber = 44;
        heat.lanes[2].flags = heat.lanes[2].flags2 = SWEnum::FLAG_LANE_ABITATA;
        heat.lanes[3].bibNumber = 30004;
        heat.lanes[3].flags = InUse;
    });
    const int commandsBefore = board().sentCommands().size();
    const int recordsBefore = serial.sentRecords().size();
    QSignalSpy refresh(&program, &PrgSwimming::uiStatusRefresh);
    QSignalSpy time(&program, &PrgSwimming::timeChanged);
    bool pausedWhileShown = false;
    // The state is read from within the page's own turn; after the call the worker is already
    // running again and the pause could no longer be seen.
    onPageShown([&] { pausedWhileShown = worker.isPaused(); });
    program.createRaceConfigMenu(true, true);
    EXPECT_TRUE(pausedWhileShown);
    EXPECT_FALSE(worker.isPaused());
    EXPECT_EQ(m_mainItem->property("lastPath").toString(), QStringLiteral("prgs/PrgSwimming/RaceConfigSwimming.qml"));

    // A lane without a swimmer gets 30000 plus its number, so lane 2 becomes 30002 and lane 10
    // becomes 30010. Lane 2 loses its occupied flag but stays in use; lane 3 loses its bib too, as
    // it is not in use. Lane 1 is left as it was.
    const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(run);
    EXPECT_EQ(heat.lanes[0].bibNumber, 12u);
    EXPECT_EQ(heat.lanes[0].flags, InUse | SWEnum::FLAG_LANE_ABITATA);
    EXPECT_EQ(heat.lanes[1].bibNumber, 30002u);
    EXPECT_EQ(heat.lanes[1].flags2, InUse);
    EXPECT_EQ(heat.lanes[2].bibNumber, 30003u);
    EXPECT_EQ(heat.lanes[2].flags, 0u);
    EXPECT_EQ(heat.lanes[3].bibNumber, 30004u);
    EXPECT_EQ(heat.lanes[9].bibNumber, 30010u);
    EXPECT_NE(heat.flags & SWEnum::FLAG_RACE_SET, 0u);
    EXPECT_GE(refresh.count(), 1);
    EXPECT_EQ(time.count(), 1);

    const QVector<UI::RunningDisplayboard::BoardCommand> commands = board().sentCommands().mid(commandsBefore);
    // Two commands per board, and the order counts: first 513 with run 0 to board 1 and board 0,
    // then 68 with the current heat to board 0 and board 1.
    ASSERT_EQ(commands.size(), 4);
    const int boards[] = {1, 0, 0, 1};
    const uint codes[] = {513, 513, 68, 68};
    const uint runs[] = {0, 0, run, run};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(commands[index].board, boards[index]);
        EXPECT_EQ(commands[index].code, codes[index]);
        // The 99 makes a missing bib number fail, since an absent value must not pass for the 0
        // that is expected.
        EXPECT_EQ(commands[index].bibNumber.value_or(99), 0u);
        EXPECT_EQ(commands[index].run, runs[index]);
        EXPECT_EQ(commands[index].logicalChannel, uint(P::QNO_LOGICAL_CHANNEL));
        EXPECT_EQ(commands[index].displayMode, 8u);
    }
    const QVector<UI::Serial::RecordOutput> records = serial.sentRecords().mid(recordsBefore);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].record.run.value_or(0), run);
    EXPECT_EQ(records[0].record.bibNumber.value_or(99), 0u);
    EXPECT_EQ(records[0].firstText, QStringLiteral("a"));
    EXPECT_EQ(records[0].secondText, QStringLiteral("0"));
    EXPECT_EQ(worker.printedHeaders(), (QVector<QPair<int, uint>>{{1, run}}));
    EXPECT_TRUE(deletedLater(lastPage()));

    // Again, not the first time: nothing more is announced.
    onPageShown({});
    // FLAG_RACE_SET is in place from the first call, so the number of board commands and printed
    // headers must stay where it was.
    program.createRaceConfigMenu(false, false);
    EXPECT_EQ(board().sentCommands().size(), commandsBefore + 4);
    EXPECT_EQ(worker.printedHeaders().size(), 1);
}

TEST_F(SwimmingMenuTest, WithoutAnyLineOutputNoRecordIsSent)
{
    PrgSwimming& program = openSwimming();
    giveWorker(program);
    // The port tables stay as the fixture made them. Only the growth of the list is compared,
    // because opening the race may have sent records of its own.
    const int recordsBefore = serial.sentRecords().size();
    onPageShown({});
    program.createRaceConfigMenu(false, true);
    EXPECT_EQ(serial.sentRecords().size(), recordsBefore);
}

TEST_F(SwimmingMenuTest, WithoutAPageTheMenusChangeNothing)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    worker.resumeAfterEdit();
    // pushMenu() now counts the request and returns null. Nothing is scheduled with onPageShown(),
    // as there is no page to leave: both menus have to return by themselves.
    m_mainItem->setProperty("givesPage", false);
    enableLanes(program, {1});
    program.createSessionMenu(true);
    program.createRaceConfigMenu(false, true);
    // Two pushes show that both menus really asked for a page and did not return earlier for
    // another reason.
    EXPECT_EQ(m_mainItem->property("pushes").toInt(), 2);
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].flags, 0u);
    EXPECT_EQ(worker.swimmingHeat(race().currentRun()).flags & SWEnum::FLAG_RACE_SET, 0u);
    EXPECT_FALSE(worker.isPaused());
}

// A loop held by a command of its own (a key entry, a box) does not come to
// rest: the menu opens without the pause instead of freezing the screen.
TEST_F(SwimmingMenuTest, TheRaceMenuOpensWithoutThePauseWhenTheLoopDoesNotComeToRest)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    QThread loopThread;
    loopThread.setObjectName(QStringLiteral("SwimmingThread"));
    // From here on the worker's queued calls run on the loop thread. Only the thread an object
    // lives in may move it elsewhere, which decides how it is fetched back at the end.
    worker.moveToThread(&loopThread);
    QObject::connect(&loopThread, &QThread::started, &worker, &UI::ProgramWorker::process);
    loopThread.start();
    worker.resumeAfterEdit();
    // The first semaphore reports that the command has begun, the second keeps it from ending.
    // Until released is given, the loop cannot reach the point where it would pause.
    QSemaphore held;
    QSemaphore released;
    QMetaObject::invokeMethod(
        &worker,
        [&] {
            held.release();
            released.acquire();
        },
        Qt::QueuedConnection);
    // The menu may open only after the loop is really held; otherwise the pause could succeed and
    // the test would prove nothing.
    ASSERT_TRUE(held.tryAcquire(1, 10000));

    QElapsedTimer opened;
    opened.start();
    onPageShown({});
    program.createRaceConfigMenu(false, true);
    // The bound is a multiple of the wait limit, which leaves room for the page itself while still
    // catching a menu that waits without end.
    EXPECT_LT(opened.elapsed(), 3 * SwimmingThread::PauseWaitLimitMs);
    EXPECT_FALSE(worker.isPaused());
    EXPECT_NE(worker.swimmingHeat(race().currentRun()).flags & SWEnum::FLAG_RACE_SET, 0u);

    // Has to come first: the move below waits for the loop to take its next call, and with the
    // command still held both threads would wait for each other.
    released.release();
    worker.quitHandler();
    // Back to this thread for the program to delete it.
    QThread* const testThread = QThread::currentThread();
    // The call runs on the loop thread, which owns the worker at that moment, and blocks until the
    // move is done. Afterwards the loop can be ended without leaving the worker on a finished
    // thread.
    QMetaObject::invokeMethod(
        &worker, [&] { worker.moveToThread(testThread); }, Qt::BlockingQueuedConnection);
    loopThread.quit();
    EXPECT_TRUE(loopThread.wait(10000));
}

TEST_F(SwimmingMenuTest, TheMenusWorkFromAWorkerThread)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    // The lane is switched on beforehand, because runOnWorkerThread() does nothing on the page
    // except leave it.
    enableLanes(program, {2});
    paper.clear();
    runOnWorkerThread([&] { program.createSessionMenu(false); });
    EXPECT_EQ(worker.swimmingHeat(5).lanes[1].flags, InUse | Changed);
    EXPECT_FALSE(printedPieces().empty());

    // Lets go of the first page, so that the second run finds either its own page or none.
    m_mainItem->setProperty("lastPage", QVariant::fromValue<QObject*>(nullptr));
    // Unlike on the screen's thread, the state is expected to be the same before and after,
    // whichever it was.
    const bool pausedBefore = worker.isPaused();
    runOnWorkerThread([&] { program.createRaceConfigMenu(false, true); });
    EXPECT_NE(worker.swimmingHeat(race().currentRun()).flags & SWEnum::FLAG_RACE_SET, 0u);
    // The worker's own thread neither pauses nor resumes it.
    EXPECT_EQ(worker.isPaused(), pausedBefore);
    EXPECT_EQ(worker.printedHeaders().size(), 1);
}

} // namespace
} // namespace Kx::Qiv3::Test

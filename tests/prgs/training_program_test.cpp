// The training light and vintage cars training program objects on a real
// race file: the presets of the codes and what a race stores of them, the
// race header, the confirm times, and the frame (worker thread, status
// callback, leaving and closing, line locks and keys).
#include "trainingfixture.h"

#include "core/qiv3enum.h"
#include "core/semaenum.h"
#include "core/utils.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <map>
#include <set>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgTraining;
using P = Qiv3Enum;

// --- The presets ---

enum class Preset { Training, Race, None };

// One row of the preset table: the code a race is opened with, whether the vintage cars'
// expectations apply to it, the preset it should get, and whether the race is opened new or
// recalled.
struct TrainingPresetCase
{
    const char* code;
    bool isVintage;
    Preset preset;
    bool isNew;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type. A failing row then reads "TL_RA recalled" instead of a dump of bytes.
void PrintTo(const TrainingPresetCase& c, std::ostream* os)
{
    *os << c.code << (c.isNew ? " new" : " recalled");
}

// The vintage cars' common map: lines and keys by their kind, each radio
// block's codes as its inputs, the two tube pods' inputs from 4 on, and the
// pods' radio codes as their inputs.
std::map<int, int> vintageCommonChannels()
{
    std::map<int, int> map;
    // Physical 1 to 4 and 5 to 8 share the logical channels 0 to 3, so 2 and 6 both give 1.
    for (int index = 0; index < 4; ++index) {
        map[1 + index] = index;
        map[5 + index] = index;
    }
    // A block is 16 inputs wide and each input keeps its offset as its channel: 176 + 5 = 181
    // gives 5.
    for (const int block : {176, 224, 240, 256, 272, 544}) {
        for (int input = 0; input < 16; ++input)
            map[block + input] = input;
    }
    // The pods continue the numbering after the four lines: 16 to 23 give 4 to 11, and 32 to 39
    // give 12 to 19.
    for (int input = 0; input < 8; ++input) {
        map[16 + input] = 4 + input;
        map[32 + input] = 12 + input;
    }
    return map;
}

// The tube plan: every input an even channel (a tube number times two).
std::map<int, int> vintageTubeChannels()
{
    std::map<int, int> map{{5, 0}, {6, 2}, {7, 4}, {8, 6}, {1, 0}, {2, 4}, {3, 2}, {4, 6}};
    // The first input of a block is channel 0 and the second holds 65533 instead of an even
    // channel. The 14 tubes fill the rest of the 16 inputs: in block 176, tube 1 is 178 and gives
    // 2, tube 14 is 191 and gives 28.
    for (const int block : {176, 272, 224, 240, 256, 544}) {
        map[block] = 0;
        map[block + 1] = 65533;
        for (int tube = 1; tube <= 14; ++tube)
            map[block + 1 + tube] = 2 * tube;
    }
    // The second pod goes on where the first ends: 16 to 23 give 0 to 14, and 32 to 39 give 16 to
    // 30.
    for (int input = 0; input < 8; ++input) {
        map[16 + input] = 2 * input;
        map[32 + input] = 16 + 2 * input;
    }
    return map;
}

// Times are in ticks of 50000 to the second, as 125000 for the tubes' 2.5 s shows. The default for
// a line is therefore 0.2 s, and the start's is 0.5 s.
const qint64 DefaultLine = 10000;
const qint64 DefaultStart = 25000;
const qint64 TubeHoldoff = 125000;

// Each code appears new and recalled, because a recall must end in the same state as the first
// opening. The ZZ codes match no preset and so show the common defaults alone.
const TrainingPresetCase TrainingPresetCases[] = {
    {"TL_TR", false, Preset::Training, true}, {"TL_TR", false, Preset::Training, false},
    {"TL_RA", false, Preset::Race, true},     {"TL_RA", false, Preset::Race, false},
    {"TL_ZZ", false, Preset::None, true},     {"TL_ZZ", false, Preset::None, false},
    {"VT_TR", true, Preset::Training, true},  {"VT_TR", true, Preset::Training, false},
    {"VT_RA", true, Preset::Race, true},      {"VT_RA", true, Preset::Race, false},
    {"VT_ZZ", true, Preset::None, true},      {"VT_ZZ", true, Preset::None, false},
};

// Joins the race fixture with the table row, so the helpers below can reach the race, board,
// printer and serial objects of the opened case.
class TrainingPresetTest : public TrainingTest, public ::testing::WithParamInterface<TrainingPresetCase>
{
protected:
    // The case's race, opened new, or stored new and recalled.
    PrgTraining& openCase(const TrainingPresetCase& c)
    {
        if (c.isNew)
            return openTraining(QLatin1String(c.code), true);
        // A recall needs something stored, so the race is first opened as new and closed. The
        // program returned by this first opening is dropped; callers get the one from the second.
        openTraining(QLatin1String(c.code), true);
        closeRace();
        return openTraining(QLatin1String(c.code), false);
    }

    // What the race stores of the case, as "Key=Value" by key.
    static std::map<std::string, std::string> expectedSettings(const TrainingPresetCase& c)
    {
        const bool preset = c.preset != Preset::None;
        const bool isRace = c.preset == Preset::Race;
        // Holds the settings that apply to all the codes; the branches below add the rest. A key
        // left out here is not asked for later, so its absence from the map means unchecked and
        // not that the race must lack it.
        std::map<std::string, std::string> settings{
            {"DisplayMode", isRace ? "1" : "0"},
            {"IsGapEnabled", preset ? "0" : "1"},
            {"IsMultibase", "1"},
        };
        // Without a preset these two are left unchecked.
        if (preset) {
            settings["TimePrecision"] = "2";
            settings["IsCronoCut"] = "0";
        }
        if (c.isVintage) {
            settings["PrecisionReferenceTime"] = "500";
            settings["PenaltyOrder"] = "1";
            settings["IsDisplayEventLockedWithPopup"] = "0";
        } else {
            // Among the light's codes, the training preset alone locks the display events with the
            // popup; the race preset and a code without one store 0.
            settings["IsDisplayEventLockedWithPopup"] = c.preset == Preset::Training ? "1" : "0";
            settings["IsPrintAllNetTimesAtStop"] = "0";
            // The confirm times are in ticks: 300000 is 6 s, 150000 is 3 s and 1500000 is 30 s.
            settings["ConfirmTimeStart"] = "300000";
            settings["ConfirmTimeLap"] = "150000";
            settings["ConfirmTimeStop"] = "1500000";
            settings["IsShowInfo"] = "0";
        }
        return settings;
    }

    // Compares the live objects with the case, where expectedSettings covers the stored side. An
    // ASSERT that fails in here leaves this helper but not the calling test, so the later checks
    // of the test still run.
    void expectPreset(const PrgTraining& program, const TrainingPresetCase& c)
    {
        const bool preset = c.preset != Preset::None;
        const bool isRace = c.preset == Preset::Race;
        // The common defaults.
        const QVector<UI::RunningDisplayboard::AppliedPreset> presets = board().appliedPresets();
        // The list must have an entry before last() may be called on it, hence an ASSERT and not
        // an EXPECT.
        ASSERT_FALSE(presets.isEmpty());
        EXPECT_EQ(presets.last().functions, QVector<int>{0});
        EXPECT_EQ(presets.last().isNewRace, c.isNew);
        // The two programs number their lines differently: the vintage cars stop on 2 and have the
        // auxiliary line on 3, while the light has its auxiliary line on 2 and 65535 in the stop
        // table.
        const int stop = c.isVintage ? 2 : 65535;
        const int aux = c.isVintage ? 3 : 2;
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::StartLines), (QMap<int, bool>{{0, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::LapLines), (QMap<int, bool>{{1, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::StopLines), (QMap<int, bool>{{stop, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::AuxLines), (QMap<int, bool>{{aux, true}}));
        for (const char* option : {"isSkippedOffline", "isTotalTimeOffline", "isSkippedOnline", "isTotalTimeOnline"})
            EXPECT_FALSE(serial.property(option).toBool()) << option;
        // The vintage cars keep the lines' speeds (off on a new race).
        EXPECT_EQ(serial.property("isSpeedOffline").toBool(), !c.isVintage);
        EXPECT_EQ(serial.property("isSpeedOnline").toBool(), !c.isVintage);
        EXPECT_EQ(board().stopPause(), 6U);
        EXPECT_EQ(board().lapPause(), 6U);
        EXPECT_TRUE(race().isMultibase());
        if (c.isVintage) {
            EXPECT_EQ(race().precisionReferenceTime(), P::POINT_PRECISION_CEN);
            EXPECT_EQ(race().penaltyOrder(), P::PENALTY_ASC);
            EXPECT_FALSE(printer.isPrintGap());
        }
        // The hold-offs: the vintage cars' 2.5 s everywhere, unless the race
        // preset put the race's own back.
        const bool tubeHoldoffs = c.isVintage && !isRace;
        // Sample channels away from the start. They show 125000 for VT_TR and VT_ZZ, and 10000 for
        // VT_RA and the light's codes.
        for (const int channel : {100, 180, 300, 560})
            EXPECT_EQ(race().holdoffTicks(channel), tubeHoldoffs ? TubeHoldoff : DefaultLine) << channel;
        // Channel 1 is checked apart because its default is the longer 25000, not the 10000 of the
        // samples above.
        EXPECT_EQ(race().holdoffTicks(1), tubeHoldoffs ? TubeHoldoff : DefaultStart);
        // The preset.
        EXPECT_EQ(program.configuration(), isRace ? 1 : 0);
        // The race preset shows totals. Training and a code without a preset both show the single
        // runs, so the display mode alone does not tell those two apart.
        EXPECT_EQ(race().displayMode(), isRace ? P::SHOW_TOTAL : P::SHOW_MANCHE);
        EXPECT_EQ(race().isGapEnabled(), !preset);
        EXPECT_EQ(printer.isPrintCrono(), !preset);
        EXPECT_EQ(board().stopAfterFirstArrival(), isRace);
        // Needs both the race preset and the vintage cars; the light's race code leaves it off,
        // which agrees with the 0 in its stored settings.
        EXPECT_EQ(program.isPrintAllNetTimesAtStop(), isRace && c.isVintage);
        EXPECT_EQ(race().isDisplayEventLockedWithPopup(), !c.isVintage && c.preset == Preset::Training);
        // With hundredths as the precision, one unit is 50000 / 100 = 500 ticks, and a rounding of
        // 0 ticks cuts off. The ranking type is what separates the two presets here.
        if (preset) {
            EXPECT_EQ(race().timePrecision(), uint(P::TIME_PRECISION_CEN));
            EXPECT_EQ(race().precisionTicks(), 500);
            EXPECT_EQ(race().roundingTicks(), 0);
            EXPECT_FALSE(race().isCronoCut());
            EXPECT_EQ(race().rankingSubTypeTime(), isRace ? P::RANK_SUB_TYPE_TOTAL : P::RANK_SUB_TYPE_ALL_TIMES);
            EXPECT_EQ(race().rankingFormRun(), 1);
        }
    }

    // The vintage map: every line, key, radio block and tube pod input as
    // the common defaults and the tube plan say, the pods' radio codes as
    // their inputs.
    void expectVintageChannels(const TrainingPresetCase& c)
    {
        // The training preset alone brings the tube plan; VT_RA and VT_ZZ stay on the common map.
        const std::map<int, int> expected =
            c.preset == Preset::Training ? vintageTubeChannels() : vintageCommonChannels();
        for (const auto& [physical, logical] : expected)
            EXPECT_EQ(race().getPhysic2Logic(physical), uint(logical)) << "physical " << physical;
        // A pod's radio code lies 272 above its input, so 16 to 23 come back as 288 to 295 and 32
        // to 39 as 304 to 311. These are past the 16 inputs of block 272 and missing from the
        // expected map, so they are compared through their pod input.
        for (int input = 0; input < 8; ++input) {
            EXPECT_EQ(race().getPhysic2Logic(16 + 272 + input), uint(expected.at(16 + input))) << input;
            EXPECT_EQ(race().getPhysic2Logic(32 + 272 + input), uint(expected.at(32 + input))) << input;
        }
    }
};

TEST_P(TrainingPresetTest, TheRaceTakesTheDefaultsAndThePresetOfItsCode)
{
    const TrainingPresetCase& c = GetParam();
    PrgTraining& program = openCase(c);
    expectPreset(program, c);
    if (c.isVintage)
        expectVintageChannels(c);
    // The keys to ask for and the expected text are built from one map, so a new setting needs a
    // change in expectedSettings only.
    const std::map<std::string, std::string> expected = expectedSettings(c);
    QStringList keys;
    std::string stored;
    // The map runs in key order, and the text from storedSettings is ordered by key too, so both
    // sides line up. An unordered container here would break the comparison.
    for (const auto& [key, value] : expected) {
        keys << QString::fromStdString(key);
        stored += (stored.empty() ? "" : " ") + key + "=" + value;
    }
    EXPECT_EQ(storedSettings(keys), stored);
}

INSTANTIATE_TEST_SUITE_P(Codes, TrainingPresetTest, ::testing::ValuesIn(TrainingPresetCases));

// The tube plan touches the lines, keys, radio blocks and tube pods (and the
// pods' radio codes) only: every other input keeps what the common defaults
// gave it.
TEST_F(TrainingTest, TheTubePlanWritesNoCodeOutsideItsInputs)
{
    // A code without a preset gives the baseline: the common defaults with no plan on top.
    openTraining(QStringLiteral("VT_ZZ"));
    // Held as an own value, since the race is closed before the comparison.
    const QMap<int, int> common = race().logicalChannels();
    closeRace();
    openTraining(QStringLiteral("VT_TR"));
    const QMap<int, int> plan = race().logicalChannels();
    // Collects the inputs the plan may write: 1 to 8, the six blocks, both pods and the pods'
    // radio codes. Extend it together with vintageTubeChannels, or new inputs of the plan will
    // fail below.
    std::set<int> planned{1, 2, 3, 4, 5, 6, 7, 8};
    for (const int block : {176, 224, 240, 256, 272, 544}) {
        for (int input = 0; input < 16; ++input)
            planned.insert(block + input);
    }
    for (int input = 0; input < 8; ++input) {
        for (const int pod : {16, 32}) {
            planned.insert(pod + input);
            planned.insert(pod + 272 + input);
        }
    }
    // The upper bound is included. An input absent from both maps compares as -1 on both sides and
    // passes, while one that the plan added or removed shows up as a difference.
    for (int physical = 0; physical <= P::QLAST_CODE; ++physical) {
        if (planned.count(physical) == 0) {
            EXPECT_EQ(plan.value(physical, -1), common.value(physical, -1)) << "physical " << physical;
        }
    }
}

TEST_F(TrainingTest, ARecalledRaceKeepsItsStoredValuesOverThePreset)
{
    // Each value differs from what the preset of that code stores, for example DisplayMode 0 where
    // TL_RA sets 1. A preset that ran over the stored value would therefore be seen.
    const struct
    {
        const char* code;
        const char* key;
        const char* value;
        // Takes the program as well as the race, because the confirm times live in the program and
        // the other values in the race.
        std::function<bool(const PrgTraining&, const UI::RunningRace&)> kept;
    } cases[] = {
        {"TL_RA", "DisplayMode", "0",
         [](const PrgTraining&, const UI::RunningRace& r) { return r.displayMode() == P::SHOW_MANCHE; }},
        {"TL_TR", "ConfirmTimeStart", "400000",
         [](const PrgTraining& p, const UI::RunningRace&) { return p.confirmTimeStart() == 400000; }},
        {"TL_TR", "IsDisplayEventLockedWithPopup", "0",
         [](const PrgTraining&, const UI::RunningRace& r) { return !r.isDisplayEventLockedWithPopup(); }},
        {"VT_TR", "PenaltyOrder", "0",
         [](const PrgTraining&, const UI::RunningRace& r) { return r.penaltyOrder() == P::PENALTY_DESC; }},
        {"VT_RA", "IsGapEnabled", "1",
         [](const PrgTraining&, const UI::RunningRace& r) { return r.isGapEnabled(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + std::string(" ") + c.key);
        openTraining(QLatin1String(c.code), true);
        closeRace();
        // Written while the race is closed, so the value can reach the objects only through the
        // recall that follows.
        exec(QStringLiteral("UPDATE Settings SET DataValue = ? WHERE idRace = ? AND ParameterName = ?"),
             {QLatin1String(c.value), m_entity->idRace(), QLatin1String(c.key)});
        PrgTraining& program = openTraining(QLatin1String(c.code), false);
        EXPECT_TRUE(c.kept(program, race()));
        // The code's configuration holds all the same.
        EXPECT_EQ(program.configuration(), QByteArray(c.code).endsWith("RA") ? 1 : 0);
        closeRace();
    }
}

// A recalled race's program has its configuration from its code as soon as
// it is made, before any preset runs; a new race's starts as training.
TEST_F(TrainingTest, TheConfigurationOfARecalledRaceComesWithTheProgram)
{
    // The last row has a race code but is new, so it must still give 0: the configuration of a new
    // race comes with its preset, which does not run on the program built here.
    const struct
    {
        const char* code;
        bool isNew;
        int configuration;
    } cases[] = {{"TL_RA", false, 1}, {"TL_TR", false, 0}, {"VT_RA", false, 1}, {"VT_ZZ", false, 0},
                 {"VT_RA", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        openTraining(QLatin1String(c.code), c.isNew);
        // Set again after the opening, so that the program constructed next meets the race marked
        // as the case wants it.
        race().setIsNewRace(c.isNew ? P::NEW_RACE : P::RECALLED_RACE);
        // A second program on the same race, made directly and not through openTraining, so its
        // configuration is seen as the constructor leaves it. Both arms are wrapped in the base
        // pointer type because the conditional needs one common type.
        const std::unique_ptr<PrgTraining> fresh =
            QByteArray(c.code).startsWith("TL") ? std::unique_ptr<PrgTraining>(new UI::PrgTrainingLight(&race()))
                                                : std::unique_ptr<PrgTraining>(new UI::PrgVintageCarsTraining(&race()));
        EXPECT_EQ(fresh->configuration(), c.configuration);
        closeRace();
    }
}

// --- The race header ---

TEST_F(TrainingTest, TheRaceHeaderReachesThePrinterExactly)
{
    // A row gives the printer switches and the time format, and the pieces expected before the
    // main lines. An empty list with the configuration off means that nothing at all is printed.
    struct HeaderCase
    {
        const char* code;
        bool withName;
        bool printConfiguration;
        uint precision;
        qlonglong rounding;
        std::vector<std::string> printed;
        // The training light's own block follows.
        bool lightBlock;
    };
    // The title is looked up by code, so the test does not depend on the wording of the name, only
    // on its place, its prefix and the line end.
    const auto name = [](const char* code) {
        return "0/0:" + (UI::Utils::getConfigurationName(QLatin1String(code)) + QStringLiteral("\r\n")).toStdString();
    };
    const HeaderCase cases[] = {
        {"TL_TR", true, true, P::TIME_PRECISION_CEN, 0,
         {name("TL_TR"), "1/2:Net times accuracy:\r\n", "1/2:1/100s\r\n", "1/2:Cut off approximation\r\n"}, true},
        {"VT_TR", true, true, P::TIME_PRECISION_CEN, 0,
         {name("VT_TR"), "1/2:Net times accuracy:\r\n", "1/2:1/100s\r\n", "1/2:Cut off approximation\r\n"}, false},
        // Tenths of the unit: 5 rounds up from .5.
        {"TL_RA", false, true, P::TIME_PRECISION_DEC, 5,
         {"1/2:Net times accuracy:\r\n", "1/2:1/10s\r\n", "1/2:Round up >=.5\r\n"}, true},
        {"VT_RA", true, true, P::TIME_PRECISION_SEC, 0,
         {name("VT_RA"), "1/2:Net times accuracy:\r\n", "1/2:1s\r\n", "1/2:Cut off approximation\r\n"}, false},
        {"VT_TR", true, true, P::TIME_PRECISION_DMIL, 0,
         {name("VT_TR"), "1/2:Net times accuracy:\r\n", "1/2:1/10000s\r\n", "1/2:Cut off approximation\r\n"}, false},
        {"TL_TR", true, false, P::TIME_PRECISION_CEN, 0, {name("TL_TR")}, false},
        {"VT_RA", false, false, P::TIME_PRECISION_CEN, 0, {}, false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.code);
        PrgTraining& program = openTraining(QLatin1String(c.code));
        printer.setIsPrintConfiguration(c.printConfiguration);
        race().setTimePrecision(c.precision);
        race().setTimeRounding(c.rounding);
        // 250000 ticks are 5 s, unlike the default of 3 s, so the 5 printed further down proves
        // that the current value is used and not the default.
        program.setConfirmTimeLap(250000);
        // Drops what the opening may have printed, so the pieces read next belong to the header
        // alone.
        paper.clear();
        program.printHeader(c.withName);
        const std::vector<std::string> header = printedPieces();
        // With the configuration printout the main lines follow, then the
        // training light's own block.
        std::vector<std::string> expected = c.printed;
        // The expected main lines are taken from the printer itself. The header was copied before
        // this, so the paper can be reused.
        if (c.printConfiguration) {
            paper.clear();
            printer.printMainLines();
            const std::vector<std::string> mainLines = printedPieces();
            expected.insert(expected.end(), mainLines.begin(), mainLines.end());
        }
        if (c.lightBlock) {
            // Guards the iterator arithmetic below, which needs at least three pieces.
            ASSERT_GE(header.size(), 3U);
            // These three lines are fixed as text, because the block added to the expectation
            // below comes from the program's own printing and could not reveal a wrong number. The
            // seconds are 300000, 250000 and 1500000 ticks divided by 50000.
            EXPECT_EQ(std::vector<std::string>(header.end() - 3, header.end()),
                      (std::vector<std::string>{"1/2:Start Confirm Time[s]:6\r\n", "1/2:Lap Confirm Time[s]:5\r\n",
                                                "1/2:Stop Confirm Time[s]:30\r\n"}));
            paper.clear();
            program.printConfigurationSection(printer);
            const std::vector<std::string> block = printedPieces();
            expected.insert(expected.end(), block.begin(), block.end());
        }
        EXPECT_EQ(header, expected);
        closeRace();
    }
}

// --- Properties ---

TEST_F(TrainingTest, TheConfirmTimesKeepTheirLow32Bits)
{
    // Pairs of a written value and the one read back. 4294967296 + 7 loses its upper half and
    // gives 7; 0xFFFFFFFF has all the low bits set and reads as -1.
    const struct
    {
        qlonglong written;
        qlonglong kept;
    } cases[] = {
        {300000, 300000},
        {450000, 450000},
        {0, 0},
        // Beyond 32 bits: the low 32 bits, read back with their sign.
        {(1LL << 32) + 7, 7},
        {0xFFFFFFFFLL, -1},
        {-5, -5},
    };
    for (const char* code : {"TL_TR", "VT_TR"}) {
        PrgTraining& program = openTraining(QLatin1String(code));
        for (const char* property : {"confirmTimeStart", "confirmTimeLap", "confirmTimeStop"}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(code) + " " + property + " " + std::to_string(c.written));
                // setProperty returns true for a declared property and false when it merely
                // creates a dynamic one, so a misspelt or undeclared name fails here.
                EXPECT_TRUE(program.setProperty(property, c.written));
                EXPECT_EQ(program.property(property).toLongLong(), c.kept);
            }
        }
        closeRace();
    }
}

TEST_F(TrainingTest, TheScreenPropertiesAnnounceAChangeOnly)
{
    // A cast to a reference throws when the code opened the other program, so the test cannot go
    // on with the wrong type.
    auto& light = dynamic_cast<UI::PrgTrainingLight&>(openTraining(QStringLiteral("TL_TR")));
    QSignalSpy uiStatus(&light, &PrgTraining::currentUIStatusChanged);
    QSignalSpy showInfo(&light, &UI::PrgTrainingLight::isShowInfoChanged);
    // The announced counts are running totals. The first step writes what is already held and
    // stays at 0, the second gives 1, its repetition adds nothing, and the last changes both
    // properties again for 2.
    const struct
    {
        int uiStatus;
        bool showInfo;
        int announced;
    } steps[] = {{0, false, 0}, {TLEnum::STATUS_EDIT_INFO, true, 1}, {TLEnum::STATUS_EDIT_INFO, true, 1},
                 {TLEnum::STATUS_DRAGGING, false, 2}};
    for (const auto& step : steps) {
        light.setProperty("currentUiStatus", QVariant::fromValue(TLEnum::UiStatus(step.uiStatus)));
        light.setProperty("isShowInfo", step.showInfo);
        EXPECT_EQ(light.currentUiStatusValue(), step.uiStatus);
        EXPECT_EQ(uiStatus.count(), step.announced);
        EXPECT_EQ(showInfo.count(), step.announced);
    }
    closeRace();
    auto& vintage = dynamic_cast<UI::PrgVintageCarsTraining&>(openTraining(QStringLiteral("VT_TR")));
    QSignalSpy rows(&vintage, &UI::PrgVintageCarsTraining::maxRowVintageCarsTrainingChanged);
    EXPECT_EQ(vintage.maxRowVintageCarsTraining(), 60);
    // Starting from 60, the first 60 and the second 40 change nothing, so the four writes give two
    // signals.
    for (const int value : {60, 40, 40, 60})
        vintage.setProperty("maxRowVintageCarsTraining", value);
    EXPECT_EQ(rows.count(), 2);
    EXPECT_EQ(vintage.maxRowVintageCarsTraining(), 60);
}

// --- The frame ---

class TrainingFrameTest : public TrainingTest, public ::testing::WithParamInterface<const char*>
{
};

// init acts in two stages: the first call creates the worker in its own thread and leaves it
// paused, the second lets it run and registers the status callback. The order of the checks
// follows these stages.
TEST_P(TrainingFrameTest, TheFirstInitMakesThePausedWorkerTheNextOneRunsItAndTheCallback)
{
    PrgTraining& program = openTraining(QLatin1String(GetParam()));
    const QString threadName = program.twin().threadName;
    QObject page;
    ASSERT_EQ(program.worker(), nullptr);
    program.init(&page);
    UI::TrainingWorker* worker = program.trainingWorker();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->thread()->objectName(), threadName);
    EXPECT_NE(worker->thread(), QThread::currentThread());
    // The worker runs in another thread, so its state has to be waited for. Once it is waiting,
    // the checks on the race after this no longer depend on timing.
    EXPECT_TRUE(waitFor([&] { return worker->isWaiting(); }));
    EXPECT_TRUE(worker->isPaused());
    EXPECT_EQ(statusStarts, 0);
    EXPECT_FALSE(program.isStatusRegistered());
    EXPECT_EQ(race().isNewRace(), P::OLD_RACE);
    // The paused worker prepared the new race before its first turn.
    EXPECT_FALSE(race().isNewRaceEntry());
    EXPECT_FALSE(race().isExitProgram());
    // Counts the program's child threads of that name, at any depth; each match adds one.
    int named = 0;
    for (QThread* thread : program.findChildren<QThread*>())
        named += thread->objectName() == threadName;
    EXPECT_EQ(named, 0) << "the thread belongs to no program";

    program.init(&page);
    EXPECT_EQ(program.worker(), worker);
    EXPECT_FALSE(worker->isPaused());
    EXPECT_FALSE(race().isNewRaceEntry());
    EXPECT_EQ(statusStarts, 1);
    EXPECT_TRUE(program.isStatusRegistered());
    // Command 13 is the restoring of the rows, which the second init asks for.
    EXPECT_TRUE(waitFor([&] { return worker->commandsTaken().contains(13); }));
    // The showing marked the race as shown before, and the restore it asked
    // for took the mark.
    EXPECT_TRUE(waitFor([&] { return !race().isExitProgram(); }));
    EXPECT_TRUE(runStatusCallback());

    // Back from the settings the rows are restored again.
    const int restores = int(worker->commandsTaken().count(13));
    program.onQuitFromSettings();
    EXPECT_TRUE(waitFor([&] { return int(worker->commandsTaken().count(13)) > restores; }));
}

TEST_P(TrainingFrameTest, LeavingIsRefusedWhileAnEntryIsUnconfirmed)
{
    PrgTraining& program = openTraining(QLatin1String(GetParam()));
    QObject page;
    program.init(&page);
    program.init(&page);
    UI::TrainingWorker* worker = program.trainingWorker();
    // The restore the showing asked for has ended its turn.
    ASSERT_TRUE(waitFor([&] { return worker->commandsTaken().contains(13); }));
    // One more idle turn than now means that the turn which took the restore is over, so it can no
    // longer touch the rows set below.
    const quint64 idle = worker->idleTurns();
    ASSERT_TRUE(waitFor([&] { return worker->idleTurns() > idle; }));
    expectLeavingRefusedInEdit(program);
    QSignalSpy closing(&program, &PrgTraining::closing);
    // The lambda is called on the spot to fill a row in one expression. Row 3 gets bib 17 and run
    // 2, which are looked for among the stored settings at the end.
    worker->setRow(3, [] {
        UI::DisplayRow row;
        row.bibNumber = 17;
        row.run = 2;
        return row;
    }());
    // Cleared first, so that finding it set later shows that onSetQuit did it.
    race().setIsExitProgram(false);
    EXPECT_TRUE(program.checkQuit());
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(worker->isPaused());
    // The pause request shows at once, but the worker reaches its wait in its own time.
    EXPECT_TRUE(waitFor([&] { return worker->isWaiting(); }));
    EXPECT_TRUE(race().isExitProgram());
    EXPECT_FALSE(program.isStatusRegistered());
    // The rows' athletes are stored.
    EXPECT_EQ(storedSettings({"BibNumberRow0", "RunRow0", "BibNumberRow3", "RunRow3"}),
              "BibNumberRow0=1 BibNumberRow3=17 RunRow0=1 RunRow3=2");
}

// How the worker waits when the race closes.
enum class Waiting { None, Paused, KeyEntry };

TEST_P(TrainingFrameTest, CloseThreadsLeavesNoThreadAndNoWorker)
{
    for (Waiting waiting : {Waiting::None, Waiting::Paused, Waiting::KeyEntry}) {
        SCOPED_TRACE(int(waiting));
        PrgTraining& program = openTraining(QLatin1String(GetParam()));
        QObject page;
        // The counter runs on through the loop, so each pass measures from its own baseline.
        const int runningTimeStopsBefore = runningTimeStops;
        // With no init there is no worker to end, yet closing must still stop the status and stop
        // the running time once.
        if (waiting == Waiting::None) {
            program.closeThreads();
            EXPECT_EQ(program.worker(), nullptr);
            EXPECT_GE(statusStops, 1);
            EXPECT_EQ(runningTimeStops - runningTimeStopsBefore, 1);
            closeRace();
            continue;
        }
        program.init(&page);
        // The second init releases the worker, which has to be running to take the queued call
        // below.
        if (waiting == Waiting::KeyEntry)
            program.init(&page);
        UI::TrainingWorker* worker = program.trainingWorker();
        // These pointers turn null when their objects are destroyed; the raw worker pointer would
        // dangle after the close.
        const QPointer<UI::TrainingWorker> watchedWorker(worker);
        const QPointer<QThread> thread(worker->thread());
        std::atomic<bool> blocked{false};
        if (waiting == Waiting::KeyEntry) {
            // The call is queued to the worker's thread, where getNumber blocks until the close
            // breaks the entry off. The flag is captured by reference, so it must outlive that
            // call.
            QMetaObject::invokeMethod(worker, [worker, &blocked] {
                blocked = true;
                worker->keypad()->getNumber(UI::WorkerKeypad::NumberEntry());
            });
            // The flag is set just before getNumber is entered, so being in edit has to be awaited
            // as well.
            ASSERT_TRUE(waitFor([&] { return blocked.load() && worker->isInEdit(); }));
        } else {
            ASSERT_TRUE(waitFor([&] { return worker->isWaiting(); }));
        }
        // The start-up of the new race stopped the running time once
        // already.
        if (waiting == Waiting::Paused) {
            EXPECT_EQ(runningTimeStops - runningTimeStopsBefore, 1);
        }
        // A new baseline, so the stop made by the start-up is not counted as one of the close.
        const int stopsBeforeClose = runningTimeStops;
        program.closeThreads();
        // Objects released with deleteLater go when their deferred deletes are handled, so this
        // has to come before the null checks.
        runDeferredDeletes();
        EXPECT_EQ(program.worker(), nullptr);
        EXPECT_TRUE(watchedWorker.isNull());
        EXPECT_TRUE(thread.isNull());
        EXPECT_EQ(runningTimeStops - stopsBeforeClose, 1);
        closeRace();
    }
}

TEST_P(TrainingFrameTest, TheLampsAreSignalledOnAChangeOfStateOrTextOnly)
{
    PrgTraining& program = openTraining(QLatin1String(GetParam()));
    QObject page;
    program.init(&page);
    program.init(&page);
    QStringList emitted;
    recordStartLight(program, emitted);
    // The first step signals all the lamps and the empty text although everything is off, because
    // nothing has been shown yet. A new colour repeats the lamps, even from yellow to pixel where
    // they stay the same, and the time follows only when the text differs.
    const struct
    {
        const char* text;
        SemaEnum::SemaColor colour;
        QStringList expected;
    } steps[] = {
        {"", SemaEnum::SEMA_COLOR_OFF, {"yellow(0)", "red(0)", "green(0)", "time()"}},
        {"", SemaEnum::SEMA_COLOR_OFF, {}},
        {"00:10", SemaEnum::SEMA_COLOR_RED, {"red(1)", "green(0)", "yellow(0)", "time(00:10)"}},
        {"00:09", SemaEnum::SEMA_COLOR_RED, {"time(00:09)"}},
        {"00:09", SemaEnum::SEMA_COLOR_YELLOW, {"yellow(1)", "red(0)", "green(0)"}},
        {"00:09", SemaEnum::SEMA_COLOR_PIXEL, {"yellow(1)", "red(0)", "green(0)"}},
        {"00:00", SemaEnum::SEMA_COLOR_GREEN, {"green(1)", "red(0)", "yellow(0)", "time(00:00)"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        // Emptied per step, so the list holds just the signals of one callback run.
        emitted.clear();
        light().setDisplay(QLatin1String(step.text), step.colour);
        ASSERT_TRUE(runStatusCallback());
        EXPECT_EQ(emitted, step.expected);
    }
    // Shown again, the page hears of everything again.
    program.init(&page);
    emitted.clear();
    ASSERT_TRUE(runStatusCallback());
    EXPECT_EQ(emitted, (QStringList{"green(1)", "red(0)", "yellow(0)", "time(00:00)"}));
    emitted.clear();
    // A status of 7 must not signal any lamp.
    program.showSemaStatus(7);
    EXPECT_TRUE(emitted.isEmpty());
}

TEST_P(TrainingFrameTest, EachLineLockOpensTheBoxOfItsLinesAsTheRaceAsks)
{
    expectLineLockBoxes(openTraining(QLatin1String(GetParam())));
}

TEST_P(TrainingFrameTest, TheLampAndBoardKeysActWithAltOnly)
{
    PrgTraining& program = openTraining(QLatin1String(GetParam()));
    // Without Alt the board stays as it was; with Alt it switches between cleared and enabled,
    // from either starting state.
    const struct
    {
        bool startsCleared;
        bool alt;
        bool cleared;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        // Puts the board in the starting state directly, so a row does not depend on how the one
        // before it ended.
        if (c.startsCleared)
            board().clear(true, false);
        else
            board().reenable(false, false);
        program.onHandleBDispKey(c.alt);
        EXPECT_EQ(board().isCleared(), c.cleared) << c.startsCleared << c.alt;
    }
    // The lamp key answers an activation request; it never switches the
    // light on itself.
    light().requestActivation();
    program.onHandleLampKey(false);
    program.onHandleLampKey(true);
    EXPECT_TRUE(light().isOff());
}

// Runs the frame tests once per program, with the training code of each.
INSTANTIATE_TEST_SUITE_P(Programs, TrainingFrameTest, ::testing::Values("TL_TR", "VT_TR"));

} // namespace
} // namespace Kx::Qiv3::Test

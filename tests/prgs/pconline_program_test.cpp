// The PC-online program object on a real race file: the configurations of
// the codes (settings, channel map, hold-off table, line-status maps) and
// what a race stores of them, the settings' write rules, the race header
// and the status callback.
#include "pconlinefixture.h"

#include "core/qiv3enum.h"
#include "core/semaenum.h"

#include <QSignalSpy>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgPcOnline;
using P = Qiv3Enum;

// --- Configurations ---

struct ConfigurationCase
{
    const char* code;
    POEnum::Configuration configuration;
    bool usingBibs;
    // In seconds: the 6 of PC_BI is printed as "Confirm time:6s" and gives the timer gauge its
    // full scale of 600.
    int timeToConfirm;
    int resendDataCount;
    // -1 stands for the single-tube codes, PC_A1 and AS_A1; every other row has 0.
    int tubesCount;
    // physical channel -> logical channel, for every input the presets set.
    std::map<int, int> channels;
    // The hold-off of a wired line (physical 100), of the start line and of
    // a radio input, in ticks.
    qint64 lineHoldoff;
    // Read at physical channel 1, which every map here sends to logical 0.
    qint64 startLineHoldoff;
    // Read at physical channel 180, the fifth input of the block that begins at 176.
    qint64 radioHoldoff;
    // The logical channel each line-status map shows (start, lap, stop,
    // aux).
    int lineStatus[4];
    SemaEnum::SemaSequenceMode sequenceMode;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ConfigurationCase. With it a failing case is reported by its code instead of a dump of the
// struct's bytes.
void PrintTo(const ConfigurationCase& c, std::ostream* os)
{
    *os << c.code;
}

// The plain passages' map: lines and keys by kind, each radio block's
// inputs as laps with the generic lap and the stop at its end.
std::map<int, int> baseChannels()
{
    // Channels 1 to 4 and 5 to 8 carry the same four meanings, so 1 and 5 both give 0, and 3 and 7
    // both give the stop channel 65535.
    std::map<int, int> map{{1, 0}, {5, 0}, {2, 1}, {6, 1}, {3, 65535}, {7, 65535}, {4, 2}, {8, 2}};
    // Each block takes 16 channels and none overlap, so their order here doesn't matter. Block 176
    // gives 176 to 189 the laps 0 to 13, then 190 the generic lap and 191 the stop.
    for (const int block : {176, 272, 224, 240, 256, 544}) {
        for (int input = 0; input <= 13; ++input)
            map[block + input] = input;
        map[block + 14] = 65526;
        map[block + 15] = 65535;
    }
    return map;
}

std::map<int, int> startChannels()
{
    // Differs from the plain map at channels 4 and 8 only. The aux status map of PC_SA still shows
    // logical 2, although these two inputs no longer lead there.
    std::map<int, int> map = baseChannels();
    map[4] = 65525;
    map[8] = 65525;
    return map;
}

// Vintage cars: each input a tube line; the tube pods 16 and 32 (and their
// radio codes, 272 on, for their first 8 inputs) follow from 4, or
// alternate for a single tube.
std::map<int, int> tubeChannels(bool singleTube)
{
    std::map<int, int> map;
    // With a single tube the channels 1, 2, 3, 4 become 0, 1, 0, 1; otherwise they become 0, 1, 2,
    // 3. Channels 5 to 8 repeat the same pattern.
    for (int index = 0; index < 4; ++index) {
        map[5 + index] = singleTube ? index % 2 : index;
        map[1 + index] = singleTube ? index % 2 : index;
    }
    // All 16 inputs count as tubes here, with no generic lap or stop at the end of a block. Block
    // 272 is left out: the pods' radio codes below start at 16 + 272 = 288.
    for (const int block : {176, 224, 240, 256, 544}) {
        for (int input = 0; input < 16; ++input)
            map[block + input] = singleTube ? input % 2 : input;
    }
    // Runs on across both pods, so pod 16 takes the logical channels 4 to 15 and pod 32 takes 16
    // to 27.
    int next = 4;
    for (const int pod : {16, 32}) {
        for (int input = 0; input < 12; ++input) {
            // The conditional evaluates one branch only, so next stays at 4 for a single tube,
            // where the parity of the input decides.
            const int channel = singleTube ? input % 2 : next++;
            map[pod + input] = channel;
            // A pod's radio codes carry its first 8 inputs only.
            map[pod + input + 272] = input < 8 ? channel : 65533;
        }
    }
    return map;
}

// Hold-offs are in ticks of 1/50000 s: 10000 is 200 ms, 25000 is 500 ms and 5000 is 100 ms.
const qint64 DefaultLine = 10000;
const qint64 DefaultStart = 25000;
const qint64 Tube = 5000;

// clang-format off
const ConfigurationCase ConfigurationCases[] = {
    // code   configuration                       bibs   ttc resend tubes channels             line         start          radio        status (start, lap, stop, aux)   light
    {"PC_ST", POEnum::NO_ASSEGNAZIONE_PETTORALI, false, 6,  20,    0,  baseChannels(),      DefaultLine, DefaultStart, DefaultLine, {0, 1, 65535, 2}, SemaEnum::SEQUENCE_MODE_MANUAL},
    {"PC_BI", POEnum::ASSEGNAZIONE_PETTORALI,    true,  6,  20,    0,  baseChannels(),      DefaultLine, DefaultStart, DefaultLine, {0, 1, 65535, 2}, SemaEnum::SEQUENCE_MODE_MANUAL},
    {"PC_SA", POEnum::START_MODE,                true,  3,  20,    0,  startChannels(),     DefaultLine, DefaultStart, DefaultLine, {0, 1, 65535, 2}, SemaEnum::SEQUENCE_MODE_AUTO},
    {"PC_AS", POEnum::AUTOSTORICHE,              true,  3,  0,     0,  tubeChannels(false), Tube,        Tube,         Tube,        {0, 1, 2, 3},     SemaEnum::SEQUENCE_MODE_MANUAL},
    {"AS_AS", POEnum::AUTOSTORICHE,              true,  3,  0,     0,  tubeChannels(false), Tube,        Tube,         Tube,        {0, 1, 2, 3},     SemaEnum::SEQUENCE_MODE_MANUAL},
    {"PC_A1", POEnum::AUTOSTORICHE,              true,  3,  0,     -1, tubeChannels(true),  Tube,        Tube,         Tube,        {0, 1, 2, 3},     SemaEnum::SEQUENCE_MODE_MANUAL},
    {"AS_A1", POEnum::AUTOSTORICHE,              true,  3,  0,     -1, tubeChannels(true),  Tube,        Tube,         Tube,        {0, 1, 2, 3},     SemaEnum::SEQUENCE_MODE_MANUAL},
    // A code of no configuration: the setup every code shares only.
    {"PC_ZZ", POEnum::NO_ASSEGNAZIONE_PETTORALI, false, 6,  20,    0,  baseChannels(),      DefaultLine, DefaultStart, DefaultLine, {0, 1, 65535, 2}, SemaEnum::SEQUENCE_MODE_MANUAL},
};
// clang-format on

class ConfigurationTest : public PcOnlineTest, public ::testing::WithParamInterface<ConfigurationCase>
{
protected:
    // Joins the chosen settings of this race into one "name=value" text, so a single comparison
    // covers values and missing rows alike. The inner query sorts by name to give the text a fixed
    // order, which the expected string has to follow.
    std::string storedGroup() const
    {
        return sqlite3(QStringLiteral("SELECT group_concat(ParameterName || '=' || DataValue, ' ') FROM "
                                      "(SELECT ParameterName, DataValue FROM Settings WHERE idRace = '%1' AND "
                                      "ParameterName IN ('TimeToConfirm', 'ResendDataCount', 'TubesCount', "
                                      "'AvailableInterval1', 'HoldHoffTimeFastTube', 'BibMode') ORDER BY ParameterName)")
                           .arg(m_entity->idRace().toString()));
    }

    // Compares the program and the objects around it with one row of the table. The checks are all
    // EXPECT, so one run reports every setting that differs.
    void expectConfiguration(const PrgPcOnline& program, const ConfigurationCase& c)
    {
        EXPECT_EQ(program.configuration(), c.configuration);
        // The race keeps its own copy of the configuration as a plain int, and both must agree.
        EXPECT_EQ(race().pcOnlineConfiguration(), int(c.configuration));
        EXPECT_EQ(program.getIsUsingBibs(), c.usingBibs);
        EXPECT_EQ(program.timeToConfirm(), c.timeToConfirm);
        EXPECT_EQ(program.resendDataCount(), c.resendDataCount);
        EXPECT_EQ(program.tubesCount(), c.tubesCount);
        EXPECT_FALSE(program.isHoldHoffTimeFastTube());
        // Walks the expected map, so a physical channel that the map doesn't name is not compared.
        for (const auto& [physical, logical] : c.channels)
            EXPECT_EQ(race().getPhysic2Logic(physical), uint(logical)) << "physical " << physical;
        // Channel 100 appears in none of the expected maps, so it stands for a line without a
        // hold-off of its own kind.
        EXPECT_EQ(race().holdoffTicks(100), c.lineHoldoff);
        EXPECT_EQ(race().holdoffTicks(1), c.startLineHoldoff);
        EXPECT_EQ(race().holdoffTicks(180), c.radioHoldoff);
        // The whole map is compared, so a second entry in a status table fails as surely as a
        // wrong channel.
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::StartLines), (QMap<int, bool>{{c.lineStatus[0], true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::LapLines), (QMap<int, bool>{{c.lineStatus[1], true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::StopLines), (QMap<int, bool>{{c.lineStatus[2], true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::AuxLines), (QMap<int, bool>{{c.lineStatus[3], true}}));
        EXPECT_EQ(light().sequenceMode(), c.sequenceMode);
        // The time base and the outputs every configuration shares.
        EXPECT_EQ(race().timePrecision(), uint(P::TIME_PRECISION_DMIL));
        // One ten-thousandth of a second is 5 ticks at 50000 ticks per second. Rounding 0 is the
        // cut-off that the race header prints.
        EXPECT_EQ(race().precisionTicks(), 5);
        EXPECT_EQ(race().roundingTicks(), 0);
        EXPECT_TRUE(printer.isPrintCrono());
        EXPECT_EQ(board().property("visualizationMode").toUInt(), 16416U);
        for (const int line : {1, 2, 3, 4, 5}) {
            EXPECT_TRUE(serial.getPcOnlineOn(SerialEnum::SerialType(line))) << line;
            EXPECT_TRUE(serial.getPcOfflineOn(SerialEnum::SerialType(line))) << line;
        }
        EXPECT_TRUE(serial.isTimeOnline());
        EXPECT_TRUE(serial.isTimeOffline());
        // The options are read by their property names. Qt returns an invalid variant for an
        // unknown name, which converts to false, so these strings must match the property names
        // exactly.
        for (const char* option : {"isTotalTimeOnline", "isRunTimeOnline", "isLapTimeOnline", "isSkippedOnline",
                                   "isSpeedOnline", "isTotalTimeOffline", "isRunTimeOffline", "isLapTimeOffline",
                                   "isNpNaSqOffline", "isSkippedOffline", "isSpeedOffline"})
            EXPECT_FALSE(serial.property(option).toBool()) << option;
    }
};

// Opens each code as a new race, then checks the live objects first and the stored rows after
// them.
TEST_P(ConfigurationTest, ANewRaceTakesThePresetOfItsCodeAndStoresIt)
{
    const ConfigurationCase& c = GetParam();
    PrgPcOnline& program = openPc(QLatin1String(c.code), true);
    expectConfiguration(program, c);
    const QVector<UI::RunningDisplayboard::AppliedPreset> presets = board().appliedPresets();
    // Has to stop the test when it fails, because last() must not be called on an empty vector.
    ASSERT_FALSE(presets.isEmpty());
    EXPECT_EQ(presets.last().functions, QVector<int>{0});
    EXPECT_TRUE(presets.last().isNewRace);
    // Each arg() fills the lowest marker left, so the calls must follow the order %1, %2, %3. For
    // PC_A1 the text ends in "ResendDataCount=0 TimeToConfirm=3 TubesCount=-1". BibMode is 0 even
    // for the codes that use bibs.
    EXPECT_EQ(storedGroup(), QStringLiteral("AvailableInterval1=30 BibMode=0 HoldHoffTimeFastTube=0 "
                                            "ResendDataCount=%1 TimeToConfirm=%2 TubesCount=%3")
                                 .arg(c.resendDataCount)
                                 .arg(c.timeToConfirm)
                                 .arg(c.tubesCount)
                                 .toStdString());
}

// Opens the race once to create its rows, edits two of them while the program is closed, and opens
// it again as a recalled race.
TEST_P(ConfigurationTest, ARecalledRaceKeepsItsStoredSettingsOverThePreset)
{
    const ConfigurationCase& c = GetParam();
    openPc(QLatin1String(c.code), true);
    closePc();
    // The presets give 3 or 6 here and 0 for BibMode, so 10 and 2 can't be mistaken for preset
    // values.
    exec(QStringLiteral("UPDATE Settings SET DataValue = '10' WHERE idRace = ? AND ParameterName = 'TimeToConfirm'"),
         {m_entity->idRace()});
    exec(QStringLiteral("UPDATE Settings SET DataValue = '2' WHERE idRace = ? AND ParameterName = 'BibMode'"),
         {m_entity->idRace()});
    PrgPcOnline& program = openPc(QLatin1String(c.code), false);
    EXPECT_EQ(program.timeToConfirm(), 10);
    EXPECT_EQ(program.bibMode(), POEnum::BIB_MODE_INCREASE_BIB);
    // What was not edited must come back as the code's own setup, beside the two stored values.
    EXPECT_EQ(program.configuration(), c.configuration);
    EXPECT_EQ(program.tubesCount(), c.tubesCount);
    EXPECT_FALSE(board().appliedPresets().last().isNewRace);
}

// Runs both parameterised tests for each of the 8 rows, 16 in all. The generated names end in the
// row's index, so a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Codes, ConfigurationTest, ::testing::ValuesIn(ConfigurationCases));

// A recalled race has its configuration from the moment the program is made.
TEST_F(PcOnlineTest, ARecalledRaceHasItsConfigurationRightAfterConstruction)
{
    const struct
    {
        const char* code;
        P::RaceStatus status;
        POEnum::Configuration configuration;
    } cases[] = {
        {"PC_SA", P::RECALLED_RACE, POEnum::START_MODE},
        {"PC_A1", P::RECALLED_RACE, POEnum::AUTOSTORICHE},
        {"PC_BI", P::RECALLED_RACE, POEnum::ASSEGNAZIONE_PETTORALI},
        {"PC_ZZ", P::RECALLED_RACE, POEnum::NO_ASSEGNAZIONE_PETTORALI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        openPc(QLatin1String(c.code), true);
        // Puts the race back to the plain configuration that openPc had replaced, so START_MODE
        // for PC_SA, for example, must be worked out anew by the constructor below.
        race().setPcOnlineConfiguration(POEnum::NO_ASSEGNAZIONE_PETTORALI);
        race().setIsNewRace(c.status);
        // A second program on the same race, read without any call to init, so the result comes
        // from construction alone.
        const PrgPcOnline made(&race());
        EXPECT_EQ(made.configuration(), c.configuration);
        closePc();
    }
}

// --- The settings' write rules ---

TEST_F(PcOnlineTest, TheIntervalsAndTheTubesAreStoredAtOnceTheOthersWhenTheRaceIsSaved)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_SA"));
    QSignalSpy interval3(&program, &PrgPcOnline::availableInterval3Changed);
    QSignalSpy tubes(&program, &PrgPcOnline::tubesCountChanged);
    QSignalSpy confirm(&program, &PrgPcOnline::timeToConfirmChanged);
    // The second, equal call must not signal again, hence a count of 1 after two calls.
    program.setAvailableInterval3(90);
    program.setAvailableInterval3(90);
    EXPECT_EQ(interval3.count(), 1);
    EXPECT_EQ(storedText(m_entity, QStringLiteral("AvailableInterval3")), "90");
    // Writing interval 3 at once leaves the stored interval 1 at its value of 30.
    EXPECT_EQ(storedText(m_entity, QStringLiteral("AvailableInterval1")), "30");
    program.setTubesCount(4);
    EXPECT_EQ(tubes.count(), 1);
    EXPECT_EQ(storedText(m_entity, QStringLiteral("TubesCount")), "4");
    // A plain setting changes the property and its signal, not the file.
    program.setTimeToConfirm(9);
    // PC_SA starts with 3, so the first call is a change and this one is not. The file still holds
    // 3 until saveRaceParameters below, and 9 after it.
    program.setTimeToConfirm(9);
    EXPECT_EQ(confirm.count(), 1);
    EXPECT_EQ(storedText(m_entity, QStringLiteral("TimeToConfirm")), "3");
    // The fast tubes' hold-off: milliseconds on the screen, ticks in the
    // file.
    program.setHoldHoffTimeFastTube(30);
    // The setter takes milliseconds and the ticks are 50 times as many: 30 ms gives 1500.
    EXPECT_EQ(program.getHoldHoffTimeFastTube(), 30);
    EXPECT_EQ(program.holdHoffTimeFastTubeTicks(), 1500);
    ASSERT_TRUE(race().saveRaceParameters());
    EXPECT_EQ(storedText(m_entity, QStringLiteral("HoldHoffTimeFastTube")), "1500");
    EXPECT_EQ(storedText(m_entity, QStringLiteral("TimeToConfirm")), "9");
    // The configuration and the right menu announce a change only.
    QSignalSpy configuration(&program, &PrgPcOnline::configurationChanged);
    // Whether bibs are used follows from the configuration, so a change of configuration can raise
    // this signal too.
    QSignalSpy bibs(&program, &PrgPcOnline::isUsingBibsChanged);
    QSignalSpy menu(&program, &PrgPcOnline::rightMenuModeChanged);
    // PC_SA is already in START_MODE, so this call is silent. The next one is the single change
    // counted, and it also turns the use of bibs from true to false.
    program.setConfiguration(POEnum::START_MODE);
    program.setConfiguration(POEnum::NO_ASSEGNAZIONE_PETTORALI);
    program.setRightMenuMode(POEnum::EVENTS_TO_HANDLE);
    program.setRightMenuMode(POEnum::EVENTS_TO_HANDLE);
    EXPECT_EQ(configuration.count(), 1);
    EXPECT_EQ(bibs.count(), 1);
    EXPECT_EQ(menu.count(), 1);
    EXPECT_FALSE(program.getIsUsingBibs());
}

// An interval shorter than the start light's shortest repetition is not
// offered.
TEST_F(PcOnlineTest, TheIntervalsFollowTheStartLightsShortestRepetition)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_SA"));
    QObject page;
    program.init(&page);
    QSignalSpy interval1(&program, &PrgPcOnline::availableInterval1Changed);
    EXPECT_EQ(program.getAvailableInterval1(), 30);
    // A sequence of 44 s whose last step lights: 45 s between two starts.
    const int type = SemaEnum::SEMA_SEQUENCE_PERSONAL_1;
    // The keys of the intervals below pair a step number with this sequence type, so both must use
    // the same type for the steps to belong to the sequence.
    light().setSequenceTypes({{0, type}});
    UI::StartLight::Interval first;
    first.color = SemaEnum::SEMA_COLOR_RED;
    UI::StartLight::Interval last;
    // Light times are in ticks, 50000 to the second.
    last.time = 44 * 50000;
    last.color = SemaEnum::SEMA_COLOR_GREEN;
    light().setIntervals({{{0, type}, first}, {{1, type}, last}});
    // Called for its effect, not its result: it leaves the value that lastMinRepetitionTime()
    // returns, and the program's intervals follow it.
    light().getMinRepetitionTime();
    // value_or(0) turns a missing value into a plain mismatch. The test stops here on failure,
    // since the intervals below depend on the 45 s.
    ASSERT_EQ(light().lastMinRepetitionTime().value_or(0), 45 * 50000);
    EXPECT_GE(interval1.count(), 1);
    // 30 s is shorter than 45 s and reads as 0, while 60 s and 120 s are long enough and stay as
    // they are.
    EXPECT_EQ(program.getAvailableInterval1(), 0);
    EXPECT_EQ(program.getAvailableInterval2(), 60);
    EXPECT_EQ(program.getAvailableInterval3(), 120);
    // What is stored stays the operator's.
    EXPECT_EQ(program.storedInterval1(), 30);
    program.closeThreads();
}

// --- The race header ---

TEST_F(PcOnlineTest, TheRaceHeaderReachesThePrinterExactly)
{
    struct HeaderCase
    {
        const char* code;
        bool printConfiguration;
        // Given in tenths of the precision unit; 0 means cut off.
        qlonglong rounding;
        // Each piece has a prefix for its font: "0/0:" for large type and "1/2:" for the rest.
        std::vector<std::string> printed;
        // The program's own line, after the main lines.
        const char* confirmLine;
    };
    const HeaderCase cases[] = {
        {"PC_BI", true, 0,
         {"0/0:With bib numbers\r\n", "1/2:Net times accuracy:\r\n", "1/2:1/10000s\r\n",
          "1/2:Cut off approximation\r\n"},
         "1/2:Confirm time:6s\r\n"},
        // Tenths of the 5-tick unit: 6 rounds up from .6.
        {"PC_A1", true, 6,
         {"0/0:Vintage cars - Single line\r\n", "1/2:Net times accuracy:\r\n", "1/2:1/10000s\r\n",
          "1/2:Round up >=.6\r\n"},
         "1/2:Max passage time [s]:3s\r\n"},
        {"PC_BI", false, 0, {"0/0:With bib numbers\r\n"}, nullptr},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.code);
        PrgPcOnline& program = openPc(QLatin1String(c.code));
        printer.setIsPrintConfiguration(c.printConfiguration);
        race().setTimeRounding(c.rounding);
        // Runs one print job and returns what it put on the paper. The paper is cleared first, so
        // each call gives the pieces of its own job alone, and the copy returned outlives the next
        // clearing.
        const auto printedBy = [&](const std::function<void()>& print) {
            paper.clear();
            print();
            std::vector<std::string> printed;
            for (const UI::TestPaper::PaperRecorder::Piece& piece : paper.pieces())
                printed.push_back(((piece.largeLF ? QStringLiteral("0/0:") : QStringLiteral("1/2:")) + piece.text)
                                      .toStdString());
            return printed;
        };
        const std::vector<std::string> header = printedBy([&] { program.printRaceHeader(true); });
        // The main lines, then the program's confirm time last.
        std::vector<std::string> expected = c.printed;
        if (c.confirmLine) {
            // The main lines are taken from the printer itself rather than spelled out. This pins
            // their place, between the titles and the confirm time, without fixing their text.
            const std::vector<std::string> mainLines = printedBy([&] { printer.printMainLines(); });
            expected.insert(expected.end(), mainLines.begin(), mainLines.end());
            expected.push_back(c.confirmLine);
        }
        // Comparing whole vectors also catches a missing, extra or misplaced piece. With the
        // configuration off, the title must be all there is.
        EXPECT_EQ(header, expected);
        closePc();
    }
}

// --- The status callback ---

TEST_F(PcOnlineTest, TheMemoryTextTellsTheWaitingAndTheLockedImpulses)
{
    const struct
    {
        // Impulses still waiting; a zero is left blank instead of printed, so 0 waiting and 2
        // locked give "#2".
        int buffered;
        // A lock shows the "#" part even with no locked impulse, as in "3#0". Locked impulses show
        // it without a lock as well.
        bool locked;
        int lockedEvents;
        const char* text;
    } cases[] = {
        {3, true, 0, "3#0"}, {0, false, 0, ""}, {0, false, 2, "#2"}, {12, false, 0, "12"}, {1, true, 4, "1#4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrgPcOnline::memoryText(c.buffered, c.locked, c.lockedEvents).toStdString(), c.text);
}

TEST_F(PcOnlineTest, TheStatusCallbackSignalsEachIndicatorOnAChangeOnly)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    QObject page;
    program.init(&page);
    // The repeated init is deliberate: the steps below expect exactly one signal per change, so a
    // second init must not double them.
    program.init(&page);
    QSignalSpy memory(&program, &PrgPcOnline::memoryChanged);
    QSignalSpy gauge(&program, &PrgPcOnline::timerGaugeChanged);
    QSignalSpy pixels(&program, &PrgPcOnline::semaPixelsChanged);
    struct Step
    {
        const char* name;
        // Applied just before the callback runs once.
        std::function<void()> change;
        // What the pass emits: none when nothing.
        boost::optional<std::string> memoryText;
        // The gauge's value and its full scale, both in hundredths of a second: 6 s to confirm
        // gives 600.
        boost::optional<std::pair<int, int>> gaugeValue;
        bool pixelsSent;
    };
    // The steps build on each other and can't be reordered. The two waiting impulses stay in the
    // buffer, which is why the later texts read "2#0" and then "2#1".
    const Step steps[] = {
        {"first pass", [] {}, std::string(), std::make_pair(0, 600), true},
        {"nothing changed", [] {}, boost::none, boost::none, false},
        {"two impulses wait",
         [this] {
             putImpulse(0, 0, 1000);
             putImpulse(2, 1, 2000);
         },
         std::string("2"), boost::none, false},
        {"a locked stop line",
         [this] {
             // Locks the stop lines alone. The text gains "#0" at once, and the next impulse, on
             // the stop channel 65535, is counted after the "#" while the waiting count stays at
             // 2.
             race().setLineLockSource([](UI::RaceState::LineFamily family) { return family == UI::RaceState::StopLines; });
         }, std::string("2#0"), boost::none, false},
        {"an impulse of a locked line", [this] { putImpulse(4, 65535, 3000); }, std::string("2#1"), boost::none,
         false},
        {"the confirmation window runs", [this] { setTimer(UI::PrgPcOnline::ConfirmTimer, 450, true); },
         boost::none, std::make_pair(450, 600), false},
        {"it counts down", [this] { setTimer(UI::PrgPcOnline::ConfirmTimer, 440, true); }, boost::none,
         std::make_pair(440, 600), false},
        {"the bib entry runs instead",
         [this, &program] {
             // Sets the scale of the bib entry to 500. The confirmation timer is stopped first, so
             // the gauge has to switch to the other timer; once both are stopped it returns to 0
             // of 600.
             program.setTimeToInsertNumber(5);
             setTimer(UI::PrgPcOnline::ConfirmTimer, 0, false);
             setTimer(UI::PrgPcOnline::BibEntryTimer, 300, true);
         },
         boost::none, std::make_pair(300, 500), false},
        {"both stopped", [this] { setTimer(UI::PrgPcOnline::BibEntryTimer, 0, false); }, boost::none,
         std::make_pair(0, 600), false},
    };
    // The first pass after init sends everything once; the stale state of
    // the buffers from other tests is none.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The spies are emptied before the change, so a signal raised by the change itself would
        // be counted with those of the pass.
        memory.clear();
        gauge.clear();
        pixels.clear();
        step.change();
        ASSERT_TRUE(runStatusCallback());
        // An exact count guards both sides: a missing signal and a needless repeat. It must be an
        // ASSERT because at(0) below needs an entry.
        ASSERT_EQ(memory.count(), step.memoryText ? 1 : 0);
        if (step.memoryText) {
            EXPECT_EQ(memory.at(0).at(0).toString().toStdString(), *step.memoryText);
        }
        ASSERT_EQ(gauge.count(), step.gaugeValue ? 1 : 0);
        if (step.gaugeValue) {
            EXPECT_EQ(gauge.at(0).at(0).toInt(), step.gaugeValue->first);
            EXPECT_EQ(gauge.at(0).at(1).toInt(), step.gaugeValue->second);
        }
        // Just the first pass is expected to send the pixels, as no later step touches the light.
        EXPECT_EQ(pixels.count(), step.pixelsSent ? 1 : 0);
    }
    // Leaving the program silences it.
    race().setIsExitProgram(true);
    // One more waiting impulse would alter the text "2#1", so the silence checked below comes from
    // the exit flag and not from a lack of change.
    putImpulse(0, 0, 5000);
    memory.clear();
    // The callback must still run and report success after the exit flag is set; it just sends no
    // memory text.
    ASSERT_TRUE(runStatusCallback());
    EXPECT_EQ(memory.count(), 0);
    program.closeThreads();
}

} // namespace
} // namespace Kx::Qiv3::Test

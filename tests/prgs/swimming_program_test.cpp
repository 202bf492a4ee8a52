// The swimming program object on a real race: its lane texts and labels,
// distances, configurations of recalled races, the armed start, the bib
// operations on the race memory, the stored events and run definitions, and
// the rearm gauge and running time.
#include "swimmingfixture.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"

#include <QSignalSpy>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

namespace {

using UI::LaneHeats;
using UI::PrgSwimming;
using UI::SwimmingThread;
using EventPtr = Entities::EntityPtr<Entities::Event>;

// checkBibNumber treats a bib as taken only when its lane has both flags. A lane that is present
// but empty has just the first one, as lane 3 does in the bib tests below.
constexpr uint Inhabited = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;

// Puts the bibs and both sides' flags into lanes of the run's heat.
struct LaneSetup
{
    // Lane number counted from 1. setLanes subtracts 1 to index the heat, so a 0 here would wrap
    // round and index far outside the lanes.
    uint lane;
    uint bib;
    uint flags;
};

// Overwrites the heat's flag word and leaves the lanes that are not listed as they were. Calling
// it without heatFlags therefore also clears a started or ready heat. An empty lane list sets the
// heat flags alone, which the armed start test relies on.
void setLanes(SwimmingThread& worker, uint run, const std::vector<LaneSetup>& lanes, uint heatFlags = 0)
{
    worker.editHeat(run, [&](LaneHeats::SwimmingHeat& heat) {
        heat.flags = heatFlags;
        for (const LaneSetup& setup : lanes) {
            LaneHeats::Lane& lane = heat.lanes[setup.lane - 1];
            lane.bibNumber = setup.bib;
            lane.flags = setup.flags;
            // Both flag words get the same value, so a test can tell afterwards whether an
            // operation changed one and forgot the other. The concurrency test uses the same
            // equality to detect torn writes.
            lane.flags2 = setup.flags;
        }
    });
}

// Returns a copy of the lane as it stands at the call. A test has to call it again after each
// change, because an earlier result does not follow the heat.
LaneHeats::Lane laneOf(const SwimmingThread& worker, uint run, uint lane)
{
    return worker.heat(run)[lane - 1];
}

} // namespace

// --- Texts of lanes and inputs ---

struct LaneTextCase
{
    uint num;
    bool extended;
    bool from0;
    const char* expected;
};

TEST_F(SwimmingTest, LaneNumbersReadAsTheOperatorCountsThem)
{
    PrgSwimming& program = openSwimming();
    // Lane 0 means no lane and gives an empty text in both numberings. That differs from lane 1
    // counted from 0, which reads "00" when extended. The extended form pads to two digits after
    // the shift, so lane 10 counted from 0 is 10 - 1 = 9 and reads "09".
    const LaneTextCase cases[] = {
        {0, false, false, ""}, {0, true, true, ""},   {3, false, false, "3"},  {3, true, false, "03"},
        {10, true, false, "10"}, {10, false, false, "10"}, {3, false, true, "2"}, {3, true, true, "02"},
        {10, true, true, "09"}, {10, false, true, "9"},  {1, true, true, "00"},
    };
    for (const LaneTextCase& c : cases) {
        program.setIsLaneNumberFrom0(c.from0);
        EXPECT_EQ(program.getStringFromLaneNumber(c.num, c.extended).toStdString(), c.expected)
            << c.num << " extended " << c.extended << " from 0 " << c.from0;
        // As a number, no lane and lane 1 counted from 0 both come out as 0, so the value alone
        // cannot tell them apart. The text can.
        EXPECT_EQ(program.getValueFromLaneNumber(c.num), c.num == 0 ? 0 : (c.from0 ? c.num - 1 : c.num));
    }
}

struct LabelCase
{
    uint logical;
    // The same channel may change its kind with the configuration: 33 is a touchpad in the
    // automatic one-side configuration and a manual input in the manual one.
    SWEnum::Configuration configuration;
    uint sides;
    bool rightToLeft;
    // The direction of the race takes effect only with a worker. Channel 113 reads Left when the
    // direction is reversed and a worker is set, and stays Right with the same direction and no
    // worker.
    bool withWorker;
    bool from0;
    const char* expected;
};

TEST_F(SwimmingTest, InputLabelsNameTheLaneTheKindAndTheSide)
{
    PrgSwimming& program = openSwimming();
    // The physical channel is arbitrary. Each case maps it to the logical channel under test, and
    // the label is derived from that logical channel.
    constexpr uint Physical = 301;
    using S = SWEnum;
    // In these rows the last digit of the logical channel is the lane, with 0 standing for lane
    // 10: 113 is lane 3, while 20 and 100 are lane 10. With one side the side's name is empty but
    // its separating space stays, hence the trailing blank in "Lane 3 Manual ". Channels 25 and
    // 165 belong to no lane input and give an empty label.
    const LabelCase cases[] = {
        {113, S::CONFIGURAZIONE_MANUALE, 2, false, true, false, "Lane 3 Manual Right"},
        {113, S::CONFIGURAZIONE_MANUALE, 2, true, true, false, "Lane 3 Manual Left"},
        {13, S::CONFIGURAZIONE_MANUALE, 2, true, true, false, "Lane 3 Manual Right"},
        {113, S::CONFIGURAZIONE_MANUALE, 2, true, false, false, "Lane 3 Manual Right"},
        {113, S::CONFIGURAZIONE_MANUALE, 2, false, true, true, "Lane 2 Manual Right"},
        {13, S::CONFIGURAZIONE_MANUALE, 1, false, true, false, "Lane 3 Manual "},
        {20, S::CONFIGURAZIONE_MANUALE, 1, false, true, false, "Lane 10 Manual "},
        {20, S::CONFIGURAZIONE_MANUALE, 1, false, true, true, "Lane 9 Manual "},
        {100, S::CONFIGURAZIONE_MANUALE, 2, false, true, false, "Lane 10 Manual Right"},
        {74, S::CONFIGURAZIONE_MANUALE, 1, false, true, false, "Lane 4 Manual "},
        {96, S::CONFIGURAZIONE_MANUALE, 1, false, true, false, "Lane 6 Manual "},
        {33, S::CONFIGURAZIONE_AUTOMATICO_1_LATO, 1, false, true, false, "Lane 3 Touchpad "},
        {133, S::CONFIGURAZIONE_AUTOMATICO_2_LATI, 2, false, true, false, "Lane 3 Touchpad Right"},
        {33, S::CONFIGURAZIONE_MANUALE, 1, false, true, false, "Lane 3 Manual "},
        {33, S::CONFIGURAZIONE_3_MANUALI_2_LATI, 1, false, true, false, "Lane 3 Manual "},
        {40, S::CONFIGURAZIONE_CLIMBING, 1, false, true, false, "Lane 10 Manual "},
        {55, S::CONFIGURAZIONE_AUTOMATICO_2_LATI_START, 1, false, true, false, "Lane 5 StartPad "},
        {25, S::CONFIGURAZIONE_MANUALE, 1, false, true, false, ""},
        {165, S::CONFIGURAZIONE_MANUALE, 2, false, true, false, ""},
    };
    for (const LabelCase& c : cases) {
        // The worker is replaced or removed for every case, so no case inherits heats or a
        // direction from the one before. The settings that follow are likewise all written again
        // each time.
        program.setSwimmingThread(c.withWorker ? std::make_unique<SwimmingThread>() : nullptr);
        program.setConfiguration(c.configuration);
        program.setTotalSides(c.sides);
        program.setIsDirectionRightToLeft(c.rightToLeft);
        program.setIsLaneNumberFrom0(c.from0);
        race().setLogicalChannels({{int(Physical), int(c.logical)}});
        EXPECT_EQ(program.getLabelOfQuellin(Physical).toStdString(), c.expected)
            << "logical " << c.logical << " configuration " << c.configuration;
    }
}

TEST_F(SwimmingTest, RowingAndChannelsOutsideTheLanesGetTheChannelsName)
{
    PrgSwimming& program = openSwimming();
    constexpr uint Physical = 301;
    // Channels 113 and 13 name a lane in the manual configuration, as the labels test shows, yet
    // in rowing they fall back to the general channel name. Channels 5, 10 and 201 get that name
    // even in the manual configuration.
    const std::pair<SWEnum::Configuration, uint> cases[] = {
        {SWEnum::CONFIGURAZIONE_CANOTTAGGIO, 113},
        {SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI, 13},
        {SWEnum::CONFIGURAZIONE_MANUALE, 5},
        {SWEnum::CONFIGURAZIONE_MANUALE, 10},
        {SWEnum::CONFIGURAZIONE_MANUALE, 201},
    };
    for (const auto& [configuration, logical] : cases) {
        program.setConfiguration(configuration);
        race().setLogicalChannels({{int(Physical), int(logical)}});
        EXPECT_EQ(program.getLabelOfQuellin(Physical), UI::Utils::getLogicalChannelString(logical, 0)) << logical;
    }
}

// The lists count from 1, so index 0 is empty as well as the first index past the end. The checks
// sit on both edges: event 6 is the last with a text and 7 has none, and style 12 is the last
// where 13 has none.
TEST_F(SwimmingTest, TextsOfEventsSexesAndStylesAreEmptyOutsideTheirLists)
{
    PrgSwimming& program = openSwimming();
    EXPECT_EQ(program.getEventString(1).toStdString(), "Qualifications");
    EXPECT_EQ(program.getEventString(6).toStdString(), "Series");
    EXPECT_EQ(program.getEventString(7).toStdString(), "");
    EXPECT_EQ(program.getEventString(0).toStdString(), "");
    EXPECT_EQ(program.getSexString(2).toStdString(), "Woman");
    EXPECT_EQ(program.getShortSexString(3).toStdString(), "A");
    EXPECT_EQ(program.getShortSexString(4).toStdString(), "");
    EXPECT_EQ(program.getStyleString(3).toStdString(), "Backstroke");
    EXPECT_EQ(program.getStyleString(12).toStdString(), "K4");
    EXPECT_EQ(program.getStyleString(13).toStdString(), "");
}

// --- Distances ---

struct DistanceCase
{
    const char* name;
    SWEnum::Configuration configuration;
    uint sides;
    uint pool;
    // Race length of the run being asked about. It matters when the race is an odd number of pool
    // lengths, since then not every lap can cover two of them.
    qint64 raceLength;
    uint lap;
    uint expected;
};

TEST_F(SwimmingTest, LapDistancesFollowTheSidesThePoolAndTheRaceLength)
{
    PrgSwimming& program = openSwimming();
    using S = SWEnum;
    // With one side a lap is normally two pool lengths, so lap 3 in a pool of 25 stands at 150. A
    // race of 125 is five lengths, which puts lap 3 at 125 instead of 150 and lap 1 at 25 instead
    // of 50. With two sides each length is a lap, so lap 2 is 2 x 25 = 50. Rowing counts one
    // length a lap even with one side: 2 x 500 = 1000.
    const DistanceCase cases[] = {
        {"one side, whole laps", S::CONFIGURAZIONE_MANUALE, 1, 25, 150, 3, 150},
        {"one side, last lap a single length", S::CONFIGURAZIONE_MANUALE, 1, 25, 125, 3, 125},
        {"one side, first touch of an odd race", S::CONFIGURAZIONE_MANUALE, 1, 25, 125, 1, 25},
        {"two sides", S::CONFIGURAZIONE_AUTOMATICO_2_LATI, 2, 25, 100, 2, 50},
        {"two sides, odd length", S::CONFIGURAZIONE_AUTOMATICO_2_LATI, 2, 50, 75, 2, 50},
        {"lap 0", S::CONFIGURAZIONE_MANUALE, 1, 25, 150, 0, 0},
        {"rowing: one pool length a lap", S::CONFIGURAZIONE_CANOTTAGGIO, 1, 500, 2000, 2, 1000},
    };
    constexpr uint Run = 4;
    for (const DistanceCase& c : cases) {
        program.setConfiguration(c.configuration);
        program.setTotalSides(c.sides);
        program.setPoolLength(c.pool);
        // The race length is stored for the same run that is queried afterwards, because the
        // distance depends on the length of that run.
        storeRaceLength(program, Run, c.raceLength);
        EXPECT_EQ(program.getDistanceFromLap(Run, c.lap), c.expected) << c.name;
    }
}

TEST_F(SwimmingTest, SpecialLengthsGiveTheLapsLengthAndMissingLapsZero)
{
    PrgSwimming& program = openSwimming();
    // The manual preset's usual lengths out of the way.
    program.setSpecialLengths({});
    // From here the distance of a lap is read from the list and no longer computed from the pool
    // length.
    program.setIsUsingSpecialLength(true);
    // The list counts from 0 and laps count from 1, so lap 1 reads entry 0 and lap 2 reads entry
    // 1, which holds 100.
    program.setSpecialLength(0, 50);
    program.setSpecialLength(1, 100);
    // Lap 0 has no entry in the list. It has to be caught before 1 is subtracted from it.
    EXPECT_EQ(program.getDistanceFromLap(1, 0), 0u);
    EXPECT_EQ(program.getDistanceFromLap(1, 2), 100u);
    // This lookup finds no entry 2 and must not create one. The size check and the stored text
    // below hold only because entry 2 stays absent.
    EXPECT_EQ(program.getDistanceFromLap(1, 3), 0u) << "fewer lengths than laps";
    // Unlike the distance lookup, this getter inserts the entry it is asked for. Entry 4 is then
    // saved with the value 0, so merely reading a length changes what is stored.
    EXPECT_EQ(program.getSpecialLength(4), 0u);
    EXPECT_EQ(program.specialLengths().size(), 3) << "reading a missing lap adds it";

    program.saveSettings(race());
    EXPECT_EQ(storedSettings({QStringLiteral("SpecialLengths")}), "SpecialLengths={\"0\":50,\"1\":100,\"4\":0}");
}

TEST_F(SwimmingTest, APoolLengthOfZeroIsRefusedAndAStoredZeroLoadsAsTheDefault)
{
    PrgSwimming& program = openSwimming();
    QSignalSpy changed(&program, &PrgSwimming::poolLengthChanged);
    EXPECT_TRUE(program.setPoolLength(50));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(program.setPoolLength(0));
    EXPECT_EQ(program.poolLength(), 50u);
    // The refused 0 leaves 50 in force: with one side a lap is 2 x 50 = 100, so a length of 200
    // takes two laps.
    EXPECT_EQ(program.lapsForLength(200), 2u);
    // The page writes through the property, which drops the refusal: the
    // change signal makes its field read the length kept again.
    EXPECT_EQ(changed.count(), 2);
    program.setProperty("poolLength", 0U);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(program.property("poolLength").toUInt(), 50u);

    // The stored value is changed between closing and reopening, so that the zero reaches the
    // program by way of loading and not through the setter tested above.
    closeRace();
    sqlite3(QStringLiteral("UPDATE Settings SET DataValue = '0' WHERE ParameterName = 'PoolLength'"));
    PrgSwimming& recalled = openSwimming(QStringLiteral("SW_MA"), false);
    EXPECT_EQ(recalled.poolLength(), PrgSwimming::DefaultPoolLength);
    // Here a lap is 50 long, as the distance of lap 2 confirms. 125 / 50 is 2.5, and the
    // unfinished lap counts as a whole one, giving 3.
    EXPECT_EQ(recalled.lapsForLength(125), 3u);
    EXPECT_EQ(recalled.getDistanceFromLap(1, 2), 100u);
}

// --- Configurations of recalled races ---

TEST_F(SwimmingTest, ARecalledRaceTakesTheConfigurationOfItsCode)
{
    // The order of the codes is part of the test. Each code's position is the numeric value of the
    // configuration it must give, starting from 0, so a code inserted in the middle shifts all
    // that follow.
    const char* const codes[] = {"SW_MA", "SW_A1", "SW_A2", "SW_AS", "SW_M3", "SW_M6", "SW_RO", "SW_RN", "SW_CL"};
    int expected = 0;
    for (const char* code : codes) {
        // The race is first created with the code and then closed, so that the second opening is a
        // recall and takes its configuration from what was stored.
        openSwimming(QLatin1String(code), true);
        closeRace();
        // With the stored setting gone, the recalled program has to fall back to a default that
        // depends on the configuration. Left in place, the stored value could hide a wrong
        // default.
        sqlite3(QStringLiteral("DELETE FROM Settings WHERE ParameterName = 'IsAssignRowingEventsOnlyToCurrentRun'"));
        PrgSwimming& recalled = openSwimming(QLatin1String(code), false);
        EXPECT_EQ(int(recalled.configuration()), expected) << code;
        EXPECT_EQ(recalled.isAssignRowingEventsOnlyToCurrentRun(), expected == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI)
            << code;
        EXPECT_EQ(recalled.isRowing(), expected == 6 || expected == 7) << code;
        EXPECT_EQ(recalled.isOnlyManual(), expected == 0 || expected >= 4) << code;
        ++expected;
    }
    // A code that is not one of the swimming codes gives no configuration at all, so the caller
    // can tell it from the configuration whose value is 0.
    EXPECT_FALSE(PrgSwimming::configurationOfCode(QStringLiteral("SS_AT")));
}

// --- The armed start ---

struct ArmedStartCase
{
    const char* name;
    bool withWorker;
    bool heatStarted;
    SWEnum::ArmedStart initial;
    // Chooses the setter under test: true writes the enabled property, false writes the armed one.
    // The field value is what gets written.
    bool writeEnabled;
    bool value;
    SWEnum::ArmedStart expected;
    // Expected number of change signals. It is 0 where the write leaves the state as it was, and
    // in those rows nothing goes to the outputs either.
    int signalsEmitted;
    QStringList outputs;
};

TEST_F(SwimmingTest, ArmedStartWritesFollowTheHeatAndTellTheOutputs)
{
    using S = SWEnum;
    const QString armed = QStringLiteral("0,0,1,0");
    const QString notArmed = QStringLiteral("0,0,0,1");
    // Three states are involved. Enabling arms at once only if there is a worker and its heat has
    // not started; otherwise it stops at enabled but not armed. Enabling a second time does not
    // arm. Disarming returns to the not armed state and only disabling returns to not enabled, so
    // disarming while not enabled changes nothing.
    const ArmedStartCase cases[] = {
        {"enabled without worker", false, false, S::ARMED_START_NOT_ENABLED, true, true, S::START_NOT_ARMED, 1, {notArmed}},
        {"enabled before the start", true, false, S::ARMED_START_NOT_ENABLED, true, true, S::START_ARMED, 1, {armed}},
        {"enabled in a started heat", true, true, S::ARMED_START_NOT_ENABLED, true, true, S::START_NOT_ARMED, 1, {notArmed}},
        {"enabled again", true, false, S::START_NOT_ARMED, true, true, S::START_NOT_ARMED, 0, {}},
        {"disabled", true, false, S::START_ARMED, true, false, S::ARMED_START_NOT_ENABLED, 1, {notArmed}},
        {"disabled again", true, false, S::ARMED_START_NOT_ENABLED, true, false, S::ARMED_START_NOT_ENABLED, 0, {}},
        {"armed", true, false, S::START_NOT_ARMED, false, true, S::START_ARMED, 1, {armed}},
        {"armed again", true, false, S::START_ARMED, false, true, S::START_ARMED, 0, {}},
        {"disarmed", true, true, S::START_ARMED, false, false, S::START_NOT_ARMED, 1, {notArmed}},
        {"disarmed while not enabled", true, false, S::ARMED_START_NOT_ENABLED, false, false,
         S::ARMED_START_NOT_ENABLED, 0, {}},
    };
    PrgSwimming& program = openSwimming();
    for (const ArmedStartCase& c : cases) {
        program.setSwimmingThread(c.withWorker ? std::make_unique<SwimmingThread>() : nullptr);
        // The heat's flags are set before the state is prepared, because enabling looks at whether
        // the current heat has started.
        if (c.withWorker)
            setLanes(*program.swimmingThread(), race().currentRun(), {}, c.heatStarted ? SWEnum::FLAG_RACE_STARTED : 0);
        // The initial state, written the way the pages do.
        program.setIsArmedStartEnabled(false);
        // Not armed cannot be reached directly from not enabled, since disarming there has no
        // effect. The state is therefore armed first and then disarmed, passing through
        // START_ARMED.
        if (c.initial != S::ARMED_START_NOT_ENABLED)
            program.setIsArmedStart(true);
        if (c.initial == S::START_NOT_ARMED)
            program.setIsArmedStart(false);
        // Discards what the preparation sent to the outputs, so that the check at the end of the
        // loop sees only what the write under test sent.
        takeOutputs();
        // The preparation uses the setters that are being tested, so the starting state is
        // confirmed before a result is judged against it.
        ASSERT_EQ(program.armedStart(), c.initial) << c.name;
        // Created after the preparation, so the signals that the preparation emits are not
        // counted.
        QSignalSpy changed(&program, &PrgSwimming::armedStartChanged);
        if (c.writeEnabled)
            program.setIsArmedStartEnabled(c.value);
        else
            program.setIsArmedStart(c.value);
        EXPECT_EQ(program.armedStart(), c.expected) << c.name;
        EXPECT_EQ(changed.count(), c.signalsEmitted) << c.name;
        EXPECT_EQ(takeOutputs(), c.outputs) << c.name;
    }
    // The last case leaves the start not enabled, so this write changes the state and the stored
    // setting becomes 1.
    program.setIsArmedStartEnabled(true);
    program.saveSettings(race());
    EXPECT_EQ(storedSettings({QStringLiteral("IsArmedStartEnabled")}), "IsArmedStartEnabled=1");
}

// --- Lanes ---

TEST_F(SwimmingTest, SelectingALaneMarksTheHeatAndSelectingItAgainClearsIt)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    const uint run = race().currentRun();
    // Run 0 holds the lanes of the session. Selecting a lane is checked against it, while the mark
    // for a selected row goes into the current run's heat.
    setLanes(worker, 0, {{4, 0, SWEnum::FLAG_LANE_PRESENTE}});
    QSignalSpy changed(&program, &PrgSwimming::selectedLaneChanged);

    program.onLaneSelected(5);
    EXPECT_EQ(program.selectedLane(), 0) << "lane 5 is not in the session";
    // Neither lane 5 nor lane 0 may be selected, and a refused selection must not emit the signal.
    program.onLaneSelected(0);
    EXPECT_EQ(changed.count(), 0);
    program.onLaneSelected(4);
    EXPECT_EQ(program.selectedLane(), 4);
    EXPECT_TRUE(program.getTrialFlag() & SWEnum::FLAG_RACE_ROW_SELECTED);
    program.onLaneSelected(4);
    EXPECT_EQ(program.selectedLane(), 0);
    EXPECT_FALSE(worker.swimmingHeat(run).flags & SWEnum::FLAG_RACE_ROW_SELECTED);
    program.onLaneSelected(4);
    program.quitFromRowSelected();
    EXPECT_EQ(program.selectedLane(), 0);
    EXPECT_FALSE(program.getTrialFlag() & SWEnum::FLAG_RACE_ROW_SELECTED);
    // Four changes: lane 4 selected, cleared by selecting it again, selected once more, and
    // cleared by quitting. The two refused selections add none.
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(SwimmingTest, EnablingALaneMarksTheSessionAndStoresItInRunZero)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    program.enableDisableLane(3, true);
    EXPECT_TRUE(program.isLaneEnable(3));
    // Enabling leaves a second flag beside the presence flag, so a test for the presence flag
    // alone by equality would fail on such a lane.
    EXPECT_EQ(laneOf(worker, 0, 3).flags2, uint(SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_VARIATA));
    program.enableDisableLane(7, true);
    // Lane 7 is enabled and then disabled so that a 0 has to be written for it. A lane that stayed
    // untouched could have no value in the stored text at all.
    program.enableDisableLane(7, false);
    EXPECT_FALSE(program.isLaneEnable(7));
    // There are ten lanes. A lane number past them reads as not enabled and must not index the
    // heat.
    EXPECT_FALSE(program.isLaneEnable(11));
    // The row is written some time after the call returns, so the query is repeated until the
    // values appear. In SQL, joining a null with || gives null, so "1,0" also proves that both
    // keys exist.
    EXPECT_TRUE(waitFor([&] {
        return sqlite3(QStringLiteral("SELECT json_extract(Extra, '$.LaneIsPresent3') || ',' || "
                                      "json_extract(Extra, '$.LaneIsPresent7') FROM RunDefinitions WHERE Run = 0"))
               == "1,0";
    })) << sqlite3(QStringLiteral("SELECT Extra FROM RunDefinitions WHERE Run = 0"));
}

// --- Bib numbers ---

struct CheckBibCase
{
    uint lane;
    const char* text;
    bool expected;
};

TEST_F(SwimmingTest, ABibIsTakenOnlyByAnotherLaneThatIsPresentAndInhabited)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    constexpr uint Run = 3;
    setLanes(worker, Run,
             {{5, 15, Inhabited}, {6, 16, SWEnum::FLAG_LANE_PRESENTE}, {7, 17, SWEnum::FLAG_LANE_ABITATA}});
    // True means the bib may be used. Lane 5 may keep its own 15 while lane 2 may not take it.
    // Bibs 16 and 17 are free because their lanes each lack one of the two flags, and an empty
    // text conflicts with nothing.
    const CheckBibCase cases[] = {
        {2, "15", false}, {5, "15", true}, {2, "16", true}, {2, "17", true}, {2, "", true}, {2, "99", true},
    };
    for (const CheckBibCase& c : cases)
        EXPECT_EQ(program.checkBibNumber(Run, c.lane, QLatin1String(c.text)), c.expected) << c.lane << " " << c.text;
    EXPECT_TRUE(program.checkBibNumber(Run + 1, 2, QStringLiteral("15"))) << "another heat";
}

// Race for the bib changes, with five stored events that separate what must move from what must
// stay. Three live events belong to the current run, two of bib 12 and one of bib 15. The other
// two, one annulled and one of the next run, also carry bib 12. Each test calls heat() first,
// since SetUp leaves the lanes empty and the heat not started.
class SwimmingBibTest : public SwimmingTest
{
protected:
    void SetUp() override
    {
        SwimmingTest::SetUp();
        program = &openSwimming();
        worker = &giveWorker(*program);
        run = race().currentRun();
        // Without the serial output enabled the rewriting of the events would leave no records to
        // compare.
        serial.setIsOutputEnabled(true);
        UI::EventsListModelEx& events = *race().eventsModel();
        // The ticks rise by 100 from event to event, which fixes the order in storedBibs(). Before
        // any change it reads "12,15,12,12,12": lap12, stop15, stop12, annulled12, otherRun12.
        lap12 = events.store(boost::none, 12, run, Qiv3Enum::QLAP1, 1, T0, EventFlags::LAP_BIT_FLAG);
        stop15 = events.store(boost::none, 15, run, Qiv3Enum::QSTOP, 1, T0 + 100, EventFlags::STOP_BIT_FLAG);
        stop12 = events.store(boost::none, 12, run, Qiv3Enum::QSTOP, 1, T0 + 200, EventFlags::STOP_BIT_FLAG);
        annulled12 = events.store(boost::none, 12, run, Qiv3Enum::QSTOP, 1, T0 + 300,
                                  EventFlags::STOP_BIT_FLAG | EventFlags::ANN_FLAG);
        otherRun12 = events.store(boost::none, 12, run + 1, Qiv3Enum::QSTOP, 1, T0 + 400, EventFlags::STOP_BIT_FLAG);
        ASSERT_TRUE(lap12 && stop15 && stop12 && annulled12 && otherRun12);
    }

    // Lane 2 has bib 12 and lane 5 has bib 15. Lane 3 is present but empty and holds its
    // placeholder 30003. The started flag decides whether a change of bib also rewrites the stored
    // events; the ready flag is set in both cases.
    void heat(bool started)
    {
        setLanes(*worker, run, {{2, 12, Inhabited}, {5, 15, Inhabited}, {3, 30003, SWEnum::FLAG_LANE_PRESENTE}},
                 started ? SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_READY : SWEnum::FLAG_RACE_READY);
    }

    // The bibs of the stored events, as sqlite3 reads them, in the order
    // they were made.
    std::string storedBibs()
    {
        return sqlite3(QStringLiteral("SELECT group_concat(BibNumber, ',') FROM (SELECT BibNumber FROM Events "
                                      "WHERE idEvent IN ('%1', '%2', '%3', '%4', '%5') ORDER BY Ticks)")
                           .arg(id(lap12), id(stop15), id(stop12), id(annulled12), id(otherRun12)));
    }
    // A dash stands for a column that is still null, that is, a lane whose bib has not been
    // written. It shows that a change stores the lanes it touches and leaves the others alone.
    std::string laneColumns()
    {
        return sqlite3(QStringLiteral("SELECT ifnull(Lane2, '-') || ',' || ifnull(Lane3, '-') || ',' || "
                                      "ifnull(Lane5, '-') FROM RunDefinitions WHERE Run = %1")
                           .arg(run));
    }
    // The serial records as "kind:event", the events named by the test.
    QStringList records()
    {
        QStringList out;
        for (const auto& sent : serial.sentEvents())
            out << QStringLiteral("%1:%2").arg(QLatin1Char(sent.kind)).arg(nameOf(sent.event));
        return out;
    }
    QString nameOf(const EventPtr& event) const
    {
        const std::pair<EventPtr, const char*> named[] = {
            {lap12, "lap12"}, {stop15, "stop15"}, {stop12, "stop12"}, {annulled12, "annulled12"}, {otherRun12, "other"}};
        for (const auto& [known, name] : named) {
            // Events are compared by their id and not by pointer, so a record still gets its name
            // if it holds another object for the same stored event.
            if (event && known->idEvent() == event->idEvent())
                return QLatin1String(name);
        }
        return QStringLiteral("?");
    }
    static QString id(const EventPtr& event) { return event->idEvent().toString(); }

    static constexpr qint64 T0 = 40000000;
    PrgSwimming* program = nullptr;
    SwimmingThread* worker = nullptr;
    uint run = 0;
    EventPtr lap12, stop15, stop12, annulled12, otherRun12;
};

// Lane 2 takes the bib of lane 5, and lane 5 receives the 12 that lane 2 gives up. The background
// signal comes once because a lane other than the edited one has changed too.
TEST_F(SwimmingBibTest, ASwapInAHeatNotStartedLeavesTheEventsAlone)
{
    heat(false);
    QSignalSpy background(program, &PrgSwimming::notifyBackgroundRaceDataChanged);
    program->setBibNumber(run, 2, QStringLiteral("15"));
    EXPECT_EQ(laneOf(*worker, run, 2).bibNumber, 15u);
    EXPECT_EQ(laneOf(*worker, run, 5).bibNumber, 12u);
    EXPECT_EQ(program->getBibNumber(run, 5).toStdString(), "12");
    EXPECT_EQ(background.count(), 1);
    EXPECT_TRUE(waitFor([&] { return laneColumns() == "15,-,12"; })) << laneColumns();
    EXPECT_EQ(storedBibs(), "12,15,12,12,12");
    EXPECT_TRUE(records().isEmpty());
}

TEST_F(SwimmingBibTest, ASwapInAStartedHeatExchangesTheEventsThroughThePlaceholder)
{
    heat(true);
    QSignalSpy background(program, &PrgSwimming::notifyBackgroundRaceDataChanged);
    program->setBibNumber(run, 2, QStringLiteral("15"));
    EXPECT_EQ(laneOf(*worker, run, 2).bibNumber, 15u);
    EXPECT_EQ(laneOf(*worker, run, 5).bibNumber, 12u);
    EXPECT_EQ(background.count(), 1);
    // From "12,15,12,12,12" the three live events of the run change places: lap12 and stop12
    // become 15 and stop15 becomes 12. The last two values are the ones that must not move.
    EXPECT_EQ(storedBibs(), "15,12,15,12,12") << "the annulled event and the other run's keep their bib";
    // The order shows three passes. The events of 12 leave for the placeholder with an "a" record,
    // stop15 goes to 12 with both records, and then the events of 12 arrive at 15 with a "0"
    // record. Moving 12 straight to 15 would mix them with the event that already had 15, and the
    // second step could no longer tell them apart. The passing bib causes no records of its own.
    EXPECT_EQ(records(), (QStringList{"a:lap12", "a:stop12", "a:stop15", "0:stop15", "0:lap12", "0:stop12"}));
    EXPECT_TRUE(waitFor([&] { return laneColumns() == "15,-,12"; })) << laneColumns();
}

TEST_F(SwimmingBibTest, ANewBibInAStartedHeatCarriesItsEvents)
{
    heat(true);
    QSignalSpy background(program, &PrgSwimming::notifyBackgroundRaceDataChanged);
    program->setBibNumber(run, 2, QStringLiteral("40"));
    EXPECT_EQ(program->getBibNumber(run, 2).toStdString(), "40");
    EXPECT_EQ(storedBibs(), "40,15,40,12,12");
    // Bib 40 is in use nowhere in the heat, so no passing bib is needed and each event is moved in
    // one step, its two records next to each other.
    EXPECT_EQ(records(), (QStringList{"a:lap12", "0:lap12", "a:stop12", "0:stop12"}));
    // No other lane changes here, in contrast to the swaps, so the background signal is not
    // emitted.
    EXPECT_EQ(background.count(), 0);
    EXPECT_TRUE(waitFor([&] { return laneColumns() == "40,-,-"; })) << laneColumns();
}

TEST_F(SwimmingBibTest, AnEmptyTextLeavesTheLaneUninhabitedWithItsPlaceholder)
{
    heat(true);
    program->setBibNumber(run, 2, QString());
    const LaneHeats::Lane lane = laneOf(*worker, run, 2);
    // The placeholder is 30000 plus the lane, here 30002. It differs from lane to lane, so the
    // events of two emptied lanes stay distinguishable.
    EXPECT_EQ(lane.bibNumber, 30002u);
    EXPECT_EQ(lane.flags & SWEnum::FLAG_LANE_ABITATA, 0u);
    EXPECT_EQ(lane.flags2 & SWEnum::FLAG_LANE_ABITATA, 0u);
    // The placeholder is internal: read back as text, an uninhabited lane gives an empty string
    // and not 30002.
    EXPECT_EQ(program->getBibNumber(run, 2).toStdString(), "");
    // The live events of the lane follow it to the placeholder, so they can still be found through
    // the lane and move on when it gets a bib again.
    EXPECT_EQ(storedBibs(), "30002,15,30002,12,12");
    EXPECT_TRUE(waitFor([&] { return laneColumns() == "30002,-,-"; })) << laneColumns();

    // A bib outside the valid ones is the placeholder too.
    program->setBibNumber(run, 3, QStringLiteral("30000"));
    EXPECT_EQ(laneOf(*worker, run, 3).bibNumber, 30003u);
    // A lane past the tenth is ignored when written and reads as empty.
    program->setBibNumber(run, 11, QStringLiteral("5"));
    EXPECT_EQ(program->getBibNumber(run, 11).toStdString(), "");
}

TEST_F(SwimmingBibTest, AnEmptyLaneTakingAnotherLanesBibLeavesThatLaneUninhabited)
{
    heat(false);
    // An ordinary swap would hand lane 3's old bib to lane 5. That bib is lane 3's placeholder, so
    // lane 5 must get its own instead, 30005.
    program->setBibNumber(run, 3, QStringLiteral("15"));
    EXPECT_EQ(laneOf(*worker, run, 3).bibNumber, 15u);
    EXPECT_TRUE(laneOf(*worker, run, 3).flags & SWEnum::FLAG_LANE_ABITATA);
    EXPECT_EQ(program->getBibNumber(run, 5).toStdString(), "");
    EXPECT_EQ(laneOf(*worker, run, 5).bibNumber, 30005u) << "its own placeholder, never lane 3's";
    EXPECT_EQ(laneOf(*worker, run, 5).flags & SWEnum::FLAG_LANE_ABITATA, 0u);
}

// The empty lane's placeholder must not serve as the swap's passing bib:
// both lanes' events would end on the new bib.
TEST_F(SwimmingBibTest, AnEmptyLaneTakingABibInAStartedHeatKeepsEachLanesEventsApart)
{
    heat(true);
    // Gives the empty lane an event of its own, stored under 30003. Only with events on both lanes
    // does it show if they end up together. storedBibs() does not list this one, hence the
    // separate query.
    const EventPtr empty3 = race().eventsModel()->store(boost::none, 30003, run, Qiv3Enum::QSTOP, 1, T0 + 150,
                                                        EventFlags::STOP_BIT_FLAG);
    ASSERT_TRUE(empty3);
    const auto bibOf = [&](const EventPtr& event) {
        return sqlite3(QStringLiteral("SELECT BibNumber FROM Events WHERE idEvent = '%1'").arg(id(event)));
    };
    program->setBibNumber(run, 3, QStringLiteral("15"));
    EXPECT_EQ(laneOf(*worker, run, 3).bibNumber, 15u);
    EXPECT_EQ(laneOf(*worker, run, 5).bibNumber, 30005u);
    EXPECT_EQ(bibOf(empty3), "15");
    // stop15 has followed lane 5 to 30005 while the event of lane 3 has taken 15. The events of
    // bib 12 are not concerned.
    EXPECT_EQ(storedBibs(), "12,30005,12,12,12");
    EXPECT_TRUE(waitFor([&] { return laneColumns() == "-,15,30005"; })) << laneColumns();

    // Cleared again, the lane's events take its placeholder; lane 5's stay.
    program->setBibNumber(run, 3, QString());
    EXPECT_EQ(laneOf(*worker, run, 3).bibNumber, 30003u);
    EXPECT_EQ(bibOf(empty3), "30003");
    EXPECT_EQ(storedBibs(), "12,30005,12,12,12");
}

TEST_F(SwimmingBibTest, ARunOutsideTheRaceIsRefusedAndAddsNoRunDefinition)
{
    heat(true);
    const std::string before = sqlite3(QStringLiteral("SELECT COUNT(*) FROM RunDefinitions"));
    // Run 0 is the session's own row and not a heat, so it is refused along with the first number
    // past the limit. 4000000000 fits a uint but not a signed 32-bit int, so it would turn
    // negative if it were converted before the range check.
    for (const uint bad : {0u, uint(Qiv3Enum::QMAX_RUN_NUMBER) + 1, 4000000000u}) {
        program->setBibNumber(bad, 2, QStringLiteral("40"));
        EXPECT_EQ(program->getBibNumber(bad, 2).toStdString(), "") << bad;
    }
    // A refused run yields 0 and must leave no heat behind. The next line checks that even the
    // attempt has not added an entry to the map.
    EXPECT_EQ(worker->editHeat(4000000000u, [](LaneHeats::SwimmingHeat& heat) { return heat.flags; }), 0u);
    EXPECT_FALSE(worker->heats().contains(4000000000u));
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT COUNT(*) FROM RunDefinitions")), before);
    EXPECT_EQ(storedBibs(), "12,15,12,12,12");
}

// Closing the race while the page runs between two events ends the change
// there; the program is gone.
TEST_F(SwimmingBibTest, TheRaceClosingDuringTheRewriteEndsTheChange)
{
    heat(true);
    // The zero timer fires the next time this thread processes events. Nothing in the test does so
    // before setBibNumber, so the program is destroyed in the middle of that call, which then must
    // not touch its own members on the way out.
    QTimer::singleShot(0, [&] { race().setProgram(nullptr); });
    // A QPointer becomes null when its object is deleted, so it can be checked where the plain
    // pointer would dangle.
    QPointer<PrgSwimming> alive(program);
    program->setBibNumber(run, 2, QStringLiteral("40"));
    EXPECT_TRUE(alive.isNull());
    program = nullptr;
    // lap12 comes first and already has 40, while stop12 still has 12. The change stops between
    // the two and what was written stays.
    EXPECT_EQ(storedBibs(), "40,15,12,12,12") << "one event rewritten before the close";
}

// From the serial input's thread the rewrite never runs an event loop: what
// is posted to that thread waits for the thread's own loop.
TEST_F(SwimmingBibTest, TheRewriteOnAnotherThreadRunsNoEventLoop)
{
    heat(true);
    std::atomic<bool> ranPosted{false};
    QThread* serialInput = QThread::create([&] {
        // The object is created on the new thread and ties the timer to it. The thread's function
        // starts no event loop, so the timer could fire only if setBibNumber processed events
        // itself.
        QObject context;
        QTimer::singleShot(0, &context, [&] { ranPosted.store(true); });
        program->setBibNumber(run, 2, QStringLiteral("40"));
    });
    serialInput->start();
    EXPECT_TRUE(waitFor([&] { return serialInput->isFinished(); }));
    // A QThread must have finished before it is deleted, since deleting a running one ends the
    // process.
    delete serialInput;
    EXPECT_FALSE(ranPosted.load());
    EXPECT_EQ(storedBibs(), "40,15,40,12,12");
}

TEST_F(SwimmingBibTest, ABibOfAnotherRunChangesOnlyThatRunsEvents)
{
    heat(true);
    // The next run has the same bib in the same lane, so only the run number separates its event
    // from those of the current heat.
    setLanes(*worker, run + 1, {{2, 12, Inhabited}}, SWEnum::FLAG_RACE_STARTED);
    program->setBibNumber(run + 1, 2, QStringLiteral("41"));
    EXPECT_EQ(storedBibs(), "12,15,12,12,41");
    EXPECT_EQ(laneOf(*worker, run, 2).bibNumber, 12u);
}

// --- The gauge and the running time ---

TEST_F(SwimmingTest, TheGaugeShowsTheRearmCountdownOfTheCurrentHeat)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    worker.editHeat(race().currentRun(), [](LaneHeats::SwimmingHeat& heat) { heat.rearmTime = 3; });
    QSignalSpy gauge(&program, &PrgSwimming::timerGaugeChanged);
    // Pairs the count shown with the full scale of the gauge. It reads the last recorded signal,
    // so at least one must have arrived, which the first assertion ensures.
    const auto last = [&gauge] {
        return std::make_pair(gauge.last().at(0).toInt(), gauge.last().at(1).toInt());
    };

    setTimer(PrgSwimming::RearmTimer, 250, true);
    program.statusCallback(0);
    ASSERT_EQ(gauge.count(), 1);
    // The full scale is the rearm time of 3 multiplied by 100, to match the unit in which the
    // timer counts.
    EXPECT_EQ(last(), std::make_pair(250, 300));
    program.statusCallback(0);
    EXPECT_EQ(gauge.count(), 1) << "the same count is not shown again";
    // At 0 the gauge must still be updated once, so that it ends empty, and then the timer is
    // stopped by this same refresh.
    setTimer(PrgSwimming::RearmTimer, 0, true);
    program.statusCallback(0);
    EXPECT_EQ(last(), std::make_pair(0, 300));
    EXPECT_EQ(timer(PrgSwimming::RearmTimer).stops, 1);
    EXPECT_FALSE(timer(PrgSwimming::RearmTimer).running);
    setTimer(PrgSwimming::RearmTimer, 40, false);
    program.statusCallback(0);
    // With the timer not running its remaining 40 is ignored and 0 is shown, and the scale is the
    // bare rearm time of 3. The pair differs from the last one, so it is emitted.
    EXPECT_EQ(last(), std::make_pair(0, 3)) << "a timer that does not run";
}

// Fixes the clock at Now, so that a running time is an exact difference of ticks and can be
// compared as text. The tests place the start and the first arrival a known span before Now.
class SwimmingRunningTime : public SwimmingTest
{
protected:
    void SetUp() override
    {
        SwimmingTest::SetUp();
        program = &openSwimming();
        worker = &giveWorker(*program);
        race().setRunningTimeFlag(true);
        UI::Clock::setFixedTicks(Now);
    }
    // Builds an event in memory without storing it. Only its ticks matter here, and the id is made
    // from them so that events with different times also have different ids.
    static EventPtr eventAt(qint64 ticks)
    {
        auto event = EventPtr::create(QVariant(QStringLiteral("e%1").arg(ticks)));
        event->setTicks(ticks);
        return event;
    }
    // Expected text, built with the race's own precision. Running times are padded with spaces on
    // the right and a held split is not, so the flag also tells which of the two was shown.
    QString shown(qint64 ticks, bool spaces) const
    {
        uint format = race().timePrecision() | Qiv3Enum::QFMT_RUNNING | Qiv3Enum::QLEFT_OVERWRITE;
        if (spaces)
            format |= Qiv3Enum::QRIGHT_SPACES;
        return UI::DateTime::displayTime(qlonglong(ticks), format);
    }

    // Ten hours expressed in ticks, far enough from 0 that a start 90 seconds earlier is still
    // positive.
    static constexpr qint64 Now = qint64(36000) * TicksPerSecond;
    PrgSwimming* program = nullptr;
    SwimmingThread* worker = nullptr;
};

TEST_F(SwimmingRunningTime, RunsFromTheStartThenFromTheFirstArrival)
{
    QSignalSpy times(program, &PrgSwimming::timeChanged);
    QSignalSpy gaps(program, &PrgSwimming::gapChanged);
    program->showRunningTimeSwimming(0);
    EXPECT_EQ(times.count() + gaps.count(), 0) << "no start yet";

    worker->setReferenceStart(eventAt(Now - 65 * TicksPerSecond - 1000));
    // The start is already known at this point, so it is the flag alone that keeps the time from
    // being shown.
    race().setRunningTimeFlag(false);
    program->showRunningTimeSwimming(0);
    EXPECT_EQ(times.count(), 0) << "the running time is not shown";

    race().setRunningTimeFlag(true);
    program->showRunningTimeSwimming(0);
    ASSERT_EQ(times.count(), 1);
    EXPECT_EQ(times.last().at(0).toString(), shown(65 * TicksPerSecond + 1000, true));

    // Once there is a first arrival, the time counts from it and goes out through the gap signal.
    // The count of the time signal stays at 1.
    worker->setWinnerEvent(eventAt(Now - 2 * TicksPerSecond));
    program->showRunningTimeSwimming(0);
    ASSERT_EQ(gaps.count(), 1);
    EXPECT_EQ(gaps.last().at(0).toString(), shown(2 * TicksPerSecond, true));
    EXPECT_EQ(times.count(), 1);
}

TEST_F(SwimmingRunningTime, ASplitIsHeldWhileItsTimerRuns)
{
    QSignalSpy times(program, &PrgSwimming::timeChanged);
    QSignalSpy gaps(program, &PrgSwimming::gapChanged);
    worker->setReferenceStart(eventAt(Now - 90 * TicksPerSecond));
    // The split differs from the 90 seconds that have run since the start, so the text shows which
    // of the two was chosen.
    worker->setLastGap(31 * TicksPerSecond + 2500);
    setTimer(PrgSwimming::SplitHoldTimer, 120, true);
    program->showRunningTimeSwimming(0);
    ASSERT_EQ(times.count(), 1);
    EXPECT_EQ(times.last().at(0).toString(), shown(31 * TicksPerSecond + 2500, false));
    EXPECT_EQ(timer(PrgSwimming::SplitHoldTimer).stops, 0);

    worker->setWinnerEvent(eventAt(Now - TicksPerSecond));
    // The timer has counted down but is still marked as running. This refresh shows the split one
    // last time and stops the timer; the next one returns to the running gap of one second.
    setTimer(PrgSwimming::SplitHoldTimer, 0, true);
    program->showRunningTimeSwimming(0);
    ASSERT_EQ(gaps.count(), 1) << "after the first arrival the split is a gap";
    EXPECT_EQ(gaps.last().at(0).toString(), shown(31 * TicksPerSecond + 2500, false));
    EXPECT_EQ(timer(PrgSwimming::SplitHoldTimer).stops, 1) << "stopped once its count reached 0";

    program->showRunningTimeSwimming(0);
    EXPECT_EQ(gaps.last().at(0).toString(), shown(TicksPerSecond, true));
}

// --- The page's first and later showings ---

TEST_F(SwimmingTest, TheFirstShowingOfANewRaceConfiguresTheSessionAndLeavesTheWorkerPaused)
{
    PrgSwimming& program = openSwimming();
    ASSERT_FALSE(program.isSessionConfigured());
    QObject page;
    // The first call for a new race creates the worker, configures the session and stores it, but
    // leaves the worker paused. The second call, further down, finds the race no longer new and
    // resumes the same worker.
    program.init(&page);
    SwimmingThread* worker = program.swimmingThread();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->thread()->objectName(), QStringLiteral("SwimmingThread"));
    // The worker starts on its own thread and reaches its waiting state some time after init()
    // returns, so this has to be awaited.
    EXPECT_TRUE(waitFor([&] { return worker->isWaiting(); }));
    EXPECT_TRUE(worker->isPaused()) << "until the race configuration releases it";
    EXPECT_TRUE(program.isSessionConfigured());
    EXPECT_EQ(storedSettings({QStringLiteral("IsSessionConfigured")}), "IsSessionConfigured=1");
    EXPECT_TRUE(waitFor([&] { return sqlite3(QStringLiteral("SELECT COUNT(*) FROM RunDefinitions WHERE Run = 1")) == "1"; }));
    EXPECT_FALSE(race().isNewRaceEntry());
    EXPECT_EQ(race().isNewRace(), Qiv3Enum::OLD_RACE);

    QSignalSpy refreshes(&program, &PrgSwimming::uiStatusRefresh);
    program.init(&page);
    // Showing the page again must not replace the worker, since it holds the heats in memory.
    EXPECT_EQ(program.swimmingThread(), worker);
    EXPECT_FALSE(worker->isPaused());
    EXPECT_EQ(refreshes.count(), 1);
    EXPECT_TRUE(cyclicStops.contains(PrgSwimming::WorkerStatusCyclicEvent));
    EXPECT_TRUE(program.isStatusRegistered());

    // The second init() has already recorded a stop of this cyclic event. Without clearing the
    // list, the checks after closing would pass even if the close stopped nothing.
    cyclicStops.clear();
    QSignalSpy closing(&program, &PrgSwimming::closing);
    // The page hears of the close only once the worker's status refresh
    // has ended: a refresh after it would write a page that is going.
    bool statusStoppedBeforeClosing = false;
    // A connection without a receiver object runs the function directly within the emit, so the
    // flag records whether the stop had already happened when the signal went out.
    QObject::connect(&program, &PrgSwimming::closing, [&] {
        statusStoppedBeforeClosing = cyclicStops.contains(PrgSwimming::WorkerStatusCyclicEvent);
    });
    // While the keypad is open the entry is not confirmed, so quitting is refused with a message
    // and no closing signal. The same call goes through once the keypad is closed.
    keypad->setOpen(true);
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 0);
    EXPECT_EQ(messages.last().toStdString(), "Please confirm the entered data (1500 ms)");
    keypad->setOpen(false);
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(statusStoppedBeforeClosing);
    EXPECT_TRUE(worker->isPaused());
    EXPECT_TRUE(cyclicStops.contains(PrgSwimming::WorkerStatusCyclicEvent));
}

TEST_F(SwimmingTest, ARaceClosingDuringTheSessionMenuLeavesTheSessionUnconfigured)
{
    // Copies the current hooks and replaces just the one that reports closing, so the rest of the
    // frame behaves as in the other tests. It is installed before the program is opened.
    auto frame = std::make_shared<UI::ProgramFrameHooks>(*UI::programFrameHooks());
    frame->isClosing = [] { return true; };
    UI::setProgramFrameHooks(frame);
    PrgSwimming& program = openSwimming();
    QObject page;
    program.init(&page);
    EXPECT_EQ(program.swimmingThread(), nullptr) << "no worker starts while the application closes";
    EXPECT_FALSE(program.isSessionConfigured());
    EXPECT_EQ(storedSettings({QStringLiteral("IsSessionConfigured")}), "IsSessionConfigured=0");
}

// --- Concurrency ---

// The serial input's thread and the user-interface thread set bibs of the
// current heat while a reader walks its lanes as the worker's loop does:
// no lane's bib or flag word is lost or torn.
TEST_F(SwimmingTest, BibsSetFromTwoThreadsWhileTheLanesAreReadLoseNothing)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    const uint run = race().currentRun();
    std::vector<LaneSetup> lanes;
    // All lanes start present but empty on their placeholders, so the first bib each one gets also
    // has to set the inhabited flag in both words.
    for (uint lane = 1; lane <= 10; ++lane)
        lanes.push_back({lane, 30000 + lane, SWEnum::FLAG_LANE_PRESENTE});
    setLanes(worker, run, lanes);
    // Bounded by the placeholders: the highest bib is 1000 x 25 + 500 + 10 = 25510. From 30 rounds
    // on, the bibs would reach 30000, where they are no longer valid and the reader would skip
    // them.
    constexpr int Rounds = 25;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    // Each lane's bibs only grow: a lane seen going back was written over
    // from a copy of the heat taken before.
    std::atomic<int> wentBack{0};
    QThread* reader = QThread::create([&] {
        std::array<uint, 10> seen{};
        while (!done.load()) {
            // The whole heat is copied at once, so the two flag words of a lane come from the same
            // moment and any difference between them is a half-finished write.
            const LaneHeats::Heat heat = worker.heat(run);
            for (size_t index = 0; index < heat.size(); ++index) {
                const LaneHeats::Lane& lane = heat[index];
                if (lane.flags != lane.flags2)
                    ++torn;
                // The placeholders are larger than the bibs used here. Counting 30001 as seen
                // would make the first real bib, 1001, look like a step back.
                if (lane.bibNumber >= PrgSwimming::PlaceholderBibBase)
                    continue;
                if (lane.bibNumber < seen[index])
                    ++wentBack;
                seen[index] = std::max(seen[index], lane.bibNumber);
            }
        }
    });
    // The serial input sets lanes 6 to 10, the pages lanes 1 to 5, each
    // with bibs of its own.
    QThread* serialInput = QThread::create([&] {
        for (int round = 1; round <= Rounds; ++round) {
            // In round 1 this thread writes 1506 to 1510 while the other writes 1001 to 1005. No
            // bib is used by both, so no swap takes place and each lane's last value is known in
            // advance.
            for (uint lane = 6; lane <= 10; ++lane)
                program.setBibNumber(run, lane, QString::number(1000 * round + 500 + lane));
        }
    });
    reader->start();
    serialInput->start();
    for (int round = 1; round <= Rounds; ++round) {
        for (uint lane = 1; lane <= 5; ++lane)
            program.setBibNumber(run, lane, QString::number(1000 * round + lane));
    }
    // The writers must both have ended before the reader is told to stop, so that it watches the
    // lanes for the whole time they are changing.
    EXPECT_TRUE(waitFor([&] { return serialInput->isFinished(); }));
    done.store(true);
    reader->wait();
    delete reader;
    delete serialInput;
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(wentBack.load(), 0);
    for (uint lane = 1; lane <= 10; ++lane) {
        const LaneHeats::Lane record = laneOf(worker, run, lane);
        EXPECT_EQ(record.bibNumber, lane <= 5 ? 1000 * Rounds + lane : 1000 * Rounds + 500 + lane) << lane;
        EXPECT_EQ(record.flags, Inhabited) << lane;
        EXPECT_EQ(record.flags2, Inhabited) << lane;
    }
    // The expected row runs from 25001 to 25005 for the first five lanes and from 25506 to 25510
    // for the others.
    QStringList columns;
    for (uint lane = 1; lane <= 10; ++lane)
        columns << QString::number(lane <= 5 ? 1000 * Rounds + lane : 1000 * Rounds + 500 + lane);
    const QString expected = columns.join(QLatin1Char(','));
    const auto stored = [&] {
        // Several rows for the run would appear as several lists separated by semicolons, so
        // equality also proves that there is just one. A lane column left null makes its row's
        // whole list null, and the comparison fails.
        return QString::fromStdString(sqlite3(QStringLiteral(
            "SELECT group_concat(Lanes, ';') FROM (SELECT Lane1 || ',' || Lane2 || ',' || Lane3 || ',' || Lane4 || ',' "
            "|| Lane5 || ',' || Lane6 || ',' || Lane7 || ',' || Lane8 || ',' || Lane9 || ',' || Lane10 AS Lanes "
            "FROM RunDefinitions WHERE Run = %1)").arg(run)));
    };
    EXPECT_TRUE(waitFor([&] { return stored() == expected; })) << "one row of the run, every lane's last bib: "
                                                                 << stored().toStdString();
}

// Swaps between the lanes of a started heat from the serial input's thread
// and the user-interface thread: each change is decided on the heat at once
// and the events are rewritten in the order of the changes, so afterwards
// no two lanes share a bib and each lane's events carry its bib.
TEST_F(SwimmingTest, SwapsInAStartedHeatFromTwoThreadsKeepBibsAndEventsTogether)
{
    PrgSwimming& program = openSwimming();
    SwimmingThread& worker = giveWorker(program);
    const uint run = race().currentRun();
    constexpr uint Lanes = 6;
    std::vector<LaneSetup> lanes;
    for (uint lane = 1; lane <= Lanes; ++lane) {
        // Lane 1 starts with bib 101 and so on up to lane 6 with 106, each with one event of the
        // same bib.
        lanes.push_back({lane, 100 + lane, Inhabited});
        // The physical channel names the lane the event was timed on.
        ASSERT_TRUE(race().eventsModel()->store(boost::none, 100 + lane, run, Qiv3Enum::QSTOP, lane,
                                                40000000 + lane, EventFlags::STOP_BIT_FLAG));
    }
    setLanes(worker, run, lanes, SWEnum::FLAG_RACE_STARTED | SWEnum::FLAG_RACE_READY);
    constexpr int Rounds = 12;
    // Reading the bib and setting it are two separate calls, and the other thread may move the bib
    // in between. That does no harm to the check: the bib is still one of the six, and setting it
    // exchanges it with whichever lane holds it by then.
    const auto swap = [&](uint lane, uint from) { program.setBibNumber(run, lane, program.getBibNumber(run, from)); };
    QThread* serialInput = QThread::create([&] {
        // Writes to lanes 4 to 6 while taking bibs from all six, so the swaps reach into the lanes
        // of the other thread. Round 0 gives lane 4 the bib of lane 1, and round 3 gives lane 4
        // its own bib, a change that must have no effect.
        for (int round = 0; round < Rounds; ++round)
            swap(4 + uint(round) % 3, 1 + uint(round) % Lanes);
    });
    serialInput->start();
    // Works on lanes 1 to 3 and takes the bibs from the top down: round 0 gives lane 1 the bib of
    // lane 6, round 1 gives lane 2 that of lane 5.
    for (int round = 0; round < Rounds; ++round)
        swap(1 + uint(round) % 3, Lanes - uint(round) % Lanes);
    EXPECT_TRUE(waitFor([&] { return serialInput->isFinished(); }));
    delete serialInput;

    std::vector<uint> bibs;
    for (uint lane = 1; lane <= Lanes; ++lane) {
        const LaneHeats::Lane record = laneOf(worker, run, lane);
        EXPECT_EQ(record.flags, Inhabited) << lane;
        bibs.push_back(record.bibNumber);
    }
    std::vector<uint> sorted = bibs;
    std::sort(sorted.begin(), sorted.end());
    // The final order depends on how the threads interleave, so only the set of bibs can be
    // checked. A swap only exchanges bibs, so the six of the start must all be there once.
    EXPECT_EQ(sorted, (std::vector<uint>{101, 102, 103, 104, 105, 106})) << "no bib on two lanes, none lost";
    for (uint lane = 1; lane <= Lanes; ++lane) {
        // The physical channel is not changed by a swap, so it still leads from the lane to its
        // event. The event must carry the bib its lane ended with; a rewrite done out of order
        // would leave another lane's bib or a placeholder.
        EXPECT_EQ(sqlite3(QStringLiteral("SELECT group_concat(BibNumber) FROM Events WHERE Run = %1 AND "
                                         "PhysicalChannel = %2")
                              .arg(run)
                              .arg(lane)),
                  std::to_string(bibs[lane - 1]))
            << "the events of lane " << lane;
    }
}

} // namespace Kx::Qiv3::Test

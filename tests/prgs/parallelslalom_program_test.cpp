// The parallel slalom program object on a real race file: the presets of its
// configurations and the settings a race stores, its race header, its runs
// and bracket phases, the bibs it proposes, its answers to the dual-lane
// queries with and without a worker, the locked lines and the lamp key.
#include "duallanetable.h"
#include "parallelslalomfixture.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/semaenum.h"
#include "devices/semasequences.h"
#include "events/cyclicscheduler.h"
#include "events/eventslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTranslator>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace Kx::Qiv3::Test {
namespace parallelslalom_program_test {

using UI::ParallelSlalomThread;
using UI::PrgParallelSlalom;
using P = Qiv3Enum;
using EventPtr = Entities::EntityPtr<Entities::Event>;

// Marks a track that has no athlete. The bib texts of the program turn it into an empty string,
// while the dual-lane queries hand it on as a plain number, so the tests below compare with both
// forms.
constexpr uint NoAthlete = ParallelSlalomThread::NoAthlete;

// --- Presets ---

struct PresetCase
{
    // The race type handed to open(). It also picks the exceptions of the rock speed and drag rows
    // through isCode(), so a changed code here has to be changed in those comparisons too.
    const char* code;
    PSEnum::Configuration configuration;
    // A higher number is a coarser time: in the table 1 goes with a unit of 50 ticks, 2 with 500
    // and 3 with 5000. The header test prints the 500 tick unit as 1/100s, so a second has 50000
    // ticks.
    uint precision;
    qint64 unit;
    PSEnum::StartMode startMode;
    uint lapToBeStop;
    bool isAutoMaxGap;
    // In ticks, like the delays and times below: the 150000 of the alpine row are 3 seconds at
    // 50000 ticks a second.
    qlonglong maxGap;
    // The race shows totals, without gaps, and prints the net times alone
    // (all presets but the drag race's).
    bool totals;
    // 5000 ticks are a tenth of a second, and the 15000 of the rock speed and drag rows three
    // tenths.
    qlonglong boardDelayTicks;
    // One value for two settings: expectPreset() wants it both as the stop hold and as the lap
    // hold of the board.
    uint boardHold;
    bool serialSpeed;
    qlonglong falseStartSet;
    qlonglong falseStartLegal;
    // What a light that was off and unset ends with after the preset. A false here means switched
    // off for the drag race, but merely left alone for the other codes;
    // ThePresetChangesTheLightAndTheLinesItSets tells the two apart.
    bool startChecks;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PresetCase. With it a failing parameter is named by its code; without it the report would show
// the bytes of the struct.
void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.code;
}

// clang-format off
const PresetCase PresetCases[] = {
    // code   configuration                        prec unit  start mode                  laps auto   gap     totals delay  hold speed  set   legal checks
    {"PS_SN", PSEnum::CONFIGURAZIONE_SNOWBOARD,  2,   500,  PSEnum::START_SDOPPIATO,    0,   false, 0,      true,  5000,  600, false, 0,    0,    false},
    {"PS_AS", PSEnum::CONFIGURAZIONE_SCI_ALPINO, 1,   50,   PSEnum::START_NON_PRESENTE, 0,   true,  150000, true,  5000,  600, false, 0,    0,    false},
    {"PS_RA", PSEnum::CONFIGURAZIONE_RALLY,      3,   5000, PSEnum::START_UNICO,        0,   false, 0,      true,  5000,  600, false, 0,    0,    false},
    {"PS_RE", PSEnum::CONFIGURAZIONE_STAFFETTA,  1,   50,   PSEnum::START_SDOPPIATO,    4,   false, 0,      true,  5000,  600, false, 0,    0,    false},
    {"PS_RS", PSEnum::CONFIGURAZIONE_ROCKSPEED,  2,   500,  PSEnum::START_UNICO,        0,   false, 0,      true,  15000, 600, false, 1000, 100,  true},
    {"PS_DR", PSEnum::CONFIGURAZIONE_DRAGSTER,   1,   50,   PSEnum::START_UNICO,        0,   false, 0,      false, 15000, 0,   true,  3000, 0,    false},
    // A code of no configuration: only the defaults every code shares.
    {"PS_ZZ", PSEnum::CONFIGURAZIONE_SNOWBOARD,  2,   500,  PSEnum::START_SDOPPIATO,    1,   false, 0,      false, 5000,  600, false, 0,    0,    false},
};
// clang-format on

bool isCode(const PresetCase& c, const char* code)
{
    // Compares the characters. With == on the two pointers the result would depend on whether
    // equal literals share an address.
    return qstrcmp(c.code, code) == 0;
}

// The channel map entries a preset writes, physical -> logical.
QMap<int, int> expectedChannels(const PresetCase& c)
{
    // Holds just the entries to be checked. The caller looks these up one by one, so further
    // entries in the race's own map do not fail a test.
    QMap<int, int> channels;
    // These six physical channels lead to logical channel 14 for every code in the table, the one
    // without a configuration included.
    for (const int radio : {190, 286, 238, 254, 270, 558})
        channels.insert(radio, 14);
    // Position in the list decides the physical line: entry n is expected at 16 + n and again at
    // 288 + n. The second entry of the rock speed list, for instance, is expected at 17 and at
    // 289. A list must therefore keep a value for every line, also for one that is not assigned.
    const auto pod = [&channels](std::initializer_list<int> lines) {
        int line = 0;
        for (const int logical : lines) {
            channels.insert(16 + line, logical);
            // The pod's radio twin of the line.
            channels.insert(288 + line, logical);
            ++line;
        }
    };
    // Channels 13 and 14 are the two false start channels the light is checked for in
    // expectPreset(): 3 and 7 lead to the first, 4 and 8 to the second.
    if (isCode(c, "PS_RS")) {
        channels.insert(3, 13);
        channels.insert(7, 13);
        channels.insert(4, 14);
        channels.insert(8, 14);
        pod({13, P::QSTOP, 14, P::QLAP2, 13, P::QSTOP, 14, P::QLAP2});
    } else if (isCode(c, "PS_DR")) {
        // The two inputs are crossed: physical 3 is read as logical 4, and physical 4 as logical
        // 3.
        channels.insert(3, 4);
        channels.insert(4, 3);
        pod({P::QNOT_ASSIGNED, P::QNOT_ASSIGNED, 65528, P::QSTART, P::QNOT_ASSIGNED, 65527, P::QNOT_ASSIGNED,
             P::QNOT_ASSIGNED});
    }
    return channels;
}

// Runs its tests once for each row of PresetCases. What a preset should do is split over the row,
// expectedChannels() for the channel map, expectedGroup() for the stored rows, and expectPreset()
// for the live objects, which also holds the values that no column carries.
class SlalomPresetTest : public ParallelSlalomTest, public ::testing::WithParamInterface<PresetCase>
{
protected:
    // The stored rows of the program's settings, as sqlite3 reads them.
    std::string storedGroup() const
    {
        // The names need no special order here, but the text compared with this one lists them
        // alphabetically.
        return storedSettings({"LapToBeStop", "StartMode", "MaxGap", "IsAutoMaxGap", "LeftTrackSide",
                               "LeftTrackSideDisplayboard", "IsPrintAllNetTimesAtStop", "DragsterMode",
                               "IsUsePhaseBracket", "IsBreakLineAfterEvent", "IsStartLikeStop",
                               "IsRankingByChallenges", "DisplayMode"});
    }

    // Builds the text storedGroup() should give for a row. A setting that is the same for every
    // code stands in the pattern itself; the others come from the row.
    static std::string expectedGroup(const PresetCase& c)
    {
        // Each arg() replaces the lowest placeholder still left, so the order of the calls is the
        // order of the numbers. The alpine row gives DisplayMode=1, IsAutoMaxGap=1,
        // IsPrintAllNetTimesAtStop=0, LapToBeStop=0, MaxGap=150000 and StartMode=2. A new setting
        // in the middle means renumbering the later placeholders.
        return QStringLiteral("DisplayMode=%1 DragsterMode=0 IsAutoMaxGap=%2 IsBreakLineAfterEvent=0 "
                              "IsPrintAllNetTimesAtStop=%3 IsRankingByChallenges=1 IsStartLikeStop=0 "
                              "IsUsePhaseBracket=0 LapToBeStop=%4 LeftTrackSide=1073741824 "
                              "LeftTrackSideDisplayboard=1073741824 MaxGap=%5 StartMode=%6")
            .arg(c.totals ? 1 : 0)
            .arg(c.isAutoMaxGap ? 1 : 0)
            .arg(c.totals ? 0 : 1)
            .arg(c.lapToBeStop)
            .arg(c.maxGap)
            .arg(int(c.startMode))
            .toStdString();
    }

    // Compares the objects in memory; the stored rows are checked apart from it. It uses
    // expectations that do not stop the test, so one run reports every setting that differs.
    void expectPreset(const PrgParallelSlalom& program, const PresetCase& c)
    {
        // The program.
        EXPECT_EQ(program.configuration(), c.configuration);
        EXPECT_EQ(program.startMode(), c.startMode);
        EXPECT_FALSE(program.isStartLikeStop());
        EXPECT_FALSE(program.isUsePhaseBracket());
        EXPECT_EQ(program.isAutoMaxGap(), c.isAutoMaxGap);
        EXPECT_EQ(program.maxGap(), c.maxGap);
        EXPECT_EQ(program.isPrintAllNetTimesAtStop(), !c.totals);
        // The race.
        EXPECT_EQ(race().timePrecision(), c.precision);
        EXPECT_EQ(race().precisionTicks(), c.unit);
        // No rounding offset: with 0 the net times are cut off at the unit, as the header test
        // prints it.
        EXPECT_EQ(race().roundingTicks(), 0);
        EXPECT_EQ(race().displayMode(), c.totals ? P::SHOW_TOTAL : P::SHOW_MANCHE);
        // The gap is checked for the rows with totals alone. For the drag race and the unknown
        // code nothing is claimed about it.
        if (c.totals) {
            EXPECT_FALSE(race().isGapEnabled());
        }
        EXPECT_FALSE(race().isMultibase());
        EXPECT_EQ(race().lapToBeStop(), c.lapToBeStop);
        // The drag race ranks by the best run. A value of 1 here also makes isShowGap() answer no,
        // as WhichRunsShowTheGap shows.
        EXPECT_EQ(race().bestTimeOfRuns(), isCode(c, "PS_DR") ? 1U : 0U);
        if (isCode(c, "PS_DR")) {
            EXPECT_EQ(race().currentRun(), 0U);
        }
        EXPECT_EQ(race().getRadioSpeedLength(15), isCode(c, "PS_DR") ? 500U : 0U);
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::StartLines), (QMap<int, bool>{{0, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::LapLines), (QMap<int, bool>{{1, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::StopLines), (QMap<int, bool>{{65535, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::AuxLines), (QMap<int, bool>{{2, true}}));
        // The rock speed preset turns the stop and aux lines, the finish lines of the two tracks,
        // to normally closed contacts. The stop key stays normally open for every code.
        const bool closedLines = isCode(c, "PS_RS");
        EXPECT_EQ(race().getIsNormallyClosed(P::QSTOP_LINE), closedLines);
        EXPECT_EQ(race().getIsNormallyClosed(P::QAUX_LINE), closedLines);
        EXPECT_FALSE(race().getIsNormallyClosed(P::QSTOP_KEY));
        const QMap<int, int> channels = race().logicalChannels();
        const QMap<int, int> expected = expectedChannels(c);
        // A missing entry reads as -1, so the failure message shows the physical channel together
        // with what was found in its place.
        for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry)
            EXPECT_EQ(channels.value(entry.key(), -1), entry.value()) << "physical " << entry.key();
        // The outputs.
        EXPECT_EQ(printer.isPrintCrono(), !c.totals);
        EXPECT_FALSE(serial.property("isSkippedOffline").toBool());
        EXPECT_FALSE(serial.property("isSkippedOnline").toBool());
        EXPECT_EQ(serial.property("isSpeedOffline").toBool(), c.serialSpeed);
        EXPECT_EQ(serial.property("isSpeedOnline").toBool(), c.serialSpeed);
        EXPECT_EQ(board().tickDelayTicks(), c.boardDelayTicks);
        EXPECT_EQ(board().stopHold(), c.boardHold);
        EXPECT_EQ(board().lapHold(), c.boardHold);
        // The start light.
        EXPECT_EQ(light().setTimeFalseStart(), c.falseStartSet);
        EXPECT_EQ(light().legalTimeFalseStart(), c.falseStartLegal);
        // The false start channels are the same for every code, also for those whose false start
        // times are 0.
        EXPECT_EQ(light().logicalChannelFalseStart(), 13U);
        EXPECT_EQ(light().logicalChannelBlueFalseStart(), 14U);
        EXPECT_EQ(light().isCheckFalseStart(), c.startChecks);
        EXPECT_EQ(light().isGenerateStart(), c.startChecks);
        // The drag race is left with one sequence in slot 0, to be started by hand, and with a
        // dark light. The lamps are read as well as the off state, because a light could be off as
        // a sequence and still show a lamp.
        if (isCode(c, "PS_DR")) {
            EXPECT_EQ(light().sequenceTypes(), (QMap<int, int>{{0, SemaEnum::SEMA_SEQUENCE_RALLY}}));
            EXPECT_EQ(light().sequenceMode(), SemaEnum::SEQUENCE_MODE_MANUAL);
            EXPECT_TRUE(light().isOff());
            const UI::Sema::LampState lamps = light().lampState();
            EXPECT_FALSE(lamps.red || lamps.yellow || lamps.green);
        }
        // The light is off before any preset: both tracks' lamps are set.
        EXPECT_EQ(light().track1Lamps(), qMakePair(0, 0));
        EXPECT_EQ(light().track2Lamps(), qMakePair(0, 0));
    }
};

TEST_P(SlalomPresetTest, ANewRaceTakesThePresetOfItsCodeAndStoresIt)
{
    const PresetCase& c = GetParam();
    // The second argument asks for a new race, so the whole setup runs on it before the program is
    // returned. The reference belongs to the fixture.
    PrgParallelSlalom& program = open(QLatin1String(c.code), true);
    expectPreset(program, c);
    const QVector<UI::RunningDisplayboard::AppliedPreset> presets = board().appliedPresets();
    // Has to end the test here, since last() on an empty vector is undefined.
    ASSERT_FALSE(presets.isEmpty());
    // The board gets this one function for every code, the unknown one included.
    EXPECT_EQ(presets.last().functions, QVector<int>{22});
    EXPECT_TRUE(presets.last().isNewRace);
    // Read from the database and not from the program: a value set in memory but never stored
    // passes expectPreset() and fails here.
    EXPECT_EQ(storedGroup(), expectedGroup(c));
}

TEST_P(SlalomPresetTest, ARecalledRaceKeepsItsStoredValuesOverThePreset)
{
    const PresetCase& c = GetParam();
    // The first opening is needed for its rows. The UPDATE below changes existing settings and
    // would silently touch nothing if the race had not stored them before. Closing the race in
    // between makes the second opening read them afresh.
    open(QLatin1String(c.code), true);
    closeRace();
    // The operator's own values, stored as the race's settings.
    const struct
    {
        const char* key;
        // Text, as the table keeps its values. StartMode 2 is START_NON_PRESENTE, which the alpine
        // preset sets as well, so for that row the other three values are the ones that tell
        // stored from preset.
        const char* value;
    } stored[] = {{"StartMode", "2"}, {"MaxGap", "777"}, {"LapToBeStop", "3"}, {"IsUsePhaseBracket", "1"}};
    for (const auto& s : stored)
        exec(QStringLiteral("UPDATE Settings SET DataValue = ? WHERE idRace = ? AND ParameterName = ?"),
             {QLatin1String(s.value), m_entity->idRace(), QLatin1String(s.key)});
    PrgParallelSlalom& program = open(QLatin1String(c.code), false);
    EXPECT_EQ(program.startMode(), PSEnum::START_NON_PRESENTE);
    EXPECT_EQ(program.maxGap(), 777);
    EXPECT_EQ(race().lapToBeStop(), 3U);
    EXPECT_TRUE(program.isUsePhaseBracket());
    // The configuration and the precision still follow the code: a recalled race takes them as a
    // new one does, and just the changed settings win over the preset.
    EXPECT_EQ(program.configuration(), c.configuration);
    EXPECT_EQ(race().timePrecision(), c.precision);
    EXPECT_FALSE(board().appliedPresets().last().isNewRace);
}

// The setup reaches the start light and the serial lines over values that
// differ from what it writes: each value it sets is seen to change, the
// rally sequence lands in slot 2 and the drag race's light arms its cyclic
// pass and switches its lamps off.
TEST_P(SlalomPresetTest, ThePresetChangesTheLightAndTheLinesItSets)
{
    const PresetCase& c = GetParam();
    PrgParallelSlalom& program = open(QLatin1String(c.code), true);
    const bool isDrag = isCode(c, "PS_DR");
    const bool isRockSpeed = isCode(c, "PS_RS");
    UI::Sema& sema = light();
    // Opening the race has already run the setup once. What follows spoils its results on purpose,
    // so that the second run below has something to put right.
    ASSERT_TRUE(sema.isOff());
    sema.setTrack1Lamps(5, 6);
    sema.setTrack2Lamps(7, 8);
    // None of the four values is one that a preset writes, so each of them has to be replaced.
    sema.setFalseStartWindow({99, 98, 1, 2});
    // Only the rock speed and drag presets set the checks: the others keep
    // what they find.
    const bool checksBefore = !isRockSpeed;
    sema.setStartChecks(checksBefore, checksBefore);
    // Emptied so that any interval found in slot 2 afterwards was put there by the setup under
    // test.
    sema.setIntervals({});
    // Two slots filled with other sequences: the drag race must replace the whole map by its one
    // entry, the other codes must leave both.
    sema.setSequenceTypes({{0, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI}, {1, SemaEnum::SEMA_SEQUENCE_NORDIC_SKI}});
    serial.setIsSkippedSent(true, true);
    serial.setIsSpeedSent(false, false);
    // The lamp outputs switched and the cyclic passes armed from here on.
    std::vector<uint> clearMasks;
    auto links = std::make_shared<UI::Sema::Links>();
    links->lampOutput = [&clearMasks](qint64, uint clearMask, uint) { clearMasks.push_back(clearMask); };
    UI::Sema::setLinks(links);
    int armed = 0;
    // The installed scheduler is kept to be put back. It serves the whole process, and later tests
    // would otherwise arm their passes on the counting one.
    const std::shared_ptr<const UI::CyclicScheduler> previous = UI::CyclicScheduler::installed();
    auto scheduler = std::make_shared<UI::CyclicScheduler>();
    // Counts the request without running anything. The returned number stands for a successful
    // allocation; an empty optional would tell the light that no pass was armed.
    scheduler->alloc = [&armed](qint64, qint64, uint, uint, const UI::CyclicScheduler::Callback&, qint64) {
        ++armed;
        return boost::make_optional(7U);
    };
    UI::CyclicScheduler::install(scheduler);

    program.setupRaceType();
    // Both hooks go before the first check. An ASSERT below can leave the function early, and the
    // hooks would then keep references to locals that are gone.
    UI::Sema::setLinks(nullptr);
    UI::CyclicScheduler::install(previous);

    EXPECT_EQ(sema.track1Lamps(), qMakePair(0, 0));
    EXPECT_EQ(sema.track2Lamps(), qMakePair(0, 0));
    EXPECT_EQ(sema.setTimeFalseStart(), c.falseStartSet);
    EXPECT_EQ(sema.legalTimeFalseStart(), c.falseStartLegal);
    EXPECT_EQ(sema.logicalChannelFalseStart(), 13U);
    EXPECT_EQ(sema.logicalChannelBlueFalseStart(), 14U);
    // Worked out for the rows: rock speed gives true, the drag race gives false, and every other
    // code keeps the true it started with.
    const bool checks = isRockSpeed || (!isDrag && checksBefore);
    EXPECT_EQ(sema.isCheckFalseStart(), checks);
    EXPECT_EQ(sema.isGenerateStart(), checks);
    EXPECT_FALSE(serial.isSkippedOffline());
    EXPECT_FALSE(serial.isSkippedOnline());
    EXPECT_EQ(serial.isSpeedOffline(), isDrag);
    EXPECT_EQ(serial.isSpeedOnline(), isDrag);
    // The second half of an interval's key is its slot. The map is walked in ascending key order,
    // so the steps are collected in the order in which they are compared with the rally preset.
    QVector<UI::StartLight::Interval> slotTwo;
    const QMap<UI::StartLight::IntervalKey, UI::StartLight::Interval> intervals = sema.intervals();
    for (auto step = intervals.cbegin(); step != intervals.cend(); ++step) {
        if (step.key().second == 2)
            slotTwo.push_back(step.value());
    }
    const QVector<UI::StartLight::Interval> rally = UI::SemaSequences::preset(SemaEnum::SEMA_SEQUENCE_RALLY);
    // With an empty preset the size check below would also pass for a drag race that had written
    // nothing.
    ASSERT_FALSE(rally.isEmpty());
    EXPECT_EQ(slotTwo.size(), isDrag ? rally.size() : 0);
    // Bounded by both sizes, because the size check above does not stop the test and a shorter
    // list would be read past its end.
    for (int step = 0; step < slotTwo.size() && step < rally.size(); ++step)
        EXPECT_EQ(slotTwo.at(step).time, rally.at(step).time) << "step " << step;
    EXPECT_EQ(sema.sequenceTypes(), isDrag ? (QMap<int, int>{{0, SemaEnum::SEMA_SEQUENCE_RALLY}})
                                           : (QMap<int, int>{{0, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI},
                                                             {1, SemaEnum::SEMA_SEQUENCE_NORDIC_SKI}}));
    EXPECT_EQ(armed, isDrag ? 1 : 0);
    constexpr uint AllLamps = UI::Sema::LampRed | UI::Sema::LampYellow | 4 | UI::Sema::LampPixel | UI::Sema::LampGreen;
    // Looks for one switch that clears exactly all these lamps together. A clear of some of them
    // does not count, so the other codes may switch single lamps but never the full set.
    EXPECT_EQ(std::count(clearMasks.begin(), clearMasks.end(), AllLamps) > 0, isDrag);
}

// Three parameterised tests times seven rows make 21 tests. A row added to the table is run by all
// three without further changes.
INSTANTIATE_TEST_SUITE_P(SlalomCodes, SlalomPresetTest, ::testing::ValuesIn(PresetCases));

// A recalled race has its configuration from the moment the program is made;
// a new one, and a code of no configuration, start at snowboard.
TEST_F(ParallelSlalomTest, TheConfigurationRightAfterConstruction)
{
    for (const PresetCase& c : PresetCases) {
        // Both cases begin with a race opened as new, and the status is then set by hand. The
        // constructor thus sees the same race twice, and the status alone makes the difference.
        for (const P::RaceStatus status : {P::RECALLED_RACE, P::NEW_RACE}) {
            SCOPED_TRACE(std::string(c.code) + (status == P::NEW_RACE ? " new" : " recalled"));
            open(QLatin1String(c.code), true);
            race().setIsNewRace(status);
            // A second program on the same race, on which no setup is run: what it answers is what
            // the constructor chose. The program returned by open() has been set up already and
            // could not show this.
            const PrgParallelSlalom made(&race());
            EXPECT_EQ(made.configuration(),
                      status == P::RECALLED_RACE ? c.configuration : PSEnum::CONFIGURAZIONE_SNOWBOARD);
        }
    }
}

// Each property that changes announces it once; a second setup changes
// nothing and announces nothing.
TEST_F(ParallelSlalomTest, TheSetupAnnouncesEachChangedPropertyOnce)
{
    const struct
    {
        const char* code;
        // The expected counts follow from what a new program starts with: snowboard and the
        // doubled start. PS_SN changes neither of them, PS_RE changes the configuration alone, and
        // PS_AS and PS_RS change both.
        int configurationChanges;
        int startModeChanges;
    } cases[] = {{"PS_SN", 0, 0}, {"PS_AS", 1, 1}, {"PS_RS", 1, 1}, {"PS_RE", 1, 0}, {"PS_ZZ", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        open(QLatin1String(c.code), true);
        // A fresh program, since the one made by open() has its changes behind it and would
        // announce nothing.
        PrgParallelSlalom program(&race());
        // Switched on before the spies are attached, so the one change they see is the setup
        // switching it off again.
        program.setIsUsePhaseBracket(true);
        QSignalSpy configuration(&program, &PrgParallelSlalom::configurationChanged);
        QSignalSpy startMode(&program, &PrgParallelSlalom::startModeChanged);
        QSignalSpy brackets(&program, &PrgParallelSlalom::isUsePhaseBracketChanged);
        program.setupRaceType();
        EXPECT_EQ(configuration.count(), c.configurationChanges);
        EXPECT_EQ(startMode.count(), c.startModeChanges);
        // Every preset ends the brackets; a code without one leaves them.
        const bool hasPreset = QLatin1String(c.code) != QLatin1String("PS_ZZ");
        EXPECT_EQ(brackets.count(), hasPreset ? 1 : 0);
        // The spies are not cleared, so equal counts mean that the second setup added no signal.
        program.setupRaceType();
        EXPECT_EQ(configuration.count(), c.configurationChanges);
        EXPECT_EQ(startMode.count(), c.startModeChanges);
        EXPECT_EQ(brackets.count(), hasPreset ? 1 : 0);
    }
}

// --- The race header ---

TEST_F(ParallelSlalomTest, TheRaceHeaderReachesThePrinter)
{
    const struct
    {
        const char* name;
        bool withName;
        bool printConfiguration;
        uint precision;
        // Tenths of the unit from which net times are rounded up.
        qlonglong rounding;
        std::vector<std::string> printed;
    } cases[] = {
        {"hundredths rounded up from 5", true, true, P::TIME_PRECISION_CEN, 5,
         {"0/0:Rally\r\n", "1/2:Net times accuracy:\r\n", "1/2:1/100s\r\n", "1/2:Round up >=.5\r\n"}},
        {"without the name", false, true, P::TIME_PRECISION_CEN, 0,
         {"1/2:Net times accuracy:\r\n", "1/2:1/100s\r\n", "1/2:Cut off approximation\r\n"}},
        {"ten-thousandths", true, true, P::TIME_PRECISION_DMIL, 0,
         {"0/0:Rally\r\n", "1/2:Net times accuracy:\r\n", "1/2:1/10000s\r\n", "1/2:Cut off approximation\r\n"}},
        {"thousandths rounded up from 7", true, true, P::TIME_PRECISION_MIL, 7,
         {"0/0:Rally\r\n", "1/2:Net times accuracy:\r\n", "1/2:1/1000s\r\n", "1/2:Round up >=.7\r\n"}},
        {"tenths", true, true, P::TIME_PRECISION_DEC, 0,
         {"0/0:Rally\r\n", "1/2:Net times accuracy:\r\n", "1/2:1/10s\r\n", "1/2:Cut off approximation\r\n"}},
        {"seconds", true, true, P::TIME_PRECISION_SEC, 0,
         {"0/0:Rally\r\n", "1/2:Net times accuracy:\r\n", "1/2:1s\r\n", "1/2:Cut off approximation\r\n"}},
        {"no configuration printout", true, false, P::TIME_PRECISION_CEN, 5, {"0/0:Rally\r\n"}},
        {"nothing at all", false, false, P::TIME_PRECISION_CEN, 5, {}},
    };
    // One program serves all cases. Each case therefore sets everything the header depends on, and
    // the paper is cleared so that the lines of the opening or of the previous case do not count.
    PrgParallelSlalom& program = open(QStringLiteral("PS_RA"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        printer.setIsPrintConfiguration(c.printConfiguration);
        race().setTimePrecision(c.precision);
        race().setTimeRounding(c.rounding);
        paper.clear();
        program.printHeader(c.withName);
        // Taken before the paper is cleared again for the reference printout below.
        const std::vector<std::string> header = printed();
        // With the configuration printout the main lines follow, then the
        // program's own settings.
        std::vector<std::string> expected = c.printed;
        // The tail is not written out by hand but printed by the same two functions, then
        // appended. This checks that printHeader() prints both parts, in this order and with
        // nothing after them. The three checks on the tail make sure that the reference holds the
        // lines that matter.
        if (c.printConfiguration) {
            paper.clear();
            printer.printMainLines();
            program.printConfigurationSection(printer);
            const std::vector<std::string> tail = printed();
            expected.insert(expected.end(), tail.begin(), tail.end());
            EXPECT_NE(std::find(tail.begin(), tail.end(), "1/2:MAIN LINES:\r\n"), tail.end());
            EXPECT_EQ(tail.back(), "0/0:\n");
            EXPECT_NE(std::find(tail.begin(), tail.end(), "1/2:START Setup:\r\n"), tail.end());
        }
        EXPECT_EQ(header, expected);
    }
    // A rounding offset of 250 ticks at a unit of 500 ticks rounds up from 5.
    printer.setIsPrintConfiguration(true);
    race().setTimePrecision(P::TIME_PRECISION_CEN);
    race().setTimeRounding(5);
    // Makes sure the offset is the one meant before the printed text is judged: 5 tenths of 500
    // ticks are 250.
    ASSERT_EQ(race().roundingTicks(), 250);
    paper.clear();
    program.printHeader(false);
    const std::vector<std::string> rounded = printed();
    EXPECT_NE(std::find(rounded.begin(), rounded.end(), "1/2:Round up >=.5\r\n"), rounded.end());
}

// --- Runs and bracket phases ---

struct RunCase
{
    bool brackets;
    uint currentRun;
    // The run the race is at after the question (a run outside every phase
    // starts the qualifications over).
    uint runAfter;
    // The base run of the phase, 0 for the qualifications. A phase owns the three runs after its
    // base: 10 owns 11 to 13, 80 owns 81 to 83.
    int phaseBracket;
    // The run counted inside its phase. Run 83 lies in the phase at 80 and reads "3"; run 0 reads
    // as an empty text.
    const char* runText;
    // The base of the phase run before this one, which is twice the current base: 40 gives 80.
    // There is none before 160 or for the qualifications, and the answer is then 0.
    int previousBaseRun;
    const char* basePhaseName;
    // Asked for the run number of the row and not for the race's run, so it can differ from the
    // name before it. Run 25 moves the race to the qualifications, yet its number still falls
    // under "Semifinals"; 120 falls under no phase name.
    const char* phaseNameOfRun;
};

// clang-format off
const RunCase RunCases[] = {
    {true,  0,   0,   0,   "",  0,   "Qualifications", "Qualifications"},
    {true,  1,   1,   0,   "1", 0,   "Qualifications", "Qualifications"},
    {true,  3,   3,   0,   "3", 0,   "Qualifications", "Qualifications"},
    {true,  11,  11,  10,  "1", 20,  "Finals",         "Finals"},
    {true,  13,  13,  10,  "3", 20,  "Finals",         "Finals"},
    {true,  22,  22,  20,  "2", 40,  "Semifinals",     "Semifinals"},
    {true,  41,  41,  40,  "1", 80,  "Quarters",       "Quarters"},
    {true,  83,  83,  80,  "3", 160, "Eights",         "Eights"},
    {true,  162, 162, 160, "2", 0,   "Sixteenths",     "Sixteenths"},
    // Outside every phase: back to run 1.
    {true,  5,   1,   0,   "1", 0,   "Qualifications", "Qualifications"},
    {true,  25,  1,   0,   "1", 0,   "Qualifications", "Semifinals"},
    {true,  120, 1,   0,   "1", 0,   "Qualifications", ""},
    // Without brackets a run is only a run.
    {false, 0,   0,   0,   "",   0,  "",               ""},
    {false, 5,   5,   0,   "5",  0,  "",               ""},
    {false, 25,  25,  0,   "25", 0,  "",               ""},
    {false, 42,  42,  0,   "42", 0,  "",               ""},
};
// clang-format on

TEST_F(ParallelSlalomTest, RunsAndPhasesWithAndWithoutBrackets)
{
    PrgParallelSlalom& program = open(QStringLiteral("PS_SN"));
    // Needed for the move to run 1. Without a worker the race is left at run 0, which the next
    // test checks.
    giveWorker(program);
    for (const RunCase& c : RunCases) {
        SCOPED_TRACE(std::to_string(c.currentRun) + (c.brackets ? " with brackets" : " without brackets"));
        // Sets the run directly, without the clearing and printing of setRun(). It is called
        // before both questions, because the first may already have moved the race, and getRun()
        // has to find and correct the wrong run by itself.
        const auto at = [&] { static_cast<UI::RaceParameters&>(race()).setCurrentRun(c.currentRun); };
        program.setIsUsePhaseBracket(c.brackets);
        at();
        EXPECT_EQ(program.getPhaseBracket(), c.phaseBracket);
        EXPECT_EQ(race().currentRun(), c.runAfter);
        at();
        EXPECT_EQ(program.getRun().toStdString(), c.runText);
        EXPECT_EQ(race().currentRun(), c.runAfter);
        // From here on the race stands at the corrected run, so the previous base and the phase
        // name belong to that run.
        EXPECT_EQ(program.getPreviousBaseRun(), c.previousBaseRun);
        EXPECT_EQ(program.getBasePhaseName().toStdString(), c.basePhaseName);
        EXPECT_EQ(program.getPhaseName(int(c.currentRun)).toStdString(), c.phaseNameOfRun);
    }
}

TEST_F(ParallelSlalomTest, ARunOutsideThePhasesIsLeftAtZeroWithoutAWorker)
{
    PrgParallelSlalom& program = open(QStringLiteral("PS_SN"));
    program.setIsUsePhaseBracket(true);
    static_cast<UI::RaceParameters&>(race()).setCurrentRun(5);
    EXPECT_EQ(program.getPhaseBracket(), PSEnum::MANCHE_QUALIFICAZIONI);
    // The phase question puts the wrong run to 0, but the step to run 1 does not happen. In the
    // same way setRun() refuses when there is no worker to take the run.
    EXPECT_EQ(race().currentRun(), 0U);
    EXPECT_FALSE(program.setRun(QStringLiteral("2")));
}

// The runs that count in the total, read back through the race.
TEST_F(ParallelSlalomTest, TheRunsOfThePhaseCountInTheTotal)
{
    PrgParallelSlalom& program = open(QStringLiteral("PS_SN"));
    // Asks the race run by run from 0 to 999, so that runs wrongly counted outside the phase show
    // up as well.
    const auto counted = [this] {
        std::vector<int> runs;
        for (int run = 0; run <= 999; ++run) {
            if (race().getRunsForTotal(run))
                runs.push_back(run);
        }
        return runs;
    };
    program.setIsUsePhaseBracket(true);
    // The given number is brought down to the base of its phase: 42 belongs to 40 and gives 41 to
    // 43. A base given directly, as 160 below, gives its own three runs.
    program.setRunsForTotal(42);
    EXPECT_EQ(counted(), (std::vector<int>{41, 42, 43}));
    program.setRunsForTotal(160);
    EXPECT_EQ(counted(), (std::vector<int>{161, 162, 163}));
    static_cast<UI::RaceParameters&>(race()).setCurrentRun(12);
    // Without a number the current run decides: 12 lies in the phase at 10, so 11 to 13 count.
    program.setRunsForTotal();
    EXPECT_EQ(counted(), (std::vector<int>{11, 12, 13}));
    // The qualifications count their own three runs.
    static_cast<UI::RaceParameters&>(race()).setCurrentRun(2);
    program.setRunsForTotal();
    EXPECT_EQ(counted(), (std::vector<int>{1, 2, 3}));

    program.setIsUsePhaseBracket(false);
    program.setRunsForTotal(42);
    EXPECT_EQ(counted(), (std::vector<int>{1, 2, 3})) << "without brackets the base form changes nothing";
    program.setRunsForTotal();
    // Without brackets every run asked for counts, run 0 included: 0 to 999 are 1000 runs. The
    // call with a number changed nothing before, so this is the form that resets the selection.
    EXPECT_EQ(counted().size(), 1000U);
}

struct SetRunCase
{
    const char* name;
    bool brackets;
    uint currentRun;
    // A variant, because a run can come as a number or as text. Text that is no number and
    // negative values both end at run 0.
    QVariant asked;
    uint runAfter;
    // Whether the heat was cleared (the run changed).
    bool cleared;
    std::vector<std::string> printed;
};

TEST_F(ParallelSlalomTest, SetRunMovesTheRaceAndClearsTheHeat)
{
    // With brackets the asked run is counted inside the current phase: "2" at run 41 becomes 40 +
    // 2 = 42. Asking 0 in a phase leaves it for run 0, yet the phase's name is still printed. The
    // same run asked again prints its line once more but keeps the heat.
    const SetRunCase cases[] = {
        {"a run", false, 1, 3, 3, true, {"1/2:Run N.  3\r\n"}},
        {"the same run", false, 3, QStringLiteral("3"), 3, false, {"1/2:Run N.  3\r\n"}},
        {"a run of the phase", true, 41, QStringLiteral("2"), 42, true,
         {"1/2:Quarters\r\n", "1/2:Run N.  2\r\n"}},
        {"0 while at a run", false, 4, 0, 0, true, {}},
        {"0 at run 0", false, 0, QStringLiteral("0"), 0, false, {}},
        {"a text that is no number", false, 4, QStringLiteral("abc"), 0, true, {}},
        {"a negative run", false, 4, -2, 0, true, {}},
        {"0 in a phase", true, 22, 0, 0, true, {"1/2:Semifinals\r\n"}},
    };
    PrgParallelSlalom& program = open(QStringLiteral("PS_SN"));
    ParallelSlalomThread& worker = giveWorker(program);
    UI::RankingsListModelEx* ranking = race().realTimeRankingModel();
    ASSERT_NE(ranking, nullptr);
    for (const SetRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        program.setIsUsePhaseBracket(c.brackets);
        static_cast<UI::RaceParameters&>(race()).setCurrentRun(c.currentRun);
        // Fills the heat with values that differ from what a clear leaves. The runs are 9 and the
        // challenge is 4, which match no expected result, so an untouched field cannot pass for a
        // cleared one.
        worker.setBibNumber(1, 5);
        worker.setBibNumber(2, 7);
        worker.setLastBibNumber(7);
        worker.setRun(1, 9);
        worker.setRun(2, 9);
        worker.setChallengeNumber(4);
        // Attached after the heat is filled, so the signals of the filling are not counted.
        QSignalSpy bib1(&program, &PrgParallelSlalom::bibNumber1Changed);
        QSignalSpy bib2(&program, &PrgParallelSlalom::bibNumber2Changed);
        QSignalSpy gap1(&program, &PrgParallelSlalom::gap1Changed);
        QSignalSpy gap2(&program, &PrgParallelSlalom::gap2Changed);
        // The requests are counted from here, since the list keeps those of the earlier cases.
        const int redosBefore = ranking->redoRequests().size();
        paper.clear();

        EXPECT_TRUE(program.setRun(c.asked));

        EXPECT_EQ(race().currentRun(), c.runAfter);
        EXPECT_EQ(printed(), c.printed);
        EXPECT_EQ(worker.bibNumber(1), c.cleared ? NoAthlete : 5U);
        EXPECT_EQ(worker.bibNumber(2), c.cleared ? NoAthlete : 7U);
        EXPECT_EQ(worker.lastBibNumber(), c.cleared ? NoAthlete : 7U);
        EXPECT_EQ(worker.run(1), c.cleared ? c.runAfter : 9U);
        EXPECT_EQ(worker.run(2), c.cleared ? c.runAfter : 9U);
        // A run without events is the first challenge.
        EXPECT_EQ(worker.challengeNumber(), c.cleared ? 1 : 4);
        // A clear empties both bibs and both gaps and announces each of them once, with an empty
        // text. The count is asserted before the first signal is read.
        for (QSignalSpy* spy : {&bib1, &bib2, &gap1, &gap2}) {
            ASSERT_EQ(spy->count(), c.cleared ? 1 : 0);
            if (c.cleared) {
                EXPECT_EQ(spy->first().first().toString(), QString());
            }
        }
        if (c.cleared) {
            // The starting list moves along with the race, so the next bibs are taken from the new
            // run.
            EXPECT_EQ(race().nextStartingListModel()->run().toUInt(), c.runAfter);
        }
        // The worker's numbers are stored and the ranking asked again, in
        // every case.
        EXPECT_EQ(storedText(m_entity, QStringLiteral("CurrentBibNumber1")),
                  std::to_string(c.cleared ? NoAthlete : 5U));
        EXPECT_EQ(storedText(m_entity, QStringLiteral("CurrentRun")), std::to_string(c.runAfter));
        EXPECT_GT(ranking->redoRequests().size(), redosBefore);
        if (!ranking->redoRequests().isEmpty()) {
            EXPECT_FALSE(ranking->redoRequests().last().isRefreshAthletes);
            EXPECT_FALSE(ranking->redoRequests().last().isResetFilters);
        }
    }
}

// --- Gaps and phases for the rankings ---

TEST_F(ParallelSlalomTest, WhichRunsShowTheGap)
{
    // The gap needs a run above 0, a ranking by challenges, no ranking by the best run and a
    // configuration other than the drag race. With brackets the run must also belong to a phase
    // after the qualifications: 12 does, 2 and 24 do not. This last condition falls away when
    // there is no start, which is why 24 shows the gap there.
    const struct
    {
        const char* name;
        int run;
        bool byChallenges;
        PSEnum::StartMode startMode;
        bool brackets;
        PSEnum::Configuration configuration;
        uint bestTimeOfRuns;
        bool showsGap;
    } cases[] = {
        {"a duel", 1, true, PSEnum::START_SDOPPIATO, false, PSEnum::CONFIGURAZIONE_SNOWBOARD, 0, true},
        {"run 0", 0, true, PSEnum::START_SDOPPIATO, false, PSEnum::CONFIGURAZIONE_SNOWBOARD, 0, false},
        {"not by challenges", 1, false, PSEnum::START_SDOPPIATO, false, PSEnum::CONFIGURAZIONE_SNOWBOARD, 0, false},
        {"a bracket run", 12, true, PSEnum::START_SDOPPIATO, true, PSEnum::CONFIGURAZIONE_SCI_ALPINO, 0, true},
        {"a bracket run of a drag race", 12, true, PSEnum::START_SDOPPIATO, true, PSEnum::CONFIGURAZIONE_DRAGSTER,
         0, false},
        {"a qualification with brackets", 2, true, PSEnum::START_UNICO, true, PSEnum::CONFIGURAZIONE_RALLY, 0, false},
        {"past the phase's runs", 24, true, PSEnum::START_SDOPPIATO, true, PSEnum::CONFIGURAZIONE_SNOWBOARD, 0,
         false},
        {"no start: brackets do not count", 24, true, PSEnum::START_NON_PRESENTE, true,
         PSEnum::CONFIGURAZIONE_SCI_ALPINO, 0, true},
        {"the best run ranks", 12, true, PSEnum::START_SDOPPIATO, true, PSEnum::CONFIGURAZIONE_SCI_ALPINO, 1, false},
        {"a drag race", 1, true, PSEnum::START_UNICO, false, PSEnum::CONFIGURAZIONE_DRAGSTER, 0, false},
    };
    // The cases share one program, so each sets all five inputs and does not depend on the one
    // before.
    PrgParallelSlalom& program = open(QStringLiteral("PS_SN"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program.setIsRankingByChallenges(c.byChallenges);
        program.setStartMode(c.startMode);
        program.setIsUsePhaseBracket(c.brackets);
        program.setConfiguration(c.configuration);
        race().setBestTimeOfRuns(c.bestTimeOfRuns);
        EXPECT_EQ(program.isShowGap(c.run), c.showsGap);
    }
}

TEST_F(ParallelSlalomTest, ThePhaseOfARunForTheRankings)
{
    const struct
    {
        // The three runs after a base give the base; the runs around them give 0, as 14 and 164
        // do. The negative run makes sure that -11 is not taken for 11.
        int run;
        int withBrackets;
    } cases[] = {{0, 0},   {2, 0},   {11, 10}, {13, 10}, {14, 0},   {21, 20}, {43, 40},
                 {81, 80}, {83, 80}, {161, 160}, {163, 160}, {164, 0}, {35, 0}, {-11, 0}};
    // Made without a race: the answer depends on the run number and the bracket setting alone.
    // Unlike getPhaseBracket(), this question has no race to move when the run lies outside every
    // phase.
    PrgParallelSlalom program;
    for (const auto& c : cases) {
        program.setIsUsePhaseBracket(true);
        EXPECT_EQ(program.getPhaseBracketOfRun(c.run), c.withBrackets) << "run " << c.run;
        program.setIsUsePhaseBracket(false);
        EXPECT_EQ(program.getPhaseBracketOfRun(c.run), 0) << "run " << c.run << " without brackets";
    }
}

// --- The bibs of the heat ---

class SlalomBibsTest : public ParallelSlalomTest
{
protected:
    // Run 1's starting list: challenge 1 is 5 (track 1) and 7 (track 2),
    // challenge 2 is 9 and 11.
    PrgParallelSlalom& openWithList()
    {
        PrgParallelSlalom& program = open(QStringLiteral("PS_SN"));
        storeStartingList(1, {5, 7, 9, 11});
        // The list was loaded when the race was opened, before these rows were stored. Without the
        // refresh it would still be the old one.
        race().nextStartingListModel()->refresh();
        return program;
    }
};

TEST_F(SlalomBibsTest, TheBibsOfTheTracksAndTheirLastLaps)
{
    PrgParallelSlalom& program = openWithList();
    EXPECT_EQ(program.getBibNumber1(), QString()) << "no worker";
    EXPECT_EQ(program.getLastLap1(), QString());
    EXPECT_FALSE(program.setBibNumber1(QStringLiteral("5")));
    ParallelSlalomThread& worker = giveWorker(program);
    // A worker is there, but its track holds NoAthlete, and that must read as empty text and not
    // as a number.
    EXPECT_EQ(program.getBibNumber1(), QString()) << "no athlete";
    worker.setBibNumber(1, 12);
    worker.setBibNumber(2, 14);
    EXPECT_EQ(program.getBibNumber1(), QStringLiteral("12"));
    EXPECT_EQ(program.getBibNumber2(), QStringLiteral("14"));
    EXPECT_EQ(program.property("bibNumber2").toString(), QStringLiteral("14"));
    // The entries reach the worker's bib entry: the reset tracks take the
    // typed bibs.
    EXPECT_TRUE(program.setBibNumber1(QStringLiteral("21")));
    // Goes through the Qt property, so the binding of the property to its getter and setter is
    // checked along with them.
    program.setProperty("bibNumber2", QStringLiteral("22"));
    EXPECT_EQ(program.getBibNumber1(), QStringLiteral("21"));
    EXPECT_EQ(program.getBibNumber2(), QStringLiteral("22"));

    const struct
    {
        // A lap is shown for the channels 1 to 61440. Channel 0 and everything from 61441 up give
        // an empty text, so the rows stand on both sides of each limit.
        qint64 channel;
        const char* lap;
    } laps[] = {{0, ""}, {1, "1"}, {7, "7"}, {61440, "61440"}, {61441, ""}, {65535, ""}};
    for (const auto& l : laps) {
        auto passage = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        passage->setLogicalChannel(l.channel);
        // The passage is given to track 2 alone, and track 1 has to stay empty: the two must not
        // read each other's.
        worker.setPassageEvent(2, passage);
        EXPECT_EQ(program.getLastLap2().toStdString(), l.lap) << "channel " << l.channel;
        EXPECT_EQ(program.getLastLap1(), QString());
    }
}

TEST_F(SlalomBibsTest, TheNextBibsComeFromTheStartingListThenFromTheNextStart)
{
    PrgParallelSlalom& program = openWithList();
    static_cast<UI::RaceParameters&>(race()).setCurrentRun(1);
    EXPECT_EQ(program.getNextBibNumber1(), QString()) << "no worker";
    ParallelSlalomThread& worker = giveWorker(program);
    UI::StartingListsListModelEx* proxy = race().nextStartingListModel();

    // The challenges of the list.
    worker.setChallengeNumber(1);
    // Put on a wrong run, so that the first question has to move the list. The spies are attached
    // after this and see just that move.
    proxy->setRun(3);
    QSignalSpy runMoves(proxy, &UI::StartingListsListModelEx::runChanged);
    QSignalSpy reloads(proxy, &QAbstractItemModel::modelReset);
    EXPECT_EQ(program.getNextBibNumber1(), QStringLiteral("5"));
    EXPECT_EQ(proxy->run().toUInt(), 1U) << "the list follows the run";
    EXPECT_EQ(runMoves.count(), 1);
    EXPECT_EQ(program.getNextBibNumber2(), QStringLiteral("7"));
    // A challenge takes two entries of the list, and the second begins at the third entry: 9 for
    // track 1 and 11 for track 2.
    worker.setChallengeNumber(2);
    runMoves.clear();
    reloads.clear();
    EXPECT_EQ(program.getNextBibNumber1(), QStringLiteral("9"));
    EXPECT_EQ(proxy->run().toUInt(), 1U);
    EXPECT_EQ(runMoves.count(), 0) << "on its run the list is not moved";
    EXPECT_GE(reloads.count(), 1) << "but read again";
    EXPECT_EQ(program.getNextBibNumber2(), QStringLiteral("11"));

    // Past the list: the next to start after the bibs the worker holds.
    worker.setChallengeNumber(3);
    const struct
    {
        const char* name;
        // Track 1 goes on after the last bib, else after its own, else from the start of the list.
        // Track 2 goes on after track 1's bib, else after the last bib, else after its own. In the
        // first row 7 leads to 9 and 9 leads to 11. With just track 2's 7 given, track 1 starts at
        // 5 and track 2 goes on to 9.
        uint bib1;
        uint bib2;
        uint last;
        const char* next1;
        const char* next2;
    } chains[] = {
        {"after the last bib, after track 1's", 9, 5, 7, "9", "11"},
        {"after track 1's, after the last bib", 7, 9, NoAthlete, "9", "9"},
        {"track 1 without athlete: after the last", NoAthlete, 9, 5, "7", "7"},
        {"only track 2's", NoAthlete, 7, NoAthlete, "5", "9"},
        {"none: from the start of the list", NoAthlete, NoAthlete, NoAthlete, "5", "5"},
    };
    for (const auto& c : chains) {
        SCOPED_TRACE(c.name);
        worker.setBibNumber(1, c.bib1);
        worker.setBibNumber(2, c.bib2);
        worker.setLastBibNumber(c.last);
        EXPECT_EQ(program.getNextBibNumber1().toStdString(), c.next1);
        EXPECT_EQ(program.getNextBibNumber2().toStdString(), c.next2);
    }

    // Neither in forerunner mode nor at run 0.
    race().setIsForerunnerEnabled(true);
    EXPECT_EQ(program.getNextBibNumber1(), QString());
    EXPECT_EQ(program.getNextBibNumber2(), QString());
    race().setIsForerunnerEnabled(false);
    static_cast<UI::RaceParameters&>(race()).setCurrentRun(0);
    EXPECT_EQ(program.getNextBibNumber1(), QString());
    EXPECT_EQ(program.getNextBibNumber2(), QString());
}

// Every event gets a new unique key, so no two of them are taken for the same. The row index is
// what the dual-lane answers show of an event, and so the tests give different ones.
EventPtr trackEvent(qlonglong rowIndex, qlonglong flag, qint64 channel)
{
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setRowIndex(rowIndex);
    event->setFlag(flag);
    event->setLogicalChannel(channel);
    return event;
}

// The boards read the tracks' colours in the language chosen last, also
// one chosen after the program was made.
class ColourTranslator : public QTranslator
{
public:
    // No translation file is loaded, so the base class would call this translator empty, and its
    // installation would count as failed.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        // The context is the full class name under which the program asks for its texts. A null
        // string means no translation, and Qt then goes on to the next translator or to the source
        // text.
        if (qstrcmp(context, "Kx::Qiv3::UI::PrgParallelSlalom") != 0)
            return QString();
        if (qstrcmp(sourceText, "RED") == 0)
            return QStringLiteral("ROSSO");
        if (qstrcmp(sourceText, "BLUE") == 0)
            return QStringLiteral("BLU");
        return QString();
    }
};

TEST_F(ParallelSlalomTest, TheTrackColoursFollowALanguageChosenLater)
{
    const PrgParallelSlalom& program = open(QStringLiteral("PS_SN"));
    // Asked once before the language changes: a colour text kept from this first question would
    // still be RED afterwards.
    EXPECT_EQ(program.getTrackColorString(0), QStringLiteral("RED"));
    ColourTranslator italian;
    QCoreApplication::installTranslator(&italian);
    EXPECT_EQ(program.getTrackColorString(0), QStringLiteral("ROSSO"));
    EXPECT_EQ(program.getTrackColorString(1), QStringLiteral("BLU"));
    EXPECT_EQ(program.getTrackColorChar(1), 'B');
    EXPECT_EQ(program.getTrackColorHeaderString(0), QStringLiteral("R"));
    // Taken out while the object still exists. The next question gives the source text again, so
    // nothing of the translation may be kept either.
    QCoreApplication::removeTranslator(&italian);
    EXPECT_EQ(program.getTrackColorString(1), QStringLiteral("BLUE"));
}

// The boards, the serial lines and the rankings read the worker's answers
// on their own threads while the user interface replaces the worker: a
// reader meets a whole worker or none, never one being deleted.
TEST_F(ParallelSlalomTest, TheWorkersAnswersHoldWhileTheWorkerIsReplaced)
{
    PrgParallelSlalom& program = open(QStringLiteral("PS_SN"));
    // Made before the threads start and used by every worker, so a reader can tell a valid answer
    // by comparing with this one event.
    const EventPtr start = trackEvent(3, EventFlags::START_BIT_FLAG | EventFlags::QPISTA_R, P::QSTART);
    std::atomic<bool> done{false};
    std::atomic<long> reads{0};
    std::atomic<long> wrong{0};
    std::atomic<int> readersStarted{0};
    const auto reader = [&] {
        bool started = false;
        while (!done.load()) {
            // Empty is a valid answer, as there may be no worker at this moment. Any other event
            // than the shared one would come from a worker that was not whole.
            const EventPtr first = program.getStartEvent1();
            if (first && first != start)
                ++wrong;
            const int run = program.getTrackRun1();
            // 0 is the answer without a worker, 7 the run that each worker gets before it is
            // handed over. Anything else is counted as wrong.
            if (run != 0 && run != 7)
                ++wrong;
            // The answers of these calls are not looked at. They are made to reach into the
            // worker, its result included, while the other thread replaces it.
            program.getLastTrackEvent2();
            program.getTrackResult1();
            program.getTrackBibNumber2();
            program.convertedChannel(P::QSTART);
            ++reads;
            if (!started) {
                // Each reader reports itself once, and after a full round, so the main thread
                // knows that every question has been asked at least once.
                started = true;
                ++readersStarted;
            }
        }
    };
    std::thread boards(reader);
    std::thread ranking(reader);
    // Under load a reader may not run before the rounds end: the replacing
    // starts once both have read.
    while (readersStarted.load() < 2)
        std::this_thread::yield();
    constexpr int Rounds = 3000;
    for (int round = 0; round < Rounds; ++round) {
        // Every third round takes the worker away: of the 3000 rounds 1000 leave none and 2000
        // bring a new one. Both changes, from worker to worker and from worker to none, thus
        // happen under the readers.
        if (round % 3 == 2) {
            program.setParallelSlalomThread(nullptr);
            continue;
        }
        // Filled completely while no other thread knows it, and handed over as the last step.
        // Setting the run after the handover would let a reader see a worker with a wrong run.
        auto worker = std::make_unique<ParallelSlalomThread>(&program);
        worker->setStartEvent(1, start);
        worker->setRun(1, 7);
        worker->setResult(1, UI::PrgBaseDual::TrackResult());
        program.setParallelSlalomThread(std::move(worker));
    }
    // Has to come before the joins, since the readers loop until they see it.
    done.store(true);
    boards.join();
    ranking.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
}

// --- The dual-lane queries ---

TEST_F(ParallelSlalomTest, TheDualLaneQueriesWithAndWithoutAWorker)
{
    PrgParallelSlalom& program = open(QStringLiteral("PS_SN"));
    program.setIsUsePhaseBracket(true);
    program.setIsRankingByChallenges(true);
    // The two left side settings get different tracks, so a query that reads the wrong one of them
    // gives a different answer.
    program.setLeftTrackSide(uint(EventFlags::QPISTA_R));
    program.setLeftTrackSideDisplayboard(uint(EventFlags::QPISTA_B));
    static_cast<UI::RaceParameters&>(race()).setCurrentRun(42);
    const EventPtr start1 = trackEvent(3, EventFlags::START_BIT_FLAG | EventFlags::QPISTA_R, P::QSTART);
    // Track 2 starts on channel 1 and passes on channel 2, the lines of the lap and aux families,
    // while track 1 uses the start and stop channels.
    const EventPtr start2 = trackEvent(4, EventFlags::START_BIT_FLAG | EventFlags::QPISTA_B, 1);
    const EventPtr passage1 = trackEvent(5, EventFlags::STOP_BIT_FLAG | EventFlags::QPISTA_R, P::QSTOP);
    const EventPtr passage2 = trackEvent(6, EventFlags::LAP_BIT_FLAG | EventFlags::QPISTA_B, 2);
    UI::PrgBaseDual::TrackResult result1;
    // A gap of 0 is a known gap and shows as 0. The second result leaves it unset, and that shows
    // as a dash: "0/65535/123450" against "-/2/67890".
    result1.pendingGap = 0;
    result1.lapChannel = P::QSTOP;
    result1.netTime = 123450;
    UI::PrgBaseDual::TrackResult result2;
    result2.lapChannel = 2;
    result2.netTime = 67890;

    // Without a worker the tracks answer nothing; the settings answer.
    DualLaneTable::Answers answers = DualLaneTable::bracketRaceAnswers();
    // The colours are asked for both tracks and for one beyond them, which gives an empty name and
    // a blank. The three numbers are the character codes of R, B and the space. The base phase
    // name comes from the race's run 42, in the phase at 40.
    answers.insert({{"isShowGap", "011"},
                    {"getTrackColorString", "RED|BLUE|"},
                    {"getTrackColorChar", "82 66 32"},
                    {"getBasePhaseName", "Quarters"},
                    {"getPhaseName", "Finals|Quarters"}});
    DualLaneTable::expectAnswers(program, answers, "without a worker");
    EXPECT_EQ(program.getFirstTrack(), 0u);

    ParallelSlalomThread& worker = giveWorker(program);
    // Track 2 gets no bib, so that its answer shows how a track without an athlete is reported.
    worker.setBibNumber(1, 5);
    worker.setStartEvent(1, start1);
    worker.setStartEvent(2, start2);
    worker.setPassageEvent(1, passage1);
    worker.setPassageEvent(2, passage2);
    worker.setBaseTime(1, 1000);
    worker.setBaseTime(2, 2000);
    // Both differ from the race's run 42, so the answers can come from nowhere but the worker.
    worker.setRun(1, 41);
    worker.setRun(2, 43);
    worker.setResult(1, result1);
    worker.setResult(2, result2);
    worker.setInvalidTracks(EventFlags::QPISTA_B);
    // The deletion is set on the worker, but the program announces it and carries the property, so
    // a listener needs no link to a worker that may be replaced.
    QSignalSpy deleted(&program, &PrgParallelSlalom::isDeletedChanged);
    worker.setIsDeleted(EventFlags::QPISTA_R);
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(program.property("isDeleted").toUInt(), uint(EventFlags::QPISTA_R));
    worker.setIsRunning(1, true);
    worker.setStatus(1, PSEnum::RUNNING_STATE);
    worker.setStatus(2, PSEnum::STOPPED_STATE);
    // Tracks 1 and 2 answer from the worker, tracks 3 and 4 as the base.
    answers.insert({{"getTrackBibNumber1", "5"},
                    {"getTrackBibNumber2", std::to_string(NoAthlete)},
                    {"getStartEvent1", "3"},
                    {"getStartEvent2", "4"},
                    {"getLastTrackEvent1", "5"},
                    {"getLastTrackEvent2", "6"},
                    {"getDisplayBaseTime1", "1000"},
                    {"getDisplayBaseTime2", "2000"},
                    {"getTrackRun1", "41"},
                    {"getTrackRun2", "43"},
                    {"getTrackResult1", "0/65535/123450"},
                    {"getTrackResult2", "-/2/67890"},
                    {"getExcludedA", std::to_string(EventFlags::QPISTA_B)},
                    {"getIsDeletedA", std::to_string(EventFlags::QPISTA_R)},
                    {"isRunningTimeShown1", "1"},
                    {"getTrackStatus1", std::to_string(int(PSEnum::RUNNING_STATE))},
                    {"getTrackStatus2", std::to_string(int(PSEnum::STOPPED_STATE))}});
    DualLaneTable::expectAnswers(program, answers, "with a worker");
    // The worker holds a first track now; without one the same question gave 0.
    EXPECT_EQ(program.getFirstTrack(), uint(EventFlags::QPISTA_R));
    // The race's dual-lane view is the program's.
    const UI::DualLanes* lanes = UI::dualLanesOf(&race());
    ASSERT_EQ(lanes, program.dualLanes());
    EXPECT_EQ(lanes->getTrackStatus2(), 2);
}

// --- Locked lines and the lamp key ---

TEST_F(ParallelSlalomTest, EachLineLockOpensTheBoxOfTheLinesOfItsSide)
{
    using Family = UI::RaceState::LineFamily;
    const struct
    {
        const char* name;
        // The two slots of a family: the first hears that the lock changed and opens the box under
        // conditions, the second is the operator's request and opens it at once. Both are kept as
        // member pointers so that one loop can run all four families.
        void (PrgParallelSlalom::*changed)(bool);
        void (PrgParallelSlalom::*handle)();
        const char* title;
        // The lines shown with track 1 on the left, and with track 2.
        Family ownLines;
        // With track 2 on the left the sides are exchanged: start with lap and stop with aux. The
        // title stays that of the lock, so the lines alone show the exchange.
        Family swappedLines;
    } lockSlots[] = {
        {"start", &PrgParallelSlalom::onLineStatusStartLockedChanged, &PrgParallelSlalom::onLineStatusStartLockedHandle,
         "START LCK", Family::StartLines, Family::LapLines},
        {"lap", &PrgParallelSlalom::onLineStatusLapLockedChanged, &PrgParallelSlalom::onLineStatusLapLockedHandle,
         "LAP LCK", Family::LapLines, Family::StartLines},
        {"stop", &PrgParallelSlalom::onLineStatusStopLockedChanged, &PrgParallelSlalom::onLineStatusStopLockedHandle,
         "STOP LCK", Family::StopLines, Family::AuxLines},
        {"aux", &PrgParallelSlalom::onLineStatusAuxLockedChanged, &PrgParallelSlalom::onLineStatusAuxLockedHandle,
         "AUX LCK", Family::AuxLines, Family::StopLines},
    };
    PrgParallelSlalom& program = open(QStringLiteral("PS_SN"));
    auto locked = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    locked->setLogicalChannel(7);
    locked->setTicks(qint64(500000));
    locked->setFlag(EventFlags::STOP_BIT_FLAG);
    UI::RawEventsListModel::putEvent(UI::LOCKED_STOP_EVENTS_BUFFER, locked);
    for (const auto& s : lockSlots) {
        for (const uint left : {uint(EventFlags::QPISTA_R), uint(EventFlags::QPISTA_B)}) {
            SCOPED_TRACE(std::string(s.name) + (left == uint(EventFlags::QPISTA_B) ? ", blue left" : ", red left"));
            program.setLeftTrackSide(left);
            // Line 7 is only in the family whose map the box must show.
            race().resetAllLineStatus();
            const Family shown = left == uint(EventFlags::QPISTA_B) ? s.swappedLines : s.ownLines;
            switch (shown) {
            case Family::StartLines: race().setLineStatusStart(7, true); break;
            case Family::LapLines: race().setLineStatusLap(7, true); break;
            case Family::StopLines: race().setLineStatusStop(7, true); break;
            case Family::AuxLines: race().setLineStatusAux(7, true); break;
            }
            const QStringList box{QStringLiteral("Handle 1 %1 events").arg(QLatin1String(s.title))};
            // The box opens in one of three cases: the popup is wanted and the line is being
            // unlocked. Locking opens nothing even with the popup, and without the popup the
            // change stays silent.
            const struct
            {
                bool popup;
                bool isLocked;
                bool opens;
            } changes[] = {{false, false, false}, {true, true, false}, {true, false, true}};
            for (const auto& change : changes) {
                race().setIsDisplayEventLockedWithPopup(change.popup);
                buffers.asked.clear();
                (program.*s.changed)(change.isLocked);
                EXPECT_EQ(buffers.asked, change.opens ? box : QStringList())
                    << "popup " << change.popup << " locked " << change.isLocked;
            }
            // The operator's request opens the box whatever the popup
            // setting.
            race().setIsDisplayEventLockedWithPopup(false);
            buffers.asked.clear();
            (program.*s.handle)();
            EXPECT_EQ(buffers.asked, box);
        }
    }
    buffers.asked.clear();
    // The request for all lines asks a single question, not one for each of the four families.
    program.onAllLineStatusLockedHandle();
    EXPECT_EQ(buffers.asked.size(), 1);
}

TEST_F(ParallelSlalomTest, TheLampKeyWithAltOpensTheLightsChoice)
{
    PrgParallelSlalom& program = open(QStringLiteral("PS_SN"));
    light().setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    light().requestActivation();
    // Makes sure there is a request to lose. Without it the last check would pass even if the key
    // did nothing.
    ASSERT_TRUE(light().pendingActivationTime());
    program.onHandleLampKey(false);
    EXPECT_TRUE(light().pendingActivationTime()) << "without Alt nothing happens";
    program.onHandleLampKey(true);
    EXPECT_FALSE(light().pendingActivationTime()) << "the choice took the request";
}

} // namespace parallelslalom_program_test
} // namespace Kx::Qiv3::Test

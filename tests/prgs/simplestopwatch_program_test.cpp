// The simple stopwatch program object on a real race file: its presets and
// the settings a race stores, its race header, the program frame it shares
// with the other programs (the worker's thread, the status callback, the
// line locks, leaving and closing) and the trial queries.
#include "simplestopwatchfixture.h"

#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/semaenum.h"
#include "core/utils.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/resultslistmodel.h"

#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgSimpleStopwatch;

// Deletes the race's program as closing does: the threads of its lists
// that read the program end first (the race replaces its program only at
// its opening and closing).
void deleteProgram(UI::RunningRace& race)
{
    for (UI::RankingsListModelEx* ranking : {race.realTimeRankingModel(), race.rankingModel()}) {
        if (ranking)
            ranking->closeThread();
    }
    for (UI::ResultsListModel* results : {race.resultsModel(), race.editResultsModel()}) {
        if (results)
            results->stopSwimmingDataThread();
    }
    race.setProgram(nullptr);
}
using UI::SimpleStopwatchThread;
using P = Qiv3Enum;
using S = SSEnum;

// A command of no meaning to the worker: once it is taken, every command
// posted before it has been handled, one turn at a time.
constexpr int HandledMarker = 4243;

// --- Presets ---

struct PresetCase
{
    const char* code;
    S::Configuration configuration;
    uint precision;
    qint64 unit;
    bool cronoCut;
    qlonglong baseTime;
    int timeLapBlocked;
    int stopTimeAfterArrival;
    bool stopAfterFirstArrival;
    bool printOnlySplit;
    qlonglong holdoffTime;
    bool handleBib;
    bool alwaysInEdit;
    bool multibase;
    P::SpeedMaxRange speedMaxRange;
    bool reducedPrintout;
    bool printStartTime;
    // The hold-off of a wired line (physical 100) and of a radio channel
    // past the cars' range (physical 550), in ticks.
    qint64 lineHoldoff;
    qint64 lateRadioHoldoff;
};

void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.code;
}

// clang-format off
const PresetCase PresetCases[] = {
    // code    configuration             prec unit   cut    base      block stopN 1stArr split  holdoff handle edit   multi  speed     reduced startT line   radio
    {"SS_AT", S::NORMAL_MODE_CRONO_BASE, 2,   500,   false, 0,        4000, 0,    true,  false, 0,      false, false, false, P::M_CM, false, false, 10000, 10000},
    {"SS_AB", S::NORMAL_MODE_CRONO_BASE, 2,   500,   false, 0,        4000, 0,    true,  false, 0,      true,  true,  false, P::M_CM, false, false, 10000, 10000},
    {"SS_RE", S::NORMAL_MODE_CRONO_BASE, 2,   500,   true,  0,        4000, 0,    false, false, 0,      false, false, false, P::M_CM, false, false, 10000, 10000},
    {"SS_CY", S::NORMAL_MODE_CRONO_BASE, 2,   500,   false, 0,        4000, 0,    true,  false, 50000,  false, false, false, P::M_CM, false, false, 10000, 10000},
    {"SS_CA", S::NORMAL_MODE_CRONO_BASE, 2,   500,   false, -3000000, 0,    1,    true,  false, 0,      false, false, false, P::M_CM, false, false, 10000, 10000},
    {"SS_CO", S::COUNTDOWN,              2,   500,   false, -3000000, 0,    0,    false, false, 0,      false, false, false, P::M_CM, false, false, 10000, 10000},
    {"SS_MO", S::AUTOMOBILISMO,          1,   50,    false, 0,        0,    0,    false, true,  0,      false, false, false, P::M_CM, false, false, 2500,  10000},
    {"SS_PL", S::CRONO_BASE_PARTITA,     5,   50000, false, 90000000, 0,    0,    true,  true,  0,      false, false, false, P::M_CM, false, false, 10000, 10000},
    {"SS_IP", S::CRONO_IPPODROMI,        2,   500,   false, 0,        0,    1,    true,  false, 0,      false, false, true,  P::KM_M, true,  true,  10000, 10000},
    // A code of no configuration: only the setup every code shares.
    {"SS_ZZ", S::NORMAL_MODE_CRONO_BASE, 2,   500,   false, 0,        0,    0,    false, false, 0,      false, true,  false, P::M_CM, false, false, 10000, 10000},
};
// clang-format on

class PresetTest : public SimpleStopwatchTest, public ::testing::WithParamInterface<PresetCase>
{
protected:
    // The stored setting rows of the program's group, as sqlite3 reads them.
    std::string storedGroup() const
    {
        return storedSettings({"LapToBeStop", "TimeLapBlocked", "StopTimeAfterArrival", "IsPrintOnlySplit",
                               "HoldoffTime", "BaseTime", "IsAlwaysInEdit", "IsPrintStartTime"});
    }

    static std::string expectedGroup(const PresetCase& c)
    {
        const auto flag = [](bool value) { return value ? "1" : "0"; };
        return QStringLiteral("BaseTime=%1 HoldoffTime=%2 IsAlwaysInEdit=%3 IsPrintOnlySplit=%4 IsPrintStartTime=%5 "
                              "LapToBeStop=1 StopTimeAfterArrival=%6 TimeLapBlocked=%7")
            .arg(c.baseTime)
            .arg(c.holdoffTime)
            .arg(QLatin1String(flag(c.alwaysInEdit)), QLatin1String(flag(c.printOnlySplit)),
                 QLatin1String(flag(c.printStartTime)))
            .arg(c.stopTimeAfterArrival)
            .arg(c.timeLapBlocked)
            .toStdString();
    }

    void expectPreset(const PrgSimpleStopwatch& program, const PresetCase& c)
    {
        EXPECT_EQ(program.configuration(), c.configuration);
        EXPECT_EQ(program.baseTime(), c.baseTime);
        EXPECT_EQ(program.timeLapBlocked(), c.timeLapBlocked);
        EXPECT_EQ(program.stopTimeAfterArrival(), c.stopTimeAfterArrival);
        EXPECT_EQ(program.isPrintOnlySplit(), c.printOnlySplit);
        EXPECT_EQ(program.holdoffTime(), c.holdoffTime);
        EXPECT_EQ(program.isHandleBibNumber(), c.handleBib);
        EXPECT_EQ(program.isAlwaysInEdit(), c.alwaysInEdit);
        EXPECT_EQ(program.isPrintStartTime(), c.printStartTime);
        EXPECT_FALSE(program.isPrintAllNetTimesAtStop());
        EXPECT_EQ(race().timePrecision(), c.precision);
        EXPECT_EQ(race().precisionTicks(), c.unit);
        EXPECT_EQ(race().roundingTicks(), 0);
        EXPECT_EQ(race().isCronoCut(), c.cronoCut);
        EXPECT_EQ(race().displayMode(), P::SHOW_MANCHE);
        // A code without a preset leaves the race's gap and the printer's
        // time of day as they were.
        const bool hasPreset = QLatin1String(c.code) != QLatin1String("SS_ZZ");
        EXPECT_EQ(race().isGapEnabled(), !hasPreset);
        EXPECT_EQ(race().isMultibase(), c.multibase);
        EXPECT_EQ(race().speedMaxRange(), c.speedMaxRange);
        EXPECT_EQ(race().lapToBeStop(), 1U);
        EXPECT_EQ(race().holdoffTicks(100), c.lineHoldoff);
        EXPECT_EQ(race().holdoffTicks(550), c.lateRadioHoldoff);
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::StartLines), (QMap<int, bool>{{0, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::LapLines), (QMap<int, bool>{{1, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::StopLines), (QMap<int, bool>{{65535, true}}));
        EXPECT_EQ(race().lineStatusTable(UI::RaceState::AuxLines), (QMap<int, bool>{{2, true}}));
        EXPECT_EQ(printer.isPrintCrono(), !hasPreset);
        EXPECT_EQ(printer.isReducedPrintout(), c.reducedPrintout);
        for (const char* option :
             {"isNpNaSqOffline", "isSkippedOffline", "isTotalTimeOffline", "isSkippedOnline", "isTotalTimeOnline"})
            EXPECT_FALSE(serial.property(option).toBool()) << option;
        EXPECT_EQ(board().property("stopAfterFirstArrival").toBool(), c.stopAfterFirstArrival);
        EXPECT_EQ(board().stopPause(), 6U);
        EXPECT_EQ(board().lapPause(), 6U);
    }
};

TEST_P(PresetTest, ANewRaceTakesThePresetOfItsCodeAndStoresIt)
{
    const PresetCase& c = GetParam();
    PrgSimpleStopwatch& program = open(QLatin1String(c.code), true);
    expectPreset(program, c);
    // The boards got the stopwatch's display function for a new race (the
    // carving preset gives it once more).
    const QVector<UI::RunningDisplayboard::AppliedPreset> presets = board().appliedPresets();
    ASSERT_FALSE(presets.isEmpty());
    EXPECT_EQ(presets.size(), QLatin1String(c.code) == QLatin1String("SS_CA") ? 2 : 1);
    EXPECT_EQ(presets.last().functions, QVector<int>{0});
    EXPECT_TRUE(presets.last().isNewRace);
    EXPECT_EQ(storedGroup(), expectedGroup(c));
}

TEST_P(PresetTest, ARecalledRaceKeepsItsStoredValuesOverThePreset)
{
    const PresetCase& c = GetParam();
    open(QLatin1String(c.code), true);
    closeRace();
    // The operator's own values, stored as the race's settings.
    exec(QStringLiteral("UPDATE Settings SET DataValue = '777' WHERE idRace = ? AND ParameterName = 'TimeLapBlocked'"),
         {m_entity->idRace()});
    exec(QStringLiteral("UPDATE Settings SET DataValue = '3' WHERE idRace = ? AND ParameterName = 'LapToBeStop'"),
         {m_entity->idRace()});
    PrgSimpleStopwatch& program = open(QLatin1String(c.code), false);
    EXPECT_EQ(program.timeLapBlocked(), 777);
    EXPECT_EQ(race().lapToBeStop(), 3U);
    EXPECT_EQ(program.configuration(), c.configuration);
    EXPECT_EQ(program.baseTime(), c.baseTime);
    EXPECT_FALSE(board().appliedPresets().last().isNewRace);
}

INSTANTIATE_TEST_SUITE_P(Codes, PresetTest, ::testing::ValuesIn(PresetCases));

// A recalled race has its configuration from the moment the program is made,
// before any preset runs.
TEST_F(SimpleStopwatchTest, ARecalledRaceHasItsConfigurationRightAfterConstruction)
{
    const struct
    {
        const char* code;
        P::RaceStatus status;
        S::Configuration configuration;
    } cases[] = {
        {"SS_CO", P::RECALLED_RACE, S::COUNTDOWN},
        {"SS_IP", P::RECALLED_RACE, S::CRONO_IPPODROMI},
        {"SS_MO", P::RECALLED_RACE, S::AUTOMOBILISMO},
        {"SS_CO", P::NEW_RACE, S::NORMAL_MODE_CRONO_BASE},
        {"SS_ZZ", P::RECALLED_RACE, S::NORMAL_MODE_CRONO_BASE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        open(QLatin1String(c.code), true);
        race().setIsNewRace(c.status);
        const PrgSimpleStopwatch made(&race());
        EXPECT_EQ(made.configuration(), c.configuration);
        closeRace();
    }
}

// A hippodrome race keeps its sequences file under Documents; every case of
// the fixture finds Documents in its own temporary folder.
TEST_F(SimpleStopwatchTest, AHippodromeRaceKeepsItsSequencesInTheCasesOwnFolder)
{
    open(QStringLiteral("SS_IP"), true);
    PrgSimpleStopwatch made(&race());
    made.saveHippodromeSequence();
    EXPECT_TRUE(QFileInfo::exists(m_home.filePath(QStringLiteral("Documents/Corvantis/QivPro/HippodromeSequences.csv"))));
    closeRace();
}

// --- The race header ---

struct HeaderCase
{
    const char* name;
    bool printConfiguration;
    uint precision;
    // Tenths of the unit from which net times are rounded up.
    qlonglong rounding;
    std::vector<std::string> printed;
    // Whether the main lines and the program's settings follow.
    bool configurationBlocks;
};

TEST_F(SimpleStopwatchTest, TheRaceHeaderReachesThePrinter)
{
    const HeaderCase cases[] = {
        {"hundredths rounded up from 5", true, P::TIME_PRECISION_CEN, 5,
         {"0/0:Athletics\r\n", "1/2:Net times accuracy:\r\n", "1/2:1/100s\r\n", "1/2:Round up >=.5\r\n"}, 1},
        {"hundredths cut off", true, P::TIME_PRECISION_CEN, 0,
         {"0/0:Athletics\r\n", "1/2:Net times accuracy:\r\n", "1/2:1/100s\r\n", "1/2:Cut off approximation\r\n"}, 1},
        {"ten-thousandths", true, P::TIME_PRECISION_DMIL, 0,
         {"0/0:Athletics\r\n", "1/2:Net times accuracy:\r\n", "1/2:1/10000s\r\n", "1/2:Cut off approximation\r\n"},
         1},
        {"thousandths rounded up from 7", true, P::TIME_PRECISION_MIL, 7,
         {"0/0:Athletics\r\n", "1/2:Net times accuracy:\r\n", "1/2:1/1000s\r\n", "1/2:Round up >=.7\r\n"}, 1},
        {"seconds", true, P::TIME_PRECISION_SEC, 0,
         {"0/0:Athletics\r\n", "1/2:Net times accuracy:\r\n", "1/2:1s\r\n", "1/2:Cut off approximation\r\n"}, 1},
        {"no configuration printout", false, P::TIME_PRECISION_CEN, 5, {"0/0:Athletics\r\n"}, 0},
    };
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        printer.setIsPrintConfiguration(c.printConfiguration);
        race().setTimePrecision(c.precision);
        race().setTimeRounding(c.rounding);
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
        // With the configuration printout the main lines follow, then the
        // program's own settings last.
        std::vector<std::string> expected = c.printed;
        if (c.configurationBlocks) {
            const std::vector<std::string> blocks = printedBy([&] {
                printer.printMainLines();
                program.printConfigurationSection(printer);
            });
            EXPECT_NE(std::find(blocks.begin(), blocks.end(), "1/2:MAIN LINES:\r\n"), blocks.end());
            EXPECT_EQ(blocks.back(), "1/2:Print net times:\r\nevery event\r\n");
            expected.insert(expected.end(), blocks.begin(), blocks.end());
        }
        EXPECT_EQ(header, expected);
    }
    // Without the title only the configuration's lines.
    printer.setIsPrintConfiguration(false);
    paper.clear();
    program.printRaceHeader(false);
    EXPECT_TRUE(paper.pieces().isEmpty());
}

// --- The frame: the worker and the status callback ---

TEST_F(SimpleStopwatchTest, TheFirstInitMakesThePausedWorkerTheNextOneRunsItAndTheCallback)
{
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    QObject page;
    ASSERT_EQ(program.worker(), nullptr);
    program.init(&page);
    SimpleStopwatchThread* worker = program.simpleStopwatchThread();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->thread()->objectName(), QStringLiteral("SimpleStopwatchThread"));
    EXPECT_NE(worker->thread(), QThread::currentThread());
    EXPECT_TRUE(waitFor([&] { return worker->isWaiting(); }));
    EXPECT_TRUE(worker->isPaused());
    EXPECT_EQ(statusStarts, 0);
    EXPECT_FALSE(program.isStatusRegistered());
    EXPECT_EQ(race().isNewRace(), P::OLD_RACE);
    // The worker reads the new race's entry before its loop and clears it
    // with the new timing it starts.
    EXPECT_FALSE(race().isNewRaceEntry());
    EXPECT_FALSE(race().isExitProgram());

    QSignalSpy refreshes(&program, &PrgSimpleStopwatch::uiStatusRefresh);
    program.init(&page);
    EXPECT_EQ(program.worker(), worker);
    EXPECT_FALSE(worker->isPaused());
    EXPECT_EQ(statusStarts, 1);
    EXPECT_TRUE(program.isStatusRegistered());
    EXPECT_EQ(refreshes.count(), 1);
    // The worker takes the changed state on one of its turns: it reloads the
    // run, which ends the exit mark the entry set.
    EXPECT_TRUE(waitFor([&] { return worker->commandsTaken().contains(UI::ProgramWorker::UiStateChangedCommand); }));
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, HandledMarker);
    ASSERT_TRUE(waitFor([&] { return worker->commandsTaken().contains(HandledMarker); }));
    EXPECT_FALSE(race().isExitProgram());
    EXPECT_TRUE(runStatusCallback());
}

// Commands left in the programs' mailbox by the race before never reach the
// next race's worker, and a stopped worker leaves none behind.
TEST_F(SimpleStopwatchTest, ANewWorkerTakesNoCommandLeftFromBefore)
{
    constexpr int StaleCommand = 4242;
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, StaleCommand);
    QObject page;
    program.init(&page);
    program.init(&page);
    SimpleStopwatchThread* worker = program.simpleStopwatchThread();
    ASSERT_NE(worker, nullptr);
    EXPECT_TRUE(waitFor([&] { return worker->commandsTaken().contains(UI::ProgramWorker::UiStateChangedCommand); }));
    EXPECT_FALSE(worker->commandsTaken().contains(StaleCommand));

    worker->pauseWorker();
    ASSERT_TRUE(waitFor([&] { return worker->isWaiting(); }));
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, StaleCommand);
    program.closeThreads();
    QVariant none;
    EXPECT_FALSE(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, -1, none, none, false));
}

TEST_F(SimpleStopwatchTest, TheLampsAreSignalledOnAChangeOnlyAndAllAgainAfterInit)
{
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    QObject page;
    program.init(&page);
    program.init(&page);
    QStringList emitted;
    recordStartLight(program, emitted);
    const struct
    {
        const char* text;
        SemaEnum::SemaColor colour;
        QStringList expected;
    } steps[] = {
        {"00:10", SemaEnum::SEMA_COLOR_RED, {"red(1)", "green(0)", "yellow(0)", "time(00:10)"}},
        {"00:10", SemaEnum::SEMA_COLOR_RED, {}},
        {"00:09", SemaEnum::SEMA_COLOR_RED, {"time(00:09)"}},
        {"00:09", SemaEnum::SEMA_COLOR_GREEN, {"green(1)", "red(0)", "yellow(0)"}},
        {"00:09", SemaEnum::SEMA_COLOR_PIXEL, {"yellow(1)", "red(0)", "green(0)"}},
        {"00:09", SemaEnum::SEMA_COLOR_YELLOW_PIXEL, {}},
        {"", SemaEnum::SEMA_COLOR_OFF, {"yellow(0)", "red(0)", "green(0)", "time()"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        light().setDisplay(QLatin1String(step.text), step.colour);
        emitted.clear();
        ASSERT_TRUE(runStatusCallback());
        // Yellow and the yellow pixel light the same lamp, but are two states.
        if (step.colour == SemaEnum::SEMA_COLOR_YELLOW_PIXEL)
            EXPECT_EQ(emitted, (QStringList{"yellow(1)", "red(0)", "green(0)"}));
        else
            EXPECT_EQ(emitted, step.expected);
    }
    // The page shown again hears of every lamp and the text once more.
    program.init(&page);
    emitted.clear();
    ASSERT_TRUE(runStatusCallback());
    EXPECT_EQ(emitted, (QStringList{"yellow(0)", "red(0)", "green(0)", "time()"}));
}

TEST_F(SimpleStopwatchTest, TheGaugeFollowsTheLapBlockAndAShortenedBlockTakesEffect)
{
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    QObject page;
    program.init(&page);
    program.init(&page);
    // The reload the second entry asks for stops the lap block: it comes
    // before the timer is driven here.
    SimpleStopwatchThread* worker = program.simpleStopwatchThread();
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(waitFor([&] { return worker->commandsTaken().contains(UI::ProgramWorker::UiStateChangedCommand); }));
    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, HandledMarker);
    ASSERT_TRUE(waitFor([&] { return worker->commandsTaken().contains(HandledMarker); }));
    // Parked, so that the reload the settings' quit asks for waits too.
    worker->pauseWorker();
    ASSERT_TRUE(waitFor([&] { return worker->isWaiting(); }));
    const int stopsBefore = lapTimer.stopsNow();
    QList<QPair<int, int>> gauges;
    QObject::connect(&program, &PrgSimpleStopwatch::timerGaugeChanged,
                     [&gauges](int value, int maxValue) { gauges << qMakePair(value, maxValue); });
    lapTimer.load(3000);
    ASSERT_TRUE(runStatusCallback());
    ASSERT_TRUE(runStatusCallback());
    EXPECT_EQ(gauges, (QList<QPair<int, int>>{{3000, 4000}}));
    // A blocking time shortened in the settings cuts the running block.
    program.setTimeLapBlocked(1000);
    program.onQuitFromSettings();
    EXPECT_EQ(lapTimer.countNow(), 1000);
    // A stopped timer stays stopped.
    lapTimer.load(0);
    program.onQuitFromSettings();
    EXPECT_EQ(lapTimer.countNow(), 0);
    gauges.clear();
    ASSERT_TRUE(runStatusCallback());
    EXPECT_EQ(gauges, (QList<QPair<int, int>>{{0, 1000}}));
    // Run out, it is stopped.
    EXPECT_EQ(lapTimer.stopsNow(), stopsBefore + 1);
    EXPECT_EQ(lapTimer.countNow(), -1);
}

// --- The frame: line locks, leaving and the keys ---

TEST_F(SimpleStopwatchTest, EachLineLockOpensTheBoxOfItsLinesAsTheRaceAsks)
{
    expectLineLockBoxes(open(QStringLiteral("SS_AT")));
}

TEST_F(SimpleStopwatchTest, LeavingIsRefusedWhileAnEntryIsInEdit)
{
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    QObject page;
    program.init(&page);
    program.init(&page);
    SimpleStopwatchThread* worker = program.simpleStopwatchThread();
    expectLeavingRefusedInEdit(program);
    // The rebuild the showing asked for clears the race's exit mark: it is
    // taken before the quit marks the race again.
    ASSERT_TRUE(waitFor([&] { return worker->commandsTaken().contains(UI::ProgramWorker::UiStateChangedCommand); }));
    QSignalSpy closing(&program, &PrgSimpleStopwatch::closing);
    EXPECT_TRUE(program.checkQuit());
    race().setIsExitProgram(false);
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(worker->isPaused());
    EXPECT_TRUE(waitFor([&] { return worker->isWaiting(); }));
    EXPECT_TRUE(race().isExitProgram());
    EXPECT_FALSE(program.isStatusRegistered());
    // Shown again, it goes on where it was.
    program.init(&page);
    EXPECT_EQ(program.worker(), worker);
    EXPECT_FALSE(worker->isPaused());
}

TEST_F(SimpleStopwatchTest, TheKeysOfTheLampAndTheBoards)
{
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    // The lamp key answers an activation request of the automatic modes; it
    // never switches the light on itself.
    light().requestActivation();
    program.onHandleLampKey(false);
    program.onHandleLampKey(true);
    EXPECT_TRUE(light().isOff());

    board().reenable(false, false);
    program.onHandleBDispKey(true);
    EXPECT_TRUE(board().isCleared());
    // Cleared boards ignore the key without Alt.
    program.onHandleBDispKey(false);
    EXPECT_TRUE(board().isCleared());
    program.onHandleBDispKey(true);
    EXPECT_FALSE(board().isCleared());
}

TEST_F(SimpleStopwatchTest, TheEditChecksFollowTheWorkersStates)
{
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    EXPECT_FALSE(program.canEditRun());
    auto owned = std::make_unique<SimpleStopwatchThread>();
    SimpleStopwatchThread* worker = owned.get();
    program.setSimpleStopwatchThread(std::move(owned));
    const struct
    {
        S::Configuration configuration;
        S::UiStatus uiStatus;
        S::Status status;
        bool handleBib;
        uint lapToBeStop;
        int currentLapToBeStop;
        bool bib;
        bool maxLap;
        bool run;
    } cases[] = {
        {S::NORMAL_MODE_CRONO_BASE, S::STATUS_DEFAULT, S::RESET_STATE, false, 1, 1, true, true, true},
        {S::NORMAL_MODE_CRONO_BASE, S::STATUS_DEFAULT, S::RUNNING_STATE, false, 1, 1, false, true, false},
        {S::NORMAL_MODE_CRONO_BASE, S::STATUS_DEFAULT, S::RUNNING_STATE, true, 0, 0, true, false, false},
        {S::NORMAL_MODE_CRONO_BASE, S::STATUS_DEFAULT, S::STOPPED_STATE, false, 0, 0, false, true, false},
        {S::NORMAL_MODE_CRONO_BASE, S::STATUS_EDIT_RUN, S::RESET_STATE, true, 1, 1, false, false, false},
        {S::CRONO_IPPODROMI, S::STATUS_DEFAULT, S::RESET_STATE, false, 1, 1, true, false, false},
    };
    for (const auto& c : cases) {
        program.setConfiguration(c.configuration);
        worker->setUiStatus(c.uiStatus);
        worker->setState(c.status);
        program.setIsHandleBibNumber(c.handleBib);
        race().setLapToBeStop(c.lapToBeStop);
        program.setCurrentLapToBeStop(c.currentLapToBeStop);
        SCOPED_TRACE(testing::Message() << c.configuration << "/" << c.uiStatus << "/" << c.status);
        EXPECT_EQ(program.canEditBibNumber(), c.bib);
        EXPECT_EQ(program.canEditMaxLapNumber(), c.maxLap);
        EXPECT_EQ(program.canEditRun(), c.run);
    }
}

// A worker with numbers of its own, as the frame keeps it without a thread.
class NumbersWorker : public UI::ProgramWorker
{
public:
    NumbersWorker() : ProgramWorker(nullptr, nullptr) {}
    SavedNumbers currentNumbers() const override
    {
        return {{QStringLiteral("LastBibNumber"), QStringLiteral("17")}, {QStringLiteral("LastRun"), QStringLiteral("2")}};
    }
};

// The frame copies the worker's numbers and writes them to the race file
// itself, without holding the worker across the write.
TEST_F(SimpleStopwatchTest, TheWorkersNumbersAreStoredAsSettingsOfTheRace)
{
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    program.setWorker(std::make_unique<NumbersWorker>());
    program.saveCurrentNumbers();
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT group_concat(ParameterName || '=' || DataValue, ' ') FROM (SELECT "
                                     "ParameterName, DataValue FROM Settings WHERE idRace = '%1' AND ParameterName IN "
                                     "('LastBibNumber', 'LastRun') ORDER BY ParameterName)")
                          .arg(m_entity->idRace().toString())),
              "LastBibNumber=17 LastRun=2");
    // A worker on the user interface's thread: its close withdraws none of
    // that thread's boxes.
    program.closeThreads();
    EXPECT_EQ(program.worker(), nullptr);
    EXPECT_FALSE(HeldOpenBoxes::instance().isWithdrawn(QThread::currentThread()));
}

// --- The frame: closing the race ---

TEST_F(SimpleStopwatchTest, CloseThreadsWithoutAWorkerStopsTheCallbacks)
{
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    program.closeThreads();
    EXPECT_EQ(program.worker(), nullptr);
    EXPECT_GE(statusStops, 1);
    EXPECT_GE(runningTimeStops, 1);
}

// How a worker waits when the race closes: paused, in a key entry, or in an
// operator's box that stays open until the close withdraws it.
enum class Waiting { Paused, KeyEntry, Box };

TEST_F(SimpleStopwatchTest, CloseThreadsLeavesNoThreadAndNoWorker)
{
    for (Waiting waiting : {Waiting::Paused, Waiting::KeyEntry, Waiting::Box}) {
        SCOPED_TRACE(int(waiting));
        PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
        QObject page;
        program.init(&page);
        if (waiting != Waiting::Paused)
            program.init(&page);
        SimpleStopwatchThread* worker = program.simpleStopwatchThread();
        const QPointer<SimpleStopwatchThread> watchedWorker(worker);
        const QPointer<QThread> thread(worker->thread());
        std::atomic<bool> blocked{false};
        if (waiting == Waiting::KeyEntry) {
            QMetaObject::invokeMethod(worker, [worker, &blocked] {
                blocked = true;
                worker->keypad()->getNumber(UI::WorkerKeypad::NumberEntry());
            });
            ASSERT_TRUE(waitFor([&] { return blocked.load() && worker->isInEdit(); }));
        } else if (waiting == Waiting::Box) {
            static const UI::EventsListModelEx::OperatorBoxes boxes{&HeldOpenBoxes::askSure,
                                                                    &HeldOpenBoxes::askQuestion};
            UI::EventsListModelEx::setOperatorBoxes(&boxes);
            UI::EventsListModelEx* events = race().eventsModel();
            EventPtr start = events->store(boost::none, 1, 1, Qiv3Enum::QSTART, 0, qint64(1000), EventFlags::START_BIT_FLAG);
            QMetaObject::invokeMethod(worker, [events, start]() mutable { events->askAnnulEvent(start); });
            ASSERT_TRUE(waitFor([] { return HeldOpenBoxes::instance().openCount() == 1; }));
        }
        closeRace();
        runDeferredDeletes();
        UI::EventsListModelEx::setOperatorBoxes(nullptr);
        EXPECT_EQ(HeldOpenBoxes::instance().openCount(), 0);
        EXPECT_EQ(HeldOpenBoxes::instance().timedOutCount(), 0) << "the box was not withdrawn";
        EXPECT_TRUE(watchedWorker.isNull());
        EXPECT_TRUE(thread.isNull());
    }
}

// --- Trials ---

class TrialsTest : public SimpleStopwatchTest
{
protected:
    static constexpr qint64 Second = 50000;

    // A recalled race with its events: bib 1 run 1 started at 10:00:00,
    // through lap 1 at 30 s and stopped 65.43 s after the start; bib 2 run 1 started, never stopped; bib 3 run
    // 2 stopped 12.5 s after its start, disqualified; an annulled start of
    // bib 4 run 1.
    PrgSimpleStopwatch& openWithTrials()
    {
        open(QStringLiteral("SS_AT"), true);
        closeRace();
        const qint64 ten = UI::DateTime::qDateTimeToTicks(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
        const struct
        {
            qint64 bib;
            qint64 run;
            qint64 channel;
            qint64 ticks;
            qint64 flag;
        } rows[] = {
            {1, 1, Qiv3Enum::QSTART, ten, EventFlags::START_BIT_FLAG},
            {1, 1, Qiv3Enum::QLAP1, ten + 30 * Second, EventFlags::LAP_BIT_FLAG},
            {2, 1, Qiv3Enum::QSTART, ten + 10 * Second, EventFlags::START_BIT_FLAG},
            {4, 1, Qiv3Enum::QSTART, ten + 15 * Second, EventFlags::START_BIT_FLAG | EventFlags::ANN_FLAG},
            {3, 2, Qiv3Enum::QSTART, ten + 20 * Second, EventFlags::START_BIT_FLAG},
            {3, 2, Qiv3Enum::QSTOP, ten + 32 * Second + Second / 2, EventFlags::STOP_BIT_FLAG | EventFlags::SQ_FLAG},
            {1, 1, Qiv3Enum::QSTOP, ten + 65 * Second + 43 * Second / 100, EventFlags::STOP_BIT_FLAG},
        };
        int rowIndex = 0;
        for (const auto& row : rows)
            exec(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                                "LogicalChannel, Flag, LastModifiedDate) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, 0)"),
                 {QUuid::createUuid().toString(QUuid::WithoutBraces), m_entity->idRace(), ++rowIndex, row.bib, row.run,
                  row.ticks, row.channel, row.flag});
        PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"), false);
        race().eventsModel()->refresh();
        return program;
    }

    static std::string trialText(const QVariantMap& trial)
    {
        return QStringLiteral("%1/%2 %3 [%4] [%5]")
            .arg(trial.value(QStringLiteral("BibNumber")).toLongLong())
            .arg(trial.value(QStringLiteral("Run")).toLongLong())
            .arg(trial.value(QStringLiteral("StartTime")).toString().trimmed(),
                 trial.value(QStringLiteral("RunTime")).toString().trimmed(),
                 trial.value(QStringLiteral("LapTime")).toString().trimmed())
            .toStdString();
    }

    static std::vector<std::string> trialTexts(const QVariantList& trials)
    {
        std::vector<std::string> out;
        for (const QVariant& trial : trials)
            out.push_back(trialText(trial.toMap()));
        return out;
    }
};

TEST_F(TrialsTest, TheTrialsOfARunOrOfAllRuns)
{
    PrgSimpleStopwatch& program = openWithTrials();
    const std::string first = "1/1 10:00:00.00_00 [1:05.43] [35.43]";
    const std::string unstopped = "2/1 10:00:10.00_00 [] []";
    const std::string disqualified = "3/2 10:00:20.00_00 [12.50] []";
    const struct
    {
        int run;
        std::vector<std::string> trials;
    } cases[] = {
        {0, {first, unstopped, disqualified}},
        {1, {first, unstopped}},
        {2, {disqualified}},
        {3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        EXPECT_EQ(trialTexts(program.getAllTrialsList(c.run)), c.trials);
    }
}

TEST_F(TrialsTest, TheTrialOfABibInARun)
{
    PrgSimpleStopwatch& program = openWithTrials();
    const struct
    {
        int bib;
        int run;
        std::string trial;
    } cases[] = {
        {1, 1, "1/1 10:00:00.00_00 [1:05.43] [35.43]"},
        {2, 1, "2/1 10:00:10.00_00 [] []"},
        {3, 2, "3/2 10:00:20.00_00 [12.50] []"},
        // The annulled start is no trial; nor is a bib without a start.
        {4, 1, "4/1  [] []"},
        {9, 1, "9/1  [] []"},
        {1, 2, "1/2  [] []"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trial);
        EXPECT_EQ(trialText(program.getTrial(c.bib, c.run)), c.trial);
    }
}

// The list serves the page's events between trials: a race closed, or its
// program deleted, meanwhile ends the list after the first trial instead of
// reading what went.
TEST_F(TrialsTest, AListEndsWhenTheRaceClosesWhileItIsMade)
{
    for (const bool deletesProgram : {false, true}) {
        SCOPED_TRACE(deletesProgram);
        PrgSimpleStopwatch& program = openWithTrials();
        UI::RunningRace* open = &race();
        QTimer::singleShot(0, open, [open, deletesProgram] {
            if (deletesProgram) {
                deleteProgram(*open);
                return;
            }
            open->closeThreads();
            open->closeRace();
        });
        const QVariantList trials = program.getAllTrialsList(0);
        EXPECT_EQ(trialTexts(trials), std::vector<std::string>{"1/1 10:00:00.00_00 [1:05.43] [35.43]"});
        closeRace();
    }
}

TEST_F(SimpleStopwatchTest, AnEmptyRaceHasNoTrials)
{
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    EXPECT_TRUE(program.getAllTrialsList(0).isEmpty());
    const QVariantMap none = program.getTrial(5, 1);
    EXPECT_EQ(none.value(QStringLiteral("BibNumber")).toInt(), 5);
    EXPECT_EQ(none.value(QStringLiteral("RunTime")).toString(), QString());
    EXPECT_EQ(none.value(QStringLiteral("StartTime")).toString(), QString());
}

// --- Stress ---

// The status callback and the last-event getters read on other threads
// while the worker replaces its events; then fifty showings, quits and
// closes in a row. The sanitizer builds run it too.
TEST_F(SimpleStopwatchTest, ReadersOnOtherThreadsAndRepeatedCyclesLeaveNothingBehind)
{
    PrgSimpleStopwatch& program = open(QStringLiteral("SS_AT"));
    QObject page;
    program.init(&page);
    program.init(&page);
    SimpleStopwatchThread* worker = program.simpleStopwatchThread();
    std::atomic<bool> stop{false};
    std::atomic<int> replaced{0};
    QMetaObject::invokeMethod(worker, [worker, &stop, &replaced] {
        while (!stop.load()) {
            auto start = EventPtr::create();
            start->setTicks(qint64(replaced.load()));
            worker->setStartEvent(start);
            worker->setCurrentEvent(EventPtr::create());
            ++replaced;
        }
    });
    // The worker's start (a new race's cleared run) comes first: the readers
    // begin once it replaces its events.
    ASSERT_TRUE(waitFor([&] { return replaced.load() > 0; }));
    std::atomic<int> reads{0};
    std::thread callback([&] {
        for (int pass = 0; pass < 300; ++pass) {
            light().setDisplay(QString::number(pass % 3), SemaEnum::SemaColor(1 + pass % 4));
            lapTimer.load(pass % 5);
            runStatusCallback();
        }
    });
    std::thread readers([&] {
        for (int pass = 0; pass < 3000; ++pass) {
            if (program.getLastStartEvent())
                ++reads;
            program.getLastAcquiredEvent();
        }
    });
    callback.join();
    readers.join();
    stop = true;
    EXPECT_GT(replaced.load(), 0);
    EXPECT_GT(reads.load(), 0);
    // Let the worker's loop come back from the replacing.
    QCoreApplication::processEvents();

    for (int cycle = 0; cycle < 50; ++cycle) {
        race().setIsNewRace(Qiv3Enum::RECALLED_RACE);
        program.closeThreads();
        program.init(&page);
        program.init(&page);
        program.onSetQuit();
        const QPointer<QThread> thread(program.worker() ? program.worker()->thread() : nullptr);
        program.closeThreads();
        runDeferredDeletes();
        ASSERT_EQ(program.worker(), nullptr) << cycle;
        ASSERT_TRUE(thread.isNull()) << cycle;
    }
}

// The three programs of the frame differ where the frame lets them.
TEST_F(SimpleStopwatchTest, EachProgramOfTheFrameHasItsWorkerThreadAndItsOwnSteps)
{
    const struct
    {
        const char* code;
        const char* thread;
        // After the next showing of the page; the stopwatch's and swimming's
        // workers clear the mark when they reload their run, which they may
        // do before or after the check (-1: not checked).
        int exitProgram;
        int refreshes;
        // After the first showing of a new race.
        bool newRaceEntry;
        int runningTimeStops;
    } cases[] = {
        // The stopwatch's worker clears the entry with its new timing.
        {"SS_AT", "SimpleStopwatchThread", -1, 1, false, 1},
        {"PC_BI", "PcOnlineThread", 0, 0, false, 0},
        {"SW_MA", "SwimmingThread", -1, 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto* program = qobject_cast<UI::ProgramFrame*>(openProgram(QLatin1String(c.code), true));
        ASSERT_NE(program, nullptr);
        QObject page;
        program->init(&page);
        UI::ProgramWorker* worker = program->worker();
        ASSERT_NE(worker, nullptr);
        EXPECT_EQ(worker->thread()->objectName().toStdString(), c.thread);
        EXPECT_TRUE(waitFor([&] { return worker->isWaiting(); }));
        EXPECT_EQ(race().isNewRaceEntry(), c.newRaceEntry);
        QSignalSpy refreshes(program, &UI::ProgramFrame::uiStatusRefresh);
        program->init(&page);
        EXPECT_FALSE(worker->isPaused());
        if (c.exitProgram >= 0) {
            EXPECT_EQ(race().isExitProgram(), c.exitProgram != 0);
        }
        EXPECT_EQ(refreshes.count(), c.refreshes);
        const QPointer<QThread> thread(worker->thread());
        const int runningTimeStopsBefore = runningTimeStops;
        program->closeThreads();
        runDeferredDeletes();
        EXPECT_EQ(program->worker(), nullptr);
        EXPECT_TRUE(thread.isNull());
        EXPECT_EQ(runningTimeStops - runningTimeStopsBefore, c.runningTimeStops);
        closeRace();
    }
}

// A program deleted with its status callback registered and no worker
// (the page shown again after its worker was stopped) stops the callback
// while the program's own part, which the callback's gauge reaches, still
// exists.
TEST_F(SimpleStopwatchTest, TheStatusCallbackStopsBeforeTheProgramsOwnPartGoes)
{
    for (const char* code : {"SS_AT", "PC_BI", "SW_MA"}) {
        SCOPED_TRACE(code);
        auto* program = qobject_cast<UI::ProgramFrame*>(openProgram(QLatin1String(code), true));
        ASSERT_NE(program, nullptr);
        const std::string programClass = program->metaObject()->className();
        race().setIsNewRace(Qiv3Enum::OLD_RACE);
        QObject page;
        program->init(&page);
        ASSERT_EQ(program->worker(), nullptr);
        ASSERT_TRUE(program->isStatusRegistered());

        // The scheduler's stop waits for a pass under way; the test records
        // what the program was at each stop.
        const std::shared_ptr<const UI::ProgramFrameHooks> fixtureHooks = UI::programFrameHooks();
        auto hooks = std::make_shared<UI::ProgramFrameHooks>(*fixtureHooks);
        std::vector<std::string> stoppedAs;
        const std::function<void()> stop = hooks->stopStatusRegistration;
        hooks->stopStatusRegistration = [&stoppedAs, stop, program] {
            stoppedAs.push_back(program->metaObject()->className());
            stop();
        };
        UI::setProgramFrameHooks(hooks);
        deleteProgram(race());
        UI::setProgramFrameHooks(fixtureHooks);
        ASSERT_FALSE(stoppedAs.empty());
        EXPECT_EQ(stoppedAs.front(), programClass);
        closeRace();
    }
}

} // namespace
} // namespace Kx::Qiv3::Test

// The dual timer's program object and the frame of its worker on a real race
// file: the configurations of a new and a recalled race, the print header,
// the worker's life from the first showing of the screen to the race's
// close, the reset of the tracks, the start light on the screen, the
// dual-lane answers and a stress of the worker's state from three threads.
#include "duallanetable.h"
#include "dualtimerfixture.h"
#include "testsupport.h"

#include "core/dtenum.h"
#include "core/entities/dualtimeritem.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/semaenum.h"
#include "core/utils.h"
#include "displayboard/runningdisplayboard.h"
#include "devices/sema.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/dualtimerthread.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programframe/programworkerslot.h"
#include "prgs/programframe/programhooks.h"
#include "serial/serial.h"

#include <QSignalSpy>
#include <boost/optional/optional_io.hpp>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <atomic>
#include <thread>

namespace Kx::Qiv3::Test {
namespace dualtimer_program_test {

using UI::DualTimerThread;
using UI::PrgDualTimer;
using EventPtr = Entities::EntityPtr<Entities::Event>;


// --- Configurations ---

struct ConfigurationCase
{
    // Written as the race's program code and also used as the name of the test case.
    const char* code;
    DTEnum::Configuration configuration;
    // Colours of tracks 0 to 3.
    std::array<int, 4> colors;
    uint precision;
    // The length of one unit of the precision in clock ticks: 50 for a thousandth and 500 for a
    // hundredth, which makes 50000 ticks a second.
    qint64 precisionTicks;
    Qiv3Enum::DisplayMode displayMode;
    // The laps of a new race. A recalled race whose stored value is missing gets the loader's 4
    // instead, whatever stands here.
    uint laps;
    bool changeTrackAfterStart;
    bool reverseTrack;
    bool halfTurn;
};

// The colours use the codes 1 red, 2 blue, 3 white, 4 green and 5 yellow, so DT_SQ has white, red,
// yellow and blue. A 0 in a preset is still entered in the colour map; four zeros mean that there
// is no map at all.
const ConfigurationCase ConfigurationCases[] = {
    {"DT_CY", DTEnum::CONFIGURATIONE_CICLISMO, {1, 4, 0, 0}, Qiv3Enum::TIME_PRECISION_MIL, 50, Qiv3Enum::SHOW_TOTAL, 4,
     true, true, false},
    {"DT_SK", DTEnum::CONFIGURATIONE_PATTINAGGIO, {3, 1, 0, 0}, Qiv3Enum::TIME_PRECISION_CEN, 500,
     Qiv3Enum::SHOW_TOTAL, 4, false, false, false},
    {"DT_SQ", DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD, {3, 1, 5, 2}, Qiv3Enum::TIME_PRECISION_CEN, 500,
     Qiv3Enum::SHOW_MANCHE, 4, false, false, false},
    {"DT_RA", DTEnum::CONFIGURATIONE_RALLY, {1, 4, 0, 0}, Qiv3Enum::TIME_PRECISION_MIL, 50, Qiv3Enum::SHOW_TOTAL, 2,
     false, true, true},
    // A code outside the four applies no preset: the race keeps what it had
    // and the common settings (one lap).
    {"DT_ZZ", DTEnum::CONFIGURATIONE_CICLISMO, {0, 0, 0, 0}, Qiv3Enum::TIME_PRECISION_CEN, 500,
     Qiv3Enum::SHOW_MANCHE, 1, false, false, false},
};

// The new and the recalled race share one table of expected settings; the recalled one only names
// what differs.
class DualTimerConfigurations : public DualTimerTest, public ::testing::WithParamInterface<ConfigurationCase>
{
protected:
    void expectStoredSettings(const ConfigurationCase& c, const std::map<std::string, std::string>& changed) const;
};

// Checks only what follows from the code in a new and in a recalled race alike. Laps, reversing
// and the other stored switches are left to the tests, since a recalled race can hold other values
// than its preset.
void expectPreset(const PrgDualTimer& program, const UI::RunningRace& race, const ConfigurationCase& c)
{
    EXPECT_EQ(program.configuration(), c.configuration);
    EXPECT_EQ(program.isQuadConfiguration(), c.configuration == DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD);
    QVariantMap colors;
    // An empty map is expected when all four colours are 0, as for the code without a preset.
    // Otherwise all four tracks have an entry, those with colour 0 too.
    if (c.colors != std::array<int, 4>{})
        for (int track = 0; track < 4; ++track)
            colors.insert(QString::number(track), c.colors[size_t(track)]);
    EXPECT_EQ(program.trackColor(), colors);
    EXPECT_EQ(race.timePrecision(), c.precision);
    EXPECT_EQ(race.precisionTicks(), c.precisionTicks);
    EXPECT_EQ(race.roundingTicks(), 0);
    EXPECT_EQ(race.displayMode(), c.displayMode);
}

// The fourteen settings of the program, read back from the race file with
// sqlite3: those of a new race of the case, with changed ones over them.
void DualTimerConfigurations::expectStoredSettings(const ConfigurationCase& c,
                                                   const std::map<std::string, std::string>& changed) const
{
    // The one code without a preset keeps the program's default for printing all net times, which
    // is on; the four presets switch it off.
    const bool hasPreset = std::string(c.code) != "DT_ZZ";
    // The values are compared as the text SQLite returns. 1073741824 is 0x40000000, the track flag
    // QPISTA_B that a new race takes as its left side.
    std::map<std::string, std::string> settings{
        {"LapToBeStop", std::to_string(c.laps)},
        {"MaxGap", "0"},
        {"IsAutoMaxGap", "0"},
        {"LeftTrackSide", "1073741824"},
        {"LeftTrackSideDisplayboard", "1073741824"},
        {"IsPrintAllNetTimesAtStop", hasPreset ? "0" : "1"},
        {"IsUsePhaseBracket", "0"},
        {"IsBreakLineAfterEvent", "0"},
        {"TimeLapBlocked", "10"},
        {"IsHandleHalfTurn", c.halfTurn ? "1" : "0"},
        {"IsChangeTrackAfterStart", c.changeTrackAfterStart ? "1" : "0"},
        {"IsUseBibNumberInFlag", "0"},
        {"IsRankingByChallenges", "1"},
        {"IsReverseTrack", c.reverseTrack ? "1" : "0"},
    };
    for (const auto& setting : changed)
        settings[setting.first] = setting.second;
    // The count is taken after the changes were laid over. A misspelt name in them would add a
    // fifteenth entry instead of replacing one, and is caught here.
    ASSERT_EQ(settings.size(), 14U);
    for (const auto& setting : settings)
        EXPECT_EQ(stored(setting.first.c_str()), setting.second) << setting.first;
}

// A new race: the common settings, then the preset, stored with the race.
TEST_P(DualTimerConfigurations, ANewRaceTakesThePresetOfItsCodeAndStoresIt)
{
    const ConfigurationCase& c = GetParam();
    PrgDualTimer& program = openDual(QLatin1String(c.code));
    expectPreset(program, race(), c);
    EXPECT_EQ(race().lapToBeStop(), c.laps);
    EXPECT_EQ(program.isChangeTrackAfterStart(), c.changeTrackAfterStart);
    EXPECT_EQ(program.isReverseTrack(), c.reverseTrack);
    EXPECT_EQ(program.isHandleHalfTurn(), c.halfTurn);
    // Without a preset the program's and the race's own defaults stay.
    const bool hasPreset = std::string(c.code) != "DT_ZZ";
    EXPECT_FALSE(program.isUsePhaseBracket());
    // Printing all net times and the gap are both on by default and both switched off by a preset,
    // so they must show the same value for each code.
    EXPECT_EQ(program.isPrintAllNetTimesAtStop(), !hasPreset);
    EXPECT_EQ(race().isGapEnabled(), !hasPreset);
    EXPECT_FALSE(race().isMultibase());

    // The race is still open here, so the settings were stored when the race was made and not only
    // at its close.
    expectStoredSettings(c, {});

    // What the common settings gave the outputs and the lines.
    ASSERT_FALSE(board().appliedPresets().isEmpty());
    EXPECT_EQ(board().appliedPresets().constFirst().functions, QVector<int>{22});
    EXPECT_TRUE(board().appliedPresets().constFirst().isNewRace);
    EXPECT_EQ(board().stopPause(), 6U);
    EXPECT_EQ(board().lapPause(), 6U);
    EXPECT_EQ(race().getListLineStatusStart(), QVariantList{0});
    EXPECT_EQ(race().getListLineStatusLap(), QVariantList{1});
    EXPECT_EQ(race().getListLineStatusStop(), QVariantList{65535});
    EXPECT_EQ(race().getListLineStatusAux(), QVariantList{2});
    EXPECT_TRUE(race().getLineStatusStart(0));
    EXPECT_FALSE(serial.isSkippedOffline());
    EXPECT_FALSE(serial.isSkippedOnline());
    EXPECT_TRUE(printer.isReducedPrintout());
    // Every preset prints no running times; a code outside them keeps the
    // printer's own choice.
    if (QStringList{"DT_CY", "DT_SK", "DT_SQ", "DT_RA"}.contains(QLatin1String(c.code))) {
        EXPECT_FALSE(printer.isPrintCrono());
    }
    EXPECT_EQ(light().setTimeFalseStart(), 0);
    EXPECT_EQ(light().legalTimeFalseStart(), 0);
    EXPECT_EQ(light().logicalChannelFalseStart(), 13U);
    EXPECT_EQ(light().logicalChannelBlueFalseStart(), 14U);
    const QMap<int, int> channels = race().logicalChannels();
    // All these physical channels lead to logical channel 14, the one set above for the blue false
    // start.
    for (const int physical : {190, 286, 238, 254, 270, 558})
        EXPECT_EQ(channels.value(physical), 14) << physical;
    // The light is off: its red and yellow outputs were switched off.
    const std::vector<std::pair<uint, uint>> lamps = lampOutputsSwitched();
    // The list may hold other switchings too, so each expected pair of output and state 0 is
    // searched for and its place does not matter.
    EXPECT_NE(std::find(lamps.begin(), lamps.end(), std::make_pair(1U, 0U)), lamps.end());
    EXPECT_NE(std::find(lamps.begin(), lamps.end(), std::make_pair(2U, 0U)), lamps.end());
}

// A recalled race: the preset, then what the race stored over it; a key the
// race lacks takes the loader's default, not the preset's value. Colours and
// configuration always follow the code.
TEST_P(DualTimerConfigurations, ARecalledRaceReadsItsStoredValuesOverThePreset)
{
    const ConfigurationCase& c = GetParam();
    openDual(QLatin1String(c.code));
    // The first opening only creates the race file. It has to be closed before the settings are
    // edited, because the close writes the values held in memory and would undo the edit.
    closeDual();
    exec(QStringLiteral("DELETE FROM Settings WHERE ParameterName IN ('IsReverseTrack', 'LapToBeStop', "
                        "'IsRankingByChallenges')"));
    // 25 differs from the 10 of a new race, so reading it back proves that the stored value was
    // used.
    exec(QStringLiteral("UPDATE Settings SET DataValue = '25' WHERE ParameterName = 'TimeLapBlocked'"));

    PrgDualTimer& program = openDual(QLatin1String(c.code), false);
    expectPreset(program, race(), c);
    // The presets of DT_CY and DT_RA switch reversing on, yet the missing key gives false: the
    // loader's default wins over the preset.
    EXPECT_FALSE(program.isReverseTrack());
    // The same holds for the laps: DT_RA would give 2 and the code without a preset 1, but each
    // race ends up with 4.
    EXPECT_EQ(race().lapToBeStop(), 4U);
    EXPECT_FALSE(program.isRankingByChallenges());
    EXPECT_EQ(program.timeLapBlocked(), 25);
    EXPECT_EQ(program.isHandleHalfTurn(), c.halfTurn);
    EXPECT_EQ(program.isChangeTrackAfterStart(), c.changeTrackAfterStart);
    // The board gets its preset on recall as well, but marked as not belonging to a new race.
    EXPECT_FALSE(board().appliedPresets().isEmpty() || board().appliedPresets().constFirst().isNewRace);
    // Without the keys the file has none yet; the close stores what the race
    // holds: the loader's defaults for the missing keys, the rest as read.
    EXPECT_EQ(stored("IsReverseTrack"), "");
    closeDual();
    // The three deleted keys are back with the loader's defaults, so closing a race makes those
    // defaults permanent; a later opening reads them as stored values.
    expectStoredSettings(c, {{"IsReverseTrack", "0"},
                             {"LapToBeStop", "4"},
                             {"IsRankingByChallenges", "0"},
                             {"TimeLapBlocked", "25"}});
}

INSTANTIATE_TEST_SUITE_P(Codes, DualTimerConfigurations, ::testing::ValuesIn(ConfigurationCases),
                         [](const auto& param) { return std::string(param.param.code); });

// The preset of a changed configuration is called from the race-data screen
// on the open race: it announces the switches whether or not they changed.
TEST_F(DualTimerTest, APresetAnnouncesItsSwitchesEvenUnchanged)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_SK"));
    // The spies are made after the race is open, so the signals of the opening are not counted.
    QSignalSpy bracket(&program, &PrgDualTimer::isUsePhaseBracketChanged);
    QSignalSpy reverse(&program, &PrgDualTimer::isReverseTrackChanged);
    QSignalSpy colors(&program, &PrgDualTimer::trackColorChanged);
    QSignalSpy configuration(&program, &PrgDualTimer::configurationChanged);
    QSignalSpy laps(&race(), &UI::RunningRace::lapToBeStopChanged);
    // The race already has this very preset, so no value changes, and still each signal must come
    // exactly once.
    program.configSkating();
    EXPECT_EQ(bracket.count(), 1);
    EXPECT_EQ(reverse.count(), 1);
    EXPECT_EQ(colors.count(), 1);
    EXPECT_EQ(configuration.count(), 1);
    EXPECT_EQ(laps.count(), 1);
    // Changing to the four-track preset on the same open race also changes the display mode and
    // adds colours for tracks 2 and 3, which were 0 before.
    program.configSkatingQuad();
    EXPECT_EQ(program.configuration(), DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD);
    EXPECT_EQ(race().displayMode(), Qiv3Enum::SHOW_MANCHE);
    EXPECT_EQ(program.getTrackColorString(2), QStringLiteral("YELLOW"));
}

TEST_F(DualTimerTest, TheDefaultsSetTheLapsQuietly)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_SK"));
    // The laps are set to a value other than the default before the spy is made, so the step from
    // 4 to 1 is a real change that must not be announced. Whoever shows the laps has to be told in
    // some other way.
    race().setLapToBeStop(4);
    QSignalSpy laps(&race(), &UI::RunningRace::lapToBeStopChanged);
    program.setDefaultParameters();
    EXPECT_EQ(race().lapToBeStop(), 1U);
    EXPECT_EQ(laps.count(), 0);
}

// --- The print header ---

TEST_F(DualTimerTest, ThePrintHeaderHasTheConfigurationAndTheAccuracyOfTheNetTimes)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_SK"));
    program.setIsHandleHalfTurn(true);
    program.setTimeLapBlocked(12);
    const struct
    {
        const char* name;
        bool printConfiguration;
        uint precision;
        // 0 cuts the net time off and 5 rounds it up from one half; the last line of the accuracy
        // block names which one applies.
        qlonglong roundingTenths;
        QStringList lines;
    } cases[] = {
        {"without the configuration printout", false, Qiv3Enum::TIME_PRECISION_CEN, 0, {"Skating"}},
        {"hundredths, cut off", true, Qiv3Enum::TIME_PRECISION_CEN, 0,
         {"Skating", "Net times accuracy:", "1/100s", "Cut off approximation"}},
        {"thousandths rounded up from 5", true, Qiv3Enum::TIME_PRECISION_MIL, 5,
         {"Skating", "Net times accuracy:", "1/1000s", "Round up >=.5"}},
        {"ten-thousandths", true, Qiv3Enum::TIME_PRECISION_DMIL, 0,
         {"Skating", "Net times accuracy:", "1/10000s", "Cut off approximation"}},
        {"seconds", true, Qiv3Enum::TIME_PRECISION_SEC, 0,
         {"Skating", "Net times accuracy:", "1s", "Cut off approximation"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        printer.setIsPrintConfiguration(c.printConfiguration);
        race().setTimePrecision(c.precision);
        race().setTimeRounding(c.roundingTenths);
        // Runs one print on cleared paper and returns its lines trimmed and without the empty
        // ones. The header and the expected parts both go through it, so that spacing cannot make
        // them differ.
        const auto printedBy = [&](const std::function<void()>& print) {
            paper.clear();
            print();
            QStringList printed = paper.lines();
            printed.removeAll(QString());
            for (QString& line : printed)
                line = line.trimmed();
            return printed;
        };
        const QStringList header = printedBy([&] { program.printHeader(true); });
        // With the configuration printout the main lines follow, then the
        // program's own settings.
        QStringList expected = c.lines;
        if (c.printConfiguration) {
            // The rest of the header is expected to be what the two sections print on their own.
            // This checks that the header includes them, in this order, without repeating their
            // whole text here.
            expected += printedBy([&] {
                printer.printMainLines();
                program.printConfigurationSection(printer);
            });
            // Proves that the sections printed something; otherwise the header and its expectation
            // could agree on missing text.
            EXPECT_TRUE(expected.contains(QStringLiteral("MAIN LINES:")));
            // The closing lines are spelled out. The paper breaks the last one after 24
            // characters, hence "(Lap>>S" and "top)". The 4 is the lap count of DT_SK and the 12
            // the time set above.
            EXPECT_EQ(expected.mid(expected.size() - 4),
                      (QStringList{"Holdoff time:", "12s", "Number of events (Lap>>S", "top):  4"}));
        }
        EXPECT_EQ(texts(header), texts(expected));
    }
}

// --- The worker's life ---

TEST_F(DualTimerTest, TheFirstInitMakesTheParkedWorkerTheNextOneResumesIt)
{
    // The life of the worker across the screen's showings: the first init() makes it and leaves it
    // parked, each later one resumes it and starts the refresh of the light, and leaving stops
    // both until the next showing.
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    QObject page;
    program.init(&page);
    DualTimerThread* worker = program.dualTimerThread();
    ASSERT_TRUE(worker);
    EXPECT_EQ(worker->thread()->objectName(), QStringLiteral("DualTimerThread"));
    // The start-up section ran (the new race's tracks were reset) and the
    // worker parks.
    ASSERT_TRUE(waitFor([worker] { return worker->isWaiting(); }));
    // The race loses its mark as new only through the reset in the worker's start-up, so this
    // holds only after the wait above.
    EXPECT_FALSE(race().isNewRaceEntry());
    EXPECT_EQ(race().isNewRace(), Qiv3Enum::OLD_RACE);
    // Nothing is refreshed yet: the first init() neither starts the status timer nor registers the
    // refresh of the light.
    EXPECT_EQ(statusStarts, 0);
    EXPECT_FALSE(program.isSemaRefreshRegistered());
    // Counts how often the worker has taken the command that tells it the screen's state changed.
    // It is one per resume, and none for the first init().
    const auto stateChangesTaken = [worker] {
        const QVector<int> taken = worker->commandsTaken();
        return taken.count(UI::ProgramWorker::UiStateChangedCommand);
    };
    EXPECT_EQ(stateChangesTaken(), 0);

    // Shown again: the worker runs, is told the state changed and the
    // start light is refreshed again.
    QSignalSpy refresh(&program, &PrgDualTimer::uiStatusRefresh);
    // The page is the same object as before; what matters is that the program already has a
    // worker, which is kept and not made anew.
    program.init(&page);
    EXPECT_EQ(program.dualTimerThread(), worker);
    // Resuming takes effect on the worker's own thread, so its state has to be waited for.
    EXPECT_TRUE(waitFor([worker] { return !worker->isPaused() && !worker->isWaiting(); }));
    EXPECT_TRUE(waitFor([&] { return stateChangesTaken() == 1; }));
    EXPECT_EQ(refresh.count(), 1);
    EXPECT_EQ(statusStarts, 1);
    EXPECT_TRUE(program.isSemaRefreshRegistered());
    // The refresh runs afresh: the lamps are all reported again.
    QStringList emitted;
    recordStartLight(program, emitted);
    light().setDisplay(QStringLiteral("00:03"), SemaEnum::SEMA_COLOR_GREEN);
    ASSERT_TRUE(runStatusCallback());
    // The lit lamp comes first, then the dark ones, then the time. On a fresh refresh all are
    // reported, even those that were dark before.
    EXPECT_EQ(emitted, (QStringList{"green(1)", "red(0)", "yellow(0)", "time(00:03)"}));

    // Left and shown again: the refresh stopped with the leave and starts
    // again, the lamps reported afresh, the worker told once more.
    program.onSetQuit();
    // Leaving takes the refresh away at once; without that the callback would go on working for a
    // screen that is no longer shown.
    EXPECT_FALSE(program.isSemaRefreshRegistered());
    program.init(&page);
    EXPECT_EQ(statusStarts, 2);
    EXPECT_TRUE(program.isSemaRefreshRegistered());
    EXPECT_TRUE(waitFor([&] { return stateChangesTaken() == 2; }));
    // The recording stays connected from before, so only the list is emptied. Connecting again
    // would enter each signal twice.
    emitted.clear();
    // The light did not change since the last call, and still all of it is reported, because the
    // new start forgot what was last shown. A screen shown again would otherwise miss the lamps.
    ASSERT_TRUE(runStatusCallback());
    EXPECT_EQ(emitted, (QStringList{"green(1)", "red(0)", "yellow(0)", "time(00:03)"}));
}

TEST_F(DualTimerTest, LeavingIsRefusedWhileTheKeypadEntryWaits)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    QObject page;
    // The first init() makes the worker and the second one sets it running, which the check that a
    // refused leave does not pause it relies on.
    program.init(&page);
    program.init(&page);
    DualTimerThread* worker = program.dualTimerThread();
    ASSERT_TRUE(worker && keypad);
    QSignalSpy closing(&program, &PrgDualTimer::closing);

    keypad->setOpen(true);
    // The question and the leaving itself each refuse on their own and each show the message once,
    // which gives the two errors and the two messages. onSetQuit() therefore also refuses when
    // checkQuit() was not asked first.
    EXPECT_FALSE(program.checkQuit());
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 0);
    EXPECT_EQ(keypad->errors.load(), 2);
    EXPECT_EQ(texts(messages), (std::vector<std::string>{"Please confirm the entered data (1500 ms)",
                                                         "Please confirm the entered data (1500 ms)"}));
    EXPECT_FALSE(worker->isPaused());

    keypad->setOpen(false);
    // Set without storing, so that the 12 read from the file below must come from the leaving.
    worker->setCurrentBibNumber(1, 12);
    EXPECT_TRUE(program.checkQuit());
    // The stops are counted from here, since the steps before may already have stopped the status
    // timer.
    const int stopsBefore = statusStops;
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 1);
    // The pause is requested at once, whereas isWaiting() becomes true only when the worker's
    // thread reaches its waiting point. That is why the second one is waited for.
    EXPECT_TRUE(worker->isPaused());
    EXPECT_TRUE(race().isExitProgram());
    EXPECT_GT(statusStops, stopsBefore);
    EXPECT_FALSE(program.isSemaRefreshRegistered());
    EXPECT_EQ(stored("CurrentBibNumber1"), "12");
    EXPECT_TRUE(waitFor([worker] { return worker->isWaiting(); }));
    // Back on the screen the worker runs again.
    program.init(&page);
    EXPECT_TRUE(waitFor([worker] { return !worker->isPaused(); }));
}

// Without a worker there is nothing to confirm and nothing to pause.
TEST_F(DualTimerTest, WithoutAWorkerLeavingGoesStraightToItsSteps)
{
    // No init() is called here, so the program has no worker at all. The leave must still signal
    // closing, and the answers must be empty or 0 instead of reaching for a missing worker.
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    QSignalSpy closing(&program, &PrgDualTimer::closing);
    EXPECT_TRUE(program.checkQuit());
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(program.getBibNumber1(), QString());
    EXPECT_EQ(program.getTrackRun1(), 0);
    EXPECT_EQ(program.getIsDeletedB(), 0U);
}

// The state of the worker when the race is closed: parked after one showing, running after a
// second one, or running with an unconfirmed keypad entry.
struct CloseCase
{
    const char* name;
    bool shown;
    bool entryOpen;
};

class DualTimerClose : public DualTimerTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(DualTimerClose, ClosingTheRaceEndsTheWorkersThread)
{
    const CloseCase& c = GetParam();
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    QObject page;
    program.init(&page);
    if (c.shown)
        program.init(&page);
    DualTimerThread* worker = program.dualTimerThread();
    ASSERT_TRUE(worker);
    // Taken before the close, as the program forgets its worker there. The QPointer turns null
    // when the thread object is deleted, which is how the end of the thread is seen below.
    QPointer<QThread> thread = worker->thread();
    // An open entry refuses the leaving of the screen, but must not hold up the closing of the
    // race.
    if (c.entryOpen)
        keypad->setOpen(true);
    program.closeThreads();
    EXPECT_EQ(program.dualTimerThread(), nullptr);
    // The thread object is deleted through the event loop, so the pending deletions have to be run
    // before the pointer can become null.
    runDeferredDeletes();
    EXPECT_TRUE(waitFor([&thread] { return thread.isNull(); }));
    // The keypad went with the worker.
    keypad = nullptr;
    EXPECT_FALSE(program.isSemaRefreshRegistered());
    EXPECT_GE(runningTimeStops, 1);
    // A second close has nothing left to stop.
    program.closeThreads();
}

INSTANTIATE_TEST_SUITE_P(Workers, DualTimerClose,
                         ::testing::Values(CloseCase{"Parked", false, false}, CloseCase{"Running", true, false},
                                           CloseCase{"EntryOpen", true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// A worker busy in a reset while the program goes: closing waits on for it,
// round after round, and lets go of it only once its thread has ended.
class DualTimerSlowWorker : public DualTimerTest
{
protected:
    void SetUp() override
    {
        // The base class must come first: the hooks copied on the next line have to be those of
        // the fixture.
        DualTimerTest::SetUp();
        // A copy with one hook replaced, so that all the other hooks keep working as the fixture
        // set them.
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        // A reset stops the software timers, so this hook catches the worker in the middle of one.
        // It reports that it was reached and then holds the worker's thread until the test lets
        // go; after that, further calls return at once.
        workers->stopSoftwareTimer = [this](int) {
            entered.store(true);
            while (!released.load())
                QThread::msleep(1);
        };
        UI::setProgramWorkerHooks(workers);
    }

    // The worker, on its own thread, held in the reset.
    QPointer<QThread> startHeldWorker(UI::ProgramWorkerSlot& slot)
    {
        // The worker starts parked in the slot, so it has to be resumed before it takes the
        // command that leads it into the reset.
        slot.start(new DualTimerThread(nullptr, nullptr), QStringLiteral("DualTimerThread"));
        slot.resume();
        UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, DualTimerThread::ClearRunCommand);
        // Without this wait the close could come before the worker is busy, and the test would
        // pass without any waiting to check.
        EXPECT_TRUE(waitFor([this] { return entered.load(); }));
        return slot.worker()->thread();
    }

    // Lets the reset end after the close has waited a few rounds.
    std::thread releaseLater()
    {
        // 450 ms is longer than four waiting rounds of about 100 ms, so a close that gave up after
        // its first round would return with the worker still held.
        return std::thread([this] {
            QThread::msleep(450);
            released.store(true);
        });
    }

    // Both flags pass between the worker's thread, the test and the releasing thread, hence the
    // atomics.
    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
};

TEST_F(DualTimerSlowWorker, StoppingWaitsUntilTheThreadHasEnded)
{
    UI::ProgramWorkerSlot slot;
    const QPointer<QThread> thread = startHeldWorker(slot);
    std::thread releasing = releaseLater();
    // Rounds of about 100 ms each.
    slot.stopUntilEnded(nullptr, 1);
    // Has to be read before the join. The releasing thread sets the flag in any case, so after the
    // join it would be true even if the slot had not waited at all.
    const bool wasReleased = released.load();
    releasing.join();
    EXPECT_TRUE(wasReleased);
    EXPECT_EQ(slot.worker(), nullptr);
    runDeferredDeletes();
    EXPECT_TRUE(waitFor([&thread] { return thread.isNull(); }));
}

TEST_F(DualTimerSlowWorker, ANewWorkerTakesTheSlotOnlyOnceTheOldHasEnded)
{
    UI::ProgramWorkerSlot slot;
    const QPointer<QThread> thread = startHeldWorker(slot);
    std::thread releasing = releaseLater();
    auto replacement = std::make_unique<DualTimerThread>(nullptr, nullptr);
    // The plain pointer is kept because the unique_ptr is empty once it has been moved into the
    // slot.
    DualTimerThread* expected = replacement.get();
    // Setting a worker first stops the present one and waits for its end, so two workers never run
    // side by side for one slot.
    slot.set(std::move(replacement));
    // As in the test above, the flag counts only when read before the join.
    const bool wasReleased = released.load();
    releasing.join();
    EXPECT_TRUE(wasReleased);
    EXPECT_EQ(slot.worker(), expected);
    runDeferredDeletes();
    EXPECT_TRUE(waitFor([&thread] { return thread.isNull(); }));
}

TEST_F(DualTimerTest, TheBibsAndTheRunComeBackWhenTheRaceIsOpenedAgain)
{
    {
        PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"));
        QObject page;
        program.init(&page);
        DualTimerThread* worker = program.dualTimerThread();
        ASSERT_TRUE(worker);
        // Each track gets its own number, 11 to 14, so that a mix-up of the tracks would show
        // after the reopening.
        for (int track = 1; track <= 4; ++track)
            worker->setCurrentBibNumber(track, uint(10 + track));
        worker->setLastBibNumber(7);
        race().setCurrentRun(3);
        closeDual();
    }
    // The close wrote the numbers; nothing in the test stored them explicitly.
    EXPECT_EQ(stored("CurrentBibNumber3"), "13");
    EXPECT_EQ(stored("lastBibNumber"), "7");
    EXPECT_EQ(stored("CurrentRun"), "3");

    PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"), false);
    // Another run, quietly: the worker reads its own back.
    static_cast<UI::RaceParameters&>(race()).setCurrentRun(1);
    QObject page;
    // The new worker reads the bibs, the last bib and the run from the file, which turns the run
    // from the 1 set just above back to 3.
    program.init(&page);
    DualTimerThread* worker = program.dualTimerThread();
    ASSERT_TRUE(worker);
    for (int track = 1; track <= 4; ++track)
        EXPECT_EQ(worker->currentBibNumber(track), uint(10 + track)) << track;
    EXPECT_EQ(worker->lastBibNumber(), 7U);
    EXPECT_EQ(race().currentRun(), 3U);
    EXPECT_EQ(program.getBibNumber4(), QStringLiteral("14"));
    EXPECT_EQ(program.getTrackBibNumber2(), boost::optional<uint>(12));
}

// A recalled race without the settings has no bibs and run 0.
TEST_F(DualTimerTest, ARecalledRaceWithoutTheNumbersHasNoBibs)
{
    openDual(QStringLiteral("DT_CY"));
    closeDual();
    // The LIKE pattern covers the bibs of all four tracks, and the list names the other two
    // numbers the worker keeps.
    exec(QStringLiteral("DELETE FROM Settings WHERE ParameterName LIKE 'CurrentBibNumber%' OR ParameterName IN "
                        "('lastBibNumber', 'CurrentRun')"));
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"), false);
    // The run is set to 2 through the base class, without a signal, so that the 0 found below can
    // only come from the worker's reading.
    static_cast<UI::RaceParameters&>(race()).setCurrentRun(2);
    // The run read back is the worker's own: nothing follows it yet.
    QSignalSpy runs(&race(), &UI::RunningRace::currentRunChanged);
    // The numbers are read in the constructor already; no thread has to run for it.
    DualTimerThread worker(&program, nullptr);
    EXPECT_EQ(runs.count(), 0);
    for (int track = 1; track <= 4; ++track)
        EXPECT_EQ(worker.currentBibNumber(track), DualTimerThread::NoBib);
    EXPECT_EQ(worker.lastBibNumber(), DualTimerThread::NoBib);
    EXPECT_EQ(race().currentRun(), 0U);
    // The order is fixed: four bibs, the last bib, then the run. A missing bib is stored as the
    // number 64999, the text of NoBib, and not as an empty value.
    const UI::ProgramWorker::SavedNumbers numbers = worker.currentNumbers();
    ASSERT_EQ(numbers.size(), 6);
    EXPECT_EQ(numbers.at(0), qMakePair(QStringLiteral("CurrentBibNumber1"), QStringLiteral("64999")));
    EXPECT_EQ(numbers.at(5), qMakePair(QStringLiteral("CurrentRun"), QStringLiteral("0")));
}

// --- resetTracks ---

struct ResetCase
{
    const char* name;
    // Decides the second command to the boards: CLEAR for a new run, CLEAR_ATHLETE for the same
    // one.
    bool isNewRun;
    // Decides only whether the time texts are signalled; the state of the tracks is reset either
    // way.
    bool isShowZeroTimes;
    uint secondCode;
};

class DualTimerReset : public DualTimerTest, public ::testing::WithParamInterface<ResetCase>
{
};

TEST_P(DualTimerReset, EveryTrackGoesBackToItsStateBeforeAStart)
{
    const ResetCase& c = GetParam();
    PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"));
    program.setDualTimerThread(std::make_unique<DualTimerThread>(&program, nullptr));
    DualTimerThread& worker = *program.dualTimerThread();
    // Tracks 1 and 3 have bibs; every track ran.
    worker.setCurrentBibNumber(1, 5);
    worker.setCurrentBibNumber(3, 6);
    const auto start = EventPtr::create(QStringLiteral("start"));
    // Each value is set to something other than its state after a reset, on all four tracks, so
    // that a field the reset forgets makes its check fail.
    for (int track = 1; track <= 4; ++track) {
        worker.setStatus(track, DTEnum::RUNNING_STATE);
        worker.setRunningTimeShown(track, true);
        worker.setTrackResult(track, {qint64(300), 2, 5000});
        worker.trackStarts().setStartEvent(track, start);
        worker.trackStarts().setDisplayBaseTime(track, 100);
        worker.setLastLapEvent(track, start);
        worker.setBaseTime(track, 200);
        race().setDisplayFlag(track, 1, true);
        race().setDisplayFlag(track, 2, true);
    }
    // The first number is the challenge, which has to survive. The others are track flags or 0,
    // and at least three of the four are set in each couple, so that clearing them is visible.
    worker.setCoupleState(DualTimerThread::CoupleA, {4, 0x20000000, 0x40000000, 0x20000000, 0x40000000});
    worker.setCoupleState(DualTimerThread::CoupleB, {9, 0x40000000, 0, 0x40000000, 0x20000000});
    program.setCurrentTrack(0x20000000);
    // One marker in each of the four lists, to see that the reset empties all of them, in memory
    // and in the file.
    addMarker(*program.listBeforeUp(), 0);
    addMarker(*program.listAfterUp(), 1);
    addMarker(*program.listBeforeDown(), 2);
    addMarker(*program.listAfterDown(), 3);
    ASSERT_EQ(markersInFile(), "4");
    race().setIsNewRaceEntry(true);
    // Remembers how many commands the boards had, so that only those of the reset are looked at
    // below.
    const int boardCommands = board().sentCommands().size();
    // Takes the timers recorded so far out of the record and drops them, for the same reason.
    takeStoppedTimers();

    QStringList emitted;
    // Makes a slot that writes the signal's name and text into one common list, so the order
    // between different signals is checked as well. The laps of tracks 2 and 3 are not connected
    // and so do not appear in the expectation.
    const auto record = [&emitted](const char* name) {
        return [&emitted, name](const QString& text) { emitted << QStringLiteral("%1(%2)").arg(name, text); };
    };
    QObject::connect(&worker, &DualTimerThread::time1Changed, record("time1"));
    QObject::connect(&worker, &DualTimerThread::time2Changed, record("time2"));
    QObject::connect(&worker, &DualTimerThread::time3Changed, record("time3"));
    QObject::connect(&worker, &DualTimerThread::time4Changed, record("time4"));
    QObject::connect(&worker, &DualTimerThread::lap1Changed, record("lap1"));
    QObject::connect(&worker, &DualTimerThread::lap4Changed, record("lap4"));
    QObject::connect(&worker, &DualTimerThread::runChanged,
                     [&emitted](const QString& run, const QString&) { emitted << QStringLiteral("run(%1)").arg(run); });
    QSignalSpy status(&worker, &DualTimerThread::statusChanged);
    race().setCurrentRun(2);

    // Called directly on the test's thread, so all effects and signals are there when it returns
    // and nothing has to be waited for.
    worker.resetTracks(c.isNewRun, c.isShowZeroTimes);

    EXPECT_FALSE(race().isNewRaceEntry());
    for (int track = 1; track <= 4; ++track) {
        EXPECT_EQ(worker.status(track), DTEnum::RESET_STATE) << track;
        EXPECT_FALSE(worker.isRunningTimeShown(track)) << track;
        EXPECT_EQ(worker.trackResult(track), UI::PrgBaseDual::TrackResult()) << track;
        EXPECT_FALSE(worker.trackStarts().startEvent(track)) << track;
        EXPECT_EQ(worker.trackStarts().displayBaseTime(track), 0) << track;
        EXPECT_FALSE(worker.lastLapEvent(track)) << track;
        EXPECT_EQ(worker.baseTime(track), 0) << track;
        EXPECT_FALSE(race().displayFlag(track, 1) || race().displayFlag(track, 2)) << track;
    }
    // One signal covers all four tracks; a signal per track would be a change for its receivers.
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.at(0).at(0).value<DTEnum::Status>(), DTEnum::RESET_STATE);
    // The couples keep their challenges; the rest goes.
    const DualTimerThread::CoupleState a = worker.coupleState(DualTimerThread::CoupleA);
    const DualTimerThread::CoupleState b = worker.coupleState(DualTimerThread::CoupleB);
    EXPECT_EQ(a.challenge, 4);
    EXPECT_EQ(b.challenge, 9);
    // Joining the flags with OR gives 0 only when every one of them is 0.
    EXPECT_EQ(a.winner | a.excluded | a.isDeleted | a.maxGapPending, 0U);
    EXPECT_EQ(b.winner | b.excluded | b.isDeleted | b.maxGapPending, 0U);
    EXPECT_EQ(program.currentTrack(), 0U);
    // A reset ends the run but keeps the competitors: the bib stays, and the boards and the zero
    // times below depend on that.
    EXPECT_EQ(worker.currentBibNumber(1), 5U);
    EXPECT_EQ(markersInFile(), "0");
    for (auto* list : {program.listBeforeUp(), program.listAfterUp(), program.listBeforeDown(), program.listAfterDown()})
        EXPECT_EQ(list->rowCount(), 0);
    // The comparison includes the order, with 11 before 10 and 13 before 12.
    EXPECT_EQ(takeStoppedTimers(), (std::vector<int>{11, 10, 13, 12}));

    // The boards: both show again what they held, then the empty tracks.
    const QVector<UI::RunningDisplayboard::BoardCommand> commands = board().sentCommands().mid(boardCommands);
    ASSERT_EQ(commands.size(), 4);
    // Both boards first get the stop of the running time and only then the clearing, so a running
    // time cannot go on over a cleared board.
    const uint codes[] = {UI::DisplayboardCommand::STOP_RUNNING_TIME, UI::DisplayboardCommand::STOP_RUNNING_TIME,
                          c.secondCode, c.secondCode};
    const int boards[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(commands[i].code, codes[i]);
        EXPECT_EQ(commands[i].board, boards[i]);
        EXPECT_EQ(commands[i].logicalChannel, uint(Qiv3Enum::QNO_LOGICAL_CHANNEL));
        EXPECT_EQ(commands[i].displayMode, uint(Qiv3Enum::NO_DISPLAY_MODE));
        EXPECT_TRUE(commands[i].flag);
    }
    EXPECT_EQ(commands[2].bibNumber, boost::optional<uint>(0));
    // What each board set ran last, with the couple's statuses and bibs.
    for (const int boardSet : {0, 1}) {
        SCOPED_TRACE(boardSet);
        // The bibs 5 and NoBib belong to tracks 1 and 2. Both board sets get this couple; the 6 of
        // track 3 appears on neither.
        const UI::DisplayboardCommand shown = board().currentCommand(boardSet);
        EXPECT_EQ(shown.code, c.secondCode);
        EXPECT_EQ(shown.status1, boost::optional<uint>(0));
        EXPECT_EQ(shown.status2, boost::optional<uint>(0));
        EXPECT_EQ(shown.bibNumber1, boost::optional<uint>(5));
        EXPECT_EQ(shown.bibNumber2, boost::optional<uint>(DualTimerThread::NoBib));
        EXPECT_TRUE(shown.programFlag);
        // Nothing may be left waiting, or a board would later replace the cleared display with an
        // older command.
        EXPECT_TRUE(board().queuedCommands(boardSet).isEmpty());
    }

    // The texts: a track with a bib shows the time 0, one without nothing.
    QStringList expected;
    if (c.isShowZeroTimes) {
        // The text for zero is taken from the worker itself, so the test does not depend on the
        // format of the chosen precision. Tracks 1 and 3 have bibs and show it; tracks 2 and 4
        // signal an empty text.
        const QString zero = worker.timeText(1);
        EXPECT_FALSE(zero.isEmpty());
        expected << QStringLiteral("time1(%1)").arg(zero) << "time2()" << QStringLiteral("time3(%1)").arg(zero)
                 << "time4()";
        EXPECT_EQ(worker.timeText(2), QString());
    }
    // The run and the laps follow after the times and are signalled in all four cases.
    expected << "run(2)" << "lap1()" << "lap4()";
    EXPECT_EQ(emitted, expected);
}

// All four combinations. The second command depends on the run alone, not on the zero times.
INSTANTIATE_TEST_SUITE_P(Options, DualTimerReset,
                         ::testing::Values(ResetCase{"NewRunWithZeroTimes", true, true, UI::DisplayboardCommand::CLEAR},
                                           ResetCase{"SameRunWithZeroTimes", false, true, UI::DisplayboardCommand::CLEAR_ATHLETE},
                                           ResetCase{"NewRunWithoutTimes", true, false, UI::DisplayboardCommand::CLEAR},
                                           ResetCase{"SameRunWithoutTimes", false, false, UI::DisplayboardCommand::CLEAR_ATHLETE}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The start light on the screen ---

TEST_F(DualTimerTest, AChallengeWrittenDuringAResetStays)
{
    // A worker of its own, without the marker lists, resets fast: the reset
    // and the writes of the challenge overlap often.
    DualTimerThread worker(nullptr, nullptr);
    std::atomic<bool> done{false};
    // Resets without a break while the other thread writes, so that a write can fall between the
    // steps of a reset.
    std::thread resetting([&] {
        while (!done.load())
            worker.resetTracks(true, false);
    });
    int lost = 0;
    // Each round writes a new number, so an older one is recognisable. If the reset copied the
    // couple's state, cleared it and wrote it back whole, a 7 written in between would turn back
    // into the 6 of the copy.
    for (int challenge = 1; challenge <= 20000; ++challenge) {
        worker.setChallenge(DualTimerThread::CoupleB, challenge);
        if (worker.coupleState(DualTimerThread::CoupleB).challenge != challenge)
            ++lost;
    }
    done.store(true);
    resetting.join();
    EXPECT_EQ(lost, 0);
}

TEST_F(DualTimerTest, TheFirstStartComesFromOneMomentOfTheWorker)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"));
    program.setDualTimerThread(std::make_unique<DualTimerThread>(&program, nullptr));
    DualTimerThread& worker = *program.dualTimerThread();
    // Makes a start with a key of its own. Its RowIndex decides which of two starts counts as the
    // earlier one.
    const auto startAt = [](qlonglong row) {
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setRowIndex(row);
        return event;
    };
    // Two moments: in each, track 1 started first. Track 2 of one moment
    // read with track 1 of the other would be the first.
    const std::array<std::pair<EventPtr, EventPtr>, 2> moments{
        std::make_pair(startAt(1), startAt(9)), std::make_pair(startAt(10), startAt(20))};
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (size_t round = 0; !done.load(); ++round) {
            const auto& moment = moments[round % 2];
            // Both starts are changed under one lock. The reader has to take the same mutex for
            // both as well; locking each one separately would still let it see half of a change.
            QMutexLocker lock(&worker.eventsMutex());
            worker.trackStarts().setStartEvent(1, moment.first);
            worker.trackStarts().setStartEvent(2, moment.second);
        }
    });
    int mixed = 0;
    // Reading track 1 from the second moment (row 10) and track 2 from the first (row 9) would
    // give the start in row 9, which is first in neither moment. Such an answer is counted as
    // mixed.
    for (int read = 0; read < 200000; ++read) {
        const EventPtr first = program.getFirstStartEvent();
        // No start at all is a valid answer, since the reader may come before the writer's first
        // round.
        if (first && first != moments[0].first && first != moments[1].first)
            ++mixed;
    }
    done.store(true);
    writer.join();
    EXPECT_EQ(mixed, 0);
}

TEST_F(DualTimerTest, TheStartLightIsSignalledOnAChangeOnly)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    QObject page;
    program.init(&page);
    // The second showing registers the refresh that runStatusCallback() calls below.
    program.init(&page);
    QStringList emitted;
    recordStartLight(program, emitted);
    // The steps build on each other: what is expected depends on the display left by the step
    // before, so their order must not be changed.
    const struct
    {
        const char* text;
        SemaEnum::SemaColor colour;
        QStringList expected;
    } steps[] = {
        {"00:05", SemaEnum::SEMA_COLOR_RED, {"red(1)", "green(0)", "yellow(0)", "time(00:05)"}},
        {"00:05", SemaEnum::SEMA_COLOR_RED, {}},
        {"00:04", SemaEnum::SEMA_COLOR_RED, {"time(00:04)"}},
        {"00:04", SemaEnum::SEMA_COLOR_GREEN, {"green(1)", "red(0)", "yellow(0)"}},
        {"00:04", SemaEnum::SEMA_COLOR_YELLOW, {"yellow(1)", "red(0)", "green(0)"}},
        {"", SemaEnum::SEMA_COLOR_OFF, {"yellow(0)", "red(0)", "green(0)", "time()"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        light().setDisplay(QLatin1String(step.text), step.colour);
        // Emptied after the light is set and before the callback runs, so only the signals of the
        // refresh are compared. A new colour reports all three lamps, even one that stays dark; a
        // new text alone reports just the time.
        emitted.clear();
        ASSERT_TRUE(runStatusCallback());
        EXPECT_EQ(emitted, step.expected);
    }
}

// --- The dual-lane answers ---

TEST_F(DualTimerTest, TheTrackAnswersComeFromTheWorkerAndAreEmptyWithoutOne)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"));
    // With a worker this run is the answer for both tracks; without one the answer is 0 although
    // the race has its run.
    race().setCurrentRun(2);
    const auto start = EventPtr::create(QStringLiteral("start"));
    start->setFlag(EventFlags::START_BIT_FLAG | EventFlags::QPISTA_B);
    // Used before the worker exists and after it is gone: the answers must be the same both times,
    // with nothing left over from it.
    const auto expectEmpty = [&program] {
        for (const auto bib : {program.getTrackBibNumber1(), program.getTrackBibNumber2(),
                               program.getTrackBibNumber3(), program.getTrackBibNumber4()})
            EXPECT_FALSE(bib);
        EXPECT_FALSE(program.getStartEvent4() || program.getLastTrackEvent3() || program.getFirstStartEvent());
        EXPECT_EQ(program.getDisplayBaseTime2(), 0);
        EXPECT_EQ(program.getTrackRun1() + program.getTrackRun2(), 0);
        EXPECT_EQ(program.getTrackResult4(), UI::PrgBaseDual::TrackResult());
        EXPECT_EQ(program.getExcludedA() | program.getIsDeletedA(), 0U);
        EXPECT_FALSE(program.isRunningTimeShown3());
        EXPECT_EQ(program.getTrackStatus4(), 0);
        EXPECT_EQ(program.getFirstTrack(), 0U);
    };
    expectEmpty();
    // The square-race preset's colours and the settings every dual timer
    // race starts with: each run is a duel.
    DualLaneTable::Answers answers = {
        {"isShowGap", "111"},
        {"getTrackColorString", "WHITE|RED|YELLOW"},
        {"getTrackColorChar", "87 82 89"},
        {"getLeftTrackSide", std::to_string(EventFlags::QPISTA_B)},
        {"getLeftTrackSideDisplayboard", std::to_string(EventFlags::QPISTA_B)},
        {"getIsRankingByChallenges", "1"},
    };
    // These answers come from the program's and the race's settings, so they need no worker. The
    // colours are the first three of the square preset, and 87, 82 and 89 are the character codes
    // of W, R and Y.
    DualLaneTable::expectAnswers(program, answers, "without a worker");

    program.setDualTimerThread(std::make_unique<DualTimerThread>(&program, nullptr));
    DualTimerThread& worker = *program.dualTimerThread();
    // The values differ from getter to getter and are set on different tracks, so that a getter
    // reading the wrong track or field gives another answer.
    worker.setCurrentBibNumber(3, 33);
    worker.trackStarts().setStartEvent(2, start);
    worker.trackStarts().setStartEvent(4, start);
    worker.trackStarts().setDisplayBaseTime(2, 777);
    worker.setLastLapEvent(3, start);
    worker.setTrackResult(4, {qint64(20), 65535, 9000});
    // The fields are challenge, winner, excluded, deleted and pending gap, in this order; the two
    // flags set here are the third and fourth.
    worker.setCoupleState(DualTimerThread::CoupleA, {1, 0, 0x20000000, 0x40000000, 0});
    worker.setRunningTimeShown(3, true);
    worker.setStatus(4, DTEnum::STOPPED_STATE);
    // The number and the text treat a missing bib differently: the number is NoBib, still a filled
    // optional, while the text is empty. Only without a worker is the optional itself empty.
    EXPECT_EQ(program.getTrackBibNumber1(), boost::optional<uint>(DualTimerThread::NoBib));
    EXPECT_EQ(program.getTrackBibNumber3(), boost::optional<uint>(33));
    EXPECT_EQ(program.getBibNumber1(), QString());
    EXPECT_EQ(program.getBibNumber3(), QStringLiteral("33"));
    EXPECT_EQ(program.getStartEvent4(), start);
    EXPECT_EQ(program.getLastTrackEvent3(), start);
    EXPECT_EQ(program.getDisplayBaseTime2(), 777);
    EXPECT_EQ(program.getTrackRun1(), 2);
    EXPECT_EQ(program.getTrackRun2(), 2);
    EXPECT_EQ(program.getTrackResult4(), (UI::PrgBaseDual::TrackResult{qint64(20), 65535, 9000}));
    EXPECT_EQ(program.getExcludedA(), 0x20000000U);
    EXPECT_EQ(program.getIsDeletedA(), 0x40000000U);
    EXPECT_TRUE(program.isRunningTimeShown3());
    EXPECT_EQ(program.getTrackStatus4(), int(DTEnum::STOPPED_STATE));
    // Of the first couple only track 2 has a start, so that one is the first, and its flag names
    // the track.
    EXPECT_EQ(program.getFirstTrack(), uint(EventFlags::QPISTA_B));
    // All four tracks answer from the worker.
    const std::string noBib = std::to_string(DualTimerThread::NoBib);
    DualLaneTable::Answers withWorker = answers;
    withWorker.insert({{"getTrackBibNumber1", noBib},
                       {"getTrackBibNumber2", noBib},
                       {"getTrackBibNumber3", "33"},
                       {"getTrackBibNumber4", noBib},
                       {"getStartEvent2", DualLaneTable::text(start)},
                       {"getStartEvent4", DualLaneTable::text(start)},
                       {"getLastTrackEvent3", DualLaneTable::text(start)},
                       {"getDisplayBaseTime2", "777"},
                       {"getTrackRun1", "2"},
                       {"getTrackRun2", "2"},
                       {"getTrackResult4", "20/65535/9000"},
                       {"getExcludedA", std::to_string(0x20000000)},
                       {"getIsDeletedA", std::to_string(0x40000000)},
                       {"isRunningTimeShown3", "1"},
                       {"getTrackStatus4", std::to_string(int(DTEnum::STOPPED_STATE))}});
    DualLaneTable::expectAnswers(program, withWorker, "with a worker");

    // The worker is deleted here, so the reference to it must not be used from this point on.
    program.setDualTimerThread(nullptr);
    expectEmpty();
    DualLaneTable::expectAnswers(program, answers, "after the worker");
}

// The first start is the one earlier in the events list, as the worker
// holds the couple's starts; without a worker there is none.
TEST_F(DualTimerTest, TheFirstStartIsTheEarlierOfTheWorkersTwo)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    program.setDualTimerThread(std::make_unique<DualTimerThread>(&program, nullptr));
    DualTimerThread& worker = *program.dualTimerThread();
    // The table of starts is shared with other tests; it only needs a way to set two of them. The
    // lock covers both, so that no reader sees one new and one old start.
    DualLaneTable::expectFirstStarts(program, [&worker](const EventPtr& first, const EventPtr& second) {
        QMutexLocker lock(&worker.eventsMutex());
        worker.trackStarts().setStartEvent(1, first);
        worker.trackStarts().setStartEvent(2, second);
    });
    // A start is left in place, so the empty answers below can only come from the worker being
    // gone.
    worker.trackStarts().setStartEvent(1, DualLaneTable::startOnTrack(3, EventFlags::QPISTA_R));
    program.setDualTimerThread(nullptr);
    EXPECT_FALSE(program.getFirstStartEvent());
    EXPECT_EQ(program.getFirstTrack(), 0U);
}

TEST_F(DualTimerTest, GapsBracketsAndColours)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"));
    const struct
    {
        bool rankingByChallenges;
        bool brackets;
        uint bestTimeOfRuns;
        int run;
        bool showGap;
        // The bracket expected for the run, or 0 when the run belongs to none.
        int phaseBracket;
    } cases[] = {
        {true, false, 0, 0, false, 0},   {true, false, 0, 1, true, 0},   {true, false, 0, 2, true, 0},
        {true, false, 2, 2, false, 0},   {false, false, 0, 2, false, 0}, {true, true, 0, 2, false, 0},
        {true, true, 0, 11, true, 10},   {true, true, 0, 13, true, 10},  {true, true, 0, 14, false, 0},
        {true, true, 0, 23, true, 20},   {true, true, 0, 42, true, 40},  {true, true, 0, 83, true, 80},
        {true, true, 0, 161, true, 160}, {true, true, 0, 25, false, 0},  {true, true, 1, 41, false, 40},
        {false, true, 0, 41, false, 40},
    };
    // With brackets a run is the bracket's number plus its place in it: 11 and 13 belong to 10,
    // while 14 and 25 belong to none. The gap needs ranking by challenges, no best time of runs
    // and a run that counts: run 0 has none, nor has run 2 when brackets are used. The bracket
    // itself does not depend on the other two settings, as run 41 gives 40 even without a gap.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "run " << c.run << " brackets " << c.brackets << " best "
                                        << c.bestTimeOfRuns << " challenges " << c.rankingByChallenges);
        program.setIsRankingByChallenges(c.rankingByChallenges);
        program.setIsUsePhaseBracket(c.brackets);
        race().setBestTimeOfRuns(c.bestTimeOfRuns);
        EXPECT_EQ(program.isShowGap(c.run), c.showGap);
        EXPECT_EQ(program.getRunPhaseBracket(uint(c.run)), c.phaseBracket);
    }

    const struct
    {
        int color;
        const char* name;
        char letter;
    } colours[] = {
        {1, "RED", 'R'},   {2, "BLUE", 'B'},   {3, "WHITE", 'W'}, {4, "GREEN", 'G'},
        {5, "YELLOW", 'Y'}, {0, "", ' '},       {6, "", ' '},      {-1, "", ' '},
    };
    for (const auto& colour : colours) {
        SCOPED_TRACE(colour.color);
        // The whole map is replaced, so after the loop only track 1 has an entry. The check of
        // index 0 below depends on that.
        program.setTrackColor({{"1", colour.color}});
        EXPECT_EQ(program.getTrackColorString(1), QLatin1String(colour.name));
        EXPECT_EQ(program.getTrackColorChar(1), colour.letter);
    }
    // An index without colour, or outside the tracks.
    EXPECT_EQ(program.getTrackColorString(0), QString());
    EXPECT_EQ(program.getTrackColorString(7), QString());
    // A missing colour gives a space as a letter but an empty text as a name.
    EXPECT_EQ(program.getTrackColorChar(-3), ' ');
}

// The four lists are published under their names while the program is the
// race's, and withdrawn with it.
TEST_F(DualTimerTest, TheMarkerListsFollowTheirLaneAndType)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    const QHash<QString, QObject*> objects = program.contextObjects();
    EXPECT_EQ(objects.value(QStringLiteral("listBeforeUp")), program.listBeforeUp());
    EXPECT_EQ(objects.value(QStringLiteral("listAfterUp")), program.listAfterUp());
    EXPECT_EQ(objects.value(QStringLiteral("listBeforeDown")), program.listBeforeDown());
    EXPECT_EQ(objects.value(QStringLiteral("listAfterDown")), program.listAfterDown());
    EXPECT_EQ(program.listBeforeUp()->listType(), DTEnum::BEFORE_UP);
    EXPECT_EQ(program.listAfterDown()->listType(), DTEnum::AFTER_DOWN);
    // The first marker expected at the down lane's line ends its track.
    addMarker(*program.listBeforeDown(), 1);
    // Track 0 joins the same list after track 1. The place in the list counts and not the track's
    // number, so this marker must not be the answer.
    addMarker(*program.listBeforeDown(), 0);
    addMarker(*program.listBeforeUp(), 2);
    const auto finish = program.firstQueuedTrack(true);
    ASSERT_TRUE(finish);
    // The marker's track is counted from 0 and the answer from 1: the marker of 1 gives track 2,
    // and in the same way that of 2 in the other list gives 3 below.
    EXPECT_EQ(finish->track, 2);
    const auto lap = program.firstQueuedTrack(false);
    ASSERT_TRUE(lap);
    EXPECT_EQ(lap->track, 3);
}

// --- Stress: the worker's state from three threads ---

TEST_F(DualTimerTest, TheWorkersStateHoldsUnderThreeThreads)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"));
    QObject page;
    program.init(&page);
    // The second showing sets the worker running, so it takes the commands posted in the rounds
    // below.
    program.init(&page);
    DualTimerThread* worker = program.dualTimerThread();
    ASSERT_TRUE(worker);
    const auto start = EventPtr::create(QStringLiteral("start"));
    start->setFlag(EventFlags::START_BIT_FLAG | EventFlags::QPISTA_R);

    // The scheduler's reader of the running time, and the events dispatch
    // asking for the first marker of each line while the worker clears
    // the lists.
    std::atomic<bool> done{false};
    std::atomic<long> reads{0};
    std::atomic<long> markersSeen{0};
    std::thread cyclic([&] {
        while (!done.load()) {
            const EventPtr first = program.getFirstStartEvent();
            if (first) {
                // Only one start is ever set here, so a reader may see that one or none. Any other
                // flag would mean it read an event in the middle of a change.
                EXPECT_EQ(first->Flag() & EventFlags::TRACK_FLAGS, EventFlags::QPISTA_R);
            }
            program.getDisplayBaseTime1();
            program.getTrackStatus2();
            for (const bool finishes : {true, false}) {
                const auto queued = program.firstQueuedTrack(finishes);
                if (queued) {
                    // An answer outside 1 to 4 would come from a marker read while its list was
                    // being cleared.
                    EXPECT_TRUE(queued->track >= 1 && queued->track <= 4) << queued->track;
                    ++markersSeen;
                }
            }
            ++reads;
        }
    });
    // A track has one marker at a time: one the worker has not cleared yet
    // refuses another of its track.
    int markersAdded = 0;
    constexpr int Rounds = 10000;
    for (int round = 0; round < Rounds; ++round) {
        // Markers wait at both lines; the worker resets its tracks (and
        // clears the lists) while the others read.
        if (round % 3 == 0) {
            // The two markers of a round are for neighbouring tracks. A refused marker adds
            // nothing to the sum and is no failure, as the worker may not have cleared the earlier
            // one yet.
            markersAdded += tryAddMarker(*program.listBeforeDown(), round % 4);
            markersAdded += tryAddMarker(*program.listBeforeUp(), (round + 1) % 4);
        }
        UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, DualTimerThread::ClearRunCommand);
        {
            // The worker clears this start in its reset and the reader asks for it, so setting it
            // needs the same mutex they use.
            QMutexLocker lock(&worker->eventsMutex());
            worker->trackStarts().setStartEvent(1, start);
        }
        // The screen is left and shown again: the worker pauses and runs
        // on through the program.
        if (round % 7 == 0) {
            program.onSetQuit();
            program.init(&page);
        }
        // Storing the settings now and then brings the race file into the contention too, but
        // rarely enough not to slow down the rounds.
        if (round % 500 == 0)
            program.saveCurrentParameters();
        // The answers are not checked, as they depend on how far the worker is. The calls only
        // have to run while it changes the same state.
        program.getTrackBibNumber3();
        program.getTrackResult2();
        program.getLastTrackEvent1();
        program.getExcludedA();
        program.isRunningTimeShown4();
        // The signals queued for this thread are delivered from time to time, so they do not pile
        // up over all the rounds.
        if (round % 100 == 0)
            QCoreApplication::processEvents();
    }
    // Every command is taken: the worker did not hang, and the last reset
    // emptied the lists.
    EXPECT_TRUE(waitFor([] { return UI::CoreContext::mailboxes()->mailbox(UI::ProgramWorkerMailbox)->count() == 0; }));
    // The mailbox is empty as soon as the last command is taken, not when its reset is done, so
    // the end of the clearing needs a wait of its own.
    EXPECT_TRUE(waitFor([this] { return markersInFile() == "0"; }));
    done.store(true);
    cyclic.join();
    // These three checks make sure the threads really met: the reader ran, markers were added, and
    // some of them were seen before a reset removed them.
    EXPECT_GT(reads.load(), 0);
    EXPECT_GT(markersAdded, 0);
    EXPECT_GT(markersSeen.load(), 0);
    // Closed only after the reading thread has been joined, since that thread calls the program
    // until it ends.
    program.closeThreads();
    EXPECT_EQ(program.dualTimerThread(), nullptr);
}

} // namespace dualtimer_program_test
} // namespace Kx::Qiv3::Test

// The parallel slalom worker on a real race file: its life from the first
// showing of the screen to the race's close, its current values, the
// rebuild of the tracks from the stored events, the start of a new heat, the
// skipped starts offered back and the tracks' texts on the screen.
#include "parallelslalomworkerfixture.h"

#include "core/utils.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace parallelslalom_worker_test {

using UI::PrgParallelSlalom;
using S = std::vector<std::string>;

// --- The worker's life ---

TEST_F(ParallelSlalomWorkerTest, TheFirstInitMakesTheParkedWorkerTheNextOneResumesIt)
{
    PrgParallelSlalom& program = openSlalom();
    QObject page;
    program.init(&page);
    Worker* worker = program.parallelSlalomThread();
    ASSERT_TRUE(worker);
    EXPECT_EQ(worker->thread()->objectName(), QStringLiteral("ParallelSlalomThread"));
    // The new race's heat was reset at the start, and the worker parks.
    ASSERT_TRUE(waitFor([worker] { return worker->isWaiting(); }));
    EXPECT_FALSE(race().isNewRaceEntry());
    EXPECT_EQ(race().isNewRace(), Qiv3Enum::OLD_RACE);
    EXPECT_EQ(statusStarts, 0);
    EXPECT_FALSE(runStatusCallback());

    // Shown again: the worker runs, rebuilds the tracks (the race is no
    // longer left) and the start light is refreshed by the scheduler.
    QSignalSpy refresh(&program, &PrgParallelSlalom::uiStatusRefresh);
    program.init(&page);
    EXPECT_EQ(program.parallelSlalomThread(), worker);
    EXPECT_TRUE(race().isExitProgram());
    EXPECT_TRUE(waitFor([this, worker] { return !worker->isPaused() && !race().isExitProgram(); }));
    EXPECT_EQ(refresh.count(), 1);
    EXPECT_EQ(statusStarts, 1);
    EXPECT_TRUE(program.isSemaRefreshRegistered());
    EXPECT_TRUE(runStatusCallback());
}

TEST_F(ParallelSlalomWorkerTest, LeavingIsRefusedWhileTheKeypadEntryWaits)
{
    PrgParallelSlalom& program = openSlalom();
    QObject page;
    program.init(&page);
    program.init(&page);
    Worker* worker = program.parallelSlalomThread();
    ASSERT_TRUE(worker && keypad);
    QSignalSpy closing(&program, &PrgParallelSlalom::closing);

    keypad->setOpen(true);
    EXPECT_FALSE(program.checkQuit());
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 0);
    EXPECT_EQ(keypad->errors.load(), 2);
    EXPECT_EQ(texts(messages), (S{"Please confirm the entered data (1500 ms)",
                                  "Please confirm the entered data (1500 ms)"}));
    EXPECT_FALSE(worker->isPaused());
    EXPECT_TRUE(program.isSemaRefreshRegistered());

    keypad->setOpen(false);
    worker->setBibNumber(1, 12);
    EXPECT_TRUE(program.checkQuit());
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(worker->isPaused());
    EXPECT_TRUE(race().isExitProgram());
    EXPECT_FALSE(program.isSemaRefreshRegistered());
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT DataValue FROM Settings WHERE ParameterName = "
                                             "'CurrentBibNumber1'")),
              "12");
    EXPECT_TRUE(waitFor([worker] { return worker->isWaiting(); }));
}

TEST_F(ParallelSlalomWorkerTest, WithoutAWorkerLeavingAndClosingHaveNothingToStop)
{
    PrgParallelSlalom& program = openSlalom();
    QSignalSpy closing(&program, &PrgParallelSlalom::closing);
    EXPECT_TRUE(program.checkQuit());
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 1);
    program.closeThreads();
    EXPECT_EQ(program.parallelSlalomThread(), nullptr);
    EXPECT_EQ(program.getBibNumber1(), QString());
}

// Where the worker stands when the race closes.
enum class Holding { Parked, Running, KeypadEntry, Box };

struct CloseCase
{
    const char* name;
    Holding holding;
};

class ParallelSlalomClose : public ParallelSlalomWorkerTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(ParallelSlalomClose, ClosingTheRaceEndsTheWorkersThread)
{
    const CloseCase& c = GetParam();
    PrgParallelSlalom& program = openSlalom();
    QObject page;
    program.init(&page);
    Worker* worker = program.parallelSlalomThread();
    ASSERT_TRUE(worker);
    if (c.holding != Holding::Parked)
        program.init(&page);
    QPointer<QThread> thread = worker->thread();
    if (c.holding == Holding::KeypadEntry) {
        // The worker waits in an entry of the operator's.
        QMetaObject::invokeMethod(worker, [this] { keypad->getNumber(UI::WorkerKeypad::NumberEntry{}); });
        ASSERT_TRUE(waitFor([this] { return keypad->isEntryOpen(); }));
    } else if (c.holding == Holding::Box) {
        // The worker waits in a box nobody answers.
        static const UI::EventsListModelEx::OperatorBoxes held{&HeldOpenBoxes::askSure, &HeldOpenBoxes::askQuestion};
        UI::EventsListModelEx::setOperatorBoxes(&held);
        store(6, 1, Qiv3Enum::QSTART, Base, EventFlags::START_BIT_FLAG | EventFlags::SKIPPED_FLAG | Red);
        QMetaObject::invokeMethod(worker, [worker] { worker->checkSkippedStarts(Red | Blue); });
        ASSERT_TRUE(waitFor([] { return HeldOpenBoxes::instance().openCount() == 1; }));
    }
    program.closeThreads();
    EXPECT_EQ(program.parallelSlalomThread(), nullptr);
    runDeferredDeletes();
    EXPECT_TRUE(waitFor([&thread] { return thread.isNull(); }));
    keypad = nullptr;
    EXPECT_FALSE(program.isSemaRefreshRegistered());
    EXPECT_GE(runningTimeStops, 1);
    EXPECT_EQ(HeldOpenBoxes::instance().timedOutCount(), 0);
    // A second close has nothing left to stop.
    program.closeThreads();
}

INSTANTIATE_TEST_SUITE_P(Workers, ParallelSlalomClose,
                         ::testing::Values(CloseCase{"Parked", Holding::Parked}, CloseCase{"Running", Holding::Running},
                                           CloseCase{"KeypadEntry", Holding::KeypadEntry},
                                           CloseCase{"Box", Holding::Box}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The current values ---

struct ValuesCase
{
    const char* name;
    // Stored before the race is opened again; the per-track runs may be
    // missing (a race stored before they were kept).
    std::vector<std::pair<const char*, const char*>> stored;
    uint bib1, bib2, lastBib, run, run1, run2;
};

class ParallelSlalomValues : public ParallelSlalomWorkerTest, public ::testing::WithParamInterface<ValuesCase>
{
};

TEST_P(ParallelSlalomValues, TheValuesComeBackFromTheRaceFile)
{
    const ValuesCase& c = GetParam();
    openSlalom();
    for (const auto& setting : c.stored)
        race().saveValue(QLatin1String(setting.first), QLatin1String(setting.second));
    // The race stores its run itself when it closes.
    race().restoreCurrentRun(c.run);
    closeRace();
    PrgParallelSlalom& program = openSlalom(false);
    Worker worker(&program);
    EXPECT_EQ(worker.bibNumber(1), c.bib1);
    EXPECT_EQ(worker.bibNumber(2), c.bib2);
    EXPECT_EQ(worker.lastBibNumber(), c.lastBib);
    EXPECT_EQ(race().currentRun(), c.run);
    EXPECT_EQ(worker.run(1), c.run1);
    EXPECT_EQ(worker.run(2), c.run2);

    // Stored again, every key is written.
    worker.setBibNumber(2, 44);
    worker.saveCurrentValues();
    EXPECT_EQ(storedSettings({"CurrentBibNumber1", "CurrentBibNumber2", "LastBibNumber", "CurrentRun", "CurrentRun1",
                              "CurrentRun2"}),
              "CurrentBibNumber1=" + std::to_string(c.bib1) + " CurrentBibNumber2=44 CurrentRun=" +
                  std::to_string(c.run) + " CurrentRun1=" + std::to_string(c.run1) +
                  " CurrentRun2=" + std::to_string(c.run2) + " LastBibNumber=" + std::to_string(c.lastBib));
}

INSTANTIATE_TEST_SUITE_P(
    Races, ParallelSlalomValues,
    ::testing::Values(ValuesCase{"AllKept",
                                 {{"CurrentBibNumber1", "12"},
                                  {"CurrentBibNumber2", "13"},
                                  {"LastBibNumber", "13"},
                                  {"CurrentRun1", "3"},
                                  {"CurrentRun2", "4"}},
                                 12, 13, 13, 2, 3, 4},
                      ValuesCase{"WithoutTrackRuns",
                                 {{"CurrentBibNumber1", "12"}},
                                 12, 64999, 64999, 2, 2, 2},
                      ValuesCase{"Nothing", {}, 64999, 64999, 64999, 0, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// --- The rebuild of the tracks ---

// One track's stored events: a start at startAt and a finish at stopAt
// seconds (negative: none), the finish's extra flags, and the run before
// (earlier: its net time in seconds, negative none; earlierFlags its
// finish's extra flags).
struct StoredTrack
{
    uint bib = 64999;
    double startAt = -1;
    double stopAt = -1;
    qint64 stopFlags = 0;
    double earlier = -1;
    qint64 earlierFlags = 0;
};

struct RestoreCase
{
    const char* name;
    StoredTrack track1;
    StoredTrack track2;
    bool reenableBoard;
    uint run = 1;
    Qiv3Enum::DisplayMode displayMode = Qiv3Enum::SHOW_MANCHE;
    uint bestTimeOfRuns = 0;
    PSEnum::StartMode startMode = PSEnum::START_SDOPPIATO;
    // "status1/status2 winner invalid deleted boardMode flags challenge"
    std::string state;
    std::string results;
    S texts;
    S boards;
};

class ParallelSlalomRestore : public ParallelSlalomWorkerTest, public ::testing::WithParamInterface<RestoreCase>
{
protected:
    void storeTrack(int track, const StoredTrack& stored, uint run)
    {
        if (stored.bib == Worker::NoAthlete)
            return;
        if (stored.earlier >= 0) {
            storeStart(stored.bib, run - 1, track, 0, 3);
            storeStop(stored.bib, run - 1, track, stored.earlier, stored.earlierFlags);
        }
        if (stored.startAt >= 0)
            storeStart(stored.bib, run, track, stored.startAt, 4);
        if (stored.stopAt >= 0)
            storeStop(stored.bib, run, track, stored.stopAt, stored.stopFlags);
    }
};

std::string resultText(const UI::PrgBaseDual::TrackResult& result)
{
    return (result.pendingGap ? std::to_string(*result.pendingGap) : std::string("-")) + ":" +
           std::to_string(result.lapChannel) + ":" + std::to_string(result.netTime);
}

TEST_P(ParallelSlalomRestore, TheTracksComeBackFromTheStoredEvents)
{
    const RestoreCase& c = GetParam();
    PrgParallelSlalom& program = openSlalom();
    program.setStartMode(c.startMode);
    race().restoreCurrentRun(c.run);
    race().setDisplayMode(c.displayMode);
    race().setBestTimeOfRuns(c.bestTimeOfRuns);
    storeTrack(1, c.track1, c.run);
    storeTrack(2, c.track2, c.run);
    Worker& worker = giveWorker(program);
    worker.setBibNumber(1, c.track1.bib);
    worker.setBibNumber(2, c.track2.bib);
    worker.setRun(1, c.run);
    worker.setRun(2, c.run);
    // What an earlier heat left.
    worker.setIsDeleted(Red | Blue);
    board().clear(true);
    race().setIsExitProgram(true);

    worker.restoreTracks(c.reenableBoard);

    EXPECT_FALSE(race().isExitProgram());
    EXPECT_EQ(board().isCleared(), !c.reenableBoard);
    const std::string state = std::to_string(worker.status(1)) + "/" + std::to_string(worker.status(2)) + " w" +
                              std::to_string(worker.winnerTracks()) + " i" + std::to_string(worker.invalidTracks()) +
                              " d" + std::to_string(worker.isDeleted()) + " m" +
                              std::to_string(worker.boardDisplayMode()) + " f" + trackFlags() + " c" +
                              std::to_string(worker.challengeNumber());
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(resultText(worker.result(1)) + " " + resultText(worker.result(2)) + " b" +
                  std::to_string(worker.baseTime(1) / Second) + "/" + std::to_string(worker.baseTime(2) / Second) +
                  " rb" + std::to_string(worker.rankingBaseTime(1) / Second) + "/" +
                  std::to_string(worker.rankingBaseTime(2) / Second),
              c.results);
    S expectedTexts;
    for (const std::string& text : c.texts) {
        // "@time1=30" stands for the time text of 30 s, "@gap2=5" for a gap.
        if (text.rfind("@", 0) == 0) {
            const std::string name = text.substr(1, text.find('=') - 1);
            const double seconds = std::stod(text.substr(text.find('=') + 1));
            expectedTexts.push_back(name + "(" + (name.rfind("gap", 0) == 0 ? gap(seconds) : time(seconds)) + ")");
        } else {
            expectedTexts.push_back(text);
        }
    }
    EXPECT_EQ(shownTexts(), expectedTexts);
    EXPECT_EQ(boardCommands(), c.boards);
}

const RestoreCase RestoreCases[] = {
    {"NoAthletes", {}, {}, false, 1, Qiv3Enum::SHOW_MANCHE, 0, PSEnum::START_SDOPPIATO,
     "0/0 w0 i0 d0 m0 f0000 c1", "-:0:0 -:0:0 b0/0 rb0/0",
     {"run(1|)", "bib1()", "time1()", "status1(0)", "bib2()", "time2()", "status2(0)", "gap1()", "gap2()"}, {}},
    {"NoAthletesBoardsShownAgain", {}, {}, true, 1, Qiv3Enum::SHOW_MANCHE, 0, PSEnum::START_SDOPPIATO,
     "0/0 w0 i0 d0 m0 f0000 c1", "-:0:0 -:0:0 b0/0 rb0/0", {"run(1|)", "focusBib1"}, {}},
    {"FreeRunWithoutAthletes", {}, {}, false, 0, Qiv3Enum::SHOW_MANCHE, 0, PSEnum::START_SDOPPIATO,
     "0/0 w0 i0 d0 m0 f0000 c1", "-:0:0 -:0:0 b0/0 rb0/0",
     {"run(|)", "bib1()", "time1()", "status1(0)", "bib2()", "time2()", "status2(0)", "focusRun"}, {}},
    {"OneAthleteOnBothTracks", {7, 10}, {7, 10}, false, 1, Qiv3Enum::SHOW_MANCHE, 0, PSEnum::START_SDOPPIATO,
     "0/0 w0 i0 d0 m0 f0000 c5", "-:0:0 -:0:0 b0/0 rb0/0", {"run(1|)", "focusBib1"}, {}},
    {"OneTrackRunning", {7, 10}, {}, false, 1, Qiv3Enum::SHOW_MANCHE, 0, PSEnum::START_SDOPPIATO,
     "1/0 w0 i0 d0 m0 f1100 c4", "-:0:0 -:0:0 b0/0 rb0/0",
     {"run(1|)", "bib1(7)", "run1()", "status1(1)", "bib2()", "time2()", "status2(0)"},
     {"0:512 7/1 dm0 1/0"}},
    {"BothStoppedTrack1Faster", {7, 10, 40}, {8, 10, 45}, false, 1, Qiv3Enum::SHOW_MANCHE, 0,
     PSEnum::START_SDOPPIATO, "2/2 w536870912 i0 d0 m0 f0000 c4", "0:65535:1500000 0:65535:1750000 b0/0 rb0/0",
     {"run(1|)", "bib1(7)", "run1()", "status1(2)", "bib2(8)", "run2()", "status2(2)", "@gap2=5", "gap1()",
      "@time1=30", "@gap2=5", "gap1()", "@time2=35"},
     {}},
    {"BothStoppedSameTime", {7, 10, 40}, {8, 12, 42}, false, 1, Qiv3Enum::SHOW_MANCHE, 0, PSEnum::START_SDOPPIATO,
     "2/2 w1610612736 i0 d0 m0 f0000 c4", "0:65535:1500000 0:65535:1500000 b0/0 rb0/0",
     {"run(1|)", "bib1(7)", "run1()", "status1(2)", "bib2(8)", "run2()", "status2(2)", "gap1()", "gap2()",
      "@time1=30", "gap1()", "gap2()", "@time2=30"},
     {}},
    {"BothStoppedTrack1Slower", {7, 10, 45}, {8, 10, 40}, false, 1, Qiv3Enum::SHOW_MANCHE, 0,
     PSEnum::START_SDOPPIATO, "2/2 w1073741824 i0 d0 m0 f0000 c4", "0:65535:1750000 0:65535:1500000 b0/0 rb0/0",
     {"run(1|)", "bib1(7)", "run1()", "status1(2)", "bib2(8)", "run2()", "status2(2)", "@gap1=5", "gap2()",
      "@time1=35", "@gap1=5", "gap2()", "@time2=30"},
     {}},
    // A disqualified finish takes the track out of the heat; the other one
    // wins alone.
    {"DisqualifiedFinish", {7, 10, 40, EventFlags::SQ_FLAG}, {8, 10, 45}, false, 1, Qiv3Enum::SHOW_MANCHE, 0,
     PSEnum::START_SDOPPIATO, "0/2 w1073741824 i0 d536870912 m0 f0000 c4",
     "0:65535:1500000 0:65535:1750000 b0/0 rb0/0",
     {"run(1|)", "bib1(7)", "run1()", "status1(0)", "bib2(8)", "run2()", "status2(2)", "time1()", "gap1()",
      "@time2=35"},
     {}},
    // The totals of the earlier run: the track behind shows its gap before
    // the start.
    {"TotalsOfTheEarlierRun", {7, -1, -1, 0, 30}, {8, -1, -1, 0, 32}, false, 2, Qiv3Enum::SHOW_TOTAL, 0,
     PSEnum::START_SDOPPIATO, "0/0 w0 i0 d0 m1 f0000 c1", "-:0:0 -:0:0 b30/32 rb30/32",
     {"run(2|)", "bib1(7)", "run1()", "status1(0)", "bib2(8)", "run2()", "status2(0)", "@time1=30", "@time2=32",
      "@gap2=2", "gap1()"},
     {}},
    {"TotalsRunningBehind", {7, 10, -1, 0, 30}, {8, 10, 40, 0, 32}, false, 2, Qiv3Enum::SHOW_TOTAL, 0,
     PSEnum::START_SDOPPIATO, "1/2 w0 i0 d0 m1 f1100 c4", "-:0:0 0:65535:1500000 b30/32 rb30/32",
     {"run(2|)", "bib1(7)", "run1()", "status1(1)", "bib2(8)", "run2()", "status2(2)", "@time2=62"},
     {"0:512 7/2 dm1 1/2"}},
    // An earlier result that is no valid time: no totals on the screen or
    // the boards; the ranking keeps them (a not-arrived total is the
    // longest time).
    {"TotalsWithAnInvalidEarlierRun", {7, -1, -1, 0, 30}, {8, -1, -1, 0, 32, EventFlags::NA_FLAG}, false, 2,
     Qiv3Enum::SHOW_TOTAL, 0, PSEnum::START_SDOPPIATO, "0/0 w0 i1073741824 d0 m0 f0000 c1",
     "-:0:0 -:0:0 b0/0 rb30/864000",
     {"run(2|)", "bib1(7)", "run1()", "status1(0)", "bib2(8)", "run2()", "status2(0)", "@time1=0", "@time2=0",
      "gap1()", "gap2()"},
     {}},
    {"TotalsWithBestTimeOfRuns", {7, -1, -1, 0, 30}, {8, -1, -1, 0, 32}, false, 2, Qiv3Enum::SHOW_TOTAL, 1,
     PSEnum::START_SDOPPIATO, "0/0 w0 i0 d0 m1 f0000 c1", "-:0:0 -:0:0 b0/0 rb0/0",
     {"run(2|)", "bib1(7)", "run1()", "status1(0)", "bib2(8)", "run2()", "status2(0)", "@time1=0", "@time2=0"},
     {}},
    // Without a start impulse a finished track shows its run's time alone.
    {"NoStartModeShowsTheRunsTime", {7, 10, 40, 0, 30}, {8, 10, 45, 0, 32}, false, 2, Qiv3Enum::SHOW_TOTAL, 0,
     PSEnum::START_NON_PRESENTE, "2/2 w536870912 i0 d0 m1 f0000 c4", "0:65535:1500000 0:65535:1750000 b30/32 rb30/32",
     {"run(2|)", "bib1(7)", "run1()", "status1(2)", "bib2(8)", "run2()", "status2(2)", "@gap2=7", "gap1()",
      "@time1=30", "@gap2=7", "gap1()", "@time2=35"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Heats, ParallelSlalomRestore, ::testing::ValuesIn(RestoreCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace parallelslalom_worker_test
} // namespace Kx::Qiv3::Test

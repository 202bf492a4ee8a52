// The parallel slalom worker on a real race file: its life from the first
// showing of the screen to the race's close, its current values, the
// rebuild of the tracks from the stored events, the start of a new heat, the
// skipped starts offered back and the tracks' texts on the screen.
#include "parallelslalomworkerfixture.h"
#include "sanitizerscale.h"

#include "core/utils.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace parallelslalom_worker_test {

using UI::PrgParallelSlalom;
using S = std::vector<std::string>;
// The two track bits. Sets of tracks are these values or-ed together: the restore cases expect
// winner 536870912 for track 1 (Red), 1073741824 for track 2 (Blue) and 1610612736, their sum,
// when both win.
constexpr int Red = int(EventFlags::QPISTA_R);
constexpr int Blue = int(EventFlags::QPISTA_B);

// --- The worker's life ---

TEST_F(ParallelSlalomWorkerTest, TheFirstInitMakesTheParkedWorkerTheNextOneResumesIt)
{
    // The first init only creates the worker, which resets the heat of the new race and then
    // parks. The scheduler's status callback is not registered until the second init, so the
    // counters are checked at zero first and at one afterwards.
    PrgParallelSlalom& program = openSlalom();
    QObject page;
    program.init(&page);
    Worker* worker = program.parallelSlalomThread();
    ASSERT_TRUE(worker);
    EXPECT_EQ(worker->thread()->objectName(), QStringLiteral("ParallelSlalomThread"));
    // The new race's heat was reset at the start, and the worker parks.
    ASSERT_TRUE(waitFor([worker] { return worker->isWaiting(); }));
    // Parking comes after the reset, so once isWaiting() holds these race values can be read
    // without waiting again.
    EXPECT_FALSE(race().isNewRaceEntry());
    EXPECT_EQ(race().isNewRace(), Qiv3Enum::OLD_RACE);
    EXPECT_EQ(statusStarts, 0);
    EXPECT_FALSE(runStatusCallback());
    // Counts how often the worker has taken the state-changed command. It is read before and after
    // the second init, so the step from 0 to 1 belongs to that init.
    const auto stateChangesTaken = [worker] {
        return worker->commandsTaken().count(UI::ProgramWorker::UiStateChangedCommand);
    };
    EXPECT_EQ(stateChangesTaken(), 0);

    // Shown again: the worker runs, is told the state changed, rebuilds the
    // tracks (the race is no longer left) and the start light is refreshed
    // by the scheduler.
    QSignalSpy refresh(&program, &PrgParallelSlalom::uiStatusRefresh);
    // The spy has to exist before this call, because it records only what is emitted after its
    // construction.
    program.init(&page);
    EXPECT_EQ(program.parallelSlalomThread(), worker);
    // The command is taken on the worker's own thread, so the count has to be waited for; reading
    // it straight after init would race with the worker.
    EXPECT_TRUE(waitFor([&stateChangesTaken] { return stateChangesTaken() == 1; }));
    EXPECT_TRUE(waitFor([this, worker] { return !worker->isPaused() && !race().isExitProgram(); }));
    EXPECT_EQ(refresh.count(), 1);
    EXPECT_EQ(statusStarts, 1);
    EXPECT_TRUE(program.isSemaRefreshRegistered());
    EXPECT_TRUE(runStatusCallback());
}

TEST_F(ParallelSlalomWorkerTest, LeavingIsRefusedWhileTheKeypadEntryWaits)
{
    // Leaving is tried twice, first with a keypad entry open and then with it closed. The first
    // try must change nothing, the second must park the worker, store its values and end the
    // start-light refresh.
    PrgParallelSlalom& program = openSlalom();
    QObject page;
    // Two inits are needed: the first leaves the worker parked, and a parked worker could not show
    // that a refused quit keeps it running.
    program.init(&page);
    program.init(&page);
    Worker* worker = program.parallelSlalomThread();
    ASSERT_TRUE(worker && keypad);
    // The worker has rebuilt the tracks.
    ASSERT_TRUE(waitFor([this] { return !race().isExitProgram(); }));
    QSignalSpy closing(&program, &PrgParallelSlalom::closing);

    // checkQuit and onSetQuit each test the keypad for themselves, so the two calls give two error
    // signals and the same message twice, while closing is not emitted.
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
    // A bib set just before leaving shows that onSetQuit stores the current values: 12 must be
    // found in the Settings table below.
    worker->setBibNumber(1, 12);
    EXPECT_TRUE(program.checkQuit());
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 1);
    // Pausing is a request that shows at once; the worker reaches its waiting state later on its
    // own thread, hence the waitFor at the end of the test.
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
    // Without init there is no worker, so each of these calls meets a null worker: leaving is
    // allowed, closing does nothing and the bib text is empty.
    PrgParallelSlalom& program = openSlalom();
    QSignalSpy closing(&program, &PrgParallelSlalom::closing);
    EXPECT_TRUE(program.checkQuit());
    program.onSetQuit();
    EXPECT_EQ(closing.count(), 1);
    program.closeThreads();
    EXPECT_EQ(program.parallelSlalomThread(), nullptr);
    EXPECT_EQ(program.getBibNumber1(), QString());
}

// The typed bibs reach the worker through the program's invokables; the
// same athlete on both tracks is refused.
TEST_F(ParallelSlalomWorkerTest, ATypedBibReachesTheWorker)
{
    // One init is enough here: the setters reach the worker even while it has not been resumed. 12
    // is refused on track 2 because track 1 holds it, and 13 is then accepted, so the refusal
    // leaves the track free for another bib.
    PrgParallelSlalom& program = openSlalom();
    QObject page;
    program.init(&page);
    ASSERT_TRUE(program.parallelSlalomThread());
    EXPECT_TRUE(program.setBibNumber1(QStringLiteral("12")));
    EXPECT_FALSE(program.setBibNumber2(QStringLiteral("12")));
    EXPECT_TRUE(program.setBibNumber2(QStringLiteral("13")));
    EXPECT_EQ(program.getBibNumber1(), QStringLiteral("12"));
    EXPECT_EQ(program.getBibNumber2(), QStringLiteral("13"));
}

// Where the worker stands when the race closes.
enum class Holding { Parked, Running, KeypadEntry, Box };

// One state of the worker at the moment of closing. The name becomes the test's suffix, so it must
// be unique and made of letters, digits or underscores.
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
    // Brings the worker into the state of the case and then closes the race from the test's
    // thread. Whatever the worker is blocked in, closeThreads has to get it out and end its
    // thread.
    const CloseCase& c = GetParam();
    PrgParallelSlalom& program = openSlalom();
    QObject page;
    program.init(&page);
    Worker* worker = program.parallelSlalomThread();
    ASSERT_TRUE(worker);
    // The parked case stops after the first init; the others need the worker resumed by a second
    // one.
    if (c.holding != Holding::Parked)
        program.init(&page);
    // A QPointer turns null when its QThread object is deleted, which is how the test sees that
    // the thread object itself is gone and not merely finished.
    QPointer<QThread> thread = worker->thread();
    if (c.holding == Holding::KeypadEntry) {
        // The worker waits in an entry of the operator's.
        QMetaObject::invokeMethod(worker, [this] { keypad->getNumber(UI::WorkerKeypad::NumberEntry{}); });
        // The call above is queued to the worker's thread, so the close must wait until the entry
        // is really open; otherwise it could come before the worker is blocked.
        ASSERT_TRUE(waitFor([this] { return keypad->isEntryOpen(); }));
    } else if (c.holding == Holding::Box) {
        // The worker waits in a box nobody answers.
        static const UI::EventsListModelEx::OperatorBoxes held{&HeldOpenBoxes::askSure, &HeldOpenBoxes::askQuestion};
        // The table is static because its address is handed over and the boxes are still in use
        // after this block ends, during the close.
        UI::EventsListModelEx::setOperatorBoxes(&held);
        // A skipped start must be in the race file, or checkSkippedStarts would have no skipped
        // start to ask about.
        store(6, 1, Qiv3Enum::QSTART, Base, EventFlags::START_BIT_FLAG | EventFlags::SKIPPED_FLAG | Red);
        QMetaObject::invokeMethod(worker, [worker] { worker->checkSkippedStarts(Red | Blue); });
        ASSERT_TRUE(waitFor([] { return HeldOpenBoxes::instance().openCount() == 1; }));
    }
    // Called while the worker may still be inside an entry or a box; afterwards the program no
    // longer hands out a worker.
    program.closeThreads();
    EXPECT_EQ(program.parallelSlalomThread(), nullptr);
    // Objects released with deleteLater go when their deferred deletes are run, so this has to
    // come before waiting for the thread pointer to turn null.
    runDeferredDeletes();
    EXPECT_TRUE(waitFor([&thread] { return thread.isNull(); }));
    // The fixture's pointer is cleared by hand so that nothing reaches through it once the
    // worker's thread has gone.
    keypad = nullptr;
    EXPECT_FALSE(program.isSemaRefreshRegistered());
    EXPECT_GE(runningTimeStops, 1);
    // No box may have run into its own timeout: the box has to end because of the close, not
    // because it waited long enough.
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
    // What the reopened race must give. The run is also an input, restored before the race closes;
    // 64999 stands for a track without an athlete.
    uint bib1, bib2, lastBib, run, run1, run2;
};

class ParallelSlalomValues : public ParallelSlalomWorkerTest, public ::testing::WithParamInterface<ValuesCase>
{
};

TEST_P(ParallelSlalomValues, TheValuesComeBackFromTheRaceFile)
{
    // Writes the settings of the case into one opening of the race, closes it, opens it again and
    // compares what a newly made worker holds.
    const ValuesCase& c = GetParam();
    openSlalom();
    for (const auto& setting : c.stored)
        race().saveValue(QLatin1String(setting.first), QLatin1String(setting.second));
    // The race stores its run itself when it closes.
    race().restoreCurrentRun(c.run);
    // Closing is a needed step: the race's current run is stored here and not by the saveValue
    // calls above.
    closeRace();
    PrgParallelSlalom& program = openSlalom(false);
    // Made directly on the test's thread, without init. The values are compared right after
    // construction, so the constructor itself must load them.
    Worker worker(&program);
    EXPECT_EQ(worker.bibNumber(1), c.bib1);
    EXPECT_EQ(worker.bibNumber(2), c.bib2);
    EXPECT_EQ(worker.lastBibNumber(), c.lastBib);
    EXPECT_EQ(race().currentRun(), c.run);
    EXPECT_EQ(worker.run(1), c.run1);
    EXPECT_EQ(worker.run(2), c.run2);

    // Stored again, every key is written.
    worker.setBibNumber(2, 44);
    // Only the bib of track 2 was changed, so the other keys must come out as they were loaded.
    // Setting a bib does not touch the last bib number, which keeps the value of the case.
    worker.saveCurrentValues();
    // The expected text lists the keys in name order, so LastBibNumber comes last although it is
    // asked for third.
    EXPECT_EQ(storedSettings({"CurrentBibNumber1", "CurrentBibNumber2", "LastBibNumber", "CurrentRun", "CurrentRun1",
                              "CurrentRun2"}),
              "CurrentBibNumber1=" + std::to_string(c.bib1) + " CurrentBibNumber2=44 CurrentRun=" +
                  std::to_string(c.run) + " CurrentRun1=" + std::to_string(c.run1) +
                  " CurrentRun2=" + std::to_string(c.run2) + " LastBibNumber=" + std::to_string(c.lastBib));
}

// Missing keys have fallbacks. In WithoutTrackRuns both track runs take the race's run, 2, and the
// missing bibs become 64999; in Nothing the race's run is 0, so the track runs are 0 too.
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
    // The default marks a track without an athlete, for which storeTrack stores nothing.
    uint bib = 64999;
    double startAt = -1;
    double stopAt = -1;
    qint64 stopFlags = 0;
    double earlier = -1;
    qint64 earlierFlags = 0;
};

struct RestoreCase
{
    // The name is used as the suffix of the test name. The fields with defaults describe a plain
    // first run, and the cases override them up to the field they need.
    const char* name;
    StoredTrack track1;
    StoredTrack track2;
    // Whether the boards are enabled again by the rebuild: the board, cleared beforehand, must
    // still be cleared exactly when this is false.
    bool reenableBoard;
    uint run = 1;
    Qiv3Enum::DisplayMode displayMode = Qiv3Enum::SHOW_MANCHE;
    uint bestTimeOfRuns = 0;
    PSEnum::StartMode startMode = PSEnum::START_SDOPPIATO;
    // "status1/status2 winner invalid deleted boardMode flags challenge"
    std::string state;
    // Per track the pending gap, lap channel and net time in ticks, with a dash for no gap, then
    // the base times (b) and ranking base times (rb) in whole seconds. Thirty seconds are 1500000
    // ticks.
    std::string results;
    // Texts in the order they are sent. An entry such as @gap2=5 gives seconds, which expanded()
    // turns into the text the screen receives.
    S texts;
    S boards;
};

class ParallelSlalomRestore : public ParallelSlalomWorkerTest, public ::testing::WithParamInterface<RestoreCase>
{
protected:
    // Stores the events of one track for the run under test and, where asked, a complete earlier
    // run whose net time equals its finish second because it starts at 0.
    void storeTrack(int track, const StoredTrack& stored, uint run)
    {
        if (stored.bib == Worker::NoAthlete)
            return;
        // The earlier run is stored as run - 1, and run is unsigned, so a case with an earlier
        // time needs a run of at least 1; the cases here use run 2.
        if (stored.earlier >= 0) {
            storeStart(stored.bib, run - 1, track, 0, 3);
            storeStop(stored.bib, run - 1, track, stored.earlier, stored.earlierFlags);
        }
        // The 4 is what the states read back as c4 for a heat under way. The earlier run's 3 does
        // not count for the current run: cases without a start in run 2 expect c1.
        if (stored.startAt >= 0)
            storeStart(stored.bib, run, track, stored.startAt, 4);
        if (stored.stopAt >= 0)
            storeStop(stored.bib, run, track, stored.stopAt, stored.stopFlags);
    }
};

// Keeps a gap of zero apart from no gap at all: a finish gives 0:65535:1500000, a track without a
// result gives -:0:0.
std::string resultText(const UI::PrgBaseDual::TrackResult& result)
{
    return (result.pendingGap ? std::to_string(*result.pendingGap) : std::string("-")) + ":" +
           std::to_string(result.lapChannel) + ":" + std::to_string(result.netTime);
}

TEST_P(ParallelSlalomRestore, TheTracksComeBackFromTheStoredEvents)
{
    // Stores the events first, then gives the program a worker with the matching bibs and runs and
    // calls restoreTracks directly, so the outcome can be compared without waiting for another
    // thread.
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
    // The board and the exit flag start from the values the rebuild must change, so an untouched
    // flag cannot pass for a restored one.
    board().clear(true);
    race().setIsExitProgram(true);

    worker.restoreTracks(c.reenableBoard);

    EXPECT_FALSE(race().isExitProgram());
    EXPECT_EQ(board().isCleared(), !c.reenableBoard);
    // Builds one line of the worker's state so that a failing case shows all values together. The
    // winner, invalid and deleted parts are sums of the track bits.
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
    // The whole sequence is compared, so a text sent twice, missing or out of order fails the
    // case.
    EXPECT_EQ(shownTexts(), expanded(c.texts));
    EXPECT_EQ(boardCommands(), c.boards);
}

// Net time is finish less start. Track 1 from 10 to 40 gives 30 s and track 2 from 10 to 45 gives
// 35 s, so track 2 shows a gap of 5 and track 1 wins. Starts at 10 and 12 with finishes at 40 and
// 42 both give 30 s: two winners and empty gaps. With totals, 32 s earlier and 30 s now show 62.
// NoStartModeShowsTheRunsTime shows 30 and 35 alone, yet its gap of 7 comes from the totals, 67
// less 60.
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

// Each row of the table becomes its own test, named after the row.
INSTANTIATE_TEST_SUITE_P(Heats, ParallelSlalomRestore, ::testing::ValuesIn(RestoreCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- A new heat ---

struct ResetCase
{
    const char* name;
    // Chooses the last pair of board commands: 64 when true, 66 when false. The 513 commands
    // before them are sent either way.
    bool boardCommand64;
    // When true the times and gaps are sent to the screen as well; when false only the status and
    // the run are.
    bool showTimes;
    S texts;
    S boards;
};

class ParallelSlalomReset : public ParallelSlalomWorkerTest, public ::testing::WithParamInterface<ResetCase>
{
};

TEST_P(ParallelSlalomReset, EveryTrackGoesBackToItsStart)
{
    // Gives the worker, the race and the lamps values that differ from a reset heat, then checks
    // that one resetRun call puts them all back. A new field of the track state should get a value
    // here too, or a forgotten reset would go unseen.
    const ResetCase& c = GetParam();
    PrgParallelSlalom& program = openSlalom();
    race().restoreCurrentRun(1);
    Worker& worker = giveWorker(program);
    // A heat under way: track 1 runs, track 2 has finished.
    worker.setBibNumber(1, 7);
    worker.setStatus(1, PSEnum::RUNNING_STATE);
    worker.setStatus(2, PSEnum::STOPPED_STATE);
    worker.setIsRunning(1, true);
    worker.setStartEvent(1, storeStart(7, 1, 1, 10));
    worker.setPassageEvent(2, storeStop(8, 1, 2, 40));
    worker.setBaseTime(1, 5 * Second);
    // A finished result with a pending gap of 0, so that the reset has to remove the gap and not
    // merely leave a zero in it.
    worker.setResult(2, {qint64(0), Qiv3Enum::QSTOP, 30 * Second});
    worker.setInvalidTracks(Blue);
    worker.setIsDeleted(Red);
    worker.setMaxGapTrack(Blue);
    for (const int track : {1, 2})
        for (const int flag : {1, 2})
            race().setDisplayFlag(track, flag, true);
    race().setIsNewRaceEntry(true);
    light().setIsOff(true);
    light().setTrack1Lamps(1, 1);
    light().setTrack2Lamps(1, 0);
    // Drops what the setup may have sent, so the comparison holds just the texts of the reset.
    shown.clear();

    worker.resetRun(c.boardCommand64, c.showTimes);

    EXPECT_FALSE(race().isNewRaceEntry());
    EXPECT_EQ(worker.status(1), PSEnum::RESET_STATE);
    EXPECT_EQ(worker.status(2), PSEnum::RESET_STATE);
    EXPECT_EQ(shownTexts(), expanded(c.texts));
    EXPECT_EQ(boardCommands(), c.boards);
    EXPECT_EQ(light().track1Lamps(), qMakePair(0, 0));
    EXPECT_EQ(light().track2Lamps(), qMakePair(0, 0));
    // Compared as a list, so the order in which the timers are stopped counts as well as which
    // ones.
    EXPECT_EQ(stoppedTimers(), (std::vector<int>{11, 10, 6, 5}));
    EXPECT_GE(runningTimeStops, 1);
    EXPECT_EQ(trackFlags(), "0000");
    EXPECT_FALSE(worker.isRunning(1));
    EXPECT_EQ(worker.invalidTracks(), 0);
    EXPECT_EQ(worker.isDeleted(), 0);
    EXPECT_EQ(worker.winnerTracks(), 0);
    EXPECT_EQ(worker.maxGapTrack(), 0);
    // Events, base times and results are checked on both tracks, though the setup filled some of
    // them on one track only; the reset must leave neither track with a remainder.
    for (const int track : {1, 2}) {
        EXPECT_EQ(worker.startEvent(track), nullptr) << track;
        EXPECT_EQ(worker.passageEvent(track), nullptr) << track;
        EXPECT_EQ(worker.baseTime(track), 0) << track;
        EXPECT_EQ(worker.rankingBaseTime(track), 0) << track;
        EXPECT_EQ(resultText(worker.result(track)), "-:0:0") << track;
    }
    // The bibs and the heat's run stay for the next start.
    EXPECT_EQ(worker.bibNumber(1), 7U);
}

// With times shown, track 1 gets a zero time while track 2 and both gaps get empty texts. The
// texts and board commands are compared in order for both settings.
INSTANTIATE_TEST_SUITE_P(
    Options, ParallelSlalomReset,
    ::testing::Values(ResetCase{"NewRunWithTimes", true, true,
                                {"status(0)", "@time1=0", "time2()", "gap1()", "gap2()", "run(1|)"},
                                {"0:513 -/0 dm8 0/0", "1:513 -/0 dm8 0/0", "0:64 -/0 dm8 0/0", "1:64 -/0 dm8 0/0"}},
                      ResetCase{"SameRunWithoutTimes", false, false,
                                {"status(0)", "run(1|)"},
                                {"0:513 -/0 dm8 0/0", "1:513 -/0 dm8 0/0", "0:66 -/0 dm8 0/0", "1:66 -/0 dm8 0/0"}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- The skipped starts offered back ---

struct SkippedStart
{
    uint bib;
    int track;
    // Seconds after the fixture's base time; the buffers are compared in the same unit.
    double seconds;
};

// One question to the operator: the skipped starts in the file, the tracks asked about as track
// bits, the key that answers, and what must be left in the race file and the buffers.
struct SkippedCase
{
    const char* name;
    std::vector<SkippedStart> skipped;
    int tracks;
    int answer;
    PSEnum::StartMode startMode = PSEnum::START_SDOPPIATO;
    // A value other than 0 makes the heat a relay; together with trackNotReset it is the case in
    // which skipped starts are not offered.
    uint lapToBeStop = 0;
    bool trackNotReset = false;
    bool falseStart = false;
    // The boxes expected, in the form of a prefix telling which of the two questions it was and
    // then the title.
    S asked;
    // Annulled skipped starts in the race file.
    std::string annulled;
    // What the start, stop and lap buffers hold after: logical channel and
    // seconds of each, front first.
    std::string buffers;
};

class ParallelSlalomSkipped : public ParallelSlalomWorkerTest, public ::testing::WithParamInterface<SkippedCase>
{
protected:
    // Reads the buffers by taking their events out, so it empties them: call it once, after
    // everything else that depends on them.
    std::string bufferContents()
    {
        std::string out;
        for (const int buffer : {0, 1, 2}) {
            out += std::to_string(buffer) + "[";
            std::vector<EventPtr> taken;
            EventPtr event;
            while (UI::RawEventsListModel::getEvent(buffer, event)) {
                // Ticks are turned back into whole seconds after the base time, so a finish stored
                // at 50 s reads 65535@50. A blank follows each event, which the expected texts
                // include.
                out += std::to_string(event->LogicalChannel()) + "@" +
                       std::to_string((event->Ticks().value_or(0) - Base) / Second) + " ";
                taken.push_back(event);
            }
            out += "]";
        }
        return out;
    }
};

TEST_P(ParallelSlalomSkipped, TheOperatorDeletesOrKeepsTheSkippedStarts)
{
    // Stores the skipped starts, leaves one finish waiting in the stop buffer, fixes the
    // operator's answer and lets the worker ask. The result is seen in three places: the boxes,
    // the flags in the race file and the buffers.
    const SkippedCase& c = GetParam();
    PrgParallelSlalom& program = openSlalom();
    program.setStartMode(c.startMode);
    race().setLapToBeStop(c.lapToBeStop);
    // Any non-zero setting would do for the case; it makes the buffered impulses be dropped, which
    // the kept starts must survive.
    light().setSetTimeFalseStart(c.falseStart ? 5000 : 0);
    for (const SkippedStart& start : c.skipped)
        store(start.bib, 1, Qiv3Enum::QSTART, Base + qint64(start.seconds * Second),
              EventFlags::START_BIT_FLAG | EventFlags::SKIPPED_FLAG | (start.track == 1 ? Red : Blue));
    // A skipped start already annulled is offered no more.
    store(9, 1, Qiv3Enum::QSTART, Base, EventFlags::START_BIT_FLAG | EventFlags::SKIPPED_FLAG | EventFlags::ANN_FLAG | Red);
    Worker& worker = giveWorker(program);
    // Track 2 is put on course after the worker has been given, since the status is held by the
    // worker.
    if (c.trackNotReset)
        worker.setStatus(2, PSEnum::RUNNING_STATE);
    // A finish impulse waits for the loop.
    EventPtr waiting = rawEvent(0, Qiv3Enum::QSTOP, Base + 50 * Second);
    UI::RawEventsListModel::putEvent(1, waiting);
    // Must be set before the call below, because the box is answered while checkSkippedStarts is
    // running.
    s_answer = c.answer;

    worker.checkSkippedStarts(c.tracks);

    // The skipped starts' box, then the buffered impulses' own.
    QStringList asked;
    // The two lists are joined with the skipped starts first. Each case expects one entry: the
    // buffered impulses are asked about only where no skipped start was offered.
    for (const QString& title : qAsConst(s_asked))
        asked << QStringLiteral("skip:") + title;
    for (const QString& title : qAsConst(buffers.asked))
        asked << QStringLiteral("buffer:") + title;
    EXPECT_EQ(texts(asked), c.asked);
    // Both flag bits must be set, hence the comparison with the full mask 32800. Bib 9 is left out
    // because its start was annulled by the setup, not by the worker.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber, ' ') FROM (SELECT BibNumber FROM Events "
                                             "WHERE (Flag & 32800) = 32800 AND BibNumber <> 9 ORDER BY BibNumber)")),
              c.annulled);
    EXPECT_EQ(bufferContents(), c.buffers);
}

// The operator's answers: F4 deletes the events and F5 keeps them. Skipped starts are annulled in
// the file either way; keeping them also puts them into the buffers.
constexpr int F4 = Qiv3Enum::QKEY_F4;
constexpr int F5 = Qiv3Enum::QKEY_F5;
// The question names a track only when one track is asked about; for both tracks it is the general
// one, with the same wording as for the buffered impulses.
const std::string AskedBoth = "skip:Some events acquired\nDelete events?";
const std::string AskedRed = "skip:Some events RED track acquired\nDelete events?";
const std::string AskedBuffered = "buffer:Some events acquired\nDelete events?";

// With a double start, a kept start of track 1 goes to buffer 0 as channel 0 and one of track 2 to
// buffer 2 as channel 1; with a single start, track 2's goes to buffer 0 as well. So starts at 3,
// 4 and 6 s on tracks 1, 2 and 1 give 0[0@3 0@6 ] and 2[1@4 ]. F4 also removes the waiting finish
// at 50 s.
const SkippedCase SkippedCases[] = {
    {"OneTrackManaged", {{7, 1, 3}, {8, 2, 4}}, Red, F5, PSEnum::START_SDOPPIATO, 0, false, false, {AskedRed}, "7",
     "0[0@3 ]1[65535@50 ]2[]"},
    {"BothTracksOneQuestion", {{7, 1, 3}, {8, 2, 4}, {7, 1, 6}}, Red | Blue, F5, PSEnum::START_SDOPPIATO, 0, false,
     false, {AskedBoth}, "7 7 8", "0[0@3 0@6 ]1[65535@50 ]2[1@4 ]"},
    {"SingleStartGoesToTheStartBuffer", {{8, 2, 4}}, Red | Blue, F5, PSEnum::START_UNICO, 0, false, false,
     {AskedBoth}, "8", "0[0@4 ]1[65535@50 ]2[]"},
    {"DeleteEmptiesTheBuffers", {{7, 1, 3}, {8, 2, 4}}, Red | Blue, F4, PSEnum::START_SDOPPIATO, 0, false, false,
     {AskedBoth}, "7 8", "0[]1[]2[]"},
    // The starts the operator keeps reach the loop even where a false-start
    // setting empties the buffers.
    {"ManagedWithAFalseStartSetting", {{7, 1, 3}, {8, 2, 4}}, Red | Blue, F5, PSEnum::START_SDOPPIATO, 0, false, true,
     {AskedBoth}, "7 8", "0[0@3 ]1[]2[1@4 ]"},
    // Nothing skipped: the buffered impulses are asked about instead.
    {"NoneSkipped", {}, Red | Blue, F5, PSEnum::START_SDOPPIATO, 0, false, false, {AskedBuffered}, "",
     "0[]1[65535@50 ]2[]"},
    {"OtherTrackOnly", {{8, 2, 4}}, Red, F5, PSEnum::START_SDOPPIATO, 0, false, false, {AskedBuffered}, "",
     "0[]1[65535@50 ]2[]"},
    // A relay with a track still on course keeps its skipped starts.
    {"RelayWithATrackOnCourse", {{7, 1, 3}}, Red | Blue, F5, PSEnum::START_SDOPPIATO, 4, true, false,
     {AskedBuffered}, "", "0[]1[65535@50 ]2[]"},
};

INSTANTIATE_TEST_SUITE_P(Heats, ParallelSlalomSkipped, ::testing::ValuesIn(SkippedCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The tracks' texts ---

TEST_F(ParallelSlalomWorkerTest, TheBibsAndRunsOfTheTracks)
{
    // No athlete is shown as an empty bib, whether it comes as none, 0 or 64999. A track's own run
    // is shown while the race's current run is 0; with run 2 current, the same showRun1(5) sends
    // an empty text.
    PrgParallelSlalom& program = openSlalom();
    Worker& worker = giveWorker(program);
    race().restoreCurrentRun(0);
    worker.showBibNumber1(boost::none);
    worker.showBibNumber1(0U);
    worker.showBibNumber2(64999U);
    worker.showBibNumber2(1U);
    worker.showRun1(5U);
    worker.showRun2(0U);
    race().restoreCurrentRun(2);
    worker.showRun1(5U);
    EXPECT_EQ(shownTexts(), (S{"bib1()", "bib1()", "bib2()", "bib2(1)", "run1(5)", "run2()", "run1()"}));
    // The program's bib getters read the worker's bibs.
    worker.setBibNumber(1, 64999);
    // The getters turn 64999 into an empty text as the screen texts do, and leave a real bib as it
    // is.
    worker.setBibNumber(2, 12);
    EXPECT_EQ(program.getBibNumber1(), QString());
    EXPECT_EQ(program.getBibNumber2(), QStringLiteral("12"));
    EXPECT_EQ(worker.bibNumber2Text(), QStringLiteral("12"));
    // The index counts from 0 here, while the worker's methods count the tracks from 1.
    EXPECT_EQ(program.trackColorInitial(0), QStringLiteral("R"));
    EXPECT_EQ(program.trackColorInitial(1), QStringLiteral("B"));
}

struct RunTextCase
{
    const char* name;
    bool brackets;
    bool forerunner;
    uint currentRun;
    boost::optional<uint> run;
    // The text in the form run(number|phase); the phase stays empty unless brackets and forerunner
    // mode are both on.
    const char* shown;
};

class ParallelSlalomRunText : public ParallelSlalomWorkerTest, public ::testing::WithParamInterface<RunTextCase>
{
};

TEST_P(ParallelSlalomRunText, TheRunIsShownWithinItsPhase)
{
    // The run is restored before the worker is given, and showRun is then called directly, so
    // exactly one text is expected.
    const RunTextCase& c = GetParam();
    PrgParallelSlalom& program = openSlalom();
    program.setIsUsePhaseBracket(c.brackets);
    race().restoreCurrentRun(c.currentRun);
    if (c.forerunner)
        race().setIsForerunnerEnabled(true);
    Worker& worker = giveWorker(program);
    worker.showRun(c.run);
    EXPECT_EQ(shownTexts(), S{c.shown});
}

// With brackets, run 21 is shown as run 1 of its phase, and forerunner mode adds the phase's name.
// Without brackets run 2 is shown plainly even in forerunner mode. No run and run 0 look the same.
INSTANTIATE_TEST_SUITE_P(
    Runs, ParallelSlalomRunText,
    ::testing::Values(RunTextCase{"NoRun", false, false, 0, boost::none, "run(|)"},
                      RunTextCase{"RunZero", false, false, 0, 0U, "run(|)"},
                      RunTextCase{"PlainRun", false, true, 2, 2U, "run(2|)"},
                      RunTextCase{"BracketWithoutForerunner", true, false, 21, 21U, "run(1|)"},
                      RunTextCase{"BracketInForerunnerMode", true, true, 21, 21U, "run(1|Semifinals)"},
                      RunTextCase{"Qualifications", true, true, 2, 2U, "run(2|Qualifications)"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ParallelSlalomWorkerTest, OneTrackShowsAGapAtATime)
{
    // Checks that the gap of one track empties the other's, that the text getters follow what was
    // sent, and that a precision passed in wins.
    PrgParallelSlalom& program = openSlalom();
    race().restoreCurrentRun(1);
    Worker& worker = giveWorker(program);
    worker.showGap1(qint64(Second / 2));
    // Multiplied before dividing, so the 1.23 s stay exact in whole ticks.
    worker.showGap2(qint64(123 * Second / 100));
    worker.showGap2(boost::none);
    worker.showTime1(qint64(30 * Second));
    // The first gap sends gap1 and an empty gap2, the second sends gap2 and an empty gap1. The
    // call without a value sends its own empty text, and an empty gap1 along with it would not be
    // wrong in content but is part of the order checked here.
    EXPECT_EQ(shownTexts(), (S{"gap1(" + gap(0.5) + ")", "gap2()", "gap2(" + gap(1.23) + ")", "gap1()", "gap2()",
                               "time1(" + time(30) + ")"}));
    EXPECT_EQ(worker.gapText(1).toStdString(), "");
    EXPECT_EQ(worker.gapText(2).toStdString(), "");
    EXPECT_EQ(worker.timeText(1).toStdString(), time(30));
    // The precision given wins over the race's.
    worker.showTime2(qint64(30 * Second), 3U);
    EXPECT_EQ(worker.timeText(2), UI::TrackTexts::timeText(&race(), 30 * Second, 3U));
    // Guards the check above: if both precisions gave the same text, it could not tell which of
    // them was used.
    EXPECT_NE(worker.timeText(2), worker.timeText(1));

    // A drag race shows no gap: not even an empty one goes out.
    program.setConfiguration(PSEnum::CONFIGURAZIONE_DRAGSTER);
    shown.clear();
    worker.showGap1(qint64(Second));
    worker.showGap2(boost::none);
    EXPECT_EQ(shownTexts(), S{});
}

struct EarlierGapCase
{
    const char* name;
    // The gap needs earlier runs, so none is sent in the first run.
    uint currentRun;
    int invalidTracks;
    double base1, base2;
    S shown;
};

class ParallelSlalomEarlierGap : public ParallelSlalomWorkerTest, public ::testing::WithParamInterface<EarlierGapCase>
{
};

TEST_P(ParallelSlalomEarlierGap, TheTotalsOfTheEarlierRunsMakeTheGap)
{
    // Sets the base times directly instead of storing events, so the case depends on the gap rule
    // alone.
    const EarlierGapCase& c = GetParam();
    PrgParallelSlalom& program = openSlalom();
    race().restoreCurrentRun(c.currentRun);
    Worker& worker = giveWorker(program);
    worker.setInvalidTracks(c.invalidTracks);
    worker.setBaseTime(1, qint64(c.base1 * Second));
    worker.setBaseTime(2, qint64(c.base2 * Second));
    worker.showEarlierRunsGap();
    S expected;
    for (const std::string& text : c.shown) {
        // An entry such as gap2=2 is split at the equals sign and becomes gap2 with two seconds
        // formatted by gap(); entries without the sign, such as gap1(), are taken as they stand.
        const auto at = text.find('=');
        expected.push_back(at == std::string::npos ? text : text.substr(0, at) + "(" + gap(std::stod(text.substr(at + 1))) + ")");
    }
    EXPECT_EQ(shownTexts(), expected);
}

// The gap goes to the track with the larger total: 30 and 32 give track 2 a gap of 2, 33 and 32
// give track 1 a gap of 1. Equal totals empty both, and an invalid track or the first run sends
// nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Gaps, ParallelSlalomEarlierGap,
    ::testing::Values(EarlierGapCase{"FirstRun", 1, 0, 30, 32, {}},
                      EarlierGapCase{"InvalidTrack", 2, Blue, 30, 32, {}},
                      EarlierGapCase{"Track2Behind", 2, 0, 30, 32, {"gap2=2", "gap1()"}},
                      EarlierGapCase{"Track1Behind", 2, 0, 33, 32, {"gap1=1", "gap2()"}},
                      EarlierGapCase{"Level", 2, 0, 30, 30, {"gap1()", "gap2()"}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- Stress ---

// The screen, the boards and the running-time display read the tracks from
// their own threads while the worker rebuilds and resets them over and over:
// every read sees a whole event and a whole result record.
TEST_F(ParallelSlalomWorkerTest, TheTracksHoldWhileOtherThreadsReadThem)
{
    PrgParallelSlalom& program = openSlalom();
    race().restoreCurrentRun(1);
    // Kept to compare row numbers: it is the only start stored for track 1, so a reader may see
    // this one or none.
    const EventPtr start1 = storeStart(7, 1, 1, 10);
    storeStart(8, 1, 2, 10);
    storeStop(8, 1, 2, 40);
    QObject page;
    program.init(&page);
    program.init(&page);
    Worker* worker = program.parallelSlalomThread();
    ASSERT_TRUE(worker);
    ASSERT_TRUE(waitFor([this] { return !race().isExitProgram(); }));
    // The bibs are set after the first rebuild, so the rebuilds queued below find the athletes of
    // the stored events.
    worker->setBibNumber(1, 7);
    worker->setBibNumber(2, 8);

    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    // Runs on two threads at once and counts contradictions instead of asserting, so the test's
    // thread judges the total after both have ended.
    const auto readTracks = [&] {
        while (!done.load()) {
            const EventPtr start = program.getStartEvent1();
            if (start && start->RowIndex() != start1->RowIndex())
                torn.fetch_add(1);
            const UI::PrgBaseDual::TrackResult result = program.getTrackResult2();
            // Just two records are whole: the one of a reset track, and track 2's finish from 10
            // to 40, with 30 s, a pending gap and channel 65535. Any mixture of their fields
            // counts as torn.
            const bool whole = (result.netTime == 0 && !result.pendingGap && result.lapChannel == 0) ||
                               (result.netTime == 30 * Second && result.pendingGap && result.lapChannel == 65535);
            if (!whole)
                torn.fetch_add(1);
            // The results of these calls are not compared; they add reads of the other track
            // values while the worker is changing them.
            program.getTrackStatus1();
            program.getTrackBibNumber2();
            program.getDisplayBaseTime1();
            program.getBibNumber1();
            program.getLastTrackEvent2();
            reads.fetch_add(1);
        }
    };
    std::thread screen(readTracks);
    std::thread cyclic(readTracks);
    // Fewer turns in a sanitizer build, whose every turn is many times slower.
    constexpr int Turns = 10000 / SanitizerTimeScale;
    std::atomic<int> turns{0};
    // Set to zero so that the rebuilds follow each other without a settling pause.
    worker->setRunningTimeSettleMs(0);
    // Queued to the worker's thread, where the tracks are changed in normal use. The lambda counts
    // in a local of this test, so the test has to wait for the last turn before it returns.
    QMetaObject::invokeMethod(worker, [worker, &turns] {
        for (int turn = 0; turn < Turns; ++turn) {
            worker->restoreTracks(false);
            // The remainders by 2 and 3 take resetRun through all four combinations of its options
            // every six turns.
            worker->resetRun(turn % 2 == 0, turn % 3 == 0);
            turns.fetch_add(1);
        }
    });
    EXPECT_TRUE(waitFor([&turns] { return turns.load() == Turns; }));
    // The readers are stopped after the last turn, so they overlap the whole of the worker's work,
    // and joined before the totals are read.
    done.store(true);
    screen.join();
    cyclic.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
    // Comes after the joins, because the readers call into the program until they end.
    program.closeThreads();
    EXPECT_EQ(program.parallelSlalomThread(), nullptr);
}

TEST_F(ParallelSlalomWorkerTest, TheWorkerComesAndGoesWithTheScreenAndTheRace)
{
    // Creates, resumes, quits and closes the worker fifty times on one program, so anything left
    // from one cycle meets the next.
    PrgParallelSlalom& program = openSlalom();
    QObject page;
    for (int cycle = 0; cycle < 50; ++cycle) {
        // New and recalled races alternate, so both ways of starting the worker are repeated.
        race().setIsNewRace(cycle % 2 == 0 ? Qiv3Enum::NEW_RACE : Qiv3Enum::RECALLED_RACE);
        program.init(&page);
        Worker* worker = program.parallelSlalomThread();
        ASSERT_TRUE(worker) << cycle;
        // Taken before the close, since afterwards there is no worker left to ask for its thread.
        QPointer<QThread> thread = worker->thread();
        program.init(&page);
        program.onSetQuit();
        program.closeThreads();
        ASSERT_EQ(program.parallelSlalomThread(), nullptr) << cycle;
        runDeferredDeletes();
        // The next cycle starts once the old thread object is gone, so two workers' threads do not
        // overlap.
        ASSERT_TRUE(waitFor([&thread] { return thread.isNull(); })) << cycle;
        keypad = nullptr;
    }
    EXPECT_FALSE(program.isSemaRefreshRegistered());
}

} // namespace parallelslalom_worker_test
} // namespace Kx::Qiv3::Test

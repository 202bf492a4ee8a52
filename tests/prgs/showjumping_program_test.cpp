// The show jumping program object and its worker frame on a real race file:
// the run numbering, the worker's thread with its pause, resume and quit,
// the position kept across restarts, the screen texts, the settings of the
// race and of each run, the race defaults and the form's keys.
#include "showjumpingfixture.h"
#include "testsupport.h"

#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/semaenum.h"
#include "core/showjumpingruns.h"
#include "core/utils.h"
#include "ranking/rankingslistmodelex.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>

#include <boost/optional/optional_io.hpp>

#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <chrono>
#include <functional>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgShowJumping;
using UI::ShowJumpingThread;
using P = Qiv3Enum;
using S = SJEnum;

// Puts the first argument of each emission in brackets, so an empty text ("[]") can be told from
// no emission at all (""), and two equal texts from one.
std::string textsOf(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& arguments : spy)
        texts << QStringLiteral("[%1]").arg(arguments.at(0).toString());
    return texts.join(QLatin1Char(' ')).toStdString();
}

// --- The run numbering ---

TEST(ShowJumpingRunsTest, FoldPhaseAndPhase2Run)
{
    namespace R = ShowJumpingRuns;
    // The limits of the numbering: phase 1 uses runs up to 99, phase 2 of run n is n + 99. So 100
    // folds to 1 and 198 to 99, and 0 stays 0.
    const struct
    {
        uint run;
        uint folded;
        bool phase2;
    } cases[] = {{0, 0, false}, {1, 1, false}, {99, 99, false}, {100, 1, true}, {105, 6, true}, {198, 99, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(R::fold(c.run), c.folded) << c.run;
        EXPECT_EQ(R::isPhase2(c.run), c.phase2) << c.run;
    }
    // The way back from fold: phase2Run(1) is 100, and fold(100) is 1.
    EXPECT_EQ(R::phase2Run(1), 100U);
    EXPECT_EQ(R::phase2Run(99), 198U);
}

TEST(ShowJumpingRunsTest, OnlyTheMarkOfItsOwnPhaseMakesATableCTrial)
{
    // Run 5 is a phase-1 number and run 120 a phase-2 one, so each mark is tried in its own phase
    // and in the other.
    const struct
    {
        qlonglong run;
        qint64 flags;
        bool tableC;
    } cases[] = {
        {5, EventFlags::SJ_TABLE_C_PHASE1_FLAG, true},
        {5, EventFlags::SJ_TABLE_C_PHASE2_FLAG, false},
        {120, EventFlags::SJ_TABLE_C_PHASE1_FLAG, false},
        {120, EventFlags::SJ_TABLE_C_PHASE2_FLAG, true},
        {99, 0, false},
    };
    for (const auto& c : cases) {
        // The event lives in memory only; isTableC needs no more than its run and flags.
        Entities::Event event(QVariant(QStringLiteral("e")));
        event.setRun(c.run);
        event.setFlag(c.flags);
        EXPECT_EQ(ShowJumpingRuns::isTableC(event), c.tableC) << c.run << " " << c.flags;
    }
}

// --- The worker's thread ---

TEST_F(ShowJumpingTest, TheFirstInitMakesOneRunningWorkerTheNextOneRereadsTheRun)
{
    // The system cuts a thread's name to 15 characters.
    const auto workerThreads = [] { return threadNames().count(QStringLiteral("ShowJumpingThread").left(15)); };
    // Opening the race makes no worker thread yet; the first init does.
    PrgShowJumping& program = openSj();
    ASSERT_EQ(workerThreads(), 0);
    QObject page;
    program.init(&page);
    ShowJumpingThread* worker = program.showJumpingThread();
    ASSERT_NE(worker, nullptr);
    // The thread takes its name once it runs.
    EXPECT_TRUE(waitFor([&] { return workerThreads() == 1; })) << threadNames().join(QLatin1Char(' ')).toStdString();
    // The QThread object keeps the whole name, while the system's list shows "ShowJumpingThre".
    EXPECT_EQ(worker->thread()->objectName(), QStringLiteral("ShowJumpingThread"));
    EXPECT_NE(worker->thread(), QThread::currentThread());
    // The new race's first showing runs the worker and the status callback.
    EXPECT_FALSE(worker->isPaused());
    EXPECT_EQ(statusStarts, 1);
    // The first showing also turns the new race into an old one, so its first-time steps are not
    // repeated.
    EXPECT_EQ(race().isNewRace(), P::OLD_RACE);
    EXPECT_EQ(worker->status(), S::RESET_STATE);
    EXPECT_EQ(worker->bibNumber(), 1U);

    // Settings of the current run changed meanwhile are read on the next
    // showing.
    race().setCurrentRun(3);
    // Stored behind the program's back: maxTime can become 77 only if the next init makes the
    // worker read the run again.
    storeDefinition(3, QStringLiteral("{\"TMax\":77}"));
    // The worker announces the loaded settings on its own thread: counted
    // there, read here.
    std::atomic<int> refreshes{0};
    // Declared after the counter it increments, so it is destroyed first and takes the connection
    // with it.
    QObject refreshCounter;
    QObject::connect(
        &program, &PrgShowJumping::refreshSettings, &refreshCounter, [&refreshes] { ++refreshes; },
        Qt::DirectConnection);
    QSignalSpy uiRefreshes(&program, &PrgShowJumping::uiStatusRefresh);
    const QThread* thread = worker->thread();
    program.init(&page);
    EXPECT_EQ(program.showJumpingThread(), worker);
    EXPECT_EQ(worker->thread(), thread);
    EXPECT_EQ(workerThreads(), 1);
    // init emits this signal itself before it returns, so no wait is needed here. The settings
    // come from the worker's thread and are waited for below.
    EXPECT_EQ(uiRefreshes.count(), 1);
    EXPECT_TRUE(waitFor([&] { return program.maxTime() == 77; }));
    EXPECT_TRUE(waitFor([&] { return refreshes.load() >= 1; }));
}

TEST_F(ShowJumpingTest, AShowingAgainAndTheReturnFromTheSettingsPostOnlyTheRunReload)
{
    PrgShowJumping& program = openSj();
    // A worker without a loop leaves what is posted in its mailbox.
    program.setShowJumpingThread(std::make_unique<ShowJumpingThread>(&program, nullptr, nullptr));
    // A phase-2 number, to show that the run is posted as it stands and not folded.
    race().setCurrentRun(104);
    QObject page;
    QSignalSpy uiRefreshes(&program, &PrgShowJumping::uiStatusRefresh);
    // Collects the runs posted under one command id. The last argument takes each found command
    // out of the mailbox; without that the loop would not end.
    const auto posted = [](int id) {
        QStringList runs;
        QVariant a, b;
        while (UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, id, a, b, true))
            runs << QStringLiteral("[%1]").arg(a.toString());
        return runs.join(QLatin1Char(' ')).toStdString();
    };
    const struct
    {
        const char* step;
        std::function<void()> act;
        // Showing the page again announces a refresh to the interface, the return from the
        // settings does not.
        int uiRefreshes;
    } steps[] = {
        {"showing again", [&] { program.init(&page); }, 1},
        {"back from the settings", [&] { program.onQuitFromSettings(); }, 0},
    };
    for (const auto& step : steps) {
        // Mailbox and spy start empty for each step, so the second step does not count what the
        // first one left.
        UI::Utils::clearMailbox(UI::ProgramWorkerMailbox);
        uiRefreshes.clear();
        step.act();
        // Exactly one reload is expected; a second posting would show as "[104] [104]".
        EXPECT_EQ(posted(ShowJumpingThread::ReloadRunCommand), "[104]") << step.step;
        EXPECT_EQ(posted(ShowJumpingThread::UiStateChangedCommand), "") << step.step;
        EXPECT_EQ(uiRefreshes.count(), step.uiRefreshes) << step.step;
    }
    // The program got this worker as a unique_ptr and owns it; it is taken away before the test's
    // local objects go out of scope.
    program.setShowJumpingThread(nullptr);
}

// How the worker waits when it is told to stop.
enum class Waiting { ForCommand, Paused, KeyEntry };

TEST_F(ShowJumpingTest, PauseResumeAndQuitWhateverTheWorkerWaitsFor)
{
    // Each way of waiting gets its own race and worker, because the end of the loop body closes
    // both.
    for (Waiting waiting : {Waiting::ForCommand, Waiting::Paused, Waiting::KeyEntry}) {
        SCOPED_TRACE(int(waiting));
        PrgShowJumping& program = openSj();
        QObject page;
        program.init(&page);
        ShowJumpingThread* worker = program.showJumpingThread();
        ASSERT_NE(worker, nullptr);
        // closeThreads deletes the worker and its thread. A QPointer turns null when its object
        // dies, so it can be asked afterwards, where the raw pointer would dangle.
        const QPointer<ShowJumpingThread> watchedWorker(worker);
        const QPointer<QThread> thread(worker->thread());
        ASSERT_TRUE(waitFor([&] { return worker->isRunning(); }));
        // Lets the worker get through its start first, so that the waits below are not met by
        // chance.
        settleAfterStart(*worker);
        // A pause reaches a worker that waits for a command; a resume lets it
        // go on.
        program.onSetQuit();
        EXPECT_TRUE(waitFor([&] { return worker->isWaiting(); }));
        EXPECT_TRUE(race().isExitProgram());
        // Showing the page again is what resumes the worker: it must be neither waiting nor paused
        // afterwards.
        program.init(&page);
        EXPECT_TRUE(waitFor([&] { return !worker->isWaiting() && !worker->isPaused(); }));
        if (waiting == Waiting::Paused) {
            // The worker stays parked here, so closeThreads has to wake it before it can end it.
            worker->pauseWorker();
            ASSERT_TRUE(waitFor([&] { return worker->isWaiting(); }));
        } else if (waiting == Waiting::KeyEntry) {
            // Set on the worker's thread just before the entry blocks. Together with isInEdit it
            // tells that the call has arrived and the entry is open.
            std::atomic<bool> blocked{false};
            // The call is queued to the worker's own thread, since the worker lives there, and
            // blocks that thread in getNumber while the test goes on.
            QMetaObject::invokeMethod(worker, [worker, &blocked] {
                blocked = true;
                worker->keypad()->getNumber(UI::WorkerKeypad::NumberEntry());
            });
            ASSERT_TRUE(waitFor([&] { return blocked.load() && worker->isInEdit(); }));
            // Leaving the page is refused while the entry waits.
            EXPECT_FALSE(program.checkQuit());
            EXPECT_EQ(messages.last(), QStringLiteral("Please confirm the entered data (1500 ms)"));
        }
        // Must end the worker whichever of the three waits holds it; otherwise the test would hang
        // here or fail the checks below.
        program.closeThreads();
        // The objects are deleted later through the event loop, so the pending deletions have to
        // run before the pointers are checked.
        runDeferredDeletes();
        EXPECT_EQ(program.showJumpingThread(), nullptr);
        EXPECT_TRUE(watchedWorker.isNull());
        EXPECT_TRUE(thread.isNull());
        closeRace();
    }
}

// --- The position kept across restarts ---

TEST_F(ShowJumpingTest, BibRunAndStatusComeBackWithTheRecalledRace)
{
    PrgShowJumping& program = openSj();
    QObject page;
    program.init(&page);
    ShowJumpingThread* worker = program.showJumpingThread();
    // The worker's own start must be over, or it could still change the values set next.
    settleAfterStart(*worker);
    worker->setBibNumber(17);
    race().setCurrentRun(102);
    // Set without notice, the status is not written to the race file; storeCurrentParameters does
    // that for all three values.
    worker->setStatus(S::HORSE_ARRIVED, false, false);
    worker->storeCurrentParameters();
    // 13 is the stored number of HORSE_ARRIVED.
    EXPECT_EQ(storedSettings({"CurrentBibNumber", "CurrentRun", "CurrentStatus"}),
              "CurrentBibNumber=17 CurrentRun=102 CurrentStatus=13");
    closeRace();

    // false opens the race file already there instead of making a new one.
    PrgShowJumping& recalled = openSj(false);
    recalled.init(&page);
    ShowJumpingThread* again = recalled.showJumpingThread();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->bibNumber(), 17U);
    EXPECT_EQ(race().currentRun(), 102U);
    EXPECT_EQ(again->status(), S::HORSE_ARRIVED);
    EXPECT_EQ(again->lastNotifiedStatus(), S::HORSE_ARRIVED);
    // The phase text follows the concourse: with one phase it is "One", even though run 102 has a
    // phase-2 number.
    EXPECT_EQ(recalled.getPhase(), QStringLiteral("One"));
}

TEST_F(ShowJumpingTest, TheStatusIsAnnouncedStoredAndPostedOnlyWithNotice)
{
    PrgShowJumping& program = openSj();
    auto worker = std::make_unique<ShowJumpingThread>(&program, nullptr, nullptr);
    // The reference stays valid after the move: the worker passes to the program, but the object
    // itself does not move.
    ShowJumpingThread& driven = *worker;
    program.setShowJumpingThread(std::move(worker));
    QSignalSpy announced(&program, &PrgShowJumping::statusChanged);
    QVariant a, b;

    // Without notice the status changes in the worker alone: no signal, no command, nothing
    // stored.
    driven.setStatus(S::WAITING, false, false);
    EXPECT_EQ(driven.status(), S::WAITING);
    EXPECT_EQ(announced.count(), 0);
    EXPECT_FALSE(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, -1, a, b, true));
    EXPECT_EQ(storedSettings({"CurrentStatus"}), "");

    // Notice alone is not enough here, because the worker already has this status.
    driven.setStatus(S::WAITING, true, false);
    EXPECT_EQ(announced.count(), 0) << "the same status without force";

    // Force sends the notice although the status is the same. This one call then emits, posts and
    // stores.
    driven.setStatus(S::WAITING, true, true);
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(driven.lastNotifiedStatus(), S::WAITING);
    EXPECT_TRUE(UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, -1, a, b, true));
    // 2 is the stored number of WAITING.
    EXPECT_EQ(storedSettings({"CurrentStatus"}), "CurrentStatus=2");
    program.setShowJumpingThread(nullptr);
}

// --- The screen texts ---

TEST_F(ShowJumpingTest, TheScreenStartsEmpty)
{
    PrgShowJumping& program = openSj();
    // Decides the digits of the empty penalty below: one decimal gives "0.0".
    race().setPointPrecision(P::POINT_PRECISION_DEC);
    // The spies are attached before the worker exists, because making the worker is what sends the
    // first texts.
    QSignalSpy bib(&program, &PrgShowJumping::bibNumberChanged);
    QSignalSpy run(&program, &PrgShowJumping::runChanged);
    QSignalSpy phase(&program, &PrgShowJumping::phaseChanged);
    QSignalSpy penalty(&program, &PrgShowJumping::penaltyChanged);
    QSignalSpy setPenalty(&program, &PrgShowJumping::setPenaltyChanged);
    QSignalSpy correction(&program, &PrgShowJumping::timeCorrectionChanged);
    QSignalSpy runner(&program, &PrgShowJumping::runnerStatusChanged);
    QSignalSpy maxTime(&program, &PrgShowJumping::maxTimeChanged);
    QSignalSpy rank(&program, &PrgShowJumping::rankChanged);
    QSignalSpy time(&program, &PrgShowJumping::timeChanged);
    QSignalSpy visible(&program, &PrgShowJumping::timeVisibleChanged);
    program.setShowJumpingThread(std::make_unique<ShowJumpingThread>(&program, nullptr, nullptr));
    QCoreApplication::processEvents();
    // Each of these fields gets exactly one empty text; a field left out would read "" and a
    // doubled one "[] []".
    for (QSignalSpy* empty : {&bib, &run, &phase, &correction, &runner, &maxTime, &rank, &time})
        EXPECT_EQ(textsOf(*empty), "[]");
    EXPECT_EQ(textsOf(penalty), "[0.0]");
    EXPECT_EQ(textsOf(setPenalty), "[0.0]");
    // Checked with ASSERT because the next line reads the first emission, which must exist.
    ASSERT_EQ(visible.count(), 1);
    EXPECT_TRUE(visible.at(0).at(0).toBool());
    program.setShowJumpingThread(nullptr);
}

struct TextCase
{
    // With the points precision derived from it in the test, this sets the number of decimals in
    // all the texts of the row.
    P::TimePrecision precision;
    bool onlySeconds;
    // 45.12 s running; a time correction of 3 s; a penalty of 4 at the
    // penalty precision of the same digits.
    const char* runningTime;
    // Time corrections are plain seconds: 75 s stays "75.00" and does not become 1:15, whatever
    // the seconds mode.
    const char* timeCorrection;
    const char* penalty;
    // 75.12 s running and a time correction of 75 s: from a minute on the
    // seconds modes differ.
    const char* longRunningTime;
    // The same text in both seconds modes, unlike the running time above it, where 75.12 s reads
    // 1:15.12 or 75.12.
    const char* longTimeCorrection;
};

// clang-format off
const TextCase TextCases[] = {
    {P::TIME_PRECISION_DMIL, false, "      45.1200 ", "3.0000", "4.000", "    1:15.1200 ", "75.0000"},
    {P::TIME_PRECISION_MIL,  false, "      45.120  ", "3.000",  "4.000", "    1:15.120  ", "75.000"},
    {P::TIME_PRECISION_CEN,  false, "      45.12   ", "3.00",   "4.00",  "    1:15.12   ", "75.00"},
    {P::TIME_PRECISION_DEC,  false, "      45.1    ", "3.0",    "4.0",   "    1:15.1    ", "75.0"},
    {P::TIME_PRECISION_SEC,  false, "      45      ", "3",      "4",     "    1:15      ", "75"},
    {P::TIME_PRECISION_DMIL, true,  "      45.1200 ", "3.0000", "4.000", "      75.1200 ", "75.0000"},
    {P::TIME_PRECISION_CEN,  true,  "      45.12   ", "3.00",   "4.00",  "      75.12   ", "75.00"},
    {P::TIME_PRECISION_DEC,  true,  "      45.1    ", "3.0",    "4.0",   "      75.1    ", "75.0"},
    {P::TIME_PRECISION_SEC,  true,  "      45      ", "3",      "4",     "      75      ", "75"},
};
// clang-format on

class ShowJumpingTextTest : public ShowJumpingTest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(ShowJumpingTextTest, TheTextsOfEveryPrecision)
{
    const TextCase& c = GetParam();
    PrgShowJumping& program = openSj();
    race().setTimePrecision(c.precision);
    race().setIsOnlySeconds(c.onlySeconds);
    // Points have three decimals at most in this table, so the four-decimal time precision shares
    // POINT_PRECISION_MIL with the three-decimal one: a penalty of 4 is "4.000" in both.
    const P::PointPrecision points = c.precision == P::TIME_PRECISION_DMIL  ? P::POINT_PRECISION_MIL
                                     : c.precision == P::TIME_PRECISION_MIL ? P::POINT_PRECISION_MIL
                                     : c.precision == P::TIME_PRECISION_CEN ? P::POINT_PRECISION_CEN
                                     : c.precision == P::TIME_PRECISION_DEC ? P::POINT_PRECISION_DEC
                                                                            : P::POINT_PRECISION_UNIT;
    race().setPointPrecision(points);
    program.setShowJumpingThread(std::make_unique<ShowJumpingThread>(&program, nullptr, nullptr));
    ShowJumpingThread& worker = *program.showJumpingThread();
    // Delivers the worker's first, empty texts before the spies are attached; otherwise they would
    // stand in front of the expected ones.
    QCoreApplication::processEvents();
    QSignalSpy time(&program, &PrgShowJumping::timeChanged);
    QSignalSpy correction(&program, &PrgShowJumping::timeCorrectionChanged);
    QSignalSpy penalty(&program, &PrgShowJumping::penaltyChanged);
    QSignalSpy setPenalty(&program, &PrgShowJumping::setPenaltyChanged);

    // Times are in ticks, 50000 to the second: 45.12 s is 2,256,000. Each first value is published
    // twice, and the equal text must go out once.
    worker.publishTime(qint64(45.12 * 50000), boost::none);
    worker.publishTime(qint64(45.12 * 50000), boost::none);
    worker.publishTimeCorrection(qint64(3 * 50000));
    worker.publishTimeCorrection(qint64(3 * 50000));
    worker.publishPenalty(4.0);
    worker.publishPenalty(4.0);
    worker.publishSetPenalty(4.0);
    // Beyond a minute, where minutes and plain seconds part: 1:15.12 or 75.12.
    worker.publishTime(qint64(75.12 * 50000), boost::none);
    worker.publishTimeCorrection(qint64(75 * 50000));
    QCoreApplication::processEvents();
    const auto two = [](const char* first, const char* second) {
        return QStringLiteral("[%1] [%2]").arg(QLatin1String(first), QLatin1String(second)).toStdString();
    };
    // Three publications of the time give two texts, since the second one repeated the first.
    EXPECT_EQ(textsOf(time), two(c.runningTime, c.longRunningTime));
    EXPECT_EQ(textsOf(correction), two(c.timeCorrection, c.longTimeCorrection));
    EXPECT_EQ(textsOf(penalty), QStringLiteral("[%1]").arg(QLatin1String(c.penalty)).toStdString());
    EXPECT_EQ(textsOf(setPenalty), QStringLiteral("[%1]").arg(QLatin1String(c.penalty)).toStdString());
    program.setShowJumpingThread(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Precisions, ShowJumpingTextTest, ::testing::ValuesIn(TextCases));

TEST_F(ShowJumpingTest, TextsGoOutOnChangeOrForcedRankAndMaximumTimeAlways)
{
    PrgShowJumping& program = openSj();
    program.setShowJumpingThread(std::make_unique<ShowJumpingThread>(&program, nullptr, nullptr));
    ShowJumpingThread& worker = *program.showJumpingThread();
    QSignalSpy run(&program, &PrgShowJumping::runChanged);
    QSignalSpy bib(&program, &PrgShowJumping::bibNumberChanged);
    QSignalSpy phase(&program, &PrgShowJumping::phaseChanged);
    QSignalSpy rank(&program, &PrgShowJumping::rankChanged);
    QSignalSpy maxTime(&program, &PrgShowJumping::maxTimeChanged);

    // Run 105 is shown folded, as 6. The repeat is dropped, the forced one goes out again, and no
    // run gives an empty text.
    worker.publishRun(105U, false);
    worker.publishRun(105U, false);
    worker.publishRun(105U, true);
    worker.publishRun(boost::none, false);
    EXPECT_EQ(textsOf(run), "[6] [6] []");

    worker.publishBibNumber(12U, false);
    worker.publishBibNumber(12U, false);
    worker.publishBibNumber(12U, true);
    EXPECT_EQ(textsOf(bib), "[12] [12]");

    // Run 105 of a one-phase run; then of a barrage run (current run 6).
    race().setCurrentRun(6);
    // 105 folds to the current run 6, so the concourse comes from the program's properties, which
    // the next line can change directly.
    worker.publishPhase(105U);
    program.setConcourseType(S::BARRAGE);
    worker.publishPhase(105U);
    // Run 6 is phase 1 of the barrage. Its repeat is dropped, and so is the bare text "1" after
    // it, because the comparison is on the text shown.
    worker.publishPhase(6U);
    worker.publishPhase(6U);
    worker.publishPhaseText(QStringLiteral("1"));
    EXPECT_EQ(textsOf(phase), "[One] [2] [1]");

    // Rank and maximum time go out each time, even when the text is the same as before.
    worker.publishRank(3U);
    worker.publishRank(3U);
    worker.publishRank(boost::none);
    EXPECT_EQ(textsOf(rank), "[3] [3] []");
    worker.publishMaxTime(QStringLiteral("TMAX"));
    worker.publishMaxTime(QStringLiteral("TMAX"));
    EXPECT_EQ(textsOf(maxTime), "[TMAX] [TMAX]");
    program.setShowJumpingThread(nullptr);
}

// A slot connected directly to the worker may publish again from within
// the emission: the worker's texts go out without its lock held.
TEST_F(ShowJumpingTest, ASlotThatPublishesAgainDoesNotBlockTheWorker)
{
    PrgShowJumping& program = openSj();
    program.setShowJumpingThread(std::make_unique<ShowJumpingThread>(&program, nullptr, nullptr));
    ShowJumpingThread& worker = *program.showJumpingThread();
    // Filled by both slots on the publishing thread, because the connections are direct; the test
    // reads it after the join.
    QStringList texts;
    QObject receiver;
    QObject::connect(
        &worker, &ShowJumpingThread::bibNumberChanged, &receiver,
        [&](const QString& text) {
            texts << text;
            // Publishes again for "12" alone, so the nested text "13" ends the chain.
            if (text == QLatin1String("12"))
                worker.publishBibNumber(13U, false);
        },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &ShowJumpingThread::timeChanged, &receiver,
        [&](const QString& text) {
            texts << text;
            // The third text is the first time, after "12" and "13". It publishes one more time,
            // which is the fourth text and starts nothing further.
            if (texts.size() == 3)
                worker.publishTime(qint64(2 * 50000), uint(P::TIME_PRECISION_SEC));
        },
        Qt::DirectConnection);

    // Tells the test that both publications have returned, so that it can join without the danger
    // of waiting forever.
    std::atomic<bool> done{false};
    std::thread publisher([&] {
        worker.publishBibNumber(12U, false);
        worker.publishTime(qint64(1 * 50000), uint(P::TIME_PRECISION_SEC));
        done = true;
    });
    // Polls every 10 ms for at most 5 s.
    for (int waited = 0; !done && waited < 5000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!done) {
        // The publisher stays blocked on the worker's lock: nothing can end
        // it, so the test run stops here.
        ADD_FAILURE() << "a publication from within a slot blocked";
        // _Exit runs no destructors and flushes no streams, so the failure has to be written out
        // by hand. A normal return would destroy a joinable thread and end in std::terminate.
        std::fflush(stdout);
        std::_Exit(1);
    }
    publisher.join();
    // Four texts prove that both nested publications went through; the size also guards the two
    // reads below.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts.at(0), QStringLiteral("12"));
    EXPECT_EQ(texts.at(1), QStringLiteral("13"));
    program.setShowJumpingThread(nullptr);
}

// --- The settings of each run ---

struct GetterCase
{
    // Words with blanks are allowed, as getterCaseName strips them for gtest.
    const char* name;
    // The current run, the run asked, the Extra of the asked run's
    // definition (none: no definition).
    uint current;
    // Whether the property or the definition answers depends on this run and the current one after
    // folding: 102 and 3 are the same run, 103 is run 4.
    uint asked;
    // None stores no definition at all, while an empty string stores one with an empty Extra; both
    // must fall back to the property.
    boost::optional<const char*> extra;
    qint64 expected;
};

// The program's maxTime is 60 in every case.
// clang-format off
const GetterCase GetterCases[] = {
    {"current run",                3,   3,   "{\"TMax\":10}", 60},
    {"its phase 2",                3,   102, "{\"TMax\":10}", 60},
    {"current run in phase 2",     102, 3,   "{\"TMax\":10}", 60},
    {"run 0",                      3,   0,   boost::none,     60},
    {"another run",                3,   4,   "{\"TMax\":10}", 10},
    {"another run's phase 2",      3,   103, "{\"TMax\":10}", 10},
    {"no definition",              3,   4,   boost::none,     60},
    {"empty Extra",                3,   4,   "",              60},
    {"Extra not an object",        3,   4,   "[1,2]",         60},
    {"Extra no JSON",              3,   4,   "TMax",          60},
    {"without the key",            3,   4,   "{\"TLim\":5}",  60},
    {"null value",                 3,   4,   "{\"TMax\":null}", 60},
};
// clang-format on

class ShowJumpingGetterTest : public ShowJumpingTest, public ::testing::WithParamInterface<GetterCase>
{
};

TEST_P(ShowJumpingGetterTest, TheRunsRuleOrTheProperty)
{
    const GetterCase& c = GetParam();
    PrgShowJumping& program = openSj();
    QObject page;
    // Gives the program its run definitions; before init another run would answer from the
    // property and the definitions would not be tested.
    program.init(&page);
    race().setCurrentRun(c.current);
    // Definitions are kept under the phase-1 number: asking for run 103 needs the one stored for
    // run 4. Run 0 has none to store.
    const uint folded = ShowJumpingRuns::fold(c.asked);
    if (c.extra && folded != 0)
        storeDefinition(folded, QString::fromUtf8(*c.extra));
    // For the current run the property's 60 wins over the stored 10, in either phase. Another run
    // gives 10 if its Extra holds a usable TMax, and 60 if not.
    EXPECT_EQ(program.getMaxTime(c.asked), c.expected);
}

// gtest accepts letters, digits and underscores in a parameter name, so the rest is stripped: "its
// phase 2" becomes "itsphase2". Names must still differ after that.
std::string getterCaseName(const ::testing::TestParamInfo<GetterCase>& tested)
{
    QString name = QString::fromUtf8(tested.param.name);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QString());
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Runs, ShowJumpingGetterTest, ::testing::ValuesIn(GetterCases), getterCaseName);

// A recalled race writes no run settings when it opens: until init the
// program has no run definitions to read.
TEST_F(ShowJumpingTest, BeforeInitAnotherRunAnswersFromTheProperty)
{
    // Makes the race file, which is then closed and opened again as a recalled race.
    openSj();
    closeRace();
    PrgShowJumping& program = openSj(false);
    storeDefinition(4, QStringLiteral("{\"TMax\":10}"));
    // The stored 10 is already in the file but not read yet, so the property answers.
    EXPECT_EQ(program.getMaxTime(4), 60);
    QObject page;
    program.init(&page);
    EXPECT_EQ(program.getMaxTime(4), 10);
}

TEST_F(ShowJumpingTest, TheConcourseGatesPreviousRunsAndTheFirstPhaseTie)
{
    PrgShowJumping& program = openSj();
    QObject page;
    program.init(&page);
    race().setCurrentRun(1);
    const struct
    {
        S::ConcourseType concourse;
        bool addsPrevious;
        // Also the expected result of isTwoPhases, which is true for the barrage as well as for
        // the two kinds of two phases.
        bool firstPhaseTie;
    } cases[] = {
        {S::ONE_PHASE, true, false},        {S::TWO_PHASES_CONS, false, true}, {S::TWO_PHASES_SEP, false, true},
        {S::BARRAGE, false, true},          {S::POINTS_RACE, false, false},
        {S::POINTS_RACE_WITH_CON_ELIMINATED, false, false},
    };
    // Run 1 is the current one and would answer from the properties. Each case takes a fresh run
    // from 2 on, so the answer comes from the definition just stored.
    uint run = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.concourse));
        // Each definition asks for both options; what the getters return is then decided by the
        // concourse. The stored 6 is ADD_ONLY_TIME_AT_END.
        storeDefinition(run, QStringLiteral("{\"Concourse\":%1,\"AddPreviousRuns\":6,"
                                            "\"IsEqualPenaltyEqualRankFirstPhase\":true}")
                                 .arg(int(c.concourse)));
        EXPECT_EQ(program.getAddPreviousRuns(run), c.addsPrevious ? S::ADD_ONLY_TIME_AT_END : S::NO_ADD_TIMES);
        EXPECT_EQ(program.getIsEqualPenaltyEqualRankFirstPhase(run), c.firstPhaseTie);
        EXPECT_EQ(program.isTwoPhases(run), c.firstPhaseTie);
        // The current run answers from the properties alike.
        program.setConcourseType(c.concourse);
        program.setAddPreviousRuns(S::ADD_ONLY_TIME_AT_END);
        program.setIsEqualPenaltyEqualRankFirstPhase(true);
        EXPECT_EQ(program.getAddPreviousRuns(1), c.addsPrevious ? S::ADD_ONLY_TIME_AT_END : S::NO_ADD_TIMES);
        // Run 100 is phase 2 of the current run 1, so it answers from the same properties as run
        // 1.
        EXPECT_EQ(program.getIsEqualPenaltyEqualRankFirstPhase(100), c.firstPhaseTie);
        EXPECT_EQ(program.isTwoPhases(), c.firstPhaseTie);
        ++run;
    }
}

TEST_F(ShowJumpingTest, TheTableTypeOfARun)
{
    PrgShowJumping& program = openSj();
    QObject page;
    program.init(&page);
    race().setCurrentRun(1);
    const struct
    {
        S::ConcourseType concourse;
        const char* table1;
        const char* table2;
        S::PhaseRankType rankType;
        // 4 stands for table C and 2 for the rest; the letter must be a capital C. One phase reads
        // the first table, two phases the first or second by the rank type. A points race based on
        // phase 2 gives 2 even with C in both tables.
        int expected;
    } cases[] = {
        {S::ONE_PHASE, "C", "A", S::BASED_ON_2ND_PHASE, 4},
        {S::ONE_PHASE, "A", "C", S::BASED_ON_2ND_PHASE, 2},
        {S::ONE_PHASE, "c", "A", S::BASED_ON_2ND_PHASE, 2},
        {S::TWO_PHASES_SEP, "C", "A", S::BASED_ON_2ND_PHASE, 2},
        {S::TWO_PHASES_SEP, "C", "A", S::BASED_ON_1ST_PHASE, 4},
        {S::TWO_PHASES_CONS, "A", "C", S::BASED_ON_2ND_PHASE, 4},
        {S::BARRAGE, "A", "c", S::BASED_ON_TOTAL, 2},
        {S::POINTS_RACE, "C", "C", S::BASED_ON_2ND_PHASE, 2},
        {S::POINTS_RACE, "C", "A", S::BASED_ON_1ST_PHASE, 4},
    };
    uint run = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(run);
        // The rank type is the program's for every run.
        program.setPhaseRankType(c.rankType);
        // The definition holds a PhaseRankType of 0 in each case, which must not count against the
        // one set in the program.
        storeDefinition(run, QStringLiteral("{\"Concourse\":%1,\"TableFISE\":\"%2\",\"TableFISE2\":\"%3\","
                                            "\"PhaseRankType\":0}")
                                 .arg(int(c.concourse))
                                 .arg(QLatin1String(c.table1), QLatin1String(c.table2)));
        EXPECT_EQ(program.getTableType(run), c.expected);
        // run + 99 is the same run in phase 2: 2 becomes 101, and the answer must not change.
        EXPECT_EQ(program.getTableType(run + 99), c.expected);
        program.setConcourseType(c.concourse);
        program.setTableFISE(QLatin1String(c.table1));
        program.setTableFISE2(QLatin1String(c.table2));
        // Run 0 answers from the program's properties, so the same rules are tried a second time
        // without a definition.
        EXPECT_EQ(program.getTableType(0), c.expected);
        ++run;
    }
}

// The full set of keys a saved run definition holds, in sorted order, because keysOf sorts and the
// texts are compared whole. A key added to the saved settings has to be added here in its place.
const char* const AllRunKeys =
    "AddPenaltyTableC AddPreviousRuns Coeff Coeff2 Concourse IsAddTimeCorrectionAtEnd IsEqualPenaltyEqualRank "
    "IsEqualPenaltyEqualRankFirstPhase IsSubtractPenaltyIfMaxTime OptimalTime PhaseRankType SecondsForPoint "
    "SecondsForPoint2 StartTime StartTime2 TLim TLim2 TMax TMax2 TableFISE TableFISE2";

// Text that is no JSON object gives no keys and so an empty string, which fails the comparison
// instead of stopping the test.
std::string keysOf(const std::string& extra)
{
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(extra)).object();
    QStringList keys = object.keys();
    keys.sort();
    return keys.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ShowJumpingTest, LoadingARunWithoutADefinitionMakesItWithTheCarriedValues)
{
    PrgShowJumping& program = openSj();
    QObject page;
    program.init(&page);
    race().setCurrentRun(4);
    // These three values are in force when run 5 is loaded, and run 5 has no definition, so they
    // are what it must be made with.
    program.setAddPreviousRuns(S::ADD_ONLY_TIME_AT_END);
    program.setIsEqualPenaltyEqualRankFirstPhase(true);
    program.setMaxTime(33);
    // Differs from the values in force in all three keys, to show which of them the load takes
    // over and which it replaces.
    storeDefinition(6, QStringLiteral("{\"AddPreviousRuns\":1,\"TMax\":44,\"TableFISE\":\"C\"}"));
    QSignalSpy refreshes(&program, &PrgShowJumping::refreshSettings);

    // Folded to run 5: the new definition is stored under 5, not under 104.
    program.loadRunSettings(104);
    EXPECT_EQ(program.maxTime(), 33);
    const std::string five = storedExtra(5);
    EXPECT_EQ(keysOf(five), AllRunKeys);
    EXPECT_NE(five.find("\"AddPreviousRuns\":6"), std::string::npos) << five;
    EXPECT_NE(five.find("\"IsEqualPenaltyEqualRankFirstPhase\":true"), std::string::npos) << five;
    EXPECT_NE(five.find("\"TMax\":33"), std::string::npos) << five;
    EXPECT_EQ(refreshes.count(), 1);

    // Run 6's own values come in; its AddPreviousRuns is replaced by the
    // carried one.
    program.loadRunSettings(6);
    // TMax and the table come from run 6's definition, while AddPreviousRuns stays at the carried
    // 6 instead of the stored 1.
    EXPECT_EQ(program.maxTime(), 44);
    EXPECT_EQ(program.tableFISE(), QStringLiteral("C"));
    EXPECT_EQ(program.addPreviousRuns(), S::ADD_ONLY_TIME_AT_END);
    const std::string six = storedExtra(6);
    // The load also writes the definition back, so the three keys stored above have grown to the
    // full set.
    EXPECT_EQ(keysOf(six), AllRunKeys);
    EXPECT_NE(six.find("\"AddPreviousRuns\":6"), std::string::npos) << six;

    // A null value keeps the value in force.
    storeDefinition(7, QStringLiteral("{\"TMax\":null,\"TLim\":null,\"Coeff\":null,\"TableFISE\":null}"));
    program.loadRunSettings(7);
    // 44 is run 6's value, still in force because run 7's null does not replace it; the time limit
    // and the coefficient stay as they were too.
    EXPECT_EQ(program.maxTime(), 44);
    EXPECT_EQ(program.timeLimit(), 120);
    EXPECT_EQ(program.coeffMaxTime(), 1.0);
    EXPECT_EQ(program.tableFISE(), QStringLiteral("C"));
}

TEST_F(ShowJumpingTest, SavingARunWritesItsFoldedDefinitionAndSendsOnlyWhenAsked)
{
    PrgShowJumping& program = openSj();
    // Watches for data going out to the network.
    QSignalSpy sent(&definitions(), &UI::RunDefinitionsListModelEx::netDataReady);
    program.setMaxTime(21);
    // Run 150 is written as run 51, its phase-1 number; false keeps the save local.
    program.saveRunSettings(150, false);
    EXPECT_NE(storedExtra(51).find("\"TMax\":21"), std::string::npos);
    EXPECT_EQ(storedExtra(150), "");
    // Without an active link nothing goes out.
    program.saveRunSettings(7);
    // Sends are finished in the background, so a count of zero means something only after this
    // wait.
    definitions().waitForPendingSends();
    EXPECT_EQ(sent.count(), 0);

    // From here on the link would let data out, so the next save shows that false alone holds it
    // back.
    UI::linkOf(race())->setIsActive(true);
    program.setMaxTime(22);
    program.saveRunSettings(7, false);
    definitions().waitForPendingSends();
    EXPECT_EQ(sent.count(), 0);
    // The default is to send: one save gives one message, with the new value 22.
    program.saveRunSettings(107);
    definitions().waitForPendingSends();
    ASSERT_EQ(sent.count(), 1);
    const QString message = sent.at(0).at(0).toString();
    EXPECT_TRUE(message.contains(QStringLiteral("TMax")) && message.contains(QStringLiteral(":22")))
        << message.toStdString();
    UI::linkOf(race())->setIsActive(false);
}

// --- The race defaults ---

struct DefaultsCase
{
    bool isNew;
    Qiv3Enum::VersionType edition;
    // The settings as the file holds them, in the order storedGroup names them.
    const char* stored;
    uint precision;
    bool onlySeconds;
};

// clang-format off
const DefaultsCase DefaultsCases[] = {
    {true, P::STANDARD_VERSION,
     "IsBreakLineAfterEvent=1 IsNoWaitCountdown=0 IsPenaltyFromTolmar=0 MaxTime=60 StartTime=45 TableFISE=A TableFISE2=A TypeOfStop=65535",
     P::TIME_PRECISION_CEN, true},
    {true, P::VARNOK_VERSION,
     "IsBreakLineAfterEvent=0 IsNoWaitCountdown=1 IsPenaltyFromTolmar=1 MaxTime=0 StartTime=0 TableFISE=C TableFISE2=C TypeOfStop=0",
     P::TIME_PRECISION_MIL, false},
};
// clang-format on

class ShowJumpingDefaultsTest : public ShowJumpingTest, public ::testing::WithParamInterface<DefaultsCase>
{
protected:
    std::string storedGroup() const
    {
        return storedSettings({"IsBreakLineAfterEvent", "IsNoWaitCountdown", "IsPenaltyFromTolmar", "MaxTime",
                               "StartTime", "TableFISE", "TableFISE2", "TypeOfStop"});
    }
};

TEST_P(ShowJumpingDefaultsTest, ANewRaceStoresTheEditionsDefaultsARecalledOneKeepsItsOwn)
{
    const DefaultsCase& c = GetParam();
    // Creates the race in the given edition; the defaults must be in the file as soon as it is
    // open.
    PrgShowJumping& program = openSj(true, c.edition);
    EXPECT_EQ(storedGroup(), c.stored);
    EXPECT_EQ(race().timePrecision(), c.precision);
    EXPECT_EQ(race().isOnlySeconds(), c.onlySeconds);
    EXPECT_FALSE(race().isMultibase());
    EXPECT_EQ(race().displayMode(), P::SHOW_TOTAL);
    EXPECT_EQ(race().penaltyOrder(), P::PENALTY_ASC);
    // The same layout of 16 lines is expected from each base number: the first line is channel 0,
    // the last 65535, and the lines at offsets 1 and 2 share channel 2.
    for (int base : {176, 272, 224, 240, 256, 544}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(race().getPhysic2Logic(base), 0U);
        EXPECT_EQ(race().getPhysic2Logic(base + 1), 2U);
        EXPECT_EQ(race().getPhysic2Logic(base + 2), 2U);
        EXPECT_EQ(race().getPhysic2Logic(base + 7), 7U);
        EXPECT_EQ(race().getPhysic2Logic(base + 14), 1U);
        EXPECT_EQ(race().getPhysic2Logic(base + 15), 65535U);
    }
    // 50000 ticks are one second.
    EXPECT_EQ(race().holdoffTicks(P::QLAP_LINE), 50000);
    // Each table opens the channel that the mapping above leads to: 0 for the start, 65535 for the
    // stop and 2 for the auxiliary line. Laps have none.
    EXPECT_EQ(race().lineStatusTable(UI::RaceState::StartLines), (QMap<int, bool>{{0, true}}));
    EXPECT_EQ(race().lineStatusTable(UI::RaceState::LapLines), (QMap<int, bool>{}));
    EXPECT_EQ(race().lineStatusTable(UI::RaceState::StopLines), (QMap<int, bool>{{65535, true}}));
    EXPECT_EQ(race().lineStatusTable(UI::RaceState::AuxLines), (QMap<int, bool>{{2, true}}));
    EXPECT_FALSE(serial.property("isSkippedOnline").toBool());
    EXPECT_FALSE(serial.property("isSkippedOffline").toBool());
    EXPECT_FALSE(printer.isPrintGap());
    EXPECT_EQ(board().stopPause(), 8U);
    EXPECT_EQ(board().lapPause(), 4U);
    EXPECT_EQ(board().tickDelay(), 400);
    ASSERT_FALSE(board().appliedPresets().isEmpty());
    EXPECT_EQ(board().appliedPresets().last().functions, QVector<int>{154});
    // The preset is applied as for a new race here, and as for a known one after the recall below.
    EXPECT_TRUE(board().appliedPresets().last().isNewRace);
    EXPECT_EQ(program.availablePenalty2(), c.edition == P::VARNOK_VERSION ? 2.0 : 4.0);

    // The recalled race keeps its boards and its stored values; a key it
    // lacks gets the table's default, not the edition's.
    closeRace();
    // Changed in the file while the race is closed. 75 is neither edition's default, so reading it
    // back proves that the stored value was kept.
    sqlite3(QStringLiteral("UPDATE Settings SET DataValue = '75' WHERE ParameterName = 'MaxTime'"));
    sqlite3(QStringLiteral("DELETE FROM Settings WHERE ParameterName = 'StartTime'"));
    PrgShowJumping& recalled = openSj(false, c.edition);
    EXPECT_FALSE(board().appliedPresets().last().isNewRace);
    EXPECT_EQ(recalled.maxTime(), 75);
    // 45 for both editions, although a new race of the second edition starts with 0: the missing
    // key takes the table's default.
    EXPECT_EQ(recalled.startTime(), 45);
    EXPECT_EQ(recalled.tableFISE(), c.edition == P::VARNOK_VERSION ? QStringLiteral("C") : QStringLiteral("A"));
}

INSTANTIATE_TEST_SUITE_P(Editions, ShowJumpingDefaultsTest, ::testing::ValuesIn(DefaultsCases));

// --- Quick entries and properties with effects ---

TEST_F(ShowJumpingTest, QuickEntriesStoreTheirTextAtOnceAndIgnoreAnEqualValue)
{
    PrgShowJumping& program = openSj();
    QSignalSpy penalty2(&program, &PrgShowJumping::availablePenalty2Changed);
    QSignalSpy correction3(&program, &PrgShowJumping::availableTimeCorrection3Changed);
    // Removes the stored entries, so that whatever is found later was written by the calls below.
    sqlite3(QStringLiteral("DELETE FROM Settings WHERE ParameterName LIKE 'Available%'"));

    program.setAvailablePenalty2(4.0);
    // A double can hold this difference, so the setter has to compare with a tolerance and not
    // exactly.
    program.setAvailablePenalty2(4.0 + 1e-14);
    EXPECT_EQ(penalty2.count(), 0);
    EXPECT_EQ(storedSettings({"AvailablePenalty2"}), "");
    program.setAvailablePenalty2(4.5);
    // Stored with six significant digits: 1234567 becomes 1.23457e+06.
    program.setAvailablePenalty1(1234567.0);
    // 4 is already the value of this entry, so nothing is signalled; the 9 after it is.
    program.setAvailableTimeCorrection3(4);
    EXPECT_EQ(correction3.count(), 0);
    program.setAvailableTimeCorrection3(9);
    EXPECT_EQ(penalty2.count(), 1);
    EXPECT_EQ(correction3.count(), 1);
    EXPECT_EQ(storedSettings({"AvailablePenalty1", "AvailablePenalty2", "AvailableTimeCorrection3"}),
              "AvailablePenalty1=1.23457e+06 AvailablePenalty2=4.5 AvailableTimeCorrection3=9");
}

TEST_F(ShowJumpingTest, PenaltyOrderRankingLimitAndRightMenu)
{
    PrgShowJumping& program = openSj();
    // Subtracting penalties turns the order round, because more points are then better; switching
    // it off must restore the ascending order.
    program.setIsSubtractPenaltyIfMaxTime(true);
    EXPECT_EQ(race().penaltyOrder(), P::PENALTY_DESC);
    program.setIsSubtractPenaltyIfMaxTime(false);
    EXPECT_EQ(race().penaltyOrder(), P::PENALTY_ASC);

    UI::RankingsListModelEx& ranking = *race().realTimeRankingModel();
    program.setMaxNumberInRank(10);
    EXPECT_EQ(ranking.rankLimit(), boost::optional<int>(10));
    // 0 means no limit: the ranking gets none rather than a limit of zero places.
    program.setMaxNumberInRank(0);
    EXPECT_EQ(ranking.rankLimit(), boost::none);

    EXPECT_EQ(program.rightMenuMode(), S::LOCKED_EVENTS);
    QSignalSpy menu(&program, &PrgShowJumping::rightMenuModeChanged);
    program.setRightMenuMode(S::START_LIST);
    EXPECT_EQ(program.rightMenuMode(), S::START_LIST);
    EXPECT_EQ(menu.count(), 1);
    // The same mode again changes nothing the menu would redraw for.
    program.setRightMenuMode(S::START_LIST);
    EXPECT_EQ(menu.count(), 1);
}

// --- The form's keys ---

TEST_F(ShowJumpingTest, TheStartLightIsSignalledOnChangeOnly)
{
    PrgShowJumping& program = openSj();
    QObject page;
    program.init(&page);
    QStringList emitted;
    recordStartLight(program, emitted);
    // The steps build on each other, as each one is compared with what the step before left. A
    // change of colour signals all three lamps, even those already off, while a change of time
    // alone signals only the time.
    const struct
    {
        const char* text;
        SemaEnum::SemaColor colour;
        QStringList expected;
    } steps[] = {
        {"00:10", SemaEnum::SEMA_COLOR_RED, {"red(1)", "green(0)", "yellow(0)", "time(00:10)"}},
        {"00:10", SemaEnum::SEMA_COLOR_RED, {}},
        {"00:09", SemaEnum::SEMA_COLOR_RED, {"time(00:09)"}},
        {"00:09", SemaEnum::SEMA_COLOR_PIXEL, {"yellow(1)", "red(0)", "green(0)"}},
        {"00:00", SemaEnum::SEMA_COLOR_GREEN, {"green(1)", "red(0)", "yellow(0)", "time(00:00)"}},
        {"", SemaEnum::SEMA_COLOR_OFF, {"yellow(0)", "red(0)", "green(0)", "time()"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        emitted.clear();
        light().setDisplay(QString::fromUtf8(step.text), step.colour);
        // Run by hand here; it compares the light with what was last signalled and emits the
        // difference.
        ASSERT_TRUE(runStatusCallback());
        EXPECT_EQ(texts(emitted), texts(step.expected));
    }
}

TEST_F(ShowJumpingTest, TheDisplayboardAndLampKeys)
{
    PrgShowJumping& program = openSj();
    QObject page;
    program.init(&page);
    program.showJumpingThread()->setBibNumber(23);
    race().setCurrentRun(2);
    // The next checks need boards that are switched on, as cleared ones take no horse.
    ASSERT_FALSE(board().isCleared());

    // The horse of the current bib and run goes to board 0.
    program.onHandleBDispKey(false);
    EXPECT_EQ(board().currentCommand(0).bibNumber, boost::optional<uint>(23));
    EXPECT_EQ(board().currentCommand(0).run, 2U);

    // With true the key switches the boards between cleared and shown; a second press below brings
    // them back.
    program.onHandleBDispKey(true);
    EXPECT_TRUE(board().isCleared());
    // A new bib, so that a command sent to the cleared board could be told from the earlier one
    // for 23.
    program.showJumpingThread()->setBibNumber(24);
    program.onHandleBDispKey(false);
    EXPECT_NE(board().currentCommand(0).bibNumber, boost::optional<uint>(24)) << "cleared boards show nothing";
    program.onHandleBDispKey(true);
    EXPECT_FALSE(board().isCleared());

    // The lamp key with Alt opens the light's sequence choice, which takes
    // the waiting activation; without Alt nothing happens.
    light().setSequenceMode(SemaEnum::SEQUENCE_MODE_AUTO);
    // A waiting activation, there just so that the key's effect can be seen: it must survive the
    // plain key and be gone after the one with Alt.
    light().setPendingActivationTime(qint64(1000));
    program.onHandleLampKey(false);
    EXPECT_TRUE(light().pendingActivationTime());
    program.onHandleLampKey(true);
    EXPECT_FALSE(light().pendingActivationTime());
}

TEST_F(ShowJumpingTest, TheRunningStartEventIsTheOneOfThePhaseOnCourse)
{
    PrgShowJumping& program = openSj();
    EXPECT_EQ(program.getRunningStartEvent(), nullptr) << "without a worker";
    program.setShowJumpingThread(std::make_unique<ShowJumpingThread>(&program, nullptr, nullptr));
    ShowJumpingThread& worker = *program.showJumpingThread();
    // Two separate events in memory; the comparison is by pointer, so it tells which of them the
    // program returned.
    auto phase1 = EventPtr::create(QVariant(newEventKey()));
    auto phase2 = EventPtr::create(QVariant(newEventKey()));
    worker.setStartEvent(phase1);
    worker.setPhase2StartEvent(phase2);
    const struct
    {
        S::Status status;
        EventPtr expected;
    } cases[] = {
        {S::HORSE_RUNNING, phase1}, {S::HORSE_RUNNING_1, phase1}, {S::HORSE_RUNNING_2, phase2},
        {S::IDLE, nullptr},         {S::WAITING, nullptr},        {S::HORSE_ARRIVED, nullptr},
    };
    // Both events stay set throughout, so a null answer comes from the status and not from a
    // missing event.
    for (const auto& c : cases) {
        worker.setStatus(c.status, false, false);
        EXPECT_EQ(program.getRunningStartEvent(), c.expected) << int(c.status);
    }
    program.setShowJumpingThread(nullptr);
}

TEST_F(ShowJumpingTest, TheForerunnerKeepsTheBibAndGivesItBack)
{
    PrgShowJumping& program = openSj();
    program.setShowJumpingThread(std::make_unique<ShowJumpingThread>(&program, nullptr, nullptr));
    ShowJumpingThread& worker = *program.showJumpingThread();
    // The bib of the next-bib command posted; none without one.
    const auto postedBib = [] {
        // Takes the command out of the mailbox, so each call sees what was posted since the one
        // before. 0 stands for none posted.
        QVariant a, b;
        return UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, 2, a, b, true) ? a.toUInt() : 0U;
    };

    // Never kept: the default comes back.
    program.setForerunner(false);
    EXPECT_EQ(worker.bibNumber(), 64999U);
    EXPECT_EQ(postedBib(), 64999U);

    // The bib that must come back. It is stored in the race file while the forerunner runs with
    // bib 1.
    worker.setBibNumber(31);
    program.setForerunner(true);
    EXPECT_TRUE(race().isForerunnerEnabled());
    EXPECT_EQ(worker.bibNumber(), 1U);
    EXPECT_EQ(storedSettings({"BibNumberBeforeForerunner"}), "BibNumberBeforeForerunner=31");
    EXPECT_EQ(postedBib(), 1U);

    // Ends the forerunner: 31 is read back, set in the worker and posted as the next bib, where
    // the first call had to fall back to 64999.
    program.setForerunner(false);
    EXPECT_EQ(worker.bibNumber(), 31U);
    EXPECT_EQ(postedBib(), 31U);
    program.setShowJumpingThread(nullptr);
}

TEST_F(ShowJumpingTest, TheCurrentTrialsLimitMarks)
{
    PrgShowJumping& program = openSj();
    EXPECT_FALSE(program.isCurrentBeyondTimeLimit());
    program.setShowJumpingThread(std::make_unique<ShowJumpingThread>(&program, nullptr, nullptr));
    ShowJumpingThread& worker = *program.showJumpingThread();
    // Phase 2 of run 2, where the phase-2 start counts if there is a valid one.
    race().setCurrentRun(101);
    auto phase1 = EventPtr::create(QVariant(newEventKey()));
    auto phase2 = EventPtr::create(QVariant(newEventKey()));
    // Each start carries a different mark, so the two answers together show which event was asked.
    phase1->setFlag(EventFlags::SJ_OVER_TIME_LIMIT_FLAG);
    phase2->setFlag(EventFlags::SJ_OUT_AFTER_PHASE1_FLAG);
    worker.setStartEvent(phase1);
    EXPECT_TRUE(program.isCurrentBeyondTimeLimit()) << "phase 2 has no start yet: phase 1's counts";
    EXPECT_FALSE(program.isCurrentOutOfPhase1());
    worker.setPhase2StartEvent(phase2);
    // Phase 2's start now counts alone: the time-limit mark of phase 1 no longer shows through.
    EXPECT_FALSE(program.isCurrentBeyondTimeLimit());
    EXPECT_TRUE(program.isCurrentOutOfPhase1());
    // Annulled on top of its other flags; its own mark is still set but must not count any more.
    phase2->setFlag(phase2->Flag() | EventFlags::ANN_FLAG);
    EXPECT_TRUE(program.isCurrentBeyondTimeLimit()) << "an annulled phase-2 start gives way to phase 1's";
    EXPECT_FALSE(program.isCurrentOutOfPhase1());
    program.setShowJumpingThread(nullptr);
}

// --- Threads together ---

// The worker publishes and changes its status, a cyclic thread runs the
// status callback and asks about other runs, and the user-interface thread
// writes settings while the worker loads its run.
TEST_F(ShowJumpingTest, PublishingStatusGettersAndSettingsTogether)
{
    PrgShowJumping& program = openSj();
    QObject page;
    program.init(&page);
    ShowJumpingThread* worker = program.showJumpingThread();
    race().setCurrentRun(1);
    // Run 2 is not the current run, so its 10 comes from the definition and must hold while the
    // other threads keep changing the properties.
    storeDefinition(2, QStringLiteral("{\"TMax\":10,\"Concourse\":3}"));
    constexpr int Rounds = 10000;
    std::atomic<bool> stop{false};
    // Stands for the cyclic thread: it calls until told to stop, so it overlaps the whole work of
    // the other two.
    std::thread cyclic([&] {
        int round = 0;
        while (!stop.load()) {
            runStatusCallback();
            program.getConcourseType(0);
            if (++round % 50 == 0) {
                EXPECT_EQ(program.getMaxTime(2), 10);
            }
            program.getTableType(0);
        }
    });
    // Counts the worker's finished rounds and tells the loop below when to end.
    std::atomic<int> published{0};
    // Queued to the worker's thread. It uses the test's locals by reference, which is sound
    // because the loop below does not end before the last round is stored.
    QMetaObject::invokeMethod(worker, [&] {
        for (int i = 0; i < Rounds; ++i) {
            worker->publishRun(uint(i % 3 + 1), false);
            worker->publishTime(qint64(i) * 5000, boost::none);
            worker->setStatus(i % 2 ? S::IDLE : S::WAITING, false, false);
            // Loads the run 20 times in 10000 rounds, while the user-interface thread writes the
            // same properties.
            if (i % 500 == 0)
                program.loadRunSettings(1);
            published.store(i + 1);
        }
    });
    // Goes on for as long as the worker needs, so neither side works alone for long. Its own
    // publishTime calls meet the worker's.
    for (int i = 0; published.load() < Rounds; ++i) {
        program.setMaxTime(60 + i % 5);
        program.setTableFISE(i % 2 ? QStringLiteral("A") : QStringLiteral("C"));
        program.setConcourseType(i % 2 ? S::ONE_PHASE : S::BARRAGE);
        worker->publishTime(qint64(i), boost::none);
        // Delivers the signals queued from the worker, which would pile up otherwise.
        QCoreApplication::processEvents();
    }
    // The cyclic thread asks the program and so must have ended before the worker is closed.
    stop.store(true);
    cyclic.join();
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.showJumpingThread(), nullptr);
}

} // namespace
} // namespace Kx::Qiv3::Test

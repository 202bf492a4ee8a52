// The dual timer's finishes and laps on a real race file: a couple started
// by a start impulse, passages taken by the worker's turns, the stored,
// annulled and re-queued events read back with sqlite3, the replacement
// impulses of the maximum gap in their buffers, the boards, the screen
// texts and the paper; and the worker on its own thread through laps to
// the finish.
#include "dualtimerloopfixture.h"

#include "displayboard/runningdisplayboard.h"
#include "events/duallanes.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Kx::Qiv3::Test {
namespace dualtimer_finish_test {

using namespace dualtimer_loop_test;
using S = DTEnum::Status;
constexpr S Reset = DTEnum::RESET_STATE;
constexpr S Running = DTEnum::RUNNING_STATE;
constexpr S Stopped = DTEnum::STOPPED_STATE;
constexpr uint BothTracks = uint(Red | Blue);
constexpr qint64 AnnulledBit = EventFlags::ANN_FLAG;

class DualTimerPassages : public DualTimerLoop
{
protected:
    void SetUp() override
    {
        DualTimerLoop::SetUp();
        auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        hooks->shortenSoftwareTimer = [this](int index, uint count) {
            QMutexLocker lock(&m_hookMutex);
            shortened.push_back({index, count});
        };
        hooks->loadSoftwareTimer = [this](int index, uint count) {
            QMutexLocker lock(&m_hookMutex);
            loaded.push_back({index, count});
        };
        hooks->isSoftwareTimerRunning = [this](int index) {
            QMutexLocker lock(&m_hookMutex);
            return runningTimers.count(index) != 0;
        };
        hooks->enableRunningTime = [this](int mode) {
            QMutexLocker lock(&m_hookMutex);
            runningTimeModes.push_back(mode);
        };
        UI::setProgramWorkerHooks(hooks);
    }

    // Couple A (bibs 5 and 6, challenge 3) started by an impulse at
    // Base + seconds, each marker then waiting before the line it finishes
    // on: track 1 on the down lane's, track 2 on the up lane's.
    PrgDualTimer& startCoupleA(const QString& code = QStringLiteral("DT_CY"), double seconds = 0.0)
    {
        PrgDualTimer& program = openWithWorker(code);
        board().setStopHold(300);
        board().setLapHold(200);
        race().setLapToBeStop(0);
        worker->setChallenge(DualTimerThread::CoupleA, 3);
        worker->setChallenge(DualTimerThread::CoupleB, 4);
        placeCoupleA(program, *worker);
        impulse(StartBuffer, K::QSTART, seconds, QStringLiteral("start"));
        turns();
        placeBefore(program, 0, true);
        placeBefore(program, 1, false);
        return program;
    }

    // The track's marker alone before the line of the lane.
    static void placeBefore(PrgDualTimer& program, int itemIndex, bool isDown)
    {
        for (DualTimerItemsListModelEx* list :
             {program.listBeforeUp(), program.listAfterUp(), program.listBeforeDown(), program.listAfterDown()})
            list->removeItem(itemIndex);
        (isDown ? program.listBeforeDown() : program.listBeforeUp())->addItem(itemIndex, false);
    }

    // A passage of the track on its finishing line at Base + seconds, and
    // the turns it brings.
    void pass(int track, double seconds, const QString& name)
    {
        if (track % 2 == 1)
            impulse(StopBuffer, K::QSTOP, seconds, name);
        else
            impulse(LapBuffer, K::QLAP2, seconds, name);
        turns();
    }

    // Turns for every command the mailbox holds, then the last impulse
    // confirmed; every impulse announced posts a command.
    void turns()
    {
        buffers.onAnnounce = [] { UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::NewEventCommand); };
        UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::NewEventCommand);
        for (int turn = 0; turn < 50; ++turn) {
            const boost::optional<UI::MailboxCommand> command = UI::Utils::getMailboxCommand(Mailbox, 0);
            if (!command)
                break;
            worker->turn(command->id);
        }
        worker->endTurns();
        buffers.onAnnounce = nullptr;
    }

    // "bib/channel/flags/aux" with the annulled bit, in order.
    std::string eventsInFile() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '/' || LogicalChannel || '/' || "
                                              "printf('%x', Flag & 2080407591) || '/' || ifnull(Aux, '-'), ' ') "
                                              "FROM (SELECT * FROM Events ORDER BY RowIndex)"));
    }

    // "board:code:bib:run:channel:mode:stop pause:lap pause" of the board
    // commands from mark on.
    std::vector<std::string> commandsFrom(int mark)
    {
        std::vector<std::string> sent;
        const auto commands = board().sentCommands();
        for (int i = mark; i < commands.size(); ++i) {
            const auto& c = commands[i];
            const auto text = [](const boost::optional<uint>& value) {
                return value ? std::to_string(*value) : std::string("-");
            };
            sent.push_back(std::to_string(c.board) + ":" + std::to_string(c.code) + ":" + text(c.bibNumber) + ":" +
                           std::to_string(c.run) + ":" + std::to_string(c.logicalChannel) + ":" +
                           std::to_string(c.displayMode) + ":" + text(c.stopPause) + ":" + text(c.lapPause));
        }
        return sent;
    }

    // The printed pieces with the colour names as {1} .. {4}.
    std::vector<std::string> printedWithColours(PrgDualTimer& program) const
    {
        std::vector<std::string> printed = printedPieces();
        for (std::string& line : printed) {
            for (int track = 1; track <= 4; ++track) {
                const std::string colour = program.getTrackColorString(track - 1).toStdString();
                for (size_t at = line.find(colour); !colour.empty() && at != std::string::npos;
                     at = line.find(colour, at))
                    line.replace(at, colour.size(), "{" + std::to_string(track) + "}");
            }
        }
        return printed;
    }

    std::vector<std::string> gapTexts() const
    {
        return {worker->gapText(1).toStdString(), worker->gapText(2).toStdString()};
    }

    std::vector<std::pair<int, uint>> takeShortened()
    {
        QMutexLocker lock(&m_hookMutex);
        return std::exchange(shortened, {});
    }
    std::vector<std::pair<int, uint>> takeLoaded()
    {
        QMutexLocker lock(&m_hookMutex);
        return std::exchange(loaded, {});
    }

    std::vector<std::pair<int, uint>> shortened;
    std::vector<std::pair<int, uint>> loaded;
    std::set<int> runningTimers;
    std::vector<int> runningTimeModes;

private:
    QMutex m_hookMutex;
};

// --- The finish of a couple ---

enum class Partner { OnCourse, StoppedFaster, StoppedSlower, StoppedEqual, NeverStarted };

struct FinishCase
{
    const char* name;
    int track;
    Partner partner;
    bool gapsShown;
    uint run;
    uint displayMode;
    uint excluded;
    uint winner;
    std::vector<S> statuses;
    std::vector<std::string> gaps;     // of tracks 1 and 2
    std::vector<std::string> commands; // of the finish, in order
    std::vector<std::string> printed;  // of the finish, {N}: the colour of track N
};

class DualTimerCoupleFinish : public DualTimerPassages, public ::testing::WithParamInterface<FinishCase>
{
};

TEST_P(DualTimerCoupleFinish, TheFinishClosesTheRunWithItsGapWinnerBoardsAndPaper)
{
    const FinishCase& c = GetParam();
    PrgDualTimer& program = startCoupleA();
    race().setBestTimeOfRuns(c.gapsShown ? 0 : 1);
    race().setDisplayMode(Qiv3Enum::DisplayMode(c.displayMode));
    race().setCurrentRun(c.run);
    const int partner = c.track == 1 ? 2 : 1;
    auto state = worker->coupleState(DualTimerThread::CoupleA);
    state.excluded = c.excluded;
    worker->setCoupleState(DualTimerThread::CoupleA, state);
    if (c.partner == Partner::NeverStarted) {
        worker->setStatus(partner, Reset);
    } else if (c.partner != Partner::OnCourse) {
        const double partnerAt = c.partner == Partner::StoppedFaster ? 9.0 : c.partner == Partner::StoppedSlower ? 11.0 : 10.0;
        pass(partner, partnerAt, QStringLiteral("partner"));
        ASSERT_EQ(worker->status(partner), Stopped);
    }
    const int mark = board().sentCommands().size();
    paper.clear();
    takeShortened();

    pass(c.track, 10.0, QStringLiteral("finish"));

    EXPECT_EQ(worker->status(1), c.statuses[0]);
    EXPECT_EQ(worker->status(2), c.statuses[1]);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).winner, c.winner);
    EXPECT_EQ(gapTexts(), c.gaps);
    const UI::PrgBaseDual::TrackResult result = worker->trackResult(c.track);
    EXPECT_EQ(result.lapChannel, int(K::QSTOP));
    EXPECT_EQ(result.netTime, 10 * Second);
    EXPECT_EQ(result.pendingGap, boost::optional<qint64>(0));
    EXPECT_EQ(commandsFrom(mark), c.commands);
    std::vector<std::string> printed = printedWithColours(program);
    EXPECT_EQ(printed, c.printed);
    // Both lap display timers of the couple end with the finish.
    EXPECT_EQ(takeShortened(), (std::vector<std::pair<int, uint>>{{11, 0}, {10, 0}}));
    // The stop is stored with its flags and the challenge, and sent once.
    const std::string stopRow = c.track == 1 ? "5/65535/24000004/3" : "6/65535/44000004/3";
    EXPECT_NE(eventsInFile().find(stopRow), std::string::npos) << eventsInFile();
    ASSERT_FALSE(serial.sentEvents().isEmpty());
    EXPECT_EQ(serial.sentEvents().last().kind, '0');
    EXPECT_EQ(markerOf(program, c.track - 1), c.track == 1 ? "afterDown:0" : "afterUp:0");
}

INSTANTIATE_TEST_SUITE_P(
    Couples, DualTimerCoupleFinish,
    ::testing::Values(
        FinishCase{"PartnerRunning", 1, Partner::OnCourse, true, 1, K::SHOW_MANCHE, 0, 0, {Stopped, Running},
                   {"", ""}, {"0:513:5:1:65531:8:-:-", "0:128:5:1:65535:0:300:200"}, {}},
        FinishCase{"PartnerStoppedFaster", 1, Partner::StoppedFaster, true, 1, K::SHOW_MANCHE, 0, uint(Blue),
                   {Stopped, Stopped}, {"1.00", ""},
                   {"0:513:5:1:65531:8:-:-", "0:128:5:1:65535:0:100:66", "1:135:6:1:65535:0:100:66",
                    "0:129:5:1:65535:0:100:66", "1:135:6:1:65535:0:100:66", "0:130:5:1:65535:0:100:66",
                    "1:135:6:1:65535:0:100:66", "0:131:5:1:65535:0:100:66", "1:135:6:1:65535:0:100:66"},
                   {}},
        FinishCase{"PartnerStoppedSlower", 2, Partner::StoppedSlower, true, 1, K::SHOW_MANCHE, 0, uint(Blue),
                   {Stopped, Stopped}, {"1.00", ""}, {}, {}},
        FinishCase{"PartnerStoppedEqual", 2, Partner::StoppedEqual, true, 1, K::SHOW_MANCHE, 0, BothTracks,
                   {Stopped, Stopped}, {"", ""},
                   {"1:513:6:1:65531:8:-:-", "1:128:6:1:65535:0:300:200", "0:135:5:1:65535:0:300:200"}, {}},
        FinishCase{"PartnerNeverStartedGapsNotShown", 1, Partner::NeverStarted, false, 1, K::SHOW_MANCHE, 0,
                   uint(Red), {Stopped, Reset}, {"", ""},
                   {"0:42:5:1:65531:8:-:-", "0:128:5:1:65535:0:300:200"}, {}},
        FinishCase{"LaterRunShowsRunAndRaceResult", 2, Partner::StoppedFaster, true, 2, K::SHOW_MANCHE, 0,
                   uint(Red), {Stopped, Stopped}, {"", "1.00"}, {}, {}},
        FinishCase{"LaterRunInTotalsModeHasNoRunResult", 2, Partner::StoppedFaster, true, 2, K::SHOW_TOTAL, 0,
                   uint(Red), {Stopped, Stopped}, {"", "1.00"}, {}, {}},
        FinishCase{"ExcludedCoupleHasNoRunResult", 2, Partner::StoppedFaster, true, 2, K::SHOW_MANCHE, uint(Red),
                   uint(Red), {Stopped, Stopped}, {"", "1.00"}, {}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace dualtimer_finish_test
} // namespace Kx::Qiv3::Test

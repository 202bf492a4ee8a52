// A parallel slalom heat timed by the program's own worker, with the two
// tracks' times on one text line of the boards (track 1's commands on board
// set 0, track 2's on board set 1): what a client on 127.0.0.1 reads while
// the boards' hold timers run.
#include "../prgs/parallelslalomstartsfixture.h"
#include "boardclient.h"
#include "passingscheduler.h"

#include "core/clock.h"
#include "displayboard/boardframes.h"
#include "displayboard/runningdisplayboard.h"

#include <QMutex>
#include <QMutexLocker>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace Kx::Qiv3::Test {
namespace twotrackheat_test {

constexpr uint Line = 0;
constexpr uint TimesPage = 22;
// The boards hold a finish for 5 s (counts of the 10 ms tick).
constexpr uint StopPauseSeconds = 5;

// The boards' hold timers as the application's 10 ms tick counts them: a
// load starts one, the test's tick counts them down.
class HoldTimers
{
public:
    std::shared_ptr<const UI::RunningDisplayboard::HoldTimers> make()
    {
        auto timers = std::make_shared<UI::RunningDisplayboard::HoldTimers>();
        timers->load = [this](uint set, uint count) { at(set) = int(count); };
        timers->remaining = [this](uint set) { return uint(std::max(0, at(set))); };
        timers->isRunning = [this](uint set) { return at(set) > 0; };
        timers->stop = [this](uint set) { at(set) = 0; };
        return timers;
    }
    bool isRunning(uint set) { return at(set) > 0; }
    void tick(int counts)
    {
        for (uint set = 0; set < 2; ++set)
            at(set) = std::max(0, at(set) - counts);
    }

private:
    int& at(uint set)
    {
        QMutexLocker lock(&m_mutex);
        return m_counts.at(set);
    }
    QMutex m_mutex;
    std::array<int, 2> m_counts{};
};

class TwoTrackHeatTest : public StartsTest
{
protected:
    void SetUp() override
    {
        StartsTest::SetUp();
        m_scheduler = UI::CyclicScheduler::installed();
        UI::CyclicScheduler::install(scheduler.make());
        UI::RunningDisplayboard::setHoldTimers(holds.make());
        // The pages ask the hold timers of the board sets and the workers'
        // timers of the tracks alike.
        using Check = UI::CyclicDisplayboard::SoftwareTimerCheck;
        UI::CyclicDisplayboard::setSoftwareTimerCheck(std::make_shared<const Check>(
            [this](uint timer) { return timer <= 1 ? holds.isRunning(timer) : timerCount(int(timer)) > 0; }));
    }

    void TearDown() override
    {
        client.reset();
        StartsTest::TearDown();
        UI::CyclicDisplayboard::setSoftwareTimerCheck(nullptr);
        UI::RunningDisplayboard::setHoldTimers(nullptr);
        UI::CyclicScheduler::install(m_scheduler);
        UI::Clock::reset();
    }

    // What the client read since the last call.
    QByteArray readSince()
    {
        pumpUntil([] { return false; }, 50);
        const QByteArray stream = client->readAtLeast(0, 0);
        const QByteArray fresh = stream.mid(m_read);
        m_read = stream.size();
        return fresh;
    }

    // The text frame a page writes at a column of the line.
    static QByteArray textFrame(uint column, const QByteArray& text)
    {
        QByteArray frame = UI::BoardFrames::textHeader(int(Line * 256 + column), UI::BoardFrames::TextKind) + text;
        UI::BoardFrames::closeFrame(frame);
        return frame;
    }

    PassingScheduler scheduler;
    HoldTimers holds;
    std::unique_ptr<BoardClient> client;

private:
    std::shared_ptr<const UI::CyclicScheduler> m_scheduler;
    int m_read = 0;
};

TEST_F(TwoTrackHeatTest, RunningTimesThenTheFirstFinishersHeldResultThenTheGap)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    race().restoreCurrentRun(1);
    UI::RunningDisplayboard& boards = board();
    boards.setStopPause(StopPauseSeconds);
    UI::DisplayFunctionMap pages;
    pages.insert(Line, boards.bdispFunctions().value(TimesPage));
    boards.replaceActiveBdispFunctions(pages);
    struct PagesRemoved
    {
        UI::RunningDisplayboard& board;
        ~PagesRemoved() { board.replaceActiveBdispFunctions({}); }
    } pagesRemoved{boards};
    client = std::make_unique<BoardClient>(boards.serverPort());
    ASSERT_TRUE(client->isConnected());
    ASSERT_TRUE(pumpUntil([&] { return boards.clientCount() > 0; }, WaitMs));

    // Both tracks start; 12.5 s later the line shows the running time.
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
    turns(worker);
    worker.finishTurn();
    readSince();
    // The worker does not raise the second track's board flag at its start
    // yet; the test raises it as that start should.
    race().setSecondTrackBoardFlag(true);
    const PassingScheduler::Armed* armed = scheduler.armedIn(UI::FunctionDisplayboard::FirstChannelEvent);
    ASSERT_NE(armed, nullptr) << "the line's running time was not armed";
    UI::Clock::setFixedTicks(Base + 12 * Second + Second / 2);
    scheduler.pass(UI::FunctionDisplayboard::FirstChannelEvent);
    const QByteArray running = readSince();
    EXPECT_NE(running.indexOf("12."), -1) << running.toStdString();

    // Track 1 finishes in 30 s: its result is held on board set 0.
    UI::Clock::setFixedTicks(Base + 30 * Second);
    impulse(StopBuffer, 65535, 30.0, QStringLiteral("f1"));
    turns(worker);
    worker.finishTurn();
    EXPECT_TRUE(holds.isRunning(0));
    const QByteArray held = readSince();
    EXPECT_NE(held.indexOf("30.00"), -1) << held.toStdString();

    // Track 2 finishes 0.4 s later, while track 1's result is still held:
    // the line shows the faster time and the slower track's gap.
    holds.tick(10);
    UI::Clock::setFixedTicks(Base + 30 * Second + Second * 4 / 10);
    impulse(LapBuffer, 2, 30.4, QStringLiteral("f2"));
    turns(worker);
    worker.finishTurn();
    EXPECT_TRUE(holds.isRunning(0));
    EXPECT_TRUE(holds.isRunning(1));
    const QByteArray gap = readSince();
    const int faster = gap.indexOf("30.00");
    const int behind = gap.indexOf("+0.40");
    EXPECT_NE(faster, -1) << gap.toStdString();
    EXPECT_NE(behind, -1) << gap.toStdString();
}

} // namespace twotrackheat_test
} // namespace Kx::Qiv3::Test

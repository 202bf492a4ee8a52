// Many producers at once on both board sets, while the user-interface thread
// puts other pages on the board lines every few milliseconds and the
// scheduler's tick ends the holds: every command is shown once, or dropped
// by a rule of the queue, and nobody waits long.
#include "schedulerfixture.h"

#include "app/softwaretimers.h"
#include "app/timersoftware.h"
#include "displayboard/runningdisplayboard.h"
#include "race/runningrace.h"
#include "sanitizerscale.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::DisplayboardCommand;

constexpr int Producers = 4;
constexpr int CommandsPerProducer = 2500;
// Beyond this, a producer or the user-interface thread has been kept
// waiting.
constexpr qint64 LongestWaitMs = 1000;

// Every fifth command is a lap time, which a finish time arriving on its
// board set may drop; the others no rule drops. The bib names the command.
bool isLapTime(int index)
{
    return index % 5 == 4;
}

uint bibOf(int producer, int index)
{
    return uint(producer * CommandsPerProducer + index + 1);
}

class BoardStress : public SchedulerFixture
{
protected:
    // The pages of a rebuild: a counting page on line 0 and on a line that
    // changes from one rebuild to the next.
    UI::DisplayFunctionMap pagesOfRebuild(int rebuild)
    {
        UI::DisplayFunctionMap pages;
        const auto counting = [this](DisplayboardCommand command, uint line) {
            if (line == 0 && command.bibNumber) {
                QMutexLocker lock(&m_mutex);
                ++m_shown[*command.bibNumber];
            }
            return QVariant();
        };
        pages.insert(0, counting);
        pages.insert(uint(1 + rebuild % 15), counting);
        return pages;
    }

    QMutex m_mutex;
    QHash<uint, int> m_shown;
};

TEST_F(BoardStress, EveryCommandIsShownOnceOrDroppedByARule)
{
    auto race = QSharedPointer<UI::RunningRace>::create();
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    race->setDisplayboard(std::make_unique<UI::RunningDisplayboard>(race.data()));
    application().setRunningRace(race);
    auto* board = qobject_cast<UI::RunningDisplayboard*>(race->displayboard());
    board->replaceActiveBdispFunctions(pagesOfRebuild(0));

    std::atomic<int> producing{Producers};
    std::atomic<qint64> longestSend{0};
    std::vector<std::thread> producers;
    for (int producer = 0; producer < Producers; ++producer) {
        producers.emplace_back([&, producer] {
            for (int index = 0; index < CommandsPerProducer; ++index) {
                const uint set = uint(index % 2);
                const bool lap = isLapTime(index);
                // Some finishes are held for a tick or two, so that the
                // queues back up and the execution tasks take over.
                const boost::optional<uint> hold =
                    index % 7 == 0 ? boost::optional<uint>(1 + index % 2) : boost::none;
                QElapsedTimer clock;
                clock.start();
                board->sendCommand(int(set), DisplayboardCommand::SHOW_TIME,
                                   bibOf(producer, index), 1, lap ? Qiv3Enum::QLAP1 : Qiv3Enum::QSTOP, 0, hold,
                                   boost::none, boost::none, true);
                qint64 seen = longestSend.load();
                while (clock.elapsed() > seen && !longestSend.compare_exchange_weak(seen, clock.elapsed())) {
                }
                if (index % 50 == 0)
                    QThread::yieldCurrentThread();
            }
            --producing;
        });
    }

    qint64 longestTurn = 0;
    int rebuild = 0;
    const auto uiTurn = [&] {
        QElapsedTimer clock;
        clock.start();
        board->replaceActiveBdispFunctions(pagesOfRebuild(++rebuild));
        tick();
        longestTurn = std::max(longestTurn, clock.elapsed());
        QThread::msleep(2);
    };
    while (producing.load() > 0)
        uiTurn();
    for (std::thread& producer : producers)
        producer.join();
    // The last holds run out and the tasks show what waited behind them.
    QElapsedTimer settling;
    settling.start();
    while (!(board->isQueueEmpty(0) && board->isQueueEmpty(1)) && !settling.hasExpired(scaledLimit(10000)))
        uiTurn();

    EXPECT_TRUE(board->isQueueEmpty(0));
    EXPECT_TRUE(board->isQueueEmpty(1));
    EXPECT_LT(longestSend.load(), scaledLimit(LongestWaitMs));
    EXPECT_LT(longestTurn, scaledLimit(LongestWaitMs));
    EXPECT_GT(rebuild, 1) << "the pages were rebuilt while the producers ran";

    QMutexLocker lock(&m_mutex);
    int shown = 0;
    int dropped = 0;
    for (int producer = 0; producer < Producers; ++producer) {
        for (int index = 0; index < CommandsPerProducer; ++index) {
            const int times = m_shown.value(bibOf(producer, index));
            EXPECT_LE(times, 1) << "bib " << bibOf(producer, index);
            if (!isLapTime(index)) {
                EXPECT_EQ(times, 1) << "bib " << bibOf(producer, index);
            }
            times == 0 ? ++dropped : ++shown;
        }
    }
    EXPECT_EQ(shown + dropped, Producers * CommandsPerProducer);
    RecordProperty("shown", shown);
    RecordProperty("dropped", dropped);
    lock.unlock();
    application().setRunningRace({});
}

} // namespace
} // namespace Kx::Qiv3::Test

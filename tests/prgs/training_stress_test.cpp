// The training light worker on its own thread under load: six athletes
// timed over and over (starts, laps and arrivals) from the event handler's
// thread while the running-time display reads the rows every few
// milliseconds and the page reads them as the operator's screen does.
// Every impulse must end in the race file once, and the worker must stop
// cleanly.
#include "trainingfixture.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "events/eventslistmodelex.h"

#include <atomic>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgTraining;
using UI::TrainingWorker;

constexpr int ImpulseCount = 1000;
// Six starts, six laps, six arrivals.
constexpr int CycleLength = 18;

TEST_F(TrainingTest, SixAthletesTimedWhileTheRowsAreReadLoseNoImpulse)
{
    PrgTraining& program = openTraining(QStringLiteral("TL_TR"));
    QObject page;
    TrainingWorker* worker = runningWorker(program, page);
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(serveUntil([&] { return worker->isRunning() && !worker->isPaused(); }));

    std::atomic<bool> done{false};
    std::atomic<int> put{0};
    const qint64 first = UI::DateTime::getDateTime();
    TestThread handler([&] {
        for (int index = 0; index < ImpulseCount; ++index) {
            const int step = index % CycleLength;
            const int buffer = step < 6 ? TrainingWorker::StartBuffer
                               : step < 12 ? TrainingWorker::LapBuffer
                                           : TrainingWorker::StopBuffer;
            const qlonglong channel = buffer == TrainingWorker::StartBuffer ? 0
                                      : buffer == TrainingWorker::LapBuffer ? 1
                                                                            : 65535;
            EventPtr event = rawEvent(0, channel, first + index * 500);
            UI::RawEventsListModel::putEvent(buffer, event);
            worker->eventReceived();
            ++put;
            if (index % 20 == 0)
                QThread::usleep(500);
        }
    });
    // The running-time display of the scheduler's task thread.
    std::atomic<int> displayReads{0};
    TestThread display([&] {
        while (!done) {
            QVector<UI::DisplayRowTimes> rows;
            if (program.rowsForDisplay(rows) == PrgTraining::RowsRead::Read)
                ++displayReads;
            QThread::msleep(2);
        }
    });
    UI::EventsListModelEx* events = race().eventsModel();
    int pageReads = 0;
    const bool allStored = serveUntil([&] {
        // The page reads the rows as its list does.
        const std::vector<UI::DisplayRow> rows = worker->rows();
        pageReads += rows.size() == size_t(UI::TrainingLightThread::RowCount) ? 1 : 0;
        return put.load() == ImpulseCount && events->count(false) >= ImpulseCount
               && UI::RawEventsListModel::countBufferedEvents() == 0;
    });
    done = true;
    EXPECT_TRUE(allStored) << "stored " << events->count(false) << " of " << ImpulseCount;
    serveUntil([&] { return handler.done() && display.done(); });
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.worker(), nullptr);
    EXPECT_GT(pageReads, 0);
    EXPECT_GT(displayReads.load(), 0);
    // Every impulse once, each of its own time, a kind kept to its buffer.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE idRace = ?"), {m_entity->idRace()}).toInt(),
              ImpulseCount);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Ticks) FROM Events WHERE idRace = ?"),
                     {m_entity->idRace()})
                  .toInt(),
              ImpulseCount);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE idRace = ? AND (Flag & 7) = 4"),
                     {m_entity->idRace()})
                  .toInt(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE idRace = ? AND LogicalChannel = 65535"),
                     {m_entity->idRace()})
                  .toInt());
}

} // namespace
} // namespace Kx::Qiv3::Test

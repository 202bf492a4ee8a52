// The training workers on their own threads while the screen works their
// rows: the operator drags rows (move, on the user-interface thread), the
// screen asks which rows may be dragged from another thread, and the
// scheduler's task thread runs the running-time display, all while the
// event handler's thread puts 1,000 impulses (fewer in a sanitizer build).
// Every impulse must end in the race file once, never counted twice, and
// the workers must stop cleanly. Run under both sanitizer builds.
#include "trainingcommandfixture.h"

#include "../events/eventsfixture.h"

#include "core/datetime.h"
#include "events/eventslistmodelex.h"
#include "prgs/training/prgtraining.h"

#include <QThread>

#include <atomic>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgTraining;
using UI::TrainingWorker;

#ifdef QIV_TEST_UNDER_SANITIZER
constexpr int ImpulseCount = 300;
#else
constexpr int ImpulseCount = 1000;
#endif
// The impulses lie on their own ticks, off the clock's steps.
constexpr qint64 ImpulseOffset = 7;
constexpr qint64 ImpulseStep = 500;

class TrainingRowsStressTest : public TrainingCommandTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(TrainingRowsStressTest, DragsChecksAndTheDisplayWhileTheWorkerTimesLoseNoImpulse)
{
    const bool vintage = QLatin1String(GetParam()).startsWith(QLatin1String("VT"));
    PrgTraining& prg = openTraining(QLatin1String(GetParam()));
    auto* cars = qobject_cast<UI::PrgVintageCarsTraining*>(&prg);
    if (cars)
        cars->setTubesSequence({{0, 2}, {2, 4}});
    QObject page;
    prg.init(&page);
    prg.init(&page);
    TrainingWorker* running = prg.trainingWorker();
    ASSERT_NE(running, nullptr);
    ASSERT_TRUE(serveUntil([&] { return running->isRunning() && !running->isPaused(); }));
    const int rows = running->rowCount();

    std::atomic<bool> done{false};
    std::atomic<int> put{0};
    const qint64 first = UI::DateTime::getDateTime() - ImpulseCount * ImpulseStep;
    TestThread handler([&] {
        for (int index = 0; index < ImpulseCount; ++index) {
            const int step = index % 3;
            const int buffer = step == 0 ? TrainingWorker::StartBuffer
                               : step == 1 ? TrainingWorker::LapBuffer
                                           : TrainingWorker::StopBuffer;
            const qlonglong channel = vintage ? 2 * step : step == 0 ? 0 : step == 1 ? 1 : 65535;
            EventPtr event = rawEvent(0, channel, first + index * ImpulseStep + ImpulseOffset);
            UI::RawEventsListModel::putEvent(buffer, event);
            running->eventReceived();
            ++put;
            if (index % 10 == 0)
                QThread::usleep(700);
        }
    });
    TestThread display([&] {
        while (!done) {
            if (cars)
                cars->showRunningTimeVintageCarsTraining(0);
            else
                qobject_cast<UI::PrgTrainingLight*>(&prg)->showRunningTimeTrainingLight(0);
            QThread::msleep(2);
        }
    });
    std::atomic<int> movable{0};
    TestThread checks([&] {
        for (int index = 0; !done; ++index) {
            movable += prg.canMove(index % rows) ? 1 : 0;
            QThread::usleep(300);
        }
    });
    int moves = 0;
    const bool allTaken = serveUntil([&] {
        // The operator's drags, on the screen's thread.
        const int from = moves % rows;
        prg.move(from, (from + 1 + moves / rows) % rows);
        ++moves;
        return put.load() == ImpulseCount && UI::RawEventsListModel::countBufferedEvents() == 0;
    });
    done = true;
    EXPECT_TRUE(allTaken);
    serveUntil([&] { return handler.done() && display.done() && checks.done(); });
    prg.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(prg.worker(), nullptr);
    EXPECT_GT(moves, 0);
    EXPECT_GT(movable.load(), 0);
    // Every impulse in the race file, and none counting twice: a moved
    // arrival leaves its first record annulled.
    const QString impulses = QStringLiteral("FROM Events WHERE idRace = ? AND Ticks >= %1 AND (Ticks - %1) % %2 = %3")
                                 .arg(first)
                                 .arg(ImpulseStep)
                                 .arg(ImpulseOffset);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Ticks) ") + impulses, {m_entity->idRace()}).toInt(),
              ImpulseCount);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT Ticks ") + impulses
                         + QStringLiteral(" AND Flag & %1 = 0 GROUP BY Ticks HAVING COUNT(*) > 1)")
                               .arg(EventFlags::ANN_FLAG),
                     {m_entity->idRace()})
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(Training, TrainingRowsStressTest, ::testing::Values("TL_TR", "VT_TR"));

} // namespace
} // namespace Kx::Qiv3::Test

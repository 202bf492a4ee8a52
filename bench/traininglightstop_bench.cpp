// Cost per impulse of a training light arrival: one stop impulse taken by
// the worker from the stop buffer, matched to the row of the athlete on
// course, stored through the events model into the race file (committed,
// with the table's triggers), shown on its row (time, lap, speed and rank
// texts) and sent to the serial lines, the printer and the boards, as the
// worker does on its own thread. Each athlete's start is taken before its
// stop and is not timed. Next to it, the floor: a bare prepared INSERT of
// the same row into the same table of the same file and connection.
#include "benchimpulserace.h"

#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/traininglight/traininglightthread.h"

#include <QElapsedTimer>

#include <memory>

namespace {

using namespace Kx::Qiv3;

constexpr qlonglong LineCode = 2;

// The worker with its commands taken on the benchmark's thread.
class BenchWorker : public UI::TrainingLightThread
{
public:
    using TrainingLightThread::TrainingLightThread;
    void takeImpulse() { handleCommand(UI::MailboxCommand{NewEventCommand, QVariant(), QVariant()}); }
};

class TrainingRace : public BenchImpulseRace
{
public:
    TrainingRace() : BenchImpulseRace("traininglightstop_bench", QStringLiteral("TL_TR"))
    {
        UI::PrgTrainingLight* program = UI::programOf<UI::PrgTrainingLight>(race());
        if (!program)
            abortWith("the race has no training light program");
        auto worker = std::make_unique<BenchWorker>(program, nullptr);
        m_worker = worker.get();
        program->setTrainingLightThread(std::move(worker));
    }

    // One athlete started (not timed), then its stop impulse from its buffer
    // to the stored arrival, the row's texts and the outputs; the seconds of
    // the stop.
    double arrival()
    {
        putImpulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, LineCode);
        m_worker->takeImpulse();
        const int before = race().eventsModel()->count(false);
        putImpulse(UI::STOP_EVENTS_BUFFER, Qiv3Enum::QSTOP, LineCode);
        QElapsedTimer timer;
        timer.start();
        m_worker->takeImpulse();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (race().eventsModel()->count(false) != before + 1)
            abortWith("the stop impulse was not stored");
        return seconds;
    }

private:
    BenchWorker* m_worker = nullptr;
};

std::unique_ptr<TrainingRace> race;

void BM_StopImpulseToStoredArrivalAndOutputs(benchmark::State& state)
{
    compareTimedImpulsesWithFloor(
        state, "arrival_us", [] { return race->arrival(); }, [] { race->floorInsert(EventFlags::STOP_BIT_FLAG); });
}
BENCHMARK(BM_StopImpulseToStoredArrivalAndOutputs)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}

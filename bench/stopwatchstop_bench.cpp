// Cost per impulse of the simple stopwatch's stop line: one stop impulse
// taken by the worker from the stop buffer, numbered as the next lap,
// stored through the events model into the race file (committed, with the
// table's triggers) and reported to the boards, the serial lines, the
// printer and the results list, as the worker does on its own thread. Next
// to it, the floor: a bare prepared INSERT of the same row into the same
// table of the same file and connection.
#include "benchimpulserace.h"

#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "prgs/programof.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"

#include <memory>

namespace {

using namespace Kx::Qiv3;

constexpr qlonglong LineCode = 2;

// The worker with its commands taken on the benchmark's thread.
class BenchWorker : public UI::SimpleStopwatchThread
{
public:
    using SimpleStopwatchThread::SimpleStopwatchThread;
    void takeImpulse() { handleCommand(UI::MailboxCommand{NewEventCommand, QVariant(), QVariant()}); }
};

class StopwatchRace : public BenchImpulseRace
{
public:
    StopwatchRace() : BenchImpulseRace("stopwatchstop_bench", QStringLiteral("SS_AT"))
    {
        UI::PrgSimpleStopwatch* program = UI::programOf<UI::PrgSimpleStopwatch>(race());
        if (!program)
            abortWith("the race has no stopwatch");
        // Every stop impulse is the next lap.
        program->setCurrentLapToBeStop(0);
        program->setTimeLapBlocked(0);
        auto worker = std::make_unique<BenchWorker>(program, nullptr);
        m_worker = worker.get();
        program->setSimpleStopwatchThread(std::move(worker));
        putImpulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, LineCode);
        m_worker->takeImpulse();
        if (!program->getLastStartEvent())
            abortWith("the start was not taken");
    }

    // One stop impulse from its buffer to the stored lap and its outputs.
    void stopImpulse()
    {
        putImpulse(UI::STOP_EVENTS_BUFFER, Qiv3Enum::QSTOP, LineCode);
        const UI::SimpleStopwatchThread::EventPtr before = m_worker->lastAcquiredEvent();
        m_worker->takeImpulse();
        if (m_worker->lastAcquiredEvent() == before)
            abortWith("the stop impulse was not stored");
    }

private:
    BenchWorker* m_worker = nullptr;
};

std::unique_ptr<StopwatchRace> race;

void BM_StopImpulseToStoredLapAndOutputs(benchmark::State& state)
{
    compareImpulsesWithFloor(
        state, [] { race->stopImpulse(); }, [] { race->floorInsert(EventFlags::LAP_BIT_FLAG); });
}
BENCHMARK(BM_StopImpulseToStoredLapAndOutputs)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}

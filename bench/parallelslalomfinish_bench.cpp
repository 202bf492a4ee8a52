// Cost per impulse of a parallel slalom finish: one finish impulse taken by
// the worker from the stop buffer, stored through the events model into the
// race file (committed, with the table's triggers), its time result made,
// the track closed with its ranking row, board pages, shown time and STOP
// printout, and the event sent to the serial lines and printed, as the
// worker does on its own thread. Each heat's start is taken before its
// finish and is not timed. Next to it, the floor: a bare prepared INSERT of
// the same row into the same table of the same file and connection.
#include "benchimpulserace.h"

#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "prgs/parallelslalom/parallelslalomthread.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programof.h"

#include <QElapsedTimer>

#include <memory>

namespace {

using namespace Kx::Qiv3;

constexpr qlonglong LineCode = 2;

// The worker with its commands taken on the benchmark's thread.
class BenchWorker : public UI::ParallelSlalomThread
{
public:
    using ParallelSlalomThread::ParallelSlalomThread;
    void takeImpulse() { handleCommand(UI::MailboxCommand{NewEventCommand, QVariant(), QVariant()}); }
};

class SlalomRace : public BenchImpulseRace
{
public:
    SlalomRace() : BenchImpulseRace("parallelslalomfinish_bench", QStringLiteral("PS_AS"))
    {
        UI::PrgParallelSlalom* program = UI::programOf<UI::PrgParallelSlalom>(race());
        if (!program)
            abortWith("the race has no parallel slalom program");
        program->setStartMode(PSEnum::START_UNICO);
        auto worker = std::make_unique<BenchWorker>(program, nullptr);
        m_worker = worker.get();
        program->setParallelSlalomThread(std::move(worker));
        m_worker->setBibNumber(2, UI::ParallelSlalomThread::NoAthlete);
    }

    // A new athlete started alone on track 1 (not timed), then its finish
    // impulse from its buffer to the stored finish, the ranking row and the
    // outputs; the seconds of the finish.
    double finish()
    {
        m_worker->setStatus(PSEnum::RESET_STATE);
        m_worker->setBibNumber(1, uint(++m_bib));
        putImpulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, LineCode);
        m_worker->takeImpulse();
        const int before = race().eventsModel()->count(false);
        putImpulse(UI::STOP_EVENTS_BUFFER, Qiv3Enum::QSTOP, LineCode);
        QElapsedTimer timer;
        timer.start();
        m_worker->takeImpulse();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (race().eventsModel()->count(false) != before + 1)
            abortWith("the finish impulse was not stored");
        if (m_worker->status(1) != PSEnum::STOPPED_STATE)
            abortWith("the finish did not close the track");
        return seconds;
    }

private:
    BenchWorker* m_worker = nullptr;
    int m_bib = 0;
};

std::unique_ptr<SlalomRace> race;

void BM_FinishImpulseToStoredStopRankingAndOutputs(benchmark::State& state)
{
    compareTimedImpulsesWithFloor(
        state, "finish_us", [] { return race->finish(); }, [] { race->floorInsert(EventFlags::STOP_BIT_FLAG); });
}
BENCHMARK(BM_FinishImpulseToStoredStopRankingAndOutputs)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}

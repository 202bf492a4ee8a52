// Cost per impulse of the show jumping worker: one countdown impulse taken
// by a turn of the worker from the lap buffer, classified, handed to the
// status machine, which interrupts the running horse or resumes it (the
// pause stop or the resume mark stored through the events model into the
// race file, the run result computed) and reports it to the boards, the
// serial lines and the printer, as the worker does on its own thread. Next
// to it, the floor: a bare prepared INSERT of the same row into the same
// table of the same file and connection.
#include "benchimpulserace.h"

#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"

#include <memory>

namespace {

using namespace Kx::Qiv3;

// The lap key: a countdown impulse.
constexpr qlonglong LapKey = 6;
constexpr qlonglong StartLine = 1;

// The worker with its turns taken on the benchmark's thread.
class BenchWorker : public UI::ShowJumpingThread
{
public:
    using ShowJumpingThread::ShowJumpingThread;
    void takeImpulse()
    {
        beginTurn();
        handleCommand(UI::MailboxCommand{NewEventCommand, QVariant(), QVariant()});
    }
};

class ShowJumpingRace : public BenchImpulseRace
{
public:
    ShowJumpingRace() : BenchImpulseRace("showjumpingimpulse_bench", QStringLiteral("SJ_SJ"))
    {
        UI::PrgShowJumping* program = UI::programOf<UI::PrgShowJumping>(race());
        if (!program)
            abortWith("the race has no show jumping program");
        auto worker = std::make_unique<BenchWorker>(program, nullptr);
        m_worker = worker.get();
        program->setShowJumpingThread(std::move(worker));
        m_worker->setBibNumber(1);
        race().setCurrentRun(1);
        m_worker->setStatus(SJEnum::WAITING_NO_COUNTDOWN, false, true);
        putImpulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, StartLine);
        m_worker->takeImpulse();
        if (!m_worker->startEvent())
            abortWith("the start was not taken");
    }

    // One countdown impulse from its buffer to the stored pause stop (or
    // resume mark) and its outputs.
    void countdownImpulse()
    {
        putImpulse(UI::LAP_EVENTS_BUFFER, Qiv3Enum::QLAP1, LapKey);
        const SJEnum::Status before = m_worker->status();
        m_worker->takeImpulse();
        if (m_worker->status() == before)
            abortWith("the countdown impulse was not taken");
    }

private:
    BenchWorker* m_worker = nullptr;
};

std::unique_ptr<ShowJumpingRace> race;

void BM_CountdownImpulseThroughATurn(benchmark::State& state)
{
    compareImpulsesWithFloor(
        state, [] { race->countdownImpulse(); }, [] { race->floorInsert(EventFlags::AUX_BIT_FLAG); });
}
BENCHMARK(BM_CountdownImpulseThroughATurn)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}

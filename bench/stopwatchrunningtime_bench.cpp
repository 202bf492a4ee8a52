// Cost of one pass of the simple stopwatch's running-time refresh, which the
// scheduler runs every 100 ms while a timing runs: the worker's events copied
// under its data lock, the run and lap times computed and formatted and the
// page told. Next to it, the floor: formatting the same two time texts
// alone.
#include "benchimpulserace.h"

#include "core/datetime.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "prgs/programof.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"

#include <memory>

namespace {

using namespace Kx::Qiv3;

constexpr qlonglong LineCode = 2;
constexpr int PassesPerSample = 2000;
constexpr uint RunningLayout = 0x2063;

class BenchWorker : public UI::SimpleStopwatchThread
{
public:
    using SimpleStopwatchThread::SimpleStopwatchThread;
    void takeImpulse() { handleCommand(UI::MailboxCommand{NewEventCommand, QVariant(), QVariant()}); }
};

class RunningStopwatch : public BenchImpulseRace
{
public:
    RunningStopwatch() : BenchImpulseRace("stopwatchrunningtime_bench", QStringLiteral("SS_AT"))
    {
        m_program = UI::programOf<UI::PrgSimpleStopwatch>(race());
        if (!m_program)
            abortWith("the race has no stopwatch");
        m_program->setCurrentLapToBeStop(0);
        m_program->setTimeLapBlocked(0);
        auto worker = std::make_unique<BenchWorker>(m_program, nullptr);
        BenchWorker* taking = worker.get();
        m_program->setSimpleStopwatchThread(std::move(worker));
        putImpulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, LineCode);
        taking->takeImpulse();
        putImpulse(UI::STOP_EVENTS_BUFFER, Qiv3Enum::QSTOP, LineCode);
        taking->takeImpulse();
        if (!m_program->getLastStartEvent() || m_program->getLastAcquiredEvent() == m_program->getLastStartEvent())
            abortWith("the timing did not start with a lap");
        QObject::connect(m_program, &UI::PrgSimpleStopwatch::allTimesChanged,
                         [this](const QString& run, const QString&) { m_shown += run.size(); });
    }

    void pass()
    {
        const long before = m_shown;
        m_program->stopwatchRunningTimeCallback(0);
        if (m_shown == before)
            abortWith("the pass showed nothing");
    }

    // The two texts the pass shows, formatted alone.
    void formatOnly()
    {
        qint64 now = 0;
        UI::DateTime::getCurrentTicks(now);
        m_shown += UI::DateTime::displayTime(qlonglong(now % 360000000), RunningLayout).size();
        m_shown += UI::DateTime::displayTime(qlonglong(now % 3000000), RunningLayout).size();
    }

private:
    UI::PrgSimpleStopwatch* m_program = nullptr;
    long m_shown = 0;
};

std::unique_ptr<RunningStopwatch> race;

void BM_RunningTimePassNextToFormattingAlone(benchmark::State& state)
{
    compareBatches(
        state, benchRepetitions(7), PassesPerSample, "pass_us", "format_us", [] { race->pass(); },
        [] { race->formatOnly(); });
}
BENCHMARK(BM_RunningTimePassNextToFormattingAlone)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}

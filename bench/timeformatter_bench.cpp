// Cost of the time texts on the display refresh path: the formatter runs for
// every board line at every 100 ms refresh, and every net time is rounded.
// Each benchmark reports the heap allocations per call ("allocs").
#include "app/application.h"
#include "core/datetime.h"
#include "race/runningrace.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>

// Every heap allocation of the process, Qt's containers included (they call
// malloc directly), is counted here on its way to the C library.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {

std::atomic<long> allocations{0};

} // namespace

extern "C" void* malloc(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* p, std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}

namespace {

using Kx::Qiv3::UI::Application;
using Kx::Qiv3::UI::DateTime;
using Kx::Qiv3::UI::RunningRace;

class AllocationCount
{
public:
    explicit AllocationCount(benchmark::State& state) : m_state(state), m_start(allocations.load()) {}
    ~AllocationCount()
    {
        m_state.counters["allocs"] =
            benchmark::Counter(double(allocations.load() - m_start), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_state;
    long m_start;
};

// An application object with an open race, as on the device while timing.
void openRace(bool withRace)
{
    if (!Kx::Qiv3::UI::applicationInstance)
        Kx::Qiv3::UI::applicationInstance = QSharedPointer<Application>::create(qGuiApp, nullptr, QString(), nullptr);
    Kx::Qiv3::UI::applicationInstance->setRunningRace(withRace ? QSharedPointer<RunningRace>::create()
                                                               : QSharedPointer<RunningRace>());
}

void formatterLoop(benchmark::State& state, uint format, bool onlySeconds, bool withChangeBuffer, char prefix)
{
    openRace(true);
    char out[18];
    char shown[15] = {};
    qint64 ticks = 186172835;
    AllocationCount count(state);
    for (auto _ : state) {
        ticks += 500;
        benchmark::DoNotOptimize(DateTime::timeFormatter(ticks, out, int(sizeof out), format, onlySeconds, false,
                                                         prefix, false, withChangeBuffer ? shown : nullptr));
        benchmark::ClobberMemory();
    }
}

void BM_TimeFormatter_Running(benchmark::State& state)
{
    formatterLoop(state, Qiv3Enum::QFMT_RUNNING | 2, false, false, 0);
}
BENCHMARK(BM_TimeFormatter_Running);

void BM_TimeFormatter_RunningWithChangeReport(benchmark::State& state)
{
    formatterLoop(state, Qiv3Enum::QFMT_RUNNING | Qiv3Enum::QRIGHT_OVERWRITE | 2 | (3u << 8), false, true, 0);
}
BENCHMARK(BM_TimeFormatter_RunningWithChangeReport);

void BM_TimeFormatter_GapWithPrefix(benchmark::State& state)
{
    formatterLoop(state, Qiv3Enum::QFMT_GAP | 2, true, false, 'X');
}
BENCHMARK(BM_TimeFormatter_GapWithPrefix);

// The time-of-day form asks the open race for its program type.
void BM_TimeFormatter_Crono(benchmark::State& state)
{
    formatterLoop(state, Qiv3Enum::QFMT_CRONO | 2, false, false, 0);
}
BENCHMARK(BM_TimeFormatter_Crono);

void BM_TimeFormatter_Plain(benchmark::State& state)
{
    formatterLoop(state, 2, false, false, 0);
}
BENCHMARK(BM_TimeFormatter_Plain);

// The user-interface form: the same formatting plus the QString result.
void BM_DisplayTime(benchmark::State& state)
{
    openRace(true);
    qint64 ticks = 186172835;
    AllocationCount count(state);
    for (auto _ : state) {
        ticks += 500;
        benchmark::DoNotOptimize(DateTime::displayTime(ticks, Qiv3Enum::QFMT_RUNNING | 2));
    }
}
BENCHMARK(BM_DisplayTime);

void roundLoop(benchmark::State& state, bool withRace, bool roundingUp)
{
    openRace(withRace);
    if (withRace)
        Kx::Qiv3::UI::applicationInstance->runningRace()->setIsIaafRule(roundingUp);
    qint64 base = 617285;
    AllocationCount count(state);
    for (auto _ : state) {
        qint64 ticks = base++;
        DateTime::roundTime(ticks, 500, 250);
        benchmark::DoNotOptimize(ticks);
    }
}

void BM_RoundTime_OpenRace(benchmark::State& state)
{
    roundLoop(state, true, false);
}
BENCHMARK(BM_RoundTime_OpenRace);

void BM_RoundTime_OpenRaceRoundingUp(benchmark::State& state)
{
    roundLoop(state, true, true);
}
BENCHMARK(BM_RoundTime_OpenRaceRoundingUp);

void BM_RoundTime_NoRace(benchmark::State& state)
{
    roundLoop(state, false, false);
}
BENCHMARK(BM_RoundTime_NoRace);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Kx::Qiv3::UI::applicationInstance.reset();
    return 0;
}

// Cost of one ranking of a finished swimming heat of ten lanes: the lanes
// ordered under the memory lock, their ranks, positions and finish marks
// written, the rows made and handed to the real-time rankings model. Next
// to it, the floor: an in-memory sort of the heat's ten times.
#include "benchimpulserace.h"

#include "core/entities/event.h"
#include "core/swenum.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"
#include "race/runningrace.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

using namespace Kx::Qiv3;
using UI::LaneHeats;

constexpr int Calls = 500;
constexpr uint Lanes = 10;
constexpr uint Inhabited = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_PARTITA;
constexpr uint TotalLaps = 4;

// The constructor builds one finished heat, and both measured methods then work from the same ten
// times: rank() through the worker, sortTimes() on a plain array.
class SwimmingRankingRace : public BenchImpulseRace
{
public:
    SwimmingRankingRace() : BenchImpulseRace("swimmingranking_bench", QStringLiteral("SW_A1"))
    {
        UI::PrgSwimming* program = UI::programOf<UI::PrgSwimming>(race());
        if (!program)
            abortWith("the race has no swimming program");
        program->setSwimmingThread(std::make_unique<UI::SwimmingThread>());
        // Ownership went to the program with the unique_ptr, so this pointer is only borrowed and
        // is valid while the program keeps that worker.
        m_worker = program->swimmingThread();
        race().setCurrentRun(1);
        auto start = Entities::EntityPtr<Entities::Event>::create(QVariant(QStringLiteral("start")));
        start->setTicks(0);
        // Scatters the times so that lane order is not finishing order: lanes 0 to 3 get offsets
        // of 0, 828, 643 and 458 steps of 50 ticks, making lane 1's time 3041400. As 1013 is prime
        // and does not divide 7919, the ten times are all different and no tie arises.
        for (uint lane = 0; lane < Lanes; ++lane)
            m_times[lane] = 3000000 + qint64(lane * 7919 % 1013) * 50;
        m_worker->editHeat(1, [&](LaneHeats::SwimmingHeat& heat) {
            heat.flags = SWEnum::FLAG_RACE_STARTED;
            heat.startEvent = start;
            heat.totalLaps = TotalLaps;
            for (uint lane = 0; lane < Lanes; ++lane) {
                auto touch = Entities::EntityPtr<Entities::Event>::create(BenchDatabase::newKey());
                // The start is at tick 0, so this value is also the lane's elapsed time. The array
                // must be filled before this edit.
                touch->setTicks(m_times[lane]);
                heat.lanes[lane].flags = Inhabited;
                heat.lanes[lane].flags2 = Inhabited;
                heat.lanes[lane].bibNumber = 101 + lane;
                heat.lanes[lane].laps = {TotalLaps, TotalLaps - 1};
                heat.lanes[lane].touchEvent[0] = touch;
            }
        });
    }

    void rank()
    {
        const auto rows = m_worker->rankHeat(1, race().realTimeRankingModel(), false);
        if (rows.size() != int(Lanes))
            abortWith("the heat was not ranked whole");
    }

    void sortTimes()
    {
        // Sorts a copy, because sorting the member would leave every later call with input already
        // in order.
        std::array<qint64, Lanes> times = m_times;
        std::sort(times.begin(), times.end());
        // Uses the result so that the optimiser cannot drop the sort.
        benchmark::DoNotOptimize(times.front());
    }

private:
    UI::SwimmingThread* m_worker = nullptr;
    std::array<qint64, Lanes> m_times{};
};

// The benchmark's lambdas capture nothing and reach the race through this pointer, so it must be
// set before they run.
std::unique_ptr<SwimmingRankingRace> race;

void BM_RankAFinishedTenLaneHeat(benchmark::State& state)
{
    compareBatches(state, benchRepetitions(5), Calls, "rank_us", "sort_us", [] { race->rank(); },
                   [] { race->sortTimes(); });
}
// One framework iteration is enough, since the repetitions and the calls per batch are passed to
// compareBatches.
BENCHMARK(BM_RankAFinishedTenLaneHeat)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}

// Cost of classifying one lane impulse of a swimming race on the event
// handler's thread: its side, kind, lane and predicted lap, and whether its
// lane side takes it, read from a copy of the heat taken under the worker's
// memory lock. Next to it, the floor: reading one lane record under a bare
// mutex.
#include "benchimpulserace.h"

#include "core/entities/event.h"
#include "core/swenum.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"

#include <QMutex>
#include <QMutexLocker>

#include <array>
#include <memory>

namespace {

using namespace Kx::Qiv3;
using UI::LaneHeats;

constexpr int Calls = 2000;
// An hour into the heat: past every rearm time.
constexpr qint64 ImpulseTicks = 3600 * 50000;
constexpr uint Armed = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_ARMATA;

class SwimmingRace : public BenchImpulseRace
{
public:
    SwimmingRace() : BenchImpulseRace("swimmingclassify_bench", QStringLiteral("SW_A2"))
    {
        UI::PrgSwimming* program = UI::programOf<UI::PrgSwimming>(race());
        if (!program)
            abortWith("the race has no swimming program");
        program->setSwimmingThread(std::make_unique<UI::SwimmingThread>());
        m_worker = program->swimmingThread();
        // A heat under way, so that the impulse brings its lane side's
        // arming up to its own time as it does in a race.
        auto start = Entities::EntityPtr<Entities::Event>::create(QVariant(QStringLiteral("start")));
        start->setTicks(0);
        m_worker->editHeat(1, [&start](LaneHeats::SwimmingHeat& heat) {
            heat.startEvent = start;
            heat.totalLaps = 8;
            for (LaneHeats::Lane& lane : heat.lanes) {
                lane.flags = Armed;
                lane.flags2 = Armed;
            }
        });
        m_floorHeat = m_worker->swimmingHeat(1);
        m_impulse = Entities::EntityPtr<Entities::Event>::create(QVariant(QStringLiteral("impulse")));
    }

    // One touch of lane 3 on the far end, as the handler gets it.
    void classify()
    {
        m_impulse->setLogicalChannel(133);
        m_impulse->setFlag(0);
        m_impulse->setPhysicalChannel(1);
        m_impulse->setTicks(ImpulseTicks);
        if (m_worker->classifyEvent(1, m_impulse) != 1)
            abortWith("the armed lane did not take its touch");
    }

    // The floor: one lane record copied under a mutex of its own.
    void readLane()
    {
        QMutexLocker lock(&m_floorMutex);
        const LaneHeats::Lane lane = m_floorHeat.lanes[2];
        benchmark::DoNotOptimize(lane.flags2);
    }

private:
    UI::SwimmingThread* m_worker = nullptr;
    Entities::EntityPtr<Entities::Event> m_impulse;
    QMutex m_floorMutex;
    LaneHeats::SwimmingHeat m_floorHeat;
};

std::unique_ptr<SwimmingRace> race;

void BM_ClassifyOneLaneImpulse(benchmark::State& state)
{
    compareBatches(state, benchRepetitions(15), Calls, "classify_us", "lane_read_us", [] { race->classify(); },
                   [] { race->readLane(); });
}
BENCHMARK(BM_ClassifyOneLaneImpulse)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}

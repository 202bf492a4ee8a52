// Cost of one accepted touch of a swimming heat of ten lanes: the touch
// stored in the race file, counted on its lane, the heat ranked into the
// real-time rankings model, the boards and the lane line told. Next to it,
// the floor: a bare prepared INSERT of the event row into the same file and
// an in-memory sort of the ten lanes' times.
#include "benchimpulserace.h"

#include "core/entities/event.h"
#include "core/swenum.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingthread.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

using namespace Kx::Qiv3;
using UI::LaneHeats;

constexpr int Calls = 200;
constexpr uint Lanes = 10;
constexpr uint Inhabited = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_PARTITA;
// A touch is taken on the stop input's path: no wait for the rearm time.
constexpr int StopSource = 2;
constexpr qint64 TouchPad = 8;
constexpr qint64 TicksPerTouch = 2500;

class SwimmingTouchRace : public BenchImpulseRace
{
public:
    SwimmingTouchRace() : BenchImpulseRace("swimmingtouch_bench", QStringLiteral("SW_A1"))
    {
        UI::PrgSwimming* program = UI::programOf<UI::PrgSwimming>(race());
        if (!program)
            abortWith("the race has no swimming program");
        program->setSwimmingThread(std::make_unique<UI::SwimmingThread>());
        m_worker = program->swimmingThread();
        race().setCurrentRun(1);
        // A heat under way that never ends: every touch is a lap.
        auto start = Entities::EntityPtr<Entities::Event>::create(QVariant(QStringLiteral("start")));
        start->setTicks(0);
        m_worker->editHeat(1, [&start](LaneHeats::SwimmingHeat& heat) {
            heat.flags = SWEnum::FLAG_RACE_STARTED;
            heat.startEvent = start;
            heat.totalLaps = 1000000;
            for (uint lane = 0; lane < Lanes; ++lane) {
                heat.lanes[lane].flags = Inhabited;
                heat.lanes[lane].bibNumber = 101 + lane;
            }
        });
        for (uint lane = 0; lane < Lanes; ++lane)
            m_floorTimes[lane] = qint64(lane * 7919 % 1013) * 50;
    }

    // The next lane's touch, accepted and ranked.
    void touch()
    {
        const uint lane = m_touches % Lanes + 1;
        ++m_touches;
        auto event = Entities::EntityPtr<Entities::Event>::create(BenchDatabase::newKey());
        event->setTicks(qint64(m_touches) * TicksPerTouch);
        event->setPhysicalChannel(30 + lane);
        event->setLogicalChannel(1);
        event->setFlag(0);
        const uint before = m_worker->maxLaps(1, lane);
        m_worker->acceptTouch(1, event, lane, StopSource, TouchPad, 0);
        if (m_worker->maxLaps(1, lane) != before + 1)
            abortWith("the touch was not counted");
    }

    // The floor: the bare row and the ten times sorted.
    void insertAndSort()
    {
        floorInsert(Kx::Qiv3::EventFlags::LAP_BIT_FLAG);
        std::array<qint64, Lanes> times = m_floorTimes;
        times[m_touches % Lanes] += qint64(m_touches);
        ++m_touches;
        std::sort(times.begin(), times.end());
        benchmark::DoNotOptimize(times.front());
    }

private:
    UI::SwimmingThread* m_worker = nullptr;
    uint m_touches = 0;
    std::array<qint64, Lanes> m_floorTimes{};
};

std::unique_ptr<SwimmingTouchRace> race;

void BM_AcceptOneTouchOfATenLaneHeat(benchmark::State& state)
{
    compareBatches(state, benchRepetitions(5), Calls, "touch_us", "insert_and_sort_us", [] { race->touch(); },
                   [] { race->insertAndSort(); });
}
BENCHMARK(BM_AcceptOneTouchOfATenLaneHeat)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}

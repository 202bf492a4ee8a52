// Cost of one pass of the vintage cars training's running-time display,
// which the scheduler runs every 100 ms: sixty cars on course, each row's
// running time and running lap time computed from a copy of the rows taken
// under the worker's display mutex and the row mutex, and the page told.
// Next to it, the floor: formatting the same sixty pairs of texts alone.
#include "benchimpulserace.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "prgs/programof.h"
#include "prgs/training/prgtraining.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"
#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"

#include <memory>

namespace {

using namespace Kx::Qiv3;

constexpr int PassesPerSample = 200;
constexpr int Cars = UI::VintageCarsTrainingThread::RowCount;
constexpr qint64 TicksPerSecond = 50000;

class VintageCourse : public BenchImpulseRace
{
public:
    VintageCourse() : BenchImpulseRace("vintagerunningtime_bench", QStringLiteral("VT_TR"))
    {
        m_program = UI::programOf<UI::PrgVintageCarsTraining>(race());
        if (!m_program)
            abortWith("the race has no vintage cars training program");
        auto worker = std::make_unique<UI::VintageCarsTrainingThread>(m_program, nullptr);
        UI::VintageCarsTrainingThread* rows = worker.get();
        m_program->setVintageCarsTrainingThread(std::move(worker));
        qint64 now = 0;
        UI::DateTime::getCurrentTicks(now);
        // Every car started in the last hour, its latest tube some seconds
        // after its start.
        for (int row = 0; row < Cars; ++row) {
            UI::DisplayRow car;
            car.bibNumber = quint32(row + 1);
            car.run = 1;
            car.status = UI::TrainingRowBits::Running;
            car.startEvent = Entities::EntityPtr<Entities::Event>::create();
            car.startEvent->setTicks(now - (row + 1) * 60 * TicksPerSecond);
            car.startEvent->setLogicalChannel(Qiv3Enum::QSTART);
            car.lastPassage = Entities::EntityPtr<Entities::Event>::create();
            car.lastPassage->setTicks(*car.startEvent->Ticks() + 20 * TicksPerSecond);
            car.lastPassage->setLogicalChannel(2);
            rows->setRow(row, car);
            m_starts[row] = *car.startEvent->Ticks();
            m_laps[row] = *car.lastPassage->Ticks();
        }
        QObject::connect(m_program, &UI::PrgTraining::timeChanged,
                         [this](int, const QString& text) { m_shown += text.size(); });
        QObject::connect(m_program, &UI::PrgVintageCarsTraining::lapTimeChanged,
                         [this](int, const QString& text) { m_shown += text.size(); });
    }

    void pass()
    {
        const long before = m_shown;
        m_program->showRunningTimeVintageCarsTraining(0);
        if (m_shown == before)
            abortWith("the pass showed nothing");
    }

    // The sixty pairs of texts the pass shows, formatted alone.
    void formatOnly()
    {
        qint64 now = 0;
        UI::DateTime::getCurrentTicks(now);
        now -= UI::PrgTraining::DisplayLagTicks;
        for (int row = Cars - 1; row >= 0; --row) {
            m_shown += UI::DateTime::displayRunningTime(qlonglong(now - m_starts[row]),
                                                        UI::PrgTraining::RunningTimeFormat)
                           .size();
            m_shown += UI::DateTime::displayRunningTime(qlonglong(now - m_laps[row]),
                                                        UI::PrgTraining::RunningTimeFormat)
                           .size();
        }
    }

private:
    UI::PrgVintageCarsTraining* m_program = nullptr;
    qint64 m_starts[Cars] = {};
    qint64 m_laps[Cars] = {};
    long m_shown = 0;
};

std::unique_ptr<VintageCourse> race;

void BM_RunningTimePassOverSixtyCarsNextToFormattingAlone(benchmark::State& state)
{
    compareBatches(
        state, benchRepetitions(7), PassesPerSample, "pass_us", "format_us", [] { race->pass(); },
        [] { race->formatOnly(); });
}
BENCHMARK(BM_RunningTimePassOverSixtyCarsNextToFormattingAlone)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}

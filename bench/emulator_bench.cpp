// Cost of showing a running time on the pixel-board emulator: a board of
// nine by four modules (1152 x 128 LEDs, a picture of 5760 x 640 pixels).
//
// Project: a twelve-character time in a 32-row face is drawn on the bottom
// module row with the copy operation and the picture is published through
// the real path: the hook the application installs, over a real image
// provider, which keeps the picture it was handed. The two times alternate,
// so that every pass changes LEDs and publishes.
//
// Floor: one deep copy of that picture, the least a publication costs while
// the provider keeps the previous picture.
//
// The sides alternate; the counters give the medians and their ratio.
#include "benchsupport.h"
#include "app/imageprovider.h"
#include "core/qiv3enum.h"
#include "displayboard/emulatordisplayboardthread.h"
#include "displayboard/runningdisplayboard.h"
#include "race/runningrace.h"

#include <QImage>
#include <QString>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

using namespace Kx::Qiv3;
using Emulator = UI::EmulatorDisplayboardThread;

constexpr int ModuleRows = 4;
constexpr int ModuleColumns = 9;
constexpr int TextBoard = 13;
constexpr uint Font32 = 3;
// The time's place: the bottom module row, towards the right.
constexpr int TimeX = 700;
constexpr int TimeY = 96;

class EmulatorBoard
{
public:
    EmulatorBoard()
    {
        m_race.setEmulatorDisplayboardType(Qiv3Enum::EMULATOR_DISP_TYPE_GRAPHIC);
        m_race.setEmulatorDisplayboardRows(ModuleRows);
        m_race.setEmulatorDisplayboardColumns(ModuleColumns);
        m_board = std::make_unique<UI::RunningDisplayboard>(&m_race);
        Emulator::setImagePublisher([this](const QImage& image) {
            ++m_publications;
            m_provider.updateImage(image);
        });
        m_emulator = std::make_unique<Emulator>(m_board.get());
        if (m_emulator->image().size() != QSize(5760, 640))
            std::abort();
    }
    ~EmulatorBoard()
    {
        m_emulator.reset();
        Emulator::setImagePublisher(nullptr);
        m_board.reset();
    }

    void drawNextTime()
    {
        static const std::array<QString, 2> times{QStringLiteral("12:34:56.789"), QStringLiteral("12:35:07.890")};
        m_next = 1 - m_next;
        m_emulator->onDrawText(TextBoard, TimeX, TimeY, times[size_t(m_next)], 0, Font32, false);
    }

    // Every pass handed a new picture to the provider.
    void checkPublished(int passes) const
    {
        if (m_publications < passes)
            std::abort();
    }
    void resetPublications() { m_publications = 0; }

    QImage picture() const { return m_emulator->image(); }

private:
    UI::RunningRace m_race;
    std::unique_ptr<UI::RunningDisplayboard> m_board;
    UI::ImageProvider m_provider;
    std::unique_ptr<Emulator> m_emulator;
    int m_next = 0;
    int m_publications = 0;
};

std::unique_ptr<EmulatorBoard> emulatorBoard;

void BM_DrawAndPublishRunningTime(benchmark::State& state)
{
    const int repetitions = benchRepetitions(101);
    const QImage picture = emulatorBoard->picture();
    emulatorBoard->resetPublications();
    int passes = 0;
    compareAlternately(
        state, repetitions,
        [&] {
            ++passes;
            return timed([] { emulatorBoard->drawNextTime(); });
        },
        [&] {
            return timed([&] {
                const QImage copy = picture.copy();
                benchmark::DoNotOptimize(copy.constBits());
            });
        });
    emulatorBoard->checkPublished(passes);
    state.counters["picture_MB"] = double(picture.sizeInBytes()) / (1024 * 1024);
}
BENCHMARK(BM_DrawAndPublishRunningTime)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, emulatorBoard);
}

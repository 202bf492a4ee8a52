#pragma once

#include "app/raceoutputs.h"
#include "app/resources.h"
#include "prgs/timingprograms.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

// Runs the registered benchmarks under a Qt application with the program's
// resources, program classes and race outputs, on data made once before the
// first and freed after the last. What paints (fonts, PDF files) needs a
// QGuiApplication as the application.
template <typename Data, typename Application = QCoreApplication>
int runBenchmarks(int argc, char** argv, std::unique_ptr<Data>& data)
{
    Application app(argc, argv);
    Kx::Qiv3::UI::initResources();
    Kx::Qiv3::UI::registerTimingPrograms();
    Kx::Qiv3::UI::RaceOutputs::install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    data = std::make_unique<Data>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    data.reset();
    return 0;
}

// One measurement of one side of a comparison: its time and, where the side
// measures it, the growth of its peak resident memory.
struct BenchSample {
    double seconds = 0;
    double peakMegabytes = 0;
};

// The seconds a piece of work takes.
template <typename Work>
BenchSample timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e9, 0};
}

// How many times each side of a comparison runs: the environment's
// QIV_BENCH_REPETITIONS, else `fallback`.
inline int benchRepetitions(int fallback)
{
    const char* text = std::getenv("QIV_BENCH_REPETITIONS");
    const int repetitions = text ? std::atoi(text) : 0;
    return repetitions > 0 ? repetitions : fallback;
}

// Runs the project and its floor one after the other, `repetitions` times,
// so that a change in the machine's load falls on both sides alike, and
// reports the median of each side and their ratio as counters of the
// benchmark (times in milliseconds, memory in megabytes).
template <typename Project, typename Floor>
void compareAlternately(benchmark::State& state, int repetitions, Project project, Floor floor)
{
    std::vector<BenchSample> projectSamples;
    std::vector<BenchSample> floorSamples;
    for (auto _ : state) {
        for (int i = 0; i < repetitions; ++i) {
            projectSamples.push_back(project());
            floorSamples.push_back(floor());
        }
    }
    const auto median = [](std::vector<BenchSample> samples, double BenchSample::*field) {
        std::sort(samples.begin(), samples.end(),
                  [&](const BenchSample& a, const BenchSample& b) { return a.*field < b.*field; });
        const size_t middle = samples.size() / 2;
        return samples.size() % 2 ? samples[middle].*field
                                  : (samples[middle - 1].*field + samples[middle].*field) / 2;
    };
    const double projectSeconds = median(projectSamples, &BenchSample::seconds);
    const double floorSeconds = median(floorSamples, &BenchSample::seconds);
    state.counters["project_ms"] = projectSeconds * 1e3;
    state.counters["floor_ms"] = floorSeconds * 1e3;
    state.counters["ratio"] = projectSeconds / floorSeconds;
    const double projectPeak = median(projectSamples, &BenchSample::peakMegabytes);
    if (projectPeak > 0) {
        state.counters["project_peak_MB"] = projectPeak;
        state.counters["floor_peak_MB"] = median(floorSamples, &BenchSample::peakMegabytes);
    }
    state.counters["repetitions"] = repetitions;
}

// compareAlternately over batches: each sample times `batch` calls of one
// side, and the time of one call of each side is reported in microseconds
// under the names given.
template <typename Project, typename Floor>
void compareBatches(benchmark::State& state, int repetitions, int batch, const char* projectCallName,
                    const char* floorCallName, Project project, Floor floor)
{
    compareAlternately(
        state, repetitions,
        [&] {
            return timed([&] {
                for (int i = 0; i < batch; ++i)
                    project();
            });
        },
        [&] {
            return timed([&] {
                for (int i = 0; i < batch; ++i)
                    floor();
            });
        });
    state.counters[projectCallName] = state.counters["project_ms"] * 1e3 / batch;
    state.counters[floorCallName] = state.counters["floor_ms"] * 1e3 / batch;
}

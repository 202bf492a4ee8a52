#pragma once

#include "app/resources.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

// Runs the registered benchmarks under a Qt application with the program's
// resources, on data made once before the first and freed after the last.
template <typename Data>
int runBenchmarks(int argc, char** argv, std::unique_ptr<Data>& data)
{
    QCoreApplication app(argc, argv);
    Kx::Qiv3::UI::initResources();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    data = std::make_unique<Data>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    data.reset();
    return 0;
}

#pragma once
// The main of a benchmark program that draws: Qt's offscreen platform
// unless the caller chose another, a GUI application for the fonts, and the
// data built by `prepare` before anything is timed. A failure to build the
// data ends the program with its reason instead of an uncaught exception.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace kurvato::bench {

template <typename Prepare>
int RunBenchmarks(int argc, char** argv, Prepare prepare) noexcept
{
    try {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        QGuiApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        prepare();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
}

} // namespace kurvato::bench

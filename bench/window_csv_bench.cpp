// The data export of the 12-week window of three stations (six analog
// channels, one of them also as its accumulated flow, and three digital
// inputs a station, one-minute rows): the file written to disk as Ctrl+E
// and --export-csv write it, and the statistics window's figures. Both are
// to take well under a second.
#include "BenchMain.h"
#include "StationYears.h"
#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "graph/WindowCsv.h"
#include "graph/WindowStatistics.h"
#include "platform/QPainterCanvas.h"
#include "support/ScriptedPrompt.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace kurvato;

ViewerState& benchState()
{
    static ViewerState state = [] {
        ViewerState s = bench::makeState(false);
        for (int st = 1; st <= bench::kStations; ++st) {
            s.AnalogMean(st)[2] = true;
            s.AccFlowSelected(st)[1] = true;
        }
        // A drawing places the window's end, as the window's first does.
        s.CurrentStation = 1;
        TGrafU grafU;
        ScriptedPrompt prompt;
        QImage picture = makePicture(s.ScreenWidth, s.ScreenHeight);
        QPainter painter(&picture);
        QPainterCanvas canvas(painter);
        DrawGraph(s, PrepareDrawing(s, grafU), grafU, canvas, 1, 1, prompt);
        return s;
    }();
    return state;
}

void WriteTwelveWeeksCsv(benchmark::State& run)
{
    const ViewerState& state = benchState();
    const std::string path = (std::filesystem::temp_directory_path() / "kurvato_window_csv_bench.csv").string();
    for (auto _ : run) {
        const CsvWriteResult written = WriteWindowCsv(state, path);
        if (written.outcome != CsvWriteOutcome::Written) {
            run.SkipWithError(written.message.c_str());
            break;
        }
    }
    run.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(WriteTwelveWeeksCsv)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void TwelveWeeksStatistics(benchmark::State& run)
{
    const ViewerState& state = benchState();
    for (auto _ : run) {
        const std::vector<StationStatistics> statistics = WindowStatistics(state);
        benchmark::DoNotOptimize(statistics.data());
    }
}
BENCHMARK(TwelveWeeksStatistics)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return kurvato::bench::RunBenchmarks(argc, argv, [] { benchState(); });
}

// Following a growing station file: a year of one-minute rows (January to
// the middle of December, the last month in the logger's current file) is
// loaded, a row is appended to the current file, and the viewer takes it in
// (finds what changed, appends the row, moves the window along) and draws
// the graph on a screen-sized picture at the default span. The same with a
// change that makes the station be read again.

#include "BenchMain.h"
#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "installation/LiveData.h"
#include "platform/QPainterCanvas.h"
#include "support/ScriptedPrompt.h"
#include "writer/InstallationWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

using namespace kurvato;

constexpr int kYear = 2025;
const std::string kStationId = "ST1";
constexpr std::int64_t kEndSecond = std::int64_t(348) * 86400; // 15 December, 00:00

demo::AnalogRow valuesAt(double dateTime)
{
    demo::AnalogRow analog{};
    for (std::size_t j = 0; j < analog.size(); ++j)
        analog[j] = demo::AnalogValue::of(50.0 + 40.0 * std::sin(dateTime * double(j + 1) * 6.0), 2);
    return analog;
}

// The installation on disk, written once per run and removed at exit.
struct Installation {
    std::string root;
    std::string dataDir;
    std::string currentFile;
    std::string januaryFile;
    int nextRecordNo = 0;

    Installation()
    {
        std::string pattern = (fs::temp_directory_path() / "kurvato-live-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root = pattern + "/";
        dataDir = root + demo::dataFolderName(kYear) + "/";
        fs::create_directories(dataDir);
        demo::StationYearOptions options;
        options.year = kYear;
        options.endSecond = kEndSecond;
        options.lastMonthInCurrentFile = true;
        nextRecordNo =
            demo::writeStationYear(dataDir, kStationId, options, [](const demo::SampleTime& t, demo::Sample& s) {
                s.analog = valuesAt(t.dateTime);
                s.digital = t.hour >= 6 && t.hour < 18 ? 1 : 0;
            }).nextRecordNo;
        currentFile = dataDir + demo::currentFileName(kStationId, kYear);
        januaryFile = dataDir + demo::monthFileName(kStationId, kYear, 1);
    }
    ~Installation()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Installation& installation()
{
    static Installation data;
    return data;
}

// The viewer with the station loaded and drawn once, all six channels and
// one input chosen.
ViewerState loadedViewer(const Installation& data, TGrafU& grafU, Canvas& canvas, ScriptedPrompt& prompt)
{
    ViewerState s;
    s.ScreenWidth = 1920;
    s.ScreenHeight = 1080;
    s.RootDir = data.root;
    s.DataDir = data.dataDir;
    s.YearText = std::to_string(kYear);
    s.YearShort = s.YearText.substr(2);
    s.YearStart = *encodeDate(kYear, 1, 1);
    s.YearEnd = *encodeDate(kYear + 1, 1, 1);
    s.setStationList({"Station"});
    MSOpl& record = s.Stations(1);
    record.StationId = kStationId;
    record.StationName = "Station";
    s.StationButtons(1).Tag = 1;
    for (int j = 1; j <= 6; ++j) {
        s.AnalogSelected(1)[j] = true;
        record.AEnabled[j] = true;
        record.AOp[j] = ' ';
        record.AMax[j] = 100;
        record.AName[j] = "Kanal " + std::to_string(j);
        record.AUnit[j] = "l/s";
    }
    s.DigitalSelected(1)[1] = true;
    record.DEnabled[1] = true;
    record.DName[1] = "Pumpe";
    LoadStationData(s, 1, prompt, LiveReadOptions(NowNs()));
    DrawGraph(s, PrepareDrawing(s, grafU), grafU, canvas, 1, 1, prompt);
    return s;
}

// Appends the logger's next row, a minute after the one before.
void appendRow(Installation& data, std::int64_t& second)
{
    const std::int64_t day = second / 86400;
    const int minuteOfDay = int(second % 86400 / 60);
    const DateTime date = *encodeDate(kYear, 1, 1) + double(day);
    const CivilDate calendar = decodeDate(date);
    const std::string row = demo::formatRow(data.nextRecordNo++,
                                            {calendar.day, calendar.month, minuteOfDay / 60, minuteOfDay % 60, 0},
                                            valuesAt(date + minuteOfDay / 1440.0), 1);
    std::ofstream(data.currentFile, std::ios::binary | std::ios::app) << row << "\r\n";
    second += 60;
}

void run(benchmark::State& bench, bool readAgain)
{
    Installation& data = installation();
    TGrafU grafU;
    ScriptedPrompt prompt;
    QImage picture = makePicture(1920, 1080);
    QPainter painter(&picture);
    QPainterCanvas canvas(painter);
    ViewerState state = loadedViewer(data, grafU, canvas, prompt);
    static std::int64_t second = kEndSecond;
    const DateTime firstStart = state.ViewStart;
    for (auto _ : bench) {
        bench.PauseTiming();
        appendRow(data, second);
        if (readAgain) // an earlier file touched: the station is read again
            fs::last_write_time(data.januaryFile, fs::file_time_type::clock::now());
        bench.ResumeTiming();
        const RefreshResult r = RefreshStationData(state, prompt, LiveReadOptions(NowNs()));
        DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, 1, 1, prompt);
        benchmark::DoNotOptimize(r);
    }
    bench.counters["rows"] = double(state.StationData(1)->size());
    bench.counters["window_moved_h"] = (state.ViewStart - firstStart) * 24;
    if (!prompt.messages().empty())
        bench.SkipWithError(prompt.messages()[0].text.c_str());
}

void TakeInAppendedRowAndDraw(benchmark::State& bench) { run(bench, false); }
void ReadStationAgainAndDraw(benchmark::State& bench) { run(bench, true); }

BENCHMARK(TakeInAppendedRowAndDraw)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ReadStationAgainAndDraw)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return kurvato::bench::RunBenchmarks(argc, argv, [] { installation(); });
}

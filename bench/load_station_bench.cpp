// Loading one station-year of one-minute rows (twelve monthly files,
// 525,600 rows, about 40 MB) against reading the same files' bytes, and the
// memory the loaded rows hold relative to the files' size.

#include "installation/DataLoading.h"
#include "model/ViewerState.h"
#include "platform/TextFile.h"
#include "support/ScriptedPrompt.h"
#include "writer/InstallationWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Times loading a generated station-year into a fresh viewer, once with its months mapped and once
// read whole, with a plain read of the same files as the baseline. The benchmarks share one
// temporary folder, which the first of them to run writes through stationYear() before its timed
// loop starts. All report throughput over the same byte count, so their rates compare directly.
constexpr int kYear = 2025;
const std::string kStationId = "ST1";

// The data folder, written once per run and removed at exit.
struct StationYear {
    std::string root;
    std::string dataDir;
    std::vector<std::string> files;
    std::uint64_t bytes = 0;

    StationYear()
    {
        std::string pattern = (fs::temp_directory_path() / "kurvato-bench-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the pattern must be writable, and it holds the
        // real folder name afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root = pattern + "/";
        dataDir = root + "Data" + std::to_string(kYear) + "/";
        fs::create_directories(dataDir);
        std::array<kurvato::demo::ChannelGenerator, kurvato::demo::kAnalogChannels> channels;
        for (int j = 0; j < kurvato::demo::kAnalogChannels; ++j)
            channels[j] = [j](const kurvato::demo::SampleTime& t) {
                // Values stay between 10 and 90. Time counts in days, so channel 0 repeats after
                // about 1.05 days and channel 5 six times as fast.
                return 50.0 + 40.0 * std::sin(t.dateTime * (j + 1) * 6.0);
            };
        const auto digital = [](const kurvato::demo::SampleTime& t) {
            // Bit 0 is on from 06:00 to 17:59, bit 1 in the first 20 minutes of each hour: 06:10
            // gives 3, 18:30 gives 0.
            return std::uint8_t((t.hour >= 6 && t.hour < 18 ? 1 : 0) | (t.minute < 20 ? 2 : 0));
        };
        bytes = std::uint64_t(
            kurvato::demo::writeStationYear(dataDir, kStationId, kYear, 60, channels, digital, 2).bytes);
        for (const auto& entry : fs::directory_iterator(dataDir))
            files.push_back(entry.path().string());
        // Directory iteration has no defined order; sorting fixes the order of reading.
        std::sort(files.begin(), files.end());
    }
    ~StationYear()
    {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(root, ec);
    }
};

const StationYear& stationYear()
{
    // The library may call a benchmark function repeatedly to settle its iteration count; the
    // static keeps the files from being written again.
    static const StationYear data;
    return data;
}

// Months of an earlier year are mapped, as a batch run maps them; `readWhole`
// reads them all as the window and the current month do.
void loadStation(benchmark::State& state, bool readWhole)
{
    const StationYear& data = stationYear();
    std::size_t memory = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        kurvato::ViewerState viewer;
        viewer.DataDir = data.dataDir;
        viewer.YearText = std::to_string(kYear);
        viewer.YearShort = viewer.YearText.substr(2);
        viewer.setStationList({"Station"});
        viewer.Stations(1).StationId = kStationId;
        kurvato::ScriptedPrompt prompt;
        kurvato::DataReadOptions options;
        options.mapMonthsBefore = readWhole ? 0 : -1;
        // Qualified, because the benchmark below has the same name.
        kurvato::LoadStationData(viewer, 1, prompt, options);
        const kurvato::StationRows& loaded = *viewer.StationData(1);
        // Copied out now, since the rows go away with the viewer at the end of the iteration.
        memory = loaded.memoryBytes();
        rows = loaded.size();
        benchmark::DoNotOptimize(viewer.ViewStart);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.bytes));
    state.counters["rows"] = double(rows);
    state.counters["files_MB"] = double(data.bytes) / 1e6;
    // A value of 1.0 means the rows hold as much memory as the files have bytes.
    state.counters["memory_per_file_byte"] = double(memory) / double(data.bytes);
}

void LoadStationData(benchmark::State& state) { loadStation(state, false); }
void LoadStationDataReadWhole(benchmark::State& state) { loadStation(state, true); }

void ReadFileBytes(benchmark::State& state)
{
    const StationYear& data = stationYear();
    for (auto _ : state) {
        // New buffers each time, so allocating and freeing them counts towards the baseline.
        std::vector<std::vector<char>> contents(data.files.size());
        for (std::size_t i = 0; i < data.files.size(); ++i)
            kurvato::readFileBytes(data.files[i], contents[i]);
        benchmark::DoNotOptimize(contents.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.bytes));
}

BENCHMARK(LoadStationData)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStationDataReadWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFileBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

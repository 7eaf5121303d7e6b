// Loading one station-year of one-minute rows (twelve monthly files,
// 525,600 rows, about 40 MB) against reading the same files' bytes, and the
// memory the loaded rows hold relative to the files' size.

#include "installation/StationData.h"
#include "model/ViewerState.h"
#include "platform/DateTime.h"
#include "platform/ScriptedPrompt.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kYear = 2025;
const std::string kStationId = "ST1";

// Right-aligns `value` in `width` characters at `out`.
void putInt(char* out, int width, long value, char fill)
{
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    const int n = int(r.ptr - digits);
    std::fill(out, out + (width - n), fill);
    std::copy(digits, r.ptr, out + (width - n));
}

// A value in hundredths as "%7.2f" would write it, for non-negative values.
void putHundredths(char* out, long hundredths)
{
    putInt(out, 4, hundredths / 100, ' ');
    out[4] = '.';
    putInt(out + 5, 2, hundredths % 100, '0');
}

// One month of rows, one a minute: "  1 rrrr dd-mm HH:MM:SS" + six analog
// fields of 7 characters + a blank and eight digital inputs + CR LF.
std::string monthOfRows(int month, long& recordNo)
{
    constexpr int kRowBytes = 76;
    const int days = int(*kurvato::encodeDate(month == 12 ? kYear + 1 : kYear, month == 12 ? 1 : month + 1, 1)
                         - *kurvato::encodeDate(kYear, month, 1));
    std::string text(std::size_t(days) * 1440 * kRowBytes, ' ');
    char* p = text.data();
    for (int day = 1; day <= days; ++day) {
        for (int minute = 0; minute < 1440; ++minute, p += kRowBytes, ++recordNo) {
            putInt(p, 4, 1, ' ');
            putInt(p + 4, 4, recordNo % 10000, ' ');
            p[8] = ' ';
            putInt(p + 9, 2, day, '0');
            p[11] = '-';
            putInt(p + 12, 2, month, '0');
            p[14] = ' ';
            putInt(p + 15, 2, minute / 60, '0');
            p[17] = ':';
            putInt(p + 18, 2, minute % 60, '0');
            p[20] = ':';
            putInt(p + 21, 2, 0, '0');
            for (int j = 0; j < 6; ++j)
                putHundredths(p + 23 + 7 * j, (recordNo * (j + 3) + 500 * j) % 10000);
            p[65] = ' ';
            for (int k = 0; k < 8; ++k)
                p[66 + k] = ((recordNo >> (k + 4)) & 1) ? '1' : '0';
            p[74] = '\r';
            p[75] = '\n';
        }
    }
    return text;
}

// The data folder, written once per run and removed at exit.
struct StationYear {
    std::string root;
    std::string dataDir;
    std::vector<std::string> files;
    std::uint64_t bytes = 0;

    StationYear()
    {
        std::string pattern = (fs::temp_directory_path() / "kurvato-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root = pattern + "/";
        dataDir = root + "Data" + std::to_string(kYear) + "/";
        fs::create_directories(dataDir);
        long recordNo = 0;
        for (int month = 1; month <= 12; ++month) {
            const std::string text = monthOfRows(month, recordNo);
            std::string name = kStationId + "25";
            name += char('0' + month / 10);
            name += char('0' + month % 10);
            files.push_back(dataDir + name + "m.dat");
            std::ofstream(files.back(), std::ios::binary).write(text.data(), std::streamsize(text.size()));
            bytes += text.size();
        }
    }
    ~StationYear()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const StationYear& stationYear()
{
    static const StationYear data;
    return data;
}

void LoadStationData(benchmark::State& state)
{
    const StationYear& data = stationYear();
    std::size_t memory = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        kurvato::ViewerState viewer;
        viewer.DataDir = data.dataDir;
        viewer.YearText = std::to_string(kYear);
        viewer.YearShort = viewer.YearText.substr(2);
        viewer.StationList = {"Station"};
        viewer.sizeStationArrays(1);
        viewer.Stations[1].StationId = kStationId;
        kurvato::ScriptedPrompt prompt;
        kurvato::LoadStationData(viewer, 1, prompt);
        const kurvato::StationRows& loaded = *viewer.StationData[1];
        memory = loaded.memoryBytes();
        rows = loaded.size();
        benchmark::DoNotOptimize(viewer.ViewStart);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.bytes));
    state.counters["rows"] = double(rows);
    state.counters["files_MB"] = double(data.bytes) / 1e6;
    state.counters["memory_per_file_byte"] = double(memory) / double(data.bytes);
}

void ReadFileBytes(benchmark::State& state)
{
    const StationYear& data = stationYear();
    for (auto _ : state) {
        std::vector<std::vector<char>> contents(data.files.size());
        for (std::size_t i = 0; i < data.files.size(); ++i)
            kurvato::readFileBytes(data.files[i], contents[i]);
        benchmark::DoNotOptimize(contents.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.bytes));
}

BENCHMARK(LoadStationData)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFileBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

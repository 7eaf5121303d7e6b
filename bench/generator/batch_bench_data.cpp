// Writes the installation that batch_bench.sh times: three stations with a
// full year of one-minute rows, six analog channels and three digital inputs
// each, and the job bench.run drawing all of them over 12 weeks on a
// 1280 x 1024 picture.
#include "writer/InstallationWriter.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <numbers>

using namespace kurvato::demo;

namespace {

// Station s (1..3): its configuration, a year of rows and its job line.
RunStationLine writeBenchStation(const std::string& root, const std::string& dataFolder, int year, int s)
{
    const std::string id = "ST" + std::to_string(s);
    StationConfig cfg;
    cfg.id = id;
    cfg.latitude = "55.4000N";
    cfg.longitude = "10.2000E";
    std::array<ChannelGenerator, kAnalogChannels> channels;
    for (int c = 0; c < kAnalogChannels; ++c) {
        AnalogChannelConfig& a = cfg.analog[std::size_t(c)];
        a.inUse = true;
        a.name = "Flow " + std::to_string(c + 1);
        a.unit = "l/s";
        a.upperLimit = 100;
        a.lowerLimit = 0;
        // A daily wave, shifted per channel and station.
        channels[std::size_t(c)] = [c, s](const SampleTime& t) {
            return 50 + 40 * std::sin(t.dateTime * 2 * std::numbers::pi + c + s);
        };
    }
    for (int d = 0; d < 3; ++d) {
        cfg.digital[std::size_t(d)].inUse = true;
        cfg.digital[std::size_t(d)].name = "Pumpe " + std::to_string(d + 1);
    }
    writeStationCfg(root + "Station" + std::to_string(s) + ".cfg", cfg);
    // Pumps switching on and off by the hour, at different rates.
    const DigitalGenerator pumps = [](const SampleTime& t) {
        return std::uint8_t((t.hour % 2 == 0 ? 1 : 0) | (t.hour % 3 == 0 ? 2 : 0) | (t.hour % 5 == 0 ? 4 : 0));
    };
    writeStationYear(dataFolder, id, year, 60, channels, pumps);
    return {id, "A1,A2,A3,A4,A5,A6,D1,D2,D3,"};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: batch_bench_data FOLDER\n", stderr);
        return 2;
    }
    try {
        const std::string root = std::string(argv[1]) + "/";
        constexpr int year = 2013;
        const std::string dataFolder = root + dataFolderName(year);
        std::filesystem::create_directories(dataFolder);

        RunJob job{"BENCH", "out\\", "bench", "1280,1024", "12,0,100 ; 12 weeks", {}};
        for (int s = 1; s <= 3; ++s)
            job.stations.push_back(writeBenchStation(root, dataFolder, year, s));
        writeRunFile(root + "bench.run", job);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "batch_bench_data: %s\n", e.what());
        return 1;
    }
    return 0;
}

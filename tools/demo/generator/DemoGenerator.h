#pragma once
// Writes the demo installation: a measuring system of a Danish water utility
// ("Fjordby Vand A/S") with its system file, station configuration files,
// two years of data, map picture, information pages and batch jobs.
// The folder is both the working folder and the installation root.

#include <cstdint>
#include <string>
#include <vector>

namespace kurvato::demo {

inline constexpr const char* kDemoSystemName = "Fjordby";
// Marks a folder written by the generator; only such a folder is emptied.
inline constexpr const char* kDemoMarkerFile = ".kurvato-demo";

struct DemoReport {
    std::vector<std::string> stations; // configuration file base names, sorted
    std::vector<std::string> stationsWithoutData;
    std::vector<std::string> infoPages; // file names under MSinfo
    std::vector<std::string> jobs;      // job names (the .run files without extension)
    std::int64_t rows = 0;
    std::int64_t dataBytes = 0;
    int dataFiles = 0;
};

struct DemoStation;

// What writing one station's data files gave.
struct DemoStationData {
    std::int64_t rows = 0, bytes = 0;
    int files = 0;
};

// Writes one station's data files for both years into root + "Data2025/"
// and root + "Data2026/" (which must exist); `root` ends with "/". Used by
// generateDemo for every station, one thread per core; alone by tests.
DemoStationData writeDemoStationData(const std::string& root, const DemoStation& station);

// Creates `folder` when missing; empties it when it holds an earlier demo
// (the marker file). Refuses, with std::runtime_error, a path that is not a
// folder and a non-empty folder without the marker.
void prepareDemoFolder(const std::string& folder);

// Prepares the folder and writes the whole demo into it. Deterministic: the
// same bytes on every run. Throws std::runtime_error on failure. Needs a
// QGuiApplication (the map picture is drawn with QPainter).
DemoReport generateDemo(const std::string& folder);

} // namespace kurvato::demo

#pragma once
// Figures of each drawn curve over the rows of the window, from the values
// as drawn: the smallest and largest value with their times, the mean and
// the number of rows; for an accumulated flow the volume over the window,
// for a digital input the starts and the on-time its band counts.

#include "graph/WindowCurves.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kurvato {

struct CurveStatistics {
    WindowCurveKind kind = WindowCurveKind::Analog;
    std::string name; // "A1 (l/s)", "ACC FLOW A1 (m3)", "Pumpe"
    Colour colour = 0;
    std::size_t rows = 0; // rows of the window with a value
    // None without a row with a value; the first row of the smallest and of
    // the largest value gives the time.
    std::optional<long double> min;
    std::optional<long double> max;
    std::optional<DateTime> minTime;
    std::optional<DateTime> maxTime;
    std::optional<long double> mean;
    // An accumulated flow: the value drawn at the window's last row (none
    // when that row, or a row before it, cannot be read).
    std::optional<long double> volume;
    // A digital input, as its band counts them.
    int starts = 0;
    DateTime onTime = 0;
};

struct StationStatistics {
    std::string name;
    std::vector<CurveStatistics> curves;
};

// The statistics of the last drawing's window.
std::vector<StationStatistics> WindowStatistics(const ViewerState& state);

// The statistics as a table: the headings, and a curve's cells under them
// (empty where a figure does not apply to its kind, "-" where it has none).
inline constexpr std::size_t kStatisticsColumns = 10;
using StatisticsRow = std::array<std::string, kStatisticsColumns>;
const StatisticsRow& StatisticsHeadings();
StatisticsRow StatisticsCells(const CurveStatistics& curve);

} // namespace kurvato

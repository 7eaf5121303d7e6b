#pragma once
// The twelve time spans of the time axis, indexed 1..12 (entry 0 unused).
// Everything that depends on the span reads it here: the window's length,
// the labels, where a station's first window starts, the time-axis radio
// buttons (in table order).

#include "platform/DateTime.h"

#include <array>

namespace kurvato {

// Where the first window starts on rows that cover more than two days.
enum class FirstWindowAnchor {
    FirstRow,  // at the first row
    WholeHour, // the whole hour at or before the last row less firstWindowBackSeconds
    Midnight,  // the midnight at or before the last row less firstWindowBackSeconds
};

struct TimeSpan {
    const char* caption;
    int spanSeconds;
    int labelStepSeconds;
    bool dateLabels; // labels show day-month instead of hh:nn
    FirstWindowAnchor firstWindowAnchor;
    int firstWindowBackSeconds; // 0 for FirstRow
};

constexpr int kHourSeconds = 3600;

inline constexpr std::array<TimeSpan, 13> SpanTable = {{
    {"", 0, 0, false, FirstWindowAnchor::FirstRow, 0},
    {"10 min", 600, 60, false, FirstWindowAnchor::FirstRow, 0},
    {"30 min", 1800, 300, false, FirstWindowAnchor::FirstRow, 0},
    {"1 time", 3600, 600, false, FirstWindowAnchor::FirstRow, 0},
    {"2 timer", 7200, 900, false, FirstWindowAnchor::WholeHour, 4 * kHourSeconds},
    {"5 timer", 18000, 1800, false, FirstWindowAnchor::FirstRow, 0},
    {"10 timer", 36000, 3600, false, FirstWindowAnchor::WholeHour, 9 * kHourSeconds},
    {"1 døgn", 86400, 10800, false, FirstWindowAnchor::WholeHour, 23 * kHourSeconds},
    {"2 døgn", 172800, 21600, false, FirstWindowAnchor::WholeHour, 47 * kHourSeconds},
    {"1 uge", 604800, 86400, true, FirstWindowAnchor::Midnight, 6 * kSecondsPerDay},
    {"2 uger", 1209600, 86400, true, FirstWindowAnchor::Midnight, 13 * kSecondsPerDay},
    {"4 uger", 2419200, 172800, true, FirstWindowAnchor::Midnight, 27 * kSecondsPerDay},
    {"12 uger", 7257600, 604800, true, FirstWindowAnchor::Midnight, 83 * kSecondsPerDay},
}};

constexpr int kFirstSpanIndex = 1;
constexpr int kLastSpanIndex = 12;
constexpr int kDefaultSpanIndex = 8;

constexpr bool isValidSpanIndex(int i) { return i >= kFirstSpanIndex && i <= kLastSpanIndex; }

} // namespace kurvato

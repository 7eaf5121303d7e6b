#pragma once
// The twelve time spans of the time axis, indexed 1..12 (entry 0 unused).

#include <array>

namespace kurvato {

struct TimeSpan {
    const char* caption;
    int spanSeconds;
    int labelStepSeconds;
    bool dateLabels; // labels show day-month instead of hh:nn
};

inline constexpr std::array<TimeSpan, 13> SpanTable = {{
    {"", 0, 0, false},
    {"10 min", 600, 60, false},
    {"30 min", 1800, 300, false},
    {"1 time", 3600, 600, false},
    {"2 timer", 7200, 900, false},
    {"5 timer", 18000, 1800, false},
    {"10 timer", 36000, 3600, false},
    {"1 døgn", 86400, 10800, false},
    {"2 døgn", 172800, 21600, false},
    {"1 uge", 604800, 86400, true},
    {"2 uger", 1209600, 86400, true},
    {"4 uger", 2419200, 172800, true},
    {"12 uger", 7257600, 604800, true},
}};

constexpr int kFirstSpanIndex = 1;
constexpr int kLastSpanIndex = 12;
constexpr int kDefaultSpanIndex = 8;

constexpr bool isValidSpanIndex(int i) { return i >= kFirstSpanIndex && i <= kLastSpanIndex; }

} // namespace kurvato

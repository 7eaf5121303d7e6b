#pragma once
// Small installations for job-file and batch tests: station configuration
// files and data rows in the fixed columns the viewer reads.

#include <array>
#include <string>
#include <string_view>

namespace kurvato::test {

// A configuration file: identifier, position, six analog channels "Kanal n"
// (unit "m3/h", limits 0..100, no adjustment) and eight inputs "Pumpe n".
std::string stationCfg(std::string_view id);

// One data row: record number, day-month, time, six analog values and the
// eight digital characters (input 1 last).
std::string dataRow(int record, int day, int month, int hour, int minute, const std::array<int, 6>& values,
                    std::string_view digital = "00000000");

// `count` rows one minute apart from the given start in `year`, numbered
// from 1, all with the same values; each row ends with a newline.
std::string minuteRows(int year, int month, int day, int hour, int count, const std::array<int, 6>& values,
                       std::string_view digital = "00000000");

} // namespace kurvato::test

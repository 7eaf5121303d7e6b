#pragma once
// Small installations and data rows for the installation tests.

#include "platform/LineBuffer.h"
#include "support/DataRow.h"
#include "support/TempFolder.h"

#include <functional>
#include <string>
#include <vector>

namespace kurvato::test {

// The analog text of a row when a test cares only about its time.
inline const std::string kPlainAnalog = "    1.0    2.0";

// One data row: record number in columns 5-8, "dd-mm HH:mm:ss" in 10-23,
// the analog text as it is, and a blank and the digital field.
inline std::string dataRow(int recordNo, int day, int month, int hour, int minute, int second,
                           const std::string& analog = kPlainAnalog, const std::string& digital = "00000001")
{
    return writtenRow(recordNo, {day, month, hour, minute, second}, analog, digital);
}

inline std::string joinLines(const std::vector<std::string>& lines, const char* end = "\r\n")
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

// Rows every ten minutes through days `firstDay` to `lastDay` of `month`,
// numbered from 1; `analog(recordNo)` gives each row's analog text
// (kPlainAnalog when empty).
inline std::string tenMinuteRows(int firstDay, int lastDay, int month,
                                 const std::function<std::string(int)>& analog = {},
                                 const std::string& digital = "00000001")
{
    std::vector<std::string> rows;
    int record = 0;
    for (int day = firstDay; day <= lastDay; ++day)
        for (int minute = 0; minute < 24 * 60; minute += 10) {
            ++record;
            rows.push_back(dataRow(record, day, month, minute / 60, minute % 60, 0,
                                   analog ? analog(record) : kPlainAnalog, digital));
        }
    return joinLines(rows);
}

// The lines of a row list, to compare as a whole.
inline std::vector<std::string> linesOf(const LineBuffer& rows)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.emplace_back(rows[i]);
    return out;
}

// A configuration file for station `id` with analog channel 1 in use.
inline std::string cfgFile(const std::string& id, const std::string& max = "100", const std::string& min = "0")
{
    std::vector<std::string> lines(41, ";");
    lines[0] = id;
    lines[1] = "55.4012N";
    lines[2] = "12.1530E";
    lines[3] = "Flow";
    lines[4] = "l/s";
    lines[5] = max;
    lines[6] = min;
    lines[7] = "0";
    return joinLines(lines);
}

} // namespace kurvato::test

/*
 * Composes configuration files and data rows as plain strings. minuteRows works out the date and
 * time of each row and passes them to dataRow, which leaves the column layout to writtenRow.
 */
#include "support/BatchFixture.h"

#include "platform/DateTime.h"
#include "support/DataRow.h"

#include <stdexcept>

namespace kurvato::test {

std::string stationCfg(std::string_view id)
{
    std::string text = std::string(id) + "\n5.3000N\n10.2000W\n";
    for (int i = 1; i <= 6; ++i)
        text += "Kanal " + std::to_string(i) + "\nm3/h\n100\n0\n0\n";
    for (int n = 1; n <= 8; ++n)
        text += "Pumpe " + std::to_string(n) + "\n";
    return text;
}

std::string dataRow(int record, int day, int month, int hour, int minute, const std::array<int, 6>& values,
                    std::string_view digital)
{
    // Seconds are always 0 and the analog values get one decimal.
    return writtenRow(record, {day, month, hour, minute, 0}, analogRow(values, 1), digital);
}

std::string minuteRows(int year, int month, int day, int hour, int count, const std::array<int, 6>& values,
                       std::string_view digital)
{
    const auto start = encodeDate(year, month, day);
    // An impossible date such as 30 February throws before a row is made.
    if (!start)
        throw std::invalid_argument("no such date");
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int minutes = hour * 60 + i;
        // Minutes count from midnight of the start date: hour 23 with i = 60 gives 1440, so one
        // day on at 00:00.
        const int wholeDays = minutes / 1440;
        const CivilDate date = decodeDate(*start + wholeDays);
        text += dataRow(i + 1, date.day, date.month, (minutes / 60) % 24, minutes % 60, values, digital) + "\n";
    }
    return text;
}

} // namespace kurvato::test

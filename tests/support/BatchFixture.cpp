#include "support/BatchFixture.h"

#include "platform/DateTime.h"

#include <stdexcept>

namespace kurvato::test {

namespace {

std::string rightAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string twoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

std::string stationCfg(std::string_view id)
{
    std::string text = std::string(id) + "\n5.3000N\n10.2000W\n";
    for (int i = 1; i <= 6; ++i)
        text += "Kanal " + std::to_string(i) + "\nm3/h\n100\n0\n0\n";
    for (int n = 1; n <= 8; ++n)
        text += "Pumpe " + std::to_string(n) + "\n";
    return text;
}

std::string dataRow(int record, int day, int month, int hour, int minute,
                    const std::array<int, 6>& values, std::string_view digital)
{
    std::string row = "    " + rightAligned(std::to_string(record % 10000), 4) + " " + twoDigits(day) + "-"
        + twoDigits(month) + " " + twoDigits(hour) + ":" + twoDigits(minute) + ":00";
    for (int v : values)
        row += rightAligned(std::to_string(v) + ".0", 7);
    return row + " " + std::string(digital);
}

std::string minuteRows(int year, int month, int day, int hour, int count,
                       const std::array<int, 6>& values, std::string_view digital)
{
    const auto start = encodeDate(year, month, day);
    if (!start)
        throw std::invalid_argument("no such date");
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int minutes = hour * 60 + i;
        const CivilDate date = decodeDate(*start + minutes / 1440);
        text += dataRow(i + 1, date.day, date.month, (minutes / 60) % 24, minutes % 60, values, digital) + "\n";
    }
    return text;
}

} // namespace kurvato::test

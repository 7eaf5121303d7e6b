#pragma once
// Fast readers of the fixed columns of a data row for the curve painters.
// Each gives exactly what the general readers of DataRows give, and hands
// anything unusual to them (which also raise the conversion errors).

#include "installation/DataRows.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kurvato {

// Row times of one station; remembers the last "dd-mm" so that a run of
// rows of the same day checks and counts the date once.
class RowTimeReader {
public:
    explicit RowTimeReader(RowYear year) : year_(year) {}
    DateTime operator()(std::string_view row);

private:
    RowYear year_;
    char lastDate_[5] = {0, 0, 0, 0, 0};
    int lastDay_ = 0;
    bool haveDate_ = false;
};

// Columns 5-8 as an integer (throws ConversionError).
std::int64_t ReadRecordNo(std::string_view row);
// The same, without the error.
std::optional<std::int64_t> TryReadRecordNo(std::string_view row);
// Analog channel 1..6 (throws ConversionError).
long double ReadAnalogValue(std::string_view row, int channel);

// Analog channel 1..6 as a whole number of millionths, for a field in the
// usual form (blanks, an optional "-", digits with an optional "."); false
// for anything else. A field holds seven characters, so this is exact, and
// keys order the fields as their values do.
inline bool ReadAnalogKey(std::string_view row, int channel, std::int64_t& key)
{
    constexpr std::int64_t kMillionths[7] = {1'000'000, 100'000, 10'000, 1'000, 100, 10, 1};
    const std::size_t start = std::size_t(7 * channel + 16);
    if (channel < 1 || channel > 6 || row.size() < start + 7)
        return false;
    const char* c = row.data() + start;
    int i = 0;
    while (i < 7 && c[i] == ' ')
        ++i;
    const bool negative = i < 7 && c[i] == '-';
    i += negative;
    std::int64_t mantissa = 0;
    int digits = 0;
    int decimals = -1; // no "." yet
    for (; i < 7; ++i) {
        const unsigned d = unsigned(c[i] - '0');
        if (d <= 9) {
            mantissa = mantissa * 10 + d;
            ++digits;
            decimals += decimals >= 0;
        } else if (c[i] == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    key = (negative ? -mantissa : mantissa) * kMillionths[decimals < 0 ? 0 : decimals];
    return true;
}

} // namespace kurvato

#include "graph/RowFieldReaders.h"

#include "platform/TextFormats.h"

#include <array>
#include <cstring>

namespace kurvato {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
int twoDigits(std::string_view s, std::size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

// Exact powers of ten, built as the general number reader builds them, so
// that mantissa / 10^k rounds identically.
constexpr std::array<long double, 19> kPowersOfTen = [] {
    std::array<long double, 19> p{};
    long double v = 1.0L;
    for (auto& e : p) {
        e = v;
        v *= 10.0L;
    }
    return p;
}();

} // namespace

DateTime RowTimeReader::operator()(std::string_view row)
{
    if (row.size() < 23 || year_.year <= 0 || row[11] != '-' || row[14] != ' ' || row[17] != ':'
        || row[20] != ':')
        return RowTime(row, year_);
    for (const std::size_t i : {9u, 10u, 12u, 13u, 15u, 16u, 18u, 19u, 21u, 22u})
        if (!isDigit(row[i]))
            return RowTime(row, year_);
    if (!haveDate_ || std::memcmp(lastDate_, row.data() + 9, 5) != 0) {
        const int day = twoDigits(row, 9);
        const int month = twoDigits(row, 12);
        if (!isValidDate(year_.year, month, day))
            return RowTime(row, year_);
        std::memcpy(lastDate_, row.data() + 9, 5);
        lastDay_ = dayNumber(year_.year, month, day);
        haveDate_ = true;
    }
    const int hour = twoDigits(row, 15);
    const int minute = twoDigits(row, 18);
    const int second = twoDigits(row, 21);
    if (hour > 23 || minute > 59 || second > 59)
        return RowTime(row, year_);
    const long long ms = ((hour * 60LL + minute) * 60LL + second) * 1000LL;
    return DateTime(lastDay_) + DateTime(ms) / 86'400'000.0;
}

std::int64_t ReadRecordNo(std::string_view row)
{
    if (const auto r = TryReadRecordNo(row))
        return *r;
    return RowRecordNo(row);
}

std::optional<std::int64_t> TryReadRecordNo(std::string_view row)
{
    if (row.size() >= 8) {
        std::size_t i = 4;
        while (i < 8 && row[i] == ' ')
            ++i;
        if (i < 8) {
            std::int64_t v = 0;
            std::size_t j = i;
            for (; j < 8 && isDigit(row[j]); ++j)
                v = v * 10 + (row[j] - '0');
            if (j == 8)
                return v;
        }
    }
    // Anything unusual goes the general way.
    if (const auto v = parseInt32(row.size() > 4 ? row.substr(4, 4) : std::string_view()))
        return *v;
    return std::nullopt;
}

long double ReadAnalogValue(std::string_view row, int channel)
{
    if (channel >= 1 && channel <= 6) {
        const std::size_t start = std::size_t(7 * channel + 16);
        const std::size_t end = start + 7;
        if (row.size() >= end) {
            std::size_t i = start;
            while (i < end && row[i] == ' ')
                ++i;
            const bool negative = i < end && row[i] == '-';
            if (negative)
                ++i;
            std::uint64_t mantissa = 0;
            int digits = 0;
            int decimals = 0;
            for (; i < end && isDigit(row[i]); ++i, ++digits)
                mantissa = mantissa * 10 + std::uint64_t(row[i] - '0');
            if (i < end && row[i] == '.') {
                for (++i; i < end && isDigit(row[i]); ++i, ++digits, ++decimals)
                    mantissa = mantissa * 10 + std::uint64_t(row[i] - '0');
            }
            if (i == end && digits > 0) {
                const long double v = static_cast<long double>(mantissa) / kPowersOfTen[std::size_t(decimals)];
                return negative ? -v : v;
            }
        }
    }
    return RowAnalogValue(row, channel);
}

} // namespace kurvato

#pragma once
// Fast readers of the fixed columns of a data row for the curve painters.
// Each gives exactly what the general readers of DataRows give, and hands
// anything unusual to them (which also raise the conversion errors).

#include "installation/DataRows.h"
#include "platform/FastPaths.h"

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
    std::uint64_t lastDate_ = 0; // the characters "dd-mm"
    int lastDay_ = 0;
    bool haveDate_ = false;
};

// Columns 5-8 as an integer (throws ConversionError).
std::int64_t ReadRecordNo(std::string_view row);
// The same, without the error.
inline std::optional<std::int64_t> TryReadRecordNo(std::string_view row)
{
    // Blanks, then digits: the usual field.
    if (row.size() >= 8) {
        std::size_t i = 4;
        while (i < 8 && row[i] == ' ')
            ++i;
        std::int64_t v = 0;
        std::size_t j = i;
        for (; j < 8 && unsigned(row[j] - '0') <= 9; ++j)
            v = v * 10 + (row[j] - '0');
        if (j == 8 && i < 8)
            return v;
    }
    if (const auto v = TryRowRecordNo(row))
        return *v;
    return std::nullopt;
}
// Analog channel 1..6 (throws ConversionError).
long double ReadAnalogValue(std::string_view row, int channel);

// Millionths per unit of the last digit, by the number of decimals.
inline constexpr std::int64_t kMillionthsPerLastDigit[7] = {1'000'000, 100'000, 10'000, 1'000, 100, 10, 1};

// Analog channel 1..6 as a whole number of millionths, for a field in the
// usual form (blanks, an optional "-", digits with an optional "."); false
// for anything else. A field holds seven characters, so this is exact, and
// keys order the fields as their values do.
inline bool ReadAnalogKey(std::string_view row, int channel, std::int64_t& key)
{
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
    key = (negative ? -mantissa : mantissa) * kMillionthsPerLastDigit[decimals < 0 ? 0 : decimals];
    return true;
}

// The keys of one channel's fields, row after row. The fields of a channel
// mostly keep their form (blanks, sign and "." in the same places); a field
// in the form of the one before is checked and converted with a few
// operations on the word of its seven characters, any other goes through
// ReadAnalogKey and gives the form for the next.
class AnalogKeyReader {
public:
    explicit AnalogKeyReader(int channel) : channel_(channel) {}

    bool operator()(std::string_view row, std::int64_t& key)
    {
        const std::size_t start = std::size_t(7 * channel_ + 16);
        if (haveForm_ && row.size() >= start + 8) {
            // One load; the eighth byte is dropped.
            const std::uint64_t w = LoadWord(row.data() + start) & 0x00FFFFFFFFFFFFFFull;
            if (w == lastField_) { // the same characters as the field before
                key = lastKey_;
                return true;
            }
            const std::uint64_t t = w ^ 0x3030303030303030ull; // a digit's byte is its value
            if (((w ^ fixedBytes_) & fixedMask_) == 0 && (t & digitHigh_) == 0
                && (((t & 0x0F0F0F0F0F0F0F0Full) + 0x0606060606060606ull) & digitCarry_) == 0) {
                // The digits closed up over the "." and moved one byte up, so
                // that a leading zero makes eight; then pairs, fours, all.
                const std::uint64_t digits = t & digitBytes_;
                std::uint64_t v = (((digits & beforeDot_) << 8) | (digits & ~beforeDot_)) << 8;
                v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
                v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
                v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
                const auto mantissa = static_cast<std::int64_t>(v);
                key = (negative_ ? -mantissa : mantissa) * scale_;
                lastField_ = w;
                lastKey_ = key;
                return true;
            }
        }
        lastField_ = kNoField;
        if (!ReadAnalogKey(row, channel_, key))
            return false;
        learnForm(row.substr(start, 7));
        return true;
    }

private:
    void learnForm(std::string_view field);

    // Seven characters in the low bytes never fill the eighth.
    static constexpr std::uint64_t kNoField = ~std::uint64_t(0);

    int channel_;
    std::uint64_t lastField_ = kNoField;
    std::int64_t lastKey_ = 0;
    bool haveForm_ = false;
    bool negative_ = false;
    std::uint64_t fixedMask_ = 0;  // 0xFF in the bytes of blanks, "-" and "."
    std::uint64_t fixedBytes_ = 0; // those characters
    std::uint64_t digitHigh_ = 0;  // 0xF0 in the digits' bytes
    std::uint64_t digitCarry_ = 0; // 0x10 in the digits' bytes
    std::uint64_t digitBytes_ = 0; // 0xFF in the digits' bytes
    std::uint64_t beforeDot_ = 0;  // 0xFF in the bytes before the "." (none without one)
    std::int64_t scale_ = 1;        // millionths per unit of the last digit
};

} // namespace kurvato

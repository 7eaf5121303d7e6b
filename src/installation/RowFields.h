#pragma once
// The fixed columns of one data row, field by field: the general reader,
// and beside it the fast reader the curve painters use where one pays. A
// fast reader gives exactly what the general one gives and hands anything
// unusual to it; the reader tests and the data_rows fuzz target hold each
// pair to that. Columns are counted from 1:
//   5-8 record number, 10-14 "dd-mm", 15 blank, 16-23 "HH:mm:ss",
//   analog channel j (1..6) in the 7 characters from column 7j + 17,
//   digital input k (1..8) at column (length of row 0) + 1 - k.
// A field that cannot be read throws ConversionError, which ends the drawing
// in progress with its message.

#include "platform/DateTime.h"
#include "platform/FastPaths.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace kurvato {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The year a row's "dd-mm" belongs to, prepared once from YearShort.
struct RowYear {
    int year = 0; // four-digit year
    static RowYear fromYearShort(std::string_view yearShort);
};

// ---- Row time

// Date and time of a row in the given year.
DateTime RowTime(std::string_view row, const RowYear& year);
// The same, without the error.
std::optional<DateTime> TryRowTime(std::string_view row, const RowYear& year);

// Row times of one station, row after row, for the painters. The usual
// fields are checked as two words, and a run of rows of the same day checks
// and counts the date once.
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

// ---- Record number

// Columns 5-8 as an integer.
int RowRecordNo(std::string_view row);
// The same, without the error.
std::optional<int> TryRowRecordNo(std::string_view row);

// The painters' reader: blanks, then digits, read in place; anything else
// through TryRowRecordNo. Every row's number is read, and reading them with
// TryRowRecordNo alone made DrawGraphWithoutPainting 7 % slower (median
// CPU 32.3 ms against 30.1 ms, three alternating runs on a quiet machine).
inline std::optional<int> ReadRecordNo(std::string_view row)
{
    if (row.size() >= 8) {
        std::size_t i = 4;
        while (i < 8 && row[i] == ' ')
            ++i;
        int v = 0;
        std::size_t j = i;
        for (; j < 8 && unsigned(row[j] - '0') <= 9; ++j)
            v = v * 10 + (row[j] - '0');
        if (j == 8 && i < 8)
            return v;
    }
    return TryRowRecordNo(row);
}

// ---- Analog value

// Analog channel j (1..6) as a number.
long double RowAnalogValue(std::string_view row, int channel);

// Millionths per unit of the last digit, by the number of decimals.
inline constexpr std::int64_t kMillionthsPerLastDigit[7] = {1'000'000, 100'000, 10'000, 1'000, 100, 10, 1};

// Analog channel j (1..6) for a field in the usual form (blanks, an
// optional "-", digits with an optional "."): its sign and its size in
// whole millionths; false for anything else. A field holds seven
// characters, so this is exact.
inline bool ReadAnalogMillionths(std::string_view row, int channel, bool& negative, std::int64_t& millionths)
{
    const std::size_t start = std::size_t(7 * channel + 16);
    if (channel < 1 || channel > 6 || row.size() < start + 7)
        return false;
    const char* c = row.data() + start;
    int i = 0;
    while (i < 7 && c[i] == ' ')
        ++i;
    negative = i < 7 && c[i] == '-';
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
    millionths = mantissa * kMillionthsPerLastDigit[decimals < 0 ? 0 : decimals];
    return true;
}

// The value's key: the signed millionths of a field in the usual form;
// false for anything else. Keys order the fields as their values do, and
// key / 1e6 is the value exactly as the general reader gives it (both are
// the one rounding of the same fraction).
inline bool ReadAnalogKey(std::string_view row, int channel, std::int64_t& key)
{
    bool negative = false;
    std::int64_t millionths = 0;
    if (!ReadAnalogMillionths(row, channel, negative, millionths))
        return false;
    key = negative ? -millionths : millionths;
    return true;
}

// The painters' value reader: the usual form through its millionths (the
// sign kept for "-0"), anything else through the general reader, which
// also raises the error.
inline long double ReadAnalogValue(std::string_view row, int channel)
{
    bool negative = false;
    std::int64_t millionths = 0;
    if (!ReadAnalogMillionths(row, channel, negative, millionths))
        return RowAnalogValue(row, channel);
    const long double v = static_cast<long double>(millionths) / 1e6L;
    return negative ? -v : v;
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
    std::int64_t scale_ = 1;       // millionths per unit of the last digit
};

// ---- Digital inputs

// Where the digital field of a station's rows lies, from row 0; invalid when
// the last eight characters of row 0 are not all "0" or "1".
struct DigitalField {
    bool valid = false;
    std::size_t row0Length = 0;
    static DigitalField fromRow0(std::string_view row0);
    // Input k (1..8) is on in `row`: the character at column row0Length+1-k
    // is "1". A row too short to hold it is off.
    bool isOn(std::string_view row, int input) const;
    // All eight at once for the painters: bit k - 1 for input k; none when
    // the field is invalid.
    std::uint8_t inputs(std::string_view row) const
    {
        if (!valid)
            return 0;
        if (row0Length > row.size()) {
            std::uint8_t on = 0;
            for (int k = 1; k <= 8; ++k)
                on |= std::uint8_t(isOn(row, k) << (k - 1));
            return on;
        }
        // The eight characters as one word; a "1" marks its byte, and the
        // marks, last character first, make the bits.
        const std::uint64_t t = LoadWord(row.data() + row0Length - 8) ^ 0x3131313131313131ull;
        const std::uint64_t ones = ~(((t & 0x7F7F7F7F7F7F7F7Full) + 0x7F7F7F7F7F7F7F7Full) | t) & 0x8080808080808080ull;
        return std::uint8_t(((ones >> 7) * 0x8040201008040201ull) >> 56);
    }
};

} // namespace kurvato

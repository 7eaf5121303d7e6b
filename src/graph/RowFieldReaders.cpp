/*
 * Decodes times, record numbers and analog values straight from their columns when the characters
 * have the usual shape. The shape is checked first, and a field that does not fit goes to the
 * general reader, whose result or error then stands. RowTimeReader and AnalogKeyReader also carry
 * state from row to row: the last valid date, and the form of the last field, which learnForm
 * records.
 */
#include "graph/RowFieldReaders.h"

#include <array>

namespace kurvato {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
    // "dd-mm hh" and "hh:mm:ss" (columns 10-17 and 16-23) as two words: six
    // digits and two separators each, checked all at once.
    constexpr std::uint64_t kDigitHigh = 0xF0F000F0F000F0F0ull;  // digits in bytes 0, 1, 3, 4, 6, 7
    // Adding 6 to a low half-byte carries into bit 4 only above 9: 9 gives 0x0F, while ":" (0x3A)
    // leaves 10 and gives 0x10. The high half-byte test alone would let ":" pass as a digit.
    constexpr std::uint64_t kDigitCarry = 0x1010001010001010ull;
    constexpr std::uint64_t kSeparators = 0x0000FF0000FF0000ull; // bytes 2 and 5
    const auto usual = [](std::uint64_t w, std::uint64_t separators) {
        const std::uint64_t t = w ^ 0x3030303030303030ull;
        return ((w ^ separators) & kSeparators) == 0 && (t & kDigitHigh) == 0
               && (((t & 0x0F0F0F0F0F0F0F0Full) + 0x0606060606060606ull) & kDigitCarry) == 0;
    };
    if (row.size() < 23 || year_.year <= 0)
        return RowTime(row, year_);
    std::uint64_t date = LoadWord(row.data() + 9);
    const std::uint64_t time = LoadWord(row.data() + 15);
    if (!usual(date, 0x00002000002D0000ull) || !usual(time, 0x00003A00003A0000ull))
        return RowTime(row, year_);
    const auto number = [](std::uint64_t w, int byte) {
        return int((w >> (8 * byte)) & 0x0F) * 10 + int((w >> (8 * byte + 8)) & 0x0F);
    };
    // The hour is cut off, or the remembered date would miss at each change of hour.
    date &= 0xFFFFFFFFFFull; // "dd-mm"
    if (!haveDate_ || date != lastDate_) {
        const int day = number(date, 0);
        const int month = number(date, 3);
        if (!isValidDate(year_.year, month, day))
            return RowTime(row, year_);
        // Remembered only once the date has proved valid, so a bad date is checked again on each
        // row that has it.
        lastDate_ = date;
        lastDay_ = dayNumber(year_.year, month, day);
        haveDate_ = true;
    }
    const int hour = number(time, 0);
    const int minute = number(time, 3);
    const int second = number(time, 6);
    if (hour > 23 || minute > 59 || second > 59)
        return RowTime(row, year_);
    // Whole milliseconds, divided once: 12:00:00 is 43,200,000 ms and gives 0.5 of a day.
    const long long ms = ((hour * 60LL + minute) * 60LL + second) * 1000LL;
    return DateTime(lastDay_) + DateTime(ms) / 86'400'000.0;
}

std::int64_t ReadRecordNo(std::string_view row)
{
    if (const auto r = TryReadRecordNo(row))
        return *r;
    // Reached when no number could be read; the call is made for the error it raises.
    return RowRecordNo(row);
}

long double ReadAnalogValue(std::string_view row, int channel)
{
    if (channel >= 1 && channel <= 6) {
        // Zero-based: channel 1 starts at 23, channel 6 at 58 and ends before 65.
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
            // The field has to be used up to its last character and hold a digit, so a trailing
            // blank or a lone "-" goes to the general reader. "  -12.5" gives mantissa 125 with 1
            // decimal, hence -12.5.
            if (i == end && digits > 0) {
                const long double v = static_cast<long double>(mantissa) / kPowersOfTen[std::size_t(decimals)];
                return negative ? -v : v;
            }
        }
    }
    return RowAnalogValue(row, channel);
}

void AnalogKeyReader::learnForm(std::string_view field)
{
    // The field reads the usual way: blanks, an optional "-", digits and at
    // most one ".".
    fixedMask_ = fixedBytes_ = digitHigh_ = digitCarry_ = digitBytes_ = beforeDot_ = 0;
    negative_ = false;
    int decimals = 0;
    bool dot = false;
    // Runs from the last character back, so the digits met before the "." are the decimals. For "
    // -12.5" that is 1, and the scale becomes 100,000.
    for (int i = 6; i >= 0; --i) {
        const char c = field[std::size_t(i)];
        const int shift = 8 * i;
        if (c >= '0' && c <= '9') {
            digitHigh_ |= 0xF0ull << shift;
            digitCarry_ |= 0x10ull << shift;
            digitBytes_ |= 0xFFull << shift;
            if (!dot)
                ++decimals;
        } else {
            // The next field has to repeat these characters in the same places to take the fast
            // way.
            fixedMask_ |= 0xFFull << shift;
            fixedBytes_ |= std::uint64_t(static_cast<unsigned char>(c)) << shift;
            negative_ = negative_ || c == '-';
            if (c == '.') {
                dot = true;
                // Marks the bytes left of the "."; the reader moves their digits up by one byte to
                // close the gap.
                beforeDot_ = (std::uint64_t(1) << shift) - 1;
            }
        }
    }
    // Without a "." every digit was counted as a decimal, though the field is a whole number.
    if (!dot)
        decimals = 0;
    scale_ = kMillionthsPerLastDigit[decimals];
    haveForm_ = true;
}

} // namespace kurvato

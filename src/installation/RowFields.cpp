#include "installation/RowFields.h"

#include "platform/DateTime.h"
#include "platform/TextFormats.h"

#include <string>

namespace kurvato {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
int twoDigits(std::string_view s, std::size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

std::string_view columns(std::string_view row, std::size_t firstColumn, std::size_t count)
{
    const std::size_t start = firstColumn - 1;
    if (start >= row.size())
        return {};
    return row.substr(start, count);
}

// A field as the message shows it: the message is handed on as a C string,
// which a NUL byte would end before the explanation, and other control
// characters garble it.
std::string shown(std::string_view field)
{
    std::string text(field);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

[[noreturn]] void failDateTime(std::string_view row, int year)
{
    std::string text(columns(row, 10, 5));
    text += '-';
    text += std::to_string(year % 100 / 10) + std::to_string(year % 10);
    text += columns(row, 15, 9);
    throw ConversionError("'" + shown(text) + "' er ikke en gyldig dato og tid");
}

} // namespace

RowYear RowYear::fromYearShort(std::string_view yearShort)
{
    RowYear y;
    if (yearShort.size() == 2 && digit(yearShort[0]) && digit(yearShort[1]))
        y.year = expandTwoDigitYear(twoDigits(yearShort, 0));
    return y;
}

std::optional<DateTime> TryRowTime(std::string_view row, const RowYear& year)
{
    // The general date-time reading, which also allows one-digit fields and
    // extra blanks.
    if (year.year <= 0)
        return std::nullopt;
    std::string text(columns(row, 10, 5));
    text += '-';
    text += std::to_string(year.year);
    text += columns(row, 15, 9);
    return parseDateTime(text);
}

DateTime RowTime(std::string_view row, const RowYear& year)
{
    if (const auto t = TryRowTime(row, year))
        return *t;
    failDateTime(row, year.year);
}

// Every row's time is read for the painters: with the general reader
// DrawGraphWithoutPainting took 52 to 81 ms (median CPU) instead of 33 ms.
DateTime RowTimeReader::operator()(std::string_view row)
{
    // "dd-mm hh" and "hh:mm:ss" (columns 10-17 and 16-23) as two words: six
    // digits and two separators each, checked all at once.
    constexpr std::uint64_t kDigitHigh = 0xF0F000F0F000F0F0ull; // digits in bytes 0, 1, 3, 4, 6, 7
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
    date &= 0xFFFFFFFFFFull; // "dd-mm"
    if (!haveDate_ || date != lastDate_) {
        const int day = number(date, 0);
        const int month = number(date, 3);
        if (!isValidDate(year_.year, month, day))
            return RowTime(row, year_);
        lastDate_ = date;
        lastDay_ = dayNumber(year_.year, month, day);
        haveDate_ = true;
    }
    const int hour = number(time, 0);
    const int minute = number(time, 3);
    const int second = number(time, 6);
    if (hour > 23 || minute > 59 || second > 59)
        return RowTime(row, year_);
    // As the general reading counts it: the day, then the time of day.
    const long long ms = ((hour * 60LL + minute) * 60LL + second) * 1000LL;
    return DateTime(lastDay_) + DateTime(ms) / double(kMillisecondsPerDay);
}

std::optional<int> TryRowRecordNo(std::string_view row) { return parseInt32(columns(row, 5, 4)); }

int RowRecordNo(std::string_view row)
{
    if (const auto v = TryRowRecordNo(row))
        return *v;
    const std::string_view field = columns(row, 5, 4);
    throw ConversionError("'" + shown(field) + "' er ikke et gyldigt heltal");
}

long double RowAnalogValue(std::string_view row, int channel)
{
    if (channel < 1 || channel > 6)
        throw ConversionError("Analog kanal " + std::to_string(channel) + " findes ikke");
    const std::string_view field = columns(row, std::size_t(7 * channel + 17), 7);
    if (const auto v = parseNumber(field))
        return *v;
    throw ConversionError("'" + shown(field) + "' er ikke et gyldigt tal");
}

// Remembering the form pays: with ReadAnalogKey alone for every row,
// DrawGraphWithoutPainting took 52 ms (median CPU) instead of 46 ms.
void AnalogKeyReader::learnForm(std::string_view field)
{
    // The field reads the usual way: blanks, an optional "-", digits and at
    // most one ".".
    fixedMask_ = fixedBytes_ = digitHigh_ = digitCarry_ = digitBytes_ = beforeDot_ = 0;
    negative_ = false;
    int decimals = 0;
    bool dot = false;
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
            fixedMask_ |= 0xFFull << shift;
            fixedBytes_ |= std::uint64_t(static_cast<unsigned char>(c)) << shift;
            negative_ = negative_ || c == '-';
            if (c == '.') {
                dot = true;
                beforeDot_ = (std::uint64_t(1) << shift) - 1;
            }
        }
    }
    if (!dot)
        decimals = 0;
    scale_ = kMillionthsPerLastDigit[decimals];
    haveForm_ = true;
}

DigitalField DigitalField::fromRow0(std::string_view row0)
{
    DigitalField f;
    f.row0Length = row0.size();
    if (row0.size() < 8)
        return f;
    for (std::size_t i = row0.size() - 8; i < row0.size(); ++i)
        if (row0[i] != '0' && row0[i] != '1')
            return f;
    f.valid = true;
    return f;
}

bool DigitalField::isOn(std::string_view row, int input) const
{
    if (input < 1 || input > 8 || std::size_t(input) > row0Length)
        return false;
    const std::size_t index = row0Length - std::size_t(input);
    return index < row.size() && row[index] == '1';
}

} // namespace kurvato

#include "installation/DataRows.h"

#include "platform/TextFormats.h"

#include <cmath>

namespace kurvato {

namespace {

constexpr long double kMsPerDay = 86'400'000.0L;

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
    // The usual row: fixed digits in fixed places.
    if (row.size() >= 23 && year.year > 0 && digit(row[9]) && digit(row[10]) && row[11] == '-'
        && digit(row[12]) && digit(row[13]) && row[14] == ' ' && digit(row[15]) && digit(row[16])
        && row[17] == ':' && digit(row[18]) && digit(row[19]) && row[20] == ':' && digit(row[21])
        && digit(row[22])) {
        const int day = twoDigits(row, 9);
        const int month = twoDigits(row, 12);
        const int hour = twoDigits(row, 15);
        const int minute = twoDigits(row, 18);
        const int second = twoDigits(row, 21);
        if (!isValidDate(year.year, month, day) || hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        const long long ms = ((hour * 60LL + minute) * 60LL + second) * 1000LL;
        return DateTime(dayNumber(year.year, month, day)) + DateTime(ms) / 86'400'000.0;
    }
    // Anything else is read with the general date-time reading, which allows
    // one-digit fields and extra blanks.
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

DateTime RowTime(const ViewerState& state, int station, std::size_t row)
{
    if (!state.isStation(station) || std::size_t(station) >= state.StationData.size()
        || !state.StationData[std::size_t(station)])
        throw ConversionError("Stationen har ingen data indlæst");
    const StationRows& rows = *state.StationData[std::size_t(station)];
    if (row >= rows.size())
        throw ConversionError("Datalinje " + std::to_string(row) + " findes ikke");
    return RowTime(rows[row], RowYear::fromYearShort(state.YearShort));
}

std::size_t FindFirstRow(const StationRows& rows, const RowYear& year, DateTime viewStart)
{
    if (rows.empty())
        throw ConversionError("Stationen har ingen datalinjer");
    if (!(viewStart > RowTime(rows[0], year)))
        return 0;
    const long long last = static_cast<long long>(rows.size()) - 1;
    long long pos = last / 2;
    long long step = last / 2;
    bool down = false;
    bool up = false;
    for (;;) {
        if (step > 1)
            step /= 2;
        // With one or two rows the first step would be 0 and the search
        // would never move; a step of at least 1 lets it end.
        if (step < 1)
            step = 1;
        const DateTime t = RowTime(rows[std::size_t(pos)], year);
        if (viewStart < t) {
            pos -= step;
            down = step == 1;
            if (pos < 0) {
                pos = 0;
                down = up = true;
            }
        } else if (viewStart > t) {
            pos += step;
            up = step == 1;
            if (pos > last) {
                pos = last;
                down = up = true;
            }
        } else {
            break;
        }
        if (up && down)
            break;
    }
    return std::size_t(pos);
}

std::size_t FindFirstRow(const ViewerState& state, int station)
{
    if (!state.isStation(station) || std::size_t(station) >= state.StationData.size()
        || !state.StationData[std::size_t(station)])
        throw ConversionError("Stationen har ingen data indlæst");
    return FindFirstRow(*state.StationData[std::size_t(station)], RowYear::fromYearShort(state.YearShort),
                        state.ViewStart);
}

int SecondsBetween(DateTime later, DateTime earlier)
{
    const long double diff = static_cast<long double>(later) - static_cast<long double>(earlier);
    if (!std::isfinite(diff))
        return 0;
    long double dayPart = std::fabs(diff - std::trunc(diff));
    long long ms = std::llround(dayPart * kMsPerDay) % 86'400'000LL;
    return int(ms / 1000);
}

} // namespace kurvato

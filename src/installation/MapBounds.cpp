/*
 * Turns one line of the system file into the four signed edges of the map. The line is cut at its
 * comment and split at commas, each piece is read as a coordinate, and the edges are compared in
 * decimal degrees before they are given out. The result keeps them packed, so they need
 * DmsToDegrees before any arithmetic. Failures come back as a status, which is turned into the
 * user's message separately.
 */
#include "installation/MapBounds.h"

#include "platform/FileSearch.h"
#include "platform/TextFormats.h"

#include <cmath>

namespace kurvato {

namespace {

constexpr std::size_t kBoundsLine = 5;

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The fields of a bounds line, blanks trimmed; empty when the line holds
// no bounds at all.
std::vector<std::string_view> boundsFields(std::string_view line)
{
    const std::size_t comment = line.find(';');
    if (comment != std::string_view::npos)
        line = line.substr(0, comment);
    line = trimBlanks(line);
    // Views into the caller's line, usable only while that string lives unchanged.
    std::vector<std::string_view> fields;
    if (line.empty())
        return fields;
    // A comma at the very end still adds an empty last field, so four coordinates with a trailing
    // comma count as five and are refused.
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(trimBlanks(line.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        line.remove_prefix(comma + 1);
    }
    return fields;
}

} // namespace

double DmsToDegrees(double packed)
{
    if (!std::isfinite(packed))
        return 0;
    const double magnitude = std::fabs(packed);
    const double whole = std::trunc(magnitude);
    // The digits after the point in units of 1e-8 (MMSSssss): rounding here
    // removes the binary representation error before the digits are split.
    const double digits = std::nearbyint((magnitude - whole) * 1e8);
    // 12.3045 gives digits 30450000, hence 30 minutes and 45 seconds: 12 + 0.5 + 0.0125 = 12.5125.
    const double minutes = std::trunc(digits / 1e6);
    const double seconds = (digits - minutes * 1e6) / 1e4;
    const double degrees = whole + minutes / 60.0 + seconds / 3600.0;
    return packed < 0 ? -degrees : degrees;
}

std::optional<double> ReadCoordinate(std::string_view text)
{
    text = trimBlanks(text);
    if (text.empty() || !isAsciiLetter(text.back()))
        return std::nullopt;
    const char letter = text.back();
    text.remove_suffix(1);
    const std::optional<long double> number = parseNumber(text);
    if (!number)
        return std::nullopt;
    const double value = double(*number);
    // Checked after the narrowing, since a number that fits a long double may be too large for a
    // double.
    if (!std::isfinite(value))
        return std::nullopt;
    return (letter == 'E' || letter == 'S') ? -value : value;
}

MapBoundsResult LoadMapBounds(const std::vector<std::string>& systemLines)
{
    MapBoundsResult result;
    if (systemLines.size() <= kBoundsLine)
        return result;
    const std::vector<std::string_view> fields = boundsFields(systemLines[kBoundsLine]);
    if (fields.empty())
        return result;

    // From here on the line holds something, so every early return below reports it as unreadable.
    result.status = MapBoundsStatus::Unreadable;
    if (fields.size() != 4)
        return result;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> value = ReadCoordinate(fields[std::size_t(i)]);
        if (!value)
            return result;
        values[i] = *value;
    }
    const MapBounds bounds{values[0], values[1], values[2], values[3]};
    // Compared as degrees because different packed values can mean the same place: 55.60 and 56.00
    // both give 56.
    if (DmsToDegrees(bounds.TopLat) == DmsToDegrees(bounds.BottomLat)
        || DmsToDegrees(bounds.LeftLon) == DmsToDegrees(bounds.RightLon)) {
        result.status = MapBoundsStatus::NoScale;
        return result;
    }
    result.status = MapBoundsStatus::Ok;
    result.bounds = bounds;
    return result;
}

std::string MapBoundsProblemText(MapBoundsStatus status)
{
    switch (status) {
    case MapBoundsStatus::Unreadable:
        return "Kortets grænser i systemfilen kan ikke læses\r\n"
               "Målestationerne vises ikke på kortet";
    case MapBoundsStatus::NoScale:
        return "Kortets grænser i systemfilen har ens bredde- eller længdegrader, "
               "så kortets målestok kan ikke findes\r\n"
               "Målestationerne vises ikke på kortet";
    // Without a default label, compilers that check enum switches can point out a new status that
    // has no text.
    case MapBoundsStatus::Empty:
    case MapBoundsStatus::Ok: break;
    }
    return {};
}

} // namespace kurvato

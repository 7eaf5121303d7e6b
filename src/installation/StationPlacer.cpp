/*
 * Converts station coordinates to pixels on the map picture and formats the label rectangles as
 * text. The constructor fixes the two scales for one picture and its bounds. Each StationPosition
 * call then compares its result with the positions recorded by earlier calls, so the order in
 * which stations are placed affects where they land.
 */
#include "installation/StationPlacer.h"

#include "platform/QtText.h"
#include "platform/Rounding.h"

#include <cmath>
#include <cstdlib>

namespace kurvato {

namespace {

constexpr int kNearPixels = 10; // closer than this in both directions
constexpr int kMoveDownPixels = 20;

double scale(int pixels, double fromDegrees, double toDegrees)
{
    const double result = pixels / (fromDegrees - toDegrees);
    // Equal bounds divide by zero; a scale of 0 then puts each station at offset 0 instead of
    // passing infinity on to the rounding.
    return std::isfinite(result) ? result : 0.0;
}

} // namespace

StationPlacer::StationPlacer(const MapBounds& bounds, int pictureWidth, int pictureHeight)
    : width_(pictureWidth), height_(pictureHeight), topDegrees_(DmsToDegrees(bounds.TopLat)),
      leftDegrees_(DmsToDegrees(bounds.LeftLon)),
      pixelsPerDegreeX_(scale(pictureWidth, leftDegrees_, DmsToDegrees(bounds.RightLon))),
      pixelsPerDegreeY_(scale(pictureHeight, topDegrees_, DmsToDegrees(bounds.BottomLat)))
{
}

std::optional<MapPoint> StationPlacer::StationPosition(std::string_view latitudeText, std::string_view longitudeText)
{
    const std::optional<double> latitude = ReadCoordinate(latitudeText);
    const std::optional<double> longitude = ReadCoordinate(longitudeText);
    if (!latitude || !longitude)
        return std::nullopt;

    // West and north count positive, so both offsets are negated to grow
    // eastwards and southwards.
    const long double dx = (static_cast<long double>(DmsToDegrees(*longitude)) - leftDegrees_) * pixelsPerDegreeX_;
    const long double dy = (static_cast<long double>(DmsToDegrees(*latitude)) - topDegrees_) * pixelsPerDegreeY_;
    // With the left edge at 10 degrees, the right at 9.5 and a width of 1000, the scale is 2000. A
    // station at 9.8 gives dx = -400 and so x = 400.
    const int x = -roundToCoordinate(dx);
    int y = -roundToCoordinate(dy);
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        return std::nullopt;

    // Earlier stations count at their moved positions; one move at most.
    for (const MapPoint& earlier : placed_) {
        // After a station at (100, 100), one at (105, 104) differs by 5 and 4, both under 10, and
        // is recorded at (105, 124).
        if (std::abs(x - earlier.x) < kNearPixels && std::abs(y - earlier.y) < kNearPixels) {
            y += kMoveDownPixels;
            break;
        }
    }
    placed_.push_back({x, y});
    return placed_.back();
}

// A station at (100, 50) gives 85, 40, 115, 60.
LabelRect LabelRectAt(MapPoint station) { return {station.x - 15, station.y - 10, station.x + 15, station.y + 10}; }

std::string LabelRectLine(std::string_view stationName, const LabelRect& rect)
{
    return std::string(stationName) + ' ' + std::to_string(rect.left) + ',' + std::to_string(rect.top) + ','
           + std::to_string(rect.right) + ',' + std::to_string(rect.bottom);
}

std::string LabelRectsFileBytes(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += toQString(line).toLatin1().toStdString();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace kurvato

#pragma once
// Where the stations go on the map picture, and the list of label
// rectangles saved with it. No widgets here.

#include "installation/MapBounds.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kurvato {

struct MapPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

// Places stations one after the other on a picture of the given size.
// Labels of stations close together are moved apart: a station within 9
// pixels of an earlier one in both directions goes 20 pixels down, once.
class StationPlacer {
public:
    StationPlacer(const MapBounds& bounds, int pictureWidth, int pictureHeight);

    double PixelsPerDegreeX() const { return pixelsPerDegreeX_; }
    double PixelsPerDegreeY() const { return pixelsPerDegreeY_; }

    // The picture position of a station, nearest pixel, moved apart from
    // the stations placed before it; the position is recorded. Nothing
    // (and nothing recorded) when a coordinate does not read or the
    // station lies outside the picture, where its label could not be seen.
    std::optional<MapPoint> StationPosition(std::string_view latitudeText, std::string_view longitudeText);

    int PlacedCount() const { return int(placed_.size()); }

private:
    int width_;
    int height_;
    double topDegrees_;
    double leftDegrees_;
    double pixelsPerDegreeX_;
    double pixelsPerDegreeY_;
    std::vector<MapPoint> placed_;
};

// A label's rectangle around its station: 15 pixels either side, 10 above
// and below.
struct LabelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const LabelRect&, const LabelRect&) = default;
};
LabelRect LabelRectAt(MapPoint station);

// "name left,top,right,bottom".
std::string LabelRectLine(std::string_view stationName, const LabelRect& rect);

// The saved text file's bytes: each line in Latin-1 (a character Latin-1
// lacks becomes "?"), each ended by CR LF. Names may come as UTF-8 or as
// 8-bit text from the station files.
std::string LabelRectsFileBytes(const std::vector<std::string>& lines);

} // namespace kurvato

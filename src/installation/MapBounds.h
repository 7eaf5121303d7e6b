#pragma once
// Packed degrees and the map's geographic frame. Coordinates are written as
// D.MMSS (whole degrees, two digits of minutes, seconds with any further
// digits as their decimals) followed by a hemisphere letter; northern
// latitudes and western longitudes count positive, southern and eastern
// ones negative. No widgets here: the map window and the main window both
// use these.

#include "model/ViewerState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kurvato {

// Degrees as a decimal fraction. The minute and second digits are read as
// written (55.3000 is 55.5 exactly, never 55.4999...), and negative values
// convert symmetrically. Non-finite input gives 0.
double DmsToDegrees(double packed);

// A packed-degrees text with its hemisphere letter, blanks around allowed:
// the signed packed value, or nothing when the text is empty, its last
// character is not a letter or the rest is not a finite number. "E" and "S"
// (capitals) make the value negative; any other letter leaves it positive.
std::optional<double> ReadCoordinate(std::string_view text);

// The four edges of the picture in signed packed degrees.
struct MapBounds {
    double TopLat = 0;
    double LeftLon = 0;
    double BottomLat = 0;
    double RightLon = 0;
};

enum class MapBoundsStatus {
    Empty, // no bounds line: the system has no map
    Ok,
    Unreadable, // not four coordinates with their letters
    NoScale,    // equal latitudes or equal longitudes
};

struct MapBoundsResult {
    MapBoundsStatus status = MapBoundsStatus::Empty;
    MapBounds bounds; // set when Ok
};

// Reads line 5 of the system file: top latitude, left longitude, bottom
// latitude, right longitude, separated by commas, optionally followed by
// ";" and a comment. A missing, blank or comment-only line is Empty.
MapBoundsResult LoadMapBounds(const std::vector<std::string>& systemLines);

// The message shown when the map opens with bounds that cannot place
// stations; empty for Ok and Empty.
std::string MapBoundsProblemText(MapBoundsStatus status);

} // namespace kurvato

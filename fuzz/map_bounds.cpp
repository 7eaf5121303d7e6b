// The measuring-system file: the data folder in its first line, the map
// bounds in line 5, and station coordinates (in packed degrees with their
// hemisphere letters) placed on map pictures of several sizes.
#include "FuzzSupport.h"

#include "installation/Discovery.h"
#include "installation/MapBounds.h"
#include "installation/StationPlacer.h"
#include "platform/TextFile.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace kurvato;
using namespace kurvato::fuzz;

// Degrees of a packed value lie between its whole degrees and 99 minutes
// and 99.9999 seconds more, with its sign.
void checkDegrees(double packed)
{
    const double degrees = DmsToDegrees(packed);
    if (!std::isfinite(degrees))
        fail("degrees that are not a finite number");
    if (!std::isfinite(packed) || std::fabs(packed) > 1e15)
        return;
    const double whole = std::trunc(std::fabs(packed));
    const double magnitude = std::fabs(degrees);
    if (magnitude < whole || magnitude > whole + 1.7 || (degrees < 0 && packed > 0) || (degrees > 0 && packed < 0))
        fail("degrees outside their packed value's degree");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = writeScratch("Sys.bib", std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> lines;
    // Discovery's bounds for a system file.
    if (readTextLines(path, lines, ReadLimits{1u << 20, 64u << 10}).status != ReadStatus::Ok)
        return 0;
    if (!lines.empty()) {
        if (const auto folders = FoldersFromSystemLine(lines.front()))
            if (folders->yearText.size() != 4)
                fail("a year that is not four characters");
    }

    for (const std::string& line : lines) {
        if (const auto value = ReadCoordinate(line)) {
            if (!std::isfinite(*value))
                fail("a coordinate that is not a finite number");
            checkDegrees(*value);
        }
        checkDegrees(ReadCoordinate(line).value_or(0.0));
    }

    const MapBoundsResult result = LoadMapBounds(lines);
    if ((result.status == MapBoundsStatus::Ok || result.status == MapBoundsStatus::Empty)
        != MapBoundsProblemText(result.status).empty())
        fail("a problem text for good bounds, or none for bad ones");
    if (result.status != MapBoundsStatus::Ok)
        return 0;
    const MapBounds& b = result.bounds;
    if (DmsToDegrees(b.TopLat) == DmsToDegrees(b.BottomLat) || DmsToDegrees(b.LeftLon) == DmsToDegrees(b.RightLon))
        fail("bounds without a scale taken");

    // Every pair of lines as a station's latitude and longitude.
    static constexpr int kSizes[][2] = {{960, 680}, {1, 1}, {20000, 20000}};
    std::vector<std::string> labels;
    for (const auto& size : kSizes) {
        StationPlacer placer(b, size[0], size[1]);
        if (!std::isfinite(placer.PixelsPerDegreeX()) || !std::isfinite(placer.PixelsPerDegreeY()))
            fail("a scale that is not a finite number");
        for (std::size_t i = 0; i + 1 < lines.size() && i < 64; ++i) {
            const auto at = placer.StationPosition(lines[i], lines[i + 1]);
            if (!at)
                continue;
            // Moved down once at most, by 20 pixels.
            if (at->x < 0 || at->x >= size[0] || at->y < 0 || at->y >= size[1] + 20)
                fail("a station placed outside the picture");
            labels.push_back(LabelRectLine(lines[i], LabelRectAt(*at)));
        }
    }
    LabelRectsFileBytes(labels);
    return 0;
}

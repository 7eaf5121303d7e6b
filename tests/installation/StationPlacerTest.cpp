/*
 * Checks how station coordinates written as text become pixel positions on a map picture, and how
 * the label rectangles around them are listed. A StationPlacer is built from the map bounds and
 * the picture size, and StationPosition() turns a latitude and longitude into a MapPoint or into
 * nothing. The placer remembers what it has placed, so the order of calls matters and the tests
 * start from a new one. LabelRectAt() and LabelRectLine() make the text for a point, and
 * LabelRectsFileBytes() joins such lines into the bytes of a file.
 */
#include "installation/StationPlacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kurvato {
namespace {

// 56.0000N / 8.0000E / 55.0000N / 10.0000E on 400 x 300 pixels: 200
// columns and 300 rows per degree, so a pixel is 18" east and 12" south.
const MapBounds kBounds{56.0, -8.0, 55.0, -10.0};
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// Packed-degrees text of a whole number of seconds.
std::string packed(int seconds, char letter)
{
    // Whole-number division splits the count, which must not be negative: 199800 gives 55 degrees,
    // 30 minutes and 0 seconds, written 55.3000. Minutes and seconds are padded because their
    // place in the text tells them apart.
    const int degrees = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    auto twoDigits = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(degrees) + "." + twoDigits(minutes) + twoDigits(seconds % 60) + letter;
}
std::string latitudeOfRow(int y) { return packed(56 * 3600 - 12 * y, 'N'); }
std::string longitudeOfColumn(int x) { return packed(8 * 3600 + 18 * x, 'E'); }

TEST(StationPlacer, PlacesTheWorkedExample)
{
    StationPlacer placer(kBounds, kWidth, kHeight);
    EXPECT_DOUBLE_EQ(placer.PixelsPerDegreeX(), 200.0);
    EXPECT_DOUBLE_EQ(placer.PixelsPerDegreeY(), 300.0);

    // 55.3000N is half a degree below the top edge, 0.5 * 300 = 150 rows; 9.0000E is one degree
    // from the left edge, 200 columns. The rectangle reaches 15 pixels to each side of that point
    // and 10 up and down.
    const std::optional<MapPoint> at = placer.StationPosition("55.3000N", "9.0000E");
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, (MapPoint{200, 150}));
    EXPECT_EQ(LabelRectAt(*at), (LabelRect{185, 140, 215, 160}));
    EXPECT_EQ(LabelRectLine("101 Nord", LabelRectAt(*at)), "101 Nord 185,140,215,160");
    EXPECT_EQ(LabelRectLine("Strand", LabelRectAt({120, 50})), "Strand 105,40,135,60");
}

TEST(StationPlacer, MovesCloseStationsApartOnce)
{
    struct Case {
        const char* what;
        std::vector<MapPoint> stations;
        std::vector<MapPoint> placed;
    };
    // A station moves only when it is less than 10 pixels from a placed one both ways, and then 20
    // pixels down, even if it came from above. It moves once, so the third on one spot lands on
    // the second. In the last case (200,165) is 15 rows from where both others asked to be, but 5
    // from the moved place (200,170).
    const Case cases[] = {
        {"within 9 pixels both ways", {{200, 150}, {209, 159}}, {{200, 150}, {209, 179}}},
        {"10 pixels to the side", {{200, 150}, {210, 150}}, {{200, 150}, {210, 150}}},
        {"10 pixels below", {{200, 150}, {200, 160}}, {{200, 150}, {200, 160}}},
        {"to the left and above", {{200, 150}, {191, 141}}, {{200, 150}, {191, 161}}},
        {"three on one spot", {{200, 150}, {200, 150}, {200, 150}}, {{200, 150}, {200, 170}, {200, 170}}},
        {"near an earlier station's moved place",
         {{200, 150}, {200, 150}, {200, 165}},
         {{200, 150}, {200, 170}, {200, 185}}},
    };
    for (const Case& c : cases) {
        // Each case needs its own placer, or stations of the case before would push these aside.
        StationPlacer placer(kBounds, kWidth, kHeight);
        for (std::size_t i = 0; i < c.stations.size(); ++i) {
            const MapPoint s = c.stations[i];
            const std::optional<MapPoint> at = placer.StationPosition(latitudeOfRow(s.y), longitudeOfColumn(s.x));
            ASSERT_TRUE(at) << c.what;
            EXPECT_EQ(*at, c.placed[i]) << c.what << ", station " << i + 1;
        }
    }
}

TEST(StationPlacer, LeavesOffStationsThatCannotBeShown)
{
    StationPlacer placer(kBounds, kWidth, kHeight);
    const struct {
        const char* latitude;
        const char* longitude;
    } unplaceable[] = {
        {"", ""},
        {"55.3000N", "east"},
        {"55.3000", "9.0000E"},
        {"57.0000N", "9.0000E"},  // north of the picture
        {"55.3000N", "7.5900E"},  // west of it
        {"55.3000N", "10.0000E"}, // the right edge is outside
        {"1e300N", "9.0000E"},
        {"0.0000N", "0.0000E"},
    };
    for (const auto& s : unplaceable)
        EXPECT_FALSE(placer.StationPosition(s.latitude, s.longitude)) << s.latitude << " " << s.longitude;
    EXPECT_EQ(placer.PlacedCount(), 0);

    // Nothing left off pushes a later station aside.
    EXPECT_EQ(placer.StationPosition("55.3000N", "9.0000E"), (MapPoint{200, 150}));
    // The top left corner belongs to the picture, unlike the right edge above, which would be
    // column 400.
    EXPECT_EQ(placer.StationPosition("56.0000N", "8.0000E"), (MapPoint{0, 0}));
}

TEST(LabelRectsFile, IsLatin1WithCrLf)
{
    const std::vector<std::string> lines = {
        "101 Nord 185,140,215,160",
        "Åbro 105,40,135,60",      // UTF-8
        "Str\xE5vej 5,5,35,25",    // already 8-bit
        "Ny \xE2\x82\xAC 1,2,3,4", // a character Latin-1 lacks
    };
    // Bytes that are not valid UTF-8 pass through unchanged, and the three bytes of the character
    // Latin-1 lacks become one question mark. The literal is split after \xC5 because the b of
    // "bro" is a hex digit and would be read as part of the escape.
    EXPECT_EQ(LabelRectsFileBytes(lines), "101 Nord 185,140,215,160\r\n"
                                          "\xC5"
                                          "bro 105,40,135,60\r\n"
                                          "Str\xE5vej 5,5,35,25\r\n"
                                          "Ny ? 1,2,3,4\r\n");
    EXPECT_EQ(LabelRectsFileBytes({}), "");
}

} // namespace
} // namespace kurvato

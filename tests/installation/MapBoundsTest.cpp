/*
 * Pins down how the sixth line of a system file becomes the edges of a map. The line is cut at the
 * first semicolon and split at commas, and each field is read as a packed number, degrees before
 * the point and minutes and seconds after it, with a hemisphere letter that sets the sign. South
 * and east come out negative. The edges stay packed in the result, so 55.3000 means 55°30' until
 * DmsToDegrees turns it into 55.5. A status tells a line that is absent from one that is wrong.
 */
#include "installation/MapBounds.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kurvato {
namespace {

// Digits one and two after the point are minutes, three and four are seconds, and later ones are
// decimals of a second. 55.301230 is thus 55 + 30/60 + 12.3/3600. The sign covers the whole value,
// so -8.3000 is -8.5 and not -7.5. NaN and infinity give 0.
TEST(DmsToDegrees, ReadsMinuteAndSecondDigitsAsWritten)
{
    struct Case {
        double packed;
        double degrees;
    };
    const Case cases[] = {
        {55.3000, 55.5},
        {55.3012, 55.0 + 30.0 / 60 + 12.0 / 3600},
        {55.301230, 55.0 + 30.0 / 60 + 12.3 / 3600},
        {12.5959, 12.0 + 59.0 / 60 + 59.0 / 3600},
        {56.05, 56.0 + 5.0 / 60},
        {-8.3000, -8.5},
        {-55.3012, -(55.0 + 30.0 / 60 + 12.0 / 3600)},
        {10.0, 10.0},
        {0.0, 0.0},
        {NAN, 0.0},
        {INFINITY, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DmsToDegrees(c.packed), c.degrees, 1e-12) << c.packed;
}

// The last character is taken off whatever its case, but only capital S and E negate. The rest
// must be a whole number with a decimal point, so a comma or a trailing semicolon gives no value.
TEST(ReadCoordinate, TakesTheLastLetterAsHemisphere)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"55.3000N", 55.3},          {"55.3000S", -55.3},        {"8.0000E", -8.0},
        {"12.0000W", 12.0},          {"8.0000e", 8.0}, // only capitals turn the sign
        {" 55.3000N ", 55.3},        {"", std::nullopt},         {"N", std::nullopt},
        {"abcN", std::nullopt},      {"55,3000N", std::nullopt}, {"55.3000", std::nullopt}, // no hemisphere letter
        {"55.3000N;", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = ReadCoordinate(c.text);
        // Must be an ASSERT: if only the expected side were empty, the loop would go on and
        // dereference an empty optional.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value) << c.text;
        }
    }
    EXPECT_FALSE(ReadCoordinate("not a coordinate").has_value());
}

std::vector<std::string> systemLinesWith(const std::string& line5)
{
    // Index 5 holds the bounds. The other lines are filler, which lets a test vary one line alone.
    return {"C:\\Fjord\\DATA2013\\", "", "", "", "", line5, ""};
}

TEST(LoadMapBounds, ReadsTheFourEdges)
{
    // The second spelling has a comma inside its comment, so the line must be cut at the semicolon
    // before it is split, or five fields would be found. Blanks around a field do not matter.
    for (const char* line : {"56.0000N,8.0000E,55.0000N,10.0000E", "56.0000N,8.0000E,55.0000N,10.0000E;Fjordby, kysten",
                             " 56.0000N , 8.0000E, 55.0000N,10.0000E  ; comment"}) {
        const MapBoundsResult result = LoadMapBounds(systemLinesWith(line));
        ASSERT_EQ(result.status, MapBoundsStatus::Ok) << line;
        EXPECT_DOUBLE_EQ(result.bounds.TopLat, 56.0);
        EXPECT_DOUBLE_EQ(result.bounds.LeftLon, -8.0);
        EXPECT_DOUBLE_EQ(result.bounds.BottomLat, 55.0);
        EXPECT_DOUBLE_EQ(result.bounds.RightLon, -10.0);
    }
    // On the southern half both latitudes are negative, and the top edge is still the greater:
    // -33.5 against -33.6.
    const MapBoundsResult south = LoadMapBounds(systemLinesWith("33.5000S,70.4000W,33.6000S,70.3000W"));
    ASSERT_EQ(south.status, MapBoundsStatus::Ok);
    EXPECT_DOUBLE_EQ(south.bounds.TopLat, -33.5);
    EXPECT_DOUBLE_EQ(south.bounds.LeftLon, 70.4);
}

TEST(LoadMapBounds, TellsMissingAndUnusableBoundsApart)
{
    struct Case {
        std::vector<std::string> lines;
        MapBoundsStatus status;
    };
    // Exactly four readable fields are needed. With decimal commas, the cut at the first semicolon
    // leaves "56,0000N", which is two fields. Equal edges give NoScale, and they must be compared
    // in degrees: packed 8.6000 and 9.0000 differ, yet both are 9°.
    const Case cases[] = {
        {systemLinesWith(""), MapBoundsStatus::Empty},
        {systemLinesWith("   "), MapBoundsStatus::Empty},
        {systemLinesWith("; no map yet"), MapBoundsStatus::Empty},
        {{"C:\\Fjord\\DATA2013\\", "", ""}, MapBoundsStatus::Empty},
        {systemLinesWith("56.0000N,8.0000E,55.0000N"), MapBoundsStatus::Unreadable},
        {systemLinesWith("56.0000N,8.0000E,55.0000N,10.0000E,1.0000N"), MapBoundsStatus::Unreadable},
        {systemLinesWith("56.0000N,8.0000E,,10.0000E"), MapBoundsStatus::Unreadable},
        {systemLinesWith("top,left,bottom,right"), MapBoundsStatus::Unreadable},
        {systemLinesWith("56.0000N,8.0000E,55.0000N,10.0000"), MapBoundsStatus::Unreadable},
        {systemLinesWith("56,0000N;8,0000E;55,0000N;10,0000E"), MapBoundsStatus::Unreadable},
        {systemLinesWith("56.0000N,8.0000E,56.0000N,10.0000E"), MapBoundsStatus::NoScale},
        {systemLinesWith("56.0000N,8.0000E,55.0000N,8.0000E"), MapBoundsStatus::NoScale},
        {systemLinesWith("56.0000N,8.6000E,55.0000N,9.0000E"), MapBoundsStatus::NoScale}, // 8°60' is 9°
    };
    for (const Case& c : cases) {
        // One row has three lines, so index 5 may not be read without this test.
        const std::string line = c.lines.size() > 5 ? c.lines[5] : "(short file)";
        EXPECT_EQ(LoadMapBounds(c.lines).status, c.status) << line;
        // A problem text exists for the two statuses where something was written but cannot be
        // used. Empty has none.
        const bool hasText = c.status == MapBoundsStatus::Unreadable || c.status == MapBoundsStatus::NoScale;
        EXPECT_EQ(MapBoundsProblemText(c.status).empty(), !hasText) << line;
    }
}

// "Kort" stays visible at the first show unless the bounds line is Empty
// (the picture's part of the decision is tested with MapPictureExists).
TEST(LoadMapBounds, OnlyAMissingLineHidesKort)
{
    EXPECT_NE(LoadMapBounds(systemLinesWith("56.0000N,8.0000E,55.0000N,10.0000E")).status, MapBoundsStatus::Empty);
    EXPECT_NE(LoadMapBounds(systemLinesWith("this is no bounds line")).status, MapBoundsStatus::Empty)
        << "the map opens and says what is wrong";
    EXPECT_EQ(LoadMapBounds(systemLinesWith("")).status, MapBoundsStatus::Empty);
}

} // namespace
} // namespace kurvato

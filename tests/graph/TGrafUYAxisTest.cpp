// Y divisions, the Y axis's grid, ticks and labels, and value to y.
#include "GraphFixture.h"

#include <cmath>
#include <limits>

namespace kurvato::test {
namespace {

// The size yMax - yMin decides, not the limits themselves: -50..200 has size 250, leading digits
// 25, and gets 5 divisions of 50, while -9..0 gets 9 divisions of 1.
TEST(ChooseYDivisions, TwoLeadingDigitsOfTheRange)
{
    struct Case {
        long double yMax, yMin;
        int divisions;
    };
    const Case cases[] = {
        {1, 0, 5},
        {4, 0, 8},
        {200, -50, 5},
        {1000, 0, 5},
        {1.5L, 0, 6},
        {0.2L, 0, 4},
        {30, 0, 6},
        {3.5L, 0, 7},
        {450, 0, 9},
        {60, 0, 6},
        {0.7L, 0, 7},
        {8000, 0, 8},
        {90, 0, 9},
        {0, -9, 9},
        {12, 0, 5},
        {2.5L, 0, 5},
        // No size, or no finite size: 5, and the choice ends.
        {3, 3, 5},
        {0, 0, 5},
        {std::numeric_limits<long double>::infinity(), 0, 5},
        {std::numeric_limits<long double>::quiet_NaN(), 0, 5},
        {std::numeric_limits<long double>::denorm_min(), 0, 5},
        {std::numeric_limits<long double>::max(), -std::numeric_limits<long double>::max(), 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseYDivisions(c.yMax, c.yMin), c.divisions) << double(c.yMax) << " " << double(c.yMin);
}

// No rows are added here. With rows, the first time label, centred under the left grid line, would
// start left of PlotLeft and be gathered among the Y labels.
class YAxisTest : public GraphTest {
protected:
    // Returns the Y labels in the order drawn, from the bottom of the axis upwards.
    std::vector<std::string> labels(long double yMin, long double yMax)
    {
        state.YMin = yMin;
        state.YMax = yMax;
        prepareCurvesKeepingAxes();
        std::vector<std::string> found;
        for (const RecordedText& t : canvas.texts)
            if (t.at.x < grafU.PlotLeft)
                found.push_back(t.text);
        return found;
    }
    void prepareCurvesKeepingAxes()
    {
        canvas.clear();
        // The same number of divisions is kept in the state and handed to DrawAxes. The frame is
        // drawn and the range set before the axes, so that ValueToY can be asked for this range
        // afterwards.
        state.YDivisions = ChooseYDivisions(state.YMax, state.YMin);
        grafU.DrawFrame(canvas, state.ScreenWidth, state.ScreenHeight, 1, 1);
        grafU.SetYRange(state.YMin, state.YMax);
        grafU.DrawAxes(canvas, state, PlaceTimeWindow(state, state.TimeSpanIndex), state.YDivisions);
    }
};

TEST_F(YAxisTest, LabelTexts)
{
    EXPECT_EQ(labels(0, 1), (std::vector<std::string>{"0.000", "0.200", "0.400", "0.600", "0.800", "1.000"}));
    // One axis uses the same number of decimals throughout, following its top: 200 gives one, so
    // zero is written "0.0" here but "0.000" on an axis up to 1.
    EXPECT_EQ(labels(-50, 200), (std::vector<std::string>{"-50.0", "0.0", "50.0", "100.0", "150.0", "200.0"}));
    EXPECT_EQ(labels(0, 1000), (std::vector<std::string>{"0", "200", "400", "600", "800", "1000"}));
    EXPECT_EQ(labels(0, 9.85L).back(), "9.850"); // below 9.9: three decimals
    EXPECT_EQ(labels(0, 9.95L).back(), "9.95");
}

TEST_F(YAxisTest, LabelsStandLeftAlignedTenAboveTheirGridLines)
{
    canvas.charWidth = 7;
    labels(0, 1);
    // Width of "1.000X" is 6 characters.
    const RecordedText* top = canvas.findText("1.000");
    const RecordedText* bottom = canvas.findText("0.000");
    ASSERT_TRUE(top && bottom);
    // Six characters of 7 pixels are 42, so the five-character label starts at 36 and ends at 71,
    // one character short of the axis at 78.
    EXPECT_EQ(top->at, (DevicePoint{78 - 42, 38 - 10}));
    EXPECT_EQ(bottom->at, (DevicePoint{78 - 42, 663 - 10}));
}

TEST_F(YAxisTest, PlotHeightIsAWholeNumberOfSubdivisions)
{
    labels(0, 1);
    // The plot is 663 - 38 = 625 pixels high: 5 divisions of 5 subdivisions, each 25 pixels.
    EXPECT_EQ(grafU.SubTick, 25);
    EXPECT_EQ(grafU.PlotBottom, 663);
    std::vector<int> grid;
    std::vector<int> ticks;
    for (const RecordedLine& l : canvas.lines) {
        // Equal y values pick out the horizontal grid lines and leave out the dotted vertical
        // ones.
        if (l.pen.style == PenStyle::Dotted && l.from.y == l.to.y)
            grid.push_back(l.from.y);
        if (l.pen.style == PenStyle::Solid && l.from.x == 75 && l.to.x == 81)
            ticks.push_back(l.from.y);
    }
    // Grid lines are 125 pixels apart, the first at 663 - 125 = 538; the bottom of the axis has
    // none. Ticks also fall on the grid lines, which makes 25 of them.
    EXPECT_EQ(grid, (std::vector<int>{538, 413, 288, 163, 38}));
    ASSERT_EQ(ticks.size(), 25u);
    EXPECT_EQ(ticks.front(), 638);
    EXPECT_EQ(ticks.back(), 38);
}

TEST_F(YAxisTest, ValueToY)
{
    state.YMax = 100;
    prepareCurves();
    const int height = grafU.PlotBottom - grafU.PlotTop;
    EXPECT_EQ(grafU.ValueToY(0), grafU.PlotBottom);
    EXPECT_EQ(grafU.ValueToY(100), grafU.PlotTop);
    // Far above: limited to four times the top.
    EXPECT_EQ(grafU.ValueToY(10000), grafU.PlotBottom - 4 * height);
    EXPECT_EQ(grafU.ValueToY(1e300L), grafU.PlotBottom - 4 * height);
    // Below the axis there is no limit on the value, only on the coordinate: -100 lies one full
    // height down, while -1e300 stops at kCoordinateLimit.
    EXPECT_EQ(grafU.ValueToY(-100), grafU.PlotBottom + height);
    EXPECT_EQ(grafU.ValueToY(-1e300L), grafU.PlotBottom + kCoordinateLimit);
}

// Values inside the axis, and up to three axis heights above it, are drawn
// at their own height whatever the sign of the top; with a positive top the
// limit stays four times the top.
TEST_F(YAxisTest, ValuesAreLimitedAboveTheAxisOnly)
{
    struct Case {
        long double yMin, yMax;
        long double limit; // the highest value drawn at its own height
    };
    // A positive top gives 4 * 200 = 800. For -30..-5 the limit is three heights above the top, -5
    // + 3 * 25 = 70; four times -5 would be -20, inside the axis.
    const Case cases[] = {
        {0, 100, 400}, {-50, 200, 800}, {-100, 1, 4}, {-30, -5, 70}, {-10, 0, 30}, {-2e6L, -1e6L, 2e6L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(double(c.yMin)) + ".." + std::to_string(double(c.yMax)));
        state.YMin = c.yMin;
        state.YMax = c.yMax;
        prepareCurvesKeepingAxes();
        // The height worked out without any limit, rounded as a whole before it is taken from
        // PlotBottom.
        const auto trueY = [&](long double v) {
            return grafU.PlotBottom - int(std::nearbyint((v - c.yMin) * grafU.PixelsPerUnit()));
        };
        for (int k = 0; k <= 20; ++k) {
            const long double v = c.yMin + (c.yMax - c.yMin) * k / 20;
            EXPECT_EQ(grafU.ValueToY(v), trueY(v)) << double(v);
        }
        EXPECT_EQ(grafU.ValueToY(c.yMax), grafU.PlotTop);
        EXPECT_EQ(grafU.ValueToY(c.limit), trueY(c.limit));
        // Adding 1e6 puts the value far above even the smallest limit: 4 becomes 1000008.
        EXPECT_EQ(grafU.ValueToY(c.limit * 2 + 1e6L), trueY(c.limit));
        EXPECT_EQ(grafU.ValueToY(1e300L), trueY(c.limit));
    }
}

TEST_F(YAxisTest, DegenerateRangesGiveBoundedCoordinates)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    struct Case {
        long double yMin, yMax;
    };
    // A range of no size, two without finite size, one that is not a number and one turned upside
    // down.
    for (const Case c : {Case{5, 5}, Case{0, inf}, Case{-inf, inf}, Case{nan, 1}, Case{1e300L, -1e300L}}) {
        state.YMin = c.yMin;
        state.YMax = c.yMax;
        prepareCurvesKeepingAxes();
        for (const long double v : {0.0L, 5.0L, -3.0L, inf, -inf, nan, 1e300L}) {
            const int y = grafU.ValueToY(v);
            // Where such values land is left open; only the distance from PlotBottom is held,
            // since converting an infinite or too large number to int is undefined in C++.
            EXPECT_LE(std::abs(y - grafU.PlotBottom), kCoordinateLimit);
        }
    }
}

} // namespace
} // namespace kurvato::test

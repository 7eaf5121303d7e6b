// Plot layout, scaled primitives and legend lines.
#include "GraphFixture.h"

#include "model/ColourTable.h"

namespace kurvato::test {
namespace {

// Checks the numbers TGrafU works out before curves are drawn: the plot's edges, scaled
// coordinates and the legend's next line. Each test uses its own TGrafU and RecordingCanvas, sets
// the scale through DrawFrame or SetScale where it matters, then compares what was recorded.
// Positions go in unscaled and reach the canvas multiplied by the scale.
struct LayoutCase {
    int width, height;
    int plotLeft, plotRight, plotTop, plotBottom;
};

TEST(Layout, PlotAreaFromPictureSize)
{
    // The plot is three quarters of the width and five sixths of the height: 1024 gives 846 - 78 =
    // 768, and 768 gives 678 - 38 = 640.
    const LayoutCase cases[] = {
        {1024, 768, 78, 846, 38, 678},
        {1366, 768, 105, 1129, 38, 678}, // Round(1024.5) is 1024: halves go to even
        {1280, 1024, 98, 1058, 51, 904},
        {573, 430, 44, 474, 21, 379},
    };
    for (const LayoutCase& c : cases) {
        TGrafU grafU;
        RecordingCanvas canvas;
        grafU.DrawFrame(canvas, c.width, c.height, 1, 1);
        EXPECT_EQ(grafU.PlotLeft, c.plotLeft) << c.width;
        EXPECT_EQ(grafU.PlotRight, c.plotRight) << c.width;
        EXPECT_EQ(grafU.PlotTop, c.plotTop) << c.height;
        EXPECT_EQ(grafU.PlotBottom, c.plotBottom) << c.height;
    }
}

TEST(Layout, FrameClearsTheScaledPictureWhiteWithABlackBorder)
{
    TGrafU grafU;
    RecordingCanvas canvas;
    canvas.setClipRect({0, 0, 5, 5}); // left over from a drawing that ended early
    // Different factors for the two axes would reveal a mix-up between them.
    grafU.DrawFrame(canvas, 573, 430, 6, 7);
    ASSERT_EQ(canvas.shapes.size(), 1u);
    const RecordedShape& frame = canvas.shapes[0];
    EXPECT_EQ(frame.box, (DeviceRect{0, 0, 573 * 6, 430 * 7}));
    EXPECT_EQ(frame.brush, White);
    EXPECT_EQ(frame.pen, (PenState{Black, 1, PenStyle::Solid}));
    // With the old clip still set, only a corner of 5 by 5 pixels would be cleared.
    EXPECT_FALSE(frame.clip);
    EXPECT_EQ(grafU.FrameRegion, frame.box);
}

TEST(Layout, ScaledLineMarkerAndLegendLine)
{
    TGrafU grafU;
    RecordingCanvas canvas;
    grafU.SetScale(6, 6);
    grafU.DrawLine(canvas, 10, 20, 30, 20);
    ASSERT_EQ(canvas.lines.size(), 1u);
    EXPECT_EQ(canvas.lines[0].from, (DevicePoint{60, 120}));
    EXPECT_EQ(canvas.lines[0].to, (DevicePoint{180, 120}));

    // The centre is scaled to (60, 120) but the size is already in canvas pixels, so the box
    // reaches 24 to each side.
    grafU.DrawMarker(canvas, 10, 20, 8 * 6);
    EXPECT_EQ(canvas.shapes.back().box, (DeviceRect{36, 96, 84, 144}));

    canvas.lineHeight = 80;
    grafU.LegendY = 100;
    grafU.LegendLine(canvas, "Flow", 0);
    // LegendY stays unscaled: a text height of 80 at scale 6 moves it by 13.
    EXPECT_EQ(grafU.LegendY, 113);
}

TEST(Layout, LegendLineColours)
{
    TGrafU grafU;
    RecordingCanvas canvas;
    grafU.LegendX = 851;
    grafU.LegendY = 38;
    grafU.LegendLine(canvas, "red line", ColourTable[1]);
    grafU.LegendLine(canvas, "title", 0);
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].colour, ColourTable[1]);
    EXPECT_TRUE(canvas.texts[0].bold);
    EXPECT_EQ(canvas.texts[0].at, (DevicePoint{851, 38}));
    // Colour 0: black text, and the pen keeps the colour of the line before.
    EXPECT_EQ(canvas.texts[1].colour, Black);
    EXPECT_EQ(canvas.texts[1].at, (DevicePoint{851, 54}));
    EXPECT_EQ(canvas.pen().colour, ColourTable[1]);
    // The font is left black and not bold for whatever is drawn next.
    EXPECT_EQ(canvas.fontColour(), Black);
    EXPECT_FALSE(canvas.fontBold());
}

TEST(Layout, ScaleFactorsOutsideTheUsableRangeAreBounded)
{
    TGrafU grafU;
    RecordingCanvas canvas;
    grafU.DrawFrame(canvas, 1024, 768, 0, -3);
    EXPECT_EQ(grafU.ScaleX, 1);
    EXPECT_EQ(grafU.ScaleY, 1);
    grafU.SetScale(1 << 30, 1 << 30);
    // Unbounded, 2^24 times 2^30 would be 2^54, far beyond an int; the coordinates must stop at
    // 2^30 either way.
    grafU.DrawLine(canvas, 1 << 24, -(1 << 24), 0, 0); // must not overflow
    EXPECT_EQ(canvas.lines.back().from, (DevicePoint{1 << 30, -(1 << 30)}));
}

} // namespace
} // namespace kurvato::test

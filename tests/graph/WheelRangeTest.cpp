/*
 * Turns wheel events into new tops for the Y axis and checks both the numbers and the drawing that
 * follows from them. ChooseYDivisions divides the present range, WheelYMax moves the top by one of
 * those divisions, and the bottom stays where it is. The divisions must be chosen again after each
 * step, because the range has changed size. The last test carries the top in the viewer state from
 * notch to notch and redraws the axes before asking for heights.
 */
#include "model/WheelRange.h"

#include "graph/TGrafU.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kurvato {
namespace {

TEST(WheelRangeTest, OneDivisionPerEventWhateverTheDelta)
{
    EXPECT_EQ(WheelYMax(10, 0, 5, 120), 8);
    EXPECT_EQ(WheelYMax(10, 0, 5, 1), 8);
    EXPECT_EQ(WheelYMax(10, 0, 5, -480), 12);
    EXPECT_EQ(WheelYMax(10, 0, 5, 0), 12); // not above 0: backwards
    // Back from 8: one division of the new range.
    const int divisions = ChooseYDivisions(8, 0);
    // Size 8 has 8 divisions, so the way back leads to 9 and not to the 10 it came from.
    EXPECT_EQ(WheelYMax(8, 0, divisions, -120), 8 + 8.0L / divisions);
    EXPECT_EQ(WheelYMax(-1, -6, 5, 120), -2);
}

TEST(WheelRangeTest, TheRangeNeverBecomesEmptyOrInvalid)
{
    long double yMax = 10;
    const long double yMin = 5;
    // The range shrinks by a fraction each time, until long double can hardly hold a number
    // between the two limits; the top must still stay above the bottom.
    for (int i = 0; i < 2000; ++i) {
        yMax = WheelYMax(yMax, yMin, ChooseYDivisions(yMax, yMin), 120);
        ASSERT_GT(yMax, yMin) << i;
    }
    EXPECT_EQ(WheelYMax(10, 0, 0, 120), 10); // no divisions: nothing to step by
    const long double huge = std::numeric_limits<long double>::max();
    // The size of this range overflows to infinity, and the top is left as it was.
    EXPECT_EQ(WheelYMax(huge, -huge, 1, -120), huge);
}

// A few notches forwards from -50..200 bring the top to zero and below;
// values inside the axis are still drawn at their own height there.
TEST(WheelRangeTest, RangesWithATopOfZeroOrBelowDrawValuesAtTheirHeight)
{
    ViewerState state;
    state.ScreenWidth = 1024;
    state.ScreenHeight = 768;
    state.YMin = -50;
    state.YMax = 200;
    TGrafU grafU;
    test::RecordingCanvas canvas;
    int belowZero = 0;
    for (int notch = 1; notch <= 40; ++notch) {
        // The first notch takes 250 / 5 = 50 off the top, giving 150; the next takes 200 / 4 = 50
        // and gives 100.
        state.YMax = WheelYMax(state.YMax, state.YMin, ChooseYDivisions(state.YMax, state.YMin), 120);
        grafU.DrawFrame(canvas, state.ScreenWidth, state.ScreenHeight, 1, 1);
        grafU.SetYRange(state.YMin, state.YMax);
        grafU.DrawAxes(canvas, state, PlaceTimeWindow(state, state.TimeSpanIndex),
                       ChooseYDivisions(state.YMax, state.YMin));
        if (state.YMax > 0)
            continue;
        ++belowZero;
        SCOPED_TRACE(double(state.YMax));
        for (const long double v : {state.YMin, (state.YMin + state.YMax) / 2, state.YMax - 0.001L, state.YMax}) {
            const int y = grafU.PlotBottom - int(std::nearbyint((v - state.YMin) * grafU.PixelsPerUnit()));
            EXPECT_EQ(grafU.ValueToY(v), y) << double(v);
            EXPECT_GE(y, grafU.PlotTop);
        }
    }
    // Without this count the test would pass even if the top never came down to zero and nothing
    // was compared.
    EXPECT_GT(belowZero, 10);
}

} // namespace
} // namespace kurvato

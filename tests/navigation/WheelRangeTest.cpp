/*
 * Checks that a wheel event moves only the top of the Y range, by one division, and that the
 * result stays above the bottom and finite.
 */
#include "navigation/WheelRange.h"

#include "graph/TGrafU.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kurvato {
namespace {

TEST(WheelRangeTest, OneDivisionPerEventWhateverTheDelta)
{
    // The step is (10 - 0) / 5 = 2, and only the sign of the delta matters.
    EXPECT_EQ(WheelYMax(10, 0, 5, 120), 8);
    EXPECT_EQ(WheelYMax(10, 0, 5, 1), 8);
    EXPECT_EQ(WheelYMax(10, 0, 5, -480), 12);
    EXPECT_EQ(WheelYMax(10, 0, 5, 0), 12); // not above 0: backwards
    // Back from 8: one division of the new range.
    const int divisions = ChooseYDivisions(8, 0);
    EXPECT_EQ(WheelYMax(8, 0, divisions, -120), 8 + 8.0L / divisions);
    EXPECT_EQ(WheelYMax(-1, -6, 5, 120), -2);
}

TEST(WheelRangeTest, TheRangeNeverBecomesEmptyOrInvalid)
{
    long double yMax = 10;
    const long double yMin = 5;
    // Repeated shrinking brings the top so close that long double runs out of digits.
    for (int i = 0; i < 2000; ++i) {
        yMax = WheelYMax(yMax, yMin, ChooseYDivisions(yMax, yMin), 120);
        ASSERT_GT(yMax, yMin) << i;
    }
    EXPECT_EQ(WheelYMax(10, 0, 0, 120), 10); // no divisions: nothing to step by
    const long double huge = std::numeric_limits<long double>::max();
    // The width overflows to infinity here, so the top is kept.
    EXPECT_EQ(WheelYMax(huge, -huge, 1, -120), huge);
}

} // namespace
} // namespace kurvato

// The painters' fast rounding gives what roundToCoordinate gives.
#include "graph/CurveMath.h"

#include <gtest/gtest.h>

#include <limits>

namespace kurvato {
namespace {

TEST(CurveMath, FastRoundingAsRoundToCoordinate)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    // The table holds exact halves of both signs, near misses such as 0.49999999999, values on
    // both sides of 16777216, a magnitude no 64-bit integer can hold, both infinities, NaN and the
    // smallest denormal.
    const long double values[] = {0.0L,
                                  -0.0L,
                                  0.5L,
                                  1.5L,
                                  2.5L,
                                  -0.5L,
                                  -1.5L,
                                  -2.5L,
                                  1024.5L,
                                  0.49999999999L,
                                  -0.50000000001L,
                                  123456.75L,
                                  -98765.25L,
                                  16777215.5L,
                                  16777216.0L,
                                  16777216.5L,
                                  -16777216.5L,
                                  1e10L,
                                  -1e10L,
                                  1e300L,
                                  inf,
                                  -inf,
                                  std::numeric_limits<long double>::quiet_NaN(),
                                  std::numeric_limits<long double>::denorm_min()};
    // The results are compared, not the inputs: the NaN entry passes only if both functions turn
    // it into values that compare equal.
    for (const long double v : values)
        EXPECT_EQ(roundCoordinate(v), roundToCoordinate(v)) << double(v);
    // An eighth is exact in binary, so the 48000 steps add up without error and meet each half in
    // the range exactly. ASSERT stops at the first mismatch instead of reporting thousands.
    for (long double v = -3000.0L; v < 3000.0L; v += 0.125L)
        ASSERT_EQ(roundCoordinate(v), roundToCoordinate(v)) << double(v);
}

} // namespace
} // namespace kurvato

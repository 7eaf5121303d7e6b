#pragma once
// Rounding for the hot loops of the painters: the same result as
// roundToCoordinate (halves to even, NaN 0, saturated) without its library
// call or a switch of the x87 rounding mode per value. Adding 1.5 * 2^63 to
// a value below 2^62 in size leaves the value rounded to a whole number (in
// the current mode, which is never changed) in the low bits of the 64-bit
// significand. Other long double formats take roundToCoordinate itself.

#include "platform/DateTime.h"
#include "platform/FastPaths.h"
#include "platform/Rounding.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kurvato {

inline int roundCoordinate(long double v)
{
    if (!kX87LongDouble || !(v >= -kCoordinateLimit && v <= kCoordinateLimit))
        return roundToCoordinate(v);
    const long double shifted = v + 0x1.8p63L;
    std::uint64_t significand = 0;
    std::memcpy(&significand, &shifted, sizeof significand);
    return static_cast<int>(static_cast<std::int64_t>(significand - 0xC000000000000000ull));
}

// A logical coordinate times a scale factor, kept well inside 32 bits.
inline int scaledCoordinate(int v, int scale)
{
    constexpr std::int64_t limit = std::int64_t(1) << 30;
    const std::int64_t d = std::int64_t(v) * scale;
    return int(d > limit ? limit : (d < -limit ? -limit : d));
}

} // namespace kurvato

namespace kurvato {

// The highest value drawn at its own height: values further up are drawn
// there, so a line to them keeps its slope near the plot and its size
// within bounds. Four times a positive top of the axis; with a top of zero
// or below, four times the top would lie inside the axis (or below it), so
// the limit lies three axis heights above the top instead.
inline long double ValueLimit(long double axisYMax, long double axisYMin)
{
    if (axisYMax > 0)
        return 4 * axisYMax;
    const long double above = axisYMax + 3 * (axisYMax - axisYMin);
    // A range upside down or not a number has no height to go by.
    return above > axisYMax ? above : 4 * axisYMax;
}

// Value to y on the Y axis: values above the limit are drawn at it; there
// is no lower limit (the plot region cuts them off).
struct ValueMapping {
    long double limit = 0;   // ValueLimit(AxisYMax, AxisYMin)
    long double axisMin = 0; // AxisYMin
    long double pixelsPerUnit = 0;
    int plotBottom = 0;

    int y(long double v) const
    {
        if (v > limit)
            v = limit;
        return plotBottom - roundCoordinate((v - axisMin) * pixelsPerUnit);
    }
};

// Time to x on the time axis.
struct TimeMapping {
    long double pixelsPerDay = 0;
    DateTime viewStart = 0;
    int plotLeft = 0;
    friend bool operator==(const TimeMapping&, const TimeMapping&) = default;

    int x(DateTime t) const
    {
        return plotLeft
               + roundCoordinate((static_cast<long double>(t) - static_cast<long double>(viewStart)) * pixelsPerDay);
    }
};

} // namespace kurvato

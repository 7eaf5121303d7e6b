#pragma once
// Drawing arithmetic: Round goes to the nearest integer with halves to even,
// and every float that becomes a coordinate is clamped first, so NaN,
// infinities and huge values never reach an undefined conversion.

#include <cmath>
#include <cstdint>

namespace kurvato {

// Coordinates far outside any picture are all the same to a clip region;
// this bound keeps their products and sums inside 32 bits.
constexpr int kCoordinateLimit = 1 << 24;

inline int clampToCoordinate(long double v)
{
    if (std::isnan(v))
        return 0;
    if (v > kCoordinateLimit)
        return kCoordinateLimit;
    if (v < -kCoordinateLimit)
        return -kCoordinateLimit;
    return static_cast<int>(v);
}

// Round half to even (the default floating-point rounding mode), clamped to
// the coordinate range.
inline int roundToCoordinate(long double v)
{
    if (std::isnan(v))
        return 0;
    if (v > kCoordinateLimit)
        return kCoordinateLimit;
    if (v < -kCoordinateLimit)
        return -kCoordinateLimit;
    return static_cast<int>(std::nearbyint(v));
}

} // namespace kurvato

#pragma once
// The pixels of a 1-wide line, as the canvases of both platforms pick them
// (Bresenham), for the tests and the fuzz targets that compare pictures.
// Header-only, so the fuzz build takes it without the test support.

#include "platform/Canvas.h"

#include <cstdlib>

namespace kurvato::test {

// Calls visit(x, y) for each pixel from `from` to `to`, both included, in
// that order. Wide arithmetic: ends far outside any picture do not overflow.
template <typename Visit>
void walkLine(DevicePoint from, DevicePoint to, Visit&& visit)
{
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = -std::llabs(static_cast<long long>(to.y) - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    long long err = dx + dy;
    int x = from.x;
    int y = from.y;
    for (;;) {
        visit(x, y);
        if (x == to.x && y == to.y)
            return;
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace kurvato::test

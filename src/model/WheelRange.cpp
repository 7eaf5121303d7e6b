#include "model/WheelRange.h"

#include <cmath>

namespace kurvato {

long double WheelYMax(long double yMax, long double yMin, int yDivisions, int wheelDelta)
{
    if (yDivisions < 1)
        return yMax;
    const long double step = (yMax - yMin) / yDivisions;
    const long double moved = wheelDelta > 0 ? yMax - step : yMax + step;
    // Far down the range's last digits the step rounds away to nothing or
    // onto the bottom; the range must stay a range.
    if (!std::isfinite(moved) || !(moved > yMin))
        return yMax;
    return moved;
}

} // namespace kurvato

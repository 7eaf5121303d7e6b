// The Y axis: number of divisions, value to y, axis line, grid, ticks and
// value labels.
#include "graph/TGrafU.h"

#include "graph/CurveMath.h"
#include "model/ColourTable.h"
#include "platform/TextFormats.h"

#include <cmath>

namespace kurvato {

int ChooseYDivisions(long double yMax, long double yMin)
{
    long double d = std::fabs(yMax - yMin);
    // Scaling zero, an infinity or NaN to two digits would never end.
    if (!std::isfinite(d) || d == 0)
        return 5;
    // Scaled to its two leading digits: 0 to 450 gives 45 and 9 divisions of 50, 0 to 3 gives 30
    // and 6 divisions of 0.5. A difference of exactly 100 is left as it is and gets 5.
    if (d > 100) {
        while (d > 100)
            d /= 10;
    } else {
        while (d < 10)
            d *= 10;
    }
    switch (static_cast<int>(std::trunc(d))) {
    case 15: return 6;
    case 20: return 4;
    case 30: return 6;
    case 35: return 7;
    case 40: return 8;
    case 45: return 9;
    case 60: return 6;
    case 70: return 7;
    case 80: return 8;
    case 90: return 9;
    default: return 5; // 10, 25, 50 and every other
    }
}

void TGrafU::SetYRange(long double yMin, long double yMax)
{
    AxisYMin = yMin;
    AxisYMax = yMax;
}

// With 400 pixels for 0 to 50 the result is 8. Equal limits make the divisor zero, which is why
// DrawAnalogCurve tests the result with isfinite before it draws by columns.
long double TGrafU::PixelsPerUnit() const
{
    return static_cast<long double>(PlotBottom - PlotTop) / (AxisYMax - AxisYMin);
}

// Uses the same mapping as the curve painters, so a value placed through here meets the curves at
// the same height.
int TGrafU::ValueToY(long double value) const
{
    return ValueMapping{ValueLimit(AxisYMax, AxisYMin), AxisYMin, PixelsPerUnit(), PlotBottom}.y(value);
}

void TGrafU::DrawYAxisLine(Canvas& canvas) const { DrawLine(canvas, PlotLeft, PlotTop, PlotLeft, PlotBottom); }

void TGrafU::DrawYArrowhead(Canvas& canvas) const
{
    const DevicePoint corners[3] = {{DeviceX(PlotLeft - 3), DeviceY(PlotTop)},
                                    {DeviceX(PlotLeft), DeviceY(PlotTop - 7)},
                                    {DeviceX(PlotLeft + 3), DeviceY(PlotTop)}};
    canvas.polygon(corners, 3);
}

void TGrafU::DrawHorizontalGrid(Canvas& canvas, int yDivisions) const
{
    for (int k = 1; k <= yDivisions; ++k) {
        // One division is five small ticks, and since DrawAxes sets PlotBottom from SubTick, the
        // last line falls exactly on PlotTop.
        const int y = PlotBottom - 5 * k * SubTick;
        DrawLine(canvas, PlotLeft, y, AxisRight, y);
    }
}

void TGrafU::DrawYTicksAndLabels(Canvas& canvas, int yDivisions) const
{
    for (int k = 1; k <= 5 * yDivisions; ++k) {
        const int y = PlotBottom - k * SubTick;
        DrawLine(canvas, PlotLeft - 3, y, PlotLeft + 3, y);
    }

    // The first threshold is 9.9, not 10.
    int decimals = 0;
    // The upper limit alone decides for all labels: 5 gives three decimals, 50 two, 500 one and
    // 1000 none.
    if (AxisYMax < 9.9L)
        decimals = 3;
    else if (AxisYMax < 99)
        decimals = 2;
    else if (AxisYMax < 999)
        decimals = 1;
    const long double step = (AxisYMax - AxisYMin) / yDivisions;
    // The "X" leaves a gap of about one letter before the axis.
    const int labelWidth = canvas.textWidth(formatFixed(AxisYMax, 17, decimals) + "X") / ScaleX;
    for (int k = 0; k <= yDivisions; ++k) {
        const std::string text = formatFixed(AxisYMin + k * step, 17, decimals);
        TextAt(canvas, PlotLeft - labelWidth, PlotBottom - 10 - 5 * k * SubTick, text);
    }
}

} // namespace kurvato

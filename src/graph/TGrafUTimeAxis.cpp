// Both axes, with the time axis in detail: the x axis of the window placed
// (PlaceTimeWindow), the vertical grid, the time or date labels and the
// period caption.
#include "graph/TGrafU.h"

#include "graph/CurveMath.h"
#include "model/ColourTable.h"
#include "model/SpanTable.h"
#include "platform/TextFormats.h"

#include <algorithm>

namespace kurvato {

namespace {

// "dd-mm" of a date-time.
std::string dayMonth(DateTime t) { return formatDate(t).substr(0, 5); }

} // namespace

// Relies on SecondsPerPixel, which DrawAxes sets: a span of 86400 seconds over 800 pixels is 108
// seconds a pixel, hence 800 pixels a day.
long double TGrafU::PixelsPerDay() const { return kSecondsPerDay / static_cast<long double>(SecondsPerPixel); }

// Has to run before the curves: it sets the scale, the axis ends and the PlotRegion they are drawn
// with.
void TGrafU::DrawAxes(Canvas& canvas, const ViewerState& state, const TimeWindowPlan& window, int yDivisions)
{
    yDivisions = std::clamp(yDivisions, 1, 9);

    LegendX = PlotRight + 5;
    LegendY = PlotTop;
    // The height is rounded down to whole small ticks, and PlotBottom moves up to match a few
    // lines on. From 20 to 433 with 4 divisions, SubTick is 20 and PlotBottom becomes 420, so grid
    // lines and ticks fall on whole pixels. Anything drawn from PlotBottom has to come after that.
    SubTick = (PlotBottom - PlotTop) / (5 * yDivisions);
    SecondsPerPixel = static_cast<double>(static_cast<long double>(state.SpanSeconds)
                                          / static_cast<long double>(PlotRight - PlotLeft));
    LabelCount = state.SpanSeconds / state.LabelStepSeconds;
    LabelPitch = static_cast<long double>(state.LabelStepSeconds) / static_cast<long double>(SecondsPerPixel);
    PlotBottom = PlotTop + 5 * yDivisions * SubTick;
    // With a span of 86400 seconds, 7200 a label and 108 a pixel, there are 12 steps of about
    // 66.67 pixels, and the axis ends 800 pixels right of PlotLeft.
    AxisRight = PlotLeft + roundCoordinate(LabelCount * LabelPitch);

    canvas.setPenWidth(1);
    canvas.setPenColour(Black);
    canvas.setPenStyle(PenStyle::Solid);
    const Colour brush = canvas.brushColour();
    DrawYAxisLine(canvas);
    DrawLine(canvas, PlotLeft, PlotBottom, AxisRight, PlotBottom);
    canvas.setBrushColour(Black);
    const DevicePoint arrow[3] = {{DeviceX(AxisRight + 7), DeviceY(PlotBottom)},
                                  {DeviceX(AxisRight), DeviceY(PlotBottom - 3)},
                                  {DeviceX(AxisRight), DeviceY(PlotBottom + 3)}};
    canvas.polygon(arrow, 3);
    DrawYArrowhead(canvas);
    canvas.setBrushColour(brush);

    canvas.setPenStyle(PenStyle::Dotted);
    for (int k = 1; k <= LabelCount; ++k) {
        const int x = PlotLeft + roundCoordinate(k * LabelPitch);
        DrawLine(canvas, x, PlotTop, x, PlotBottom);
    }
    DrawHorizontalGrid(canvas, yDivisions);
    canvas.setPenStyle(PenStyle::Solid);
    DrawYTicksAndLabels(canvas, yDivisions);

    const int halfLabel = canvas.textWidth("22-22") / (2 * ScaleX);
    // spanIndex is used as a table index only when a period is shown; otherwise the axes stay
    // without time labels and caption.
    if (window.showsPeriod) {
        DrawTimeLabels(canvas, state, SpanTable[std::size_t(window.spanIndex)], halfLabel);
        DrawPeriodCaption(canvas, state);
    }
    PlotRegion = DeviceRectOf(PlotLeft - 2, PlotTop, AxisRight, PlotBottom);
}

void TGrafU::DrawTimeLabels(Canvas& canvas, const ViewerState& state, const TimeSpan& span, int halfLabel) const
{
    const bool timeOfDay = !span.dateLabels;
    const int top = PlotBottom + (timeOfDay ? 2 : 4);
    for (int k = 0; k <= LabelCount; ++k) {
        // Each time is worked out from ViewStart and not from the label before, so rounding does
        // not add up: label 3 at 7200 seconds a step lies 0.25 day on.
        const DateTime t = static_cast<DateTime>(static_cast<long double>(state.ViewStart)
                                                 + static_cast<long double>(k) * state.LabelStepSeconds
                                                       / kSecondsPerDay);
        const std::string text = timeOfDay ? formatHourMinute(t) : dayMonth(t);
        TextAt(canvas, PlotLeft + roundCoordinate(k * LabelPitch) - halfLabel, top, text);
    }
}

void TGrafU::DrawPeriodCaption(Canvas& canvas, const ViewerState& state) const
{
    std::string caption;
    if (dateOnly(state.ViewStart) == dateOnly(state.ViewEnd)) {
        caption = "Data den " + dayMonth(state.ViewStart) + " " + state.YearText;
    } else if (dayMonth(state.ViewEnd) == "01-01") {
        // A window ending on 1 January ends in the next year, so YearText is raised by one, "2023"
        // giving 2024. A text that is no number falls back on the year of ViewEnd.
        const auto year = parseInt32(state.YearText);
        const long long nextYear = year ? static_cast<long long>(*year) + 1 : decodeDate(state.ViewEnd).year;
        caption = "Data for perioden fra :  " + dayMonth(state.ViewStart) + " " + state.YearText + "  til  " + "01-01"
                  + " " + std::to_string(nextYear);
    } else {
        caption = "Data for perioden fra :  " + dayMonth(state.ViewStart) + "  til  " + dayMonth(state.ViewEnd) + " "
                  + state.YearText;
    }
    TextAt(canvas, state.ScreenWidth / 2 - canvas.textWidth(caption) / (2 * ScaleX), 3, caption);
}

} // namespace kurvato

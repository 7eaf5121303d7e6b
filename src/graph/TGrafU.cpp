// TGrafU: layout of the plot, the drawing primitives, the legend line and
// the curve colour pool. The axes and the curves are drawn in the
// TGrafU<Part>.cpp files beside this one.
#include "graph/TGrafU.h"

#include "graph/CurveMath.h"
#include "model/ColourTable.h"

#include <algorithm>

namespace kurvato {

namespace {
// Factors beyond any page keep every product inside 32 bits.
constexpr int kMaxScale = 1000;
} // namespace

TGrafU::TGrafU() = default;

void TGrafU::SetScale(int scaleX, int scaleY)
{
    ScaleX = std::clamp(scaleX, 1, kMaxScale);
    ScaleY = std::clamp(scaleY, 1, kMaxScale);
}

DeviceRect TGrafU::DeviceRectOf(int left, int top, int right, int bottom) const
{
    return {DeviceX(left), DeviceY(top), DeviceX(right), DeviceY(bottom)};
}

void TGrafU::TextAt(Canvas& canvas, int x, int y, const std::string& text) const
{
    canvas.textOut(DeviceX(x), DeviceY(y), text);
}

void TGrafU::DrawLine(Canvas& canvas, int x1, int y1, int x2, int y2) const
{
    MoveToPoint(canvas, x1, y1);
    LineToPoint(canvas, x2, y2);
}

void TGrafU::MoveToPoint(Canvas& canvas, int x, int y) const { canvas.moveTo(DeviceX(x), DeviceY(y)); }
void TGrafU::LineToPoint(Canvas& canvas, int x, int y) const { canvas.lineTo(DeviceX(x), DeviceY(y)); }

void TGrafU::DrawMarker(Canvas& canvas, int x, int y, int size) const
{
    const int cx = DeviceX(x);
    const int cy = DeviceY(y);
    const int half = size / 2;
    canvas.ellipse({cx - half, cy - half, cx + half, cy + half});
}

void TGrafU::DrawFrame(Canvas& canvas, int width, int height, int scaleX, int scaleY)
{
    PlotLeft = width / 13;
    PlotRight = roundToCoordinate(static_cast<long double>(width) * 0.75L) + width / 13;
    PlotTop = height / 20;
    PlotBottom = roundToCoordinate(static_cast<long double>(height) / 1.2L) + height / 20;
    SetScale(scaleX, scaleY);

    // A region left selected by a drawing that ended early must not cut the
    // clearing of this one.
    canvas.clearClip();
    canvas.setBrushColour(White);
    canvas.setPenColour(Black);
    canvas.setFont(kGraphFontFamily, kGraphFontPoints);
    canvas.setFontColour(Black);
    canvas.setFontBold(false);
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    FrameRegion = DeviceRectOf(0, 0, width, height);
    canvas.rectangle(FrameRegion);
}

void TGrafU::LegendLine(Canvas& canvas, const std::string& text, Colour colour)
{
    if (colour != 0) {
        canvas.setPenColour(colour);
        canvas.setFontColour(colour);
    } else {
        canvas.setFontColour(Black);
    }
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setFontBold(true);
    TextAt(canvas, LegendX, LegendY, text);
    LegendY += canvas.textHeight(text) / ScaleY;
    canvas.setFontColour(Black);
    canvas.setFontBold(false);
}

// Channels without a colour of their own get the table's sixteen colours in
// turn, then the same sixteen once more, then red.
Colour TGrafU::NextCurveColour()
{
    for (int row = 1; row <= 2; ++row) {
        for (int n = 1; n <= 16; ++n) {
            if (!ColourUsed[std::size_t(row)][std::size_t(n)]) {
                ColourUsed[std::size_t(row)][std::size_t(n)] = true;
                return ColourTable[std::size_t(n)];
            }
        }
    }
    return ColourTable[1];
}

} // namespace kurvato

#pragma once
// The drawing module: the plot layout, primitives in logical units (the
// pixels of the screen-sized window) multiplied by two integer scale
// factors, the two axes, the three curve painters and the curve colour pool.
// One instance lives for the whole run; the viewer state is handed to the
// operations that need it.

#include "graph/CurveMath.h"
#include "graph/PrepareDrawing.h"
#include "graph/StationRowCache.h"
#include "model/ViewerState.h"
#include "platform/Canvas.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace kurvato {

// The graph's font; the canvas puts an installed narrow sans-serif in its
// place where the font itself is missing.
inline constexpr const char* kGraphFontFamily = "Arial Narrow";
inline constexpr int kGraphFontPoints = 10;

class InputCount;

// One curve's place in a drawing.
struct CurveContext {
    int station = 0;
    // A curve of the station has been drawn already in this drawing: the
    // first row of the window found for it (FirstRow) holds.
    bool stationStarted = false;
};

class TGrafU {
public:
    TGrafU(); // GrafUCreate

    int ScaleX = 1;
    int ScaleY = 1;
    int LegendX = 0;
    int LegendY = 0;
    int FirstRow = 0;
    int PlotLeft = 0;
    int PlotRight = 0;
    int PlotBottom = 0;
    int PlotTop = 0;
    DeviceRect FrameRegion;
    DeviceRect PlotRegion;
    long double AxisYMax = 0;
    long double AxisYMin = 0;

    // Time axis of the current drawing.
    double SecondsPerPixel = 0;
    int LabelCount = 0;
    long double LabelPitch = 0;
    int AxisRight = 0;
    // Height of one Y sub-division.
    int SubTick = 0;

    // Curve colour pool: two rows of sixteen flags, indexed [1..2][1..16];
    // a flag is set when its colour is handed out and stays set.
    std::array<std::array<bool, 17>, 3> ColourUsed{};

    // The clock of the footer's update stamp (UTC); tests set their own.
    std::function<DateTime()> Clock = nowUtc;
    // Threads a drawing may read the rows of its stations on.
    unsigned ReadAheadThreads = std::max(1u, std::thread::hardware_concurrency());
    // Every row drawn as its own line even where a pixel column holds many:
    // the same picture, slower; for comparing the two.
    bool DrawEveryRow = false;
    // Draws the text annotations last in every drawing (canvas, scale x,
    // scale y); empty while there are none to draw.
    std::function<void(Canvas&, int, int)> DrawTextBoxes;

    // Primitives; coordinates are logical.
    void SetScale(int scaleX, int scaleY);
    void TextAt(Canvas& canvas, int x, int y, const std::string& text) const;
    void DrawLine(Canvas& canvas, int x1, int y1, int x2, int y2) const;
    void MoveToPoint(Canvas& canvas, int x, int y) const;
    void LineToPoint(Canvas& canvas, int x, int y) const;
    // A circle centred on the logical point whose bounding square reaches
    // size div 2 device units to each side.
    void DrawMarker(Canvas& canvas, int x, int y, int size) const;
    void DrawFrame(Canvas& canvas, int width, int height, int scaleX, int scaleY);
    void LegendLine(Canvas& canvas, const std::string& text, Colour colour);

    // Y axis.
    void SetYRange(long double yMin, long double yMax);
    // y of a value already adjusted for drawing: limited to ValueLimit, no
    // lower limit.
    int ValueToY(long double value) const;
    long double PixelsPerUnit() const;

    // Both axes, over the time window placed for the drawing.
    void DrawAxes(Canvas& canvas, const ViewerState& state, const TimeWindowPlan& window, int yDivisions);
    long double PixelsPerDay() const;

    // Curve painters for the station of `curve`. They take the pen colour
    // the curve's legend line has just set.
    void DrawAnalogCurve(Canvas& canvas, const ViewerState& state, const CurveContext& curve, int channel);
    void DrawAccFlowCurve(Canvas& canvas, const ViewerState& state, const CurveContext& curve, int channel);
    void DrawDigitalCurve(Canvas& canvas, const ViewerState& state, const CurveContext& curve, int input, Colour colour,
                          int band);

    Colour NextCurveColour();

    // Reads the rows the curves of the drawn stations will reach in the
    // window placed, each station's on a thread of its own (up to
    // `threads`), when two or more stations have many rows not read yet. A
    // row that fails is only kept: the painter that reaches it raises it.
    void ReadWindowRowsAhead(const ViewerState& state, unsigned threads);

    // Drops the rows placed during a drawing (x positions and pixel
    // columns hold for that drawing only).
    void ForgetRowCache() { rowCache_.clear(); }
    // Drops the fields read from every station's rows, which are otherwise
    // kept for the next drawing: the next drawing reads them as the first
    // did (the memory stays).
    void ForgetParsedRows()
    {
        for (auto& [station, parsed] : parsedRows_)
            parsed.clear();
    }

    // Device coordinates of logical ones, saturated.
    int DeviceX(int x) const { return scaledCoordinate(x, ScaleX); }
    int DeviceY(int y) const { return scaledCoordinate(y, ScaleY); }
    DeviceRect DeviceRectOf(int left, int top, int right, int bottom) const;

private:
    void DrawYAxisLine(Canvas& canvas) const;
    void DrawYArrowhead(Canvas& canvas) const;
    void DrawHorizontalGrid(Canvas& canvas, int yDivisions) const;
    void DrawYTicksAndLabels(Canvas& canvas, int yDivisions) const;
    void DrawTimeLabels(Canvas& canvas, const ViewerState& state, const TimeSpan& span, int halfLabel) const;
    void DrawPeriodCaption(Canvas& canvas, const ViewerState& state) const;

    // Common start of the painters: the station's rows, or null (after
    // selecting FrameRegion) when there is nothing to draw.
    const StationRows* BeginCurve(Canvas& canvas, const ViewerState& state, int station) const;
    // BeginCurve for one analog channel: none also for a channel outside 1..6.
    const StationRows* BeginChannelCurve(Canvas& canvas, const ViewerState& state, int station, int channel) const;
    void SetCurvePenWidth(Canvas& canvas, bool bold) const;
    // The analog painter's two ways through the rows: every row placed on
    // its own, or, where no marker is drawn and the value mapping keeps the
    // order of values, each pixel column from a few of its rows.
    void DrawAnalogRows(Canvas& canvas, const ViewerState& state, const MSOpl& record, const StationRows& rows,
                        StationRowCache& times, int channel, bool mean);
    void DrawAnalogColumns(Canvas& canvas, const ViewerState& state, const MSOpl& record, const StationRows& rows,
                           StationRowCache& times, int channel);
    // The digital painter's band over the rows, counting the starts and the
    // time on; false (nothing drawn) when the rows hold no such input.
    bool DrawDigitalBand(Canvas& canvas, const ViewerState& state, const CurveContext& curve, const StationRows& rows,
                         int input, int band, InputCount& count);
    // The row times of the curve's station, finding FirstRow first when no
    // curve of the station has been drawn yet.
    StationRowCache& RowCacheFor(const ViewerState& state, const CurveContext& curve, const StationRows& rows);

    StationRowCache rowCache_;
    // The fields read from each station's rows (by station number), kept
    // from one drawing to the next.
    std::map<int, ParsedRows> parsedRows_;
};

// The number of Y grid divisions for the range: the range's two leading
// digits looked up in a table. A range of zero size or one that is not a
// finite number gives 5.
int ChooseYDivisions(long double yMax, long double yMin);

} // namespace kurvato

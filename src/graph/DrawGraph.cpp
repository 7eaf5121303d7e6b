// The graph composition: frame, axes, footer, and each marked station's
// legend lines and curves.
#include "graph/DrawGraph.h"

#include "graph/Footer.h"
#include "graph/TGrafU.h"
#include "installation/DataRows.h"
#include "platform/Rounding.h"
#include "platform/TextFormats.h"

#include <algorithm>

namespace kurvato {

namespace {

// Caption of the box that reports a data row that could not be read.
constexpr const char* kDataErrorCaption = "Fejl i datafil";

// " * 1000" or " / 60" for a multiplying or dividing adjustment.
std::string adjustmentText(char op, long double factor)
{
    if (op != '*' && op != '/')
        return {};
    return std::string(" ") + op + " " + formatFixed(factor, 7, 0);
}

void drawFooter(const ViewerState& state, TGrafU& grafU, Canvas& canvas, int width, int height)
{
    const std::string text = FooterText(state.AutoRun, grafU.Clock ? grafU.Clock() : nowUtc());
    const int x = width / 2 - canvas.textWidth(text) / (2 * grafU.ScaleX);
    const int y = height - canvas.textHeight(text) / grafU.ScaleY - 10;
    grafU.TextAt(canvas, x, y, text);
}

void drawStation(const ViewerState& state, TGrafU& grafU, Canvas& canvas, int station, int& digitalRow)
{
    const MSOpl& record = state.Stations(station);
    grafU.LegendLine(canvas, record.StationName + ":", 0);
    CurveContext curve{station, false};

    for (int j = 1; j <= kAnalogChannels; ++j) {
        if (!DrawsAnalogChannel(state, station, j))
            continue;
        std::string text = record.AName[j] + " (" + record.AUnit[j] + ")"
                           + adjustmentText(record.AOp[j], record.AFactor[j]);
        if (state.AnalogMean(station)[j])
            text += " M";
        grafU.LegendLine(canvas, text, record.AColor[j]);
        grafU.DrawAnalogCurve(canvas, state, curve, j);
        if (state.AccFlowSelected(station)[j]) {
            // No colour of its own yet: the flow takes the channel's pen.
            grafU.LegendLine(canvas, "ACC FLOW (m3)" + adjustmentText(record.AccOp[j], record.AccFactor[j]),
                             record.AccColor[j]);
            grafU.DrawAccFlowCurve(canvas, state, curve, j);
        }
        curve.stationStarted = true;
    }

    for (int k = 1; k <= kDigitalInputs; ++k) {
        if (!DrawsDigitalInput(state, station, k))
            continue;
        grafU.LegendLine(canvas, record.DName[k], record.DColor[k]);
        grafU.DrawDigitalCurve(canvas, state, curve, k, record.DColor[k], digitalRow);
        ++digitalRow;
        curve.stationStarted = true;
    }
}

} // namespace

std::string FooterText(bool autoRun, DateTime now)
{
    std::string text = std::string(kCompanyName) + "   " + kMakerWebAddress;
    if (autoRun)
        text += "  Opdateret : " + formatDateTimeMinutes(now) + " UTC";
    return text;
}

void DrawGraph(const ViewerState& state, const DrawingPlan& plan, TGrafU& grafU, Canvas& canvas, int scaleX, int scaleY,
               Prompt& prompt)
{
    // A picture size beyond any screen or page is drawn at the largest size
    // the coordinates allow.
    const int width = std::clamp(state.ScreenWidth, 0, kCoordinateLimit);
    const int height = std::clamp(state.ScreenHeight, 0, kCoordinateLimit);
    int digitalRow = 1;
    grafU.DrawFrame(canvas, width, height, scaleX, scaleY);
    grafU.SetYRange(state.YMin, state.YMax);
    grafU.DrawAxes(canvas, state, plan.window, state.YDivisions);
    drawFooter(state, grafU, canvas, width, height);
    grafU.ReadWindowRowsAhead(state, grafU.ReadAheadThreads);
    try {
        for (int i = 1; i <= state.stationCount(); ++i) {
            if (state.StationButtons(i).Tag == 1)
                drawStation(state, grafU, canvas, i, digitalRow);
        }
        if (grafU.DrawTextBoxes)
            grafU.DrawTextBoxes(canvas, grafU.ScaleX, grafU.ScaleY);
    } catch (const ConversionError& e) {
        // The drawing ends where the row failed; what is drawn stays.
        canvas.setClipRect(grafU.FrameRegion);
        grafU.ForgetRowCache();
        prompt.inform(kDataErrorCaption, e.what(), MessageIcon::None);
        return;
    }
    grafU.ForgetRowCache();
}

} // namespace kurvato

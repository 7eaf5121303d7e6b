#include "graph/PrepareDrawing.h"

#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "model/SpanTable.h"

namespace kurvato {

namespace {

bool showsPeriod(const ViewerState& state, int station)
{
    return state.isStation(station) && state.StationData(station) != nullptr && state.ViewStart != 0;
}

// ViewEnd: ViewStart and the span's whole label steps, at most the year's
// end.
void placeViewEnd(ViewerState& state)
{
    const int labelCount = state.SpanSeconds / state.LabelStepSeconds;
    state.ViewEnd = static_cast<DateTime>(static_cast<long double>(state.ViewStart)
                                          + static_cast<long double>(labelCount) * state.LabelStepSeconds
                                                / kSecondsPerDay);
    if (state.ViewEnd > state.YearEnd)
        state.ViewEnd = state.YearEnd;
}

// A colour from the pool for every curve of the station about to be drawn
// that has none yet; a colour once handed out stays with its curve.
void handOutColours(ViewerState& state, TGrafU& grafU, int station)
{
    MSOpl& record = state.Stations(station);
    for (int j = 1; j <= kAnalogChannels; ++j) {
        if (DrawsAnalogChannel(state, station, j) && record.AColor[j] == 0)
            record.AColor[j] = grafU.NextCurveColour();
    }
    for (int k = 1; k <= kDigitalInputs; ++k) {
        if (DrawsDigitalInput(state, station, k) && record.DColor[k] == 0)
            record.DColor[k] = grafU.NextCurveColour();
    }
}

} // namespace

void SetSpanSeconds(ViewerState& state, int timeSpanIndex)
{
    if (!isValidSpanIndex(timeSpanIndex))
        return;
    const TimeSpan& span = SpanTable[std::size_t(timeSpanIndex)];
    state.SpanSeconds = span.spanSeconds;
    state.LabelStepSeconds = span.labelStepSeconds;
    if (span.dateLabels)
        state.ViewStart = dateOnly(state.ViewStart);
}

TimeWindowPlan PlaceTimeWindow(ViewerState& state, int timeSpanIndex)
{
    TimeWindowPlan plan;
    plan.spanIndex = isValidSpanIndex(timeSpanIndex) ? timeSpanIndex : kDefaultSpanIndex;
    SetSpanSeconds(state, plan.spanIndex);
    // The current station of the drawing before: the one this drawing makes
    // current is chosen after the window is placed.
    plan.showsPeriod = showsPeriod(state, state.CurrentStation);
    if (plan.showsPeriod)
        placeViewEnd(state);
    return plan;
}

DrawingPlan PrepareDrawing(ViewerState& state, TGrafU& grafU)
{
    DrawingPlan plan;
    state.YDivisions = ChooseYDivisions(state.YMax, state.YMin);
    plan.window = PlaceTimeWindow(state, state.TimeSpanIndex);
    for (int i = 1; i <= state.stationCount(); ++i) {
        if (state.StationButtons(i).Tag != 1)
            continue;
        handOutColours(state, grafU, i);
        state.CurrentStation = i;
    }
    return plan;
}

} // namespace kurvato

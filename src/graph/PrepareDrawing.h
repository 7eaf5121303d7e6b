#pragma once
// The one step in which a drawing changes the viewer state, run before
// anything is painted: it places the time window (the span's seconds, a
// ViewStart at midnight for the spans that show dates, ViewEnd), chooses the
// Y divisions, hands out the curve colours of the curves about to be drawn
// and makes the last marked station the current one. The painting after it
// only reads the state.

#include "model/ViewerState.h"

namespace kurvato {

class TGrafU;

// The time window as placed for one drawing.
struct TimeWindowPlan {
    // The span the axes are drawn with: the state's, or the default one
    // where the state's is outside the table.
    int spanIndex = kDefaultSpanIndex;
    // Time labels and the period caption are drawn (and ViewEnd placed) for
    // a window placed on rows: a loaded current station and a ViewStart some
    // station's rows have placed.
    bool showsPeriod = false;
};

// What the painting of a drawing takes from the step that prepared it,
// beside the state it changed (YDivisions, the window, the colours).
struct DrawingPlan {
    TimeWindowPlan window;
};

// Changes the state as a drawing does (see above), in the order the
// pictures depend on: the colours are handed out per marked station, its
// analog channels first, then its digital inputs, as the legend lists them.
DrawingPlan PrepareDrawing(ViewerState& state, TGrafU& grafU);

// Places the time window for the span `timeSpanIndex` (the default span
// where it is outside the table): SpanSeconds, LabelStepSeconds, ViewStart
// and, where the period is shown, ViewEnd.
TimeWindowPlan PlaceTimeWindow(ViewerState& state, int timeSpanIndex);

// Sets SpanSeconds and LabelStepSeconds from the span table, and moves
// ViewStart to midnight for the spans that show dates; an index outside the
// table changes nothing.
void SetSpanSeconds(ViewerState& state, int timeSpanIndex);

} // namespace kurvato

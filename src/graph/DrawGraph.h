#pragma once
// The one redraw operation: the whole graph, from a blank picture to the
// last annotation, on any canvas at any integer scale. It paints what
// PrepareDrawing has set in the state and changes nothing there.

#include "graph/PrepareDrawing.h"
#include "model/ViewerState.h"
#include "platform/Canvas.h"
#include "platform/Prompt.h"

namespace kurvato {

class TGrafU;

// Draws the graph of every marked station on `canvas` with the scale
// factors (at least 1), after PrepareDrawing has made `plan` from the same
// state. A data row that cannot be read ends the drawing where it is and its
// message is shown through `prompt`.
void DrawGraph(const ViewerState& state, const DrawingPlan& plan, TGrafU& grafU, Canvas& canvas, int scaleX, int scaleY,
               Prompt& prompt);

// A drawing shows station s's analog channel j (1..6) or digital input k
// (1..8) when the station is marked and the channel is chosen and in use.
inline bool DrawsAnalogChannel(const ViewerState& state, int s, int j)
{
    return state.AnalogSelected(s)[std::size_t(j)] && state.Stations(s).AEnabled[std::size_t(j)];
}
inline bool DrawsDigitalInput(const ViewerState& state, int s, int k)
{
    return state.DigitalSelected(s)[std::size_t(k)] && state.Stations(s).DEnabled[std::size_t(k)];
}

} // namespace kurvato

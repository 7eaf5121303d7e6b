#pragma once
// The one redraw operation: the whole graph, from a blank picture to the
// last annotation, on any canvas at any integer scale.

#include "model/ViewerState.h"
#include "platform/Canvas.h"
#include "platform/Prompt.h"

namespace kurvato {

class TGrafU;

// Draws the graph of every marked station on `canvas` with the scale
// factors (at least 1). A data row that cannot be read ends the drawing
// where it is and its message is shown through `prompt`.
void DrawGraph(ViewerState& state, TGrafU& grafU, Canvas& canvas, int scaleX, int scaleY, Prompt& prompt);

} // namespace kurvato

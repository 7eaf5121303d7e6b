#pragma once
#include "model/ViewerState.h"

namespace kurvato {

// YMax := 1, YMin := 0, then widened by the limits of every selected analog
// channel of every station taking part in the graph.
void AutoYRange(ViewerState& state);

} // namespace kurvato

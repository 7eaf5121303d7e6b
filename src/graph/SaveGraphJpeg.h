#pragma once
// Draws the graph on an off-screen picture of ScreenWidth x ScreenHeight and
// writes it as a JPEG file to OutputDir + JpgFileName.

#include "model/ViewerState.h"
#include "platform/Prompt.h"

namespace kurvato {

class TGrafU;

// Creates OutputDir with any missing parents first. A failure is shown
// through `prompt` with the system's reason and gives false; the state keeps
// the OutputDir and JpgFileName it had.
bool SaveGraphJpeg(ViewerState& state, TGrafU& grafU, Prompt& prompt);

} // namespace kurvato

#pragma once
// Saves the graph as a PNG picture or as a PDF or SVG drawing, each of the
// window's size (ScreenWidth x ScreenHeight). The PNG holds the picture the
// JPEG has; the PDF (one page) and the SVG are vector drawings of the same
// lines, drawn by DrawGraph on a canvas of the file.

#include "graph/SaveGraphJpeg.h"
#include "model/ViewerState.h"
#include "platform/PictureFiles.h"
#include "platform/Prompt.h"

#include <string>

namespace kurvato {

class TGrafU;

// Draws the graph (after PrepareDrawing, which changes the state) and writes
// it to `path` in `format`; its folder must exist. A failure is shown
// through `prompt` and leaves no file.
GraphSaveOutcome SaveGraphPicture(ViewerState& state, TGrafU& grafU, Prompt& prompt, const std::string& path,
                                  PictureFormat format);

} // namespace kurvato

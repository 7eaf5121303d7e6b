#pragma once
// The graph as the window shows it, without the value box: DrawGraph at
// scale 1 on a picture of ScreenWidth x ScreenHeight, after PrepareDrawing
// (so the time window is placed and the colours handed out as for the
// window). The JPEG and PNG files and the clipboard get this picture.

#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <QImage>

namespace kurvato {

class TGrafU;

// Null when there is no memory for the picture; the drawing's messages go
// to `prompt`.
QImage DrawGraphPicture(ViewerState& state, TGrafU& grafU, Prompt& prompt);

} // namespace kurvato

#pragma once
// The font of the viewer's own windows. Their cells (a 60-pixel radio
// button for "10 timer", a 28-pixel label for "Offset") were laid out for a
// narrow 8-point face; Qt's default font is larger and cuts the captions.

#include <QFont>

namespace kurvato {

// Liberation Sans Narrow (metrics of Arial Narrow, from fonts-liberation),
// 11 pixels high: 8 points at 96 dots per inch, in pixels because the cells
// are pixels.
QFont dialogFont();

} // namespace kurvato

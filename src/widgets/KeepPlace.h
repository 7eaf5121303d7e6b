#pragma once
// Tool windows that are hidden and shown again come back where they were.

class QWidget;

namespace kurvato {

// From now on `window` reappears at the place, frame included, where it was
// hidden. Under X11 a window shown again is otherwise placed anew by the
// window manager, which puts it a title bar's height lower.
void keepPlaceWhenShownAgain(QWidget& window);

} // namespace kurvato

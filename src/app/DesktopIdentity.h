#pragma once
// How the desktop knows the program's windows: by its desktop file (the
// Wayland app id, and the launcher GNOME matches them to) and by the icon
// they show in the task bar.

namespace kurvato {

// Once the application object exists, before the first window.
void applyDesktopIdentity();

} // namespace kurvato

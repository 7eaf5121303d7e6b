#pragma once
// How the interactive program's windows reach the desktop. The program
// places its dialogs beside the main window and fits the main window's
// frame to the screen, which a Wayland compositor does not let a program
// do. So on a Wayland session that also runs an X server (XWayland: DISPLAY
// is set beside WAYLAND_DISPLAY) the windows go through X; on a session
// with Wayland only they are Wayland windows. A platform the user chose in
// QT_QPA_PLATFORM is always kept.

#include <string>

namespace kurvato {

// The Qt platform to ask for, from the variables QT_QPA_PLATFORM,
// WAYLAND_DISPLAY and DISPLAY (null when unset): "xcb", "wayland", or
// empty for Qt's own choice.
std::string ChooseDisplayPlatform(const char* qtPlatform, const char* waylandDisplay, const char* display);

// While it lives, QT_QPA_PLATFORM holds the platform chosen from this
// process's environment, for Qt's application object to read as it is
// made; afterwards the variable is as it was, so programs the viewer starts
// (an information page's viewer) see the user's own setting.
class DisplayPlatformForQtStart {
public:
    DisplayPlatformForQtStart();
    ~DisplayPlatformForQtStart();
    DisplayPlatformForQtStart(const DisplayPlatformForQtStart&) = delete;
    DisplayPlatformForQtStart& operator=(const DisplayPlatformForQtStart&) = delete;

    // What was put into QT_QPA_PLATFORM; empty when nothing was.
    const std::string& Chosen() const { return chosen_; }

private:
    std::string chosen_;
};

} // namespace kurvato

#pragma once
// Opening a file with the program the desktop associates with it: the
// opener command gets the path as its one argument (never a command line
// built from text) and runs beside the window, which never waits for it.

#include <QString>

#include <functional>

class QObject;

namespace kurvato {

// The desktop's opener; tests put a command of known exit status in.
inline constexpr const char* kDesktopOpenerProgram = "xdg-open";

// Starts `program` with `path` and returns at once. `done` is called once,
// on the event loop: true when the opener finished with exit status 0,
// false when it could not start, crashed or exited otherwise (no program
// for the file). `context` ends the wait early: once it is destroyed,
// `done` is not called; the opener itself runs on, so a browser it
// started is never killed with the viewer.
void openWithDesktop(const QString& program, const QString& path, QObject* context,
                     std::function<void(bool opened)> done);

} // namespace kurvato

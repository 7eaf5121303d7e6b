#pragma once
// Making Qt's application object without Qt's own ending when its platform
// cannot start (no display, a platform plugin that does not load): Qt then
// writes several lines meant for developers and ends the program with a
// signal. Here the program ends with one line of ours and the status of a
// start that cannot be carried out.

#include <QGuiApplication>

#include <memory>

namespace kurvato {

enum class QtApplicationKind { Gui, Widgets };

// `argc` and `argv` must outlive the object. Qt's messages while it is made
// are held back and handed on afterwards; when it cannot be made,
// `failureLine` (one line, ending in a line break) goes to stderr and the
// program ends with ExitStatus::Usage.
std::unique_ptr<QGuiApplication> MakeQtApplication(QtApplicationKind kind, int& argc, char** argv,
                                                   const char* failureLine);

} // namespace kurvato

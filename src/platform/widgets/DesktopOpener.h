#pragma once
// Opening a file with the program the desktop associates with it. Only a
// URL of a local file is handed over, never a command line built from text.

#include <QUrl>

#include <functional>

namespace kurvato {

// True when the desktop accepted the file.
using DesktopOpener = std::function<bool(const QUrl&)>;

// QDesktopServices::openUrl.
bool openWithDesktop(const QUrl& url);

} // namespace kurvato

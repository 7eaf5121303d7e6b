#pragma once
// Choosing a folder with Qt's own folder chooser, in Danish whatever the
// desktop.

#include <optional>
#include <string>

namespace kurvato {

// Starts in `start`, or in the home folder when that is empty or gone. The
// folder chosen, or nothing when the user cancelled.
std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& start);

} // namespace kurvato

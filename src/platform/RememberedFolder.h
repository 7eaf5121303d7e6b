#pragma once
// The installation folder the user chose last, kept per user in Qt's
// settings ($XDG_CONFIG_HOME/Brondaviks/Kurvato.conf, ~/.config without
// the variable): the one thing the program keeps between runs.

#include <string>

namespace kurvato {

// Empty when none was chosen yet.
std::string RememberedInstallationFolder();

void RememberInstallationFolder(const std::string& folder);

} // namespace kurvato

#pragma once
// Finding the measuring system, its folders, the year and the stations.

#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <functional>
#include <string>
#include <vector>

namespace kurvato {

// Shows a choice among `entries` (two or more) with `selected` preselected
// and returns the index chosen. The interactive program shows a dialog.
using ChoiceDialog = std::function<int(const std::vector<std::string>& entries, int selected)>;

enum class DiscoveryOutcome {
    Ok,
    NoDataFolder,      // message shown; the program ends at once
    NoConfiguration,   // message shown; stop request, the program ends
    BadSystemFile,     // message shown; the program ends
};

// The system files in the working folder, names without ".bib".
std::vector<std::string> ReadBib(const std::string& workingFolder);

// The system choice: with one entry that system, with two or more the
// dialog's choice, with none `systemName` as it was.
std::string ChooseSystem(const std::string& workingFolder, const std::string& systemName,
                         const ChoiceDialog& dialog);

// The years under `rootDir` that have data folders with .dat files, sorted.
std::vector<std::string> ReadAar(const std::string& rootDir);

// The whole discovery. `yearDialog` is not called when AutoRun is set.
DiscoveryOutcome DiscoverInstallation(ViewerState& state, Prompt& prompt, const ChoiceDialog& yearDialog);

} // namespace kurvato

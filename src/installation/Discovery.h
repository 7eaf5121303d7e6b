#pragma once
// Finding the measuring system, its folders, the year and the stations.

#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kurvato {

// Shows a choice among `entries` (two or more) with `selected` preselected
// and returns the index chosen. The interactive program shows a dialog.
using ChoiceDialog = std::function<int(const std::vector<std::string>& entries, int selected)>;

enum class DiscoveryOutcome {
    Ok,
    NoDataFolder,    // message shown; the program ends at once
    NoConfiguration, // message shown; stop request, the program ends
    BadSystemFile,   // message shown; the program ends
};

// Where line 0 of a system file puts the installation: the root (the text up
// to the "/" before "DATA" and the year, backslashes read as "/"; empty for
// the working folder) and the four characters of the year. A "/DATA"
// followed by four digits and a folder end is preferred to any earlier
// "/DATA", so that a folder named like "data" higher up an absolute path is
// not taken for the data folder. Nothing when the line names no data folder
// or holds a NUL byte.
struct SystemFolders {
    std::string rootDir;
    std::string yearText;
};
std::optional<SystemFolders> FoldersFromSystemLine(std::string_view line0);

// The system files in the working folder, names without ".bib".
std::vector<std::string> ReadBib(const std::string& workingFolder);

// The system choice: with one entry that system, with two or more the
// dialog's choice, with none `systemName` as it was.
std::string ChooseSystem(const std::string& workingFolder, const std::string& systemName, const ChoiceDialog& dialog);

// The years under `rootDir` that have data folders with .dat files, sorted.
std::vector<std::string> ReadAar(const std::string& rootDir);

// The part of the window caption that names the installation and the year.
std::string InstallationCaption(const std::string& rootDir, const std::string& yearText);

// YearShort, YearStart and YearEnd of YearText (four digits).
void SetYearSpan(ViewerState& state);

// The whole discovery. `yearDialog` is not called when AutoRun is set.
DiscoveryOutcome DiscoverInstallation(ViewerState& state, Prompt& prompt, const ChoiceDialog& yearDialog);

} // namespace kurvato

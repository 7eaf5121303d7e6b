#pragma once
// Where the interactive program finds its installation. It has always
// looked in the working folder; started from the desktop menu that is the
// home folder, which holds none. Then it goes to the folder the user chose
// last time, or asks.

#include "platform/CommandLine.h"
#include "platform/Prompt.h"

#include <functional>
#include <optional>
#include <string>

namespace kurvato {

// True when `folder` holds what the discovery starts from: a system file
// (*.bib) or an entry named DATA and four characters.
bool HoldsInstallation(const std::string& folder);

enum class FolderSource {
    WorkingFolder,    // the working folder, as it always was
    RememberedFolder, // the folder chosen last time
    Ask,              // the user chooses
};

struct FolderDecision {
    FolderSource source = FolderSource::WorkingFolder;
    // RememberedFolder: the folder to enter. Ask: where the choice starts,
    // the remembered folder while it exists, else empty.
    std::string folder;
};

// Any parameter, or a folder named with --mappe, keeps the working folder:
// whoever gives them chose where to start. So does a working folder that
// holds an installation. Otherwise the remembered folder is entered while
// it holds an installation, and the user is asked when it does not.
FolderDecision DecideInstallationFolder(const CommandLine& line, const std::string& workingFolder,
                                        const std::string& remembered);

// Asks for a folder under `caption`, starting in `start` (the home folder
// when empty); nothing when the user cancels. The interactive program shows
// a folder chooser.
using FolderChooser = std::function<std::optional<std::string>(const std::string& caption, const std::string& start)>;

enum class FolderStart {
    Ready,     // the working folder is the one to discover
    Cancelled, // the user cancelled the choice: the program ends
};

// Before the viewer starts, as DecideInstallationFolder decides with the
// folder remembered: enters the remembered folder, or asks until the user
// chooses a folder that holds an installation, which is entered and
// remembered for the next start, or cancels. A chosen folder without one
// is explained through `prompt` before the choice is offered again.
FolderStart EnterInstallationFolder(const CommandLine& line, Prompt& prompt, const FolderChooser& chooser);

} // namespace kurvato

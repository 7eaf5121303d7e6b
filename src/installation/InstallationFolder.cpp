/*
 * Settles which folder the program works in before discovery runs, since discovery looks for its
 * files in the working folder. The decision step changes nothing; the entering step acts on it,
 * changes folder, and asks until a usable folder is chosen or the choice is cancelled.
 */
#include "installation/InstallationFolder.h"

#include "installation/Discovery.h"
#include "platform/FileSearch.h"
#include "platform/RememberedFolder.h"

namespace kurvato {

namespace {

const std::string kChooserCaption = "Vælg mappen med målingerne";

Message noInstallationIn(const std::string& folder)
{
    return {"Information",
            "Mappen " + folder
                + " rummer hverken målesystemets filer (.bib) eller datamapper (DATA og årstal).\r\n"
                  "Vælg mappen med målingerne.",
            MessageIcon::Information, MessageButtons::Ok};
}

} // namespace

bool HoldsInstallation(const std::string& folder)
{
    if (!folderExists(folder))
        return false;
    std::string here = folder;
    if (here.back() != '/')
        here += '/';
    // Matches the two starting points discovery accepts, by name alone: a file called DATA2020
    // counts too, and no contents are read.
    return !ReadBib(here).empty() || !findEntries(here, "DATA????", EntryKind::FilesAndFolders).empty();
}

FolderDecision DecideInstallationFolder(const CommandLine& line, const std::string& workingFolder,
                                        const std::string& remembered)
{
    // A folder or parameters on the command line settle the matter unchecked, so the remembered
    // folder cannot override them.
    if (!line.folder.empty() || !line.parameters.empty() || HoldsInstallation(workingFolder))
        return {FolderSource::WorkingFolder, {}};
    if (HoldsInstallation(remembered))
        return {FolderSource::RememberedFolder, remembered};
    return {FolderSource::Ask, folderExists(remembered) ? remembered : std::string()};
}

FolderStart EnterInstallationFolder(const CommandLine& line, Prompt& prompt, const FolderChooser& chooser)
{
    const FolderDecision decision = DecideInstallationFolder(line, workingFolder(), RememberedInstallationFolder());
    // When the change to the remembered folder fails, control falls through to the chooser, which
    // opens there.
    if (decision.source == FolderSource::WorkingFolder
        || (decision.source == FolderSource::RememberedFolder && changeWorkingFolder(decision.folder)))
        return FolderStart::Ready;
    std::string start = decision.folder;
    while (true) {
        const std::optional<std::string> chosen = chooser ? chooser(kChooserCaption, start) : std::nullopt;
        if (!chosen)
            return FolderStart::Cancelled;
        if (HoldsInstallation(*chosen) && changeWorkingFolder(*chosen)) {
            // Stored only after the change succeeded, and as the working folder then reads, not as
            // the chooser returned it.
            RememberInstallationFolder(workingFolder());
            return FolderStart::Ready;
        }
        prompt.show(noInstallationIn(*chosen));
        start = *chosen;
    }
}

} // namespace kurvato

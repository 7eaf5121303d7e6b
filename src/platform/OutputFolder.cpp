#include "platform/OutputFolder.h"

#include "platform/FileSearch.h"

#include <filesystem>
#include <system_error>

namespace kurvato {

namespace {

// makeFolders only says whether the folder exists afterwards; the reason
// for the user comes from trying once more.
std::string folderError(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(resolvePath(folder)), ec);
    return ec ? ec.message() : std::string("ikke en mappe");
}

} // namespace

OutputFolderResult MakeOutputFolder(const std::string& folder)
{
    if (folder.empty() || folderExists(folder) || makeFolders(folder))
        return {};
    return {OutputFolderOutcome::NotMade, "Mappen " + folder + " kan ikke oprettes:\r\n" + folderError(folder)};
}

} // namespace kurvato

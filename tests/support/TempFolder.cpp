/*
 * Makes uniquely named folders for tests and deletes them with all their content when the object
 * goes. A second class switches the process's working folder and puts the old one back. Both
 * destructors use error codes, so a failed clean-up does not throw.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kurvato::test {

TempFolder::TempFolder(const std::string& base)
{
    std::string pattern = ((base.empty() ? fs::temp_directory_path() : fs::path(base)) / "kurvato-test-XXXXXX")
                              .string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // Tests may leave folders without permissions behind; give them back.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The iterator enters a folder only at the next increment, so permissions given here are
        // in force before its content is read.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

std::string TempFolder::write(std::string_view relative, std::string_view content) const
{
    const fs::path full = fs::path(path_) / std::string(relative);
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(content.data(), std::streamsize(content.size()));
    return full.string();
}

std::string TempFolder::makeFolder(std::string_view relative) const
{
    const fs::path full = fs::path(path_) / std::string(relative);
    fs::create_directories(full);
    return full.string() + "/";
}

WorkingFolder::WorkingFolder(const std::string& folder) : previous_(fs::current_path().string())
{
    // The previous folder was saved in the initialiser, before this change.
    fs::current_path(folder);
}

WorkingFolder::~WorkingFolder()
{
    std::error_code ec;
    fs::current_path(previous_, ec);
}

} // namespace kurvato::test

#pragma once
// File and folder access for an installation whose names were made on a
// system that ignores letter case. Paths use "/" inside the program; paths
// read from files may use "\" and are normalised first. A relative path is
// relative to the working folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kurvato {

// "\" becomes "/".
std::string normaliseSeparators(std::string_view path);

// True when `name` matches `pattern` ("*" any run, "?" one character),
// ignoring letter case (ASCII, and Latin-1 or UTF-8 letters such as æ ø å).
bool matchesPattern(std::string_view name, std::string_view pattern);

// The form names are compared in: equal for names that are equal without
// regard to case, one element per character.
std::u32string caseFoldedName(std::string_view name);

// Case-insensitive equality of two names.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// Orders names case-insensitively (ties broken by the bytes).
bool lessIgnoringCase(std::string_view a, std::string_view b);

// The existing path that `path` names when letter case is ignored in each
// component; where a component has no match, the rest is kept as given.
// An exact match is always preferred.
std::string resolvePath(std::string_view path);

bool fileExists(std::string_view path); // a plain file (not a folder)
bool folderExists(std::string_view path);

enum class EntryKind { Files, FilesAndFolders, Folders };

// Names (without folder) of the entries of `folder` whose names match
// `pattern`, sorted case-insensitively so that results do not depend on the
// file system's order. Unreadable or missing folders give no entries.
std::vector<std::string> findEntries(std::string_view folder, std::string_view pattern, EntryKind kind);

// The first entry of `folderAndPattern` (a folder path followed by a
// pattern, such as "root/Data2013/ST113???.dat"), or empty.
std::string findFirst(std::string_view folderAndPattern, EntryKind kind = EntryKind::Files);

// A path written on Windows from a drive ("C:\Maaling\", "c:Pics") or a
// network share ("\\server\share\Maaling\") names no folder here: such a
// path gives its folders without the drive or share, "/"-separated and
// without "." and ".." ("Maaling/"; empty for the drive itself). Any other
// path gives nothing.
std::optional<std::string> withoutWindowsRoot(std::string_view path);

// Installations are copied from Windows without their drive: the folders
// "a/b/c/" are looked for under `base` as "a/b/c/", then "b/c/", then "c/".
// The first tail that exists there, relative to `base` and ending in "/";
// nothing when none does.
std::optional<std::string> findFolderTail(std::string_view folders, const std::string& base);

// Creates the folder and any missing parents; true when it exists after.
bool makeFolders(std::string_view path);

// Splits "a/b/c.jpg" into "a/b/" and "c.jpg".
std::string folderPart(std::string_view path);
std::string fileNamePart(std::string_view path);

// The working folder, ending with "/".
std::string workingFolder();

// Makes `folder` (letter case ignored) the working folder; false when it
// cannot be entered.
bool changeWorkingFolder(std::string_view folder);

} // namespace kurvato

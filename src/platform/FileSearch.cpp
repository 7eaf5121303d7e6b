/*
 * Finds files and folders whose names may be written in another letter case than on disk. Names
 * are compared in the form foldName gives, and resolvePath uses that to turn a given path into the
 * one that exists; the existence tests, the listing, makeFolders and changeWorkingFolder all
 * resolve first and then touch the file system. Its errors are collected in error_code objects and
 * end as false, empty or fallback results. The only state shared between calls is the process's
 * working folder.
 */
#include "platform/FileSearch.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace kurvato {

namespace {

// Names are compared case-folded: UTF-8 names through Qt's Unicode folding,
// other bytes (Latin-1 names) by their Latin-1 letters.
std::u32string foldName(std::string_view name)
{
    const QByteArray bytes(name.data(), qsizetype(name.size()));
    // fromUtf8 puts a replacement character where bytes are not valid UTF-8, and that is the sign
    // to read the name as Latin-1. An "ø" stored as the single byte F8 and one stored as C3 B8
    // thus fold alike.
    QString s = QString::fromUtf8(bytes);
    if (s.contains(QChar::ReplacementCharacter))
        s = QString::fromLatin1(bytes);
    // UTF-32 gives one element per code point, so "?" cannot match half of a surrogate pair.
    return s.toCaseFolded().toStdU32String();
}

// Both strings must already be folded; the comparison here is exact. The whole name has to match,
// not just a part of it.
bool matchFolded(const std::u32string& name, std::size_t n, const std::u32string& pattern, std::size_t p)
{
    // Iterative wildcard match with backtracking to the last "*".
    std::size_t starP = std::u32string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string::npos) {
            // On a mismatch the last "*" takes one more character and matching resumes after it.
            // For "abcb" and "*b" the first "b" matches too early, "c" fails, and the star grows
            // until the final "b" ends the name.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left in the pattern match the empty run.
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

fs::path toPath(std::string_view s) { return fs::path(std::string(s)); }

} // namespace

std::string normaliseSeparators(std::string_view path)
{
    std::string s(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

bool matchesPattern(std::string_view name, std::string_view pattern)
{
    return matchFolded(foldName(name), 0, foldName(pattern), 0);
}

std::u32string caseFoldedName(std::string_view name) { return foldName(name); }

bool sameNameIgnoringCase(std::string_view a, std::string_view b) { return foldName(a) == foldName(b); }

bool lessIgnoringCase(std::string_view a, std::string_view b)
{
    const auto fa = foldName(a);
    const auto fb = foldName(b);
    // Names that differ only in case still get a fixed order from their bytes, so sorting them
    // does not depend on the order they were listed in.
    if (fa != fb)
        return fa < fb;
    return a < b;
}

namespace {

// The entry of the folder `base` that `component` names without regard to
// case: the component itself where it exists; nothing when none matches.
std::optional<std::string> entryIgnoringCase(const fs::path& base, const std::string& component)
{
    std::error_code ec;
    if (fs::exists(base / component, ec))
        return component;
    // An unreadable folder ends the loop through ec and counts as no match. When several entries
    // differ only in case and none is exact, the first one listed is taken.
    for (fs::directory_iterator it(base, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (sameNameIgnoringCase(name, component))
            return name;
    }
    return std::nullopt;
}

} // namespace

std::string resolvePath(std::string_view rawPath)
{
    // An empty path stays empty, and one that exists as written is returned without a walk.
    // Otherwise "DATA/st1.dat" becomes "Data/ST1.dat" when those are the names on disk.
    std::string path = normaliseSeparators(rawPath);
    if (path.empty())
        return path;
    std::error_code ec;
    if (fs::exists(toPath(path), ec))
        return path;

    // Walk the components, replacing each by the entry that matches it
    // without regard to case.
    std::string resolved;
    std::size_t pos = 0;
    if (path[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    // Set once a component has no match: nothing below it can be looked up, so the rest is copied
    // as given. makeFolders relies on this to create new folders under an existing parent spelt as
    // on disk.
    bool lost = false;
    while (pos <= path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string::npos)
            next = path.size();
        const std::string component = path.substr(pos, next - pos);
        const bool trailingSlash = next < path.size();
        if (!component.empty()) {
            std::string chosen = component;
            // "." and ".." are kept as they stand, since a directory listing does not return them.
            if (!lost && component != "." && component != "..") {
                std::optional<std::string> found = entryIgnoringCase(
                    resolved.empty() ? fs::path(".") : toPath(resolved), component);
                lost = !found;
                if (found)
                    chosen = std::move(*found);
            }
            resolved += chosen;
        }
        // Adds a slash only where the last character is not one, so "a//b" becomes "a/b" while a
        // closing slash is kept.
        if (trailingSlash && (resolved.empty() || resolved.back() != '/'))
            resolved += '/';
        pos = next + 1;
    }
    return resolved;
}

bool fileExists(std::string_view path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    // Resolving first makes the test ignore case, so a caller that then opens the file needs the
    // resolved path, not the one passed in.
    return fs::is_regular_file(toPath(resolvePath(path)), ec);
}

bool folderExists(std::string_view path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    return fs::is_directory(toPath(resolvePath(path)), ec);
}

std::vector<std::string> findEntries(std::string_view folder, std::string_view pattern, EntryKind kind)
{
    std::vector<std::string> names;
    // An empty folder means the working folder.
    const std::string base = folder.empty() ? std::string(".") : resolvePath(folder);
    std::error_code ec;
    const auto foldedPattern = foldName(pattern);
    for (fs::directory_iterator it(toPath(base), fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // A separate error code, so that one entry whose type cannot be read is skipped without
        // ending the listing.
        std::error_code typeEc;
        const bool isFolder = it->is_directory(typeEc);
        const bool isFile = !isFolder && it->is_regular_file(typeEc);
        if (kind == EntryKind::Files && !isFile)
            continue;
        if (kind == EntryKind::Folders && !isFolder)
            continue;
        if (kind == EntryKind::FilesAndFolders && !isFile && !isFolder)
            continue;
        const std::string name = it->path().filename().string();
        if (matchFolded(foldName(name), 0, foldedPattern, 0))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lessIgnoringCase(a, b); });
    return names;
}

std::string findFirst(std::string_view folderAndPattern, EntryKind kind)
{
    const std::string path = normaliseSeparators(folderAndPattern);
    // A pattern with no slash has an empty folder part and so searches the working folder. The
    // result is a bare name without its folder.
    const auto names = findEntries(folderPart(path), fileNamePart(path), kind);
    return names.empty() ? std::string() : names.front();
}

std::optional<std::string> withoutWindowsRoot(std::string_view rawPath)
{
    const std::string path = normaliseSeparators(rawPath);
    std::size_t from = 0;
    const auto letter = static_cast<unsigned char>(path.empty() ? 0 : path[0]);
    // Setting bit 0x20 turns an ASCII capital into its small letter, so one range test covers both
    // cases.
    if (path.size() >= 2 && path[1] == ':' && ((letter | 0x20) >= 'a' && (letter | 0x20) <= 'z')) {
        from = 2;
    } else if (path.size() > 2 && path[0] == '/' && path[1] == '/' && path[2] != '/') {
        // "//server/share/": the server and the share are no folders here.
        const std::size_t server = path.find('/', 2);
        const std::size_t share = server == std::string::npos ? server : path.find('/', server + 1);
        // A share with nothing after it, such as "//server/share", leaves no folders and gives an
        // empty string rather than nullopt.
        from = share == std::string::npos ? path.size() : share;
    } else {
        return std::nullopt;
    }
    std::string folders;
    std::size_t pos = from;
    while (pos < path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string::npos)
            next = path.size();
        const std::string_view component = std::string_view(path).substr(pos, next - pos);
        // ".." is dropped, not applied: "C:\Maaling\..\Pics" gives "Maaling/Pics". The result
        // therefore cannot climb out of the folder it is later joined to.
        if (!component.empty() && component != "." && component != "..") {
            folders += component;
            if (next < path.size())
                folders += '/';
        }
        pos = next + 1;
    }
    return folders;
}

std::optional<std::string> findFolderTail(std::string_view folders, const std::string& base)
{
    // `base` is joined to the tail directly, so it must be empty or end with "/". The tail
    // returned keeps its given letter case, so it still has to be resolved before use.
    std::string tail(folders);
    while (!tail.empty()) {
        if (tail.back() != '/')
            tail += '/';
        if (folderExists(base + tail))
            return tail;
        // The tail ends with "/" here, so a slash is always found and each round removes a
        // component: "a/b/" becomes "b/", then empty, which ends the search.
        const std::size_t slash = tail.find('/');
        tail.erase(0, slash + 1);
    }
    return std::nullopt;
}

bool makeFolders(std::string_view rawPath)
{
    const std::string path = resolvePath(rawPath);
    // An empty path stands for the working folder, so there is nothing to create.
    if (path.empty())
        return true;
    std::error_code ec;
    fs::create_directories(toPath(path), ec);
    // The outcome is tested on disk because create_directories also returns false when the folder
    // was already there.
    return fs::is_directory(toPath(path), ec);
}

std::string folderPart(std::string_view rawPath)
{
    const std::string path = normaliseSeparators(rawPath);
    const std::size_t slash = path.rfind('/');
    // The slash stays with the folder, so folderPart followed by fileNamePart gives back the
    // normalised path.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNamePart(std::string_view rawPath)
{
    const std::string path = normaliseSeparators(rawPath);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string workingFolder()
{
    std::error_code ec;
    std::string s = fs::current_path(ec).string();
    // If the current folder cannot be read, the result is "./", which still works as a prefix for
    // relative paths.
    if (ec || s.empty())
        s = ".";
    if (s.back() != '/')
        s += '/';
    return s;
}

bool changeWorkingFolder(std::string_view folder)
{
    if (folder.empty())
        return false;
    std::error_code ec;
    // This changes the folder for the whole process, so relative paths used afterwards start from
    // the new one.
    fs::current_path(toPath(resolvePath(folder)), ec);
    return !ec;
}

} // namespace kurvato

/*
 * Reads plain files whole, as bytes or as lines, and stamps them by their metadata. readTextLines
 * builds on readFileBytes, and both pass the first failure on as a ReadError.
 */
#include "platform/TextFile.h"

#include "platform/FileSearch.h"
#include "platform/LineEnds.h"
#include "platform/OpenFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace kurvato {

std::optional<FileStamp> stampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(resolvePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return stampFrom(st);
}

ReadError readFileBytes(const std::string& path, std::vector<char>& bytes, const ReadLimits& limits)
{
    FileHandle file;
    std::uint64_t size = 0;
    if (ReadError e = openForReading(path, limits, file, size); e.status != ReadStatus::Ok)
        return e;
    // The buffer takes the size reported at opening and is cut below to the count really read.
    bytes.resize(size);
    std::uint64_t got = 0;
    if (!readAll(file.fd, bytes.data(), size, got))
        return readError(ReadStatus::Unreadable, path, std::strerror(errno));
    bytes.resize(got);
    return {};
}

ReadError readTextLines(const std::string& path, std::vector<std::string>& lines, const ReadLimits& limits)
{
    std::vector<char> bytes;
    if (ReadError e = readFileBytes(path, bytes, limits); e.status != ReadStatus::Ok)
        return e;
    // Lines are gathered here first, so the caller's list is left as it was when a line is too
    // long.
    std::vector<std::string> result;
    // SplitLines gets the bytes after the mark, so its positions need the mark's length added
    // again.
    const std::size_t mark = byteOrderMarkLength(bytes.data(), bytes.size());
    const bool ok = SplitLines(
        bytes.data() + mark, bytes.size() - mark, limits.maxLineBytes,
        [&](std::size_t b, std::size_t e) { result.emplace_back(bytes.data() + mark + b, e - b); });
    if (!ok)
        return lineTooLong(path, limits);
    lines = std::move(result);
    return {};
}

} // namespace kurvato

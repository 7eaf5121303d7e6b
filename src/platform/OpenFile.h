#pragma once
// The reads of a plain file that the text readers (TextFile, LineBuffer)
// share: opening it within the limits, reading at an offset, its stamp, and
// their messages.

#include "platform/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace kurvato {

// A file descriptor closed when it goes.
struct FileHandle {
    int fd = -1;
    FileHandle() = default;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();
};

// "Kan ikke læse filen <path>" and what went wrong, for the user.
ReadError readError(ReadStatus status, const std::string& path, const std::string& what);
// A line of the file is longer than `limits` allow.
ReadError lineTooLong(const std::string& path, const ReadLimits& limits);

// Opens a plain file and returns its size, refusing what cannot or should
// not be read.
ReadError openForReading(const std::string& rawPath, const ReadLimits& limits, FileHandle& file, std::uint64_t& size);

// Reads up to `size` bytes from offset `at` into `dest`; `got` is the count
// actually read (a file may shrink while it is read). False on a read error.
bool readAll(int fd, char* dest, std::uint64_t size, std::uint64_t& got, std::uint64_t at = 0);

FileStamp stampFrom(const struct stat& st);
std::optional<FileStamp> stampOfOpen(int fd);

// The `count` bytes of the file that end at `end`, or nothing.
std::optional<std::string> bytesBefore(int fd, std::uint64_t end, std::size_t count);

// Length of a UTF-8 byte-order mark at the start of the bytes, or 0.
inline std::size_t byteOrderMarkLength(const char* data, std::size_t size)
{
    return size >= 3 && data[0] == '\xEF' && data[1] == '\xBB' && data[2] == '\xBF' ? 3 : 0;
}

} // namespace kurvato

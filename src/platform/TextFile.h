#pragma once
// Reading plain text files as lists of lines (LineBuffer.h keeps a station's
// many lines in one buffer). Lines end at CR, LF or CR LF; the bytes are kept
// as they are (installation files are often Latin-1, and nothing may be
// lost), except a UTF-8 byte-order mark at the start of a file, which
// editors on Windows write and which is no part of the first line. Files and
// lines beyond sane sizes are refused with a reason rather than read into
// memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kurvato {

struct ReadLimits {
    std::uint64_t maxFileBytes = 512ull << 20; // one file
    std::size_t maxLineBytes = 64u << 10;      // one line
};

enum class ReadStatus { Ok, Missing, Unreadable, TooLarge, LineTooLong };

struct ReadError {
    ReadStatus status = ReadStatus::Ok;
    std::string message; // Danish, for the user; empty when Ok
};

// What tells one state of a file from another without reading it.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // since the epoch
    bool sameFileAs(const FileStamp& o) const { return device == o.device && inode == o.inode; }
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a plain file; nothing when it does not exist or is no plain
// file.
std::optional<FileStamp> stampOf(const std::string& path);

// Reads a whole text file into separate lines.
ReadError readTextLines(const std::string& path, std::vector<std::string>& lines, const ReadLimits& limits = {});

// The bytes of a file, for benchmarks and the like.
ReadError readFileBytes(const std::string& path, std::vector<char>& bytes, const ReadLimits& limits = {});

} // namespace kurvato

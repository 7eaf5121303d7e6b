#include "platform/TextFile.h"

#include "platform/FileSearch.h"
#include "platform/LineEnds.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kurvato {

namespace {

struct FileHandle {
    int fd = -1;
    ~FileHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

ReadError error(ReadStatus status, const std::string& path, const std::string& what)
{
    return {status, "Kan ikke læse filen " + path + "\r\n" + what};
}

// Opens a plain file and returns its size, refusing what cannot or should
// not be read.
ReadError openForReading(const std::string& rawPath, const ReadLimits& limits, FileHandle& file, std::uint64_t& size)
{
    const std::string path = resolvePath(rawPath);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return error(ReadStatus::Missing, rawPath, std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return error(ReadStatus::Unreadable, rawPath, "Det er ikke en almindelig fil");
    if (std::uint64_t(st.st_size) > limits.maxFileBytes)
        return error(ReadStatus::TooLarge, rawPath,
                     "Filen er for stor (" + std::to_string(std::uint64_t(st.st_size)) + " bytes)");
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0)
        return error(ReadStatus::Unreadable, rawPath, std::strerror(errno));
    size = std::uint64_t(st.st_size);
    return {};
}

// Reads up to `size` bytes from offset `at` into `dest`; returns the count
// actually read (a file may shrink while it is read).
bool readAll(int fd, char* dest, std::uint64_t size, std::uint64_t& got, std::uint64_t at = 0)
{
    got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, dest + got, std::size_t(std::min<std::uint64_t>(size - got, 1u << 26)),
                                  off_t(at + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        got += std::uint64_t(n);
    }
    return true;
}

FileStamp stampFrom(const struct stat& st)
{
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::optional<FileStamp> stampOfOpen(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return stampFrom(st);
}

// The `count` bytes of the file that end at `end`, or nothing.
std::optional<std::string> bytesBefore(int fd, std::uint64_t end, std::size_t count)
{
    count = std::size_t(std::min<std::uint64_t>(count, end));
    std::string bytes(count, '\0');
    std::uint64_t got = 0;
    if (!readAll(fd, bytes.data(), count, got, end - count) || got != count)
        return std::nullopt;
    return bytes;
}

bool isBlankLine(const char* begin, const char* end)
{
    return std::all_of(begin, end, [](char c) { return c == ' ' || c == '\t'; });
}

// SplitLines over a file that is also mapped: the line ends are found in
// small pieces read into a buffer that stays in the processor's cache,
// which is several times faster than walking the mapping's small pages the
// first time, and leaves untouched the pages no one reads (a first touch of
// a mapped page is a page fault, dear on a virtual machine).
// onLine(begin, end, blank) gets each line's place in the file and whether
// it holds nothing but spaces and tabs. Returns LineTooLong at a line
// longer than maxLine, Unreadable when the file cannot be read as far as
// `size`.
enum class SplitOutcome { Ok, LineTooLong, Unreadable };
template <typename OnLine>
SplitOutcome splitLinesOfFile(int fd, std::size_t size, std::size_t maxLine, OnLine&& onLine)
{
    constexpr std::size_t kPiece = 64u << 10;
    std::vector<char> piece(std::min(size, kPiece));
    std::size_t pos = 0;    // the current line's start in the file
    bool blankSoFar = true; // its bytes in the pieces before are blank
    bool crEnded = false;   // the piece before ended in a CR that ended a line
    for (std::size_t from = 0; from < size; from += piece.size()) {
        const std::size_t n = std::min(piece.size(), size - from);
        std::uint64_t got = 0;
        if (!readAll(fd, piece.data(), n, got, from) || got != n)
            return SplitOutcome::Unreadable;
        const char* buf = piece.data();
        if (crEnded && buf[0] == '\n')
            pos = from + 1; // the LF of a CR LF
        crEnded = false;
        std::size_t i = std::max(pos, from) - from;
        while (i < n) {
            const std::size_t e = NextLineEnd(buf, n, i);
            if (e == n) {
                blankSoFar = blankSoFar && isBlankLine(buf + i, buf + n);
                break;
            }
            const std::size_t end = from + e;
            if (end - pos > maxLine)
                return SplitOutcome::LineTooLong;
            onLine(pos, end, blankSoFar && isBlankLine(buf + i, buf + e));
            blankSoFar = true;
            std::size_t next = end + 1;
            if (buf[e] == '\r' && e + 1 < n && buf[e + 1] == '\n')
                ++next;
            crEnded = buf[e] == '\r' && e + 1 == n;
            pos = next;
            i = next - from;
        }
    }
    if (pos < size) {
        if (size - pos > maxLine)
            return SplitOutcome::LineTooLong;
        onLine(pos, size, blankSoFar);
    }
    return SplitOutcome::Ok;
}

// Length of a UTF-8 byte-order mark at the start of the bytes, or 0.
std::size_t byteOrderMarkLength(const char* data, std::size_t size)
{
    return size >= 3 && data[0] == '\xEF' && data[1] == '\xBB' && data[2] == '\xBF' ? 3 : 0;
}

// Length of the line end (CR LF, CR or LF) at `at`, 0 at the end of the data.
std::size_t lineEndLength(const char* data, std::size_t size, std::size_t at)
{
    if (at >= size)
        return 0;
    return data[at] == '\r' && at + 1 < size && data[at + 1] == '\n' ? 2 : 1;
}

} // namespace

void LineBuffer::append(std::string_view line)
{
    const std::size_t start = text_.size();
    text_.append(line.data(), line.size());
    text_.append("\n", 1);
    starts_.push_back(std::uint32_t(start));
}

void LineBuffer::reserveText(std::size_t bytes)
{
    text_.reserve(text_.size() + bytes);
    // Offsets for lines of a usual length; shorter lines make them grow.
    starts_.reserve(starts_.size() + bytes / 32);
}

void LineBuffer::shrinkToFit()
{
    text_.shrinkToFit();
    starts_.shrinkToFit();
}

std::size_t LineBuffer::memoryBytes() const { return text_.capacity() + starts_.capacity() * sizeof(std::uint32_t); }

ReadError LineBuffer::appendFile(const std::string& path, const ReadLimits& limits, BlankLines blankLines)
{
    return appendFileTail(path, limits, blankLines, TailRead{}).error;
}

TailResult LineBuffer::appendFileTail(const std::string& path, const ReadLimits& limits, BlankLines blankLines,
                                      const TailRead& read)
{
    TailResult result;
    result.takenTo = read.from;
    FileHandle file;
    std::uint64_t size = 0;
    if (ReadError e = openForReading(path, limits, file, size); e.status != ReadStatus::Ok) {
        result.error = std::move(e);
        return result;
    }
    // The stamp of the open file, taken before reading: bytes written while
    // it is read change the file's stamp from this one, so they are read
    // the next time.
    const std::optional<FileStamp> opened = stampOfOpen(file.fd);
    if (!opened) {
        result.error = error(ReadStatus::Unreadable, path, std::strerror(errno));
        return result;
    }
    result.stamp = *opened;
    size = opened->size;
    if (read.from > 0 || read.sameFileAs) {
        const bool same = !read.sameFileAs || opened->sameFileAs(*read.sameFileAs);
        if (!same || size < read.from || read.before.size() > read.from
            || bytesBefore(file.fd, read.from, read.before.size()) != read.before) {
            result.continued = false;
            return result;
        }
    }
    if (read.mapFromBytes > 0 && size >= read.mapFromBytes && read.from == 0 && !read.sameFileAs
        && read.holdOpenLineAfterNs == 0 && !read.headroom
        && appendMapped(file.fd, *opened, path, limits, blankLines, result))
        return result;
    const std::uint64_t count = size - read.from;
    const std::size_t oldSize = text_.size();
    // One byte more for a line end the file may lack.
    if (oldSize + count + 1 > kMaxTextBytes) {
        result.error = error(ReadStatus::TooLarge, path, "Data for stationen fylder for meget");
        return result;
    }
    if (read.headroom)
        text_.reserveWithHeadroom(oldSize + count + 1);
    else
        text_.reserve(oldSize + count);
    text_.resize(oldSize + count);
    std::uint64_t got = 0;
    if (!readAll(file.fd, text_.data() + oldSize, count, got, read.from)) {
        text_.resize(oldSize);
        result.error = error(ReadStatus::Unreadable, path, std::strerror(errno));
        return result;
    }
    std::size_t mark = 0;
    if (read.from == 0 && (mark = byteOrderMarkLength(text_.data() + oldSize, std::size_t(got))) > 0) {
        std::memmove(text_.data() + oldSize, text_.data() + oldSize + mark, std::size_t(got) - mark);
        got -= mark;
    }
    text_.resize(oldSize + got);

    const std::size_t oldLines = starts_.size();
    if (read.headroom) // a line takes two bytes at the least, with its line end
        starts_.reserveWithHeadroom(oldLines + std::size_t(got) / 2 + 1);
    const char* data = text_.data() + oldSize;
    const bool drop = blankLines == BlankLines::Drop;
    bool dropped = false;
    std::size_t lastBegin = 0;
    bool lastKept = false;
    const bool ok = SplitLines(data, std::size_t(got), limits.maxLineBytes, [&](std::size_t b, std::size_t e) {
        lastBegin = b;
        // Rows start with the blanks before their record number, so a
        // usual row is told from a blank line after a few characters.
        lastKept = !(drop && isBlankLine(data + b, data + e));
        if (lastKept)
            starts_.push_back(std::uint32_t(oldSize + b));
        else
            dropped = true;
    });
    if (!ok) {
        text_.resize(oldSize);
        starts_.resize(oldLines);
        result.error = error(ReadStatus::LineTooLong, path,
                             "En linje er længere end " + std::to_string(limits.maxLineBytes) + " tegn");
        return result;
    }
    std::size_t kept = std::size_t(got);
    const bool open = got > 0 && data[got - 1] != '\n' && data[got - 1] != '\r';
    if (open && read.holdOpenLineAfterNs != 0) {
        // The writer may still be at the line: what counts is when the file
        // was last written, after the bytes were read.
        const std::optional<FileStamp> now = stampOfOpen(file.fd);
        if (std::max(opened->modifiedNs, now ? now->modifiedNs : 0) > read.holdOpenLineAfterNs) {
            if (lastKept)
                starts_.resize(starts_.size() - 1);
            kept = lastBegin;
            text_.resize(oldSize + kept);
            result.heldBack = true;
        }
    }
    result.lastLineOpen = open && !result.heldBack;
    result.takenTo = read.from + mark + kept;
    if (std::optional<std::string> before = bytesBefore(file.fd, result.takenTo, TailResult::kTailBytes))
        result.before = std::move(*before);
    if (dropped)
        closeGapsAfter(oldSize, oldLines);
    if (text_.size() > oldSize && text_.data()[text_.size() - 1] != '\n' && text_.data()[text_.size() - 1] != '\r')
        text_.append("\n", 1);
    return result;
}

bool LineBuffer::appendMapped(int fd, const FileStamp& opened, const std::string& path, const ReadLimits& limits,
                              BlankLines blankLines, TailResult& result)
{
    const std::size_t oldSize = text_.size();
    const std::size_t oldLines = starts_.size();
    const std::uint64_t size = opened.size;
    // The zero bytes up to the page before and after the file.
    if (oldSize + size + (64u << 10) + 1 > kMaxTextBytes)
        return false;
    const std::size_t at = text_.mapFile(fd, std::size_t(size));
    if (at == TextSpace::npos)
        return false;
    const char* data = text_.data() + at;
    const auto readInstead = [&] {
        text_.resize(oldSize);
        starts_.resize(oldLines);
        return false;
    };
    if (byteOrderMarkLength(data, std::size_t(size)) > 0)
        return readInstead();
    const bool drop = blankLines == BlankLines::Drop;
    bool blank = false;
    const SplitOutcome split = splitLinesOfFile(fd, std::size_t(size), limits.maxLineBytes,
                                                [&](std::size_t b, std::size_t, bool lineBlank) {
                                                    blank = blank || (drop && lineBlank);
                                                    starts_.push_back(std::uint32_t(at + b));
                                                });
    if (split == SplitOutcome::Unreadable)
        return readInstead();
    if (split == SplitOutcome::LineTooLong) {
        readInstead();
        result.error = error(ReadStatus::LineTooLong, path,
                             "En linje er længere end " + std::to_string(limits.maxLineBytes) + " tegn");
        return true;
    }
    // Blank lines to leave out would be moved out of the file's own pages;
    // a file written to while its lines were found is read as it is now.
    const std::optional<FileStamp> now = stampOfOpen(fd);
    if (blank || !now || *now != opened)
        return readInstead();
    // A last line without its line end ends at the zero bytes after the
    // file, which would take its own trailing zeros with them.
    const char lastByte = data[size - 1];
    if (lastByte == '\0')
        return readInstead();
    result.lastLineOpen = lastByte != '\n' && lastByte != '\r';
    result.takenTo = size;
    const std::size_t tail = std::size_t(std::min<std::uint64_t>(size, TailResult::kTailBytes));
    result.before.assign(data + size - tail, tail);
    result.mapped = true;
    return true;
}

void LineBuffer::releaseMappedLines(std::size_t from, std::size_t to)
{
    if (from >= to || to > starts_.size())
        return;
    text_.releaseMappedPages(starts_[from], to < starts_.size() ? starts_[to] : text_.size());
}

void LineBuffer::closeGapsAfter(std::size_t textFrom, std::size_t lineFrom)
{
    // Each kept line moves down with its own line end, so every line still
    // ends where the next one's line end begins.
    char* text = text_.data();
    const std::size_t size = text_.size();
    std::size_t to = textFrom;
    for (std::size_t i = lineFrom; i < starts_.size(); ++i) {
        const std::size_t from = starts_[i];
        std::size_t end = from;
        while (end < size && text[end] != '\r' && text[end] != '\n')
            ++end;
        end += lineEndLength(text, size, end);
        std::memmove(text + to, text + from, end - from);
        starts_[i] = std::uint32_t(to);
        to += end - from;
    }
    text_.resize(to);
}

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
    bytes.resize(size);
    std::uint64_t got = 0;
    if (!readAll(file.fd, bytes.data(), size, got))
        return error(ReadStatus::Unreadable, path, std::strerror(errno));
    bytes.resize(got);
    return {};
}

ReadError readTextLines(const std::string& path, std::vector<std::string>& lines, const ReadLimits& limits)
{
    std::vector<char> bytes;
    if (ReadError e = readFileBytes(path, bytes, limits); e.status != ReadStatus::Ok)
        return e;
    std::vector<std::string> result;
    const std::size_t mark = byteOrderMarkLength(bytes.data(), bytes.size());
    const bool ok = SplitLines(
        bytes.data() + mark, bytes.size() - mark, limits.maxLineBytes,
        [&](std::size_t b, std::size_t e) { result.emplace_back(bytes.data() + mark + b, e - b); });
    if (!ok)
        return error(ReadStatus::LineTooLong, path,
                     "En linje er længere end " + std::to_string(limits.maxLineBytes) + " tegn");
    lines = std::move(result);
    return {};
}

} // namespace kurvato

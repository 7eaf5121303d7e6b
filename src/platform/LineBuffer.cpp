#include "platform/LineBuffer.h"

#include "platform/LineEnds.h"
#include "platform/OpenFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace kurvato {

namespace {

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

// Length of the line end (CR LF, CR or LF) at `at`, 0 at the end of the data.
std::size_t lineEndLength(const char* data, std::size_t size, std::size_t at)
{
    if (at >= size)
        return 0;
    return data[at] == '\r' && at + 1 < size && data[at + 1] == '\n' ? 2 : 1;
}

// Opens the file for appendFileTail and checks that it continues what was
// read before. Nothing when it is not to be read: an error, or the file is
// not the one read before (both said in `result`).
std::optional<FileStamp> openTail(const std::string& path, const ReadLimits& limits, const TailRead& read,
                                  FileHandle& file, TailResult& result)
{
    std::uint64_t size = 0;
    if (ReadError e = openForReading(path, limits, file, size); e.status != ReadStatus::Ok) {
        result.error = std::move(e);
        return std::nullopt;
    }
    // The stamp of the open file, taken before reading: bytes written while
    // it is read change the file's stamp from this one, so they are read
    // the next time.
    const std::optional<FileStamp> opened = stampOfOpen(file.fd);
    if (!opened) {
        result.error = readError(ReadStatus::Unreadable, path, std::strerror(errno));
        return std::nullopt;
    }
    result.stamp = *opened;
    if (read.from > 0 || read.sameFileAs) {
        const bool same = !read.sameFileAs || opened->sameFileAs(*read.sameFileAs);
        if (!same || opened->size < read.from || read.before.size() > read.from
            || bytesBefore(file.fd, read.from, read.before.size()) != read.before) {
            result.continued = false;
            return std::nullopt;
        }
    }
    return opened;
}

// A whole file nobody may still write to, large enough to be worth it.
bool mayMap(const TailRead& read, std::uint64_t size)
{
    return read.mapFromBytes > 0 && size >= read.mapFromBytes && read.from == 0 && !read.sameFileAs
           && read.holdOpenLineAfterNs == 0 && !read.headroom;
}

// Reads the file from `read.from` on into `text` behind what it holds, a
// byte-order mark at the file's start left out. Returns the length of the
// mark, or nothing (the text as it was) after an error, said in `result`.
std::optional<std::size_t> readTail(int fd, const std::string& path, const TailRead& read, std::uint64_t size,
                                    TextSpace& text, TailResult& result)
{
    const std::uint64_t count = size - read.from;
    const std::size_t oldSize = text.size();
    // One byte more for a line end the file may lack.
    if (oldSize + count + 1 > LineBuffer::kMaxTextBytes) {
        result.error = readError(ReadStatus::TooLarge, path, "Data for stationen fylder for meget");
        return std::nullopt;
    }
    if (read.headroom)
        text.reserveWithHeadroom(oldSize + count + 1);
    else
        text.reserve(oldSize + count);
    text.resize(oldSize + count);
    std::uint64_t got = 0;
    if (!readAll(fd, text.data() + oldSize, count, got, read.from)) {
        text.resize(oldSize);
        result.error = readError(ReadStatus::Unreadable, path, std::strerror(errno));
        return std::nullopt;
    }
    std::size_t mark = 0;
    if (read.from == 0 && (mark = byteOrderMarkLength(text.data() + oldSize, std::size_t(got))) > 0) {
        std::memmove(text.data() + oldSize, text.data() + oldSize + mark, std::size_t(got) - mark);
        got -= mark;
    }
    text.resize(oldSize + got);
    return mark;
}

// The lines indexLines found, as far as the rest of appendFileTail needs them.
struct IndexedLines {
    std::size_t lastBegin = 0; // where the last line starts, from the text indexed
    bool lastKept = false;     // the last line is in the list
    bool dropped = false;      // some blank line was left out
};

// Appends to `starts` the start of every line of text[from, end); nothing
// (some starts appended) at a line longer than `maxLineBytes`.
std::optional<IndexedLines> indexLines(const TextSpace& text, std::size_t from, std::size_t maxLineBytes,
                                       BlankLines blankLines, bool headroom, PageArray<std::uint32_t>& starts)
{
    const std::size_t count = text.size() - from;
    if (headroom) // a line takes two bytes at the least, with its line end
        starts.reserveWithHeadroom(starts.size() + count / 2 + 1);
    const char* data = text.data() + from;
    const bool drop = blankLines == BlankLines::Drop;
    IndexedLines lines;
    const bool ok = SplitLines(data, count, maxLineBytes, [&](std::size_t b, std::size_t e) {
        lines.lastBegin = b;
        // Rows start with the blanks before their record number, so a
        // usual row is told from a blank line after a few characters.
        lines.lastKept = !(drop && isBlankLine(data + b, data + e));
        if (lines.lastKept)
            starts.push_back(std::uint32_t(from + b));
        else
            lines.dropped = true;
    });
    if (!ok)
        return std::nullopt;
    return lines;
}

// The writer may still be at an open last line: what counts is when the
// file was last written, after the bytes were read.
bool writtenAfter(int fd, const FileStamp& opened, std::int64_t instantNs)
{
    const std::optional<FileStamp> now = stampOfOpen(fd);
    return std::max(opened.modifiedNs, now ? now->modifiedNs : 0) > instantNs;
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
    const std::optional<FileStamp> opened = openTail(path, limits, read, file, result);
    if (!opened)
        return result;
    if (mayMap(read, opened->size) && appendMapped(file.fd, *opened, path, limits, blankLines, result))
        return result;
    const std::size_t oldSize = text_.size();
    const std::optional<std::size_t> mark = readTail(file.fd, path, read, opened->size, text_, result);
    if (!mark)
        return result;
    const std::size_t oldLines = starts_.size();
    const std::optional<IndexedLines> lines = indexLines(text_, oldSize, limits.maxLineBytes, blankLines, read.headroom,
                                                         starts_);
    if (!lines) {
        text_.resize(oldSize);
        starts_.resize(oldLines);
        result.error = lineTooLong(path, limits);
        return result;
    }
    const char* data = text_.data() + oldSize;
    const std::size_t got = text_.size() - oldSize;
    std::size_t kept = got;
    const bool open = got > 0 && data[got - 1] != '\n' && data[got - 1] != '\r';
    if (open && read.holdOpenLineAfterNs != 0 && writtenAfter(file.fd, *opened, read.holdOpenLineAfterNs)) {
        if (lines->lastKept)
            starts_.resize(starts_.size() - 1);
        kept = lines->lastBegin;
        text_.resize(oldSize + kept);
        result.heldBack = true;
    }
    result.lastLineOpen = open && !result.heldBack;
    result.takenTo = read.from + *mark + kept;
    if (std::optional<std::string> before = bytesBefore(file.fd, result.takenTo, TailResult::kTailBytes))
        result.before = std::move(*before);
    if (lines->dropped)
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
        result.error = lineTooLong(path, limits);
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

} // namespace kurvato

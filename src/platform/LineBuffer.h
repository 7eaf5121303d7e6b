#pragma once
// LineBuffer: the lines of a station's data files, read or mapped into one
// buffer, and appended to as the files grow. Lines are split and files
// refused as in TextFile.h.

#include "platform/ListSerial.h"
#include "platform/PageBuffer.h"
#include "platform/TextFile.h"
#include "platform/TextSpace.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kurvato {

// Whether lines that are empty or hold only blanks and tabs are kept.
enum class BlankLines { Keep, Drop };

// Reading the rest of a file that grows (a logger appends to it).
struct TailRead {
    // Where reading starts: 0 reads the whole file (a byte-order mark
    // dropped); past 0 the reading continues a file read before, which must
    // be the same file (`sameFileAs`, when given) with `before` as the
    // bytes just before `from`. Otherwise nothing is appended.
    std::uint64_t from = 0;
    std::optional<FileStamp> sameFileAs;
    std::string before;
    // A last line without its line end is held back (left out, to be read
    // again from its start) while the file was modified after this instant
    // (ns since the epoch): the writer may be in the middle of it. 0 holds
    // nothing back.
    std::int64_t holdOpenLineAfterNs = 0;
    // Grow by an eighth (at least 1 MiB) when the buffer is full, rather than
    // to the exact size: for a list that keeps growing.
    bool headroom = false;
    // A whole file of at least this many bytes (0: none) is mapped in place
    // of being read, when nobody may still write to it: its bytes are then
    // the system's file pages, not a private copy. A file that starts with a
    // byte-order mark, has blank lines to drop, or changes while its lines
    // are found is read instead.
    std::uint64_t mapFromBytes = 0;
    // Once its lines are found, a mapped file's pages are given back; they
    // are read again from the file where they are needed.
    bool releaseMapped = false;
};

struct TailResult {
    ReadError error;
    bool continued = true;     // false: not the file or the bytes read before; nothing appended
    FileStamp stamp;           // the file as read
    std::uint64_t takenTo = 0; // offset just past the last byte taken
    std::string before;        // the bytes just before takenTo (at most kTailBytes)
    bool heldBack = false;     // a last line without its line end was held back
    bool lastLineOpen = false; // the last line taken has no line end in the file
    bool mapped = false;       // the file's bytes are mapped, not read
    // Several rows' worth: a file rewritten in place is told from one that
    // only grew unless it ends in the same rows.
    static constexpr std::size_t kTailBytes = 256;
};

// A list of lines held in one buffer with the offset of each line's start:
// a year of one-minute rows costs little more than the files' own size.
// Every line in the buffer is followed by its line end (one is added after
// a file's last line when the file has none), so a line ends where the next
// one's line end begins; a file mapped in place is followed by zero bytes
// instead, which end its last line as well.
class LineBuffer {
public:
    std::size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    std::string_view operator[](std::size_t i) const
    {
        const char* text = text_.data();
        const std::uint32_t begin = starts_[i];
        std::uint32_t end = i + 1 < starts_.size() ? starts_[i + 1] : std::uint32_t(text_.size());
        // Zero bytes around a mapped file end the line before them.
        if (text[end - 1] != '\n' && text[end - 1] != '\r') [[unlikely]]
            end = endBeforeGap(text, begin, end);
        // The line end is LF, CR LF or CR; a line holds neither character.
        if (end > begin && text[end - 1] == '\n')
            --end;
        if (end > begin && text[end - 1] == '\r')
            --end;
        return std::string_view(text + begin, end - begin);
    }

    // A line holds no CR or LF.
    void append(std::string_view line);

    // Reads the whole file and appends its lines. On any error nothing is
    // appended.
    ReadError appendFile(const std::string& path, const ReadLimits& limits = {},
                         BlankLines blankLines = BlankLines::Keep);
    // Appends the lines of the file from `read.from` on; on any error, or
    // when the file is not the one read before, nothing is appended.
    TailResult appendFileTail(const std::string& path, const ReadLimits& limits, BlankLines blankLines,
                              const TailRead& read);

    // Room for this many more bytes of text (avoids regrowth when the
    // caller knows the files' sizes).
    void reserveText(std::size_t bytes);
    void shrinkToFit();

    // Memory held: text plus offsets.
    std::size_t memoryBytes() const;

    // Gives back the pages of mapped files that hold the lines [from, to):
    // they are read again from the files when these lines are next used.
    void releaseMappedLines(std::size_t from, std::size_t to);

    // The total text a buffer may hold (offsets are 32-bit).
    static constexpr std::uint64_t kMaxTextBytes = 0xFFFFFFFFull;

    // Lines are only ever appended: the same serial means the same lines
    // before, with perhaps more after them.
    std::uint64_t serial() const { return serial_.value(); }

private:
    static std::uint32_t endBeforeGap(const char* text, std::uint32_t begin, std::uint32_t end)
    {
        while (end > begin && text[end - 1] == '\0')
            --end;
        return end;
    }
    // Appends the lines of the whole file as mapped; false (nothing
    // appended) when it is to be read instead.
    bool appendMapped(int fd, const FileStamp& opened, const std::string& path, const ReadLimits& limits,
                      BlankLines blankLines, TailResult& result);

    // Moves the lines from `lineFrom` on down to `textFrom` and on, closing
    // the gaps lines left out of the list leave in the text.
    void closeGapsAfter(std::size_t textFrom, std::size_t lineFrom);

    TextSpace text_;
    PageArray<std::uint32_t> starts_;
    ListSerial serial_;
};

} // namespace kurvato

#pragma once
// The text of a line buffer: one range of addresses reserved up front, in
// which data files that no longer change are mapped read-only where they
// fall, and text read from files follows in private pages. Nothing in the
// range ever moves, so growing never copies, and a mapped file costs page
// cache the system shares and can drop instead of fresh private memory.
//
// Each mapping starts on a page boundary and is followed by one: the zero
// bytes around a mapped file belong to no line. Its pages are never
// written, so they stay the system's file pages.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kurvato {

class TextSpace {
public:
    TextSpace() = default;
    ~TextSpace();
    TextSpace(TextSpace&& other) noexcept;
    TextSpace& operator=(TextSpace&& other) noexcept;
    TextSpace(const TextSpace&) = delete;
    TextSpace& operator=(const TextSpace&) = delete;

    char* data() { return base_; }
    const char* data() const { return base_; }
    std::size_t size() const { return size_; }
    // Bytes that may be written or read without growing.
    std::size_t capacity() const { return committed_; }
    // Room for at least n bytes; throws std::bad_alloc when there is none.
    void reserve(std::size_t n);
    // The same for text that keeps growing by small amounts.
    void reserveWithHeadroom(std::size_t n);
    // Growing leaves the new bytes as they are (zero when fresh). Shrinking
    // below the start of a mapping gives that mapping up.
    void resize(std::size_t n)
    {
        if (n > committed_)
            commit(n);
        else if (n < mapEnd_)
            giveUpMappingsAbove(n);
        size_ = n;
    }
    void append(const char* bytes, std::size_t count);
    void shrinkToFit();

    // Maps the first `bytes` bytes of the open file read-only at the first
    // page boundary at or after size(); the bytes up to there are zero, and
    // so is at least one byte after the file, up to the next page boundary,
    // where size() then lies. Returns where the file starts, or npos when
    // it cannot be mapped (nothing changes then).
    std::size_t mapFile(int fd, std::size_t bytes);
    static constexpr std::size_t npos = std::size_t(-1);

    // Tells the system that the pages of the mapped files in [from, to) are
    // not needed for now: they are read again from the files when touched.
    void releaseMappedPages(std::size_t from, std::size_t to);

    // The most text the range holds (the line offsets are 32-bit).
    static constexpr std::size_t kReservedBytes = (std::size_t(1) << 32) + (std::size_t(64) << 10);

private:
    void reserveRange();
    void unmapAll();
    void commit(std::size_t n);
    void giveUpMappingsAbove(std::size_t n);
    void release(std::size_t from);
    void restore(std::size_t from, std::size_t to);

    char* base_ = nullptr;
    std::size_t size_ = 0;
    std::size_t committed_ = 0; // accessible bytes from base_, whole pages
    // Bytes from here on are writable where committed: past the last
    // mapped file's bytes, or where the text was cut back into a mapping.
    std::size_t mapEnd_ = 0;
    struct Mapping {
        std::size_t begin = 0; // a page boundary
        std::size_t end = 0;   // just past the file's last byte
    };
    std::vector<Mapping> mappings_;
    bool guarded_ = false; // bus errors in the range are caught
};

} // namespace kurvato

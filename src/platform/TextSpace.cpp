#include "platform/TextSpace.h"

#include "platform/MappedFileGuard.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace kurvato {

namespace {

constexpr std::size_t kHugePage = 2u << 20;
// Private text from this size on asks for huge pages: the read text is
// written whole, so its huge pages are filled.
constexpr std::size_t kHugeFrom = 1u << 20;
// What growing text takes at least when it must grow.
constexpr std::size_t kLeastHeadroom = 1u << 20;

std::size_t pageSize()
{
    static const std::size_t size = std::size_t(::sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t roundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }
std::size_t roundDown(std::size_t n, std::size_t unit) { return n / unit * unit; }

// Addresses only: no memory, no commitment, no access.
bool reserveAt(char* at, std::size_t bytes)
{
    return ::mmap(at, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0) != MAP_FAILED;
}

} // namespace

TextSpace::~TextSpace() { unmapAll(); }

void TextSpace::unmapAll()
{
    if (guarded_)
        UnguardMappedRange(base_);
    if (base_)
        ::munmap(base_, kReservedBytes);
}

TextSpace::TextSpace(TextSpace&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)), size_(std::exchange(other.size_, 0)),
      committed_(std::exchange(other.committed_, 0)), mapEnd_(std::exchange(other.mapEnd_, 0)),
      mappings_(std::exchange(other.mappings_, {})), guarded_(std::exchange(other.guarded_, false))
{
}

TextSpace& TextSpace::operator=(TextSpace&& other) noexcept
{
    if (this != &other) {
        unmapAll();
        base_ = std::exchange(other.base_, nullptr);
        size_ = std::exchange(other.size_, 0);
        committed_ = std::exchange(other.committed_, 0);
        mapEnd_ = std::exchange(other.mapEnd_, 0);
        mappings_ = std::exchange(other.mappings_, {});
        guarded_ = std::exchange(other.guarded_, false);
    }
    return *this;
}

void TextSpace::reserveRange()
{
    // On a huge-page boundary, so that the private text's huge pages line
    // up with the range.
    const std::size_t span = kReservedBytes + kHugePage;
    void* raw = ::mmap(nullptr, span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::size_t lead = roundUp(start, kHugePage) - start;
    char* const aligned = static_cast<char*>(raw) + lead;
    if (lead > 0)
        ::munmap(raw, lead);
    if (const std::size_t tail = span - lead - kReservedBytes; tail > 0)
        ::munmap(aligned + kReservedBytes, tail);
    base_ = aligned;
}

void TextSpace::commit(std::size_t n)
{
    if (n > kReservedBytes)
        throw std::bad_alloc();
    if (!base_)
        reserveRange();
    const std::size_t end = roundUp(n, pageSize());
    if (end <= committed_)
        return;
    // Pages are only taken as they are touched.
    if (::mmap(base_ + committed_, end - committed_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
               -1, 0)
        == MAP_FAILED)
        throw std::bad_alloc();
    if (end >= kHugeFrom)
        ::madvise(base_ + committed_, end - committed_, MADV_HUGEPAGE);
    committed_ = end;
}

void TextSpace::reserve(std::size_t n)
{
    if (n > committed_)
        commit(n);
}

void TextSpace::reserveWithHeadroom(std::size_t n)
{
    if (n > committed_)
        commit(std::min(kReservedBytes, std::max(n, committed_ + std::max(committed_ / 8, kLeastHeadroom))));
}

void TextSpace::append(const char* bytes, std::size_t count)
{
    const std::size_t old = size_;
    if (size_ + count > committed_)
        commit(std::min(kReservedBytes, std::max(size_ + count, committed_ + committed_ / 2)));
    size_ += count;
    if (count)
        std::memcpy(base_ + old, bytes, count);
}

void TextSpace::release(std::size_t from)
{
    if (from >= committed_)
        return;
    // Replacing the pages with a bare reservation gives them back, mapped
    // files and private pages alike, and keeps the addresses ours.
    if (!reserveAt(base_ + from, committed_ - from))
        throw std::bad_alloc();
    committed_ = from;
    while (!mappings_.empty() && mappings_.back().begin >= from)
        mappings_.pop_back();
}

void TextSpace::restore(std::size_t from, std::size_t to)
{
    // A failed mapping may have taken the pages away: what was committed is
    // private memory again, the rest a bare reservation.
    const std::size_t mid = std::clamp(committed_, from, to);
    if (mid > from
        && ::mmap(base_ + from, mid - from, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
               == MAP_FAILED)
        throw std::bad_alloc();
    if (to > mid && !reserveAt(base_ + mid, to - mid))
        throw std::bad_alloc();
}

void TextSpace::giveUpMappingsAbove(std::size_t n)
{
    const std::size_t page = pageSize();
    release(roundUp(n, page));
    // Text cut back into a mapped page is written over from there on: that
    // page becomes a private copy.
    if (n % page != 0 && n < committed_)
        ::mprotect(base_ + roundDown(n, page), page, PROT_READ | PROT_WRITE);
    if (!mappings_.empty())
        mappings_.back().end = std::min(mappings_.back().end, n);
    mapEnd_ = n;
}

void TextSpace::shrinkToFit()
{
    if (base_)
        release(roundUp(std::max(size_, mapEnd_), pageSize()));
}

std::size_t TextSpace::mapFile(int fd, std::size_t bytes)
{
    const std::size_t page = pageSize();
    const std::size_t start = roundUp(size_, page);
    if (bytes == 0 || start + bytes + 1 > kReservedBytes)
        return npos;
    if (!base_)
        reserveRange();
    // A file cut short later must not end the program when its lost pages
    // are read.
    if (!guarded_)
        guarded_ = GuardMappedRange(base_, kReservedBytes);
    if (!guarded_)
        return npos;
    // The bytes between the text so far and the file belong to no line; they
    // must read as zero (text cut back may have left bytes there).
    for (char* p = base_ + size_; p < base_ + std::min(start, committed_); ++p)
        if (*p != 0)
            *p = 0;
    const std::size_t end = start + bytes;
    if (::mmap(base_ + start, bytes, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
        restore(start, roundUp(end, page));
        return npos;
    }
    mappings_.push_back({start, end});
    // The file's pages are never written: what follows starts on a page of
    // its own, after at least one zero byte that ends the file's last line.
    const std::size_t after = roundUp(end + 1, page);
    committed_ = std::max(committed_, roundUp(end, page));
    if (after > committed_)
        commit(after);
    for (char* p = base_ + roundUp(end, page); p < base_ + after; ++p)
        if (*p != 0)
            *p = 0;
    mapEnd_ = roundUp(end, page);
    size_ = after;
    return start;
}

void TextSpace::releaseMappedPages(std::size_t from, std::size_t to)
{
    const std::size_t page = pageSize();
    for (const Mapping& m : mappings_) {
        const std::size_t begin = roundDown(std::max(from, m.begin), page);
        const std::size_t end = std::min(roundUp(to, page), roundUp(m.end, page));
        if (begin < end)
            ::madvise(base_ + begin, end - begin, MADV_DONTNEED);
    }
}

} // namespace kurvato

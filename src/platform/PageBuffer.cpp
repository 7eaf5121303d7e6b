#include "platform/PageBuffer.h"

#include "platform/PopulatePages.h"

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
// Buffers from this size on use huge pages; a smaller one would waste most
// of its page.
constexpr std::size_t kHugeFrom = 1u << 20;
// Far beyond any machine's memory, and far from overflowing the rounding.
constexpr std::size_t kMostBytes = std::size_t(1) << 46;
// What a growing buffer takes at least when it must grow.
constexpr std::size_t kLeastHeadroom = 1u << 20;

std::size_t pageSize()
{
    static const std::size_t size = std::size_t(::sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t roundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

// Read-write anonymous memory of `size` bytes starting on a huge-page
// boundary, or MAP_FAILED.
void* mapAligned(std::size_t size)
{
    const std::size_t span = size + kHugePage;
    void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return raw;
    // Only the address's distance to the boundary is computed as a number;
    // the pointers themselves stay pointers.
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::size_t lead = roundUp(start, kHugePage) - start;
    char* const aligned = static_cast<char*>(raw) + lead;
    if (lead > 0)
        ::munmap(raw, lead);
    if (const std::size_t tail = span - lead - size; tail > 0)
        ::munmap(aligned + size, tail);
    return aligned;
}

} // namespace

PageBuffer::~PageBuffer()
{
    if (data_)
        ::munmap(data_, capacity_);
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)), pages_(other.pages_)
{
}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept
{
    if (this != &other) {
        if (data_)
            ::munmap(data_, capacity_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        pages_ = other.pages_;
    }
    return *this;
}

void PageBuffer::reallocate(std::size_t capacity)
{
    // A large buffer lies on whole, aligned huge pages: one fault then maps
    // 2 MiB instead of 4 KiB, and faults are what reading a year of rows
    // mostly costs. Its pages are still only taken as they are touched.
    if (capacity > kMostBytes)
        throw std::bad_alloc();
    const bool huge = pages_ == PageSize::HugeWhenLarge && capacity >= kHugeFrom;
    capacity = huge ? roundUp(capacity, kHugePage) : roundUp(capacity, pageSize());
    if (capacity == capacity_)
        return;
    if (capacity < capacity_) {
        // Shrinking gives back the pages past the end where they lie.
        ::munmap(data_ + capacity, capacity_ - capacity);
        data_ = capacity == 0 ? nullptr : data_;
        capacity_ = capacity;
        return;
    }
    // The large users reserve their final size, so growing copies.
    void* p = huge ? mapAligned(capacity)
                   : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    if (huge)
        ::madvise(p, capacity, MADV_HUGEPAGE);
    if (data_) {
        std::memcpy(p, data_, size_);
        ::munmap(data_, capacity_);
    }
    data_ = static_cast<char*>(p);
    capacity_ = capacity;
}

void PageBuffer::populate(std::size_t from, std::size_t to)
{
    to = std::min(to, capacity_);
    PopulatePages(data_ + std::min(from, to), to - std::min(from, to), PagesFor::Writing);
}

void PageBuffer::reserve(std::size_t n)
{
    if (n > capacity_)
        reallocate(n);
}

void PageBuffer::reserveWithHeadroom(std::size_t n)
{
    if (n > capacity_)
        reallocate(std::max(n, capacity_ + std::max(capacity_ / 8, kLeastHeadroom)));
}

void PageBuffer::grow(std::size_t n) { reallocate(std::max(n, capacity_ + capacity_ / 2)); }

void PageBuffer::append(const char* bytes, std::size_t count)
{
    const std::size_t old = size_;
    resize(size_ + count);
    if (count)
        std::memcpy(data_ + old, bytes, count);
}

void PageBuffer::shrinkToFit() { reallocate(size_); }

} // namespace kurvato

#include "platform/PageBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace kurvato {

namespace {

constexpr std::size_t kHugePage = 2u << 20;

std::size_t pageSize()
{
    static const std::size_t size = std::size_t(::sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t roundToPages(std::size_t n)
{
    const std::size_t page = pageSize();
    return (n + page - 1) / page * page;
}

} // namespace

PageBuffer::~PageBuffer()
{
    if (data_)
        ::munmap(data_, capacity_);
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr))
    , size_(std::exchange(other.size_, 0))
    , capacity_(std::exchange(other.capacity_, 0))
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
    }
    return *this;
}

void PageBuffer::reallocate(std::size_t capacity)
{
    capacity = roundToPages(capacity);
    if (capacity == capacity_)
        return;
    void* p = nullptr;
    if (capacity == 0) {
        ::munmap(data_, capacity_);
        p = nullptr;
    } else if (!data_) {
        p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    } else {
        p = ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
    }
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    data_ = static_cast<char*>(p);
    capacity_ = capacity;
    if (data_ && capacity_ >= kHugePage)
        ::madvise(data_, capacity_, MADV_HUGEPAGE);
}

void PageBuffer::reserve(std::size_t n)
{
    if (n > capacity_)
        reallocate(n);
}

void PageBuffer::resize(std::size_t n)
{
    if (n > capacity_)
        reallocate(std::max(n, capacity_ + capacity_ / 2));
    size_ = n;
}

void PageBuffer::append(const char* bytes, std::size_t count)
{
    const std::size_t old = size_;
    resize(size_ + count);
    if (count)
        std::memcpy(data_ + old, bytes, count);
}

void PageBuffer::shrinkToFit()
{
    reallocate(size_);
}

} // namespace kurvato

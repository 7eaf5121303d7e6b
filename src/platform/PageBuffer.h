#pragma once
// A byte buffer taken straight from the kernel's pages: it is not
// zero-filled twice before a file is read into it, and asks for aligned huge
// pages when large, which makes reading a year of data files several times
// cheaper in page faults. Its large users reserve their final size; growing
// beyond it copies.

#include <cstddef>
#include <new>
#include <type_traits>

namespace kurvato {

// Huge pages pay for a buffer that is filled from end to end; one of which
// only a stretch is touched (the rows of one window of the year) would take
// a whole 2 MiB page for every few bytes at the stretch's ends.
enum class PageSize { HugeWhenLarge, AsTouched };

class PageBuffer {
public:
    explicit PageBuffer(PageSize pages = PageSize::HugeWhenLarge) : pages_(pages) {}
    ~PageBuffer();
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }

    // Capacity for at least n bytes; throws std::bad_alloc when the system
    // has no room.
    void reserve(std::size_t n);
    // The same for a buffer that keeps growing by small amounts: when it
    // must grow, it takes an eighth more (at least 1 MiB), so a run of
    // appends copies the buffer rarely rather than on every append.
    void reserveWithHeadroom(std::size_t n);
    // New bytes are left as they are (zero when fresh from the kernel).
    void resize(std::size_t n)
    {
        if (n > capacity_)
            grow(n);
        size_ = n;
    }
    void append(const char* bytes, std::size_t count);
    void shrinkToFit();
    // Gives bytes [from, to) of the capacity their pages now, in one call
    // to the kernel instead of one page fault per page (which costs most on
    // a virtual machine). Only a hint: where the system cannot, the pages
    // come as they are touched.
    void populate(std::size_t from, std::size_t to);

private:
    void grow(std::size_t n);
    void reallocate(std::size_t capacity);

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    PageSize pages_;
};

// A growable array of plain values on a PageBuffer, for the row offsets and
// the row cache of a year of data.
template <typename T, PageSize Pages = PageSize::HugeWhenLarge>
class PageArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    std::size_t size() const { return bytes_.size() / sizeof(T); }
    bool empty() const { return bytes_.size() == 0; }
    std::size_t capacity() const { return bytes_.capacity() / sizeof(T); }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& operator[](std::size_t i) { return data()[i]; }

    void push_back(T value)
    {
        const std::size_t n = bytes_.size();
        bytes_.resize(n + sizeof(T)); // grows by half when full
        new (bytes_.data() + n) T(value);
    }
    const T& back() const { return data()[size() - 1]; }
    const T* data() const { return reinterpret_cast<const T*>(bytes_.data()); }
    T* data() { return reinterpret_cast<T*>(bytes_.data()); }

    void clear() { bytes_.resize(0); }
    void resize(std::size_t n) { bytes_.resize(n * sizeof(T)); }
    void reserve(std::size_t n) { bytes_.reserve(n * sizeof(T)); }
    void reserveWithHeadroom(std::size_t n) { bytes_.reserveWithHeadroom(n * sizeof(T)); }
    void shrinkToFit() { bytes_.shrinkToFit(); }
    // Elements [from, to) of the capacity; see PageBuffer::populate.
    void populate(std::size_t from, std::size_t to) { bytes_.populate(from * sizeof(T), to * sizeof(T)); }

private:
    PageBuffer bytes_{Pages};
};

} // namespace kurvato

#pragma once
// A byte buffer taken straight from the kernel's pages: it grows and shrinks
// in place (mremap) without copying, is not zero-filled twice before a file
// is read into it, and asks for huge pages when large, which makes reading a
// year of data files several times cheaper in page faults.

#include <cstddef>

namespace kurvato {

class PageBuffer {
public:
    PageBuffer() = default;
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
    // New bytes are left as they are (zero when fresh from the kernel).
    void resize(std::size_t n);
    void append(const char* bytes, std::size_t count);
    void shrinkToFit();

private:
    void reallocate(std::size_t capacity);

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace kurvato

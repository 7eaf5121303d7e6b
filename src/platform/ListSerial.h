#pragma once
// A number that tells one list's contents from every other list's in this
// run. A list keeps it while lines are only appended to it and hands it on
// when it is moved; what a move leaves behind is an empty list with a
// number of its own. Whoever keeps what it read from a list knows by it
// whether that still holds.

#include <atomic>
#include <cstdint>

namespace kurvato {

class ListSerial {
public:
    ListSerial() : value_(next()) {}
    ListSerial(ListSerial&& other) noexcept : value_(other.value_) { other.value_ = next(); }
    ListSerial& operator=(ListSerial&& other) noexcept
    {
        if (this != &other) {
            value_ = other.value_;
            other.value_ = next();
        }
        return *this;
    }
    ListSerial(const ListSerial&) = delete;
    ListSerial& operator=(const ListSerial&) = delete;
    ~ListSerial() = default;

    std::uint64_t value() const { return value_; }

private:
    // Lists are read on more than one thread.
    static std::uint64_t next()
    {
        static std::atomic<std::uint64_t> counter{0};
        return counter.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::uint64_t value_;
};

} // namespace kurvato

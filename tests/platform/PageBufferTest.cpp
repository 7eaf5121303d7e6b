#include "platform/PageBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

namespace kurvato {
namespace {

// Growing from small pages to aligned huge ones moves the pages written so
// far; nothing may be lost on the way, nor when shrinking back.
TEST(PageBuffer, KeepsItsBytesWhileGrowingAndShrinking)
{
    PageBuffer buffer;
    std::string chunk(1000, '\0');
    std::size_t written = 0;
    while (written < (5u << 20)) {
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = char((written + i) * 7 % 251);
        buffer.append(chunk.data(), chunk.size());
        written += chunk.size();
    }
    auto intact = [&](std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            if (buffer.data()[i] != char(i * 7 % 251))
                return false;
        return true;
    };
    ASSERT_EQ(buffer.size(), written);
    EXPECT_TRUE(intact(written));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % (2u << 20), 0u);

    buffer.resize(3000);
    buffer.shrinkToFit();
    EXPECT_TRUE(intact(3000));
    EXPECT_LT(buffer.capacity(), 8192u);

    PageBuffer moved(std::move(buffer));
    EXPECT_EQ(buffer.data(), nullptr); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(moved.size(), 3000u);
    EXPECT_THROW(moved.reserve(std::size_t(-1)), std::bad_alloc);
    EXPECT_EQ(moved.size(), 3000u);
}

// A buffer that keeps growing by a row at a time must not be copied on
// every row: when full it takes an eighth more, at least 1 MiB.
TEST(PageBuffer, GrowingWithHeadroomTakesAnEighthOrAMebibyte)
{
    PageBuffer buffer;
    buffer.resize(100);
    buffer.shrinkToFit();
    buffer.reserveWithHeadroom(buffer.capacity() + 1);
    EXPECT_GE(buffer.capacity(), std::size_t(1) << 20);
    const std::size_t small = buffer.capacity();
    buffer.reserveWithHeadroom(small); // fits: nothing moves
    EXPECT_EQ(buffer.capacity(), small);

    buffer.reserve(64u << 20);
    buffer.resize(64u << 20);
    buffer.reserveWithHeadroom((64u << 20) + 100);
    EXPECT_GE(buffer.capacity(), (64u << 20) + (8u << 20));
    EXPECT_LE(buffer.capacity(), (64u << 20) + (10u << 20));
}

TEST(PageArray, GrowsLikeAVector)
{
    PageArray<std::uint32_t> values;
    for (std::uint32_t i = 0; i < 1'000'000; ++i)
        values.push_back(i * 3);
    ASSERT_EQ(values.size(), 1'000'000u);
    bool intact = true;
    for (std::uint32_t i = 0; i < 1'000'000; ++i)
        intact = intact && values[i] == i * 3;
    EXPECT_TRUE(intact);
    EXPECT_EQ(values.back(), 2'999'997u);
    values.clear();
    EXPECT_TRUE(values.empty());
    EXPECT_GE(values.capacity(), 1'000'000u);
}

} // namespace
} // namespace kurvato

/*
 * Checks how many station buttons a page holds at several screen heights; the count stays at one
 * even when the height is 0.
 */
#include "model/StationPaging.h"

#include <gtest/gtest.h>

#include <utility>

namespace kurvato {
namespace {

TEST(StationButtons, ButtonsPerPageFollowTheScreenHeight)
{
    const std::pair<int, int> cases[] = {{768, 22}, {1080, 36}, {600, 14}, {800, 23},
                                         {296, 1},  {295, 1},   {100, 1},  {0, 1}};
    for (auto [height, perPage] : cases)
        EXPECT_EQ(ButtonsPerPageFor(height), perPage) << height;
}

} // namespace
} // namespace kurvato

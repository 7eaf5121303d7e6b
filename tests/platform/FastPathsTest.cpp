// The word loads of the readers keep the characters' order on any machine,
// and a build with the portable paths forced really leaves the tricks out.
#include "platform/FastPaths.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

TEST(FastPaths, WordHoldsTheFirstCharacterInItsLowestByte)
{
    const char text[] = "\x01\x02\x03\x04\x05\x06\x07\xF8";
    EXPECT_EQ(LoadWord(text), 0xF807060504030201ull);
}

TEST(FastPaths, PortableBuildLeavesTheTricksOut)
{
#ifdef KURVATO_PORTABLE
    EXPECT_FALSE(kLittleEndianLoads);
    EXPECT_FALSE(kX87LongDouble);
#endif
}

} // namespace
} // namespace kurvato

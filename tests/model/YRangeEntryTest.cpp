/*
 * Checks how two typed texts become the top and bottom of the Y range, or a refusal carrying the
 * message to show. Both texts must first read as numbers; only then are they compared.
 */
#include "model/YRangeEntry.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

TEST(YRangeEntryTest, AcceptsOnlyTwoNumbersWithTheBottomBelowTheTop)
{
    struct Case {
        const char* top;
        const char* bottom;
        bool accepted;
        long double expectedTop;
        long double expectedBottom;
        const char* message; // caption | text of a refusal
    };
    // Blanks around a number are accepted, a decimal comma is not. Equal limits are refused, and
    // the message repeats the texts as typed, hence 3.0. 1e5000 is well formed but too large for a
    // long double, so it counts as invalid.
    const Case cases[] = {
        {"10", "-2.5", true, 10, -2.5L, ""},
        {" 1e3", "0.001 ", true, 1000, 0.001L, ""},
        {"5", "5", false, 0, 0, "Fejl i input|Ymax= 5  skal være større end Ymin= 5"},
        {"2", "3.0", false, 0, 0, "Fejl i input|Ymax= 2  skal være større end Ymin= 3.0"},
        {"1,5", "0", false, 0, 0, "|'1,5' er ikke et gyldigt tal"},
        {"12", "x", false, 0, 0, "|'x' er ikke et gyldigt tal"},
        {"abc", "x", false, 0, 0, "|'abc' er ikke et gyldigt tal"}, // the top is read first
        {"", "0", false, 0, 0, "|'' er ikke et gyldigt tal"},
        {"1e5000", "0", false, 0, 0, "|'1e5000' er ikke et gyldigt tal"},
    };
    for (const Case& c : cases) {
        const YRangeAnswer a = CheckYRange(c.top, c.bottom);
        EXPECT_EQ(!a.rejection, c.accepted) << c.top << " " << c.bottom;
        if (a.rejection) {
            EXPECT_EQ(a.rejection->caption + "|" + a.rejection->text, c.message);
            EXPECT_EQ(a.rejection->buttons, MessageButtons::Ok);
        } else {
            EXPECT_EQ(a.top, c.expectedTop);
            EXPECT_EQ(a.bottom, c.expectedBottom);
        }
    }
}

} // namespace
} // namespace kurvato

#include "model/NavigationKeys.h"

#include "model/SpanTable.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

const DateTime kYearStart = *encodeDate(2013, 1, 1);
const DateTime kYearEnd = *encodeDate(2014, 1, 1);

TEST(NavigationKeysTest, FirstAndLastWindowTouchTheYearsBoundsForEverySpan)
{
    for (int span = kFirstSpanIndex; span <= kLastSpanIndex; ++span) {
        const DateTime length = SpanStep(span).lengthDays;
        EXPECT_EQ(FirstWindowOfYear(kYearStart, kYearEnd, span), kYearStart) << span;
        const DateTime last = LastWindowOfYear(kYearStart, kYearEnd, span);
        EXPECT_DOUBLE_EQ(last + length, kYearEnd) << span;
        // From there the buttons can go no further: "<" and ">" beep and
        // stay.
        const StepResult back = StepTimeWindow(kYearStart, kYearStart, kYearEnd, span, 0, TimeStep::SmallBack);
        EXPECT_TRUE(back.beep) << span;
        EXPECT_EQ(back.viewStart, kYearStart) << span;
        const StepResult forward = StepTimeWindow(last, kYearStart, kYearEnd, span, 0, TimeStep::SmallForward);
        EXPECT_TRUE(forward.beep) << span;
        EXPECT_EQ(forward.viewStart, last) << span;
    }
    // An index outside the table counts as the default span.
    EXPECT_EQ(LastWindowOfYear(kYearStart, kYearEnd, 0), kYearEnd - 2);
}

TEST(NavigationKeysTest, NextSpanStopsWithABeepAtTheShortestAndLongest)
{
    struct Case {
        int from;
        bool longer;
        SpanChangeResult expected;
    };
    const Case cases[] = {
        {8, false, {7, false}}, {8, true, {9, false}},   {2, false, {1, false}}, {11, true, {12, false}},
        {1, false, {1, true}},  {1, true, {2, false}},   {12, true, {12, true}}, {12, false, {11, false}},
        {0, true, {9, false}},  {13, false, {7, false}},
    };
    for (const Case& c : cases) {
        const SpanChangeResult r = NextSpan(c.from, c.longer);
        EXPECT_EQ(r.timeSpanIndex, c.expected.timeSpanIndex) << c.from << (c.longer ? " longer" : " shorter");
        EXPECT_EQ(r.beep, c.expected.beep) << c.from << (c.longer ? " longer" : " shorter");
    }
}

} // namespace
} // namespace kurvato

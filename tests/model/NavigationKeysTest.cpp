/*
 * Checks the arithmetic that moves the viewer's time window within one year. A span index selects
 * a row of the span table, which gives the window's length in days, and the window is otherwise
 * known by its start. The tests cover the first and last window of the year, the step to a shorter
 * or longer span, and the window that shows the newest row. At a limit the functions keep the
 * value they were given and ask for a beep.
 */
#include "model/NavigationKeys.h"

#include "model/SpanTable.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

const DateTime kYearStart = *encodeDate(2013, 1, 1);
// The end is the midnight after the last day, so a window may end exactly on it.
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
        // The step from the last window must count as blocked even though its start comes from a
        // subtraction of fractions of a day; a rounding difference must not pass for room to move.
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
    // Indexes run from 1 to 12, and the beep comes only when the index stays. One outside the
    // table is first taken as 8 and then stepped: 13 shorter gives 7, where cutting it back to 12
    // would have given 11.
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

TEST(NavigationKeysTest, TheWindowOnTheNewestRowEndsAtItInWholeStepsInsideTheYear)
{
    const auto at = [](int month, int day, int hour, int minute) {
        return *encodeDate(2013, month, day) + *encodeTime(hour, minute, 0);
    };
    struct Case {
        const char* name;
        int span;
        DateTime newest;
        DateTime start;
    };
    // The start is rounded up to a whole step and then kept inside the year. A week reaching 14:35
    // on 3 March in whole days ends at midnight on 4 March and so starts on 25 February. For a row
    // at 00:10 on 1 January the start would fall in December, so the year's start is used.
    const Case cases[] = {
        // Two days in steps of six hours: the first start whose window
        // reaches 14:35 on 3 March.
        {"between steps", 8, at(3, 3, 14, 35), at(3, 1, 18, 0)},
        {"on a step", 8, at(3, 3, 12, 0), at(3, 1, 12, 0)},
        {"ten minutes in minutes", 1, at(3, 3, 14, 35), at(3, 3, 14, 25)},
        {"a week in days", 9, at(3, 3, 14, 35), at(2, 25, 0, 0)},
        {"near the year's start", 8, at(1, 1, 0, 10), kYearStart},
        {"at the year's end", 8, kYearEnd - 1e-6, kYearEnd - 2},
    };
    for (const Case& c : cases) {
        const DateTime start = WindowOnNewestRow(kYearStart, kYearEnd, c.span, c.newest);
        // Times are fractions of a day, so 1e-8 allows for just under a millisecond of rounding.
        EXPECT_NEAR(start, c.start, 1e-8) << c.name;
        // Checked apart from the start, because a tiny rounding error could leave the row just
        // outside a window that ends on it.
        EXPECT_TRUE(WindowShows(start, start + SpanStep(c.span).lengthDays, c.newest)) << c.name;
    }
}

} // namespace
} // namespace kurvato

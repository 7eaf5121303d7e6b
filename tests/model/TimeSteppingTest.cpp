/*
 * Checks how the visible time window moves within one year, with times held as days and fractions
 * of a day. The span index picks the small step and the window length from a table, while a big
 * step moves by a length the caller passes in. Both kinds of step are held between the year's
 * start and the last start at which the whole window still fits, and a beep tells that a bound was
 * met. The last tests cover a change of span and the window that follows newly arrived rows.
 */
#include "model/TimeStepping.h"

#include "model/SpanTable.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

const DateTime kYearStart = *encodeDate(2013, 1, 1);
const DateTime kYearEnd = *encodeDate(2014, 1, 1);
// Noon, 165.5 days into the year and 199.5 days before its end, so even the 84-day window fits
// when it starts here.
const DateTime kMidYear = *encodeDate(2013, 6, 15) + 0.5;

// The conversion comes before the division: in integers, every length under a day would become 0.
DateTime seconds(int s) { return DateTime(s) / 86400; }

TEST(TimeSteppingTest, SecondsToDaysKeepsWholeDaysAndTheTimeOfDay)
{
    EXPECT_EQ(SecondsToDays(0), 0);
    EXPECT_DOUBLE_EQ(SecondsToDays(60), 60.0 / 86400);
    // 90000 s is 86400 + 3600, one day and one hour.
    EXPECT_DOUBLE_EQ(SecondsToDays(90000), 1 + 3600.0 / 86400);
    EXPECT_EQ(SecondsToDays(7257600), 84);
}

TEST(TimeSteppingTest, SpanStepGivesTheSmallStepAndWindowLengthOfEverySpan)
{
    // Slot 0 is a filler, so that the span index can be used directly; the real entries are 1 to
    // 12.
    const int small[] = {0, 60, 300, 600, 900, 1800, 3600, 10800, 21600, 86400, 86400, 172800, 604800};
    for (int i = kFirstSpanIndex; i <= kLastSpanIndex; ++i) {
        EXPECT_EQ(SpanStep(i).smallStepSeconds, small[i]) << i;
        EXPECT_DOUBLE_EQ(SpanStep(i).lengthDays, seconds(SpanTable[std::size_t(i)].spanSeconds)) << i;
    }
    EXPECT_EQ(SpanStep(12).lengthDays, 84);
    // An index outside the table counts as the start span.
    EXPECT_EQ(SpanStep(0).smallStepSeconds, SpanStep(kDefaultSpanIndex).smallStepSeconds);
    EXPECT_EQ(SpanStep(13).lengthDays, SpanStep(kDefaultSpanIndex).lengthDays);
}

// One step: the window's start before it, the span and button, and the start and beep expected
// after it. The text in `what` only labels a failure.
struct StepCase {
    const char* what;
    DateTime from;
    int span;
    TimeStep step;
    DateTime expected;
    bool beep;
};

TEST(TimeSteppingTest, EveryStepWithItsBoundAndBeep)
{
    const DateTime L2 = seconds(1800); // "30 min"
    const DateTime L12 = 84;
    // The bounds differ in when they beep. Landing exactly on the year's start is silent, but
    // landing on the last possible start beeps. A step that would pass a bound stops on it: 87
    // days before the year's end, a big step of 84 would leave 3 days for an 84-day window, so the
    // start becomes year end minus 84.
    const StepCase cases[] = {
        // Inside the year: each step moves by its amount, silently.
        {"< 10 min", kMidYear, 1, TimeStep::SmallBack, kMidYear - seconds(60), false},
        {"> 10 min", kMidYear, 1, TimeStep::SmallForward, kMidYear + seconds(60), false},
        {"> 2 timer", kMidYear, 4, TimeStep::SmallForward, kMidYear + seconds(900), false},
        {"> 1 uge", kMidYear, 9, TimeStep::SmallForward, kMidYear + 1, false},
        {"< 2 uger", kMidYear, 10, TimeStep::SmallBack, kMidYear - 1, false},
        {"> 12 uger", kMidYear - 100, 12, TimeStep::SmallForward, kMidYear - 93, false},
        {"<< 1 uge", kMidYear, 9, TimeStep::BigBack, kMidYear - 7, false},
        {">> 2 uger", kMidYear, 10, TimeStep::BigForward, kMidYear + 14, false},
        // Start bound: strict.
        {"< at year start", kYearStart, 3, TimeStep::SmallBack, kYearStart, true},
        {"<< at year start", kYearStart, 8, TimeStep::BigBack, kYearStart, true},
        {"< lands on year start", kYearStart + seconds(600), 3, TimeStep::SmallBack, kYearStart, false},
        {"< passes year start", kYearStart + seconds(300), 3, TimeStep::SmallBack, kYearStart, true},
        {"<< lands on year start", kYearStart + 2, 8, TimeStep::BigBack, kYearStart, false},
        {"<< passes year start", kYearStart + 1, 8, TimeStep::BigBack, kYearStart, true},
        // End bound: inclusive.
        {"> lands end on year end", kYearEnd - L2 - seconds(300), 2, TimeStep::SmallForward, kYearEnd - L2, true},
        {"> stops short of year end", kYearEnd - L2 - seconds(600), 2, TimeStep::SmallForward,
         kYearEnd - L2 - seconds(300), false},
        {"> passes year end", kYearEnd - L2 - seconds(100), 2, TimeStep::SmallForward, kYearEnd - L2, true},
        {"> at year end", kYearEnd - L2, 2, TimeStep::SmallForward, kYearEnd - L2, true},
        {">> lands end on year end", kYearEnd - 2 * L12, 12, TimeStep::BigForward, kYearEnd - L12, true},
        {">> passes year end", kYearEnd - L12 - 3, 12, TimeStep::BigForward, kYearEnd - L12, true},
        {">> at year end", kYearEnd - L12, 12, TimeStep::BigForward, kYearEnd - L12, true},
        {">> short of year end", kYearEnd - 2 * L12 - 1, 12, TimeStep::BigForward, kYearEnd - L12 - 1, false},
    };
    for (const StepCase& c : cases) {
        const int spanSeconds = SpanTable[std::size_t(c.span)].spanSeconds;
        const StepResult r = StepTimeWindow(c.from, kYearStart, kYearEnd, c.span, spanSeconds, c.step);
        // The tolerance of 1e-9 day is under 0.1 ms: room for rounding, yet far below the smallest
        // step of 60 s.
        EXPECT_NEAR(r.viewStart, c.expected, 1e-9) << c.what;
        EXPECT_EQ(r.beep, c.beep) << c.what;
    }
}

TEST(TimeSteppingTest, BigStepsMoveByTheLengthTheAxisLastDrew)
{
    // Before any drawing the length is 0: nothing moves.
    EXPECT_EQ(StepTimeWindow(kMidYear, kYearStart, kYearEnd, 8, 0, TimeStep::BigForward).viewStart, kMidYear);
    // Span 8 is two days long in the table, but 3600 s is passed in and the window moves one hour,
    // so the passed length decides.
    EXPECT_NEAR(StepTimeWindow(kMidYear, kYearStart, kYearEnd, 8, 3600, TimeStep::BigBack).viewStart,
                kMidYear - seconds(3600), 1e-9);
}

TEST(TimeSteppingTest, RepeatedForwardStepsEndExactlyOnTheYearEndWithABeepForEverySpan)
{
    for (int span = kFirstSpanIndex; span <= kLastSpanIndex; ++span) {
        // For span 12 the run starts 84 + 40 * 7 = 364 days before the year's end, one day after
        // its start, so all forty steps fit in the year.
        const DateTime length = SpanStep(span).lengthDays;
        // Far enough back for many steps, and on the step grid of the end.
        DateTime viewStart = kYearEnd - length - 40 * SecondsToDays(SpanStep(span).smallStepSeconds);
        int steps = 0;
        StepResult r;
        do {
            // The drawn length is 0 here, which shows that small steps don't depend on it.
            r = StepTimeWindow(viewStart, kYearStart, kYearEnd, span, 0, TimeStep::SmallForward);
            viewStart = r.viewStart;
        } while (!r.beep && ++steps < 1000);
        EXPECT_EQ(steps, 39) << span; // the 40th step lands on the end and beeps
        // Compared exactly: rounding gathered over forty additions must not leave the window
        // slightly off the bound.
        EXPECT_EQ(viewStart, kYearEnd - length) << span;
        EXPECT_TRUE(StepTimeWindow(viewStart, kYearStart, kYearEnd, span, 0, TimeStep::SmallForward).beep) << span;
    }
}

TEST(TimeSteppingTest, RepeatedBackStepsLandOnTheYearStartSilentlyAndThenBeep)
{
    // Twenty steps of five minutes, added up in floating point, land on the
    // start: no sound, and never before it.
    DateTime viewStart = kYearStart + 20 * SecondsToDays(300);
    for (int i = 0; i < 20; ++i) {
        const StepResult r = StepTimeWindow(viewStart, kYearStart, kYearEnd, 2, 1800, TimeStep::SmallBack);
        viewStart = r.viewStart;
        EXPECT_FALSE(r.beep) << i;
        EXPECT_GE(viewStart, kYearStart) << i;
    }
    EXPECT_EQ(viewStart, kYearStart);
    // Further steps from the start stay put and beep every time.
    for (int i = 0; i < 3; ++i) {
        const StepResult r = StepTimeWindow(viewStart, kYearStart, kYearEnd, 2, 1800, TimeStep::SmallBack);
        EXPECT_TRUE(r.beep);
        EXPECT_EQ(r.viewStart, kYearStart);
    }
}

TEST(TimeSteppingTest, ASpanChangeKeepsTheWindowInsideTheYear)
{
    // Later than the year's end minus 84 days: pulled back.
    EXPECT_EQ(KeepSpanInYear(kYearEnd - 10, kYearStart, kYearEnd, 12), kYearEnd - 84);
    // Before the year: put on its start.
    EXPECT_EQ(KeepSpanInYear(kYearStart - 3, kYearStart, kYearEnd, 1), kYearStart);
    // Inside, and ending exactly on the year's end: unchanged.
    EXPECT_EQ(KeepSpanInYear(kMidYear, kYearStart, kYearEnd, 12), kMidYear);
    // This is the latest start that still fits, so the bound itself counts as inside.
    EXPECT_EQ(KeepSpanInYear(kYearEnd - 84, kYearStart, kYearEnd, 12), kYearEnd - 84);
}

// The window moves only if the previous newest row was inside it, both edges included, and the new
// one is past its end. It then takes the fewest small steps that bring the row in: 7 hours past
// the end with 6-hour steps gives two steps, 12 hours.
TEST(TimeSteppingTest, TheWindowFollowsTheNewestRowByWholeSmallSteps)
{
    const DateTime hour = 1.0 / 24;
    const DateTime start = kMidYear; // a two-day window (span 8, steps of six hours)
    const DateTime end = start + 2;
    struct Case {
        const char* what;
        DateTime oldNewest;
        DateTime newNewest;
        int span;
        DateTime expected;
    };
    const Case cases[] = {
        {"still inside", end - hour, end, 8, start},
        {"just past the end", end - hour, end + 0.01 * hour, 8, start + 6 * hour},
        {"past by more than a step", end - hour, end + 7 * hour, 8, start + 12 * hour},
        {"the newest was before the window", start - hour, end + hour, 8, start},
        {"the newest was after the window", end + hour, end + 2 * hour, 8, start},
        {"the newest on the window's start", start, end + hour, 8, start + 6 * hour},
        {"a week's window steps by days", end - hour, start + 7 + hour, 9, start + 1},
    };
    for (const Case& c : cases) {
        const DateTime viewEnd = start + SpanStep(c.span).lengthDays;
        EXPECT_NEAR(FollowNewestRow(start, c.span == 8 ? end : viewEnd, kYearEnd, c.span, c.oldNewest, c.newNewest),
                    c.expected, 1e-9)
            << c.what;
    }
    // Never past the year's end.
    const DateTime late = kYearEnd - 2 - 2 * hour;
    // The row is one hour past the window's end. A full 6-hour step would carry that end 4 hours
    // beyond the year, so the start stops at year end minus two days.
    EXPECT_EQ(FollowNewestRow(late, late + 2, kYearEnd, 8, late + 1, kYearEnd - hour), kYearEnd - 2);
}

} // namespace
} // namespace kurvato

/*
 * Moves the time window in steps, keeps it inside the year and lets it follow new rows. Times are
 * in days and spans in seconds, so step sizes pass through SecondsToDays before they are added.
 * The window's length comes from the span table, also where the caller passes a viewEnd or
 * spanSeconds.
 */
#include "model/TimeStepping.h"

#include "model/SpanTable.h"

#include <cmath>

namespace kurvato {

namespace {

// Steps add up in floating point, so a window meant to end exactly on a
// bound may miss it by a rounding error. Times within half a millisecond
// count as equal.
constexpr DateTime kSameTime = 0.0005 / kSecondsPerDay;

const TimeSpan& spanOf(int timeSpanIndex)
{
    return SpanTable[std::size_t(isValidSpanIndex(timeSpanIndex) ? timeSpanIndex : kDefaultSpanIndex)];
}

} // namespace

DateTime SecondsToDays(int seconds)
{
    const int wholeDays = seconds / kSecondsPerDay;
    return DateTime(wholeDays) + DateTime(seconds % kSecondsPerDay) / kSecondsPerDay;
}

SpanSteps SpanStep(int timeSpanIndex)
{
    const TimeSpan& span = spanOf(timeSpanIndex);
    return {span.labelStepSeconds, DateTime(span.spanSeconds) / kSecondsPerDay};
}

StepResult StepTimeWindow(DateTime viewStart, DateTime yearStart, DateTime yearEnd, int timeSpanIndex, int spanSeconds,
                          TimeStep step)
{
    const SpanSteps steps = SpanStep(timeSpanIndex);
    const bool big = step == TimeStep::BigBack || step == TimeStep::BigForward;
    const DateTime amount = SecondsToDays(big ? spanSeconds : steps.smallStepSeconds);
    StepResult result;

    if (step == TimeStep::BigBack || step == TimeStep::SmallBack) {
        result.viewStart = viewStart - amount;
        // Beeps only when the step went past the year's start. A start within the tolerance of it
        // is set to it exactly, so rounding errors do not build up.
        if (result.viewStart < yearStart - kSameTime)
            result.beep = true;
        if (result.viewStart < yearStart + kSameTime)
            result.viewStart = yearStart;
    } else {
        result.viewStart = viewStart + amount;
        // Going forward, a window that just reaches the year's end already beeps, unlike one that
        // lands on the year's start.
        if (result.viewStart + steps.lengthDays >= yearEnd - kSameTime) {
            result.viewStart = yearEnd - steps.lengthDays;
            result.beep = true;
        }
    }
    return result;
}

DateTime KeepSpanInYear(DateTime viewStart, DateTime yearStart, DateTime yearEnd, int timeSpanIndex)
{
    if (viewStart < yearStart)
        viewStart = yearStart;
    const DateTime length = SpanStep(timeSpanIndex).lengthDays;
    if (viewStart + length > yearEnd)
        viewStart = yearEnd - length;
    return viewStart;
}

bool WindowShows(DateTime viewStart, DateTime viewEnd, DateTime t)
{
    return t >= viewStart - kSameTime && t <= viewEnd + kSameTime;
}

DateTime FollowNewestRow(DateTime viewStart, DateTime viewEnd, DateTime yearEnd, int timeSpanIndex, DateTime oldNewest,
                         DateTime newNewest)
{
    // The view moves only if the previous newest row was in it. A user looking at older data is
    // left where they are.
    if (!WindowShows(viewStart, viewEnd, oldNewest) || newNewest <= viewEnd + kSameTime)
        return viewStart;
    const SpanSteps steps = SpanStep(timeSpanIndex);
    const DateTime step = SecondsToDays(steps.smallStepSeconds);
    const DateTime beyond = newNewest - (viewStart + steps.lengthDays);
    if (beyond <= kSameTime)
        return viewStart;
    // Rounds up to whole small steps: with the one-day span the step is 3 hours, so a row 4 hours
    // past the end moves the window 6 hours. The tolerance is taken off first, so that a row 3
    // hours and a rounding error past it costs one step, not two.
    const DateTime moved = viewStart + std::ceil(beyond / step - kSameTime / step) * step;
    return moved + steps.lengthDays > yearEnd ? yearEnd - steps.lengthDays : moved;
}

} // namespace kurvato

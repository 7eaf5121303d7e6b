#include "model/NavigationKeys.h"

#include "model/SpanTable.h"

#include <cmath>

namespace kurvato {

namespace {

// A newest row exactly on a window's end counts as on it, whatever the
// rounding of the division.
constexpr double kStepRounding = 1e-6;

} // namespace

// Both are the window pulled inside the year from beyond its bound.
DateTime FirstWindowOfYear(DateTime yearStart, DateTime yearEnd, int timeSpanIndex)
{
    return KeepSpanInYear(yearStart, yearStart, yearEnd, timeSpanIndex);
}

DateTime LastWindowOfYear(DateTime yearStart, DateTime yearEnd, int timeSpanIndex)
{
    return KeepSpanInYear(yearEnd, yearStart, yearEnd, timeSpanIndex);
}

DateTime WindowOnNewestRow(DateTime yearStart, DateTime yearEnd, int timeSpanIndex, DateTime newest)
{
    const SpanSteps steps = SpanStep(timeSpanIndex);
    const DateTime step = SecondsToDays(steps.smallStepSeconds);
    // The first start on the step grid whose window reaches the newest row.
    const DateTime earliest = newest - steps.lengthDays - yearStart;
    const DateTime start = yearStart + std::ceil(earliest / step - kStepRounding) * step;
    return KeepSpanInYear(start, yearStart, yearEnd, timeSpanIndex);
}

SpanChangeResult NextSpan(int timeSpanIndex, bool longer)
{
    const int from = isValidSpanIndex(timeSpanIndex) ? timeSpanIndex : kDefaultSpanIndex;
    const int to = longer ? from + 1 : from - 1;
    if (!isValidSpanIndex(to))
        return {from, true};
    return {to, false};
}

} // namespace kurvato

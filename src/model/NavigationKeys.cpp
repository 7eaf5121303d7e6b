#include "model/NavigationKeys.h"

#include "model/SpanTable.h"

namespace kurvato {

// Both are the window pulled inside the year from beyond its bound.
DateTime FirstWindowOfYear(DateTime yearStart, DateTime yearEnd, int timeSpanIndex)
{
    return KeepSpanInYear(yearStart, yearStart, yearEnd, timeSpanIndex);
}

DateTime LastWindowOfYear(DateTime yearStart, DateTime yearEnd, int timeSpanIndex)
{
    return KeepSpanInYear(yearEnd, yearStart, yearEnd, timeSpanIndex);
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

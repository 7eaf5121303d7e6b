#pragma once
// What the keys that move the time window do, and the two moves only keys
// make: to either end of the year, and one span shorter or longer. The keys
// themselves are bound by the window (GraphNavigation).

#include "model/TimeStepping.h"
#include "platform/DateTime.h"

namespace kurvato {

// What a key does. The four steps are those of "<<", "<", ">" and ">>".
enum class NavigationCommand {
    BigBack,
    SmallBack,
    SmallForward,
    BigForward,
    FirstWindow,
    LastWindow,
    ShorterSpan,
    LongerSpan,
    NewestRow, // back to now: the newest row of the drawn stations
};

// Where the first and the last window of the year start, for the span
// `timeSpanIndex` (1..12; any other counts as the default span).
DateTime FirstWindowOfYear(DateTime yearStart, DateTime yearEnd, int timeSpanIndex);
DateTime LastWindowOfYear(DateTime yearStart, DateTime yearEnd, int timeSpanIndex);

// Where the window starts that shows `newest` at its right end: the
// earliest start, in whole small steps of the span from the year's start,
// whose window reaches it; never before the year's start nor with the
// end past the year's end. From there the live follow keeps the newest row
// in view.
DateTime WindowOnNewestRow(DateTime yearStart, DateTime yearEnd, int timeSpanIndex, DateTime newest);

struct SpanChangeResult {
    int timeSpanIndex = 0;
    bool beep = false; // there is no shorter or longer span: nothing changes
};

// One span shorter (`longer` false) or longer. An index outside the table
// counts as the default span.
SpanChangeResult NextSpan(int timeSpanIndex, bool longer);

} // namespace kurvato

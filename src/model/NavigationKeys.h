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
};

// Where the first and the last window of the year start, for the span
// `timeSpanIndex` (1..12; any other counts as the default span).
DateTime FirstWindowOfYear(DateTime yearStart, DateTime yearEnd, int timeSpanIndex);
DateTime LastWindowOfYear(DateTime yearStart, DateTime yearEnd, int timeSpanIndex);

struct SpanChangeResult {
    int timeSpanIndex = 0;
    bool beep = false; // there is no shorter or longer span: nothing changes
};

// One span shorter (`longer` false) or longer. An index outside the table
// counts as the default span.
SpanChangeResult NextSpan(int timeSpanIndex, bool longer);

} // namespace kurvato

#pragma once
// Moving the time window through the year: the span choice and the four
// steps of the time-axis dialog, as plain arithmetic on date-times.

#include "platform/DateTime.h"

namespace kurvato {

// A number of seconds as a date-time difference: whole days plus the time
// of day of the remainder.
DateTime SecondsToDays(int seconds);

struct SpanSteps {
    int smallStepSeconds = 0; // "<" and ">"
    DateTime lengthDays = 0;  // the window length of the span
};

// The steps of a span (1..12); any other index counts as the default span.
SpanSteps SpanStep(int timeSpanIndex);

enum class TimeStep { BigBack, SmallBack, SmallForward, BigForward };

struct StepResult {
    DateTime viewStart = 0;
    bool beep = false; // a bound of the year was reached
};

// One step from `viewStart`. The big steps move by `spanSeconds` (the length
// the time axis last drew). Back: a window start before `yearStart` is put
// on it with a beep; landing exactly on it is silent. Forward: a window end
// on or after `yearEnd` puts the end on it with a beep.
StepResult StepTimeWindow(DateTime viewStart, DateTime yearStart, DateTime yearEnd, int timeSpanIndex, int spanSeconds,
                          TimeStep step);

// After a span change: the window pulled inside the year, without a sound.
DateTime KeepSpanInYear(DateTime viewStart, DateTime yearStart, DateTime yearEnd, int timeSpanIndex);

// The window [viewStart, viewEnd] shows the instant `t` (a rounding error
// either side still counts): a window that shows the newest row follows it.
bool WindowShows(DateTime viewStart, DateTime viewEnd, DateTime t);

// Where the window goes when a station's rows grow: when the newest row
// before lay inside [viewStart, viewEnd] and the newest row now lies after
// viewEnd, the start moves forward by whole small steps of the span until
// the newest row is in view, the window's end never past `yearEnd`;
// otherwise the start stays where it is.
DateTime FollowNewestRow(DateTime viewStart, DateTime viewEnd, DateTime yearEnd, int timeSpanIndex, DateTime oldNewest,
                         DateTime newNewest);

} // namespace kurvato

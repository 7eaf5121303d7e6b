#pragma once
// The newest row of the stations drawn, and whether the time window shows
// it: a window that does follows the rows as they come, into the next year
// too.

#include "installation/RowFields.h"
#include "model/ViewerState.h"

#include <optional>

namespace kurvato {

// The time of the last row of `rows` whose time reads (a row the logger
// left damaged at the end is passed over); nothing when none does.
std::optional<DateTime> NewestRowTime(const StationRows& rows, const RowYear& year);

// The newest row of the stations drawn (marked and loaded).
std::optional<DateTime> NewestDrawnRow(const ViewerState& state);

// The window shows the newest row of the stations drawn.
bool WindowShowsNewestRow(const ViewerState& state);

} // namespace kurvato

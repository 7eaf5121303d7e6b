#pragma once
// Finding the first row of a time window, and the time between two rows.
// The fields of a row are read by the readers of RowFields.h.

#include "installation/RowFields.h"
#include "model/ViewerState.h"
#include "platform/DateTime.h"

#include <cstddef>

namespace kurvato {

// The bisection for the window start `viewStart` over `rows`: the row
// at or next to it; ends for any number of rows. An empty list throws
// ConversionError.
std::size_t FindFirstRow(const StationRows& rows, const RowYear& year, DateTime viewStart);

// Whole seconds of the time-of-day part of later - earlier.
int SecondsBetween(DateTime later, DateTime earlier);

} // namespace kurvato

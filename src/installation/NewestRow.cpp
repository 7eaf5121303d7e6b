/*
 * Searches each drawn station's rows from the end for a readable time, keeps the latest across
 * stations, and tests the time window against it.
 */
#include "installation/NewestRow.h"

#include "model/TimeStepping.h"

#include <algorithm>

namespace kurvato {

namespace {

// Rows further back than this are not looked at: a damaged end is a few
// rows at most.
constexpr std::size_t kNewestRowSearch = 64;

} // namespace

std::optional<DateTime> NewestRowTime(const StationRows& rows, const RowYear& year)
{
    // Guards the unsigned subtraction: 100 rows give stop 36, so indexes 99 down to 36 are tried,
    // while 64 rows or fewer are searched whole.
    const std::size_t stop = rows.size() > kNewestRowSearch ? rows.size() - kNewestRowSearch : 0;
    for (std::size_t i = rows.size(); i > stop; --i)
        if (const std::optional<DateTime> t = TryRowTime(rows[i - 1], year))
            return t;
    return std::nullopt;
}

std::optional<DateTime> NewestDrawnRow(const ViewerState& state)
{
    // A YearShort that is not two digits gives year 0, with which no row time reads, so the result
    // is empty.
    const RowYear year = RowYear::fromYearShort(state.YearShort);
    std::optional<DateTime> newest;
    for (int s = 1; s <= state.stationCount(); ++s) {
        if (state.StationButtons(s).Tag != 1 || !state.StationData(s))
            continue;
        // The first time found is compared with itself.
        if (const std::optional<DateTime> t = NewestRowTime(*state.StationData(s), year))
            newest = std::max(newest.value_or(*t), *t);
    }
    return newest;
}

bool WindowShowsNewestRow(const ViewerState& state)
{
    const std::optional<DateTime> newest = NewestDrawnRow(state);
    return newest && state.ViewStart != 0 && WindowShows(state.ViewStart, state.ViewEnd, *newest);
}

} // namespace kurvato

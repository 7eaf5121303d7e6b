/*
 * Integer arithmetic for laying out station buttons in pages, plus the selection test and the
 * graph mark. Page sizes below one are raised to one, which keeps the divisions valid.
 */
#include "model/StationPaging.h"

#include <algorithm>

namespace kurvato {

// A height of 768 gives 758 / 22 = 34, less 12, so 22 buttons.
int ButtonsPerPageFor(int screenHeight) { return std::max(1, (screenHeight - 10) / 22 - 12); }

int StationButtonTop(int index, int perPage)
{
    perPage = std::max(1, perPage);
    // With 22 per page, station 23 is back in the top slot.
    return 10 + kStationButtonPitch * ((index - 1) % perPage);
}

int PageButtonTop(int perPage) { return 10 + kStationButtonPitch * std::max(1, perPage); }

int PageOfStation(int index, int perPage) { return (index - 1) / std::max(1, perPage) + 1; }

int PageCount(int stations, int perPage)
{
    perPage = std::max(1, perPage);
    // Rounds up: 45 stations at 22 per page give 66 / 22 = 3 pages.
    return (std::max(0, stations) + perPage - 1) / perPage;
}

int NextPage(int page, int stations, int perPage)
{
    const int next = page + 1;
    return next > PageCount(stations, perPage) ? 1 : next;
}

bool StationHasSelection(const ViewerState& state, int n)
{
    if (!state.isStation(n))
        return false;
    const auto& analog = state.AnalogSelected(n);
    const auto& digital = state.DigitalSelected(n);
    // The search starts at entry 1, since entry 0 is unused.
    return std::any_of(analog.begin() + 1, analog.end(), [](bool b) { return b; })
           || std::any_of(digital.begin() + 1, digital.end(), [](bool b) { return b; });
}

void SetStationMark(ViewerState& state, int n, bool marked)
{
    if (!state.isStation(n))
        return;
    StationButtonState& button = state.StationButtons(n);
    button.Tag = marked ? 1 : 0;
    button.Bold = marked;
}

} // namespace kurvato

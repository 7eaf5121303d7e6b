#pragma once
// A new year: the loggers start writing the next year's data folder while
// the viewer shows the newest year. The viewer moves on to the next year
// when its window follows the newest row.

#include "installation/DataLoading.h"
#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <optional>
#include <string>

namespace kurvato {

struct NextYear {
    std::string yearText; // four digits
    std::string dataDir;  // ends with "/"
};

// The year after the one shown, when its data folder (Data and the year
// under RootDir, in any letter case) holds data files of a loaded station.
std::optional<NextYear> NextYearWithData(const ViewerState& state);

// The data folder of the year after the one shown, when it exists.
std::optional<std::string> NextYearFolder(const ViewerState& state);

// No later year than the one shown has data.
bool ShowsNewestYear(const ViewerState& state);

// Switches the state to `next`, as if the viewer had been started on it:
// the data folder, the year and its bounds, the caption, which stations
// have data (a station given data has its button enabled again), the
// loaded stations read from the new year's files, and the time window on
// the newest row of the stations drawn (at the year's start while they
// have none). The span and the stations' choices stay. Messages of the
// reading go to `prompt`.
void MoveToYear(ViewerState& state, const NextYear& next, Prompt& prompt, const DataReadOptions& options);

} // namespace kurvato

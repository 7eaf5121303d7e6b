#pragma once
// The per-station data cache: a station's thirteen data files of the year,
// read once into one row list, and the first time window.

#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <string>

namespace kurvato {

// Path of data file `order` (1..12 the months, 13 the "000" file).
std::string DataFilePath(const ViewerState& state, const MSOpl& station, int order);

// A file matching DataDir + StationId + YearShort + "???.dat" exists.
bool StationHasDataFiles(const ViewerState& state, const std::string& stationId);

// Ensures StationData[s] is loaded (reads nothing when it already is),
// recomputes the automatic Y range on a first load unless the job file set
// it, and places the first time window when ViewStart is 0. Files that
// cannot be read are reported through `prompt` and skipped.
void LoadStationData(ViewerState& state, int station, Prompt& prompt);

} // namespace kurvato

#pragma once
// Files that come where no loaded station's files are: a station's first
// data files, and the next year's data folder. The rows of the loaded
// stations are followed by the live refresh; this looks, at the same
// moments, at what the start decided once.

#include "installation/DataLoading.h"
#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <string>
#include <vector>

namespace kurvato {

// Stations without data files that have them now: each has data from now
// on and its button is enabled (a press had disabled it). Returns them.
std::vector<int> StationsGivenData(ViewerState& state);

// The notices of a new year.
Message MovedToYearNotice(const std::string& yearText);
Message NewerYearNotice(const std::string& newerYear, const std::string& yearShown);

struct LaterFilesFound {
    std::vector<int> stationsGivenData;
    bool movedOn = false; // the state shows the next year now: every button may have changed
    bool any() const { return movedOn || !stationsGivenData.empty(); }
};

class LaterFiles {
public:
    // Whether the year shown is the newest is decided now, at the start:
    // a viewer started on an earlier year stays on it.
    explicit LaterFiles(const ViewerState& state);

    // Looks for stations given data and, on the newest year, for the next
    // year's data. A window that shows the newest row of the stations drawn
    // moves on to the next year, and a notice says so; otherwise a notice
    // says once that newer data exist (a window that follows the newest
    // row again at a later look still moves on). Messages of the reading and the
    // notices go to `prompt`.
    LaterFilesFound look(ViewerState& state, Prompt& prompt, const DataReadOptions& options);

    // The next year's folder once it is there: files written into it change
    // no folder watched otherwise.
    std::vector<std::string> watchedPaths(const ViewerState& state) const;

private:
    bool newestYear_ = false;
    std::string toldOf_; // the newer year a notice told of
};

} // namespace kurvato

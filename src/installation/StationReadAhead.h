#pragma once
// Reading the data files of several stations side by side, each on a
// thread of its own, before they are loaded one after the other: the
// messages a station's files raise are kept and shown when that station is
// loaded, so they come in the order and at the point they always did.

#include "installation/DataLoading.h"
#include "model/DataFilesRead.h"
#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <memory>
#include <vector>

namespace kurvato {

// One station's files as read ahead.
struct StationReadAhead {
    int station = 0;
    std::unique_ptr<StationRows> rows; // none: not read ahead, read as usual
    DataFilesRead read;
    bool reported = false;         // a file was refused with a message
    std::vector<Message> messages; // in the order they were raised
};

// Reads the files of each station of `stations` once, on up to `threads`
// threads (the calling one among them). A station whose reading failed
// otherwise than with a message is left to be read as usual.
std::vector<StationReadAhead> ReadStationsAhead(const ViewerState& state, const std::vector<int>& stations,
                                                const DataReadOptions& options, unsigned threads);

// LoadStationData, taking the station's rows from `ahead` when they are
// there (and showing their messages through `prompt` in their place).
void LoadStationData(ViewerState& state, int station, Prompt& prompt, const DataReadOptions& options,
                     std::vector<StationReadAhead>& ahead);

} // namespace kurvato

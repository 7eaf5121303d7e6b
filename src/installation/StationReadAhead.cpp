/*
 * Splits the loading of stations into a parallel reading step and a serial loading step.
 * ReadStationsAhead fills one entry per station without touching the state; LoadStationData later
 * moves that entry into the state, or falls back to the ordinary overload when there is nothing to
 * use.
 */
#include "installation/StationReadAhead.h"

#include "platform/SideBySide.h"

#include <algorithm>

namespace kurvato {

std::vector<StationReadAhead> ReadStationsAhead(const ViewerState& state, const std::vector<int>& stations,
                                                const DataReadOptions& options, unsigned threads)
{
    std::vector<StationReadAhead> ahead;
    // Loaded stations and repeated numbers are dropped here, so no station is read twice. The list
    // must be complete before the threads start, since each holds a reference into it.
    for (const int s : stations)
        if (state.isStation(s) && !state.StationData(s)
            && std::none_of(ahead.begin(), ahead.end(), [&](const StationReadAhead& a) { return a.station == s; }))
            ahead.push_back({s, nullptr, {}, false, {}});

    // Nothing is shared but the state, which is only read.
    RunSideBySide(ahead.size(), threads, [&](std::size_t i) {
        StationReadAhead& a = ahead[i];
        // Each task has its own queue, so no thread calls the real prompt.
        MessageQueue messages;
        try {
            a.rows = ReadStationFiles(state, state.Stations(a.station), messages, options, a.read, a.reported);
            a.messages = messages.take();
        } catch (...) {
            // Read again where it is loaded, which raises the failure
            // there as it always did.
            a = {a.station, nullptr, {}, false, {}};
        }
    });
    return ahead;
}

void LoadStationData(ViewerState& state, int station, Prompt& prompt, const DataReadOptions& options,
                     std::vector<StationReadAhead>& ahead)
{
    const auto it = std::find_if(ahead.begin(), ahead.end(),
                                 [&](const StationReadAhead& a) { return a.station == station && a.rows; });
    if (it == ahead.end() || !state.isStation(station) || state.StationData(station)) {
        LoadStationData(state, station, prompt, options);
        return;
    }
    // The kept messages come out before the rows are loaded, ahead of any that LoadReadStation may
    // raise.
    for (const Message& m : it->messages)
        prompt.show(m);
    state.FilesRead(station) = std::move(it->read);
    LoadReadStation(state, station, prompt, std::move(it->rows), it->reported);
}

} // namespace kurvato
